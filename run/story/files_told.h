// What the end of a run says of the files it touched, read from the ledger
// alone (run/story/file_ledger.h): each line was made when its file entered
// the state that gives it, so that saying it takes no memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the end of a failed run tells of the files made, through WRITE (one line a call, taking
/// no memory itself; false when the lines can no longer be written): deletes each file still in
/// the making while its name leads to it; then says that a LOG or Report expected was not left
/// there, names each output left unfinished that no line named (one that IS_OPEN says a unit has
/// open; before the outputs are all written, also one whose statements were not all carried out,
/// and with ALL_OUTPUTS any other still there), says each old version deleted whose line did not
/// come, and each kept as it was (note_name_kept). Each is said once. Takes no memory.
void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line));
/// After the error closer: names "Retained (possibly incomplete)" each output whose statements
/// were not all carried out (note_statement_output) and that no line has named, open or closed,
/// through WRITE, once. Takes no memory.
void tell_unfinished_outputs(bool (*write)(std::string_view line));
/// The output files whose writes failed where nobody could report them (a line of the
/// never-failing writer, a close in the error exit): each one is named with the system's reason,
/// once (TOLD holds the names named so far; the LOG's, LOG_NAME, as "the LOG file"), and the run
/// ends as a failed one. The lines so printed are returned.
std::vector<std::string> report_unseen_write_failures(const std::string& log_name, std::vector<std::string>& told,
                                                      std::string& errmes);
/// The files the run made and could not delete (its folder refused, say), each named as left, so
/// that no file stays that no line names.
void tell_files_not_deleted();
/// Says through WRITE, once, what another program did to the file NAME (note_taken_by_another);
/// false when the ledger knows of nothing. Takes no memory.
bool tell_taken_by_another(std::string_view name, bool (*write)(std::string_view line));
/// One closing line that names a file, to the terminal (and the LOG as its mode says); " " a
/// blank line. Always true: the writer that never fails notes what it could not write.
bool closing_line(std::string_view line);
