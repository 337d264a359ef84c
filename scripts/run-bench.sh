#!/usr/bin/env bash
# Runs every benchmark in bench/ and prints their figures as one table.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$b" >> "$out" 2>/dev/null || echo "$(basename "$b") failed" >> "$out"
done
if [[ -x "$here/bench-startup.sh" ]]; then "$here/bench-startup.sh" "$build" >> "$out" || true; fi
printf '%-40s %s\n' "figure" "value"
sort "$out" | awk '{ printf "%-40s %s\n", $1, $2 }'
