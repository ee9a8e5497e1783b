#!/usr/bin/env bash
# End to end in a real terminal: the page windows after a G line, and Alt+Enter on a tool.
#
# On page TOOLTEST, in the Pages window, F1 runs the shipped "Page List", whose G line goes back to the first
# page: both windows show AFIRST at once, with one bar in Pages, and Shift+A then runs
# the tool shown with that hotkey. Alt+Enter in Tools on Page asks for the tool's input.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
limit=15
. "$here/pane_lib.sh"
e2e_work pages

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
# The test's tools and the shipped "Page List" that F1 runs.
{ cat "$here/tools_test.tools"; printf '\ntool 23 Page List\n- D Goes back to the first page of the page list.\n- G\n'; } >"$work/pages.tools"
"$build/bin/data_maker" tools "$work/pages.tools" "$home/kz_tools.dat"
start_zeph e2e

# Rows 5-20 of the Pages window (columns 1-8) and of Tools on Page (columns 11-26).
pages_rows() { screen_text | sed -n '6,21p' | cut -c2-9; }
refs_rows() { screen_text | sed -n '6,21p' | cut -c12-27; }
refs_have() { refs_rows | grep -qF -- "$1"; }
refs_lack() { ! refs_have "$1"; }
# The Pages rows that carry the bar's colours: the row's first cell as tmux renders it.
bar_rows() {
  tm capture-pane -e -p -t "$session" | sed -n '6,21p' |
    awk -v bar="$1" '{ if (index($0, bar)) print NR }'
}

limit=30 wait_for "Pages" "AFIRST" "TOOLTEST" "About Tests"
# A new installation starts in Tools on Page; Left, Down: page TOOLTEST in Pages.
tm send-keys -t e2e Left Down
wait_until refs_have "Copy Out" || fail "page TOOLTEST did not show"

# The bar's escape sequence before a row's text, read off the TOOLTEST row.
bar=$(tm capture-pane -e -p -t e2e | sed -n '7p' | grep -oE $'(\e\\[[0-9;]*m)+TOOLTEST' | head -1 | sed 's/TOOLTEST$//')
[[ -n "$bar" ]] || fail "no bar on the TOOLTEST row"

tm send-keys -t e2e F1
wait_until refs_have "About Tests" || fail "F1 left Tools on Page on the old page"
wait_until refs_lack "Copy Out" || fail "Tools on Page still shows TOOLTEST's tools"
[[ "$(bar_rows "${bar}AFIRST")" == "1" ]] || fail "the Pages bar is not on AFIRST alone"
[[ -z "$(bar_rows "${bar}TOOLTEST")" ]] || fail "the Pages window keeps a bar on TOOLTEST"
# Shift+A runs the tool shown with that hotkey.
tm send-keys -t e2e A
wait_for "End-to-end test page."
tm send-keys -t e2e Enter
wait_gone "End-to-end test page."

# Alt+Enter on the highlighted tool in Tools on Page: the input question, Esc leaves it.
tm send-keys -t e2e Right
wait_for "Tool Info: The first page of the tools end-to-end test."
tm send-keys -t e2e M-Enter
wait_for "Enter desired input for tool:"
tm send-keys -t e2e Escape
wait_gone "Enter desired input for tool:"

tm send-keys -t e2e x
wait_for "E2E-ENDED 0"
echo "pages end to end passed: a G line's page on both windows, Alt+Enter asks for input"
