#!/bin/sh
# A benchmark, not a test: the cost of many statements of one kind in one
# Command file. Writes the sample (5 zones, 3 wares, 2 primary factors) into
# a scratch folder; for each kind asked for (all four when none is named) it
# writes two Command files, the sample's statements followed by a small and
# a large count of statements of that kind, and three times in turn runs the
# program on each:
#   headers    xwrite statements, each one more header into one new Header
#              Array file (2500 and 20000);
#   outputs    pairs of an xfile of a new text file and an xwrite to it
#              (1000 and 16000);
#   transfers  xtransfer statements, each copying one array of a file of
#              4000 into the same new file, which each transfer finishes
#              (1000 and 4000);
#   sets       xset statements of one element and as many xsubset
#              statements, then an xwrite of the last set to a Header Array
#              file and to the terminal (10000 and 40000; the run with 40000
#              is followed by one with 100000, whose sets are numbered past
#              99,999, checked for the last set's lines).
# For each kind it prints each pair of times, the median of each column,
# their ratio and the most that ratio may be when the cost grows in
# proportion to the count (5.5 for four times the count, 11 for eight times,
# 20 for sixteen times). A time is the processor's (user and system) where
# /usr/bin/time is at hand, which also gives each run's peak memory; else
# the time the run took on the clock. Fails when a run fails.
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/timing.sh"
. "$(dirname "$0")/lib/cleanup.sh"
kinds_known="headers outputs transfers sets"
usage() {
  echo "usage: sh tools/transfer_bench.sh [kind ...]"
  echo "Times three pairs of runs of the sample with a small and a large count of statements of"
  echo "each kind named ($kinds_known; all four when none is named), then the median"
  echo "of each column, the ratio of the medians (large / small) and the most it may be when"
  echo "the cost grows in proportion to the count."
  echo "JOBS=N sets the number of compilers run at once; RUDMOKA=PATH times that program"
  echo "instead of the one built here (an earlier build, to compare)."
}
refuse() { echo "transfer_bench.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
for arg in "$@"; do
  case " $kinds_known " in
    *" $arg "*) ;;
    *) refuse "unknown kind $arg" ;;
  esac
done
jobs_wanted >/dev/null || exit 2
kinds=${*:-$kinds_known}
program=${RUDMOKA:-}
case "$program" in "" | /*) ;; *) program=$(pwd)/$program ;; esac
cd "$(dirname "$0")/.."
sh tools/build.sh rudmoka axfiles
root=$(pwd)
[ -n "$program" ] || program=$root/build/rudmoka
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rudmoka-transfer-bench.XXXXXX")
cleanup_on_end 'rm -rf "$scratch"'
mkdir "$scratch/run"
"$root/build/tools/axfiles/axfiles" --out "$scratch/run" >/dev/null

# Writes to standard output the sample's statements followed by N statements
# of KIND ("source": the 4000 writes of the file the transfers copy from).
# Header K is H and K in three base-36 digits.
command_file() {
  cat "$scratch/run/sample.cmf"
  awk -v kind="$1" -v n="$2" '
    function header(k,   digits, text, i) {
      digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
      text = ""
      for (i = 0; i < 3; i++) { text = substr(digits, k % 36 + 1, 1) text; k = int(k / 36) }
      return "H" text
    }
    BEGIN {
      if (kind == "headers" || kind == "source") {
        print "xfile (new) big \"big.har\" ;"
        for (k = 0; k < n; k++)
          printf "xwrite (all,z,ZONE) SAVINGS(z) to file big header \"%s\" ;\n", header(k)
      } else if (kind == "outputs") {
        for (k = 1; k <= n; k++) {
          printf "xfile (new, text) f%d \"f%d.txt\" ;\n", k, k
          printf "xwrite (all,z,ZONE) SAVINGS(z) to file f%d ;\n", k
        }
      } else if (kind == "transfers") {
        print "xfile (old) src \"src.har\" ;"
        print "xfile (new) copy \"copy.har\" ;"
        for (k = 0; k < n; k++)
          printf "xtransfer \"%s\" from file src to file copy ;\n", header(k)
      } else {
        print "xfile (new) sets \"sets.har\" ;"
        for (k = 0; k < n; k++) printf "xset S%d # one zone # (zone1) ;\n", k
        for (k = 0; k < n; k++) printf "xsubset S%d is subset of ZONE ;\n", k
        printf "xwrite (set) S%d to file sets header \"LAST\" ;\n", n - 1
        printf "xwrite (set) S%d to terminal ;\n", n - 1
      }
    }'
}

# Runs the program on the Command file NAME.cmf in the scratch folder; fails
# with the end of its output when the run fails.
run_program() {
  if ! (cd "$scratch/run" && $timed "$program" -cmf "$1.cmf" -los "$1.log" >"$1.out" 2>&1); then
    tail -n 20 "$scratch/run/$1.out"
    echo "transfer_bench: the run of $1.cmf failed" >&2
    exit 1
  fi
}

timed=""
[ -x /usr/bin/time ] && timed="/usr/bin/time -o $scratch/usage -f %U_%S_%M"

# Runs the Command file NAME.cmf once; prints its time in seconds (and its peak KiB).
run_once() {
  start=$(now)
  run_program "$1"
  end=$(now)
  if [ -n "$timed" ]; then
    awk -F_ '{ printf "%.3f s (peak %d KiB)", $1 + $2, $3 }' "$scratch/usage"
  else
    awk "BEGIN { printf \"%.3f s\", $end - $start }"
  fi
}

# The most that the ratio of the times may be for a count TIMES as large.
ratio_limit() {
  case "$1" in
    4) echo 5.5 ;;
    8) echo 11 ;;
    16) echo 20 ;;
  esac
}

pairs=3
for kind in $kinds; do
  case "$kind" in
    headers) small=2500 large=20000 ;;
    outputs) small=1000 large=16000 ;;
    transfers) small=1000 large=4000 ;;
    sets) small=10000 large=40000 ;;
  esac
  if [ "$kind" = transfers ] && [ ! -f "$scratch/run/src.har" ]; then
    command_file source 4000 | sed 's/"big.har"/"src.har"/' >"$scratch/run/source.cmf"
    run_program source
  fi
  command_file "$kind" "$small" >"$scratch/run/$kind.$small.cmf"
  command_file "$kind" "$large" >"$scratch/run/$kind.$large.cmf"
  echo "$kind: each pair a run of the sample with $small statements, then one with $large."
  : >"$scratch/times"
  i=1
  while [ "$i" -le "$pairs" ]; do
    first=$(run_once "$kind.$small")
    second=$(run_once "$kind.$large")
    printf 'pair %d: %d %s, %d %s\n' "$i" "$small" "$first" "$large" "$second"
    echo "${first%% *} ${second%% *}" >>"$scratch/times"
    i=$((i + 1))
  done
  first=$(awk '{ print $1 }' "$scratch/times" | median)
  second=$(awk '{ print $2 }' "$scratch/times" | median)
  limit=$(ratio_limit $((large / small)))
  awk "BEGIN { printf \"median %d %.3f s, median %d %.3f s, ratio %.1f (at most $limit)\\n\", \
    $small, $first, $large, $second, $second / $first }"
  if [ "$kind" = sets ]; then
    # The sets numbered past 99,999: the last one written and shown like any other.
    command_file sets 100000 >"$scratch/run/sets.100000.cmf"
    echo "sets: a run with 100000 took $(run_once sets.100000)"
    grep -q 'S99999' "$scratch/run/sets.100000.log" || {
      echo "transfer_bench: the run with 100000 sets does not show the set S99999" >&2
      exit 1
    }
  fi
done
