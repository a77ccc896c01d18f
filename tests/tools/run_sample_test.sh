#!/bin/sh
# tools/run_sample.sh as a user meets it, on the built sample writer: a copy
# of the script runs in a scratch tree beside an old sample-run/, where
# tools/setup.sh finds everything installed, tools/build.sh is a stand-in
# that notes the targets asked for and names them on its output, as a build
# writes its lines (and can fail, for the program send a signal to the
# script's process group, as Ctrl-C does, or for the writer wait until the
# reader of the script's output has stopped), and the program is a stand-in
# that says where it ran. --help lists the options and builds nothing; option
# names are refused before anything is built; values, by the writer, before
# the program is built. The builds' lines go to
# build/build.log: each build shows its progress as a line a tenth, and only
# the end of a failed build, less its progress lines, is shown.
# Usage: sh tests/tools/run_sample_test.sh AXFILES   (the built sample writer)
. "$(dirname "$0")/script_test_support.sh"
copy_script run_sample.sh
mkdir -p "$tree/build/tools/axfiles" "$tree/sample-run"
ln -s "$1" "$tree/build/tools/axfiles/axfiles"
cat > "$tree/tools/build.sh" <<EOF
#!/bin/sh
echo "\$*" >> "$work/built"
echo "[ 50%] Building CXX object \$*.o"
echo "[build stand-in] \$*"
if [ "\$(cat "$work/broken" 2>/dev/null)" = "\$*" ]; then echo "[build stand-in] failed" >&2; exit 3; fi
if [ "\$*" = rudmoka ] && [ -s "$work/signal" ]; then kill -\$(cat "$work/signal") 0; fi
if [ "\$*" = axfiles ] && [ -p "$work/closed" ]; then
  timeout 60 sh -c 'read -r reader < "\$1"' sh "$work/closed" || true
fi
EOF
printf '#!/bin/sh\necho "rudmoka $* in ${PWD##*/}"\n' > "$tree/build/rudmoka"
chmod +x "$tree/build/rudmoka"

# Runs the script with the given options in its own process group; the exit
# code is in $code.
run() {
  rm -f "$work/built"
  echo "old sample" > "$tree/sample-run/mine"
  # (The subshell waits for it, and its note of a signal that ended the
  # script goes to /dev/null.)
  (cd "$tree" && setsid sh tools/run_sample.sh "$@" > "$work/out" 2> "$work/err"; exit $?) \
    2> /dev/null
  code=$?
}

# The scratch tree holds the old sample-run/ as it was, and nothing new.
untouched() {
  [ "$(ls "$tree")" = "$(printf 'build\nsample-run\ntools')" ] &&
    [ "$(ls "$tree/sample-run")" = mine ] && [ "$(cat "$tree/sample-run/mine")" = "old sample" ]
}

# The option list: the writer's options and sizes, less those the script sets.
lists_options() {
  grep -q '^  --zones N ' "$1" && grep -q '^  --aux-variant NAME ' "$1" &&
    grep -q '^Sizes: at least 1 zone, 0 wares and 2 primary factors; at most 9999$' "$1" &&
    grep -q '^elements in a set\.$' "$1" &&
    ! grep -q -e '^  --out ' -e '^  --only ' -e '^  --replace ' "$1"
}

# Help, with the sample writer built and without it (its names only): on
# standard output, nothing on standard error, nothing built, no build log.
. "$tools/lib/checks.sh"
for writer in built missing; do
  [ "$writer" = built ] || mv "$tree/build/tools/axfiles/axfiles" "$work/axfiles"
  run --help
  { [ "$code" = 0 ] && [ "$(head -n 1 "$work/out")" = "usage: sh tools/run_sample.sh [options]" ] &&
    if [ "$writer" = built ]; then lists_options "$work/out"
    else grep -q -x -F "Options: $sample_options" "$work/out"; fi &&
    [ ! -s "$work/err" ] && [ ! -e "$work/built" ] && [ ! -e "$tree/build/build.log" ] &&
    untouched; } ||
    fail "--help, writer $writer: exit $code (want 0, the options, nothing built," \
      "sample-run/ as it was)"
done
mv "$work/axfiles" "$tree/build/tools/axfiles/axfiles"
# --help after other options is help all the same.
run --zones 5 --help
{ [ "$code" = 0 ] && lists_options "$work/out" && [ ! -s "$work/err" ] && [ ! -e "$work/built" ] &&
  untouched; } ||
  fail "--zones 5 --help: exit $code (want 0, the options, nothing built, sample-run/ as it was)"

# The names the script checks before the build are the writer's options.
names=$("$1" --help | sed -n 's/^  \(--[a-z-]*\)\( [A-Z][A-Z]*\)\{0,1\} .*/\1\2/p' |
  grep -v -e '^--out ' -e '^--only ' -e '^--replace$' | paste -s -d ' ')
[ "$names" = "$sample_options" ] ||
  { echo "FAILED: the writer's options are '$names', the script checks '$sample_options'"; exit 1; }

# A refusal: the script's reason and the writer's options and the sizes it
# takes on standard error, nothing on standard output (the writer's build
# lines neither). A name is answered before anything is built; a value once
# the writer is built (named on a line of its own before it, its progress on
# the next), before the program is built.
refusal() {
  run $1
  if [ -z "$3" ]; then
    reason=$(head -n 1 "$work/err")
    [ ! -e "$work/built" ] || reason=""
  else
    reason=$(sed -n 3p "$work/err")
    { [ "$(cat "$work/built")" = axfiles ] && [ "$(sed -n 2p "$work/err")" = "   50% built" ]; } ||
      reason=""
  fi
  lists_options "$work/err" || reason=""
  { [ "$code" = 2 ] && [ "$reason" = "run_sample.sh: $2" ] && [ ! -s "$work/out" ] &&
    untouched; } ||
    fail "$1: exit $code (want 2, the reason, the options, nothing on standard output," \
      "${3:-nothing} built, sample-run/ as it was)"
}
refusal "--zones 5 --zone 5" "unknown option --zone"
# With a sample-run.old/ that a killed run left beside sample-run/: it is
# deleted, not moved into sample-run/.
mkdir "$tree/sample-run.old"
echo "older sample" > "$tree/sample-run.old/mine"
refusal "--zones 0" "need at least 1 zone, 0 wares and 2 primary factors" axfiles
refusal "--zones 10000" "at most 9999 elements per set" axfiles
refusal "--only cmf" "--only is not an option here: the whole sample is written into sample-run/"

# A failed build, of the writer or of the program: the step lines, the end of
# that build's lines in the log without the progress lines, where the log is, and the build's exit
# code; the program is not run.
for target in axfiles rudmoka; do
  echo "$target" > "$work/broken"
  run --zones 2
  steps="== Building the sample writer build/tools/axfiles/axfiles (log: build/build.log) ...
   50% built"
  [ "$target" = axfiles ] ||
    steps="$steps
== Building the program build/rudmoka (log: build/build.log) ...
   50% built"
  { [ "$code" = 3 ] && [ ! -s "$work/out" ] &&
    [ "$(cat "$work/err")" = "$steps
[build stand-in] $target
[build stand-in] failed
run_sample.sh: that step failed (exit code 3); its whole output is in build/build.log" ] &&
    grep -q -x "\[ 50%\] Building CXX object $target.o" "$tree/build/build.log" &&
    untouched; } ||
    fail "a failed build of $target: exit $code (want 3, the end of its log on standard" \
      "error, sample-run/ as it was)"
done
rm "$work/broken"

# An interrupt while the program is built, the new sample written: the
# script exits as interrupted by that signal and leaves nothing behind.
for case in HUP:129 INT:130 TERM:143; do
  echo "${case%:*}" > "$work/signal"
  run --zones 2
  { [ "$code" = "${case#*:}" ] && untouched; } ||
    fail "${case%:*} in the build: exit $code (want ${case#*:}, sample-run/ as it was, nothing new)"
done
rm "$work/signal"

# A broken pipe: the script's standard error read by a command that takes
# its first two lines and stops reading, as head -n 2 does, while the sample
# writer is built (the stand-in build waits for that, a minute at most). The
# script's next line finds no reader: once the writer has written the new
# sample (the line of the program's build) or refused a value (its reason).
# SIGPIPE ends the script as it ends any process; where SIGPIPE is ignored,
# the failed write does. Either way nothing is left behind.
for pipe in default ignore; do
  for zones in 2 0; do
    rm -f "$work/built" "$work/code" "$work/closed"
    : > "$work/err"
    mkfifo "$work/closed"
    echo "old sample" > "$tree/sample-run/mine"
    { (cd "$tree" && env --$pipe-signal=PIPE sh tools/run_sample.sh --zones $zones 2>&1 \
        > "$work/out"; echo $? > "$work/code") 2> /dev/null; } |
      if IFS= read -r first && IFS= read -r second; then
        printf '%s\n%s\n' "$first" "$second" > "$work/err"
        exec <&-
        timeout 60 sh -c 'echo closed > "$1"' sh "$work/closed"
      fi
    rm "$work/closed"
    code=$(cat "$work/code")
    want=141
    [ $pipe = default ] || want="not 0"
    { [ "$(sed -n 2p "$work/err")" = "   50% built" ] && [ "$code" != 0 ] &&
      { [ $pipe = ignore ] || [ "$code" = 141 ]; } && untouched; } ||
      fail "--zones $zones, a broken pipe (SIGPIPE $pipe) in the writer's build: exit $code" \
        "(want $want, sample-run/ as it was, nothing new)"
  done
done

# The new sample takes the old one's place, and the program runs there; of
# the builds, only a line per step and their progress are shown, their lines
# are in the log.
run --zones 2
{ [ "$code" = 0 ] && [ "$(cat "$work/out")" = "rudmoka -cmf sample.cmf in sample-run" ] &&
  [ "$(cat "$work/err")" = "== Building the sample writer build/tools/axfiles/axfiles (log: build/build.log) ...
   50% built
== Building the program build/rudmoka (log: build/build.log) ...
   50% built
== Running rudmoka -cmf sample.cmf in sample-run/" ] &&
  [ "$(grep -c -e '^\[build stand-in\] axfiles$' -e '^\[build stand-in\] rudmoka$' \
    "$tree/build/build.log")" = 2 ] &&
  [ "$(ls "$tree")" = "$(printf 'build\nsample-run\ntools')" ] &&
  [ -f "$tree/sample-run/sample.cmf" ] && [ ! -e "$tree/sample-run/mine" ] &&
  [ "$(cat "$work/built")" = "$(printf 'axfiles\nrudmoka')" ]; } ||
  fail "--zones 2: exit $code (want 0, the new sample in sample-run/, the program run there)"

[ "$failures" = 0 ] || exit 1
echo "run_sample_test: all cases passed"
