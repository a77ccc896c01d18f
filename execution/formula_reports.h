// The reports that close a formula routine: an error code of the formula
// turned into its message and the run's error text, and the counts of the
// divisions by zero that received a default value.
#pragma once

#include <string>

/// Prints the message of formula error CODE for the computation KIND ('fm', 'eq', 'bs', 'ud' or
/// blank) and stores its error text.
void MQIER(const std::string& kind, int code, std::string& ERRMES);
/// Prints the counts of zero-by-zero and nonzero-by-zero divisions with the values they received.
void MREDZ(int zero_by_zero_count, float zero_by_zero_value, int nonzero_by_zero_count,
           float nonzero_by_zero_value, std::string& ERRMES);
