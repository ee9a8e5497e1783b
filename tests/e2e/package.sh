#!/usr/bin/env bash
# The package alone: its dependencies come from the linked libraries, and its unpacked
# `vortalix` installs into a clean home on first use, starts the shell later, and passes
# its words on to ZEPH.BAT. DOS_DRIVES leaves out the package's folders, so the command
# must map them itself.
#   package.sh CPACK CPackConfig.cmake
set -euo pipefail
cpack="$1"
config="$2"
session=e2e
. "$(dirname "$0")/pane_lib.sh"
e2e_work package

"$cpack" -G DEB --config "$config" -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/vortalix_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libtinfo6 libmd0; do
  [[ "$depends" == *"$lib "* || "$depends" == *"$lib" ]] || fail "Depends ($depends) lacks $lib"
done
[[ "$depends" != *libssl* ]] || fail "Depends ($depends) still names libssl"
[[ "$(dpkg-deb -f "$deb" Recommends)" == dosbox ]] || fail "the package does not recommend dosbox"

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/vortalix usr/bin/doscmd usr/bin/zephview usr/libexec/vortalix/install.exe \
         usr/libexec/vortalix/kz_main.kz_ usr/libexec/vortalix/install.txt usr/share/man/man1/vortalix.1.gz usr/share/man/man1/doscmd.1.gz \
         usr/share/man/man1/zephview.1.gz usr/share/doc/vortalix/README.md; do
  [[ -e "$root/$f" ]] || fail "the package has no /$f"
done
for f in usr/bin/doscmd usr/bin/zephview usr/libexec/vortalix/kz_main.kz_; do
  kind=$(file -b "$root/$f")
  [[ "$kind" == *"dynamically linked"*", stripped" ]] || fail "/$f: $kind"
done

home="$work/home"
mkdir -p "$home"
usage=$("$root/usr/bin/vortalix" --help) || fail "vortalix --help failed"
[[ "$usage" == "Usage: vortalix"* ]] || fail "vortalix --help gave no usage: $usage"
if HOME="$home" "$root/usr/bin/vortalix" </dev/null >/dev/null 2>"$work/err"; then fail "vortalix ran without a terminal"; fi
grep -q "run it in a terminal" "$work/err" || fail "vortalix without a terminal said: $(cat "$work/err")"
[[ ! -e "$home/vortalix" ]] || fail "vortalix without a terminal touched the home"
# The idle session keeps the server up between runs: a server whose last session was
# killed is still exiting when the next new-session reaches it.
e2e_server
start() {
  tm kill-session -t e2e 2>/dev/null || true
  tm new-session -d -s e2e -x 80 -y 25 \
    "env -i HOME='$home' PATH='$root/usr/bin:/usr/bin:/bin' DOS_DRIVES='C=$home' TERM=xterm-256color LANG=C.UTF-8 vortalix $*; echo E2E-ENDED; $hold_pane"
}

start
wait_for "Is your monito color, greyscale or monochrome?"
tm send-keys -t e2e c
wait_for "Enter F (full) or U (upgrade) or X (exit)..."
tm send-keys -t e2e f
wait_for ">>>  C:\\VORTALIX"
tm send-keys -t e2e Enter
wait_for "Installation completed!"
wait_for "Press any key to continue . . ."
cmp -s "$home/vortalix/kz_main.exe" "$root/usr/libexec/vortalix/kz_main.kz_" || fail "kz_main.exe is not the package's"
tm send-keys -t e2e Space
wait_for "Commands:"
tm send-keys -t e2e x
wait_for "E2E-ENDED"

# Installed: the shell at once.
start
wait_for "Commands:"
tm send-keys -t e2e x
wait_for "E2E-ENDED"

# "v" only sets ZEPH.BAT's variables: no shell.
start v
wait_for "E2E-ENDED"
pane_lacks "Commands:" || fail "vortalix v started the shell"
echo "package, its dependencies and its vortalix command passed"
