#!/usr/bin/env bash
# End to end in a real terminal: the to-do list on an installed home. Z shows the stored
# items sorted, "a" adds one at priority 1 (after the items of that priority), x writes the list back in order.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
. "$here/pane_lib.sh"
e2e_work todo

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
todo=$(find "$home" -maxdepth 1 -iname kz_todo.dat)
[ -n "$todo" ] || fail "the installer made no KZ_TODO.DAT"
printf '3\tthird\r\n1\tfirst\r\n' >"$todo"

log_exit_codes
start_zeph e2e
limit=30 wait_for "Pages" "TOOLTEST"

tm send-keys -t e2e z
wait_for "There are   2 'To Do List' Items..." "first" "third"
tm send-keys -t e2e a
wait_for "Enter the text for this" "to-do-list item:"  # the box wraps the prompt
tm send-keys -t e2e -l 'buy milk'
tm send-keys -t e2e Enter
wait_for "There are   3 'To Do List' Items..." "buy milk"
tm send-keys -t e2e x
wait_gone "To Do List"

todo=$(find "$home" -maxdepth 1 -iname kz_todo.dat)
expected=$(printf '1\tfirst\r\n1\tbuy milk\r\n3\tthird\r\n')
[ "$(cat "$todo")" = "$expected" ] || fail "KZ_TODO.DAT is $(od -c "$todo" | head -3)"

tm send-keys -t e2e x
wait_for "E2E-ENDED"
wait_for_exit_codes "0"
echo "to-do list end-to-end test passed"
