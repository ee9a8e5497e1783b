#!/usr/bin/env bash
# Starts VORTALIX: builds it, installs it into C:\VORTALIX on first use, then runs
# ZEPH.BAT through the DOS command interpreter. Words after the command go to ZEPH.BAT.
# VORTALIX_BUILD_DIR names another build folder than build/ (the end-to-end tests use it).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${VORTALIX_BUILD_DIR:-$src/build}"

"$src/scripts/deps.sh"
# A folder configured before keeps its own options.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target doscmd distribution >/dev/null

# The host folder of drive C, as the DOS layer reads DOS_DRIVES (default C=$HOME).
drive_c="$HOME"
if [[ -n "${DOS_DRIVES:-}" ]]; then
  drive_c=""
  IFS=';' read -ra mappings <<<"$DOS_DRIVES"
  for m in "${mappings[@]}"; do
    if [[ "${m%%=*}" == [cC] ]]; then drive_c="${m#*=}"; fi
  done
  if [[ -z "$drive_c" ]]; then
    echo "DOS_DRIVES has no drive C, where VORTALIX is installed (C:\\VORTALIX)." >&2
    exit 1
  fi
fi
home="$drive_c/vortalix"

# The installer and doscmd run from the build folder, which DOS must see on some drive:
# add a free letter for it when DOS_DRIVES leaves it out.
if [[ -n "${DOS_DRIVES:-}" ]]; then
  covered=""
  used=""
  IFS=';' read -ra mappings <<<"$DOS_DRIVES"
  for m in "${mappings[@]}"; do
    folder="$(realpath -m "${m#*=}")"
    used+="${m%%=*}"
    [[ "$build/" == "$folder"/* || "$folder" == / ]] && covered=yes
  done
  if [[ -z "$covered" ]]; then
    for letter in Z Y X W V U T S R Q P; do
      if [[ "${used^^}" != *"$letter"* ]]; then
        export DOS_DRIVES="$DOS_DRIVES;$letter=$build"
        break
      fi
    done
  fi
fi
doscmd="$build/bin/doscmd"

# DOS creates its names in lower case on the host.
if [[ ! -f "$home/zeph.bat" ]]; then
  # One interpreter session runs the installer and then the system, so the installer's
  # last screen stays in view until a key is pressed.
  first="$build/firstrun.bat"
  printf '%s\r\n' '@echo off' 'install.exe' \
    'if not exist C:\VORTALIX\ZEPH.BAT goto none' 'pause' 'C:\VORTALIX\ZEPH.BAT %1 %2 %3 %4 %5 %6 %7' \
    ':none' 'pause' >"$first"
  cd "$build/dist"
  "$doscmd" "$first" "$@"
  if [[ ! -f "$home/zeph.bat" ]]; then
    echo "VORTALIX is not installed in $home (C:\\VORTALIX)."
    echo "If you installed it elsewhere, start it with: $doscmd <that folder>/zeph.bat"
  fi
  exit 0
fi

cd "$home"
exec "$doscmd" "$home/zeph.bat" "$@"
