# Helpers for the end-to-end scripts that drive one tmux pane: source it after setting
# `sock` (the private server) and `session`.
tm() { tmux -L "$sock" -f /dev/null "$@"; }
fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t "$session" 2>/dev/null
  exit 1
}
wait_until() {
  for _ in $(seq 1 200); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
pane_has() { tm capture-pane -p -t "$session" 2>/dev/null | grep -qF -- "$1"; }
# Text of a screen row (0-based) from a column (0-based) on, `len` characters.
cells() { tm capture-pane -p -t "$session" 2>/dev/null | sed -n "$(($1 + 1))p" | cut -c$(($2 + 1))-$(($2 + $3)); }
cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }
