// The statement sequence after the coefficient reads, in model order:
// M00002 (I/O statement 23, formulas 1 to 49), M00003 (formulas 50 to 64,
// I/O statements 24 to 40, the tax-rate formulas 65 to 74, I/O statements
// 41 to 48) and M00004 (I/O statements 49 and 50). Whether an I/O statement
// reads, writes or displays, and in which pass, its own records say.
#pragma once

#include <string>

#include "rudmoka/statement_sequence.h"


/// I/O statement 23, then formulas 1 to 49 with the zero-by-zero value 0.0.
void M00002(SequenceArguments& args, std::string& ERRMES);
/// Formulas 50 to 64, I/O statements 24 to 40, the tax rates with the value 1.0, I/O 41 to 48.
void M00003(SequenceArguments& args, std::string& ERRMES);
/// I/O statements 49 and 50.
void M00004(SequenceArguments& args, std::string& ERRMES);
