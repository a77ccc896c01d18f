// A small model for the quantifier and argument list tests, and a runner
// that reads one stored statement as the write and display checker does:
// quantifiers while they start, the coefficient's name, its argument list.
#pragma once

#include <string>
#include <vector>

#include "model_tables/coefficient_table.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "scanner/argument_list_parser.h"
#include "scanner/quantifier_parser.h"
#include "scanner/statement_parsing.h"
#include "support/test_terminal.h"

// Sets: 1 ZONE (north, south, east), 2 SUBZONE (north, south; a subset of
// ZONE), 3 SRC (wages, profits), 4 TIME (intertemporal, stem "t"), 5 RUNSET
// (names read at run time), 6 UNKSET (names not known), 7 OTHER (ordinary;
// otherelement, a name of 12 characters).
// Coefficients: 1 GDP(ZONE,SRC), 2 SAVE(ZONE), 3 CAP(TIME), 4 ZMAP(ZONE)
// mapping ZONE into SRC, 5 WIDE(ZONE x 7), 6 RX(RUNSET), 7 UX(UNKSET).
struct SmallModel {
  ModelTables sets;
  CoefficientTable coefficients;
  ElementTable elements;
  SmallModel();
};

/// What one statement gave.
struct ParsedStatement {
  std::string cells;                 // the coded cells, trailing blanks cut, one blank between
  std::vector<std::string> reports;  // the terminal lines in short form
  Quantifier last_quantifier;
  ArgumentList list;
  ActiveIndices active;
  IndexNameTable names;
  std::string errmes;
  CoefficientTable coefficients;  // the model's coefficients afterwards
  std::string statement;  // the stored statement, for the expected reports
  bool reached_list = false;
};

/// Stores TEXT as statement 1 and readies it to be read after its keyword.
ScannedStatement ready_statement(const std::string& text, RunEnvForTest& env);
/// The cells of STREAM in use, trailing blanks cut, one blank between.
std::string coded_cells(const TokenCells& stream);

/// How a statement is read.
struct ParseOptions {
  int names_before = 0;       // index names known before the statement
  bool store_as_is = false;   // store the text without a ';' (the reader would add one)
  bool ask_first = true;      // ask the look-ahead before the first quantifier
  int owner = 0;              // the owner's number (0: the coefficient named)
  bool position_function = false;  // the list is that of $POS, which has no owner
};

/// Reads "xwrite TEXT ;" in context IGTYPE.
ParsedStatement parse_statement(const std::string& igtype, const std::string& text,
                                RunEnvForTest& env, const ParseOptions& options = {});
