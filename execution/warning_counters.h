// The range-check and assertion warning counters: how many warnings of each
// kind a run gave and how many of each the LOG file shows in detail, with the
// summary printed at the end of the run.
#pragma once

#include <string>

/// Show limit of every kind of warning after a reset.
inline constexpr int kWarningShowLimit = 5;

/// The warning counters of one run; a fresh struct is the state after MQIRWA.
struct WarningCounters {
  int initial_count = 0;  ///< range-check warnings on initial values
  int initial_limit = kWarningShowLimit;
  int updated_count = 0;  ///< range-check warnings on updated values
  int updated_limit = kWarningShowLimit;
  int extrapolated_count = 0;  ///< range-check warnings on extrapolated values
  int extrapolated_limit = kWarningShowLimit;
  int assertion_count = 0;  ///< failed assertions that warned
  int assertion_limit = kWarningShowLimit;
};

/// The run's warning counters.
WarningCounters& warning_counters();

/// Sets every count to 0 and every show limit to 5.
void MQIRWA();
/// Prints the end-of-run summary of the range-check and assertion warnings.
void MQERWA(std::string& ERRMES);
