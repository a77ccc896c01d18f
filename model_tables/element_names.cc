// MQRFE and MQTEM. When the preliminary pass is wanted the names get their
// positions here, set after set, instead of the positions on the file. The
// element store file is put on the run's list of files that the end of the
// run deletes, so that a run stopping between MQRFE and MQTEM leaves none.
#include "model_tables/element_names.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "model_tables/aux_statement_heads.h"
#include "files/direct_records.h"
#include "modules/element_table.h"
#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/units/file_positioning.h"
#include "files/file_state.h"
#include "files/file_suffixes.h"
#include "files/header_search.h"
#include "modules/pass_control.h"
#include "files/prompted_open.h"
#include "files/record_bytes.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace {

const std::string kRfeName = "MQRFE ";
const std::string kTemName = "MQTEM ";

// Reads the next listed name from the Auxiliary Statement file.
bool read_listed_name(int unit, std::string& element, std::string& ERRMES) {
  std::string record;
  if (!read_aux_record(unit, record, kRfeName, ERRMES)) return false;
  RecordReader in(record);
  std::string tag;
  if (!in.get_text(4, tag) || !in.get_text(kElementNameLength, element)) {
    return aux_record_short(unit, kRfeName, ERRMES);
  }
  return true;
}

// Copies the SIZE names of one listed set to records FIRST.. of the store.
bool copy_set_names(int axs_unit, int el2_unit, int first, int size, std::string& ERRMES) {
  std::string element(kElementNameLength, ' ');
  for (int k = 0; k < size; ++k) {
    if (!read_listed_name(axs_unit, element, ERRMES)) return false;
    MRPTRC(el2_unit, first + k, element, ERRMES);
    if (error_passed_on(kRfeName, ERRMES)) return false;
  }
  return true;
}

}  // namespace

void MQRFE(int axs_unit, ModelTables& t, int& el2_unit, std::string& ERRMES) {
  std::string name(kElementStoreSuffix);
  name.insert(0, 5, ' ');  // room for the stem "vxxxx"
  VXUNIT("new", el2_unit, ERRMES);
  if (!is_error(ERRMES)) VXTMPN(kElementStoreSuffix, name, ERRMES);
  if (error_passed_on(kRfeName, ERRMES)) return;
  int opened = 0;
  OPDPFN(el2_unit, std::string(trim_right(name)), "new", "unformatted", kElementNameLength, 0, 0,
         opened, ERRMES);
  if (error_passed_on(kRfeName, ERRMES)) return;
  if (opened == 0) {
    fail_traced(kRfeName, "E-EL2UN not open", ERRMES);
    return;
  }
  note_deleted_at_end(trim_right(name));
  std::string buffer(4, ' ');
  POSFIL(axs_unit, "BFE ", buffer, ERRMES);
  if (error_passed_on(kRfeName, ERRMES)) return;
  PassControlWords& words = pass_control();
  const bool place = words.prelim_wanted != 0;
  if (place) words.NUMEL = 0;
  for (int i = 0; i < t.NUMST; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (t.STELST[at] != "f") {
      if (place) t.ELAD[at] = 0;
      continue;
    }
    if (place) {
      const std::int64_t total = std::int64_t{words.NUMEL} + t.SZUB[at];
      if (t.SZUB[at] < 0 || total > std::numeric_limits<int>::max()) {
        fail_damaged_aux("header SZUB", kRfeName, ERRMES);
        return;
      }
      t.ELAD[at] = words.NUMEL + 1;
      words.NUMEL = static_cast<int>(total);
    }
    if (!copy_set_names(axs_unit, el2_unit, t.ELAD[at], t.SZUB[at], ERRMES)) return;
  }
}

void MQTEM(int el2_unit, std::string& ERRMES) {
  const int numel = pass_control().NUMEL;
  ALLEL("p", numel, ERRMES);
  if (error_passed_on(kTemName, ERRMES)) return;
  ElementTable& table = element_table();
  for (int k = 1; k <= numel; ++k) {
    // Extra sets may bring many millions of names: each is a safe point.
    if (stopped_by_signal(kTemName.c_str(), ERRMES)) return;
    MRGTRC(el2_unit, k, table.STEL[static_cast<std::size_t>(k - 1)], ERRMES);
    if (error_passed_on(kTemName, ERRMES)) return;
  }
  const std::string name = unit_file_name(el2_unit);
  CLFILE(el2_unit, "delete", ERRMES);
  if (!is_error(ERRMES)) VXUNIT("end", el2_unit, ERRMES);
  if (error_passed_on(kTemName, ERRMES)) return;
  forget_deleted_at_end(name);
}
