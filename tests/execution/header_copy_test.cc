// Copying one array between Header Array files: every data type arrives
// record for record as it stood on the from-file, found whatever the letter
// case of the header asked for; arrays that cannot be copied leave the
// target untouched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "execution/header_copy.h"
#include "files/character_matrix_put.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "files/real_array_put.h"
#include "modules/module_state.h"
#include "modules/storage_allocation.h"
#include "support/run_settings.h"

namespace {

using hatest::Records;

// Gives each test its own Header Array environment and error text. The cases of a test share both,
// because they run in a loop on one fixture. A case therefore has to blank errmes itself, and copy
// numbers its files to keep the cases apart.
class HeaderCopy : public ::testing::Test {
 protected:
  HeaderCopy() {
    // Settings and work arrays are global state that outlives a test. Both are put back here so
    // that no test depends on what ran before it.
    set_default_run_settings();
    module_state().work_arrays = WorkArrays{};
  }

  // Writes one array to a new from-file, copies HEADER to a new file and
  // returns both files' records.
  std::pair<Records, Records> copy(const std::function<void(int)>& write,
                                   const std::string& header) {
    // The counter goes up here and is used again for the target, so the first call makes from1.har
    // and to1.har and the second from2.har and to2.har.
    const int from = ha.create("from" + std::to_string(++files_) + ".har");
    write(from);
    // Checked before the copy so that a failed write is not mistaken for a failure of VXTRHD,
    // which reports through the same errmes.
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    const int to = ha.create("to" + std::to_string(files_) + ".har");
    // Writing leaves the unit after its last record, while the copy has to read from the first.
    unit_rewind(from);
    VXTRHD(header, from, to, errmes);
    return {hatest::records_of(from), hatest::records_of(to)};
  }

  hatest::HaEnv ha;
  std::string errmes = errmes70();
  int files_ = 0;
};

// The header is written as "ABCD" but asked for as "abcd". Since all records must be equal, the
// target has to carry the header as stored, not as asked for.
TEST_F(HeaderCopy, EveryTypeArrivesAsItStood) {
  const std::vector<std::string> strings = {"alpha", "beta ", "gamma"};
  const std::vector<int> ints = {1, 2, 3, 4, 5, 6};
  const std::vector<float> reals = {1.5f, -2.0f, 0.25f, 8.0f, 0.0f, 3.0f};
  const std::vector<std::string> stel = {"north       ", "south       ", "food        ",
                                         "mfg         ", "svc         "};
  struct Case {
    std::string name;
    std::function<void(int, std::string&)> write;
  };
  const Case cases[] = {
      {"1C", [&](int u, std::string& e) { PUTCV(u, "ABCD", strings, 3, 1, 3, 5, "Names", e); }},
      {"2I", [&](int u, std::string& e) { PUTIV(u, "ABCD", ints, 6, 1, 2, 3, "Counts", e); }},
      {"2R", [&](int u, std::string& e) { PUTRV(u, "ABCD", reals, 6, 1, 3, 2, "Matrix", e); }},
      {"RE with 'k', 'e' and 'u' dimensions",
       [&](int u, std::string& e) {
         // These four lists have one entry per dimension, in the same order: the first dimension
         // is 'k', the second 'e' and the third 'u'. The sizes 2, 1 and 3 use up the six reals.
         const std::vector<std::string> sets = {"REG         ", "COM         ", "THIRD       "};
         const std::vector<std::string> status = {"k", "e", "u"};
         const std::vector<int> elnums = {0, 2, 0};
         const std::vector<int> elad = {1, 4, 0};
         PUT7RE(u, "ABCD", reals, {2, 1, 3, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1},
                {2, 1, 3, 1, 1, 1, 1}, 1, 1, 3, "VALUES      ", 1, 3, sets, status, elnums, elad,
                5, stel, "Labelled values", 30000, 1, e);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    const auto [from, to] = copy([&](int u) { c.write(u, errmes); }, "abcd");
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    EXPECT_EQ(to, from);
  }
}

// Here the target gets the header in the letter case of the request, unlike the types in the test
// above. That is why the first record is checked separately from the rest.
TEST_F(HeaderCopy, PlainRealArrayTakesTheHeaderAsAsked) {
  struct Case {
    const char* name;
    std::vector<float> reals;
    Sizes7 declared, sizes;
  };
  // An array with a size 0 holds no value, whatever its other sizes: it is
  // copied from a work array of one value.
  const Case cases[] = {
      {"three values", {1.0f, 2.0f, 3.0f}, {3, 1, 1, 1, 1, 1, 1}, {3, 1, 1, 1, 1, 1, 1}},
      {"a size 0", {0.0f}, {1, 1000, 3, 1, 1, 1, 1}, {0, 1000, 3, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    const auto [from, to] = copy(
        [&](int u) {
          PUT7R(u, "ABCD", c.reals, c.declared, {1, 1, 1, 1, 1, 1, 1}, c.sizes, "Plain", 30000, 0, errmes);
        },
        "abcd");
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    // Has to stop the test on a mismatch, because the lines below take the first record and step
    // past it.
    ASSERT_EQ(to.size(), from.size());
    EXPECT_EQ(to.front(), "abcd");
    EXPECT_EQ(Records(to.begin() + 1, to.end()), Records(from.begin() + 1, from.end()));
  }
}

// Each array is written without error and is refused only by the copy. The target must then hold
// no record at all, so a refusal may not come after the header has been written.
TEST_F(HeaderCopy, ArraysThatCannotBeCopiedLeaveTheTargetEmpty) {
  const std::vector<std::string> long_strings(2, std::string(1025, 'x'));
  struct Case {
    std::string name;
    std::function<void(int)> write;
    std::string error;
    std::string printed;
  };
  const Case cases[] = {
      {"strings of length 1025",
       [&](int u) { PUTCV(u, "LONG", long_strings, 2, 1, 2, 1025, "Long", errmes); },
       "E-Cannot handle strings of length 1025",
       "%% This routine cannot handle strings of length 1025."},
      {"another data type",
       [&](int u) {
         // The records are put together by hand to get a data type, "3X", that the copy does not
         // know.
         unit_write_record(u, hatest::header("LONG"));
         unit_write_record(u, hatest::descriptor("3X", "Odd", {1, 1}));
       },
       "E-UNEXPECTED DATA TYPE", "(ERROR RETURN FROM ROUTINE: RDR2HA)"},
      {"a header missing", [&](int u) { unit_write_record(u, hatest::header("OTHR")); },
       "E-header \"long\" not found", "unable to find header \"long\""},
      {"no memory for the element names",
       [&](int u) {
         // The array is written before the allocation failure is set up, so the writer is not
         // affected and the failure falls within the copy. The first request succeeds and the
         // second fails.
         PUT7RE(u, "LONG", std::vector<float>{1.0f, 2.0f}, {2, 1, 1, 1, 1, 1, 1},
                {1, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 1}, 1, 1, 1, "VALUES      ", 1, 7,
                std::vector<std::string>(7, "REG         "), std::vector<std::string>(7, "k"),
                std::vector<int>(7, 0), std::vector<int>(7, 1), 2,
                std::vector<std::string>{"north       ", "south       "}, "Labelled", 30000, 1,
                errmes);
         // The work array of the values is granted, the list of their names is not.
         fail_allocation_after(1);
       },
       "E-Insufficient memory", "   (E-Insufficient memory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errmes = errmes70();
    // The request is in small letters again, and the message for the missing header quotes it that
    // way.
    const auto [from, to] = copy(c.write, "long");
    EXPECT_EQ(std::string(trim_right(errmes)), c.error);
    EXPECT_TRUE(to.empty());
    EXPECT_NE(ha.printed().find(c.printed), std::string::npos) << ha.printed();
    EXPECT_NE(ha.printed().find("(ERROR RETURN FROM ROUTINE: VXTRHD)"), std::string::npos);
    // Drops whatever a failed copy left in the work arrays, so the next case starts without them.
    module_state().work_arrays = WorkArrays{};
    // Turns the forced failure off again. It is global, so it would otherwise reach the next case
    // or a later test.
    fail_allocation_after(-1);
  }
}

}  // namespace
