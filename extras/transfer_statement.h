// The xtransfer statement: one header, all unread or all unwritten headers
// copied unchanged from an old Header Array file to a new one, or to the
// updated version of the file read. A sound statement adds one entry to the
// transfer table and writes its 'tr' group to the extra statement file.
#pragma once

#include <string>

#include "extras/checker_reports.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"

/// Checks the xtransfer statement into entry NUMTR + 1; TRNUM = that entry (NUMTR raised) when
/// sound. EOT = 1 when the statement ended without ';'.
void MRSTR(int& eot, ModelTables& tables, int numfl, const ReadLists& reads, int& trnum,
           const StatementAt& at, std::string& errmes);
/// Checks the statement, refuses a transfer to an updated file that nothing updates, writes the
/// group.
void MQPETR(int exs_unit, ModelTables& tables, int numfl, const ReadLists& reads, int& written,
            const StatementAt& at, std::string& errmes);
/// Writes the 'tr' group of transfer T on EXS_UNIT; WRITE_CODE must be 0 here.
void MRCDTR(int exs_unit, int t, const ModelTables& tables, int write_code, std::string& errmes);
