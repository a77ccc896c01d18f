// Runs with xset and xsubset statements on the Command file: faulty ones are
// each shown against their statement and stop the run before any data file
// is bound; the sample's sound ones leave their set and subset groups on the
// extra statement file, and the passes build those sets and subsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_driver.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/aux_model_load.h"
#include "support/command_text.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"

TEST(ExtraSetsRun, FaultyStatementsStopTheRunBeforeFilesAreBound) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::write_extras_command_file(dir.path());
  const Outcome run = run_program(dir, "-cmf extras-sets-bad.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(has(run.out, "A fatal error has occurred"));
  expect_in_order(
      run.out,
      {"\n  xset DUPR (a1 - a2 - a3) ;\n",
       "\n  'a2' has been used for an earlier element of this set.\n  \n  xset S0 size 0 ;\n",
       "\n  At present, size zero is not allowed.\n  \n  xset NOTSUB = SPENDING - OUTUSE ;\n",
       "\n  Set 'OUTUSE' is not a subset of set 'SPENDING'.\n  \n"
       "  xsubset OUTUSE is subset of SPENDING ;\n",
       "\n  Element 'homesales' of the first set is not in this set.\n  \n",
       "\n  Element 'shipping' of the first set is not in this set.\n  \n"
       "  xsubset TL is subset of TS ;\n",
       "\n  Sets 'TL' and 'TS' have elements of different kinds; one lists\n"
       "   its elements, the other makes them from a stem.\n  \n"
       "  xsubset CURACCT is% subset of SPENDING ;\n",
       "\n  Unexpected character '%'.\n  Expecting 'SUBSET'.\n  \n"
       "  %% Stopping because errors have been found in\n",
       kFailed});
  // The two intertemporal sets between the faults are sound.
  EXPECT_FALSE(has(run.out, "xset (intertemporal) TL (y0, y1) ;\n  %%"));
  EXPECT_EQ(count_of(run.out, "%% Stopping because errors have been found in"), 1u);
  EXPECT_FALSE(has(run.out, "(Data file with logical name"));
  for (const std::string& name : files_left(dir)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.find(".inx"), std::string::npos);
  }
}

// A set or element name too long is refused once, for its length: the name
// written is not another whose first 12 characters it shares, nor does it
// meet the other end of a range cut short. Names of 12 characters that
// differ in letter case only are one name.
TEST(ExtraSetsRun, NamesTooLongAreRefusedOnceForTheirLength) {
  struct Case {
    const char* statements;
    std::vector<std::string> reports;  // none: the run writes set S
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"xset ABCDEFGHIJKL (a1, a2) ;\nxset ABCDEFGHIJKLM (b1) ;\n",
       {"6.6 Set names are restricted to 12 characters."}, {}},
      {"xset ABCDEFGHIJKL (a1, a2) ;\nxset abcdefghijkl (b1) ;\n",
       {"6.6 This has already been used as a set."}, {}},
      {"xset S (abcdefghijklm, abcdefghijklX) ;\n",
       {"5.9 Set element names are restricted to 12 characters.",
        "5.24 Set element names are restricted to 12 characters."}, {}},
      {"xset S (abcdefghijkl, ABCDEFGHIJKL) ;\n",
       {"5.23 This name has been used for an earlier element of this set."}, {}},
      {"xset S (abcdefghijk1 - abcdefghijk10) ;\n",
       {"5.24 Set element names are restricted to 12 characters."}, {}},
      {"xset S (abcdefghijk1x0 - abcdefghijk1x5) ;\n",
       {"5.9 Set element names are restricted to 12 characters.",
        "5.26 Set element names are restricted to 12 characters."}, {}},
      {"xset S (abcdefghij1 - abcdefghij3, abcdefghij2) ;\n",
       {"5.36 This name has been used for an earlier element of this set."}, {}},
      {"xset S (abcdefghij1 - abcdefghij3, abcdefghij30) ;\n",
       {},
       {"  4 strings length 12 ;\n", "abcdefghij1", "abcdefghij2", "abcdefghij3", "abcdefghij30",
        kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statements);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::sample_command_file() + c.statements +
                             (c.reports.empty() ? "xwrite (set) S to terminal ;\n" : ""));
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, c.reports.empty() ? 0 : 1) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    EXPECT_EQ(statement_reports(run.out), c.reports) << run.out;
    expect_in_order(run.out, c.want);
  }
}

// A range of a thousand million names goes to the element store file name
// by name, in storage that does not grow with it (here 200 MB of address
// space): the disk that fills first (here a file-size limit of 24 MB) ends
// the run with the write error; the work files go and the data stay.
TEST(ExtraSetsRun, RangeIsWrittenNameByNameUntilTheDiskIsFull) {
  SKIP_UNDER_ASAN();
  ScratchDir dir;
  write_sample(dir);
  dir.write("big.cmf", axfiles::sample_command_file() + "xset BIG (a1 - a999999999) ;\n");
  const std::string data = dir.read("basedata.har");
  Outcome run{};
  ASSERT_TRUE(with_file_size_limit(24 << 20, [&] { run = run_program(dir, "-cmf big.cmf", "", 200000); }));
  EXPECT_EQ(run.code, 1) << run.out;
  expect_in_order(run.out, {" [Attempting to write record number", "Is the disk full?",
                            "   (ERROR RETURN FROM ROUTINE: MRPTRC)", "   (E-WRITE ERROR)",
                            "   (ERROR RETURN FROM ROUTINE: MRSST )",
                            "   (ERROR RETURN FROM ROUTINE: MQPEST)",
                            "   (ERROR RETURN FROM ROUTINE: Main Program)", kFailed});
  EXPECT_FALSE(has(run.out, "Unable to allocate")) << run.out;
  EXPECT_EQ(dir.read("basedata.har"), data);
  for (const std::string& name : files_left(dir)) {
    SCOPED_TRACE(name);
    for (const char* suffix : {".el2", ".exs", ".inx"}) {
      EXPECT_EQ(name.find(suffix), std::string::npos);
    }
  }
}

namespace {

// One record's bytes written out by hand: 4-byte integers least significant
// byte first, texts blank-padded to their width.
struct Bytes {
  std::string s = "    ";
  Bytes& i(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) s += static_cast<char>((u >> shift) & 0xff);
    return *this;
  }
  Bytes& t(const std::string& text, std::size_t width) {
    s += text + std::string(width - text.size(), ' ');
    return *this;
  }
  Bytes& c(char letter) {
    s += letter;
    return *this;
  }
};

}  // namespace

TEST(ExtraSetsRun, SampleStatementsLeaveTheirGroupsOnTheExtraFile) {
  RunEnvForTest env;
  ScratchDir dir;
  write_sample(dir);
  set_default_run_settings();
  fresh_model_storage();
  std::string errmes = read_command_text(axfiles::sample_command_file() +
                                         axfiles::extra_set_statements());
  ASSERT_FALSE(is_error(errmes)) << errmes;
  AuxModelLoad load;
  MQCEXS(1, statement_store(), load.extra, 0, {}, errmes);
  load_aux_files(load, "MQRFE");
  ASSERT_FALSE(is_error(load.errmes)) << load.errmes;
  ExtraStatementFile exs;
  int numfl = load.heads.NUMFL();
  MQPEAC(exs, load.heads.extras_allowed(), model_tables(), numfl, load.coefficients, load.reads,
         load.heads.bpnf2[8], statement_store(), load.el2_unit, errmes);
  ASSERT_FALSE(is_error(errmes)) << errmes << env.terminal.text();
  std::vector<std::string> records;
  std::string bytes;
  while (unit_read_record(exs.unit, bytes) == 0) records.push_back(bytes);

  // Set records: number, name, size, type, size source, element status,
  // element file and header, offsets, size coefficient, bound coefficients,
  // stem, operation, operands, operand flag.
  const std::string st = "    st";
  const std::string ss = "    ss";
  const std::string blank4(4, ' ');
  const std::vector<std::string> expected = {
      st,
      Bytes{}.i(21).t("YEARS", 12).i(5).c('n').c('f').c('f').i(0).t(blank4, 4).i(0).i(0).i(0)
          .i(-1).i(-1).t("", 6).c(' ').i(0).i(0).i(0).s,
      st,
      Bytes{}.i(22).t("TIME", 12).i(3).c('i').c('f').c('i').i(0).t(blank4, 4).i(0).i(2).i(0)
          .i(0).i(0).t("t", 6).c(' ').i(0).i(0).i(0).s,
      st,
      Bytes{}.i(23).t("TIME2", 12).i(2).c('i').c('f').c('i').i(0).t(blank4, 4).i(0).i(1).i(0)
          .i(0).i(0).t("t", 6).c(' ').i(0).i(0).i(0).s,
      // Subset 9, TIME2 in TIME: both intertemporal, stem-made elements.
      ss,
      Bytes{}.i(9).c('i').i(23).c('e').s,
      Bytes{}.i(9).i(23).i(22).c('i').t("TIME2", 12).t("TIME", 12).s,
      // Subset 10, CURACCT in SPENDING.
      ss,
      Bytes{}.i(10).c('n').i(20).c('e').s,
      Bytes{}.i(10).i(20).i(17).c('e').i(0).t(blank4, 4).t("CURACCT", 12).t("SPENDING", 12).s,
      st,
      Bytes{}.i(24).t("DOMSPEND", 12).i(3).c('n').c('C').c('f').i(0).t(blank4, 4).i(17).i(20)
          .i(0).i(-100).i(-100).t("", 6).c('c').i(17).i(20).i(0).s,
      ss,
      Bytes{}.i(11).c('n').i(24).c('e').s,
      Bytes{}.i(11).i(24).i(17).c('e').i(0).t(blank4, 4).t("DOMSPEND", 12).t("SPENDING", 12).s,
      st,
      Bytes{}.i(25).t("MONEYFLOW", 12).i(8).c('n').c('U').c('f').i(0).t(blank4, 4).i(17).i(18)
          .i(0).i(-110).i(-110).t("", 6).c('u').i(17).i(18).i(0).s,
      ss,
      Bytes{}.i(12).c('n').i(17).c('e').s,
      Bytes{}.i(12).i(17).i(25).c('e').i(0).t(blank4, 4).t("SPENDING", 12).t("MONEYFLOW", 12).s,
      ss,
      Bytes{}.i(13).c('n').i(18).c('e').s,
      Bytes{}.i(13).i(18).i(25).c('e').i(0).t(blank4, 4).t("INCOMESRC", 12).t("MONEYFLOW", 12)
          .s,
      st,
      Bytes{}.i(26).t("TRADEFLOW", 12).i(1).c('n').c('I').c('f').i(0).t(blank4, 4).i(15).i(20)
          .i(0).i(-120).i(-120).t("", 6).c('i').i(15).i(20).i(0).s,
      ss,
      Bytes{}.i(14).c('n').i(26).c('e').s,
      Bytes{}.i(14).i(26).i(15).c('e').i(0).t(blank4, 4).t("TRADEFLOW", 12).t("OUTUSE", 12).s,
      ss,
      Bytes{}.i(15).c('n').i(26).c('e').s,
      Bytes{}.i(15).i(26).i(20).c('e').i(0).t(blank4, 4).t("TRADEFLOW", 12).t("CURACCT", 12).s,
      // PRIMARY's names come from the data file: the set builder makes the
      // complement's names, and the subset is then mapped by those names.
      st,
      Bytes{}.i(27).t("NONMOBILE", 12).i(0).c('n').c('C').c('C').i(0).t(blank4, 4).i(4).i(5)
          .i(0).i(-100).i(-100).t("", 6).c('c').i(4).i(5).i(0).s,
      ss,
      Bytes{}.i(16).c('n').i(27).c('e').s,
      Bytes{}.i(16).i(27).i(4).c('e').i(0).t(blank4, 4).t("NONMOBILE", 12).t("PRIMARY", 12).s,
      st,
      Bytes{}.i(28).t("EXTRAZONE", 12).i(0).c('n').c('e').c('r').i(1).t("ZONM", 4).i(0).i(0)
          .i(0).i(-1).i(-1).t("", 6).c(' ').i(0).i(0).i(0).s,
      "    dn"};
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(records[k], expected[k]);
  }
  const ModelTables& t = model_tables();
  EXPECT_EQ(t.NUMST, 28);
  EXPECT_EQ(t.NUMSS, 16);
  unit_close(exs.unit, true);
}

TEST(ExtraSetsRun, PassesBuildTheExtraSetsAndSubsets) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("sets.cmf", axfiles::sample_command_file() + axfiles::extra_set_statements());
  const Outcome run = run_program(dir, "-cmf sets.cmf", "");
  ASSERT_EQ(run.code, 0) << run.out;
  expect_in_order(run.out,
                  {"Beginning the preliminary pass", " Set 'YEARS'", " Set 'TIME2'",
                   " 'TIME2' as a subset of 'TIME'", " 'CURACCT' as a subset of 'SPENDING'",
                   " Set 'DOMSPEND'", " 'DOMSPEND' as a subset of 'SPENDING'",
                   " 'INCOMESRC' as a subset of 'MONEYFLOW'", " 'TRADEFLOW' as a subset of 'CURACCT'",
                   " 'NONMOBILE' as a subset of 'PRIMARY'", " Set 'EXTRAZONE'",
                   "   (3 character strings, each of length 12 read. Header 'ZONM')",
                   "Beginning the reads, formulas", kGood});
}

TEST(ExtraSetsRun, SetsAreWrittenToTheTextFile) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::write_extras_command_file(dir.path());
  const Outcome run = run_program(dir, "-cmf extras-sets.cmf", "");
  ASSERT_EQ(run.code, 0) << run.out;
  struct Written {
    const char* set;
    std::vector<std::string> names;
  };
  const Written sets[] = {
      {"YEARS", {"y2001", "y2002", "y2003", "y2004", "y2005"}},
      {"TIME", {"t[0]", "t[1]", "t[2]"}},
      {"DOMSPEND", {"consume", "invest", "govspend"}},
      {"MONEYFLOW",
       {"consume", "invest", "govspend", "exports", "imports", "factorpay", "nettaxes",
        "capwear"}},
      {"TRADEFLOW", {"exports"}},
      {"NONMOBILE", {"primary3"}},
      {"EXTRAZONE", {"zone1", "zone2", "zone3"}},
  };
  std::vector<std::string> expected;
  for (const Written& w : sets) {
    expected.push_back("! Elements of the set '" + std::string(w.set) + "'");
    expected.push_back(std::to_string(w.names.size()) + " strings length 12 ;");
    expected.insert(expected.end(), w.names.begin(), w.names.end());
  }
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(dir.read("settext.txt"))) {
    const std::string kept = trimmed(line);
    const std::size_t first = kept.find_first_not_of(' ');
    if (first != std::string::npos) lines.push_back(kept.substr(first));
  }
  // The file's creation lines come first; then the sets.
  std::vector<std::string> shown;
  bool sets_begun = false;
  for (const std::string& line : lines) {
    sets_begun = sets_begun || line.rfind("! Elements of the set", 0) == 0;
    if (sets_begun && line.rfind("! ---", 0) != 0) shown.push_back(line);
  }
  EXPECT_EQ(shown, expected);
}

TEST(ExtraSetsRun, DebugOptionCountsTheExtraSetsAndSubsets) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("count.cmf", axfiles::sample_command_file() +
                             "debug options = 81 ;\n"
                             "xset MONEYFLOW # Spending and non-spending flows # = SPENDING "
                             "union INCOMESRC ;\n"
                             "xwrite (set) MONEYFLOW to terminal ;\n");
  const Outcome run = run_program(dir, "-cmf count.cmf", "");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(has(run.out, " NEXST=1, NEXSS=2")) << run.out;
}
