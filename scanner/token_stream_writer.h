// Appending tokens to a token stream (the cell layout is drawn in
// scanner/token_stream_layout.h). The producer keeps the position of the next
// free cell and advances it by the NCELLS each call reports.
#pragma once

#include <span>
#include <string>

/// The encoder: writes the token TKTP (TKINT or TKCHA2) at cell NEXT of TK (MMREC cells).
void MRTTK0(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
            const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
            std::string& errmes);
/// Appends one token (MRTTK0 with its own trace line).
void MRTTK1(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
            const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
            std::string& errmes);
/// Appends one token to the stream in memory, whose capacity is named "MMREC".
void MRTTK(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
           const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
           std::string& errmes);
/// Appends the index INDNUM (star form when STAR is set) and, when OFFSET is not 0, its offset.
void MRTIO(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
           int star, int indnum, int offset, int& ncells, std::string& errmes);
