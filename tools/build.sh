#!/bin/sh
# Installs what is missing, then configures and builds in build/: the named
# targets only (for example: sh tools/build.sh rudmoka axfiles), or the
# program, the tools and the tests when none is named.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j "$(nproc)" --target "$@"
else
  cmake --build build -j "$(nproc)"
fi
