// The checker of an xset statement: reads the statement after its keyword,
// reports every fault against it, and fills in the new set's entries of the
// set table (index NUMST + 1), its element names in the element store file,
// the subsets and statement groups a set expression implies, and the values
// of its set record. A sound statement raises NUMST; a faulty one leaves the
// statement-OK flag clear.
#pragma once

#include <span>
#include <string>

#include "extras/checker_tokens.h"
#include "extras/set_records.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "scanner/location_clause.h"

/// The tables the xset and xsubset statements are checked against and enter into.
struct ExtraStatementTables {
  ModelTables& tables;
  const CoefficientTable& coefficients;
  std::span<const std::string> variables;  ///< names of the model's variables
  int& element_total;                      ///< names in the element store file so far
  const int& numfl;                        ///< logical files so far (xfile statements add some)

  /// The logical-file table as the location clause reads it.
  LogicalFileColumns files() const {
    return {tables.MMNFL, numfl, tables.FLLNAM, tables.FLTYP, tables.FLFM, &tables.file_names};
  }
};

/// Checks the xset statement AT; EOT = 1 when its tokens ran out; OUT the record values.
void MRSST(int& EOT, ExtraStatementTables& x, const StatementAt& at, SetStatementValues& out,
           std::string& ERRMES);
