#!/usr/bin/env bash
# The start-up goals: the program against a bare Qt window (bench/barewindow.cpp: four
# controls and a tray icon) measured in the same run on the same private desktop, so the
# differences hold on any machine. Both are started from outside by bench/watchwindow.cpp:
# start to window mapped, and the peak RSS after idling. Median of BENCH_RUNS (default 5)
# runs each, taken in turns, on desktops of 1280x800 and 3840x2160 of their own.
#   bench_goals.sh path/to/torvane
set -euo pipefail
if [[ ${1:-} == --measure ]]; then
  mode=measure
  shift
elif [[ ${1:-} == --rss-only ]]; then
  mode=rss
  shift
else
  mode=goals
fi
bin=$(readlink -f "${1:?usage: bench_goals.sh path/to/torvane}")
dir=$(dirname "$bin")
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../scripts/desktop-session.sh"
runs=${BENCH_RUNS:-5}
idle_ms=2000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
figure() { awk -v k="$2" '$1 == k { print $2 }' "$1" | median; }

# One start of the program as a user who has run it before, with a data folder of its own.
program_run() {
  local config
  config=$(mktemp -d "$work/config.XXXXXX")
  mkdir -p "$config/Torvane"
  printf 'Bridge Bids\n' >"$config/Torvane/testindex.txt"
  printf '#Window1Position 100,100\n#MyMode See\n#SpeakingRate 162\n#ThisInterval 60000\n#MyLaser False\n#MyShuffle True\n' \
    >"$config/Torvane/torvane.txt"
  XDG_CONFIG_HOME=$config "$dir/watchwindow" "Torvane Control Panel" "$idle_ms" "$bin"
}

bare_run() {
  XDG_CONFIG_HOME=$(mktemp -d "$work/config.XXXXXX") "$dir/watchwindow" "Bare Qt Window" "$idle_ms" "$dir/barewindow"
}

case $mode in
  measure)
    for ((i = 0; i < runs; i++)); do
      program_run >>"$work/program"
      bare_run >>"$work/bare"
    done
    echo "program_shown $(figure "$work/program" shown_ms)"
    echo "bare_shown $(figure "$work/bare" shown_ms)"
    echo "program_rss $(figure "$work/program" idle_peak_rss_mb)"
    echo "bare_rss $(figure "$work/bare" idle_peak_rss_mb)"
    ;;
  rss)
    for ((i = 0; i < runs; i++)); do
      program_run >>"$work/program"
    done
    echo "program_rss $(figure "$work/program" idle_peak_rss_mb)"
    ;;
  goals)
    "$session" --screen 1280x800 "$0" --measure "$bin" >"$work/small"
    "$session" --screen 3840x2160 "$0" --rss-only "$bin" >"$work/large"
    get() { awk -v k="$2" '$1 == k { print $2 }' "$1"; }
    # goal NAME DIFFERENCE LIMIT UNIT
    goal() {
      awk -v n="$1" -v d="$2" -v l="$3" -v u="$4" \
        'BEGIN { printf "%s %.1f %s (goal: at most %s %s, %s)\n", n, d, u, l, u, (d <= l ? "PASS" : "over") }'
    }
    ps=$(get "$work/small" program_shown)
    bs=$(get "$work/small" bare_shown)
    pr=$(get "$work/small" program_rss)
    br=$(get "$work/small" bare_rss)
    pl=$(get "$work/large" program_rss)
    echo "start_to_panel_shown_ms $ps ms"
    echo "bare_window_start_to_shown_ms $bs ms"
    echo "idle_peak_rss_mb $pr MB"
    echo "bare_window_idle_peak_rss_mb $br MB"
    echo "idle_peak_rss_3840x2160_mb $pl MB"
    goal goal_shown_over_bare_window_ms "$(awk -v a="$ps" -v b="$bs" 'BEGIN { print a - b }')" 15 ms
    goal goal_idle_rss_over_bare_window_mb "$(awk -v a="$pr" -v b="$br" 'BEGIN { print a - b }')" 8 MB
    goal goal_idle_rss_3840x2160_over_1280x800_mb "$(awk -v a="$pl" -v b="$pr" 'BEGIN { print a - b }')" 4 MB
    ;;
esac
