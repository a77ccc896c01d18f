/*
 * Drives run_extra_groups over hand-made extra statement files and checks which runner gets each
 * group, when subsets get room in the subset map, and how damaged files end the run. The records
 * go through file_of to a scratch unit, and a Recorder stands in for the real runners, noting
 * group codes and skipping records. Tables, subset map and pass control are globals, so
 * small_tables resets them before each run or pair of passes. The Recorder needs the file's unit
 * before the loop calls it, or its skips would go to the wrong unit.
 */
#include "extras/extra_group_loop.h"

#include <gtest/gtest.h>

#include "extras/extra_file_records.h"

#include "files/prompted_open.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// A hand-made extra statement file holding RECORDS, rewound.
ExtraStatementFile file_of(const std::vector<std::string>& records) {
  ExtraStatementFile exs;
  std::string errmes(70, ' ');
  VXUNIT("new", exs.unit, errmes);
  OPFLPN(exs.unit, "hand.exs", "new", "unformatted", exs.opened, errmes);
  for (const std::string& r : records) unit_write_record(exs.unit, r);
  // Marks the file as holding groups; with 0 here the loop returns without reading, as the test of
  // the unwritten file shows.
  exs.records_written = 1;
  EXPECT_EQ(errmes, std::string(70, ' '));
  return exs;
}


// Runners that note each group they are handed and read past its records.
struct Recorder {
  std::vector<std::string> seen;
  int unit = 0;
  ExtraGroupRunners runners() {
    // The runners capture this Recorder by pointer, so it must outlive the loop's run. Each one
    // must consume exactly its group's records, or the loop would take a data record for the next
    // group head.
    return {[this](const std::string& actp, std::string&) {
              seen.push_back(actp);
              // The loop looks at the lead record itself for the map room, yet the runner still
              // finds it unread, so a subset group costs two skips here and the others one.
              if (actp == "ss") unit_skip_record(unit);  // the lead record
              unit_skip_record(unit);
            },
            [this](std::string&) {
              seen.push_back("3t");
              unit_skip_record(unit);
            },
            [this](std::string&) {
              seen.push_back("st");
              unit_skip_record(unit);
            }};
  }
};

// Tables with two sets (sizes 3 and 0) and two subsets, the map holding 5 entries.
ModelTables& small_tables() {
  std::string errmes(70, ' ');
  model_tables() = ModelTables{};
  ALLST("p", 2, errmes);
  ALLSS("p", 2, errmes);
  ModelTables& t = model_tables();
  t.NUMST = 2;
  t.SSZ[0] = 3;
  t.SSZ[1] = 0;
  subset_map() = SubsetMap{};
  ALLSSM("p", 1, errmes);
  // Five entries count as used, so the first subset given room must start at 6.
  pass_control().NSSMP = 5;
  return t;
}

struct Env {
  RunEnvForTest env;
  ScratchDir dir;
  Env() { set_default_run_settings(); }
};

}  // namespace

TEST(ExtraGroupLoop, GroupsGoToTheirRunnersInFileOrderWithMapRoomInThePreliminaryPass) {
  Env e;
  ModelTables& t = small_tables();
  const std::vector<std::string> records = {
      "    st", "set record",
      "    ss", subset_lead(1, 'n', 1, ' '), "subset record",
      "    tr", "transfer record",
      "    ss", subset_lead(2, 'n', 2, 'C'), "subset record",
      "    ss", subset_lead(2, 'i', 1, ' '), "subset record",
      "    3t", "write record",
      "    dn"};
  const ExtraStatementFile exs = file_of(records);
  // Both passes use one file and expect the same groups, so the loop has to start from the first
  // record by itself. The second pass also shows that no room is added again: the map figures must
  // stay as the first left them.
  for (int prelim : {1, 0}) {
    SCOPED_TRACE(prelim);
    Recorder rec;
    rec.unit = exs.unit;
    // Starts as the opposite of the expected result, so the check fails if the loop never sets it.
    bool raised = true;
    std::string errmes(70, ' ');
    run_extra_groups(exs, prelim, t, rec.runners(), raised, errmes);
    EXPECT_EQ(errmes, std::string(70, ' '));
    EXPECT_FALSE(raised);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"st", "ss", "tr", "ss", "ss", "3t"}));
    // Room only in the preliminary pass: subset 1 after the 5 used entries,
    // subset 2 (empty small set) after it with room for one entry; the
    // intertemporal subset gets none.
    EXPECT_EQ(t.SSMPST[0], 6);
    EXPECT_EQ(t.SSMPST[1], 9);
    // Subset 1 takes the 3 elements of its small set, 5 + 3 = 8. Subset 2 then starts at 9, but
    // its empty set adds nothing to the used count.
    EXPECT_EQ(pass_control().NSSMP, 8);
    EXPECT_GE(subset_map().DSSMP, 9);
  }
}

TEST(ExtraGroupLoop, NothingIsReadWhenNoGroupWasWritten) {
  Env e;
  ModelTables& t = small_tables();
  // An unknown code would raise an error if it were read, so a clean return proves the file was
  // not touched.
  ExtraStatementFile exs = file_of({"    zz"});
  exs.records_written = 0;
  Recorder rec;
  bool raised = true;
  std::string errmes(70, ' ');
  e.env.terminal.clear();
  run_extra_groups(exs, 1, t, rec.runners(), raised, errmes);
  EXPECT_EQ(errmes, std::string(70, ' '));
  EXPECT_TRUE(rec.seen.empty());
  EXPECT_TRUE(e.env.terminal.lines.empty());
}

TEST(ExtraGroupLoop, DamagedFilesStopWithTheirMessages) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    const char* error;
    std::vector<std::string> message;
  };
  // A group head is four blanks and a two-letter code. The first case ends without the "dn" head,
  // which gives end of file; "    d" is one byte short of a head, which gives a read error
  // instead.
  const Case cases[] = {
      {"no end record", {"    st", "set"}, "E-END OF FILE DURING READ",
       {"  ", "  **STOP since end of file reached during",
        "   a read statement from the extra statement file."}},
      {"group head cut short", {"    d"}, "E-READ ERROR",
       {"  ", "  **STOP since error during read from extra  statement file."}},
      {"unknown group code", {"    zz"}, "E-Unexpected ACTP on extra (EXS) file", {}},
      {"subset out of range", {"    ss", subset_lead(3, 'n', 1, ' ')},
       "E-Subset record out of range on extra (EXS) file", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env e;
    ModelTables& t = small_tables();
    const ExtraStatementFile exs = file_of(c.records);
    Recorder rec;
    rec.unit = exs.unit;
    bool raised = false;
    std::string errmes(70, ' ');
    e.env.terminal.clear();
    run_extra_groups(exs, 1, t, rec.runners(), raised, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    EXPECT_TRUE(raised);
    const std::vector<std::string>& lines = e.env.terminal.lines;
    // Cases without message lines of their own are reported through the general fatal error text.
    if (c.message.empty()) {
      EXPECT_NE(e.env.terminal.text().find("A fatal error has occurred"), std::string::npos);
    } else {
      ASSERT_GE(lines.size(), c.message.size());
      EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.message.size()),
                c.message);
    }
  }
}
