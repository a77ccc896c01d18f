/*
 * Sends messages through the writers and compares what reaches the recorded terminal and the
 * files. VXTOG, and VXTO above it, expand formats with texts, integers and reals and break the
 * result into lines for the target's width; VXTOW and VXTOWE write a single line, the former
 * reporting failures and the latter staying silent. VXTOAC sends a range of elements from a list,
 * and real_text gives the digits of a real. Tests that write build a RunEnvForTest, as units, LOG
 * settings and terminal are shared run state, and files are detached from their unit before being
 * read back.
 */
#include "run/text/messages.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "run/units/unit_files.h"
#include "run/units/unit_pool.h"
#include "run/run_control.h"
#include "run/story/run_end.h"
#include "run/text/text_primitives.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kBlankLine = "  ";  // spacing blank + one blank



// A message through VXTOG with texts and numbers to the terminal.
struct Message {
  std::string f1;
  // The filler, which prints nothing. Formats that a case does not use hold it because an empty
  // format is refused with "E - Error in format message".
  std::string f2 = "\\x";
  std::string f3 = "\\x";
  std::string c1 = " ";
  std::string c2 = " ";
  std::string c3 = " ";
  int i1 = 0;
  int i2 = 0;
  float r1 = 0;
  float r2 = 0;
};

// The target letter chooses where the message goes: 't' the terminal, 'f' the file of the unit,
// 'b' both, and 'u' the terminal for unit 0 or else the unit's file.
void send(char outch, int unit, const Message& m, std::string& errmes) {
  VXTOG(outch, unit, m.f1, m.f2, m.f3, m.c1, m.c2, m.c3, m.i1, m.i2, m.r1, m.r2, errmes);
}

// A new unit of WIDTH with the text file NAME attached.
int open_text_unit(const char* name, int width) {
  std::string errmes = errmes70();
  int unit = 0;
  VXUNIT("new", unit, errmes);
  int set = unit;
  // The width has to follow "new", which sets a number it hands out back to the default width. The
  // call gets a copy of the number, so whatever it does to its argument leaves the returned unit
  // alone.
  VXUNIT("w" + std::to_string(width), set, errmes);
  EXPECT_EQ(attach_text_file(unit, name), 0);
  return unit;
}

std::string words(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "abcd ";
  return text;
}

}  // namespace

TEST(Vxtog, FormatsEscapesPlaceholdersAndLayout) {
  struct Case {
    const char* name;
    Message message;
    Lines want;
    int file_width = 0;  // else to a file of this width (lines without the spacing blank)
  };
  // A line of the terminal holds 79 characters after its spacing blank. Seventy letters leave room
  // for 9, so the 11 characters of "bb cc dd ee" do not fit and move to a new line together.
  const std::string a70(70, 'a');
  // The text " %% Unknown logical file name '" has 31 characters; 46 more and the closing "'."
  // make 79, which just fits. One more letter makes 80, and the "'." moves down alone.
  const std::string name46(46, 'n');
  const std::string pi = "\xcf\x80";
  // Width is counted in bytes: 39 of these two-byte letters take 78, and a 40th would end at 80,
  // past the 79, so it goes to the next line whole.
  std::string pi39;
  for (int k = 0; k < 39; ++k) pi39 += pi;
  // In the row with the break mark and a quoted value, the text after the mark moves as one piece:
  // "'filename'." is 11 characters behind 71, so the opening quote goes down with the name instead
  // of staying on the line above.
  const Case cases[] = {
      {"plain text", {"abc"}, {" abc"}},
      {"text then new line", {"abc\\n"}, {" abc", kBlankLine}},
      {"new line then text", {"\\nabc"}, {kBlankLine, " abc"}},
      {"new line alone", {"\\n"}, {kBlankLine, kBlankLine}},
      {"filler alone", {"\\x"}, {kBlankLine}},
      {"backslash percent tab", {"a\\\\b\\%c\\td"}, {" a\\b%c\td"}},
      {"problem opener", {" \\%\\% Oops"}, {"  %% Oops"}},
      {"form feed", {"abc\\fdef"}, {" abc", "\f", " def"}},
      {"integer", {.f1 = "n=%i m=%i", .i1 = -42, .i2 = 7}, {" n=-42 m=7"}},
      {"reals", {.f1 = "%r and %r", .r1 = 1.5f, .r2 = 0.000123f}, {" 1.5000000 and 1.23000005E-04"}},
      {"t drops trailing blanks", {.f1 = "<%t>", .c1 = "ab   "}, {" <ab>"}},
      {"t of blanks keeps one", {.f1 = "<%t>", .c1 = "    "}, {" < >"}},
      {"s keeps trailing blanks", {.f1 = "<%s>", .c1 = "ab  "}, {" <ab  >"}},
      {"three texts over three formats",
       {.f1 = "%t-", .f2 = "%t-", .f3 = "%t", .c1 = "x", .c2 = "y", .c3 = "z"},
       {" x-y-z"}},
      {"line carries across formats", {.f1 = "ab", .f2 = "cd\\n", .f3 = "ef"}, {" abcd", " ef"}},
      {"piece that does not fit starts a new line",
       {.f1 = a70, .f2 = "%t", .c1 = "bb cc dd ee"},
       {" " + a70, " bb cc dd ee"}},
      {"break mark moves the quoted value",
       {.f1 = a70 + " \\b'%t'.", .c1 = "filename"},
       {" " + a70, " 'filename'."}},
      {"text after a mark keeps its leading blanks",
       {.f1 = a70 + "\\b  more%t", .c1 = "0123456789"},
       {" " + a70, "   more0123456789"}},
      {"a line of the terminal's 79 characters stays whole", {std::string(79, 'w')},
       {" " + std::string(79, 'w')}},
      {"one character more breaks it", {std::string(80, 'w')},
       {" " + std::string(79, 'w'), " w"}},
      // The closing "'." fills the terminal's 79 characters exactly after a 46-character name.
      {"a piece that fills the line stays on it",
       {.f1 = "\\n \\%\\% Unknown logical file name '%t'.", .c1 = name46},
       {kBlankLine, "  %% Unknown logical file name '" + name46 + "'."}},
      {"a piece one character longer goes to the next line",
       {.f1 = "\\n \\%\\% Unknown logical file name '%t'.", .c1 = name46 + "x"},
       {kBlankLine, "  %% Unknown logical file name '" + name46 + "x", " '."}},
      {"a line of the file's width stays whole", {std::string(100, 'w')},
       {std::string(100, 'w')}, 100},
      {"one character more breaks it on the file", {std::string(101, 'w')},
       {std::string(100, 'w'), "w"}, 100},
      // Lines are cut between whole UTF-8 letters: one that the line's end would split goes
      // whole to the next line.
      {"a name of 40 Greek letters", {.f1 = "\\n (Opening log file '%t')", .c1 = pi39 + pi + ".log"},
       {kBlankLine, "  (Opening log file '", " " + pi39, " " + pi + ".log')"}},
      {"a three-byte letter at the file's width", {std::string(99, 'w') + "\xe2\x82\xac\xe2\x82\xac"},
       {std::string(99, 'w'), "\xe2\x82\xac\xe2\x82\xac"}, 100},
      {"a byte of no letter is cut as any other", {std::string(79, 'w') + "\x80z"},
       {" " + std::string(79, 'w'), " <code 128>z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = errmes70();
    if (c.file_width == 0) {
      send('t', 0, c.message, errmes);
      EXPECT_EQ(env.terminal.lines, c.want);
    } else {
      ScratchDir dir;
      const int unit = open_text_unit("out.txt", c.file_width);
      send('f', unit, c.message, errmes);
      detach_unit_file(unit);
      std::string want;
      for (const std::string& line : c.want) want += line + "\n";
      EXPECT_EQ(dir.read("out.txt"), want);
    }
    EXPECT_EQ(errmes, errmes70());
  }
}

TEST(Vxtog, CutsLongPiecesAtBlanksInTheSecondHalfOfTheLine) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  // 120 characters, a blank after every four letters: the last blank among
  // characters 39 to 79 is character 75.
  VXTO(words(24), errmes);
  ASSERT_EQ(env.terminal.lines.size(), 2u);
  // Fifteen words are 75 characters, and the cut falls on the blank that ends them. That blank is
  // dropped, which leaves 74; the other nine words make 45 - 1 = 44.
  EXPECT_EQ(env.terminal.lines[0], " " + words(15).substr(0, 74));
  EXPECT_EQ(env.terminal.lines[1], " " + words(9).substr(0, 44));

  env.terminal.clear();
  VXTO(std::string(200, 'w'), errmes);
  EXPECT_EQ(env.terminal.lines,
            (Lines{" " + std::string(79, 'w'), " " + std::string(79, 'w'), " " + std::string(42, 'w')}));
}

TEST(Vxtog, WritesBothTargetsAtTheirOwnWidths) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = open_text_unit("out.txt", 132);
  // One call lays the message out separately for its two targets: 79 + 79 + 42 letters on the
  // terminal, 132 + 68 in the file. The number follows on the last line in both.
  Message m{.f1 = std::string(200, 'w') + " n=%i", .i1 = 5};
  send('b', unit, m, errmes);
  detach_unit_file(unit);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(env.terminal.lines, (Lines{" " + std::string(79, 'w'), " " + std::string(79, 'w'),
                                       " " + std::string(42, 'w') + " n=5"}));
  EXPECT_EQ(dir.read("out.txt"),
            std::string(132, 'w') + "\n" + std::string(68, 'w') + " n=5\n");
}

TEST(Vxtog, TargetsByUnit) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  send('u', 0, {"to terminal"}, errmes);
  int unit = open_text_unit("f.txt", 80);
  send('u', unit, {"to file"}, errmes);
  send('f', unit, {"\\fagain"}, errmes);
  detach_unit_file(unit);
  EXPECT_EQ(errmes, errmes70());
  EXPECT_EQ(env.terminal.lines, Lines{" to terminal"});
  EXPECT_EQ(dir.read("f.txt"), "to file\n\f\nagain\n");
}

TEST(Vxtog, ErrorsFlushTheTextAndShowBoxAndTrace) {
  // Who shows the internal-error box: nobody, a routine VXTOG called (its
  // trace then ends the report), or VXTOG itself (its error text ends it).
  enum Box { kNone, kCallee, kOwn };
  struct Case {
    const char* name;
    char outch;
    int unit;
    Message message;
    std::string error;
    Box box;
    Lines flushed;
    int width = 80;  // of the unit handed out
  };
  // Two integers, two reals and three texts are on offer, so a case fails at the first placeholder
  // beyond them, and what was laid out before it is written first. "abc %i %i %i" with 1 and 2
  // gives " abc 1 2"; three texts of one blank come out as a blank line.
  const Case cases[] = {
      {"third integer", 't', 0, {.f1 = "abc %i %i %i", .i1 = 1, .i2 = 2},
       "E - Too many integer strings", kOwn, {" abc 1 2"}},
      {"third real", 't', 0, {"%r%r%r"}, "E - Too many real strings", kOwn, {" 0.00000000.0000000"}},
      {"fourth text", 't', 0, {"%t%s%t%t"}, "E -Too many character strings", kOwn, {kBlankLine}},
      {"lone backslash", 't', 0, {"abc\\"}, "E Missing escape character", kOwn, {" abc"}},
      {"backslash q", 't', 0, {"abc\\q"}, "E Error in escape character", kOwn, {" abc"}},
      {"lone percent", 't', 0, {"x%"}, "E Missing percent character", kOwn, {" x"}},
      {"percent q", 't', 0, {"x%q"}, "E - Error in percent character", kOwn, {" x"}},
      {"empty format", 't', 0, {""}, "E - Error in format message", kOwn, {}},
      {"file target on unit 0", 'f', 0, {"x"}, "E - LUNIT does not exist", kNone, {}},
      // A target letter other than the four fails in the line writer; the
      // text laid out goes nowhere.
      {"other target letter", 'z', 1, {"x"}, "E-Unexpected ACT", kCallee, {}},
      {"unit of width 0", 'f', 1, {"x"}, "E Output width not positive integer", kOwn, {}, 0},
      {"unit of width 1", 'f', 1, {"x"}, "E - Output line length too short", kCallee, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    std::string errmes = errmes70();
    int unit = 0;
    // The first number handed out in a new environment is 1, the unit that the width cases name.
    // No file is attached to it, and the bad widths are reported before a write is tried.
    VXUNIT("new", unit, errmes);
    VXUNIT("w" + std::to_string(c.width), unit, errmes);
    send(c.outch, c.unit, c.message, errmes);
    EXPECT_EQ(errmes, pad_text(c.error, 70));
    Lines& lines = env.terminal.lines;
    ASSERT_GE(lines.size(), c.flushed.size() + 4);
    // The flushed text comes first; the box (14 lines) follows.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + c.flushed.size()), c.flushed);
    // Its own fault ends with the error text under the trace line, a
    // callee's fault with the trace line alone.
    const std::string trace = "   (ERROR RETURN FROM ROUTINE: VXTOG )";
    bool own = c.box == kOwn;
    EXPECT_EQ(lines.back(), own ? "   (" + c.error + ")" : trace);
    EXPECT_EQ(lines[lines.size() - (own ? 2 : 1)], trace);
    bool has_box = false;
    for (const std::string& line : lines) {
      has_box = has_box || line == "   A fatal error has occurred while running this program.";
    }
    EXPECT_EQ(has_box, c.box != kNone);
  }
}

TEST(Vxtog, ThirdIntegerShowsTheWholeReport) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  VXTO("abc %i %i %i", errmes);
  const Lines& lines = env.terminal.lines;
  ASSERT_EQ(lines.size(), 1u + 14u + 3u + 1u);
  EXPECT_EQ(lines[0], " abc 0 0");
  EXPECT_EQ(lines[1], kBlankLine);
  EXPECT_EQ(lines[2], "   " + std::string(56, '%'));
  EXPECT_EQ(lines[14], kBlankLine);
  EXPECT_EQ(Lines(lines.begin() + 15, lines.end()),
            (Lines{kBlankLine, "   (ERROR RETURN FROM ROUTINE: VXTOG )",
                   "   (E - Too many integer strings)", "   (ERROR RETURN FROM ROUTINE: VXTO  )"}));
}

TEST(Vxtog, EnteredWithAnErrorEndsTheRun) {
  RunEnvForTest env;
  std::string errmes = pad_text("E-Earlier failure", 70);
  // A pending error at entry is fatal: the call ends in a RunEnd exception that carries a new
  // error text, while the earlier text is shown on the terminal.
  try {
    VXTO("never shown", errmes);
    FAIL() << "VXTOG returned";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(end.errmes, "E-Fatal error at start of VXTOG");
  }
  // The three lines of the fatal entry come first; the end of the run follows.
  ASSERT_GE(env.terminal.lines.size(), 3u);
  EXPECT_EQ(Lines(env.terminal.lines.begin(), env.terminal.lines.begin() + 3),
            (Lines{kBlankLine, " (Stopping because VXTOG called in a fatal error situation.)",
                   " E-Earlier failure"}));
}

TEST(Vxtow, LogModeOnlyWritesTheLogAtItsWidth) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = open_text_unit("run.log", 20);
  // Mode 'l' sends terminal lines to the LOG in place of the terminal; 'b' further down sends them
  // to both.
  VXSLOG(1, unit, 'l', errmes);
  VXTOW('t', 0, 'x', "to the log   ", errmes);
  EXPECT_EQ(errmes, errmes70());
  // The 'x' puts a blank before the text, so 20 letters need 21 columns of a LOG that is 20 wide.
  VXTOW('t', 0, 'x', std::string(20, 'x'), errmes);
  EXPECT_EQ(errmes, pad_text("E - Character string too long", 70));
  VXSLOG(1, unit, 'b', errmes);
  VXTOWE('t', 0, 'a', "both");
  detach_unit_file(unit);
  // One blank, ten characters and the line end make 12; the trailing blanks of the text were
  // dropped. Later lines of the LOG are left out of this comparison.
  EXPECT_EQ(dir.read("run.log").substr(0, 12), " to the log\n");
  EXPECT_EQ(env.terminal.lines.back(), "both");
  EXPECT_NE(dir.read("run.log").find("\nboth\n"), std::string::npos);
}

TEST(Vxtow, RefusesBadLettersAndReportsFailedWritesOnTheTerminal) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  VXTOW('t', 0, 'q', "x", errmes);
  EXPECT_EQ(errmes, pad_text("E-Unexpected SPACE", 70));

  // A unit handed out but with no file open: the write fails, and the
  // report naming the unit and the status reaches the terminal.
  errmes = errmes70();
  int unit = 0;
  VXUNIT("new", unit, errmes);
  env.terminal.clear();
  VXTOW('f', unit, 'a', "lost", errmes);
  EXPECT_EQ(errmes, pad_text("E-WRITE ERROR in VXTOW ", 70));
  const Lines& lines = env.terminal.lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "   ** ERROR during write to unit number            1");
  EXPECT_EQ(lines[1], kBlankLine);
  EXPECT_EQ(lines[2], "  ?? Is the disk full?");
  EXPECT_EQ(lines[3].substr(0, 23), "      (IOSTAT value is ");
  EXPECT_EQ(lines.back(), "   (E-WRITE ERROR in VXTOW)");

  errmes = errmes70();
  // Here the terminal itself fails, so a report could not be seen there, and the error text is
  // what is checked.
  env.terminal.fail_writes = 5;
  VXTOW('t', 0, 'x', "screen", errmes);
  EXPECT_EQ(errmes, pad_text("E-WRITE ERROR in VXTOW ", 70));
}

// A control character of a text (a name, a folder, a line read) shows as
// "<code N>" on the terminal, in the LOG and in the Report, even where that
// makes a line longer than the file's width; a tab stays, and a data file
// gets the bytes it is given.
TEST(Vxtow, ShowsControlCharactersOnTheTerminalInTheLogAndInTheReport) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  const int log = open_text_unit("run.log", 20);
  const int report = open_text_unit("run.rpt", 20);
  const int data = open_text_unit("data.txt", 20);
  VXSLOG(1, log, 'b', errmes);
  VXSRPT(1, report, errmes);
  // Ten bytes, well inside the width of 20, become 35 characters once the three control characters
  // are written out; the lines are still written whole.
  const std::string text = "a\rb\x1b[2J\tc\x7f";
  const std::string shown = "a<code 13>b<code 27>[2J\tc<code 127>";
  VXTOW('t', 0, 'x', text, errmes);
  VXTOWE('t', 0, 'a', text);
  VXTOW('f', report, 'a', text, errmes);
  VXTOWE('f', report, 'a', text);
  VXTOW('f', data, 'a', text, errmes);
  VXTOWE('f', data, 'a', text);
  EXPECT_EQ(errmes, errmes70());
  for (const int unit : {log, report, data}) detach_unit_file(unit);
  EXPECT_EQ(env.terminal.lines, (Lines{" " + shown, shown}));
  EXPECT_EQ(dir.read("run.log"), " " + shown + "\n" + shown + "\n");
  EXPECT_EQ(dir.read("run.rpt"), shown + "\n" + shown + "\n");
  EXPECT_EQ(dir.read("data.txt"), text + "\n" + text + "\n");
}

TEST(Vxtowe, WritesWhatItCanAndNeverFails) {
  RunEnvForTest env;
  VXTOWE('b', 0, 'x', "nothing");
  VXTOWE('t', 0, 'q', "nothing");
  VXTOWE('t', 0, 'x', "    ");
  VXTOWE('u', 0, 'a', "plain  ");
  EXPECT_EQ(env.terminal.lines, (Lines{kBlankLine, "plain"}));
  // With the store emptied, the call must still return quietly; the count stays at the 2 lines
  // written before.
  reset_run_control_store();  // before start-up: no LOG mode, no output
  VXTOWE('t', 0, 'x', "lost");
  EXPECT_EQ(env.terminal.lines.size(), 2u);
}

TEST(Vxtoac, WritesEachElementAsItsOwnMessage) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  const std::vector<std::string> lines = {"one  ", "     ", "three"};
  VXTOAC('t', 0, 3, lines, 1, 0, errmes);
  EXPECT_TRUE(env.terminal.lines.empty());
  // The numbers are first element and count, with elements numbered from 1: 2 and 2 select the
  // blank one and "three". A count of 3 from there would need a fourth element and is refused.
  VXTOAC('t', 0, 3, lines, 2, 2, errmes);
  EXPECT_EQ(env.terminal.lines, (Lines{kBlankLine, " three"}));
  VXTOAC('t', 0, 3, lines, 2, 3, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 130", 70));
  errmes = errmes70();
  // The last element would be INT32_MAX + 1, which a 32-bit int cannot hold; the range has to be
  // refused without relying on that sum.
  VXTOAC('t', 0, 3, lines, INT32_MAX, 2, errmes);
  EXPECT_EQ(errmes, pad_text("E--TYPE: 1  POSITION: 130", 70));
}

TEST(RealText, FollowsTheEightDigitRule) {
  struct Case {
    float value;
    const char* want;
  };
  // Values from 0.1 to below 1.0E+08 are written with a decimal point and eight digits, not
  // counting a lone leading 0: 123.25 gives "123.25000". Zero has seven decimals. Smaller and
  // larger values take an exponent and nine digits, enough to show that a float holds 0.000123 as
  // 1.23000005E-04.
  const Case cases[] = {
      {1.5f, "1.5000000"},        {123.25f, "123.25000"},       {0.25f, "0.25000000"},
      {0.1f, "0.10000000"},       {12345678.0f, "12345678."},   {0.0f, "0.0000000"},
      {-1.5f, "-1.5000000"},      {0.000123f, "1.23000005E-04"}, {2.0e9f, "2.00000000E+09"},
      {1.0e8f, "1.00000000E+08"}, {0.0625f, "6.25000000E-02"},  {-0.000244140625f, "-2.44140625E-04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(real_text(c.value), c.want);
  }
}
