#!/bin/sh
# A benchmark, not a test: the cost of many transfers into one new file.
# Writes the sample into a scratch folder, has the program write a Header
# Array file of 2000 arrays (one xwrite each), then five times in turn runs
# the sample with 1000 and with 2000 xtransfer statements, each copying one
# of those arrays into the same new file. Each transfer finishes that file
# (its headers are checked for duplicates), so the pair shows whether the
# cost grows with the number of transfers or with its square: it prints each
# pair of times, the median of each column and their ratio (about 2 when the
# cost is linear, about 4 when it is quadratic). Where /usr/bin/time is at
# hand, each run's peak memory is shown too. Fails when a run fails.
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/timing.sh"
usage() {
  echo "usage: sh tools/transfer_bench.sh"
  echo "Times five pairs of runs of the sample with 1000 and 2000 xtransfer statements into"
  echo "one new file, then the median of each column and the ratio of the medians (2000 / 1000)."
  echo "JOBS=N sets the number of compilers run at once; RUDMOKA=PATH times that program"
  echo "instead of the one built here (an earlier build, to compare)."
}
refuse() { echo "transfer_bench.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
[ $# -eq 0 ] || refuse "unknown option $1"
jobs_wanted >/dev/null || exit 2
program=${RUDMOKA:-}
case "$program" in "" | /*) ;; *) program=$(pwd)/$program ;; esac
cd "$(dirname "$0")/.."
sh tools/build.sh rudmoka axfiles
root=$(pwd)
[ -n "$program" ] || program=$root/build/rudmoka
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rudmoka-transfer-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/run"
"$root/build/tools/axfiles/axfiles" --out "$scratch/run" >/dev/null

# The headers A000 to A999, then B000 to B999.
header() {
  if [ "$1" -lt 1000 ]; then printf 'A%03d' "$1"; else printf 'B%03d' $(($1 - 1000)); fi
}

# The file the transfers copy from: SAVINGS written 2000 times.
{
  cat "$scratch/run/sample.cmf"
  echo 'xfile (new) src "src.har" ;'
  k=0
  while [ "$k" -lt 2000 ]; do
    echo "xwrite (all,z,ZONE) SAVINGS(z) to file src header \"$(header "$k")\" ;"
    k=$((k + 1))
  done
} >"$scratch/run/src.cmf"
if ! (cd "$scratch/run" && "$program" -cmf src.cmf -los src.log >src.out 2>&1); then
  tail -n 20 "$scratch/run/src.out"
  echo "transfer_bench: the run writing the arrays failed" >&2
  exit 1
fi

# transfers.N.cmf: the sample, then N transfers from src.har into copy.har.
for n in 1000 2000; do
  {
    cat "$scratch/run/sample.cmf"
    echo 'xfile (old) src "src.har" ;'
    echo 'xfile (new) copy "copy.har" ;'
    k=0
    while [ "$k" -lt "$n" ]; do
      echo "xtransfer \"$(header "$k")\" from file src to file copy ;"
      k=$((k + 1))
    done
  } >"$scratch/run/transfers.$n.cmf"
done

pairs=5
timed=""
[ -x /usr/bin/time ] && timed="/usr/bin/time -o $scratch/usage -f %M"

# Runs the sample with N transfers; prints its time in seconds (and its peak KiB).
run_once() {
  start=$(now)
  if ! (cd "$scratch/run" && $timed "$program" -cmf "transfers.$1.cmf" -los run.log \
    >run.out 2>&1); then
    tail -n 20 "$scratch/run/run.out"
    echo "transfer_bench: the run with $1 transfers failed" >&2
    exit 1
  fi
  end=$(now)
  peak=""
  [ -n "$timed" ] && peak=" (peak $(cat "$scratch/usage") KiB)"
  awk "BEGIN { printf \"%.3f s%s\", $end - $start, \"$peak\" }"
}

echo "Each pair: a run of the sample with 1000 transfers into one new file, then one with 2000."
: >"$scratch/times"
i=1
while [ "$i" -le "$pairs" ]; do
  small=$(run_once 1000)
  large=$(run_once 2000)
  printf 'pair %d: 1000 transfers %s, 2000 transfers %s\n' "$i" "$small" "$large"
  echo "${small%% *} ${large%% *}" >>"$scratch/times"
  i=$((i + 1))
done

small=$(awk '{ print $1 }' "$scratch/times" | median)
large=$(awk '{ print $2 }' "$scratch/times" | median)
awk "BEGIN { printf \"median 1000 transfers %.3f s\\nmedian 2000 transfers %.3f s\\nratio %.1f (2000 / 1000)\\n\", $small, $large, $large / $small }"
