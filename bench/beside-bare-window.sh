# shellcheck shell=bash
# Sourced by the bench scripts that measure the program beside the bare
# window of bench/startup/.
#
# open_private_workspace makes a scratch folder, $work, and starts a private
# display in it; at exit the program whose pid is in app_pid (if any) and the
# display are stopped and the folder removed.
open_private_workspace() {
  work=$(mktemp -d)
  xvfb_pid=
  app_pid=
  trap close_private_workspace EXIT
  start_private_display "$work"
}

close_private_workspace() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

# start_private_display DIR starts an Xvfb display of its own (so that no
# other program's window is taken for ours), keeps its pid in xvfb_pid for
# the caller's clean-up, and points DISPLAY at it and XDG_RUNTIME_DIR at a
# fresh folder in DIR. The display takes the number in display_number when
# the caller set one, else the first free one.
start_private_display() {
  local work=$1
  local number=()
  [ -n "${display_number:-}" ] && number=(":$display_number")
  exec 3>"$work/display"
  Xvfb "${number[@]}" -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  # shellcheck disable=SC2034 # the caller kills it
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$work/display" ] || {
    echo "$(basename "$0"): Xvfb did not start${number[*]:+ on ${number[*]}}" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  }
  DISPLAY=:$(head -n1 "$work/display")
  export DISPLAY
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # BENCH_WINDOW_MANAGER=openbox (say) frames the windows as on a desktop,
  # where the program asks the manager for its frame before it shows.
  if [ -n "${BENCH_WINDOW_MANAGER:-}" ]; then
    HOME=$work "$BENCH_WINDOW_MANAGER" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    sleep 1
  fi
}

# take_turns RUNS PROGRAM EMPTY calls the caller's measure NAME BINARY for
# both, RUNS times each, swapping their order every run.
take_turns() {
  local runs=$1 program=$2 empty=$3 i
  for i in $(seq "$runs"); do
    if ((i % 2)); then
      measure corvinel "$program"
      measure empty "$empty"
    else
      measure empty "$empty"
      measure corvinel "$program"
    fi
  done
}
