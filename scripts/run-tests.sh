#!/usr/bin/env bash
# Runs every suite: the offscreen ones directly, the audio and end-to-end ones inside a
# private desktop (Xvfb, a compositor, a tray and a PulseAudio null sink), the plain-desktop
# ones inside a private desktop without a compositor.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L unit) || status=1
# desktop LABELS [SESSION OPTIONS]: the suites of those labels in one private desktop.
desktop() {
  local labels=$1
  shift
  if [[ -n "$(cd "$build" && ctest -N -L "$labels" | grep -E '^  Test')" ]]; then
    "$here/desktop-session.sh" "$@" bash -c "cd '$build' && ctest --output-on-failure -L '$labels'" || status=1
  fi
}
desktop 'audio|e2e'
desktop plain --no-compositor
# What needs a window manager (placement, frames): a desktop of its own with openbox.
desktop '^wm$' --wm
exit $status
