#!/bin/sh
# Installs what the tests need when it is missing (tools/setup.sh), then
# builds the program, the tools and the tests with the address and
# undefined-behaviour sanitizers in build-san/ (CMake option RUD_SANITIZE)
# and runs the whole suite there: through CTest, then the test binary in
# shuffled order. Any report of either sanitizer stops the process that made
# it, so the test fails. Tests that run the program under an address-space
# limit skip themselves (the sanitizer's shadow memory needs the room).
# Each step is named on one line before it begins; the build's lines are kept
# in build-san/build.log, and shown (their end) only when the build fails.
# The number of compilers and of tests run at once is the one argument, or
# else JOBS, or else one per processor.
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/steps.sh"
usage() {
  echo "usage: sh tools/run_sanitized.sh [jobs]"
  echo "Builds in build-san/ with the address and undefined-behaviour sanitizers and runs the"
  echo "whole test suite there, with that many jobs at once (default: JOBS=N, else one per"
  echo "processor)."
}
refuse() { echo "run_sanitized.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
case "$*" in
  "") ;;
  *[!0-9]* | 0*) refuse "not a number of jobs: $*" ;;
esac
jobs=${1:-$(jobs_wanted)} || exit 2
cd "$(dirname "$0")/.."
sh tools/setup.sh --tests
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
mkdir -p build-san
: > build-san/build.log
step "Building everything with the sanitizers (log: build-san/build.log) ..."
run_logged build-san/build.log cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUD_SANITIZE=ON $launcher || exit $?
run_logged build-san/build.log cmake --build build-san -j "$jobs" || exit $?
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-san
step "Running the tests through CTest ..."
ctest --progress --output-on-failure -j "$jobs" --timeout 900
step "Shuffled run (a seed from the clock) ..."
shuffled_run tests/rudmoka_tests 0 'ERROR: AddressSanitizer|runtime error' || exit 1
