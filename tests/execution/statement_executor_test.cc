// The executor's frame: which statements act in which pass, the faults of
// damaged statement records, and the checks made before values move.
#include "execution/statement_executor.h"

#include <gtest/gtest.h>

#include <climits>

#include "files/check_on_read.h"
#include "files/real_array_encoder.h"
#include "read_world.h"
#include "rudmoka/statement_adapters.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace readtest {
namespace {

using iotest::element_list_record;
using iotest::main_record;
using iotest::type_record;

// One line of the box shown for faults that a valid program should not produce; tests search the
// printed text for it to tell those from plain read errors.
const char* const kInternalBox = "A fatal error has occurred while running this program.";

// Goes in below the adapter, so the adapter's own checks and preparations do not take place, and
// an error leaves the trace of MQSCRS without that of SSSCRS.
void run_executor(ReadWorld& w) { MQSCRS(w.pass, w.units, w.files, w.t, w.results, w.errmes); }

// One row sets every switch that bears on whether a statement acts; active is the expected
// outcome, 1 or 0.
struct ActivityCase {
  const char* what;
  const char* igtype;
  int update_mode;
  int prelim;
  int pass;
  int subinterval;
  int first_step;
  char timing;
  char kept;
  const char* doig;
  int dowr;
  int displays;
  int all_steps;   // the all-steps write and display switches
  int statement_flag;
  int active;
};

// A read with timing y acts in the preliminary pass and pass 1, one with timing n waits for pass
// 2, and after the first step a read must be kept. A group switched off stops reads but not writes
// or displays. Plain writes need writes switched on and, past the first subinterval, the all-steps
// switch. An update write follows the write switch at flag 0, but at flag 1 a kept one acts even
// with writes off.
TEST(StatementActivity, EachKindActsInItsPasses) {
  const ActivityCase cases[] = {
      {"read, prelim, timing y", "rd", 0, 1, 0, 1, 1, 'y', 'n', "y", 1, 1, 0, 0, 1},
      {"read, prelim, timing n", "rd", 0, 1, 0, 1, 1, 'n', 'n', "y", 1, 1, 0, 0, 0},
      {"read, prelim, group n", "rd", 0, 1, 0, 1, 1, 'y', 'n', "n", 1, 1, 0, 0, 0},
      {"read, pass 1, timing y", "rd", 0, 0, 1, 1, 1, 'y', 'n', "y", 1, 1, 0, 0, 1},
      {"read, pass 1, timing n", "rd", 0, 0, 1, 1, 1, 'n', 'n', "y", 1, 1, 0, 0, 0},
      {"read, pass 2, timing n", "rd", 0, 0, 2, 1, 1, 'n', 'n', "y", 1, 1, 0, 0, 1},
      {"read, not first step, not kept", "rd", 0, 0, 1, 1, 0, 'y', 'n', "y", 1, 1, 0, 0, 0},
      {"read, not first step, kept", "rd", 0, 0, 2, 1, 0, 'y', 'y', "y", 1, 1, 0, 0, 1},
      {"read, pass 1, group n", "rd", 0, 0, 1, 1, 1, 'y', 'n', "n", 1, 1, 0, 0, 0},
      {"write, prelim", "wr", 0, 1, 0, 1, 1, 'y', 'n', "y", 1, 1, 1, 0, 0},
      {"write, first pass", "wr", 0, 0, 1, 1, 1, ' ', 'n', "n", 1, 1, 0, 0, 1},
      {"write, writes off", "wr", 0, 0, 1, 1, 1, ' ', 'n', "y", 0, 1, 0, 0, 0},
      {"write, later subinterval", "wr", 0, 0, 1, 2, 1, ' ', 'n', "y", 1, 1, 0, 0, 0},
      {"write, later subinterval, all steps", "wr", 0, 0, 1, 2, 1, ' ', 'n', "y", 1, 1, 1, 0, 1},
      {"update write, flag 0", "wr", 1, 0, 1, 2, 0, ' ', 'n', "y", 1, 1, 0, 0, 1},
      {"update write, flag 0, writes off", "wr", 1, 0, 1, 1, 1, ' ', 'y', "y", 0, 1, 0, 0, 0},
      {"update write, flag 1, kept", "wr", 1, 0, 1, 1, 1, ' ', 'y', "y", 0, 1, 0, 1, 1},
      {"update write, prelim", "wr", 1, 1, 0, 1, 1, ' ', 'y', "y", 1, 1, 0, 0, 0},
      {"display, first pass", "ds", 0, 0, 1, 1, 1, ' ', 'n', "n", 1, 1, 0, 0, 1},
      {"display, displays off", "ds", 0, 0, 1, 1, 1, ' ', 'n', "y", 1, 0, 0, 0, 0},
      {"display, not first step", "ds", 0, 0, 1, 1, 0, ' ', 'n', "y", 1, 1, 0, 0, 0},
      {"display, prelim", "ds", 0, 1, 0, 1, 1, ' ', 'n', "y", 1, 1, 1, 0, 0},
  };
  for (const ActivityCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    // The globals set further down, such as PRELIM and statement_active, belong to the run state,
    // so a state per case keeps one row from reaching the next.
    UseRunState use(state);
    ReadWorld w;
    iotest::Main m;
    m.cstp = 'x';  // moves nothing once active
    m.update_mode = c.update_mode;
    m.timing = c.timing;
    m.kept = c.kept;
    hatest::Records records = {type_record(c.igtype, 3), main_record(m)};
    // A write statement has one more record after the main record; here it needs nothing but the
    // tag.
    if (std::string(c.igtype) == "wr") records.push_back(iotest::kTag);
    w.statements(records);
    // The records carry statement number 3, whose group entry is at index 2.
    w.tables.DOIG[2] = c.doig;
    pass_control().PRELIM = c.prelim;
    w.pass.pass = c.pass;
    w.pass.subinterval = c.subinterval;
    w.pass.first_step = c.first_step;
    w.pass.DOWR = c.dowr;
    w.pass.do_displays = c.displays;
    w.pass.options.DWSCPY = w.pass.options.DWSALL = c.all_steps;
    w.pass.statement_flag = c.statement_flag;
    // Starts at the opposite of the expected value, so the check fails if the executor leaves the
    // flag alone.
    execution_state().statement_active = 1 - c.active;
    // Both numbers match file 1, the one the statement names; this test opens no data unit.
    w.files.LFNORD = 1;
    w.files.LFNOWR = 1;
    run_executor(w);
    EXPECT_EQ(execution_state().statement_active, c.active);
    EXPECT_FALSE(is_error(w.errmes)) << w.errmes;
    // The flag tells the kind of statement, not whether it acted: it is 1 for a write that stayed
    // idle too.
    EXPECT_EQ(w.results.write_flag, std::string(c.igtype) == "wr" ? 1 : 0);
  }
}

// The text is the final errmes, the lines must all be found in the printed text, and box says
// whether the internal-error box is expected.
struct RecordFault {
  const char* what;
  hatest::Records records;
  const char* text;
  std::vector<const char*> lines;
  bool box;
};

std::vector<RecordFault> record_faults() {
  iotest::Main m;
  iotest::Main ndim8 = m;
  // The encoder writes a true count of 8 and eight set numbers, so the record is well formed and
  // the number of arguments itself is what gets refused.
  ndim8.sets = {1, 1, 1, 1, 1, 1, 1, 1};
  iotest::Main set9 = m;
  set9.sets = {2, 9};
  iotest::Main part = m;
  part.actp = 'S';
  iotest::Main chosen = m;
  chosen.actp = 'c';
  iotest::Main bad_actp = m;
  bad_actp.actp = 'q';
  iotest::Main long_name = m;
  // One more than the 70 characters a long name can have.
  long_name.long_name_length = 71;
  std::vector<int> list61(61, 1);
  const std::string main = main_record(m);
  // Most numbers lie just past a limit: group 11 of 10, element 4 of the three in ZONE, subset 3
  // of two. The cut main record ends after 100 of its 161 bytes, inside the label. The overlong
  // list announces 61 entries, but its record stops after the tag, seven integers and 60 entries,
  // 272 bytes in all. In the last case the steps add up to 1 while the list has two entries.
  return {
      {"end of file on the type record", {}, "E--READ ERROR",
       {"  **STOP since end of file reached during",
        "    a read statement from unit number", "  **STOP since error during read from unit number"},
       false},
      {"end of file after the type record", {type_record("rd", 1)}, "E--READ ERROR",
       {"  **STOP since end of file reached during",
        "  **STOP since error during read from unit number"},
       false},
      {"main record cut short", {type_record("rd", 1), main.substr(0, 100)}, "E--READ ERROR",
       {"  **STOP since error during read from unit number"}, false},
      {"unknown kind", {type_record("xx", 1), main}, "E-Unexpected IGTYPE", {}, true},
      {"statement number 0", {type_record("rd", 0), main}, "E-Statement number out of range", {},
       true},
      {"statement number past the groups", {type_record("rd", 11), main},
       "E-Statement number out of range", {}, true},
      {"eight arguments", {type_record("rd", 1), main_record(ndim8)}, "E - MMIND problem", {}, true},
      {"argument set outside the table", {type_record("rd", 1), main_record(set9)},
       "E-Argument set out of range", {}, true},
      {"unknown ACTP", {type_record("rd", 1), main_record(bad_actp)}, "E-Unexpected ACTP", {}, true},
      {"long name too long", {type_record("wr", 1), main_record(long_name), iotest::kTag},
       "E-Long-name length out of range", {}, true},
      {"chosen element past the set", {type_record("rd", 1), main_record(chosen),
                                       iotest::choice_record({0, 4})},
       "E-Chosen position out of range", {}, true},
      {"a list longer than its record",
       {type_record("rd", 1), main_record(part),
        element_list_record({0, 0}, {2, 1}, {0, 61}, list61).substr(0, 4 + 7 * 4 + 60 * 4)},
       "E--READ ERROR", {"  **STOP since error during read from unit number"}, false},
      {"single element with steps", {type_record("rd", 1), main_record(part),
                                     element_list_record({1, 0}, {2, 1}, {1, 0}, {1})},
       "E-IEINT,NSSMAP error", {}, true},
      {"list entry outside the subsets", {type_record("rd", 1), main_record(part),
                                          element_list_record({0, 0}, {2, 3}, {0, 1}, {3})},
       "E-List entry out of range", {}, true},
      {"steps that do not add up", {type_record("rd", 1), main_record(part),
                                    element_list_record({0, 0}, {2, 3}, {0, 1}, {1, 1})},
       "E--TYPE: 1  POSITION: 123", {}, false},
  };
}

// Most rows give a whole type record first, so the fault is met at a later record and the earlier
// ones have already been taken in.
TEST(StatementRecords, DamagedRecordsAreReportedAndNothingRuns) {
  for (const RecordFault& c : record_faults()) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    ReadWorld w;
    w.statements(c.records);
    run_executor(w);
    EXPECT_EQ(trim_right(w.errmes), c.text);
    for (const char* line : c.lines) EXPECT_TRUE(w.shown(line)) << line << w.printed();
    // Compares both ways: a plain read error must not show the box, just as an internal fault must
    // show it.
    EXPECT_EQ(w.shown(kInternalBox), c.box);
    EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: MQSCRS)"));
    // A damaged statement must not have moved a single value of the coefficient.
    EXPECT_EQ(w.c6(), initial_c6());
  }
}

TEST(StatementExecutor, ChecksBeforeValuesMove) {
  // Each statement here is well formed as a record; it is refused for what it asks of the tables
  // and the memory.
  struct Case {
    const char* what;
    iotest::Main main;
    int set_size;  // ZONE's size, 0: as it is
    const char* text;
  };
  iotest::Main readno = iotest::Main{};
  readno.readno = 24;
  iotest::Main integer3 = iotest::Main{};
  integer3.cstp = 'i';
  integer3.sets = {2, 1, 1};
  iotest::Main huge = iotest::Main{};
  // Three arguments over ZONE at size 2000 make 8,000,000,000 values, well past the 2,147,483,647
  // that a signed 4-byte integer can hold.
  huge.sets = {1, 1, 1};
  const Case cases[] = {
      {"read number past the read list", readno, 0, "E-READNO out of range"},
      {"integer of three arguments", integer3, 0, "E-Int coeffs must have dim at most 2 here"},
      {"more values than a 4-byte count", huge, 2000, "E-Insufficient memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    ReadWorld w;
    w.data_array("ABCD", {{2, 'k', 0, 2}, {1, 'k', 0, 3}}, {1, 2, 3, 4, 5, 6});
    w.rewind_data();
    // Changed after the world has allocated its coefficients, so just the size the executor works
    // out from the tables becomes huge.
    if (c.set_size != 0) w.tables.SSZ[0] = c.set_size;
    w.statements({type_record("rd", 1), main_record(c.main)});
    std::string e = w.errmes;
    // The adapter is left out, so the real and integer pools are set up here, with room for 6
    // values each. A separate message string keeps their outcome out of w.errmes.
    ALLRCM("?", 6, e);
    ALLICM("?", 6, e);
    run_executor(w);
    EXPECT_EQ(trim_right(w.errmes), c.text) << w.printed();
    EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: MQSCRS)"));
    // The error is said where it is found, memory that fails too.
    EXPECT_TRUE(w.shown("(" + std::string(c.text) + ")")) << w.printed();
  }
}

// The kind, the update mode and the coefficient type are compared before memory is taken, so a
// refused statement leaves no pool behind to be released.
TEST(StatementAdapter, RefusesBeforeAnyPoolIsTouched) {
  struct Case {
    const char* what;
    const char* igtype;
    iotest::Main main;
    const char* text;
  };
  iotest::Main update = iotest::Main{};
  update.update_mode = 1;
  // HHIMPBUY is held as a real coefficient, so a record that calls it integer contradicts the
  // store.
  iotest::Main integer = iotest::Main{};
  integer.cstp = 'i';
  const Case cases[] = {
      {"unknown kind", "xy", iotest::Main{}, "E-Unexpected IGTYPE"},
      {"update-mode display", "ds", update, "E-Expect wr in UPDMOD"},
      {"integer record of a real coefficient", "rd", integer,
       "E-CSTP differs from the coefficient's type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    // A new state has no pool allocated, which the three checks at the end depend on.
    UseRunState use(state);
    ReadWorld w;
    w.statements({type_record(c.igtype, 1), main_record(c.main), iotest::kTag});
    SSSCRS("mq", 1, w.pass, w.units, w.files, w.t, w.results, w.errmes);
    EXPECT_EQ(trim_right(w.errmes), c.text);
    EXPECT_TRUE(w.shown(kInternalBox));
    EXPECT_TRUE(w.shown("(ERROR RETURN FROM ROUTINE: SSSCRS)"));
    EXPECT_FALSE(coefficient_pools().real_allocated);
    EXPECT_FALSE(coefficient_pools().integer_allocated);
    EXPECT_FALSE(update_pool().allocated);
  }
}

// The file holds a fitting array, so the values stay as they are because the statement was
// skipped, not because the read failed.
TEST(StatementAdapter, ASkippedReadLeavesTheCoefficientAlone) {
  ReadWorld w;
  w.data_array("ABCD", {{2, 'k', 0, 2}, {1, 'k', 0, 3}}, {1, 2, 3, 4, 5, 6});
  w.rewind_data();
  iotest::Main m;
  m.actp = 'c';
  // Switches off the group of statement 1, which keeps a read from acting even in pass 1 with
  // timing y.
  w.tables.DOIG[0] = "n";
  // The choice record is present although the statement will not act, as the main record with ACTP
  // 'c' calls for one.
  w.statements({type_record("rd", 1), main_record(m), iotest::choice_record({0, 1})});
  SSSCRS("mq", 1, w.pass, w.units, w.files, w.t, w.results, w.errmes);
  EXPECT_FALSE(is_error(w.errmes)) << w.errmes;
  EXPECT_EQ(execution_state().statement_active, 0);
  EXPECT_EQ(w.c6(), initial_c6());
  EXPECT_FALSE(w.shown("Reading"));
}

}  // namespace
}  // namespace readtest

namespace readtest {
namespace {

// HHIMPBUY kept on the coefficient work file at record 3.
struct WorkFileCase {
  const char* what;
  // The room needed is that of the whole coefficient, 2 x 3 = 6 values, even though the part has
  // just two; 5 is one short.
  int room;  // DRCOW
  // The caller decides which of two messages reports the same lack of room.
  const char* caller;
  const char* text;
};

// The values on the work file are brought in, the part is laid over them and the whole goes back,
// so positions outside the part keep what the file held.
TEST(WorkFileReads, APartIsReadOverTheValuesOnTheFile) {
  const WorkFileCase cases[] = {
      {"part over a subset chain", 6, "mq", ""},
      {"work store too small, model path", 5, "mq", "E-DRCOW error"},
      {"work store too small, extra path", 5, "fx", "E-Parameter value problem"},
  };
  for (const WorkFileCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunState state;
    UseRunState use(state);
    ReadWorld w;
    w.data_array("ABCD", {{2, 'k', 0, 2}, {4, 'k', 0, 1}}, {7, 8});
    w.rewind_data();
    w.units.work_file = retest::open_new(w.env, "cwk.dir", UnitForm::kDirectUnformatted, 140);
    const Sizes7 n{2, 3, 1, 1, 1, 1, 1};
    const Sizes7 ones{1, 1, 1, 1, 1, 1, 1};
    std::string e = w.errmes;
    // Puts 101 to 106 on the work file at record 3, the place that cspos names in the main record
    // below.
    WR7RM(w.units.work_file, "dir", " ", 3, n, initial_c6(), ones, n, 40, e);
    // Sets the room of the work store, which is what the three cases vary.
    ALLCOW("p", c.room, e);
    ASSERT_FALSE(is_error(e));
    iotest::Main m;
    m.actp = 'S';
    m.work_file = 1;
    m.cspos = 3;
    w.statements({type_record("rd", 1), main_record(m),
                  element_list_record({0, 0}, {2, 4}, {0, 2}, {2, 1})});
    w.pass.caller = c.caller;
    // The same limit as in the WR7RM call above, so that the executor and the test agree on how
    // the values are split over records.
    w.pass.direct_record_limit = 40;
    run_executor(w);
    EXPECT_EQ(trim_right(w.errmes), c.text) << w.printed();
    std::vector<float> back(6, 0.0f);
    // Reads from the file, not from memory, so the test sees what was really stored.
    R7RDC(w.units.work_file, 3, n, back, ones, n, e);
    // ONE is the single element z3, so the 7 and 8 land in positions 5 and 6.
    const std::vector<float> after = {101, 102, 103, 104, 7, 8};
    // After a refusal the file must still hold its first values.
    EXPECT_EQ(back, std::string(c.text).empty() ? after : initial_c6());
  }
}

}  // namespace
}  // namespace readtest
