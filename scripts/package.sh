#!/usr/bin/env bash
# Installs what is missing, builds the program in Release (the build folder
# scripts/run.sh uses) and makes the Debian package tavrell_<version>_amd64.deb
# at the top of the tree: `apt install ./tavrell_*.deb` installs it.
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
(cd build-run && cpack -G DEB >/dev/null)
cp build-run/tavrell_*.deb .
ls tavrell_*.deb
