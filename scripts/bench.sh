#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs them. Arguments go
# to both benchmark programs, e.g. --benchmark_filter=Open.
#
# The closing lines give each measured operation as a ratio to its floor
# with the target beside it; a slow machine changes the times, not the ratios.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash scripts/setup.sh

dir=${KESTRIX_BENCH_BUILD_DIR:-build-bench}
# The GUI is built too: the editors' open-and-cancel benchmark runs them
# offscreen.
kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=Release -DKESTRIX_TESTS=OFF -DKESTRIX_BENCHMARKS=ON \
  -DKESTRIX_SANITIZE=OFF -DKESTRIX_FUZZ=OFF -DKESTRIX_GUI=ON
echo "bench.sh: building in $dir"
kestrix_build "$dir" --target kestrix_bench kestrix_editor_bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# Runs a benchmark program only when the arguments (a --benchmark_filter)
# leave it something to run; a filter meant for the other program would
# otherwise end in "Failed to match any benchmarks against regex".
run_matching() {
  local program=$1
  shift
  local listed
  listed=$("$program" "$@" --benchmark_list_tests=true 2>/dev/null) || true
  if grep -q '^BM_' <<<"$listed"; then
    "$program" "$@"
  else
    echo "bench.sh: no benchmark of $(basename "$program") matches the arguments, so it was not run"
  fi
}

run_matching "$dir/bench/kestrix_bench" "$@"
run_matching "$dir/bench/kestrix_editor_bench" "$@"
