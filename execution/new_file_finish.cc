#include "execution/new_file_finish.h"

#include <vector>

#include "execution/execution_state.h"
#include "files/header_array_layout.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "files/header_list.h"
#include "logical_files/file_switch.h"
#include "modules/storage_allocation.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/state/run_state.h"
#include "run/story/file_ledger.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

const std::string kName = "CLNWHF";

// The headers of UNIT's records from FROM to the end, each a record whose
// first four characters are not blank; false when one cannot be read.
bool headers_from(int unit, std::int64_t from, std::vector<std::string>& added) {
  if (!unit_read_on_from(unit, from)) return false;
  for (;;) {
    std::string lead;
    const int status = unit_read_prefix(unit, hafmt::kHeaderLength, lead);
    if (status == kIoEnd) return true;
    if (status != kIoOk) return false;
    if (!is_blank(lead)) added.push_back(lead);
  }
}

// Notes the file of NAME, just closed, as holding the headers of FINISHED.
void note_finished(const std::string& name, FinishedHeaderFile& finished) {
  if (!stamp_of_file(name, finished.stamp)) execution_state().finished_files.erase(name);
}

// The finish of a file to which headers were only added since its last
// finish found no duplicates: only the added headers are listed, each
// looked up among the earlier ones. False, with the unit as it was apart
// from where it stands, when that does not hold or an added header repeats
// one (the whole file is then listed, and its duplicates shown, as at a
// first finish).
bool finished_by_added_headers(int unit, const std::string& action, std::string& ERRMES) {
  auto& files = execution_state().finished_files;
  const std::string name = unit_file_name(unit);
  const auto it = files.find(name);
  if (it == files.end()) return false;
  FinishedHeaderFile& finished = it->second;
  FileStamp stamp;
  std::int64_t from = 0;
  if (!unit_appended_to_left(unit, stamp, from) || !(stamp == finished.stamp)) return false;
  std::vector<std::string> added;
  if (!headers_from(unit, from, added)) return false;
  std::unordered_set<std::string> added_keys;
  for (const std::string& header : added) {
    const std::string key = upper_case(header);
    if (finished.keys.contains(key) || !added_keys.insert(key).second) return false;
  }
  VXREW(unit, ERRMES);
  if (error_passed_on(kName, ERRMES)) return true;
  CLSEQ(unit, lower_case(trim_right(action)), ERRMES);
  if (error_passed_on(kName, ERRMES)) {
    files.erase(it);
    return true;
  }
  finished.keys.merge(added_keys);
  note_finished(name, finished);
  return true;
}

}  // namespace

bool list_file_headers(int unit, const std::string& name, std::vector<std::string>& list,
                       int& count, std::string& errmes) {
  std::vector<std::string> none(1, std::string(4, ' '));
  LSTHD2(unit, 1, 1, "MMHEAD", none, count, errmes);
  if (error_passed_on(name, errmes)) return false;
  const int capacity = count > 1 ? count : 1;
  if (const int status = create_array(list, capacity, std::string(4, ' ')); status != 0) {
    VXAERR(status, errmes);
    PERETM(name, errmes);
    return false;
  }
  LSTHD2(unit, 0, capacity, "MMHEAD", list, count, errmes);
  return !error_passed_on(name, errmes);
}

void CLNWHF(int unit, const std::string& action, std::string& ERRMES) {
  const std::string name = unit_file_name(unit);
  if (same_text(action, "delete")) {
    execution_state().finished_files.erase(name);
    CLSEQ(unit, "delete", ERRMES);
    error_passed_on(kName, ERRMES);
    return;
  }
  if (finished_by_added_headers(unit, action, ERRMES)) return;
  execution_state().finished_files.erase(name);
  std::vector<std::string> list;
  int count = 0;
  if (!list_file_headers(unit, kName, list, count, ERRMES)) return;
  int nodup = 1;
  DUPHD(static_cast<int>(list.size()), count, list, nodup, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  if (nodup == 0) {
    VXIEFN(0, unit, "Headers above are on file", ERRMES);
    char policy = ' ';
    char seen = 'y';
    VXDPHS('o', policy, seen, unit, ERRMES);
    if (policy == 'k' || policy == 'd') {
      set_error(ERRMES, "E-Duplicate headers");
      const bool keep = policy == 'k';
      VXTOWE('t', 0, 'x',
             keep ? "This new Header Array file kept despite the above errors."
                  : "This new Header Array file deleted because of the above errors.");
      // That line says what became of the file: no later line names it again.
      made_file_told(name);
      CLSEQ(unit, keep ? "keep" : "delete", ERRMES);
      PERET(kName);
      return;
    }
    if (error_passed_on(kName, ERRMES)) return;
  }
  // The action is compared without regard to case; the close takes it in small letters.
  CLSEQ(unit, lower_case(trim_right(action)), ERRMES);
  if (error_passed_on(kName, ERRMES) || nodup == 0 || !same_text(action, "keep")) return;
  // A file without duplicates is noted, so that its next finish lists only what was added.
  FinishedHeaderFile finished;
  for (int k = 0; k < count; ++k) finished.keys.insert(upper_case(list[static_cast<std::size_t>(k)]));
  note_finished(name, execution_state().finished_files[name] = std::move(finished));
}

void install_new_file_finisher() { run_state().hooks.finish_new_header_file = CLNWHF; }
