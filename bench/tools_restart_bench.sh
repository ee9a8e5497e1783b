#!/usr/bin/env bash
# The restart round trip of a tool that runs one trivial command: from its hotkey to the
# repainted main screen, through the shell's exit, ZEPHX.BAT, KZ_RUNX.BAT and the shell's
# start; and the same tool kept in memory (COMSPEC runs the batch, the shell repaints).
# Times are from the key to the last byte before the output goes quiet (bench/ptybench.py).
#   bench/tools_restart_bench.sh [build folder] [runs]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$src/build}" && pwd)"
runs="${2:-20}"
ptybench="$src/bench/ptybench.py"
cmake --build "$build" --target doscmd distribution data_maker >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-bench-restart.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$src/tests/e2e/tools_home.sh" "$build" "$work/c"
home="$work/c/vortalix"

measure() {
  local label="$1" key="$2"
  PTYBENCH_NOHEADER="${3:-}" python3 "$ptybench" key --label "$label" --runs "$runs" --warmup 2 \
    --cwd "$home" --env "DOS_DRIVES=C=$work/c" --env TERM=xterm-256color --env LANG=C.UTF-8 \
    --ready "screen:Tool Info" --key "$key" --until quiet --quit x \
    -- "$build/bin/doscmd" "$home/zeph.bat"
}
measure "restart (R, Remove from memory.)" R
measure "in memory (K, Keep in memory.)" K 1

# Each run really went through the batch: it holds the trivial command.
grep -q '^rem' "$home/kz_runx.bat" || { echo "FAIL: KZ_RUNX.BAT does not hold the tool's command" >&2; exit 1; }
