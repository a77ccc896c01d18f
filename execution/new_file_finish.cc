#include "execution/new_file_finish.h"

#include <vector>

#include "run/file_name_echo.h"
#include "files/header_list.h"
#include "logical_files/file_switch.h"
#include "modules/storage_allocation.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/run_state.h"
#include "run/text_primitives.h"

namespace {

const std::string kName = "CLNWHF";

}  // namespace

bool list_file_headers(int unit, const std::string& name, std::vector<std::string>& list,
                       int& count, std::string& errmes) {
  std::vector<std::string> none(1, std::string(4, ' '));
  LSTHD2(unit, 1, 1, "MMHEAD", none, count, errmes);
  if (error_passed_on(name, errmes)) return false;
  const int capacity = count > 1 ? count : 1;
  if (const int status = create_array(list, capacity, std::string(4, ' ')); status != 0) {
    VXAERR(status, errmes);
    PERET(name);
    return false;
  }
  LSTHD2(unit, 0, capacity, "MMHEAD", list, count, errmes);
  return !error_passed_on(name, errmes);
}

void CLNWHF(int unit, const std::string& action, std::string& ERRMES) {
  if (same_text(action, "delete")) {
    CLSEQ(unit, "delete", ERRMES);
    error_passed_on(kName, ERRMES);
    return;
  }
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
      CLSEQ(unit, keep ? "keep" : "delete", ERRMES);
      PERET(kName);
      return;
    }
    if (error_passed_on(kName, ERRMES)) return;
  }
  // The action is compared without regard to case; the close takes it in small letters.
  CLSEQ(unit, lower_case(trim_right(action)), ERRMES);
  error_passed_on(kName, ERRMES);
}

void install_new_file_finisher() { run_state().hooks.finish_new_header_file = CLNWHF; }
