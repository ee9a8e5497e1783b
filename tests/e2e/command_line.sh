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
command -v tmux >/dev/null || { echo "tmux is not installed: test skipped"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-cmdline.XXXXXX")"
server="vortalix-cmdline-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

screen_text() { tmux_ capture-pane -p -t e2e 2>/dev/null || true; }
fail() {
  echo "FAIL: $1; the screen was:" >&2
  screen_text >&2
  exit 1
}
limit=15
wait_for() {
  local start=$SECONDS text missing shown
  while (( SECONDS - start < limit )); do
    missing=""
    shown="$(screen_text)"
    for text in "$@"; do
      grep -qF -- "$text" <<<"$shown" || { missing="$text"; break; }
    done
    [[ -z "$missing" ]] && return 0
    sleep 0.05
  done
  fail "\"$missing\" did not appear"
}
# Polls until the text is gone (so that the next key is not read as Alt with an Esc before it).
wait_gone() {
  local start=$SECONDS
  while screen_text | grep -qF -- "$1"; do
    (( SECONDS - start < limit )) || fail "\"$1\" did not go away"
    sleep 0.05
  done
}
exit_codes() { tr '\n' ' ' <"$work/exit-codes" 2>/dev/null | sed 's/ $//'; }
wait_for_exit_codes() {
  local start=$SECONDS
  until [[ "$(exit_codes)" == "$1" ]]; do
    (( SECONDS - start < limit )) || fail "the shell's exit codes were \"$(exit_codes)\", not \"$1\""
    sleep 0.05
  done
}

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
[[ "$(od -An -tx1 "$home/kz_stack.dat" | tr -d ' \n')" == "00" ]] || fail "the installer's stack file is not the byte 0"

mv "$home/kz_main.exe" "$home/kz_main.bin"
printf '#!/bin/sh\n"%s" "$@"\nrc=$?\necho $rc >>"%s"\nexit $rc\n' "$home/kz_main.bin" "$work/exit-codes" >"$home/kz_main.exe"
chmod +x "$home/kz_main.exe"

tmux_ new-session -d -s e2e -x 80 -y 25 \
  "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; sleep 60"
limit=30 wait_for "Pages" "TOOLTEST"

tmux_ send-keys -t e2e Tab
wait_for "Enter command (you may include VORTALIX variables):" "keys to traverse the stack."
tmux_ send-keys -t e2e -l 'echo typed-%z'
tmux_ send-keys -t e2e Enter
wait_for 'typed-C:\VORTALIX' "Press any key to continue"
wait_for_exit_codes "101"
[[ "$(tr -d '\r' <"$home/kz_runx.bat" | sed -n 2p)" == 'echo typed-C:\VORTALIX' ]] ||
  fail "KZ_RUNX.BAT holds $(cat -v "$home/kz_runx.bat")"
[[ "$(stat -c %s "$home/kz_stack.dat")" == 800 ]] || fail "KZ_STACK.DAT is not 800 bytes"

# Any key ends the pause; the start batch starts the shell again.
tmux_ send-keys -t e2e Space
wait_for "Pages" "TOOLTEST"
tmux_ send-keys -t e2e Tab
wait_for "Enter command (you may include VORTALIX variables):" "echo typed-%z"
tmux_ send-keys -t e2e Down Enter
wait_for 'typed-C:\VORTALIX' "Press any key to continue"
wait_for_exit_codes "101 101"
tmux_ send-keys -t e2e Space
wait_for "Pages" "TOOLTEST"

# Esc leaves the stack as it was; x quits.
tmux_ send-keys -t e2e Tab
wait_for "echo typed-%z"
cp "$home/kz_stack.dat" "$work/stack-before"
tmux_ send-keys -t e2e Escape
wait_gone "Enter command (you may include VORTALIX variables):"
tmux_ send-keys -t e2e x
wait_for "E2E-ENDED"
[[ "$(exit_codes)" == "101 101 0" ]] || fail "the shell's exit codes were \"$(exit_codes)\", not \"101 101 0\""
cmp -s "$home/kz_stack.dat" "$work/stack-before" || fail "Esc changed KZ_STACK.DAT"
[[ "$(head -c 1 "$home/kz_stack.dat" | od -An -tu1 | tr -d ' ')" == 1 ]] || fail "the stack does not hold one command"
echo "command line end to end passed: a typed command through the restart chain and the stack"
