#!/usr/bin/env bash
# End to end in a real terminal: the system-tools merge on a full disk.
#
# The home is a small file system (tmpfs, so root is needed: without it the test is
# skipped; the shell's own tests fill the disk by injection and always run). With the
# tools file of an older version mark and no room left, the start says it could not write
# and ends; the tools file is exactly as it was. With room again, the next start merges
# once: each system tool is in the file one time, and the version mark is the new one.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VORTALIX_BUILD_DIR:?}"
session=full
. "$here/pane_lib.sh"
e2e_work full-disk

drive_c="$work/c"
"$here/tools_home.sh" "$build" "$drive_c"
home="$drive_c/vortalix"
# The installed home moves onto the small file system: the shell, which finds its home by
# its own place, is copied, the other programs stay outside it.
mv "$home" "$work/installed"
mkdir "$home"
size_kb=$(( $(stat -c %s "$work/installed/kz_main.exe") / 1024 + 1024 ))
mount -t tmpfs -o size=${size_kb}k tmpfs "$home" 2>/dev/null || { echo "mounting a tmpfs is not permitted: test skipped"; exit 77; }
if [[ -n "${E2E_KEEP:-}" ]]; then trap 'tm kill-server 2>/dev/null || true' EXIT
else trap 'tm kill-server 2>/dev/null || true; umount -l "$home" 2>/dev/null || true; rm -rf "$work"' EXIT; fi
for f in "$work/installed"/*; do
  if [[ -x "$f" && "$f" != */kz_main.exe ]]; then ln -s "$f" "$home/$(basename "$f")"; else cp -p "$f" "$home/"; fi
done
# An older version mark: the start merges the system tools into the file. A deleted tool
# makes the file 3036 bytes long, so that the merged one needs another block of the disk.
printf '3#' | dd of="$home/kz_tools.dat" bs=1 seek=2 conv=notrunc status=none
printf ' \xfePADDING       ,\x03\r\n' >>"$home/kz_tools.dat"
while (( $(stat -c %s "$home/kz_tools.dat") < 3036 - 104 )); do
  printf ' #\xfe%s\r\n' "$(printf 'x%.0s' {1..100})" >>"$home/kz_tools.dat"
done
printf ' #\xfe%s\r\n' "$(head -c $(( 3036 - 5 - $(stat -c %s "$home/kz_tools.dat") )) /dev/zero | tr '\0' x)" >>"$home/kz_tools.dat"
[[ $(stat -c %s "$home/kz_tools.dat") == 3036 ]] || fail "the tools file is not 3036 bytes long"
cp "$home/kz_tools.dat" "$work/tools-before"
# The idle session keeps the server up when the first run's session is killed.
e2e_server
dd if=/dev/zero of="$home/filler" bs=4k status=none 2>/dev/null || true

start_zeph full
wait_for "VORTALIX could not"
tm send-keys -t full Enter
wait_for "E2E-ENDED"
cmp -s "$home/kz_tools.dat" "$work/tools-before" || fail "the tools file changed on the full disk"
[[ ! -e "$home/kz_tools.new" ]] || fail "a KZ_TOOLS.NEW was left on the full disk"

rm "$home/filler"
tm kill-session -t full
start_zeph full
limit=30 wait_for "Pages" "TOOLTEST"
tm send-keys -t full x
wait_for "E2E-ENDED"
head -c 6 "$home/kz_tools.dat" | grep -qF ';v3.0 ' || fail "the version mark was not brought up to date"
for tool in SYS_EDIT SYS_HELP SYS_RUN SYS_VIEW; do
  n=$(grep -a -o $'T\xfe'"$tool " "$home/kz_tools.dat" | wc -l)
  [[ "$n" == 1 ]] || fail "$tool is in the merged tools file $n times"
done
echo "full disk end to end passed: the tools file kept on a full disk, merged once with room"
