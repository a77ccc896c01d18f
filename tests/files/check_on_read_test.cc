/*
 * Writes small labelled arrays to a Header Array file and reads them back, checking how
 * differences from the model in sets, elements, coefficient name or number of arguments turn into
 * warnings or fatal errors. Model is the expected side and FileArray the side on the file; a Case
 * joins them with a string of levels and the messages that should follow. The array tests write
 * under the header ABCD, rewind the unit and then call MQGR7C or MQGTRV. Two tests skip the file
 * and hand MQCSE a labelling directly, and the last one feeds the reader a hand-built label record
 * whose sizes cannot be true.
 */
#include "files/check_on_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "files/real_array_put.h"

namespace {

using S7 = Sizes7;

// The model: REG (north, south, east), COM (c1, c2), ONE (only), PRD (p1, p2).
struct Model {
  ModelTables tables;
  ElementTable elements;
  Model() {
    tables.MMNST = tables.NUMST = 4;
    tables.STNM = {pad("REG"), pad("COM"), pad("ONE"), pad("PRD")};
    tables.SSZ = {3, 2, 1, 2};
    tables.STELST = {"k", "k", "k", "k"};
    // ELAD holds the 1-based place in STEL where a set's names begin, so it follows from SSZ: REG
    // has 3 names from 1, COM 2 from 4, ONE 1 from 6, PRD 2 from 7. A change to a set's size or to
    // the name list below must be carried into these starts.
    tables.ELAD = {1, 4, 6, 7};
    for (const char* name : {"north", "south", "east", "c1", "c2", "only", "p1", "p2"}) {
      elements.STEL.push_back(pad(name));
    }
    // Taken from the list itself so that the count cannot drift from the names pushed above.
    elements.MMEL = static_cast<int>(elements.STEL.size());
  }
  // Set and element names have a fixed width of 12, so a name must be blank-filled before it is
  // compared or stored.
  static std::string pad(const std::string& s) { return hatest::chars(s, 12); }
};

// One labelled dimension of the array on the file: its set, status,
// element number and the element names the file stores for it.
struct FileDim {
  std::string set;
  // The letter 'k' marks a whole set on the dimension; 'e' marks one single element of the set.
  char status;
  // Zero for a whole set; for status 'e' it is the 1-based number of the element.
  int elnum;
  std::vector<std::string> names;
};

struct FileArray {
  std::vector<FileDim> dims;
  std::string coef = "VOM";
  // When false, PUT7RE gets 0 in place of 1 and the read has no labels to compare with the model.
  bool labelled = true;
};

// Writes the array (sizes from the dimensions) under ABCD; returns its sizes.
S7 write_array(int unit, const FileArray& f) {
  S7 n{1, 1, 1, 1, 1, 1, 1};
  std::vector<std::string> sets, status, stel;
  std::vector<int> elnums, elad;
  for (std::size_t i = 0; i < f.dims.size(); ++i) {
    const FileDim& d = f.dims[i];
    // A single-element dimension has size 1 however many names it lists; otherwise the size is the
    // number of names.
    n[i] = d.status == 'e' ? 1 : static_cast<int>(d.names.size());
    sets.push_back(d.set);
    status.push_back(std::string(1, d.status));
    elnums.push_back(d.elnum);
    // Computed before this dimension's names are appended, so stel.size() + 1 is where they will
    // start. With REG, the single element c1 and PRD the result is 1, 4, 5; for status 'e' the
    // address goes straight to the chosen element instead of the start of the block.
    elad.push_back(static_cast<int>(stel.size()) + (d.status == 'e' ? d.elnum : 1));
    for (const auto& name : d.names) stel.push_back(hatest::chars(name, 12));
  }
  // Product of the seven sizes, with unused dimensions counting as 1: REG by COM gives 3 x 2 = 6
  // values.
  int count = 1;
  for (int v : n) count *= v;
  // The value 1.0 differs from the 0.0 the readers' targets start with, which lets a test see that
  // data arrived.
  std::vector<float> values(count, 1.0F);
  std::string errmes = hatest::errmes70();
  PUT7RE(unit, "ABCD", values, n, {1, 1, 1, 1, 1, 1, 1}, n, f.labelled ? 1 : 0, 1,
         static_cast<int>(f.dims.size()), f.coef, 1, 7, sets, status, elnums, elad,
         static_cast<int>(stel.size()), stel, "data", 8000, 0, errmes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "");
  return n;
}

const FileDim kReg{"REG", 'k', 0, {"north", "south", "east"}};
const FileDim kCom{"COM", 'k', 0, {"c1", "c2"}};
const FileDim kPrd{"PRD", 'k', 0, {"p1", "p2"}};

struct Expected {
  // 1-based set numbers in the model's table: 1 REG, 2 COM, 3 ONE, 4 PRD.
  std::vector<int> sets;
  // Parallel to sets: 0 expects the whole set, a positive number expects that one element. Sets
  // {1, 2, 4} with elnums {0, 1, 0} mean REG, the element c1 of COM, and PRD.
  std::vector<int> elnums;
  std::string coef = "VOM";
};

struct Case {
  std::string name;
  // The first three letters set the level for sets, elements and the coefficient name: n is off, w
  // or y warns, f is fatal. A y in fourth place also asks for the exact number of arguments.
  std::string levels;
  FileArray file;
  Expected model;
  // The error text after trimming; empty means the read must leave no error.
  std::string want;
  std::vector<std::string> lines;  // printed, in this order, among other lines
  int warnings;
};

const Expected kRegCom{{1, 2}, {0, 0}};
const std::string kWarning = "W-Check-on-read warning (see ROD-3, section 4.4)";
const std::string kFatal = "E:Check-on-read fatal error";
const std::string kAdvice = "  To turn off check-on-read, see VXD-4 section 4.4";

std::vector<Case> cases() {
  // PRD stands where COM is expected, and both have two elements, so the sizes agree and only the
  // labels differ. The element names differ as well, yet the cases at warning level expect a
  // single warning, the one about the set.
  const FileArray renamed_set{{kReg, kPrd}};
  // Only the second of the three names changes, which is why the fatal message must name element
  // number 2.
  const FileArray renamed_element{{{"REG", 'k', 0, {"north", "west", "east"}}, kCom}};
  FileArray other_coef{{kReg, kCom}};
  other_coef.coef = "VOX";
  FileArray coef_case{{kReg, kCom}};
  coef_case.coef = "vom";
  FileArray plain{{kReg, kCom}};
  plain.labelled = false;
  // The two cases with a missing argument differ only in the first level letter, and the outcome
  // follows it: f is fatal, w warns. The unlabelled array passes even with the strictest letters,
  // "fffy", since it carries nothing to compare.
  return {
      {"check off", "nnnn", renamed_set, kRegCom, "", {}, 0},
      {"set differs, warning", "wwwn", renamed_set, kRegCom, kWarning,
       {" (%%WARNING. Set info mismatch reading from header 'ABCD')"}, 1},
      {"y means warning", "yyyn", renamed_set, kRegCom, kWarning,
       {" (%%WARNING. Set info mismatch reading from header 'ABCD')"}, 1},
      {"set differs, fatal", "fwnn", renamed_set, kRegCom, kFatal,
       {" %% Set at argument 2 on file is 'PRD' but expected 'COM'.",
        " (Set information mismatch reading from header 'ABCD')", kAdvice},
       0},
      {"element differs, warning", "wwwn", renamed_element, kRegCom, kWarning,
       {" (%%WARNING. Element info mismatch reading from header 'ABCD')"}, 1},
      {"element differs, fatal", "nfnn", renamed_element, kRegCom, kFatal,
       {" %% Element number 2 in set at argument 1 on file", "   is 'west' but expected 'south'.",
        " (Set is 'REG'.)", " (Element information mismatch reading from header 'ABCD')"},
       0},
      {"coefficient differs in case only", "nnfn", coef_case, kRegCom, "", {}, 0},
      {"coefficient differs", "nnfn", other_coef, kRegCom, kFatal,
       {" %% Coefficient name on file is 'VOX' but expected 'VOM'.",
        " (Coefficient information mismatch reading from header 'ABCD')"},
       0},
      {"single element in the middle", "fffn", {{kReg, {"COM", 'e', 1, {"c1"}}, kPrd}},
       {{1, 2, 4}, {0, 1, 0}}, "", {}, 0},
      {"single element first", "fffn", {{{"COM", 'e', 1, {"c1"}}, kReg, kPrd}},
       {{2, 1, 4}, {1, 0, 0}}, "", {}, 0},
      {"set of size one first", "fffn", {{{"ONE", 'k', 0, {"only"}}, kReg, kPrd}},
       {{3, 1, 4}, {0, 0, 0}}, "", {}, 0},
      {"exact: one argument missing, fatal", "fwwy", {{kReg, kCom}}, {{1, 2, 3}, {0, 0, 0}},
       kFatal,
       {" %% Number of arguments on file is 2, expected 3.",
        " (Number of arguments information mismatch reading from header 'ABCD')"},
       0},
      {"exact: one argument missing, warning", "wwwy", {{kReg, kCom}}, {{1, 2, 3}, {0, 0, 0}},
       kWarning,
       {" (%%WARNING. Number of arguments info mismatch reading from header 'ABCD')"}, 1},
      {"set unknown to the model", "fnnn", {{{"ZZZ", 'k', 0, {"a", "b", "c"}}, kCom}}, kRegCom,
       kFatal,
       {"  %% Unexpected set 'ZZZ' on the file.",
        " (Set information mismatch reading from header 'ABCD')"},
       0},
      {"array without labelling", "fffy", plain, kRegCom, "", {}, 0},
  };
}

// True when WANT appear among LINES in this order.
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  // Index of the next wanted line. It moves only on a match, so other output may lie in between,
  // and a printed line can satisfy at most one wanted line. An empty want succeeds at once, so
  // silence has to be tested separately.
  std::size_t next = 0;
  for (const auto& line : lines) {
    if (next < want.size() && line == want[next]) ++next;
  }
  return next == want.size();
}

TEST(CheckOnRead, LevelsDecideWarningsAndFatalErrors) {
  const Model model;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new environment for each case keeps the warning count and the terminal lines of one case
    // out of the next.
    hatest::HaEnv env;
    const int unit = env.create("a.har");
    const S7 n = write_array(unit, c.file);
    ASSERT_EQ(unit_rewind(unit), 0);
    // Drops whatever the writing printed, so the checks below see only the lines of the read.
    env.env.terminal.clear();
    std::vector<float> target(64, 0.0F);
    std::vector<float> work(64, 0.0F);
    std::vector<std::string> rdel(5000, std::string(12, ' '));
    std::string longname(70, ' ');
    std::string errmes = hatest::errmes70();
    MQGR7C(unit, "ABCD", target, n, {1, 1, 1, 1, 1, 1, 1}, n, 0, longname, 64, work, 1,
           c.levels, c.model.coef, static_cast<int>(c.model.sets.size()), c.model.sets,
           c.model.elnums, model.tables, model.elements, 5000, rdel, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), c.want);
    EXPECT_TRUE(in_order(env.env.terminal.lines, c.lines)) << env.printed();
    // in_order accepts any output when no lines are wanted; a case that expects neither lines nor
    // an error must print nothing at all.
    if (c.lines.empty() && c.want.empty()) {
      EXPECT_TRUE(env.env.terminal.lines.empty());
    }
    EXPECT_EQ(env.warnings(), c.warnings);
    // The values are read whatever the check finds.
    EXPECT_EQ(target[0], 1.0F);
  }
}

namespace {

// MQGTRV of ABCD on UNIT into VECTOR (SIZES out), expecting VOM over REG and COM with the
// levels "wwwn" and a buffer of 5000 names; returns its error text.
std::string read_vector(int unit, const Model& model, std::vector<float>& vector, S7& sizes) {
  // Room for 5000 names of 12 characters, the same number that is passed to MQGTRV; the last test
  // relies on declaring more than this.
  std::vector<std::string> rdel(5000, std::string(12, ' '));
  std::string longname(70, ' ');
  std::string errmes = hatest::errmes70();
  MQGTRV(unit, "ABCD", vector, static_cast<int>(vector.size()), "DWA", 1, sizes, 7, longname, 0,
         "wwwn", "VOM", 2, kRegCom.sets, kRegCom.elnums, model.tables, model.elements, 5000, rdel,
         errmes);
  return errmes;
}

}  // namespace

TEST(CheckOnRead, VectorReadIsCheckedTheSameWay) {
  const Model model;
  hatest::HaEnv env;
  const int unit = env.create("a.har");
  // CMX has COM's elements under another set name, so at level w the read gives one kind of
  // mismatch and still delivers the values.
  write_array(unit, {{kReg, {"CMX", 'k', 0, {"c1", "c2"}}}});
  ASSERT_EQ(unit_rewind(unit), 0);
  std::vector<float> vector(6, 0.0F);
  S7 sizes{};
  const std::string errmes = read_vector(unit, model, vector, sizes);
  EXPECT_EQ(hatest::trimmed_text(errmes), kWarning);
  // MQGTRV reports the sizes itself: 3 x 2 fills the six values exactly, and the five unused
  // dimensions come back as 1.
  EXPECT_EQ(sizes, (S7{3, 2, 1, 1, 1, 1, 1}));
  EXPECT_EQ(vector, std::vector<float>(6, 1.0F));
}

TEST(CheckOnRead, FileNamesAreNotReadPastTheirBlock) {
  const Model model;
  hatest::HaEnv env;
  // REG stores only two names on the file; the third name of the list
  // belongs to no block of REG and must not stand in for its third element.
  HaLabelling file;
  file.trailing_ones = 1;
  file.elnames = 1;
  file.ACDIM = 1;
  file.set_names[0] = Model::pad("REG");
  file.status[0] = "k";
  file.dim_map[0] = 1;
  file.starts[0] = 1;
  file.blocks_read = 1;
  // The block ends after two names although the list passed below has three. Element 3 of REG
  // would sit at place 1 + 3 - 1 = 3, outside the block, so it must count as blank rather than as
  // 'east'.
  file.block_sizes[0] = 2;
  const std::vector<std::string> names = {Model::pad("north"), Model::pad("south"),
                                          Model::pad("east")};
  const std::vector<int> sets = {1};
  const std::vector<int> elnums = {0};
  // Starts at a value that is neither yes nor no, so the 0 checked below must have been set by
  // MQCSE.
  int same = -1;
  std::string errmes = hatest::errmes70();
  MQCSE("nfnn", "ABCD", "VOM", 1, sets, elnums, model.tables, model.elements, file, names, same,
        errmes);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(hatest::trimmed_text(errmes), kFatal);
  EXPECT_TRUE(in_order(env.env.terminal.lines,
                       {" %% Element number 3 in set at argument 1 on file",
                        "   is ' ' but expected 'east'."}))
      << env.printed();
}

TEST(CheckOnRead, SetNumbersOutsideTheModelTableAreProgramErrors) {
  const Model model;
  HaLabelling file;
  const std::vector<std::string> names;
  const std::vector<int> elnums = {0};
  // The two numbers lie just outside either end of the valid range.
  for (int set : {0, 5}) {  // the table holds sets 1 to 4
    SCOPED_TRACE(set);
    hatest::HaEnv env;
    const std::vector<int> sets = {set};
    int same = -1;
    std::string errmes = hatest::errmes70();
    MQCSE("fffn", "ABCD", "VOM", 1, sets, elnums, model.tables, model.elements, file, names,
          same, errmes);
    EXPECT_EQ(hatest::trimmed_text(errmes), "E-Unexpected set number");
    EXPECT_NE(env.printed().find(" This is probably the result of an internal program error.\n"),
              std::string::npos);
    EXPECT_NE(env.printed().find("(ERROR RETURN FROM ROUTINE: MQCSE )\n   (E-Unexpected set number)\n"),
              std::string::npos)
        << env.printed();
  }
}

}  // namespace

// Labels of more names than the caller's buffer holds are read into room of the reader's own,
// once the file is known to hold them: labels whose sizes (100,000,000 x 0, so no values) claim
// more names than the rest of the file holds are refused with the header and the file before
// any room is taken for them.
TEST(CheckOnRead, LabelsClaimingMoreNamesThanTheFileHoldsAreRefusedBeforeTheirRoom) {
  const Model model;
  hatest::HaEnv env;
  // The label record is put together field by field because write_array derives its sizes from
  // real names and could not claim more than it stores.
  const std::string labels = hatest::kBlank4 + hatest::i4(2) + hatest::i4(1) + hatest::i4(2) +
                             Model::pad("VOM") + hatest::i4(1) + Model::pad("REG") +
                             Model::pad("COM") + "kk" + hatest::i4(0) + hatest::i4(0) +
                             hatest::i4(0);
  // REG claims 100,000,000 elements and COM none, so the array has no values but its labels still
  // declare 100,000,000 + 0 names. That is beyond the buffer of 5000 in read_vector, while the
  // file holds only three names.
  const int unit = env.open_records(
      "big.har", {"ABCD", hatest::descriptor("RE", "big", {100000000, 0, 1, 1, 1, 1, 1}), labels,
                  hatest::strings(1, 3, {Model::pad("north"), Model::pad("south"),
                                         Model::pad("east")})});
  std::vector<float> vector(6, 0.0F);
  S7 sizes{};
  const std::string errmes = read_vector(unit, model, vector, sizes);
  EXPECT_EQ(hatest::trimmed_text(errmes), "E--END OF FILE DURING READ");
  EXPECT_TRUE(in_order(env.env.terminal.lines, {"  it declares 100000000 element names,",
                                                "  more than the file holds."}))
      << env.printed();
}
