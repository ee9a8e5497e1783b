#!/usr/bin/env bash
# End to end in a real terminal: the start command on a clean home asks the installer's
# questions, installs into C:\VORTALIX and starts the shell through ZEPH.BAT.
#   installer_start.sh install   the installation, the shell's start and X to quit
#   installer_start.sh shell     the same, then the example page, V on a file and back,
#                                and context help opening the manual at a section
# Without a built shell, "install" runs the installer and the start batch chain with a
# stand-in shell from a copy of the distribution, and "shell" is skipped (exit 77).
set -euo pipefail
mode="${1:-shell}"
src="${VORTALIX_SOURCE:?}"
build="${VORTALIX_BUILD_DIR:?}"
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-install.XXXXXX")"
sock="vortalix-install-$$"
session=e2e
limit=15
. "$(dirname "$0")/pane_lib.sh"
cleanup() { tm kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
[[ -n "${E2E_KEEP:-}" ]] && trap - EXIT

expect_file() { [[ -f "$1" ]] || fail "$1 is missing"; }

home="$work/home"
mkdir -p "$home"
printf 'Hello from the end-to-end test\r\nsecond line\r\n' >"$home/readme.txt"
env_vars=(HOME="$home" TERM=xterm-256color VORTALIX_BUILD_DIR="$build" LANG=C.UTF-8)

if [[ -f "$build/dist/kz_main.kz_" ]]; then
  full=1
  command=("$src/scripts/start.sh")
elif [[ "$mode" == shell ]]; then
  echo "skipped: kz_main is not built"
  exit 77
else
  # The same first run as the start command, from a copy of the distribution whose shell
  # is a stand-in that only says it ran.
  full=0
  cp -r "$build/dist" "$work/dist"
  printf '#!/bin/sh\necho "$1" >"%s"\nexit 0\n' "$work/shell-ran" >"$work/dist/kz_main.kz_"
  chmod +x "$work/dist/kz_main.kz_"
  printf '%s\r\n' '@echo off' 'install.exe' 'pause' 'C:\VORTALIX\ZEPH.BAT' >"$work/first.bat"
  command=(sh -c "cd '$work/dist' && '$build/bin/doscmd' '$work/first.bat'")
fi

tm new-session -d -s e2e -x 80 -y 25 \
  "env ${env_vars[*]} ${command[*]@Q}; echo E2E-ENDED; sleep 60"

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

if (( ! full )); then
  wait_for "E2E-ENDED"
  # ZEPHX.BAT ran the shell with "1" and, as it quit with errorlevel 0, cleared the screen.
  [[ $(cat "$work/shell-ran" 2>/dev/null) == 1 ]] || fail "ZEPH.BAT did not start the shell with 1"
  pane_has "Installation completed" && fail "the start batch did not clear the screen after the shell"
  echo "installer and start batch passed; shell steps not run (kz_main is not built)"
  exit 0
fi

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
sleep 0.3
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
