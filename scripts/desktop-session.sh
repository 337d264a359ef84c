#!/usr/bin/env bash
# desktop-session.sh [--no-audio] [--no-compositor] [--wm] [--screen WxH] CMD [ARGS...]
#
# Runs CMD on a private desktop and returns its exit status: an Xvfb screen of 1280x800 (or
# WxH), (unless --no-compositor) xcompmgr for translucency, trayer as the tray host, with --wm the
# openbox window manager (which places windows, draws their frames and keeps the tray's
# strip out of the screen's available area) and (unless --no-audio) a PulseAudio server with
# one null sink, "nullsink". Every helper is started here, waited for until it answers, and
# ended by its process id when CMD is done, so two sessions can run side by side.
#
# CMD gets DISPLAY, XAUTHORITY, XDG_RUNTIME_DIR (private, mode 0700), QT_QPA_PLATFORM=xcb
# and, with audio, PULSE_SERVER; TORVANE_SESSION_AUDIO, TORVANE_SESSION_COMPOSITOR and
# TORVANE_SESSION_WM are "yes" or "no". It sees none of the machine's print queues (the print
# dialog offers printing to a file), and TORVANE_SCREENSHOTS is a folder of this run's own
# unless the caller names one; it is kept when screenshots were saved in it.
# DESKTOP_SESSION_TIMEOUT (seconds, default 15) bounds each wait.
# shellcheck disable=SC2317 # functions called from traps and as poll checks
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
audio=yes
compositor=yes
wm=no
screen=1280x800
while [[ $# -gt 0 ]]; do
  case "$1" in
    --no-audio) audio=no ;;
    --no-compositor) compositor=no ;;
    --wm) wm=yes ;;
    --screen)
      [[ ${2:-} =~ ^[0-9]+x[0-9]+$ ]] || { echo "desktop-session: --screen takes WxH, e.g. 3840x2160" >&2; exit 2; }
      screen=$2
      shift
      ;;
    *) break ;;
  esac
  shift
done
if [[ $# -eq 0 ]]; then
  echo "usage: $(basename "$0") [--no-audio] [--no-compositor] [--wm] [--screen WxH] CMD [ARGS...]" >&2
  exit 2
fi
timeout_s=${DESKTOP_SESSION_TIMEOUT:-15}

die() {
  echo "desktop-session: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null 2>&1 || die "'$1' is missing: install the Debian package $2 (scripts/deps.sh --test does)"
}
need Xvfb xvfb
need xauth xauth
need xdpyinfo x11-utils
need xcompmgr xcompmgr
need trayer trayer
need perl perl-base
if [[ $wm == yes ]]; then
  need openbox openbox
fi
if [[ $audio == yes ]]; then
  need pulseaudio pulseaudio
  need pactl pulseaudio-utils
fi

session=$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")
chmod 700 "$session"
pids=()
cmd_pid=
own_shots=

alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

stop() {
  local pid=$1 i
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 100; i++)); do
    alive "$pid" || break
    sleep 0.02
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$? i
  trap - EXIT INT TERM HUP
  if [[ -n $cmd_pid ]]; then
    stop "$cmd_pid"
  fi
  # Newest first: the tray and compositor leave before the X server they talk to.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    stop "${pids[i]}"
  done
  rm -rf "$session"
  if [[ -n $own_shots ]]; then
    rmdir "$own_shots" 2>/dev/null || echo "desktop-session: screenshots in $own_shots" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# start NAME CMD...: runs a helper in the background with its output in $session/NAME.log.
start() {
  local name=$1
  shift
  "$@" >"$session/$name.log" 2>&1 &
  pids+=($!)
}

# ready NAME CHECK...: polls CHECK until it succeeds; fails when the helper NAME died or
# the time is up, showing the end of its log.
ready() {
  local name=$1 pid=${pids[-1]} deadline=$((SECONDS + timeout_s))
  shift
  until "$@" >/dev/null 2>&1; do
    if ! alive "$pid"; then
      die "$name exited before it was ready:
$(tail -n 20 "$session/$name.log")"
    fi
    if ((SECONDS >= deadline)); then
      die "$name did not become ready within ${timeout_s} s:
$(tail -n 20 "$session/$name.log")"
    fi
    sleep 0.02
  done
}

display_number() {
  grep -qE '^[0-9]+$' "$session/display"
}

# Keep the session to itself: no Wayland, no session bus of the caller's desktop (Qt would
# put the tray icon there), nothing from the caller's runtime folder.
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS="unix:path=$session/no-session-bus"
export XDG_RUNTIME_DIR="$session/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# No print queues of the machine's, or the print dialog prints to its default queue rather
# than to a file: CUPS is asked at a socket where nothing listens, with none of the
# machine's client.conf and lpoptions and no default printer from the environment; without
# the system bus no network printer is found through Avahi either.
export CUPS_SERVER="$session/no-cups-server"
export CUPS_SERVERROOT="$session/cups"
mkdir -m 700 "$CUPS_SERVERROOT"
unset PRINTER LPDEST
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$session/no-system-bus"

# Two runs side by side never overwrite each other's screenshots.
if [[ -z ${TORVANE_SCREENSHOTS:-} ]]; then
  own_shots=$(mktemp -d "${TMPDIR:-/tmp}/torvane-shots.XXXXXX")
  export TORVANE_SCREENSHOTS=$own_shots
fi

# The X server picks a free display itself (-displayfd) and only accepts our cookie,
# which the wildcard entry makes valid for whatever number it picks. -noreset: an X server
# resets when its last client leaves, and a client connecting meanwhile is refused; the
# readiness checks below connect and leave before any helper stays connected.
export XAUTHORITY="$session/Xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$XAUTHORITY"
echo "ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010 $cookie" | xauth -q -f "$XAUTHORITY" nmerge -
start Xvfb Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$session/display"
ready Xvfb display_number
DISPLAY=":$(cat "$session/display")"
export DISPLAY
ready Xvfb xdpyinfo

export TORVANE_SESSION_COMPOSITOR=$compositor
if [[ $compositor == yes ]]; then
  start xcompmgr xcompmgr
  ready xcompmgr "$here/x-selection-owner" _NET_WM_CM_S0
fi

if [[ $wm == yes ]]; then
  # Its own empty configuration folder: nothing of the caller's openbox setup.
  XDG_CONFIG_HOME="$session/wm-config" start openbox openbox --sm-disable
  ready openbox "$here/x-selection-owner" WM_S0
fi

start trayer trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
  --SetPartialStrut true
ready trayer "$here/x-selection-owner" _NET_SYSTEM_TRAY_S0

# Clients never start a sound server of their own, and with --no-audio they find none.
export PULSE_CLIENTCONFIG="$session/pulse-client.conf"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
export PULSE_COOKIE="$session/pulse-cookie"
export TORVANE_SESSION_AUDIO=$audio
export TORVANE_SESSION_WM=$wm
if [[ $audio == yes ]]; then
  # Root (as in CI) only earns a warning in per-user mode. Without DISPLAY the server does
  # not try to start a session bus on our X server.
  PULSE_STATE_PATH="$session/pulse-state" start pulseaudio env -u DISPLAY pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --disallow-exit --use-pid-file=no --realtime=no --high-priority=no \
    -L "module-null-sink sink_name=nullsink" \
    -L "module-native-protocol-unix auth-anonymous=1 auth-cookie-enabled=0"
  ready pulseaudio pactl info
  pactl set-default-sink nullsink
fi

# CMD runs in the background so that a TERM to this script reaches it at once; it keeps
# the terminal's stdin and the default handling of Ctrl-C.
( trap - INT QUIT; exec "$@" ) <&0 &
cmd_pid=$!
set +e
wait "$cmd_pid"
status=$?
set -e
cmd_pid=
exit "$status"
