#!/usr/bin/env bash
# What the heartbeat costs and how soon the program answers a click, beside
# the same program whose heartbeat never stops and a bare Qt window with the
# same menu bar, run by hand (not part of the tests):
#
#   bench/heartbeat.sh [-d DISPLAY_NUMBER] [BUILD_DIR [RUNS [SECONDS [SHORT_PAUSES [LONG_PAUSES]]]]]
#                                            (defaults: build, 1, 10, 8, 3)
#
# The private display takes the first free number, or DISPLAY_NUMBER (as 99
# for :99) beside X servers that the first free one would clash with.
# In each run corvinel_heartbeat_watch plays FreeCell deal 1 on corvinel and
# on corvinel_steady_heartbeat (the same code, its heartbeat never stopping),
# each on a private Xvfb display with a fresh preferences folder: the dealt
# game standing still, a click on a card after 8 s and after 65 s without
# input (SHORT_PAUSES and LONG_PAUSES clicks, their median), the selected card
# blinking, the window unmapped with the card selected and mapped again, and
# the tails after a move and after the win (see the watcher's head). Each move
# is checked against the same deal played headless, and a run whose game falls
# out of step fails. The bare
# window is left alone as long as the standing game. The programs take turns,
# their order turning every run; the medians over RUNS runs are printed.
# HEARTBEAT_BEFORE=PATH plays another build of corvinel too (as "before").
# Needs xvfb and libxtst; the build must hold corvinel, corvinel_empty_window,
# corvinel_steady_heartbeat and corvinel_heartbeat_watch.
set -euo pipefail

display_number=
if [ "${1:-}" = -d ]; then
  [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "heartbeat.sh: -d takes a display number" >&2; exit 2; }
  display_number=$2
  shift 2
fi
build=${1:-build}
runs=${2:-1}
seconds=${3:-10}
short_pauses=${4:-8}
long_pauses=${5:-3}
settle=${IDLE_SETTLE:-15}

watch=$build/bin/corvinel_heartbeat_watch
empty=$build/bin/corvinel_empty_window
for f in "$watch" "$empty" "$build/bin/corvinel" "$build/bin/corvinel_steady_heartbeat"; do
  [ -x "$f" ] || { echo "heartbeat.sh: $f is missing; build it first" >&2; exit 2; }
done
programs=(corvinel "$build/bin/corvinel" steady "$build/bin/corvinel_steady_heartbeat" empty "$empty")
if [ -n "${HEARTBEAT_BEFORE:-}" ]; then
  programs+=(before "$HEARTBEAT_BEFORE")
fi

source "$(dirname "$0")/beside-bare-window.sh"
open_private_workspace

# CPU nanoseconds, and context switches of the main thread and of all
# threads, of process $1.
counters() {
  local pid=$1
  cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d ", s }'
  awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { printf "%d ", s }' /proc/"$pid"/task/"$pid"/status
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { printf "%d\n", s }'
}

# One run of one program: appends its "name value" lines to its file.
measure() {
  local name=$1 binary=$2 config c0 c1
  case $name in
    empty)
      config=$(mktemp -d "$work/config.XXXX")
      XDG_CONFIG_HOME=$config "$binary" >/dev/null 2>>"$work/$name.err" &
      app_pid=$!
      sleep "$settle"
      read -r -a c0 < <(counters "$app_pid")
      sleep "$seconds"
      read -r -a c1 < <(counters "$app_pid")
      kill "$app_pid"
      wait "$app_pid" 2>/dev/null || true
      app_pid=
      rm -rf "$config"
      awk -v c="$((c1[0] - c0[0]))" -v m="$((c1[1] - c0[1]))" -v a="$((c1[2] - c0[2]))" -v t="$seconds" \
        'BEGIN { printf "idle_cpu %.3f\nidle_wakes_main %.1f\nidle_wakes_all %.1f\n", c / (t * 1e7), m / t, a / t }' \
        >>"$work/$name"
      ;;
    steady)
      "$watch" "$binary" "$seconds" "$short_pauses" "$long_pauses" steady >>"$work/$name" 2>>"$work/$name.err" ||
        { echo "heartbeat.sh: $name failed" >&2; cat "$work/$name.err" >&2; exit 1; }
      ;;
    *)
      "$watch" "$binary" "$seconds" "$short_pauses" "$long_pauses" >>"$work/$name" 2>>"$work/$name.err" ||
        { echo "heartbeat.sh: $name failed" >&2; cat "$work/$name.err" >&2; exit 1; }
      ;;
  esac
}

count=$((${#programs[@]} / 2))
for run in $(seq "$runs"); do
  for k in $(seq 0 $((count - 1))); do
    i=$(((run + k) % count))
    measure "${programs[2 * i]}" "${programs[2 * i + 1]}"
  done
done

# The median of figure $2 in file $1, or "-" when it has none.
median() {
  [ -f "$1" ] || { echo -; return; }
  awk -v n="$2" '$1 == n { print $2 }' "$1" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "$runs run(s); $seconds s per span; clicks after 8 s: $short_pauses, after 65 s: $long_pauses (medians)"
echo "load average before the summary: $(cut -d' ' -f1-3 /proc/loadavg)"
header="%-20s"
names=()
for k in $(seq 0 $((count - 1))); do
  names+=("${programs[2 * k]}")
  header+=" %10s"
done
# shellcheck disable=SC2059 # the format is built above
printf "$header\n" "" "${names[@]}"
for figure in idle_cpu idle_wakes_main idle_wakes_all latency_short_ms latency_long_ms blink_cpu blink_wakes_main \
  blink_wakes_all unmapped_cpu unmapped_wakes_all blink_again move_tail_ms win_tail_ms; do
  values=()
  for name in "${names[@]}"; do
    values+=("$(median "$work/$name" "$figure")")
  done
  # shellcheck disable=SC2059
  printf "$header\n" "$figure" "${values[@]}"
done
for name in "${names[@]}"; do
  grep -h '_all ' "$work/$name" 2>/dev/null | grep latency | sed "s/^/$name /" || true
done
