#include "model_tables/model_table_sizes.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "run/text_primitives.h"

namespace {

// A table size: at least 1, and within a 4-byte integer (the counts are
// checked non-negative when the head records are read).
int table_size(std::int64_t wanted) {
  return static_cast<int>(std::clamp<std::int64_t>(wanted, 1, std::numeric_limits<int>::max()));
}

}  // namespace

void allocate_model_tables(const AuxHeadRecords& heads, const ExtraStatementCounts& extra,
                           std::string& ERRMES) {
  ModelTables& t = model_tables();
  t.NUMIG = heads.NUMIG();
  t.NUMST = heads.NUMST();
  t.NUMSS = heads.NUMSS();
  t.NUMWR = heads.NUMWR();
  t.NUMTR = heads.NUMTR();
  using I = std::int64_t;
  ALLIG(table_size(I{t.NUMIG} + extra.NEXIG), ERRMES);
  if (!is_error(ERRMES)) {
    ALLRIG(table_size(I{heads.csrig_length()} + 2 * I{extra.NEXST} + extra.NEXWR + extra.NEXDS),
           ERRMES);
  }
  if (!is_error(ERRMES)) ALLST("p", table_size(I{t.NUMST} + extra.NEXST), ERRMES);
  if (!is_error(ERRMES)) ALLSS("p", table_size(I{t.NUMSS} + extra.NEXSS), ERRMES);
  if (!is_error(ERRMES)) ALLWR(table_size(I{t.NUMWR} + extra.NEXWR), ERRMES);
  if (!is_error(ERRMES)) ALLTR(table_size(I{t.NUMTR} + extra.NEXTR), ERRMES);
  if (!is_error(ERRMES)) ALLFL(table_size(I{heads.NUMFL()} + extra.NEXFL + 3), ERRMES);
}

void set_coefficient_counts(const AuxHeadRecords& heads, CoefficientTable& coefficients,
                            ReadLists& reads) {
  coefficients.NUMCS = heads.NUMCS();
  coefficients.argument_length = heads.argument_length();
  reads.NUMRD = heads.NUMRD();
}
