#!/usr/bin/env bash
# Runs keytest in tmux with extended keys on: decoded codes, glyphs and colours on the pane.
set -u
keytest="${1:?usage: keytest.sh path/to/keytest}"
session=kt
. "$(dirname "$0")/pane_lib.sh"
e2e_work keytest

# The options must hold before keytest asks for extended keys.
e2e_server
tm set -s extended-keys on
tm set -as terminal-features 'xterm*:extkeys'
tm set -s escape-time 10
tm set -g default-terminal tmux-256color
tm new-session -d -s kt -x 80 -y 25 "$keytest" || fail "keytest did not start"
wait_for "Press Esc twice or q twice to quit."

# Each key is sent once its predecessor's line is on the log.
check_key() {
  local line="$2"
  shift 2
  tm send-keys -t kt "$@"
  wait_for "$line"
}
check_key Up "key 0148 scan 48 shift 00" Up
check_key Down "key 0150 scan 50 shift 00" Down
check_key Ctrl+Left "key 0173 scan 73 shift 04" C-Left
check_key Shift+Home "key 0147 scan 47 shift 02" S-Home
check_key PgDn "key 0151 scan 51 shift 00" NPage
check_key Del "key 0153 scan 53 shift 00" DC
check_key F1 "key 013B scan 3B shift 00" F1
check_key F8 "key 0142 scan 42 shift 00" F8
check_key Shift+F5 "key 0158 scan 58 shift 02" S-F5
check_key Ctrl+F9 "key 0166 scan 66 shift 04" C-F9
check_key F12 "key 0186 scan 86 shift 00" F12
check_key Alt+c "key 012E scan 2E shift 08" M-c
check_key Alt+x "key 012D scan 2D shift 08" M-x
check_key Shift+Enter "key 000D scan 1C shift 02" S-Enter
check_key Enter "key 000D scan 1C shift 00" Enter
check_key Shift+Tab "key 010F scan 0F shift 02" BTab
check_key Ctrl+C "key 0003 scan 2E shift 04" C-c
check_key A "key 0041 scan 1E shift 02" A
check_key Ins "key 0152 scan 52 shift 80" IC

# A left click on column 10, row 5 (1-based 11;6) and its release, as SGR reports.
tm send-keys -t kt -H 1b 5b 3c 30 3b 31 31 3b 36 4d
wait_for "mouse x 80 y 40 col 10 row 5 buttons 01 left press"
tm send-keys -t kt -H 1b 5b 3c 30 3b 31 31 3b 36 6d
wait_for "buttons 00 left release"

# The chart: box-drawing and control glyphs, and colours including bright backgrounds.
pane=$(tm capture-pane -e -p -t kt)
for glyph in "☺" "♥" "▓" "╬" "≈" "■"; do
  grep -qF -- "$glyph" <<<"$pane" || fail "glyph $glyph missing"
done
esc=$'\e'
grep -qE "${esc}\[([0-9]+;)*4[0-7](;[0-9]+)*m" <<<"$pane" || fail "no background colours"
grep -qE "${esc}\[([0-9]+;)*10[0-7](;[0-9]+)*m" <<<"$pane" || fail "no bright backgrounds"
grep -qE "${esc}\[([0-9]+;)*9[0-7](;[0-9]+)*m" <<<"$pane" || fail "no bright foregrounds"

# Esc twice quits; the session ends with the program. The second Esc goes once the first
# is read, so that the two are not taken for one Alt+Esc.
check_key Esc "key 001B scan 01 shift 80" Escape
tm send-keys -t kt Escape
wait_until session_gone || fail "keytest did not quit on Esc Esc"
echo "keytest end-to-end: ok"
