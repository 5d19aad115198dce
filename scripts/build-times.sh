#!/usr/bin/env bash
# Prints the twenty slowest translation units of the last build and the build's total CPU time,
# read from Ninja's log. Usage: scripts/build-times.sh [build directory] (default: build)
#
# Ninja appends one line per finished step ("start end mtime output hash", times in ms since the
# build began) as the step finishes; every build starts its clock again at zero, so the last build
# is the run of lines after the last time the end went backwards. A compile step is
# single-threaded, so the sum of the step durations is about the CPU time the build cost.
set -euo pipefail
dir="${1:-$(dirname "$0")/../build}"
log="$dir/.ninja_log"
if [ ! -f "$log" ]; then
  echo "build-times: no Ninja log at $log (build first)" >&2
  exit 1
fi

last_build=$(mktemp)
trap 'rm -f "$last_build"' EXIT
awk -F'\t' '
  /^#/ { next }
  {
    if (n > 0 && $2 + 0 < last) n = 0
    last = $2 + 0
    line[++n] = $0
  }
  END { for (i = 1; i <= n; i++) print line[i] }' "$log" > "$last_build"

echo "slowest translation units (s):"
awk -F'\t' '$4 ~ /\.o$/ { printf "%d\t%s\n", $2 - $1, $4 }' "$last_build" | sort -rn | head -20 |
  awk -F'\t' '{ printf "%8.1f  %s\n", $1 / 1000, $2 }'
awk -F'\t' '
  { d = $2 - $1; total += d; if ($2 + 0 > wall) wall = $2 + 0; if ($4 ~ /\.o$/) units++ }
  END {
    printf "steps: %d (%d translation units)\n", NR, units
    printf "CPU time (sum of the steps): %.1f min\n", total / 60000
    printf "wall time: %.1f min\n", wall / 60000
  }' "$last_build"
