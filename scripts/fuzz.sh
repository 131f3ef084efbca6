#!/usr/bin/env bash
# Fuzzes the core with libFuzzer: every fuzz target for SECONDS each
# (default 60), or only the targets named.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 900 bmp font_file
#
# Targets: image (a whole flash image through every parse and rebuild) and one
# per reader of outside files and texts (fuzz/FuzzReaders.cpp). Builds
# build-fuzz/ with clang and writes fresh seed corpora there (demo images and
# pieces of them; the files the project writes), then runs each target. New
# inputs go to build-fuzz/corpus/TARGET, which later runs start from; a
# crashing input is kept in build-fuzz/artifacts/ and makes the script fail.
# KESTRIX_FUZZ_SEED fixes libFuzzer's random seed, so that a run from the
# same corpus tries the same inputs in the same order (CI sets it).
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds=${1:-60}
shift || true
targets=("$@")
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "fuzz.sh: SECONDS must be a positive whole number, not '$seconds'" >&2
  exit 2
fi
if [[ -n "${KESTRIX_FUZZ_SEED:-}" ]] && ! [[ "$KESTRIX_FUZZ_SEED" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: KESTRIX_FUZZ_SEED must be a whole number, not '$KESTRIX_FUZZ_SEED'" >&2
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
kestrix_build "$dir" --target kestrix_fuzz_targets kestrix_fuzz_seeds

rm -rf "$dir/seeds"
"$dir/fuzz/kestrix_fuzz_seeds" "$dir/seeds"
mkdir -p "$dir/artifacts"
if ((${#targets[@]} == 0)); then
  for program in "$dir"/fuzz/fuzz_*; do
    [[ -x "$program" ]] && targets+=("${program##*/fuzz_}")
  done
fi

export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=()
for target in "${targets[@]}"; do
  program="$dir/fuzz/fuzz_$target"
  if [[ ! -x "$program" ]]; then
    echo "fuzz.sh: no fuzz target '$target'" >&2
    exit 2
  fi
  options=(-timeout=10 -rss_limit_mb=4096 -max_total_time="$seconds" -print_final_stats=1
           -artifact_prefix="$dir/artifacts/$target-")
  # The largest image seed is a whole 1 MiB demo image; the readers' files
  # are small, and libFuzzer picks their length itself.
  [[ "$target" == image ]] && options+=(-dict=fuzz/image.dict -max_len=1048576)
  [[ -n "${KESTRIX_FUZZ_SEED:-}" ]] && options+=(-seed="$KESTRIX_FUZZ_SEED")
  mkdir -p "$dir/corpus/$target" "$dir/seeds/$target"
  log="$dir/fuzz-$target.log"
  echo "fuzz.sh: fuzzing $target for $seconds s (log: $log)"
  status=0
  "$program" "$dir/corpus/$target" "$dir/seeds/$target" "${options[@]}" >"$log" 2>&1 || status=$?
  if ((status != 0)); then
    tail -n 80 "$log" >&2
    echo "fuzz.sh: fuzz_$target failed (status $status); the input is in $dir/artifacts/" >&2
    failed+=("$target")
    continue
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | tr '\n' ' ' || true
  echo
done
if ((${#failed[@]} != 0)); then
  echo "fuzz.sh: findings in: ${failed[*]}" >&2
  exit 1
fi
