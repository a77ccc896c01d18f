# How the scripts of tools/ leave nothing of an unfinished run behind, read
# with ". tools/lib/cleanup.sh": the same cleanup when the script exits, on
# an interrupt (Ctrl-C, SIGTERM, SIGHUP) and on a broken pipe (SIGPIPE: the
# command that reads its output, such as head, has stopped reading). The
# shell runs no exit trap on a signal that ends it, so each has its own.

# From now on runs the command line CLEANUP when the script exits and when
# one of those signals comes, which then ends the script as it ends any
# process (exit code 128 + its number).
cleanup_on_end() {
  end_cleanup=$1
  trap "$end_cleanup" EXIT
  trap 'ended_by HUP 129' HUP
  trap 'ended_by INT 130' INT
  trap 'ended_by TERM 143' TERM
  trap 'ended_by PIPE 141' PIPE
}

# From now on the script's end runs no cleanup.
no_cleanup_on_end() {
  trap - EXIT HUP INT TERM PIPE
}

# The cleanup, then the end as by the signal SIGNAL (CODE: its exit code).
ended_by() {
  trap - EXIT "$1"
  eval "$end_cleanup"
  kill -"$1" $$
  exit "$2"
}
