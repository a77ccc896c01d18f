#!/bin/sh
# The program's folders in layer order, lowest first, and the includes
# between them. A file may include headers of its own folder and of lower
# ones only; a lower layer reaches a higher one at run time through a hook of
# the run state (RunHooks in run/state/run_state.h) that the higher layer
# installs. Within run/, the parts of run/ (RUN_PARTS) are ordered the same way.
#
#   sh tools/layers.sh                   draws the folders' includes and the hooks
#   sh tools/layers.sh --check           lists every upward include (between folders,
#                                        and among run's parts); exit 1 if any
#   sh tools/layers.sh --check-drawing   exit 1 (showing the difference) when the
#                                        drawing in docs/ARCHITECTURE.md is not
#                                        this script's drawing
set -e
usage() {
  echo "usage: sh tools/layers.sh [--check | --check-drawing]"
  echo "Draws the includes between the program's folders, between the parts of run/, and the"
  echo "hooks; --check lists every upward include (exit 1 if any); --check-drawing exit 1"
  echo "when the drawing in docs/ARCHITECTURE.md is not this one."
}
refuse() { echo "layers.sh: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do case "$arg" in -h | --help) usage; exit 0 ;; esac; done
case "$*" in
  "" | --check | --check-drawing) ;;
  *) refuse "unknown option $*" ;;
esac
cd "$(dirname "$0")/.."
. tools/lib/cleanup.sh

LAYERS="run modules files textfiles commands logical_files model_tables execution scanner extras rudmoka"

# The parts of run/, lowest first: the run state (the run-control store, the
# stop flags, the hooks), texts and messages, the ledger of the run's files,
# the unit layer, run/'s own files (the run control, the line writers, the
# clock, the stop signals' handler, the start and the release), the dialogue,
# the end of a run. run/story/ holds two of them: the ledger (RUN_LEDGER, its
# files; the unit layer notes files in it) and the end of a run, which reads
# it (its other files).
RUN_PARTS="run/state run/text run/story/ledger run/units run run/dialogue run/story"
RUN_LEDGER="run/story/file_ledger run/story/ledger_entries run/story/signal_view"

# One line per include between run's files: "from-part to-part file header".
run_edges() {
  for f in $(find run -name '*.cc' -o -name '*.h' | LC_ALL=C sort); do
    sed -n "s|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\(run/[a-z_/]*\.h\)\".*|$f \1|p" "$f"
  done | awk -v ledger="$RUN_LEDGER" '
    BEGIN { n = split(ledger, l, " "); for (i = 1; i <= n; i++) low[l[i]] = 1 }
    function part(path,   stem) {
      stem = path; sub(/\.[a-z]*$/, "", stem)
      if (stem in low) return "run/story/ledger"
      sub(/\/[^\/]*$/, "", stem)
      return stem
    }
    { print part($1), part($2), $1, $2 }'
}

# One line per include of a layer folder's header: "from to file".
edges() {
  for from in $LAYERS; do
    for f in $(find "$from" -name '*.cc' -o -name '*.h' | LC_ALL=C sort); do
      sed -n "s|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\([a-z_]*\)/.*|$from \1 $f|p" "$f"
    done
  done
}

if [ "$1" = "--check" ]; then
  bad=0
  edges | awk -v layers="$LAYERS" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    ($2 in rank) && rank[$2] > rank[$1] { print $3 ": " $1 " includes the higher layer " $2; bad = 1 }
    END { exit bad }' || bad=1
  run_edges | awk -v parts="$RUN_PARTS" '
    BEGIN { n = split(parts, p, " "); for (i = 1; i <= n; i++) rank[p[i]] = i }
    ($1 in rank) && ($2 in rank) && rank[$2] > rank[$1] {
      print $3 ": the part " $1 " includes " $4 " of the higher part " $2; bad = 1
    }
    END { exit bad }' || bad=1
  exit $bad
fi

# The drawing: which lower folders each folder includes, and the hooks.
draw() {
  echo "Layers, lowest first: $LAYERS"
  echo
  echo "Includes between folders, highest first:"
  edges | awk -v layers="$LAYERS" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    ($2 in rank) && $1 != $2 { uses[$1, $2] = 1; seen[$1] = 1 }
    END {
      for (i = n; i > 0; i--) {
        if (!(l[i] in seen)) continue
        line = ""
        for (j = n; j > 0; j--) {
          if ((l[i], l[j]) in uses) line = line " " l[j] (j < i ? "" : " UPWARD!")
        }
        printf "  %-13s ->%s\n", l[i], line
      }
    }'
  echo
  echo "Parts of run/, lowest first: $RUN_PARTS"
  echo
  echo "Includes between run's parts, highest first:"
  run_edges | awk -v parts="$RUN_PARTS" '
    BEGIN { n = split(parts, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    ($1 in rank) && ($2 in rank) && $1 != $2 { uses[rank[$1], rank[$2]] += 1; seen[rank[$1]] = 1 }
    END {
      for (i = n; i > 0; i--) {
        if (!(i in seen)) continue
        line = ""
        for (j = n; j > 0; j--) {
          if ((i, j) in uses) line = line " " l[j] (j < i ? "" : " UPWARD!(" uses[i, j] ")")
        }
        printf "  %-16s ->%s\n", l[i], line
      }
    }'
  echo
  echo "Hooks (a lower layer calling up at run time, installed by the higher one):"
  awk '/^struct RunHooks/ { on = 1; next } on && /^};/ { on = 0 }
    on && /\/\/\// { sub(/^[[:space:]]*\/\/\/[[:space:]]*/, ""); doc = doc == "" ? $0 : doc " " $0 }
    on && /std::function/ { name = $NF; sub(/;$/, "", name); print name "\t" doc; doc = "" }' run/state/run_state.h |
    while IFS="	" read -r name doc; do
      callers=$(grep -lE "hooks\.$name(\(|;)" -r --include='*.cc' $LAYERS 2>/dev/null | LC_ALL=C sort | tr "\n" " " | sed "s/ $//")
      setters=$(grep -l "hooks\.$name = " -r --include='*.cc' $LAYERS 2>/dev/null | LC_ALL=C sort | tr "\n" " " | sed "s/ $//")
      echo "  $name: $doc"
      echo "      called in ${callers:-nothing}; installed by ${setters:-nothing}"
    done
}

if [ "$1" = "--check-drawing" ]; then
  # The drawing in the document: the block after the line "**The drawing**".
  drawn=$(mktemp)
  cleanup_on_end 'rm -f "$drawn"'
  awk '/^\*\*The drawing\*\*/ { found = 1; next }
    found == 1 && /^```/ { found = 2; next }
    found == 2 && /^```/ { exit }
    found == 2 { print }' docs/ARCHITECTURE.md >"$drawn"
  if draw | diff -- "$drawn" -; then exit 0; fi
  echo "docs/ARCHITECTURE.md: its drawing of the includes (<) is not the output of"
  echo "sh tools/layers.sh (>); put that output in its place."
  exit 1
fi

draw
