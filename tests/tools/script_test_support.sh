# What the tests of the scripts of tools/ share, read with
# ". tests/tools/script_test_support.sh": a scratch folder $work, deleted
# when the test ends, with the tree $tree in it, and the note of a failed
# case. A case leaves what the script printed in $work/out and $work/err,
# and what the stand-ins noted, where they note it, in $work/calls.
tools="$(cd "$(dirname "$0")/../.." && pwd)/tools"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree/tools"
failures=0

# Copies tools/SCRIPT and tools/lib/ into the tree, with a tools/setup.sh
# that finds everything installed.
copy_script() {
  cp -R "$tools/$1" "$tools/lib" "$tree/tools/"
  : > "$tree/tools/setup.sh"
}

fail() {
  echo "FAILED: $*"
  echo "--- output:"; cat "$work/out"
  echo "--- errors:"; cat "$work/err"
  [ ! -e "$work/calls" ] || { echo "--- calls:"; cat "$work/calls"; }
  failures=$((failures + 1))
}
