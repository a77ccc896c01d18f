// The two wordings in which the Header Array routines report a failed read
// of an unformatted record: the "**STOP since ..." words of the record-chain
// codec and the searches, and the "** ERROR during read ..." words of the
// descriptor reader and the header routines. Both end in "E--READ ERROR",
// or "E--END OF FILE DURING READ" when the file ended instead.
#pragma once

#include <string>

/// Reports a failed chain read on UNIT (STATUS kIoEnd: end of file) in the "**STOP since" words.
void report_chain_read_failure(int unit, int status, std::string& errmes);
/// As report_chain_read_failure, then the trace line of the reader NAME (PERETM).
void chain_read_failed(int unit, int status, const std::string& name, std::string& errmes);
/// Reports a failed read on UNIT (STATUS kIoEnd: end of file) in the "** ERROR during read" words.
void report_header_read_failure(int unit, int status, std::string& errmes);
