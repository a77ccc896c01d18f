// The check that a statement about to put one more header on a Header Array
// file (a WRITE, or a TRANSFER of one header, of all unread or of all
// unwritten headers) does not clash with an earlier WRITE, TRANSFER or, for
// the updated version of an old file, READ of the same header.
#pragma once

#include <string>

#include "execution/transfer_statements.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "scanner/location_clause.h"

/// The target of the check: file (at least 1), header or code, 'w' a new file or 'u' the updated
/// version.
struct WriteTarget {
  int file = 0;
  std::string header;
  char type = 'w';
};

/// CONFLICT = 1 after reporting each clash of TARGET with the write, transfer and read lists.
/// The transfer being checked stands at NUMTR + 1 of TABLES; NAMES are the logical names.
void MRSWTR(const WriteTarget& target, const ModelTables& tables, const ReadLists& reads,
            std::span<const std::string> names, int tokpos, const ReportedStatement& at,
            int& conflict, std::string& errmes);
