#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh makes (or the .deb named).
#
#   scripts/check-package.sh [--install] [DEB]
#
# Always (CI runs these): the package's contents (the editor's .qm
# catalogues among them), desktop-file-validate on the desktop entry,
# appstreamcli validate --no-net on the AppStream data,
# groff on both manual pages (any warning fails), the bash completion of
# kestrix-cli (the commands after "kestrix-cli ", the options after
# "kestrix-cli info "), and lintian, which must report no error; its
# warnings are printed.
#
# --install: also installs the package with apt-get into a fresh Debian 12
# root (debootstrap, needs root and the Debian mirror) and runs there
# kestrix-cli demo/info/verify, kestrix --version under xvfb-run, man -l on
# both pages and the completion as bash-completion loads it. The minimal
# Debian root is made once and kept in $KESTRIX_CHROOT_BASE (default
# build-package/bookworm); each run works on a copy of it.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install=false
package=''
for arg in "$@"; do
  case $arg in
    --install) install=true ;;
    -h | --help)
      sed -n '2,19s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
      exit 0
      ;;
    -*)
      echo "check-package.sh: unknown argument '$arg' (try --help)" >&2
      exit 2
      ;;
    *) package=$arg ;;
  esac
done

bash scripts/setup.sh --package
if [[ -z "$package" ]]; then
  package=$(bash scripts/package.sh | tail -n 1)
fi
if [[ ! -f "$package" ]]; then
  echo "check-package.sh: no package at '$package'" >&2
  exit 1
fi
package=$(realpath "$package")
echo "check-package.sh: checking $package"

work=$(mktemp -d)
cleanup() {
  if [[ -n "${chroot_root:-}" ]] && mountpoint -q "$chroot_root/proc"; then
    umount "$chroot_root/proc" || {
      echo "check-package.sh: $chroot_root/proc is still mounted; $work is left for you to remove" >&2
      return
    }
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=()
fail() {
  echo "check-package.sh: FAILED: $*" >&2
  failures+=("$*")
}

# --- contents ------------------------------------------------------------------
dpkg-deb -f "$package" Package Version Architecture Depends
dpkg-deb -x "$package" "$work/root"
root=$work/root
expected=(
  usr/bin/kestrix
  usr/bin/kestrix-cli
  usr/share/applications/kestrix.desktop
  usr/share/mime/packages/kestrix.xml
  usr/share/metainfo/io.github.kestrix.Kestrix.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/kestrix.svg
  usr/share/man/man1/kestrix.1.gz
  usr/share/man/man1/kestrix-cli.1.gz
  usr/share/bash-completion/completions/kestrix-cli
  usr/share/doc/kestrix/copyright
  usr/share/doc/kestrix/changelog.gz
)
# The editor's catalogues, one a language of translations/.
for catalogue in translations/kestrix_*.ts; do
  expected+=("usr/share/kestrix/translations/$(basename "$catalogue" .ts).qm")
done
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/kestrix.png")
done
for file in "${expected[@]}"; do
  [[ -f "$root/$file" ]] || fail "the package lacks /$file"
done
echo "check-package.sh: $(find "$root" -type f | wc -l) files, ${#expected[@]} of them checked by name"
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6multimedia6 libstdc++6 qt6-qpa-plugins; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library"
done
[[ "$(dpkg-deb -f "$package" Recommends)" == *qt6-translations-l10n* ]] || fail "Recommends lacks qt6-translations-l10n"
# Each catalogue is one lrelease wrote (a .qm file's magic number), and
# holds texts: an empty catalogue would install and translate nothing.
for file in "$root"/usr/share/kestrix/translations/*.qm; do
  [[ -f "$file" ]] || continue
  [[ "$(head -c 16 "$file" | od -An -tx1 | tr -d ' \n')" == 3cb86418caef9c95cd211cbf60a1bddd ]] ||
    fail "${file#"$root"} is not a Qt catalogue"
  (($(stat -c %s "$file") > 1024)) || fail "${file#"$root"} holds almost nothing"
done

# --- desktop entry, AppStream data ---------------------------------------------
desktop-file-validate "$root/usr/share/applications/kestrix.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.kestrix.Kestrix.metainfo.xml" ||
  fail "appstreamcli validate"

# --- manual pages -----------------------------------------------------------------
for page in kestrix kestrix-cli; do
  zcat "$root/usr/share/man/man1/$page.1.gz" >"$work/$page.1"
  warnings=$(groff -man -Tutf8 -ww -z "$work/$page.1" 2>&1) || fail "groff $page.1"
  [[ -z "$warnings" ]] || fail "groff warns about $page.1: $warnings"
done

# --- bash completion ----------------------------------------------------------------
# offered SCRIPT WORDS...: what the completion offers for the command line
# kestrix-cli WORDS (the last word is the one being typed), space-separated.
offered() {
  local script=$1
  shift
  (cd "$work" && bash -c '
    source "$1" && shift || exit 9
    spec=$(complete -p kestrix-cli) || exit 8
    function=${spec#*-F }; function=${function%% *}
    COMP_WORDS=(kestrix-cli "$@"); COMP_CWORD=$#
    "$function" kestrix-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    echo "${COMPREPLY[*]}"' bash "$script" "$@")
}
check_completion() {
  local script=$1 top info
  top=$(offered "$script" '')
  info=$(offered "$script" info '')
  echo "check-package.sh: 'kestrix-cli <TAB>' offers: $top"
  echo "check-package.sh: 'kestrix-cli info <TAB>' offers: $info"
  for word in info verify save rebuild demo dump apply languages fonts ringtones bitmaps mml --help --version; do
    [[ " $top " == *" $word "* ]] || fail "the completion does not offer '$word' after 'kestrix-cli '"
  done
  for word in --json --help; do
    [[ " $info " == *" $word "* ]] || fail "the completion does not offer '$word' after 'kestrix-cli info '"
  done
}
check_completion "$root/usr/share/bash-completion/completions/kestrix-cli"

# --- lintian -----------------------------------------------------------------------
# --fail-on error: warnings are reported, and listed with their reasons in
# the notes of the change that ships them.
lintian --fail-on error --info "$package" >"$work/lintian.txt" 2>&1 || fail "lintian reports errors"
grep -E '^[EW]: ' "$work/lintian.txt" | sort | uniq -c || echo "check-package.sh: lintian: no errors, no warnings"

# --- installed in a fresh Debian 12 ------------------------------------------------
if $install; then
  if ((EUID != 0)); then
    fail "--install needs root (debootstrap and chroot)"
  else
    if ! command -v debootstrap >/dev/null; then
      DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
    fi
    base=${KESTRIX_CHROOT_BASE:-${KESTRIX_PACKAGE_BUILD_DIR:-build-package}/bookworm}
    if [[ ! -x "$base/usr/bin/apt-get" ]]; then
      echo "check-package.sh: making a minimal Debian 12 in $base (once)"
      debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 || {
        tail -n 20 "$work/debootstrap.log" >&2
        echo "check-package.sh: debootstrap failed" >&2
        exit 1
      }
    fi
    chroot_root=$work/chroot
    cp -a "$base" "$chroot_root"
    cp /etc/resolv.conf "$chroot_root/etc/resolv.conf"
    cp "$package" "$chroot_root/tmp/"
    mount -t proc proc "$chroot_root/proc"
    deb=/tmp/$(basename "$package")
    echo "check-package.sh: apt-get install .$deb in the fresh root (with xvfb, man-db, bash-completion to check it)"
    if ! chroot "$chroot_root" env DEBIAN_FRONTEND=noninteractive bash -c \
      "apt-get update -q && apt-get install -y -q .$deb && apt-get install -y -q --no-install-recommends xvfb xauth man-db bash-completion" \
      >"$work/apt.log" 2>&1; then
      tail -n 30 "$work/apt.log" >&2
      fail "apt-get install of the package in a fresh Debian 12"
    else
      grep -E '^(Need to get|After this operation)' "$work/apt.log" | head -n 2
      in_root() { chroot "$chroot_root" env -u DISPLAY -u WAYLAND_DISPLAY HOME=/root LANG=C.UTF-8 bash -c "$1"; }
      in_root 'cd /tmp && kestrix-cli demo demo.fls && kestrix-cli info demo.fls | head -n 12 && kestrix-cli verify demo.fls' ||
        fail "kestrix-cli demo/info/verify in the fresh root"
      version=$(in_root 'xvfb-run -a kestrix --version') || fail "xvfb-run kestrix --version"
      echo "check-package.sh: xvfb-run kestrix --version: $version"
      [[ "$version" == "Kestrix $(dpkg-deb -f "$package" Version)" ]] || fail "kestrix --version says '$version'"
      for page in kestrix kestrix-cli; do
        warnings=$(in_root "man --warnings -l /usr/share/man/man1/$page.1.gz 2>&1 >/dev/null") || fail "man -l $page"
        [[ -z "$warnings" ]] || fail "man -l $page warns: $warnings"
        lines=$(in_root "MANWIDTH=80 man -l /usr/share/man/man1/$page.1.gz | wc -l")
        echo "check-package.sh: man -l $page.1.gz shows $lines lines: $(in_root "MANWIDTH=80 man -l /usr/share/man/man1/$page.1.gz | sed -n 4p")"
      done
      # As an interactive shell loads it: bash-completion finds the script
      # by the command's name on first use.
      loaded=$(in_root 'source /usr/share/bash-completion/bash_completion && __load_completion kestrix-cli && complete -p kestrix-cli') ||
        fail "bash-completion does not load the completion of kestrix-cli"
      echo "check-package.sh: bash-completion loads: $loaded"
      check_completion "$chroot_root/usr/share/bash-completion/completions/kestrix-cli"
    fi
    umount "$chroot_root/proc"
  fi
fi

if ((${#failures[@]} != 0)); then
  echo "check-package.sh: ${#failures[@]} check(s) failed" >&2
  exit 1
fi
echo "check-package.sh: every check passed"
