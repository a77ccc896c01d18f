// Coefficient memory planning: once the preliminary pass has built every set,
// each coefficient that needs one gets its place in the real or the integer
// coefficient pool, the pools' totals are added up, the size of every
// argument is recorded and the subset-map starts are closed. Beside it the
// two small start-up steps of the same family: clearing the run-file flags
// and marking the element status of the sets.
#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Most index sets of one coefficient (columns of the argument-size table).
inline constexpr int kMaxCoefficientArguments = 7;

/// True when TOTAL values fit the coefficient memory; else the refusal of routine NAME.
bool coefficient_total_fits(std::int64_t total, const std::string& name, std::string& errmes);

/// Sets the 29 run-file flags to 0 (the run's first step).
void MQIPFL();

/// At the start of the preliminary pass (no BCV file) clears the positions, totals and map starts.
void MQBPRE(int PRELIM, int bcv_in_use, int coefficient_planning, int& real_total,
            int& integer_total, int MMNCS, int NUMCS, std::span<int> CSPOS, int subset_planning,
            int& NSSMP, int MMNSS, int NUMSS, std::span<int> SSMPST, std::string& ERRMES);

/// Plans the coefficient memory: positions, totals, argument sizes (MMNCS x 7), SZUB, the closing map start.
void MQAPR1(const std::string& caller, int PRELIM, int& memory_assigned, int coefficient_planning,
            int& real_total, int& integer_total, int subset_planning, int NSSMP, int MMNSS,
            int NUMSS, std::span<int> SSMPST, int MMNCS, int NUMCS, std::span<int> CSPOS,
            std::span<const int> arguments, std::span<const int> argument_start,
            std::span<const std::string> CSTP, std::span<int> argument_sizes, int argument_capacity,
            std::span<const int> argument_list, int MMNST, int NUMST, std::span<const int> SSZ,
            std::span<int> SZUB, std::string& ERRMES);

/// Turns the element status of sets 1..NUMST into 'k' unless it is 'u'.
void MQMELS(int MMNST, int NUMST, std::span<std::string> STELST, std::string& ERRMES);
