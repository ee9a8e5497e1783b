#!/usr/bin/env bash
# Ctrl+C in a real terminal stops a batch file between its lines, a GOTO loop included:
# "Terminate batch job (Y/N)?"; N goes on, Y ends every level and the prompt comes back.
# Ended by a signal while it reads a key raw, the interpreter gives the terminal back.
set -u
doscmd=$(realpath "${1:?usage: batch_break.sh path/to/doscmd}")
session=bb
. "$(dirname "$0")/pane_lib.sh"
e2e_work batchbreak

questions() { screen_text | grep -c 'Terminate batch job (Y/N)?'; }
questions_are() { [ "$(questions)" -eq "$1" ]; }
prompts() { screen_text | grep -c '^C:\\>'; }
prompts_reach() { [ "$(prompts)" -ge "$1" ]; }

printf '@echo off\r\npause\r\n' >"$work/pause.bat"
printf '@echo off\r\ncall inner.bat\r\necho OUTER-WENT-ON\r\n' >"$work/outer.bat"
printf '@echo off\r\necho INNER-LOOPING\r\n:top\r\ngoto top\r\n' >"$work/inner.bat"

tm new-session -d -s bb -x 80 -y 25 -e "DOS_DRIVES=C=$work" -c "$work" "$doscmd; echo E2E-ENDED; $hold_pane" ||
  fail "doscmd did not start"
wait_until prompts_reach 1 || fail "no prompt"
tm send-keys -t bb 'outer' Enter
wait_for "INNER-LOOPING"

tm send-keys -t bb C-c
wait_until questions_are 1 || fail "Ctrl+C did not ask to terminate the batch"
tm send-keys -t bb n
wait_for "Terminate batch job (Y/N)?n"
# N: the loop goes on, so the next Ctrl+C asks again.
tm send-keys -t bb C-c
wait_until questions_are 2 || fail "after N the loop did not go on"
tm send-keys -t bb y
wait_for "Terminate batch job (Y/N)?y"
wait_until prompts_reach 2 || fail "no prompt after Y"
pane_lacks "OUTER-WENT-ON" || fail "Y ended only the inner batch file"

tm send-keys -t bb 'echo STILL-HERE' Enter
wait_for "STILL-HERE"
tm send-keys -t bb 'exit' Enter
wait_for "E2E-ENDED"

for sig in TERM HUP QUIT; do
  session="p$sig"
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$work" -e VORTALIX_TERMINAL_SESSION=1 -c "$work" \
    "ulimit -c 0; '$doscmd' pause.bat; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo MODES; $hold_pane" ||
    fail "doscmd did not start"
  wait_for "Press any key to continue . . ."
  pid=$(ps -o pid= --ppid "$(tm display -p -t "$session" '#{pane_pid}')" | head -n 1 | tr -d ' ')
  # The key is read raw once echo is off.
  wait_until bash -c "stty -a -F '$(tm display -p -t "$session" '#{pane_tty}')' | grep -q -- ' -echo '" ||
    fail "PAUSE did not read the key raw"
  kill -"$sig" "$pid"
  wait_for "icanon echo MODES"
done
echo "batch break end-to-end: ok"
