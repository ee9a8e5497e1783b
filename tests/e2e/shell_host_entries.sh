#!/usr/bin/env bash
# Runs kz_main in tmux on folders the host changes beneath it: the file under the bar
# moved away beside its case twin, a tagged file replaced, links and 2,000 files under a
# killed folder, a trash that cannot be used. The shell acts on the entries it listed and
# nothing else.
set -u
kz_main=$(realpath "${1:?usage: shell_host_entries.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work shellhostentries
unset DOS_TRASH
drive="$work/c"
home="$drive/VORTALIX"
outside="$work/outside"
trash="$XDG_DATA_HOME/Trash"
keys() { tm send-keys -t "$session" "$@"; }
# Each run on a fresh home: no tree or bar kept from the run before (and no settings file
# the run before saved under its lower-case host name beside the fresh one).
start() {
  session=$1
  rm -rf "$home"
  fresh_home
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -e "XDG_DATA_HOME=$XDG_DATA_HOME" \
    -e "DOS_TRASH=on" -c "$home" "$doscmd" RUN.BAT || fail "doscmd did not start"
}
quit() {
  keys x
  wait_until session_gone || fail "x did not end the shell"
}
# WORK afresh with the files given as NAME=CONTENT, and the trash emptied.
work_holds() {
  rm -rf "$drive/WORK" "$trash"
  mkdir -p "$drive/WORK"
  local f
  for f in "$@"; do printf '%s' "${f#*=}" >"$drive/WORK/${f%%=*}"; done
}
# NAME.EXT of the file under the Files window's bar on row $1.
shown_name() {
  local line base ext
  line=$(cells "$1" 50 12)
  base=$(sed 's/ *$//' <<<"${line:0:8}")
  ext=$(sed 's/ *$//' <<<"${line:9:3}")
  echo "$base${ext:+.$ext}"
}
dos_type() { DOS_DRIVES="C=$drive" DOS_TRASH=off "$doscmd" /c type "C:\\WORK\\$1"; }
trash_empty() { [ -z "$(ls -A "$trash/files" 2>/dev/null)" ]; }

mkdir -p "$home" "$drive/DEST" "$outside"
printf 'secret' >"$outside/secret.txt"

# Case twins: the host moves README.TXT away while the bar is on it; d Enter must not take
# ReadMe.txt, which may now show under the name README.TXT had.
work_holds README.TXT=UPPER ReadMe.txt=Mixed
touch -d '2020-01-01 10:00' "$drive/WORK/README.TXT"
start twins
bar_to_work
keys Right
wait_until cells_are 5 49 ' RE' || fail "the files of WORK are not listed"
# Ordered by date, README.TXT is first, under the bar.
keys o e
wait_until pane_has 'Order:DATE' || fail "o e did not order by date"
wait_until cells_are 5 64 '01-01-20' || fail "README.TXT is not first"
[ "$(dos_type "$(shown_name 5)")" = UPPER ] || fail "the first entry, $(shown_name 5), is not README.TXT's"
mv "$drive/WORK/README.TXT" "$work/moved-away"
keys d
wait_for 'Delete of currently'
keys Enter
wait_for 'Not Found'
keys Enter
wait_gone 'Not Found'
[ "$(cat "$drive/WORK/ReadMe.txt" 2>/dev/null)" = Mixed ] || fail "d took ReadMe.txt in place of README.TXT"
trash_empty || fail "the trash took: $(ls -A "$trash/files")"
quit

# A tagged file replaced on the host (same name, a new file): the new one stays.
work_holds A.TXT=old B.TXT=b
start replaced
bar_to_work
keys Right
wait_until cells_are 5 49 ' A        TXT' || fail "the files of WORK are not listed"
keys ' ' Down ' '
wait_until cells_are 6 49 '>B        TXT' || fail "space did not tag both"
printf 'new' >"$drive/WORK/A.NEW"
mv "$drive/WORK/A.NEW" "$drive/WORK/A.TXT"
keys d
wait_for 'Delete of all tagged'
keys Enter
wait_for 'Not Found'
keys Enter
wait_until test ! -e "$drive/WORK/B.TXT" || fail "B.TXT was not deleted"
[ "$(cat "$drive/WORK/A.TXT")" = new ] || fail "the new A.TXT was deleted"
quit

# Kill on a link, then on a folder holding links and more files than the file window
# lists: the links go, what they lead to stays, every file goes.
work_holds F.TXT=f
mkdir -p "$drive/WORK/SUB"
for i in $(seq 2000); do printf '%s' "$i" >"$drive/WORK/SUB/F$i.TXT"; done
ln -s "$outside" "$drive/WORK/LNKDIR"
ln -s . "$drive/WORK/SUB/dirloop"
start links
bar_to_work
keys Enter
wait_until cells_are 9 29 ' 2.LNKDIR' || fail "WORK did not open to show LNKDIR"
keys Down
wait_until pane_has '%d=C:\WORK\LNKDIR' || fail "the bar did not reach LNKDIR"
keys i k
wait_until test ! -L "$drive/WORK/LNKDIR" || fail "k did not take the link LNKDIR"
[ "$(cat "$outside/secret.txt" 2>/dev/null)" = secret ] || fail "k on LNKDIR touched the folder it leads to"
wait_until pane_has '%d=C:\WORK' || fail "the bar is not on WORK after the kill"
ln -s "$outside" "$drive/WORK/LNKDIR"
keys i k
wait_for 'WARNING!! Directory is'
keys Enter
wait_until test ! -e "$drive/WORK" || fail "k did not remove WORK: $(ls "$drive/WORK/SUB" 2>/dev/null | wc -l) files left in SUB"
kept=$(ls "$trash/files" | grep -c '^F[0-9]*\.TXT$')
[ "$kept" -eq 2001 ] || fail "the trash holds $kept of WORK's 2,001 files"
[ "$(cat "$outside/secret.txt" 2>/dev/null)" = secret ] || fail "killing WORK went through LNKDIR"
quit

# No trash can be used: d asks before deleting for good; Esc keeps the file.
work_holds A.TXT=a B.TXT=b
mkdir -p "$XDG_DATA_HOME"
printf 'not a folder' >"$trash"
start notrash
bar_to_work
keys Right
wait_until cells_are 5 49 ' A        TXT' || fail "the files of WORK are not listed"
keys d
wait_for 'Delete of currently'
keys Enter
wait_for 'Delete it for good?'
keys Escape
wait_gone 'Delete it for good?'
[ "$(cat "$drive/WORK/A.TXT")" = a ] || fail "Esc did not keep A.TXT"
keys Down d
wait_for 'Delete of currently'
keys Enter
wait_for 'Delete it for good?'
keys Enter
wait_until test ! -e "$drive/WORK/B.TXT" || fail "Enter did not delete B.TXT for good"
[ -f "$trash" ] || fail "the trash's place changed"
quit
echo "e2e shell host entries: passed"
