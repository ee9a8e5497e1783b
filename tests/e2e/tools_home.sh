#!/usr/bin/env bash
# Makes the home folder of the tools end-to-end test and the restart benchmark: the real
# installer (driven under a private tmux server) installs into C:\VORTALIX of a folder
# mounted as drive C, then the test's pages and tools replace the example ones.
#   tools_home.sh <build folder> <folder for drive C>
# Exit 77: tmux is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
drive_c="$2"
[[ -x "$build/dist/install.exe" && -x "$build/bin/doscmd" ]] || { echo "FAIL: $build has no distribution or doscmd" >&2; exit 1; }

session=home
. "$here/pane_lib.sh"
e2e_work tools-home

mkdir -p "$drive_c"
first="$drive_c/first.bat"
printf '%s\r\n' '@echo off' 'install.exe' >"$first"
# The distribution folder is on drive D (the host root), as the start command has it.
tm new-session -d -s home -x 80 -y 25 \
  "cd '$build/dist' && env HOME='$drive_c' DOS_DRIVES='C=$drive_c;D=/' TERM=xterm-256color LANG=C.UTF-8 '$build/bin/doscmd' '$first'; echo HOME-INSTALLED; $hold_pane"
wait_for "Is your monito color, greyscale or monochrome?"
tm send-keys -t home c
wait_for "Enter F (full) or U (upgrade) or X (exit)..."
tm send-keys -t home f
wait_for ">>>  C:\\VORTALIX"
tm send-keys -t home Enter
limit=60 wait_for "HOME-INSTALLED"
rm -f "$first"
[[ -f "$drive_c/vortalix/zeph.bat" && -f "$drive_c/vortalix/zephx.bat" ]] ||
  fail "the installer wrote no start batch files"

"$build/bin/data_maker" tools "$here/tools_test.tools" "$drive_c/vortalix/kz_tools.dat"
"$build/bin/data_maker" pages "$here/tools_test.pages" "$drive_c/vortalix/kz_pages.dat"
