// The extra statement file: a temporary file of unformatted records in the
// framing of the program's other unformatted files, written once at
// start-up by the extra statements' processors and read by the main
// program from its start on every pass.
//
//   group head      "    " ACTP(2)              exactly 6 bytes
//   rest of group   records that begin with "    " (layout of each group
//                   with its writer)
//   end record      "    " "dn"                 only after at least one group
//
// Group codes: 'st' a set, 'ss' a subset, 'tr' a transfer, '3t' a write or
// display, 'dn' the end. A file without groups has no records at all.
#pragma once

#include <string>

/// The four blanks every record of the file begins with.
inline constexpr const char* kExtraRecordTag = "    ";
/// Bytes of a group head: the tag and the group code.
inline constexpr int kExtraGroupHeadBytes = 6;

/// The extra statement file as the main program keeps it.
struct ExtraStatementFile {
  int unit = 0;             ///< its unit
  int opened = 0;           ///< open (the end of the run deletes it)
  int records_written = 0;  ///< at least one group was written
};

/// The group head of group code CODE (two characters).
std::string extra_group_head(const std::string& code);
/// Writes BYTES as one record on UNIT; false, after the write report traced under NAME, when
/// it fails.
bool write_extra_record(int unit, const std::string& bytes, const std::string& name,
                        std::string& errmes);
