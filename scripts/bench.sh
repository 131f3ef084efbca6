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
"$dir/bench/kestrix_bench" "$@"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$dir/bench/kestrix_editor_bench" "$@"
