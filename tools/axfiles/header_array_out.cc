// Writers of 1C, 2I and RE arrays (layouts drawn in header_array_out.h).
#include "tools/axfiles/header_array_out.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace axfiles {
namespace {

constexpr std::string_view kBlanks = "    ";

void put_header(RecordSink& sink, std::string_view header) {
  // A blank header is refused because data records start with four blanks, so a reader could not
  // tell it from one. The check comes before the record is put, so a bad header leaves nothing in
  // the sink.
  if (header.size() != 4 || header == kBlanks) {
    throw std::invalid_argument("bad header '" + std::string(header) + "'");
  }
  sink.put(RecordBuilder().text(header).bytes());
}

void put_descriptor(RecordSink& sink, std::string_view type, std::string_view long_name,
                    const std::vector<std::int32_t>& sizes) {
  // The number of sizes goes in front of them: 2 for 1C and 2I arrays, 7 for RE arrays.
  RecordBuilder record;
  record.text(kBlanks).text(type).text("FULL").text(long_name, 70);
  record.i32(static_cast<std::int32_t>(sizes.size()));
  for (std::int32_t size : sizes) record.i32(size);
  sink.put(record.bytes());
}

// One chain of character data records: (limit - 4) / length strings each.
void put_string_chain(RecordSink& sink, const std::vector<std::string>& strings, int length) {
  const int total = static_cast<int>(strings.size());
  // Strings are never split across records. With length 12 a record holds 29996 / 12 = 2499 of
  // them. The length must lie between 1 and 29996 for this to be at least 1, as the next line
  // divides by it.
  const int per_record = (kCharacterLimit - 4) / length;
  // The count includes the record being written, so the last one carries 1. For 5000 strings of
  // length 12 it starts at 4999 / 2499 + 1 = 3, and the records hold 2499, 2499 and 2.
  int to_come = total == 0 ? 1 : (total - 1) / per_record + 1;
  int next = 0;
  // The body runs at least once, so an empty list still gets its one record with both counts 0.
  do {
    const int here = std::min(per_record, total - next);
    RecordBuilder record;
    record.text(kBlanks).i32(to_come).i32(total).i32(here);
    for (int k = 0; k < here; ++k) record.text(strings[next + k], length);
    sink.put(record.bytes());
    next += here;
    --to_come;
  } while (next < total);
}

bool same_name(const std::string& a, const std::string& b) {
  // The form with both end iterators returns false for names of different length. The unsigned
  // char parameters matter because std::tolower is undefined for negative values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The first dimension of each distinct set name (letter case ignored).
std::vector<int> stored_dimensions(const Labelling& labels) {
  // Names "ZONE", "WARE", "zone" give dimensions 0 and 1. The element list of a repeated set is
  // taken from its first dimension only, so repeated names must carry the same elements.
  std::vector<int> stored;
  for (int d = 0; d < static_cast<int>(labels.set_names.size()); ++d) {
    bool seen = false;
    for (int s : stored) seen = seen || same_name(labels.set_names[s], labels.set_names[d]);
    if (!seen) stored.push_back(d);
  }
  return stored;
}

void put_labels(RecordSink& sink, const Labelling& labels) {
  // The record names every dimension's set, repeats included, while its first count and the chains
  // after it cover distinct sets only. Chains must follow in the order of `stored`.
  const auto dims = static_cast<std::int32_t>(labels.set_names.size());
  const std::vector<int> stored = stored_dimensions(labels);
  RecordBuilder record;
  record.text(kBlanks).i32(static_cast<std::int32_t>(stored.size()));
  record.i32(1).i32(dims).text(labels.coefficient, 12).i32(1);
  for (const auto& name : labels.set_names) record.text(name, 12);
  for (std::int32_t d = 0; d < dims; ++d) record.text("k");
  for (std::int32_t d = 0; d < dims; ++d) record.i32(0);
  record.i32(0);
  sink.put(record.bytes());
  for (int d : stored) put_string_chain(sink, labels.elements[d], 12);
}

// Real data blocks: K whole leading dimensions, dimension K+1 in pieces of
// n indices, dimensions K+2..7 one index at a time (7 outermost).
void put_real_blocks(RecordSink& sink, const std::vector<float>& values,
                     const std::vector<std::int64_t>& size) {
  // Finds how many leading dimensions fit whole into 7996 values. For sizes 20, 30, 40, 2 the
  // product reaches 600 and 600 * 40 is too much, so `whole` is 2. If everything fits, `whole`
  // stays 7 and there is one block.
  const std::int64_t limit = kRealLimit - 4;
  int whole = 7;
  std::int64_t product = 1;
  for (int d = 0; d < 7; ++d) {
    if (product * size[d] > limit) {
      whole = d;
      break;
    }
    product *= size[d];
  }
  std::int64_t blocks = 1;
  std::int64_t piece = 0;
  if (whole < 7) {
    // For those sizes a piece is 7996 / 600 = 13 indices, dimension 3 takes 39 / 13 + 1 = 4
    // pieces, and dimension 4 doubles that to 8 blocks. The product cannot be 0 here: once a size
    // of 0 is multiplied in, the limit is never exceeded.
    piece = limit / product;
    blocks = (size[whole] - 1) / piece + 1;
    for (int d = whole + 1; d < 7; ++d) blocks *= size[d];
  }
  const std::int64_t records = 1 + 2 * blocks;
  RecordBuilder dimension;
  dimension.text(kBlanks).i32(static_cast<std::int32_t>(records)).i32(7);
  for (std::int64_t s : size) dimension.i32(static_cast<std::int32_t>(s));
  sink.put(dimension.bytes());

  // The dimension record is already out, so counting starts one lower. Each block takes two, and
  // the last value record carries 1.
  std::int64_t to_come = records - 1;
  std::vector<std::int64_t> index(7, 1);  // 1-based indices of dims > whole
  for (std::int64_t b = 0; b < blocks; ++b) {
    std::int64_t first = 1, last = whole < 7 ? 0 : 1;
    if (whole < 7) {
      first = index[whole];
      last = std::min(size[whole], first + piece - 1);
    }
    RecordBuilder range;
    range.text(kBlanks).i32(static_cast<std::int32_t>(to_come--));
    // A block is one unbroken run of `values`, so its start and length suffice. In the example,
    // index 14 of dimension 3 and 2 of dimension 4 start at 13 * 600 + 1 * 24000 = 31800.
    std::int64_t offset = 0, stride = 1;
    for (int d = 0; d < 7; ++d) {
      const std::int64_t lo = d < whole ? 1 : d == whole ? first : index[d];
      const std::int64_t hi = d < whole ? size[d] : d == whole ? last : index[d];
      range.i32(static_cast<std::int32_t>(lo)).i32(static_cast<std::int32_t>(hi));
      if (d >= whole) offset += (lo - 1) * stride;
      stride *= size[d];
    }
    sink.put(range.bytes());
    const std::int64_t count = whole < 7 ? product * (last - first + 1) : product;
    RecordBuilder data;
    data.text(kBlanks).i32(static_cast<std::int32_t>(to_come--));
    for (std::int64_t k = 0; k < count; ++k) data.f32(values[offset + k]);
    sink.put(data.bytes());
    // With all dimensions whole there is no index[7] to advance.
    if (whole == 7) break;
    // Next piece of dimension K+1, then the next index combination.
    index[whole] = last + 1;
    if (index[whole] <= size[whole]) continue;
    index[whole] = 1;
    // Carries like an odometer: a dimension past its size returns to 1 and the next one moves on,
    // which keeps the blocks in storage order.
    for (int d = whole + 1; d < 7; ++d) {
      if (++index[d] <= size[d]) break;
      index[d] = 1;
    }
  }
}

}  // namespace

void put_strings(RecordSink& sink, std::string_view header, std::string_view long_name,
                 const std::vector<std::string>& strings, int length) {
  // Checked before anything is written, and needed because the chain divides by the length.
  if (length < 1) throw std::invalid_argument("string length below 1");
  put_header(sink, header);
  put_descriptor(sink, "1C", long_name, {static_cast<std::int32_t>(strings.size()), length});
  put_string_chain(sink, strings, length);
}

void put_integers(RecordSink& sink, std::string_view header, std::string_view long_name,
                  const std::vector<std::int32_t>& values, int rows, int columns) {
  // The product is taken in 64 bits so that it cannot overflow, and a mismatch throws before the
  // sink gets a record.
  if (static_cast<std::int64_t>(rows) * columns != static_cast<std::int64_t>(values.size())) {
    throw std::invalid_argument("matrix size mismatch");
  }
  put_header(sink, header);
  put_descriptor(sink, "2I", long_name, {rows, columns});
  // Returning here also keeps a row count of 0 away from the division below.
  if (rows == 0 || columns == 0) {  // one record: the ranges and no values
    RecordBuilder record;
    record.text(kBlanks).i32(1).i32(rows).i32(columns);
    record.i32(1).i32(rows).i32(1).i32(columns);
    sink.put(record.bytes());
    return;
  }
  const int limit = kIntegerLimit - 9;
  // Whole columns per record when a column fits, else pieces of one column.
  const int columns_per_record = rows <= limit ? limit / rows : 1;
  // With 3 rows a record takes 7991 / 3 = 2663 columns. With 10000 rows each column is cut into
  // two pieces, of 7991 and 2009 values.
  const int pieces_per_column = (rows - 1) / limit + 1;
  int to_come = ((columns - 1) / columns_per_record + 1) * pieces_per_column;
  for (int j0 = 1; j0 <= columns; j0 += columns_per_record) {
    const int j1 = std::min(columns, j0 + columns_per_record - 1);
    for (int i0 = 1; i0 <= rows; i0 += limit) {
      const int i1 = std::min(rows, i0 + limit - 1);
      RecordBuilder record;
      record.text(kBlanks).i32(to_come--).i32(rows).i32(columns);
      record.i32(i0).i32(i1).i32(j0).i32(j1);
      for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
          record.i32(values[static_cast<std::size_t>(j - 1) * rows + (i - 1)]);
        }
      }
      sink.put(record.bytes());
    }
  }
}

void put_labelled_reals(RecordSink& sink, std::string_view header, std::string_view long_name,
                        const std::vector<float>& values, const Labelling& labels) {
  const std::size_t dims = labels.set_names.size();
  if (dims > 7 || labels.elements.size() != dims) {
    throw std::invalid_argument("bad labelling");
  }
  // Dimensions without a label list keep size 1, so an array with no sets holds exactly one value.
  std::vector<std::int64_t> size(7, 1);
  std::int64_t total = 1;
  for (std::size_t d = 0; d < dims; ++d) {
    size[d] = static_cast<std::int64_t>(labels.elements[d].size());
    total *= size[d];
  }
  if (total != static_cast<std::int64_t>(values.size())) {
    throw std::invalid_argument("array size mismatch");
  }
  put_header(sink, header);
  std::vector<std::int32_t> descriptor_sizes;
  for (std::int64_t s : size) descriptor_sizes.push_back(static_cast<std::int32_t>(s));
  put_descriptor(sink, "RE", long_name, descriptor_sizes);
  put_labels(sink, labels);
  put_real_blocks(sink, values, size);
}

}  // namespace axfiles
