// The extra statements of the Command file: the driver that opens the
// extra statement file and the INF file, hands every extra statement to
// its processor in Command-file order with a new statement-group entry, and
// closes the phase: the INF file deleted, the end record written and the
// file rewound when groups were written, the run stopped when any extra
// statement was faulty.
#pragma once

#include <string>

#include "extras/extra_statement_file.h"
#include "model_tables/coefficient_table.h"
#include "modules/model_tables.h"
#include "modules/statement_store.h"

/// Checks and codes every extra statement of STORE; EXTRAS_ALLOWED 0 refuses them.
/// NUMFL is the number of logical files, which xfile statements raise; COEFFICIENTS and READS
/// the model's coefficients and READs. New sets' element names go to the element store file
/// and raise the run's element count.
/// DISPLAY_COUNT (the displays of the model) grows with the xdisplay statements.
void MQPEAC(ExtraStatementFile& exs, int extras_allowed, ModelTables& tables, int& numfl,
            const CoefficientTable& coefficients, const ReadLists& reads, int& display_count,
            const StatementStore& store, int element_store_unit, std::string& ERRMES);
/// Opens the extra statement file (unit taken here) and the INF file on INF_UNIT.
void MQPEBG(ExtraStatementFile& exs, int inf_unit, int& inf_opened, std::string& ERRMES);
/// Ends the extra statement phase: INF file deleted, end record written, file rewound.
void MQPEND(const ExtraStatementFile& exs, int inf_unit, int& inf_opened, std::string& ERRMES);
