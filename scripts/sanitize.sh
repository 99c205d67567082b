#!/usr/bin/env bash
# The sanitizer job: builds the readers of outside files alone (the table
# engine, the RTF reader and the rich-text layout) and their tests with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and runs
# them. The damaged-file tests there read thousands of broken tables and
# hundreds of damaged word-processor files; any read outside a buffer,
# overflow or other undefined behaviour fails the run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -G Ninja -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRELL_ENGINE_ONLY=ON -DTAVRELL_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"
