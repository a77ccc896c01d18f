// Whole runs on base data made as a modeller makes it from the documents:
// the worked example of docs/HEADER_ARRAY_FILES.md, taken from the page's
// hex blocks as they stand, in both record framings; and labels that differ
// from the model's sets under each check-on-read statement that the README
// shows.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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
