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
session=e2e
. "$here/pane_lib.sh"
e2e_work tools
[[ -n "${E2E_KEEP:-}" ]] && trap 'tm kill-server 2>/dev/null || true' EXIT

# The window rows of the main screen hold the text (rows 5-21 of 25).
window_has() { screen_text | sed -n '5,21p' | grep -qF -- "$1"; }

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
mkdir -p "$drive_c/work" "$drive_c/out"
for f in a.txt source.txt z.txt; do printf 'this is %s\r\n' "$f" >"$drive_c/work/$f"; done

log_exit_codes
start_zeph e2e

# The first start merges the system tools and shows the first page.
limit=30 wait_for "Pages" "AFIRST" "TOOLTEST" "About Tests"

# A new installation starts in Tools on Page. Page TOOLTEST; in the tree, OUT becomes %t,
# then WORK is entered; SOURCE.TXT is made the current file.
tm send-keys -t e2e Left Down
wait_for "Copy Out" "Make New" "Tool Info: Copies the current file"
tm send-keys -t e2e Right Right Down
wait_for '%d=C:\OUT'
tm send-keys -t e2e t
wait_for '%t=C:\OUT'
tm send-keys -t e2e Down Down
wait_for '%d=C:\WORK' "SOURCE"
# No screen text tells the current file; the keys are taken in order, and the copy below
# shows which file %i was.
tm send-keys -t e2e Right Down

# Shift+C: the shell leaves memory, the start batch runs the copy and restarts the shell.
tm send-keys -t e2e C
wait_until test -f "$drive_c/out/source.txt" || fail "the copy in C:\\OUT did not appear"
cmp -s "$drive_c/work/source.txt" "$drive_c/out/source.txt" || fail "the copy differs from the file"
wait_for_exit_codes "101"
[[ ! -e "$home/kz_init2.dat" ]] || fail "the shell restarted through KZ_INIT2.DAT"
grep -qF 'copy C:\WORK\SOURCE.TXT C:\OUT' "$home/kz_runx.bat" || fail "KZ_RUNX.BAT does not hold the copy: $(cat -v "$home/kz_runx.bat")"
# The restarted shell: same page, directory and target (the file is checked below).
wait_for "Copy Out" "Make New" '%d=C:\WORK' '%t=C:\OUT' "SOURCE   TXT"

# Shift+N runs with the shell kept in memory and writes %i into NEWFILE.TXT: the current
# file is SOURCE.TXT again. The file window is read again and lists the new file.
window_has "NEWFILE" && fail "NEWFILE.TXT is listed before the tool made it"
tm send-keys -t e2e N
wait_for "NEWFILE  TXT" '%d=C:\WORK' "Copy Out"
[[ "$(tr -d '\r' <"$drive_c/work/newfile.txt" 2>/dev/null)" == "SOURCE.TXT" ]] ||
  fail "NEWFILE.TXT holds \"$(cat -v "$drive_c/work/newfile.txt" 2>/dev/null)\", not the current file SOURCE.TXT"
[[ "$(exit_codes)" == "101" ]] || fail "the in-memory run ended the shell (exit codes \"$(exit_codes)\")"

tm send-keys -t e2e x
wait_for "E2E-ENDED"
[[ "$(exit_codes)" == "101 0" ]] || fail "the shell's exit codes were \"$(exit_codes)\", not \"101 0\""
echo "tools end to end passed: restart through the start batch and an in-memory run"
