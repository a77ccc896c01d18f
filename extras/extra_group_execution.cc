/*
 * Executes one subset or transfer group whose head has already been read from the extra statement
 * file. MQDEAC records the code and dispatches on it; a subset then has its lead record read and
 * its numbers checked before a builder is chosen. An ordinary subset relies on its start in the
 * subset map having been assigned earlier.
 */
#include "extras/extra_group_execution.h"

#include <array>

#include "model_tables/aux_record_peeks.h"
#include "model_tables/subset_statements.h"
#include "modules/subset_map.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQDEAC";

// One subset group: its lead record, then the builder of its kind.
void subset_group(ExtraGroupContext& run, int& item, std::string& ERRMES) {
  int subset = 0;
  int small_set = 0;
  char set_type = ' ';
  char kind = ' ';
  MQRSSI(run.unit, 0, subset, set_type, small_set, kind, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  // Set before the range check, so the caller gets the subset number even when the group is
  // refused.
  item = subset;
  ModelTables& t = run.tables;
  // Both numbers come from the file and serve as 1-based table indexes below, so they must be in
  // range first.
  if (subset < 1 || subset > t.MMNSS || small_set < 1 || small_set > t.NUMST) {
    fail_internal(kName, "E-Subset record out of range", ERRMES);
    return;
  }
  SubsetMap& map = subset_map();
  // Complements are tested first, so kind 'C' decides whatever the set type is.
  if (kind == 'C') {
    // The chain capacity and array are not read for a complement.
    const std::array<int, 1> unused{0};
    MQSSC("fx", run.unit, run.FSTPAS, t.MMNSS, subset, t.SSMPST, small_set, 1, unused, t.MMNST,
          t.SSZ, map.DSSMP, "DSSMP", map.SSMP, ERRMES);
  } else if (set_type == 'n') {
    // Last map position the subset needs: a start of 11 and a small set of 5 elements give 15. The
    // map must reach that far before MQNISS gets it.
    const int last = t.SSMPST[static_cast<std::size_t>(subset - 1)] +
                     t.SSZ[static_cast<std::size_t>(small_set - 1)] - 1;
    INCPAR(last, map.DSSMP, "DSSMP", ERRMES);
    if (!is_error(ERRMES))
      MQNISS("fx", run.unit, subset, map.DSSMP, map.SSMP, t.MMNST, t.STNM, t.SSZ, t.SZUB, t.ELAD,
             run.elements.MMEL, run.elements.STEL, run.read, run.FSTPAS, t.MMNSS, t.SSMPST,
             ERRMES);
  } else if (set_type == 'i') {
    MQISS("fx", run.unit, subset, t.MMNSS, t.SSIOS, t.MMNST, t.SSZ, t.STIST, t.ELAD,
          run.elements.MMEL, run.elements.STEL, run.FSTPAS, ERRMES);
  } else {
    fail_internal(kName, "E-Unexpected SETTP", ERRMES);
    return;
  }
  error_passed_on(kName, ERRMES);
}

}  // namespace

void MQDEAC(ExtraGroupContext& run, const std::string& ACTP, std::string& last_code, int& item,
            std::string& ERRMES) {
  if (run.low_memory == 1) {
    fail_internal(kName, "E-Cannot work when LOWMEM is true", ERRMES);
    return;
  }
  // Stored before the dispatch, so an unexpected code is recorded too; in low-memory mode it stays
  // unchanged.
  last_code = ACTP;
  if (ACTP == "ss") {
    subset_group(run, item, ERRMES);
  } else if (ACTP == "tr") {
    MQTRHD("fx", run.unit, run.transfer, run.files, run.tables, run.reads, ERRMES);
    error_passed_on(kName, ERRMES);
  } else {
    fail_internal(kName, "E-Unexpected ACTP", ERRMES);
  }
}
