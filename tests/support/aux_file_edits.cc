/*
 * Turns the output of the axfiles writers into plain lists of strings, one string per record, and
 * writes such lists to a file. A test takes a whole file's list, finds an array by its header
 * record, replaces or drops it with an array built here, and hands the result to write_records.
 * The lists are ordinary values, so editing one does not touch another. Where an array ends is
 * judged by record length alone, which is the rule every edit depends on.
 */
#include "support/aux_file_edits.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "tools/axfiles/aux_statement_file.h"
#include "tools/axfiles/aux_table_file.h"
#include "tools/axfiles/header_array_out.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_model.h"

namespace axedit {
namespace {

// Each string is built from a range and not from a C string, so a zero byte inside a record does
// not cut it short.
Records strings_of(const axfiles::RecordList& list) {
  Records out;
  for (const auto& r : list.records) out.emplace_back(r.begin(), r.end());
  return out;
}

// A header record is the four characters of the header alone.
bool is_header_record(const std::string& record) { return record.size() == 4; }

}  // namespace

Records statement_records() {
  axfiles::RecordList list;
  axfiles::put_aux_statement_file(list, axfiles::sample_model());
  return strings_of(list);
}

Records table_records() {
  axfiles::RecordList list;
  axfiles::put_aux_table_file(list, axfiles::sample_model());
  return strings_of(list);
}

Records base_data_records(const axfiles::DataOptions& options) {
  axfiles::RecordList list;
  axfiles::put_sample_data(list, axfiles::sample_model(),
                           axfiles::make_sample_data(axfiles::sample_model(), options));
  return strings_of(list);
}

Records strings_array(const std::string& header, const std::vector<std::string>& strings,
                      int length) {
  axfiles::RecordList list;
  axfiles::put_strings(list, header, "edited", strings, length);
  return strings_of(list);
}

Records integers_array(const std::string& header, const std::vector<int>& values, int rows,
                       int cols) {
  axfiles::RecordList list;
  axfiles::put_integers(list, header, "edited", std::vector<std::int32_t>(values.begin(), values.end()),
                        rows, cols);
  return strings_of(list);
}

Records reals_array(const std::string& header, const std::vector<float>& values) {
  return reals_array(header, values, {static_cast<int>(values.size())});
}

// The shape reaches the writer only through the labels. Sizes {2, 3} give SET1 with e0 and e1, and
// SET2 with e0, e1 and e2, so six values belong to it; a single size gives one set named plain
// "SET".
Records reals_array(const std::string& header, const std::vector<float>& values, const std::vector<int>& sizes) {
  axfiles::RecordList list;
  axfiles::Labelling labels;
  labels.coefficient = "EDITED";
  for (std::size_t d = 0; d < sizes.size(); ++d) {
    labels.set_names.push_back(sizes.size() == 1 ? "SET" : "SET" + std::to_string(d + 1));
    labels.elements.emplace_back();
    for (int k = 0; k < sizes[d]; ++k) labels.elements.back().push_back("e" + std::to_string(k));
  }
  axfiles::put_labelled_reals(list, header, "edited", values, labels);
  return strings_of(list);
}

// Compares whole records, so a longer record that merely begins with TAG is not found.
int find_record(const Records& records, const std::string& tag) {
  const auto at = std::find(records.begin(), records.end(), tag);
  return at == records.end() ? -1 : static_cast<int>(at - records.begin());
}

bool replace_array(Records& records, const std::string& header, const Records& array) {
  const int first = find_record(records, header);
  if (first < 0) return false;
  // The search starts after the array's own header, which would otherwise match at once. With the
  // header at 5 and the next four-character record at 9, records 5 to 8 go; with no later header,
  // everything to the end goes. No other record of the array may therefore be four characters
  // long.
  auto end = std::find_if(records.begin() + first + 1, records.end(), is_header_record);
  records.erase(records.begin() + first, end);
  // The position is worked out anew from the index, since the erase has made the iterators from
  // there on invalid.
  records.insert(records.begin() + first, array.begin(), array.end());
  return true;
}

void write_records(const std::string& name, const Records& records, RecordFraming framing) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kCreate;
  spec.framing = framing;
  // A unit number the pool does not hand out while the test writes.
  constexpr int kWriteUnit = 99;
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
  // failure itself.
  ASSERT_EQ(unit_open(kWriteUnit, name, spec), kIoOk);
  for (const std::string& r : records) ASSERT_EQ(unit_write_record(kWriteUnit, r), kIoOk);
  ASSERT_EQ(unit_close(kWriteUnit, true), kIoOk);
}

}  // namespace axedit
