// Whole runs given names that could mislead whoever reads what a run leaves:
// a file name holding a line end, a carriage return, a tab, an escape
// sequence or a C1 control (U+0085, U+009B, a lone byte 0x9B), from each
// place a name is taken; a comment holding C1 controls; TEMP and the
// working folder holding a line end or a C1 control; a silent run whose LOG
// cannot be opened; a FIFO as base data, which a run opens more than once;
// a LOG named as the base data. Each run is refused with exit code 1 and
// says why on the terminal and in its LOG, leaves every file it found as it
// was, and no line of the terminal, a Report or a LOG says "Status = ok" or
// holds a control character but the tab.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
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

// True when TEXT holds a control character that may not stand in a line shown to a reader:
// a code from 0 to 31 but the tab, 127, or a C1 control (U+0080 to U+009F, or such a byte
// after a plain character).
bool holds_raw_control(const std::string& text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto code = static_cast<unsigned char>(text[k]);
    const auto before = k == 0 ? 0u : static_cast<unsigned char>(text[k - 1]);
    if ((code < 32 && code != '\t') || code == 127) return true;
    if (code >= 0x80 && code <= 0x9F && (before < 0x80 || before == 0xC2)) return true;
  }
  return false;
}

// Where TEXT, which NAME holds, says "Status = ok" at a line's start (a carriage return, or
// U+0085 for a reader that splits lines the Unicode way, ends a line for some readers) and, in
// a text of lines shown to a reader (SHOWN), where a line holds a control character other than
// the tab.
void find_forged(const std::string& name, const std::string& text, bool shown,
                 std::vector<std::string>& found) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (shown && holds_raw_control(line)) found.push_back(name + " shows: " + line);
    for (std::size_t at = line.find("\xc2\x85"); at != std::string::npos; at = line.find("\xc2\x85", at)) {
      line.replace(at, 2, "\r");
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
    EXPECT_EQ(forged(folder, before, run.out, logs), std::vector<std::string>{});
  }
}

}  // namespace
