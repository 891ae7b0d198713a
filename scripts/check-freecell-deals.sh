#!/usr/bin/env bash
# Checks that FreeCell deals of this program can be won, by handing the
# opening of each deal to Debian's FreeCell solver (fc-solve, package
# freecell-solver-bin). Not part of the test suite: all 32000 deals take
# about 20 minutes.
#
#   scripts/check-freecell-deals.sh [FIRST [LAST]]     (default 1 32000)
#
# Each deal is tried first with the solver's "fools-gold" preset, which
# searches by single-card moves alone, with an iteration limit; a deal it
# leaves open is tried with "looking-glass", which moves runs of cards only
# as far as the free cells and empty columns allow, so that every one of its
# moves is a series of single-card moves. Single-card moves are always
# allowed by this program's FreeCell, and a card it sends home by itself
# (one above the lowest home) is never needed again on the field, so a deal
# the solver wins can be won here.
#
# Environment: BUILD_DIR (default build), CORVINEL_JOBS (or JOBS; default the
# number of processors), FG_ITERATIONS (default 1000000).
# Prints one line per deal that neither preset solved and a summary; exits 1
# when any deal was left unsolved.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
first=${1:-1}
last=${2:-32000}
jobs=${CORVINEL_JOBS:-${JOBS:-$(nproc)}}
export FG_ITERATIONS=${FG_ITERATIONS:-1000000}
export FREECELL_SOLVER_QUIET=1

if ! command -v fc-solve >/dev/null; then
  echo "fc-solve not found: apt-get install freecell-solver-bin" >&2
  exit 2
fi
cmake --build "$build" --target corvinel_fcdeal >/dev/null
export DEAL="$build/bin/corvinel_fcdeal"

# Prints "N fools-gold", "N looking-glass" or "N unsolved".
solve_one() {
  local n=$1 board
  board=$("$DEAL" "$n")
  if fc-solve -l fools-gold -mi "$FG_ITERATIONS" <<<"$board" | grep -q '^This game is solveable\.$'; then
    echo "$n fools-gold"
  elif fc-solve -l looking-glass <<<"$board" | grep -q '^This game is solveable\.$'; then
    echo "$n looking-glass"
  else
    echo "$n unsolved"
  fi
}
export -f solve_one

results=$(seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'solve_one {}' | sort -n)

awk '
  $2 == "unsolved" { print "unsolved: deal " $1 }
  $2 == "looking-glass" { print "deal " $1 ": solved with looking-glass" }
  { count[$2]++; total++ }
  END {
    printf "%d deals: %d solved with fools-gold, %d with looking-glass, %d unsolved\n",
      total, count["fools-gold"], count["looking-glass"], count["unsolved"]
  }' <<<"$results"

! grep -q ' unsolved$' <<<"$results"
