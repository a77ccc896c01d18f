/*
 * Exercises the switching of one unit between logical files, the check that a slot holds a name,
 * and the finish of a new Header Array file. The switch tests write their files record by record,
 * then call MQCOFL through a small class that keeps the unit, the number of the open file and the
 * status letters from one call to the next, so a later call starts from what the earlier one left.
 * The finish is reached both by switching away from a written file and by calling CLNWHF directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "execution/new_file_finish.h"
#include "modules/storage_allocation.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "logical_files/file_switch.h"
#include "run/state/run_state.h"
#include "support/run_settings.h"
#include "support/test_units.h"

namespace hatest {
namespace {

// Three logical files, slot 1 named; the write unit's finisher installed.
class SwitchWorld {
 public:
  SwitchWorld() {
    set_default_run_settings();
    // MQCOFL reaches the finisher through a hook in the run state, so it has to be installed
    // before a written Header Array file is left.
    install_new_file_finisher();
    std::string errmes;
    VXUNIT("new", unit, errmes);
  }

  void file(int lfno, const std::string& name, const Records& records) {
    AFN[lfno - 1] = chars(name, 128);
    const int u = env.create(name);
    for (const auto& r : records) unit_write_record(u, r);
    // Closed here so that the file is complete and on no unit when MQCOFL comes to open it.
    unit_close(u, true);
  }

  // Returns the error text of this call alone, as errmes starts blank each time. OPEN_FORM
  // describes the file being left, not the one being opened: 'h' there is what takes a written
  // file through the Header Array finisher.
  std::string switch_to(int lfno, char type, char form, const std::string& open_form = " ",
                        int reclen = 0) {
    std::string errmes = errmes70();
    MQCOFL(AFN[lfno - 1], unit, open_file, open_form, type, form, lfno, 1, 3, AFS, reclen, errmes);
    return trimmed_text(errmes);
  }

  HaEnv env;
  // Three rows of nine slots make 27 entries. Slot 1 of the three rows comes first, so row LFNO is
  // at index LFNO - 1.
  std::vector<std::string> AFN = std::vector<std::string>(27, std::string(128, ' '));
  std::vector<std::string> AFS = std::vector<std::string>(27, "n");
  int unit = 0;
  int open_file = 0;
};

// One whole array in three records. The header comes first, so it is what the next read gives
// after a file is opened at its start.
Records array(const std::string& h) {
  return {header(h), descriptor("1C", "names", {1, 2}), strings(1, 1, {"ab"})};
}

TEST(FileSwitch, ReadingAnotherFileClosesTheOneOpenOnTheUnit) {
  SwitchWorld w;
  w.file(1, "one.har", array("ONE1"));
  w.file(2, "two.har", array("TWO1"));
  EXPECT_EQ(w.switch_to(1, 'r', 'h'), "");
  EXPECT_EQ(w.switch_to(2, 'r', 'h'), "");
  EXPECT_EQ(w.open_file, 2);
  // Leaving a file sets its letter to 'k', while the file now on the unit has the letter of its
  // use, 'r' or 'w'.
  EXPECT_EQ(w.AFS[0], "k");
  EXPECT_EQ(w.AFS[1], "r");
  EXPECT_EQ(next_record(w.unit), "TWO1");
}

TEST(FileSwitch, WritingGoesAfterTheLastRecordAndFinishesTheFileWhenSwitched) {
  SwitchWorld w;
  Records both = array("AAAA");
  const Records more = array("BBBB");
  both.insert(both.end(), more.begin(), more.end());
  w.file(1, "out.har", both);
  w.file(2, "next.har", array("CCCC"));
  EXPECT_EQ(w.switch_to(1, 'w', 'h'), "");
  // This record must land after the BBBB array. Had opening for writing emptied the file, aaaa
  // would be its only header and no duplicate could be reported below.
  EXPECT_EQ(unit_write_record(w.unit, "aaaa"), kIoOk);
  EXPECT_EQ(w.AFS[0], "w");
  w.env.env.terminal.clear();
  // Switching away finishes out.har: its headers AAAA, BBBB and aaaa hold a duplicate.
  char policy = 'w';
  char seen = 'n';
  std::string errmes;
  // With 'w' the duplicate is only a warning, so the switch goes on and file 2 is opened.
  VXDPHS('s', policy, seen, 0, errmes);
  EXPECT_EQ(w.switch_to(2, 'w', 'h', "h"), "W-Duplicate headers");
  EXPECT_NE(w.env.printed().find("Headers above are on file 'out.har'"), std::string::npos)
      << w.env.printed();
  EXPECT_EQ(w.AFS[0], "k");
  EXPECT_EQ(w.open_file, 2);
  EXPECT_EQ(w.env.dir.read("out.har").empty(), false);
}

TEST(FileSwitch, TextFilesKeepTheirRecordLength) {
  SwitchWorld w;
  w.env.dir.write("z.txt", "line one\n");
  w.AFN[0] = chars("z.txt", 128);
  EXPECT_EQ(w.switch_to(1, 'w', 't', " ", 133), "");
  EXPECT_EQ(unit_write_line(w.unit, std::string(133, 'x')), kIoOk);
  // Switches from the file to itself, now for reading. The first line is still "line one", so the
  // long line was added after it and reading starts again from the top.
  EXPECT_EQ(w.switch_to(1, 'r', 't', " ", 0), "");
  std::string line;
  EXPECT_EQ(unit_read_line(w.unit, kTestLineKept, line), kIoOk);
  EXPECT_EQ(line, "line one");
}

TEST(FileSwitch, RefusesWhatItCannotDo) {
  struct Case {
    const char* name;
    char type, form;
    std::string error;
  };
  const Case cases[] = {
      {"another type", 'x', 'h', "E-Unexpected type"},
      {"another form", 'r', 'g', "E-Unexpected form"},
      {"a file that is not there", 'r', 'h', "E-New file not opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SwitchWorld w;
    // Row 3 has a name but no file. The first two cases still report the type or the form, which
    // shows that these are checked before the open is tried.
    w.AFN[2] = chars("missing.har", 128);
    EXPECT_EQ(w.switch_to(3, c.type, c.form), c.error);
    EXPECT_EQ(w.open_file, 0);
  }
  SwitchWorld w;
  w.file(1, "one.har", array("ONE1"));
  // Takes away the hook that the constructor installed. The first switch still works because no
  // written file is being left; the second leaves file 1 and so needs the finisher, even though it
  // returns to the same file.
  run_state().hooks.finish_new_header_file = nullptr;
  EXPECT_EQ(w.switch_to(1, 'w', 'h'), "");
  EXPECT_EQ(w.switch_to(1, 'w', 'h', "h"), "E-Header Array finisher not installed");
}

TEST(FileSwitch, ASlotMustHoldAName) {
  struct Case {
    const char* name;
    int row, slot;
    std::string error;
  };
  const Case cases[] = {
      {"named", 1, 1, ""},
      {"slot 0", 1, 0, "E-ARG2 problem"},
      {"slot 10", 1, 10, "E-ARG2 problem"},
      {"row 4 of 3", 4, 1, "E-ARG1 problem"},
      {"blank name", 2, 1, "E-AFN problem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    // Index 1 is row 2, slot 1, the only blank name, so the other failing cases must fail on their
    // numbers: rows run from 1 to 3 and slots from 1 to 9.
    std::vector<std::string> AFN(27, std::string(128, 'n'));
    AFN[1] = std::string(128, ' ');
    std::string errmes = errmes70();
    MQCFN(3, AFN, c.row, c.slot, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    if (c.row == 2) {
      EXPECT_NE(env.terminal.text().find("[AFN(2,1) is blank.]"), std::string::npos);
    }
  }
}

TEST(NewFileFinish, DuplicateHeadersUnderEachSetting) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    char policy;
    std::string action;
    std::string error;
    bool kept;
    std::string line;
  };
  // Headers that differ only in case count as duplicates. 'd' deletes the file and gives an error,
  // 'k' gives the error but keeps the file, and 'w' keeps it with a warning. An exact repeat under
  // 'i' still gives a warning, and "KEEP" shows that the action may be in capitals. When the
  // action is "delete", duplicates are neither reported nor an error.
  const Case cases[] = {
      {"deleted by default", {"ABCD", "abcd"}, 'd', "keep", "E-Duplicate headers", false,
       "This new Header Array file deleted because of the above errors."},
      {"kept despite them", {"ABCD", "abcd"}, 'k', "keep", "E-Duplicate headers", true,
       "This new Header Array file kept despite the above errors."},
      {"a warning only", {"ABCD", "abcd"}, 'w', "keep", "W-Duplicate headers", true,
       "new.har'.)"},
      {"an exact repeat", {"ABCD", "ABCD"}, 'i', "KEEP", "W-Duplicate headers", true,
       "%%WARNING.   This Header Array file contains two or more"},
      {"no duplicates", {"ABCD", "EFGH"}, 'd', "keep", "", true, ""},
      {"an empty file", {}, 'd', "keep", "", true, ""},
      {"deleted when asked", {"ABCD", "abcd"}, 'd', "delete", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    char policy = c.policy;
    char seen = 'n';
    std::string errmes = errmes70();
    // CLNWHF has no argument for the policy, so the setting must be stored before the call.
    VXDPHS('s', policy, seen, 0, errmes);
    const int unit = env.create("new.har");
    for (const auto& h : c.headers) {
      for (const auto& r : array(h)) unit_write_record(unit, r);
    }
    CLNWHF(unit, c.action, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.error);
    EXPECT_EQ(env.dir.exists("new.har"), c.kept);
    EXPECT_FALSE(unit_connected(unit));
    // Searching for an empty text would always succeed, so these cases ask instead that nothing at
    // all was printed.
    if (c.line.empty()) {
      EXPECT_EQ(env.printed(), "");
    } else {
      EXPECT_NE(env.printed().find(c.line), std::string::npos) << env.printed();
    }
  }
}

// The list of a new file's headers that finds no room fails the finish for want of memory,
// which is said where it is found.
TEST(NewFileFinish, NoRoomForItsHeaderListIsSaidAsMemory) {
  HaEnv env;
  std::string errmes = errmes70();
  const int unit = env.create("new.har");
  for (const auto& r : array("ABCD")) unit_write_record(unit, r);
  // Set only after the records are written, so that the allocation that fails is one made by
  // CLNWHF; the -1 below turns the failure off before the checks allocate anything.
  fail_allocation_after(0);
  CLNWHF(unit, "keep", errmes);
  fail_allocation_after(-1);
  EXPECT_EQ(trimmed_text(errmes), "E-Insufficient memory");
  EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: CLNWHF)\n   (E-Insufficient memory)"),
            std::string::npos)
      << env.printed();
}

}  // namespace
}  // namespace hatest
