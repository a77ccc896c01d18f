// The two memory reports printed once, when coefficient memory has been
// planned: the bytes of the coefficient memory (and of a simulation's
// arrays), and the bytes of the arrays whose size the model description and
// the extra statements fix.
#pragma once

#include <array>
#include <span>
#include <string>

/// The ten simulation counts c9 .. c18 of MQMEM1 (c9 first).
using SimulationCounts = std::array<int, 10>;
/// The counts d4 .. d29 of MQMEM2 (d4 first).
using TableCounts = std::array<int, 26>;

/// Reports the coefficient-memory bytes; RESULT gets them (clamped to 4 bytes).
void MQMEM1(const std::string& caller, int simulation, int shock, const std::string& method,
            int equations, int extended, int real_total, int integer_total,
            const SimulationCounts& c, int NSUBTO, int extent, std::span<const int> DBOPT,
            int& result, std::string& ERRMES);

/// Reports the bytes of the arrays sized by the model description; RESULT gets them.
void MQMEM2(const std::string& caller, int equations, int simulation, const TableCounts& d,
            int extent, std::span<const int> DBOPT, int& result, std::string& ERRMES);
