// The routines of the translator's own model-file reading: each reports that
// it should not be called here and fails; MRCVMS ends the run the normal way.
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "support/command_text.h"
#include "scanner/error_reports.h"
#include "run/state/run_control_store.h"
#include "run/story/run_end.h"
#include "support/run_settings.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "run/text/text_primitives.h"
#include "scanner/tokenizer.h"
#include "scanner/translator_only.h"

namespace {

const std::string kNotHere = "E-Routine should not be called";

}  // namespace

TEST(TranslatorOnly, EachReportsAndFails) {
  struct Case {
    std::string name;  // six characters, as the trace line shows it
    std::function<void(std::string&)> call;
  };
  // Only the MRTTK9 case uses these cells, and its lambda holds them by reference, so the vector
  // has to outlive the loop that makes the calls.
  std::vector<std::string> cells(4, "    ");
  const Case cases[] = {
      {"MRSSE ", [](std::string& e) { MRSSE(1, 2, e); }},
      {"MRSME ", [](std::string& e) { MRSME(1, 2, e); }},
      {"MRSGNL",
       [](std::string& e) {
         int line = 0;
         int eof = 0;
         int length = 0;
         std::string text(80, ' ');
         MRSGNL(line, 0, eof, text, length, e);
       }},
      {"MRSESC", [](std::string& e) { MRSESC(e); }},
      {"MRSGSC", [](std::string& e) { MRSGSC(e); }},
      {"MRTTK9",
       [&cells](std::string& e) {
         int ncells = 0;
         MRTTK9(0, 4, "MMX", cells, 1, "st", 1, " ", ncells, e);
       }},
      {"MRSAOR", [](std::string& e) { MRSAOR(e); }},
      {"MRSCVI", [](std::string& e) { MRSCVI(e); }},
      {"MRTMO ", [](std::string& e) { MRTMO(e); }},
      {"MRCDFA", [](std::string& e) { MRCDFA(e); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The terminal belongs to this object, so each case has its own and the checks by index from
    // lines[0] on do not see what an earlier case printed.
    RunEnvForTest env;
    std::string errmes = errmes70();
    c.call(errmes);
    EXPECT_EQ(trim_right(errmes), kNotHere);
    const std::vector<std::string>& lines = env.terminal.lines;
    // An ASSERT, because the checks below index up to lines[4] and step back four from the end;
    // with fewer lines they would read outside the vector. A failure here leaves the whole test,
    // so the remaining cases are not run.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "  ");
    // The message shows the name without its padding while the trace line keeps all six
    // characters: "MRSSE " gives 'MRSSE' here and "MRSSE )" in the trace.
    EXPECT_EQ(lines[1], "  Subroutine '" + std::string(trim_right(c.name)) +
                            "' should not be called in this setting.");
    EXPECT_EQ(lines[4], kBoxLine);  // after the blank line and the frame of the box
    std::vector<std::string> want = raised_in("VXNCAL", kNotHere);
    want.push_back("   (ERROR RETURN FROM ROUTINE: " + c.name + ")");
    // The last four lines can only match if raised_in gives three, with the routine's own trace
    // line as the fourth.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()), want);
  }
}

// Enters through the scanner routines instead of calling the failing ones directly, so the trace
// also has to show the error passed up through each caller: for the token case MRSGNL, then
// MRSGNC, then MRSNT2.
TEST(TranslatorOnly, ReachedFromTheScannerOutsideExtrasMode) {
  struct Case {
    const char* name;
    std::function<void(const StatementStore&, std::string&)> call;
    std::vector<std::string> traces;  // after VXNCAL's, innermost first
  };
  const Case cases[] = {
      {"syntax report",
       [](const StatementStore& s, std::string& e) { MRSSE2(0, 6, 1, s, false, e); },
       {"MRSSE ", "MRSSE2"}},
      {"semantic report",
       [](const StatementStore& s, std::string& e) { MRSME2(0, 6, 1, s, false, e); },
       {"MRSME ", "MRSME2"}},
      {"a token of a model-file line",
       [](const StatementStore& s, std::string& e) {
         char type = ' ';
         int pos = 0;
         int length = 0;
         std::string text(80, ' ');
         // RDCPOS is held in the shared scanner state and is no argument of MRSNT2, so the case
         // sets it itself before the call.
         scanner_state().current.RDCPOS = 0;
         MRSNT2(0, type, pos, text, length, 1, s, 10, false, e);
       },
       {"MRSGNL", "MRSGNC", "MRSNT2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store = store_of("xset abc ;", env.terminal);
    start_extra_statements();
    std::string errmes = errmes70();
    c.call(store, errmes);
    EXPECT_EQ(trim_right(errmes), kNotHere);
    std::vector<std::string> want = raised_in("VXNCAL", kNotHere);
    for (const std::string& name : c.traces) {
      want.push_back("   (ERROR RETURN FROM ROUTINE: " + name + ")");
    }
    const std::vector<std::string>& lines = env.terminal.lines;
    ASSERT_GE(lines.size(), want.size());
    // The number of trace lines differs by case, so the tail is measured by want. The size is cast
    // to a signed type because it is subtracted from an iterator.
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(want.size()),
                                       lines.end()),
              want);
    // The failure is told through ERRMES and the trace; the statement's own flag is still expected
    // to be 1.
    EXPECT_EQ(extra_statement_words().statement_ok, 1);
  }
}

TEST(TranslatorOnly, ConversionRoutineEndsTheRunWithExitCodeOne) {
  ScratchDir dir;
  RunEnvForTest env;
  set_default_run_settings();
  // Neither value the run is expected to give: if MRCVMS returned without throwing RunEnd, the
  // code would stay -1 and the check for 1 would fail.
  int code = -1;
  std::string final_text;
  try {
    MRCVMS("r", 3);
  } catch (const RunEnd& end) {
    code = end.exit_code;
    final_text = end.errmes;
  }
  EXPECT_EQ(code, 1);
  EXPECT_EQ(trim_right(final_text), kNotHere);
  EXPECT_TRUE(holds_line(env.terminal.lines,
                         "  Subroutine 'MRCVMS' should not be called in this setting."));
  // The end of the run ran: VXSTOP set its stopping flag.
  int stopping = 0;
  VXISTP(stopping);
  EXPECT_EQ(stopping, 1);
}
