#include "model_tables/subset_chain.h"

#include <algorithm>

#include "modules/table_checks.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "VXISS";

// Takes in the relations the table has gained since R last looked: a table
// of other columns, or one that has lost relations, afresh.
void take_in(SubsetRelations& r, int NUMSS, std::span<const int> small, std::span<const int> big) {
  if (small.data() != r.small_column || NUMSS < r.covered) {
    r = SubsetRelations{};
    r.small_column = small.data();
  }
  for (; r.covered < NUMSS; ++r.covered) {
    const auto k = static_cast<std::size_t>(r.covered);
    r.lowest = std::min({r.lowest, small[k], big[k]});
    r.highest = std::max({r.highest, small[k], big[k]});
    if (small[k] < 1) continue;  // refused below, before any search
    const auto s = static_cast<std::size_t>(small[k]);
    if (r.by_small.size() <= s) r.by_small.resize(s + 1);
    r.by_small[s].push_back(r.covered + 1);
  }
}

// The relations whose small set is SET, in increasing number.
std::span<const int> group(const SubsetRelations& r, int set) {
  const auto s = static_cast<std::size_t>(set);
  if (set < 1 || s >= r.by_small.size()) return {};
  return r.by_small[s];
}

// One set on the search's path and the next of its relations to try.
struct Step {
  int set;
  std::size_t next;
};

// The marks of the search now under way, set by set.
class Marks {
 public:
  Marks(SubsetRelations& r, int last_set) : r_(r) {
    const auto sets = static_cast<std::size_t>(last_set) + 1;
    if (r_.marked.size() < sets) {
      r_.marked.resize(sets, 0);
      r_.on_path.resize(sets, -1);
      r_.no_chain.resize(sets, 0);
    }
    // A new search: every mark of the earlier ones stops counting.
    if (++r_.search == 0) {
      std::fill(r_.marked.begin(), r_.marked.end(), 0U);
      r_.search = 1;
    }
  }
  int& on_path(int set) {
    fresh(set);
    return r_.on_path[static_cast<std::size_t>(set)];
  }
  char& no_chain(int set) {
    fresh(set);
    return r_.no_chain[static_cast<std::size_t>(set)];
  }

 private:
  void fresh(int set) {
    const auto u = static_cast<std::size_t>(set);
    if (r_.marked[u] == r_.search) return;
    r_.marked[u] = r_.search;
    r_.on_path[u] = -1;
    r_.no_chain[u] = 0;
  }
  SubsetRelations& r_;
};

}  // namespace

void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int start, std::vector<int>& path,
           std::string& ERRMES) {
  SubsetRelations relations;
  VXISS(a, b, MMNSS, NUMSS, SSLTSN, SSBGSN, relations, issub, level, start, path, ERRMES);
}

// The search visits the chains in the order of a depth-first walk that tries
// each set's relations in increasing number and refuses a relation whose big
// set is A or the small set of a relation on the path, and keeps the first
// chain that reaches B. A set from which no chain reached B is not searched
// again: the sets that refused a relation below it were either on the path
// still, and refuse it again, or searched in vain since. So every set is
// searched at most once (twice with a relation of the set in itself).
void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, SubsetRelations& relations, int& issub, int& level,
           int start, std::vector<int>& path, std::string& ERRMES) {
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
  take_in(relations, NUMSS, SSLTSN, SSBGSN);
  const int lowest = relations.lowest;
  const int last_set = std::max({a, 1, relations.highest});
  if (!in_table(lowest, 1, INT32_MAX - 1, "Set of a relation", kName, ERRMES) ||
      !in_table(last_set, 1, INT32_MAX - 1, "Set of a relation", kName, ERRMES)) {
    return;
  }
  issub = 0;
  if (a < 1 || NUMSS == 0) return;
  Marks marks(relations, last_set);
  std::vector<Step> steps = {{a, 0}};
  std::vector<int> chain;  // the relation into the set of each level from 1
  marks.on_path(a) = 0;
  while (true) {
    Step& step = steps.back();
    const int depth = static_cast<int>(steps.size()) - 1;
    const std::span<const int> tried = group(relations, step.set);
    if (step.next < tried.size()) {
      const int r = tried[step.next++];
      const int big = SSBGSN[static_cast<std::size_t>(r - 1)];
      // A and the sets below the top refuse the relation; the top itself takes it once
      // (a relation of a set in itself).
      const int first_level = marks.on_path(big);
      const bool on_path_below = big == a || (first_level >= 0 && first_level < depth);
      if (on_path_below || marks.no_chain(big) != 0) continue;
      chain.push_back(r);
      if (big == b) break;
      if (first_level < 0) marks.on_path(big) = depth + 1;
      steps.push_back({big, 0});
      continue;
    }
    const int done = step.set;
    marks.no_chain(done) = 1;
    if (marks.on_path(done) == depth) marks.on_path(done) = -1;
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

std::span<const int> relations_from(int set, const ModelTables& t) {
  take_in(t.subset_relations, std::min(t.NUMSS, static_cast<int>(std::min(t.SSLTSN.size(), t.SSBGSN.size()))),
          t.SSLTSN, t.SSBGSN);
  return group(t.subset_relations, set);
}
