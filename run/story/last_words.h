// The last words of a run, written without memory: the lines that mend the
// end of a Report or a LOG whose memory ran out for good, and the end of a
// run that could not even go through its error exit for want of memory,
// which still deletes what it was making, names every file it leaves, gives
// its Report its Status and Error lines and its terminal and LOG their last
// two lines. Every line here is made beforehand or on the stack.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

/// Ends the sequential file on UNIT at byte AT, the end of a line (left as it is when AT is
/// negative), and writes LINES there (an empty one is left out), each handed to the system at
/// once, taking no memory. A failure is named where memory allows.
void rewrite_without_memory(int unit, std::int64_t at, std::initializer_list<std::string_view> lines);
/// The Report on UNIT ends, from byte AT on (its end when negative), with "Status = error" and
/// "Error = " ERROR (cut as the Report's Error line is; "E-Insufficient memory" when ERROR is no
/// error text), taking no memory.
void report_failed_without_memory(int unit, std::int64_t at, std::string_view error);
/// The end of a run that ran out of memory for good before it could end (ERRMES, its error so
/// far; IN_RUN: a run's state is current): each file still being made goes, each file left is
/// named, a Report not yet finished gets its Status and Error lines, and the terminal and the
/// LOG on LOG_UNIT (0: none) get the run's last words, "(E-Insufficient memory)" and "(The
/// program terminated with an error.)". Returns the exit code, 1.
int end_run_without_memory(int log_unit, std::string_view errmes, bool in_run);
