#!/usr/bin/env bash
# doscmd at its prompt under tmux, on host folders DOS names only in part: case twins
# listed under hashed names, a copy keeping a long host name, DELTREE removing a link
# and not what it points to, a copy onto itself through a link, and a delete that the
# trash cannot take said to be for good.
set -u
doscmd=$(realpath "${1:?usage: host_entries.sh doscmd}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work hostentries
drive=$work/c
session=dos
keys() { tm send-keys -t "$session" "$@"; }

mkdir -p "$drive/work" "$drive/dest" "$drive/outside"
printf UPPER >"$drive/work/README.TXT"
printf Mixed >"$drive/work/ReadMe.txt"
printf cv >"$drive/work/Résumé café.txt"
printf keep >"$drive/outside/keep.txt"
ln -s ../outside "$drive/work/lnkdir"
ln -s . "$drive/work/dirloop"
printf data >"$drive/target.txt"
ln -s target.txt "$drive/lnk2.txt"
printf x >"$drive/gone.txt"
# The home trash's folder is a plain file: the trash cannot take what DEL deletes.
printf '' >"$work/notadir"

tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -e "XDG_DATA_HOME=$work/notadir" \
  -e "DOS_TRASH=on" -c "$drive" "$doscmd" || fail "doscmd did not start"
wait_for 'C:\>'

keys 'dir /b work' Enter
wait_for 'REA~I4CG.TXT' 'REA~KF57.TXT' 'R_S~KQU7.TXT'
pane_lacks 'README.TXT' || fail "a case twin is listed under the name both ask for"

keys 'copy work\r_s*.txt dest' Enter
wait_for '1 file(s) copied'
[ "$(cat "$drive/dest/Résumé café.txt" 2>/dev/null)" = cv ] || fail "the copy lost its host name: $(ls "$drive/dest")"

keys 'deltree /y work\lnkdir' Enter
wait_for 'Deleting WORK\LNKDIR...'
wait_until test ! -L "$drive/work/lnkdir" || fail "DELTREE left the link"
[ "$(cat "$drive/outside/keep.txt" 2>/dev/null)" = keep ] || fail "DELTREE went through the link"

keys 'cls' Enter
wait_gone 'Deleting WORK'
keys 'copy target.txt lnk2.txt' Enter
wait_for 'File cannot be copied onto itself' '0 file(s) copied'
[ "$(cat "$drive/target.txt")" = data ] || fail "the copy onto itself changed the file"

keys 'del gone.txt' Enter
wait_for 'Deleted for good (no usable trash on its drive) - GONE.TXT'
[ ! -e "$drive/gone.txt" ] || fail "DEL left GONE.TXT"

keys 'deltree /y work' Enter
wait_for 'Deleting WORK...'
wait_until test ! -e "$drive/work" || fail "DELTREE left WORK"
[ "$(cat "$drive/outside/keep.txt" 2>/dev/null)" = keep ] || fail "DELTREE of WORK went through a link"

keys 'exit' Enter
wait_until session_gone || fail "EXIT did not end doscmd"
echo "e2e host entries: passed"
