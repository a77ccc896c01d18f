// The xfile statement: one more logical file for the run, old or new, Header
// Array, text or GAMS form, with the order and separator of a new text file.
// The statement writes no record; the new entry of the logical-file table is
// bound like any other logical file.
#pragma once

#include <string>

#include "extras/checker_reports.h"
#include "modules/model_tables.h"

/// Checks the xfile statement; FILENO = the new entry (NUMFL raised) when sound, else 0.
/// EOT = 1 when the statement ended without ';'. INFORMATION receives the #...# text.
void MRSFL(int& eot, int mmnfl, int& numfl, ModelTables& tables, int& fileno,
           std::string& information, const StatementAt& at, std::string& errmes);
/// Runs MRSFL and completes the new logical-file entry of a sound statement.
void MQPEFL(int mmnfl, int& numfl, ModelTables& tables, const StatementAt& at,
            std::string& errmes);
