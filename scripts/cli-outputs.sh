#!/usr/bin/env bash
# Records what kestrix-cli prints and writes for every demo model and for a
# few damaged images, so that a change meant to keep every output can be
# checked with one `diff -r`:
#
#   bash scripts/cli-outputs.sh build/src/cli/kestrix-cli /tmp/before
#   ... change, rebuild ...
#   bash scripts/cli-outputs.sh build/src/cli/kestrix-cli /tmp/after
#   diff -r /tmp/before /tmp/after
#
# Each case gets one file: the command line, its exit status, its stdout and
# stderr, and a SHA-256 of every file it wrote. The scratch folder's path is
# replaced by <DIR>, so two runs from different folders compare equal.
set -uo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 KESTRIX-CLI OUT-FOLDER" >&2
  exit 2
fi
cli=$(realpath "$1")
out=$(realpath -m "$2")
[[ -x "$cli" ]] || { echo "$0: $cli is not a program" >&2; exit 2; }
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# case NAME ARGS...: runs the program in an empty folder of its own.
case_() {
  local name=$1
  shift
  local dir="$scratch/run"
  rm -rf "$dir"
  mkdir -p "$dir"
  local status
  (cd "$dir" && "$cli" "$@" >"$scratch/stdout" 2>"$scratch/stderr")
  status=$?
  {
    printf 'command:'
    printf ' %s' "$@"
    printf '\nstatus: %s\n--- stdout\n' "$status"
    cat "$scratch/stdout"
    printf '%s\n' '--- stderr'
    cat "$scratch/stderr"
    printf '%s\n' '--- files written'
    (cd "$dir" && find . -type f -print0 | sort -z | xargs -0r sha256sum)
  } | sed "s|$scratch|<DIR>|g" >"$out/$name.txt"
}

models=$("$cli" demo "$scratch/x" --model none 2>&1 | sed -n 's/.*known models: \([^)]*\)).*/\1/p' | tr -d ',')
[[ -n "$models" ]] || { echo "$0: no model list from 'demo --model 0000'" >&2; exit 1; }

for model in $models; do
  img="$scratch/$model.fls"
  "$cli" demo "$img" --model "$model" >/dev/null || { echo "$0: demo $model failed" >&2; exit 1; }
  case_ "$model-demo" demo out.fls --model "$model"
  case_ "$model-info" info "$img"
  case_ "$model-info-json" info "$img" --json
  case_ "$model-verify" verify "$img"
  case_ "$model-save" save "$img" out.fls
  case_ "$model-rebuild" rebuild "$img" out.fls
  case_ "$model-dump" dump "$img"
  "$cli" dump "$img" >"$scratch/$model.json" 2>/dev/null
  case_ "$model-apply" apply "$img" "$scratch/$model.json" out.fls
  case_ "$model-fonts-export" fonts export "$img" out.kxf
  case_ "$model-languages-export-pack" languages export-pack "$img" out.kxl
  case_ "$model-languages-export-all" languages export-all "$img" lang
  case_ "$model-operators-export" operators export "$img" out.kxo
  case_ "$model-bitmaps-export-sheet" bitmaps export-sheet "$img" sheet.bmp
  case_ "$model-bitmaps-export-all" bitmaps export-all "$img" bmp
  case_ "$model-ringtones-export-all" ringtones export-all "$img" tone.txt
  case_ "$model-ringtones-export-all-mid" ringtones export-all "$img" tone.mid
done

# Damaged copies of one demo: each must keep failing (or passing) with the
# same words.
base="$scratch/3310.fls"
size=$(stat -c %s "$base")
damaged() {
  local name=$1
  shift
  cp "$base" "$scratch/$name.fls"
  "$@" "$scratch/$name.fls"
  for cmd in info verify dump; do
    case_ "damaged-$name-$cmd" "$cmd" "$scratch/$name.fls"
  done
  case_ "damaged-$name-save" save "$scratch/$name.fls" out.fls
}
damaged half truncate -s $((size / 2))
damaged empty truncate -s 0
damaged one-byte-more truncate -s $((size + 1))
flip() { printf '\x5a' | dd of="$2" bs=1 seek="$1" conv=notrunc status=none; }
damaged flipped-early flip 4096
damaged flipped-middle flip $((size / 2 + 100))
damaged flipped-last flip $((size - 1))
case_ missing-file info "$scratch/no-such.fls"
case_ a-folder info "$scratch"
case_ unknown-command frobnicate
case_ no-arguments
echo "cli-outputs.sh: $(find "$out" -type f | wc -l) cases in $out"
