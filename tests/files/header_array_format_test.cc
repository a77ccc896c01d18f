/*
 * Checks CKHLN, which tests a header and delivers a long name of 70 characters, and RDR2HA, which
 * reads one descriptor record and leaves the unit at the record after it. The outcome is in
 * errmes: blank, an E- text for a failure or, from CKHLN, a W- text when the name was delivered
 * but cut. The failure cases compare the tag and also look for the routine's name in the printed
 * trace, which the tag does not give.
 */
#include "files/header_array_format.h"

#include <gtest/gtest.h>

#include <array>

#include "run/units/unit_io.h"
#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

TEST(Ckhln, RefusesBadHeadersAndOutputLengths) {
  struct Case {
    const char* name;
    std::string header;
    std::size_t out_length;
    std::string want_error;
    std::string want_line;
  };
  // A header must have exactly 4 characters and not be all blank, and the output must have room
  // for exactly 70, so 69 is refused although the name given here is short.
  const Case cases[] = {
      {"three characters", "ABC", 70, "E-UNEXPECTED HEADER LENGTH", "   header 'ABC' has 3 characters."},
      {"five characters", "ABCDE", 70, "E-UNEXPECTED HEADER LENGTH",
       "   header 'ABCDE' has 5 characters."},
      {"all blank", "    ", 70, "E-INVALID HEADER", "   This is not a valid header."},
      {"long name out of 69", "ABCD", 69, "E-UNEXPECTED LONG NAME LENGTH",
       "   long name NDNAME has 69 characters."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    std::string out(c.out_length, ' ');
    std::string errmes = errmes70();
    CKHLN(c.header, "name", out, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want_error);
    EXPECT_NE(env.printed().find(c.want_line), std::string::npos) << env.printed();
    // The routine name takes six columns in the trace, so the five letters of CKHLN are followed
    // by a blank before the bracket.
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: CKHLN )"), std::string::npos);
  }
}

TEST(Ckhln, LongNamesOf70PassAndLongerOnesAreCutWithAWarning) {
  HaEnv env;
  const std::string seventy(70, 'n');
  std::string out(70, '?');
  std::string errmes = errmes70();
  CKHLN("ABCD", seventy, out, errmes);
  EXPECT_EQ(out, seventy);
  EXPECT_TRUE(is_blank(errmes));
  EXPECT_TRUE(env.env.terminal.lines.empty());

  // The output still holds 70 letters n from the call before, so the comparison also shows that
  // the rest is overwritten with blanks.
  CKHLN("ABCD", "short", out, errmes);
  EXPECT_EQ(out, pad_text("short", 70));

  // One character too many is a warning and not an error: the first 70 are delivered, one warning
  // is counted and no error return is printed.
  CKHLN("ABCD", seventy + "X", out, errmes);
  EXPECT_EQ(out, seventy);
  EXPECT_EQ(trimmed_text(errmes), "W-Long name truncated");
  EXPECT_EQ(env.warnings(), 1);
  const std::string printed = env.printed();
  EXPECT_NE(printed.find("%%WARNING **"), std::string::npos) << printed;
  EXPECT_NE(printed.find("   long name has 71 characters."), std::string::npos);
  EXPECT_NE(printed.find("   '" + seventy + "'."), std::string::npos);
  EXPECT_NE(printed.find("  ** END OF WARNING **"), std::string::npos);
  EXPECT_EQ(printed.find("ERROR RETURN"), std::string::npos);

  // A letter that the 70th column would split is left out whole.
  errmes = errmes70();
  // 69 letters and one letter of two bytes make 71 bytes. A cut at 70 would keep half of the last
  // letter, so the name ends after 69 and a blank fills the column.
  CKHLN("ABCD", std::string(69, 'n') + "\xc3\xa9", out, errmes);
  EXPECT_EQ(out, std::string(69, 'n') + " ");
  EXPECT_EQ(trimmed_text(errmes), "W-Long name truncated");
}

// Receives what RDR2HA reads. The strings are created at full length because the routine checks
// the room it is given: a type of 3 characters, a long name of 69 or space for 2 sizes is refused
// in the last test below.
struct Descriptor {
  std::string type = "  ";
  std::string storage = "    ";
  std::string longname = std::string(70, ' ');
  std::array<int, 7> dims{};
  int ndim = 0;
};

TEST(Rdr2ha, ReadsSoundDescriptorsAndLeavesTheFileAfterThem) {
  HaEnv env;
  const int unit = env.open_records(
      "a.har", {descriptor("1C", "strings", {12, 40}), descriptor("RE", "real", {2, 3, 1, 1, 1, 1, 1}),
                strings(1, 0, {})});
  Descriptor d;
  std::string errmes = errmes70();
  RDR2HA(unit, d.type, d.storage, 7, d.ndim, d.dims, d.longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(d.type, "1C");
  EXPECT_EQ(d.storage, "FULL");
  EXPECT_EQ(d.longname, pad_text("strings", 70));
  EXPECT_EQ(d.ndim, 2);
  EXPECT_EQ(d.dims[0], 12);
  EXPECT_EQ(d.dims[1], 40);
  // Continues with the second record, where the first call left the unit. Its seven sizes are the
  // most that the limit of 7 in the call lets through.
  RDR2HA(unit, d.type, d.storage, 7, d.ndim, d.dims, d.longname, errmes);
  EXPECT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(d.type, "RE");
  EXPECT_EQ(d.ndim, 7);
  EXPECT_EQ(next_record(unit), strings(1, 0, {}));
}

TEST(Rdr2ha, DamagedDescriptorsFailWithTheirTags) {
  std::string nonblank = descriptor("1C", "x", {3, 4});
  nonblank[0] = 'Z';
  struct Case {
    const char* name;
    std::string record;
    std::string want;
  };
  // The eight sizes of the RL case are one more than the 7 passed below. The last case keeps just
  // 88 bytes, so the record ends before the sizes it declares, and that is reported as a read
  // error and not with a position.
  const Case cases[] = {
      {"no dimensions", descriptor("2I", "x", {}), "E--TYPE: 3  POSITION: 105"},
      {"more dimensions than the caller takes", descriptor("RL", "x", {1, 1, 1, 1, 1, 1, 1, 1}),
       "E--TYPE: 3  POSITION: 110"},
      {"leading text not blank", nonblank, "E--TYPE: 3  POSITION: 120"},
      {"1C with three sizes", descriptor("1C", "x", {3, 4, 5}), "E--TYPE: 3  POSITION: 230"},
      {"1C with negative count", descriptor("1C", "x", {-1, 4}), "E--TYPE: 3  POSITION: 240"},
      {"1C with length 0", descriptor("1C", "x", {3, 0}), "E--TYPE: 3  POSITION: 250"},
      {"2R with one size", descriptor("2R", "x", {3}), "E--TYPE: 3  POSITION: 330"},
      {"2I with negative rows", descriptor("2I", "x", {-3, 4}), "E--TYPE: 3  POSITION: 340"},
      {"2I with negative columns", descriptor("2I", "x", {3, -4}), "E--TYPE: 3  POSITION: 350"},
      {"unknown type", descriptor("3R", "x", {3, 4}), "E-UNEXPECTED DATA TYPE"},
      {"RE not FULL", descriptor("RE", "x", {1, 1, 1, 1, 1, 1, 1}, "SPSE"),
       "E-UNEXPECTED STORAGE METHOD"},
      {"2I not FULL", descriptor("2I", "x", {1, 1}, "SPSE"), "E-UNEXPECTED STORAGE METHOD"},
      {"record cut inside the sizes", descriptor("2I", "x", {3, 4}).substr(0, 88),
       "E--READ ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HaEnv env;
    const int unit = env.open_records("d.har", {c.record});
    Descriptor d;
    std::string errmes = errmes70();
    RDR2HA(unit, d.type, d.storage, 7, d.ndim, d.dims, d.longname, errmes);
    EXPECT_EQ(trimmed_text(errmes), c.want);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: RDR2HA)"), std::string::npos);
  }
}

TEST(Rdr2ha, EndOfFileAndWrongArgumentLengths) {
  HaEnv env;
  const int unit = env.open_records("e.har", {});
  Descriptor d;
  std::string errmes = errmes70();
  RDR2HA(unit, d.type, d.storage, 7, d.ndim, d.dims, d.longname, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E--END OF FILE DURING READ");
  EXPECT_NE(env.printed().find("  ** END OF FILE reached during"), std::string::npos);

  std::string type3(3, ' ');
  errmes = errmes70();
  // The file is empty, so a wrong argument has to be noticed before the read: otherwise these
  // calls would report the end of the file, as the first one did.
  RDR2HA(unit, type3, d.storage, 7, d.ndim, d.dims, d.longname, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED DATA TYPE LENGTH");
  std::string name69(69, ' ');
  errmes = errmes70();
  RDR2HA(unit, d.type, d.storage, 7, d.ndim, d.dims, name69, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED LONG NAME LENGTH");
  std::array<int, 2> two{};
  errmes = errmes70();
  RDR2HA(unit, d.type, d.storage, 7, d.ndim, two, d.longname, errmes);
  EXPECT_EQ(trimmed_text(errmes), "E-UNEXPECTED DIMENSIONS ARGUMENT") << "room for 2 sizes, not 7";
  // The first calls have already printed this trace line, so the match includes the line after it,
  // with the tag of this call.
  EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: RDR2HA)\n   (E-UNEXPECTED DIMENSIONS ARGUMENT)\n"),
            std::string::npos)
      << env.printed();
}

}  // namespace
}  // namespace hatest
