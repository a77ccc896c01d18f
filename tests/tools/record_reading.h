// Test-side reading of the bytes that the Auxiliary-file writer produces: a
// plain decoder of 1C and 2I arrays from a list of records, and the fields of
// a record. It follows the written layout, not the tool's code, so a test
// that compares the two catches a writer that drifted from the layout.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/axfiles/record_builder.h"

namespace axtest {

/// The 4-byte little-endian integer at `offset` of the record.
std::int32_t int_at(const axfiles::Bytes& record, std::size_t offset);
/// The `width` characters at `offset` of the record.
std::string text_at(const axfiles::Bytes& record, std::size_t offset, std::size_t width);
/// The record as a string of bytes.
std::string as_string(const axfiles::Bytes& record);

/// One 1C or 2I array: its type, descriptor sizes and contents.
struct Array {
  std::string type;
  std::vector<std::int32_t> sizes;
  std::vector<std::string> strings;
  std::vector<std::int32_t> integers;
};

/// Decodes every array of a Header Array file made of 1C and 2I arrays,
/// keyed by header; fails the current test on a malformed chain.
std::map<std::string, Array> decode_arrays(const std::vector<axfiles::Bytes>& records);

}  // namespace axtest
