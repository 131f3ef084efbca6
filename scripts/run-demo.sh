#!/usr/bin/env bash
# Builds Kestrix, makes a demo flash image of a Nokia 3310 in demo/ (a
# synthetic image without any firmware) and shows it.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

bash scripts/setup.sh

dir=${KESTRIX_BUILD_DIR:-build}
# The options of test.sh, so that both scripts share one build.
kestrix_configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIX_WERROR=ON -DKESTRIX_SANITIZE=OFF
# Only what the demo runs: kestrix-cli and, when Qt is there, the editor.
# The tests are test.sh's business; building them first would keep a
# newcomer waiting for hundreds of targets before seeing the editor.
targets=(kestrix-cli)
if grep -q '^KESTRIX_GUI:BOOL=ON$' "$dir/CMakeCache.txt"; then
  targets+=(kestrix)
fi
echo "run-demo.sh: building ${targets[*]} in $dir"
kestrix_build "$dir" --target "${targets[@]}"

image=demo/demo-3310.fls
mkdir -p demo
"$dir/src/cli/kestrix-cli" demo "$image"
echo "run-demo.sh: wrote $image"

# --- the editor -------------------------------------------------------------
# Opens the image in the editor once it is built; until then, and on a
# machine without a display, prints what the editor's main window would show.
editor="$dir/src/app/kestrix"
if [[ -x "$editor" && -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$editor" "$image"
fi
if [[ -x "$editor" ]]; then
  echo "run-demo.sh: no display; the editor would open $image. Its contents:"
fi
"$dir/src/cli/kestrix-cli" info "$image"
