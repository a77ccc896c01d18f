#!/bin/sh
# Every script of tools/ and the benchmark programs as a user asks them for
# help or mistypes an option: --help and -h print the usage on standard
# output and exit 0; a mistyped option prints it on standard error and exits
# 2, as do a few values refused before anything is built (a bad JOBS and an
# unknown target in one line that says what is taken). None of them
# builds or changes anything: the scripts run from a copy of
# tools/ in a scratch tree where cmake, ctest, make, the compilers, apt-get
# and sudo are stand-ins that note every call, and the tree (build/ and the
# temporary folder in it) must be as it was. tools/run_sample.sh lists the
# options of the sample writer built in the tree, and runs nothing else.
# Usage: sh tests/tools/script_help_test.sh AXFILES FORMULA_BENCH TEXTBENCH   (built programs)
for program in "$1" "$2" "$3"; do
  [ -x "$program" ] || { echo "not a program: $program"; exit 1; }
done
axfiles=$(realpath "$1") formula_bench=$(realpath "$2") textbench=$(realpath "$3")
. "$(dirname "$0")/script_test_support.sh"
mkdir -p "$tree/build/tools/axfiles" "$tree/tmp" "$work/bin"
cp -R "$tools"/*.sh "$tools"/lib "$tree/tools/"
ln -s "$axfiles" "$tree/build/tools/axfiles/axfiles"
for tool in cmake ctest make g++ clang++ gfortran apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# Every name in the tree with its size and time (a folder without its time,
# so that a file made and deleted again leaves no mark).
snapshot() {
  (cd "$tree" && find . \( -type d -printf '%p/\n' -o -printf '%p %s %T@\n' \) | LC_ALL=C sort)
}

# Runs the command (words of one string) with ARG in the scratch tree; the
# exit code is in $code. A run that does not end within 60 seconds fails.
run() {
  rm -f "$work/calls"
  : > "$work/calls"
  before=$(snapshot)
  (cd "$tree" && TMPDIR="$tree/tmp" PATH="$work/bin:$PATH" timeout 60 $1 "$2" \
    > "$work/out" 2> "$work/err" < /dev/null)
  code=$?
  changed=""
  [ "$(snapshot)" = "$before" ] || changed=yes
}

# Nothing built, installed or configured.
built_nothing() {
  [ ! -s "$work/calls" ]
}

# One row: the command, and (JOBS) whether its help names the variable that
# sets how many compilers run at once.
check() {
  run "$1" --help
  help=$(cat "$work/out")
  { [ "$code" = 0 ] && [ -z "$changed" ] && built_nothing && [ ! -s "$work/err" ] &&
    head -n 1 "$work/out" | grep -q '^usage: '; } ||
    fail "$1 --help: exit $code (want 0, the usage on standard output, nothing built or changed)"
  [ -z "$2" ] || grep -q "JOBS" "$work/out" || fail "$1 --help: JOBS is not named"
  run "$1" -h
  { [ "$code" = 0 ] && [ -z "$changed" ] && built_nothing && [ ! -s "$work/err" ] &&
    [ "$(cat "$work/out")" = "$help" ]; } ||
    fail "$1 -h: exit $code (want 0, what --help prints, nothing built or changed)"
  refused "$1" --zonez
}

# The command refuses ARG: exit 2, the usage on standard error, nothing built
# or changed.
refused() {
  run "$1" "$2"
  { [ "$code" = 2 ] && [ -z "$changed" ] && built_nothing && [ ! -s "$work/out" ] &&
    grep -q '^usage: ' "$work/err"; } ||
    fail "$1 $2: exit $code (want 2, the usage on standard error, nothing built or changed)"
}

check "sh tools/setup.sh"
check "sh tools/build.sh" JOBS
check "sh tools/run_tests.sh" JOBS
check "sh tools/run_sanitized.sh" JOBS
check "sh tools/run_fuzz.sh" JOBS
check "sh tools/bench.sh" JOBS
check "sh tools/transfer_bench.sh" JOBS
check "sh tools/layers.sh"
check "sh tools/run_sample.sh" JOBS
check "sh tools/memory_sweep.sh" JOBS
check "$formula_bench"
check "$textbench"
# tools/run_sample.sh lists what each of the sample writer's options does.
run "sh tools/run_sample.sh" --help
grep -q '^  --zones N .*number of zones' "$work/out" ||
  fail "sh tools/run_sample.sh --help: the sample writer's options are not listed"
# Values refused before anything is built: no seconds to fuzz for, and an
# option whose value is missing.
refused "sh tools/run_fuzz.sh" 0
refused "sh tools/run_fuzz.sh" 007
refused "sh tools/bench.sh" --zones
# Refused in one line that names what is taken (WANT), exit 2, nothing built
# or changed.
in_one_line() {
  run "$1" "$2"
  { [ "$code" = 2 ] && [ -z "$changed" ] && built_nothing && [ ! -s "$work/out" ] &&
    [ "$(wc -l < "$work/err")" = 1 ] && grep -q -F -- "$3" "$work/err"; } ||
    fail "$1 $2: exit $code (want 2, one line naming '$3', nothing built or changed)"
}
in_one_line "env JOBS=abc sh tools/build.sh" rudmoka "JOBS is a whole number from 1"
in_one_line "env JOBS=0 sh tools/build.sh" rudmoka "JOBS is a whole number from 1"
in_one_line "sh tools/build.sh" nosuchtarget \
  "the targets are rudmoka rudmoka_tests axfiles formula_bench textbench"
[ "$failures" = 0 ] || exit 1
echo "script_help_test: all cases passed"
