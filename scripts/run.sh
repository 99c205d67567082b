#!/usr/bin/env bash
# Installs what is missing, builds what the program needs to run (in Release,
# in build-run, see scripts/build-run.sh), and starts the appraiser.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build-run.sh
exec build-run/apps/appraiser/appraiser "$@"
