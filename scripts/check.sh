#!/usr/bin/env bash
# check.sh: every check of the tree, as CI runs them (make check). The three builds go
# first, side by side; then the suites, the pass without a sound server and the sanitizer
# suites one after the other (they measure time and sound, so nothing else runs beside
# them); then the lint checks beside the fuzzers. Ends with one line per step.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test --fuzz --lint || exit 1

status=0
results=()
# step NAME CMD...: runs CMD and notes whether it passed and how long it took.
step() {
  local name=$1 start=$SECONDS result=passed
  shift
  echo "== $name"
  if ! "$@"; then
    result=FAILED
    status=1
  fi
  results+=("$(printf '%-10s %-6s %5d s' "$name" "$result" $((SECONDS - start)))")
}

builds() {
  local pids=() failed=0
  mkdir -p build build-asan
  make --no-print-directory build >build/check.log 2>&1 &
  pids+=($!)
  make --no-print-directory build-asan >build-asan/check.log 2>&1 &
  pids+=($!)
  for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
  done
  ((failed == 0)) || tail -n 30 build/check.log build-asan/check.log
  return $failed
}
step builds builds
step test make --no-print-directory test
step no-audio make --no-print-directory test-no-audio
step asan make --no-print-directory test-asan

# The fuzzers need no screen and measure no time: they run beside the lint checks.
mkdir -p build-fuzz
make --no-print-directory fuzz >build-fuzz/ci.log 2>&1 &
fuzz=$!
step lint make --no-print-directory lint
fuzz_start=$SECONDS
if wait "$fuzz"; then fuzz_result=passed; else fuzz_result=FAILED; status=1; fi
echo "== fuzzers"
grep -E '^fuzz_' build-fuzz/ci.log || tail -n 40 build-fuzz/ci.log
results+=("$(printf '%-10s %-6s %5d s (after lint)' fuzz "$fuzz_result" $((SECONDS - fuzz_start)))")

echo "== summary"
printf '%s\n' "${results[@]}"
exit $status
