// End-to-end runs of the built program in a fresh folder: its terminal
// output, the files it leaves and its exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rudmoka/run_start_end.h"
#include "support/deadline.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

// Each case fills a scratch folder, starts the program with run_program or through the shell, and
// then checks what came back, so the input files have to be written before the start. The WholeRun
// cases take write_model_and_data or a few small files of their own and steer the options menu by
// typed or stored answers. The SampleRun cases take write_sample and let a Command file give the
// answers, often a copy named run.cmf with one statement added. PendingOverflowAtTheEndFailsTheRun
// differs: it calls run_rudmoka inside the test process. Cases within one test share no folder, so
// no case sees the files of another.
TEST(WholeRun, WithoutArgumentsShowsTheOptionsAndEndsWell) {
  ScratchDir dir;
  write_model_and_data(dir);
  // The empty first line ends the options menu with nothing chosen; kFileAnswers then answers the
  // questions about the files. Without that line the menu would read the first file answer as an
  // option code.
  Outcome run = run_program(dir, "", std::string("\n") + kFileAnswers);
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, "                    MERIX-GENERATED PROGRAM OPTIONS\n"));
  EXPECT_TRUE(has(run.out,
                  "\n <rudmoka 30-JUL-2001 (a MERIX-generated program)>\n"
                  "   This program accesses some of the routines in the VANTREX software "
                  "release\n <VANTREX  Release 6.9.6 (test for Release 7)  October 2000>\n"));
  EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  // The temporary LOG file is gone.
  EXPECT_EQ(files_left(dir), (std::vector<std::string>{"basedata.har", "out.dis", "out.har",
                                                       "rudmoka.axs", "rudmoka.axt"}));
}

TEST(WholeRun, AllNumberedTemporaryNamesTakenUsesThePlainName) {
  // Failed runs keep their temporary LOG files; after 99 of them a run still starts.
  ScratchDir dir;
  std::vector<std::string> kept;
  for (int n = 1; n <= 99; ++n) {
    // Both branches give a stem of five characters: 9 makes vxxx9.log and 10 makes vxx10.log. The
    // temporary LOG of a normal run is vxxx1.log, so these files take up that name and its
    // successors.
    kept.push_back((n < 10 ? "vxxx" : "vxx") + std::to_string(n) + ".log");
    dir.write(kept.back(), "");
  }
  write_model_and_data(dir);
  // The five files an ordinary run leaves are added to the 99 placeholders, so the list describes
  // the whole folder after the run.
  for (const char* name : {"rudmoka.axs", "rudmoka.axt", "basedata.har", "out.dis", "out.har"}) {
    kept.push_back(name);
  }
  // The names were not added in sorted order (vxxx9.log comes before vxx10.log in the list but
  // after it alphabetically), and files_left is compared element by element with a sorted list.
  std::sort(kept.begin(), kept.end());
  Outcome run = run_program(dir, "", std::string("\n") + kFileAnswers);
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  // Equality over the whole folder shows two things at once: no placeholder was deleted, and the
  // LOG under the plain name was removed after the good run.
  EXPECT_EQ(files_left(dir), kept);
}

TEST(WholeRun, CommandLineErrorsEndTheRun) {
  struct Case {
    const char* args;
    const char* message;
    const char* error;
  };
  // Position 6 counts from one over the whole command line: "-sti " fills positions 1 to 5, so the
  // quote is the sixth character. A row holds one message only, which is why the arguments with
  // "my answers.sti" stand twice: that one run prints both messages.
  const Case cases[] = {
      {"-xyz a", "  %% Unexpected word '-xyz' on the command line;",
       "E-Unexpected word on command line"},
      {"-sti", "  %% Expected a file name to follow '-sti' on the command line.",
       "E-File name missing on command line"},
      {"-sti '\"abc'", "  %% No matching quote for quote in position 6.",
       "E-File name missing on command line"},
      {"-sti '\"my answers.sti'", "  %% No matching quote for quote in position 6.",
       "E-File name missing on command line"},
      {"-sti '\"my answers.sti'", "  %% Expected a file name to follow '-sti' on the command line.",
       "E-File name missing on command line"},
      {"-sti a.sti -cmf b.cmf", "  %% Both \"-sti\" and \"-cmf\" appear on the command line.",
       "E-sti and cmf both on command line"},
      {"-lon a.log -los b.log -sti a.sti", "  %% \"-lon\" appears twice on the command line.",
       "E-Repeated key on command line"},
      {"-log a.log -los b.log", "  %% Both \"-log\" and \"-lon\" appear on the command line.",
       "E-log and lon both on command line"},
      {"-log a.log", "  %% Cannot have \"-log\" or \"-lon\" on the command",
       "E-log/lon without sti/cmf"},
      {"-lon a.log", "  %% Cannot have \"-log\" or \"-lon\" on the command",
       "E-log/lon without sti/cmf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    ScratchDir dir;
    // The folder is empty and nothing is typed, so the error has to come from the command line
    // itself and not from a missing model or answer.
    Outcome run = run_program(dir, c.args, "");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, std::string(c.message) + "\n")) << run.out;
    // The trace runs from the inside out: first the routine that found the error with its error
    // text, later the main program, and then the result line of the run.
    EXPECT_TRUE(has(run.out,
                    "   (ERROR RETURN FROM ROUTINE: VXPCML)\n   (" + std::string(c.error) + ")\n"));
    EXPECT_TRUE(has(run.out, "   (ERROR RETURN FROM ROUTINE: Main Program)\n"));
    EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
  }
}

TEST(WholeRun, LogFileHoldsEveryLineFromTheFirst) {
  ScratchDir dir;
  write_model_and_data(dir);
  dir.write("a.sti", std::string("\n") + kFileAnswers);
  // The key is in capitals here and in small letters in the other tests; both have to be
  // understood.
  Outcome run = run_program(dir, "-STI a.sti -log run.log", "");
  EXPECT_EQ(run.code, 0);
  const std::vector<std::string> shown = lines_of(run.out);
  const std::vector<std::string> log = lines_of(dir.read("run.log"));
  // An assertion that stops the test, because the lines below index into the vector and would read
  // past the end of a short LOG.
  ASSERT_GT(log.size(), 8u);
  EXPECT_EQ(log[0], "");
  // rfind with start position 0 can match only at the beginning of the line, so a result of 0
  // means "starts with". The rest of the line holds the time and differs from run to run.
  EXPECT_EQ(log[1].rfind(" This VANTREX log file was created at ", 0), 0u);
  EXPECT_EQ(log[2], "  <rudmoka 30-JUL-2001 (a MERIX-generated program)>");
  EXPECT_EQ(log[3], " which accesses some of the routines in the VANTREX software release");
  EXPECT_EQ(log[4], "  <VANTREX  Release 6.9.6 (test for Release 7)  October 2000>");
  // Then every terminal line but the last two (the name of the LOG file),
  // then the trailer.
  ASSERT_EQ(log.size(), 6 + shown.size() - 2 + 2);
  for (std::size_t k = 0; k + 2 < shown.size(); ++k) {
    EXPECT_EQ(trimmed(log[6 + k]), trimmed(shown[k])) << k;
  }
  EXPECT_EQ(log[log.size() - 1].rfind("  This run ended at ", 0), 0u);
  EXPECT_EQ(shown.back(), " (Output has also been written to log file 'run.log'.)");
  EXPECT_FALSE(has(dir.read("run.log"), "$$$XYXYXY$$$"));
  EXPECT_EQ(files_left(dir), (std::vector<std::string>{"a.sti", "basedata.har", "out.dis",
                                                       "out.har", "rudmoka.axs", "rudmoka.axt",
                                                       "run.log"}));
}

TEST(WholeRun, FailedWriteToTheTerminalFailsTheRun) {
  ScratchDir dir;
  dir.write("a.sti", "\n");
  // Writes to /dev/full fail as on a full disk, and 2>&1 sends the error output there too. The
  // command uses bare file names, so it depends on the scratch folder being the current folder.
  const std::string command =
      std::string(RUDMOKA_EXE) + " -log r.log -sti a.sti < /dev/null > /dev/full 2>&1";
  const int status = system_within(command);
  // WEXITSTATUS has a meaning only for a process that ended by exiting, so this is asserted first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The run failed while the temporary LOG file was the LOG: it keeps the report.
  const std::string log = dir.read("vxxx1.log");
  // The terminal cannot show its own failure, so the report is looked for in the LOG.
  EXPECT_TRUE(has(log, "   **ERROR during write to unit *\n")) << log;
  EXPECT_TRUE(has(log, "   (E-WRITE ERROR in VXTOW)\n"));
  EXPECT_TRUE(has(log, std::string(kFailed) + "\n"));
}

TEST(WholeRun, LogOnAFullDiskHoldsOnlyWholeLines) {
  // A file-size limit stands for a disk that fills while the LOG is written.
  ScratchDir dir;
  dir.write("a.sti", "??\n\n\n\n\n\n\n\n\n\n\n\n");
  // The order inside the shell matters. Ignoring XFSZ first makes a write beyond the limit fail
  // with an error instead of killing the process, and an ignored signal stays ignored across exec.
  // ulimit -f counts blocks of 512 bytes in a POSIX shell, so 2 allows 1024 bytes. exec puts the
  // program in the shell's place, and its exit code becomes the one seen here.
  const std::string command = "sh -c \"trap '' XFSZ; ulimit -f 2; exec " +
                              std::string(RUDMOKA_EXE) +
                              " -log r.log -sti a.sti\" < /dev/null > /dev/null 2>&1";
  const int status = system_within(command);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string log = dir.read("r.log");
  // Calling back() on an empty string is undefined, so an empty LOG has to stop the test here.
  ASSERT_FALSE(log.empty());
  // A write cut short by the limit must not leave half a line at the end, nor a gap of zero bytes
  // in the middle.
  EXPECT_EQ(log.back(), '\n');
  EXPECT_EQ(log.find('\0'), std::string::npos);
}

TEST(WholeRun, PipesAsStoredInputAndDevicesAsLog) {
  {
    // Batch scripts pass their answers through a pipe.
    ScratchDir dir;
    write_model_and_data(dir);
    // "bpr" chooses brief prompts, the empty line ends the menu, and the file answers follow, all
    // in one stream.
    dir.write("answers.txt", std::string("bpr\n\n") + kFileAnswers);
    // A pipe can be read once and not rewound, so the run succeeds only if no answer is lost by
    // going back or opening the input anew. The shell reports the exit code of the last command in
    // the pipeline, which is the program and not cat.
    const std::string command = "cat answers.txt | " + std::string(RUDMOKA_EXE) +
                                " -sti /dev/stdin > console.out 2>&1";
    const int status = system_within(command);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = dir.read("console.out");
    EXPECT_TRUE(has(out, "\n Brief prompts\n")) << out;
    EXPECT_TRUE(has(out, std::string(kGood) + "\n"));
  }
  // A device cannot be a LOG file; the run says what the name is, without
  // opening it, and the device stays.
  ScratchDir dir;
  dir.write("a.sti", "\n");
  Outcome run = run_program(dir, "-log /dev/full -sti a.sti", "");
  EXPECT_EQ(run.code, 1);
  // The pieces have to appear in this order: the refusal, its reason, and the failed result at the
  // end.
  expect_in_order(run.out, {"  **UNABLE TO OPEN NEW FILE '/dev/full':\n",
                            "the name is a device, not a plain file.\n", kFailed});
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

TEST(WholeRun, LogOnlyAndSilentRuns) {
  // -lon: the terminal shows the lines up to the opening of the LOG file and
  // then only the end of the run; the LOG file holds every line from the first.
  std::vector<std::string> log;
  {
    ScratchDir dir;
    write_model_and_data(dir);
    dir.write("a.sti", std::string("\n") + kFileAnswers);
    Outcome run = run_program(dir, "-sti a.sti -lon \"my run.log\"", "");
    EXPECT_EQ(run.code, 0);
    const std::string text = dir.read("my run.log");
    // Kept beyond this block, because the LOG of the silent run further down is compared with it
    // line by line.
    log = lines_of(text);
    const std::vector<std::string> shown = lines_of(run.out);
    const auto opened = std::find(shown.begin(), shown.end(), " (Opened new file 'my run.log'.)");
    // The position is computed from this iterator next, which makes sense only if the line was
    // found.
    ASSERT_NE(opened, shown.end());
    // The number of terminal lines up to and including the one that reports the opening: found at
    // index 9, it gives 10. Those lines were printed before the LOG file existed, so finding them
    // in it shows that they were carried over.
    const auto before = static_cast<std::size_t>(opened - shown.begin()) + 1;
    ASSERT_GT(log.size(), 6 + before);
    for (std::size_t k = 0; k < before; ++k) EXPECT_EQ(trimmed(log[6 + k]), trimmed(shown[k])) << k;
    // This line is printed after the LOG has been opened, so it separates the two outputs: absent
    // from the terminal, present in the file.
    EXPECT_FALSE(has(run.out, "Taking inputs from a Stored-input file"));
    EXPECT_TRUE(has(text, " Taking inputs from a Stored-input file\n"));
    EXPECT_EQ(log[1].rfind(" This VANTREX log file was created at ", 0), 0u);
    EXPECT_TRUE(has(text, std::string(kGood) + "\n"));
    EXPECT_EQ(log.back().rfind("  This run ended at ", 0), 0u);
    EXPECT_FALSE(has(text, "$$$XYXYXY$$$"));
    EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
    EXPECT_TRUE(has(run.out, " (Output has also been written to log file 'my run.log'.)"));
    EXPECT_EQ(files_left(dir),
              (std::vector<std::string>{"a.sti", "basedata.har", "my run.log", "out.dis",
                                        "out.har", "rudmoka.axs", "rudmoka.axt"}));
  }
  // -los: nothing on the terminal, and the same LOG file but for its times.
  ScratchDir dir;
  write_model_and_data(dir);
  dir.write("a.sti", std::string("\n") + kFileAnswers);
  Outcome run = run_program(dir, "-sti a.sti -los \"my run.log\"", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> quiet = lines_of(dir.read("my run.log"));
  // The loop uses one index for both vectors, so their sizes have to agree before it starts.
  ASSERT_EQ(quiet.size(), log.size());
  for (std::size_t k = 0; k < quiet.size(); ++k) {
    const bool timed = k == 1 || k + 1 == quiet.size();
    if (!timed) {
      EXPECT_EQ(quiet[k], log[k]) << k;
    }
  }
  EXPECT_EQ(quiet[1].rfind(" This VANTREX log file was created at ", 0), 0u);
  EXPECT_EQ(quiet.back().rfind("  This run ended at ", 0), 0u);
  EXPECT_EQ(files_left(dir),
              (std::vector<std::string>{"a.sti", "basedata.har", "my run.log", "out.dis",
                                        "out.har", "rudmoka.axs", "rudmoka.axt"}));
}

TEST(WholeRun, StoredInputChoosesTheReportAndADeleteAtEndFile) {
  ScratchDir dir;
  write_model_and_data(dir);
  // Text after "!" on an answer line is a remark and is not taken as part of the code. "rpt" and
  // "dro" each take the next line as a file name, and the empty line ends the menu before the file
  // answers.
  dir.write("a.sti", std::string("rpt  ! a report file\nreport.txt\ndro\ngone.txt\n\n") +
                         kFileAnswers);
  // The file has to exist beforehand, or its absence after the run would prove nothing.
  dir.write("gone.txt", "x\n");
  Outcome run = run_program(dir, "-sti a.sti", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, " Writing a report file\n"));
  EXPECT_TRUE(has(run.out, " Deleting specified file if run ok\n"));
  EXPECT_TRUE(has(run.out,
                  "  \n (Ran ok so deleting specified file)\n"
                  " (Specified file is gone.txt\n"));
  // The report is compared as a whole, so an added, missing or reordered line fails the test.
  // There is no "Log file" line here, as no LOG was chosen and the temporary one goes away after a
  // good run; the report of a failed run below does have one.
  EXPECT_EQ(dir.read("report.txt"),
            "[Result]\n"
            "VXVer Large = 69600\n"
            "PRVer Integer = 20000\n"
            "Build dialect = QUNA\n"
            "Release = 6.9.6 (test for Release 7)  October 2000>\n"
            "STI file = a.sti\n"
            "display file = out.dis\n"
            "Lfile 2 =     HA   input   basedata\n"
            "File 2  = basedata.har\n"
            "Lfile 3 =     HA   output  summary\n"
            "File 3  = out.har\n"
            "Number of IOU files = 3\n"
            "Status = ok\n");
  // report.txt is in the list and gone.txt is not, which confirms the deletion that the terminal
  // announced.
  EXPECT_EQ(files_left(dir),
            (std::vector<std::string>{"a.sti", "basedata.har", "out.dis", "out.har", "report.txt",
                                      "rudmoka.axs", "rudmoka.axt"}));
}

TEST(WholeRun, OptionFilesThatCannotBeOpened) {
  // With stored input the opener refuses and says so with its trace lines; a
  // Report or delete-at-end file then goes without, the other files end the run.
  struct Case {
    const char* stored;   // the Stored-input file
    const char* message;  // empty when the run ends
    int code;
  };
  // The folder /no/dir does not exist, so each of these opens fails. The first three rows carry on
  // to the file answers and end with 0; a LOG or a file that stores the inputs is needed by the
  // run, so the last two end with 1.
  const Case cases[] = {
      {"rpt\n/no/dir/r.rpt\n\n", " (Not writing a report file)\n", 0},
      {"dro\n/no/dir/x\n\n", " (Could not open file to delete)\n", 0},
      {"dre\n/no/dir/x\n\n", " (Could not open file to delete)\n", 0},
      {"log\nb\n/no/dir/x.log\n\n", "", 1},
      {"sif\n/no/dir/x.sti\n\n", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ScratchDir dir;
    write_model_and_data(dir);
    dir.write("a.sti", c.stored + std::string(kFileAnswers));
    Outcome run = run_program(dir, "-sti a.sti", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    // This trace is expected in all rows, also in those that end well: the trace lines alone do
    // not mean that the run failed. Only the exit code and the result line tell.
    EXPECT_TRUE(has(run.out, "   (E-Unexpected input in non-recovery mode)\n"
                             "   (ERROR RETURN FROM ROUTINE: OPFILE)\n"))
        << run.out;
    EXPECT_TRUE(has(run.out, c.message));
    EXPECT_TRUE(has(run.out, std::string(c.code == 0 ? kGood : kFailed) + "\n"));
  }
}

TEST(WholeRun, StoredInputThatRunsOutFailsTheRun) {
  ScratchDir dir;
  // The answers stop inside the menu, without the empty line that would end it, so the next read
  // for an option code meets the end of the file. By then the report file and the delete-on-error
  // file have been named, and both must still be dealt with.
  dir.write("a.sti", "rpt\nreport.txt\ndre\nkept.txt\n");
  dir.write("kept.txt", "x\n");
  Outcome run = run_program(dir, "-sti a.sti", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run.out, "  ** END OF FILE reached during a read from\n"));
  EXPECT_TRUE(has(run.out, " (Ran with error so deleting specified file)\n"));
  EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
  // Compared with the report of a good run, the file lines are missing because no file was
  // reached, the temporary LOG is named because it is kept, and the status is followed by the
  // error text.
  EXPECT_EQ(dir.read("report.txt"),
            "[Result]\n"
            "VXVer Large = 69600\n"
            "PRVer Integer = 20000\n"
            "Build dialect = QUNA\n"
            "Log file = vxxx1.log\n"
            "Status = error\n"
            "Error = E--END OF FILE DURING READ\n");
  EXPECT_FALSE(dir.exists("kept.txt"));
  // The run failed while the temporary LOG file was the LOG: it is kept.
  EXPECT_TRUE(has(dir.read("vxxx1.log"), std::string(kFailed) + "\n"));
}

TEST(WholeRun, WarningsAreSummedUpAtTheEnd) {
  ScratchDir dir;
  // A Stored-input file that begins like creation information but stops
  // short: reading it gives a warning, and then it has no answers left.
  dir.write("a.sti", "CREI\n");
  Outcome run = run_program(dir, "-sti a.sti", "");
  EXPECT_EQ(run.code, 1);
  // The strings are joined so that the count of warnings has to follow the result line directly,
  // with nothing in between.
  EXPECT_TRUE(has(run.out, std::string(kFailed) +
                               "\n (There were         1 warnings.)\n"
                               " (If you have a LOG file, search for '%%W' to see them.)\n"));
  EXPECT_TRUE(has(dir.read("vxxx1.log"), " (There were         1 warnings.)\n"));
}

TEST(WholeRun, HelpPagesThroughThePager) {
  ScratchDir dir;
  write_model_and_data(dir);
  // All pages: the menu's sixteen entries, then the basic options' pages:
  // continue after BAT and BPR, stop after LOG; then finish.
  Outcome run =
      run_program(dir, "", "??\n" + std::string(16, '\n') + "\n\nx\n\n" + kFileAnswers);
  EXPECT_TRUE(has(run.out, "  ============== EAA  Echo all activity ==========="));
  EXPECT_TRUE(has(run.out, "  ============== NWT  Use Newton's method ========="));
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, "  ============== BAT  Run in batch ================"));
  EXPECT_TRUE(has(run.out, "  ============== BPR  Brief Prompts ==============="));
  EXPECT_TRUE(has(run.out, "  ============== LOG  Output to a log file ========"));
  // The answer "x" after the LOG page has to stop the pager before this page. The two blanks after
  // the code matter: help headings have two, where a menu entry such as "NWT Use Newton's method"
  // has one, so the menu cannot match by accident.
  EXPECT_FALSE(has(run.out, "STI  Take inputs from a Stored-input file"));
  EXPECT_TRUE(has(run.out,
                  "  ======================================================================"
                  "=======\n"));
  EXPECT_TRUE(has(run.out, "  Enter <Carriage Return> to continue HELP information, or\n"));
  EXPECT_TRUE(has(run.out, "  End of help - Returned to main menu\n"));
}

TEST(WholeRun, NewFileNamedLikeAnInputOrAFileInUseIsRefused) {
  // Each new file names a file the run reads or writes; that file must come
  // through whole (it begins with KEPT) and the run fails.
  struct Case {
    // A row gives its names either here or in the console answers, and leaves the other one empty.
    const char* args;
    const char* console;
    const char* kind;
    const char* error;
    const char* file;
    // How the endangered file has to begin after the run. Only the beginning is fixed, because the
    // run itself goes on writing to some of these files.
    const char* kept;
  };
  // "./in.txt" checks that another spelling of the same file is recognised. In the row with
  // saved.sti the clash is with a file the run has just created and is filling, and its first
  // lines must survive the second attempt to open it.
  const Case cases[] = {
      {"-sti in.txt -log in.txt", "", "Stored-input file", "input file", "in.txt", "\n"},
      {"-cmf in.txt -lon ./in.txt", "", "Command file", "input file", "in.txt", "\n"},
      {"-sti in.txt -log vxxx1.log", "", "LOG file", "file in use", "vxxx1.log",
       " \n This VANTREX log file was created "},
      {"", "sif\nsaved.sti\nlog\nb\nsaved.sti\n", "file that stores the inputs", "file in use",
       "saved.sti", "bat  !  This runs the program in \"batch\" mode\nlog\n"},
      {"", "rpt\nrun.txt\nsif\nrun.txt\n", "Report file", "file in use", "run.txt", "[Result]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + std::string(" / ") + c.console);
    ScratchDir dir;
    dir.write("in.txt", "\n");
    Outcome run = run_program(dir, c.args, c.console);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, "cannot be opened as a new file:\n   it is the " +
                                 std::string(c.kind) + " of this run and would be deleted.\n"))
        << run.out;
    // The message says "an input file" but "a file in use". The table holds only the words after
    // the article, so either article is accepted.
    EXPECT_TRUE(has(run.out, "   (E-New file would delete an " + std::string(c.error) + ")\n") ||
                has(run.out, "   (E-New file would delete a " + std::string(c.error) + ")\n"));
    EXPECT_EQ(dir.read(c.file).rfind(c.kept, 0), 0u) << dir.read(c.file);
    // Checked in all rows, also where in.txt is not the file named twice: it still holds its
    // single newline.
    EXPECT_EQ(dir.read("in.txt"), "\n");
  }
}

TEST(WholeRun, PendingOverflowAtTheEndFailsTheRun) {
  // Not used by name below; it gives the run a fresh folder for its files.
  ScratchDir dir;
  TestTerminal terminal;
  terminal.answers.push_back("");
  // Floating-point exception flags belong to the running thread and stay set until cleared. That
  // is why the flag is raised before the call and why run_rudmoka is called directly: a flag set
  // here would not reach a program started as a separate process.
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(run_rudmoka({}), 1);
  const std::string shown = terminal.text();
  EXPECT_TRUE(has(shown, " %% Have encountered the arithmetic problem:\n  arithmetic overflow\n"));
  EXPECT_TRUE(has(shown, std::string(kFailed) + "\n"));
}

TEST(SampleRun, CommandFileOnTheCommandLine) {
  ScratchDir dir;
  write_sample(dir);
  Outcome run = run_program(dir, "-cmf sample.cmf", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, "                    MERIX-GENERATED PROGRAM OPTIONS\n"));
  EXPECT_TRUE(has(run.out,
                  "       NWT Use Newton's method      DTO Display, Terminal/Text write "
                  "Options\n       CR  Check-on-read options\n"));
  // Only IZ1 is in effect (besides the key line), and nothing is asked.
  const std::size_t top = run.out.find("MERIX-GENERATED PROGRAM OPTIONS");
  // Cuts out the menu screen, from its heading to the line that asks for an option, so that arrows
  // elsewhere in the output are not counted. Two are expected: one in the line that explains the
  // sign and one at IZ1.
  const std::string screen = run.out.substr(top, run.out.find("Select an option") - top);
  EXPECT_EQ(count_of(screen, "-->"), 2u);
  EXPECT_TRUE(has(run.out, "--> IZ1 Ignore zero coefficients in step 1\n"));
  // The menu is displayed, yet the prompt for a selection must not appear, since the Command file
  // has given the options already.
  EXPECT_FALSE(has(run.out, "Your selection >"));
  EXPECT_TRUE(has(run.out, "\n file basedata = basedata.har ;\n"));
  EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  EXPECT_EQ(files_left(dir),
            (std::vector<std::string>{"basedata.har", "rudmoka.axs", "rudmoka.axt", "sample.cmf",
                                      "sample.dis", "summary.har", "zonetext.txt"}));
}

TEST(SampleRun, OptionStatementsEcho) {
  struct Case {
    const char* statement;
    const char* echo;
  };
  const Case cases[] = {
      {"display width = 200 ;", "  (Display file width set to 200.)\n"},
      {"CPU = yes ;", "  (Reporting CPU times.)\n"},
      {"duplicate headers = keep ;",
       " (Duplicate headers on any file are a fatal error.\n  A new file with them will be "
       "KEPT.)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    ScratchDir dir;
    write_sample(dir);
    // The statement goes at the end of a copy, so the sample stays as written and each row tests
    // one statement on top of a run known to succeed.
    dir.write("run.cmf", dir.read("sample.cmf") + c.statement + "\n");
    Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(has(run.out, c.echo)) << run.out;
  }
}

TEST(SampleRun, StoredInputAnswersTheMenu) {
  struct Case {
    const char* name;
    // A std::string and not a plain pointer, because the row for all help builds its answers at
    // run time.
    std::string answers;
    const char* shown;
  };
  // Every row ends by naming the Command file, which supplies the remaining answers, so the run
  // has to return to the main menu first. That fixes the number of empty lines: 16 + 5 = 21
  // continue the help pages. One fewer would hand "cmf" to the pager, and one more would end the
  // menu too early. In the last row, the empty line after 150 leaves the submenu.
  const Case cases[] = {
      {"Command file", "cmf\nsample.cmf\n", "  (Taking inputs from a command file.)\n"},
      {"help on EAA", "?\neaa\ncmf\nsample.cmf\n", "  ============== EAA  Echo all activity ====="},
      {"a help code in capitals at the help prompt", "?\nEAA\ncmf\nsample.cmf\n",
       "  Either 'EAA' is not an option or help is not available yet.\n"},
      {"all help", "??\n" + std::string(16 + 5, '\n') + "cmf\nsample.cmf\n",
       "  ============== ASI  Add to a Stored-Input file"},
      {"page width", "dto\ndpw\n150\n\ncmf\nsample.cmf\n",
       "\n Display page width changed to 150\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("a.sti", c.answers);
    Outcome run = run_program(dir, "-sti a.sti", "");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(has(run.out, c.shown)) << run.out;
    EXPECT_TRUE(has(run.out, "\n file basedata = basedata.har ;\n"));
    EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
  }
}

TEST(SampleRun, RunsThatFail) {
  struct Case {
    const char* name;
    const char* args;
    const char* sti;  // Stored-input file, when one is used
    const char* cmf;  // text added to the sample Command file run.cmf
    const char* line;
    const char* error;
    // Rows that stop before the last two members get these empty defaults. A row with typed
    // answers has to write an empty string here to reach the next member.
    const char* removed = "";  // a file of the sample taken away before the run
    const char* typed = "";    // the answers at the terminal
  };
  const Case cases[] = {
      {"invalid code", "-sti a.sti", "xyz\n", "", "\n  Invalid option code\n",
       "E-Unexpected input in non-recovery mode"},
      // Storing the answers switches batch mode on: a wrong answer is not asked again.
      {"invalid code at the terminal after sif", "", "", "", "\n  Invalid option code\n",
       "E-Unexpected input in non-recovery mode", "", "sif\nsaved.sti\nxyz\ncmf\nsample.cmf\n"},
      {"answers run out", "-sti a.sti", "eaa\n", "", "END OF FILE", "E--END OF FILE DURING READ"},
      {"missing Command file", "-cmf nosuch.cmf", "", "", "  **UNABLE TO OPEN FILE 'nosuch.cmf'.",
       "E-Unable to open Command file"},
      {"LOG chosen on the command line", "-cmf run.cmf -log x.log", "", "log file = y.log ;\n",
       "  %% LOG file command invalid since a log file is already open..", "E-Log command invalid"},
      {"extra statement", "-cmf run.cmf", "", "xwrite C001 to file summary ;\n",
       "  %% Semantic error in Command file statement number 5 near\n"
       "       character number 8.\n  Unknown coefficient.\n",
       "E-Errors found in \"extra\" statements on Command file"},
      {"base data missing, with a LOG", "-cmf run.cmf -log x.log", "", "",
       "  **UNABLE TO OPEN FILE 'basedata.har'", "E-File not opened", "basedata.har"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("a.sti", c.sti);
    // With no added text, run.cmf is simply a copy of the sample. Both files are written for every
    // row, whether or not its arguments name them.
    dir.write("run.cmf", dir.read("sample.cmf") + c.cmf);
    // The test for an empty name is needed: joining an empty name to the path gives the folder
    // itself, and remove throws for a folder that is not empty. The removal comes after
    // write_sample, which would otherwise put the file back.
    if (*c.removed != '\0') std::filesystem::remove(dir.path() / c.removed);
    Outcome run = run_program(dir, c.args, c.typed);
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, c.line)) << run.out;
    EXPECT_TRUE(has(run.out, "   (" + std::string(c.error) + ")\n"));
    EXPECT_TRUE(has(run.out, "   (ERROR RETURN FROM ROUTINE: Main Program)\n"));
    // With a Command file on the command line no menu question may be asked, even when the run
    // fails.
    if (std::string(c.args).rfind("-cmf", 0) == 0) {
      EXPECT_FALSE(has(run.out, "Your selection >"));
    }
    // The LOG's result line, as the terminal's: once.
    if (dir.exists("x.log")) {
      EXPECT_EQ(count_of(dir.read("x.log"), kFailed), 1u) << dir.read("x.log");
    }
  }
}

TEST(SampleRun, LogStatementsOfTheCommandFile) {
  {
    ScratchDir dir;
    write_sample(dir);
    // "yes" gives no name, so the LOG is named after the Command file: run.cmf leads to run.log.
    dir.write("run.cmf", dir.read("sample.cmf") + "log file = yes ;\n");
    Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0);
    const std::vector<std::string> shown = lines_of(run.out);
    const std::vector<std::string> log = lines_of(dir.read("run.log"));
    ASSERT_GT(log.size(), 8u);
    EXPECT_EQ(log[1].rfind(" This VANTREX log file was created at ", 0), 0u);
    // The banner, every terminal line from the first but the last two (which
    // name the LOG file), and the trailer. The lines up to the one that names the LOG as it
    // opens are copied from the temporary LOG, each cut at 100 bytes (a name in the scratch
    // folder can be longer).
    ASSERT_EQ(log.size(), 6 + shown.size() - 2 + 1);
    // (The name stands on a line of its own when the line that names it would be too long.)
    const auto opened =
        std::ranges::find_if(shown, [](const std::string& line) { return has(line, "run.log'.)"); });
    ASSERT_NE(opened, shown.end());
    const auto copied = static_cast<std::size_t>(opened - shown.begin());
    for (std::size_t k = 0; k + 2 < shown.size(); ++k) {
      EXPECT_EQ(trimmed(log[6 + k]), trimmed(k <= copied ? first_bytes_of_letters(shown[k], 100) : shown[k])) << k;
    }
    EXPECT_EQ(log.back().rfind("  This run ended at ", 0), 0u);
    EXPECT_EQ(files_left(dir),
              (std::vector<std::string>{"basedata.har", "rudmoka.axs", "rudmoka.axt", "run.cmf",
                                        "run.log", "sample.cmf", "sample.dis", "summary.har",
                                        "zonetext.txt"}));
  }
  ScratchDir dir;
  write_sample(dir);
  // The CPU statement stands after the LOG statement on purpose: its echo is the first thing that
  // must go to the file and no longer to the terminal.
  dir.write("run.cmf", dir.read("sample.cmf") + "log only = quiet.log ;\nCPU = yes ;\n");
  Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 0);
  EXPECT_TRUE(has(run.out, "  (Writing output to log file only.)\n"));
  // From the LOG statement on, the terminal is silent up to the end of the run.
  EXPECT_FALSE(has(run.out, "(Reporting CPU times.)"));
  EXPECT_TRUE(has(dir.read("quiet.log"), "(Finished reading the command file.)"));
  EXPECT_TRUE(has(dir.read("quiet.log"), "  (Reporting CPU times.)\n"));
  EXPECT_TRUE(has(dir.read("quiet.log"), std::string(kGood) + "\n"));
}

TEST(SampleRun, LogStatementNeverDeletesAFileOfTheRun) {
  // The list mixes files the run reads, files it writes and other spellings of them. "<cmf>"
  // stands for the Command file's name without its ending, so "<cmf>.cmf" is run.cmf itself. Names
  // that differ only in capitals have to be refused as well.
  const char* names[] = {"basedata.har", "BaseData.har", "./run.cmf",  "<cmf>.cmf", "RUN.CMF",
                         "rudmoka.axs",  "RUDMOKA.AXT",  "sample.dis", "vxxx1.log"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The folder's path leaves room for the LOG's name made of it ("<cmf>", 80 bytes).
    ScratchDir dir(60);
    write_sample(dir);
    const std::string cmf = dir.read("sample.cmf") + "log file = " + name + " ;\n";
    dir.write("run.cmf", cmf);
    // The contents are read before the run, so that the checks below compare whole files and would
    // notice one that was emptied or rewritten.
    const std::string base = dir.read("basedata.har");
    const std::string axs = dir.read("rudmoka.axs");
    const std::string axt = dir.read("rudmoka.axt");
    Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(has(run.out, "cannot be opened as a new file:\n")) << run.out;
    EXPECT_EQ(dir.read("basedata.har"), base);
    EXPECT_EQ(dir.read("rudmoka.axs"), axs);
    EXPECT_EQ(dir.read("rudmoka.axt"), axt);
    EXPECT_EQ(dir.read("run.cmf"), cmf);
    // The display file is an output not yet made when the statement is refused, and the failed run
    // must not leave one behind.
    EXPECT_FALSE(dir.exists("sample.dis"));
  }
}

TEST(SampleRun, PassesInOrderWithTheirCpuLines) {
  for (const char* cpu : {"", "CPU = yes ;\n"}) {
    SCOPED_TRACE(cpu);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + cpu);
    Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    const std::size_t banner = run.out.find("+++++++++\n");
    const std::size_t prelim =
        run.out.find("  --->  Beginning the preliminary pass (aimed at sets and subsets).\n");
    const std::size_t subsets = run.out.find("'WARE' as a subset of 'INDUSTRY'");
    const std::size_t main_pass = run.out.find("  --->  Beginning the reads, formulas (etc).\n");
    const std::size_t end = run.out.find(std::string(kGood) + "\n");
    // find returns npos, the largest value, for a missing text. In this rising chain a missing
    // text cannot be less than the next position, so checking that the last one was found proves
    // that all of them were.
    EXPECT_LT(banner, prelim);
    EXPECT_LT(prelim, subsets);
    EXPECT_LT(subsets, main_pass);
    EXPECT_LT(main_pass, end);
    EXPECT_NE(end, std::string::npos);
    const bool asked = *cpu != '\0';
    // With the CPU statement there are two lines for this step and one total; without it there
    // must be none.
    EXPECT_EQ(count_of(run.out, " [CPU for reads, formulas etc is "), asked ? 2u : 0u);
    EXPECT_EQ(count_of(run.out, "  [Total CPU is "), asked ? 1u : 0u);
    // These work files have to be gone once the run has ended well.
    EXPECT_FALSE(dir.exists("vxxx1.exs"));
    EXPECT_FALSE(dir.exists("vxxx1.rdt"));
  }
}

TEST(SampleRun, DebugOption95ReportsMemoryAtTheStartAndAfterTheRunFiles) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", dir.read("sample.cmf") + "debug options = 95 ;\n");
  Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 0) << run.out;
  // Both memory reports share their wording up to "at the start" or "at the end", so the search
  // includes the line break and these words to tell them apart.
  const std::size_t start = run.out.find("of allocatable memory available\n  at the start.)");
  const std::size_t banner = run.out.find("  --->  Beginning the preliminary pass");
  const std::size_t files = run.out.find("(Inputs have been taken from the Command file");
  const std::size_t end = run.out.find("of allocatable memory available\n  at the end.)");
  EXPECT_LT(start, banner);
  EXPECT_LT(files, end);
  EXPECT_NE(end, std::string::npos);
}

TEST(SampleRun, DebugOption95ReportsWhatAnAddressSpaceLimitLeaves) {
  // AddressSanitizer reserves a huge range of addresses for itself, so a program built with it
  // cannot run under such a limit.
  SKIP_UNDER_ASAN();
  // 50000 KiB more room are 50 more of the report's Mb (1024000 bytes); both limits leave
  // less than the 200 Mb the probe stops at.
  const long long limits_kib[] = {100000, 150000};
  float reported[2] = {};
  for (int n = 0; n < 2; ++n) {
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + "debug options = 95 ;\n");
    // The last argument limits the address space of the program, in KiB.
    const Outcome run = run_program(dir, "-cmf run.cmf", "", limits_kib[n]);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::size_t at = run.out.find("(Are approx ");
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 12 characters long, so the number begins at at + 12, and stof stops
    // at the first character that does not belong to it. find gives the first match, which is the
    // report made at the start.
    reported[n] = std::stof(run.out.substr(at + 12));
  }
  // A value near 200 would mean that the probe stopped at its own ceiling and not at the limit,
  // and the difference below would then say nothing.
  EXPECT_LT(reported[1], 199.0f);
  // The difference is checked, not the values themselves: the room the program takes up for itself
  // is unknown but about the same in both runs, so it cancels out.
  EXPECT_NEAR(reported[1] - reported[0], 50.0f, 1.0f);
}
