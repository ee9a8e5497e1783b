#!/usr/bin/env bash
# The start command on a terminal says on one line what it does: configuring, then the
# build's steps as they come, never the build's own lines; a failed build shows its log
# and starts nothing. cmake and the launcher are stand-ins here.
#   start_progress.sh SOURCE
set -euo pipefail
src="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/vortalix-e2e-start-progress.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- output:" >&2; cat -v "$work/out" >&2; exit 1; }
command -v script >/dev/null || { echo "script is not installed: test skipped"; exit 77; }

mkdir -p "$work/bin" "$work/build"
cat >"$work/bin/cmake" <<'STUB'
#!/bin/sh
case "$*" in
  *--build*)
    for i in 1 2 3; do echo "[$i/3] Building CXX object step$i.o"; done
    [ -z "$STUB_FAIL" ] || { echo "error: the build broke"; exit 1; } ;;
  *) : >"$VORTALIX_BUILD_DIR/CMakeCache.txt"; printf '#!/bin/sh\necho LAUNCHED "$@"\n' >"$VORTALIX_BUILD_DIR/vortalix"
     chmod +x "$VORTALIX_BUILD_DIR/vortalix" ;;
esac
STUB
chmod +x "$work/bin/cmake"
run() {
  env PATH="$work/bin:$PATH" VORTALIX_BUILD_DIR="$work/build" "$@" \
    script -qec "'$src/scripts/start.sh' r Manual" /dev/null >"$work/out" 2>&1
}

run || fail "the start command failed"
for said in "VORTALIX: configuring the build" "VORTALIX: building, step 1 of 3" "VORTALIX: building, step 3 of 3" "LAUNCHED r Manual"; do
  grep -qF "$said" "$work/out" || fail "it did not say \"$said\""
done
! grep -q "Building CXX object" "$work/out" || fail "the build's own lines came through"
[[ $(grep -c . "$work/out") -le 2 ]] || fail "more than the one line and the launcher's"

if STUB_FAIL=1 run; then fail "a failed build counted as started"; fi
grep -qF "error: the build broke" "$work/out" || fail "a failed build's log was not shown"
! grep -q LAUNCHED "$work/out" || fail "the system started after a failed build"
echo "start command's progress line passed"
