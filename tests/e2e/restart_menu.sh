#!/usr/bin/env bash
# End to end in a 50-row terminal on an installed home: the System menu's commands that
# restart the shell through SYS_CHANGE (rows 50 and 43, a colour scheme saved, 25 rows) come back
# in the main menu while the System menu is unfrozen, and in the System menu once it is
# frozen. Each restart is an errorlevel 101 through the start batch files as installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=rm
. "$here/pane_lib.sh"
e2e_work restart-menu

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
log_exit_codes
settings() { ls "$home"/[Kk][Zz]_[Ii][Nn][Ii][Tt]1.[Dd][Aa][Tt]; }
saved_menu() { od -An -tu1 -j $((0x443)) -N1 "$(settings)" | tr -d ' '; }
clock_on_row() { [[ "$(cells "$1" 71 9)" =~ [0-9]:[0-5][0-9][ap]m ]]; }

# After the restart numbered $1 (its exit code logged, the old screen cleared), the new
# shell on $2 rows shows the menu that starts with $3 and has saved menu $4.
restarted() {
  wait_for_exit_codes "$1"
  wait_until clock_on_row $(($2 - 1)) || fail "no ${2}-row main screen after restart $1"
  cells_are 0 0 "$3" || fail "after restart $1 row 0 reads \"$(cells 0 0 40)\", not \"$3\""
  [[ "$(saved_menu)" == "$4" ]] || fail "after restart $1 the saved menu is $(saved_menu), not $4"
}

start_zeph rm 50
wait_until clock_on_row 24 || fail "no main screen"
wait_for "Commands: copy move"

tm send-keys -t rm s
wait_for "System Commands:"
tm send-keys -t rm r
wait_for "Enter A, B or C for the number"
tm send-keys -t rm c
restarted "101" 50 "Commands: copy move" 0

tm send-keys -t rm s
wait_for "System Commands:"
tm send-keys -t rm r
wait_for "Enter A, B or C for the number"
# 43 rows, which a terminal of 50 rows shows as 50 (a VGA's font gives 50 for either).
tm send-keys -t rm b
wait_for "Warning! Changing to a lower"
tm send-keys -t rm Enter
restarted "101 101" 50 "Commands: copy move" 0

tm send-keys -t rm s
wait_for "System Commands:"
tm send-keys -t rm i
wait_for "n - switch to next default" "s - save"
tm send-keys -t rm n
tm send-keys -t rm s
restarted "101 101 101" 50 "Commands: copy move" 0

# Frozen, the System menu stays for the next shell.
tm send-keys -t rm s
wait_for "System Commands:" "about   freeze"
tm send-keys -t rm z
wait_for "about unfreeze"
tm send-keys -t rm r
wait_for "Enter A, B or C for the number"
tm send-keys -t rm a
wait_for "Warning! Changing to a lower"
tm send-keys -t rm Enter
restarted "101 101 101 101" 25 "System Commands:" 1

tm send-keys -t rm Escape
wait_for "Commands: copy move"
tm send-keys -t rm x
wait_for "E2E-ENDED 0"
echo "e2e restart menu: passed"
