#!/usr/bin/env bash
# Start-up time and memory of Corvinel beside a bare Qt window with the same
# menu bar, run by hand (not part of the tests):
#
#   [BENCH_WINDOW_MANAGER=openbox] bench/startup.sh [BUILD_DIR [RUNS [BEFORE]]]   (defaults: build, 20)
#
# Each run starts the program on a private Xvfb display and times it from
# exec until its window is mapped, then reads its VmRSS 2 s later. Corvinel
# gets a fresh XDG_CONFIG_HOME each run, so it starts as on first use. The two
# programs take turns (the order swaps every run), after one unrecorded
# warm-up run each. BEFORE names the corvinel of another build (an earlier
# version, say) that takes its turn as a third program. Needs xvfb; the
# build must hold corvinel, corvinel_empty_window and corvinel_startup_watch.
set -euo pipefail

build=${1:-build}
runs=${2:-20}
before=${3:-}
settle_ms=2000

program=$build/bin/corvinel
empty=$build/bin/corvinel_empty_window
watch=$build/bin/corvinel_startup_watch
for f in "$program" "$empty" "$watch"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing; build it first" >&2; exit 2; }
done

source "$(dirname "$0")/beside-bare-window.sh"
open_private_workspace

# One run of one program: appends "milliseconds kilobytes" to its file.
measure() {
  local name=$1 binary=$2 config
  config=$(mktemp -d "$work/config.XXXX")
  XDG_CONFIG_HOME=$config "$watch" "$settle_ms" "$binary" >>"$work/$name" 2>>"$work/$name.err" ||
    { echo "startup.sh: $name failed, see below" >&2; cat "$work/$name.err" >&2; exit 1; }
  rm -rf "$config"
}

measure warmup "$program"
measure warmup "$empty"
if [ -z "$before" ]; then
  take_turns "$runs" "$program" "$empty"
else
  measure warmup "$before"
  # Three programs, the order turning every run.
  names=(corvinel empty before)
  binaries=("$program" "$empty" "$before")
  for i in $(seq "$runs"); do
    for k in 0 1 2; do
      j=$(((i + k) % 3))
      measure "${names[j]}" "${binaries[j]}"
    done
  done
fi

# min, median and max of column COLUMN of FILE
stats() {
  sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%s %s %s\n", v[1], m, v[NR] }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
read -r cmin cmed cmax < <(stats "$work/corvinel" 1)
read -r emin emed emax < <(stats "$work/empty" 1)
read -r crmin crmed crmax < <(stats "$work/corvinel" 2)
read -r ermin ermed ermax < <(stats "$work/empty" 2)

echo "$runs runs each of $program and the bare window (ratios: corvinel / bare, column by column)"
printf '%-22s %10s %10s %10s\n' "" min median max
printf '%-22s %10.1f %10.1f %10.1f\n' "corvinel map (ms)" "$cmin" "$cmed" "$cmax"
printf '%-22s %10.1f %10.1f %10.1f\n' "empty map (ms)" "$emin" "$emed" "$emax"
printf '%-22s %10.2f %10.2f %10.2f\n' "ratio" \
  "$(ratio "$cmin" "$emin")" "$(ratio "$cmed" "$emed")" "$(ratio "$cmax" "$emax")"
printf '%-22s %10d %10d %10d\n' "corvinel RSS (kB)" "$crmin" "$crmed" "$crmax"
printf '%-22s %10d %10d %10d\n' "empty RSS (kB)" "$ermin" "$ermed" "$ermax"
printf '%-22s %10.2f %10.2f %10.2f\n' "ratio" \
  "$(ratio "$crmin" "$ermin")" "$(ratio "$crmed" "$ermed")" "$(ratio "$crmax" "$ermax")"
if [ -n "$before" ]; then
  read -r bmin bmed bmax < <(stats "$work/before" 1)
  read -r brmin brmed brmax < <(stats "$work/before" 2)
  echo "and $before in the same turns (ratios: corvinel / before)"
  printf '%-22s %10.1f %10.1f %10.1f\n' "before map (ms)" "$bmin" "$bmed" "$bmax"
  printf '%-22s %10.2f %10.2f %10.2f\n' "ratio" \
    "$(ratio "$cmin" "$bmin")" "$(ratio "$cmed" "$bmed")" "$(ratio "$cmax" "$bmax")"
  printf '%-22s %10d %10d %10d\n' "before RSS (kB)" "$brmin" "$brmed" "$brmax"
fi
