#!/usr/bin/env bash
# Runs kz_main in tmux over two drives: the drive prompt, a missing drive's lower-case mark,
# a bookmark on the other drive, the jump back to it, and the bookmark kept across a restart.
set -u
kz_main=$(realpath "${1:?usage: drives.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work drives
top=$work
home="$top/c/VORTALIX"
session=one

mkdir -p "$home" "$top/c/GAMES" "$top/d/ARCHIVE" "$top/d/WORK"
printf 'x' >"$top/d/WORK/NOTE.TXT"
fresh_home

start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$top/c;D=$top/d" -c "$home" "$doscmd" RUN.BAT ||
    fail "doscmd did not start"
  wait_until pane_has 'Commands: copy move' || fail "no main menu"
}

start one
wait_until cells_are 6 29 '1.GAMES' || fail "the home drive's tree is not shown"
tm send-keys -t one '\'
wait_until pane_has 'Enter (or click on) drive:' || fail "no drive prompt"
pane_has 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' || fail "the prompt does not show the drive list"
tm send-keys -t one q
wait_until pane_has 'Drive not found!' || fail "a missing drive was not reported"
tm send-keys -t one Enter
# The shell drops keys typed while it is busy: the next key waits until the box and the
# busy line have both gone.
wait_gone 'Drive not found!'
wait_gone 'VORTALIX is busy working'
tm send-keys -t one '/'
wait_until pane_has 'ABCDEFGHIJKLMNOPqRSTUVWXYZ' || fail "the missing drive is not marked lower case"
tm send-keys -t one d
wait_until cells_are 5 29 'D:\' || fail "the tree did not change to drive D"
wait_until cells_are 6 29 '1.ARCHIVE' || fail "drive D's root was not read"
tm send-keys -t one Down Down          # onto WORK
wait_until pane_has '%d=D:\WORK' || fail "the current path did not follow the bar"
tm send-keys -t one b
wait_until pane_has 'Bookmark #:' || fail "no bookmark slot menu"
tm send-keys -t one 1
wait_until pane_has 'Commands: copy move' || fail "the main menu did not come back"
tm send-keys -t one '\'
wait_until pane_has 'Enter (or click on) drive:' || fail "no drive prompt"
tm send-keys -t one c
wait_until cells_are 6 29 '1.GAMES' || fail "the home drive's tree did not come back"
tm send-keys -t one j
wait_until pane_has 'D:\WORK' || fail "the slot menu does not show the bookmark"
tm send-keys -t one 1
wait_until pane_has '%d=D:\WORK' || fail "the jump did not reach the bookmark"
wait_until cells_are 5 49 ' NOTE     TXT' || fail "the file window was not read after the jump"
# Ending on the home drive keeps this run's settings for the next plain start.
tm send-keys -t one '\'
wait_until pane_has 'Enter (or click on) drive:' || fail "no drive prompt"
tm send-keys -t one c
wait_until cells_are 6 29 '1.GAMES' || fail "the home drive's tree did not come back"
tm send-keys -t one x
wait_until session_gone one || fail "x did not end the first run"

start two
tm send-keys -t two w
wait_until pane_has 'Bookmark #:' || fail "no bookmark slot menu"
pane_has 'D:\WORK' || fail "the bookmark was not kept"
tm send-keys -t two Escape
wait_until pane_has 'Commands: copy move' || fail "Esc did not close the slot menu"
echo "drives end-to-end: ok"
