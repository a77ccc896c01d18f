// The argument list parser: a state machine over the tokens of the list.
#include "scanner/argument_list_parser.h"

#include "scanner/error_reports.h"

void MRSGA(ArgumentOwner&, ArgumentList&, const ArgumentTables&, const IndexNameTable&,
           const ActiveIndices&, TokenCells&, ArgumentEntryMode&, const ScannedStatement&,
           std::string& errmes) {
  fail_internal_inf("MRSGA ", "E-Not ready", errmes);
}

void MRSGA(ArgumentOwner& owner, ArgumentList& list, const ArgumentTables& tables,
           const IndexNameTable& names, const ActiveIndices& active, TokenCells& stream,
           const ScannedStatement& st, std::string& errmes) {
  ArgumentEntryMode none;
  MRSGA(owner, list, tables, names, active, stream, none, st, errmes);
}

void MRSCEN(const std::string&, int, int& position, int, const ModelTables&, int,
            const ElementTable&, const ReportedStatement&, std::string& errmes) {
  position = 0;
  fail_internal_inf("MRSCEN", "E-Not ready", errmes);
}
