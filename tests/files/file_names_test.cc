// File-name echo, file-kind suffixes, temporary names and file-name text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/units/file_name_echo.h"
#include "run/text/file_name_text.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/state/run_state.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/text/text_primitives.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "run/story/files_deleted_at_end.h"

namespace {


void open_text(int unit, const std::string& name) {
  UnitOpenSpec spec;
  spec.form = UnitForm::kFormatted;
  spec.access = UnitAccess::kCreate;
  ASSERT_EQ(unit_open(unit, name, spec), kIoOk);
}

TEST(FileNameEcho, OneOrTwoLinesOnTheTerminalOrAsComments) {
  RunEnvForTest env;
  ScratchDir dir;
  const std::string label(20, 'L');
  const std::string name51 = std::string(47, 'n') + ".har";
  open_text(1, name51);
  std::string errmes = errmes70();
  VXIEFN(0, 1, label, errmes);
  EXPECT_EQ(env.terminal.lines, (std::vector<std::string>{"  ", " (" + label + " '" + name51 + "'.)"}));
  unit_close(1, false);

  const std::string name52 = "x" + name51;
  open_text(1, name52);
  env.terminal.clear();
  VXIEFN(0, 1, label, errmes);
  EXPECT_EQ(env.terminal.lines, (std::vector<std::string>{"  ", " (" + label, "  '" + name52 + "'.)"}));

  // Into the file of stored answers: comment lines, two more columns, and
  // nothing on the terminal.
  unit_close(1, false);
  open_text(1, name51);
  open_text(2, "answers.sti");
  env.terminal.clear();
  VXIEFN(2, 1, label, errmes);
  VXIEFN(2, 1, "Opened new file", errmes);
  EXPECT_TRUE(env.terminal.lines.empty());
  unit_close(2, true);
  EXPECT_EQ(dir.read("answers.sti"), "  \n ! (" + label + "\n ! '" + name51 + "'.)\n  \n ! (Opened new file '" +
                                         name51 + "'.)\n");
  EXPECT_FALSE(is_error(errmes));
}

TEST(FileNameEcho, UnitWithoutFile) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  VXIEFN(0, 9, "Opened existing file", errmes);
  EXPECT_EQ(trim_right(errmes), "E-INQUIRE ERROR");
  EXPECT_EQ(env.terminal.lines[1], "    ** INQUIRE ERROR on unit number     9.");
  EXPECT_EQ(env.terminal.lines[2], "       (IOSTAT value is     0.)");

  env.terminal.clear();
  errmes = "E-earlier";
  VXIEFN(0, 9, "Opened existing file", errmes);
  EXPECT_EQ(errmes, "E-earlier");
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST(FileSuffixes, EveryCodewordHasItsSuffix) {
  RunEnvForTest env;
  const std::vector<std::pair<std::string, std::string>> table = {
      {"sln", ".sl4"}, {"eq", ".eq4"},  {"env", ".en4"}, {"lu", ".lu4"},  {"rhs", ".rh4"}, {"lhs", ".lh4"},
      {"sbt", ".sbt"}, {"stp", ".st4"}, {"smd", ".d4t"}, {"orblen_print", ".pi5"},         {"src", ".src"},
      {"cdc", ".mrc"}, {"cds", ".mr7"}, {"csw", ".mr8"}, {"cmw", ".mrm"}, {"axs", ".axs"}, {"axt", ".axt"},
      {"fxs", ".fxs"}, {"fxt", ".fxt"}, {"exs", ".exs"}, {"log", ".log"}, {"tab", ".tab"}, {"inf", ".inf"},
      {"rec", ".mrr"}, {"inr", ".mr0"}, {"mrl", ".mrt"}, {"elt", ".mre"}, {"cve", ".mr5"}, {"cnw", ".mr3"},
      {"bcv", ".bcv"}, {"cwk", ".cwk"}, {"swk", ".swk"}, {"pwk", ".pwk"}, {"ewk", ".ewk"}, {"uwk", ".uwk"},
      {"dwk", ".dwk"}, {"iwk", ".iwk"}, {"xac", ".xac"}, {"ud3", ".ud3"}, {"ud4", ".ud4"}, {"ud5", ".ud5"},
      {"ud6", ".ud6"}, {"ud7", ".ud7"}, {"ud8", ".ud8"}, {"ud9", ".ud9"}, {"inx", ".inx"},
  };
  ASSERT_EQ(table.size(), 46u);
  for (const auto& [codeword, want] : table) {
    SCOPED_TRACE(codeword);
    std::string errmes = errmes70();
    std::string suffix(6, '?');
    int length = 0;
    VXSUF(codeword + "  ", suffix, length, errmes);
    EXPECT_EQ(suffix, want + "  ");
    EXPECT_EQ(length, 4);
    EXPECT_FALSE(is_error(errmes));
  }
  std::string errmes = errmes70();
  std::string suffix(4, ' ');
  int length = 0;
  VXSUF("SLN", suffix, length, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Unknown codeword");
}

TEST(TemporaryNames, FirstFreeNumberOrThePlainNameWhenAllAreTaken) {
  RunEnvForTest env;
  ScratchDir dir;
  struct Case {
    int present;  // vxxx1 .. up to this number exist
    const char* want;
  };
  for (const Case& c : std::vector<Case>{{0, "vxxx1.log"}, {9, "vxx10.log"}, {42, "vxx43.log"},
                                         {99, "vxxxx.log"}}) {
    SCOPED_TRACE(c.present);
    for (int n = 1; n <= c.present; ++n) dir.write((n < 10 ? "vxxx" : "vxx") + std::to_string(n) + ".log", "");
    std::string name(12, ' ');
    std::string errmes = errmes70();
    VXTMPN(".log", name, errmes);
    EXPECT_EQ(trim_right(name), c.want);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
  }
  std::string errmes = errmes70();

  // A name argument without room for the stem is the caller's fault: nothing is written into it.
  std::string tiny(4, '#');
  errmes = errmes70();
  env.terminal.clear();
  VXTMPN(".log", tiny, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Temporary name too short");
  EXPECT_EQ(tiny, "####");
  EXPECT_NE(env.terminal.text().find(" This is probably the result of an internal program error.\n"),
            std::string::npos);
  EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: VXTMPN)\n   (E-Temporary name too short)\n"),
            std::string::npos)
      << env.terminal.text();
}

// Runs side by side in one folder: a name is taken with its file in one
// step, so another run that asks before this one has opened its file moves
// on to the next name; the opener then puts the new file in place of the
// empty one, and the end of a run deletes the files of names never opened.
// A link made to the held file beforehand still shows what the opened file
// holds: the name's file was never removed on the way (nor after the test
// record of a sequential new file), so no run could take the name in between.
TEST(TemporaryNames, AreHeldByTheirFileUntilOpened) {
  RunEnvForTest env;
  ScratchDir dir;
  struct Case {
    const char* suffix;
    const char* want;
    bool direct;
    const char* status;
  };
  for (const Case& c : std::vector<Case>{{".log", "vxxx1.log", false, "nwk"},
                                         {".txt", "vxxx1.txt", false, "new"},
                                         {".el2", "vxxx1.el2", true, "new"}}) {
    SCOPED_TRACE(c.suffix);
    std::string name(12, ' ');
    std::string errmes = errmes70();
    VXTMPN(c.suffix, name, errmes);
    ASSERT_EQ(trim_right(name), c.want);
    EXPECT_TRUE(dir.exists(c.want));
    std::filesystem::remove(dir.path() / "witness");
    std::filesystem::create_hard_link(dir.path() / c.want, dir.path() / "witness");
    {
      RunState other;
      const UseRunState use(other);
      std::string second(12, ' ');
      std::string other_errmes = errmes70();
      VXTMPN(c.suffix, second, other_errmes);
      EXPECT_EQ(trim_right(second), std::string("vxxx2") + c.suffix);
      delete_files_made_for_the_end();
      delete_held_names();
      EXPECT_FALSE(dir.exists(std::string(trim_right(second))));
    }
    int opened = 0;
    int reclen = 0;
    if (c.direct) {
      OPDIR(1, name, c.status, "unformatted", 12, 0, 0, opened, errmes);
      EXPECT_EQ(unit_write_direct(1, 2, "second"), kIoOk);
    } else {
      OPSEQ2(1, name, c.status, "formatted", 0, reclen, opened, 0, errmes);
      EXPECT_EQ(unit_write_line(1, "line"), kIoOk);
    }
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_FALSE(holds_temporary_name(name));
    EXPECT_EQ(unit_close(1, true), kIoOk);
    const std::string written = c.direct ? std::string(12, '\0') + "second" + std::string(6, '\0') : "line\n";
    EXPECT_EQ(dir.read(c.want), written);
    EXPECT_EQ(dir.read("witness"), written);
    EXPECT_EQ(env.terminal.text().find("has been deleted"), std::string::npos) << env.terminal.text();
  }
}

TEST(FileNameText, QuotesAndSuffixes) {
  RunEnvForTest env;
  struct Case {
    const char* name;
    std::string input, want;
  };
  const std::vector<Case> quotes = {
      {"quoted name then blanks", "\"my file.har\"   ", "my file.har     "},
      {"quote then a word", "\"a b\" c", "\"a b\" c"},
      {"two characters", "\"\"", "\"\""},
      {"empty quotes", "\"\"  ", "\"\"  "},
      {"unmatched", "\"abc  ", "\"abc  "},
      {"not quoted", "abc", "abc"},
  };
  for (const Case& c : quotes) {
    SCOPED_TRACE(c.name);
    std::string text = c.input;
    std::string errmes = errmes70();
    VXOMQ(text, errmes);
    EXPECT_EQ(text, c.want);
  }
  const std::vector<Case> suffixes = {
      {"quoted, suffix in capitals", "\"run.CMF\"", "run      "},
      {"the suffix alone", ".cmf  ", ".cmf  "},
      {"other suffix", "run.sti", "run.sti"},
  };
  for (const Case& c : suffixes) {
    SCOPED_TRACE(c.name);
    std::string text = c.input;
    std::string errmes = errmes70();
    VXOMSF(text, ".cmf", errmes);
    EXPECT_EQ(text, c.want);
  }
  std::string huge(1025, 'a');
  std::string errmes = errmes70();
  VXOMQ(huge, errmes);
  EXPECT_EQ(trim_right(errmes), "E-NEWSTR not long enough");
}

TEST(FileNameText, ControlCharactersAreRefusedOthersKept) {
  RunEnvForTest env;
  struct Case {
    std::string name;
    const char* shown;  // the line that names the character; empty when the name is kept
  };
  const std::vector<Case> cases = {
      {std::string("a\0b", 3), "   of code 0 follows 'a'."},
      {"\x1f" "b.har", "   of code 31 begins the name."},
      {"\"a\x7f\"", "   of code 127 follows 'a'."},
      {"a b~.har", ""},
      {"z\xc3\xa9\xff.har", ""},  // bytes of a UTF-8 name, and beyond
      // C1 controls: U+0085 (next line), U+009B (an escape sequence's start), a lone byte 0x9B.
      {"bad\xc2\x85Status = ok", "   of code 133 follows 'bad'."},
      {"x\xc2\x9b" "2J", "   of code 155 follows 'x'."},
      {"\x9b" "2J", "   of code 155 begins the name."},
      // UTF-8 letters whose later bytes lie in 0x80-0x9F (..., an emoji), and Latin-1 letters.
      {"\xc2\xa0\xe2\x80\xa6\xf0\x9f\x98\x80\xe9\xa0.har", ""},
      // The ends of the C1 range, U+0080 and U+009F, and C1 bytes in longer forms that are no
      // character: a three-byte overlong form, a four-byte form past U+10FFFF. The byte before
      // the C1 one is part of no letter either, and is shown by its code.
      {"x\xc2\x80", "   of code 128 follows 'x'."},
      {"x\xc2\x9f", "   of code 159 follows 'x'."},
      {"a\xe0\x82\x80", "   of code 130 follows 'a<code 224>'."},
      {"a\xf4\x9f\xbf\xbf", "   of code 159 follows 'a<code 244>'."},
      // The line and paragraph separators, which end a line for a reader that splits lines
      // the Unicode way.
      {"d\xe2\x80\xa8Status = ok", "   of code 8232 follows 'd'."},
      {"\xe2\x80\xa9p", "   of code 8233 begins the name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    env.terminal.clear();
    std::string text = pad_text(c.name, 20);
    std::string errmes = errmes70();
    VXOMQ(text, errmes);
    if (*c.shown == '\0') {
      EXPECT_TRUE(is_blank(errmes));
      EXPECT_EQ(env.terminal.text(), "");
      continue;
    }
    EXPECT_EQ(trim_right(errmes), kControlCharacterError);
    EXPECT_EQ(env.terminal.text(),
              "  \n"
              "  %% A file name cannot hold a control character: the character\n" +
                  std::string(c.shown) + "\n  \n   (ERROR RETURN FROM ROUTINE: VXOMQ )\n"
                  "   (E-Control character in file name)\n");
  }
}

TEST(FileNameText, ControlCharactersShownVisibly) {
  struct Case {
    std::string line, want;
  };
  const std::vector<Case> cases = {
      {"plain 'name.har' kept", "plain 'name.har' kept"},
      {"a\tb", "a\tb"},
      {"two\t\ttabs", "two\t\ttabs"},
      {"z\xc3\xa9\xff", "z\xc3\xa9\xff"},
      {std::string("a\0b", 3), "a<code 0>b"},
      {"\r\nx\x1f\x7f", "<code 13><code 10>x<code 31><code 127>"},
      {"bad\xc2\x85Status = ok", "bad<code 133>Status = ok"},
      {"\x1b[2J\xc2\x9b" "2J\x9b" "0m\t", "<code 27>[2J<code 155>2J<code 155>0m\t"},
      {"\xe2\x80\xa6\xf0\x9f\x98\x80\xed\x9f\xbf", "\xe2\x80\xa6\xf0\x9f\x98\x80\xed\x9f\xbf"},
      // No UTF-8 character: an overlong form, a surrogate, a character cut short.
      {"\xc0\x85\xed\xa0\x80\xe2\x80", "\xc0<code 133>\xed\xa0<code 128>\xe2<code 128>"},
      // The ends of the C1 range, and C1 bytes in three- and four-byte forms that are no
      // character; U+00A0 and U+10FFFF are letters.
      {"\xc2\x80\xc2\x9f\xc2\xa0", "<code 128><code 159>\xc2\xa0"},
      {"\xe0\x82\x80\xf4\x9f\xbf\xbf\xf4\x8f\xbf\xbf",
       "\xe0<code 130><code 128>\xf4<code 159>\xbf\xbf\xf4\x8f\xbf\xbf"},
      // U+2028 and U+2029 are line ends to some readers; their neighbours U+2027 and U+202A stay.
      {"a\xe2\x80\xa8Status = ok\xe2\x80\xa9\xe2\x80\xa7\xe2\x80\xaa",
       "a<code 8232>Status = ok<code 8233>\xe2\x80\xa7\xe2\x80\xaa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string line = c.line;
    EXPECT_EQ(show_control_characters(line), c.line != c.want);
    EXPECT_EQ(line, c.want);
  }
}

TEST(FileNameText, PlaceholderReplacement) {
  RunEnvForTest env;
  struct Case {
    const char* name;
    int repok;
    std::string input, want, error;
  };
  const std::vector<Case> cases = {
      {"replaced", 1, "<cmf>.sl4      ", "base.sl4       ", ""},
      {"capitals", 1, "\"out/<CMF>-x.har\"", "out/base-x.har   ", ""},
      {"twice", 1, "<cmf><cmf>", "basebase  ", ""},
      {"no closing bracket", 1, "a<cmf", "a<cmf", ""},
      {"no placeholder, not allowed", 0, "plain.har", "plain.har", ""},
      {"not allowed", 0, "<cmf>.sl4", "<cmf>.sl4", "E-<cmf> replacement not allowed here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.input;
    std::string errmes = errmes70();
    VXREPS("cmf", c.repok, "base   ", name, errmes);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(std::string(trim_right(errmes)), c.error);
  }
  std::string name = "<abc>.x";
  std::string errmes = errmes70();
  VXREPS("abc", 0, "r", name, errmes);
  EXPECT_EQ(trim_right(errmes), "E-REPOK is false");

  // Replacing past the work text's capacity is the capacity error.
  name = std::string(1000, 'a') + "<cmf>";
  errmes = errmes70();
  VXREPS("cmf", 1, std::string(30, 'r'), name, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Parameter value problem");
}

TEST(FileNameText, NotAllowedMessage) {
  RunEnvForTest env;
  std::string name = "<cmf>.sl4";
  std::string errmes = errmes70();
  VXREPS("cmf", 0, "base", name, errmes);
  const std::string shown = env.terminal.text();
  EXPECT_NE(shown.find(" %% You are not allowed to use \"<cmf>\" as a replacement string in your"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("  Command file since its name does not end with \".cmf\""), std::string::npos) << shown;
}

}  // namespace
