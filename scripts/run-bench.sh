#!/usr/bin/env bash
# Runs every benchmark, saying which one runs as it goes, and prints their figures as one
# table with their units. Benchmarks that need a screen or a sound server run inside the
# private desktop.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$here/desktop-session.sh" "$0" "$build"
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
benches=()
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] && benches+=("$b")
done
for s in "$root"/bench/*.sh; do
  benches+=("$s")
done
n=0
start=$SECONDS
for b in "${benches[@]}"; do
  n=$((n + 1))
  name=$(basename "$b" .sh)
  printf '[%d/%d] %s ...' "$n" "${#benches[@]}" "$name" >&2
  t=$SECONDS
  if [[ $b == *.sh ]]; then
    "$b" "$build/bin/torvane" >>"$out" 2>/dev/null || echo "${name}_failed 1 run" >>"$out"
  else
    "$b" >>"$out" 2>/dev/null || echo "${name}_failed 1 run" >>"$out"
  fi
  printf ' %d s\n' $((SECONDS - t)) >&2
done
printf 'all benchmarks: %d s\n\n' $((SECONDS - start)) >&2
printf '%-44s %10s  %s\n' "figure" "value" "unit"
grep -E '^[a-z0-9_]+ [-0-9.]+ ' "$out" | sort | awk '{ name = $1; value = $2; $1 = ""; $2 = ""; sub(/^  /, ""); printf "%-44s %10s  %s\n", name, value, $0 }'
