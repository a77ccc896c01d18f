// Entry points of the fuzz targets. Each runs one input (a file's bytes, a
// Command file's text, its extra statements, the lines of a Stored-input
// file, an Auxiliary file, a text data file or the base data of a whole run)
// against one part of the program in a fresh run state, and checks more than
// that it ends: error texts begin with 'E' or 'W', nothing is
// stored past the room that a caller gave, and what two routes compute
// agrees. libfuzzer_main.cc turns each into a libFuzzer target;
// fuzz_corpus_replay_test.cc replays the kept inputs through the same entry
// points in the ordinary test suite.
#pragma once

#include <string>
#include <string_view>

/// Every Header Array reader at every header of the file DATA; "" or what went wrong.
std::string fuzz_header_array_readers(std::string_view data);
/// The records of the unformatted file DATA in both framings, with backspace and conversion.
std::string fuzz_record_framing(std::string_view data);
/// The counting pass and the storing pass of the Command-file reader over the text DATA.
std::string fuzz_command_reader(std::string_view data);
/// The lines of DATA as answers to the integer questions and as numbers to convert.
std::string fuzz_answers(std::string_view data);
/// The text DATA as extra statements after the sample's Command file, checked against its model.
std::string fuzz_extra_statements(std::string_view data);
/// DATA as one of the sample's Auxiliary files (first byte 't': the Table file), opened and loaded.
std::string fuzz_aux_files(std::string_view data);
/// The text DATA as a text data file, read as real and integer arrays in batch or recovery mode.
std::string fuzz_text_data(std::string_view data);
/// DATA as the sample's base data file: a whole run, its exit code and closing line compared.
std::string fuzz_damaged_run(std::string_view data);
