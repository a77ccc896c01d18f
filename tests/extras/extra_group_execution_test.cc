/*
 * Checks that MQDEAC refuses a group it cannot carry out and reports the refusal as a fatal
 * internal error. Each case writes at most one lead record to a fresh scratch file, rewinds it and
 * passes the unit on in an ExtraGroupContext, with small tables against which one value of the
 * case is wrong. The outcome is read from errmes and from the terminal text.
 */
#include "extras/extra_group_execution.h"

#include <gtest/gtest.h>

#include "extras/extra_file_records.h"

#include "files/prompted_open.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {


}  // namespace

TEST(ExtraGroupExecution, RefusalsAreInternalErrors) {
  struct Case {
    const char* name;
    int low_memory;
    const char* actp;
    std::string lead;
    const char* error;
  };
  const Case cases[] = {
      {"low memory", 1, "ss", subset_lead(1, 'n', 1, ' '), "E-Cannot work when LOWMEM is true"},
      {"unexpected group code", 0, "st", "", "E-Unexpected ACTP"},
      {"unexpected small-set type", 0, "ss", subset_lead(1, 'x', 1, ' '), "E-Unexpected SETTP"},
      {"subset beyond the table", 0, "ss", subset_lead(3, 'n', 1, ' '),
       "E-Subset record out of range"},
      {"small set beyond the table", 0, "ss", subset_lead(1, 'n', 5, ' '),
       "E-Subset record out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    ScratchDir dir;
    set_default_run_settings();
    std::string errmes(70, ' ');
    ModelTables t;
    t.MMNSS = 2;
    t.NUMST = 2;
    // Two subsets and two sets fix the limits: a lead naming subset 3 or small set 5 falls outside
    // them, while subset 1 with small set 1 is in range.
    t.SSZ = {3, 2};
    t.SSMPST = {1, 4, 6};
    ElementTable elements;
    int lfnord = 0;
    ReadUnit read{0, {}, {}, lfnord, 1, 0};
    int unit = 0;
    int opened = 0;
    VXUNIT("new", unit, errmes);
    OPFLPN(unit, "hand.exs", "new", "unformatted", opened, errmes);
    // The wrong group code must be refused even with the file left empty, so that case needs no
    // record.
    if (!c.lead.empty()) unit_write_record(unit, c.lead);
    unit_rewind(unit);
    DataFileWords files;
    const ReadLists reads;
    ExtraGroupContext run{unit, c.low_memory, 0, t, elements, read, files, reads, {}};
    std::string last = "??";
    int item = -4;
    MQDEAC(run, c.actp, last, item, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    const std::string text = env.terminal.text();
    EXPECT_NE(text.find("A fatal error has occurred"), std::string::npos);
    EXPECT_NE(text.find("(ERROR RETURN FROM ROUTINE: MQDEAC)"), std::string::npos);
  }
}
