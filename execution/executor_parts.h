// What the executor's frame works out for one statement and hands to the
// half that moves its data: the records, the size, the layout of the part
// per argument, where the values lie and which file and unit are read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "execution/io_statement_records.h"
#include "execution/statement_executor.h"
#include "files/real_array_blocks.h"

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

/// Moves the values of an active READ into the coefficient's place and does its bookkeeping.
bool execute_read(const ExecutorPass& pass, const ExecutorUnits& units, ExecutorTables& t,
                  StatementPlan& plan, std::string& ERRMES);
