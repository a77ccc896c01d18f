#!/bin/sh
# Installs what is missing with apt-get (Debian), through sudo when not run
# as root. The program and the sample writer need cmake, make and a C++20
# compiler (g++) only:
#   sh tools/setup.sh
# The tests also need GoogleTest, and gfortran for the one test against
# another run-time's record framing; that test is skipped without gfortran,
# so gfortran is installed when it can be and otherwise left out:
#   sh tools/setup.sh --tests
# The fuzz targets (tools/run_fuzz.sh) need GoogleTest and clang, whose
# package brings the fuzzer's library:
#   sh tools/setup.sh --fuzz
set -e
usage() {
  echo "usage: sh tools/setup.sh [--tests | --fuzz]"
  echo "Installs what the program and the sample writer need (cmake, make, g++) where it is"
  echo "missing; with --tests also GoogleTest, and gfortran where it can be; with --fuzz"
  echo "GoogleTest and clang."
}
refuse() { echo "setup.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
case "$*" in
  "" | --tests | --fuzz) ;;
  *) refuse "unknown option $*" ;;
esac

need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v make >/dev/null 2>&1 || need="$need make"
command -v g++ >/dev/null 2>&1 || need="$need g++"
optional=""
if [ -n "$*" ] && [ ! -f /usr/include/gtest/gtest.h ]; then
  need="$need libgtest-dev"
fi
case "$*" in
  --tests) command -v gfortran >/dev/null 2>&1 || optional=" gfortran" ;;
  --fuzz) command -v clang++ >/dev/null 2>&1 || need="$need clang" ;;
esac
[ -n "$need$optional" ] || exit 0

# Without apt-get (or without sudo when not root), or when apt-get fails for
# any reason (no network, no rights, no such package), nothing more can be
# installed: a missing required package stops here with what to install, a
# missing gfortran only leaves its test out.
cannot_install() {
  if [ -n "$need" ]; then
    echo "Missing:$need. Install it (Debian, as root: apt-get install$need) and try again." >&2
    exit 1
  fi
  echo "Note: gfortran could not be installed, so the test that uses it is skipped."
  exit 0
}

as_root=""
[ "$(id -u)" = 0 ] || as_root="sudo"
if { [ -n "$as_root" ] && ! command -v sudo >/dev/null 2>&1; } ||
   ! command -v apt-get >/dev/null 2>&1; then
  cannot_install
fi

echo "Installing:$need$optional"
$as_root apt-get update || cannot_install
if [ -n "$need" ]; then
  $as_root apt-get install -y $need || cannot_install
  need=""
fi
[ -z "$optional" ] || $as_root apt-get install -y $optional || cannot_install
