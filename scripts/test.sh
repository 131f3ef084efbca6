#!/usr/bin/env bash
# Builds Kestrix and runs every test.
#
#   scripts/test.sh              build/       RelWithDebInfo, warnings are errors
#   scripts/test.sh --sanitize   build-asan/  the same under AddressSanitizer and
#                                             UndefinedBehaviorSanitizer; the first
#                                             error ends the test
#
# Exits non-zero when setup, configuring, building or any test fails.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sanitize=false
for arg in "$@"; do
  case $arg in
    --sanitize) sanitize=true ;;
    -h | --help)
      sed -n '2,9s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
      exit 0
      ;;
    *)
      echo "test.sh: unknown argument '$arg' (try --help)" >&2
      exit 2
      ;;
  esac
done

bash scripts/setup.sh

if $sanitize; then
  dir=${KESTRIX_ASAN_BUILD_DIR:-build-asan}
  # Debug: quicker to build than an optimised build, clearer reports, and
  # GCC's optimiser-driven warnings (which sanitizers make noisy) stay quiet.
  kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DKESTRIX_WERROR=ON -DKESTRIX_SANITIZE=ON
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
else
  dir=${KESTRIX_BUILD_DIR:-build}
  kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIX_WERROR=ON -DKESTRIX_SANITIZE=OFF
fi

echo "test.sh: building in $dir"
kestrix_build "$dir"
echo "test.sh: testing in $dir"
ctest --test-dir "$dir" --output-on-failure --parallel "$KESTRIX_JOBS" --timeout 900
