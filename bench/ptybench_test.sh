#!/usr/bin/env bash
# The pty harness itself: screen text across cut-off writes, answers to the cursor
# query, cursor keys in the mode the program set, the folder it starts in, and the JSON of a
# series.
set -euo pipefail
pty="$(dirname "$0")/ptybench.py"
work="$(mktemp -d "${TMPDIR:-/tmp}/ptybench-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export PTYBENCH_NOHEADER=1
bench() { python3 "$pty" "$1" --runs 1 --warmup 0 --timeout 5 --quiet-ms 50 --json "$work/runs.json" "${@:2}"; }

bench start --label split --until "screen:hello the re" -- \
  sh -c 'printf "\033[2J\033[5;10Hhel"; sleep 0.05; printf "lo the\033["; sleep 0.05; printf "1Cre"; sleep 0.2' >/dev/null ||
  fail "text written in pieces, with an escape cut in two, was not found on the screen"
bench start --label cursor --until "screen:cursor 3;7" -- \
  bash -c 'stty -icanon -echo; printf "\033[3;7H\033[6n"; IFS= read -r -d R reply; printf "\033[10;1Hcursor %s" "${reply#*[}"; sleep 0.2' \
  >/dev/null || fail "the cursor position query was not answered"
bench key --label keys --ready "screen:go" --key "{Down}" --until "screen:key 1b 4f 42" -- \
  bash -c 'printf "\033[?1hgo\r\n"; stty -icanon -echo; k=$(dd bs=3 count=1 2>/dev/null | od -An -tx1); printf "key%s\r\n" "$k"; sleep 0.2' \
  >/dev/null || fail "Down was not sent in the application cursor mode the program set"
mkdir -p "$work/there"
bench start --label pwd --cwd "$work/there" --until "screen:in $work/there" -- \
  python3 -c 'import os, time; print("in", os.environ.get("PWD")); time.sleep(0.2)' >/dev/null ||
  fail "the program was not told the folder it was started in (PWD)"
if bench start --label missing --until "screen:never" -- sh -c 'printf nothing' >/dev/null 2>&1; then
  fail "a condition that never came counted as met"
fi

python3 - "$work/runs.json" <<'CHECK' || fail "the JSON series are not what was run"
import json, sys
series = [json.loads(line) for line in open(sys.argv[1])]
assert [s["label"] for s in series] == ["split", "cursor", "keys", "pwd"], series
split = series[0]["runs"][0]
assert split["cond_ms"] is not None and split["bytes"] == 26, split
assert series[2]["runs"][0]["cond_ms"] >= 0, series[2]
CHECK
echo "ptybench: screen, queries, keys and series passed"
