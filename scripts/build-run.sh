#!/usr/bin/env bash
# Installs what is missing and builds what the program needs to run (the
# appraiser, the viewer programs and the installation folder) in Release, in
# the build folder build-run, which the next call reuses. scripts/run.sh
# starts the program from it and scripts/package.sh packages it; the tests
# and benchmarks are built by scripts/test.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/deps.sh
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -G Ninja -S . -B build-run -DCMAKE_BUILD_TYPE=Release \
  -DTAVRELL_BUILD_TESTS=OFF -DTAVRELL_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build build-run -j"$(nproc)"
