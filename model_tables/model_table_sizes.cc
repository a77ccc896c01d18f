#include "model_tables/model_table_sizes.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// A table size: at least 1, and within a 4-byte integer (the counts are
// checked non-negative when the head records are read).
int table_size(std::int64_t wanted) {
  return static_cast<int>(std::clamp<std::int64_t>(wanted, 1, std::numeric_limits<int>::max()));
}

}  // namespace

void allocate_model_tables(const AuxHeadRecords& heads, const ExtraStatementCounts& extra,
                           int axt_unit, std::string& ERRMES) {
  ModelTables& t = model_tables();
  t.NUMIG = heads.NUMIG();
  t.NUMST = heads.NUMST();
  t.NUMSS = heads.NUMSS();
  t.NUMWR = heads.NUMWR();
  t.NUMTR = heads.NUMTR();
  // Every entry of a count is held in the Table file, at least as many bytes
  // as in the widest header of that count (a 4-byte integer, the 80-character
  // label of a set, the 40-character actual name of a file), so a count beyond
  // what its bytes can hold is damage: its table gets no more room than the
  // file could fill, and the table reader refuses the count with its report.
  const std::int64_t held = unit_bytes_left(axt_unit);
  auto model = [held](std::int64_t count, std::int64_t bytes_each) {
    return held >= 0 ? std::min(count, held / bytes_each) : count;
  };
  using I = std::int64_t;
  ALLIG(table_size(model(t.NUMIG, 4) + extra.NEXIG), ERRMES);
  if (!is_error(ERRMES)) {
    ALLRIG(table_size(model(heads.csrig_length(), 4) + 2 * I{extra.NEXST} + extra.NEXWR +
                      extra.NEXDS),
           ERRMES);
  }
  if (!is_error(ERRMES)) ALLST("p", table_size(model(t.NUMST, 80) + extra.NEXST), ERRMES);
  if (!is_error(ERRMES)) ALLSS("p", table_size(model(t.NUMSS, 4) + extra.NEXSS), ERRMES);
  if (!is_error(ERRMES)) ALLWR(table_size(model(t.NUMWR, 4) + extra.NEXWR), ERRMES);
  if (!is_error(ERRMES)) ALLTR(table_size(model(t.NUMTR, 4) + extra.NEXTR), ERRMES);
  if (!is_error(ERRMES)) ALLFL(table_size(model(heads.NUMFL(), 40) + extra.NEXFL + 3), ERRMES);
}

void set_coefficient_counts(const AuxHeadRecords& heads, CoefficientTable& coefficients,
                            ReadLists& reads) {
  coefficients.NUMCS = heads.NUMCS();
  coefficients.argument_length = heads.argument_length();
  reads.NUMRD = heads.NUMRD();
}
