// Whole runs of the sample model and what they leave: the lines of the pass
// that reads, computes and writes; every array of the summary file read
// back with its labelling and long name and, where the data alone decide
// them, its values; the text data file and the Display file; and a new file
// that ends up with two headers equal apart from letter case, or whose
// transfer names a header its from-file lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/real_array_get.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_files.h"
#include "tools/axfiles/sample_model.h"

namespace {

const axfiles::SampleModel& model() { return axfiles::sample_model(); }

// The sample data of the runs below (write_sample writes the default ones).
const axfiles::SampleData& data() {
  static const axfiles::SampleData d = axfiles::make_sample_data(model(), axfiles::DataOptions{});
  return d;
}

std::vector<int> sizes_of(int coefficient) {
  std::vector<int> sizes;
  for (int set : model().coefficient(coefficient).sets) {
    sizes.push_back(static_cast<int>(axfiles::set_elements(model(), data(), set).size()));
  }
  return sizes;
}

// "4x3x2": the sizes of a coefficient as the echo lines show them.
std::string size_text(int coefficient) {
  std::string text;
  for (int n : sizes_of(coefficient)) text += (text.empty() ? "" : "x") + std::to_string(n);
  return text;
}

using Index = std::vector<int>;  // positions from 1, first index first

// The position of INDEX in an array of SIZES stored first index fastest.
std::size_t flat(const std::vector<int>& sizes, const Index& index) {
  std::size_t at = 0;
  for (std::size_t k = sizes.size(); k-- > 0;) {
    at = at * static_cast<std::size_t>(sizes[k]) + static_cast<std::size_t>(index[k] - 1);
  }
  return at;
}

// Value of data coefficient C at INDEX.
float d(int c, const Index& index) {
  return data().values[static_cast<std::size_t>(c - 1)][flat(sizes_of(c), index)];
}

// The model's arithmetic on 4-byte reals: a difference formed wider and
// rounded once, a sum rounded at each step, a rate from the rounded quotient.
float minus(float a, float b) { return static_cast<float>(-static_cast<double>(b) + a); }
float add(float a, float b) { return static_cast<float>(static_cast<double>(a) + b); }
float rate(float n, float q_denominator) {
  const float q = n / q_denominator;
  return static_cast<float>((-1.0 + static_cast<double>(q)) * 100.0);
}
float sum(int count, const std::function<float(int)>& term) {
  float acc = 0.0f;
  for (int k = 1; k <= count; ++k) acc = add(term(k), acc);
  return acc;
}

int zones() { return static_cast<int>(data().zones.size()); }
int industries() { return sizes_of(5)[1]; }

// One real array read back from a Header Array file with its labelling.
struct ReadBack {
  std::string errmes = errmes70();
  Sizes7 sizes{};
  std::string long_name = std::string(70, ' ');
  HaLabelling lab{7};
  std::vector<std::string> names = std::vector<std::string>(100, std::string(12, ' '));
  std::vector<float> values = std::vector<float>(1000, 0.0f);
};

ReadBack read_back(const ScratchDir& dir, const std::string& file, const std::string& header) {
  ReadBack r;
  const int unit = open_test_unit((dir.path() / file).string(), UnitForm::kUnformatted,
                                  UnitAccess::kRead);
  EXPECT_GT(unit, 0);
  GRVADE(unit, header, r.values, static_cast<int>(r.values.size()), "DWA", 1, r.sizes, 7,
         r.long_name, 1, r.lab, static_cast<int>(r.names.size()), "MMEL", r.names, 0, r.errmes);
  unit_close(unit, true);
  return r;
}

// The pass lines of reads, formulas, writes and displays, in order.
std::vector<std::string> pass_lines(const std::string& out) {
  const char* kinds[] = {" Reading '", " (Read real array", "  Formula for '", " Writing '",
                         " (Written real array", " Displaying '"};
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(out)) {
    for (const char* kind : kinds) {
      if (line.rfind(kind, 0) == 0) lines.push_back(line);
    }
  }
  return lines;
}

// The same lines as the model description says they must come: its I/O
// statements and formulas in the order of their statement groups.
std::vector<std::string> pass_lines_of_the_model() {
  std::map<int, std::vector<std::string>> by_group;
  for (const axfiles::Formula& f : model().formulas) {
    by_group[f.group] = {"  Formula for '" + model().coefficient(f.coefficient).name + "'"};
  }
  for (const axfiles::IoStatement& s : model().io) {
    const std::string name = "'" + model().coefficient(s.coefficient).name + "'";
    const std::string header = s.header.empty() ? "" : ", header '" + s.header + "'";
    switch (s.kind) {
      case axfiles::IoKind::read:
        by_group[s.group] = {" Reading " + name,
                             " (Read real array, size " + size_text(s.coefficient) + header + ".)"};
        break;
      case axfiles::IoKind::write:
        by_group[s.group] = {" Writing " + name, " (Written real array, size " +
                                                     size_text(s.coefficient) + header + ".)"};
        break;
      case axfiles::IoKind::display:
        by_group[s.group] = {" Displaying " + name};
        break;
    }
  }
  std::vector<std::string> lines;
  for (const auto& [group, some] : by_group) lines.insert(lines.end(), some.begin(), some.end());
  return lines;
}

// TEXT with the line that carries the time of the run cut after its stem.
std::string without_time(const std::string& text) {
  std::string out;
  for (const std::string& line : lines_of(text)) {
    const std::string stem = " ! This file was created at ";
    out += (line.rfind(stem, 0) == 0 ? stem + "..." : line) + "\n";
  }
  return out;
}

// The numbers of LINE, up to its first '!'.
std::vector<double> numbers_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('!')));
  std::vector<double> values;
  for (double v = 0; in >> v;) values.push_back(v);
  return values;
}

class SampleResults : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    write_sample(*dir_);
    run_ = new Outcome(run_program(*dir_, "-cmf sample.cmf", ""));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static const ScratchDir& dir() { return *dir_; }
  static const Outcome& run() { return *run_; }

  RunEnvForTest env;  // the readers' run state

 private:
  static ScratchDir* dir_;
  static Outcome* run_;
};

ScratchDir* SampleResults::dir_ = nullptr;
Outcome* SampleResults::run_ = nullptr;

}  // namespace

TEST_F(SampleResults, PassOneReadsComputesWritesAndDisplaysInModelOrder) {
  ASSERT_EQ(run().code, 0) << run().out;
  const std::vector<std::string> shown = pass_lines(run().out);
  const std::vector<std::string> wanted = pass_lines_of_the_model();
  EXPECT_EQ(shown, wanted);
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](const std::string& l) { return l.rfind("  Formula", 0) == 0; }),
            74);
  // Spot checks of the description itself, so that an empty one cannot pass.
  EXPECT_NE(std::find(wanted.begin(), wanted.end(), " Reading 'IMPATCIF'"), wanted.end());
  EXPECT_NE(std::find(wanted.begin(), wanted.end(), " Displaying 'CAPITALACCT'"), wanted.end());
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(wanted.back(), " (Written real array, size 4x3x3, header 'TIMP'.)");
  EXPECT_TRUE(has(run().out, std::string(kGood) + "\n"));
}

TEST_F(SampleResults, SummaryHoldsEveryWrittenArrayWithItsLabellingAndLongName) {
  std::vector<std::string> headers;
  for (const axfiles::IoStatement& s : model().io) {
    if (s.kind != axfiles::IoKind::write || s.file != 2) continue;
    headers.push_back(s.header);
    SCOPED_TRACE(s.header);
    const axfiles::CoefficientDef& c = model().coefficient(s.coefficient);
    const ReadBack r = read_back(dir(), "summary.har", s.header);
    ASSERT_FALSE(is_error(r.errmes)) << r.errmes;
    const std::vector<int> sizes = sizes_of(s.coefficient);
    for (std::size_t k = 0; k < 7; ++k) {
      EXPECT_EQ(r.sizes[k], k < sizes.size() ? sizes[k] : 1) << k;
    }
    EXPECT_EQ(r.long_name, pad_text(c.label, 70));
    EXPECT_EQ(r.lab.coef_name, pad_text(c.name, 12));
    EXPECT_EQ(r.lab.ACDIM, static_cast<int>(sizes.size()));
    EXPECT_EQ(r.lab.elnames, 1);
    // Each set's names once, in the order the sets first appear.
    std::vector<std::string> names;
    std::vector<int> stored;
    for (std::size_t k = 0; k < c.sets.size(); ++k) {
      const axfiles::SetDef& set = model().set(c.sets[k]);
      EXPECT_EQ(r.lab.set_names[k], pad_text(set.name, 12));
      EXPECT_EQ(r.lab.status[k], "k");
      EXPECT_EQ(r.lab.elnums[k], 0);
      if (std::find(stored.begin(), stored.end(), c.sets[k]) != stored.end()) continue;
      stored.push_back(c.sets[k]);
      for (const std::string& e : axfiles::set_elements(model(), data(), c.sets[k])) {
        names.push_back(pad_text(e, 12));
      }
    }
    EXPECT_EQ(r.lab.element_total, static_cast<int>(names.size()));
    EXPECT_EQ(std::vector<std::string>(r.names.begin(), r.names.begin() + names.size()), names);
  }
  EXPECT_EQ(headers.size(), 23u);
  EXPECT_EQ(headers.front(), "FBRK");
  EXPECT_EQ(headers.back(), "TIMP");
  // Nothing else on the file.
  std::vector<std::string> on_file;
  for (const auto& [header, records] : arrays_of(dir(), "summary.har")) {
    if (header.rfind("XX", 0) != 0) on_file.push_back(header);
  }
  EXPECT_EQ(on_file, headers);
}

// Arrays whose values follow from the base data alone, worked out here from
// the data and the formulas as the model states them.
TEST_F(SampleResults, SummaryValuesFollowFromTheData) {
  using F = std::function<float(const Index&)>;
  // A two-part slice: the data coefficient A, then B - A (fixed last index).
  const auto parts = [](int first, int whole) -> F {
    return [=](const Index& x) {
      const Index at{x[0], x[1], x[2]};
      return x[3] == 1 ? d(first, at) : minus(d(whole, at), d(first, at));
    };
  };
  // Sales by buyer: firms (summed over industries), households, government.
  const auto by_buyer = [](int firms, int households, int government) -> F {
    return [=](const Index& x) {
      const int i = x[0], r = x[2];
      if (x[1] == 1) return sum(industries(), [&](int j) { return d(firms, {i, j, r}); });
      return d(x[1] == 2 ? households : government, {i, r});
    };
  };
  const auto rate_of = [](int n, int dn) -> F {
    return [=](const Index& x) { return rate(d(n, x), d(dn, x)); };
  };
  struct Case {
    const char* header;
    int coefficient;
    F value;
  };
  const Case cases[] = {
      {"EXPV", 43, parts(12, 22)},
      {"IMPV", 44, parts(23, 21)},
      {"CIFD", 45,
       [](const Index& x) {
         const Index at{x[0], x[1], x[2]};
         return x[3] == 1 ? d(22, at) : minus(d(23, at), d(22, at));
       }},
      {"DOMU", 47, by_buyer(16, 18, 20)},
      {"IMPU", 48, by_buyer(15, 17, 19)},
      {"CURA", 52,
       [](const Index& x) {
         const int r = x[0], i = x[2];
         if (x[1] == 1) {
           return add(d(13, {i, r}), sum(zones(), [&](int s) { return d(22, {i, r, s}); }));
         }
         return -sum(zones(), [&](int s) { return d(23, {i, s, r}); });
       }},
      {"THDM", 55, rate_of(7, 18)},
      {"THIM", 56, rate_of(6, 17)},
      {"TGDM", 57, rate_of(9, 20)},
      {"TGIM", 58, rate_of(8, 19)},
      {"TFDM", 59, rate_of(5, 16)},
      {"TFIM", 60, rate_of(4, 15)},
      {"TEXP", 61, rate_of(12, 22)},
      {"TIMP", 62, rate_of(21, 23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const ReadBack r = read_back(dir(), "summary.har", c.header);
    ASSERT_FALSE(is_error(r.errmes)) << r.errmes;
    const std::vector<int> sizes = sizes_of(c.coefficient);
    std::size_t count = 1;
    for (int n : sizes) count *= static_cast<std::size_t>(n);
    Index x(sizes.size(), 1);
    for (std::size_t at = 0; at < count; ++at) {
      ASSERT_EQ(flat(sizes, x), at);
      EXPECT_EQ(r.values[at], c.value(x)) << "element " << at + 1;
      for (std::size_t k = 0; k < x.size() && ++x[k] > sizes[k]; ++k) x[k] = 1;
    }
  }
}

TEST_F(SampleResults, TextFileHoldsGdpsrcAndHeadcountWithTheirComments) {
  const std::string text = dir().read("zonetext.txt");
  EXPECT_EQ(without_time(text),
            " \n"
            " ! This file was created at ...\n"
            " !  <rudmoka 30-JUL-2001 (a MERIX-generated program)>\n"
            " ! which accesses some of the routines in the VANTREX software release\n"
            " !  <VANTREX  Release 6.9.6 (test for Release 7)  October 2000>\n"
            " \n"
            " \n"
            " !\n"
            " ! Values of GDPSRC(ZONE,INCOMESRC) - an array of size 3x3\n"
            " !---------------------------------\n"
            " !\n"
            " \n"
            " ! (Entries are written one \"row\" at a time - maximum of 4 per line.)\n"
            " \n"
            " \n"
            " 3 3  real row_order;\n"
            " \n"
            " ! The matrix GDPSRC(%1,%2) with %1 in ZONE and %2 in INCOMESRC. +++++++++++++\n"
            " \n"
            " !%2= factorpay      nettaxes        capwear\n"
            "   1876.3828      -807.74670       32.348866     !%1=zone1\n"
            "   1006.5403      -227.54359       64.271011     !%1=zone2\n"
            "   2240.9299      -1506.6586       63.894768     !%1=zone3\n"
            " \n"
            " \n"
            " !\n"
            " ! Values of HEADCOUNT(ZONE) - an array of size 3\n"
            " !--------------------------\n"
            " !\n"
            " \n"
            " \n"
            " 3  real ;\n"
            " \n"
            " \n"
            " !    zone1          zone2           zone3\n"
            "   41380.793       80829.836       36810.359\n"
            " \n");
  // The numbers that come straight from the data: capital wear (the third
  // column of GDPSRC) and the head count.
  const std::vector<std::string> lines = lines_of(text);
  const std::string& heads = lines.at(lines.size() - 2);
  for (int z = 1; z <= zones(); ++z) {
    const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find("!%1=zone" + std::to_string(z)) != std::string::npos;
    });
    ASSERT_NE(row, lines.end());
    EXPECT_NEAR(numbers_of(*row).at(2), d(11, {z}), 1e-6 * d(11, {z}));
    EXPECT_NEAR(numbers_of(heads).at(static_cast<std::size_t>(z - 1)), d(10, {z}),
                1e-6 * d(10, {z}));
  }
}

TEST_F(SampleResults, DisplayFileLaysOutGdpexpAndCapitalacct) {
  const std::string text = dir().read("sample.dis");
  const std::string top =
      "  \n"
      " ! (This Display file is 'sample.dis'.)\n"
      " \n"
      " ! This file was created at ...\n";
  EXPECT_EQ(without_time(text).substr(0, top.size()), top);
  const std::vector<std::string> in_order = {
      "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n"
      "Display of (all of) 'GDPEXP(ZONE,SPENDING)'.\n"
      " This coefficient is of size 3x5.\n"
      "Zone product by spending\n",
      "  COLUMN                1            2            3            4\n"
      "  ROW\n"
      " No. Name           consume      invest      govspend      exports\n"
      "   1 zone1         412.674286   562.009521   423.065186   869.594543\n",
      " No. Name           imports\n"
      "   1 zone1        -638.013062  1629.330444\n",
      "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n"
      "Display of (all of) 'CAPITALACCT(ZONE,CAPACCT)'.\n"
      " This coefficient is of size 3x2.\n"
      "Capital account: saving and net investment\n",
      " No. Name           saving      netinvest\n"
      "   1 zone1         946.312805  -529.660645   416.652161\n"
      "   2 zone2         748.433044  -621.752380   126.680664\n"
      "   3 zone3          85.351089  -427.867645  -342.516541\n"
      " \n"
      "   COLUMN\n"
      "   TOTALS         1780.096924 -1579.280762   200.816162\n",
  };
  ASSERT_NO_FATAL_FAILURE(expect_in_order(text, in_order));
  // Saving comes straight from the data.
  for (int z = 1; z <= zones(); ++z) {
    const std::string row = "   " + std::to_string(z) + " zone" + std::to_string(z) + " ";
    const std::size_t line = text.find(row, text.find("'CAPITALACCT("));
    ASSERT_NE(line, std::string::npos);
    const std::vector<double> values =
        numbers_of(text.substr(line + row.size(), text.find('\n', line) - line - row.size()));
    EXPECT_NEAR(values.at(0), d(3, {z}), 1e-6);
  }
}

// A new file of extra statements gets 'HCNT' from the base data and then
// 'hcnt' from another file: both by "unwritten" transfers, which no check
// of the statements can tell apart.
TEST(SampleDuplicateHeaders, TheRunsSettingDecidesWhetherTheFileStaysAndTheRunGoesOn) {
  struct Case {
    const char* setting;
    int code;
    bool kept;
    const char* closing;  // the finisher's line on the file, for the settings that stop the run
  };
  const Case cases[] = {
      {"delete", 1, false, " This new Header Array file deleted because of the above errors.\n"},
      {"keep", 1, true, " This new Header Array file kept despite the above errors.\n"},
      {"warn", 0, true, nullptr},
      {"ignore", 0, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ScratchDir dir;
    write_sample(dir);
    std::vector<std::pair<std::string, std::vector<std::string>>> other;
    for (const auto& [header, records] : arrays_of(dir, "basedata.har")) {
      if (header == "HCNT") other.push_back({"hcnt", records});
    }
    ASSERT_EQ(other.size(), 1u);
    {
      const int unit = open_test_unit((dir.path() / "other.har").string(),
                                      UnitForm::kUnformatted, UnitAccess::kCreate);
      ASSERT_GT(unit, 0);
      for (const auto& [header, records] : other) {
        unit_write_record(unit, header);
        for (const std::string& r : records) unit_write_record(unit, r);
      }
      unit_close(unit, true);
    }
    dir.write("run.cmf", axfiles::sample_command_file() + "duplicate headers = " + c.setting +
                             " ;\nxfile (old) other \"other.har\" ;\n"
                             "xfile (new) copy1 \"copy1.har\" ;\n"
                             "xtransfer unwritten from file basedata to file copy1 ;\n"
                             "xtransfer unwritten from file other to file copy1 ;\n");
    const Outcome run = run_program(dir, "-cmf run.cmf", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    const std::string warning =
        "  %%WARNING.   This Header Array file contains two or more\n"
        "   different arrays with headers which are identical (apart\n";
    const std::size_t block = run.out.find(warning);
    ASSERT_NE(block, std::string::npos) << run.out;
    EXPECT_LT(run.out.find(" Transferring unwritten from file 'other' to file 'copy1'\n"), block);
    EXPECT_TRUE(has(run.out, "  HCNT\n")) << run.out;
    EXPECT_TRUE(has(run.out, "  hcnt\n"));
    EXPECT_TRUE(has(run.out, " (Headers above are on file 'copy1.har'.)\n"));
    EXPECT_EQ(dir.exists("copy1.har"), c.kept);
    if (c.kept) {
      std::vector<std::string> headers;
      for (const auto& [header, records] : arrays_of(dir, "copy1.har")) headers.push_back(header);
      EXPECT_EQ(std::count(headers.begin(), headers.end(), "HCNT"), 1);
      EXPECT_EQ(std::count(headers.begin(), headers.end(), "hcnt"), 1);
    }
    if (c.closing != nullptr) {
      EXPECT_TRUE(has(run.out,
                      "   (ERROR RETURN FROM ROUTINE: VXDPHS)\n"
                      "   (E-Duplicate headers)\n" +
                          std::string(c.closing) +
                          "   (ERROR RETURN FROM ROUTINE: CLNWHF)\n"
                          "   (ERROR RETURN FROM ROUTINE: MQTRHD)\n"
                          "   (ERROR RETURN FROM ROUTINE: MQDEAC)\n"
                          "   (ERROR RETURN FROM ROUTINE: Main Program)\n"))
          << run.out;
      EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
      // The finisher has closed the file: the error closing leaves it alone.
      EXPECT_FALSE(has(run.out, "Retained (possibly incomplete) file 'copy1.har'"));
      EXPECT_FALSE(has(run.out, " ERROR "));
    } else {
      EXPECT_FALSE(has(run.out, "E-Duplicate headers"));
      // Finished after the transfer and again when the pass closes it.
      EXPECT_EQ(count_of(run.out, " (Headers above are on file 'copy1.har'.)\n"), 2u);
      EXPECT_TRUE(has(run.out,
                      " %%WARNING. There have been duplicate headers on at least one file.\n"
                      " First such file is\n copy1.har"));
      EXPECT_TRUE(has(run.out, std::string(kGood) + "\n"));
    }
  }
}

TEST(SampleTransfers, AHeaderMissingOnItsFromFileStopsTheRunAndKeepsWhatWasWritten) {
  ScratchDir dir;
  write_sample(dir);
  dir.write("run.cmf", axfiles::sample_command_file() +
                           "xfile (new) copy1 \"copy1.har\" ;\n"
                           "xtransfer \"ZZZZ\" from file basedata to file copy1 ;\n");
  const Outcome run = run_program(dir, "-cmf run.cmf", "");
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(has(run.out,
                  "   (ERROR RETURN FROM ROUTINE: PSFIL2)\n"
                  "   (E-header \"ZZZZ\" not found)\n"
                  "   (ERROR RETURN FROM ROUTINE: VXTRHD)\n"
                  "   (ERROR RETURN FROM ROUTINE: MQTRHD)\n"
                  "   (ERROR RETURN FROM ROUTINE: MQDEAC)\n"
                  "   (ERROR RETURN FROM ROUTINE: Main Program)\n"))
      << run.out;
  EXPECT_TRUE(has(run.out, " (%%Information. Retained (possibly incomplete) file 'copy1.har'.)\n"));
  EXPECT_TRUE(has(run.out, std::string(kFailed) + "\n"));
  EXPECT_TRUE(dir.exists("copy1.har"));
  // The summary file was written before the transfer and stays whole.
  std::size_t arrays = 0;
  for (const auto& [header, records] : arrays_of(dir, "summary.har")) {
    arrays += header.rfind("XX", 0) == 0 ? 0 : 1;
  }
  EXPECT_EQ(arrays, 23u);
}
