// Whole runs of the sample through its run files and data files: the
// Display file and the data files opened, reported and closed, the names
// refused before anything is created, and the files kept after an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

// The sample's Command file with the statement of logical file NAME, or the
// "display file" statement when NAME is "display", replaced by STATEMENT.
std::string sample_with(const ScratchDir& dir, const std::string& name,
                        const std::string& statement) {
  std::string text = dir.read("sample.cmf");
  const std::string lead = name == "display" ? "display file =" : "file " + name + " =";
  const std::size_t at = text.find(lead);
  text.replace(at, text.find('\n', at) - at, statement);
  return text;
}

// The files in DIR apart from LOG files (a failed run keeps its temporary LOG).
std::vector<std::string> files_but_logs(const ScratchDir& dir) {
  std::vector<std::string> names = files_left(dir);
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& n) { return n.ends_with(".log"); }),
              names.end());
  return names;
}

// Each closing line of OUT that says a file is left (as it was, or not made) stands after a blank line.
void expect_left_lines_after_a_blank(const std::string& out) {
  const std::vector<std::string> lines = lines_of(out);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string line = trimmed(lines[k]);
    if (!has(line, "  (File '") && !has(line, "  (No file '")) continue;
    if (!has(line, "' is left")) continue;
    EXPECT_TRUE(k > 0 && trimmed(lines[k - 1]).empty()) << line << "\n" << out;
  }
}

}  // namespace

TEST(RunFiles, SampleOpensReportsAndClosesItsFiles) {
  ScratchDir dir;
  write_sample(dir);
  Outcome run = run_program(dir, "-cmf sample.cmf", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, "\n (Range test of initial values will produce warnings.)\n"));
  EXPECT_EQ(count_of(run.out, "\n (Display file is 'sample.dis'.)\n"), 2u);
  EXPECT_TRUE(has(run.out, "  (Inputs have been taken from the Command file\n"));
  EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  const std::string display = dir.read("sample.dis");
  EXPECT_EQ(display.rfind("  \n ! (This Display file is 'sample.dis'.)\n \n ! This file was "
                          "created at ",
                          0),
            0u)
      << display;
  EXPECT_TRUE(has(dir.read("summary.har"), "<rudmoka 30-JUL-2001 (a MERIX-generated program)>"));
  EXPECT_TRUE(has(dir.read("zonetext.txt"), "<rudmoka 30-JUL-2001 (a MERIX-generated program)>"));
  // The RDT work file is gone.
  EXPECT_EQ(files_left(dir),
            (std::vector<std::string>{"basedata.har", "rudmoka.axs", "rudmoka.axt", "sample.cmf",
                                      "sample.dis", "summary.har", "zonetext.txt"}));
}

// The Report numbers the data files in the order of their table, the files of xfile statements
// after the model's, as the terminal announces them; every file there before is left as it was.
// A name too long for its line is cut there, between whole letters.
TEST(RunFiles, ReportFileListsTheRunFilesAndDataFiles) {
  struct Case {
    const char* name;
    std::string added;  // added to the Command file
    std::string report;
    std::vector<std::string> shown;  // on the terminal, in this order
  };
  const std::string model_files =
      "display file = sample.dis\n"
      "Lfile 2 =     HA   input   basedata\n"
      "File 2  = basedata.har\n"
      "Lfile 3 =     HA   output  summary\n"
      "File 3  = summary.har\n"
      "Lfile 4 =     text output  zonetext\n"
      "File 4  = zonetext.txt\n";
  const std::vector<std::string> announced = {"(Data file with logical name 'basedata')",
                                              "(Data file with logical name 'summary')",
                                              "(Data file with logical name 'zonetext')"};
  std::vector<std::string> with_again = announced;
  with_again.push_back("(Data file with logical name 'again')");
  // A name past the 76 bytes of a file line keeps its first 76 bytes, or fewer where a letter
  // would be split; a logical name past the 45 bytes of its line, its first 18 letters.
  const std::string long_lname = "abcdefghijklmnopqrst";
  const std::string acute = std::string(74, 'a') + "\xc3\xa9";  // 76 bytes
  const std::string plain = std::string(75, 'b');
  std::vector<std::string> with_long = announced;
  with_long.push_back("(Data file with logical name '" + long_lname + "')");
  with_long.push_back("(Data file with logical name 'f2')");
  const Case cases[] = {
      {"the sample", "", model_files + "Number of IOU files = 4\n", announced},
      {"an old xfile after the model's files", "xfile (old) again \"basedata.har\" ;\n",
       model_files +
           "Lfile 5 =     HA   input   again\n"
           "File 5  = basedata.har\n"
           "Number of IOU files = 5\n",
       with_again},
      {"names longer than their lines",
       "xfile (new) " + long_lname + " ;\nfile " + long_lname + " =\n" + acute + "b.har ;\n" +
           "xfile (new) f2 ;\nfile f2 =\n" + plain + "\xe2\x82\xac.har ;\n",
       model_files + "Lfile 5 =     HA   output  " + long_lname.substr(0, 18) + "\nFile 5  = " + acute +
           "\nLfile 6 =     HA   output  f2\nFile 6  = " + plain + "\nNumber of IOU files = 6\n",
       with_long},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("sample.cmf", dir.read("sample.cmf") + c.added);
    dir.write("a.sti", "rpt\nrun.rpt\ncmf\nsample.cmf\n");
    std::map<std::string, std::string> before;
    for (const std::string& name : files_left(dir)) before[name] = dir.read(name);
    Outcome run = run_program(dir, "-sti a.sti", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(dir.read("run.rpt"), c.report)) << dir.read("run.rpt");
    expect_in_order(run.out, c.shown);
    EXPECT_EQ(count_of(run.out, "(Data file with logical name"), c.shown.size()) << run.out;
    for (const auto& [name, bytes] : before) EXPECT_TRUE(dir.read(name) == bytes) << name;
  }
}

// Without a Command file each data file is asked for, and opened or made, in table order. A
// name that cannot be opened (a new file's, or the base data's when it is a text file whose
// creation information cannot be read) is asked for again at once in recovery mode (answers
// typed at the terminal); in batch mode (a Stored-input file) it ends the run there, and the
// next answer is never taken for the next file's name.
TEST(RunFiles, APromptedDataFileThatCannotBeOpenedIsAskedForAgainAtOnce) {
  struct Case {
    const char* name;
    const char* args;
    std::vector<std::string> lines;   // on the terminal, in this order
    std::vector<std::string> absent;  // on the terminal nowhere
    int code;
    std::vector<std::string> made;  // the new data files made
    std::string answers = "\nd.dis\nbasedata.har\nnofolder/s.har\ny\ns.har\nz.txt\n";
  };
  const std::string summary = "  NEW DATA FILE WITH LOGICAL NAME 'summary'\n";
  const std::vector<std::string> text_refused = {
      " (Opened existing file 'other.txt'.)\n",
      "   %% WARNING. Problem in reading the Creation Information from this file..\n",
      "     (Is this file really a Header Array file?)\n", "  Despite that, continue executing the program.\n"};
  const std::string text_answers = "\nd.dis\nother.txt\ny\nbasedata.har\ns.har\nz.txt\n";
  const std::string unable = "  **UNABLE TO OPEN NEW FILE 'nofolder/s.har'.\n";
  const std::string question = "  Do you wish to enter a different file name?    [Y/n]\n";
  const std::string zonetext = "  NEW DATA FILE WITH LOGICAL NAME 'zonetext'\n";
  const Case cases[] = {
      {"recovery mode", "",
       {summary, unable, question, " s.har\n", " (Opened new file 's.har'.)\n", zonetext,
        " (Opened new file 'z.txt'.)\n", kGood},
       {},
       0,
       {"s.har", "z.txt"}},
      {"batch mode", "-sti a.sti",
       {summary, unable, "   (ERROR RETURN FROM ROUTINE: OPSFL", "   (E-Unexpected input in non-recovery mode)\n",
        "   (ERROR RETURN FROM ROUTINE: MQOADF)\n", kFailed},
       {question, zonetext, "(Opened new file 's.har'.)"},
       1,
       {}},
      {"a text file as the base data, recovery mode", "",
       [&] {
         std::vector<std::string> lines = text_refused;
         for (const std::string& line : {question, std::string(" (Opened existing file 'basedata.har'.)\n"),
                                         summary, std::string(" (Opened new file 's.har'.)\n"), zonetext,
                                         std::string(" (Opened new file 'z.txt'.)\n"), std::string(kGood)}) {
           lines.push_back(line);
         }
         return lines;
       }(),
       {},
       0,
       {"s.har", "z.txt"},
       text_answers},
      {"a text file as the base data, batch mode", "-sti a.sti",
       [&] {
         std::vector<std::string> lines = text_refused;
         lines.push_back("   (E-Unexpected input in non-recovery mode)\n");
         lines.push_back(kFailed);
         return lines;
       }(),
       {question, summary},
       1,
       {},
       text_answers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("other.txt", "hello\n");
    dir.write("a.sti", c.answers);
    std::map<std::string, std::string> before;
    for (const std::string& name : files_left(dir)) before[name] = dir.read(name);
    const Outcome run = run_program(dir, c.args, c.answers);
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.lines);
    for (const std::string& line : c.absent) EXPECT_FALSE(has(run.out, line)) << line;
    for (const auto& [name, bytes] : before) EXPECT_TRUE(dir.read(name) == bytes) << name;
    for (const std::string name : {"s.har", "z.txt"}) {
      const bool made = std::find(c.made.begin(), c.made.end(), name) != c.made.end();
      EXPECT_EQ(dir.exists(name), made) << name;
      if (made) {
        EXPECT_TRUE(has(dir.read(name), "<rudmoka 30-JUL-2001 (a MERIX-generated program)>"));
      }
    }
  }
}

TEST(RunFiles, StatementsOfTheRunFilesAndTheirRefusals) {
  struct Case {
    const char* name;
    const char* cmf;      // the Command file's name
    const char* replace;  // the statement replaced ("display" or a logical name), or none
    const char* statement;
    int code;
    const char* shown;
  };
  const Case cases[] = {
      {"range test no", "sample.cmf", "", "range test initial values = no ;", 0,
       "\n (Will not range test initial values.)\n"},
      {"range test both", "sample.cmf", "", "range test initial values = both ;", 1,
       "(E-Unexpected range test initial values)"},
      {"no Display file statement", "x.txt", "display", "", 1,
       "(E-Display file name not specified)"},
      {"<cmf> in the Display file's name", "sim.cmf", "display", "display file = <cmf>_out.dis ;",
       0, "/sim_out.dis'.)\n"},
      {"unknown logical name", "sample.cmf", "", "file basedat = basedata.har ;", 1,
       "(E-Unknown logical file name)"},
      {"one name twice", "sample.cmf", "", "file Summary = other.har ;", 1,
       "(E-Original file name specified twice)"},
      {"one data file not named", "sample.cmf", "zonetext", "", 1, "(E-One data file not named)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder's path leaves room for the Display file's name made of it (128 bytes).
    ScratchDir dir(100);
    write_sample(dir);
    std::string text = *c.replace != '\0' ? sample_with(dir, c.replace, c.statement)
                                          : dir.read("sample.cmf") + c.statement + "\n";
    dir.write(c.cmf, text);
    Outcome run = run_program(dir, std::string("-cmf ") + c.cmf, "");
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(has(run.out, c.shown)) << run.out;
  }
}

TEST(RunFiles, NoNameAModellerGivesDeletesAnInput) {
  struct Case {
    const char* replace;  // "display" or a logical name
    std::string name;     // the name it is given ("<abs>": basedata.har by absolute path)
    const char* args;
    const char* error;
  };
  const Case cases[] = {
      {"summary", "basedata.har", "", "E-File name conflict"},
      {"summary", "BASEDATA.HAR", "", "E-File name conflict"},
      {"summary", "./basedata.har", "", "E-File name conflict"},
      {"summary", "<abs>", "", "E-File name conflict"},
      {"display", "basedata.har", "", "E-Display file is same as for another file"},
      {"display", "./BaseData.har", "", "E-Display file is same as for another file"},
      {"display", "sample.cmf", "", "E-New file would delete an input file"},
      {"summary", "SAMPLE.CMF", "", "E-New file would delete an input file"},
      {"display", "rudmoka.axs", "", "E-New file would delete a file in use"},
      {"zonetext", "rudmoka.axt", "", "E-New file would delete a file in use"},
      {"display", "run.log", "-log run.log ", "E-New file would delete a file in use"},
      // A LOG named on the command line meets a LOG statement's rule once the Command file
      // is read: each data file it names may be read.
      {"summary", "run.log", "-log run.log ", "E-New file would delete an input file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.replace) + " = " + c.name);
    // The folder's path leaves room for a name in it on a Command-file line (of 130 bytes).
    ScratchDir dir(90);
    write_sample(dir);
    std::string name = c.name;
    if (name == "<abs>") name = (std::filesystem::current_path() / "basedata.har").string();
    const std::string lead = std::string(c.replace) == "display"
                                 ? "display file = "
                                 : "file " + std::string(c.replace) + " = ";
    dir.write("sample.cmf", sample_with(dir, c.replace, lead + name + " ;"));
    const std::vector<std::string> before = files_left(dir);
    const std::string base = dir.read("basedata.har");
    const std::string cmf = dir.read("sample.cmf");
    const std::string axs = dir.read("rudmoka.axs");
    const std::string axt = dir.read("rudmoka.axt");
    Outcome run = run_program(dir, std::string(c.args) + "-cmf sample.cmf", "");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, "(" + std::string(c.error) + ")")) << run.out;
    EXPECT_EQ(dir.read("basedata.har"), base);
    EXPECT_EQ(dir.read("sample.cmf"), cmf);
    EXPECT_EQ(dir.read("rudmoka.axs"), axs);
    EXPECT_EQ(dir.read("rudmoka.axt"), axt);
    EXPECT_EQ(files_but_logs(dir), before);
  }
}

// A LOG or Report named before the Command file is read, whose name leads to an existing file:
// that file is kept as it was until the run knows its inputs. Then it is replaced (the line
// saying so printed then, the new file whole) or, when it is one of the inputs, the run is
// refused with the file unchanged and the LOG's lines kept in a file the terminal names. A run
// that ends before it knows its inputs changes it no more. Names are compared as the files they
// reach, and a refused base data file leaves the old results as they were.
TEST(RunFiles, ALogOrReportNamedBeforeTheCommandFileDeletesNoInput) {
  struct Case {
    std::string name;
    std::string args;
    std::string stored;     // the Stored-input file a.sti (none when empty)
    std::string added;      // added to the Command file
    std::string old;        // a file of this name holds an old version before the run (none when empty)
    int code;
    std::string log;        // the LOG the terminal names, which holds LINES (else the terminal does)
    std::vector<std::string> lines;
    std::string replaced;   // the old version replaced (none when empty), and what the new file
    std::vector<std::string> holds = {};  // holds in order from its start, from the run's start to its end
    // The preload that signals or fails a write at a line, and its settings (none when empty).
    std::vector<std::pair<std::string, std::string>> preload = {};
    // The terminal's lines after the one that opens the LOG, blank ones left out (unchecked when empty).
    std::vector<std::string> shown_after = {};
    // Puts further files, links or another Command file into the folder (none when empty).
    std::function<void(const ScratchDir&)> setup = {};
  };
  const auto refused = [](const std::string& name, const std::string& kind) {
    return std::vector<std::string>{"  %% The file '" + name + "' cannot be opened as a new file:\n",
                                    "   it is the " + kind + " of this run and would be deleted.\n",
                                    "   (E-New file would delete an input file)\n"};
  };
  const auto left = [](std::vector<std::string> lines, const std::string& name) {
    lines.push_back("  (File '" + name + "' is left as it was: this run's LOG was not put there.)\n");
    lines.push_back(" (The LOG of this run is in file 'vxxx1.log'.)\n");
    lines.push_back(kFailed);
    return lines;
  };
  const std::string report = "rpt\nrun.rpt\ncmf\nsample.cmf\n";
  // A file of the xfile statements read, one written.
  const std::string xfiles = "xfile (old) src \"src.har\" ;\nxfile (new) copy1 \"copy1.har\" ;\n"
                             "xtransfer \"HCNT\" from file src to file copy1 ;\n";
  const auto stored_left = [](std::vector<std::string> lines, const std::string& name) {
    lines.push_back("  (File '" + name + "' is left as it was: no inputs were stored there.)\n");
    lines.push_back(" (Inputs are stored on file 'vxxx1.sti'.)\n");
    lines.push_back(kFailed);
    return lines;
  };
  const auto with_failed = [](std::vector<std::string> lines) {
    lines.push_back(kFailed);
    return lines;
  };
  // The preload settings that send SIGTERM, or fail one write, where the program writes AT.
  const auto at_line = [](const char* variable, const std::string& at) {
    return std::vector<std::pair<std::string, std::string>>{{"LD_PRELOAD", SIGNAL_AT_LINE_PRELOAD},
                                                            {variable, at}};
  };
  const auto refused_in_use = [](const std::string& name) {
    return std::vector<std::string>{"  %% The file '" + name + "' cannot be opened as a new file:\n",
                                    "   it is the LOG file of this run and would be deleted.\n",
                                    "   (E-New file would delete a file in use)\n"};
  };
  const std::vector<std::string> log_refused = refused_in_use("run.log");
  const std::string banner = "\n This VANTREX log file was created at ";
  // A link L to the run's own folder, and L2 to a folder elsewhere (far/in), so that
  // L2/../summary.har is far/summary.har.
  const auto links = [](const ScratchDir& d) {
    std::filesystem::create_directory_symlink(".", d.path() / "L");
    std::filesystem::create_directories(d.path() / "far" / "in");
    std::filesystem::create_directory_symlink("far/in", d.path() / "L2");
  };
  // hl.har: a second name of the base data.
  const auto hard_link = [](const ScratchDir& d) {
    std::filesystem::create_hard_link(d.path() / "basedata.har", d.path() / "hl.har");
  };
  // A text file as the base data, with the old results of an earlier run.
  const auto text_base_data = [](const ScratchDir& d) {
    d.write("other.txt", "hello\n");
    d.write("sample.cmf", sample_with(d, "basedata", "file basedata = other.txt ;"));
    d.write("summary.har", "old summary\n");
    d.write("zonetext.txt", "old zonetext\n");
  };
  const std::string run_log_deleted = "  (Existing file 'run.log' has been deleted.)\n";
  const std::string given_up = "-log\ncmf\nsample.cmf\n";
  std::vector<Case> cases = {
      {"-log naming the base data", "-cmf sample.cmf -log basedata.har", "", "", "", 1, "vxxx1.log",
       left(refused("basedata.har", "data file"), "basedata.har"), ""},
      {"-lon naming the base data", "-cmf sample.cmf -lon basedata.har", "", "", "", 1, "vxxx1.log",
       left(refused("basedata.har", "data file"), "basedata.har"), ""},
      {"-los naming the base data", "-cmf sample.cmf -los basedata.har", "", "", "", 1, "vxxx1.log",
       left(refused("basedata.har", "data file"), "basedata.har"), ""},
      {"-log naming the base data by a hard link", "-cmf sample.cmf -log hl.har", "", "", "", 1, "vxxx1.log",
       left(refused("hl.har", "data file"), "hl.har"), "", {}, {}, {}, hard_link},
      {"-log naming an Auxiliary file", "-cmf sample.cmf -log rudmoka.axs", "", "", "", 1, "vxxx1.log",
       left(refused("rudmoka.axs", "Auxiliary Statement file"), "rudmoka.axs"), ""},
      {"-log naming an old output", "-cmf sample.cmf -log zonetext.txt", "", "", "zonetext.txt", 1, "vxxx1.log",
       left(refused("zonetext.txt", "data file"), "zonetext.txt"), ""},
      {"-log naming the base data, with a faulty statement", "-cmf sample.cmf -log basedata.har", "",
       "no such statement ;\n", "", 1, "vxxx1.log", left({"(E-"}, "basedata.har"), ""},
      {"a LOG named in the dialogue like the base data", "-sti a.sti",
       "log\nb\nbasedata.har\ncmf\nsample.cmf\n", "", "", 1, "vxxx1.log",
       left(refused("basedata.har", "data file"), "basedata.har"), ""},
      // A LOG or Report given up again in the menu while its name is held leaves the old file.
      {"a LOG over an old version, given up in the menu, the Command file missing", "-sti a.sti",
       "log\nb\nrun.log\n-log\ncmf\nnosuch.cmf\n", "", "run.log", 1, "vxxx1.log",
       {"Not sending output to a log file\n", kFailed}, ""},
      {"a Report over an old version, given up in the menu, the Command file missing", "-sti a.sti",
       "rpt\nrun.rpt\n-rpt\ncmf\nnosuch.cmf\n", "", "run.rpt", 1, "vxxx1.log",
       {"Not writing a Report file\n", kFailed}, ""},
      {"a Report named like the base data", "-sti a.sti", "rpt\nbasedata.har\ncmf\nsample.cmf\n", "", "", 1,
       "vxxx1.log", [&] {
         std::vector<std::string> lines = refused("basedata.har", "data file");
         lines.push_back(kFailed);
         return lines;
       }(),
       ""},
      {"a Report over an old version, the Command file missing", "-sti a.sti",
       "rpt\nrun.rpt\ncmf\nnosuch.cmf\n", "", "run.rpt", 1, "vxxx1.log",
       {"  (File 'run.rpt' is left as it was: this run's Report was not put there.)\n",
        " (The Report of this run is in file 'vxxx1.rpt'.)\n", kFailed},
       ""},
      {"-log run.log over an old version", "-cmf sample.cmf -log run.log", "", "", "run.log", 0, "run.log",
       {"  (Existing file 'run.log' has been deleted.)\n", kGood}, "run.log",
       {"\n This VANTREX log file was created at ", "  (Opening log file 'run.log')\n",
        "  (Existing file 'run.log' has been deleted.)\n", kGood}},
      {"a Report run.rpt over an old version", "-sti a.sti", report, "", "run.rpt", 0, "",
       {"  (Existing file 'run.rpt' has been deleted.)\n", kGood}, "run.rpt",
       {"[Result]\n", "\nSTI file = a.sti\n", "\ndisplay file = sample.dis\n", "\nStatus = ok\n"}},
      // The store-inputs file is held to the same rule.
      {"a store-inputs file named like the base data", "-sti a.sti", "sif\nbasedata.har\ncmf\nsample.cmf\n", "",
       "", 1, "", stored_left(refused("basedata.har", "data file"), "basedata.har"), ""},
      {"a store-inputs file named like an Auxiliary file", "-sti a.sti", "sif\nrudmoka.axt\ncmf\nsample.cmf\n",
       "", "", 1, "", stored_left(refused("rudmoka.axt", "Auxiliary Table file"), "rudmoka.axt"), ""},
      {"a store-inputs file named like the Command file", "-sti a.sti", "sif\nsample.cmf\ncmf\nsample.cmf\n", "",
       "", 1, "", stored_left(refused("sample.cmf", "Command file"), "sample.cmf"), ""},
      {"a store-inputs file named like an old output", "-sti a.sti", "sif\nsummary.har\ncmf\nsample.cmf\n", "",
       "summary.har", 1, "", stored_left(refused("summary.har", "data file"), "summary.har"), ""},
      {"a store-inputs file over an old version", "-sti a.sti", "sif\nold.sti\ncmf\nsample.cmf\n", "",
       "old.sti", 0, "", {"  (Existing file 'old.sti' has been deleted.)\n", kGood}, "old.sti",
       {"bat  !  This runs the program in \"batch\" mode\n", "cmf\n", "sample.cmf\n"}},
      // The files of xfile statements are among the run's files.
      {"-log naming an xfile input", "-cmf sample.cmf -log src.har", "", xfiles, "src.har", 1, "vxxx1.log",
       left(refused("src.har", "data file"), "src.har"), ""},
      {"-lon naming an xfile input by another path", "-cmf sample.cmf -lon ./src.har", "", xfiles, "src.har", 1,
       "vxxx1.log", left(refused("./src.har", "data file"), "./src.har"), ""},
      {"-log naming an xfile output", "-cmf sample.cmf -log copy1.har", "", xfiles, "copy1.har", 1, "vxxx1.log",
       left(refused("copy1.har", "data file"), "copy1.har"), ""},
      {"a Report named like an xfile input", "-sti a.sti", "rpt\nsrc.har\ncmf\nsample.cmf\n", xfiles,
       "src.har", 1, "vxxx1.log", with_failed(refused("src.har", "data file")), ""},
      {"a Report named like an xfile output", "-sti a.sti", "rpt\ncopy1.har\ncmf\nsample.cmf\n", xfiles,
       "copy1.har", 1, "vxxx1.log", with_failed(refused("copy1.har", "data file")), ""},
      {"a LOG statement naming an xfile input", "-cmf sample.cmf", "", xfiles + "log file = src.har ;\n",
       "src.har", 1, "vxxx1.log", with_failed(refused("src.har", "data file")), ""},
      {"a LOG statement naming an xfile output", "-cmf sample.cmf", "", xfiles + "log file = copy1.har ;\n",
       "copy1.har", 1, "vxxx1.log", with_failed(refused("copy1.har", "data file")), ""},
      // A LOG made under a free name that proves to be an output's leaves that name.
      {"-log naming an output with no old file", "-cmf sample.cmf -log summary.har", "", "", "", 1,
       "vxxx1.log",
       {"  %% The file 'summary.har' cannot be opened as a new file:\n",
        "  (No file 'summary.har' is left: this run's LOG was not put there.)\n",
        " (The LOG of this run is in file 'vxxx1.log'.)\n", kFailed},
       ""},
      // Names are compared as the files they reach: through a link to the run's own folder a
      // LOG named like an output is refused before anything is made, and one beside a link's
      // target is another file.
      {"a LOG statement naming an output through a link to the run's folder", "-cmf sample.cmf", "",
       "log file = L/summary.har ;\n", "", 1, "vxxx1.log", with_failed(refused("L/summary.har", "data file")),
       "", {}, {}, {}, links},
      {"-log naming a file beside a link's target", "-cmf sample.cmf -log L2/../summary.har", "", "", "", 0,
       "L2/../summary.har", {"  (Opening log file 'L2/../summary.har')\n", " (Opened new file 'summary.har'.)\n", kGood},
       "", {}, {}, {}, links},
      // A base data file whose creation information cannot be read is not opened: the run ends
      // at its binding, before any data file is made, and the old results stay.
      {"a text file as the base data", "-cmf sample.cmf", "", "", "", 1, "",
       {" (Opened existing file 'other.txt'.)\n",
        "   %% WARNING. Problem in reading the Creation Information from this file..\n",
        "     (Is this file really a Header Array file?)\n", "  Despite that, continue executing the program.\n",
        "   (E-File not opened)\n", kFailed},
       "", {}, {}, {}, text_base_data},
      // A stop just as a held LOG or Report takes its old version's place is taken at the line
      // that says so, its report at once after it: the new file is whole under the name, and the
      // run's closing lines follow in it.
      {"a stop on the deletion line of a held LOG", "-cmf sample.cmf -log run.log", "", "", "run.log", 1,
       "run.log", {"  (Existing file 'run.log' has been deleted.)\n", kFailed}, "run.log",
       {"\n This VANTREX log file was created at ", "  (Opening log file 'run.log')\n",
        "  (Existing file 'run.log' has been deleted.)\n  \n %% Stopping this run", "(E-Run stopped by a signal)",
        kFailed},
       at_line("RUD_SIGTERM_AT", "(Existing file 'run.log' has been deleted.)")},
      {"a stop on the deletion line of a held Report", "-sti a.sti", report, "", "run.rpt", 1, "",
       {"  (Existing file 'run.rpt' has been deleted.)\n  \n %% Stopping this run", "(E-Run stopped by a signal)",
        kFailed},
       "run.rpt",
       {"[Result]\n", "\nSTI file = a.sti\n", "\nStatus = error\n"},
       at_line("RUD_SIGTERM_AT", "(Existing file 'run.rpt' has been deleted.)")},
      // A write that fails as the LOG's lines so far are copied in (the end mark of the temporary
      // LOG, the copy's first write): the old version stays, and the temporary LOG, which the
      // terminal names, keeps every line.
      {"a failed write while a held LOG is put in place", "-cmf sample.cmf -log run.log", "", "", "run.log", 1,
       "vxxx1.log", left({"** ERROR during write to unit", "(ERROR RETURN FROM ROUTINE: VXPLOG)"}, "run.log"), "", {},
       at_line("RUD_FAIL_ONCE_AT", "$$$XYXYXY$$$")},
      // A LOG held in the LOG-only mode takes the lines meanwhile as the LOG would, in a run
      // that speaks on the terminal until then; once in place the terminal stays silent.
      {"-lon run.log over an old version", "-cmf sample.cmf -lon run.log", "", "", "run.log", 0, "run.log",
       {run_log_deleted, kGood}, "run.log",
       {banner, "  (Opening log file 'run.log')\n", run_log_deleted, "Beginning the preliminary pass", kGood},
       {}, {kGood, " (Output has also been written to log file 'run.log'.)"}},
      // Given up in the menu, the LOG the command line named leaves its old version, and the
      // run speaks on the terminal as it would with no LOG, also a run silent until then.
      {"-lon run.log over an old version, given up in the menu", "-sti a.sti -lon run.log", given_up, "",
       "run.log", 0, "", {"Not sending output to a log file\n", "Beginning the preliminary pass", kGood}, ""},
      {"-los run.log over an old version, given up in the menu", "-sti a.sti -los run.log", given_up, "",
       "run.log", 0, "", {"Not sending output to a log file\n", "Beginning the preliminary pass", kGood}, ""},
      // The Report, or a data file of a run without a Command file, named like the LOG.
      {"a Report named like a LOG over an old version", "-sti a.sti",
       "log\nb\nrun.log\nrpt\nrun.log\ncmf\nsample.cmf\n", "", "run.log", 1, "vxxx1.log",
       left(log_refused, "run.log"), ""},
      {"-log run.log over an old version, without a Command file", "-sti a.sti -log run.log",
       std::string("\n") + kFileAnswers, "", "run.log", 0, "run.log", {run_log_deleted, kGood}, "run.log",
       {banner, "  (Opening log file 'run.log')\n", run_log_deleted, "Beginning the preliminary pass", kGood}},
      // Without a Command file the files named at the start wait for the data files' names: a
      // refused run leaves the old version as it was.
      {"a data file named like a LOG over an old version, without a Command file", "-sti a.sti -log run.log",
       "\nout.dis\nbasedata.har\nrun.log\n\n", "", "run.log", 1, "vxxx1.log", left(log_refused, "run.log"), ""},
      // A quoted word in an xfile statement's information is no file name.
      {"-log run.log, quoted in an xfile statement's information", "-cmf sample.cmf -log run.log", "",
       "xfile (new) copy1 #copy of \"run.log\" data# ;\nfile copy1 = copy1.har ;\n"
       "xtransfer \"HCNT\" from file basedata to file copy1 ;\n",
       "", 0, "run.log", {"(Opened new file 'copy1.har'.)", kGood}, ""},
      {"-log naming an xfile input named after its information", "-cmf sample.cmf -log src.har", "",
       "xfile (old) src #the \"run.log\" source# \"src.har\" ;\n", "src.har", 1, "vxxx1.log",
       left(refused("src.har", "data file"), "src.har"), ""},
      {"a Report named like a store-inputs file over an old version", "-sti a.sti",
       "sif\nold.sti\nrpt\nold.sti\ncmf\nsample.cmf\n", "", "old.sti", 1, "",
       stored_left({"  %% The file 'old.sti' cannot be opened as a new file:\n",
                    "   it is the file that stores the inputs of this run and would be deleted.\n",
                    "   (E-New file would delete a file in use)\n"},
                   "old.sti"),
       ""},
      {"a LOG named like the base data, without a Command file", "-sti a.sti",
       std::string("log\nb\nbasedata.har\n\n") + kFileAnswers, "", "", 1, "vxxx1.log",
       left(refused("basedata.har", "data file"), "basedata.har"), ""},
      {"a Report named like the base data, without a Command file", "-sti a.sti",
       std::string("rpt\nbasedata.har\n\n") + kFileAnswers, "", "", 1, "vxxx1.log",
       with_failed(refused("basedata.har", "data file")), ""},
      {"a store-inputs file named like the base data, without a Command file", "-sti a.sti",
       std::string("sif\nbasedata.har\n\n") + kFileAnswers, "", "", 1, "",
       stored_left(refused("basedata.har", "data file"), "basedata.har"), ""},
      // The Display file, asked for before the data files, is held as they are.
      {"the Display file named like the base data, without a Command file", "-sti a.sti",
       "\nbasedata.har\nbasedata.har\nout.har\n\n", "", "", 1, "vxxx1.log",
       {"must be different from the name 'basedata.har' of the Display file.",
        "(E-Display file is same as for another file)",
        "  (File 'basedata.har' is left as it was: this run's Display file was not put there.)\n", kFailed},
       ""},
      // The new Display file, empty, is no Header Array file: the base data's prompt refuses it
      // before the names are compared, and a batch run ends there.
      {"the base data named like a new Display file, without a Command file", "-sti a.sti",
       "\nsample.dis\nsample.dis\nsummary.har\nzonetext.txt\n", "", "", 1, "vxxx1.log",
       {"   %% WARNING. Problem in reading the Creation Information from this file..\n",
        "(E-Unexpected input in non-recovery mode)", kFailed},
       ""},
      {"the Display file over an old output, without a Command file", "-sti a.sti",
       "\nsummary.har\nbasedata.har\nout.har\n\n", "", "summary.har", 0, "",
       {" (Opened new file 'summary.har'.)", "NEW DATA FILE WITH LOGICAL NAME 'zonetext'",
        "  (Existing file 'summary.har' has been deleted.)\n", " (Display file is 'summary.har'.)", kGood},
       "summary.har", {" ", "! (This Display file is 'summary.har'.)", "This file was created at"}},
  };
  // A file named at the start is checked against the LOG statement's name too, whichever statement
  // gives it: "log file = yes ;" names the LOG after the Command file.
  for (const auto& [statement, name] : {std::pair<std::string, std::string>{"log file = out.txt ;", "out.txt"},
                                        {"log file = yes ;", "sample.log"},
                                        {"log only = out.txt ;", "out.txt"}}) {
    cases.push_back({"a Report named like the LOG of \"" + statement + "\" over an old version", "-sti a.sti",
                     "rpt\n" + name + "\ncmf\nsample.cmf\n", statement + "\n", name, 1, "vxxx1.log",
                     with_failed(refused_in_use(name)), ""});
    cases.push_back({"a store-inputs file named like the LOG of \"" + statement + "\" over an old version",
                     "-sti a.sti", "sif\n" + name + "\ncmf\nsample.cmf\n", statement + "\n", name, 1, "",
                     stored_left(refused_in_use(name), name), ""});
  }
  // A LOG named in the Command file over an old version is held as one named before it: a stop
  // at its opening line, or a failed write as the lines so far are copied in, leaves the old
  // version as it was; a sound run puts the whole LOG there.
  for (const auto& [statement, opening] :
       {std::pair<std::string, std::string>{"log file = run.log ;", "(Writing output to log file, and also to the terminal.)"},
        {"log only = run.log ;", "(Writing output to log file only.)"}}) {
    cases.push_back({"\"" + statement + "\" over an old version", "-cmf sample.cmf", "", statement + "\n", "run.log",
                     0, "run.log", {opening, run_log_deleted, kGood}, "run.log",
                     {banner, opening, run_log_deleted, " (Opened new file 'run.log'.)", kGood}});
    cases.push_back({"a stop at the opening line of \"" + statement + "\" over an old version", "-cmf sample.cmf",
                     "", statement + "\n", "run.log", 1, "vxxx1.log",
                     left({opening, "(E-Run stopped by a signal)"}, "run.log"), "", {},
                     at_line("RUD_SIGTERM_AT", opening)});
    cases.push_back({"a failed write as \"" + statement + "\" is put over an old version", "-cmf sample.cmf", "",
                     statement + "\n", "run.log", 1, "vxxx1.log",
                     left({opening, "** ERROR during write to unit", "(ERROR RETURN FROM ROUTINE: VXPLOG)"}, "run.log"),
                     "", {}, at_line("RUD_FAIL_ONCE_AT", "$$$XYXYXY$$$")});
  }
  // Given up in the menu, the LOG the dialogue named leaves no temporary LOG: the statement's LOG
  // begins with its banner, under the run's own name, and then takes the old version's place.
  cases.push_back({"\"log file = run.log ;\" over an old version, the menu's LOG given up", "-sti a.sti",
                   "log\nb\nx.log\n-log\ncmf\nsample.cmf\n", "log file = run.log ;\n", "run.log", 0, "run.log",
                   {run_log_deleted, kGood}, "run.log", {" " + banner, run_log_deleted, kGood}});
  // A stop that comes while the lines so far are copied beside a held LOG is taken before the old
  // version goes: the LOG is then the run's own copy, which the closing lines name.
  cases.push_back({"a stop as a held LOG's lines are copied", "-cmf sample.cmf -log run.log", "", "", "run.log", 1, "",
                   {"(E-Run stopped by a signal)",
                    "  (File 'run.log' is left as it was: this run's LOG was not put there.)\n",
                    " (The LOG of this run is in file 'vxxx-", kFailed},
                   "", {}, at_line("RUD_SIGTERM_AT", "$$$XYXYXY$$$")});
  // A line that a held LOG lost before it was put in place is missing from it under its name,
  // which the closing lines give.
  cases.push_back({"a failed write early in a held LOG", "-cmf sample.cmf -log run.log", "", "", "run.log", 1,
                   "run.log",
                   {"(%%Error. A write to the LOG file 'run.log' failed (", "): the LOG is incomplete.)", kFailed},
                   "run.log", {banner, "  (Opening log file 'run.log')\n", run_log_deleted, kFailed},
                   at_line("RUD_FAIL_ONCE_AT", "(Opened existing file 'rudmoka.axs'.)")});
  // A write that fails at a file's first line names that file incomplete: the first LOG's, a
  // store-inputs file's. A silent run stopped as its first LOG begins names that LOG too.
  const auto incomplete = [&](const std::string& what) {
    const std::string kind = what.starts_with("the LOG") ? "LOG" : "file";
    return with_failed({"(%%Error. A write to " + what + " failed (", "): the " + kind + " is incomplete.)"});
  };
  cases.push_back({"a failed write of the first LOG's first line", "-cmf sample.cmf -log run.log", "", "", "", 1,
                   "vxxx1.log", incomplete("the LOG file 'vxxx1.log'"), "", {},
                   at_line("RUD_FAIL_ONCE_AT", "This VANTREX log file was created")});
  cases.push_back({"a failed write of a store-inputs file's first line", "-sti a.sti",
                   "sif\nstore.sti\ncmf\nsample.cmf\n", "", "", 1, "vxxx1.log", incomplete("file 'store.sti'"), "",
                   {}, at_line("RUD_FAIL_ONCE_AT", "bat  !")});
  cases.push_back({"-los stopped on its first LOG's second line", "-cmf sample.cmf -los run.log", "", "", "", 1,
                   "vxxx1.log", with_failed({"%% Stopping this run", "(E-Run stopped by a signal)"}), "", {},
                   at_line("RUD_SIGTERM_AT", "This VANTREX log file was created")});
  cases.push_back({"a failed write early in a held Report", "-sti a.sti", report, "", "run.rpt", 1, "",
                   {"  (Existing file 'run.rpt' has been deleted.)\n", "(%%Error. A write to file 'run.rpt' failed (",
                    "): the file is incomplete.)", kFailed},
                   "run.rpt", {"[Result]\n", "\nStatus = error\n"},
                   at_line("RUD_FAIL_ONCE_AT", "STI file = a.sti")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("sample.cmf", dir.read("sample.cmf") + c.added);
    if (!c.stored.empty()) dir.write("a.sti", c.stored);
    if (!c.old.empty()) dir.write(c.old, "the old version\n");
    if (c.setup) c.setup(dir);
    std::map<std::string, std::string> before;
    for (const std::string& name : files_left(dir)) {
      // Folders, and links to them, hold no bytes of their own.
      if (!std::filesystem::is_directory(dir.path() / name)) before[name] = dir.read(name);
    }
    const Outcome run = run_program_with(dir, c.args, "", [&c] {
      for (const auto& [variable, value] : c.preload) setenv(variable.c_str(), value.c_str(), 1);
      // A program built with the address sanitizer wants its own library first.
      if (!c.preload.empty()) setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    });
    EXPECT_EQ(run.code, c.code) << run.out;
    // A refusal ends as one, never as an internal error.
    EXPECT_FALSE(has(run.out, "internal program error")) << run.out;
    if (!c.log.empty()) {
      EXPECT_EQ(logs_named(run.out), std::vector<std::string>{c.log}) << run.out;
    }
    const std::string text = c.log.empty() ? run.out : dir.read(c.log);
    expect_in_order(text, c.lines);
    // A LOG holds its banner once, at its start, however it came to its name; a LOG whose banner
    // was lost holds it once, after the lines that say so.
    const bool banner_lost = std::any_of(c.preload.begin(), c.preload.end(), [](const auto& setting) {
      return setting.first == "RUD_FAIL_ONCE_AT" && has(setting.second, "log file was created");
    });
    if (!c.log.empty()) {
      EXPECT_EQ(count_of(text, " log file was created at "), 1u) << text;
      if (!banner_lost) {
        EXPECT_EQ(text.find_first_not_of(" \n"), text.find(" This VANTREX log file was created at ") + 1)
            << text;
      }
    }
    EXPECT_EQ(has(text, "has been deleted"), !c.replaced.empty()) << text;
    // A file is said to be left as it was only where the run was to put its LOG or Report there.
    const bool left_said = std::any_of(c.lines.begin(), c.lines.end(),
                                       [](const std::string& line) { return has(line, "is left as it was"); });
    EXPECT_EQ(has(run.out, "is left as it was"), left_said) << run.out;
    // A LOG is said to be incomplete only where a row's write failure left it so, never for a
    // copy of its lines that was given up.
    const bool incomplete_said = std::any_of(c.lines.begin(), c.lines.end(),
                                             [](const std::string& line) { return has(line, "the LOG is incomplete"); });
    EXPECT_EQ(has(run.out, "the LOG is incomplete"), incomplete_said) << run.out;
    expect_left_lines_after_a_blank(run.out);
    // Every file found before is as it was, but the old version replaced.
    for (const auto& [name, bytes] : before) {
      if (name == c.replaced) continue;
      EXPECT_TRUE(dir.read(name) == bytes) << name << " changed";
    }
    if (!c.replaced.empty()) {
      const std::string now = dir.read(c.replaced);
      EXPECT_EQ(now.rfind(c.holds.front(), 0), 0u) << now;
      expect_in_order(now, c.holds);
    }
    if (!c.shown_after.empty()) {
      std::vector<std::string> shown;
      bool after = false;
      for (const std::string& line : lines_of(run.out)) {
        if (after && !trimmed(line).empty()) shown.push_back(trimmed(line));
        after = after || has(line, "(Opening log file '");
      }
      EXPECT_EQ(shown, c.shown_after) << run.out;
    }
    // The run leaves no file of its own but those it names (on the terminal, or in its LOG).
    for (const std::string& name : files_left(dir)) {
      if (std::filesystem::is_directory(dir.path() / name)) continue;
      EXPECT_TRUE(before.contains(name) || has(run.out + text, "file '" + name + "'")) << name;
    }
  }
}

// Without a Command file a LOG, Report or store-inputs file named at the start like an input is
// refused as soon as that input is known: an Auxiliary file before the first prompt, the base
// data right after its prompt, whatever folder or letter case its name is written with. The
// refused run changes no file: the old Display file, held, is left as it was (and the closing
// lines say so), and the old summary and text file are never opened. A sound run of the same
// kind replaces them.
TEST(RunFiles, ARunWithoutACommandFileRefusesAnInputsNameBeforeAnyOldOutputChanges) {
  struct Case {
    const char* name;
    std::string args;
    std::string menu;              // the answers at the options menu, before the files'
    std::vector<std::string> lines;  // in order, on the terminal or in the LOG named
    int code = 1;
    std::string log = "";          // the LOG that holds LINES (else the terminal does)
    std::string files = "o.dis\nbasedata.har\ns.har\nz.txt\n";  // the Display and data files
  };
  const auto refused = [](const std::string& name, const std::string& kind, bool display_held) {
    std::vector<std::string> lines = {"  %% The file '" + name + "' cannot be opened as a new file:\n",
                                      "   it is the " + kind + " of this run and would be deleted.\n",
                                      "   (E-New file would delete an input file)\n"};
    if (display_held) {
      lines.push_back("  (File 'o.dis' is left as it was: this run's Display file was not put there.)\n");
    }
    lines.push_back(kFailed);
    return lines;
  };
  // Named like the text file, the last file asked for: the summary, named before it, stays too.
  const auto refused_last = [](const std::string& kind, const std::string& left) {
    return std::vector<std::string>{"   it is the " + kind + " of this run and would be deleted.\n",
                                    "   (E-New file would delete a file in use)\n",
                                    "  (File 's.har' is left as it was: this run's new data file was not put there.)\n",
                                    left, kFailed};
  };
  const std::string display_left = "  (File 'o.dis' is left as it was: this run's Display file was not put there.)\n";
  const std::string data = "data file";
  const std::string axs = "Auxiliary Statement file";
  const std::string axt = "Auxiliary Table file";
  const Case cases[] = {
      {"menu log like the base data", "", "log\nb\nbasedata.har\n", refused("basedata.har", data, true)},
      {"menu rpt like the base data", "", "rpt\nbasedata.har\n", refused("basedata.har", data, true)},
      {"menu sif like the base data", "", "sif\nbasedata.har\n", refused("basedata.har", data, true)},
      {"menu log like the Auxiliary Statement file", "", "log\nb\nrudmoka.axs\n",
       refused("rudmoka.axs", axs, false)},
      {"menu rpt like the Auxiliary Table file", "", "rpt\nrudmoka.axt\n", refused("rudmoka.axt", axt, false)},
      {"menu sif like the Auxiliary Statement file", "", "sif\nrudmoka.axs\n", refused("rudmoka.axs", axs, false)},
      {"-log like the base data", "-log basedata.har ", "", refused("basedata.har", data, true)},
      {"-lon like the Auxiliary Table file", "-lon rudmoka.axt ", "", refused("rudmoka.axt", axt, false), 1,
       "vxxx1.log"},
      {"-los like the base data", "-los basedata.har ", "", refused("basedata.har", data, true), 1, "vxxx1.log"},
      {"-log like the base data through a linked folder", "-log sub/up/basedata.har ", "",
       refused("sub/up/basedata.har", data, true)},
      {"-log like the base data in another letter case after ./", "-log ./BaseData.har ", "",
       refused("./BaseData.har", data, true)},
      {"-log like the base data in another letter case through a linked folder", "-log sub/up/BaseData.har ", "",
       refused("sub/up/BaseData.har", data, true)},
      {"-log like the text file", "-log z.txt ", "", refused_last("LOG file", display_left)},
      {"menu rpt like the text file", "", "rpt\nz.txt\n", refused_last("Report file", display_left)},
      {"menu log like the text file", "", "log\nb\nz.txt\n",
       {"   it is the LOG file of this run and would be deleted.\n", "   (E-New file would delete a file in use)\n",
        "  (File 's.har' is left as it was: this run's new data file was not put there.)\n", display_left,
        "  (File 'z.txt' is left as it was: this run's LOG was not put there.)\n", kFailed}},
      {"menu sif like the text file", "", "sif\nz.txt\n",
       refused_last("file that stores the inputs", display_left)},
      {"the Display file like the text file", "", "",
       {"   (E-Display file is same as for another file)\n",
        "  (File 's.har' is left as it was: this run's new data file was not put there.)\n",
        "  (File 'z.txt' is left as it was: this run's Display file was not put there.)\n", kFailed},
       1, "", "z.txt\nbasedata.har\ns.har\nz.txt\n"},
      {"-log run.log, a sound run", "-log run.log ", "",
       {"  (Existing file 'o.dis' has been deleted.)\n", "  (Existing file 's.har' has been deleted.)\n",
        "  (Existing file 'z.txt' has been deleted.)\n", kGood}, 0, "run.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_model_and_data(dir);
    std::filesystem::create_directory(dir.path() / "sub");
    std::filesystem::create_directory_symlink("..", dir.path() / "sub" / "up");
    dir.write("run.sti", c.menu + "\n" + c.files);
    std::map<std::string, std::string> before;
    for (const char* name : {"o.dis", "s.har", "z.txt"}) dir.write(name, std::string("old ") + name + "\n");
    for (const std::string& name : files_left(dir)) {
      if (name != "sub") before[name] = dir.read(name);
    }
    const Outcome run = run_program(dir, c.args + "-sti run.sti", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_FALSE(has(run.out, "internal program error")) << run.out;
    const std::string text = c.log.empty() ? run.out : dir.read(c.log);
    expect_in_order(text, c.lines);
    // Each old file is said to be left as it was once at most.
    for (const char* name : {"o.dis", "s.har", "z.txt"}) {
      const std::string left = "(File '" + std::string(name) + "' is left as it was";
      EXPECT_LE(count_of(run.out, left), 1u) << run.out;
      EXPECT_LE(count_of(text, left), 1u) << text;
    }
    for (const auto& [name, bytes] : before) {
      const bool output = name == "o.dis" || name == "s.har" || name == "z.txt";
      EXPECT_EQ(dir.read(name) == bytes, c.code != 0 || !output) << name;
    }
    if (c.code == 0) {
      for (const char* name : {"o.dis", "s.har", "z.txt"}) {
        EXPECT_TRUE(has(dir.read(name), "<rudmoka 30-JUL-2001 (a MERIX-generated program)>")) << name;
      }
      continue;
    }
    EXPECT_FALSE(has(run.out + text, "has been deleted")) << run.out;
    // An old output the run never wrote is no file it retains; a run refused at an input names no
    // output asked for after it.
    EXPECT_FALSE(has(run.out + text, "Retained (possibly incomplete)")) << run.out;
    if (std::find(c.lines.begin(), c.lines.end(), "   (E-New file would delete an input file)\n") != c.lines.end()) {
      for (const char* later : {"'s.har'", "'z.txt'"}) EXPECT_FALSE(has(run.out + text, later)) << run.out;
    }
    // Nothing but the run's own files (its LOG, Report, stored answers) is left beside them: no
    // file it made beside an old version.
    for (const std::string& name : files_left(dir)) {
      EXPECT_TRUE(before.contains(name) || name == "sub" || (name.starts_with("vxxx") && !name.starts_with("vxxx-")))
          << name;
    }
  }
}

// A run whose temporary LOG can no longer be written (a file-size limit) while its LOG, Report
// and store-inputs file are held: its closing lines still say that each old file is left as it
// was and where the run's own files are, and the Report gives the failed write as the error.
TEST(RunFiles, HeldFilesAreNamedWhenTheTemporaryLogFails) {
  struct Case {
    const char* args;
    bool log_held;
  };
  const Case cases[] = {{"", false}, {"-log run.log ", true}, {"-lon run.log ", true}, {"-los run.log ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ScratchDir dir;
    write_sample(dir);
    for (const char* name : {"run.log", "run.rpt", "old.sti"}) dir.write(name, "the old version\n");
    dir.write("s.sti", "rpt\nrun.rpt\nsif\nold.sti\ncmf\nsample.cmf\n");
    std::map<std::string, std::string> before;
    for (const std::string& name : files_left(dir)) before[name] = dir.read(name);
    const Outcome run = run_program(dir, std::string(c.args) + "-sti s.sti", "", 0, 3 << 10);
    EXPECT_EQ(run.code, 1) << run.out;
    std::vector<std::string> lines;
    if (c.log_held) {
      lines = {"  (File 'run.log' is left as it was: this run's LOG was not put there.)\n",
               " (The LOG of this run is in file 'vxxx1.log'.)\n"};
    }
    for (const char* line : {"  (File 'run.rpt' is left as it was: this run's Report was not put there.)\n",
                             " (The Report of this run is in file 'vxxx1.rpt'.)\n",
                             "  (File 'old.sti' is left as it was: no inputs were stored there.)\n",
                             " (Inputs are stored on file 'vxxx1.sti'.)\n", kFailed}) {
      lines.push_back(line);
    }
    expect_in_order(run.out, lines);
    expect_left_lines_after_a_blank(run.out);
    for (const auto& [name, bytes] : before) EXPECT_TRUE(dir.read(name) == bytes) << name << " changed";
    EXPECT_TRUE(has(dir.read("vxxx1.rpt"), "\nError = E-WRITE ERROR in VXTOW\n")) << dir.read("vxxx1.rpt");
  }
}

// Without a Command file the Display file named over an old version is held until the data files
// are named. The run and its Report name it by its own name, the line that opens it is shown
// once, and a run that fails before it is put in place keeps the old version and names no file
// it deletes as retained.
TEST(RunFiles, AHeldDisplayFileIsNamedByItsOwnNameAndKeptOnlyOncePutInPlace) {
  struct Case {
    const char* name;
    std::string answers;  // after the Display file's name
    int code;
    bool replaced;
  };
  const Case cases[] = {
      {"a good run", "basedata.har\nout.har\n\n", 0, true},
      {"the base data a text file, batch mode", "other.txt\nout.har\n\n", 1, false},
      {"a new data file that cannot be made, batch mode", "basedata.har\nnofolder/s.har\n\n", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("other.txt", "hello\n");
    dir.write("old.dis", "the old version\n");
    dir.write("out.har", "the old out.har\n");
    dir.write("a.sti", "rpt\nrun.rpt\n\nold.dis\n" + c.answers);
    const std::vector<std::string> before = files_left(dir);
    const Outcome run = run_program(dir, "-sti a.sti", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_EQ(count_of(run.out, " (Opened new file 'old.dis'.)\n"), 1u) << run.out;
    const std::string report = dir.read("run.rpt");
    EXPECT_TRUE(has(report, "\ndisplay file = old.dis\n")) << report;
    EXPECT_FALSE(has(report, "vxxx-")) << report;
    if (c.replaced) {
      // A new data file named over an old version is held too, and reported by its own name.
      EXPECT_TRUE(has(report, "\nFile 3  = out.har\n")) << report;
      EXPECT_TRUE(has(dir.read("old.dis"), " ! (This Display file is 'old.dis'.)\n")) << dir.read("old.dis");
    } else {
      EXPECT_EQ(dir.read("old.dis"), "the old version\n");
    }
    // A file said to be retained is there after the run.
    const std::string retained = "Retained (possibly incomplete) file '";
    for (std::size_t at = run.out.find(retained); at != std::string::npos; at = run.out.find(retained, at + 1)) {
      const std::size_t from = at + retained.size();
      const std::string name = run.out.substr(from, run.out.find('\'', from) - from);
      EXPECT_TRUE(dir.exists(name)) << name << " is said to be retained\n" << run.out;
    }
    // No file of the run's own is left but its LOG.
    for (const std::string& name : files_but_logs(dir)) {
      EXPECT_TRUE(std::find(before.begin(), before.end(), name) != before.end() || name == "run.rpt" ||
                  name == "out.har")
          << name;
    }
  }
}

TEST(RunFiles, ErrorAfterBindingRetainsTheNewFiles) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("sample.cmf", dir.read("sample.cmf") + "start with NZ = 10 ;\n");
  Outcome run = run_program(dir, "-cmf sample.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run.out, "(%%Information. Retained (possibly incomplete) file 'summary.har'.)"))
      << run.out;
  EXPECT_TRUE(has(run.out, "(%%Information. Retained (possibly incomplete) file 'zonetext.txt'.)"));
  // No display was made yet: the Display file holds its opening lines only.
  expect_in_order(run.out, {"(%%Information. Retained (possibly incomplete) file 'sample.dis'.)",
                            "\n (Display file is 'sample.dis'.)\n"});
  EXPECT_EQ(count_of(run.out, "\n (Display file is 'sample.dis'.)\n"), 2u);
  EXPECT_TRUE(has(run.out, "  \n Inputs have been taken from the Command file\n "));
  EXPECT_TRUE(has(run.out, "sample.cmf\n"));
  EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
  EXPECT_TRUE(dir.exists("summary.har"));
  EXPECT_TRUE(dir.exists("zonetext.txt"));
  EXPECT_TRUE(dir.exists("sample.dis"));
}

// A Display file named by a long path (a folder of the user's) is a good run's as a short one
// is: its name stands whole in the line that names it, in the LOG and in the Display file,
// whatever the display width.
TEST(RunFiles, ALongDisplayFileNameStandsWhole) {
  for (const std::size_t length : {74u, 90u, 110u}) {
    SCOPED_TRACE(length);
    ScratchDir dir;
    write_sample(dir);
    std::filesystem::create_directory(dir.path() / "out");
    const std::string name = "out/" + std::string(length - 8, 'd') + ".dis";
    dir.write("sample.cmf", sample_with(dir, "display", "display file =\n" + name + " ;"));
    const Outcome run = run_program(dir, "-cmf sample.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(count_of(run.out, " (Display file is\n  '" + name + "'.)\n"), 2u) << run.out;
    EXPECT_TRUE(has(dir.read(name), "\n ! (This Display file is\n ! '" + name + "'.)\n"));
  }
}

// A Display file named with a byte that is part of no letter names itself as the terminal names
// it, the byte by its code, so that the file stays whole UTF-8: named by the Command file, and
// held over an old version in a run without one. A letter of two bytes stays as it is.
TEST(RunFiles, ADisplayFileNamesItselfAsTheTerminalShowsItsName) {
  struct Case {
    const char* name;
    std::string file;   // the Display file's name
    std::string shown;  // as the terminal and the file show it
    bool held;          // named at a prompt over an old version
  };
  const Case cases[] = {
      {"a byte of no letter", "s\xC3x.dis", "s<code 195>x.dis", false},
      {"a byte of no letter, held over an old version", "s\xC3x.dis", "s<code 195>x.dis", true},
      {"a letter of two bytes", "s\xC3\xA9x.dis", "s\xC3\xA9x.dis", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    Outcome run{};
    if (c.held) {
      dir.write(c.file, "the old version\n");
      dir.write("a.sti", "\n" + c.file + "\nbasedata.har\nout.har\n\n");
      run = run_program(dir, "-sti a.sti", "");
    } else {
      dir.write("sample.cmf", sample_with(dir, "display", "display file = " + c.file + " ;"));
      run = run_program(dir, "-cmf sample.cmf", "");
    }
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(run.out, " (Display file is '" + c.shown + "'.)\n")) << run.out;
    const std::string display = dir.read(c.file);
    EXPECT_TRUE(has(display, "\n ! (This Display file is '" + c.shown + "'.)\n")) << display;
    EXPECT_TRUE(valid_utf8(display));
  }
}

// Names past the 128 characters of a line that names a file, paths into deep folders: a LOG
// named on the command line (which may hold 256) and a Display file of 128 characters (the
// most a file statement's name holds, had here through "<cmf>", the Command file's full name
// without ".cmf"). Every line that names either holds the name whole.
TEST(RunFiles, NamesPast128CharactersStandWholeInTheLinesThatNameThem) {
  ScratchDir dir(100);
  write_sample(dir);
  const std::string folder = std::filesystem::current_path().string();
  ASSERT_LT(folder.size(), 110u) << "the scratch folder's path leaves no room for the test's names";
  const std::string deep = std::string(119 - folder.size(), 'c');
  std::filesystem::create_directory(dir.path() / deep);
  dir.write(deep + "/run.cmf", sample_with(dir, "display", "display file = <cmf>.dis ;"));
  const std::string display = folder + "/" + deep + "/run.dis";
  ASSERT_EQ(display.size(), 128u);
  const std::string e(120, 'e');
  std::filesystem::create_directories(dir.path() / e / e);
  const std::string log = e + "/" + e + "/x.log";
  const Outcome run = run_program(dir, "-cmf " + deep + "/run.cmf -log " + log, "");
  EXPECT_EQ(run.code, 0) << run.out;
  expect_in_order(run.out, {" (Opened new file\n  '" + log + "'.)\n",
                            " (Opened new file\n  '" + display + "'.)\n",
                            " (Display file is\n  '" + display + "'.)\n",
                            " (Display file is\n  '" + display + "'.)\n", kGood,
                            " (Output has also been written to log file\n  '" + log + "'.)\n"});
  expect_in_order(dir.read(log), {" (Display file is\n  '" + display + "'.)\n", kGood});
  EXPECT_TRUE(has(dir.read(display), "\n ! (This Display file is\n ! '" + display + "'.)\n"));
}

// Without a Command file a LOG, Report or store-inputs file named over an old file is held until
// the run knows its inputs. A later answer that changes it works as with a new name: "LOG only"
// at the Command file's question sends the run's lines to the held LOG alone, and a second
// store-inputs file ends the first one's share of the answers. Each row runs with and without
// the old files: the same answers end in the same files, an old file is said to be deleted only
// where it was replaced, one left as it was is followed by the line naming the run's own file
// that holds what was meant for it, and no file of the run's own is left that no line names.
TEST(RunFiles, HeldLogAndStoreInputsFilesTakeTheAnswersGivenAfterThem) {
  const std::string bat = "bat  !  This runs the program in \"batch\" mode\n";
  const std::string files = "out.dis\nbasedata.har\nout.har\n\n";
  const std::string stored_files = " \nout.dis\nbasedata.har\nout.har\n \n";
  struct Case {
    const char* name;
    std::string answers;
    std::vector<std::string> held;              // the names an old file stands under
    int code;
    std::map<std::string, std::string> stored;  // each store-inputs file and the answers it holds
    const char* log = "";                       // the LOG named, "" when none
    bool terminal_shows_run = true;             // false: "LOG only"
    const char* storing = "new.sti";            // the store-inputs file in use at the end
    std::string line = "";                      // a line of the run
    std::string add = "cmf\nsample.cmf\n";     // the Stored-input file add.sti
  };
  const Case cases[] = {
      {"a LOG, then LOG only", "log\nrun.log\ncmf\nl\nsample.cmf\n", {"run.log"}, 0, {}, "run.log", false},
      {"a LOG, then LOG and terminal", "log\nrun.log\ncmf\nb\nsample.cmf\n", {"run.log"}, 0, {}, "run.log"},
      {"a LOG and a Report, then LOG only", "log\nrun.log\nrpt\nr.rpt\ncmf\nl\nsample.cmf\n",
       {"run.log", "r.rpt"}, 0, {}, "run.log", false},
      {"a LOG and a Report, then LOG and terminal", "log\nrun.log\nrpt\nr.rpt\ncmf\nb\nsample.cmf\n",
       {"run.log", "r.rpt"}, 0, {}, "run.log"},
      // "LOG only" is asked for in the Stored-input file; the terminal that takes over at its end
      // shows the run's lines again.
      {"a LOG named in a Stored-input file to add to", "asi\nadd.sti\ncmf\nsample.cmf\n", {"run.log"}, 0, {},
       "run.log", true, "", "", "log\nl\nrun.log\n"},
      {"two store-inputs files", "sif\nold.txt\nsif\nnew.sti\n\n" + files, {"old.txt"}, 0,
       {{"old.txt", bat + "sif\nnew.sti\n"}, {"new.sti", bat + stored_files}}},
      {"two store-inputs files, both old", "sif\nold.txt\nsif\nnew.sti\n\n" + files, {"old.txt", "new.sti"}, 0,
       {{"old.txt", bat + "sif\nnew.sti\n"}, {"new.sti", bat + stored_files}}},
      {"two store-inputs files, refused later", "sif\nold.txt\nsif\nnew.sti\nxyz\n", {"old.txt"}, 1,
       {{"old.txt", bat + "sif\nnew.sti\n"}, {"new.sti", bat + "xyz\n"}}},
      {"two store-inputs files, both old, refused later", "sif\nold.txt\nsif\nnew.sti\nxyz\n",
       {"old.txt", "new.sti"}, 1, {{"old.txt", bat + "sif\nnew.sti\n"}, {"new.sti", bat + "xyz\n"}}},
      {"a third store-inputs file named like the first", "sif\nold.txt\nsif\nnew.sti\nsif\nold.txt\n", {"old.txt"}, 1,
       {{"old.txt", bat + "sif\nnew.sti\n"}, {"new.sti", bat + "sif\nold.txt\n"}}, "", true, "new.sti",
       "   (E-New file would delete a file in use)\n"},
      // The answers stored up to "asi" stay in the first file, the second one is deleted, and the
      // Stored-input file, read to its end, stores no more.
      {"two store-inputs files, then a Stored-input file to add to", "sif\nold.txt\nsif\nnew.sti\nasi\nadd.sti\n",
       {"old.txt"}, 0, {{"old.txt", bat + "sif\nnew.sti\n"}, {"add.sti", "cmf\nsample.cmf\n"}}, "", true, ""},
      {"the first store-inputs file named like the base data", "sif\nbasedata.har\nsif\nnew.sti\n\n" + files, {}, 1,
       {{"new.sti", bat + " \nout.dis\nbasedata.har\n"}}, "", true, "new.sti",
       "   it is the data file of this run and would be deleted.\n"},
  };
  for (const Case& c : cases) {
    for (const bool old : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (old ? ", old files" : ", new names"));
      ScratchDir dir;
      write_sample(dir);
      dir.write("add.sti", c.add);
      if (old) {
        for (const std::string& name : c.held) dir.write(name, "the old " + name + "\n");
      }
      const std::vector<std::string> before = files_left(dir);
      std::map<std::string, std::string> bytes;
      for (const std::string& name : before) bytes[name] = dir.read(name);
      const Outcome run = run_program(dir, "", c.answers);
      EXPECT_EQ(run.code, c.code) << run.out;
      const std::string log = *c.log != '\0' && dir.exists(c.log) ? dir.read(c.log) : "";
      const std::string said = run.out + log;
      EXPECT_FALSE(has(said, "internal program error")) << said;
      // Each named file holds its own lines, or, when the run was refused, the old file is left and
      // the line after its closing line names the file of the run's own that holds them.
      std::map<std::string, std::string> holders;
      for (const auto& [name, answers] : c.stored) {
        const bool replaced = old && std::find(c.held.begin(), c.held.end(), name) != c.held.end();
        std::string holder = name;
        if (replaced && c.code != 0) {
          EXPECT_EQ(dir.read(name), "the old " + name + "\n");
          const std::string left = "  (File '" + name + "' is left as it was: no inputs were stored there.)\n";
          const std::size_t at = run.out.find(left);
          ASSERT_NE(at, std::string::npos) << run.out;
          const std::string next = " (Inputs are stored on file '";
          const std::size_t from = run.out.find(next, at) + next.size();
          holder = run.out.substr(from, run.out.find('\'', from) - from);
          EXPECT_EQ(run.out.find(" (Inputs are stored on file '", at), from - next.size());
        }
        EXPECT_EQ(dir.read(holder), answers) << holder;
        holders[name] = holder;
      }
      if (!c.stored.empty()) {
        // The store-inputs file in use at the end is named once; none is after a Stored-input file.
        const std::string named = *c.storing != '\0' ? holders[c.storing] + "'.)\n" : "";
        EXPECT_EQ(count_of(run.out, " (Inputs are stored on file '" + named), *c.storing != '\0' ? 1u : 0u)
            << run.out;
      }
      if (!c.line.empty()) expect_in_order(run.out, {c.line});
      // A refused run changes no file it found.
      for (const auto& [name, found] : bytes) EXPECT_TRUE(c.code == 0 || dir.read(name) == found) << name << " changed";
      for (const std::string& name : c.held) {
        // Said in the LOG where there is one, as every line of the run.
        EXPECT_EQ(count_of(*c.log != '\0' ? log : run.out, "  (Existing file '" + name + "' has been deleted.)\n"),
                  old && c.code == 0 ? 1u : 0u)
            << name << "\n" << said;
      }
      if (*c.log != '\0') {
        // The run's lines go to the LOG, and to the terminal only when it was asked for.
        const std::string line = " (Opened new file 'summary.har'.)\n";
        EXPECT_TRUE(has(log, line)) << log;
        EXPECT_EQ(has(run.out, line), c.terminal_shows_run) << run.out;
        EXPECT_TRUE(has(log, "This VANTREX log file was created")) << log;
        EXPECT_TRUE(has(run.out, " (Output has also been written to log file 'run.log'.)")) << run.out;
      }
      if (dir.exists("r.rpt")) {
        const std::string report = dir.read("r.rpt");
        EXPECT_TRUE(report.starts_with("[Result]\n") && has(report, "\nStatus = ok\n")) << report;
      }
      expect_in_order(run.out, {c.code == 0 ? kGood : kFailed});
      // Every file the run left besides its outputs is named by a line of the run.
      for (const std::string& name : files_left(dir)) {
        if (std::find(before.begin(), before.end(), name) != before.end() || c.stored.contains(name)) continue;
        if (name == c.log || name == "r.rpt" || name == "out.dis" || name == "out.har") continue;
        if (name == "sample.dis" || name == "summary.har" || name == "zonetext.txt") continue;
        EXPECT_TRUE(has(run.out, "'" + name + "'")) << name << " is named by no line\n" << run.out;
      }
    }
  }
}
