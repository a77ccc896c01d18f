#!/bin/sh
# Builds the program and the sample writer (not the tests), writes the
# sample run (Auxiliary files, base data, Command files) afresh into
# sample-run/ and runs the program on it. Options go to the sample writer,
# for example: sh tools/run_sample.sh --zones 40 --wares 25
# (sh tools/run_sample.sh --help lists them). The sample is written into a
# new folder first: only when the writer has taken the options and written
# every file does it replace sample-run/, so a mistyped option leaves an
# existing sample-run/ as it was.
# JOBS sets the number of compilers run at once (default: every processor).
set -e
cd "$(dirname "$0")/.."
# The sample writer's options less these, which the script sets itself.
own="--out --only"

usage() {
  echo "usage: sh tools/run_sample.sh [options]"
  echo "Writes the sample into sample-run/ and runs rudmoka -cmf sample.cmf there."
  echo "Options (those of the sample writer):"
  build/tools/axfiles/axfiles --help | sed 1d | while IFS= read -r line; do
    for option in $own; do
      case "$line" in "  $option "*) continue 2 ;; esac
    done
    echo "$line"
  done
}

for arg in "$@"; do
  case " $own " in
    *" $arg "*)
      echo "run_sample.sh: $arg is not an option here:" \
        "the whole sample is written into sample-run/" >&2
      exit 2
      ;;
  esac
  if [ "$arg" = --help ]; then
    sh tools/build.sh axfiles >/dev/null
    usage
    exit 0
  fi
done
sh tools/build.sh rudmoka axfiles
fresh=sample-run.new
rm -rf "$fresh" "$fresh.why"
trap 'rm -rf "$fresh" "$fresh.why"' EXIT
status=0
build/tools/axfiles/axfiles --out "$fresh" "$@" 2>"$fresh.why" || status=$?
if [ "$status" = 2 ]; then
  # Refused options: the writer's reason, then what this script takes.
  head -n 1 "$fresh.why" | sed 's/^axfiles: /run_sample.sh: /' >&2
  usage >&2
  exit 2
fi
cat "$fresh.why" >&2
[ "$status" = 0 ] || exit "$status"
rm -rf sample-run
mv "$fresh" sample-run
cd sample-run
../build/rudmoka -cmf sample.cmf
