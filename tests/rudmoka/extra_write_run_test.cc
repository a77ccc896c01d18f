// Whole runs with xwrite and xdisplay statements on the Command file: the
// sample's extra writes reach their files and the terminal and its extra
// display the Display file; faulty ones are shown against their statements
// and stop the run. The record groups of the sample's statements are pinned
// byte for byte, worked out by hand from the group's layout.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "extras/extra_statement_counts.h"
#include "extras/extra_statement_driver.h"
#include "extras/write_display_bytes.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/aux_model_load.h"
#include "support/command_text.h"
#include "support/program_run.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The headers of a Header Array file after the system's own (XX...).
std::vector<std::string> headers_of(const ScratchDir& dir, const std::string& name) {
  std::vector<std::string> headers;
  for (const auto& array : arrays_of(dir, name)) {
    if (array.first.rfind("XX", 0) != 0) headers.push_back(array.first);
  }
  return headers;
}

}  // namespace

TEST(ExtraWriteRun, SampleWritesAndDisplayReachTheirTargets) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::write_extras_command_file(dir.path());
  const Outcome run = run_program(dir, "-cmf extras-write.cmf", "");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(headers_of(dir, "extra1.har"),
            (std::vector<std::string>{"GSRC", "GEXP", "FPMB", "NVFX", "MOBL"}));
  std::vector<std::string> sets = {"ZONM", "WRNM", "0003", "PRNM"};
  for (int s = 5; s <= 20; ++s) {
    sets.push_back((s < 10 ? "000" : "00") + std::to_string(s));
  }
  EXPECT_EQ(headers_of(dir, "sets1.har"), sets);
  EXPECT_TRUE(has(run.out, "  (Writing all sets with known elements.)\n"));
  EXPECT_TRUE(has(dir.read("zonetext.txt"),
                  "\n ! Values of CAPITALACCT(ZONE,CAPACCT) - an array of size 3x2\n"));
  expect_in_order(run.out,
                  {" Writing 'SAVINGS'\n", "  ! Values of SAVINGS(ZONE) - an array of size 3\n",
                   "  3  real ;\n", " Displaying 'GDPEXP'\n"});
  expect_in_order(dir.read("sample.dis"),
                  {"Display of the GDPEXP(ZONE,\"exports\") part of\n",
                   " 'GDPEXP(ZONE,SPENDING)'. This part is of size 3.\n",
                   "Exports by zone (extra display)\n"});
  EXPECT_TRUE(has(run.out, "      o can produce 3 DISPLAYs\n      o can carry out 33 WRITEs\n"));
}

TEST(ExtraWriteRun, FaultyWritesStopTheRunBeforeFilesAreBound) {
  ScratchDir dir;
  write_sample(dir);
  axfiles::write_extras_command_file(dir.path());
  const Outcome run = run_program(dir, "-cmf extras-write-bad.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(has(run.out, "A fatal error has occurred"));
  EXPECT_FALSE(has(run.out, "(Data file with logical name"));
  std::vector<std::string> in_order = {
      "xwrite GDPEXP to file summary header \"gdpe\" ;\n",
      "  A previous WRITE statement writes to the\n   same header \"gdpe\" on this file 'summary'.\n",
      "  Header 'gdpe' has already been used on the WRITE file with\n   logical name 'summary'.\n",
      "  xwrite GDPSRC to file summary ;\n",
      "  Header not specified but file is Header Array file.\n",
      "  xwrite (all,z,ZONE) GDPEXP(z) to terminal ;\n",
      "  Expected 2 argument(s), but found 1.\n",
      "  xwrite (all,z,ZONE) GDPEXP(z+1,\"exports\") to terminal ;\n",
      "  Index offsets [that is, index+integer or index-integer] are not allowed\n",
      "  Index offsets only allowed for indices ranging over an intertemporal set.\n",
      "  xwrite (allsets) to file summary header \"SETS\" ;\n",
      "  %% Syntax error in Command file statement number 9 near\n",
      "  Expected labelling information or ';'.\n  (Neither header nor long name allowed here.)\n",
      "  %% Semantic error in Command file statement number 10 near\n",
      "  Number of quantifiers must not exceed 7.\n"};
  for (const char* index : {"b", "c", "d", "e", "f", "g"}) {
    in_order.push_back(std::string("  ALL index '") + index + "' expected in one argument.\n");
  }
  in_order.push_back("  %% Stopping because errors have been found in\n");
  in_order.push_back(kFailed);
  expect_in_order(run.out, in_order);
  EXPECT_FALSE(has(run.out, "ALL index 'a'"));
  EXPECT_FALSE(has(run.out, "ALL index 'h'"));
  EXPECT_FALSE(has(run.out, "Cannot WRITE(ALLSETS)"));
}

// An argument is an active index only by the index's whole name, in any
// letter case: a longer word that begins with it is refused at the argument.
// An index name too long is refused once, for its length: it is active by
// the whole name written, which its arguments and the other quantifiers meet.
TEST(ExtraWriteRun, ArgumentsAreIndicesByTheirWholeNames) {
  struct Case {
    const char* write;                 // after "xwrite "
    std::vector<std::string> reports;  // none: the statement runs
    std::vector<std::string> want;
  };
  const std::vector<std::string> refused = {
      "   (E-Errors found in \"extra\" statements on Command file)\n", kFailed};
  const Case cases[] = {
      {"(all,abcdefghijkl,ZONE) SAVINGS(ABCDEFGHIJKL)",
       {},
       {" Writing 'SAVINGS'\n", "  ! Values of SAVINGS(ZONE) - an array of size 3\n", "  3  real ;\n",
        kGood}},
      {"(all,abcdefghijkl,ZONE) SAVINGS(abcdefghijklXYZ)",
       {"5.40 Index is not active.", "5.55 ALL index 'abcdefghijkl' expected in one argument."},
       refused},
      {"(all,abcdefghijklm,ZONE) SAVINGS(abcdefghijklm)",
       {"5.13 Indices are limited to 12 characters."},
       refused},
      {"(all,abcdefghijklm,ZONE) SAVINGS(abcdefghijkl)",
       {"5.13 Indices are limited to 12 characters.", "5.41 Index is not active.",
        "5.53 ALL index 'abcdefghijklm' expected in one argument."},
       refused},
      {"(all,w,WARE)(all,abcdefghijklm,ZONE)(all,abcdefghijklX,ZONE)\n"
       " EXPATMKT(w,abcdefghijklm,abcdefghijklX)",
       {"5.25 Indices are limited to 12 characters.", "5.49 Indices are limited to 12 characters."},
       refused},
      {"(all,w,WARE)(all,abcdefghijkl,ZONE)(all,ABCDEFGHIJKL,ZONE)\n"
       " EXPATMKT(w,abcdefghijkl,ABCDEFGHIJKL)",
       {"5.48 Index is already active.", "5.91 Repeated indices not allowed here."},
       refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", axfiles::sample_command_file() + "xwrite " + c.write + " to terminal ;\n");
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, c.reports.empty() ? 0 : 1) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    EXPECT_EQ(statement_reports(run.out), c.reports) << run.out;
    expect_in_order(run.out, c.want);
  }
}

TEST(ExtraWriteRun, SampleGroupsAreCodedByteForByte) {
  RunEnvForTest env;
  set_default_run_settings();
  ScratchDir dir;
  fresh_model_storage();
  axfiles::write_aux_files(dir.path());
  const StatementStore& store = store_of(axfiles::extras_write_command_file(), env.terminal);
  AuxModelLoad load;
  const std::vector<int> no_debug(100, 0);
  MQCEXS(1, store, load.extra, 100, no_debug, load.errmes);
  load_aux_files(load, "MQRFE");
  ASSERT_FALSE(is_error(load.errmes)) << env.terminal.text();
  ExtraStatementFile exs;
  int numfl = load.heads.NUMFL();
  MQPEAC(exs, 1, model_tables(), numfl, load.coefficients, load.reads, load.heads.bpnf2[8], store,
         load.el2_unit, load.errmes);
  ASSERT_FALSE(is_error(load.errmes)) << env.terminal.text();
  std::vector<std::string> records;
  std::string bytes;
  while (unit_read_record(exs.unit, bytes) == 0) records.push_back(bytes);

  const std::string head = "    3t";
  const std::string no_long_name = long_name(" ");
  const std::vector<std::string> want = {
      // xwrite GDPSRC to file extra1 header "GSRC" longname "..." ;
      head, std::string("\x20\x20\x20\x20\x77\x72\xE0\x00\x00\x00", 10),
      coefficient_part(main_start('s', 50, {1, 18}, 4, 4, 'h', "GSRC", 37), "GDPSRC", "   "),
      long_name("Zone product by income source (extra)"),
      // xwrite (all,z,ZONE) GDPEXP(z,"exports") ...: a choice record
      head, type_record("wr", 225),
      coefficient_part(main_start('c', 49, {1, 17}, 4, 4, 'h', "GEXP", 1), "GDPEXP", "   "),
      no_long_name, Bytes{}.ints({0, 4, 0}).s,
      // FIRMPRIMBUY(m,i,z) with m over MOBILE, a subset of PRIMARY: a subset record
      head, type_record("wr", 226),
      coefficient_part(main_start('S', 2, {4, 6, 1}, 4, 4, 'h', "FPMB", 1), "FIRMPRIMBUY", "   "),
      no_long_name, Bytes{}.ints({0, 0, 0, 5, 6, 1, 1, 0, 0, 1, 8, 0}).s,
      // NVFA over its own five sets: 54 cells of tokens, a choice record
      head, type_record("wr", 227),
      coefficient_part(main_start('c', 25, {7, 6, 1, 9, 10}, 4, 4, 'h', "NVFX", 67), "NVFA", "   "),
      long_name("Purchases of inputs by firms, by origin and price part (extra copy)"),
      Bytes{}.ints({0, 0, 0, 0, 0, 0}).s,
      // xwrite (set) MOBILE
      head, type_record("wr", 228), set_part(main_start('s', -5, {}, 4, 4, 'h', "MOBL", 1), 's', "MOBILE"),
      no_long_name,
      // xwrite (allsets) to file sets1: the last set names the record
      head, type_record("wr", 229),
      set_part(main_start('s', -20, {}, 5, 5, 'h', "xXaS", 1), 'S', "CURACCT"), no_long_name,
      // CAPITALACCT to the text file zonetext
      head, type_record("wr", 230),
      coefficient_part(main_start('s', 51, {1, 19}, 3, 3, 't', "    ", 1), "CAPITALACCT", "row"),
      no_long_name,
      // SAVINGS(z) to the terminal
      head, type_record("wr", 231),
      coefficient_part(main_start('c', 3, {1}, -1, -1, 't', "    ", 1), "SAVINGS", "???"),
      no_long_name, Bytes{}.ints({0, 0}).s,
      // the display: no long-name record; a quantifier leaves the new-file number 0, kind blank
      head, type_record("ds", 232),
      coefficient_part(main_start('c', 49, {1, 17}, 0, 0, ' ', "    ", 1), "GDPEXP", "???",
                       "Exports by zone (extra display)"),
      Bytes{}.ints({0, 4, 0}).s,
      "    dn"};
  ASSERT_EQ(records.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(records[k], want[k]);
  }
  EXPECT_EQ(records[2].size(), 161u);
  const ModelTables& t = model_tables();
  EXPECT_EQ(t.NUMIG, 232);
  EXPECT_EQ(std::vector<std::string>(t.IGTP.begin() + 223, t.IGTP.begin() + 232),
            (std::vector<std::string>{"wr", "wr", "wr", "wr", "wr", "wr", "wr", "wr", "ds"}));
  const int used = load.heads.csrig_length() + 9;
  EXPECT_EQ(std::vector<int>(t.CSRIG.begin() + used - 9, t.CSRIG.begin() + used),
            (std::vector<int>{50, 49, 2, 25, -5, 0, 51, 3, 49}));
  EXPECT_EQ(t.NUMWR, 33);
  EXPECT_EQ(std::vector<std::string>(t.WRHD.begin() + 25, t.WRHD.begin() + 33),
            (std::vector<std::string>{"GSRC", "GEXP", "FPMB", "NVFX", "MOBL", "xXaS", "    ", "    "}));
  EXPECT_EQ(std::vector<int>(t.WRFLN.begin() + 25, t.WRFLN.begin() + 33),
            (std::vector<int>{4, 4, 4, 4, 4, 5, 3, -1}));
  EXPECT_EQ(load.heads.bpnf2[8], 3);
}

// A part whose argument text is longer than the room its heading leaves: the heading is cut to
// its field of 80 bytes and the value is written, to the terminal and to a text file; the same
// part to a Header Array file (its long name cut at 70 bytes) and shown by an xdisplay.
TEST(ExtraWriteRun, LongArgumentTextsAreCutToTheirField) {
  const std::string subsets =
      "xset INPUTSUBSETX (labour) ;\n"
      "xsubset INPUTSUBSETX is subset of INPUT ;\n"
      "xset INDUSUBSETXY (newcapital) ;\n"
      "xsubset INDUSUBSETXY is subset of INDUSTRY ;\n"
      "xset ZONESUBSETXY (zone1) ;\n"
      "xsubset ZONESUBSETXY is subset of ZONE ;\n"
      "xset PRICEPARTSUB (buyertax) ;\n"
      "xsubset PRICEPARTSUB is subset of PRICEPART ;\n"
      "xfile (new, text) t \"t.txt\" ;\n"
      "xfile (new) h \"h.har\" ;\n";
  const std::string part =
      "(all,i,INPUTSUBSETX)(all,j,INDUSUBSETXY)(all,z,ZONESUBSETXY)(all,p,PRICEPARTSUB)\n"
      "  NVFA(i,j,z,\"homemade\",p)";
  // The values line fills its 80 bytes: the closing parenthesis is left out.
  const std::string values =
      " ! Values of NVFA(INPUTSUBSETX,INDUSUBSETXY,ZONESUBSETXY,\"homemade\",PRICEPARTSUB\n";
  const std::string value = "\n   16.962418\n";
  struct Case {
    const char* name;
    std::string statement;
    std::string file;                // the file the part goes to (the terminal when empty)
    std::vector<std::string> lines;  // in that file, in this order
  };
  const Case cases[] = {
      {"to the terminal", "xwrite " + part + " to terminal ;\n", "",
       {" Writing 'NVFA'\n", "  ! Values of NVFA(INPUTSUBSETX,", "  ! This array is of size 1x1x1x1x1\n",
        value}},
      {"to a text file", "xwrite " + part + " to file t ;\n", "t.txt",
       {values, " !" + std::string(78, '-') + "\n", " ! This array is of size 1x1x1x1x1\n", value}},
      {"to a Header Array file", "xwrite " + part + " to file h header \"NVFA\" ;\n", "h.har", {}},
      {"as an xdisplay", "xdisplay " + part + " ;\n", "sample.dis",
       {"Display of the NVFA(INPUTSUBSETX,INDUSUBSETXY,ZONESUBSETXY,\"homemade\",PRICEPART\n",
        "\n         1          16.962418\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("run.cmf", dir.read("sample.cmf") + subsets + c.statement);
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
    expect_in_order(c.file.empty() ? run.out : dir.read(c.file), c.lines);
    for (const char* name : {"t.txt", "sample.dis"}) {
      EXPECT_TRUE(valid_utf8(dir.read(name))) << name;
    }
    if (c.file == "h.har") {
      std::vector<std::string> records;
      for (const auto& [header, group] : arrays_of(dir, "h.har")) {
        if (header == "NVFA") records = group;
      }
      ASSERT_FALSE(records.empty());
      // The descriptor: 4 blanks, the type (2), the storage (4), then the long name.
      EXPECT_EQ(records[0].substr(10, 70).rfind(
                    "NVFA(INPUTSUBSETX:INDUSUBSETXY:ZONESUBSETXY:\"homemade\":PRICEPARTSUB) ", 0),
                0u);
      // The value, a 4-byte real written little-endian.
      const auto bits = std::bit_cast<std::uint32_t>(16.962418f);
      std::string want;
      for (int shift = 0; shift < 32; shift += 8) want += static_cast<char>(bits >> shift & 0xFF);
      EXPECT_EQ(records.back().substr(records.back().size() - 4), want);
    }
  }
}
