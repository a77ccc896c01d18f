// MQIRWA and MQERWA over the one struct of warning counters.
#include "execution/warning_counters.h"

#include "execution/execution_state.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqerwa = "MQERWA";

}  // namespace

WarningCounters& warning_counters() { return execution_state().warnings; }

// Replacing the whole struct resets counts and limits together through the member defaults, so a
// counter added later needs a default of its own.
void MQIRWA() { warning_counters() = WarningCounters{}; }

void MQERWA(std::string& ERRMES) {
  const WarningCounters& w = warning_counters();
  // The three range-check kinds share one total and one message; a total of 0 leaves out both the
  // message and the list of kinds.
  const int range_checks = w.initial_count + w.updated_count + w.extrapolated_count;
  if (range_checks > 0) {
    VXTO2("\\n \\%\\%WARNING. There have been %i range-check warnings.",
          "\\n  [Search for '\\%\\% Test that ' in your log \\n%s",
          "    file to see the first few of each type of these warnings.]", " ", range_checks, 0,
          ERRMES);
    if (error_passed_on(kMqerwa, ERRMES)) return;
    // Names just the kinds that occurred: initial 2, updated 0 and extrapolated 3 give a total of
    // 5 and the words Initial Extrapolated.
    std::string types = " ";
    if (w.initial_count > 0) types += "Initial ";
    if (w.updated_count > 0) types += "Updated ";
    if (w.extrapolated_count > 0) types += "Extrapolated ";
    VXTO1("  These warnings relate to the following types of values:\\n%t", pad_text(types, 80), 0,
          ERRMES);
    if (error_passed_on(kMqerwa, ERRMES)) return;
  }
  // Failed assertions are summarised apart from the range checks, so either warning can appear
  // alone.
  if (w.assertion_count > 0) {
    VXTO2("\\n \\%\\%WARNING. There have been %i warnings that %s.",
          "\\n  [Search for \"\\%\\% Assertion \" or \"\\%\\% This assertion\"\\n%s",
          "an assertion failed", " in your log file to see the first few of these warnings.]",
          w.assertion_count, 0, ERRMES);
    if (error_passed_on(kMqerwa, ERRMES)) return;
  }
}
