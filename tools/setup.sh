#!/bin/sh
# Installs what the build and the tests need when it is missing (Debian):
# cmake, g++, GoogleTest, and gfortran for the test against another run-time's
# record framing. Uses sudo when not run as root.
set -e
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v make >/dev/null 2>&1 || need="$need make"
command -v gfortran >/dev/null 2>&1 || need="$need gfortran"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
[ -n "$need" ] || exit 0
as_root=""
[ "$(id -u)" = 0 ] || as_root="sudo"
echo "Installing:$need"
$as_root apt-get update
$as_root apt-get install -y $need
