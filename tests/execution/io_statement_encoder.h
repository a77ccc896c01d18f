// Encoder of the READ/WRITE/DISPLAY statement records for the tests,
// written from the record layout alone (it shares nothing with the
// executor): the type, mapping, main, long-name, choice and element-list
// records, each led by a 4-character tag.
#pragma once

#include <string>
#include <vector>

#include "files/ha_test_encoder.h"

namespace iotest {

using hatest::chars;
using hatest::i4;

// Four characters, so the fields after it begin at byte 4. Write statements in the executor tests
// end with a record that is this tag alone.
inline const std::string kTag = "tag ";

inline std::string type_record(const std::string& igtype, int statement) {
  return kTag + chars(igtype, 2) + i4(statement);
}

inline std::string mapping_record(char form, const std::string& name, int from, int to) {
  return kTag + std::string(1, form) + i4(0) + chars(name, 12) + i4(from) + i4(to);
}

// The defaults describe a whole read of HHIMPBUY from logical file 1: sets 2 and 1 are WARE and
// ZONE in the read world, so a test sets just the fields it is about.
struct Main {
  char actp = 's';
  int coefficient = 6;
  std::vector<int> sets = {2, 1};
  int file = 1;
  int new_file = 0;
  char form = 'h';
  std::string header = "ABCD";
  std::string second_header = "    ";
  int long_name_length = 0;
  char cstp = 'r';
  int work_file = 0;
  int cspos = 1;
  std::string name = "HHIMPBUY";
  int update_mode = 0;
  char timing = 'y';
  std::string order = "row";
  char separator = ' ';
  int readno = 1;
  char kept = 'n';
  int update_position = 0;
  std::string label = "a label";
};

inline std::string main_record(const Main& m) {
  std::string r = kTag + std::string(1, m.actp) + i4(m.coefficient) +
                  i4(static_cast<int>(m.sets.size()));
  // The count goes before the set numbers, so the record grows by 4 bytes for each argument and
  // later fields shift with it.
  for (int s : m.sets) r += i4(s);
  // Fields have fixed widths and no separators, so their order and widths are the layout. With two
  // arguments the record takes 161 bytes, the label being the last 80.
  r += i4(m.file) + i4(m.new_file) + std::string(1, m.form) + chars(m.header, 4) +
       chars(m.second_header, 4) + i4(m.long_name_length) + std::string(1, m.cstp) +
       i4(m.work_file) + i4(m.cspos) + chars(m.name, 12) + i4(m.update_mode) +
       std::string(1, m.timing) + chars(m.order, 3) + std::string(1, m.separator) +
       i4(m.readno) + std::string(1, m.kept) + i4(m.update_position) + chars(m.label, 80);
  return r;
}

// One position per argument, where 0 keeps the whole argument: {0, 2} takes both WARE elements at
// the second ZONE element.
inline std::string choice_record(const std::vector<int>& positions, int zero_first = 0) {
  std::string r = kTag;
  for (int p : positions) r += i4(p);
  return r + i4(zero_first);
}

// The first three lists hold one entry per argument: a fixed element or 0, the set of the part,
// and the number of subset steps. The list then holds the subset numbers of the steps; its length
// is written from the vector itself.
inline std::string element_list_record(const std::vector<int>& ieint,
                                       const std::vector<int>& part_sets,
                                       const std::vector<int>& steps,
                                       const std::vector<int>& list, int zero_first = 0) {
  std::string r = kTag;
  for (int v : ieint) r += i4(v);
  for (int v : part_sets) r += i4(v);
  for (int v : steps) r += i4(v);
  r += i4(static_cast<int>(list.size()));
  for (int v : list) r += i4(v);
  return r + i4(zero_first);
}

}  // namespace iotest
