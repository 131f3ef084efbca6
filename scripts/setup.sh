#!/usr/bin/env bash
# Installs what building and testing Kestrix needs on Debian 12, and only what
# is missing: a machine that has everything is left alone, without even an
# `apt-get update`, so every other script can call this one first.
#
#   scripts/setup.sh             building and testing
#   scripts/setup.sh --package   also packaging and the package's static
#                                checks (package.sh, check-package.sh)
#
# Needs root (or sudo) only when something must be installed.
set -euo pipefail

packages=(
  # Build
  cmake
  ninja-build
  g++
  pkg-config
  # Shares compiled objects between build folders and checkouts.
  ccache
  # clang builds the fuzz targets; its runtime package holds libFuzzer and the
  # sanitizer libraries, which plain `clang` does not pull in.
  clang
  libclang-rt-14-dev
  # Libraries
  libfmt-dev
  nlohmann-json3-dev
  libcli11-dev
  # Tests and benchmarks
  libgtest-dev
  libgmock-dev
  googletest
  libbenchmark-dev
  # --- Qt 6 for the editor (src/ui, src/shell, src/app) ---------------------
  # The widget tests run on Qt's offscreen platform, so no X server is needed.
  qt6-base-dev
  qt6-multimedia-dev
  # lupdate and lrelease: the build compiles the editor's catalogues
  # (translations/), a test checks they are current; Qt's own catalogues
  # (qtbase_de.qm ...) translate its standard buttons and dialogs.
  qt6-l10n-tools
  qt6-translations-l10n
  # --- Independent readers the tests check exported files with ---------------
  # (Debian's python3 modules, used through /usr/bin/python3.)
  python3-mido
  python3-pil
  # A font with known glyphs for the system-font import test.
  fonts-dejavu-core
  sox
  # groff renders kestrix-cli's manual page in its test.
  groff-base
)

case ${1:-} in
  '') ;;
  --package)
    packages+=(
      # cpack -G DEB: dpkg-shlibdeps finds the dependencies, file tells it
      # which installed files are programs.
      dpkg-dev
      file
      # The static checks of the package, which CI runs too.
      lintian
      appstream
      desktop-file-utils
    )
    ;;
  *)
    echo "setup.sh: unknown argument '$1' (only --package)" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

sudo=()
if ((EUID != 0)); then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: missing packages: ${missing[*]}; run this script as root to install them" >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "setup.sh: installing ${missing[*]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
if ! { "${sudo[@]}" apt-get update -q && "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup.sh: installing ${missing[*]} failed (apt-get output above)" >&2
  exit 1
fi
