#!/usr/bin/env bash
# End to end in a real terminal: a tool that leaves memory and one kept in memory.
#
# On the page TOOLTEST, "Copy Out" (Remove from memory.) copies the current file to %t:
# its hotkey ends the shell with errorlevel 101, ZEPHX.BAT (as the installer wrote it)
# runs KZ_RUNX.BAT and starts the shell again, which comes back on the same page,
# directory and file; the copy exists. "Make New" (Keep but refresh files.) runs in memory,
# writes %i into NEWFILE.TXT, and the file window shows that file. kz_main.exe is wrapped
# so that each exit code is logged; the start batch files are left as the installer wrote
# them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
command -v tmux >/dev/null || { echo "tmux is not installed: test skipped"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-tools.XXXXXX")"
server="vortalix-tools-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
[[ -n "${E2E_KEEP:-}" ]] && trap 'tmux_ kill-server 2>/dev/null || true' EXIT

screen_text() { tmux_ capture-pane -p -t e2e 2>/dev/null || true; }
fail() {
  echo "FAIL: $1; the screen was:" >&2
  screen_text >&2
  exit 1
}
# Polls the screen until every text shows, for at most $limit seconds.
limit=15
wait_for() {
  local start=$SECONDS text missing
  while (( SECONDS - start < limit )); do
    missing=""
    local shown
    shown="$(screen_text)"
    for text in "$@"; do
      grep -qF -- "$text" <<<"$shown" || { missing="$text"; break; }
    done
    [[ -z "$missing" ]] && return 0
    sleep 0.05
  done
  fail "\"$missing\" did not appear"
}
# The window rows of the main screen hold the text (rows 5-21 of 25).
window_has() { screen_text | sed -n '5,21p' | grep -qF -- "$1"; }
exit_codes() { tr '\n' ' ' <"$work/exit-codes" 2>/dev/null | sed 's/ $//'; }

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
mkdir -p "$drive_c/work" "$drive_c/out"
for f in a.txt source.txt z.txt; do printf 'this is %s\r\n' "$f" >"$drive_c/work/$f"; done

mv "$home/kz_main.exe" "$home/kz_main.bin"
printf '#!/bin/sh\n"%s" "$@"\nrc=$?\necho $rc >>"%s"\nexit $rc\n' "$home/kz_main.bin" "$work/exit-codes" >"$home/kz_main.exe"
chmod +x "$home/kz_main.exe"

tmux_ new-session -d -s e2e -x 80 -y 25 \
  "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; sleep 60"

# The first start merges the system tools and shows the first page.
limit=30 wait_for "Pages" "AFIRST" "TOOLTEST" "About Tests"

# A new installation starts in Tools on Page. Page TOOLTEST; in the tree, OUT becomes %t,
# then WORK is entered; SOURCE.TXT is made the current file.
tmux_ send-keys -t e2e Left Down
wait_for "Copy Out" "Make New" "Tool Info: Copies the current file"
tmux_ send-keys -t e2e Right Right Down
wait_for '%d=C:\OUT'
tmux_ send-keys -t e2e t
wait_for '%t=C:\OUT'
tmux_ send-keys -t e2e Down Down
wait_for '%d=C:\WORK' "SOURCE"
# No screen text tells the current file; the keys are taken in order, and the copy below
# shows which file %i was.
tmux_ send-keys -t e2e Right Down

# Shift+C: the shell leaves memory, the start batch runs the copy and restarts the shell.
tmux_ send-keys -t e2e C
start=$SECONDS
until [[ -f "$drive_c/out/source.txt" ]]; do
  (( SECONDS - start < limit )) || fail "the copy in C:\\OUT did not appear"
  sleep 0.05
done
cmp -s "$drive_c/work/source.txt" "$drive_c/out/source.txt" || fail "the copy differs from the file"
start=$SECONDS
until [[ "$(exit_codes)" == "101" ]]; do
  (( SECONDS - start < limit )) || fail "the shell's exit codes were \"$(exit_codes)\", not 101"
  sleep 0.05
done
[[ ! -e "$home/kz_init2.dat" ]] || fail "the shell restarted through KZ_INIT2.DAT"
grep -qF 'copy C:\WORK\SOURCE.TXT C:\OUT' "$home/kz_runx.bat" || fail "KZ_RUNX.BAT does not hold the copy: $(cat -v "$home/kz_runx.bat")"
# The restarted shell: same page, directory and target (the file is checked below).
wait_for "Copy Out" "Make New" '%d=C:\WORK' '%t=C:\OUT' "SOURCE   TXT"

# Shift+N runs with the shell kept in memory and writes %i into NEWFILE.TXT: the current
# file is SOURCE.TXT again. The file window is read again and lists the new file.
window_has "NEWFILE" && fail "NEWFILE.TXT is listed before the tool made it"
tmux_ send-keys -t e2e N
wait_for "NEWFILE  TXT" '%d=C:\WORK' "Copy Out"
[[ "$(tr -d '\r' <"$drive_c/work/newfile.txt" 2>/dev/null)" == "SOURCE.TXT" ]] ||
  fail "NEWFILE.TXT holds \"$(cat -v "$drive_c/work/newfile.txt" 2>/dev/null)\", not the current file SOURCE.TXT"
[[ "$(exit_codes)" == "101" ]] || fail "the in-memory run ended the shell (exit codes \"$(exit_codes)\")"

tmux_ send-keys -t e2e x
wait_for "E2E-ENDED"
[[ "$(exit_codes)" == "101 0" ]] || fail "the shell's exit codes were \"$(exit_codes)\", not \"101 0\""
echo "tools end to end passed: restart through the start batch and an in-memory run"
