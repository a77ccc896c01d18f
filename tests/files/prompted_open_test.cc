/*
 * File names are typed at a simulated terminal or supplied by the caller, and the open routines
 * must open exactly that name or refuse it. Each test queues the answers, calls a routine and
 * checks errmes, opened, the returned name and often the text shown. In recovery mode a file that
 * cannot be opened can come back as opened 0 with errmes unchanged, whereas a faulty call gives an
 * error text. Several tests plant a file under a shortened name to prove that a long name is not
 * silently cut.
 */
#include <gtest/gtest.h>

#include "run/text/io_status.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

const std::string kOk = errmes70();

class PromptedOpen : public ::testing::Test {
 protected:
  PromptedOpen() {
    set_default_run_settings();
    reset_open_status();
    // VXUNIT fills in the unit number, which the opens of a test then share.
    VXUNIT("new", unit, errmes);
  }
  ~PromptedOpen() override { unit_close_all(); }

  // The search covers everything shown since the terminal was last cleared, so loops clear it
  // first to keep one case from passing on the output of another.
  bool shown(const std::string& text) const {
    return env.terminal.text().find(text) != std::string::npos;
  }

  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = kOk;
  int unit = 0;
  // Neither 0 nor 1, so a first call that forgets to set it is noticed.
  int opened = -1;
  // The length of this string is the width of the name field and so limits the names accepted.
  // Names come back padded with blanks, hence the trimming in the tests.
  std::string fname = std::string(256, ' ');
};

}  // namespace

TEST_F(PromptedOpen, SuffixIsAlwaysAppendedToTheTypedName) {
  dir.write("model.har", "");
  // Both files exist, so an open without the extra suffix would succeed too, and only the returned
  // name tells the two apart.
  dir.write("model.har.har", "");
  env.terminal.answers = {"model.har"};
  OPAPPS(unit, "old", "formatted", ".har", fname, opened, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::string(trim_right(fname)), "model.har.har");
  EXPECT_TRUE(shown("  Input the full name (excluding suffix) of this file.\n"
                    "   (The suffix '.har' will be appended automatically to your input.)\n"));
}

TEST_F(PromptedOpen, DefaultIsOfferedUntilItFailsOnce) {
  // The default base.bcv is not created, so taking it fails. The "y" then agrees to another name,
  // and "other" gets the suffix and is found.
  dir.write("other.bcv", "");
  // Empty answer: the default with its suffix, which is missing; then another name.
  env.terminal.answers = {"", "y", "other"};
  OPSFOD(unit, "base", "old", "formatted", 1, ".bcv", fname, opened, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::string(trim_right(fname)), "other.bcv");
  const std::string text = env.terminal.text();
  const std::string offer = "    Enter a CARRIAGE-RETURN to use the name    'base'.";
  ASSERT_NE(text.find(offer), std::string::npos);
  // This search starts one character past the first offer, so it finds only a repeat.
  EXPECT_EQ(text.find(offer, text.find(offer) + 1), std::string::npos) << "offered once only";
  EXPECT_TRUE(shown("  **UNABLE TO OPEN FILE 'base.bcv'."));
}

TEST_F(PromptedOpen, LongDefaultIsOpenedWhole) {
  // A default longer than the 200 characters of an answer: neither opened nor
  // (for a new file) deleted under a cut name.
  const std::string stem(210, 'd');
  // The cut name has 200 + 4 = 204 characters and the full one 210 + 4 = 214, which still fits the
  // field of 256. The text in the cut file would be lost if a new file were opened under that
  // name.
  const std::string cut_name = stem.substr(0, 200) + ".log";
  dir.write(cut_name, "precious\n");
  env.terminal.answers = {""};
  OPSFOD(unit, stem, "new", "formatted", 1, ".log", fname, opened, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::string(trim_right(fname)), stem + ".log");
  EXPECT_TRUE(dir.exists(stem + ".log"));
  EXPECT_EQ(dir.read(cut_name), "precious\n");
}

TEST_F(PromptedOpen, AnswerBeginningWithABlankIsRefused) {
  dir.write("x.txt", "");
  // x.txt exists, so dropping the blank would open it. The "n" declines another try, which ends
  // the call without an error.
  env.terminal.answers = {" x.txt", "n"};
  OPFILE(unit, "old", "formatted", fname, opened, errmes);
  EXPECT_EQ(errmes, kOk);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(shown("  Input the full name (INCLUDING suffix) of this file.\n"));
  EXPECT_TRUE(shown(" Filenames should not begin with a blank character.\n"));
  EXPECT_TRUE(shown("  Do you wish to enter a different file name?    [Y/n]"));
  EXPECT_FALSE(unit_connected(unit));
}

TEST_F(PromptedOpen, NameTooLongForItsFieldIsRefusedAndNothingIsDeleted) {
  struct Case {
    const char* name;
    std::size_t field;
    std::string typed;
    std::string suffix;  // empty: no suffix option
    std::string victim;  // the file a cut name would have replaced
    int want_limit;
  };
  // The limit shown is for the typed part alone. A field of 12 less the 4 of ".txt" leaves 8, so
  // the victim is the first 8 letters plus the suffix. In the last case the field has room, but 78
  // + 4 = 82 characters exceed the 80 columns read.
  const Case cases[] = {
      {"longer than the field", 10, "averylongname.txt", "", "averylongn", 10},
      {"with its suffix longer than the field", 12, "averylongname", ".txt", "averylon.txt", 8},
      {"longer than the columns read", 256, std::string(78, 'n') + ".txt", "", std::string(80, 'n').substr(0, 78) + ".t", 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write(c.victim, "precious\n");
    env.terminal.clear();
    env.terminal.answers = {c.typed, "n"};
    std::string field(c.field, ' ');
    int reclen = 0;
    int length = 0;
    errmes = kOk;
    // With no name supplied and no default, the name must come from the terminal. Status "new" is
    // what would put a victim at risk.
    OPSFL(unit, 0, " ", "new", "formatted", c.suffix.empty() ? 0 : 1, c.suffix.empty() ? " " : c.suffix,
          0, " ", 0, reclen, field, length, 0, opened, errmes);
    EXPECT_EQ(errmes, kOk);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(shown("  %% This file name is too long:\n"));
    EXPECT_TRUE(shown("   (At most " + std::to_string(c.want_limit) + " characters are allowed here.)"));
    EXPECT_TRUE(shown("Do you wish to enter a different file name?"));
    EXPECT_EQ(dir.read(c.victim), "precious\n");
  }

  // With recovery off the same long name is not asked for again, so one answer is enough and the
  // call ends in an error.
  VXSREC(0, errmes);
  env.terminal.answers = {"averylongname.txt"};
  std::string field(10, ' ');
  OPFILE(unit, "new", "formatted", field, opened, errmes);
  EXPECT_EQ(errmes.substr(0, 39), "E-Unexpected input in non-recovery mode");
}

TEST_F(PromptedOpen, SuppliedNamesAreOpenedWithoutQuestions) {
  dir.write("data.har", "");
  OPFLPS(unit, "old", "formatted", "data", ".har", fname, opened, errmes);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::string(trim_right(fname)), "data.har");
  // The unit is used again for the next open, so it is closed first.
  unit_close_all();

  OPFLPS(unit, "old", "formatted", "none", ".har", fname, opened, errmes);
  EXPECT_EQ(errmes, kOk) << "a supplied name that fails is handed back in recovery mode";
  EXPECT_EQ(opened, 0);
  // A supplied name that fails must not lead to a question, even in recovery mode.
  EXPECT_FALSE(shown("Do you wish"));

  struct Case {
    const char* name;
    int recovery;
    int essential;
    std::string want;
  };
  // Either recovery off or an essential file turns the failure into an error. When both apply, the
  // message about the essential file wins.
  const Case cases[] = {
      {"batch", 0, 0, "E-Unexpected input in non-recovery mode"},
      {"essential file", 1, 1, "E-Unable to open an essential file"},
      {"essential file in batch", 0, 1, "E-Unable to open an essential file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VXSREC(c.recovery, errmes);
    // Set after VXSREC, which is also passed errmes, so that the open does not start with the
    // error of the previous case.
    errmes = kOk;
    int reclen = 0;
    int length = 0;
    OPSFL(unit, 1, "none.har", "old", "formatted", 0, " ", 0, " ", 0, reclen, fname, length,
          c.essential, opened, errmes);
    EXPECT_EQ(errmes.substr(0, c.want.size()), c.want);
  }
}

TEST_F(PromptedOpen, FaultyCallsAreInternalErrors) {
  struct Case {
    const char* name;
    std::size_t field;
    int namegv;
    std::string given;
    int sufon;
    std::string suffix;
    int defon;
    std::string defnm;
    std::string want;
  };
  // Sizes are just over a limit. A supplied name of 201 exceeds 200 although the field has 300,
  // "abcde" exceeds a field of 4, and "abcde" with ".har" makes 9 for a field of 8.
  const Case cases[] = {
      {"blank suffix", 256, 1, "a", 1, "  ", 0, " ", "E-Invalid SUFFIX"},
      {"supplied name over 200", 300, 1, std::string(201, 'a'), 0, " ", 0, " ", "E-NAMEXS too short"},
      {"blank default", 256, 0, " ", 0, " ", 1, "   ", "E-Unexpected DEFNM"},
      {"default and suffix too long", 8, 0, " ", 1, ".har", 1, "abcde", "E-DEFNM plus SUFFIX too long"},
      {"supplied name too long", 4, 1, "abcde", 0, " ", 0, " ", "E-NAME too long"},
      {"default too long", 4, 0, " ", 0, " ", 1, "abcde", "E-NAME too long"},
      {"supplied name and suffix too long", 8, 1, "abcde", 1, ".har", 0, " ", "E-NAME plus SUFFIX too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string field(c.field, ' ');
    int reclen = 0;
    int length = 0;
    errmes = kOk;
    env.terminal.clear();
    env.terminal.answers = {""};  // an empty answer, which takes a default
    OPSFL(unit, c.namegv, c.given, "new", "formatted", c.sufon, c.suffix, c.defon, c.defnm, 0,
          reclen, field, length, 0, opened, errmes);
    EXPECT_EQ(errmes.substr(0, c.want.size()), c.want);
    // Recovery is not switched off here, yet these calls end as fatal errors, because the fault
    // lies with the caller and no other answer could mend it.
    EXPECT_TRUE(shown("A fatal error has occurred"));
  }
}
