// The outputs a run has finished: once every WRITE and TRANSFER statement
// due to a data file, or every DISPLAY statement due to the Display file, has
// been carried out, the ledger of the run's files says so
// (run/story/file_ledger.h), and a failed run that ends after the file is
// closed does not name it retained; until then it names it, however far the
// run got with it.
#pragma once

#include <string_view>

/// Notes a WRITE or TRANSFER statement carried out to logical file FILE, whose file is NAME (empty:
/// the terminal).
void note_write_done(int file, std::string_view name);
/// Notes a DISPLAY statement carried out to UNIT (0: the terminal).
void note_display_done(int unit);
