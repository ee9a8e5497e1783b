#!/usr/bin/env bash
# The file manager side by side with nnn and mc through bench/ptybench.py: start-up with
# an 1,800-file current directory, entering it from the tree, and one Down in the list.
# "floor" is bench/start_floor, which only shows the text waited for: what the process start
# and the harness take before any program's own work.
# usage: bench/files_pty.sh BUILD-DIR   (builds kz_main and files_bench_home there; nnn and
# mc take part where installed: --install-peers installs them first, as root)
set -euo pipefail
build=$(realpath "${1:?usage: files_pty.sh BUILD-DIR [--install-peers]}")
src=$(cd "$(dirname "$0")/.." && pwd)
pty=$src/bench/ptybench.py
if [[ "${2:-}" == --install-peers ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq nnn mc >/dev/null
fi
cmake --build "$build" --target kz_main files_bench_home start_floor >/dev/null
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root=$work/root
mkdir -p "$root/BIG" "$root/OTHER" "$root/VORTALIX"
for i in $(seq 0 1799); do : >"$root/BIG/f$i.t$((i % 10))"; done
cp "$build/bin/kz_main" "$root/VORTALIX/kz_main.exe"
"$build/bin/files_bench_home" "$root/VORTALIX" BIG BIG OTHER VORTALIX
kz_cmd=$root/VORTALIX/kz_main.exe
kz=(--cwd "$root/VORTALIX" --env "DOS_DRIVES=C=$root" --quit x)
ready='screen:Files:   0/1800'
# mc runs without its subshell (-u): a subshell starts the user's shell with its rc files,
# which is no part of a file manager's start (and can keep mc waiting).
# The programs take turns, a few runs each round, so that a machine that speeds up or
# slows down during the series weighs on all of them alike.
rounds=${ROUNDS:-5}
per_round=$(( (runs + rounds - 1) / rounds ))
results=$work/results.json
bench() {
  local mode=$1
  shift
  python3 "$pty" "$mode" --runs "$per_round" --json "$results" "$@" >/dev/null 2>&1 || echo "warning: a run of $2 failed"
}
# Each kz_main run saves its state on the way out; the runs compare alike only if that
# state is the one they started from. One run settles it (the first run fills in the tree
# markers), and the check after each series shows that it stayed put.
state() { md5sum "$(find "$root/VORTALIX" -maxdepth 1 -iname kz_init1.dat)" | cut -d' ' -f1; }
python3 "$pty" start --runs 1 --warmup 0 "${kz[@]}" --until "$ready" -- "$kz_cmd" >/dev/null 2>&1
settled=$(state)
check_state() { [ "$(state)" = "$settled" ] || echo "warning: kz_main's saved state changed during $1"; }
# The Down run leaves the bar elsewhere: those runs start from a copy of the settled state
# (the copy costs time, but that run counts bytes).
cp "$(find "$root/VORTALIX" -maxdepth 1 -iname kz_init1.dat)" "$work/KZ_INIT1.SAVED"
printf '#!/bin/sh\ncp %s %s\nexec %s\n' "$work/KZ_INIT1.SAVED" "$(find "$root/VORTALIX" -maxdepth 1 -iname kz_init1.dat)" \
  "$kz_cmd" >"$work/kz_restored.sh"
chmod +x "$work/kz_restored.sh"
floor=("$build/bin/start_floor" "Files:   0/1800")
for _ in $(seq "$rounds"); do
  bench start --label floor-start --quit x --until "$ready" -- "${floor[@]}"
  bench start --label kz_main-start "${kz[@]}" --until "$ready" -- "$kz_cmd"
  command -v nnn >/dev/null && bench start --label nnn-start --cwd "$root/BIG" --quit q -- nnn
  command -v mc >/dev/null && bench start --label mc-start --cwd "$root/BIG" --quit '{F10}' -- mc -u
  bench key --label floor-enter --ready "$ready" --setup '{Up}' --key '{Down}' --until "$ready" --quit x -- "${floor[@]}"
  bench key --label kz_main-enter "${kz[@]}" --ready "$ready" --setup '{Up}' --key '{Down}' --until "$ready" -- "$kz_cmd"
  command -v nnn >/dev/null && bench key --label nnn-enter --cwd "$root" --key '{Enter}' --until quiet --quit q -- nnn
  command -v mc >/dev/null && bench key --label mc-enter --cwd "$root" --setup '{Down}' --key '{Enter}' \
    --until quiet --quit '{F10}' -- mc -u
  check_state "the start and enter runs"
  bench key --label kz_main-down "${kz[@]}" --ready "$ready" --setup '{Right}' --key '{Down}' --until quiet -- "$work/kz_restored.sh"
  command -v nnn >/dev/null && bench key --label nnn-down --cwd "$root/BIG" --key '{Down}' --until quiet --quit q -- nnn
  command -v mc >/dev/null && bench key --label mc-down --cwd "$root/BIG" --key '{Down}' --until quiet --quit '{F10}' -- mc -u
  cp "$work/KZ_INIT1.SAVED" "$(find "$root/VORTALIX" -maxdepth 1 -iname kz_init1.dat)"
done
python3 - "$results" <<'SUMMARY'
import json, statistics, sys
series = {}
for line in open(sys.argv[1]):
    r = json.loads(line)
    for run in r["runs"]:
        for metric in ("cond_ms", "last_byte_ms", "bytes"):
            if run.get(metric) is not None:
                series.setdefault((r["label"], metric), []).append(run[metric])
print(f"{'label':16} {'metric':14} {'n':>4} {'min':>8} {'median':>8} {'max':>8}")
for (label, metric), v in series.items():
    print(f"{label:16} {metric:14} {len(v):4} {min(v):8.1f} {statistics.median(v):8.1f} {max(v):8.1f}")
# Ours until its screen is there, a peer until its last byte (it draws no marker we know).
def median(label, metric):
    v = series.get((label, metric))
    return statistics.median(v) if v else None
for peer in ("nnn", "mc"):
    for what in ("start", "enter", "down"):
        ours = median(f"kz_main-{what}", "cond_ms") or median(f"kz_main-{what}", "last_byte_ms")
        theirs = median(f"{peer}-{what}", "last_byte_ms")
        if ours and theirs:
            print(f"{what:6} kz_main / {peer}: {ours / theirs:.2f} x")
SUMMARY
