// The statement executor's part of the run state: what the executors and the
// formula reports keep from one statement to the next.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "execution/warning_counters.h"
#include "run/units/unit_table.h"

/// A new Header Array file as its last finish left it, without duplicate headers: its stamp
/// then (its size among it), and its headers in capitals.
struct FinishedHeaderFile {
  FileStamp stamp;
  std::unordered_set<std::string> keys;
};

struct ExecutionState {
  WarningCounters warnings;
  /// 0: coefficient values live in the model's coefficient store and each
  /// statement's coefficient is staged at position 1 of its pool; nonzero:
  /// values live in the pools at their own positions.
  int pool_mode = 0;
  /// 1 when the statement the executor last handled acted in this pass.
  int statement_active = 0;
  /// The read numbers whose terminal values the terminal data store holds.
  std::set<int> stored_terminal_reads;
  /// The Display file's page and line counters, carried from one display to the next.
  int display_page = 0;
  int display_line = 0;
  /// The WRITE and TRANSFER statements carried out to each logical file (by number) in this
  /// run, and those due to it: an output is finished once all are (execution/unfinished_outputs.h).
  std::map<int, int> writes_done;
  std::map<int, int> writes_due;
  /// The DISPLAY statements carried out to the Display file in this run, and those due to it.
  int displays_done = 0;
  int displays_due = 0;
  /// The statements due have been counted.
  bool statements_due_counted = false;
  /// The new Header Array files finished so far, by the name their unit had: a file finished
  /// again after headers were only added to it has only those listed.
  std::map<std::string, FinishedHeaderFile> finished_files;
};

/// The statement executor's part of the current run state, created on first use.
ExecutionState& execution_state();
