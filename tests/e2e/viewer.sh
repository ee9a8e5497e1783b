#!/usr/bin/env bash
# Runs zephview in tmux on a small manual: keys stuffed ahead open it at a section, then
# End, a search typed on the terminal, and q back to the shell with exit code 0.
set -u
zephview="${1:?usage: viewer.sh path/to/zephview}"
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed; skipping the viewer end-to-end test"
  exit 77
fi

dir=$(mktemp -d)
sock="vortalix-viewer-$$"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$dir"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t zv 2>/dev/null
  exit 1
}

# Polls the pane until the text shows (on the given pane row, 0-based, if one is given).
wait_for() {
  local text="$1" row="${2:-}"
  for _ in $(seq 1 100); do
    if [ -n "$row" ]; then
      tm capture-pane -p -t zv 2>/dev/null | sed -n "$((row + 1))p" | grep -qF -- "$text" && return 0
    else
      tm capture-pane -p -t zv 2>/dev/null | grep -qF -- "$text" && return 0
    fi
    sleep 0.05
  done
  fail "no \"$text\" on the pane${row:+ row $row}"
}

# A manual of 100 lines with one section heading, and a settings file with its colours.
for i in $(seq 0 99); do
  if [ "$i" = 60 ]; then printf 'SECTION 7: VIEWING FILES\r\n'; else printf 'line %d\r\n' "$i"; fi
done >"$dir/book.txt"
head -c 1196 /dev/zero >"$dir/kz_init1.dat"
printf '\x70\x20\x0a\x00\x07' | dd of="$dir/kz_init1.dat" bs=1 seek=939 conv=notrunc status=none
printf '25' | dd of="$dir/kz_init1.dat" bs=1 seek=1093 conv=notrunc status=none

# F, the section's name and Enter, stuffed as a system tool would before starting the viewer.
{
  printf '0046 02\n'
  for c in s e c t i o n ' ' 7; do printf '%04X 00\n' "'$c"; done
  printf '000D 00\n'
} >"$dir/typeahead"

tm new-session -d -s boot -x 80 -y 25 || fail "tmux did not start"
tm set -s escape-time 10
tm set -g default-terminal tmux-256color
tm new-session -d -s zv -x 80 -y 25 \
  "env DOS_DRIVES='C=$dir' DOS_TYPEAHEAD='$dir/typeahead' '$zephview' 'c:\\book.txt' C:; echo EXIT=\$?; sleep 30" ||
  fail "zephview did not start"

wait_for "ZEPHVIEW read-only" 0
wait_for 'C:\BOOK.TXT' 0
wait_for "Commands:" 24
# Line 60 is line 14 of page 2: line 55 on top, the heading on the sixth text row.
wait_for "SECTION 7: VIEWING FILES" 6
wait_for "line 55" 1
[ -s "$dir/typeahead" ] && fail "the stuffed keys were not taken"

tm send-keys -t zv End
wait_for "line 92" 1
wait_for "line 99" 8

tm send-keys -t zv Home f
wait_for "String to Search for (from top of file):" 24
# The previous string is offered with the cursor on its first character: Ctrl+End clears it.
tm send-keys -t zv C-End "line 80" Enter
wait_for "line 80" 6
wait_for "line 75" 1

tm send-keys -t zv q
wait_for "EXIT=0"
echo "viewer end-to-end test passed"
