# shellcheck shell=bash
# Shared by the scripts in this folder; sourced, not run.
#
# Every script works from any current folder: it moves to the repository root
# first. The build folders can be moved with environment variables, so that
# several checkouts or people can share one tree without building over each
# other:
#   KESTRIX_BUILD_DIR        build        test.sh, run-demo.sh
#   KESTRIX_ASAN_BUILD_DIR   build-asan   test.sh --sanitize
#   KESTRIX_FUZZ_BUILD_DIR   build-fuzz   fuzz.sh
#   KESTRIX_BENCH_BUILD_DIR  build-bench  bench.sh
#   KESTRIX_PACKAGE_BUILD_DIR  build-package  package.sh, check-package.sh

KESTRIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$KESTRIX_ROOT" || exit 1

KESTRIX_JOBS=$(nproc 2>/dev/null || echo 2)

# kestrix_configure DIR [CMAKE ARGS...]: configures DIR with Ninja. A folder
# configured before keeps its generator (CMake refuses to switch), and the
# arguments given still update its cache.
kestrix_configure() {
  local dir=$1
  shift
  local generator=()
  [[ -f "$dir/CMakeCache.txt" ]] || generator=(-G Ninja)
  cmake -S "$KESTRIX_ROOT" -B "$dir" "${generator[@]}" -Wno-dev --log-level=WARNING "$@" >/dev/null
}

kestrix_build() {
  local dir=$1
  shift
  cmake --build "$dir" --parallel "$KESTRIX_JOBS" "$@"
}
