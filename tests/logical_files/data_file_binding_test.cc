// Binding the logical files: names from "file" statements, fixed names and
// prompts; old files opened as a test, new files created with their
// creation information; the Report-file lines; and the refusals, after
// which no file has been created or deleted.
#include "logical_files/data_file_binding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "run/units/file_name_echo.h"
#include "logical_files/data_file_fixture.h"
#include "logical_files/run_file_state.h"
#include "modules/statement_store.h"
#include "run/dialogue/command_line.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// Seventy blanks in errmes mean no error. Some tests compare the field whole with this value,
// others trim it first, and a blank field then trims to an empty string.
const std::string kOk(70, ' ');
// The opening words of this text are looked for in the new zonetext.txt, so a change here must be
// matched in that check.
const std::string kProgid = pad_text("<rudmoka 30-JUL-2001 (a MERIX-generated program)>", 70);

// These name the three sample files in table order: an old HA file, a new HA file and a new text
// file. Later tests append their own statements to this string, so the last one must keep its
// semicolon.
const char* kSampleStatements =
    "file basedata = basedata.har ;\n"
    "file summary = summary.har ;\n"
    "file zonetext = zonetext.txt ;\n";

// The inherited run supplies the table t, the unit state w, errmes, the folder and the terminal.
// Table-driven tests construct a DataFileRun of their own for each case and leave the inherited
// one aside.
class Binding : public DataFileRun, public ::testing::Test {
 protected:
  // Binds the first numfl rows of t, so numfl has to agree with the table the test has set up. A
  // Command file or the terminal's answers must be in place beforehand, since the names are taken
  // from them during the call. The final value of savupi is dropped.
  void bind(int numfl = 3, BindingSwitches sw = {}) {
    int savupi = 0;
    MQOADF(t, numfl, statement_store(), command_line_settings().cmf_name, sw, savupi, kProgid, w,
           errmes);
  }
};

}  // namespace

// Four rows of nine slots make 36 statuses. They start as "?" so that an entry the routine passed
// over would show up in the comparison with "n".
TEST(FileStatuses, StartNeverOpened) {
  std::vector<std::string> afs(4 * 9, "?");
  std::string errmes = kOk;
  MQIAFS(4, afs, errmes);
  EXPECT_EQ(afs, std::vector<std::string>(36, "n"));
  EXPECT_EQ(errmes, kOk);
}

// Follows one binding from the statements to the names, the statuses, the files on disk and the
// Report file.
TEST_F(Binding, CommandFileNamesOpenTheOldFileAndCreateTheNewOnes) {
  use_command_file(kSampleStatements);
  use_report_file("run.rpt");
  // The contents are saved before binding, because the old file is opened during it and must come
  // out unchanged.
  const std::string base = dir.read("basedata.har");
  bind();
  // A failed binding would make the checks after it meaningless, hence ASSERT here and EXPECT
  // below.
  ASSERT_EQ(errmes, kOk);
  EXPECT_EQ(name(1), "basedata.har");
  EXPECT_EQ(name(2), "summary.har");
  EXPECT_EQ(name(3), "zonetext.txt");
  // The old file was opened and closed; the new ones hold their creation information.
  EXPECT_EQ(status(1), 'k');
  // 'd' marks a new file that has been created and closed but has so far received nothing except
  // its creation information; the old file above shows 'k' instead.
  EXPECT_EQ(status(2), 'd');
  EXPECT_EQ(status(3), 'd');
  // Zero in LFNORD and LFNOWR means that no logical file is left open on the read unit or the
  // write unit.
  EXPECT_EQ(w.LFNORD, 0);
  EXPECT_EQ(w.LFNOWR, 0);
  EXPECT_EQ(dir.read("basedata.har"), base);
  // The HA file is only checked for having contents, while the text file below can be searched for
  // the creation line itself.
  EXPECT_NE(dir.read("summary.har"), "");
  EXPECT_NE(dir.read("zonetext.txt").find("<rudmoka 30-JUL-2001"), std::string::npos);
  EXPECT_TRUE(shown(" (Data file with logical name 'basedata')"));
  // Closing reports through a message of its own, so that it cannot disturb the errmes under test.
  std::string own = kOk;
  // The Report file is closed with "keep" before it is read back, so that its last lines are on
  // disk and the file survives.
  CLSEQ(report_unit, "keep", own);
  // The whole text is compared, so the order matters too: an Lfile line, then the File line with
  // the same number, for each row, and the count at the end.
  EXPECT_EQ(dir.read("run.rpt"),
            "Lfile 1 =     HA   input   basedata\n"
            "File 1  = basedata.har\n"
            "Lfile 2 =     HA   output  summary\n"
            "File 2  = summary.har\n"
            "Lfile 3 =     text output  zonetext\n"
            "File 3  = zonetext.txt\n"
            "Number of IOU files = 3\n");
}

TEST_F(Binding, NamesFollowTheModelAndTheRunSwitches) {
  // One binding that must succeed. The names are compared row by row, and the two lists of files
  // say which must and which must not be on disk afterwards.
  struct Case {
    const char* name;
    std::vector<LogicalFile> files;
    const char* statements;
    int dowr;
    std::vector<std::string> names;  // AFN(i, 1) after the binding
    std::vector<std::string> created;
    std::vector<std::string> absent;
    const char* shown;
  };
  // The fourth value of a logical file is its fixed name, which wins over a statement: other.har
  // is named but basedata.har is bound. For <cmf>, the Command file sim.CMF gives the stem sim, so
  // <CMF>z.txt becomes simz.txt, with letter case ignored in both the marker and the suffix. A
  // name is stored as typed: ./basedata.har keeps its ./ even though it shares the old file.
  const Case cases[] = {
      {"letter case of the logical name is ignored",
       sample_logical_files(),
       "file BASEDATA = basedata.har ; file Summary = s.har ; file zonetext = z.txt ;",
       1,
       {"basedata.har", "s.har", "z.txt"},
       {"s.har", "z.txt"},
       {},
       ""},
      {"a fixed name replaces the statement's",
       {{"basedata", "old", 'h', "basedata.har", 0}, {"summary", "new", 'h', "", 0}},
       "file basedata = other.har ; file summary = s.har ;",
       1,
       {"basedata.har", "s.har"},
       {"s.har"},
       {"other.har"},
       ""},
      {"a run without writes names and creates no new file",
       sample_logical_files(),
       "file basedata = basedata.har ;",
       0,
       {"basedata.har", "", ""},
       {},
       {"summary.har", "zonetext.txt"},
       ""},
      {"a file that only receives updated values needs no statement",
       {{"basedata", "old", 'h', "", 0}, {"updates", "wuv", 'h', "", 0}},
       "file basedata = basedata.har ; file updates = u.har ;",
       1,
       {"basedata.har", ""},
       {},
       {"u.har"},
       "is only to hold updated"},
      {"two old files may share a name",
       {{"basedata", "old", 'h', "", 0}, {"again", "old", 'h', "", 0}},
       "file basedata = basedata.har ; file again = ./basedata.har ;", 1,
       {"basedata.har", "./basedata.har"}, {}, {}, ""},
      {"<cmf> becomes the Command file's stem",
       sample_logical_files(),
       "file basedata = basedata.har ; file summary = <cmf>.har ; file zonetext = <CMF>z.txt ;",
       1,
       {"basedata.har", "sim.har", "simz.txt"},
       {"sim.har", "simz.txt"},
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh run for each case keeps files created by one case from satisfying or spoiling the
    // checks of the next.
    DataFileRun run;
    // The table is rebuilt from the case's own files, and their number is passed to MQOADF below;
    // the two must agree.
    run.t = file_table(c.files);
    run.use_command_file(c.statements, "sim.CMF");
    BindingSwitches sw;
    // With DOWR at 0 the new files get neither a name nor a file, and their missing statements are
    // not an error.
    sw.DOWR = c.dowr;
    int savupi = 0;
    MQOADF(run.t, static_cast<int>(c.files.size()), statement_store(),
           command_line_settings().cmf_name, sw, savupi, kProgid, run.w, run.errmes);
    // ASSERT leaves the whole test, so the cases after a failing one are not run.
    ASSERT_EQ(run.errmes, kOk);
    // Rows are counted from 1 in name() and from 0 in the vector.
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(run.name(static_cast<int>(i + 1)), c.names[i]);
    }
    for (const std::string& f : c.created) EXPECT_TRUE(run.dir.exists(f)) << f;
    for (const std::string& f : c.absent) EXPECT_FALSE(run.dir.exists(f)) << f;
    EXPECT_TRUE(run.shown(c.shown));
  }
}

TEST_F(Binding, RefusedNamesCreateAndDeleteNothing) {
  // One binding that must be refused: errmes is compared with error, and the terminal output must
  // contain shown.
  struct Case {
    const char* name;
    std::string statements;
    std::string cmf;
    const char* error;
    const char* shown;
    const char* link = nullptr;  // made a second name of basedata.har before the run
  };
  // The long name has a stem of 125 characters; with .har it makes 129, one more than a name field
  // of 128 holds, and the excess appears only after <cmf> has been replaced. The conflict cases
  // reach basedata.har in different ways: capitals, a ./ prefix, an absolute path and a hard link.
  // The first three are other spellings of the name; a link has an unrelated name, so comparing
  // names cannot find it.
  const Case cases[] = {
      {"unknown logical name", "file basedat = basedata.har ;", "sim.cmf",
       "E-Unknown logical file name", "Unknown logical file name 'basedat'."},
      {"named twice", "file basedata = a.har ; file BASEDATA = basedata.har ;", "sim.cmf",
       "E-Original file name specified twice", "has been specified twice on the Command file."},
      {"a new file not named", "file basedata = basedata.har ; file summary = s.har ;", "sim.cmf",
       "E-One data file not named", "\"file zonetext = <file_name> ;\""},
      {"<cmf> without a .cmf Command file", "file basedata = <cmf>.har ;", "sim.txt",
       "E-<cmf> replacement not allowed here", "You are not allowed to use"},
      {"a name longer than its field once <cmf> is replaced",
       "file basedata = basedata.har ; file summary = <cmf>.har ; file zonetext = z.txt ;",
       std::string(125, 'c') + ".cmf", "E-File name too long", "This file name is too long"},
      {"the old name in capitals",
       "file basedata = basedata.har ; file summary = BASEDATA.HAR ; file zonetext = z.txt ;",
       "sim.cmf", "E-File name conflict", "logical names 'summary' and 'basedata'."},
      {"the old name through ./",
       "file basedata = basedata.har ; file summary = ./basedata.har ; file zonetext = z.txt ;",
       "sim.cmf", "E-File name conflict", "an existing file and the other for a new file."},
      {"the old name by absolute path",
       "file basedata = basedata.har ;\nfile summary = \"<abs>\" ;\nfile zonetext = z.txt ;",
       "sim.cmf", "E-File name conflict", "The same name has been given for files with"},
      {"the old name by a hard link",
       "file basedata = basedata.har ; file summary = hl.har ; file zonetext = z.txt ;", "sim.cmf",
       "E-File name conflict", "logical names 'summary' and 'basedata'.", "hl.har"},
      {"the Command file's name",
       "file basedata = basedata.har ; file summary = s.har ; file zonetext = SIM.CMF ;", "sim.cmf",
       "E-New file would delete an input file", "it is the Command file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder's path leaves room for a name in it on a Command-file line (of 130 bytes).
    DataFileRun run(90);
    // A copy is needed because the case is const and its <abs> marker may have to be replaced.
    std::string statements = c.statements;
    // The absolute path exists only once the run has its folder, so the table carries the marker
    // <abs> and the path is put in here.
    const std::size_t abs = statements.find("<abs>");
    if (abs != std::string::npos) {
      // Five is the length of the marker. This relies on the run's folder being the working
      // directory.
      statements.replace(abs, 5, (std::filesystem::current_path() / "basedata.har").string());
    }
    // The name varies by case: sim.txt has no .cmf suffix, which is what makes <cmf> unusable
    // there.
    run.use_command_file(statements, c.cmf);
    // The link is made after the run has set up basedata.har and before the binding looks at the
    // names.
    if (c.link != nullptr) {
      std::filesystem::create_hard_link(run.dir.path() / "basedata.har", run.dir.path() / c.link);
    }
    const std::string base = run.dir.read("basedata.har");
    BindingSwitches sw;
    int savupi = 0;
    MQOADF(run.t, 3, statement_store(), command_line_settings().cmf_name, sw, savupi, kProgid,
           run.w, run.errmes);
    // The message is padded with blanks to its field width, so it is trimmed before the
    // comparison.
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
    // The refusal must also leave the routine's name on the terminal.
    EXPECT_TRUE(run.shown("(ERROR RETURN FROM ROUTINE: MQOADF)"));
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    // The Command file is itself at risk in the case that gives SIM.CMF to a new file, so its text
    // is compared as well.
    EXPECT_EQ(run.dir.read(c.cmf), statements);
    // In the Command file case s.har is a perfectly good name and comes first, yet it must not
    // exist: the names have to be checked before the first new file is created.
    for (const char* f : {"s.har", "z.txt", "summary.har"}) EXPECT_FALSE(run.dir.exists(f)) << f;
  }
}

TEST_F(Binding, TextFileWidthIsFixedAtItsFirstOpening) {
  // The last value of a text file's row is what its width is worked out from. The table gives 2
  // for the second row and 133 for the third.
  t = file_table({{"basedata", "old", 'h', "", 0},
                  {"table", "new", 't', "", 2},
                  {"wide", "new", 't', "", 133}});
  use_command_file("file basedata = basedata.har ; file table = t.txt ; file wide = w.txt ;");
  bind();
  ASSERT_EQ(errmes, kOk);
  // FLRLS counts rows from 0, so index 1 is table. Its value of 2 ends up as a width of 80, while
  // 133 for wide ends up as 2129.
  EXPECT_EQ(t.FLRLS[1], 80);
  EXPECT_EQ(t.FLRLS[2], 2129);
}

// Named at its prompt (no Command file), a new text file keeps the width it was granted for
// its later openings, whatever the length of its name.
TEST_F(Binding, APromptedTextFileKeepsTheWidthItWasGranted) {
  // The table and the expected widths are those of the test before, so naming by statement and
  // naming by prompt must agree.
  t = file_table({{"basedata", "old", 'h', "", 0},
                  {"table", "new", 't', "", 2},
                  {"wide", "new", 't', "", 133}});
  // The answers are used up in table order, one to a row. No Command file is set up, which is what
  // brings the prompts.
  env.terminal.answers = {"basedata.har", "t.txt", "w.txt"};
  bind();
  ASSERT_EQ(errmes, kOk);
  EXPECT_EQ(name(2), "t.txt");
  EXPECT_EQ(name(3), "w.txt");
  EXPECT_EQ(t.FLRLS[1], 80);
  EXPECT_EQ(t.FLRLS[2], 2129);
}

TEST_F(Binding, GamsFormBeginsWithItsTopLines) {
  // This table has two rows, so bind is given 2 instead of its default of 3.
  t = file_table({{"basedata", "old", 'h', "", 0}, {"gams", "new", 'g', "", 0}});
  use_command_file("file basedata = basedata.har ; file gams = g.txt ;");
  bind(2);
  ASSERT_EQ(errmes, kOk);
  // Searching backwards from position 0 can match only at the very start of the file, so this
  // tests a prefix: a result of 0 means that the file begins with these lines.
  EXPECT_EQ(dir.read("g.txt").rfind("*\n* In what follows", 0), 0u);
}

TEST_F(Binding, PromptsAskForNamesWithoutACommandFile) {
  // basedata is opened at its prompt; summary is only named; zonetext becomes the terminal.
  env.terminal.answers = {"basedata.har", "s.har", ""};
  bind();
  ASSERT_EQ(errmes, kOk);
  // The underline is as long as the heading without its two-space indent: 47 characters for the
  // line with 'basedata' and 41 for the one with 'summary'. A change in the wording changes the
  // count.
  EXPECT_TRUE(
      shown("  ORIGINAL DATA FILE WITH LOGICAL NAME 'basedata'\n  " + std::string(47, '-') + "\n"));
  EXPECT_TRUE(
      shown("  NEW DATA FILE WITH LOGICAL NAME 'summary'\n  " + std::string(41, '-') + "\n"));
  EXPECT_TRUE(shown("  enter a carriage-return to make this the terminal."));
  EXPECT_EQ(name(1), "basedata.har");
  EXPECT_EQ(name(2), "s.har");
  // A row given to the terminal keeps a blank name and status 'n', unlike summary, which is
  // created and shows 'd'.
  EXPECT_EQ(name(3), "");
  EXPECT_EQ(status(1), 'k');
  EXPECT_EQ(status(2), 'd');
  EXPECT_EQ(status(3), 'n');
  EXPECT_TRUE(dir.exists("s.har"));
}

// A new file asked for is created at its prompt, in table order: summary's s.har is made
// before zonetext is asked for, and zonetext's name, the base data's, is refused before it
// deletes anything.
TEST_F(Binding, PromptedNewNameIsCheckedBeforeItsFileIsCreated) {
  // The last answer differs from the old file's name in one capital letter, so the comparison has
  // to ignore case.
  env.terminal.answers = {"basedata.har", "s.har", "Basedata.har"};
  const std::string base = dir.read("basedata.har");
  bind();
  EXPECT_EQ(std::string(trim_right(errmes)), "E-File name conflict");
  // With prompts, a refusal does not undo earlier rows: s.har stays on disk with status 'd'. With
  // a Command file the same conflict would leave no new file.
  EXPECT_TRUE(dir.exists("s.har"));
  EXPECT_EQ(status(2), 'd');
  EXPECT_EQ(dir.read("basedata.har"), base);
}

// Binds the sample files of RUN with STATEMENTS added, as a simulating
// model whose basedata is updated when FLUDST is "y".
void bind_simulating(DataFileRun& run, const std::string& statements, const char* fludst,
                     const BindingSwitches& sw) {
  // The statements and the table must both be set before MQOADF is called, since it works from the
  // two together.
  run.use_command_file(statements);
  // The three sample rows are marked 1 and the three entries beyond them 0.
  run.t.FLSM = {1, 1, 1, 0, 0, 0};
  // Index 0 is row 1, basedata. The flags of the other rows are left as the run set them.
  run.t.FLUDST[0] = fludst;
  int savupi = 0;
  MQOADF(run.t, 3, statement_store(), command_line_settings().cmf_name, sw, savupi, kProgid,
         run.w, run.errmes);
}

// A simulating model: basedata's data are updated (unless the case says not).
TEST_F(Binding, UpdatedVersionsAreCheckedBeforeAnyIsCreated) {
  // One updated-file statement and its outcome. Here created is a file that must be left on disk,
  // where there is one.
  struct Case {
    const char* name;
    const char* updated;
    const char* fludst;
    const char* error;
    const char* shown;
    const char* created;
  };
  // An updated name is checked against the original file, the Command file and the new data files,
  // in each case ignoring letter case where the case varies it: SUMMARY.har collides with
  // summary.har. Naming an update for basedata when nothing of it is updated is no error; it
  // brings a message and b.upd is not created. The missing folder passes the name checks and fails
  // only when the file is opened.
  const Case cases[] = {
      {"a new name", "updated file basedata = <cmf>.upd ;", "y", "", "UPDATED VERSION OF DATA FILE",
       "sim.upd"},
      {"the original file's name", "updated file basedata = BASEDATA.HAR ;", "y",
       "E-File name conflict", "", ""},
      {"the Command file's name", "updated file basedata = sim.cmf ;", "y",
       "E-New file would delete an input file", "it is the Command file", ""},
      {"the name of a new data file", "updated file basedata = SUMMARY.har ;", "y",
       "E-Update file name problem", "for logical files 'summary' and 'basedata'.", ""},
      {"no statement", "", "y", "E-One updated data file not named",
       "\"updated file basedata = <file_name> ;\"", ""},
      {"a new file updated", "updated file summary = s.upd ;", "y", "E-Do not update NEW file",
       "is a NEW file so must not", ""},
      {"named twice", "updated file basedata = a.upd ; updated file basedata = b.upd ;", "y",
       "E-Updated file name specified twice", "has been specified twice", ""},
      {"nothing updated", "updated file basedata = b.upd ;", "n", "",
       "Nothing read from logical file 'basedata' is", ""},
      {"no \"=\"", "updated file basedata b.upd ;", "y", "E-Error in Command file statement",
       "Expected '=' but found 'b.upd'.", ""},
      {"more than one name", "updated file basedata = a.upd b.upd ;", "y",
       "E-Error in Command file statement", "Expected ';' but found 'b.upd'.", ""},
      {"a folder that does not exist", "updated file basedata = nofolder/a.upd ;", "y",
       "E-Unable to open updated data file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    // The updated statement follows the sample ones, so the original data files are named in every
    // case.
    const std::string statements = std::string(kSampleStatements) + c.updated;
    const std::string base = run.dir.read("basedata.har");
    BindingSwitches sw;
    sw.HASUPD = 1;
    sw.DOUD = 1;
    bind_simulating(run, statements, c.fludst, sw);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error);
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    EXPECT_EQ(run.dir.read("sim.cmf"), statements);
    // The loop covers the updated names only; it makes no claim about summary.har and
    // zonetext.txt.
    for (const char* f : {"a.upd", "b.upd", "s.upd"}) EXPECT_FALSE(run.dir.exists(f)) << f;
    if (*c.created != 0) {
      EXPECT_TRUE(run.dir.exists(c.created));
      // Slot 2 of row 1 is the final updated version. Its status is "n" although the file exists,
      // so this status cannot be read as a sign that there is no file.
      EXPECT_EQ(run.t.AFS[file_slot(run.t.MMNFL, 1, 2)], "n");
    }
  }
}

// Intermediate versions of basedata (updated) in a simulating run.
TEST_F(Binding, IntermediateVersionsAreNamedAndTestedOnce) {
  // One set of run lengths and switches with the names expected in slots 4 and 8 of row 1.
  struct Case {
    const char* name;
    const char* statements;
    int doud, solutions, steps, subintervals, accuracy;
    const char* fludst;
    const char* slot4;      // the name of slot 4 of basedata after the binding
    const char* slot8;
    const char* error;
    const char* kept;       // a file that must still exist (the input) or be absent
  };
  // An intermediate name is the stem, .ud and the slot number. With base.upd as the updated name
  // the stem is base, so slot 4 becomes base.ud4 and slot 8 base.ud8; without a final update the
  // stem is VXXX1. The same rule explains the refusal: stem mid gives mid.ud5 for slot 5, which is
  // already the name of the updated file.
  const Case cases[] = {
      {"the stem of the updated name", "updated file basedata = base.upd ;", 1, 1, 4, 1, 0, "y",
       "base.ud4", "base.ud8", "", ""},
      {"the default stem without final updates", "", 0, 1, 4, 1, 0, "y", "VXXX1.ud4", "VXXX1.ud8",
       "", ""},
      {"a stem from the Command file, automatic accuracy",
       "updated file basedata = base.upd ; intermediate file basedata = mid ;", 1, 3, 2, 2, 1, "y",
       "mid.ud4", "mid.ud8", "", ""},
      {"an unchanged file keeps its own name in slots 8 and 9", "", 1, 2, 2, 2, 0, "n", "",
       "basedata.har", "", ""},
      {"a stem whose version is the updated file",
       "updated file basedata = mid.ud5 ; intermediate file basedata = mid ;", 1, 3, 2, 2, 1,
       "y", "", "", "E-Intermediate file name problem", ""},
      {"named twice",
       "updated file basedata = b.upd ; intermediate file basedata = a ; "
       "intermediate file basedata = b ;",
       1, 1, 4, 1, 0, "y", "", "", "E-Intermediate file name specified twice", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    const std::string statements = std::string(kSampleStatements) + c.statements;
    // The number of steps belongs to the table, while solutions, accuracy and subintervals go into
    // the shared run state below.
    run.t.MSTSL[0] = c.steps;
    // run_files() gives state that is reached from outside the run, so each case sets the three
    // values it depends on before binding.
    RunFiles& rf = run_files();
    rf.settings.multi_step_solutions = c.solutions;
    rf.settings.automatic_accuracy = c.accuracy;
    rf.subintervals = c.subintervals;
    const std::string base = run.dir.read("basedata.har");
    BindingSwitches sw;
    sw.HASUPD = 1;
    sw.DOUD = c.doud;
    sw.DOSIM = 1;
    bind_simulating(run, statements, c.fludst, sw);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    EXPECT_EQ(run.dir.read("sim.cmf"), statements);
    // A refused case has no slot names to compare; the input and the Command file have been
    // checked by now.
    if (*c.error != 0) continue;
    // file_slot takes the row and the slot, both counted from 1, while FLUDST and MSTSL above are
    // indexed from 0.
    EXPECT_EQ(std::string(trim_right(run.t.AFN[file_slot(run.t.MMNFL, 1, 4)])), c.slot4);
    EXPECT_EQ(std::string(trim_right(run.t.AFN[file_slot(run.t.MMNFL, 1, 8)])), c.slot8);
    // Every intermediate file was created and deleted again.
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      // Searching for .ud finds the intermediate names and not the updated ones, because .upd does
      // not contain it.
      const std::string f = entry.path().filename().string();
      EXPECT_EQ(f.find(".ud"), std::string::npos) << f;
    }
  }
}

// A run from existing Equations and BCV files cannot carry an unchanged data
// file through subintervals: the run stops before any intermediate file exists.
TEST_F(Binding, UnchangedFileWithSubintervalsMustStartFromTheOriginalData) {
  // Two steps in two subintervals make the unchanged basedata something that has to be carried
  // from one subinterval to the next.
  t.MSTSL[0] = 2;
  run_files().subintervals = 2;
  BindingSwitches sw;
  sw.HASUPD = 1;
  sw.DOSIM = 1;
  // This switch makes the difference: in the test before, an unchanged file with two subintervals
  // is accepted and gets its own name in slot 8.
  sw.use_bcv = 1;
  bind_simulating(*this, kSampleStatements, "n", sw);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Must start from original data");
  EXPECT_TRUE(shown("Nothing on data file with logical name 'basedata' is updated."))
      << env.terminal.text();
  EXPECT_TRUE(shown("  simulation starting from existing Equations and BCV files."));
  // The refusal comes before slot 8 is filled with the original's name.
  EXPECT_EQ(std::string(trim_right(t.AFN[file_slot(t.MMNFL, 1, 8)])), "");
}

// The switches of a simulating run that updates its data and has the extra
// row; TERMINAL sets the terminal-update switch.
BindingSwitches updating_with_extra_rows(int terminal) {
  BindingSwitches sw;
  sw.HASUPD = 1;
  sw.DOUD = 1;
  sw.DOSIM = 1;
  sw.extra_row = 1;
  sw.terminal_update = terminal;
  // This is set for both terminal settings. In the prompted cases a FORMULA(INITIAL) name is
  // answered only where savupi is 1 as well.
  sw.formula_initial = 1;
  return sw;
}

// A simulating run without a Command file: the names of the updated and
// intermediate versions are asked for after the data files' own (basedata,
// summary, zonetext from the terminal). basedata is updated; one solution of
// four steps, one subinterval: of the intermediate files only the extra
// data's slot 5 is created (and deleted).
TEST_F(Binding, PromptedUpdatedAndIntermediateNames) {
  // One expected name, with row and slot counted from 1. Row 4 comes after the three data files:
  // its slot 2 is the terminal's updated file and its later slots hold the extra data's versions.
  struct Slot {
    int row, slot;
    const char* name;
  };
  // The answers must match the prompts in number and order, so adding a prompt to the binding
  // shifts the answers of these cases.
  struct Case {
    const char* name;
    int terminal, savupi, recovery;
    std::vector<std::string> answers;  // after "basedata.har", "s.har", ""
    const char* error;
    const char* shown;
    std::vector<Slot> slots;
    std::vector<std::string> absent;  // files that must not exist after the binding
    const char* formula_initial;
    const char* display = "";  // the name of the open Display file, if any
  };
  // In the first case base.upd names the update, an empty answer accepts the stem base, and xdata
  // gives xdata.ud5 in row 4. With terminal data the extra data are offered that file's stem, so
  // term.upd leads to term.ud5. Recovery 1 asks again after a clash with a new file, as S.HAR does
  // with s.har, and recovery 0 turns the same answer into an error. The original's name is refused
  // even with recovery on. Stems are compared without regard to case: MID clashes with mid.
  const Case cases[] = {
      {"the intermediate stem offered is the updated name's", 0, 0, 1, {"base.upd", "", "xdata"}, "",
       "Enter carriage-return to use the name:",
       {{1, 2, "base.upd"}, {1, 4, "base.ud4"}, {4, 5, "xdata.ud5"}}, {}, ""},
      {"the terminal row's file is created and deleted; the extra data take its stem", 1, 0, 1,
       {"base.upd", "term.upd", "", ""}, "", "  READ INITIALLY FROM THE TERMINAL",
       {{4, 2, "term.upd"}, {1, 8, "base.ud8"}, {4, 5, "term.ud5"}}, {"term.upd", "term.ud5"}, ""},
      {"the FORMULA(INITIAL) row's name is kept apart", 0, 1, 1, {"base.upd", "init.upd", "", "x"},
       "", "  SET INITIALLY VIA FORMULA(INITIAL)s", {{1, 2, "base.upd"}, {4, 5, "x.ud5"}},
       {"init.upd"}, "init.upd"},
      {"an intermediate file may not take the FORMULA(INITIAL) file's name", 0, 1, 1,
       {"base.upd", "x.ud5", "", "x"}, "E-Intermediate file name problem", "", {}, {"x.ud5"},
       "x.ud5"},
      {"a new data file's name is asked for again", 0, 0, 1, {"S.HAR", "base.upd", "mid", "xdata"}, "",
       " Please enter your answer again.", {{1, 2, "base.upd"}, {1, 3, "mid.ud3"}}, {}, ""},
      {"and refused in batch mode", 0, 0, 0, {"S.HAR", "base.upd"}, "E-Update file name problem",
       " Please re-run the program and choose", {}, {"base.upd"}, ""},
      {"the original's name is refused before anything is created", 0, 0, 1,
       {"BASEDATA.HAR", "base.upd"}, "E-File name conflict", "", {}, {"base.upd"}, ""},
      {"a stem without a valid first character is asked for again", 0, 0, 1,
       {"base.upd", " mid", "mid", "xdata"}, "", "The first character of your answer cannot",
       {{1, 4, "mid.ud4"}}, {}, ""},
      {"and refused in batch mode", 0, 0, 0, {"base.upd", " mid"},
       "E-Unexpected input in non-recovery mode", "be part of a file name.", {}, {}, ""},
      {"the extra data may not share a stem with a data file", 1, 0, 1,
       {"base.upd", "term.upd", "mid", "MID", "xdata"}, "",
       "Names excluding suffix for updated data files must", {{4, 4, "xdata.ud4"}}, {}, ""},
      {"a new data file named at its prompt as the Display file", 0, 0, 1, {},
       "E-Display file is same as for another file",
       "must be different from the name 's.har' of the Display file.", {}, {"s.har"}, "", "s.har"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    run.t.FLSM = {1, 1, 1, 0, 0, 0};
    run.t.FLUDST[0] = "y";
    // Index 3 is row 4, so terminal data count as updated wherever the terminal switch is on.
    run.t.FLUDST[3] = "y";
    run.t.MSTSL[0] = 4;
    RunFiles& rf = run_files();
    rf.settings.multi_step_solutions = 1;
    rf.subintervals = 1;
    // The Display file's name and its open flag have to be set before binding, because the new
    // name is compared with them at its prompt.
    if (*c.display != '\0') {
      run_file_flag(kDisplayOpen) = 1;
      rf.settings.display_name = pad_text(c.display, 128);
    }
    std::string own = kOk;
    // The recovery setting decides whether a bad answer is asked for again, so it must be in force
    // before the first prompt.
    VXSREC(c.recovery, own);
    // The first three answers name the data files and make zonetext the terminal; the case's own
    // answers follow.
    run.env.terminal.answers = {"basedata.har", "s.har", ""};
    for (const std::string& a : c.answers) run.env.terminal.answers.push_back(a);
    const std::string base = run.dir.read("basedata.har");
    const BindingSwitches sw = updating_with_extra_rows(c.terminal);
    int savupi = c.savupi;
    // The name of the Command file is passed blank, since this run has none.
    MQOADF(run.t, 3, statement_store(), " ", sw, savupi, kProgid, run.w, run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error) << run.env.terminal.text();
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    for (const Slot& s : c.slots) {
      EXPECT_EQ(std::string(trim_right(run.t.AFN[file_slot(run.t.MMNFL, s.row, s.slot)])), s.name);
    }
    for (const std::string& f : c.absent) EXPECT_FALSE(run.dir.exists(f)) << f;
    // The FORMULA(INITIAL) name is kept in w and not in a slot of the table, so it needs a check
    // of its own.
    EXPECT_EQ(std::string(trim_right(run.w.formula_initial_updated)), c.formula_initial);
    if (*c.error == 0) {
      // Updated Header Array files exist, empty of data; no intermediate file is left.
      EXPECT_TRUE(run.dir.exists("base.upd"));
      for (const auto& entry : std::filesystem::directory_iterator(".")) {
        EXPECT_EQ(entry.path().filename().string().find(".ud"), std::string::npos);
      }
    }
  }
}

// The rows beyond the logical files named in the Command file: the terminal
// row, the FORMULA(INITIAL) row and the extra data's intermediate versions.
TEST_F(Binding, TerminalFormulaAndExtraRowsFromTheCommandFile) {
  // One set of statements for the rows beyond the data files, with the names expected in row 4 and
  // in w.
  struct Case {
    const char* name;
    const char* statements;
    const char* terminal_updated;  // FLUDST of the terminal row
    const char* error;
    const char* shown;
    const char* terminal_name;  // AFN(4, 2)
    const char* extra_slot5;    // AFN(4, 5)
    const char* formula_initial;
  };
  // The stem of the extra data comes from its own statement if there is one, as with xd.ud5.
  // Otherwise it is taken from the terminal's updated file, as with term.ud5, and if the terminal
  // data are not updated it falls back to VXXXX. A terminal statement without updated data brings
  // a message and leaves slot 2 blank.
  const Case cases[] = {
      {"every row named", "updated terminal data = <cmf>t.upd ; updated formula initial data = i.upd ;"
       " intermediate extra data = xd ;", "y", "", "  READ INITIALLY FROM THE TERMINAL", "simt.upd",
       "xd.ud5", "i.upd"},
      {"the extra data take the terminal file's stem", "updated terminal data = term.upd ;"
       " updated formula initial data = i.upd ;", "y", "", "", "term.upd", "term.ud5", "i.upd"},
      {"terminal data not updated", "updated terminal data = t.upd ; updated formula initial data = i.upd ;",
       "n", "", "Nothing read from the terminal is updated", "", "VXXXX.ud5", "i.upd"},
      {"no terminal statement", "updated formula initial data = i.upd ;", "y",
       "E-Updated terminal data file not named", "\"updated terminal data = <file_name> ;\"", "", "",
       ""},
      {"no FORMULA(INITIAL) statement", "updated terminal data = t.upd ;", "y",
       "E-Updated formula initial data file not named",
       "   data set initially via FORMULA(INITIAL)s.", "", "", ""},
      {"the terminal file named as the input", "updated terminal data = BASEDATA.HAR ;"
       " updated formula initial data = i.upd ;", "y", "E-File name conflict", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileRun run;
    run.use_report_file("run.rpt");
    // Row 4 is the terminal row, and this flag decides whether its statement is required.
    run.t.FLUDST[3] = c.terminal_updated;
    run.t.MSTSL[0] = 4;
    const std::string base = run.dir.read("basedata.har");
    const BindingSwitches sw = updating_with_extra_rows(1);
    const std::string statements = std::string(kSampleStatements) +
                                   "updated file basedata = base.upd ;\n" + c.statements;
    run.use_command_file(statements);
    run.t.FLSM = {1, 1, 1, 0, 0, 0};
    run.t.FLUDST[0] = "y";
    // With savupi at 1 the FORMULA(INITIAL) name is required too, as the case without its
    // statement shows.
    int savupi = 1;
    MQOADF(run.t, 3, statement_store(), command_line_settings().cmf_name, sw, savupi, kProgid,
           run.w, run.errmes);
    EXPECT_EQ(std::string(trim_right(run.errmes)), c.error) << run.env.terminal.text();
    EXPECT_TRUE(run.shown(c.shown)) << run.env.terminal.text();
    EXPECT_EQ(run.dir.read("basedata.har"), base);
    // The names are kept in the table and in w, but no file of theirs may be left on disk after
    // the binding, even in the cases that succeed.
    for (const char* f : {"t.upd", "simt.upd", "term.upd", "i.upd"}) EXPECT_FALSE(run.dir.exists(f)) << f;
    if (*c.error != 0) {
      // The statement for base.upd is correct in every case, so its absence shows that a fault in
      // a later row is found before the first updated file is created.
      EXPECT_FALSE(run.dir.exists("base.upd"));
      continue;
    }
    EXPECT_EQ(std::string(trim_right(run.t.AFN[file_slot(run.t.MMNFL, 4, 2)])), c.terminal_name);
    EXPECT_EQ(std::string(trim_right(run.t.AFN[file_slot(run.t.MMNFL, 4, 5)])), c.extra_slot5);
    EXPECT_EQ(std::string(trim_right(run.w.formula_initial_updated)), c.formula_initial);
    std::string own = kOk;
    CLSEQ(run.report_unit, "keep", own);
    // Report entries are numbered on through the files: the updated basedata is entry 4 after the
    // three data files, although in the table it is slot 2 of row 1.
    EXPECT_NE(run.dir.read("run.rpt").find("Lfile 4 =     HA   updated basedata\nFile 4  = base.upd\n"),
              std::string::npos)
        << run.dir.read("run.rpt");
  }
}
