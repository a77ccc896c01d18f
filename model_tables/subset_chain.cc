#include "model_tables/subset_chain.h"

#include <algorithm>

#include "modules/table_checks.h"
#include "run/error_trace.h"
#include "run/text_primitives.h"

namespace {

const std::string kName = "VXISS";

// The relations grouped by their small set, each group in increasing
// relation number: one pass over the table, so that a search costs the
// relations it follows, not the table at every step.
struct RelationsBySmallSet {
  std::vector<int> first;      // group of set s: relations[first[s]] .. relations[first[s + 1] - 1]
  std::vector<int> relations;  // relation numbers

  RelationsBySmallSet(int last_set, int numss, std::span<const int> small)
      : first(static_cast<std::size_t>(last_set) + 2, 0),
        relations(static_cast<std::size_t>(numss), 0) {
    for (int r = 0; r < numss; ++r) ++first[static_cast<std::size_t>(small[r]) + 1];
    for (std::size_t s = 1; s < first.size(); ++s) first[s] += first[s - 1];
    std::vector<int> next(first.begin(), first.end() - 1);
    for (int r = 0; r < numss; ++r) relations[next[static_cast<std::size_t>(small[r])]++] = r + 1;
  }
  int begin(int set) const { return first[static_cast<std::size_t>(set)]; }
  int end(int set) const { return first[static_cast<std::size_t>(set) + 1]; }
};

// One set on the search's path and the next of its relations to try.
struct Step {
  int set;
  int next;
};

}  // namespace

// The search visits the chains in the order of a depth-first walk that tries
// each set's relations in increasing number and refuses a relation whose big
// set is A or the small set of a relation on the path, and keeps the first
// chain that reaches B. A set from which no chain reached B is not searched
// again: the sets that refused a relation below it were either on the path
// still, and refuse it again, or searched in vain since. So every set is
// searched at most once (twice with a relation of the set in itself).
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int start, std::vector<int>& path,
           std::string& ERRMES) {
  (void)MMNSS;
  if (a == b) {
    issub = 1;
    level = 0;
    return;
  }
  if (!fits_array(NUMSS, std::min(SSLTSN.size(), SSBGSN.size()), "NUMSS", kName, ERRMES) ||
      !in_table(start, 0, INT32_MAX, "START", kName, ERRMES)) {
    return;
  }
  int lowest = 1;
  int last_set = std::max(a, 1);
  for (int r = 0; r < NUMSS; ++r) {
    lowest = std::min({lowest, SSLTSN[r], SSBGSN[r]});
    last_set = std::max({last_set, SSLTSN[r], SSBGSN[r]});
  }
  if (!in_table(lowest, 1, INT32_MAX - 1, "Set of a relation", kName, ERRMES) ||
      !in_table(last_set, 1, INT32_MAX - 1, "Set of a relation", kName, ERRMES)) {
    return;
  }
  issub = 0;
  if (a < 1 || NUMSS == 0) return;
  const RelationsBySmallSet groups(last_set, NUMSS, SSLTSN);
  const std::size_t sets = static_cast<std::size_t>(last_set) + 1;
  std::vector<int> on_path(sets, -1);  // the first level of a set on the path
  std::vector<char> no_chain(sets, 0);  // no chain from the set reaches B
  std::vector<Step> steps = {{a, groups.begin(a)}};
  std::vector<int> chain;  // the relation into the set of each level from 1
  on_path[static_cast<std::size_t>(a)] = 0;
  while (true) {
    Step& step = steps.back();
    const int depth = static_cast<int>(steps.size()) - 1;
    if (step.next < groups.end(step.set)) {
      const int r = groups.relations[static_cast<std::size_t>(step.next++)];
      const int big = SSBGSN[r - 1];
      const auto u = static_cast<std::size_t>(big);
      // A and the sets below the top refuse the relation; the top itself takes it once
      // (a relation of a set in itself).
      const bool on_path_below = big == a || (on_path[u] >= 0 && on_path[u] < depth);
      if (on_path_below || no_chain[u] != 0) continue;
      chain.push_back(r);
      if (big == b) break;
      if (on_path[u] < 0) on_path[u] = depth + 1;
      steps.push_back({big, groups.begin(big)});
      continue;
    }
    const auto done = static_cast<std::size_t>(step.set);
    no_chain[done] = 1;
    if (on_path[done] == depth) on_path[done] = -1;
    steps.pop_back();
    if (steps.empty()) return;
    chain.pop_back();
  }
  issub = 1;
  level = static_cast<int>(chain.size());
  const std::size_t need = static_cast<std::size_t>(start) + chain.size();
  if (path.size() < need) path.resize(need, 0);
  std::copy(chain.begin(), chain.end(), path.begin() + start);
}
