#!/usr/bin/env bash
# Runs every benchmark and prints their figures as one table. Benchmarks that need a
# screen or a sound server run inside the private desktop.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$here/desktop-session.sh" "$0" "$build"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  "$b" >> "$out" 2>/dev/null || echo "$(basename "$b")_failed 1" >> "$out"
done
for s in "$root"/bench/*.sh; do
  "$s" "$build/bin/torvane" >> "$out" 2>/dev/null || echo "$(basename "$s" .sh)_failed 1" >> "$out"
done
printf '%-40s %s\n' "figure" "value"
grep -E '^[a-z0-9_]+ [-0-9.]+' "$out" | sort | awk '{ printf "%-40s %s\n", $1, $2 }'
