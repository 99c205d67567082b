#!/usr/bin/env bash
# Installs what is missing, builds, and starts the appraiser.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/deps.sh
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/apps/appraiser/appraiser "$@"
