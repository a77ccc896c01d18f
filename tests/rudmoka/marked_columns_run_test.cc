// Whole runs whose Command-file statement, Stored-input answer or command
// line holds text that the terminal shows otherwise than it was read before
// a fault (a control character, a byte of no letter shown as "<code N>",
// letters of two to four bytes, a tab): the '?' under the line stands under
// the faulty character as the line is shown. And runs whose LOG opens after
// lines with such text were written: its copy of each line is the line the
// terminal showed, cut at 100 characters as read, never inside a code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The three file statements of the sample Command file.
const std::string kFiles =
    "file basedata = basedata.har ;\nfile summary = summary.har ;\nfile zonetext = zonetext.txt ;\n";

std::string repeated(const std::string& text, int n) {
  std::string all;
  for (int k = 0; k < n; ++k) all += text;
  return all;
}

// The columns TEXT takes on a UTF-8 terminal: one for each character (a tab too: a marker
// that lines up holds a tab where its line does).
std::size_t columns(const std::string& text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// TEXT from its column COLUMN (from 0) on.
std::string from_column(const std::string& text, std::size_t column) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (n++ == column) break;
  }
  return text.substr(at);
}

// True when LINE holds nothing but blanks and tabs before a '?' at its end.
bool is_marker(const std::string& line) {
  return !line.empty() && line.back() == '?' &&
         line.find_first_not_of(" \t") == line.size() - 1;
}

// What the first marker line of TEXT stands under: the line above it from the '?''s column on;
// empty (and a failure) when there is none, or when the marker has no tab where the line has
// one before the '?' (or a tab where the line has none).
std::string marked(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (!is_marker(lines[k])) continue;
    const std::string& line = lines[k - 1];
    const std::size_t column = columns(lines[k]) - 1;
    for (std::size_t c = 0; c < column; ++c) {
      const bool tab = from_column(line, c).starts_with('\t');
      EXPECT_EQ(lines[k][c] == '\t', tab) << "column " << c << " of\n" << line << "\n" << lines[k];
    }
    return from_column(line, column);
  }
  ADD_FAILURE() << "no marker line in\n" << text;
  return {};
}

}  // namespace

// Each row's text stands before the fault; the '?' must stand under WANT's first character
// on the terminal and in the LOG the run names, whichever way the line shows that text.
TEST(MarkedColumnsRun, TheQuestionMarkStandsUnderTheShownCharacter) {
  struct Case {
    std::string name;
    std::string args;
    std::string command_file;  // run.cmf
    std::string stored;        // a.sti, when not empty
    std::string want;          // the shown line from the '?' on begins with it
    std::string console = "";  // the console's input
    int code = 1;
    bool old_log = false;      // an old run.log is there before the run
    std::string echo = "";     // when not empty, the terminal and the LOG show it
  };
  const std::string lone_e9 = "\xe9";
  const std::string long_text = "the savings of each zone in the year before the base year ";
  // The second a1 repeats an element: the fault is there.
  const auto repeated_element = [&](const std::string& text) {
    return kFiles + "xset NEWS # " + text + " # (a1, a1) ;\n";
  };
  std::vector<Case> cases = {
      {"plain words", "", repeated_element("plain words"), "", "a1) ;"},
      {"an escape", "", repeated_element("\x1b"), "", "a1) ;"},
      {"a delete and a carriage return", "", repeated_element("\x7f\r"), "", "a1) ;"},
      {"U+0085", "", repeated_element("\xc2\x85"), "", "a1) ;"},
      {"U+2028", "", repeated_element("\xe2\x80\xa8"), "", "a1) ;"},
      {"a lone byte 0x80", "", repeated_element("a\x80" "b"), "", "a1) ;"},
      {"six bytes of no letter", "", repeated_element(repeated(lone_e9, 6)), "", "a1) ;"},
      {"letters of two bytes", "", repeated_element(repeated("\xc3\xa9", 4)), "", "a1) ;"},
      {"letters of three bytes", "", repeated_element(repeated("\xe2\x82\xac", 4)), "", "a1) ;"},
      {"letters of four bytes", "", repeated_element(repeated("\xf0\x9d\x84\x9e", 4)), "", "a1) ;"},
      {"a letter and a code between tabs, which the statement keeps as blanks", "",
       repeated_element("\t\xc3\xa9\t\x1b\t"), "", "a1) ;"},
      {"a statement longer than the window, with codes", "",
       repeated_element(long_text + repeated(lone_e9, 4)), "", "a1) ;"},
      {"a statement longer than the window, with letters", "",
       repeated_element(long_text + repeated("\xe2\x82\xac", 4)), "", "a1) ;"},
      {"a fault amid a statement longer than the window, codes before it", "",
       kFiles + "xset NEWS # " + long_text + repeated(lone_e9, 5) +
           " #\n (a1, a1, b1, b2, b3, b4, b5, b6, b7, b8, b9, c1, c2, c3, c4, c5) ;\n",
       "", "a1, b1"},
      {"a syntax error after codes", "",
       kFiles + "xset NEWS # " + repeated(lone_e9, 8) + " # (a1, a2 ;\n", "", ";"},
      {"an integer answer after letters", "-sti a.sti -log run.log", "", "rqf\n" + repeated("\xc3\xa9", 3) + "*\n", "*"},
      {"an integer answer after codes and a tab", "-sti a.sti -log run.log", "",
       "rqf\n\t" + repeated(lone_e9, 2) + "\x1b\xe2\x82\xac*\n", "*"},
      {"an unmatched quote after letters and a code on the command line",
       "-sti '" + repeated("\xc3\xa9", 2) + lone_e9 + ".sti' -log '\"x.log'", "", "", "x.log"},
      // Lines longer than the terminal's 79 columns, counted in bytes, go on on the next line:
      // the '?' stands on the line that shows the marked character, and what follows of the
      // line comes after the marker.
      {"an unmatched quote at the end of a command line of 82 letters",
       "-cmf " + std::string(61, 'a') + ".cmf -log '\"q.log'", "", "", "q.log"},
      {"an unmatched quote at the end of a command line of 40 letters of two bytes",
       "-sti '" + repeated("\xc3\xa9", 40) + ".sti' -log '\"x.log'", "", "", "x.log"},
      {"an unmatched quote before a name that runs on to the next line",
       "-sti a.sti -log '\"x" + std::string(100, 'y') + ".log'", "", "", "xyy"},
      {"an unmatched quote at the end of a long Command-file line", "",
       "file basedata = basedata.har ; file summary = summary.har ; file zonetext = \"zonetext.txt ;\n",
       "", "zonetext.txt ;"},
      {"an integer answer of 78 blanks and a word", "-sti a.sti -log run.log", "",
       "rqf\n" + std::string(78, ' ') + "ab\n", "ab"},
      {"an integer answer of 40 blanks and 20 letters of two bytes", "-sti a.sti -log run.log", "",
       "rqf\n" + std::string(40, ' ') + repeated("\xc3\xa9", 20) + "\n", "\xc3\xa9"},
      {"an integer answer of 60 blanks and 5 letters of four bytes", "-sti a.sti -log run.log", "",
       "rqf\n" + std::string(60, ' ') + repeated("\xf0\x9d\x84\x9e", 5) + "\n", "\xf0\x9d\x84\x9e"},
      {"an integer typed as 78 blanks and a word", "", "", "", "ab",
       "log\nrun.log\nrqf\n" + std::string(78, ' ') + "ab\n"},
      // The LOG, named over an old file, opens once the inputs are known: it copies the line
      // and its marker, which is wider than the copy's 100 characters, from the temporary LOG.
      {"an integer typed after codes, before the LOG opens", "", "", "", "*",
       "log\nrun.log\nrqf\n" + repeated(lone_e9, 10) + "*\n4\ncmf\nb\nsample.cmf\n", 0, true},
  };
  // The bytes at the bounds of the UTF-8 ranges, alone between two letters: the last ASCII byte
  // (a control), the first and last continuation bytes (0x80 a C1 control too), the leads of
  // overlong forms and past U+10FFFF, and the last byte. On the command line 0x7F and 0x80 are
  // refused in the file name before its quotes are looked at (OddNamesRun).
  for (const int code : {0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) {
    const std::string text = "a" + std::string(1, static_cast<char>(code)) + "b";
    const std::string shown = "a<code " + std::to_string(code) + ">b";
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", code);
    const std::string name(byte);
    cases.push_back({name + " in a Command-file statement before a syntax error", "",
                     kFiles + "xset DUPR # " + text + " # (a1 - a2 % a3) ;\n", "", "% a3) ;", "", 1,
                     false, "# " + shown + " #"});
    cases.push_back({name + " in an integer answer", "-sti a.sti -log run.log", "",
                     "rqf\n" + text + "*\n", "*", "", 1, false, shown + "*"});
    if (code <= 0x80) continue;
    cases.push_back({name + " before an unmatched quote on the command line",
                     "-sti '" + text + ".sti' -log '\"x.log'", "", "", "x.log", "", 1, false,
                     shown + ".sti"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    if (!c.command_file.empty()) dir.write("run.cmf", c.command_file);
    if (!c.stored.empty()) dir.write("a.sti", c.stored);
    if (c.old_log) dir.write("run.log", "the old version\n");
    const std::string args = !c.args.empty() || !c.console.empty() ? c.args : "-cmf run.cmf -log run.log";
    const Outcome run = run_program(dir, args, c.console);
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_TRUE(marked(run.out).starts_with(c.want)) << run.out;
    EXPECT_TRUE(has(run.out, c.echo)) << run.out;
    const std::vector<std::string> logs = logs_named(run.out);
    EXPECT_EQ(logs.size(), 1u) << run.out;
    for (const std::string& log : logs) {
      EXPECT_TRUE(marked(dir.read(log)).starts_with(c.want)) << dir.read(log);
      EXPECT_TRUE(has(dir.read(log), c.echo)) << dir.read(log);
    }
  }
}

// Lines written before the LOG opened that hold bytes the terminal shows as codes: a comment
// of the Command file, and the line that names the Command file, whose name holds them; the
// LOG named by a statement (new, or over an old file) or on the command line over an old file.
// The LOG's copy of each is the line the terminal showed, cut at 100 characters counted as read
// (a byte of no letter one, a letter of two bytes two), between whole codes and letters.
TEST(MarkedColumnsRun, TheLogCopiesEarlyLinesAsTheTerminalShowedThem) {
  struct Case {
    std::string name;
    std::string cmf;      // the Command file's name
    std::string comment;  // its first line
    bool statement;       // the LOG is named by "log file = run.log ;", else by -log
    bool old_log;         // an old run.log is there before the run
    std::vector<std::pair<std::string, std::string>> lines;  // on the terminal, in the LOG
  };
  const std::string e9 = "\xe9";
  const std::string code = "<code 233>";
  const std::string comment = "! " + repeated(e9, 12) + " end";
  const std::string comment_shown = " ! " + repeated(code, 12) + " end";
  // The line that names the Command file, and the line of its name alone when that is long: 3
  // bytes, then the name.
  const std::string opened = " (Opened existing file '";
  const std::string named = "  '";
  const std::string x91(91, 'x');
  const std::string x94(94, 'x');
  const std::string x96(96, 'x');
  const std::vector<Case> cases = {
      {"a comment of bytes of no letter, a LOG statement", "run.cmf", comment, true, false,
       {{comment_shown, comment_shown}}},
      {"a comment of bytes of no letter, a LOG statement over an old file", "run.cmf", comment, true,
       true, {{comment_shown, comment_shown}}},
      {"a comment of bytes of no letter, -log over an old file", "run.cmf", comment, false, true,
       {{comment_shown, comment_shown}}},
      {"a Command file named with bytes of no letter", "c" + repeated(e9, 12) + ".cmf", "! end", false,
       true, {{opened + "c" + repeated(code, 12) + ".cmf'.)", opened + "c" + repeated(code, 12) + ".cmf'.)"}}},
      {"a Command file's name past 100 characters as read, codes at the cut",
       x91 + repeated(e9, 12) + ".cmf", "! end", true, true,
       {{named + x91 + repeated(code, 12) + ".cmf'.)", named + x91 + repeated(code, 6)}}},
      {"a byte of no letter as the 100th character", x96 + e9 + "yz.cmf", "! end", false, true,
       {{named + x96 + code + "yz.cmf'.)", named + x96 + code}}},
      {"a letter of two bytes over the 100th character", x96 + "\xc3\xa9yz.cmf", "! end", false, true,
       {{named + x96 + "\xc3\xa9yz.cmf'.)", named + x96}}},
      {"a letter of two bytes over the 100th character, after a code", "c" + e9 + x94 + "\xc3\xa9yz.cmf",
       "! end", false, true,
       {{named + "c" + code + x94 + "\xc3\xa9yz.cmf'.)", named + "c" + code + x94}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write(c.cmf, c.comment + "\n" + dir.read("sample.cmf") + (c.statement ? "log file = run.log ;\n" : ""));
    if (c.old_log) dir.write("run.log", "the old version\n");
    const Outcome run = run_program(dir, "-cmf '" + c.cmf + "'" + (c.statement ? "" : " -log run.log"), "");
    ASSERT_EQ(run.code, 0) << run.out;
    const std::string log = dir.read("run.log");
    for (const auto& [shown, copied] : c.lines) {
      EXPECT_TRUE(has(run.out, "\n" + shown + "\n")) << run.out;
      EXPECT_TRUE(has(log, "\n" + copied + "\n")) << log;
    }
  }
}
