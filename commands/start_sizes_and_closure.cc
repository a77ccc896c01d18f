/*
 * Reads the start sizes given in a Command file and tests for closure and shock statements. Both
 * rest on CMGNCK, which marks a statement consumed by making its CMST entry negative. MQSNZ leaves
 * that mark on what it takes, so a statement that still begins with "start with" afterwards is
 * unexpected and is refused. MQCLOS undoes the mark at once, so later readers still find the
 * statements.
 */
#include "commands/start_sizes_and_closure.h"

#include <algorithm>
#include <cstdlib>

#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqclos = "MQCLOS";
constexpr const char* kMqsnz = "MQSNZ ";

// Room for one word of a stored statement.
constexpr std::size_t kWordLength = 130;

// Marks a statement unconsumed again.
void restore(StatementStore& store, int statement) {
  // The sign is the consumed mark and the absolute value is the start position, so this is
  // harmless on a statement that is already unconsumed.
  int& start = store.CMST[static_cast<std::size_t>(statement - 1)];
  start = std::abs(start);
}

}  // namespace

void MQSNZ(int build_flag, int& mmnz, int& mmnz1, StatementStore& store, std::string& errmes) {
  mmnz = 1;
  mmnz1 = 1;
  int command_file = 0;
  VXCMDF(command_file, errmes);
  if (error_passed_on(kMqsnz, errmes)) return;
  if (command_file == 0) return;
  std::string text(kWordLength, ' ');
  float real_value = 0.0f;
  int found1 = 0, value1 = 0;
  // The value is word 5: start, with, MMNZ1, =, value. Keywords match by whole words, so the later
  // search for MMNZ cannot pick up an MMNZ1 statement.
  CMPSC("start with MMNZ1 =", 'i', 5, found1, text, value1, real_value, store, errmes);
  if (error_passed_on(kMqsnz, errmes)) return;
  // With any other build_flag the statement is still consumed and checked, but the size stays 1.
  if (found1 == 1 && build_flag == 1) mmnz1 = value1;
  int found = 0, value = 0;
  CMPSC("start with MMNZ =", 'i', 5, found, text, value, real_value, store, errmes);
  if (error_passed_on(kMqsnz, errmes)) return;
  if (found == 1 && build_flag == 1) {
    mmnz = value;
    // Keeps mmnz1 from falling below mmnz: MMNZ = 5000 alone gives 5000 for both, while MMNZ1 =
    // 8000 beside it stays 8000.
    mmnz1 = std::max(mmnz, mmnz1);
  }
  if (found1 == 1 || found == 1) {
    if (build_flag == 1) {
      VXTO2("\\n (Starting with MMNZ=%i, MMNZ1=%i.)", "\\x", " ", " ", mmnz, mmnz1, errmes);
    } else {
      VXTO1("\\n \\%\\% Information. \"Start with MMNZ/MMNZ1\" statements\\n%s.",
            "  are ignored since this program does not size its storage at run time", 0, errmes);
    }
    if (error_passed_on(kMqsnz, errmes)) return;
  }
  int statement = 0;
  CMGNCK("start with", statement, store, errmes);
  if (error_passed_on(kMqsnz, errmes)) return;
  if (statement == 0) return;
  refuse_statement("MQSNZ ", statement, statement_store_position(store, statement, 2),
                   "\\n Unexpected statement.", " ", 0, "E-Unexpected \"start with\" statement",
                   store, errmes);
}

void MQCLOS(int& closure, int& shock, StatementStore& store, std::string& errmes) {
  closure = 0;
  shock = 0;
  auto find_first = [&](std::initializer_list<const char*> kinds, int& flag) {
    for (const char* kind : kinds) {
      int statement = 0;
      CMGNCK(kind, statement, store, errmes);
      if (is_error(errmes)) return false;
      if (statement != 0) {
        restore(store, statement);
        flag = 1;
        return true;
      }
    }
    return true;
  };
  if (!find_first({"exogenous", "endogenous", "modify", "rest", "swap", "use", "take"}, closure)) {
    PERET(kMqclos);
    return;
  }
  // Shock statements are looked for only after a closure statement was found, so shock 0 together
  // with closure 0 does not show that there are none.
  if (closure == 0) return;
  if (!find_first({"shock", "ashock"}, shock)) PERET(kMqclos);
}
