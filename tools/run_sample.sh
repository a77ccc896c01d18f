#!/bin/sh
# Builds the program and the sample writer (not the tests), writes the
# sample run (Auxiliary files, base data, Command file) afresh into
# sample-run/ and runs the program on it. Options are passed to the sample writer (see build/tools/axfiles/axfiles
# --help), for example: sh tools/run_sample.sh --zones 40 --wares 25
set -e
cd "$(dirname "$0")/.."
sh tools/build.sh rudmoka axfiles
rm -rf sample-run
build/tools/axfiles/axfiles --out sample-run "$@"
cd sample-run
../build/rudmoka -cmf sample.cmf
