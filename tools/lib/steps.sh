# What the long scripts of tools/ print while they work, read with
# ". tools/lib/steps.sh": one line per step, the lines of a build kept in a
# log that the step names, and on a failure what says why. Messages begin
# with the name of the script that was run.

# Names a step on one line of standard error, before it begins.
step() {
  echo "== $*" >&2
}

# Copies its input to its output line by line, and for a build's progress
# lines ("[ 45%] Building ...", "[ 46%] Linking ...") says on standard error,
# as the build goes, each tenth of the build it has reached ("   40% built"):
# a line a tenth, also into a file or a pipe. A build with nothing to do
# says nothing.
show_progress() {
  progress_shown=0
  while IFS= read -r progress_line || [ -n "$progress_line" ]; do
    printf '%s\n' "$progress_line"
    # The build's percentage, three characters right-aligned.
    case "$progress_line" in
      \[[\ 0-9][\ 0-9][0-9]%\]\ Building\ * | \[[\ 0-9][\ 0-9][0-9]%\]\ Linking\ *) ;;
      *) continue ;;
    esac
    progress_percent=${progress_line%%"%]"*}
    progress_tenth=$((${progress_percent#"["} / 10))
    [ "$progress_tenth" -gt "$progress_shown" ] || continue
    progress_shown=$progress_tenth
    echo "   $((progress_tenth * 10))% built" >&2
  done
}

# Runs the command (the words after LOG) with its lines added to the file
# LOG, a build's progress shown as it goes (show_progress). When it fails,
# shows on standard error the last of the lines it added that say why (a
# build's progress lines left out) and where the rest is, and returns the
# command's exit code.
run_logged() {
  step_log=$1
  shift
  step_start=$(($(wc -l < "$step_log") + 1))
  # The command's exit code comes out on descriptor 3, its lines through the
  # progress into the log.
  step_status=$({ {
    step_code=0
    "$@" 2>&1 3>&- || step_code=$?
    echo "$step_code" >&3
  } | show_progress >> "$step_log" 3>&-; } 3>&1)
  [ "$step_status" != 0 ] || return 0
  tail -n "+$step_start" "$step_log" | grep -v '^\[ *[0-9]*%\] ' | tail -n 40 >&2
  echo "${0##*/}: that step failed (exit code $step_status); its whole output is in $step_log" >&2
  return "$step_status"
}

# Runs the test binary PROGRAM once in shuffled order, with SEED (0: one
# from the clock), its output in shuffled.log of the current folder. Prints
# the seed and the count of tests passed; when a test fails, its lines (and
# those of any other kind of report that the pattern EXTRA matches) and the
# seed that repeats the order (--gtest_shuffle --gtest_random_seed=N), and
# returns 1.
shuffled_run() {
  if ! "$1" --gtest_shuffle --gtest_random_seed="$2" > shuffled.log 2>&1; then
    grep -E -A20 "Failure|FAILED${3:+|$3}" shuffled.log | head -200
    grep 'Randomizing' shuffled.log
    return 1
  fi
  echo "Shuffled run: $(grep 'Randomizing' shuffled.log | sed 's/^Note: //') $(grep 'PASSED' shuffled.log)"
}
