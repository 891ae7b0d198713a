#!/usr/bin/env bash
# What a dealt game standing still costs, beside a bare Qt window with the
# same menu bar, run by hand (not part of the tests):
#
#   bench/idle.sh [BUILD_DIR [RUNS [SECONDS]]]      (defaults: build, 5, 10)
#
# Each run starts the program on a private Xvfb display with a fresh
# XDG_CONFIG_HOME (so it deals FreeCell deal 1 as on first use), leaves it
# alone until the deal, its sounds and every fade are long over, and then
# reads /proc before and after SECONDS seconds without any input:
#   cpu %    CPU time of all the process's threads (schedstat, nanoseconds)
#            as a share of one core;
#   wakes/s  voluntary and involuntary context switches of the main thread,
#            that is how often it was woken (or thrown off the core).
# The two programs take turns; the medians over RUNS runs are printed. Needs
# xvfb; the build must hold corvinel and corvinel_empty_window.
set -euo pipefail

build=${1:-build}
runs=${2:-5}
seconds=${3:-10}
settle=${IDLE_SETTLE:-15} # start-up (1.5 s), the deal and its automatic moves, the last sounds

program=$build/bin/corvinel
empty=$build/bin/corvinel_empty_window
for f in "$program" "$empty"; do
  [ -x "$f" ] || { echo "idle.sh: $f is missing; build it first" >&2; exit 2; }
done

source "$(dirname "$0")/beside-bare-window.sh"
open_private_workspace

# CPU nanoseconds of all threads of process $1.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'
}
# Context switches of the main thread of process $1.
switches() {
  awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s }' /proc/"$1"/task/"$1"/status
}

# One run of one program: appends "cpu% wakes/s" to its file.
measure() {
  local name=$1 binary=$2 config c0 c1 s0 s1
  config=$(mktemp -d "$work/config.XXXX")
  XDG_CONFIG_HOME=$config "$binary" >/dev/null 2>>"$work/$name.err" &
  app_pid=$!
  sleep "$settle"
  kill -0 "$app_pid" 2>/dev/null || { echo "idle.sh: $name ended early" >&2; cat "$work/$name.err" >&2; exit 1; }
  c0=$(cpu_ns "$app_pid")
  s0=$(switches "$app_pid")
  sleep "$seconds"
  c1=$(cpu_ns "$app_pid")
  s1=$(switches "$app_pid")
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  rm -rf "$config"
  awk -v c="$((c1 - c0))" -v s="$((s1 - s0))" -v t="$seconds" \
    'BEGIN { printf "%.3f %.1f\n", c / (t * 1e7), s / t }' >>"$work/$name"
}

take_turns "$runs" "$program" "$empty"

median() {
  sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "$runs runs of ${seconds} s each, standing still after ${settle} s (medians; all runs below)"
printf '%-16s %10s %10s\n' "" "cpu %" "wakes/s"
for name in corvinel empty; do
  printf '%-16s %10.3f %10.1f\n' "$name" "$(median "$work/$name" 1)" "$(median "$work/$name" 2)"
done
for name in corvinel empty; do
  echo "$name runs: $(awk '{ printf "%s/%s  ", $1, $2 }' "$work/$name")"
done
