// The sample's Auxiliary files and base data as lists of records that a test
// can damage (drop or replace one array, change one record) before writing
// them in either record framing. The records come from the translator's stand-in,
// which shares no code with the program's readers.
#pragma once

#include <string>
#include <vector>

#include "run/units/record_frames.h"
#include "tools/axfiles/sample_data.h"

namespace axedit {

using Records = std::vector<std::string>;

/// The records of the sample's Auxiliary Statement file.
Records statement_records();
/// The records of the sample's Auxiliary Table file.
Records table_records();

/// The records of the sample's base data file (basedata.har), of the shape OPTIONS give.
Records base_data_records(const axfiles::DataOptions& options = {});

/// The records of a 1C array of STRINGS of LENGTH under HEADER.
Records strings_array(const std::string& header, const std::vector<std::string>& strings,
                      int length);
/// The records of a 2I array of ROWS x COLS (VALUES column by column) under HEADER.
Records integers_array(const std::string& header, const std::vector<int>& values, int rows,
                       int cols);
/// The records of a real array of VALUES (one dimension) under HEADER.
Records reals_array(const std::string& header, const std::vector<float>& values);
/// The records of a real array of VALUES (dimension 1 fastest) of SIZES under HEADER.
Records reals_array(const std::string& header, const std::vector<float>& values, const std::vector<int>& sizes);

/// Replaces the array under HEADER by ARRAY (an empty ARRAY drops it); false when absent.
bool replace_array(Records& records, const std::string& header, const Records& array);
/// Index of the first record that is exactly TAG (a marker or a header record); -1 when none.
int find_record(const Records& records, const std::string& tag);

/// Writes RECORDS to NAME in FRAMING.
void write_records(const std::string& name, const Records& records, RecordFraming framing);

}  // namespace axedit
