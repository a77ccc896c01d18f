// The character source and the one save slot of the scanner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scanner/character_source.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "scanner/tokenizer.h"
#include "support/command_text.h"
#include "run/text/text_primitives.h"
#include "support/test_terminal.h"

namespace {

// Reads on from the scanner's shared position, so each call gives the token after the one before
// it. The buffer holds 80 blanks, and cutting it at the returned length lets callers compare bare
// names. The message is local: a failed read shows only through the text.
std::string next_name(const StatementStore& store, int cmend) {
  char type = ' ';
  int pos = 0;
  int length = 0;
  std::string text(80, ' ');
  std::string errmes = errmes70();
  MRSNT2(0, type, pos, text, length, 1, store, cmend, true, errmes);
  return text.substr(0, static_cast<std::size_t>(length));
}

// The tail of the vector of terminal lines.
std::vector<std::string> last(const std::vector<std::string>& lines, std::size_t n) {
  // Steps back from the end, so n must not exceed the number of lines.
  return {lines.end() - static_cast<std::ptrdiff_t>(n), lines.end()};
}

}  // namespace

TEST(CharacterSource, KeywordAndSemicolonAlone) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xset ;", env.terminal);
  const int cmend = start_statement(store, 1);
  struct Read {
    char ch;
    int eos;
  };
  std::vector<Read> reads;
  std::string errmes = errmes70();
  for (int k = 0; k < 3; ++k) {
    // The start values differ from those expected below, so each read has to set them itself.
    int eos = -1;
    int eol = -1;
    char ch = 'x';
    MRSGNC(0, eos, eol, ch, store, cmend, true, errmes);
    EXPECT_EQ(eol, 0);
    reads.push_back({ch, eos});
  }
  // The first read gives the ';' with eos still 0; only the reads after it give a blank with eos
  // 1.
  EXPECT_EQ(reads[0].ch, ';');
  EXPECT_EQ(reads[0].eos, 0);
  for (int k = 1; k < 3; ++k) {
    EXPECT_EQ(reads[static_cast<std::size_t>(k)].ch, ' ');
    EXPECT_EQ(reads[static_cast<std::size_t>(k)].eos, 1);
  }
  // The two extra reads do not push the position past the end of the statement.
  EXPECT_EQ(scanner_state().current.RDCPOS, cmend);
  EXPECT_EQ(errmes, errmes70());
}

TEST(CharacterSource, SaveSlotRestoresOnceAndHoldsTheLastSave) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xwrite a b c ;", env.terminal);
  const int cmend = start_statement(store, 1);
  std::string errmes = errmes70();

  // Save, read, restore: the same token again.
  MRSSRP();
  EXPECT_EQ(next_name(store, cmend), "a");
  MRSRRP(errmes);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(next_name(store, cmend), "a");

  // A second restore: the internal error, and the position stays.
  const int after_a = scanner_state().current.RDCPOS;
  // The restore above emptied the slot, so this one has nothing to put back.
  MRSRRP(errmes);
  EXPECT_EQ(trim_right(errmes), "E-values not stored");
  EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  EXPECT_EQ(last(env.terminal.lines, 3), raised_in("MRSRRP", "E-values not stored"));
  EXPECT_EQ(scanner_state().current.RDCPOS, after_a);

  // Save, read, save, restore: back to the second save.
  errmes = errmes70();
  // The message still holds the error from the second restore and is blanked above, so the last
  // check sees only this sequence.
  MRSSRP();
  EXPECT_EQ(next_name(store, cmend), "b");
  // This save replaces the one made before "b". The slot now holds the position after "b", which
  // is why the restore leads to "c" and not to "b".
  MRSSRP();
  EXPECT_EQ(next_name(store, cmend), "c");
  MRSRRP(errmes);
  EXPECT_EQ(next_name(store, cmend), "c");
  EXPECT_EQ(errmes, errmes70());
}

TEST(CharacterSource, ModelFileLinePositionOutOfReach) {
  RunEnvForTest env;
  const StatementStore& store = store_of("xset ;", env.terminal);
  scanner_state().current.RDCPOS = 5;  // the model-file line is empty
  std::string errmes = errmes70();
  int eos = 0;
  int eol = 0;
  char ch = ' ';
  // Position 5 lies below the end given as 6, but false selects the model-file line, which has no
  // character there.
  MRSGNC(0, eos, eol, ch, store, 6, false, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unexpected value of RDCPOS");
  EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  EXPECT_EQ(last(env.terminal.lines, 3), raised_in("MRSGNC", "E-Unexpected value of RDCPOS"));
  EXPECT_EQ(scanner_state().current.RDCPOS, 5);
}
