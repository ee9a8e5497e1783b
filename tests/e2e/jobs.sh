#!/usr/bin/env bash
# End to end in a real terminal: the jobs on an installed home, with the machine's clock
# set to 4 March 2026, 13:45.
#
# KZ_JOBS!.DAT holds a one-time mandatory reminder for 13:44 and a daily run-if-idle one
# for tomorrow. At start the clock marks the first due ("M" after the time) and the input
# wait's Esc fires it on the main screen: its reminder box comes up; Enter closes it and
# the job is marked deleted in place. The job list (System menu, J) shows the other job; "a" adds a weekly reminder,
# which is appended to the file; leaving the list compacts the file, so that it holds the
# leading line, the daily job and the new one. The daily job's hour and minute bytes are
# 0Ah and 0Dh, which only a fixed-block read of the header keeps.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
. "$here/pane_lib.sh"
e2e_work jobs

jobs_file() { find "$home" -maxdepth 1 -iname 'kz_jobs!.dat'; }
# The jobs file holds exactly the bytes of $work/expected.
jobs_file_is() { cmp -s "$(jobs_file)" "$work/expected"; }
wait_for_jobs_file() {
  wait_until jobs_file_is || fail "$1; KZ_JOBS!.DAT is:
$(od -c "$(jobs_file)")
not:
$(od -c "$work/expected")"
}

# The clock and its job letter at the end of the bottom row (tmux drops the row's last blanks).
clock_is() { [ "$(cells 24 71 8)" = "$1" ]; }

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
[ -n "$(jobs_file)" ] || fail "the installer made no KZ_JOBS!.DAT"
# The distributed leading line, then the jobs: header (mark, FEh, year - 1900, month, day,
# hour + 1, minute + 1, run mode, kind, repeat unit, repeat amount, CR LF) and text line.
head -n 1 "$(jobs_file)" >"$work/leading"
water_key='\x7e\x03\x04\x0e\x2dMR\x01\x00\r\n'
water_text='R\xfeWater the plants\r\n'
bank='S\xfe\x7e\x03\x05\x0a\x0dIR\x03\x01\r\nR\xfeCall the bank\r\n'
review='S\xfe\x7e\x03\x06\x09\x1fMR\x03\x07\r\nR\xfeWeekly review\r\n'
{ cat "$work/leading"; printf "S\\xfe$water_key$water_text$bank"; } >"$(jobs_file)"

export DOS_CLOCK="2026-03-04 13:45:00"
log_exit_codes
start_zeph e2e

limit=30 wait_for "     ***** REMINDER *****     " "Water the plants"
wait_until clock_is " 1:45pmM" || fail "the clock does not mark the job due: \"$(cells 24 71 8)\""
tm send-keys -t e2e Enter
wait_gone "***** REMINDER *****"
{ cat "$work/leading"; printf " \\xfe$water_key$water_text$bank"; } >"$work/expected"
wait_for_jobs_file "the fired one-time job is not marked deleted in place"
# The clock's next refresh drops the job letter: the next job is tomorrow's.
wait_until clock_is " 1:45pm" || fail "the clock still marks a job due: \"$(cells 24 71 8)\""

tm send-keys -t e2e s
wait_for "System Commands:"
tm send-keys -t e2e j
# The flag column (run mode, blank, kind) stands just before the date-time text.
wait_for "NEXT Execution" "I R 26,03,05R01,09,12 * Call the bank"
pane_lacks "Water the plants" || fail "the job list shows the deleted job"

# The proposed values are replaced: End, then Backspace over the whole field.
erase_field() { tm send-keys -t e2e End; for _ in $(seq "$1"); do tm send-keys -t e2e BSpace; done; }
tm send-keys -t e2e a
# The box wraps the prompts.
wait_for "Edit date/time for NEXT job" "numbers & 24hr time format!!):" "26,03,04,13,45"
erase_field 17
tm send-keys -t e2e -l "26,03,06R07,08,30"
tm send-keys -t e2e Enter
wait_for "Edit reminder or tool name"
tm send-keys -t e2e -l "Weekly review"
tm send-keys -t e2e Enter
wait_for "Edit job flags (First letter =" "M/I/O;  Second letter = R/T)):"
erase_field 2
tm send-keys -t e2e -l "mr"
tm send-keys -t e2e Enter
wait_for "I R 26,03,05R01,09,12 * Call the bank" "M R 26,03,06R07,08,30 * Weekly review"
# Added at once, after the deleted record, which stays until the list is left.
{ cat "$work/leading"; printf " \\xfe$water_key$water_text$bank$review"; } >"$work/expected"
wait_for_jobs_file "the added job was not appended"

tm send-keys -t e2e x
wait_gone "NEXT Execution"
{ cat "$work/leading"; printf "$bank$review"; } >"$work/expected"
wait_for_jobs_file "leaving the list did not compact the file"

tm send-keys -t e2e x
wait_for "E2E-ENDED"
wait_for_exit_codes "0"
echo "jobs end-to-end test passed"
