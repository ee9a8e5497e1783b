#!/usr/bin/env bash
# Deletes from kz_main's file window and with DEL at doscmd's prompt, under tmux, into a
# trash of the test's own: the folder loses the file, the trash keeps it with its record
# (which trash-list, where installed, lists), and UNDELETE at the prompt brings it back.
set -u
kz_main=$(realpath "${1:?usage: trash.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work trash
unset DOS_TRASH
trash="$XDG_DATA_HOME/Trash"
drive=$work
home="$drive/VORTALIX"
host_file() { find "$1" -maxdepth 1 -iname "$2" -type f | grep -q .; }
no_host_file() { ! host_file "$@"; }
keys() { tm send-keys -t "$session" "$@"; }
start() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -e "XDG_DATA_HOME=$XDG_DATA_HOME" \
    -e "DOS_TRASH=on" -c "$2" "$doscmd" ${3:+"$3"} || fail "doscmd did not start"
}

mkdir -p "$home" "$drive/DEST" "$drive/WORK"
for n in A.TXT B.TXT C.DOC; do printf '%s' "$n" >"$drive/WORK/$n"; done
touch -d '1994-07-04 08:15' "$drive/WORK/A.TXT"
fresh_home

# The shell's delete: the same confirmation and the same list afterwards.
start shell "$home" RUN.BAT
bar_to_work
keys Right
wait_until cells_are 5 49 ' A        TXT' || fail "the files of WORK are not listed"
keys d
wait_until pane_has 'Delete of currently' || fail "no delete confirmation"
keys Enter
wait_until no_host_file "$drive/WORK" A.TXT || fail "d did not delete A.TXT"
wait_until cells_are 5 49 ' B        TXT' || fail "the list after the delete"
wait_until pane_has 'Files:   0/2' || fail "the file count after the delete"
[ "$(cat "$trash/files/A.TXT" 2>/dev/null)" = A.TXT ] || fail "the trash does not keep A.TXT"
record=$(cat "$trash/info/A.TXT.trashinfo" 2>/dev/null)
[ "$(sed -n 1p <<<"$record")" = '[Trash Info]' ] || fail "the record has no [Trash Info]: $record"
grep -qxF "Path=$drive/WORK/A.TXT" <<<"$record" || fail "the record's path: $record"
grep -Eqx 'DeletionDate=[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}' <<<"$record" ||
  fail "the record's date: $record"
keys x
wait_until session_gone || fail "x did not end the shell"

# DEL at the prompt.
start dos "$drive/WORK"
wait_for 'C:\WORK>'
keys 'del c.doc' Enter
wait_until no_host_file "$drive/WORK" C.DOC || fail "DEL did not delete C.DOC"
[ -f "$trash/files/C.DOC" ] || fail "the trash does not keep C.DOC"

if command -v trash-list >/dev/null; then
  listed=$(trash-list 2>/dev/null)
  grep -qF "$drive/WORK/A.TXT" <<<"$listed" || fail "trash-list does not list A.TXT: $listed"
  grep -qF "$drive/WORK/C.DOC" <<<"$listed" || fail "trash-list does not list C.DOC: $listed"
else
  echo "trash-list is not installed: its check skipped"
fi

# UNDELETE asks about A.TXT; /ALL brings back the rest.
keys 'undelete a.txt' Enter
wait_for 'A        TXT' 'Undelete (Y/N)?'
keys y
wait_for 'File successfully undeleted.'
wait_until host_file "$drive/WORK" A.TXT || fail "UNDELETE did not bring A.TXT back"
[ "$(cat "$drive/WORK/A.TXT")" = A.TXT ] || fail "A.TXT came back with other contents"
[ "$(stat -c %Y "$drive/WORK/A.TXT")" = "$(date -d '1994-07-04 08:15' +%s)" ] || fail "A.TXT came back with another date"
keys 'cls' Enter
wait_gone 'Undelete (Y/N)?'
keys 'undelete /all' Enter
wait_for 'C        DOC'
wait_until host_file "$drive/WORK" C.DOC || fail "UNDELETE /ALL did not bring C.DOC back"
[ -z "$(ls -A "$trash/files")" ] || fail "the trash still keeps: $(ls -A "$trash/files")"
keys 'exit' Enter
wait_until session_gone || fail "EXIT did not end doscmd"
echo "e2e trash: passed"
