// The record group of one READ, WRITE or DISPLAY statement, as the
// translator writes it into the Auxiliary Statement file and the extra
// statement writer into the extra statement file (integers 4 bytes, texts
// blank-padded, every record led by a 4-character tag that is ignored):
//
//   type record     tag(4) IGTYPE(2) statement-number
//   mapping record  (after 'wm' only) tag(4) form(1) number mapping-name(12)
//                   from-set to-set
//   main record     tag(4) ACTP(1) coefficient NDIM NDIM*argument-set
//                   logical-file new-file-number file-form(1) header(4)
//                   second-header(4) long-name-length CSTP(1) work-file-flag
//                   CSPOS name(12) UPDMOD read-timing(1) TXOO(3)
//                   separator(1) READNO kept-values(1) update-position
//                   display-label(80)                 (153 + 4*NDIM bytes)
//   long-name       (after 'wr' and 'wm' only) tag(4) long-name(length)
//   choice record   (ACTP 'c' only) tag(4) NDIM*position zero-first
//   element list    (ACTP 'S' only) tag(4) NDIM*IEINT NDIM*part-set
//                   NDIM*NSSMAP N N*subset zero-first
//
// Every field is checked against the tables it indexes right after its
// record is read, before anything uses it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "modules/model_tables.h"

/// Most arguments of a coefficient.
inline constexpr int kMostArguments = 7;

struct IoStatement {
  std::string igtype = "  ";
  int statement = 0;
  bool mapping = false;
  char mapping_form = ' ';
  std::string mapping_name = std::string(12, ' ');
  int from_set = 0;
  int to_set = 0;
  char actp = ' ';
  int coefficient = 0;
  int ndim = 0;
  std::array<int, kMostArguments> argument_sets{};
  int logical_file = 0;
  int new_file = 0;
  char file_form = ' ';
  std::string header = "    ";
  std::string second_header = "    ";
  int long_name_length = 0;
  char cstp = ' ';
  int work_file = 0;
  int CSPOS = 0;
  std::string name = std::string(12, ' ');
  int UPDMOD = 0;
  char read_timing = ' ';
  std::string TXOO = "   ";
  char separator = ' ';
  int READNO = 0;
  char kept = ' ';
  int update_position = 0;
  std::string display_label = std::string(80, ' ');
  std::string long_name = std::string(70, ' ');
  bool default_long_name = false;
  // The part: per argument its set, the chosen element (0: the whole set)
  // and, for ACTP 'S', the steps to the argument set and the step list.
  std::array<int, kMostArguments> part_sets{};
  std::array<int, kMostArguments> chosen{};
  std::array<int, kMostArguments> NSSMAP{};
  int list_length = 0;
  std::vector<int> list;  ///< as long as the chains: N entries
  int zero_first = 0;
};

/// Reads the next statement's records from UNIT into S (NUMFL + 1 stands for a new-file number 0).
///
/// A failed read, an end of the file or a record cut short prints its
/// lines and gives "E--READ ERROR"; the statement's own faults are internal
/// errors. Every error carries the trace of MQSCRS.
bool read_io_statement(int unit, const ModelTables& tables, int NUMFL, IoStatement& s,
                       std::string& ERRMES);
