#!/bin/sh
# Builds everything and runs the whole test suite: through CTest (each test
# in its own process), then the test binary in one process in shuffled
# order, with fixed seeds and one from the clock, so that a test depending
# on what an earlier test left behind fails. A failing order is rerun with
# --gtest_shuffle --gtest_random_seed=N (N as printed).
# Each step is named on one line before it begins; the build's lines are kept
# in build/build.log, and shown (their end) only when the build fails.
# JOBS sets the number of compilers and of tests run at once (default: every
# processor).
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/steps.sh"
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
sh tools/setup.sh --tests
mkdir -p build
: > build/build.log
step "Building the program, the tools and the tests (log: build/build.log) ..."
run_logged build/build.log sh tools/build.sh || exit $?
cd build
# (On a terminal, CTest shows its progress on one line.)
step "Running the tests through CTest ..."
ctest --progress --output-on-failure -j "$jobs" --timeout 300
run=0
for seed in 1 6 42 0; do
  run=$((run + 1))
  if [ "$seed" = 0 ]; then
    step "Shuffled run $run of 4 (a seed from the clock) ..."
  else
    step "Shuffled run $run of 4 (seed $seed) ..."
  fi
  shuffled_run tests/rudmoka_tests "$seed" || exit 1
done
