#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz/ with clang in build-fuzz/ and
# runs each for the given number of seconds (default 60), starting from the
# seeds and the kept corpus. An input that fails is written to
# build-fuzz/findings/<target>/; once its fault is mended, copy it into
# tests/fuzz/corpus/<target>/, where the ordinary test suite replays it.
# The standard library's own checks are on (_GLIBCXX_ASSERTIONS), so that an
# index past the end of a string or vector stops the target even where it
# stays inside the memory the container holds. A target's words, where
# tests/fuzz/dicts/<target>.dict lists them, steer the fuzzer's mutations.
# What the build needs (clang, GoogleTest) is installed first where it is
# missing (sh tools/setup.sh --fuzz). JOBS sets the number of compilers run
# at once (default: every processor).
set -e
. "$(dirname "$0")/lib/checks.sh"
all="header_array_readers record_framing command_reader answers extra_statements"
all="$all aux_files text_data damaged_run"
usage() {
  echo "usage: sh tools/run_fuzz.sh [seconds] [target ...]"
  echo "Builds the fuzz targets with clang in build-fuzz/ and runs each for the given number"
  echo "of seconds (default 60). Targets (default: all):"
  echo "  $all"
  echo "Installs clang and GoogleTest where they are missing (sh tools/setup.sh --fuzz)."
  echo "JOBS=N sets the number of compilers run at once."
}
refuse() { echo "run_fuzz.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
seconds=${1:-60}
case "$seconds" in
  "" | *[!0-9]* | 0*) refuse "not a number of seconds: $1" ;;
esac
[ $# -gt 0 ] && shift
for arg in "$@"; do
  case " $all " in *" $arg "*) ;; *) refuse "unknown target $arg" ;; esac
done
targets=${*:-$all}
jobs=$(jobs_wanted) || exit 2
cd "$(dirname "$0")/.."
sh tools/setup.sh --fuzz
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRUD_FUZZ=ON \
  -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher >/dev/null
for t in $targets; do
  cmake --build build-fuzz -j "$jobs" --target "fuzz_$t"
done
failed=""
for t in $targets; do
  work="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$work" "$findings"
  dict=""
  [ -f "tests/fuzz/dicts/$t.dict" ] && dict="-dict=tests/fuzz/dicts/$t.dict"
  kept=""
  [ -d "tests/fuzz/corpus/$t" ] && kept="tests/fuzz/corpus/$t"
  # The Auxiliary Table file of the sample is longer than the other inputs.
  max_len=16384
  [ "$t" = aux_files ] && max_len=32768
  echo "== fuzz_$t for $seconds seconds"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 $dict \
      -max_len=$max_len -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "tests/fuzz/seeds/$t" $kept; then
    failed="$failed $t"
  fi
done
if [ -n "$failed" ]; then
  echo "Failing inputs found by:$failed (see build-fuzz/findings/)"
  exit 1
fi
