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
for arg in "$@"; do
  case "$arg" in
    --help)
      sh tools/build.sh axfiles >/dev/null
      echo "usage: sh tools/run_sample.sh [options of the sample writer]"
      echo "Writes the sample into sample-run/ and runs rudmoka -cmf sample.cmf there."
      echo "Options of the sample writer:"
      build/tools/axfiles/axfiles --help | sed -e 1d -e '/^  --out /d' -e '/^  --only /d'
      exit 0
      ;;
    --out|--only)
      echo "run_sample.sh: $arg is not an option here: the whole sample is written into sample-run/" >&2
      exit 2
      ;;
  esac
done
sh tools/build.sh rudmoka axfiles
fresh=sample-run.new
rm -rf "$fresh"
trap 'rm -rf "$fresh"' EXIT
build/tools/axfiles/axfiles --out "$fresh" "$@"
rm -rf sample-run
mv "$fresh" sample-run
cd sample-run
../build/rudmoka -cmf sample.cmf
