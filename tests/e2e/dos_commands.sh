#!/usr/bin/env bash
# End to end in a real terminal: DOS commands typed on the shell's command line (Tab)
# mean what DOS means (FIND counts lines, XCOPY /S copies a tree, DIR /S /B lists it), and
# a tool asks with CHOICE and branches on its errorlevel to a FIND.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
. "$here/pane_lib.sh"
e2e_work doscmds

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
"$build/bin/data_maker" tools "$here/dos_commands.tools" "$home/kz_tools.dat"
"$build/bin/data_maker" pages "$here/dos_commands.pages" "$home/kz_pages.dat"
printf 'apple\r\nBanana\r\ncherry apple\r\n' >"$drive_c/fruit.txt"
mkdir -p "$drive_c/src/sub"
printf 'a\r\n' >"$drive_c/src/a.txt"
printf 'b\r\n' >"$drive_c/src/sub/b.txt"

start_zeph e2e
limit=30 wait_for "Pages" "DOSCMDS" "Pick Fruit"

# Each typed command runs through KZ_RUNX.BAT, its output stays until a key.
typed() {
  tm send-keys -t e2e Tab
  wait_for "Enter command (you may include VORTALIX variables):"
  tm send-keys -t e2e -l "$1"
  tm send-keys -t e2e Enter
}
next() {
  tm send-keys -t e2e Space
  wait_for "Pages" "Pick Fruit"
}

typed 'find /c "apple" C:\fruit.txt'
wait_for '---------- C:\FRUIT.TXT: 2' "Press any key to continue"
next
typed 'xcopy C:\src C:\dst\ /s'
wait_for "2 File(s) copied" "Press any key to continue"
cmp -s "$drive_c/src/sub/b.txt" "$drive_c/dst/sub/b.txt" || fail "XCOPY /S did not copy SUB\\B.TXT"
next
typed 'dir C:\dst /s /b'
wait_for 'C:\DST\A.TXT' 'C:\DST\SUB\B.TXT' "Press any key to continue"
next

# Shift+P: the tool asks; B is the second key, so errorlevel 2 takes the FIND /C branch.
tm send-keys -t e2e P
wait_for "Apple or banana[A,B]?"
tm send-keys -t e2e b
wait_until test -s "$drive_c/picked.txt" || fail "the tool's FIND wrote nothing"
limit=30 wait_for "Pages" "Pick Fruit"
[[ "$(tr -d '\r' <"$drive_c/picked.txt")" == $'\n---------- C:\\FRUIT.TXT: 1' ]] ||
  fail "C:\\PICKED.TXT holds \"$(cat -v "$drive_c/picked.txt")\""

tm send-keys -t e2e x
wait_for "E2E-ENDED"
echo "DOS commands end to end passed: FIND, XCOPY /S and DIR /S /B typed, CHOICE and FIND in a tool"
