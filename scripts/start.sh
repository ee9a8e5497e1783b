#!/usr/bin/env bash
# Starts VORTALIX from the checkout: builds it, then runs the launcher the package
# installs as `vortalix` on the build folder (the installer into C:\VORTALIX on first use,
# later ZEPH.BAT). Words after the command go to ZEPH.BAT.
# VORTALIX_BUILD_DIR names another build folder than build/ (the end-to-end tests use it).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${VORTALIX_BUILD_DIR:-$src/build}"

"$src/scripts/deps.sh"
# What it is doing, on one line that each step rewrites.
if [[ -t 1 ]]; then
  say() { printf '\r\033[K%s' "$*"; }
else
  say() { :; }
fi
log="$build/start.log"
mkdir -p "$build"
# A folder configured before keeps its own options.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  say "VORTALIX: configuring the build"
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || {
    echo; cat "$log"; exit 1
  }
fi
say "VORTALIX: building"
set +e
NINJA_STATUS="[%f/%t] " cmake --build "$build" -j "$(nproc)" --target doscmd distribution 2>&1 |
  tee "$log" | while IFS= read -r line; do
    [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] && say "VORTALIX: building, step ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
  done
built=${PIPESTATUS[0]}
set -e
if ((built != 0)); then
  echo
  cat "$log"
  exit "$built"
fi
# The launcher says so when it installs; the shell takes the terminal otherwise.
say ""
VORTALIX_DIST="$build/dist" VORTALIX_DOSCMD="$build/bin/doscmd" exec "$build/vortalix" "$@"
