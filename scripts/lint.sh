#!/usr/bin/env bash
# lint.sh BUILD: the tree formatted as .clang-format has it, and clean of the checks of
# .clang-tidy (each one an error), over every source file of BUILD's compilation database:
# what BUILD compiles, and the fuzz harnesses, which it lists without building them.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
status=0

echo "== clang-format"
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  echo "lint: not formatted as .clang-format has it (make format formats the tree)" >&2
  status=1
fi

echo "== clang-tidy"
# The sources of the tree in the build's compilation database; the code Qt generates is not ours.
files=$(python3 - "$build" "$root" <<'PY'
import json, os, sys
build, root = (os.path.realpath(p) for p in sys.argv[1:3])
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + os.sep) and not path.startswith(build + os.sep):
        print(path)
PY
)
if [[ -z $files ]]; then
  echo "lint: no sources in $build/compile_commands.json" >&2
  exit 1
fi
if ! grep -q "/fuzz/fuzz_" <<<"$files"; then
  echo "lint: the fuzz harnesses are missing from $build/compile_commands.json" >&2
  exit 1
fi
# One line per finding; a clean file prints nothing.
if ! printf '%s\n' $files | sort -u | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option 2>/dev/null; then
  echo "lint: clang-tidy found faults (the checks are in .clang-tidy)" >&2
  status=1
fi
exit $status
