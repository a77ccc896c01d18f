#!/bin/sh
# Builds everything and runs the whole test suite: through CTest (each test
# in its own process), then the test binary in one process in shuffled
# order, with fixed seeds and one from the clock, so that a test depending
# on what an earlier test left behind fails. A failing order is rerun with
# --gtest_shuffle --gtest_random_seed=N (N as printed).
# JOBS sets the number of compilers and of tests run at once (default: every
# processor).
set -e
. "$(dirname "$0")/lib/checks.sh"
usage() {
  echo "usage: sh tools/run_tests.sh"
  echo "Builds everything in build/ and runs the whole test suite: through CTest, then in"
  echo "shuffled order. JOBS=N sets the number of compilers and of tests run at once."
}
refuse() { echo "run_tests.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
[ $# = 0 ] || refuse "unknown option $1"
jobs=$(jobs_wanted) || exit 2
cd "$(dirname "$0")/.."
sh tools/build.sh
cd build
ctest --output-on-failure -j "$jobs" --timeout 300
for seed in 1 6 42 0; do
  if ! tests/rudmoka_tests --gtest_shuffle --gtest_random_seed=$seed > shuffled.log 2>&1; then
    grep -E -A20 'Failure|FAILED' shuffled.log | head -200
    grep 'Randomizing' shuffled.log
    exit 1
  fi
  echo "Shuffled run: $(grep 'Randomizing' shuffled.log | sed 's/^Note: //') $(grep 'PASSED' shuffled.log)"
done
