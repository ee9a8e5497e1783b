#!/usr/bin/env bash
# Runs kz_main in tmux with no display: a tool hands the current file, long-named, by %I to
# a tiny DOS program (made here as bytes) that DOSBox runs; the program opens that very file.
set -u
kz_main=$(realpath "${1:?usage: dosbox_tool.sh kz_main doscmd shell_fresh_home data_maker}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
data_maker=$(realpath "${4:?}")
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/pane_lib.sh"
command -v dosbox >/dev/null || { echo "dosbox is not installed: test skipped"; exit 77; }
e2e_work dosboxtool
drive=$work
home="$drive/VORTALIX"
session=dosbox

mkdir -p "$home" "$drive/DEST" "$drive/WORK"
printf 'the long one\r\n' >"$drive/WORK/Long file name.txt"
# Opens the file its command tail names and writes what it holds.
printf '\xbe\x81\x00\xac\x3c\x20\x74\xfb\x8d\x54\xff\xac\x3c\x20\x77\xfb\xc6\x44\xff\x00\xb8\x00\x3d\xcd\x21\x72\x18\x93\xb4\x3f\xb9\x80\x00\xba\x00\x02\xcd\x21\x91\xbb\x01\x00\xb4\x40\xcd\x21\xb8\x00\x4c\xcd\x21\xb8\x02\x4c\xcd\x21' >"$drive/typearg.com"
fresh_home
"$data_maker" tools "$here/dosbox_tool.tools" "$home/KZ_TOOLS.DAT" || fail "no tools file"
"$data_maker" pages "$here/dosbox_tool.pages" "$home/KZ_PAGES.DAT" || fail "no pages file"

tm new-session -d -s "$session" -x 80 -y 25 -c "$home" \
  env -u DISPLAY -u WAYLAND_DISPLAY "DOS_DRIVES=C=$drive" "$doscmd" RUN.BAT || fail "doscmd did not start"
bar_to_work
tm send-keys -t "$session" Right
wait_until pane_has 'Files:   0/1' || fail "the long-named file is not listed"
tm send-keys -t "$session" T
limit=60 wait_until test -s "$drive/typed.txt" || fail "the DOS program wrote nothing"
[[ "$(cat "$drive/typed.txt")" == $'the long one\r' ]] || fail "the DOS program read \"$(cat -v "$drive/typed.txt")\""

wait_until pane_has 'Commands: copy move' || fail "the shell did not come back"
tm send-keys -t "$session" x
wait_until session_gone || fail "x did not end the shell"
echo "e2e DOS program in a tool: passed"
