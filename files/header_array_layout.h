// The facts of the Header Array file that every reader and writer shares:
// record layouts, field widths, data types and the cutting rules. Nothing
// here reads or writes; the codec and the put and get routines take their
// numbers from this one place.
//
// A file is a run of arrays, each a run of unformatted records (framed by the
// unit layer). Integers and reals are 4 bytes, least significant byte first;
// character fields are exactly their width, blank-padded on the right; a
// logical is a 4-byte word (1 true, 0 false; read as true when its first
// byte is non-zero). Every record of an array but the first begins with four
// blanks, so a record whose first four bytes are not blank is a header.
//
//   header record           0      4
//                           | HEAD |                          4 bytes
//
//   array descriptor        0      4    6      10               80     84
//                           | "    " | 1C | FULL | long name (70) | ndim | d1 .. dn |
//                           1C, 2I, 2R: ndim 2 (92 bytes); RE, RL: ndim 7 (112 bytes)
//
//   character data          0      4         8        12     16
//   (1C data, element-      | "    " | to come | strings | here | here x L bytes |
//    name blocks)           a record holds at most (limit - 4) / L strings
//
//   matrix data             0      4         8   12  16   20   24   28   32
//   (2I, 2R data)           | "    " | to come | R | C | i0 | i1 | j0 | j1 | values |
//                           values column by column, rows fastest; at most
//                           limit - 9 values a record
//
//   set/element (RE)        0      4      8       12      16        28       32
//                           | "    " | sets | ones | ACDIM | coef (12) | names? |
//                           then ACDIM set names (12 each), ACDIM status letters,
//                           ACDIM element numbers, the single-element count and
//                           that many element names (12 each):
//                           36 + 17 x ACDIM + 12 x singles bytes
//
//   real data dimensions    0      4      8   12           40
//                           | "    " | NREC | 7 | D1 .. D7 |          40 bytes
//   real data range         | "    " | to come | 7 pairs (first, last) | 64 bytes
//   real data values        | "    " | to come | values ... |
//
// The second field of every data record is its records-to-come count: the
// records of the chain from this one to the last, so the last record holds 1.
#pragma once

#include <string_view>

namespace hafmt {

// Field widths.
inline constexpr int kHeaderLength = 4;
inline constexpr int kLeadLength = 4;
inline constexpr int kTypeLength = 2;
inline constexpr int kStorageLength = 4;
inline constexpr int kLongNameLength = 70;
inline constexpr int kNameLength = 12;  // set, element and coefficient names
inline constexpr int kMaxDimensions = 7;

inline constexpr std::string_view kLead = "    ";
inline constexpr std::string_view kStorageFull = "FULL";
inline constexpr std::string_view kReservedPrefix = "XX";  // system arrays

// Data types of the descriptor.
inline constexpr std::string_view kTypeStrings = "1C";
inline constexpr std::string_view kTypeIntegerMatrix = "2I";
inline constexpr std::string_view kTypeRealMatrix = "2R";
inline constexpr std::string_view kTypeLabelledReal = "RE";
inline constexpr std::string_view kTypePlainReal = "RL";

// Descriptor: lead, type, storage, long name, ndim, then ndim sizes.
inline constexpr int kDescriptorFixedBytes =
    kLeadLength + kTypeLength + kStorageLength + kLongNameLength + 4;
inline constexpr int kMatrixDimensions = 2;  // 1C, 2I and 2R

// Character data record: lead, to come, strings, here, then the strings.
inline constexpr int kCharacterFixedBytes = kLeadLength + 3 * 4;
// Room of a record taken by its fixed fields, in characters of the limit.
inline constexpr int kCharacterLimitOverhead = 4;

// Matrix data record: lead, to come, R, C, i0, i1, j0, j1, then the values.
inline constexpr int kMatrixFixedBytes = kLeadLength + 7 * 4;
// Room of a record taken by its fixed fields, in values of the limit.
inline constexpr int kMatrixLimitOverhead = 9;

// Set/element record of RE arrays.
inline constexpr int kSetElementFixedBytes = 36;
inline constexpr int kSetElementBytesPerDimension = kNameLength + 1 + 4;

// Real array data blocks, sequential form: value limit = record limit - 4.
inline constexpr int kRealValueLimitOverhead = 4;
inline constexpr int kRealDimensionRecordBytes = kLeadLength + 9 * 4;
inline constexpr int kRealRangeRecordBytes = kLeadLength + 4 + 14 * 4;
// Direct-access form: no lead text, value limit = record limit - 20.
inline constexpr int kRealDirectValueLimitOverhead = 20;

// Strings of length L that one character data record holds at most.
constexpr int strings_per_record(int limit, int length) {
  return (limit - kCharacterLimitOverhead) / length;
}

// Values that one matrix data record holds at most.
constexpr int values_per_matrix_record(int limit) {
  return limit - kMatrixLimitOverhead;
}

// Bytes of the descriptor record with ndim sizes.
constexpr int descriptor_bytes(int ndim) {
  return kDescriptorFixedBytes + 4 * ndim;
}

}  // namespace hafmt
