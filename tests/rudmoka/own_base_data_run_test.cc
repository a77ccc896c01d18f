// Whole runs on base data made as a modeller makes it from the documents:
// the worked example of docs/HEADER_ARRAY_FILES.md, taken from the page's
// hex blocks as they stand, in both record framings; labels that differ
// from the model's sets under each check-on-read statement that the README
// shows; zeros in the data, where the README's table says which routine
// stops on them; and extra statements that name elements of sets read from
// the data, refused and written the README's way.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/aux_file_edits.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/framed_file.h"
#include "tools/axfiles/header_array_out.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_files.h"
#include "tools/axfiles/sample_model.h"

namespace {

// The bytes of the blocks of the page fenced as ```KIND, in page order. A
// line holds bytes as pairs of hex digits, then, after ';', what they are.
std::string hex_blocks(const std::string& kind) {
  std::ifstream in(std::string(RUD_DOCS) + "/HEADER_ARRAY_FILES.md");
  EXPECT_TRUE(in.good()) << "the page cannot be read";
  std::string bytes;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      inside = !inside && line == "```" + kind;
      continue;
    }
    if (!inside) continue;
    std::istringstream words(line.substr(0, line.find(';')));
    std::string word;
    while (words >> word) {
      const bool pair = word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
                        std::isxdigit(static_cast<unsigned char>(word[1]));
      EXPECT_TRUE(pair) << "not a byte: '" << word << "' in the line: " << line;
      if (pair) bytes.push_back(static_cast<char>(std::stoi(word, nullptr, 16)));
    }
  }
  return bytes;
}

// The records of a base data file for two zones named as in the page's
// example (north, south): the sample's arrays at those sizes.
axedit::Records two_zone_records() {
  const axfiles::SampleModel& model = axfiles::sample_model();
  axfiles::DataOptions options;
  options.zones = 2;
  axfiles::SampleData data = axfiles::make_sample_data(model, options);
  data.zones = {"north", "south"};
  axfiles::RecordList list;
  axfiles::put_sample_data(list, model, data);
  axedit::Records records;
  for (const auto& r : list.records) records.emplace_back(r.begin(), r.end());
  return records;
}

// RECORDS in the Ostry framing without the file mark: what follows the
// page's blocks in the same file.
std::string ostry_records(const axedit::Records& records) {
  std::string out;
  for (const std::string& r : records) {
    const axfiles::Bytes lead = axfiles::leading_marker(r.size());
    const axfiles::Bytes trail = axfiles::trailing_marker(r.size());
    out.append(lead.begin(), lead.end());
    out += r;
    out.append(trail.begin(), trail.end());
  }
  return out;
}

// The sample's Command file with a write of SAVINGS to a text file.
constexpr char kSavingsWrite[] =
    "xfile (new, text) savtext \"savings.txt\" ;\n"
    "xwrite SAVINGS to file savtext ;\n";

}  // namespace

TEST(OwnBaseDataRun, DocumentExampleIsReadInBothFramings) {
  const std::string ostry = hex_blocks("ostry-hex");
  const std::string kavenor_zones = hex_blocks("kavenor-hex");
  ASSERT_EQ(ostry.size(), 492u);
  ASSERT_EQ(kavenor_zones.size(), 160u);
  axedit::Records rest = two_zone_records();
  ASSERT_TRUE(axedit::replace_array(rest, "ZONM", {}));
  struct Case {
    const char* name;
    std::string bytes;
  };
  axedit::Records rest_with_savings = rest;
  ASSERT_TRUE(axedit::replace_array(rest, "SAVG", {}));
  const Case cases[] = {
      // The page's ZONM and SAVG, the other arrays after them.
      {"Ostry framing", ostry + ostry_records(rest)},
      // The page's ZONM alone, the other arrays (SAVG among them) after it.
      {"Kavenor framing", kavenor_zones + kavenor(rest_with_savings)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_aux(dir);
    dir.write("basedata.har", c.bytes);
    dir.write("own.cmf", axfiles::sample_command_file() + kSavingsWrite);
    const Outcome run = run_program(dir, "-cmf own.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(run.out, kGood)) << run.out;
    EXPECT_FALSE(has(run.out, "WARNING")) << run.out;
    EXPECT_EQ(has(run.out, "[Converted Kavenor file"), std::string(c.name) == "Kavenor framing");
    if (std::string(c.name) == "Ostry framing") {
      // The page's values, under the page's element names.
      const std::string savings = dir.read("savings.txt");
      expect_in_order(savings, {" 2  real ;\n", "north", "south", "\n"});
      std::istringstream values(savings.substr(savings.find("south")));
      std::string label;
      float north = 0;
      float south = 0;
      values >> label >> north >> south;
      EXPECT_EQ(north, 12.5f) << savings;
      EXPECT_EQ(south, 40.25f) << savings;
    }
  }
}

namespace {

// Writes TO in place of the first 12-character name FROM in the labels of
// the array under HEADER.
void relabel(axedit::Records& records, const std::string& header, const std::string& from,
             const std::string& to) {
  const int at = axedit::find_record(records, header);
  ASSERT_GE(at, 0) << header;
  const std::string old_name = axfiles::padded(from, 12);
  for (std::size_t k = static_cast<std::size_t>(at) + 1; k < records.size(); ++k) {
    if (records[k].size() == 4) break;  // the next array's header
    const std::size_t where = records[k].find(old_name);
    if (where == std::string::npos) continue;
    records[k].replace(where, 12, axfiles::padded(to, 12));
    return;
  }
  ADD_FAILURE() << "no label '" << from << "' under " << header;
}

}  // namespace

TEST(OwnBaseDataRun, LabelsThatDifferAreFoundAsTheCheckOnReadStatementsSay) {
  struct Label {
    const char* from;
    const char* to;
  };
  struct Case {
    const char* name;
    std::vector<Label> labels;  // changed in PRIMPAY's array (PPAY: PRIMARY, ZONE)
    const char* statements;
    int code;
    std::vector<std::string> shown;  // in this order
    std::vector<std::string> not_shown;
  };
  const Label element{"north", "nord"};
  const Label set{"ZONE", "REGION"};
  const Label coefficient{"PRIMPAY", "PAYMENTS"};
  const std::string fatal = "  To turn off check-on-read, see VXD-4 section 4.4\n";
  const Case cases[] = {
      {"an element name stops the run by default", {element}, "", 1,
       {" %% Element number 1 in set at argument 2 on file\n", "  is 'nord' but expected 'north'.\n",
        " (Set is 'ZONE'.)\n", " (Element information mismatch reading from header 'PPAY')\n", fatal,
        kFailed},
       {"WARNING"}},
      {"elements = warn: a warning", {element}, "check-on-read elements = warn ;\n", 0,
       {" (%%WARNING. Element info mismatch reading from header 'PPAY')\n", kGood},
       {"Element number 1", fatal}},
      {"elements = no: not checked", {element}, "check-on-read elements = no ;\n", 0, {kGood},
       {"mismatch"}},
      {"a set name warns by default", {set}, "", 0,
       {" (%%WARNING. Set info mismatch reading from header 'PPAY')\n", kGood}, {fatal}},
      {"sets = yes: an error", {set}, "check-on-read sets = yes ;\n", 1,
       {" %% Unexpected set 'REGION' on the file.\n",
        " (Set information mismatch reading from header 'PPAY')\n", fatal, kFailed},
       {}},
      {"all = no: nothing checked", {element, set, coefficient}, "check-on-read all = no ;\n", 0,
       {kGood}, {"mismatch"}},
      {"a coefficient name is not checked by default", {coefficient}, "", 0, {kGood},
       {"mismatch"}},
      {"coefficients = warn: a warning", {coefficient}, "check-on-read coefficients = warn ;\n", 0,
       {" (%%WARNING. Coefficient info mismatch reading from header 'PPAY')\n", kGood}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    axedit::Records records = two_zone_records();
    for (const Label& label : c.labels) relabel(records, "PPAY", label.from, label.to);
    ScratchDir dir;
    write_aux(dir);
    dir.write("basedata.har", std::string(1, '\xFD') + ostry_records(records));
    dir.write("own.cmf", axfiles::sample_command_file() + c.statements);
    const Outcome run = run_program(dir, "-cmf own.cmf", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.shown);
    for (const std::string& text : c.not_shown) EXPECT_FALSE(has(run.out, text)) << text;
  }
}

namespace {

// The lines of the README.
std::vector<std::string> readme_lines() {
  std::ifstream in(RUD_README);
  EXPECT_TRUE(in.good()) << "the README cannot be read";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of the README's block fenced as ```text that holds TEXT, less
// its blank lines.
std::vector<std::string> readme_block(const std::string& text) {
  std::vector<std::string> block;
  bool inside = false;
  bool found = false;
  for (const std::string& line : readme_lines()) {
    if (line.rfind("```", 0) == 0) {
      if (found) return block;
      inside = !inside && line == "```text";
      block.clear();
      continue;
    }
    if (!inside) continue;
    found = found || has(line, text);
    if (!line.empty()) block.push_back(line);
  }
  ADD_FAILURE() << "no text block of the README holds: " << text;
  return {};
}

// The README's table of the formulas that divide: routine to coefficient,
// from its rows "| `S000nn` | NAME(...) | ...".
std::map<std::string, std::string> readme_dividing_formulas() {
  std::map<std::string, std::string> formulas;
  for (const std::string& line : readme_lines()) {
    if (line.rfind("| `S000", 0) != 0) continue;
    const std::size_t name = line.find("| ", 10) + 2;
    formulas[line.substr(3, 6)] = line.substr(name, line.find('(', name) - name);
  }
  return formulas;
}

// Cells of a data array: its header and, for each dimension, a position
// from 1, or 0 for every position.
struct Cells {
  const char* header;
  std::vector<int> at;
};

// The sample's base data file at its default sizes, with the CELLS set to 0.
std::string base_data_with_zeros(const std::vector<Cells>& zeros) {
  const axfiles::SampleModel& model = axfiles::sample_model();
  axfiles::SampleData data = axfiles::make_sample_data(model, {});
  for (const Cells& cells : zeros) {
    int c = 1;
    while (c < 23 && model.coefficient(c).header != cells.header) ++c;
    EXPECT_EQ(model.coefficient(c).header, cells.header);
    const std::vector<int>& sets = model.coefficient(c).sets;
    std::vector<float>& values = data.values[c - 1];
    for (std::size_t k = 0; k < values.size(); ++k) {
      std::size_t rest = k;
      bool chosen = true;
      for (std::size_t d = 0; d < sets.size(); ++d) {
        const std::size_t size = axfiles::set_elements(model, data, sets[d]).size();
        const int position = static_cast<int>(rest % size) + 1;
        chosen = chosen && (cells.at[d] == 0 || cells.at[d] == position);
        rest /= size;
      }
      if (chosen) values[k] = 0.0f;
    }
  }
  axfiles::RecordList list;
  axfiles::put_sample_data(list, model, data);
  axedit::Records records;
  for (const auto& r : list.records) records.emplace_back(r.begin(), r.end());
  return std::string(1, '\xFD') + ostry_records(records);
}

// The value of COEFFICIENT at its first element in the text file TEXT, which
// holds it written by rows: the first value of the row of ware1.
float first_value(const std::string& text, const std::string& coefficient) {
  const std::size_t row = text.find("!%1=ware1", text.find("Values of " + coefficient + "("));
  EXPECT_NE(row, std::string::npos) << coefficient << " in " << text;
  if (row == std::string::npos) return -1.0f;
  std::istringstream line(text.substr(text.rfind('\n', row) + 1));
  float value = -1.0f;
  line >> value;
  return value;
}

}  // namespace

TEST(OwnBaseDataRun, ZerosInTheDataStopTheRoutinesThatTheReadmeNames) {
  struct Case {
    const char* routine;  // that stops the run; empty where every zero is 0 / 0
    std::vector<Cells> zeros;
  };
  // Ware 1 (i), industry 1 (j, the same ware), primary factor 1 (k, c), zone 1 (r).
  const std::vector<Cells> sufficiency_denominator = {
      {"GDMK", {1, 1}}, {"HDMK", {1, 1}}, {"FDMK", {1, 0, 1}}, {"IMMK", {1, 0, 1}}};
  std::vector<Cells> zero_by_zero = sufficiency_denominator;
  // SUFFICIENCY's numerator, which is rTO's denominator; rTO's numerator, and
  // the numerators of the rates over the zeros above.
  zero_by_zero.insert(zero_by_zero.end(),
                      {{"EXMK", {1, 1, 0}}, {"FRSL", {1, 1}}, {"FPBY", {0, 1, 1}},
                       {"FIBY", {0, 1, 1}}, {"FDBY", {0, 1, 1}}, {"FDBY", {1, 0, 1}},
                       {"HDBY", {1, 1}}, {"GDBY", {1, 1}}});
  const Case cases[] = {
      {"S00035", sufficiency_denominator},
      {"S00065", {{"FPMK", {1, 0, 1}}}},
      {"S00066", {{"FPMK", {1, 1, 1}}}},
      {"S00067", {{"HDMK", {1, 1}}}},
      {"S00068", {{"HIMK", {1, 1}}}},
      {"S00069", {{"GDMK", {1, 1}}}},
      {"S00070", {{"GIMK", {1, 1}}}},
      {"S00071", {{"FDMK", {1, 1, 1}}}},
      {"S00072", {{"FIMK", {1, 1, 1}}}},
      {"S00073", {{"EXFB", {1, 1, 1}}}},
      {"S00074", {{"IMCF", {1, 1, 1}}}},
      {"", zero_by_zero},
  };
  const std::map<std::string, std::string> documented = readme_dividing_formulas();
  EXPECT_EQ(documented.size(), std::size(cases) - 1);
  // The README shows the lines of rTPD's stop.
  const std::vector<std::string> stop = readme_block("Division of a nonzero by zero");
  ASSERT_EQ(stop.size(), 4u);
  EXPECT_EQ(documented.count("S00067"), 1u);
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.routine == '\0' ? "0 / 0" : c.routine);
    ScratchDir dir;
    write_aux(dir);
    dir.write("basedata.har", base_data_with_zeros(c.zeros));
    dir.write("own.cmf", axfiles::sample_command_file() +
                             "xfile (new, text) values \"values.txt\" ;\n"
                             "xwrite SUFFICIENCY to file values ;\n"
                             "xwrite rTO to file values ;\n"
                             "xwrite rTPD to file values ;\n");
    const Outcome run = run_program(dir, "-cmf own.cmf", "");
    if (*c.routine == '\0') {
      // 0 gives 0: the quotient in SUFFICIENCY, and 100 x (1 - 1) in a rate;
      // the lines that count them are the README's.
      EXPECT_EQ(run.code, 0) << run.out;
      const std::string counted = "( Number of ZERO DIVIDED BY ZERO operations was 1. )";
      const std::string used_in_rates = "( Default value used was 1.0000000. )";
      expect_in_order(run.out, {"  Formula for 'SUFFICIENCY'\n", counted,
                                "( Default value used was 0.0000000. )", "  Formula for 'rTO'\n",
                                counted, used_in_rates, kGood});
      std::string readme;
      for (const std::string& line : readme_lines()) readme += line + " ";
      EXPECT_TRUE(has(readme, counted) && has(readme, used_in_rates));
      const std::string values = dir.read("values.txt");
      for (const char* coefficient : {"SUFFICIENCY", "rTO", "rTPD"}) {
        EXPECT_EQ(first_value(values, coefficient), 0.0f) << coefficient;
      }
      continue;
    }
    // The coefficient that the run names is the README's for the routine.
    const std::size_t formula = run.out.rfind("  Formula for '", run.out.find("%% Division"));
    ASSERT_NE(formula, std::string::npos) << run.out;
    const std::size_t name = formula + 15;
    const std::string coefficient = run.out.substr(name, run.out.find('\'', name) - name);
    EXPECT_EQ(documented.count(c.routine) ? documented.at(c.routine) : "", coefficient);
    std::vector<std::string> shown;
    for (std::string line : stop) {
      if (const std::size_t at = line.find("'rTPD'"); at != std::string::npos) {
        line.replace(at, 6, "'" + coefficient + "'");
      }
      if (const std::size_t at = line.find("S00067"); at != std::string::npos) {
        line.replace(at, 6, c.routine);
      }
      shown.push_back(line + "\n");
    }
    shown.push_back(kFailed);
    EXPECT_EQ(run.code, 1) << run.out;
    expect_in_order(run.out, shown);
  }
}

TEST(OwnBaseDataRun, ExtraStatementsNameElementsOfSetsFromTheDataTheReadmeWay) {
  struct Case {
    const char* name;
    std::string statements;  // after the sample's Command file
    int code;
    std::vector<std::string> shown;  // in this order
  };
  std::vector<std::string> refused;
  for (const std::string& line : readme_block("run-time elements")) refused.push_back(line + "\n");
  refused.push_back("   (E-Errors found in \"extra\" statements on Command file)\n");
  std::string own_sets;
  for (const std::string& line : readme_block("xsubset MYZONE")) own_sets += line + "\n";
  std::string unknown_zone = own_sets;
  unknown_zone.replace(unknown_zone.find("(zone2)"), 7, "(zone9)");
  const Case cases[] = {
      {"an element of ZONE", "xwrite SAVINGS(\"zone2\") to terminal ;\n", 1, refused},
      {"sets of one's own over them", own_sets, 0,
       {"  ! Values of SAVINGS(MYZONE) - an array of size 1\n",
        "  ! Values of PRIMPAY(MYFACTOR,MYZONE) - an array of size 1x1\n", kGood}},
      {"a name that is not among them", unknown_zone, 1,
       {"    element 'zone9' of set 'MYZONE' is not\n",
        "   (E-Subset declaration not satisfied)\n", kFailed}},
      {"an element of a listed set", "xwrite (all,r,ZONE) GDPEXP(r,\"consume\") to terminal ;\n",
       0, {"  ! Values of GDPEXP(ZONE,\"consume\") - an array of size 3x1\n", kGood}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_sample(dir);
    dir.write("own.cmf", dir.read("sample.cmf") + c.statements);
    const Outcome run = run_program(dir, "-cmf own.cmf", "");
    EXPECT_EQ(run.code, c.code) << run.out;
    expect_in_order(run.out, c.shown);
  }
}

// Base data of 7,500 zones (no wares, so that it stays small), every array labelled: the labels of
// PRIMPAY hold 7,502 names, and a block of 7,500 names spans four records. The run reads them
// with the check-on-read on, and passes over them with it off; SAVINGS of the last zone, written
// back to a file, is the value the data hold.
TEST(OwnBaseDataRun, LabelsOfMoreThanFiveThousandNamesAreReadWithTheCheckOnReadOnAndOff) {
  const axfiles::SampleModel& model = axfiles::sample_model();
  axfiles::DataOptions options;
  options.zones = 7500;
  options.wares = 0;
  options.primaries = 2;
  const axfiles::SampleData data = axfiles::make_sample_data(model, options);
  axfiles::RecordList list;
  axfiles::put_sample_data(list, model, data);
  axedit::Records records;
  for (const auto& r : list.records) records.emplace_back(r.begin(), r.end());
  int savings = 0;
  while (model.coefficient(++savings).name != "SAVINGS") {
  }
  const float want = data.values[static_cast<std::size_t>(savings) - 1].back();
  for (const char* check : {"", "check-on-read all = no ;\n"}) {
    SCOPED_TRACE(check);
    ScratchDir dir;
    write_sample(dir);
    std::filesystem::remove(dir.path() / "basedata.har");
    axedit::write_records((dir.path() / "basedata.har").string(), records, RecordFraming::kOstry);
    dir.write("big.cmf", dir.read("sample.cmf") + check +
                             "xfile (new) out \"out.har\" ;\n"
                             "xwrite SAVINGS to file out header \"SAVX\" ;\n");
    const Outcome run = run_program(dir, "-cmf big.cmf", "", 0, 0, kLargeRunSeconds);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(has(run.out, "(Read real array, size 2x7500, header 'PPAY'.)")) << run.out;
    std::string values;
    for (const auto& [header, array] : arrays_of(dir, "out.har")) {
      if (header == "SAVX") values = array.back();
    }
    ASSERT_GE(values.size(), 4U);
    float got = 0;
    std::memcpy(&got, values.data() + values.size() - 4, 4);
    EXPECT_EQ(got, want);
  }
}
