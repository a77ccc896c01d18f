// The LOG file's life and the Report file's name lines. A temporary LOG
// file takes every terminal line from start-up on; when the user chooses a
// LOG file the text gathered so far is copied into it, and when none is
// chosen the temporary file is deleted. The Report file holds key = value
// lines on how the run went.
#pragma once

#include <string>

/// The line that marks the end of the temporary LOG file's text for the copy.
inline constexpr const char* kLogSentinel = "$$$XYXYXY$$$";

/// Opens the temporary LOG file, points the LOG at it in mode 'b' and writes the banner.
void VXTLOG(const std::string& progid, std::string& errmes);
/// Copies the temporary LOG file into the newly opened LOG file on NEWUNIT and deletes it.
void VXPLOG(int newunit, std::string& errmes);
/// VXPLOG into the new LOG file on UNIT; after a failure (false) the temporary file stays the LOG
/// and keeps the whole text, and the new file, which holds only part of it, is deleted.
bool move_temporary_log(int unit, std::string& errmes);
/// Copies the lines written so far on FROM (a file of the run's own) into the new file on TO and
/// deletes FROM; after a failure (false) FROM stays, ready for its next line, and TO is deleted.
bool move_lines(int from, int to, std::string& errmes);
/// Copies the Report file written so far on FROM (a file of the run's own) into the new Report
/// file on TO, deletes FROM and makes TO the Report file; after a failure (false) the Report file
/// stays on FROM, ready for its next line, and TO is deleted.
bool move_report(int from, int to, std::string& errmes);
/// Ends the temporary-LOG phase (TLOG nonzero): deletes the temporary file unless KEEP; writes the "Log file" line.
void VXTLG(int& tlog, int keep, std::string& errmes);
/// Writes LABEL, " = " and the name of the file on IUNIT to the Report file, when one is open.
void VXFNRP(const std::string& label, int iunit, std::string& errmes);
/// As VXFNRP for the file on IUNIT under NAME (a file written under a name of the run's own
/// until it takes the place of NAME's old version).
void report_file_line(const std::string& label, int iunit, std::string name, std::string& errmes);
/// Writes the "Log file" line to the Report file, when one is open and a LOG file is in use.
void VXLFRP(std::string& errmes);
/// Writes the LOG banner (creation time, program identification, release) on IUNIT.
void write_log_banner(int iunit, const std::string& progid, std::string& errmes);
