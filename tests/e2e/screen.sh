#!/usr/bin/env bash
# A full-screen program in tmux: alternate screen, resize handling, and the terminal given back on SIGTERM.
set -u
program="${1:?usage: screen.sh path/to/a/full-screen/program}"
session=sc
. "$(dirname "$0")/pane_lib.sh"
e2e_work screen

pane_flag() { tm display -p -t sc "#{$1}"; }

e2e_server
tm set -g default-terminal tmux-256color
tm new-session -d -s sc -x 100 -y 30 -e LANG=C.UTF-8 -e VORTALIX_TERMINAL_SESSION= "env -u VORTALIX_TERMINAL_SESSION sh" ||
  fail "the shell did not start"
tm send-keys -t sc "echo BEFORE-MARK" Enter
wait_for "BEFORE-MARK"

tm send-keys -t sc "'$program'; echo EXIT-\$?; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo" Enter
wait_for "Press Esc twice or q twice to quit."
wait_gone "BEFORE-MARK"
[ "$(pane_flag alternate_on)" = 1 ] || fail "not on the alternate screen"
[ "$(pane_flag mouse_sgr_flag)" = 1 ] || fail "SGR mouse reporting not on"

# Too small: one line asking for room, and the program waits; big enough again: repainted.
tm resize-window -t sc -x 60 -y 20
wait_for "Please enlarge the terminal to 80 x 25 (it is 60 x 20)"
wait_gone "Press Esc twice"
tm resize-window -t sc -x 100 -y 30
wait_for "Press Esc twice or q twice to quit."
wait_gone "Please enlarge"

shell_pid=$(pane_flag pane_pid)
program_pid=$(ps -o pid= --ppid "$shell_pid" | tr -d ' ')
[ -n "$program_pid" ] || fail "the program's process was not found"
kill -TERM "$program_pid"
wait_for "EXIT-143"
wait_for "BEFORE-MARK"
wait_for "icanon echo"
[ "$(pane_flag alternate_on)" = 0 ] || fail "still on the alternate screen"
[ "$(pane_flag mouse_sgr_flag)" = 0 ] || fail "mouse reporting left on"
[ "$(pane_flag cursor_flag)" = 1 ] || fail "cursor left hidden"
echo "screen end-to-end: ok"
