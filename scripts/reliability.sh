#!/usr/bin/env bash
# The reliability checks that follow the plain build and test run (they use
# its build folder for the crash test):
#   1. the crash test with more kills (CORVINEL_CRASH_KILLS, 200 by default);
#   2. a second build, build-san, of everything with AddressSanitizer and
#      UndefinedBehaviorSanitizer (clang; CMake preset "sanitize"), and the
#      whole test suite again in it, stopping at the first failing test;
#   3. every fuzz target of that build over its seed corpus, a bounded number
#      of runs each (CORVINEL_FUZZ_RUNS, 20000 by default; the targets that
#      read a whole records or score file CORVINEL_FUZZ_FILE_RUNS, 5000).
# Random play runs inside the test suites: 100000 inputs per game in the plain
# run; in the sanitized run CORVINEL_RANDOM_INPUTS, 20000 unless set.
# Each step prints how long it took. CORVINEL_JOBS sets how many processes
# build, test and fuzz at once (the number of processors by default).
# A thorough local run:
#   CORVINEL_CRASH_KILLS=1000 CORVINEL_RANDOM_INPUTS=1000000 \
#   CORVINEL_FUZZ_RUNS=1000000 CORVINEL_FUZZ_FILE_RUNS=1000000 bash scripts/reliability.sh
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${CORVINEL_JOBS:-$(nproc)}
fuzz_runs=${CORVINEL_FUZZ_RUNS:-20000}
file_runs=${CORVINEL_FUZZ_FILE_RUNS:-5000}

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

step_start=$SECONDS
step() {
  echo "reliability: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

CORVINEL_CRASH_KILLS=${CORVINEL_CRASH_KILLS:-200} \
  ./build/bin/test_records --gtest_filter='GameRecordCrash.*' --gtest_brief=1
step "crash test (${CORVINEL_CRASH_KILLS:-200} kills)"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
step "sanitized build"

CORVINEL_RANDOM_INPUTS=${CORVINEL_RANDOM_INPUTS:-20000} ctest --preset sanitize -j"$jobs" --stop-on-failure
step "sanitized test suite"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fuzz_one() {
  local name=$1 runs=$2 extra="${*:3}"
  mkdir -p "$work/$name"
  if ! ./build-san/bin/fuzz_"$name" -runs="$runs" $extra -print_final_stats=1 \
      -artifact_prefix="$work/$name-" "$work/$name" "tests/fuzz/corpus/$name" >"$work/$name.log" 2>&1; then
    cat "$work/$name.log"
    mkdir -p build-san/fuzz-failures
    for input in "$work/$name"-*; do
      cp "$input" build-san/fuzz-failures/
      echo "fuzz_$name failed on build-san/fuzz-failures/$(basename "$input"):"
      od -A x -t x1z "$input" | head -40
    done
    return 1
  fi
  local done_line
  done_line=$(grep -E '^Done [0-9]+ runs' "$work/$name.log")
  echo "fuzz_$name: $done_line ($(grep -Eo 'exec/s: [0-9]+' "$work/$name.log" | tail -1))"
}
export -f fuzz_one
export work

targets=()
for game in fc cl cd gf eo yk py; do
  targets+=("state_$game $fuzz_runs -max_len=400 -len_control=0")
done
targets+=("settings $fuzz_runs -max_len=4096")
for name in records earlier_score earlier_prefs; do
  targets+=("$name $file_runs ")
done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
step "fuzzing"
