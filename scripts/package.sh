#!/usr/bin/env bash
# Builds the Debian package: a Release build in build-package/ (moved with
# KESTRIX_PACKAGE_BUILD_DIR), then `cpack -G DEB` over it. Prints the
# package's path, build-package/kestrix_<version>_<arch>.deb, e.g.
# kestrix_1.0.0_amd64.deb on a PC. scripts/check-package.sh checks it.
#
# The package holds kestrix with its translations, kestrix-cli, the desktop
# entry, the .fls file type, the icons, the AppStream data, both manual pages
# and the bash completion of kestrix-cli; its dependencies come from
# dpkg-shlibdeps.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

case ${1:-} in
  '') ;;
  -h | --help)
    sed -n '2,10s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
    exit 0
    ;;
  *)
    echo "package.sh: unknown argument '$1' (try --help)" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh --package

dir=${KESTRIX_PACKAGE_BUILD_DIR:-build-package}
# Debian's hardening flags (fortified functions, stack protector, read-only
# relocations), as a Debian build of the package would use; the build type's
# own -O3 comes after them and wins, and the package is stripped.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags=${cxxflags//-g /}
kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=Release -DKESTRIX_TESTS=OFF -DKESTRIX_BENCHMARKS=OFF \
  -DKESTRIX_SANITIZE=OFF -DKESTRIX_FUZZ=OFF -DKESTRIX_GUI=ON -DKESTRIX_WERROR=OFF \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
echo "package.sh: building in $dir"
kestrix_build "$dir"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
package="$dir/kestrix_${version}_$(dpkg --print-architecture).deb"
rm -f "$package"
(cd "$dir" && cpack -G DEB --config CPackConfig.cmake >cpack.log 2>&1) || {
  cat "$dir/cpack.log" >&2
  echo "package.sh: cpack failed (its output above)" >&2
  exit 1
}
if [[ ! -f "$package" ]]; then
  echo "package.sh: cpack did not write $package; it wrote:" >&2
  ls "$dir"/*.deb >&2 || true
  exit 1
fi
echo "$package"
