#!/usr/bin/env bash
# Runs kz_main in tmux on a fresh home and works on the files of one folder with the main
# menu's c, m, d, r and a, checking the host folder after each command.
set -u
kz_main=$(realpath "${1:?usage: file_operations.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work fileops
drive=$work
home="$drive/VORTALIX"
session=ops
# DOS makes new names lower case on the host.
host_file() { find "$1" -maxdepth 1 -iname "$2" -type f | grep -q .; }
no_host_file() { ! host_file "$@"; }
keys() { tm send-keys -t "$session" "$@"; }

mkdir -p "$home" "$drive/DEST" "$drive/WORK"
for n in A.TXT B.TXT C.DOC D.DOC; do printf '%s' "$n" >"$drive/WORK/$n"; done
fresh_home

start_run_bat
bar_to_work
keys Right
wait_until cells_are 5 49 ' A        TXT' || fail "the files of WORK are not listed"

# Copy A.TXT: the Copy to menu, the bar up to DEST, the proposed target.
keys c
wait_until pane_has 'Copy to: selected_directory' || fail "c did not open the Copy to menu"
keys Up Up s
wait_until pane_has 'COPY file to:' || fail "no target prompt"
keys Enter
# The prompt goes with the next frame, once the copy is over: keys typed while the shell
# is busy are dropped.
wait_gone 'COPY file to:'
wait_until host_file "$drive/DEST" A.TXT || fail "A.TXT was not copied to DEST"
[ "$(cat "$(find "$drive/DEST" -iname A.TXT)")" = A.TXT ] || fail "the copy's contents differ"
host_file "$drive/WORK" A.TXT || fail "the copy removed its source"
no_host_file "$drive/DEST" B.TXT || fail "the copy took an untagged file"
wait_until pane_has 'Commands: copy move' || fail "the main menu did not come back"
# Keys typed while the busy line stands are dropped with it.
wait_gone 'VORTALIX is busy working'
pane_has '%d=C:\WORK' || fail "the current path is not the source again"

# Move B.TXT the same way.
wait_until cells_are 6 49 ' B        TXT' || fail "no B.TXT"
keys Down
keys m
wait_until pane_has 'Move to: selected_directory' || fail "m did not open the Move to menu"
keys Up Up s
wait_until pane_has 'MOVE file to:' || fail "no move prompt"
keys Enter
wait_gone 'MOVE file to:'
wait_until no_host_file "$drive/WORK" B.TXT || fail "B.TXT is still in WORK"
host_file "$drive/DEST" B.TXT || fail "B.TXT did not arrive in DEST"
wait_gone 'VORTALIX is busy working'

# Esc in the Copy to menu does nothing.
wait_until pane_has 'Commands: copy move' || fail "no main menu after the move"
keys c
wait_until pane_has 'Copy to: selected_directory' || fail "no Copy to menu"
keys Escape
wait_until pane_has 'Commands: copy move' || fail "Esc did not end the choice"

# Delete the file under the bar (the list was read again: A.TXT first).
wait_until cells_are 5 49 ' A        TXT' || fail "the list was not read again"
keys d
wait_until pane_has 'Delete of currently' || fail "no delete confirmation"
keys Enter
wait_until no_host_file "$drive/WORK" A.TXT || fail "d did not delete A.TXT"

# Rename C.DOC, now first, to Z.TXT.
wait_until cells_are 5 49 ' C        DOC' || fail "the list after the delete"
keys r
wait_until pane_has 'Rename file to:' || fail "no rename prompt"
keys Z.TXT Enter
wait_until host_file "$drive/WORK" Z.TXT || fail "r did not rename"
no_host_file "$drive/WORK" C.DOC || fail "C.DOC is still there"

# Read-only on D.DOC through the Attribute menu.
wait_until cells_are 5 49 ' D        DOC' || fail "the list after the rename"
keys a
wait_until pane_has 'Attribute: archive' || fail "no Attribute menu"
keys r
d=$(find "$drive/WORK" -iname D.DOC)
wait_until test -z "$(find "$d" -perm -u=w)" || fail "a r did not make D.DOC read-only"
wait_until pane_has 'Commands: copy move' || fail "the Attribute menu did not close"

keys x
wait_until session_gone || fail "x did not end the shell"
echo "e2e file operations: passed"
