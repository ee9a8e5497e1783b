#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root), else names them.
set -euo pipefail
packages=(cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev
          libncurses-dev ncurses-term libmd-dev scdoc man-db dpkg-dev file tmux python3 dosbox)

updated=""
need() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [[ $(id -u) == 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    [[ -n "$updated" ]] || apt-get update -qq
    updated=yes
    apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
need "${packages[@]}"
# The sanitizer and fuzzer runtime of the clang that is installed.
need "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
