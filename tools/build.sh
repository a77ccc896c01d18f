#!/bin/sh
# Installs what is missing, then configures and builds in build/: the named
# targets only (for example: sh tools/build.sh rudmoka axfiles), or the
# program, the tools and the tests when none is named. The tests (and
# GoogleTest) are configured only when they are built: when no target is
# named or rudmoka_tests is among them.
# JOBS sets the number of compilers run at once (default: every processor),
# for example: JOBS=2 sh tools/build.sh
set -e
. "$(dirname "$0")/lib/checks.sh"
# The programs that can be built one by one.
targets="rudmoka rudmoka_tests axfiles formula_bench textbench"
usage() {
  echo "usage: sh tools/build.sh [target ...]"
  echo "Builds in build/ the targets named ($targets),"
  echo "or else all of them. JOBS=N sets the number of compilers run at once."
}
refuse() { echo "build.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
for arg in "$@"; do
  case "$arg" in -*) refuse "unknown option $arg" ;; esac
done
for target in "$@"; do
  case " $targets " in
    *" $target "*) ;;
    *) echo "build.sh: unknown target '$target': the targets are $targets" >&2; exit 2 ;;
  esac
done
jobs=$(jobs_wanted) || exit 2
cd "$(dirname "$0")/.."
tests=OFF
[ $# -gt 0 ] || tests=ON
for target in "$@"; do
  [ "$target" != rudmoka_tests ] || tests=ON
done
if [ "$tests" = ON ]; then
  sh tools/setup.sh --tests
else
  sh tools/setup.sh
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUD_TESTS=$tests >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j "$jobs" --target "$@"
else
  cmake --build build -j "$jobs"
fi
