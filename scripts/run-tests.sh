#!/usr/bin/env bash
# Runs every suite: the offscreen ones directly, the audio and end-to-end ones inside a
# private desktop (Xvfb, a compositor, a tray and a PulseAudio null sink).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L unit) || status=1
if [[ -n "$(cd "$build" && ctest -N -L 'audio|e2e' | grep -E '^  Test')" ]]; then
  "$here/desktop-session.sh" bash -c "cd '$build' && ctest --output-on-failure -L 'audio|e2e'" || status=1
fi
exit $status
