#!/usr/bin/env bash
# Runs kz_main in tmux on a fresh home with a few folders: the tree opens and marks them,
# the file window lists, tags and orders, and a second start shows the tree as it was.
set -u
kz_main=$(realpath "${1:?usage: files.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work files
drive=$work
home="$drive/VORTALIX"

mkdir -p "$home" "$drive/WORK/SUB/DEEP" "$drive/GAMES"
for n in B.TXT A.TXT C.DOC; do printf '%s' "$n" >"$drive/WORK/$n"; done
printf '1234567890' >"$drive/WORK/BIG.DAT"
fresh_home

start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -c "$home" "$doscmd" RUN.BAT ||
    fail "doscmd did not start"
  wait_until pane_has 'Commands: copy move' || fail "no main menu"
}

start first
# The first run reads the root of the home drive.
wait_until cells_are 6 29 '1.GAMES' || fail "the tree does not show the root's folders"
cells_are 8 29 '1.WORK' || fail "WORK is not in the tree"
tm send-keys -t first Right            # the Directory Tree
tm send-keys -t first Down Down Down   # onto WORK
wait_until pane_has '%d=C:\WORK' || fail "the current path did not follow the bar"
wait_until cells_are 5 49 ' A        TXT' || fail "the files of WORK are not listed in name order"
cells_are 8 29 '1+WORK' || fail "WORK is not marked as having subdirectories"
pane_has 'Files:   0/5' || fail "wrong file count"
tm send-keys -t first '+'              # the whole subtree
wait_until cells_are 10 29 '  3.DEEP' || fail "+ did not read the whole subtree"
cells_are 9 29 ' 2.SUB' || fail "SUB is not below WORK"
tm send-keys -t first Right            # the Files window
tm send-keys -t first ' '              # tag A.TXT
wait_until cells_are 5 49 '>A        TXT' || fail "space did not tag"
pane_has 'Tagged Files' || fail "the file label did not change"
tm send-keys -t first o
wait_until pane_has 'Order by:' || fail "no order menu"
tm send-keys -t first b                # size_biggest: directories last
wait_until cells_are 5 49 ' BIG      DAT' || fail "size_biggest does not put the biggest first"
cells_are 9 49 ' SUB' || fail "the directory is not last in size_biggest"
pane_has 'Order:SIZE' || fail "the order label did not change"
tm send-keys -t first x
wait_until session_gone first || fail "x did not end the first run"

start second
# The tree, the order and the current path survive the restart.
wait_until cells_are 10 29 '  3.DEEP' || fail "the expanded tree was not kept"
pane_has '%d=C:\WORK' || fail "the current path was not kept"
pane_has 'Order:SIZE' || fail "the order was not kept"
cells_are 5 49 ' BIG      DAT' || fail "the file list is not in the kept order"
tm send-keys -t second x
echo "e2e files: passed"
