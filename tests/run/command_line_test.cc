/*
 * Checks how the words of a command line become the log, sti and cmf settings, and which
 * combinations are refused. read_words passes a list of words through VXPCML and returns a copy of
 * the resulting settings. A refusal shows in errmes, while what was accepted before the refused
 * word stays set. The last test covers the opposite direction, where VXCML joins the words into
 * one line.
 */
#include "run/dialogue/command_line.h"

#include <gtest/gtest.h>

#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/test_terminal.h"

namespace {

struct Settings {
  int log = 0;
  int log_only = 0;
  int sti = 0;
  int cmf = 0;
  std::string log_name;
  std::string sti_name;
  std::string cmf_name;
};

// Reads WORDS as the command line of the program PRGNAM.
Settings read_words(const std::vector<std::string>& words, std::string& errmes,
                    const std::string& prgnam = "MQPROG") {
  // The settings are one shared object, so without this reset the flags and names of an earlier
  // call would still be there when the new words are read.
  reset_command_line_settings();
  set_command_words(words);
  CommandLineSettings& s = command_line_settings();
  VXPCML(prgnam, s.log, s.log_only, s.log_name, s.sti, s.sti_name, s.cmf, s.cmf_name, errmes);
  // The names are copied without their trailing blanks, so the table rows can give them as plain
  // literals.
  return {s.log,
          s.log_only,
          s.sti,
          s.cmf,
          std::string(trim_right(s.log_name)),
          std::string(trim_right(s.sti_name)),
          std::string(trim_right(s.cmf_name))};
}

}  // namespace

TEST(Vxpcml, ReadsTheWordsAndTheirNames) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    const char* error;
    // On an error this states what had been stored by then. In "sti then cmf" the flag and name of
    // sti remain, while a key whose name is missing or too long leaves its flag at 0.
    Settings want;
  };
  // The keys -lon and -los count as one key, so giving both is a repetition, while -log followed
  // by -los is a conflict. A name may have 256 characters. The whole line is measured before its
  // names: "-sti " and 1020 letters make 1025 characters, which gives the line error although the
  // name is too long as well.
  const Case cases[] = {
      {"empty", {}, "", {}},
      {"any letter case", {"-STI", "Answers.sti"}, "", {0, 0, 1, 0, "", "Answers.sti", ""}},
      {"quoted name keeps its blank", {"-sti", "\"my answers.sti\""}, "",
       {0, 0, 1, 0, "", "my answers.sti", ""}},
      {"a word with a blank is one name", {"-cmf", "my run.cmf"}, "",
       {0, 0, 0, 1, "", "", "my run.cmf"}},
      {"log with cmf", {"-log", "a.log", "-cmf", "b.cmf"}, "",
       {1, 0, 0, 1, "a.log", "", "b.cmf"}},
      {"lon with sti", {"-sti", "a.sti", "-lon", "a.log"}, "", {0, 1, 1, 0, "a.log", "a.sti", ""}},
      {"sti then cmf", {"-sti", "a.sti", "-cmf", "b.cmf"}, "E-sti and cmf both on command line",
       {0, 0, 1, 0, "", "a.sti", ""}},
      {"cmf then sti", {"-cmf", "b.cmf", "-sti", "a.sti"}, "E-sti and cmf both on command line",
       {0, 0, 0, 1, "", "", "b.cmf"}},
      {"lon then los", {"-lon", "a.log", "-los", "b.log"}, "E-Repeated key on command line",
       {0, 1, 0, 0, "a.log", "", ""}},
      {"log then los", {"-log", "a.log", "-los", "b.log"}, "E-log and lon both on command line",
       {1, 0, 0, 0, "a.log", "", ""}},
      {"log alone", {"-log", "a.log"}, "E-log/lon without sti/cmf", {1, 0, 0, 0, "a.log", "", ""}},
      {"name missing", {"-sti"}, "E-File name missing on command line", {}},
      {"longer word", {"-logs", "a"}, "E-Unexpected word on command line", {}},
      {"no dash", {"sti", "a"}, "E-Unexpected word on command line", {}},
      {"comma joins", {"-sti,a.sti"}, "E-Unexpected word on command line", {}},
      {"comma inside a name", {"-sti", "a.sti,-cmf", "b.cmf"}, "E-Unexpected word on command line",
       {0, 0, 1, 0, "", "a.sti,-cmf", ""}},
      {"name that just fits", {"-sti", std::string(256, 'a')}, "",
       {0, 0, 1, 0, "", std::string(256, 'a'), ""}},
      {"name too long", {"-sti", std::string(257, 'a')}, "E-File name too long on command line",
       {}},
      {"line too long", {"-sti", std::string(1020, 'a')}, "E-Command line too long", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    std::string errmes = errmes70();
    Settings got = read_words(c.words, errmes);
    // On success errmes is 70 blanks, which is also what padding the empty error text gives, so
    // one comparison serves both outcomes.
    EXPECT_EQ(errmes, pad_text(c.error, 70));
    EXPECT_EQ(got.log, c.want.log);
    EXPECT_EQ(got.log_only, c.want.log_only);
    EXPECT_EQ(got.sti, c.want.sti);
    EXPECT_EQ(got.cmf, c.want.cmf);
    EXPECT_EQ(got.log_name, c.want.log_name);
    EXPECT_EQ(got.sti_name, c.want.sti_name);
    EXPECT_EQ(got.cmf_name, c.want.cmf_name);
  }
}

TEST(Vxpcml, RefusesCmfForOtherPrograms) {
  RunEnvForTest env;
  set_default_run_settings();
  std::string errmes = errmes70();
  // The same key is accepted under the default name MQPROG, so the refusal depends on the program
  // name alone.
  read_words({"-cmf", "b.cmf"}, errmes, "OTHER");
  EXPECT_EQ(errmes, pad_text("E-\"-cmf\" not allowed here on command line", 70));
  EXPECT_EQ(env.terminal.lines[1],
            "  %% \"-cmf\" cannot appear on the command line with this program.");
}

TEST(Vxpcml, SilentWordSwitchesTheTemporaryLogToLogOnly) {
  RunEnvForTest env;
  set_default_run_settings();
  std::string errmes = errmes70();
  // The word -los needs a log already set in mode 'b'. Reading it turns the mode to 'l', keeps
  // unit 7 and makes the run silent.
  VXSLOG(1, 7, 'b', errmes);
  read_words({"-sti", "a.sti", "-los", "b.log"}, errmes);
  EXPECT_TRUE(is_blank(errmes));
  char mode = ' ';
  int unit = 0;
  int silent = 0;
  VXLOG(mode, unit, errmes);
  VXSIL(silent, errmes);
  EXPECT_EQ(mode, 'l');
  EXPECT_EQ(unit, 7);
  EXPECT_EQ(silent, 1);

  // Without the temporary LOG in mode 'b' the switch is an internal error.
  VXSLOG(0, 0, ' ', errmes);
  read_words({"-sti", "a.sti", "-los", "b.log"}, errmes);
  EXPECT_EQ(errmes, pad_text("E-Unexpected TLOGCH", 70));
}

TEST(Vxcml, JoinsTheWordsQuotingThoseWithBlanks) {
  reset_command_line_settings();
  set_command_words({"-sti", "a b.sti", "-log", "c\td.log", "-x"});
  std::string text(30, ' ');
  std::string errmes = errmes70();
  VXCML(text, errmes);
  // The joined line has 32 characters and the caller's text only 30. The closing quote is
  // character 29, so the text ends with one blank and loses "-x", while command_line_text() keeps
  // the line whole. A tab inside a word calls for quotes just as a blank does.
  EXPECT_EQ(text, pad_text("-sti \"a b.sti\" -log \"c\td.log\"", 30).substr(0, 30));
  EXPECT_EQ(command_line_text(), "-sti \"a b.sti\" -log \"c\td.log\" -x");
}
