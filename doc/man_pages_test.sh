#!/usr/bin/env bash
# Each manual page renders without a warning and has the sections a reader looks for.
#   man_pages_test.sh PAGE.1...
set -euo pipefail
status=0
for page in "$@"; do
  err=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || { echo "FAIL: $page: man failed: $err"; status=1; continue; }
  [[ -z "$err" ]] || { echo "FAIL: $page: warnings:"; echo "$err"; status=1; }
  text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS" DOS_DRIVES DOS_CLOCK DOS_MOUSE DOS_TRASH DOS_MACHINE; do
    grep -q "$section" <<<"$text" || { echo "FAIL: $page has no $section"; status=1; }
  done
done
((status == 0)) && echo "$# manual pages render cleanly"
exit $status
