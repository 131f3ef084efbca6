#!/usr/bin/env bash
# Runs kestrix-cli under valgrind's memcheck over the round trips of every
# model's demo image: demo, info, info --json, verify, rebuild, save, dump and
# apply of the dump. Memcheck sees what the sanitizer build cannot: the
# release build as shipped, reads of uninitialised memory, leaks at exit.
#
#   scripts/valgrind.sh [MODEL...]     default: every model the editor knows
#
# Builds kestrix-cli in $KESTRIX_BUILD_DIR (default build). Prints one line per
# run that memcheck complained about or that failed, the log beside it in
# $KESTRIX_BUILD_DIR/valgrind/, and a summary; exits 1 when any run did.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if ! command -v valgrind >/dev/null; then
  echo "valgrind.sh: valgrind is not installed (apt-get install valgrind)" >&2
  exit 2
fi

dir=${KESTRIX_BUILD_DIR:-build}
[[ -f "$dir/CMakeCache.txt" ]] || kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
kestrix_build "$dir" --target kestrix-cli >/dev/null
cli=$dir/src/cli/kestrix-cli

work=$dir/valgrind
rm -rf "$work"
mkdir -p "$work"

models=("$@")
if ((${#models[@]} == 0)); then
  models=(3210 3310 3330 3350 3390 3410 5110 511i 5130 5210 5510 6090 6110 6130 6150 6190 6210 6250 7110 8210 8250
    8290 8810 8850 8855 8890)
fi

runs=0
failed=0
# check NAME ARGS...: one kestrix-cli run under memcheck. Status 99 is
# memcheck's; any other non-zero status is the program's own failure.
check() {
  local name=$1
  shift
  runs=$((runs + 1))
  local status=0
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --log-file="$work/$name.log" "$cli" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if ((status == 99)); then
    failed=$((failed + 1))
    echo "valgrind.sh: memcheck errors in kestrix-cli $*: $work/$name.log"
  elif ((status != 0)); then
    failed=$((failed + 1))
    echo "valgrind.sh: kestrix-cli $* failed with status $status: $work/$name.err"
  fi
}

for model in "${models[@]}"; do
  image=$work/$model.fls
  check "$model-demo" demo --model "$model" "$image"
  [[ -f "$image" ]] || continue
  check "$model-info" info "$image"
  check "$model-info-json" info --json "$image"
  check "$model-verify" verify "$image"
  check "$model-rebuild" rebuild "$image" "$work/$model-rebuilt.fls"
  check "$model-save" save "$image" "$work/$model-saved.fls"
  check "$model-dump" dump "$image"
  cp "$work/$model-dump.out" "$work/$model.json"
  check "$model-apply" apply "$image" "$work/$model.json" "$work/$model-applied.fls"
  check "$model-verify-applied" verify "$work/$model-applied.fls"
done

echo "valgrind.sh: $runs runs over ${#models[@]} models, $failed with findings"
((failed == 0))
