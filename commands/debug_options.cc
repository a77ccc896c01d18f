/*
 * Reads the list in a "debug options = ... ;" statement and switches those options on in a table
 * of ints. It finds the statement in the store, takes its words one at a time up to the ';' and
 * sets the table entry of each number; entries not listed keep their value. A missing statement is
 * accepted, but a bad number, an empty list or a second statement ends the call with an error in
 * errmes.
 */
#include "commands/debug_options.h"

#include <cstdlib>

#include "commands/command_state.h"
#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kCmdbop = "CMDBOP";

// Room for one word of a stored statement.
constexpr std::size_t kWordLength = 130;

}  // namespace

DebugOptions& debug_options() { return command_state().debug_options; }

void CMDBOP(StatementStore& store, int max_option, std::span<int> dbopt, std::string& errmes) {
  int statement = 0;
  CMGNCK("debug options =", statement, store, errmes);
  if (error_passed_on(kCmdbop, errmes)) return;
  if (statement != 0) {
    int count = 0;
    int position = 1;
    int skip = 3;  // the list begins with the fourth word
    for (;;) {
      std::string word(kWordLength, ' ');
      int next = 0;
      CMGNWC(word, statement, position, next, skip, store, errmes);
      if (error_passed_on(kCmdbop, errmes)) return;
      position = next;
      // The three opening words are passed over once; from here each call takes the very next
      // word.
      skip = 0;
      if (is_word(word, ";")) break;
      int flag = 0, option = 0;
      VXCTIP(word, flag, option, errmes);
      if (error_passed_on(kCmdbop, errmes)) return;
      if (flag == 0 || option == 0) {
        refuse_statement("CMDBOP", statement, statement_store_position(store, statement, 2),
                         " \\%\\% Positive integer debug options expected but not found.", " ", 0,
                         "E-integer debug options expected", store, errmes);
        return;
      }
      if (option > max_option) {
        refuse_statement("CMDBOP", statement, statement_store_position(store, statement, 2),
                         " \\%\\% Debug options cannot exceed %i.", " ", max_option,
                         "E-debug option too large", store, errmes);
        return;
      }
      // Options count from 1, so option 7 sets dbopt[6]. The caller must pass a max_option no
      // larger than dbopt.
      dbopt[static_cast<std::size_t>(option - 1)] = 1;
      ++count;
    }
    if (count == 0) {
      refuse_statement("CMDBOP", statement, statement_store_position(store, statement, 2),
                       " \\%\\% No debug options listed.", " ", 0, "E-No debug options listed",
                       store, errmes);
      return;
    }
    VXTO1("(%i debug options set.)", " ", count, errmes);
    if (error_passed_on(kCmdbop, errmes)) return;
  }
  // The same search runs again once the list is read: whatever it finds now is a second statement,
  // refused even when the first was in order.
  CMGNCK("debug options =", statement, store, errmes);
  if (error_passed_on(kCmdbop, errmes)) return;
  if (statement == 0) return;
  VXTO1("\\n \\%\\% Only one \"debug options = ... ;\" statement is %s",
        "allowed in a Command file.", 0, errmes);
  fail_after_print(kCmdbop, "E-Two 'DEBUG OPTIONS =' statements", errmes);
}
