#!/usr/bin/env bash
# Wakeups while idle and while waiting for the next card: the voluntary context switches
# of the program over 10 s. Needs an X server (run inside scripts/desktop-session.sh).
set -euo pipefail
bin=${1:?usage: bench_wakeups.sh path/to/torvane}
config=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$config"' EXIT
mkdir -p "$config/Torvane"
printf 'Bridge Bids\n' > "$config/Torvane/testindex.txt"
printf '#Window1Position 100,100\n#MyMode See\n#SpeakingRate 162\n#ThisInterval 1800000\n#MyLaser False\n#MyShuffle True\n' \
  > "$config/Torvane/torvane.txt"
XDG_CONFIG_HOME=$config "$bin" 2>/dev/null &
pid=$!
for _ in $(seq 100); do
  win=$(xdotool search --onlyvisible --name '^Torvane Control Panel$' 2>/dev/null | head -1) && [[ -n $win ]] && break
  sleep 0.1
done
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }
sleep 2
a=$(switches); sleep 10; b=$(switches)
echo "idle_wakeups_10s $((b - a)) wakeups"

eval "$(xdotool getwindowgeometry --shell "$win")"
menubar=$((HEIGHT - 323))
xdotool mousemove $((X + 40)) $((Y + menubar + 45)) click 1
xdotool mousemove $((X + 60)) $((Y + menubar + 293)) click 1
sleep 1
xdotool key Down
sleep 2
a=$(switches); sleep 10; b=$(switches)
echo "waiting_wakeups_10s $((b - a)) wakeups"
