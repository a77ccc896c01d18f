#!/bin/sh
# Writes the sample run (Auxiliary files, base data, Command files) afresh
# into sample-run/ and runs the program on it, building the sample writer and
# the program (not the tests) on the way. Options go to the sample writer,
# for example: sh tools/run_sample.sh --zones 40 --wares 25
# (sh tools/run_sample.sh --help lists them, and builds and changes nothing:
# what each does and the sizes taken come from a sample writer already
# built in build/, else only their names). The options are checked first:
# their names and JOBS before anything is built, their values by the sample
# writer, which is built for that alone and writes the sample into a new
# folder before the program is built. Only when the writer has taken the
# options and written every file, and the program is built, does the new
# folder replace sample-run/: a refused option, a failed build, an
# interrupt (Ctrl-C) or a broken pipe (the script's output read by a
# command that stops early, as head does) leaves an existing sample-run/ as
# it was, and no new files behind. Each long step is named on one line of
# standard error before it begins (what the setup installs it names itself).
# The build's lines are kept in build/build.log and shown (their end) only
# when a build fails, so that a refused option is answered with the reason
# and the options alone.
# JOBS sets the number of compilers run at once (default: every processor).
set -e
. "$(dirname "$0")/lib/checks.sh"
. "$(dirname "$0")/lib/steps.sh"
. "$(dirname "$0")/lib/cleanup.sh"
cd "$(dirname "$0")/.."
# The sample writer's options less these, which the script sets itself (it
# writes the whole sample into a new folder).
own="--out --only --replace"
log=build/build.log
writer=build/tools/axfiles/axfiles
fresh=sample-run.new
old=sample-run.old

# The usage with the sample writer's options less the script's own, as the
# writer built in build/ lists them; without one that answers, their names
# only (the usage never builds it).
usage() {
  echo "usage: sh tools/run_sample.sh [options]"
  echo "Writes the sample into sample-run/ and runs rudmoka -cmf sample.cmf there."
  echo "JOBS=N sets the number of compilers run at once."
  writer_help=$("$writer" --help 2>/dev/null) || writer_help=""
  case "$writer_help" in
    "usage: axfiles "*) ;;
    *)
      echo "Options: $sample_options"
      echo "(Once the sample writer is built, as a run of this script builds it, --help"
      echo "also says what each does and which sizes are taken.)"
      return ;;
  esac
  echo "Options (those of the sample writer):"
  printf '%s\n' "$writer_help" | sed 1d | while IFS= read -r line; do
    for option in $own; do
      case "$line" in "  $option "*) continue 2 ;; esac
    done
    echo "$line"
  done
}

# A refused option: why, then what this script takes.
refuse() {
  echo "run_sample.sh: $1" >&2
  usage >&2
  exit 2
}

# Leaves nothing of an unfinished run behind. Interrupted between the two
# renames that put the new sample in place, it puts the old one back.
cleanup() {
  if [ -d "$old" ] && [ ! -e sample-run ]; then mv "$old" sample-run; fi
  rm -rf "$fresh" "$fresh.why" "$old"
}

for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
jobs_wanted >/dev/null || exit 2
for arg in "$@"; do
  case " $own " in
    *" $arg "*) refuse "$arg is not an option here: the whole sample is written into sample-run/" ;;
  esac
done
check_sample_options "$@"

sh tools/setup.sh
mkdir -p build
: > "$log"
step "Building the sample writer $writer (log: $log) ..."
run_logged "$log" sh tools/build.sh axfiles || exit $?

cleanup
cleanup_on_end cleanup
# (The writer names the files it wrote into the new folder: that folder is
# renamed below.)
status=0
"$writer" --out "$fresh" "$@" >/dev/null 2>"$fresh.why" || status=$?
# Refused options (sizes among them): the writer's reason.
[ "$status" != 2 ] || refuse "$(head -n 1 "$fresh.why" | sed 's/^axfiles: //')"
cat "$fresh.why" >&2
[ "$status" = 0 ] || exit "$status"
step "Building the program build/rudmoka (log: $log) ..."
run_logged "$log" sh tools/build.sh rudmoka || exit $?
[ ! -e sample-run ] || mv sample-run "$old"
mv "$fresh" sample-run
cleanup
no_cleanup_on_end
cd sample-run
step "Running rudmoka -cmf sample.cmf in sample-run/"
exec ../build/rudmoka -cmf sample.cmf
