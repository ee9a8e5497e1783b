#!/usr/bin/env bash
# Runs zephview in tmux on a small manual: keys stuffed ahead open it at a section, then
# End, a search typed on the terminal, and q back to the shell with exit code 0.
set -u
zephview="${1:?usage: viewer.sh path/to/zephview}"
session=zv
. "$(dirname "$0")/pane_lib.sh"
e2e_work viewer
dir=$work

# Waits for the text on a pane row (0-based).
row_has() { screen_text | sed -n "$(($1 + 1))p" | grep -qF -- "$2"; }
wait_row() { wait_until row_has "$2" "$1" || fail "no \"$1\" on the pane row $2"; }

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

e2e_server
tm set -s escape-time 10
tm set -g default-terminal tmux-256color
tm new-session -d -s zv -x 80 -y 25 \
  "env DOS_DRIVES='C=$dir' DOS_TYPEAHEAD='$dir/typeahead' '$zephview' 'c:\\book.txt' C:; echo EXIT=\$?; $hold_pane" ||
  fail "zephview did not start"

wait_row "ZEPHVIEW read-only" 0
wait_row 'C:\BOOK.TXT' 0
wait_row "Commands:" 24
# Line 60 is line 14 of page 2: line 55 on top, the heading on the sixth text row.
wait_row "SECTION 7: VIEWING FILES" 6
wait_row "line 55" 1
[ -s "$dir/typeahead" ] && fail "the stuffed keys were not taken"

tm send-keys -t zv End
wait_row "line 92" 1
wait_row "line 99" 8

tm send-keys -t zv Home f
wait_row "String to Search for (from top of file):" 24
# The previous string is offered with the cursor on its first character: Ctrl+End clears it.
tm send-keys -t zv C-End "line 80" Enter
wait_row "line 80" 6
wait_row "line 75" 1

tm send-keys -t zv q
wait_for "EXIT=0"
echo "viewer end-to-end test passed"
