// The pieces of the set builder shared by its two source files: the set
// statement record, the tables one build works on, and the steps that place
// the element names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model_tables/read_unit.h"
#include "modules/element_table.h"
#include "modules/set_places.h"

inline const std::string kSetBuilder = "MQST";

/// The set statement record (74 bytes after the group code record).
struct SetRecord {
  int N1 = 0;
  std::string name;  ///< 12 characters
  int SZUB0 = 0;
  char TYPE = ' ', SZST = ' ', ELST = ' ';
  int ELFN = 0;
  std::string ELHD;  ///< 4 characters
  int ISIN = 0, IEIN = 0, SZCN = 0, ISCN = 0, IECN = 0;
  std::string ISTEM;  ///< 6 characters
  char ISCOMP = ' ';
  int OPST1 = 0, OPST2 = 0, SETCND = 0;
};

/// Length of the set statement record.
inline constexpr std::size_t kSetRecordLength = 74;

/// Decodes the set statement record (at least kSetRecordLength bytes).
SetRecord decode_set_record(const std::string& bytes);

/// The tables one set build works on.
struct SetBuild {
  int SETNO;
  int NUMST;
  std::span<int> SSZ;
  std::span<const int> SZUB;
  std::span<int> ELAD;
  ElementTable& elements;
  std::span<const int> ICMEM;
  ReadUnit& read;
  std::span<int> SSMP;
  std::span<const int> SSMPST;
  int MMNSS;
  int SERSTY;
  int DSSMP;
  SetPlaces& places;
};

/// Checks operand SET (named FIELD) and, when NAMES, that its names lie inside the element-name table.
bool operand_ok(const SetBuild& b, int set, std::string_view field, bool names,
                std::string& errmes);
/// Checks that the condition's cells (OPST1's size from the start of relation OPST2) lie in SSMP.
bool condition_cells(const SetBuild& b, const SetRecord& r, int DSSMP, std::string& errmes);

/// Makes the element-name table (the run's, grown by MQINCP) hold at least REQUIRED names.
bool ensure_names(ElementTable& elements, std::int64_t required, std::string& errmes);

/// Fills in the element names of the set by its ELST, once it has its place and size.
bool fill_element_names(SetBuild& b, const SetRecord& r, int file_names, std::string& errmes);

/// The first element number of a stem-and-number set (ISIN, plus ICMEM(2) when ISCN > 0).
std::int64_t stem_start(const SetBuild& b, const SetRecord& r);
