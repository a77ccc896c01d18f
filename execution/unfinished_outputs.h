// The outputs a failed run leaves unfinished: a file that the run wrote and
// closed, and that later statements were still to write to, is named as the
// error closer names the file it finds open, so that no output is left
// looking complete without a word.
#pragma once

#include "logical_files/data_file_words.h"
#include "modules/model_tables.h"

/// Notes a WRITE or TRANSFER statement carried out to logical file FILE on UNIT (0: the terminal).
void note_write_done(int file, int unit);
/// Notes a DISPLAY statement carried out to UNIT (0: the terminal).
void note_display_done(int unit);
/// After the error closer: names "Retained (possibly incomplete)" each output written in this run
/// that its WRITE and TRANSFER statements were still due to write to, but for the file the closer
/// found open on the write unit (W), which it has named or handled itself; and the Display file,
/// while DISPLAY statements were still due to it.
void name_unfinished_outputs(const ModelTables& t, const DataFileWords& w);
