#!/bin/sh
# tools/setup.sh on a machine where apt-get cannot install: each case runs it
# with a PATH of its own, where cmake or gfortran may be left out and
# apt-get (and sudo) are stand-ins that fail at the given step, and checks
# the exit code, the messages and the apt-get calls made.
# Usage: sh tests/tools/setup_test.sh   (exit 77: skipped)
setup="$(cd "$(dirname "$0")/../.." && pwd)/tools/setup.sh"
if [ ! -f /usr/include/gtest/gtest.h ]; then
  echo "skipped: GoogleTest's header is not where tools/setup.sh looks for it"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Writes the stand-ins into $work/bin: every tool setup.sh looks for, less those
# named in $1; apt-get fails when a word of its call is named in $2 (update,
# install, a package), and sudo refuses to run anything when $2 names sudo;
# id -u answers $3.
machine() {
  rm -rf "$work/bin" "$work/calls"
  mkdir "$work/bin"
  # setup.sh only asks whether a tool is there.
  for tool in cmake make g++ gfortran; do
    case " $1 " in
      *" $tool "*) ;;
      *) printf '#!/bin/sh\n' > "$work/bin/$tool"; chmod +x "$work/bin/$tool" ;;
    esac
  done
  cat > "$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >> "$work/calls"
for word in "\$@"; do
  case " $2 " in
    *" \$word "*) echo "E: stand-in apt-get fails at \$word" >&2; exit 100 ;;
  esac
done
EOF
  cat > "$work/bin/sudo" <<EOF
#!/bin/sh
case " $2 " in
  *" sudo "*) echo "sudo: a password is required" >&2; exit 1 ;;
esac
"\$@"
EOF
  printf '#!/bin/sh\necho %s\n' "$3" > "$work/bin/id"
  chmod +x "$work/bin/apt-get" "$work/bin/sudo" "$work/bin/id"
}

# One case: name, tools left out, failing steps, uid, the exit code wanted,
# the last line wanted on the terminal (both streams), the apt-get calls
# wanted (joined by "|") and setup's option (default --tests).
check() {
  machine "$2" "$3" "$4"
  PATH="$work/bin" /bin/sh "$setup" "${8:---tests}" > "$work/out" 2>&1
  code=$?
  last=$(tail -n 1 "$work/out")
  calls=$(paste -s -d '|' "$work/calls" 2>/dev/null)
  if [ "$code" != "$5" ] || [ "$last" != "$6" ] || [ "$calls" != "$7" ]; then
    echo "FAILED: $1: exit $code (want $5), calls '$calls' (want '$7'), output:"
    cat "$work/out"
    failures=$((failures + 1))
  fi
}

skipped="Note: gfortran could not be installed, so the test that uses it is skipped."
missing="Missing: cmake. Install it (Debian, as root: apt-get install cmake) and try again."
installs="apt-get update|apt-get install -y cmake|apt-get install -y gfortran"
check "nothing missing" "" "" 0 0 "" ""
check "gfortran, update fails" "gfortran" "update" 0 0 "$skipped" "apt-get update"
check "gfortran, install fails" "gfortran" "install" 0 0 "$skipped" \
  "apt-get update|apt-get install -y gfortran"
check "gfortran, no rights" "gfortran" "sudo" 1000 0 "$skipped" ""
check "cmake and gfortran, update fails" "cmake gfortran" "update" 0 1 "$missing" \
  "apt-get update"
check "cmake and gfortran, install fails" "cmake gfortran" "install" 0 1 "$missing" \
  "apt-get update|apt-get install -y cmake"
check "cmake and gfortran, both fail" "cmake gfortran" "update install" 0 1 "$missing" \
  "apt-get update"
check "cmake and gfortran, no rights" "cmake gfortran" "sudo" 1000 1 "$missing" ""
check "cmake and gfortran, gfortran fails" "cmake gfortran" "gfortran" 0 0 "$skipped" "$installs"
check "cmake and gfortran, apt-get works" "cmake gfortran" "" 1000 0 \
  "Installing: cmake gfortran" "$installs"
# The fuzz targets' compiler (the stand-ins hold no clang++); gfortran is
# not theirs to install.
check "clang for fuzzing" "gfortran" "" 0 0 "Installing: clang" \
  "apt-get update|apt-get install -y clang" --fuzz
[ "$failures" = 0 ] || exit 1
echo "setup_test: all cases passed"
