#!/usr/bin/env bash
# run-fuzz.sh BUILD SECONDS: runs every fuzzer of BUILD/bin side by side for SECONDS each,
# from the seeds in fuzz/corpus/<name>/ (copied, so the tree is never written) with
# fuzz/<name>.dict when there is one. A crash, a sanitizer report or a round-trip mismatch
# fails the run and leaves its input in BUILD/artifacts/<name>/; each fuzzer's log is in
# BUILD/logs/<name>.log. Prints one line per fuzzer: its executions and its result.
set -euo pipefail
build=${1:?usage: run-fuzz.sh BUILD SECONDS}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/logs" "$build/artifacts" "$build/corpus"

# The harnesses' data folders, in memory where the system has it: every save syncs its file.
scratch=$(mktemp -d "$( [[ -d /dev/shm ]] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/torvane-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

# Qt's own allocations live as long as the process; leaks are the sanitizer suite's job.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

names=()
pids=()
for bin in "$build"/bin/fuzz_*; do
  [[ -x "$bin" ]] || continue
  name=$(basename "$bin")
  name=${name#fuzz_}
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/artifacts/$name"
  if [[ -d "$root/fuzz/corpus/$name" ]]; then
    cp -n "$root/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  fi
  args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1
        -artifact_prefix="$build/artifacts/$name/")
  if [[ -f "$root/fuzz/$name.dict" ]]; then
    args+=(-dict="$root/fuzz/$name.dict")
  fi
  "$bin" "${args[@]}" "$corpus" >"$build/logs/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
if [[ ${#names[@]} -eq 0 ]]; then
  echo "run-fuzz: no fuzzers in $build/bin" >&2
  exit 1
fi

status=0
for i in "${!names[@]}"; do
  name=${names[i]}
  result=passed
  if ! wait "${pids[i]}"; then
    result="FAILED: $(ls "$build/artifacts/$name" | head -n 1) (see $build/logs/$name.log)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || echo 0)
  printf 'fuzz_%-12s %10s executions in %ss  %s\n' "$name" "$runs" "$seconds" "$result"
done
exit $status
