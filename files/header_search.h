// Finding records by their leading text in unformatted sequential files, and
// the readers built on that search: the number of values, type and sizes of
// the array at a Header Array header, the first value of the chain after a
// header, and the model identification of an Equations file. Every search
// runs forward from where the file stands and goes back to its start once.
#pragma once

#include <string>

/// Positions UNIT after the next record that begins with TEXT exactly; absent is an error.
void POSFIL(int unit, const std::string& text, std::string& buffer, std::string& errmes);
/// As POSFIL; FOUND 0 (file at its end) when TEXT is absent.
void PSFILS(int unit, const std::string& text, std::string& buffer, int& found,
            std::string& errmes);
/// As PSFILS for TEXT of at most 256 characters, letter case ignored when CAPFLAG is nonzero;
/// REPFLAG nonzero makes an absent TEXT an error; FOUNDTEXT receives the matching record's text.
void PSFIL2(int unit, const std::string& text, std::string& buffer, int capflag, int repflag,
            int& found, std::string& foundtext, std::string& errmes);
/// Positions UNIT after the header record HEADER (letter case ignored); FOUND 0 leaves it at its start.
void PS4BFS(int unit, const std::string& header, int& found, std::string& errmes);
/// Prints that HEADER is not on the file and fails with "E-HEADER NOT FOUND" (trace of NAME); false.
bool report_missing_header(const std::string& header, const std::string& name, std::string& errmes);
/// Positions UNIT after HEADER (PS4BFS) for the reader NAME; false after an error or when it is absent.
bool find_header_traced(int unit, const std::string& header, const std::string& name,
                        std::string& errmes);
/// NVALUES = the number of values of the array at HEADER (strings for 1C).
void HAHMD1(int unit, const std::string& header, int& nvalues, std::string& errmes);
/// As HAHMD1, for a caller that reads strings of at most LONGEST bytes (0: any length): the
/// count of strings is held to what the records hold at that length when the strings are longer.
void HAHMD1(int unit, const std::string& header, int longest, int& nvalues, std::string& errmes);
/// Finds the 1C, 2I or 2R array at HEADER: TYPE, its two sizes and LONGNAME; leaves UNIT before the header.
void FNDARR(int unit, const std::string& header, std::string& type, int& size1, int& size2,
            std::string& longname, int& found, std::string& errmes);
/// VALUE = the first field after the count in the record after HEADER; UNIT left after that chain.
void RHMD1H(int unit, const std::string& header, int& value, std::string& errmes);
/// Reads the model identification that follows the record "MODL" of an Equations file.
void RMODEL(int unit, std::string& model, int& version, std::string& identifier,
            std::string& buffer, std::string& errmes);
