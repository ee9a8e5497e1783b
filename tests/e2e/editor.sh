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
session=editor
. "$here/pane_lib.sh"
e2e_work editor

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"

start_zeph "$session"
limit=30 wait_for "Pages" "AFIRST"

tm send-keys -t "$session" l
wait_for "Tool Commands:"
tm send-keys -t "$session" n
wait_for "Tool Information" "Command Lines in Tool:" "Run only once." "Buffer: <"
tm send-keys -t "$session" a
tm send-keys -t "$session" e
wait_for "In Line Edit mode."
tm send-keys -t "$session" -l "echo made by the editor"
tm send-keys -t "$session" Enter
wait_gone "In Line Edit mode."
tm send-keys -t "$session" g
wait_for "Run for all tagged files."
tm send-keys -t "$session" s
wait_for "Provide name of tool to save:"
tm send-keys -t "$session" -l "EDITED"
tm send-keys -t "$session" Enter
wait_gone "Tool Information"
wait_for "Tool Commands:"
grep -qaF "echo made by the editor" "$home/kz_tools.dat" || fail "the tools file lacks the new line"

tm send-keys -t "$session" l
wait_for "** Tools **" "EDITED"
# The list is sorted: End selects the last name, so find EDITED with Shift+E.
tm send-keys -t "$session" E
tm send-keys -t "$session" e
wait_for "Command Lines in Tool:" "echo made by the editor" "Run for all tagged files."
tm send-keys -t "$session" q
wait_gone "Tool Information"
wait_for "** Tools **"
tm send-keys -t "$session" Escape
wait_gone "** Tools **"
tm send-keys -t "$session" Escape
wait_for "More: sys"
tm send-keys -t "$session" x
wait_for "E2E-ENDED"
echo "editor end to end passed: a new tool built, saved, listed and opened again"
