#!/usr/bin/env bash
# Runs doscmd in tmux: prompt, TYPE of CP437 text, typed UTF-8, PAUSE and the alternate screen.
set -u
doscmd=$(realpath "${1:?usage: command.sh path/to/doscmd}")
session=dc
. "$(dirname "$0")/pane_lib.sh"
e2e_work command
drive=$work

prompts() { screen_text | grep -c '^C:\\>' ; }
prompts_reach() { [ "$(prompts)" -ge "$1" ]; }
alternate_is() { [ "$(tm display -p -t dc '#{alternate_on}')" = "$1" ]; }
# The pane's program has ended (tmux may show the dead pane a little later).
ended() {
  local st
  st=$(ps -o stat= -p "$(tm display -p -t dc '#{pane_pid}')" 2>/dev/null)
  [ -z "$st" ] || [[ "$st" == Z* ]]
}

printf '\xc9\xcd\xbb box\r\n' >"$drive/box.txt"
printf '@echo off\r\npause\r\necho done\r\n' >"$drive/t.bat"

keep_ended_panes
tm new-session -d -s dc -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -c "$drive" "$doscmd" || fail "doscmd did not start"
wait_until pane_has 'C:\>' || fail "no prompt"

# Each command is typed only after the prompt that follows the previous one.
tm send-keys -t dc 'type box.txt' Enter
wait_until pane_has '╔═╗ box' || fail "CP437 text not shown as its glyphs"
wait_until prompts_reach 2 || fail "no prompt after TYPE"

tm send-keys -t dc 'echo café' Enter
wait_until pane_has 'café' || fail "typed UTF-8 did not come back"
wait_until prompts_reach 3 || fail "no prompt after ECHO"

tm send-keys -t dc 'pause' Enter
wait_until pane_has 'Press any key to continue . . .' || fail "no PAUSE text"
tm send-keys -t dc 'q'
wait_until prompts_reach 4 || fail "PAUSE did not end on one key"

tm send-keys -t dc 'exit' Enter
wait_until ended || fail "EXIT did not end doscmd"

# A batch file on the terminal holds the alternate screen until it ends.
tm kill-session -t dc
tm new-session -d -s dc -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -c "$drive" "$doscmd T.BAT" || fail "batch did not start"
wait_until pane_has 'Press any key to continue . . .' || fail "batch did not reach PAUSE"
alternate_is 1 || fail "the batch is not on the alternate screen"
tm send-keys -t dc 'x'
wait_until ended || fail "batch did not end"
wait_until alternate_is 0 || fail "the alternate screen was not left"
echo "command end-to-end test passed"
