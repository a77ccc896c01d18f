// A whole run of the sample model whose base data holds no wares: WARE is
// empty, and so is every coefficient over it. Its reads, formulas, writes and
// displays move no value and the run ends without error, with each empty
// array on the files (Header Array, also when transferred, text and GAMS
// form) and the empty-set notice on the Display file. The empty arrays that
// a run writes are read back by the next as base data, and however large
// the other sets of an empty array, it takes no room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/real_array_encoder.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "tools/axfiles/sample_data.h"
#include "tools/axfiles/sample_files.h"

namespace {

// The sample's statements, a LOG file, and extra writes and displays of
// coefficients over WARE (whole, and a part of one over an empty set) and a
// transfer of a data array over WARE.
const char kExtras[] =
    "log file = empty.log ;\n"
    "xfile (new) copy1 \"copy1.har\" ;\n"
    "xfile (new, gams) gamsout \"gamsout.gms\" ;\n"
    "xtransfer \"FIBY\" from file basedata to file copy1 ;\n"
    "xwrite VALEXPORTS to file gamsout ;\n"
    "xwrite SUFFICIENCY to file zonetext ;\n"
    "xwrite CURRENTACCT to file zonetext ;\n"
    "xdisplay VALEXPORTS ;\n"
    "xdisplay CURRENTACCT ;\n"
    "xdisplay (all,z,ZONE)(all,w,WARE) CURRENTACCT(z,\"exports\",w) ;\n";

// The data records of an empty real array of sizes N: one block holding no value.
std::vector<std::string> empty_blocks(const retest::S7& n) {
  return {retest::dims(3, n), retest::range(2, {1, 1, 1, 1, 1, 1, 1}, n), retest::values(1, {})};
}

// The last three records of the array under HEADER in the Header Array file NAME.
std::vector<std::string> last_three(const ScratchDir& dir, const std::string& name,
                                    const std::string& header) {
  for (const auto& [found, records] : arrays_of(dir, name)) {
    if (found != header) continue;
    if (records.size() < 3) return records;
    return {records.end() - 3, records.end()};
  }
  ADD_FAILURE() << "no header " << header << " on " << name;
  return {};
}

// Writes the model's Auxiliary files and base data of ZONES zones and no wares into DIR.
void write_model_without_wares(const ScratchDir& dir, int zones = 3) {
  write_aux(dir);
  axfiles::DataOptions options;
  options.zones = zones;
  options.wares = 0;
  axfiles::write_base_data(dir.path(), options);
}

}  // namespace

TEST(EmptySetRun, ReadsFormulasWritesAndDisplaysOfAnEmptySetMoveNothingAndTheRunEndsWell) {
  ScratchDir dir;
  write_model_without_wares(dir);
  dir.write("empty.cmf", axfiles::sample_command_file() + kExtras);
  // A Report file, chosen from the start-up options before the Command file.
  dir.write("a.sti", "rpt\nreport.txt\ncmf\nempty.cmf\n");
  const Outcome run = run_program(dir, "-sti a.sti", "");

  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_FALSE(has(run.out, "A fatal error has occurred")) << run.out;
  EXPECT_FALSE(has(run.out, "(E-"));
  expect_in_order(
      run.out, {" Reading 'FIRMIMPBUY'\n", " (Read real array, size 0x1x3, header 'FIBY'.)\n",
                " Reading 'IMPATCIF'\n", " (Read real array, size 0x3x3, header 'IMCF'.)\n",
                " Writing 'SUFFICIENCY'\n", " (Written real array, size 0x3, header 'SELF'.)\n",
                " Writing 'CURRENTACCT'\n", " (Written real array, size 3x2x0, header 'CURA'.)\n",
                " Writing 'rTMS'\n", " (Written real array, size 0x3x3, header 'TIMP'.)\n",
                " Displaying 'VALEXPORTS'\n", " Displaying 'CURRENTACCT'\n",
                " Displaying 'CURRENTACCT'\n", std::string(kGood) + "\n"});

  // Each empty array is written whole: its sizes, then one block of no values.
  const struct {
    const char* header;
    retest::S7 sizes;
  } written[] = {{"SELF", {0, 3, 1, 1, 1, 1, 1}},
                 {"CURA", {3, 2, 0, 1, 1, 1, 1}},
                 {"EXPV", {0, 3, 3, 2, 1, 1, 1}},
                 {"TFDM", {0, 1, 3, 1, 1, 1, 1}}};
  for (const auto& w : written) {
    SCOPED_TRACE(w.header);
    EXPECT_EQ(last_three(dir, "summary.har", w.header), empty_blocks(w.sizes));
  }
  EXPECT_EQ(last_three(dir, "copy1.har", "FIBY"), empty_blocks({0, 1, 3, 1, 1, 1, 1}));

  const std::string text = dir.read("zonetext.txt");
  expect_in_order(text, {" ! Values of SUFFICIENCY(WARE,ZONE) - an array of size 0x3\n",
                         " 0 3  real row_order;\n",
                         " ! Values of CURRENTACCT(ZONE,CURACCT,WARE) - an array of size 3x2x0\n",
                         " 3 2 0  real row_order;\n",
                         " ! (This array is shown as 0 matrices - each of size 3x2.)\n"});

  // The declaration of a coefficient without values holds no value line.
  EXPECT_TRUE(has(dir.read("gamsout.gms"),
                  "\nPARAMETER VALEXPORTS( WARE, ZONE, ZONE, EXPPART)  /\n \n \n/;\n"))
      << dir.read("gamsout.gms");

  const std::string shown = dir.read("sample.dis");
  expect_in_order(shown, {"Display of (all of) 'VALEXPORTS(WARE,ZONE,ZONE,EXPPART)'.\n",
                          " This coefficient is of size 0x3x3x2.\n",
                          "  (There is no data to show since one of the sets is empty.)\n",
                          "Display of (all of) 'CURRENTACCT(ZONE,CURACCT,WARE)'.\n",
                          "  (There is no data to show since one of the sets is empty.)\n",
                          " 'CURRENTACCT(ZONE,CURACCT,WARE)'. This part is of size 3x1x0.\n",
                          "  (There is no data to show since one of the sets is empty.)\n"});
  EXPECT_EQ(count_of(shown, "(There is no data to show"), 3u);

  const std::string log = dir.read("empty.log");
  expect_in_order(log,
                  {" (Read real array, size 0x1x3, header 'FIBY'.)\n",
                   " (Written real array, size 0x3, header 'SELF'.)\n", std::string(kGood) + "\n"});
  const std::string report = dir.read("report.txt");
  EXPECT_TRUE(has(report, "Log file = empty.log\nStatus = ok\n")) << report;
  EXPECT_FALSE(has(report, "Error ="));

  EXPECT_EQ(files_left(dir),
            (std::vector<std::string>{"a.sti", "basedata.har", "copy1.har", "empty.cmf",
                                      "empty.log", "gamsout.gms", "report.txt", "rudmoka.axs",
                                      "rudmoka.axt", "sample.dis", "summary.har",
                                      "zonetext.txt"}));
}

// A part of a coefficient over subsets, one of them empty, is written to a
// Header Array file as the empty array of the part's sizes: the part is
// gathered into a work array that may be shorter than its declared block.
TEST(EmptySetRun, PartsOverAnEmptySetAreWrittenAsEmptyArraysOfTheirSizes) {
  struct Case {
    const char* write;
    const char* echo;
    retest::S7 sizes;
  };
  const Case cases[] = {
      {"xwrite (all,k,WARE)(all,i,N) HHIMPBUY(k,i) to file out1 header \"A1\" ;\n",
       " (Written real array, size 0x2, header 'A1  '.)\n", {0, 2, 1, 1, 1, 1, 1}},
      {"xwrite (all,i,N)(all,j,N)(all,k,WARE) EXPATMKT(k,i,j) to file out1 header \"A1\" ;\n",
       " (Written real array, size 0x2x2, header 'A1  '.)\n", {0, 2, 2, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    ScratchDir dir;
    write_model_without_wares(dir);
    dir.write("part.cmf", axfiles::sample_command_file() +
                              "xfile (new) out1 \"out1.har\" ;\n"
                              "xset N (zone1, zone3) ;\n"
                              "xsubset N is subset of ZONE ;\n" +
                              c.write);
    const Outcome run = run_program(dir, "-cmf part.cmf", "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_FALSE(has(run.out, "internal program error")) << run.out;
    EXPECT_FALSE(has(run.out, "(E-"));
    expect_in_order(run.out, {c.echo, std::string(kGood) + "\n"});
    EXPECT_EQ(last_three(dir, "out1.har", "A1  "), empty_blocks(c.sizes));
  }
}

// The empty arrays of the base data as one run writes them from its
// coefficients (the data's other arrays copied as they are) are read back by
// the next run as its base data, with every label compared, and it computes,
// writes and displays the same as the first.
TEST(EmptySetRun, EmptyArraysThatARunWritesAreReadBackByTheNextAsItsBaseData) {
  const char* const over_wares[][2] = {
      {"FIBY", "FIRMIMPBUY"}, {"FDBY", "FIRMDOMBUY"}, {"FIMK", "FIRMIMPMKT"},
      {"FDMK", "FIRMDOMMKT"}, {"HIBY", "HHIMPBUY"},   {"HDBY", "HHDOMBUY"},
      {"GIBY", "GOVIMPBUY"},  {"GDBY", "GOVDOMBUY"},  {"HIMK", "HHIMPMKT"},
      {"HDMK", "HHDOMMKT"},   {"GIMK", "GOVIMPMKT"},  {"GDMK", "GOVDOMMKT"},
      {"FRSL", "FREIGHTSALE"}, {"EXMK", "EXPATMKT"},  {"IMMK", "IMPATMKT"},
      {"EXFB", "EXPATFOB"},   {"IMCF", "IMPATCIF"}};
  ScratchDir dir;
  write_model_without_wares(dir);
  std::string writes = "xfile (new) copy1 \"copy1.har\" ;\n";
  for (const auto& [header, name] : over_wares) {
    writes += std::string("xwrite ") + name + " to file copy1 header \"" + header + "\" ;\n";
  }
  writes += "xtransfer unwritten from file basedata to file copy1 ;\n";
  dir.write("write.cmf", axfiles::sample_command_file() + writes);
  const Outcome first = run_program(dir, "-cmf write.cmf", "");
  ASSERT_EQ(first.code, 0) << first.out;
  const std::string wanted = sample_outputs_without_stamps(dir);

  std::string read = axfiles::sample_command_file();
  read.replace(read.find("basedata.har"), 12, "copy1.har");
  dir.write("read.cmf", read + "check-on-read all = yes ;\ncheck-on-read exact = yes ;\n");
  const Outcome second = run_program(dir, "-cmf read.cmf", "");
  ASSERT_EQ(second.code, 0) << second.out;
  EXPECT_FALSE(has(second.out, "WARNING")) << second.out;
  expect_in_order(second.out, {" (Read real array, size 0x1x3, header 'FIBY'.)\n",
                               " (Read real array, size 0x3x3, header 'IMCF'.)\n",
                               std::string(kGood) + "\n"});
  EXPECT_EQ(sample_outputs_without_stamps(dir), wanted);
}

// Base data of 2,500 zones without wares: each array over WARE x ZONE x ZONE
// holds no value, and neither its read, its formulas nor its write and
// display take room for the 2,500 x 2,500 positions of its other sets.
TEST(EmptySetRun, ArraysWithoutValuesTakeNoRoomForTheirOtherSets) {
  ScratchDir dir;
  write_model_without_wares(dir, 2500);
  dir.write("big.cmf", axfiles::sample_command_file());
  const OwnPeakNoted noted;
  const Outcome run = run_program_with(dir, "-cmf big.cmf", "", [&] {
    noted.set();
    // Under the address sanitizer, freed memory held back for its checks
    // would count as the run's own.
    setenv("ASAN_OPTIONS", (noted.asan_options + ":quarantine_size_mb=0").c_str(), 1);
  });
  ASSERT_EQ(run.code, 0) << run.out.substr(0, 2000);
  EXPECT_TRUE(has(run.out, " (Read real array, size 0x2500x2500, header 'EXMK'.)\n"));
  EXPECT_TRUE(has(run.out, " (Written real array, size 0x2500x2500x2, header 'EXPV'.)\n"));
  const long peak = own_peak_kib(dir);
  EXPECT_GT(peak, 0) << "the run did not note its peak memory";
  EXPECT_LT(peak, little_memory_kib()) << "KiB";
}
