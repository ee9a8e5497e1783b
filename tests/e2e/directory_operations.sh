#!/usr/bin/env bash
# Runs kz_main in tmux on a fresh home and works on a directory tree with the Directory
# menu's 2 (tree copy with files), n, r, k and e, checking the host folders after each.
set -u
kz_main=$(realpath "${1:?usage: directory_operations.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work dirops
drive=$work
home="$drive/VORTALIX"
session=dirops
keys() { tm send-keys -t "$session" "$@"; }
# DOS makes new names lower case on the host.
host_has() { [ -n "$(find "$drive" -ipath "$drive/$1" 2>/dev/null)" ]; }
host_lacks() { ! host_has "$1"; }
# The current path at the end of row 3.
path_is() { [[ "$(cells 3 51 29)" == "%d=$1" ]]; }

mkdir -p "$home" "$drive/DEST" "$drive/WORK/SUB"
printf 'a' >"$drive/WORK/A.TXT"
printf 'b' >"$drive/WORK/SUB/B.TXT"
fresh_home

start_run_bat
bar_to_work

# The first tree copy asks about the manual: y runs SYS_HELP (which this bare home lacks).
keys i
wait_until pane_has 'Directory Commands:' || fail "i did not open the Directory menu"
keys 2
wait_until pane_has 'Since its your' || fail "no first-copy question"
keys y
wait_until pane_has "Tool 'SYS_HELP'" || fail "y did not ask for the manual"
keys Enter
wait_until pane_has 'Commands: copy move' || fail "the main menu did not come back after the manual"
host_lacks DEST/WORK || fail "y copied the tree"

# Tree copy with files into DEST: no question now.
keys i
wait_until pane_has 'Directory Commands:' || fail "i did not open the Directory menu"
keys 2
wait_until pane_has 'Copy to: selected_directory' || fail "no Copy to menu"
keys Up Up s
wait_until pane_has 'You may edit the new' || fail "no name prompt"
pane_has 'C:\DEST' || fail "the prompt does not show the destination"
keys Enter
# The prompt goes with the next frame, once the copy is over.
wait_gone 'You may edit the new'
wait_until pane_has 'Commands: copy move' || fail "the main menu did not come back"
# The busy line stands over the main menu while the copy runs.
wait_gone 'VORTALIX is busy working'
host_has DEST/WORK/SUB/B.TXT || fail "the tree copy did not arrive"
host_has DEST/WORK/A.TXT || fail "the tree copy left out A.TXT"
host_has WORK/SUB/B.TXT || fail "the tree copy took its source"
path_is 'C:\WORK' || fail "the bar is not on the source again"

# The full tree copy left WORK expanded: a new directory shows in its sorted place.
wait_until cells_are 9 29 ' 2-SUB' || fail "the full tree copy did not expand WORK"
keys i n
wait_until pane_has 'Enter name of subdirectory' || fail "no new-directory prompt"
keys NEW Enter
wait_until host_has WORK/NEW || fail "n did not make WORK\\NEW"
wait_until cells_are 9 29 ' 2.NEW' || fail "NEW is not shown under WORK"
cells_are 10 29 ' 2.SUB' || fail "SUB is not shown under WORK"

# Rename NEW to OLD.
keys Down
wait_until path_is 'C:\WORK\NEW' || fail "the bar did not reach NEW"
keys i r
wait_until pane_has 'New name for directory:' || fail "no rename prompt"
keys OLD Enter
wait_until host_has WORK/OLD || fail "r did not rename NEW"
host_lacks WORK/NEW || fail "NEW is still there"
# In its place, with the marker the bar's visit found.
wait_until cells_are 9 29 ' 2-OLD' || fail "the tree does not show OLD"

# Kill SUB: the warning, then SUB and its file are gone, from disk and tree.
keys Down
wait_until path_is 'C:\WORK\SUB' || fail "the bar did not reach SUB"
keys i k
wait_until pane_has 'WARNING!! Directory is' || fail "no warning before the kill"
keys Enter
wait_until host_lacks WORK/SUB || fail "k did not remove SUB"
wait_until path_is 'C:\WORK\OLD' || fail "the bar is not on the node before SUB"

# Empty WORK: its files and OLD go, WORK stays; DEST and the home are untouched.
keys Up
wait_until path_is 'C:\WORK' || fail "the bar did not reach WORK"
keys i e
wait_until pane_has 'WARNING!! Directory is' || fail "no warning before emptying"
keys Enter
wait_gone 'WARNING!! Directory is'
wait_gone 'VORTALIX is busy working'
host_lacks WORK/OLD || fail "e did not remove OLD"
host_lacks WORK/A.TXT || fail "e left A.TXT"
host_has WORK || fail "e removed WORK itself"
host_has DEST/WORK/SUB/B.TXT || fail "e touched DEST"
host_has VORTALIX/KZ_MAIN.EXE || fail "e touched the home"

keys x
wait_until session_gone || fail "x did not end the shell"
echo "e2e directory operations: passed"
