#!/bin/sh
# tools/run_tests.sh as a user meets it: a copy of the script runs in a
# scratch tree where tools/setup.sh finds everything installed, tools/build.sh
# is a stand-in that writes a build's lines (and can fail), ctest on PATH is a
# stand-in that notes its call (and can fail), and the test binary is a
# stand-in that passes, or fails in the order of one seed. Each step is named
# on a line of standard error before it begins; the build's lines are kept in
# build/build.log, and a failure shows what says why and keeps its exit code.
# Usage: sh tests/tools/run_tests_test.sh
. "$(dirname "$0")/script_test_support.sh"
copy_script run_tests.sh
mkdir -p "$tree/build/tests" "$work/bin"
cat > "$tree/tools/build.sh" <<EOF
#!/bin/sh
echo "[  4%] Building CXX object first.o"
echo "[ 13%] Building CXX object second.o"
echo "[ 19%] Building CXX object third.o"
echo "[ 50%] Building CXX object everything.o"
echo "[100%] Linking CXX executable everything"
echo "[100%] Built target everything"
echo "[build stand-in] building"
if [ -e "$work/broken" ]; then echo "[build stand-in] failed" >&2; exit 3; fi
EOF
cat > "$work/bin/ctest" <<EOF
#!/bin/sh
echo "ctest \$*" >> "$work/calls"
echo "100% tests passed"
if [ -e "$work/ctest-fails" ]; then exit 8; fi
EOF
# The seed from the clock comes out as 4242.
cat > "$tree/build/tests/rudmoka_tests" <<EOF
#!/bin/sh
seed=\${2#--gtest_random_seed=}
[ "\$seed" != 0 ] || seed=4242
echo "shuffled \$seed" >> "$work/calls"
echo "Note: Randomizing tests' orders with a seed of \$seed ."
echo "[ RUN      ] Stand.In"
if [ "\$seed" = "\$(cat "$work/failing-seed" 2>/dev/null)" ]; then
  echo "stand_in.cc:1: Failure"
  echo "[  FAILED  ] Stand.In"
  exit 1
fi
echo "[  PASSED  ] 3 tests."
EOF
chmod +x "$work/bin/ctest" "$tree/build/tests/rudmoka_tests"

# Runs the script with JOBS=2; the exit code is in $code.
run() {
  : > "$work/calls"
  (cd "$tree" && JOBS=2 PATH="$work/bin:$PATH" sh tools/run_tests.sh > "$work/out" 2> "$work/err")
  code=$?
}

build_step="== Building the program, the tools and the tests (log: build/build.log) ...
   10% built
   50% built
   100% built"
steps="$build_step
== Running the tests through CTest ...
== Shuffled run 1 of 4 (seed 1) ...
== Shuffled run 2 of 4 (seed 6) ...
== Shuffled run 3 of 4 (seed 42) ...
== Shuffled run 4 of 4 (a seed from the clock) ..."
passed() { echo "Shuffled run: Randomizing tests' orders with a seed of $1 . [  PASSED  ] 3 tests."; }

# Every step passes: a line per step, and for the build a line per tenth it
# reached (its progress lines at 4% to 19%, 50% and 100%), its lines in its
# log only.
run
{ [ "$code" = 0 ] && [ "$(cat "$work/err")" = "$steps" ] &&
  [ "$(cat "$work/out")" = "100% tests passed
$(passed 1)
$(passed 6)
$(passed 42)
$(passed 4242)" ] &&
  [ "$(cat "$tree/build/build.log")" = "[  4%] Building CXX object first.o
[ 13%] Building CXX object second.o
[ 19%] Building CXX object third.o
[ 50%] Building CXX object everything.o
[100%] Linking CXX executable everything
[100%] Built target everything
[build stand-in] building" ] &&
  grep -q '^ctest .*-j 2 ' "$work/calls"; } ||
  fail "every step passes: exit $code (want 0, a line per step, the build's lines in build/build.log)"

# A failed build: the end of its lines less the progress, where the log is,
# its exit code; nothing is tested.
touch "$work/broken"
run
{ [ "$code" = 3 ] && [ "$(cat "$work/err")" = "$build_step
[build stand-in] building
[build stand-in] failed
run_tests.sh: that step failed (exit code 3); its whole output is in build/build.log" ] &&
  [ ! -s "$work/calls" ]; } ||
  fail "a failed build: exit $code (want 3, the end of the build's lines, nothing tested)"
rm "$work/broken"

# CTest fails: its exit code, no shuffled run.
touch "$work/ctest-fails"
run
{ [ "$code" = 8 ] && [ "$(cat "$work/err")" = "$(echo "$steps" | sed -n 1,5p)" ] &&
  ! grep -q shuffled "$work/calls"; } ||
  fail "CTest fails: exit $code (want 8, no shuffled run)"
rm "$work/ctest-fails"

# The third shuffled run fails: its failure and the seed that repeats it,
# exit 1, no fourth run.
echo 42 > "$work/failing-seed"
run
{ [ "$code" = 1 ] && [ "$(cat "$work/err")" = "$(echo "$steps" | sed -n 1,8p)" ] &&
  [ "$(cat "$work/out")" = "100% tests passed
$(passed 1)
$(passed 6)
stand_in.cc:1: Failure
[  FAILED  ] Stand.In
Note: Randomizing tests' orders with a seed of 42 ." ] &&
  ! grep -q 'shuffled 4242' "$work/calls"; } ||
  fail "the third shuffled run fails: exit $code (want 1, the failure and its seed)"

[ "$failures" = 0 ] || exit 1
echo "run_tests_test: all cases passed"
