#!/bin/sh
# Installs what is missing, then configures and builds the program, the
# tools and the tests in build/.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
