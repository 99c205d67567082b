#!/usr/bin/env bash
# The one list of packages the project builds, tests and runs with (Debian
# bookworm). Installs only what is missing, so it is cheap to call before every
# build, and says nothing unless something goes wrong.
# `deps.sh --runtime` prints, comma-separated, the packages an installed
# program needs to run: the Debian package's dependencies (CMakeLists.txt).
set -euo pipefail

# What the installed programs load: the libraries they link and what they
# start or read at run time.
runtime=(
  libqt6widgets6
  libqt6printsupport6
  libqt6concurrent6
  libqt6network6
  libqt6multimedia6
  libqt6multimediawidgets6
  libqt6pdf6
  qt6-qpa-plugins
  qt6-image-formats-plugins
  gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good
  gstreamer1.0-libav
  libsane1
  libzip4
  libqpdf29
  libcurl4
  libxlsxwriter4
  libsodium23
  libhunspell-1.7-0
  hunspell-en-us
  fontconfig
  fonts-liberation
  fonts-crosextra-carlito
  fonts-crosextra-caladea
  xdg-utils
)
if [[ "${1:-}" == "--runtime" ]]; then
  (IFS=,; echo "${runtime[*]}")
  exit 0
fi

packages=(
  cmake
  ninja-build
  g++
  pkg-config
  qt6-base-dev
  qt6-multimedia-dev
  qt6-image-formats-plugins   # TIFF pictures, which the picture slots take, beside Qt's own kinds
  gstreamer1.0-plugins-base # Qt Multimedia plays through GStreamer: its elements for files and sound,
  gstreamer1.0-plugins-good #   the common containers (wav, avi, mov, mp3) and the sound outputs,
  gstreamer1.0-libav        #   and the codecs of wmv, wma and mpg files
  qt6-pdf-dev       # the attachment tabs show a PDF's first page
  libsane-dev       # scanners and cameras: the "Show Devices" choice
  qt6-qpa-plugins   # the desktop's platform plugins, so scripts/run.sh opens a real window
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  python3-dbfread   # independent xBase readers the table tests check our files against
  python3-dbf
  fontconfig        # report fonts: Arial, Times New Roman and Calibri resolve to these metric-compatible families
  fonts-liberation
  fonts-crosextra-carlito
  fonts-crosextra-caladea
  poppler-utils     # pdftotext and pdfinfo read the report tests' PDF files
  unrtf             # another RTF reader: the rich-text tests check that it reads what we write
  xvfb              # a virtual X server: the documentation's screenshots are taken under it
  libqpdf-dev       # the report's PDF pages, written in parallel, are joined into one file
  libzip-dev        # zip files of the backups and transfer sets, and of the report layout download
  libcurl4-openssl-dev # the report layout download over HTTPS or FTPS
  libxlsxwriter-dev # the object export's spreadsheet workbook
  python3-openpyxl  # another reader of the export's workbook, for its tests
  libsodium-dev     # salted, memory-hard password hashes (Argon2id) of the login accounts
  libhunspell-dev   # the spell check of every text field
  hunspell-en-us    #   and its American English dictionary
  xdg-utils         # xdg-email hands mail to the user's mail program; xdg-mime names the office programs
  imagemagick       # import grabs the virtual screen as a PNG for the documentation's screenshots
  openbox           # a small window manager, so a screenshot shows the main window's title bar
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if (( ${#missing[@]} == 0 )); then
  exit 0
fi

as_root() {
  if (( EUID == 0 )); then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "deps.sh: missing packages (${missing[*]}) and not root; no sudo to install them" >&2
    return 1
  fi
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$log" 2>&1 ||
   ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
       "${missing[@]}" >>"$log" 2>&1; then
  cat "$log" >&2
  echo "deps.sh: could not install: ${missing[*]}" >&2
  exit 1
fi
