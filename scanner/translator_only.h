// Routines of the model translator's own reading of model files, reached from
// branches of the scanner, the clause parsers and the record writers that this
// program never takes. Each reports that it should not be called here, shows
// the internal-error box and fails with "E-Routine should not be called";
// MRCVMS, which has no error text to return, ends the run the normal way.
// The routines whose callers' arguments they would ignore take only ERRMES.
#pragma once

#include <span>
#include <string>

/// Syntax report of a model-file reading.
void MRSSE(int lineno, int pos, std::string& errmes);
/// Semantic report of a model-file reading.
void MRSME(int lineno, int pos, std::string& errmes);
/// Reads the next model-file line.
void MRSGNL(int& line_number, int flag, int& end_of_file, std::string& line, int& line_length,
            std::string& errmes);
/// Meets a comment of a model file.
void MRSESC(std::string& errmes);
/// Skips a comment of a model file.
void MRSGSC(std::string& errmes);
/// Appends a token to a stream whose capacity has another name.
void MRTTK9(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
            const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
            std::string& errmes);
/// Checks the offsets of an intertemporal argument.
void MRSAOR(std::string& errmes);
/// Records the use of a coefficient in a formula.
void MRSCVI(std::string& errmes);
/// Codes a set mapping.
void MRTMO(std::string& errmes);
/// Codes a formula argument.
void MRCDFA(std::string& errmes);
/// Converts a coded value: reports that it should not be called and ends the run (exit code 1).
[[noreturn]] int MRCVMS(const std::string& kind, int value);
