// The last lines of the LOG and of the Report file: written as the run ends,
// each handed to the system at once, and taken back where the run fails
// after they said it went well, so that the LOG's and the Report's result
// is always the run's.
#pragma once

#include <cstdint>
#include <string>

#include "run/story/result_lines.h"

/// The line with the time the run ended, the LOG's last.
std::string run_ended_line(std::string& errmes);
/// The LOG's closing lines on UNIT: that memory failed (MEMORY), why the terminal failed
/// (TERMINAL_FAILURE, when it did), the result (ERRMES) with the warnings, then the time the run
/// ended; the LOG is turned off after the result. The result goes through the terminal's LOG copy
/// where the terminal did not show the closing lines (not SHOWN: the LOG only), so that a line the
/// LOG loses is shown there.
void log_closing_lines(bool shown, int unit, bool memory, const std::string& terminal_failure,
                       std::string& errmes, int warnings);
/// The LOG's closing lines on UNIT from byte CLOSING_AT on, for a run whose memory ran out for
/// good as they were written: that memory failed (unless the LOG had that before them,
/// MEMORY_LOGGED), the result, and ENDED (the last line as written, made while memory was had;
/// left out when empty), as they stand, taking none.
void log_failed_without_memory(int unit, std::int64_t closing_at, bool memory_logged, const std::string& ended);
/// The LOG on UNIT gave the result of a run that has failed since (ERRMES) in its closing lines,
/// from byte CLOSING_AT on: they give way to the lines that name the files whose writes failed
/// there (SAID), and to the closing lines of the failed run, which say that memory failed unless
/// the LOG had that before them (MEMORY_LOGGED). A LOG that cannot be taken back so keeps its lines
/// (false).
bool restate_log_result(int unit, std::int64_t closing_at, const std::string& terminal_failure,
                        const ResultsSaid& said, bool memory_logged, std::string& errmes, int warnings);
/// The Status lines of the Report file on UNIT for the run's result ERRMES, from byte STATUS_AT
/// on, handed to the system at once; true when "Status = ok" was written so. Memory that fails
/// meanwhile leaves the failure's lines as they stand (report_failed_without_memory).
bool write_report_status(int unit, std::int64_t status_at, const std::string& errmes);
/// The Report on UNIT said "Status = ok", its last line, from byte STATUS_AT on, and the run failed
/// since (ERRMES): that line gives way to the failure's. A Report that cannot be so mended is named
/// incomplete; one whose mend finds no memory gets the failure's lines as they stand.
void restate_report_status(int unit, std::int64_t status_at, const std::string& errmes);
