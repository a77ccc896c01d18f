/*
 * Each call looks up the current run state afresh, so these setters and getters follow whichever
 * run is installed.
 */
#include "run/state/run_control_store.h"

#include <string_view>

#include "run/state/run_state.h"

namespace {

RunControlStore& store() { return run_state().run_control; }

char yes_no(int flag) { return flag != 0 ? 'y' : 'n'; }

}  // namespace

RunControlStore& run_control_store() { return store(); }

void reset_run_control_store() { store() = RunControlStore{}; }

void VXSSTP(int flag) { store().pos(rcpos::kStopping) = yes_no(flag); }

void VXSWER(int flag, std::string&) { store().pos(rcpos::kWriteErrorSeen) = yes_no(flag); }

// The '?' of a fresh store also reads as 0.
void VXISTP(int& flag) { flag = store().pos(rcpos::kStopping) == 'y' ? 1 : 0; }

const char* build_dialect() {
  // Position 27 becomes offset 26, so the view covers vxrcon[26] and vxrcon[27].
  const std::string_view code = std::string_view(store().vxrcon).substr(rcpos::kDialect - 1, 2);
  if (code == "QA") return "QUNA";
  if (code == "QO") return "QUNOR";
  if (code == "QE") return "QUNE";
  return "??";
}

void VXWRN(const std::string& action, int& n) {
  int& count = store().integer(rcint::kWarnings);
  if (action == "st") {
    // A fresh store holds -1, so unless "st" sets 0 first, one "in" of 1 leaves the count at 0.
    count = n;
  } else if (action == "in") {
    // Added without overflow: a count that wraps must not be undefined.
    count = static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(n));
  } else if (action == "hm") {
    n = count;
  }
}

void count_warning() {
  int one = 1;
  VXWRN("in", one);
}
