/*
 * Checks the real-array writers by comparing the records they leave on a unit with records encoded
 * independently by the tests. Expected files are described as lists of blocks, from which a helper
 * derives ranges, values and counts of records to come. Sequential and direct-access forms are
 * covered, and several tests read the result back to show that writer and readers agree. Refusals
 * must leave the file empty. The last test raises a stop signal and checks that writing and
 * reading both end at a block boundary.
 */
#include "files/real_array_put.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "files/check_on_read.h"
#include "files/ha_test_files.h"
#include "run/text/io_status.h"
#include "files/real_array_blocks.h"
#include "files/real_array_encoder.h"
#include "run/state/run_state.h"
#include "run/stop_signals.h"
#include "run/text/stops_said.h"
#include "run/units/unit_io.h"

namespace {

using hatest::Records;
using retest::S7;

// Both corners are inclusive 1-based indices within the written array. An upper corner of 0
// describes a block without values.
struct Block {
  S7 lo, hi;
};

// The records of an RL array of sizes N whose data blocks are BLOCKS.
Records rl_records(const S7& n, const std::vector<Block>& blocks) {
  // Every block takes a range record and a value record, and the dimension record counts itself,
  // so two blocks give 5. The count then falls by one with each record: 4 and 3 for the first
  // block, 2 and 1 for the second. The last record of an array therefore always carries 1.
  Records r = {hatest::header("ABCD"),
               hatest::descriptor("RL", "values", {n.begin(), n.end()})};
  const int nrec = 1 + 2 * static_cast<int>(blocks.size());
  r.push_back(retest::dims(nrec, n));
  int to_come = nrec;
  for (const Block& b : blocks) {
    r.push_back(retest::range(--to_come, b.lo, b.hi));
    r.push_back(retest::values(--to_come, retest::block_of(n, b.lo, b.hi)));
  }
  return r;
}

// Cuts the second dimension for each index of the third and keeps the first whole. With size 100
// and piece 79 the cuts are 1 to 79 and 80 to 100, where the minimum stops the second from running
// to 158. Three indices of dimension 3 give six blocks.
std::vector<Block> pieces_of_second(const S7& n, int piece) {
  std::vector<Block> blocks;
  for (int k3 = 1; k3 <= n[2]; ++k3) {
    for (int a = 1; a <= n[1]; a += piece) {
      blocks.push_back({{1, a, k3, 1, 1, 1, 1}, {n[0], std::min(a + piece - 1, n[1]), k3, 1, 1, 1, 1}});
    }
  }
  return blocks;
}

TEST(RealArrayWriter, DataBlocksFollowTheCuttingRule) {
  struct Case {
    std::string name;
    S7 n;
    std::vector<Block> blocks;
  };
  const S7 big{10, 10, 10, 2, 1, 1, 9};
  // The limit of 8000 must also leave room for what a record holds besides values. 10x20x30 is
  // 6000 values and fits whole. In 100x100x3 a piece of 80 columns would be exactly 8000 values,
  // so 79 is the largest. In the seven-dimensional case one index of dimension 7 takes 2000
  // values, so three fit and four do not. An array without values needs no cut, however long its
  // first dimension.
  const std::vector<Case> cases = {
      {"whole array in one block", {10, 20, 30, 1, 1, 1, 1},
       {{{1, 1, 1, 1, 1, 1, 1}, {10, 20, 30, 1, 1, 1, 1}}}},
      {"second dimension cut into 79 and 21", {100, 100, 3, 1, 1, 1, 1},
       pieces_of_second({100, 100, 3, 1, 1, 1, 1}, 79)},
      {"seventh dimension cut into threes", big,
       {{{1, 1, 1, 1, 1, 1, 1}, {10, 10, 10, 2, 1, 1, 3}},
        {{1, 1, 1, 1, 1, 1, 4}, {10, 10, 10, 2, 1, 1, 6}},
        {{1, 1, 1, 1, 1, 1, 7}, {10, 10, 10, 2, 1, 1, 9}}}},
      {"small matrix", {3, 4, 1, 1, 1, 1, 1}, {{{1, 1, 1, 1, 1, 1, 1}, {3, 4, 1, 1, 1, 1, 1}}}},
      // A size 0 behind a leading size above the limit: one empty block.
      {"empty behind a long first dimension", {9000, 0, 1, 1, 1, 1, 1},
       {{{1, 1, 1, 1, 1, 1, 1}, {9000, 0, 1, 1, 1, 1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.create("a.har");
    const std::vector<float> array = retest::counting_array(c.n);
    const S7 ones{1, 1, 1, 1, 1, 1, 1};
    std::string errmes = hatest::errmes70();
    PUT7R(unit, "ABCD", array, c.n, ones, c.n, "values", 8000, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    const Records want = rl_records(c.n, c.blocks);
    const Records got = hatest::records_of(unit);
    // This has to stop the case on a mismatch, since the loop below indexes got by the length of
    // want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t r = 0; r < want.size(); ++r) EXPECT_EQ(got[r], want[r]) << "record " << r;

    // The readers take every form back.
    std::vector<float> back(array.size(), -1.0F);
    Sizes7 found{};
    // Reading the records back left the unit elsewhere, so it is rewound, and the header and
    // descriptor are skipped. RD7RM expects to start at the dimension record.
    ASSERT_EQ(unit_rewind(unit), kIoOk);
    for (int skip = 0; skip < 2; ++skip) hatest::next_record(unit);
    RD7RM(unit, "seq", "    ", 0, c.n, back, ones, found, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    EXPECT_EQ(found, c.n);
    EXPECT_EQ(back, array);
  }
}

// The section begins at (2,3) of a 4x5 array, yet its range record says 1 to 2 in both dimensions:
// indices count from the section's own corner. The values are those of the cells in the large
// array, here 10, 11, 14 and 15. WR7RM writes the data records only, so no header or descriptor is
// expected.
TEST(RealArrayWriter, WritesASectionWithIndicesWithinTheSection) {
  hatest::HaEnv env;
  const int unit = env.create("a.har");
  const S7 d{4, 5, 1, 1, 1, 1, 1};
  const std::vector<float> array = retest::counting_array(d);
  std::string errmes = hatest::errmes70();
  WR7RM(unit, "seq", "    ", 0, d, array, {2, 3, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, 8000,
        errmes);
  const S7 n{2, 2, 1, 1, 1, 1, 1};
  const Records want = {retest::dims(3, n), retest::range(2, {1, 1, 1, 1, 1, 1, 1}, n),
                        retest::values(1, retest::block_of(d, {2, 3, 1, 1, 1, 1, 1},
                                                           {3, 4, 1, 1, 1, 1, 1}))};
  EXPECT_EQ(hatest::records_of(unit), want);
}

// A part over an empty set comes from a work array that can be shorter than
// the part's declared block (each size at least 1): a section of no cells
// takes no value from it and is written as the one empty block.
TEST(RealArrayWriter, ASectionOfNoCellsNeedsNoValuesFromTheArray) {
  struct Case {
    const char* name;
    S7 declared, n;
  };
  const Case cases[] = {
      {"0 x 2 declared 1 x 2", {1, 2, 1, 1, 1, 1, 1}, {0, 2, 1, 1, 1, 1, 1}},
      {"0 x 2 x 2 declared 1 x 2 x 2", {1, 2, 2, 1, 1, 1, 1}, {0, 2, 2, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.create("a.har");
    // One value is fewer than the declared 1x2 or 1x2x2 cells. With a section that has cells, such
    // an array is refused, as the next test shows for 19 values against 20.
    const std::vector<float> one(1, 1.0F);
    const S7 ones{1, 1, 1, 1, 1, 1, 1};
    std::string errmes = hatest::errmes70();
    PUT7R(unit, "ABCD", one, c.declared, ones, c.n, "values", 8000, 0, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "");
    // With an upper index of 0 the expected block contains no cells, so its value record holds
    // only the count. The usual three data records are still there.
    EXPECT_EQ(hatest::records_of(unit), rl_records(c.n, {{ones, c.n}}));
    EXPECT_EQ(env.printed(), "");
  }
}

TEST(RealArrayWriter, RefusesASectionOutsideTheDeclaredArray) {
  struct Case {
    const char* name;
    S7 start, size;
    std::size_t array_size;
    std::string want;
  };
  const S7 d{4, 5, 1, 1, 1, 1, 1};
  // Each case breaks one bound of the 4x5 array: rows 4 to 5 pass the last row, and index 2 in
  // dimension 3 passes its size of 1. The last section would fit in the 19 values given, but the
  // array is refused because the declared shape needs 20.
  const std::vector<Case> cases = {
      {"start before the array", {0, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, 20,
       "E-Section outside declared array"},
      {"section past the last row", {4, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, 20,
       "E-Section outside declared array"},
      {"negative section size", {1, 1, 1, 1, 1, 1, 1}, {2, -1, 1, 1, 1, 1, 1}, 20,
       "E-Section outside declared array"},
      {"section in a dimension of size 1", {1, 1, 2, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, 20,
       "E-Section outside declared array"},
      {"array smaller than declared", {1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 1, 1}, 19,
       "E-ARRAY SMALLER THAN DECLARED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.create("a.har");
    const std::vector<float> array(c.array_size, 1.0F);
    std::string errmes = hatest::errmes70();
    WR7RM(unit, "seq", "    ", 0, d, array, c.start, c.size, 8000, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    EXPECT_TRUE(hatest::records_of(unit).empty());
    // A bad section comes from the calling code and not from a file, so the message does speak of
    // an internal program error here.
    EXPECT_NE(env.printed().find(" This is probably the result of an internal program error.\n"),
              std::string::npos);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: WR7RM )\n   (" + c.want + ")\n"),
              std::string::npos)
        << env.printed();
  }
}

TEST(RealArrayWriter, DirectAccessFormFromAGivenRecord) {
  hatest::HaEnv env;
  // The record length fits a full block exactly: 4 bytes for the count, 56 for seven pairs of
  // indices and 80 for 20 values make 140.
  const int unit = retest::open_new(env, "w.dir", UnitForm::kDirectUnformatted, 140);
  std::string errmes = hatest::errmes70();

  // Limit 40 leaves 20 values a record: dimension 2 in pieces of 2.
  const S7 n{10, 8, 1, 1, 1, 1, 1};
  const std::vector<float> array = retest::counting_array(n);
  const S7 ones{1, 1, 1, 1, 1, 1, 1};
  // Writing starts at record 5, not 1, so the test also shows that the place of every block is
  // counted from the given record.
  WR7RM(unit, "dir", " ", 5, n, array, ones, n, 40, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  std::string record;
  ASSERT_EQ(unit_read_direct(unit, 5, record), kIoOk);
  // The dimension record fills 36 of the 140 bytes: nine integers of 4 bytes. Only those are
  // compared. The count is 5 because in this form a block is one record, so four blocks and the
  // dimensions make five.
  EXPECT_EQ(record.substr(0, 36), retest::dims_direct(5, n));
  // The blocks follow in records 6 to 9 with 4, 3, 2 and 1 records to come. The last one, b = 3,
  // covers columns 7 and 8.
  for (int b = 0; b < 4; ++b) {
    const S7 lo{1, 2 * b + 1, 1, 1, 1, 1, 1};
    const S7 hi{10, 2 * b + 2, 1, 1, 1, 1, 1};
    ASSERT_EQ(unit_read_direct(unit, 6 + b, record), kIoOk);
    EXPECT_EQ(record, retest::block_direct(4 - b, lo, hi, retest::block_of(n, lo, hi)));
  }
  // The writer must stop after its own five records; a record 10 would mean it wrote one too many.
  EXPECT_EQ(unit_read_direct(unit, 10, record), kIoNoRecord);

  std::vector<float> back(array.size(), 0.0F);
  R7RDC(unit, 5, n, back, ones, n, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  EXPECT_EQ(back, array);
  // A seventh size of 2 where the file has 1 must be refused, even though all other sizes match.
  R7RDC(unit, 5, n, back, ones, {10, 8, 1, 1, 1, 1, 2}, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E-Sizes not as expected");
}

TEST(RealArrayWriter, DirectAccessRecordCounts) {
  struct Case {
    S7 n;
    int nrec;
  };
  // One record for the dimensions and one for each block: six blocks give 7 and three blocks give
  // 4. An array without values still writes its one empty block, which gives 2.
  const std::vector<Case> cases = {{{100, 100, 3, 1, 1, 1, 1}, 7},
                                   {{10, 10, 10, 2, 1, 1, 9}, 4},
                                   {{0, 5, 1, 1, 1, 1, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nrec);
    hatest::HaEnv env;
    // The limit counts words of 4 bytes, while the record length is in bytes. The largest block,
    // 7900 values with 60 bytes of count and range, takes 31660 of the 32000.
    const int unit = retest::open_new(env, "w.dir", UnitForm::kDirectUnformatted, 4 * 8000);
    std::string errmes = hatest::errmes70();
    const std::vector<float> array = retest::counting_array(c.n);
    WR7RM(unit, "dir", " ", 1, c.n, array, {1, 1, 1, 1, 1, 1, 1}, c.n, 8000, errmes);
    std::string record;
    ASSERT_EQ(unit_read_direct(unit, 1, record), kIoOk);
    EXPECT_EQ(record.substr(0, 4), hatest::i4(c.nrec));
    // The count stored in the first record must agree with the file: the last record it promises
    // exists and the one after it does not.
    EXPECT_EQ(unit_read_direct(unit, c.nrec, record), kIoOk);
    EXPECT_EQ(unit_read_direct(unit, c.nrec + 1, record), kIoNoRecord);
  }
}

// The arguments of PUT7RE for an RE array of sizes (3, 3) labelled with
// the sets REG and reg (one set) and a single element of COM.
struct LabelledArgs {
  S7 n{3, 3, 1, 1, 1, 1, 1};
  std::vector<float> array = retest::counting_array({3, 3, 1, 1, 1, 1, 1});
  int trailing_ones = 1;
  int acdim = 3;
  int elnames = 1;
  std::vector<std::string> sets = {"REG", "reg", "COM"};
  std::vector<std::string> status = {"k", "k", "e"};
  std::vector<int> elnums = {0, 0, 2};
  // Positions in the element table stel, counted from 1. For a whole set it is the place of its
  // first name, so REG and reg share 1. For a single element it is the place of that element: 5 is
  // c2, the second element of COM, in line with the 2 in elnums.
  std::vector<int> elad = {1, 1, 5};
  std::vector<std::string> stel = {"north", "south", "east", "c1", "c2", "c3"};
  int limit = 8000;
  std::string header = "ABCD";

  // Names are padded to 12 characters before the call. The method leaves the arguments unchanged,
  // so a test can alter one field, call it and still compare with the others.
  void put(int unit, std::string& errmes) const {
    std::vector<std::string> stel12;
    for (const auto& s : stel) stel12.push_back(hatest::chars(s, 12));
    PUT7RE(unit, header, array, n, {1, 1, 1, 1, 1, 1, 1}, n, 1, trailing_ones, acdim, "VOM",
           elnames, 7, sets, status, elnums, elad, static_cast<int>(stel12.size()), stel12,
           "labelled", limit, 0, errmes);
  }
};

TEST(RealArrayWriter, SetElementRecordStoresEachSetOnce) {
  hatest::HaEnv env;
  const int unit = env.create("a.har");
  std::string errmes = hatest::errmes70();
  const LabelledArgs args;
  args.put(unit, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  const Records got = hatest::records_of(unit);
  // Seven records: header, descriptor, set/element record, one name block and three data records.
  // A second name block would mean that reg was stored apart from REG.
  ASSERT_EQ(got.size(), 7U);
  EXPECT_EQ(got[1], hatest::descriptor("RE", "labelled", {3, 3, 1, 1, 1, 1, 1}));
  EXPECT_EQ(got[2], retest::set_element(1, 1, 3, "VOM", 1, {"REG", "reg", "COM"}, "kke",
                                        {0, 0, 2}, {"c2"}));
  EXPECT_EQ(got[3], retest::name_block({"north", "south", "east"}));
  EXPECT_EQ(got[4], retest::dims(3, args.n));
}

TEST(RealArrayWriter, WithoutElementNamesTheLettersAreNotExamined) {
  hatest::HaEnv env;
  const int unit = env.create("a.har");
  std::string errmes = hatest::errmes70();
  // With no element names to store, even the status x, which is refused in the next test, goes
  // into the record as it stands. No name block is written and the list of single elements is
  // empty, which leaves six records.
  LabelledArgs args;
  args.elnames = 0;
  args.status = {"k", "x", "e"};
  args.put(unit, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  const Records got = hatest::records_of(unit);
  ASSERT_EQ(got.size(), 6U);
  EXPECT_EQ(got[2], retest::set_element(0, 1, 3, "VOM", 0, {"REG", "reg", "COM"}, "kxe",
                                        {0, 0, 2}, {}));
  EXPECT_EQ(got[3], retest::dims(3, args.n));
}

TEST(RealArrayWriter, RefusesBadArgumentsBeforeWritingAnything) {
  struct Case {
    std::string name;
    std::function<void(LabelledArgs&)> change;
    std::string want;
  };
  // Each change breaks one rule of otherwise valid arguments. With ACDIM 1 the second size, 3,
  // stands behind the labelled dimensions although trailing ones are claimed. With ACDIM 8 the
  // lists still have three entries, so the check must come before they are indexed. In the table
  // of six names, 7 lies outside, and a set of three starting at 5 would end at 7.
  const std::vector<Case> cases = {
      {"unknown status", [](LabelledArgs& a) { a.status[1] = "x"; }, "E-Unexpected STELST x"},
      {"trailing ones broken", [](LabelledArgs& a) { a.acdim = 1; a.status = {"k"}; },
       "E-ACDIM,ARDIM problem"},
      {"too many labelled dimensions", [](LabelledArgs& a) { a.acdim = 8; }, "E-Unexpected ACDIM"},
      {"single element outside the table", [](LabelledArgs& a) { a.elad[2] = 7; },
       "E-Unexpected ELAD"},
      {"set names run past the table", [](LabelledArgs& a) { a.elad[0] = 5; },
       "E-Unexpected ELAD"},
      {"record limit too small", [](LabelledArgs& a) { a.limit = 4; }, "E-MMRECL too small"},
      {"header too short", [](LabelledArgs& a) { a.header = "ABC"; },
       "E-UNEXPECTED HEADER LENGTH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hatest::HaEnv env;
    const int unit = env.create("a.har");
    LabelledArgs args;
    c.change(args);
    std::string errmes = hatest::errmes70();
    args.put(unit, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    // Not even the header may be on the file, so all arguments have to be checked before the first
    // record goes out.
    EXPECT_TRUE(hatest::records_of(unit).empty());
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: PUT7RE)"), std::string::npos);
  }
}

TEST(RealArrayWriter, EchoLineAndLongNameWarning) {
  hatest::HaEnv env;
  const int unit = env.create("a.har");
  const S7 n{10, 20, 1, 1, 1, 1, 1};
  std::string errmes = hatest::errmes70();
  // The long name has 75 characters and the field holds 70. This is only a warning: the five
  // records are all written and the echo line still appears.
  PUT7R(unit, "ABCD", retest::counting_array(n), n, {1, 1, 1, 1, 1, 1, 1}, n,
        std::string(75, 'L'), 8000, 1, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "W-Long name truncated");
  EXPECT_EQ(env.env.terminal.lines.back(), " (Written real array, size 10x20, header 'ABCD'.)");
  EXPECT_EQ(hatest::records_of(unit).size(), 5U);
}

// A large array is written and read in blocks, and each block is a safe
// point: a stop signal that comes meanwhile ends the writing or the
// reading at the next block, with the run's stop error.
TEST(RealArrayWriter, EachBlockIsASafePointForAStopSignal) {
  hatest::HaEnv env;
  const int unit = retest::open_new(env, "w.dir", UnitForm::kDirectUnformatted, 140);
  const S7 n{10, 8, 1, 1, 1, 1, 1};
  const S7 ones{1, 1, 1, 1, 1, 1, 1};
  const std::vector<float> array = retest::counting_array(n);
  std::string errmes = hatest::errmes70();
  // This first write happens before any signal. It fills records 1 to 5, which the reading case
  // below needs.
  WR7RM(unit, "dir", " ", 1, n, array, ones, n, 40, errmes);
  ASSERT_EQ(hatest::trimmed_text(errmes), "");
  struct Case {
    const char* name;
    std::function<void(std::string&)> step;
    const char* routine;
  };
  std::vector<float> back(array.size(), 0.0F);
  // The second write starts at record 11, clear of the array to be read. The reading case is
  // called through R7RDC, but the error is reported under the name RD7RM.
  const Case cases[] = {
      {"writing", [&](std::string& e) { WR7RM(unit, "dir", " ", 11, n, array, ones, n, 40, e); },
       "WR7RM "},
      {"reading", [&](std::string& e) { R7RDC(unit, 1, n, back, ones, n, e); }, "RD7RM "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the flag is cleared and the handlers are installed before the signal is
    // raised, otherwise SIGTERM would end the test program. The raise returns only after the
    // handler has run, so the signal is already waiting when the step reaches its first block.
    run_state().stop_signal = 0;
    catch_stop_signals();
    std::raise(SIGTERM);
    errmes = hatest::errmes70();
    c.step(errmes);
    // The default handling comes back before the checks, so the handlers do not outlast the step
    // they were installed for.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
    EXPECT_EQ(hatest::trimmed_text(errmes), "E-Run stopped by a signal");
    EXPECT_NE(env.printed().find(std::string("(ERROR RETURN FROM ROUTINE: ") + c.routine +
                                 ")\n   (E-Run stopped by a signal)\n"),
              std::string::npos)
        << env.printed();
    // A signal that no block took is taken here, so that no later test meets it.
    std::string own = hatest::errmes70();
    run_state().stop_signal = 0;
    stopped_by_signal("TEST", own);
  }
  // The writing stopped before its first block.
  std::string record;
  // The dimension record would be 11 and the first block 12, so a missing record 12 shows that no
  // block was written.
  EXPECT_EQ(unit_read_direct(unit, 12, record), kIoNoRecord);
  // The reading stopped equally early, since not one value reached the array.
  EXPECT_EQ(back, std::vector<float>(array.size(), 0.0F));
}

}  // namespace
