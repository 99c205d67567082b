#!/usr/bin/env bash
# The Debian package as a user installs it: made by cpack from the build
# folder, unpacked into a scratch root, the appraiser started from there
# offscreen with an empty home; it must lay down the data folder with the
# sample appraisal from the installed installation folder.
#   package-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/tavrell_*.deb)
echo "package: $(basename "$deb") ($(du -h "$deb" | cut -f1))"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libzip4 libsodium23 hunspell-en-us fonts-liberation; do
  [[ ", $depends," == *", $package,"* ]] || { echo "Depends lacks $package: $depends"; exit 1; }
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/appraiser usr/bin/printreport usr/lib/tavrell/appraiser usr/lib/tavrell/pelmara \
            usr/lib/tavrell/default/company.dbf usr/lib/tavrell/reports usr/lib/tavrell/help/index.html \
            usr/lib/tavrell/viewerprogs/viewer.sh usr/lib/tavrell/tavr.jpg usr/lib/tavrell/back2.gif \
            usr/share/man/man1/printreport.1 usr/share/applications/tavrell-appraiser.desktop \
            usr/share/icons/hicolor/256x256/apps/tavrell-appraiser.png; do
  [[ -e "$root/$file" ]] || { echo "the package lacks /$file"; exit 1; }
done
[[ "$(readlink "$root/usr/bin/appraiser")" == ../lib/tavrell/appraiser ]]
grep -qx "Exec=appraiser" "$root/usr/share/applications/tavrell-appraiser.desktop"

home="$scratch/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/appraiser" >"$scratch/log" 2>&1 &
pid=$!
data="$home/Documents/Tavrell Software Inc/appraiser"
for _ in $(seq 1 600); do
  [[ -f "$data/sample/object.dbf" && -f "$data/sharedfiles/company.dbf" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -f "$data/sample/object.dbf" ]]; then
  echo "no data folder was laid down:"
  cat "$scratch/log"
  exit 1
fi
echo "data folder laid down: $(ls "$data" | tr '\n' ' ')"
