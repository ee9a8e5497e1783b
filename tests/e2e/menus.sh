#!/usr/bin/env bash
# Runs kz_main in tmux on a fresh home: the System menu's labels show their settings as
# they are now, and the rows command on a 25-row terminal.
#
# With no mouse driver the saved "mouse on" shows as "mouse:off", also after "m". In upper
# hotkey mode the freeze label follows Shift+Z, and after a restart the function-key menu
# still shows "unfreeZe". On 25 rows, 50 is refused with a message and 25 restarts.
set -u
kz_main=$(realpath "${1:?usage: menus.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work menus
home="$work/VORTALIX"
fresh_home
# A restart (errorlevel 101) starts the shell again; the end is left in a file, since
# the screen it ran on is gone; by its full path, since the shell may end in another directory.
printf '@echo off\r\n:again\r\nC:\\VORTALIX\\kz_main\r\nif errorlevel 101 goto again\r\necho ENDED>>C:\\VORTALIX\\LEVELS.TXT\r\n' >"$home/run.bat"
# Rows stored as 50, as a bigger terminal once chose; SYS_CHANGE does nothing.
printf 50 | dd of="$home/KZ_INIT1.DAT" bs=1 seek=$((0x445)) conv=notrunc 2>/dev/null
printf 'first ;v3.0 \n\ntool 00 SYS_CHANGE\n- # rem\n' >"$work/change.tools"
"$(dirname "$kz_main")/data_maker" tools "$work/change.tools" "$home/KZ_TOOLS.DAT" || fail "no tools file"
stored_rows() { dd if="$(ls "$home"/[Kk][Zz]_[Ii][Nn][Ii][Tt]1.[Dd][Aa][Tt])" bs=1 skip=$((0x445)) count=2 2>/dev/null; }
ended() { grep -qF ENDED "$home"/[Ll][Ee][Vv][Ee][Ll][Ss].[Tt][Xx][Tt] 2>/dev/null; }

start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$work" -e DOS_MOUSE=off -c "$home" \
    "$doscmd" RUN.BAT || fail "doscmd did not start"
  # The clock is drawn last: keys typed before start-up ends would be lost.
  wait_until clock_shown || fail "no main screen"
}
clock_shown() { [[ "$(cells 24 71 9)" =~ [0-9]:[0-5][0-9][ap]m ]]; }

start first
tm send-keys -t first s
wait_for 'System Commands:' 'mouse:off'
tm send-keys -t first m
wait_for 'No mouse driver is active.'
tm send-keys -t first Enter
# The unfrozen System menu gave way to the main menu after the command.
wait_for 'Commands: copy move'
tm send-keys -t first s
wait_for 'System Commands:' 'mouse:off'
tm send-keys -t first Escape
wait_for 'Commands: copy move'

# Upper hotkey mode: letters with Shift are commands.
tm send-keys -t first -
wait_for 'Commands: Copy Move'
tm send-keys -t first S
wait_for 'System Commands:' 'About   freeZe'
tm send-keys -t first Z
wait_for 'About unfreeZe'
tm send-keys -t first Z
wait_for 'About   freeZe'
tm send-keys -t first F
wait_for '*F8:Undefined     unfreeZe'
tm send-keys -t first Escape
wait_for 'Commands: Copy Move'
tm send-keys -t first X
wait_until ended || fail "X did not end the shell"
rm -f "$home"/[Ll][Ee][Vv][Ee][Ll][Ss].[Tt][Xx][Tt]

start second
wait_for 'Commands: Copy Move'
tm send-keys -t second S
wait_for 'System Commands:'
tm send-keys -t second F
wait_for '*F8:Undefined     unfreeZe'
tm send-keys -t second Escape
wait_for 'Commands: Copy Move'

# Rows on a 25-row terminal: 50 is refused and changes nothing; 25 is taken (a restart).
tm send-keys -t second S
wait_for 'System Commands:'
tm send-keys -t second R
wait_for 'Enter A, B or C for the number'
tm send-keys -t second C
wait_for 'The terminal is too small for' '50 rows (it has 25).'
tm send-keys -t second Enter
wait_gone 'The terminal is too small for'
tm send-keys -t second S
wait_for 'System Commands:'
tm send-keys -t second R
wait_for 'Enter A, B or C for the number'
tm send-keys -t second A
wait_gone 'Enter A, B or C for the number'
wait_for 'Commands: Copy Move'
wait_until test "$(stored_rows)" = 25 || fail "the rows stored are \"$(stored_rows)\", not 25"
tm send-keys -t second X
wait_until ended || fail "X did not end the shell"
echo "e2e menus: passed"
