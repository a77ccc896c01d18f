// The unit pool: the 90 unit numbers of the program's files (1-4 and 7-92;
// 5 and 6 belong to the terminal), which are in use, and the record width
// of the formatted file on each. Only VXUNIT reads and writes the pool.
#pragma once

#include <array>
#include <string>

/// The pool's unit numbers in the order they are handed out.
inline constexpr std::array<int, 90> kPoolUnits = [] {
  std::array<int, 90> units{};
  for (int k = 0; k < 90; ++k) units[k] = k < 4 ? k + 1 : k + 3;
  return units;
}();

/// Widest record width the pool records.
inline constexpr int kMaxUnitWidth = 999;

/// The common storage of the unit pool, row k for kPoolUnits[k].
struct UnitPool {
  std::array<int, 90> in_use{};
  std::array<int, 90> width = [] {
    std::array<int, 90> w{};
    w.fill(80);
    return w;
  }();
};

/// The run's one unit pool.
UnitPool& unit_pool();
/// Puts the pool back into its state at process start (for tests).
void reset_unit_pool();

/// Unit actions: "begin", "new" (UNIT out), "end", "width" (UNIT in, width out), "w<digits>".
void VXUNIT(const std::string& action, int& unit, std::string& errmes);
