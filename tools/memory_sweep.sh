#!/bin/sh
# A sweep, not a test: runs the sample (2 zones, 2 wares, 2 primary factors)
# once for every allocation in a range, that allocation failing (the
# allocation preload of the tests, tests/support/alloc_fail_preload.cc),
# and checks what each run that ended for want of memory says and leaves
# (on its terminal and in the LOG it names last, where a silent run's lines are):
# exit code 0 or 1; after 1, "(E-Insufficient memory)" and "(The program
# terminated with an error.)" on the terminal, every file the run made that
# is left named for what it is (retained, left, incomplete, the LOG that
# holds its lines, the stored inputs) unless it is an output as whole as a
# sound run's (written and closed before the end began), a LOG or Report said opened and not
# left said so ("No file ... is left"), a Report that ends with "Status
# = error" and "Error = E-...", and no other cause given for the failure (a
# unit "already connected"). An old version put under an output's name
# first (--old) that the run changed is the run's file, and named so. It
# prints each run that holds otherwise and the number of runs; it fails when
# one does. The suite tries the moments
# that once failed (tests/rudmoka/memory_at_any_moment_run_test.cc); this
# tries them all, which takes about a second a run.
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/cleanup.sh"
usage() {
  echo "usage: sh tools/memory_sweep.sh [--args 'WORDS'] [--from MOMENT] [--first K] [--last K]"
  echo "                                [--every N] [--for-good] [--old NAME ...] [--answers 'TEXT']"
  echo "Runs rudmoka WORDS (default: -sti a.sti -log run.log; a.sti asks for the Report run.rpt"
  echo "and takes sample.cmf, run.cmf is sample.cmf with 'log file = run.log ;') on the sample"
  echo "once for every Nth allocation from K to K (default: all of a sound run), counted from"
  echo "MOMENT (open:END, new:END, rename:END or line:TEXT; default: the start), that one"
  echo "failing and memory had again after it, or never again (--for-good); --old NAME puts"
  echo "an old version under NAME first (given again, under each name); --answers TEXT writes"
  echo "TEXT (printf's escapes taken) to run.sti, for a prompted run (--args '-sti run.sti')."
  echo "Needs build/rudmoka, build/tools/axfiles/axfiles and"
  echo "build/tests/liballoc_fail_preload.so (sh tools/build.sh builds them)."
  echo "JOBS=N sets the number of runs at once."
}
refuse() { echo "memory_sweep.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
args="-sti a.sti -log run.log" from="" first=0 last="" every=1 spared=1000000000 old="" answers=""
while [ $# -gt 0 ]; do
  case "$1" in
    --for-good) spared=0; shift; continue ;;
    --args | --from | --first | --last | --every | --old | --answers) [ $# -ge 2 ] || refuse "missing value after $1" ;;
    *) refuse "unknown option $1" ;;
  esac
  case "$1" in
    --args) args=$2 ;;
    --from) from=$2 ;;
    --first) first=$2 ;;
    --last) last=$2 ;;
    --every) every=$2 ;;
    --old) old="$old $2" ;;
    --answers) answers=$2 ;;
  esac
  shift 2
done
for number in "$first" "$last" "$every"; do
  case "$number" in *[!0-9]*) refuse "not a whole number: $number" ;; esac
done
[ "$every" != 0 ] || refuse "--every takes a whole number from 1"
jobs=$(jobs_wanted) || exit 2
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build/rudmoka preload=$root/build/tests/liballoc_fail_preload.so axfiles=$root/build/tools/axfiles/axfiles
for built in "$program" "$preload" "$axfiles"; do
  [ -e "$built" ] || { echo "memory_sweep.sh: $built is not built (sh tools/build.sh)" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/memory_sweep.XXXXXX")
cleanup_on_end 'rm -rf "$work"'
"$axfiles" --out "$work/sample" --zones 2 --wares 2 --primaries 2 > /dev/null
printf 'rpt\nrun.rpt\ncmf\nsample.cmf\n' > "$work/sample/a.sti"
[ -z "$answers" ] || printf "$answers" > "$work/sample/run.sti"
{ cat "$work/sample/sample.cmf"; echo "log file = run.log ;"; } > "$work/sample/run.cmf"
# A sound run beside: its allocations, and its outputs, whole.
cp -R "$work/sample" "$work/sound"
for name in $old; do echo "the old version" > "$work/sound/$name"; done
(cd "$work/sound" && RUD_ALLOCATIONS_COUNT="$work/count" LD_PRELOAD="$preload" \
  "$program" $args > /dev/null 2>&1 < /dev/null) || true
[ -n "$last" ] || last=$(cat "$work/count")

# One run with allocation $8 failing, in a folder of its own; what does not hold is printed.
cat > "$work/one.sh" <<'EOF'
work=$1 program=$2 preload=$3 from=$4 spared=$5 old=$6 args=$7 k=$8
run="$work/run$k"
cp -R "$work/sample" "$run"
cd "$run"
for name in $old; do echo "the old version" > "$name"; done
ls > "$work/before$k"
env LD_PRELOAD="$preload" RUD_ALLOCATIONS_LEFT="$k" RUD_ALLOCATIONS_SPARED="$spared" \
  ${from:+RUD_ALLOCATIONS_FROM="$from"} "$program" $args > "$work/out$k" 2>&1 < /dev/null && code=0 || code=$?
out="$work/out$k"
# What the run said: its terminal, and the LOG it names last (a silent run's lines are there).
seen="$work/seen$k"
cp "$out" "$seen"
log=$(sed -n "s/.*(Output has also been written to log file '\(.*\)'\.)/\1/p" "$out" | tail -n 1)
[ -n "$log" ] && [ -f "$log" ] && cat -- "$log" >> "$seen"
say() { echo "allocation $k: $1"; }
case "$code" in 0) ;; 1)
  grep -q "(E-Insufficient memory)" "$seen" || say "no (E-Insufficient memory) line"
  grep -q "already connected to this unit" "$seen" && say "a connected unit given as a cause"
  [ "$(grep -e "(The program terminated with an error.)" -e "(The program has completed without error.)" "$out" | tail -n 1)" = \
    " (The program terminated with an error.)" ] || say "the last result line is not the failure's"
  for name in *; do
    # A file there before is the run's only where it was an old version the run changed.
    if grep -qx -- "$name" "$work/before$k"; then
      case " $old " in *" $name "*) [ "$(cat -- "$name")" = "the old version" ] && continue ;; *) continue ;; esac
    fi
    if [ "$name" = run.rpt ]; then
      [ "$(tail -n 2 run.rpt | head -n 1)" = "Status = error" ] && tail -n 1 run.rpt | grep -q '^Error = E-' ||
        say "run.rpt does not end with its Status and Error lines"
      continue
    fi
    # An output written whole and closed before the run's end began is finished: no line names it.
    [ -f "$work/sound/$name" ] && [ "$(wc -c < "$name")" = "$(wc -c < "$work/sound/$name")" ] && continue
    grep -F -- "'$name'" "$seen" | grep -q -e "Retained (possibly incomplete)" -e "is left" -e "is incomplete" \
      -e "Output has also been written to log file" -e "LOG of this run is in file" \
      -e "Report of this run is in file" -e "Inputs are stored on file" || say "$name is left unnamed"
  done
  for name in run.log run.rpt; do
    if grep -q -F "(Opened new file '$name'.)" "$seen" && [ ! -e "$name" ] && ! grep -q -F "(No file '$name' is left" "$seen"; then
      say "$name was said opened and is gone unsaid"
    fi
  done ;;
*) say "exit code $code" ;;
esac
cd "$work"
rm -rf "$run" "$work/before$k" "$out" "$seen"
EOF
echo "== Running rudmoka $args with allocation $first to $last (every $every)${from:+ from $from} failing$([ "$spared" = 0 ] && echo ', for good') ($jobs at once)" >&2
seq "$first" "$every" "$last" |
  xargs -P "$jobs" -n 1 sh "$work/one.sh" "$work" "$program" "$preload" "$from" "$spared" "$old" "$args" |
  tee "$work/faults"
runs=$(seq "$first" "$every" "$last" | wc -l)
faults=$(cut -d: -f1 "$work/faults" | sort -u | wc -l)
echo "$runs runs, $faults with a fault"
[ "$faults" = 0 ]
