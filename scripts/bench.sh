#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs them. Arguments go
# to the benchmark program, e.g. --benchmark_filter=Open.
#
# The closing lines give each measured operation as a ratio to its floor
# with the target beside it; a slow machine changes the times, not the ratios.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash scripts/setup.sh

dir=${KESTRIX_BENCH_BUILD_DIR:-build-bench}
kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=Release -DKESTRIX_TESTS=OFF -DKESTRIX_BENCHMARKS=ON \
  -DKESTRIX_SANITIZE=OFF -DKESTRIX_FUZZ=OFF -DKESTRIX_GUI=OFF
echo "bench.sh: building in $dir"
kestrix_build "$dir" --target kestrix_bench
"$dir/bench/kestrix_bench" "$@"
