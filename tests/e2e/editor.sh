#!/usr/bin/env bash
# End to end in a real terminal: the tool editor on a new tool, saved, then opened again.
#
# "l" "n" opens the editor from the Tool Commands menu; "a" adds a line, "e" edits its
# text, "g" makes the tool run for all tagged files, "s" asks for the name and saves.
# The tools file then holds the tool; "l" "l" lists it, "e" opens it in the editor with
# its line and option shown, "q" closes it and "x" quits.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
command -v tmux >/dev/null || { echo "tmux is not installed: test skipped"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-editor.XXXXXX")"
server="vortalix-editor-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

session=editor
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

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"

tmux_ new-session -d -s "$session" -x 80 -y 25 \
  "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; sleep 60"
limit=30 wait_for "Pages" "AFIRST"

tmux_ send-keys -t "$session" l
wait_for "Tool Commands:"
tmux_ send-keys -t "$session" n
wait_for "Tool Information" "Command Lines in Tool:" "Run only once." "Buffer: <"
tmux_ send-keys -t "$session" a
tmux_ send-keys -t "$session" e
wait_for "In Line Edit mode."
tmux_ send-keys -t "$session" -l "echo made by the editor"
tmux_ send-keys -t "$session" Enter
wait_gone "In Line Edit mode."
tmux_ send-keys -t "$session" g
wait_for "Run for all tagged files."
tmux_ send-keys -t "$session" s
wait_for "Provide name of tool to save:"
tmux_ send-keys -t "$session" -l "EDITED"
tmux_ send-keys -t "$session" Enter
wait_gone "Tool Information"
wait_for "Tool Commands:"
grep -qaF "echo made by the editor" "$home/kz_tools.dat" || fail "the tools file lacks the new line"

tmux_ send-keys -t "$session" l
wait_for "** Tools **" "EDITED"
# The list is sorted: End selects the last name, so find EDITED with Shift+E.
tmux_ send-keys -t "$session" E
tmux_ send-keys -t "$session" e
wait_for "Command Lines in Tool:" "echo made by the editor" "Run for all tagged files."
tmux_ send-keys -t "$session" q
wait_gone "Tool Information"
wait_for "** Tools **"
tmux_ send-keys -t "$session" Escape
wait_gone "** Tools **"
tmux_ send-keys -t "$session" Escape
wait_for "More: sys"
tmux_ send-keys -t "$session" x
wait_for "E2E-ENDED"
echo "editor end to end passed: a new tool built, saved, listed and opened again"
