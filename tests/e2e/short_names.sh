#!/usr/bin/env bash
# Runs kz_main in tmux on a folder of four long-named files, tags the first two short names
# the Files window shows and deletes them: exactly those two files go.
set -u
kz_main=$(realpath "${1:?usage: short_names.sh kz_main doscmd shell_fresh_home}")
doscmd=$(realpath "${2:?}")
fresh=$(realpath "${3:?}")
. "$(dirname "$0")/pane_lib.sh"
e2e_work shortnames
drive=$work
home="$drive/VORTALIX"
session=names
keys() { tm send-keys -t "$session" "$@"; }

mkdir -p "$home" "$drive/DEST" "$drive/WORK"
for n in alpha beta delta gamma; do printf '%s' "$n" >"$drive/WORK/longfilename_$n.txt"; done
fresh_home

start_run_bat
bar_to_work
keys Right
# Each short name comes from its own file's name: gamma, delta, alpha, beta in name order.
wait_until cells_are 5 49 ' LON~2S7F TXT' || fail "the files of WORK are not listed"
cells_are 6 49 ' LON~9MGS TXT' || fail "the second name is not delta's"
keys ' '
wait_until cells_are 5 49 '>LON~2S7F TXT' || fail "space did not tag the first"
keys Down ' '
wait_until cells_are 6 49 '>LON~9MGS TXT' || fail "space did not tag the second"
keys d
wait_until pane_has 'Delete of all tagged files' || fail "no delete confirmation"
keys Enter
wait_until test ! -e "$drive/WORK/longfilename_delta.txt" || fail "the second tagged file is still there"
[ ! -e "$drive/WORK/longfilename_gamma.txt" ] || fail "the first tagged file is still there"
[ -e "$drive/WORK/longfilename_alpha.txt" ] || fail "alpha, not tagged, was deleted"
[ -e "$drive/WORK/longfilename_beta.txt" ] || fail "beta, not tagged, was deleted"
# The list read again shows the two that stayed under the names they had.
wait_until cells_are 5 49 ' LON~QUMO TXT' || fail "the list after the delete"
cells_are 6 49 ' LON~V3N0 TXT' || fail "beta's short name moved"

keys x
wait_until session_gone || fail "x did not end the shell"
echo "e2e short names: passed"
