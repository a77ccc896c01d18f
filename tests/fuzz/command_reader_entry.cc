// The fuzzer's bytes as a Command file: the counting pass sizes the
// statement store, and the storing pass must fit it exactly.
#include <string>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "modules/statement_store.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"

std::string fuzz_command_reader(std::string_view data) {
  FuzzRun run;
  const std::string errmes = read_command_text(std::string(data));
  if (std::string fault = error_text_fault("the Command-file reader", errmes); !fault.empty()) {
    return fault;
  }
  if (trim_right(errmes) == "E-Parameter value problem") {
    return "the storing pass needed more room than the counting pass found";
  }
  if (is_error(errmes)) return "";
  const StatementStore& s = statement_store();
  if (s.NCM != s.MMCM) return "the counting pass counted another number of statements";
  if (s.NCM == 0) return "";
  bool packed = s.CMST[0] == 1 && s.CMEN[static_cast<std::size_t>(s.NCM - 1)] == s.MMCMCH;
  for (int i = 1; i < s.NCM && packed; ++i) {
    packed = s.CMST[static_cast<std::size_t>(i)] == s.CMEN[static_cast<std::size_t>(i - 1)] + 1;
  }
  return packed ? "" : "the stored statements do not fill the store the counting pass sized";
}
