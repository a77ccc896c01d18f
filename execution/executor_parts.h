// What the executor's frame works out for one statement and hands to the
// half that moves its data: the records, the size, the layout of the part
// per argument, where the values lie and which file and unit are read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "execution/array_section_copy.h"
#include "execution/io_statement_records.h"
#include "execution/statement_executor.h"
#include "files/real_array_blocks.h"
#include "textfiles/heading_texts.h"

struct StatementPlan {
  IoStatement rec;
  std::int64_t size = 1;
  Sizes7 declared{1, 1, 1, 1, 1, 1, 1};
  Sizes7 first{1, 1, 1, 1, 1, 1, 1};
  Sizes7 counts{1, 1, 1, 1, 1, 1, 1};
  char form = 'h';       ///< 'h' Header Array, 't' text
  int unit = 0;          ///< 0: the terminal
  int file = 0;          ///< the logical file read (-1: the terminal)
  std::string header = "    ";
  int CSPOS = 1;
  int update_position = 1;
  bool from_terminal = false;  ///< a text read at the terminal for logical file -1
  bool from_store = false;     ///< redirected to the terminal data store
  std::string levels = "nnnn";  ///< the check-on-read levels of the call
};

/// The set tables as the text writers, the displays and the argument texts read them.
SetLabels set_labels_of(const ExecutorTables& t);
/// The part sets of the statement's arguments as seven entries (0 beyond NDIM).
Sizes7 part_sets_of(const IoStatement& s);
/// The chosen elements of the statement's arguments as seven entries (0: the whole set).
Sizes7 chosen_of(const IoStatement& s);
/// The subset maps that lead from the part sets of an element-list part to its argument sets.
SectionMaps section_maps_of(const StatementPlan& plan, const ExecutorTables& t);
/// The record length of the text file the statement uses; 0 for the terminal.
int text_record_length(const StatementPlan& plan, const ExecutorTables& t);

/// Chooses the file of an active WRITE or DISPLAY, switches the write unit to it and prints
/// the progress line; PROCEED false when the write is skipped in this pass.
bool prepare_write(const ExecutorPass& pass, DataFileWords& files,
                   ExecutorTables& t, StatementPlan& plan, bool& proceed, std::string& ERRMES);
/// Writes or displays the values of an active WRITE or DISPLAY.
bool execute_write(const ExecutorPass& pass, const ExecutorUnits& units, ExecutorTables& t,
                   StatementPlan& plan, std::string& ERRMES);
/// Moves the values of an active READ into the coefficient's place and does its bookkeeping.
bool execute_read(const ExecutorPass& pass, const ExecutorUnits& units, ExecutorTables& t,
                  StatementPlan& plan, std::string& ERRMES);
