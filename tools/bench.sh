#!/bin/sh
# A benchmark, not a test: writes the sample run into a scratch folder, then
# five times in turn runs the program on it and copies the run's input and
# output files into a fresh folder (the least a run over those files could
# cost). It prints each pair of times, the median of each column and the
# ratio of the medians; taking the pairs in turn keeps a busy machine's
# swings out of the ratio. Options go to the sample writer as with
# tools/run_sample.sh; they follow the default sizes
# --zones 140 --wares 65 --primaries 8, so any of them can be changed.
# Where /usr/bin/time is at hand, each pair also shows the run's page faults
# and peak memory. Fails when a run fails.
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/timing.sh"
. "$(dirname "$0")/lib/cleanup.sh"
usage() {
  echo "usage: sh tools/bench.sh [options]"
  echo "Times five runs of the program on the sample (--zones 140 --wares 65 --primaries 8)"
  echo "against copies of its files. Each pair shows a run's time and its \"copy\": the time cp"
  echo "takes to copy the run's input and output files into a fresh folder, the least any run"
  echo "over them could cost. Then the medians, and the \"ratio\" of the median run to the"
  echo "median copy (how many times as long as the copy a run takes)."
  echo "Options (the sample writer's, as sh tools/run_sample.sh --help lists them):"
  echo "$sample_options"
  echo "JOBS=N sets the number of compilers run at once."
}
refuse() { echo "bench.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
# The option names are checked before anything is built; the sample writer
# checks their values.
check_sample_options "$@"
jobs_wanted >/dev/null || exit 2
cd "$(dirname "$0")/.."
sh tools/build.sh rudmoka axfiles
root=$(pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rudmoka-bench.XXXXXX")
cleanup_on_end 'rm -rf "$scratch"'
mkdir "$scratch/run"
# (The writer's list of the files it wrote names this scratch folder.)
zones=140 wares=65 primaries=8
option=""
for arg in "$@"; do
  case "$option" in --zones) zones=$arg ;; --wares) wares=$arg ;; --primaries) primaries=$arg ;; esac
  option=$arg
done
"$root/build/tools/axfiles/axfiles" --out "$scratch/run" --zones "$zones" --wares "$wares" \
  --primaries "$primaries" "$@" >/dev/null
echo "The sample: $zones zones, $wares wares, $primaries primary factors${*:+ ($*)}"

pairs=5

# Where /usr/bin/time is at hand, each run's page faults and peak memory
# are kept beside its time.
timed=""
[ -x /usr/bin/time ] && timed="/usr/bin/time -o $scratch/usage -f %R_faults,_peak_%M_KiB"

run_once() {
  start=$(now)
  if ! (cd "$scratch/run" && $timed "$root/build/rudmoka" -cmf sample.cmf >run.out 2>&1); then
    tail -n 20 "$scratch/run/run.out"
    echo "bench: the run failed" >&2
    exit 1
  fi
  end=$(now)
  awk "BEGIN { print $end - $start }"
}

copy_once() {
  rm -rf "$scratch/copy"
  mkdir "$scratch/copy"
  start=$(now)
  cp -p "$scratch/run/"* "$scratch/copy/"
  end=$(now)
  awk "BEGIN { print $end - $start }"
}

# The first run writes the output files, so that every copy moves the same files.
run_once >/dev/null
echo "Each pair: a run of the program on the sample, and a copy (cp) of that run's input and"
echo "output files into a fresh folder, the least any run over them could cost."
[ -z "$timed" ] || {
  echo "Beside a run's time: its faults, the pages of memory the system mapped for the run"
  echo "without reading the disk (mostly memory the run touched for the first time), and its"
  echo "peak KiB, the most memory it held at once."
}
: >"$scratch/times"
i=1
while [ "$i" -le "$pairs" ]; do
  run=$(run_once)
  copy=$(copy_once)
  usage=""
  [ -n "$timed" ] && usage=" ($(tr '_' ' ' <"$scratch/usage"))"
  printf 'pair %d: run %.3f s%s, copy %.3f s\n' "$i" "$run" "$usage" "$copy"
  echo "$run $copy" >>"$scratch/times"
  i=$((i + 1))
done

run=$(awk '{ print $1 }' "$scratch/times" | median)
copy=$(awk '{ print $2 }' "$scratch/times" | median)
awk "BEGIN { printf \"median run %.3f s\\nmedian copy %.3f s\\nratio %.1f (median run / median copy)\\n\", $run, $copy, $run / $copy }"
