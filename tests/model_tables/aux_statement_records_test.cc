// The head records of the Auxiliary Statement file and the peeks at its
// statement groups, in both record framings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "model_tables/aux_record_peeks.h"
#include "model_tables/aux_statement_heads.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/aux_file_edits.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

using axedit::Records;

// The tests take the sample statement file as a list of records in memory, damage or extend it,
// write it to disk and open it on a unit through RecordsFixture. MQRAXS then reads the head
// records, or one of MQR3TI, MQRSTI and MQRSSI peeks at a group record. Results are judged by
// errmes, by the terminal text and, for the peeks, by which record the next read returns. The
// framing used for writing must also be the one used for opening, which is why the fixture does
// both.
const RecordFraming kFramings[] = {RecordFraming::kOstry, RecordFraming::kKavenor};

const char* framing_name(RecordFraming f) {
  return f == RecordFraming::kOstry ? "Ostry" : "Kavenor";
}

// Gives the four bytes of V, lowest first: 30 becomes 1E 00 00 00. The shift works on the unsigned
// value so that -1 yields four FF bytes.
std::string i4(std::int32_t v) {
  std::string s(4, '\0');
  for (int k = 0; k < 4; ++k) s[k] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
  return s;
}

// Sets integer FIELD (from 1, after the tag) of RECORD.
void set_field(std::string& record, int field, std::int32_t value) {
  // Bytes 0 to 3 are the tag, so field 1 starts at byte 4 and field 5 covers bytes 20 to 23. Four
  // bytes replace four, which keeps the record length.
  record.replace(static_cast<std::size_t>(4 * field), 4, i4(value));
}

struct RecordsFixture {
  // The members env and dir are constructed before this body runs, so the settings are made with
  // the test terminal and the scratch directory already in place.
  RecordsFixture() { set_default_run_settings(); }
  // Writes RECORDS in FRAMING and opens them for reading in that framing.
  int open(const Records& records, RecordFraming framing) {
    axedit::write_records("m.axs", records, framing);
    int unit = 0;
    std::string errmes(70, ' ');
    VXUNIT("new", unit, errmes);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    spec.framing = framing;
    // The function returns a value, which rules out ASSERT_EQ here; a failed open is recorded and
    // the test goes on.
    EXPECT_EQ(unit_open(unit, "m.axs", spec), 0);
    return unit;
  }
  std::string out() const { return env.terminal.text(); }
  RunEnvForTest env;
  ScratchDir dir;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(AuxHeadRecords, VersionMissingOrOtherIsIncompatible) {
  struct Case {
    const char* name;
    bool drop_marker;
    int version;
  };
  // The first row takes the marker away and leaves the number at 30; the second keeps the marker
  // and changes the number. Both must end in the same message.
  for (const Case& c : {Case{"no XSVN", true, 30}, Case{"version 29", false, 29}}) {
    SCOPED_TRACE(c.name);
    RecordsFixture fx;
    Records records = axedit::statement_records();
    const int at = axedit::find_record(records, "XSVN");
    set_field(records[at + 1], 1, c.version);
    // The marker and its data record go together. The version was set first, while at + 1 still
    // pointed to that record.
    if (c.drop_marker) records.erase(records.begin() + at, records.begin() + at + 2);
    AuxHeadRecords heads;
    std::string errmes(70, ' ');
    MQRAXS(fx.open(records, RecordFraming::kOstry), kAuxStatementVersion, heads, errmes);
    EXPECT_EQ(trim_right(errmes), "E-Incompatible Auxiliary files");
    EXPECT_TRUE(has(fx.out(),
                    "  %% This AXS/FXS file must have been written by an old version of MERIX.\n"
                    "    It is not compatible with the program you are running.\n"
                    "  \n  You need to rerun the current version of MERIX first.\n"))
        << fx.out();
  }
}

TEST(AuxHeadRecords, NegativeCountsStopBeforeAnythingIsSized) {
  struct Case {
    const char* marker;
    // Counted from the marker, so 1 is the record directly behind it.
    int record;  // data record after the marker
    int field;
    const char* named;
  };
  // Each row makes a single count negative. For "BPNF", 2, 5 the second record after the marker
  // gets -1 in bytes 20 to 23, and the message must name NUMST.
  const Case cases[] = {
      {"BENF", 1, 2, "count NUMEL"},     {"BENF", 3, 1, "count NUMIG"},
      {"BENF", 3, 2, "count CSRIG length"}, {"BPNF", 2, 1, "count NUMCS"},
      {"BPNF", 2, 5, "count NUMST"},     {"BPNF", 2, 12, "count argument-list length"},
      {"BPNF", 2, 14, "count NUMTR"},    {"BPNF", 3, 3, "count write count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    RecordsFixture fx;
    Records records = axedit::statement_records();
    // The rest of the sample stays as it was, so the count named in the output can be traced to
    // this one field.
    set_field(records[axedit::find_record(records, c.marker) + c.record], c.field, -1);
    AuxHeadRecords heads;
    std::string errmes(70, ' ');
    MQRAXS(fx.open(records, RecordFraming::kOstry), kAuxStatementVersion, heads, errmes);
    EXPECT_EQ(trim_right(errmes), "E-Damaged Auxiliary files");
    EXPECT_TRUE(has(fx.out(), std::string("  %% The Auxiliary files are damaged: ") + c.named +
                                  ".\n"))
        << fx.out();
  }
}

TEST(AuxHeadRecords, CutRecordsAndAnEarlyEndInBothFramings) {
  for (RecordFraming framing : kFramings) {
    SCOPED_TRACE(framing_name(framing));
    {
      RecordsFixture fx;
      Records records = axedit::statement_records();
      // Of the 30 bytes kept, 4 are the tag; the other 26 hold six whole integers and two bytes of
      // a seventh, so the read runs short inside the record.
      records[axedit::find_record(records, "BPNF") + 2].resize(30);  // 14 integers cut to 6
      AuxHeadRecords heads;
      std::string errmes(70, ' ');
      // The unit number is kept because the expected message contains it.
      const int unit = fx.open(records, framing);
      MQRAXS(unit, kAuxStatementVersion, heads, errmes);
      EXPECT_EQ(trim_right(errmes), "E--READ ERROR");
      EXPECT_TRUE(has(fx.out(), "  **STOP since error during read from unit number " +
                                    std::to_string(unit) + "."));
      EXPECT_TRUE(has(fx.out(), "(ERROR RETURN FROM ROUTINE: MQRAXS)"));
    }
    {
      RecordsFixture fx;
      Records records = axedit::statement_records();
      // Keeps the marker and three of its five data records. The file then ends between two
      // records, which must be reported as end of file and not as a read error.
      records.resize(static_cast<std::size_t>(axedit::find_record(records, "BPNF") + 4));
      AuxHeadRecords heads;
      std::string errmes(70, ' ');
      const int unit = fx.open(records, framing);
      MQRAXS(unit, kAuxStatementVersion, heads, errmes);
      EXPECT_EQ(trim_right(errmes), "E--END OF FILE DURING READ");
      EXPECT_TRUE(has(fx.out(), "  **STOP since end of file reached during\n"
                                "     a read statement from unit number " +
                                    std::to_string(unit) + ".\n"))
          << fx.out();
    }
  }
}

TEST(AuxHeadRecords, HeadGroupsMayStandInAnyOrder) {
  RecordsFixture fx;
  Records records = axedit::statement_records();
  // Move "BPNF" and its five records in front of "XSVN".
  const int at = axedit::find_record(records, "BPNF");
  // The six records are copied before the erase, which would otherwise destroy them and shift what
  // follows.
  Records bpnf(records.begin() + at, records.begin() + at + 6);
  records.erase(records.begin() + at, records.begin() + at + 6);
  records.insert(records.begin(), bpnf.begin(), bpnf.end());
  AuxHeadRecords heads;
  std::string errmes(70, ' ');
  MQRAXS(fx.open(records, RecordFraming::kOstry), kAuxStatementVersion, heads, errmes);
  EXPECT_FALSE(is_error(errmes)) << fx.out();
  // These counts come from both groups and equal those of the sample in its usual order, so moving
  // a group must not lose or reset what another one delivered.
  EXPECT_EQ(heads.NUMST(), 20);
  EXPECT_EQ(heads.NUMIG(), 221);
  EXPECT_EQ(heads.display_total_read, 2);
  EXPECT_EQ(heads.NUMWR_read, 25);
  EXPECT_EQ(heads.DOWR_read, 1);
}

TEST(AuxRecordPeeks, PeeksLeaveTheFileWhereItWas) {
  Records records = axedit::statement_records();
  const int bcbc = axedit::find_record(records, "BCBC");
  // Finds the nth record after "BCBC" whose bytes 4 and 5 are CODE, or gives -1. The size test
  // comes first because compare throws on a record shorter than the offset, and seen rises only
  // when the code matches.
  auto group_code = [&](const std::string& code, int nth) {
    for (int k = bcbc + 1, seen = 0; k < static_cast<int>(records.size()); ++k) {
      if (records[k].size() >= 6 && records[k].compare(4, 2, code) == 0 && ++seen == nth) return k;
    }
    return -1;
  };
  // A write of a set mapping: the group code "wm" and a mapping record before the item record.
  const int write = group_code("wr", 1);
  // The records are copied into a list of their own, since a vector cannot insert a range of its
  // own elements into itself.
  Records wm = {records[write], "    mapping", records[write + 1]};
  // Only the two code letters change, so the peek must return the same remaining fields as for the
  // plain write: 25, s, 0, r.
  wm[0].replace(4, 2, "wm");
  records.insert(records.end(), wm.begin(), wm.end());
  // Three records were appended, so the first of them, the group code record, is at size - 3.
  const int mapping = static_cast<int>(records.size()) - 3;
  // The lead record of an extra subset group: subset 3, type 'n', small set 2, kind 'C'.
  records.push_back("    " + i4(3) + "n" + i4(2) + "C");
  const int lead = static_cast<int>(records.size()) - 1;
  // Gives the variant that does not go back a record to find at lead + 1.
  records.push_back("    after");

  struct Case {
    const char* name;
    int at;      // records passed over before the peek
    int next;    // the record read after it
    char which;  // '3' MQR3TI, 'm' / 'f' MQRSTI 'mq' / 'fx', 's' / 'S' MQRSSI with / without going back
    std::string fields;
  };
  const int set = group_code("st", 1);
  // Where at and next are equal, the peek must restore the position. The two set rows start one
  // record apart, caller "mq" on the group code record and caller "fx" on the one behind it, yet
  // both must deliver the same fields.
  const Case cases[] = {
      {"read", group_code("rd", 1), group_code("rd", 1), '3', "rd 1 s 0 r n"},
      {"write", write, write, '3', "wr 25 s 0 r  "},
      {"display", group_code("ds", 1), group_code("ds", 1), '3', "ds 49 s 0 r  "},
      {"write of a mapping", mapping, mapping, '3', "wm 25 s 0 r  "},
      {"set, caller mq", set, set, 'm', "1 0 -1 -1"},
      {"set, caller fx", set + 1, set + 1, 'f', "1 0 -1 -1"},
      {"subset lead, going back", lead, lead, 's', "3 n 2 C"},
      {"subset lead, staying", lead, lead + 1, 'S', "3 n 2 C"},
  };
  for (RecordFraming framing : kFramings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(framing_name(framing)) + ", " + c.name);
      RecordsFixture fx;
      const int unit = fx.open(records, framing);
      // Moves past the records in front of the case's start, so record number c.at is the next one
      // to be read.
      for (int k = 0; k < c.at; ++k) ASSERT_EQ(unit_skip_record(unit), 0);
      std::string errmes(70, ' ');
      std::string fields;
      if (c.which == '3') {
        std::string type(2, ' ');
        int coefficient = 0;
        int update = 0;
        char actp = ' ';
        char cstp = ' ';
        char last = ' ';
        MQR3TI(unit, type, coefficient, actp, update, cstp, last, errmes);
        // A blank last letter still gets its separator, which is why expected texts such as "wr 25
        // s 0 r  " end in two blanks.
        fields = type + " " + std::to_string(coefficient) + " " + actp + " " +
                 std::to_string(update) + " " + cstp + " " + last;
      } else if (c.which == 'm' || c.which == 'f') {
        // All four start at 0, so the 1 and the two -1 values expected must have been set by the
        // call.
        int number = 0, size = 0, start = 0, end = 0;
        MQRSTI(c.which == 'm' ? "mq" : "fx", unit, number, size, start, end, errmes);
        fields = std::to_string(number) + " " + std::to_string(size) + " " +
                 std::to_string(start) + " " + std::to_string(end);
      } else {
        int subset = 0, small = 0;
        char type = ' ', kind = ' ';
        // The second argument selects going back (1) or staying behind the record (0), the one
        // difference between the two subset rows.
        MQRSSI(unit, c.which == 's' ? 1 : 0, subset, type, small, kind, errmes);
        fields = std::to_string(subset) + " " + type + " " + std::to_string(small) + " " + kind;
      }
      EXPECT_FALSE(is_error(errmes)) << fx.out();
      EXPECT_EQ(fields, c.fields);
      std::string record;
      ASSERT_EQ(unit_read_record(unit, record), 0);
      // Comparing the content of the next record reveals the position, whichever framing the unit
      // uses.
      EXPECT_EQ(record, records[c.next]);
    }
  }
}

TEST(AuxRecordPeeks, ASetPeekOnAnotherGroupIsAnInternalError) {
  RecordsFixture fx;
  Records records = axedit::statement_records();
  // The search begins behind "BCBC" so that a head record with the same two letters cannot be
  // taken for a subset group.
  int subset = axedit::find_record(records, "BCBC") + 1;
  while (records[subset].size() < 6 || records[subset].compare(4, 2, "ss") != 0) ++subset;
  const int unit = fx.open(records, RecordFraming::kOstry);
  for (int k = 0; k < subset; ++k) ASSERT_EQ(unit_skip_record(unit), 0);
  std::string errmes(70, ' ');
  int number = 0, size = 0, start = 0, end = 0;
  // The unit stands on a subset group, code "ss", where a set group is required. The outputs are
  // not checked afterwards, just the error and the position.
  MQRSTI("mq", unit, number, size, start, end, errmes);
  EXPECT_EQ(trim_right(errmes), "E-Expected ST");
  EXPECT_TRUE(has(fx.out(), "A fatal error has occurred"));
  // No going back: the next record is the one after the group code record.
  std::string next;
  ASSERT_EQ(unit_read_record(unit, next), 0);
  EXPECT_EQ(next, records[subset + 1]);
}
