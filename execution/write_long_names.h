// The long name a WRITE to a Header Array file gives its array when the
// statement names none: a set mapping names its two sets; a coefficient
// takes the long name found when an earlier READ brought in the same
// coefficient with the same arguments from a Header Array file, else its
// label (whole coefficients only), else its name with the argument text and
// the label.
#pragma once

#include <string>

#include "execution/io_statement_records.h"
#include "execution/statement_executor.h"

/// The default long name of the WRITE S (70 characters, cut between whole letters) into LONG_NAME.
bool default_long_name(const IoStatement& s, const ExecutorTables& t, std::string& long_name,
                       std::string& ERRMES);
