#!/usr/bin/env bash
# Runs a command on an X server of its own.
# Usage: run_on_xvfb.sh <width>x<height>x<depth> command [args...]
#
# Xvfb chooses a free display itself and writes its number to a descriptor (-displayfd), so any
# number of these start at once without two of them taking one display number (xvfb-run -a picks
# the number before the server starts and races its neighbours under a parallel CTest run).
set -uo pipefail
screen="$1"
shift

workdir=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-xvfb.XXXXXX")
xvfb_pid=""
child_pid=""
cleanup() {
  if [[ -n "$child_pid" ]]; then
    kill "$child_pid" 2>/dev/null
    wait "$child_pid" 2>/dev/null
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!

# A busy machine can take a while to start the server: wait for the number, not for a time slice.
display=""
for _ in $(seq 1 1200); do
  display=$(head -n 1 "$workdir/display" 2>/dev/null)
  [[ -n "$display" ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "run_on_xvfb: Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ -z "$display" ]]; then
  echo "run_on_xvfb: Xvfb gave no display number in 120 s" >&2
  exit 1
fi

# In the background, so that a time-out's TERM reaches the test through the trap above.
DISPLAY=":$display" "$@" &
child_pid=$!
wait "$child_pid"
status=$?
child_pid=""
exit "$status"
