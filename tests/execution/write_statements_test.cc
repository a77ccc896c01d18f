// WRITE and DISPLAY statements through the executor: default long names,
// Header Array writes read back with the tree's readers (labelling, parts,
// long names), text writes, integer coefficients, writes to the terminal,
// sets, mappings and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "execution/write_long_names.h"
#include "files/character_matrix_get.h"
#include "files/real_array_get.h"
#include "modules/storage_allocation.h"
#include "read_world.h"
#include "rudmoka/statement_adapters.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace readtest {
namespace {

using iotest::choice_record;
using iotest::element_list_record;
using iotest::main_record;
using iotest::mapping_record;
using iotest::type_record;

// A fresh run state for each world.
struct FreshState {
  // The state is declared ahead of the object that refers to it, so it exists before use takes it
  // and is destroyed after. As the first base of WriteWorld it is also in place before ReadWorld
  // is built.
  RunState state;
  UseRunState use{state};
};

// The world with a write unit and an empty out.har as logical file 1.
struct WriteWorld : FreshState, ReadWorld {
  WriteWorld() {
    tables.FLFM = {"h", "t"};
    tables.AFN[0] = chars("out.har", 128);
    tables.AFN[1] = chars("out.txt", 128);
    for (const char* name : {"out.har", "out.txt"}) {
      const int u = env.create(name);
      unit_close(u, true);
    }
    std::string e;
    VXUNIT("new", files.WRUN, e);
    tables.STLB[0] = chars("zones of the world", 80);
    // Statements count coefficients from one and this table from zero, so index 5 is coefficient
    // 6, the WARE x ZONE array that the real writes take.
    coefficients.names[5] = chars("HHIMPBUY", 12);
  }

  std::string write(const hatest::Records& records) {
    statements(records);
    errmes = std::string(70, ' ');
    SSSCRS("mq", 1, pass, units, files, t, results, errmes);
    close_written();
    return std::string(trim_right(errmes));
  }

  // A non-zero LFNOWR means that a written file is still open on WRUN. Setting it to 0 keeps a
  // second call from closing the unit again.
  void close_written() {
    if (files.LFNOWR != 0) unit_close(files.WRUN, true);
    files.LFNOWR = 0;
  }

  int reopen(const std::string& name) {
    int unit = 0;
    std::string e;
    VXUNIT("new", unit, e);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    spec.access = UnitAccess::kRead;
    EXPECT_EQ(unit_open(unit, (env.dir.path() / name).string(), spec), kIoOk);
    return unit;
  }
};

// Records come in a fixed order: the type with statement number 5, the main record, the long name
// behind its tag, then the extra records. The length in the main record has to match the text, 21
// for "Imports by households". An empty name still gets its record, holding the tag alone. The
// main record is copied because its length is changed here.
hatest::Records write_group(const iotest::Main& m, const std::string& long_name = "",
                            const hatest::Records& extra = {}) {
  iotest::Main main = m;
  main.long_name_length = static_cast<int>(long_name.size());
  hatest::Records r = {type_record("wr", 5), main_record(main), iotest::kTag + long_name};
  r.insert(r.end(), extra.begin(), extra.end());
  return r;
}

// The array at HEADER on out.har with its labelling.
struct ReadBack {
  // The buffers are larger than the test array needs, which has six values and five element names.
  // Names are 12 characters wide and the long name 70.
  std::vector<float> values = std::vector<float>(20, 0.0f);
  Sizes7 sizes{};
  std::string long_name = std::string(70, ' ');
  HaLabelling lab{7};
  std::vector<std::string> names = std::vector<std::string>(20, std::string(12, ' '));
  std::string errmes = std::string(70, ' ');
};

ReadBack read_back(WriteWorld& w, const std::string& header) {
  ReadBack r;
  const int unit = w.reopen("out.har");
  GRVADE(unit, header, r.values, 20, "DWA", 1, r.sizes, 7, r.long_name, 1, r.lab, 20, "MMEL",
         r.names, 0, r.errmes);
  unit_close(unit, true);
  return r;
}

TEST(WriteStatements, HeaderArrayWritesCarryTheirPartAndLabelling) {
  struct Case {
    const char* what;
    char actp;
    hatest::Records extra;
    Sizes7 sizes;
    std::vector<float> values;
    std::vector<std::string> status;
    std::vector<std::string> names;  // the element list of the labelling
  };
  // The array holds 101 to 106 with WARE running fastest, so z1 has 101 and 102, z2 has 103 and
  // 104, z3 has 105 and 106. Taking one zone leaves a second size of 1, yet the labelling still
  // has two arguments. A chosen element is marked "e" there, while a subset that comes down to z3
  // alone keeps "k".
  const Case cases[] = {
      {"whole", 's', {}, {2, 3, 1, 1, 1, 1, 1}, {101, 102, 103, 104, 105, 106}, {"k", "k"},
       {"w1", "w2", "z1", "z2", "z3"}},
      {"zone z2 chosen", 'c', {choice_record({0, 2})}, {2, 1, 1, 1, 1, 1, 1}, {103, 104},
       {"k", "e"}, {"w1", "w2", "z2"}},
      {"over a chain of subsets", 'S', {element_list_record({0, 0}, {2, 4}, {0, 2}, {2, 1})},
       {2, 1, 1, 1, 1, 1, 1}, {105, 106}, {"k", "k"}, {"w1", "w2", "z3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld w;
    iotest::Main m;
    m.actp = c.actp;
    EXPECT_EQ(w.write(write_group(m, "", c.extra)), "");
    EXPECT_TRUE(w.shown("Writing 'HHIMPBUY'"));
    const ReadBack r = read_back(w, "ABCD");
    ASSERT_FALSE(is_error(r.errmes)) << r.errmes;
    EXPECT_EQ(r.sizes, c.sizes);
    EXPECT_EQ(std::vector<float>(r.values.begin(), r.values.begin() + c.values.size()), c.values);
    ASSERT_EQ(r.lab.ACDIM, 2);
    EXPECT_EQ(r.lab.status[0], c.status[0]);
    EXPECT_EQ(r.lab.status[1], c.status[1]);
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      EXPECT_EQ(std::string(trim_right(r.names[k])), c.names[k]);
    }
  }
}

TEST(WriteStatements, LongNamesGivenBlankOrByDefault) {
  struct Case {
    const char* what;
    std::string given;
    std::string want;
  };
  // An empty text gives length 0, which leads to the default name. The marker text is the way to a
  // long name that is really blank.
  const Case cases[] = {
      {"given", "Imports by households", "Imports by households"},
      {"written blank", " % Blank long name % ", ""},
      {"none: name and arguments", "", "HHIMPBUY(WARE:ZONE)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld w;
    EXPECT_EQ(w.write(write_group(iotest::Main{}, c.given)), "");
    EXPECT_EQ(std::string(trim_right(read_back(w, "ABCD").long_name)), c.want);
  }
}

// The default long names worked out for a WRITE of HHIMPBUY(WARE, ZONE),
// statement group 5, after the READ groups 1 to 4.
TEST(WriteStatements, DefaultLongNames) {
  struct Case {
    const char* what;
    std::function<void(WriteWorld&, IoStatement&)> set;
    std::string want;
  };
  // Makes every READ match the WRITE: file 1, coefficient 6 and the argument sets 2 (WARE) and 1
  // (ZONE). RDAG keeps the first arguments of all reads together, then the second ones, so
  // argument 2 of a read lies kModelReads places after its argument 1. A case can then change
  // single entries to break a match.
  const auto reads_of_c6 = [](WriteWorld& w, std::vector<std::string> names) {
    w.reads.RDFN.assign(kModelReads, 1);
    w.reads.RDIN.assign(kModelReads, "y");
    w.reads.coefficients.assign(kModelReads, 6);
    w.reads.RDAG.assign(kModelReads * 7, 0);
    for (int r = 0; r < kModelReads; ++r) {
      w.reads.RDAG[static_cast<std::size_t>(r)] = 2;
      w.reads.RDAG[static_cast<std::size_t>(r + kModelReads)] = 1;
    }
    for (std::size_t r = 0; r < names.size(); ++r) w.reads.long_names[r] = chars(names[r], 70);
  };
  // The label is 80 characters wide and a long name 70, so the cut falls within the 75 x's and no
  // y may appear.
  const std::string label80 = std::string(75, 'x') + "yyyyy";
  const Case cases[] = {
      {"a mapping names its sets",
       [](WriteWorld& w, IoStatement& s) {
         s.mapping = true;
         s.mapping_name = chars("M", 12);
         w.tables.STNM[0] = chars("A", 12);
         w.tables.STNM[1] = chars("B", 12);
         w.tables.SSZ[0] = 10;
         w.tables.SSZ[1] = 3;
         s.from_set = 1;
         s.to_set = 2;
       },
       "Mapping M from A(10) to B(3)"},
      {"the first matching READ with a long name",
       [&](WriteWorld& w, IoStatement&) { reads_of_c6(w, {"", "Second read", "Third read"}); },
       "Second read"},
      {"a READ from a text file or of other arguments does not match",
       [&](WriteWorld& w, IoStatement&) {
         reads_of_c6(w, {"From text", "Other arguments", "Third read"});
         // READ 1 is moved to file 2, which is text, and the first argument of READ 2 becomes set
         // 1 in place of 2. That leaves the third READ as the first match.
         w.reads.RDFN[0] = 2;
         w.reads.RDAG[1] = 1;
       },
       "Third read"},
      {"reads beyond the read list are not looked at",
       [&](WriteWorld& w, IoStatement& s) {
         reads_of_c6(w, {"", "Second read"});
         // With one READ in the list, and that one without a long name, the name on READ 2 is out
         // of reach and the coefficient with its arguments is what remains.
         w.reads.MMNRD = 1;
         s.actp = 'c';
       },
       "HHIMPBUY(WARE:ZONE)"},
      {"the label, cut to 70",
       [&](WriteWorld& w, IoStatement&) { w.coefficients.labels[5] = label80; },
       std::string(70, 'x')},
      {"a part never takes the label alone",
       [&](WriteWorld& w, IoStatement& s) {
         // Element 2 of ZONE is z2, so it stands quoted in place of the set name, and the label
         // follows the arguments.
         w.coefficients.labels[5] = chars("household imports", 80);
         s.actp = 'c';
         s.chosen[1] = 2;
       },
       "HHIMPBUY(WARE:\"z2\") household imports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld w;
    w.tables.IGTP[4] = "wr";
    IoStatement s;
    s.igtype = "wr";
    s.statement = 5;
    s.actp = 's';
    s.coefficient = 6;
    s.ndim = 2;
    s.part_sets = {2, 1, 0, 0, 0, 0, 0};
    s.name = chars("HHIMPBUY", 12);
    c.set(w, s);
    std::string long_name(70, ' ');
    EXPECT_TRUE(default_long_name(s, w.t, long_name, w.errmes)) << w.errmes;
    EXPECT_EQ(long_name, chars(c.want, 70));
  }
}

TEST(WriteStatements, TextWritesPlainAndInGamsForm) {
  for (const char form : {'t', 'g'}) {
    SCOPED_TRACE(form);
    WriteWorld w;
    w.tables.FLFM[1] = std::string(1, form);
    iotest::Main m;
    m.file = 2;
    m.form = form;
    EXPECT_EQ(w.write(write_group(m)), "");
    const std::string text = w.env.dir.read("out.txt");
    if (form == 't') {
      EXPECT_NE(text.find("HHIMPBUY"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("PARAMETER HHIMPBUY( WARE, ZONE)  /"), std::string::npos) << text;
      // The last of the six values, 106, belongs to w2 and z3, so finding it shows that the list
      // ran to its end.
      EXPECT_NE(text.find("\"w2\".\"z3\"    0.106000000000E+03"), std::string::npos) << text;
    }
  }
}

TEST(WriteStatements, SetsAndTheirDefaultLongName) {
  WriteWorld w;
  iotest::Main m;
  m.actp = 's';
  m.coefficient = -1;
  m.sets = {};
  m.cstp = 's';
  m.name = "ZONE";
  EXPECT_EQ(w.write(write_group(m)), "");
  EXPECT_TRUE(w.shown("Writing elements of set 'ZONE'"));
  const int unit = w.reopen("out.har");
  std::vector<std::string> names(3, std::string(12, ' '));
  std::string long_name(70, ' ');
  int n = 0;
  int length = 0;
  std::string e(70, ' ');
  // The elements come back as a character array of three names. No long name was given, so the
  // expected one is made of "Set", the set's name and the label that WriteWorld put into STLB.
  GETCVN(unit, "ABCD", names, 3, 1, n, length, long_name, e);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(names[2], chars("z3", 12));
  EXPECT_EQ(long_name, chars("Set ZONE zones of the world", 70));
}

// Integer coefficients of WARE x ZONE (1 to 6 in the integer pool) and the
// real C00006 written through the executor to each destination: a Header
// Array file whole, for one chosen zone and over a chain of subsets, a text
// file, a text file in GAMS form, and the terminal in the run's orientation.
TEST(WriteStatements, IntegerAndTerminalWrites) {
  struct Case {
    const char* what;
    char cstp;
    char actp;
    char form;
    int file;
    hatest::Records extra;
    std::vector<int> values;  // read back from out.har
    const char* text;         // shown in out.txt or on the terminal
  };
  // The integer pool holds 1 to 6 with WARE running fastest, so z2 gives 3 and 4 and z3 gives 5
  // and 6. The text file shows w1 and w2 as rows, while the terminal, set to "col", has them as
  // columns.
  const Case cases[] = {
      {"integer, whole", 'i', 's', 'h', 1, {}, {1, 2, 3, 4, 5, 6}, ""},
      {"integer, zone z2 chosen", 'i', 'c', 'h', 1, {choice_record({0, 2})}, {3, 4}, ""},
      {"integer, over a chain of subsets", 'i', 'S', 'h', 1,
       {element_list_record({0, 0}, {2, 4}, {0, 2}, {2, 1})}, {5, 6}, ""},
      {"integer, text", 'i', 's', 't', 2, {}, {},
       " 2 3  integer row_order;\n"
       " \n"
       " ! The matrix HHIMPBUY(%1,%2) with %1 in WARE and %2 in ZONE. ++++++++++++++++\n"
       " \n"
       " !%2=         z1          z2          z3\n"
       "               1           3           5  !%1=w1\n"
       "               2           4           6  !%1=w2\n"},
      {"integer, GAMS", 'i', 's', 'g', 2, {}, {},
       "PARAMETER HHIMPBUY( WARE, ZONE)  /\n \n\"w1\".\"z1\"    0.100000000000E+01\n"},
      {"integer, terminal", 'i', 's', 't', -1, {}, {},
       "  2 3  integer col_order;\n"
       "  \n"
       "  ! The matrix HHIMPBUY(%1,%2) with %1 in WARE and %2 in ZONE. ++++++++++++++++\n"
       "  \n"
       " !%1=         w1          w2\n"
       "               1           2  !%2=z1\n"
       "               3           4  !%2=z2\n"
       "               5           6  !%2=z3\n"},
      {"real, terminal", 'r', 's', 't', -1, {}, {},
       " !%1= w1             w2\n"
       "   101.00000       102.00000     !%2=z1\n"
       "   103.00000       104.00000     !%2=z2\n"
       "   105.00000       106.00000     !%2=z3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld w;
    w.tables.FLFM[1] = std::string(1, c.form == 'g' ? 'g' : 't');
    // This changes the terminal alone: the text cases run with it too and still expect row_order.
    w.pass.options.terminal_order = "col";
    std::string e(70, ' ');
    // Both pools are filled whatever the case, with different values, 1 to 6 and 101 to 106, so
    // that reading the wrong one shows up. Room has to be allocated before the values are stored.
    ALLICM("?", 6, e);
    for (int k = 0; k < 6; ++k) coefficient_pools().ICMEM[static_cast<std::size_t>(k)] = k + 1;
    ALLRCM("?", 6, e);
    for (int k = 0; k < 6; ++k) {
      coefficient_pools().RCMEM[static_cast<std::size_t>(k)] = static_cast<float>(101 + k);
    }
    iotest::Main m;
    m.cstp = c.cstp;
    m.actp = c.actp;
    m.form = c.form;
    m.file = c.file;
    if (c.cstp == 'i') m.coefficient = 3;
    w.statements(write_group(m, "", c.extra));
    MQSCRS(w.pass, w.units, w.files, w.t, w.results, w.errmes);
    w.close_written();
    EXPECT_EQ(std::string(trim_right(w.errmes)), "") << w.printed();
    if (c.form == 'h') {
      const int unit = w.reopen("out.har");
      std::vector<int> values(6, 0);
      std::string long_name(70, ' ');
      int rows = 0;
      int cols = 0;
      e = std::string(70, ' ');
      GETIVN(unit, "ABCD", values, 6, 1, rows, cols, long_name, e);
      EXPECT_FALSE(is_error(e)) << e;
      EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + rows * cols), c.values);
    } else {
      const std::string shown = c.file == -1 ? w.printed() : w.env.dir.read("out.txt");
      EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    }
  }
}

// A mapping held in the integer pool, written through the executor itself.
struct MappingCase {
  const char* what;
  std::vector<int> values;
  std::string error;
};

// The statement that writes the mapping VALUES of a set of ten elements onto ZONE, as element
// names at header MAPS.
void state_mapping_write(WriteWorld& w, const std::vector<int>& values) {
  // Set 5 becomes a set of ten elements; ZONE (3) is the to-set.
  w.tables.SSZ[4] = 10;
  // The values may not outnumber the ten places allocated here, since the copy checks no bounds.
  // Place k gives the ZONE element that element k of set 5 maps to.
  std::string e(70, ' ');
  ALLICM("?", 10, e);
  std::copy(values.begin(), values.end(), coefficient_pools().ICMEM.begin());
  iotest::Main m;
  m.coefficient = 3;
  m.sets = {5};
  m.cstp = 'i';
  m.header = "MAPS";
  // The mapping record goes between the type and main records. The bare tag is an empty long name,
  // which leads to the default "Mapping TEN2THREE from NONE(10) to ZONE(3)".
  w.statements({type_record("wm", 5), mapping_record('c', "TEN2THREE", 5, 1), main_record(m),
                iotest::kTag});
}

TEST(WriteStatements, MappingsAsElementNamesAreCheckedFirst) {
  // ZONE has three elements, so the 4 in fourth place is out of range though the other nine values
  // are valid.
  const MappingCase cases[] = {
      {"ten elements onto three", {1, 2, 3, 3, 2, 1, 1, 2, 3, 3}, ""},
      {"a value outside the to-set", {1, 2, 3, 4, 2, 1, 1, 2, 3, 3}, "E-Mapping value out of range"},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWorld w;
    state_mapping_write(w, c.values);
    MQSCRS(w.pass, w.units, w.files, w.t, w.results, w.errmes);
    w.close_written();
    EXPECT_EQ(std::string(trim_right(w.errmes)), c.error);
    // The file can be opened even after a refused write, because WriteWorld creates it empty; what
    // fails then is the read of MAPS.
    const int unit = w.reopen("out.har");
    std::vector<std::string> names(10, std::string(12, ' '));
    std::string long_name(70, ' ');
    int n = 0;
    int length = 0;
    std::string e(70, ' ');
    GETCVN(unit, "MAPS", names, 10, 1, n, length, long_name, e);
    if (c.error.empty()) {
      EXPECT_EQ(n, 10);
      // The fourth and sixth values are 3 and 1, so names[3] and names[5] are z3 and z1.
      EXPECT_EQ(names[3], chars("z3", 12));
      EXPECT_EQ(names[5], chars("z1", 12));
      EXPECT_EQ(long_name, chars("Mapping TEN2THREE from NONE(10) to ZONE(3)", 70));
    } else {
      EXPECT_TRUE(is_error(e));  // nothing reached the file
      EXPECT_TRUE(w.shown("Value 4 of mapping 'TEN2THREE' is not an element number of set 'ZONE'."));
    }
  }
}

// Each array that a mapping's write cannot have fails the statement for want of memory, which
// is said where it is found; once every one is had, the write is done.
TEST(WriteStatements, AMappingWriteWithoutRoomSaysItIsMemory) {
  bool written = false;
  // Here had is the number of allocations that succeed before one fails. Starting from 0, each
  // round lets one more through until the write succeeds; the limit of 20 ends the loop if it does
  // not.
  for (int had = 0; had < 20 && !written; ++had) {
    SCOPED_TRACE(std::to_string(had) + " arrays had");
    WriteWorld w;
    state_mapping_write(w, {1, 2, 3, 3, 2, 1, 1, 2, 3, 3});
    // Set after the statement is prepared, because state_mapping_write allocates too and its own
    // allocation is not the one meant to fail.
    fail_allocation_after(had);
    MQSCRS(w.pass, w.units, w.files, w.t, w.results, w.errmes);
    // The value -1 switches the failure off before the checks and before the next round builds its
    // world.
    fail_allocation_after(-1);
    w.close_written();
    written = !is_error(w.errmes);
    if (written) continue;
    EXPECT_EQ(std::string(trim_right(w.errmes)), "E-Insufficient memory");
    EXPECT_TRUE(w.shown("(E-Insufficient memory)")) << w.printed();
  }
  EXPECT_TRUE(written);
}

}  // namespace
}  // namespace readtest
