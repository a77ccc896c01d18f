// A small model for the xset and xsubset checkers: sets with known, unknown
// and stem-made names, declared subsets, integer and real coefficients, and
// the element store file holding the known names. Each check stores one
// statement and runs one checker on it with the driver's words set.
#pragma once

#include <string>
#include <vector>

#include "extras/set_checker.h"
#include "extras/subset_checker.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

// Sets: 1 A (x y z), 2 B (y) in A, 3 D (Z w), 4 UNKN (size 5, names unknown),
// 5 T and 6 T2 (intertemporal from stem t, 3 and 2 elements), 7 E (q x) in A,
// 8 W (a1 a2 a3 a5), 9 NOTIN (a2 a4) with names and big set W but not in it.
// Coefficients: 1 N integer parameter, 2 R real, 3 M integer with an argument,
// 4 V integer that is not a parameter, 5 H integer parameter not in memory.
/// The records written on the unformatted UNIT, from its start; the unit is closed.
std::vector<std::string> records_on(int unit);

class SetStatementFixture {
 public:
  SetStatementFixture();
  ~SetStatementFixture();

  /// Runs MRSST on TEXT (an xset statement).
  void check_set(const std::string& text);
  /// Runs MRSSS on TEXT (an xsubset statement).
  void check_subset(const std::string& text);
  /// Makes the element store hold NAMES names, the model's first; the file is sparse beyond them.
  void store_holds(int names);
  /// The names of set S as the element store file holds them, trailing blanks dropped.
  std::vector<std::string> names_of(int s);
  /// True when the terminal showed LINE.
  bool showed(const std::string& line) const;
  /// The statement-OK flag after the check.
  bool sound() const;

  ScratchDir dir;
  RunEnvForTest env;
  ModelTables tables;
  CoefficientTable coefficients;
  int element_total = 0;
  int csrig_used = 0;
  int numfl = 3;
  ExtraStatementTables x{tables, coefficients, {}, element_total, numfl};
  SetStatementValues out;
  SubsetStatementValues subset_out;
  int eot = 0;
  std::string errmes;
};
