// Passing over Header Array record chains without reading their data, the
// count of the strings a chain of character data holds, the reader of a
// chain's first record, and the reader of logical words.
#pragma once

#include <cstdint>
#include <string>

/// Skips NCHAIN record chains whose records begin with LEAD (BUFFER of the same length).
void SKARB(int unit, int nchain, const std::string& lead, std::string& buffer,
           std::string& errmes);
/// Skips NCHAIN record chains whose records begin with their records-to-come count.
void SKAR(int unit, int nchain, std::string& errmes);
/// The strings of LENGTH bytes that the character data chain at UNIT holds, counted up to
/// LIMIT (HELD): a record holds the strings it says, but no more than the bytes after its
/// fixed fields hold at that length (at least one byte a string). Only those fields are read,
/// and the unit then stands where it stood; but where a record could not be read (too short
/// for its fields, the end of the file), the count ends there. CLAIMED is what the first
/// record counted that claims more strings than its bytes hold at that length claims (0: none).
void count_chain_strings(int unit, std::int64_t limit, int length, std::int64_t& held,
                         int& claimed, std::string& errmes);
/// Reads the first record of the chain at UNIT (LEADFLAG nonzero: it begins with four
/// blanks), returns its first field after the count in VALUE and skips the rest of the chain.
void RHMD1(int unit, int leadflag, int& value, std::string& errmes);
/// Replaces a logical word read from a file by 1 when its first byte is non-zero, else 0.
void VXCLOG(int& word);
