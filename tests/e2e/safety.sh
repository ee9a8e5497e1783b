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
command -v tmux >/dev/null || { echo "tmux is not installed: test skipped"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-safety.XXXXXX")"
server="vortalix-safety-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

session=""
screen_text() { tmux_ capture-pane -p -t "$session" 2>/dev/null || true; }
fail() {
  echo "FAIL: $1; the screen was:" >&2
  screen_text >&2
  exit 1
}
limit=15
# Polls the screen until every text shows, for at most $limit seconds.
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
wait_gone() {
  local start=$SECONDS
  while (( SECONDS - start < limit )); do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "\"$1\" stayed on the screen"
}
# The first character of the last row: the safety indicator.
corner() {
  local line
  line="$(screen_text | sed -n '25p')"
  LC_ALL=C.UTF-8 bash -c 'printf "%s" "${1:0:1}"' _ "$line"
}
wait_corner() {
  local start=$SECONDS
  while (( SECONDS - start < limit )); do
    [[ "$(corner)" == "$1" ]] && return 0
    sleep 0.05
  done
  fail "the bottom-left corner shows \"$(corner)\", not \"$1\""
}

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"

start_shell() {
  session="$1"
  tmux_ new-session -d -s "$session" -x 80 -y 25 \
    "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; sleep 60"
}

start_shell one
limit=30 wait_for "Pages" "AFIRST" "TOOLTEST"
wait_corner " "

tmux_ send-keys -t one l
wait_for "Tool Commands:"
tmux_ send-keys -t one l
wait_for "** Tools **" "of Tools =" "About Tests" "Copy Out" "SYS_VIEW"
tmux_ send-keys -t one Escape
wait_gone "** Tools **"
wait_for "Pages" "Tools on Page:"

tmux_ send-keys -t one s
wait_for "System Commands:" "safety:off"
tmux_ send-keys -t one s
wait_for "Enter password to be used"
tmux_ send-keys -t one -l "Pw9"
tmux_ send-keys -t one Enter
wait_corner "§"
tmux_ send-keys -t one c
wait_for "The operation you selected is"
tmux_ send-keys -t one Enter
wait_gone "The operation you selected is"
tmux_ send-keys -t one s
wait_for "safety:on "
tmux_ send-keys -t one Escape
wait_for "More: sys"
tmux_ send-keys -t one x
wait_for "E2E-ENDED"
grep -qF "Pw9" "$home/kz_init1.dat" && fail "the settings file holds the password in clear"

start_shell two
limit=30 wait_for "Pages" "AFIRST"
wait_corner "§"
tmux_ send-keys -t two s
wait_for "safety:on "
tmux_ send-keys -t two s
wait_for "Supply password needed for"
tmux_ send-keys -t two -l "pW9"
tmux_ send-keys -t two Enter
wait_corner " "
tmux_ send-keys -t two s
wait_for "safety:off"
tmux_ send-keys -t two Escape
wait_for "More: sys"
tmux_ send-keys -t two x
wait_for "E2E-ENDED"
echo "safety end to end passed: tool list, safety on, refusal, restart, off with the password"
