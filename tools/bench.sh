#!/bin/sh
# A benchmark, not a test: writes the sample run into a scratch folder, runs
# the program on it and times the run, then times copying the run's input
# and output files into a fresh folder (the least a run over those files
# could cost) and prints the ratio of the two. Options go to the sample
# writer as with tools/run_sample.sh; they follow the default sizes
# --zones 140 --wares 65 --primaries 8, so any of them can be changed.
# Fails when the run fails.
set -e
cd "$(dirname "$0")/.."
sh tools/build.sh >/dev/null
root=$(pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rudmoka-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run" "$scratch/copy"
"$root/build/tools/axfiles/axfiles" --out "$scratch/run" --zones 140 --wares 65 --primaries 8 "$@"

now() { date +%s.%N; }

start=$(now)
if ! (cd "$scratch/run" && "$root/build/rudmoka" -cmf sample.cmf >run.out 2>&1); then
  tail -n 20 "$scratch/run/run.out"
  echo "bench: the run failed" >&2
  exit 1
fi
end=$(now)
run=$(awk "BEGIN { print $end - $start }")

start=$(now)
cp -p "$scratch/run/"* "$scratch/copy/"
end=$(now)
copy=$(awk "BEGIN { print $end - $start }")

awk "BEGIN { printf \"run %.3f s\\ncopy %.3f s\\nratio %.1f\\n\", $run, $copy, $run / $copy }"
