// The record groups that an accepted xset or xsubset statement appends to
// the extra statement file: the 'st' group of a set (its 74-byte set record,
// the same layout the set builder reads) and the 'ss' group of a subset
// relation (a lead record that names the builder, then the builder's own
// record). Every record is unformatted, integers 4-byte little-endian, texts
// blank-padded.
#pragma once

#include <string>

#include "modules/model_tables.h"

/// What the SET checker found for a new set, beyond its set-table entries.
struct SetStatementValues {
  int set = 0;                  ///< the new set's number
  char size_source = 'u';       ///< 'f', 'c', 'e', 'i', 'C', 'U', 'I' or 'u'
  int element_file = 0;         ///< logical file of READ ELEMENTS (-1 terminal)
  std::string element_header = "    ";
  int size_coefficient = 0;     ///< number of the size coefficient, or 0
  int start_coefficient = -1;   ///< bound coefficient, 0 plain integer, -100/-110/-120 expression
  int end_coefficient = -1;
  int start_offset = 0;         ///< bound offset, or the first operand set
  int end_offset = 0;           ///< bound offset, or the second operand set
  std::string stem = "      ";  ///< intertemporal stem (6)
  char operation = ' ';         ///< 'c', 'u', 'i' for a set expression
  int last_subset = 0;          ///< the last subset an expression implies
  char subset_kind = ' ';       ///< 'C' or 'e'
  int condition = 0;            ///< 1 when the set is defined by a condition
};

/// The subset relation an 'ss' group is written for.
struct SubsetRecordRequest {
  int subset = 0;
  char kind = 'e';             ///< 'e' by names, 'n' by numbers, 'C' complement
  int element_file = 0;        ///< kind 'n': the file of the element numbers
  std::string element_header = "    ";
  int small_iscn = 0, small_iecn = 0, small_isin = 0, small_iein = 0;  ///< the small set's bounds
};

/// Appends the 'st' group of set SET (values V) to the extra statement file on UNIT.
void MRCDST(int unit, const ModelTables& t, const SetStatementValues& v, std::string& ERRMES);
/// Appends the 'ss' group of the subset relation R to the extra statement file on UNIT.
void MRCDSS(int unit, const ModelTables& t, const SubsetRecordRequest& r, std::string& ERRMES);
