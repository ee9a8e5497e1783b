#!/usr/bin/env bash
# Runs kz_main through doscmd in tmux: main screen, System menu frozen, "x" quits with 0,
# and a second start finds the System menu still frozen.
set -u
kz_main=$(realpath "${1:?usage: shell.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
session=first
. "$(dirname "$0")/pane_lib.sh"
e2e_work shell
home=$work

cp "$kz_main" "$home/kz_main.exe"
"$fresh" "$home" C || fail "no fresh home"
# The batch leaves the errorlevel in a file: the screen it ran on is gone when it ends.
printf '@echo off\r\nkz_main\r\nif errorlevel 1 goto bad\r\necho QUIT-ZERO> RESULT.TXT\r\ngoto end\r\n:bad\r\necho QUIT-NONZERO> RESULT.TXT\r\n:end\r\n' >"$home/run.bat"
result_is() { grep -qF -- "$1" "$home"/[Rr][Ee][Ss][Uu][Ll][Tt].[Tt][Xx][Tt] 2>/dev/null; }

keep_ended_panes

start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$home" -e "DOS_CLOCK=2026-03-04 13:45" -c "$home" \
    "$doscmd" RUN.BAT ||
    fail "doscmd did not start"
  wait_until pane_has 'Commands: copy move' || fail "no main menu"
}

start first
pane_has 'Tools on Page:' || fail "no main screen"
pane_has '%1=             %2=' || fail "no variables line"
wait_until cells_are 24 71 ' 1:45pm' || fail "no clock at the bottom right"
tm send-keys -t first s
wait_until pane_has 'System Commands:' || fail "System menu did not open"
pane_has 'about   freeze' || fail "System menu is not unfrozen as installed"
tm send-keys -t first z
wait_until pane_has 'about unfreeze' || fail "z did not freeze the System menu"
tm send-keys -t first Escape
wait_until pane_has 'Commands: copy move' || fail "Esc did not return to the main menu"
tm send-keys -t first x
wait_until result_is 'QUIT-ZERO' || fail "x did not end kz_main with errorlevel 0"
rm -f "$home"/[Rr][Ee][Ss][Uu][Ll][Tt].[Tt][Xx][Tt]

start second
tm send-keys -t second s
wait_until pane_has 'System Commands:' || fail "System menu did not open after the restart"
pane_has 'about unfreeze' || fail "the freeze was not kept"
tm send-keys -t second Escape
wait_until pane_has 'Commands: copy move' || fail "Esc did not return to the main menu"
tm send-keys -t second x
wait_until result_is 'QUIT-ZERO' || fail "second x did not quit with 0"
echo "e2e shell: passed"
