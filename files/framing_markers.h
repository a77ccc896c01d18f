// Record-length frames read and written one byte at a time on a file open
// as a byte stream: the leading and trailing markers of the Ostry framing
// (GET_RL, WR_LSE) and the length fields of both framings for the framing
// test and copy.
#pragma once

#include <cstdint>
#include <string>

#include "run/units/record_frames.h"

/// Reads one leading Ostry marker: LENGTH and its extra-byte count NEXTRA; EOF = 1 at the end of the file.
void GET_RL(int iunit, int quiet, int& length, int& nextra, int& eof, std::string& errmes);
/// Writes one Ostry marker of VALUE: WHERE 's' leading (first byte first) or 'e' trailing (reversed).
void WR_LSE(int iunit, char where, int value, int& nextra, std::string& errmes);

/// What reading a record's length found.
enum class LengthRead {
  kRead,      // a whole length
  kCleanEnd,  // the end of the file, where a length would begin
  kTornEnd,   // the end of the file partway through a length
  kFailed,    // a read failure; `status` holds its code
};

/// Reads a leading length in FRAMING at the current position of a stream unit (NEXTRA: Ostry extra bytes, else 0).
LengthRead read_leading_length(int iunit, RecordFraming framing, std::int64_t& length, int& nextra, int& status);
