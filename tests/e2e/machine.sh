#!/usr/bin/env bash
# End to end in a real terminal: the DOS machine state is one for the whole restart chain.
#
# The machine's clock starts at 10:00 on 4 March 2026 (DOS_CLOCK). In C:\DOCS, "Copy
# Here" (Remove from memory.) runs "copy %i C:\OUT" from KZ_RUNX.BAT, which finds the bare
# name because the start batch stands where the shell stood; the restarted shell comes back
# in C:\DOCS with the machine's clock (that it runs on, not put back, the machine-state unit
# test shows on a fake clock, so nothing here waits for a minute to pass). A typed command runs in
# C:\DOCS too. "Wander Off" (Keep in memory.) leaves DOS on drive D; the shell makes its own
# directory current again, so that "Where" still records C:\DOCS. TIME typed on the command
# line sets the clock for the shells that follow. Last, two interpreters side by side keep
# their own directories across their children (a typed line gets no % expansion).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
limit=15
. "$here/pane_lib.sh"
e2e_work machine

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
"$build/bin/data_maker" tools "$here/machine_test.tools" "$home/kz_tools.dat"
"$build/bin/data_maker" pages "$here/machine_test.pages" "$home/kz_pages.dat"
mkdir -p "$drive_c/docs" "$drive_c/out" "$work/d"
printf 'the report\r\n' >"$drive_c/docs/report.txt"
# The sessions' state files land here, so that the test can see them go.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

# The clock at the end of the bottom row.
clock() { cells 24 71 7; }
# Minutes pass while the test runs: the clock shows a time in the ten minutes from the one given.
clock_near() { [[ "$(clock)" =~ ^${1:0:4}[0-9]${1:5}$ ]]; }
clock_shown() { [[ "$(clock)" =~ [0-9]:[0-9][0-9][ap]m ]]; }
# Types a command on the shell's command line; its PAUSE is answered once it shows.
typed_command() {
  tm send-keys -t e2e Tab
  wait_for "Enter command (you may include VORTALIX variables):"
  tm send-keys -t e2e -l "$1"
  tm send-keys -t e2e Enter
  wait_for "Press any key to continue"
  tm send-keys -t e2e Space
}
back_in_docs() { wait_for "Copy Here" '%d=C:\DOCS' "REPORT   TXT"; }

export DOS_CLOCK="2026-03-04 10:00"
log_exit_codes
tm new-session -d -s e2e -x 80 -y 25 \
  "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c;D=$work/d' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; $hold_pane"
limit=30 wait_for "Pages" "AFIRST" "Copy Here" "Wander Off"
wait_until clock_shown || fail "the shell shows no clock"
clock_near "10:00am" || fail "the clock does not start at DOS_CLOCK: \"$(clock)\""

# From the tools window to the tree, down to DOCS (C:\ holds DOCS, OUT, VORTALIX).
tm send-keys -t e2e Right Down
wait_for '%d=C:\DOCS' "REPORT   TXT"

# Shift+I: the shell leaves memory; KZ_RUNX.BAT copies REPORT.TXT by its bare name.
tm send-keys -t e2e I
wait_for_exit_codes "101"
wait_until test -f "$drive_c/out/report.txt" || fail "copy %i found no REPORT.TXT: KZ_RUNX.BAT ran elsewhere"
back_in_docs
wait_until clock_shown || fail "the restarted shell shows no clock"
clock_near "10:00am" || fail "the restarted shell's clock is not the machine's: \"$(clock)\""

# A typed command runs where the shell stands, and the shell comes back there.
typed_command 'cd > C:\OUT\TYPED.TXT'
wait_for_exit_codes "101 101"
back_in_docs
[[ "$(tr -d '\r' <"$drive_c/out/typed.txt")" == 'C:\DOCS' ]] ||
  fail "the typed command ran in \"$(cat -v "$drive_c/out/typed.txt")\", not C:\\DOCS"

# Shift+O runs in memory and leaves DOS on D:; Shift+W then records where KZ_RUNX.BAT runs.
tm send-keys -t e2e O
wait_for "Copy Here" '%d=C:\DOCS'
tm send-keys -t e2e W
wait_for_exit_codes "101 101 101"
wait_until test -f "$drive_c/out/where.txt" || fail "Where wrote nothing"
[[ "$(tr -d '\r' <"$drive_c/out/where.txt")" == 'C:\DOCS' ]] ||
  fail "after the in-memory run the shell stood in \"$(cat -v "$drive_c/out/where.txt")\", not C:\\DOCS"
back_in_docs

# TIME set by a typed command is the clock of the shells after it; the date is the machine's.
typed_command 'time 13:10'
wait_for_exit_codes "101 101 101 101"
back_in_docs
wait_until clock_shown || fail "the restarted shell shows no clock"
clock_near " 1:10pm" || fail "the clock set by TIME shows \"$(clock)\""
typed_command 'date <nul >C:\OUT\DATE.TXT'
wait_for_exit_codes "101 101 101 101 101"
back_in_docs
[[ "$(tr -d '\r' <"$drive_c/out/date.txt" | head -n 1)" == "Current date is Wed 03-04-2026" ]] ||
  fail "the machine's date is \"$(cat -v "$drive_c/out/date.txt")\""

tm send-keys -t e2e x
wait_for "E2E-ENDED 0"
[[ -z "$(ls -A "$TMPDIR")" ]] || fail "the session left files behind: $(ls -A "$TMPDIR")"

# Two interpreters side by side, each with a COMSPEC child: neither sees the other's
# directory. The build's programs are drive E, so that COMSPEC is a DOS path.
apart() {
  tm new-session -d -s "$1" -x 80 -y 25 \
    "cd '$drive_c' && env DOS_DRIVES='C=$drive_c;E=$build/bin' COMSPEC='E:\\DOSCMD' TERM=xterm-256color '$build/bin/doscmd'; $hold_pane"
}
apart sessa
apart sessb
session=sessa wait_for 'C:\>'
session=sessb wait_for 'C:\>'
tm send-keys -t sessa 'cd docs' Enter
session=sessa wait_for 'C:\DOCS>'
tm send-keys -t sessb 'cd out' Enter
session=sessb wait_for 'C:\OUT>'
tm send-keys -t sessa 'E:\DOSCMD /c cd > C:\LEFT.TXT' Enter
tm send-keys -t sessb 'E:\DOSCMD /c cd > C:\RIGHT.TXT' Enter
wait_until test -s "$drive_c/left.txt" || fail "the left session's child wrote nothing"
wait_until test -s "$drive_c/right.txt" || fail "the right session's child wrote nothing"
[[ "$(tr -d '\r' <"$drive_c/left.txt")" == 'C:\DOCS' && "$(tr -d '\r' <"$drive_c/right.txt")" == 'C:\OUT' ]] ||
  fail "side by side the children stood in \"$(cat "$drive_c/left.txt")\" and \"$(cat "$drive_c/right.txt")\""
tm send-keys -t sessa 'cd' Enter
pane_line() { screen_text | grep -qxF -- "$1"; }
session=sessa wait_until pane_line 'C:\DOCS' || session=sessa fail "CD after the child does not show C:\DOCS"
echo "machine end to end passed: one machine state across the restart chain, two sessions apart"
