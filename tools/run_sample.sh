#!/bin/sh
# Builds the program and runs it on the bundled sample in sample-run/.
set -e
cd "$(dirname "$0")/.."
sh tools/build.sh
rm -rf sample-run && mkdir sample-run && cd sample-run
../build/rudmoka "$@"
