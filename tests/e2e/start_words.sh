#!/usr/bin/env bash
# End to end on an installed home: ZEPH.BAT x Kept Mark runs that tool at once; it keeps
# the shell in memory, so the shell stays on screen after it. The first tool that takes
# the shell out of memory (Leave Mark) runs, and then ZEPH.BAT ends instead of starting
# the shell again: one errorlevel 101 and no second start.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=sw
. "$here/pane_lib.sh"
e2e_work start-words

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
"$build/bin/data_maker" tools "$here/start_words.tools" "$home/kz_tools.dat"
"$build/bin/data_maker" pages "$here/start_words.pages" "$home/kz_pages.dat"
log_exit_codes
clock_shown() { [[ "$(cells 24 71 9)" =~ [0-9]:[0-5][0-9][ap]m ]]; }

tm new-session -d -s sw -x 80 -y 25 \
  "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' DOS_MOUSE=off TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat' x Kept Mark; echo E2E-ENDED \$?; $hold_pane"

wait_until test -f "$drive_c/kept.txt" || fail "Kept Mark did not run at the start"
wait_for "Commands: copy move" "Leave Mark"
wait_until clock_shown || fail "no main screen after the tool kept in memory"
pane_lacks "E2E-ENDED" || fail "the batch ended after a tool kept in memory"
[[ -z "$(exit_codes)" ]] || fail "the shell ended after a tool kept in memory: $(exit_codes)"

tm send-keys -t sw L
wait_for "E2E-ENDED"
[[ -f "$drive_c/left.txt" ]] || fail "Leave Mark's command did not run"
wait_for_exit_codes "101"
echo "e2e start words: passed"
