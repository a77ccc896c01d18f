// Whole runs given names that could mislead whoever reads what a run
// leaves: a file name holding a line end, a carriage return, a tab, an
// escape sequence, a delete, a C1 control (U+0085, U+009B, a lone byte 0x9B
// or 0x80) or a line or paragraph separator (U+2028, U+2029), from each
// place a name is taken; a comment holding such characters; TEMP and the
// working folder holding them; a silent run whose LOG cannot be opened; a
// FIFO as base data, which a run opens more than once; a LOG named as the
// base data. Each run is refused with exit code 1 and says why on the
// terminal and in its LOG, leaves every file it found as it was, and no
// line of the terminal, a Report or a LOG says "Status = ok" or holds a
// control character but the tab. And runs given names of letters longer
// than a line, whose lines are cut between whole letters.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// The lines that refuse a name (or, with WHAT and ERROR, another text) with the character of
// CODE after BEFORE.
std::vector<std::string> refusal(int code, const std::string& before, const std::string& what = "A file name",
                                 const std::string& error = "E-Control character in file name") {
  return {"  %% " + what + " cannot hold a control character: the character\n",
          "   of code " + std::to_string(code) + " follows '" + before + "'.\n",
          "   (" + error + ")\n", kFailed};
}

// The sample Command file with WHAT replaced by WITH, or with WITH added when WHAT is empty.
std::string sample_with(const ScratchDir& dir, const std::string& what, const std::string& with) {
  std::string text = dir.read("sample.cmf");
  if (what.empty()) return text + with;
  text.replace(text.find(what), what.size(), with);
  return text;
}

// Puts run.cmf into the folder: the sample Command file with WHAT replaced by WITH (sample_with).
std::function<void(const ScratchDir&)> run_cmf_with(std::string what, std::string with) {
  return [what, with](const ScratchDir& d) { d.write("run.cmf", sample_with(d, what, with)); };
}

// Frames the base data so that the run makes a converted copy of it in TEMP, and makes the
// folder TEMP, named so in the run's environment.
std::function<void(const ScratchDir&)> temp_folder(std::string temp) {
  return [temp](const ScratchDir& d) {
    d.write("basedata.har", kavenor_framed(d, "basedata.har"));
    fs::create_directory(d.path() / temp);
  };
}

// U+2028 and U+2029, the line and paragraph separators, in UTF-8.
const std::string kLineSeparator = "\xe2\x80\xa8";
const std::string kParagraphSeparator = "\xe2\x80\xa9";

// True when TEXT holds a control character that may not stand in a line shown to a reader:
// a code from 0 to 31 but the tab, 127, a C1 control (U+0080 to U+009F, or such a byte
// after a plain character), U+2028 or U+2029.
bool holds_raw_control(const std::string& text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto code = static_cast<unsigned char>(text[k]);
    const auto before = k == 0 ? 0u : static_cast<unsigned char>(text[k - 1]);
    if ((code < 32 && code != '\t') || code == 127) return true;
    if (code >= 0x80 && code <= 0x9F && (before < 0x80 || before == 0xC2)) return true;
  }
  return has(text, kLineSeparator) || has(text, kParagraphSeparator);
}

// Where TEXT, which NAME holds, says "Status = ok" at a line's start (a carriage return, or
// U+0085, U+2028 or U+2029 for a reader that splits lines the Unicode way, ends a line for some
// readers) and, in
// a text of lines shown to a reader (SHOWN), where a line holds a control character other than
// the tab.
void find_forged(const std::string& name, const std::string& text, bool shown,
                 std::vector<std::string>& found) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (shown && holds_raw_control(line)) found.push_back(name + " shows: " + line);
    for (const std::string& end : {std::string("\xc2\x85"), kLineSeparator, kParagraphSeparator}) {
      for (std::size_t at = line.find(end); at != std::string::npos; at = line.find(end, at)) {
        line.replace(at, end.size(), "\r");
      }
    }
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, '\r');) {
      if (part.rfind("Status = ok", 0) == 0) found.push_back(name + ": " + part);
    }
  }
}

// What FOLDER holds, file by file: the files the run found there.
std::map<std::string, std::string> files_in(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The lines of the terminal text OUT and of every file the run made or changed in FOLDER (those
// it found there are BEFORE) that begin with "Status = ok", the lines of the terminal, the LOGs
// LOGS and the Report files that hold a control character but the tab, and the names of files
// that hold a control character.
std::vector<std::string> forged(const fs::path& folder, const std::map<std::string, std::string>& before,
                                const std::string& out, const std::vector<std::string>& logs) {
  std::vector<std::string> found;
  find_forged("terminal", out, true, found);
  for (const auto& [name, bytes] : files_in(folder)) {
    if (holds_raw_control(name) || has(name, "\t")) found.push_back("file name: " + name);
    const auto was = before.find(name);
    if (was != before.end() && was->second == bytes) continue;
    const bool shown = name.ends_with(".log") || name.ends_with(".rpt") ||
                       std::find(logs.begin(), logs.end(), name) != logs.end();
    find_forged(name, bytes, shown, found);
  }
  return found;
}

TEST(OddNamesRun, RefusedWithTheReasonOnTheTerminal) {
  struct Case {
    const char* name;
    std::string args;
    std::string stored;  // the Stored-input file a.sti (none when empty)
    // Puts the run's own files into the folder beside the sample.
    std::function<void(const ScratchDir&)> setup;
    std::vector<std::string> lines;  // printed, in this order, and in the LOG up to the last line
    std::vector<std::pair<std::string, std::string>> env = {};
    std::string folder = "";  // where the run runs, with the sample moved there (the scratch folder when empty)
  };
  // A run that asks for a Report, then takes the sample Command file.
  const std::string report = "rpt\nr.rpt\ncmf\nsample.cmf\n";
  const std::string working = "wd\nStatus = ok";
  const Case cases[] = {
      {"a LOG name with a line end on the command line",
       "-sti a.sti -lon \"$(printf 'z.log\\nStatus = ok')\"", report, nullptr,
       refusal(10, "z.log")},
      {"a Report name with a carriage return from the Stored-input file", "-sti a.sti",
       "rpt\nr\rStatus = ok\ncmf\nsample.cmf\n", nullptr, refusal(13, "r")},
      {"a LOG name with a tab in the Command file", "-sti a.sti", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("", "log file = \"run\tStatus = ok.log\" ;\n"),
       refusal(9, "run")},
      {"a base data name with a carriage return in the Command file", "-cmf run.cmf", "",
       run_cmf_with("basedata.har", "\"base\rStatus = ok\""),
       refusal(13, "base")},
      {"an escape sequence in the options menu's new name of the Auxiliary files",
       "-sti a.sti -log n.log", "nax\nrud\x1b[2Jmoka\ncmf\nsample.cmf\n", nullptr, refusal(27, "rud")},
      {"a name with a tab in an extra file statement", "-cmf run.cmf", "",
       run_cmf_with("", "xfile (new) copy1 \"co\tpy1.har\" ;\n"),
       refusal(9, "co")},
      {"the LOG of a silent run a folder", "-cmf sample.cmf -los fold", "",
       [](const ScratchDir& d) { fs::create_directory(d.path() / "fold"); },
       {"  (Opening log file 'fold')\n", "  **UNABLE TO OPEN NEW FILE 'fold'.\n",
        "   (ERROR RETURN FROM ROUTINE: VXPBOP)\n", kFailed,
        " (Output has also been written to log file 'vxxx1.log'.)\n"}},
      {"a FIFO as base data", "-cmf run.cmf", "",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "basedata.har", "base.fifo"));
         ASSERT_EQ(mkfifo((d.path() / "base.fifo").c_str(), 0600), 0);
       },
       {"  **UNABLE TO OPEN FILE 'base.fifo':\n", "    the name is a FIFO, not a plain file.\n",
        "   (E-Data file is not a plain file)\n", kFailed}},
      // The echo of the line comes before the refusal of the name in it.
      {"a Display file name with a carriage return, echoed", "-sti a.sti -log run.log",
       "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("sample.dis", "\"x\rStatus = ok\""),
       [] {
         std::vector<std::string> lines = refusal(13, "x");
         lines.insert(lines.begin(), " display file = \"x<code 13>Status = ok\" ;\n");
         return lines;
       }()},
      {"a Display file name with escape sequences (clear the screen, set the title), echoed",
       "-cmf run.cmf -log run.log", "",
       run_cmf_with("sample.dis", "\"x\x1b[2J\x1b]0;Status = ok\x07.dis\""),
       [] {
         std::vector<std::string> lines = refusal(27, "x");
         lines.insert(lines.begin(),
                      " display file = \"x<code 27>[2J<code 27>]0;Status = ok<code 7>.dis\" ;\n");
         return lines;
       }()},
      {"TEMP holding a line end, for the converted copy of the base data", "-sti a.sti", report,
       temp_folder("tm\nStatus = ok"),
       refusal(10, "tm", "The folder named by TEMP", "E-Control character in TEMP"),
       {{"TEMP", "tm\nStatus = ok"}}},
      {"a working folder holding a line end, in the Command file's full name", "-sti a.sti -log run.log",
       "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("basedata.har", "missing.har"),
       {"  **UNABLE TO OPEN FILE 'missing.har'.\n", " Inputs have been taken from the Command file\n",
        "/wd<code 10>Status = ok/run.cmf\n", kFailed},
       {},
       working},
      // C1 controls: U+0085 ends a line for a reader that splits lines the Unicode way, U+009B
      // (or a lone byte 0x9B) begins an escape sequence for some terminals.
      {"a base data name holding U+0085 in the Command file", "-sti a.sti", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("basedata.har", "\"bad\xc2\x85Status = ok\""),
       refusal(133, "bad")},
      {"a Display file name holding U+009B, echoed", "-cmf run.cmf -log run.log", "",
       run_cmf_with("sample.dis", "\"x\xc2\x9b" "2J\xc2\x9b" "0;Status = ok.dis\""),
       [] {
         std::vector<std::string> lines = refusal(155, "x");
         lines.insert(lines.begin(), " display file = \"x<code 155>2J<code 155>0;Status = ok.dis\" ;\n");
         return lines;
       }()},
      {"a Report name holding a lone byte 0x9B from the Stored-input file", "-sti a.sti",
       "rpt\nr\x9b" "2J\ncmf\nsample.cmf\n", nullptr, refusal(155, "r")},
      // The bytes at the bounds of the controls: the delete, the last ASCII byte, and a lone byte
      // 0x80, the first continuation byte.
      {"a Stored-input name holding a delete on the command line", "-sti 'a\x7f" "b.sti'", "", nullptr,
       refusal(127, "a")},
      {"a Stored-input name holding a lone byte 0x80 on the command line", "-sti 'a\x80" "b.sti'", "",
       nullptr, refusal(128, "a")},
      {"a comment holding U+0085 and U+009B, echoed", "-sti a.sti -log run.log",
       "rpt\nr.rpt\ncmf\nrun.cmf\n",
       [](const ScratchDir& d) {
         d.write("run.cmf", "! note\xc2\x85Status = ok\xc2\x9b" "2J\n" +
                                sample_with(d, "basedata.har", "missing.har"));
       },
       {" ! note<code 133>Status = ok<code 155>2J\n", "  **UNABLE TO OPEN FILE 'missing.har'.\n", kFailed}},
      {"TEMP holding U+0085, for the converted copy of the base data", "-sti a.sti", report,
       temp_folder("tm\xc2\x85Status = ok"),
       refusal(133, "tm", "The folder named by TEMP", "E-Control character in TEMP"),
       {{"TEMP", "tm\xc2\x85Status = ok"}}},
      {"a working folder holding U+0085 and a lone byte 0x9B, in the Command file's full name",
       "-sti a.sti -log run.log", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("basedata.har", "missing.har"),
       {"  **UNABLE TO OPEN FILE 'missing.har'.\n", " Inputs have been taken from the Command file\n",
        "/wd<code 133>Status = ok<code 155>2J/run.cmf\n", kFailed},
       {},
       "wd\xc2\x85Status = ok\x9b" "2J"},
      // U+2028 and U+2029 end a line for a reader that splits lines the Unicode way: a Report
      // read so would say "Status = ok" before "Status = error".
      {"a Display file name holding U+2028, echoed", "-sti a.sti -log run.log", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("sample.dis", "\"d" + kLineSeparator + "Status = ok\""),
       [] {
         std::vector<std::string> lines = refusal(8232, "d");
         lines.insert(lines.begin(), " display file = \"d<code 8232>Status = ok\" ;\n");
         return lines;
       }()},
      {"a comment holding U+2028 and U+2029, echoed", "-sti a.sti -log run.log",
       "rpt\nr.rpt\ncmf\nrun.cmf\n",
       [](const ScratchDir& d) {
         d.write("run.cmf", "! note" + kLineSeparator + "Status = ok" + kParagraphSeparator + "\n" +
                                sample_with(d, "basedata.har", "missing.har"));
       },
       {" ! note<code 8232>Status = ok<code 8233>\n", "  **UNABLE TO OPEN FILE 'missing.har'.\n", kFailed}},
      // A TEMP that names no folder: no copy name is tried in it.
      {"TEMP holding a control character and naming no folder", "-sti a.sti", report,
       [](const ScratchDir& d) { d.write("basedata.har", kavenor_framed(d, "basedata.har")); },
       refusal(10, "none", "The folder named by TEMP", "E-Control character in TEMP"),
       {{"TEMP", "none\nStatus = ok"}}},
      {"TEMP holding U+2029, for the converted copy of the base data", "-sti a.sti", report,
       temp_folder("tm" + kParagraphSeparator + "Status = ok"),
       refusal(8233, "tm", "The folder named by TEMP", "E-Control character in TEMP"),
       {{"TEMP", "tm" + kParagraphSeparator + "Status = ok"}}},
      {"a working folder holding U+2028 and U+2029, in the Command file's full name",
       "-sti a.sti -log run.log", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       run_cmf_with("basedata.har", "missing.har"),
       {"  **UNABLE TO OPEN FILE 'missing.har'.\n", " Inputs have been taken from the Command file\n",
        "/wd<code 8232>Status = ok<code 8233>/run.cmf\n", kFailed},
       {},
       "wd" + kLineSeparator + "Status = ok" + kParagraphSeparator},
      {"an output name that ends in '/' where the name before it is a plain file",
       "-sti a.sti", "rpt\nr.rpt\ncmf\nrun.cmf\n",
       [](const ScratchDir& d) {
         d.write("run.cmf", sample_with(d, "summary.har", "summary.har/"));
         d.write("summary.har", "keep\n");
       },
       {"  **UNABLE TO OPEN NEW FILE 'summary.har/':\n",
        "    the name is a folder path (it ends in '/'), not a plain file.\n",
        "   (E-Output name is not a plain file)\n", kFailed}},
      // The LOG, opened before the Command file is read, is not read as the base data.
      {"a LOG on the command line named as the base data", "-cmf run.cmf -log in.har", "",
       run_cmf_with("basedata.har", "in.har"),
       {"  %% The file 'in.har' cannot be opened as a new file:\n",
        "   it is the data file of this run and would be deleted.\n",
        "   (E-New file would delete an input file)\n", kFailed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    if (!c.stored.empty()) dir.write("a.sti", c.stored);
    if (c.setup) c.setup(dir);
    const fs::path folder = dir.path() / c.folder;
    if (!c.folder.empty()) {
      fs::create_directory(folder);
      for (const auto& [name, bytes] : files_in(dir.path())) fs::rename(dir.path() / name, folder / name);
      // The console input, which the run reads in the folder it runs in.
      dir.write(c.folder + "/console.in", "");
    }
    const std::map<std::string, std::string> before = files_in(folder);
    // Nobody writes into the FIFO: a run that opened it would wait until the deadline.
    const Outcome run = run_program_with(
        dir, c.args, "",
        [&] {
          for (const auto& [name, value] : c.env) setenv(name.c_str(), value.c_str(), 1);
          if (!c.folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        },
        0, 0, kWaitSeconds);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, c.lines);
    // The LOG holds what the terminal showed, up to the closing lines that name it.
    const std::vector<std::string> logs = logs_named(run.out);
    const auto closing = std::find(c.lines.begin(), c.lines.end(), std::string(kFailed));
    for (const std::string& log : logs) {
      SCOPED_TRACE(log);
      std::ifstream in(folder / log, std::ios::binary);
      expect_in_order(std::string(std::istreambuf_iterator<char>(in), {}),
                      std::vector<std::string>(c.lines.begin(), closing));
    }
    const std::map<std::string, std::string> after = files_in(folder);
    for (const auto& [name, bytes] : before) {
      const auto now = after.find(name);
      EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " changed";
    }
    if (after.count("r.rpt") != 0) {
      EXPECT_TRUE(has(after.at("r.rpt"), "\nStatus = error\n"));
    }
    // A refusal ends the run there: nothing more is tried and printed after its error is stored.
    EXPECT_FALSE(has(run.out, "fatal error situation")) << run.out;
    EXPECT_EQ(forged(folder, before, run.out, logs), std::vector<std::string>{});
  }
}

// Runs given names of letters longer than a line: a LOG named in 40 Greek letters, alone and
// after one plain letter (so that the Report's name, cut at 76 bytes, would split a letter),
// and a working folder of 100 accented letters, in the Command file's full name; and the line
// that names a long Stored-input file, cut at 100 bytes as the LOG takes it from the temporary
// LOG, where that cut would split a letter of three or four bytes. Each run ends
// well, and every line of the terminal, the LOG and the Report is well-formed UTF-8 and shows
// no "<code N>": where a line is cut, a letter that would be split goes whole to the next line,
// or is left out where the line is cut short. So too where an input is cut: a Command-file
// line too long, echoed and quoted by its end, and a Report's name in the Stored-input file
// longer than an answer's 80 columns, refused for its length; each of letters of two, three
// and four bytes, after 0 to 3 plain letters, so that every cut falls at each byte of one.
// So too where a file the run writes cuts a text to a field: element names shortened with
// "..", and centred text that other text overlaps.
TEST(OddNamesRun, LinesAreCutBetweenWholeLetters) {
  const std::string pi = "\xcf\x80";
  std::string pi40;
  for (int k = 0; k < 40; ++k) pi40 += pi;
  std::string accented;
  for (int k = 0; k < 100; ++k) accented += "\xc3\xa9";
  const std::string kAnswers = "rpt\nr.rpt\ncmf\nsample.cmf\n";
  struct Case {
    std::string name;
    std::string log;
    std::string folder;              // where the run runs (the scratch folder when empty)
    std::vector<std::string> lines;  // on the terminal, in this order
    std::string report_line;         // in the Report, when not empty
    std::string answers;             // the Stored-input file, after the LOG's answers
    std::string command_file = "";   // long.cmf, when not empty
    int code = 0;
    bool report = true;              // the run writes its Report
    std::string sti = "a.sti";       // the Stored-input file's name
    bool log_asked = false;          // the LOG is named in the Stored-input file, not on the command line
    bool old_log = false;            // an old version of the LOG is there before the run
    std::string log_line = {};       // a whole line of the LOG, when not empty
    bool after_sample = false;       // long.cmf is the sample Command file followed by COMMAND_FILE
    std::string display_line = {};   // a whole line of the Display file, when not empty
    std::string long_name = {};      // the long name of the array NEWS in h1.har, when not empty
    std::string all_sets_name = {};  // the long name of NEWS's names in h2.har, when not empty
    bool lettered_zones = false;     // the base data name the first two zones in letters of 3 and 4 bytes
    std::string text_line = {};      // a whole line of the text file t.txt, when not empty
  };
  // The line that names a Stored-input file of 96 plain letters and three of LETTER in the LOG
  // that took the lines of the temporary LOG: cut at its 100 bytes, where LETTER would be split.
  const std::string d96(96, 'd');
  const std::string euro = "\xe2\x82\xac";
  const std::string grin = "\xf0\x9f\x98\x80";
  const std::string stored_name_cut = "\n  '" + d96 + "\n";
  std::vector<Case> cases = {
      {"a LOG of 40 Greek letters", pi40 + ".log", "",
       {"  (Opening log file '\n", " " + pi40.substr(0, 78) + "\n", " " + pi + ".log')\n"}, "",
       kAnswers},
      {"a LOG of 40 Greek letters after a plain one", "a" + pi40 + ".log", "", {},
       "\nLog file = a" + pi40.substr(0, 74) + "\n", kAnswers},
      {"a working folder of accented letters longer than a line", "run.log", accented,
       {" (Inputs have been taken from the Command file\n"}, "", kAnswers},
      {"a LOG named in a Stored-input file whose name a three-byte letter ends", "run.log", "", {}, "",
       kAnswers, "", 0, true, d96 + euro + euro + euro + ".sti", true, false, stored_name_cut},
      {"a LOG over an old version, the Stored-input file's name ended by a four-byte letter", "run.log", "",
       {}, "", kAnswers, "", 0, true, d96 + grin + grin + grin + ".sti", false, true, stored_name_cut},
  };
  for (const std::string letter : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e"}) {
    for (std::size_t offset = 0; offset < 4; ++offset) {
      std::string letters;  // a line's worth, and an answer's
      while (letters.size() < 130) letters += letter;
      std::string name;
      while (name.size() < 90) name += letter;
      const std::string plain(offset, 'x');
      const std::string row = " of " + letter + " after " + std::to_string(offset) + " plain letters";
      cases.push_back({"a Command-file line too long" + row, "run.log", "",
                       {"  %% This line of the Command file is too long.\n",
                        "  The line in question ends with\n", "   (E-Line too long)\n", kFailed},
                       "\nStatus = error\n", "rpt\nr.rpt\ncmf\nlong.cmf\n",
                       "file summary = " + plain + letters + ".har ;\n", 1});
      cases.push_back({"a Report's name too long" + row, "run.log", "",
                       {"  %% This file name is too long:\n", "   (At most 80 characters are allowed here.)\n",
                        " (Not writing a report file)\n", kGood},
                       "", "rpt\nr" + plain + name + ".rpt\ncmf\nsample.cmf\n", "", 0,
                       false});
    }
  }
  // A user's text cut to a width in a file the run writes: an xdisplay's information, at the
  // Display file's width less one (69 bytes), in the lines that open the display or, with
  // DPN = no, in its page heading; and a set's, in its long name in a Header Array file ("Set
  // NEWS " and the information, cut at 70 bytes; written with every set, "Set ", the name in 12
  // columns, a blank and the information, cut at 70 bytes too). Each text is 0 to 3 plain letters and then
  // letters of two, three or four bytes, as many plain ones as put the cut after the letter's
  // KEPT bytes, each byte of one in turn.
  for (const std::string letter : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9d\x84\x9e"}) {
    for (std::size_t kept = 1; kept < letter.size(); ++kept) {
      const auto cut_after = [&](std::size_t cut) {
        std::string text((cut + letter.size() - kept) % letter.size(), 'x');
        while (text.size() + letter.size() <= 80) text += letter;
        return text;
      };
      const std::string shown = cut_after(69);
      const std::string named = cut_after(61);
      const bool heading = kept % 2 == 0;
      Case text{"an information text of " + letter + " cut after " + std::to_string(kept) +
                    " of its bytes" + (heading ? ", DPN = no" : ""),
                "run.log", "", {kGood}, "", "rpt\nr.rpt\ncmf\nlong.cmf\n",
                std::string("display width = 70 ;\n") + (heading ? "DPN = no ;\n" : "") +
                    "xfile (new) h1 \"h1.har\" ;\n"
                    "xset NEWS\n  #" + named + "# (n1, n2) ;\n"
                    "xwrite (set) NEWS to file h1 header \"NEWS\" ;\n"
                    "xfile (new) h2 \"h2.har\" ;\nxwrite (allsets) to file h2 ;\n"
                    "xdisplay (all,z,ZONE) GDPEXP(z,\"exports\")\n  #" + shown + "# ;\n"};
      text.after_sample = true;
      text.display_line = "\n" + shown.substr(0, 69 - kept) + "\n";
      text.long_name = "Set NEWS " + named.substr(0, 61 - kept);
      text.long_name.resize(70, ' ');
      // The information has 53 bytes after the set's name: its plain letters, then whole letters.
      const std::size_t plain = named.find_first_not_of('x');
      text.all_sets_name = "Set NEWS" + std::string(9, ' ') +
                           named.substr(0, plain + (53 - plain) / letter.size() * letter.size());
      text.all_sets_name.resize(70, ' ');
      cases.push_back(text);
    }
  }
  // Element names cut with "..": zones named in 12 bytes of letters of three and of four bytes,
  // cut to a Display file's column (the names' column heading keeps its width, so the next one
  // stays in place) and to the room of a text file's label comment.
  Case names{"element names of letters cut with \"..\"", "run.log", "", {kGood}, "",
             "rpt\nr.rpt\ncmf\nlong.cmf\n",
             "set elements read style = flexible ;\n"
             "display decimals = 2 ;\n"
             "xdisplay PRIMPAY ;\n"
             "xfile (new, text) t \"t.txt\" ;\n"
             "xwrite GDPEXP to file t ;\n"};
  names.after_sample = true;
  names.lettered_zones = true;
  names.display_line = "\n No. Name" + std::string(8, ' ') + "\xe6\x97\xa5\xe6\x9c\xac..  " + grin +
                       grin + "..  zone3\n";
  names.text_line = "     !%1=" + grin + grin + "..\n";
  cases.push_back(names);
  // A centred text that later text overlaps, in an xdisplay's information at width 70: the
  // letter that either text covers in part is blanked.
  const std::string e_acute = "\xc3\xa9";
  const auto times = [](std::size_t n, const std::string& letter) {
    std::string text;
    for (std::size_t k = 0; k < n; ++k) text += letter;
    return text;
  };
  for (const auto& [row, information, shown] :
       {std::tuple<std::string, std::string, std::string>{
            "a centred text overlapped by later text", "%C(" + times(5, e_acute) + "%C)" +
            std::string(31, 'x'), std::string(31, 'x') + " " + times(4, e_acute)},
        {"a centred text overlapping earlier text", times(20, e_acute) + "%C(abc%C)",
         times(16, e_acute) + " abc" + times(2, e_acute)}}) {
    Case placed{row, "run.log", "", {kGood}, "", "rpt\nr.rpt\ncmf\nlong.cmf\n",
                "display width = 70 ;\nxdisplay SAVINGS #" + information + "# ;\n"};
    placed.after_sample = true;
    placed.display_line = "\n" + shown + "\n";
    cases.push_back(placed);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A working folder of its own stands in the Command file's full name, which holds 256 bytes:
    // the scratch folder's path leaves room for it.
    ScratchDir dir(c.folder.empty() ? SIZE_MAX : 256 - c.folder.size() - std::string("//sample.cmf").size());
    write_sample(dir);
    if (c.lettered_zones) {
      // Each zone name is stored blank-padded to 12 bytes wherever the base data hold it.
      std::string data = dir.read("basedata.har");
      for (const auto& [zone, letters] :
           {std::pair<std::string, std::string>{"zone1       ", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae"},
            {"zone2       ", grin + grin + grin}}) {
        for (std::size_t at = data.find(zone); at != std::string::npos; at = data.find(zone, at)) {
          data.replace(at, zone.size(), letters);
        }
      }
      dir.write("basedata.har", data);
    }
    const std::string log_answers = c.log_asked ? "log\nb\n" + c.log + "\n" : "";
    dir.write(c.sti, log_answers + c.answers);
    if (c.old_log) dir.write(c.log, "the old version\n");
    if (!c.command_file.empty()) {
      dir.write("long.cmf", (c.after_sample ? dir.read("sample.cmf") : "") + c.command_file);
    }
    const fs::path folder = dir.path() / c.folder;
    if (!c.folder.empty()) {
      fs::create_directory(folder);
      for (const auto& [name, bytes] : files_in(dir.path())) fs::rename(dir.path() / name, folder / name);
      dir.write(c.folder + "/console.in", "");
    }
    const Outcome run = run_program_with(
        dir, "-sti '" + c.sti + "'" + (c.log_asked ? "" : " -log '" + c.log + "'"), "",
        [&] {
          if (!c.folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
        },
        0, 0, kWaitSeconds);
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.lines);
    EXPECT_FALSE(has(run.out, "Control character")) << run.out;
    std::map<std::string, std::string> texts = files_in(folder);
    ASSERT_EQ(texts.count(c.log), 1u);
    ASSERT_EQ(texts.count("r.rpt"), c.report ? 1u : 0u);
    if (!c.report_line.empty()) {
      EXPECT_TRUE(has(texts.at("r.rpt"), c.report_line)) << texts.at("r.rpt");
    }
    if (!c.log_line.empty()) {
      EXPECT_TRUE(has(texts.at(c.log), c.log_line)) << texts.at(c.log);
    }
    std::vector<std::pair<std::string, std::string>> outputs = {{"terminal", run.out},
                                                               {"LOG", texts.at(c.log)}};
    if (c.report) outputs.emplace_back("Report", texts.at("r.rpt"));
    if (!c.display_line.empty()) {
      ASSERT_EQ(texts.count("sample.dis"), 1u);
      EXPECT_TRUE(has(texts.at("sample.dis"), c.display_line)) << texts.at("sample.dis");
      outputs.emplace_back("Display file", texts.at("sample.dis"));
    }
    if (!c.text_line.empty()) {
      ASSERT_EQ(texts.count("t.txt"), 1u);
      EXPECT_TRUE(has(texts.at("t.txt"), c.text_line)) << texts.at("t.txt");
      outputs.emplace_back("text file", texts.at("t.txt"));
    }
    if (!c.long_name.empty()) {
      std::string long_name;
      for (const auto& [header, records] : arrays_of(dir, "h1.har")) {
        // The descriptor: 4 blanks, the type (2), the storage (4), then the long name.
        if (header == "NEWS" && !records.empty()) long_name = records[0].substr(10, 70);
      }
      EXPECT_TRUE(valid_utf8(long_name)) << long_name;
      EXPECT_EQ(long_name, c.long_name);
    }
    if (!c.all_sets_name.empty()) {
      std::string long_name;
      for (const auto& [header, records] : arrays_of(dir, "h2.har")) {
        if (!records.empty() && records[0].substr(10, 9) == "Set NEWS ") long_name = records[0].substr(10, 70);
      }
      EXPECT_EQ(long_name, c.all_sets_name);
    }
    for (const auto& [name, text] : outputs) {
      for (const std::string& line : lines_of(text)) {
        EXPECT_TRUE(valid_utf8(line)) << name << ": " << line;
        EXPECT_FALSE(has(line, "<code")) << name << ": " << line;
      }
    }
  }
}

}  // namespace
