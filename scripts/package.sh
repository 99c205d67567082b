#!/usr/bin/env bash
# Installs what is missing, builds the program in Release (scripts/build-run.sh)
# and makes the Debian package tavrell_<version>_amd64.deb at the top of the
# tree: `apt install ./tavrell_*.deb` installs it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/build-run.sh
(cd build-run && cpack -G DEB >/dev/null)
cp build-run/tavrell_*.deb .
ls tavrell_*.deb
