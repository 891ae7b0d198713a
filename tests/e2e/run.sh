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
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# The server picks a free display number and writes it once it is ready; the
# screen is tall enough for the largest window below a centred smallest one.
Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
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
export DISPLAY="$display" CORVINEL_E2E_PROGRAM="$prefix/bin/corvinel" CORVINEL_E2E_SHOTS="$shots"
status=0
if (($#)); then
  "$driver" "$@" || status=1
  exit $status
fi
placement='*WindowPlacement.*'
"$driver" --gtest_filter="-$placement" || status=1
# Each placement scenario has an X server and a window manager of its own.
shards=4
pids=()
for i in $(seq 0 $((shards - 1))); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$driver" --gtest_filter="$placement" > "$work/shard$i.log" 2>&1 &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$work/shard$i.log"
done
exit $status
