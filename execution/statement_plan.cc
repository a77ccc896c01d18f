// The views of a statement's plan that the READ and the WRITE halves share.
#include <algorithm>

#include "execution/executor_parts.h"

SetLabels set_labels_of(const ExecutorTables& t) {
  const ModelTables& m = t.tables;
  return SetLabels{m.MMNST, m.STNM, m.STELST, m.ELAD, t.elements.MMEL, t.elements.STEL};
}

// The copy goes into a zeroed seven-place array, so places that part_sets does not fill stay 0;
// part_sets must hold at most seven entries, since the copy has no bound of its own.
Sizes7 part_sets_of(const IoStatement& s) {
  Sizes7 sets{};
  std::copy(s.part_sets.begin(), s.part_sets.end(), sets.begin());
  return sets;
}

Sizes7 chosen_of(const IoStatement& s) {
  Sizes7 chosen{};
  std::copy(s.chosen.begin(), s.chosen.end(), chosen.begin());
  return chosen;
}

SectionMaps section_maps_of(const StatementPlan& plan, const ExecutorTables& t) {
  const SubsetMap& m = t.subsets;
  return SectionMaps{plan.rec.NSSMAP, static_cast<int>(plan.rec.list.size()), plan.rec.list, m.DSSMP,
                     m.SSMP,          t.tables.MMNSS,   t.tables.SSIOS};
}

// Gives 0 for the terminal (unit 0), for file numbers below 1 such as -1, and for numbers past the
// end of FLRLS. File 3 reads FLRLS[2].
int text_record_length(const StatementPlan& plan, const ExecutorTables& t) {
  if (plan.unit == 0 || plan.file < 1) return 0;
  const auto& lengths = t.tables.FLRLS;
  return plan.file <= static_cast<int>(lengths.size())
             ? lengths[static_cast<std::size_t>(plan.file - 1)]
             : 0;
}
