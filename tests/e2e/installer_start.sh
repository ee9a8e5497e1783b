#!/usr/bin/env bash
# End to end in a real terminal: the start command on a clean home asks the installer's
# questions, installs into C:\VORTALIX and starts the shell through ZEPH.BAT.
#   installer_start.sh install   the installation, the shell's start and X to quit
#   installer_start.sh shell     the same, then the example page, V on a file and back,
#                                and context help opening the manual at a section
set -euo pipefail
mode="${1:-shell}"
src="${VORTALIX_SOURCE:?}"
build="${VORTALIX_BUILD_DIR:?}"
session=e2e
. "$(dirname "$0")/pane_lib.sh"
e2e_work install

expect_file() { [[ -f "$1" ]] || fail "$1 is missing"; }
# The active window's title (on the fourth row) stands on magenta.
title_active() { tm capture-pane -e -p -t e2e | sed -n 4p | grep -qF -- $'\e[45m'"$1"; }

home="$work/home"
mkdir -p "$home"
printf 'Hello from the end-to-end test\r\nsecond line\r\n' >"$home/readme.txt"
env_vars=(HOME="$home" TERM=xterm-256color VORTALIX_BUILD_DIR="$build" LANG=C.UTF-8)
command=("$src/scripts/start.sh")

tm new-session -d -s e2e -x 80 -y 25 \
  "env ${env_vars[*]} ${command[*]@Q}; echo E2E-ENDED; $hold_pane"

limit=120 wait_for "Is your monito color, greyscale or monochrome?"
tm send-keys -t e2e c
wait_for "Enter F (full) or U (upgrade) or X (exit)..."
tm send-keys -t e2e f
wait_for "Enter drive & directory in which to install files:"
wait_for ">>>  C:\\VORTALIX"
tm send-keys -t e2e Enter
wait_for "Installation completed!"
wait_for "Press any key to continue . . ."
for f in zeph.bat zephx.bat kz_init1.dat kz_todo.dat kz_stack.dat kz_main.exe vortalix.doc kz_jobs!.dat; do
  expect_file "$home/vortalix/$f"
done
[[ $(stat -c %s "$home/vortalix/kz_init1.dat") == 1212 ]] || fail "KZ_INIT1.DAT size"
tm send-keys -t e2e Space

limit=30 wait_for "Commands:"
if [[ "$mode" == install ]]; then
  tm send-keys -t e2e x
  wait_for "E2E-ENDED"
  echo "start command, installer and the shell's start and quit passed"
  exit 0
fi

# The example page, then the file window and the viewer.
limit=30 wait_for "EXAMPLES"
wait_for "About"
tm send-keys -t e2e Right Right
wait_until title_active "  %d=" || fail "Right Right did not make the file window the active one"
tm send-keys -t e2e v
wait_for "Hello from the end-to-end test"
wait_for "ZEPHVIEW"
tm send-keys -t e2e q
wait_for "EXAMPLES"
# Context help: "?" and the copy command's key open the manual at its section.
tm send-keys -t e2e '?'
wait_for "Enter hotkey"
tm send-keys -t e2e c
wait_for "8.3.1  Copy (C)"
wait_for "VORTALIX.DOC"
tm send-keys -t e2e q
wait_for "EXAMPLES"
tm send-keys -t e2e x
wait_for "E2E-ENDED"
echo "start command, installer, shell and viewer passed"
