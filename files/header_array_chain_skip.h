// Passing over Header Array record chains without reading their data, the
// reader of a chain's first record, and the reader of logical words.
#pragma once

#include <string>

/// Skips NCHAIN record chains whose records begin with LEAD (BUFFER of the same length).
void SKARB(int unit, int nchain, const std::string& lead, std::string& buffer,
           std::string& errmes);
/// Skips NCHAIN record chains whose records begin with their records-to-come count.
void SKAR(int unit, int nchain, std::string& errmes);
/// Reads the first record of the chain at UNIT (LEADFLAG nonzero: it begins with four
/// blanks), returns its first field after the count in VALUE and skips the rest of the chain.
void RHMD1(int unit, int leadflag, int& value, std::string& errmes);
/// Replaces a logical word read from a file by 1 when its first byte is non-zero, else 0.
void VXCLOG(int& word);
