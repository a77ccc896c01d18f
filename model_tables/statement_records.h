// Reading the statement records of the set and subset statements from the
// Auxiliary Statement file or the extra statement file: the group code
// record with its two-letter code, and one record that must hold at least
// the bytes its reader takes. A failed read, an early end of the file and a
// record cut short are reported in the words the reading routine uses.
#pragma once

#include <cstddef>
#include <string>

/// Words of a failed read: the reporter of the set builder or of the subset builders.
using ReadFailureReport = void (*)(int unit, int status, std::string& errmes);

/// Reads the group code record; a code other than CODE is the internal error WRONG (trace of NAME).
bool read_group_code(int unit, const std::string& code, const std::string& wrong,
                     ReadFailureReport report, const std::string& name, std::string& errmes);

/// Caller 'mq' reads the group code record (as read_group_code), 'fx' nothing; another tag is
/// the internal error "E-Unexpected CALLER".
bool read_caller_group(const std::string& caller, int unit, const std::string& code,
                       const std::string& wrong, ReadFailureReport report, const std::string& name,
                       std::string& errmes);

/// Reads the next record into RECORD; one shorter than LENGTH bytes is reported as cut short.
bool read_statement_record(int unit, std::size_t length, ReadFailureReport report,
                           const std::string& name, std::string& record, std::string& errmes);

/// The set builder's words of a failed read (VXRERR, or VXEOFE at the end of the file).
void report_set_read_failure(int unit, int status, std::string& errmes);
