# Checks that several scripts of tools/ make before anything is installed or
# built, read with ". tools/lib/checks.sh". Messages begin with the name of
# the script that was run.

# The number of compilers (and of tests) run at once: JOBS, or else one per
# processor. Any other value is refused in one line, exit 2.
jobs_wanted() {
  case "${JOBS:-}" in
    "") nproc ;;
    *[!0-9]* | 0*)
      echo "${0##*/}: JOBS=$JOBS is not taken: JOBS is a whole number from 1 (default: one per processor)" >&2
      exit 2 ;;
    *) echo "$JOBS" ;;
  esac
}

# The sample writer's options that the scripts pass on (--out and --only
# they set themselves; --replace they have no use for, as they write into a
# new folder), each followed by the word of its value where it takes one. The writer checks the values; the names are checked here first, so
# that a mistyped one is answered before anything is built.
sample_options="--zones N --wares N --primaries N --seed N --zero-pairs --nonzero-by-zero --aux-variant NAME"

# Refuses, through the script's own refuse, an argument that is none of
# those options, or an option without its value.
check_sample_options() {
  value=""
  for arg in "$@"; do
    if [ -n "$value" ]; then
      value=""
      continue
    fi
    case "$arg" in --*) ;; *) refuse "unknown option $arg" ;; esac
    case " $sample_options " in
      *" $arg "[A-Z]*) value=$arg ;;
      *" $arg "*) ;;
      *) refuse "unknown option $arg" ;;
    esac
  done
  [ -z "$value" ] || refuse "missing value after $value"
}
