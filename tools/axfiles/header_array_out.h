// Header Array arrays as the model translator and the data programs write
// them: a header record, an array descriptor, and the data records cut by the
// record limits. Written independently of the program's own Header Array
// code, so that the program's readers are checked against a file they did not
// produce.
//
//   descriptor:   4 blanks, type (2), "FULL", long name (70), 2 or 7, sizes
//   1C data:      4 blanks, records to come, strings, strings here, strings
//   2I data:      4 blanks, records to come, rows, columns, first row, last
//                 row, first column, last column, values column by column
//   RE labelling: 4 blanks, stored sets, trailing-ones flag, labelled dims,
//                 coefficient (12), names flag, set names (12 each), status
//                 letters, element numbers, single-element count; then one
//                 1C chain of element names per distinct set
//   RE data:      4 blanks, NREC, 7, D1..D7; then per block a range record
//                 (4 blanks, to come, 7 first/last pairs) and a value record
//                 (4 blanks, to come, reals with dimension 1 fastest)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/axfiles/record_builder.h"

namespace axfiles {

/// Record limits: characters per 1C record, integers and reals per record.
inline constexpr int kCharacterLimit = 30000;
inline constexpr int kIntegerLimit = 8000;
inline constexpr int kRealLimit = 8000;

/// Set and element labels of a real array: one set per dimension.
struct Labelling {
  std::string coefficient;
  std::vector<std::string> set_names;
  std::vector<std::vector<std::string>> elements;
};

/// Writes a 1C array of `strings`, each cut or padded to `length` characters.
void put_strings(RecordSink& sink, std::string_view header, std::string_view long_name,
                 const std::vector<std::string>& strings, int length);
/// Writes a 2I array of `rows` x `columns` values held column by column.
void put_integers(RecordSink& sink, std::string_view header, std::string_view long_name,
                  const std::vector<std::int32_t>& values, int rows, int columns);
/// Writes an RE array whose sizes are those of the label lists (at most 7).
void put_labelled_reals(RecordSink& sink, std::string_view header, std::string_view long_name,
                        const std::vector<float>& values, const Labelling& labels);

}  // namespace axfiles
