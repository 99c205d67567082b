#!/usr/bin/env bash
# The sanitizer job, with AddressSanitizer and UndefinedBehaviorSanitizer:
# - the readers of outside files alone (the table engine, the RTF reader and
#   the rich-text layout, the layout file reader and its expressions, the
#   delimited text reader, the zip layer) and their tests in build-sanitize.
#   The damaged-file tests there read thousands of broken tables and
#   hundreds of damaged word-processor files, and the fuzzing targets (the
#   label "fuzz") run a fixed share of mutated cases of each reader, the same
#   every run (scripts/fuzz.sh runs more); any read outside a buffer,
#   overflow or other undefined behaviour fails the run.
# - every forms test binary in build-sanitize-forms, each run whole as one
#   process (the CTest label "whole"), so a window that touches freed or
#   half-destroyed objects, or state one test leaves for the next, fails here.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
jobs="$(( $(nproc) < 8 ? $(nproc) : 8 ))"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -G Ninja -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRELL_ENGINE_ONLY=ON -DTAVRELL_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

export QT_QPA_PLATFORM=offscreen
cmake -G Ninja -S . -B build-sanitize-forms -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTAVRELL_SANITIZE=ON -DTAVRELL_SANITIZE_VPTR=OFF -DTAVRELL_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build build-sanitize-forms -j"$jobs" --target forms_tests
# Without the leak checker: Qt keeps memory in thread-local storage of the
# libraries it loads at run time, which the leak checker cannot scan.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  ctest --test-dir build-sanitize-forms -L whole --output-on-failure -j"$jobs"
