#!/usr/bin/env bash
# The end-to-end suite: installs the built program into a scratch prefix,
# starts a headless X server of its own and lets build/bin/corvinel_e2e play
# the installed program there. The placement scenarios start small servers of
# their own at common screen sizes, under openbox, icewm, xfwm4 or no window
# manager (scripts/setup.sh installs them); they run after the rest, several
# at once. Extra arguments go to one run of the whole suite instead, e.g.
#     bash tests/e2e/run.sh --gtest_filter='FreeCellPlay.*'
# E2E_BUILD_DIR names another build folder; CORVINEL_E2E_SHOTS another folder
# for the screenshots (by default build/e2e-shots, one folder per scenario).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${E2E_BUILD_DIR:-$root/build}" && pwd)"
driver="$build/bin/corvinel_e2e"
if [ ! -x "$driver" ]; then
  echo "e2e: $driver is missing; build the project first"
  echo "e2e: 0 passed, 1 failed"
  exit 1
fi

work="$(mktemp -d)"
# The installed program is run as other users too.
chmod 755 "$work"

# The X server and each run of the driver have a session of their own, and
# whatever they start stays in it (the programs, run as other users too, the
# scenarios' own X servers, window managers and session buses): each session
# is ended whole once its run is over, and all of them when this script ends,
# however it ends. Each also ends when this script dies, by the parent-death
# signal, and a watcher ends what is left should this script be killed.
sessions="$work/sessions"
: > "$sessions"
own_session=$(read -r line < /proc/$$/stat && fields=(${line##*) }) && echo "${fields[3]}")

# The processes of the sessions named, from the kernel's table (ps may be
# missing); never this script's own.
members() {
  local stat line fields sid
  for stat in /proc/[0-9]*/stat; do
    read -r line 2> /dev/null < "$stat" || continue
    fields=(${line##*) })
    for sid in "$@"; do
      if [ "${fields[3]}" = "$sid" ] && [ "$sid" != "$own_session" ]; then
        stat=${stat#/proc/}
        echo "${stat%/stat}"
      fi
    done
  done
}

# Ends the sessions named: each of their processes is asked to end, and
# whatever is left a few seconds later is killed.
end_sessions() {
  local pids
  pids=$(members "$@")
  [ -n "$pids" ] || return 0
  kill -TERM $pids 2> /dev/null || true
  for _ in $(seq 30); do
    pids=$(members "$@")
    [ -n "$pids" ] || return 0
    sleep 0.1
  done
  kill -KILL $pids 2> /dev/null || true
}

# Starts a command in the background in a session of its own that ends
# with this script; $! is its process and its session.
in_session() {
  setsid setpriv --pdeathsig TERM "$@" &
  echo $! >> "$sessions"
}

(
  trap '' INT HUP
  while kill -0 $$ 2> /dev/null; do
    sleep 1
  done
  end_sessions $(< "$sessions")
  rm -rf "$work"
) > /dev/null 2>&1 &
watcher=$!

cleanup() {
  end_sessions $(< "$sessions")
  kill "$watcher" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# One run of the driver, waited for so that a signal to this script is heard
# at once; whatever the run leaves behind ends with it.
drive() {
  local status=0 pid
  in_session "$driver" "$@"
  pid=$!
  wait "$pid" || status=$?
  end_sessions "$pid"
  return $status
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# The server picks a free display number and writes it once it is ready; the
# screen is tall enough for the largest window below a centred smallest one.
in_session Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log"
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log"
  echo "e2e: the X server did not start"
  echo "e2e: 0 passed, 1 failed"
  exit 1
fi
display=":$(head -n 1 "$work/display")"

shots="${CORVINEL_E2E_SHOTS:-$build/e2e-shots}"
echo "e2e: the installed program on display $display; screenshots in $shots"
# Each run's preferences folders are new, under the scratch folder.
export DISPLAY="$display" CORVINEL_E2E_PROGRAM="$prefix/bin/corvinel" CORVINEL_E2E_SHOTS="$shots" \
  CORVINEL_E2E_SCRATCH="$work"
status=0
if (($#)); then
  drive "$@" || status=1
  exit $status
fi
placement='*WindowPlacement.*'
drive --gtest_filter="-$placement" || status=1
# Each placement scenario has an X server and a window manager of its own.
shards=4
pids=()
for i in $(seq 0 $((shards - 1))); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i drive --gtest_filter="$placement" > "$work/shard$i.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$work/shard$i.log"
done
exit $status
