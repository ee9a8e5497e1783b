#!/usr/bin/env bash
# End to end in a real terminal: signals in the restart chain.
#
# A shell killed or crashed is no restart request: the start batch does not run the
# KZ_RUNX.BAT left from an earlier run and the session ends cleanly. Whatever signal ends
# the shell, kill -9 included, the terminal comes back (tty modes, mouse reporting off,
# cursor shown, the alternate screen left); Ctrl+C's signal asks "Terminate batch job
# (Y/N)?". The interpreter ended by any signal, kill -9 included, ends the shell too, so
# that none is left running on the terminal; the files that a killed session left in the
# temporary folder go when the next session starts.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
. "$here/pane_lib.sh"
e2e_work abnormal
# In the sanitizer build the signals sent here end the shell as they do elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:handle_abort=0"

drive_c="$work/c"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"

flag() { tm display -p -t "$session" "#{$1}"; }
flag_is() { [[ "$(flag "$1")" == "$2" ]]; }
child_of() { ps -o pid= --ppid "$1" 2>/dev/null | head -n 1 | tr -d ' '; }
# The start batch in a new pane, without core files; sets doscmd_pid and shell_pid. A
# sanitizer build would turn the SEGV sent from outside into an exit of its own.
start_chain() {
  session=$1
  tm new-session -d -s "$session" -x 80 -y 25 \
    "ulimit -c 0; cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; code=\$?; echo \$code >'$work/ended-$session'; echo E2E-ENDED \$code; $hold_pane"
  limit=30 wait_for "Pages" "TOOLTEST"
  wait_until flag_is mouse_sgr_flag 1 || fail "the shell did not turn mouse reporting on"
  doscmd_pid=$(child_of "$(flag pane_pid)")
  shell_pid=$(child_of "$doscmd_pid")
  [[ -n "$doscmd_pid" && -n "$shell_pid" ]] || fail "the interpreter or the shell was not found"
}
# The pane's tty is back in the modes a shell reads lines in.
tty_sane() {
  local modes
  modes=$(stty -F "$(flag pane_tty)" -a | tr ' ;' '\n\n')
  grep -qx icanon <<<"$modes" && grep -qx echo <<<"$modes" && grep -qx opost <<<"$modes"
}
tty_back() { wait_until tty_sane || fail "$1: the tty was left raw: $(stty -F "$(flag pane_tty)" -a)"; }
terminal_back() {
  wait_until flag_is mouse_sgr_flag 0 || fail "$1: mouse reporting left on"
  wait_until flag_is cursor_flag 1 || fail "$1: cursor left hidden"
  [[ -n "${2:-}" ]] || tty_back "$1"
}
# Gone, or left only to be reaped.
ended() {
  local st
  st=$(ps -o stat= -p "$1" 2>/dev/null || true)
  [[ -z "$st" || "$st" == Z* ]]
}
# A KZ_RUNX.BAT left from an earlier run: running it again leaves a mark.
leave_runx() {
  printf '@echo off\r\necho again>>C:\\runx-ran.txt\r\n' >"$home/kz_runx.bat"
  rm -f "$drive_c/runx-ran.txt"
}

# The shell killed or crashed: the session ends with errorlevel 0, nothing run again.
for sig in TERM SEGV ABRT QUIT KILL; do
  leave_runx
  start_chain "k$sig"
  kill -"$sig" "$shell_pid"
  wait_for "E2E-ENDED 0"
  [[ ! -e "$drive_c/runx-ran.txt" ]] || fail "SIG$sig: KZ_RUNX.BAT was run again"
  terminal_back "SIG$sig to the shell"
  flag_is alternate_on 0 || fail "SIG$sig: still on the alternate screen"
done

# SIGINT is Ctrl+C: the shell gives the terminal back and the batch asks whether to stop.
leave_runx
start_chain kINT
kill -INT "$shell_pid"
wait_for "Terminate batch job (Y/N)?"
# The question reads its key raw; the tty's modes come back with the answer.
terminal_back "SIGINT to the shell" asking
tm send-keys -t kINT y
wait_for "E2E-ENDED 0"
tty_back "SIGINT to the shell"
[[ ! -e "$drive_c/runx-ran.txt" ]] || fail "SIGINT: KZ_RUNX.BAT was run"

# The interpreter ended from outside ends the shell first, then gives the terminal back.
for sig in TERM HUP KILL; do
  start_chain "d$sig"
  kill -"$sig" "$doscmd_pid"
  # Read from a file: after a kill -9 the pane's shell may write its line on the alternate
  # screen just before the orphaned shell leaves it.
  wait_until grep -qx "$(( 128 + $(kill -l "$sig") ))" "$work/ended-$session" 2>/dev/null ||
    fail "the interpreter did not end on SIG$sig"
  wait_until ended "$shell_pid" || fail "SIG$sig to the interpreter left the shell running"
  terminal_back "SIG$sig to the interpreter"
  wait_until flag_is alternate_on 0 || fail "SIG$sig to the interpreter: still on the alternate screen"
done

# The killed session's machine state and key files are still there; the next session's
# first program removes them, and only them.
left=$(cd "$TMPDIR" && ls -d dos-machine-"$doscmd_pid"-* doscmd-keys-"$doscmd_pid"-* 2>/dev/null || true)
[[ -n "$left" ]] || fail "the killed session left no files to clear: $(ls -A "$TMPDIR")"
printf 'x' >"$TMPDIR/dos-machine-$$-keep00"   # a running program's
printf 'x' >"$TMPDIR/dos-machine-notes"
start_chain after
for f in $left; do
  [[ ! -e "$TMPDIR/$f" ]] || fail "the killed session's $f is still there"
done
[[ -e "$TMPDIR/dos-machine-$$-keep00" && -e "$TMPDIR/dos-machine-notes" ]] || fail "files not the dead session's went"
tm send-keys -t after x
wait_for "E2E-ENDED 0"
echo "abnormal end end-to-end: ok"
