#!/usr/bin/env bash
# Fuzzes the core's image handling for SECONDS (default 60) with libFuzzer.
#
#   scripts/fuzz.sh [SECONDS]
#
# Builds build-fuzz/ with clang, writes a fresh seed corpus there (demo images
# of several models and pieces of them), then runs fuzz_image. New inputs go
# to build-fuzz/corpus, which later runs start from; a crashing input is kept
# in build-fuzz/artifacts/ and makes the script fail.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "fuzz.sh: SECONDS must be a positive whole number, not '$seconds'" >&2
  exit 2
fi

bash scripts/setup.sh

dir=${KESTRIX_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRIX_FUZZ=ON -DKESTRIX_TESTS=OFF -DKESTRIX_BENCHMARKS=OFF -DKESTRIX_SANITIZE=OFF -DKESTRIX_GUI=OFF
if ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$dir/CMakeCache.txt"; then
  echo "fuzz.sh: $dir was configured with another compiler; remove it and run again" >&2
  exit 1
fi
echo "fuzz.sh: building in $dir"
kestrix_build "$dir" --target fuzz_image kestrix_fuzz_seeds

rm -rf "$dir/seeds"
"$dir/fuzz/kestrix_fuzz_seeds" "$dir/seeds"
mkdir -p "$dir/corpus" "$dir/artifacts"

# The largest seed is a whole 1 MiB demo image.
log="$dir/fuzz.log"
echo "fuzz.sh: fuzzing for $seconds s (log: $log)"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
status=0
"$dir/fuzz/fuzz_image" "$dir/corpus" "$dir/seeds" \
  -dict=fuzz/image.dict -max_len=1048576 -timeout=10 -rss_limit_mb=4096 \
  -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$dir/artifacts/" >"$log" 2>&1 || status=$?

if ((status != 0)); then
  tail -n 80 "$log" >&2
  echo "fuzz.sh: fuzz_image failed (status $status); the input is in $dir/artifacts/" >&2
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$log" || true
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
