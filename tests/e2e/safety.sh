#!/usr/bin/env bash
# End to end in a real terminal: the tool list, then safety mode across two shell sessions.
#
# Session one: "l" "l" opens the tool list over the main screen, Esc closes it; "s" "s"
# turns safety mode on with a password, the section sign appears in the bottom-left
# corner, "c" (copy) is refused; "x" quits. Session two starts with safety mode still on
# (the corner shows it at once), and the password typed in another letter case turns it
# off.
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
tm send-keys -t two x
wait_for "E2E-ENDED"
echo "safety end to end passed: tool list, safety on, refusal, restart, off with the password"
