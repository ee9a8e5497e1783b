#!/usr/bin/env bash
# End to end in a real terminal: a command typed on the shell's command line.
#
# On an installed home (whose KZ_STACK.DAT is the installer's single byte 0), Tab opens
# the command line; "echo typed-%z" ends the shell with errorlevel 101, the start batch
# runs KZ_RUNX.BAT (the echo with %Z expanded, then PAUSE) and starts the shell again. Tab
# in the restarted shell shows the command as typed in slot 1; Down and Enter run it again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
. "$here/pane_lib.sh"
e2e_work cmdline

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
[[ "$(od -An -tx1 "$home/kz_stack.dat" | tr -d ' \n')" == "00" ]] || fail "the installer's stack file is not the byte 0"

log_exit_codes
start_zeph e2e
limit=30 wait_for "Pages" "TOOLTEST"

tm send-keys -t e2e Tab
wait_for "Enter command (you may include VORTALIX variables):" "keys to traverse the stack."
tm send-keys -t e2e -l 'echo typed-%z'
tm send-keys -t e2e Enter
wait_for 'typed-C:\VORTALIX' "Press any key to continue"
wait_for_exit_codes "101"
[[ "$(tr -d '\r' <"$home/kz_runx.bat" | sed -n 2p)" == 'echo typed-C:\VORTALIX' ]] ||
  fail "KZ_RUNX.BAT holds $(cat -v "$home/kz_runx.bat")"
[[ "$(stat -c %s "$home/kz_stack.dat")" == 800 ]] || fail "KZ_STACK.DAT is not 800 bytes"

# Any key ends the pause; the start batch starts the shell again.
tm send-keys -t e2e Space
wait_for "Pages" "TOOLTEST"
tm send-keys -t e2e Tab
wait_for "Enter command (you may include VORTALIX variables):" "echo typed-%z"
tm send-keys -t e2e Down Enter
wait_for 'typed-C:\VORTALIX' "Press any key to continue"
wait_for_exit_codes "101 101"
tm send-keys -t e2e Space
wait_for "Pages" "TOOLTEST"

# Esc leaves the stack as it was; x quits.
tm send-keys -t e2e Tab
wait_for "echo typed-%z"
cp "$home/kz_stack.dat" "$work/stack-before"
# Gone before x, so that x is not read as Alt with the Esc before it.
tm send-keys -t e2e Escape
wait_gone "Enter command (you may include VORTALIX variables):"
tm send-keys -t e2e x
wait_for "E2E-ENDED"
[[ "$(exit_codes)" == "101 101 0" ]] || fail "the shell's exit codes were \"$(exit_codes)\", not \"101 101 0\""
cmp -s "$home/kz_stack.dat" "$work/stack-before" || fail "Esc changed KZ_STACK.DAT"
[[ "$(head -c 1 "$home/kz_stack.dat" | od -An -tu1 | tr -d ' ')" == 1 ]] || fail "the stack does not hold one command"
echo "command line end to end passed: a typed command through the restart chain and the stack"
