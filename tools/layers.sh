#!/bin/sh
# The program's folders in layer order, lowest first, and the includes
# between them. A file may include headers of its own folder and of lower
# ones only; a lower layer reaches a higher one at run time through a hook of
# the run state (RunHooks in run/run_state.h) that the higher layer installs.
#
#   sh tools/layers.sh           draws the folders' includes and the hooks
#   sh tools/layers.sh --check   lists every upward include; exit 1 if any
set -e
cd "$(dirname "$0")/.."

LAYERS="run modules files textfiles commands logical_files model_tables execution scanner extras rudmoka"

# One line per include of a layer folder's header: "from to file".
edges() {
  for from in $LAYERS; do
    for f in "$from"/*.cc "$from"/*.h; do
      [ -f "$f" ] || continue
      sed -n "s|^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\([a-z_]*\)/.*|$from \1 $f|p" "$f"
    done
  done
}

if [ "$1" = "--check" ]; then
  edges | awk -v layers="$LAYERS" '
    BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
    ($2 in rank) && rank[$2] > rank[$1] { print $3 ": " $1 " includes the higher layer " $2; bad = 1 }
    END { exit bad }'
  exit $?
fi

echo "Layers, lowest first: $LAYERS"
echo
echo "Includes between folders, highest first (the number of include lines):"
edges | awk -v layers="$LAYERS" '
  BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i }
  ($2 in rank) && $1 != $2 { count[$1, $2]++; seen[$1] = 1 }
  END {
    for (i = n; i > 0; i--) {
      if (!(l[i] in seen)) continue
      line = ""
      for (j = n; j > 0; j--) {
        if ((l[i], l[j]) in count) {
          arrow = j < i ? "" : " UPWARD!"
          line = line " " l[j] "(" count[l[i], l[j]] ")" arrow
        }
      }
      printf "  %-13s ->%s\n", l[i], line
    }
  }'
echo
echo "Hooks (a lower layer calling up at run time, installed by the higher one):"
awk '/^struct RunHooks/ { on = 1; next } on && /^};/ { on = 0 }
  on && /\/\/\// { sub(/^[[:space:]]*\/\/\/[[:space:]]*/, ""); doc = $0 }
  on && /std::function/ { name = $NF; sub(/;$/, "", name); print name "\t" doc }' run/run_state.h |
  while IFS="	" read -r name doc; do
    callers=$(grep -lE "hooks\.$name(\(|;)" -r --include='*.cc' $LAYERS 2>/dev/null | tr "\n" " " | sed "s/ $//")
    setters=$(grep -l "hooks\.$name = " -r --include='*.cc' $LAYERS 2>/dev/null | tr "\n" " " | sed "s/ $//")
    echo "  $name: $doc"
    echo "      called in ${callers:-nothing}; installed by ${setters:-nothing}"
  done
