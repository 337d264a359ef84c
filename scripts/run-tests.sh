#!/usr/bin/env bash
# run-tests.sh [--no-audio] BUILD
# Runs every suite: the offscreen ones directly, the audio and end-to-end ones inside a
# private desktop (Xvfb, a compositor, a tray and a PulseAudio null sink), the plain-desktop
# ones inside a private desktop without a compositor, the window-manager ones in one with
# openbox. With --no-audio: only the desktop suites that also run without a sound server
# (label noaudio), each in a desktop like theirs that has none.
set -euo pipefail
no_audio=no
if [[ "${1:-}" == "--no-audio" ]]; then
  no_audio=yes
  shift
fi
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
jobs=$(nproc)

status=0
# desktop "CTEST SELECTION" [SESSION OPTIONS]: the suites so selected in one private desktop.
desktop() {
  local select=$1
  shift
  # shellcheck disable=SC2086 # the selection is several ctest options
  if [[ -n "$(cd "$build" && ctest -N $select | grep -E '^  Test')" ]]; then
    # shellcheck disable=SC2086,SC2016
    "$here/desktop-session.sh" "$@" bash -c 'cd "$1" && shift && ctest --output-on-failure "$@"' run "$build" $select ||
      status=1
  fi
}

if [[ $no_audio == yes ]]; then
  desktop "-L ^noaudio$ -LE ^(plain|wm)$" --no-audio
  desktop "-L ^noaudio$ -L ^plain$" --no-audio --no-compositor
  exit $status
fi

(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -L '^unit$') || status=1
desktop "-L ^(audio|e2e)$"
desktop "-L ^plain$" --no-compositor
# What needs a window manager (placement, frames): a desktop of its own with openbox.
desktop "-L ^wm$" --wm
exit $status
