# Helpers for the end-to-end scripts that drive tmux panes: source it after setting
# `session` (the pane the checks read), then call `e2e_work`. Waits give up after $limit
# seconds (30 unless the script or the call sets it: `limit=60 wait_for …`); they return
# as soon as the text is there, so a loaded machine only makes them slower.
tm() { tmux -L "$sock" -f /dev/null "$@"; }
# The set-up of every test: skipped without tmux; `work` (a folder of its own) and `sock`
# (the private server) are named after the test and both go when the script ends, unless
# E2E_KEEP is set.
e2e_work() {
  command -v tmux >/dev/null || { echo "tmux is not installed: test skipped"; exit 77; }
  work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-$1.XXXXXX")"
  # What the programs delete goes to a trash that goes with the folder.
  export XDG_DATA_HOME="$work/.xdg"
  sock="vortalix-$1-$$"
  [[ -n "${E2E_KEEP:-}" ]] || trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
}
# Starts the private server with an idle session, so that server options can be set
# before the programs' own sessions start.
e2e_server() {
  tm has-session -t boot 2>/dev/null || tm new-session -d -s boot -x 80 -y 25 || fail "tmux did not start"
}
# A pane whose program ended stays, for the checks on how it ended; what the program
# wrote last can be lost.
keep_ended_panes() {
  e2e_server
  tm set -g remain-on-exit on
}
# Ends a pane's command line ("…; echo E2E-ENDED; $hold_pane"): the pane, with all its
# command wrote, stays until the server goes.
hold_pane="exec tail -f /dev/null"
# Lays out a fresh home in $home with `fresh` (shell_fresh_home): `kz_main` as its
# kz_main.exe, and RUN.BAT, which starts it.
fresh_home() {
  mkdir -p "$home"
  cp "$kz_main" "$home/kz_main.exe"
  "$fresh" "$home" C || fail "no fresh home"
  printf '@echo off\r\nkz_main\r\n' >"$home/run.bat"
}
# Starts RUN.BAT of $home in pane $session, with drive C the folder $drive.
start_run_bat() {
  tm new-session -d -s "$session" -x 80 -y 25 -e "DOS_DRIVES=C=$drive" -c "$home" "$doscmd" RUN.BAT ||
    fail "doscmd did not start"
}
# On a drive whose root holds DEST, VORTALIX and WORK: once the main screen is up, the
# tree's bar goes onto WORK.
bar_to_work() {
  wait_until pane_has 'Commands: copy move' || fail "no main menu"
  wait_until cells_are 8 29 '1.WORK' || fail "WORK is not in the tree"
  tm send-keys -t "$session" Right Down Down Down
  wait_until pane_has '%d=C:\WORK' || fail "the bar did not reach WORK"
}
# Never fails, so that a pipe from it under pipefail stands for what grep found.
screen_text() { tm capture-pane -p -t "$session" 2>/dev/null || true; }
fail() {
  echo "FAIL: $*" >&2
  echo "--- pane:" >&2
  screen_text >&2
  exit 1
}
# Polls until the command succeeds.
wait_until() {
  local start=$SECONDS
  until "$@"; do
    (( SECONDS - start < ${limit:-30} )) || return 1
    sleep 0.05
  done
}
pane_has() { screen_text | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
# All texts on one capture; the first one missing is left in `missing`.
pane_has_all() {
  local shown text
  shown=$(screen_text)
  for text in "$@"; do
    grep -qF -- "$text" <<<"$shown" || { missing=$text; return 1; }
  done
}
wait_for() {
  local missing=""
  wait_until pane_has_all "$@" || fail "\"$missing\" did not appear"
}
wait_gone() { wait_until pane_lacks "$1" || fail "\"$1\" stayed on the screen"; }
session_gone() { ! tm has-session -t "${1:-$session}" 2>/dev/null; }
# Text of a screen row (0-based) from a column (0-based) on, `len` characters.
cells() { screen_text | sed -n "$(($1 + 1))p" | cut -c$(($2 + 1))-$(($2 + $3)); }
cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }

# For the scripts on a home made by tools_home.sh, with `build`, `work` (a scratch
# folder), `drive_c` (the folder of drive C) and `home` (its VORTALIX folder) set.
# Starts the installed start batch in a new pane of 80 x 25 (or x $2); the pane says
# E2E-ENDED when it ends.
start_zeph() {
  tm new-session -d -s "$1" -x 80 -y "${2:-25}" \
    "cd '$home' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$home/zeph.bat'; echo E2E-ENDED \$?; $hold_pane"
}
# Wraps kz_main.exe so that each of its exit codes is added to $work/exit-codes.
log_exit_codes() {
  mv "$home/kz_main.exe" "$home/kz_main.bin"
  printf '#!/bin/sh\n"%s" "$@"\nrc=$?\necho $rc >>"%s"\nexit $rc\n' "$home/kz_main.bin" "$work/exit-codes" >"$home/kz_main.exe"
  chmod +x "$home/kz_main.exe"
}
exit_codes() { tr '\n' ' ' 2>/dev/null <"$work/exit-codes" | sed 's/ $//'; }
exit_codes_are() { [[ "$(exit_codes)" == "$1" ]]; }
wait_for_exit_codes() {
  wait_until exit_codes_are "$1" || fail "the shell's exit codes were \"$(exit_codes)\", not \"$1\""
}
