#!/usr/bin/env bash
# End to end in a real terminal: the tool list, then safety mode across two shell sessions.
#
# Session one: "l" "l" opens the tool list over the main screen, Esc closes it; "s" "s"
# turns safety mode on with a password, the section sign appears in the bottom-left
# corner, "c" (copy) is refused; "x" quits. Session two starts with safety mode still on
# (the corner shows it at once), and the password typed in another letter case turns it
# off. Around that, Enter on a batch file whose EDIT runs through the start batch (the shell
# out of memory) opens the editor in its restricted mode while safety mode is on, and
# plainly once it is off.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=""
. "$here/pane_lib.sh"
e2e_work safety

# The first character of the last row: the safety indicator.
corner() {
  local line
  line="$(screen_text | sed -n '25p')"
  LC_ALL=C.UTF-8 bash -c 'printf "%s" "${1:0:1}"' _ "$line"
}
corner_is() { [[ "$(corner)" == "$1" ]]; }
wait_corner() {
  wait_until corner_is "$1" || fail "the bottom-left corner shows \"$(corner)\", not \"$1\""
}

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
# A stand-in for nano that writes down how it was started; the panes inherit VISUAL.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/edit-log" >"$work/bin/nano"
chmod +x "$work/bin/nano"
export VISUAL="$work/bin/nano"
printf 'edit notes.txt\r\n' >"$drive_c/aed.bat"
printf 'x\r\n' >"$drive_c/notes.txt"
edits() { tr '\n' '|' 2>/dev/null <"$work/edit-log"; }
edits_are() { [[ "$(edits)" == "$1" ]]; }
# From Tools on Page, Enter on AED.BAT, the file window's first entry: SYS_RUN leaves
# memory and calls it; the shell comes back in the file window.
edit_through_start_batch() {
  tm send-keys -t "$session" Right Right Home Enter
  wait_until edits_are "$1" || fail "the editor was started as \"$(edits)\", not \"$1\""
  wait_for "Press any key to continue"
  tm send-keys -t "$session" Space
  limit=30 wait_for "Pages" "Tools on Page:"
  tm send-keys -t "$session" Left Left
}

start_shell() {
  session="$1"
  start_zeph "$session"
}

start_shell one
limit=30 wait_for "Pages" "AFIRST" "TOOLTEST"
wait_corner " "

tm send-keys -t one l
wait_for "Tool Commands:"
tm send-keys -t one l
wait_for "** Tools **" "of Tools =" "About Tests" "Copy Out" "SYS_VIEW"
tm send-keys -t one Escape
wait_gone "** Tools **"
wait_for "Pages" "Tools on Page:"

tm send-keys -t one s
wait_for "System Commands:" "safety:off"
tm send-keys -t one s
wait_for "Enter password to be used"
tm send-keys -t one -l "Pw9"
tm send-keys -t one Enter
wait_corner "§"
tm send-keys -t one c
wait_for "The operation you selected is"
tm send-keys -t one Enter
wait_gone "The operation you selected is"
tm send-keys -t one s
wait_for "safety:on "
tm send-keys -t one Escape
wait_for "More: sys"
tm send-keys -t one x
wait_for "E2E-ENDED"
grep -qF "Pw9" "$home/kz_init1.dat" && fail "the settings file holds the password in clear"

start_shell two
limit=30 wait_for "Pages" "AFIRST"
wait_corner "§"
edit_through_start_batch "--restricted $drive_c/notes.txt|"
tm send-keys -t two s
wait_for "safety:on "
tm send-keys -t two s
wait_for "Supply password needed for"
tm send-keys -t two -l "pW9"
tm send-keys -t two Enter
wait_corner " "
tm send-keys -t two s
wait_for "safety:off"
tm send-keys -t two Escape
wait_for "More: sys"
edit_through_start_batch "--restricted $drive_c/notes.txt|$drive_c/notes.txt|"
tm send-keys -t two x
wait_for "E2E-ENDED"
echo "safety end to end passed: tool list, safety on, refusal, restart, restricted EDIT out of memory, off with the password"
