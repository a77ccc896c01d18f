// The sample model's description: names and shapes of its sets and
// coefficients, what its statements read and write, and the model order in
// which the statement groups are numbered.
#include "tools/axfiles/sample_model.h"

#include <stdexcept>

#include "tools/axfiles/record_builder.h"

namespace axfiles {
namespace {

// A set read from the data file has no elements here, only the header they are stored under;
// set_elements later takes them from the generated data. The closing zeros mean no operands and a
// size bound not yet known. This helper, fixed_set and joined_set fill the same fields by
// position, so a change to the order of SetDef's members affects all three.
SetDef read_set(std::string name, std::string label, std::string header) {
  return {std::move(name), std::move(label), SetSource::read, std::move(header), {}, 0, 0, 0};
}

SetDef fixed_set(std::string name, std::string label, std::vector<std::string> elements) {
  // The size is taken first because the braced list below is evaluated left to right: by the time
  // its last field is reached, the elements have been moved away.
  const int size = static_cast<int>(elements.size());
  return {std::move(name), std::move(label), SetSource::fixed, "", std::move(elements), 0, 0, size};
}

// The operands are set numbers counted from 1, not indexes. The elements stay empty because
// set_elements joins those of the operands on demand, first operand first; make_sets fills in the
// bound.
SetDef joined_set(std::string name, std::string label, int first, int second) {
  return {std::move(name), std::move(label), SetSource::joined, "", {}, first, second, 0};
}

// A set's number is its place in this list, counted from 1. Subsets, coefficients, joined sets,
// number_groups and the sample data all refer to sets by that number, so a set inserted in the
// middle shifts every later reference.
std::vector<SetDef> make_sets() {
  std::vector<SetDef> sets = {
      read_set("ZONE", "Zones of the data base", "ZONM"),
      read_set("WARE", "Traded wares", "WRNM"),
      fixed_set("CAPGOOD", "Producer of new capital goods", {"newcapital"}),
      read_set("PRIMARY", "Primary factors", "PRNM"),
      fixed_set("MOBILE", "Primary factors that move between industries", {"labour", "capital"}),
      joined_set("INDUSTRY", "Industries: ware producers and the capital-goods producer", 2, 3),
      joined_set("INPUT", "Inputs of industries: primary factors and wares", 4, 2),
      joined_set("ITEM", "Everything valued: inputs and new capital", 7, 3),
      fixed_set("ORIGIN", "Origin of a purchased ware", {"homemade", "foreign"}),
      fixed_set("PRICEPART", "Parts of a purchase value", {"atmarket", "buyertax"}),
      fixed_set("OUTPART", "Parts of an output value", {"atcost", "outputtax"}),
      fixed_set("EXPPART", "Parts of an export value", {"atmarket", "exporttax"}),
      fixed_set("IMPPART", "Parts of an import value", {"atcif", "tariff"}),
      fixed_set("CIFPART", "Parts of a cif import price", {"atfob", "freight"}),
      fixed_set("OUTUSE", "Uses of output", {"homesales", "shipping", "exports"}),
      fixed_set("BUYER", "Buyers of wares", {"firms", "households", "government"}),
      fixed_set("SPENDING", "Parts of zone product by spending",
                {"consume", "invest", "govspend", "exports", "imports"}),
      fixed_set("INCOMESRC", "Parts of zone product by income source",
                {"factorpay", "nettaxes", "capwear"}),
      fixed_set("CAPACCT", "Parts of the capital account", {"saving", "netinvest"}),
      fixed_set("CURACCT", "Parts of the current account", {"exports", "imports"}),
  };
  // A union's bound is the sum of its operands' bounds (0 while unknown).
  for (auto& set : sets) {
    if (set.source == SetSource::joined) {
      // One forward pass is enough because operands come earlier in the list than their union:
      // ITEM (8) uses INPUT (7) and CAPGOOD (3). An operand with bound 0 adds nothing, so INDUSTRY
      // gets 0 + 1 = 1, INPUT 0 + 0 = 0 and ITEM 0 + 1 = 1.
      set.size_bound = sets[set.first - 1].size_bound + sets[set.second - 1].size_bound;
    }
  }
  return sets;
}

// Sets 6, 7 and 8 contain their operands (subsets 1 to 6); subset 7 places
// the industries among all items and subset 8 the mobile factors among the
// primary factors.
std::vector<SubsetDef> make_subsets() {
  // Each pair is the smaller set, then the set that holds it: {2, 6} puts WARE in INDUSTRY. The
  // last pair holds for the sample data because make_sample_data starts the primary factors with
  // the mobile ones.
  return {{2, 6}, {3, 6}, {4, 7}, {2, 7}, {7, 8}, {3, 8}, {6, 8}, {5, 4}};
}

// Places in this list are the coefficient numbers used by the formulas, the reads and writes, and
// the data generator. Numbers 1 to 23 are data and carry the header they are stored under; 24 to
// 62 are computed and leave it blank. The set list gives the arguments in order, the first varying
// fastest in the generated values, and a set may repeat: EXPATMKT with 4 wares and 3 zones has 4 *
// 3 * 3 = 36 values.
std::vector<CoefficientDef> make_coefficients() {
  return {
      {"PRIMPAY", {4, 1}, "Earnings of primary factors", "PPAY"},
      {"FIRMPRIMBUY", {4, 6, 1}, "Firms' use of primary factors at buyers' prices", "FPBY"},
      {"SAVINGS", {1}, "Saving of the zone", "SAVG"},
      {"FIRMIMPBUY", {2, 6, 1}, "Firms' purchases of foreign wares at buyers' prices", "FIBY"},
      {"FIRMDOMBUY", {2, 6, 1}, "Firms' purchases of home-made wares at buyers' prices", "FDBY"},
      {"HHIMPBUY", {2, 1}, "Household purchases of foreign wares at buyers' prices", "HIBY"},
      {"HHDOMBUY", {2, 1}, "Household purchases of home-made wares at buyers' prices", "HDBY"},
      {"GOVIMPBUY", {2, 1}, "Government purchases of foreign wares at buyers' prices", "GIBY"},
      {"GOVDOMBUY", {2, 1}, "Government purchases of home-made wares at buyers' prices", "GDBY"},
      {"HEADCOUNT", {1}, "Number of inhabitants", "HCNT"},
      {"CAPWEAR", {1}, "Capital wear", "CWER"},
      {"EXPATMKT", {2, 1, 1}, "Exports by source and destination at market prices", "EXMK"},
      {"FREIGHTSALE", {2, 1}, "Sales of wares to international shipping", "FRSL"},
      {"FIRMPRIMMKT", {4, 6, 1}, "Firms' use of primary factors at market prices", "FPMK"},
      {"FIRMIMPMKT", {2, 6, 1}, "Firms' purchases of foreign wares at market prices", "FIMK"},
      {"FIRMDOMMKT", {2, 6, 1}, "Firms' purchases of home-made wares at market prices", "FDMK"},
      {"HHIMPMKT", {2, 1}, "Household purchases of foreign wares at market prices", "HIMK"},
      {"HHDOMMKT", {2, 1}, "Household purchases of home-made wares at market prices", "HDMK"},
      {"GOVIMPMKT", {2, 1}, "Government purchases of foreign wares at market prices", "GIMK"},
      {"GOVDOMMKT", {2, 1}, "Government purchases of home-made wares at market prices", "GDMK"},
      {"IMPATMKT", {2, 1, 1}, "Imports by source and destination at importers' prices", "IMMK"},
      {"EXPATFOB", {2, 1, 1}, "Exports by source and destination at fob prices", "EXFB"},
      {"IMPATCIF", {2, 1, 1}, "Imports by source and destination at cif prices", "IMCF"},
      {"VFA", {7, 6, 1}, "Firms' purchases of inputs at buyers' prices", ""},
      {"NVFA", {7, 6, 1, 9, 10}, "Firms' purchases of inputs by origin and price part", ""},
      {"VOA", {8, 1}, "Value of output at producers' cost", ""},
      {"VDM", {2, 1}, "Home sales of wares at market prices", ""},
      {"VOM", {8, 1}, "Value of output at market prices", ""},
      {"VPA", {2, 1}, "Household purchases at buyers' prices", ""},
      {"NVPA", {2, 1, 9, 10}, "Household purchases by origin and price part", ""},
      {"PRIVEXP", {1}, "Household spending", ""},
      {"VGA", {2, 1}, "Government purchases at buyers' prices", ""},
      {"NVGA", {2, 1, 9, 10}, "Government purchases by origin and price part", ""},
      {"GOVEXP", {1}, "Government spending", ""},
      {"REGINV", {1}, "Gross investment", ""},
      {"NETINV", {1}, "Investment net of capital wear", ""},
      {"VEXPORTS", {1}, "Exports at fob prices with sales to shipping", ""},
      {"VIMPORTS", {1}, "Imports at cif prices", ""},
      {"NETAXES", {1}, "Tax revenue net of subsidies", ""},
      {"FACTINC", {1}, "Factor income net of capital wear", ""},
      {"SUFFICIENCY", {2, 1}, "Output of wares over their home use", ""},
      {"VALOUTPUT", {2, 1, 11}, "Output of wares by cost and output tax", ""},
      {"VALEXPORTS", {2, 1, 1, 12}, "Exports by market value and export tax", ""},
      {"VALIMPORTS", {2, 1, 1, 13}, "Imports by cif value and tariff", ""},
      {"CIFDECOMP", {2, 1, 1, 14}, "Cif value of imports by fob value and freight", ""},
      {"OUTDISP", {2, 15, 1}, "Uses of the output of wares", ""},
      {"DOMSALESDISP", {2, 16, 1}, "Sales of home-made wares by buyer", ""},
      {"IMPSALESDISP", {2, 16, 1}, "Sales of foreign wares by buyer", ""},
      {"GDPEXP", {1, 17}, "Zone product by spending", ""},
      {"GDPSRC", {1, 18}, "Zone product by income source", ""},
      {"CAPITALACCT", {1, 19}, "Capital account: saving and net investment", ""},
      {"CURRENTACCT", {1, 20, 2}, "Current account: exports and imports of wares", ""},
      {"rTO", {8, 1}, "Output tax rate, percent", ""},
      {"rTF", {4, 6, 1}, "Tax rate on firms' use of primary factors, percent", ""},
      {"rTPD", {2, 1}, "Tax rate on household purchases of home-made wares, percent", ""},
      {"rTPI", {2, 1}, "Tax rate on household purchases of foreign wares, percent", ""},
      {"rTGD", {2, 1}, "Tax rate on government purchases of home-made wares, percent", ""},
      {"rTGI", {2, 1}, "Tax rate on government purchases of foreign wares, percent", ""},
      {"rTFD", {2, 6, 1}, "Tax rate on firms' purchases of home-made wares, percent", ""},
      {"rTFI", {2, 6, 1}, "Tax rate on firms' purchases of foreign wares, percent", ""},
      {"rTXS", {2, 1, 1}, "Export tax rate, percent", ""},
      {"rTMS", {2, 1, 1}, "Tariff rate, percent", ""},
  };
}

// The order matters: make_io refers to these files as 1, 2 and 3. The names must match the logical
// names in sample_command_file.
std::vector<LogicalFile> make_files() {
  return {{"basedata", "old", 'h'}, {"summary", "new", 'h'}, {"zonetext", "new", 't'}};
}

// The 23 reads of the data coefficients from the base data file, then the
// writes and displays of the computed coefficients and of HEADCOUNT.
std::vector<IoStatement> make_io(const std::vector<CoefficientDef>& coefficients) {
  std::vector<IoStatement> io;
  // Read number c is coefficient c, which number_groups relies on when it places each read right
  // after its declaration. The header comes from the coefficient table, as it does in
  // put_sample_data, so the file and the read agree.
  for (int c = 1; c <= 23; ++c)
    io.push_back({IoKind::read, c, 1, coefficients[c - 1].header, c, 0});
  // Writes made through this helper go to file 2, summary. The final 0 is the group number, which
  // number_groups fills in.
  const auto write = [&](int c, std::string header) {
    io.push_back({IoKind::write, c, 2, std::move(header), 0, 0});
  };
  // This is statement 24. The statements from here through the write of HEADCOUNT are 24 to 40, a
  // range that number_groups spells out.
  write(25, "FBRK");
  write(30, "HBRK");
  write(33, "GBRK");
  write(41, "SELF");
  write(42, "OUTV");
  write(43, "EXPV");
  write(44, "IMPV");
  write(45, "CIFD");
  write(46, "OUTU");
  write(47, "DOMU");
  write(48, "IMPU");
  write(49, "GDPE");
  // A display names no file and no header, hence the 0 and the empty text.
  io.push_back({IoKind::display, 49, 0, "", 0, 0});
  // File 3 is the text file zonetext, and its writes carry no header.
  io.push_back({IoKind::write, 50, 3, "", 0, 0});
  io.push_back({IoKind::display, 51, 0, "", 0, 0});
  write(52, "CURA");
  io.push_back({IoKind::write, 10, 3, "", 0, 0});
  // The tax rates' writes are statements 41 to 50. A statement added above moves them, and the
  // loop bounds in number_groups must then move too.
  write(53, "TOUT");
  write(54, "TFPR");
  write(55, "THDM");
  write(56, "THIM");
  write(57, "TGDM");
  write(58, "TGIM");
  write(59, "TFDM");
  write(60, "TFIM");
  write(61, "TEXP");
  write(62, "TIMP");
  return io;
}

// Formulas 1 to 74: the coefficient assigned, then the coefficients read.
std::vector<Formula> make_formulas() {
  // clang-format off
  const std::vector<std::vector<int>> table = {
      {24, 2}, {24, 4, 5},
      {25, 14}, {25}, {25, 16}, {25, 15}, {25, 2, 14}, {25}, {25, 5, 16}, {25, 4, 15},
      {26, 1}, {26, 24},
      {27, 20, 18, 16},
      {28, 14}, {28, 27, 12, 13}, {28, 26},
      {29, 6, 7},
      {30, 18}, {30, 17}, {30, 7, 18}, {30, 6, 17},
      {31, 29},
      {32, 8, 9},
      {33, 20}, {33, 19}, {33, 9, 20}, {33, 8, 19},
      {34, 32}, {35, 26}, {36, 35, 11}, {37, 22, 13}, {38, 23},
      {39, 28, 26, 24, 14, 6, 17, 7, 18, 8, 19, 9, 20, 4, 15, 5, 16, 22, 12, 21, 23},
      {40, 26, 11},
      {41, 28, 27, 21},
      {42, 26}, {42, 28, 26},
      {43, 12}, {43, 22, 12},
      {44, 23}, {44, 21, 23},
      {45, 22}, {45, 23, 22},
      {46, 27}, {46, 13}, {46, 12},
      {47, 16}, {47, 18}, {47, 20},
      {48, 15}, {48, 17}, {48, 19},
      {49, 31}, {49, 35}, {49, 34}, {49, 37}, {49, 38},
      {50, 40}, {50, 39}, {50, 11},
      {51, 3}, {51, 36},
      {52, 13, 22}, {52, 23},
      {53, 26, 28}, {54, 24, 14}, {55, 7, 18}, {56, 6, 17}, {57, 9, 20},
      {58, 8, 19}, {59, 5, 16}, {60, 4, 15}, {61, 12, 22}, {62, 21, 23},
  };
  // clang-format on
  std::vector<Formula> formulas;
  for (const auto& row : table) {
    // The first number of a row is the assigned coefficient and the rest are the ones read. A row
    // with a single number, such as formula 4, gives an empty read list.
    formulas.push_back({row.front(), std::vector<int>(row.begin() + 1, row.end()), 0});
  }
  return formulas;
}

// Numbers the statement groups in model order: logical files, the sets and
// subsets in sequence order, each data coefficient's declaration and read,
// the zero-divide settings, the formulas each after their coefficient's
// declaration, the writes and displays, the tax rates' declarations and
// zero-divide setting, the tax rates, and their writes.
void number_groups(SampleModel& model) {
  auto& groups = model.groups;
  // Returns the new group's number, counted from 1, because the size is taken after the group is
  // added.
  const auto add = [&](std::string type, std::vector<int> entries = {}) {
    groups.push_back({std::move(type), std::move(entries)});
    return static_cast<int>(groups.size());
  };
  const auto add_io = [&](int k) {
    // A reference is needed here, since the group number is stored back into the model's own
    // statement.
    IoStatement& s = model.io[k - 1];
    const char* type = s.kind == IoKind::read ? "rd" : s.kind == IoKind::write ? "wr" : "ds";
    s.group = add(type, {s.coefficient});
    // The recorded list keeps sets, subsets and input or output statements in the order they are
    // numbered, each as a letter and its own number. Formulas and declarations are not entered in
    // it.
    model.recorded.push_back({'i', k});
  };
  const auto add_set = [&](int k) {
    add("st");
    model.recorded.push_back({'s', k});
  };
  const auto add_subset = [&](int k) {
    add("ss");
    model.recorded.push_back({'b', k});
  };
  // The entries are the assigned coefficient followed by those read, so formula 2 gives 24, 4, 5.
  const auto add_formula = [&](int k) {
    Formula& f = model.formulas[k - 1];
    std::vector<int> entries{f.coefficient};
    entries.insert(entries.end(), f.reads.begin(), f.reads.end());
    f.group = add("fm", entries);
  };

  for (std::size_t f = 0; f < model.files.size(); ++f) add("fl");
  // Sets and subsets interleave: each union is followed by the subsets that place its operands in
  // it, before the next union that may build on it. With three files ahead, sets 1 to 6 become
  // groups 4 to 9, and subsets 1 and 2 become groups 10 and 11.
  for (int s = 1; s <= 6; ++s) add_set(s);
  add_subset(1);
  add_subset(2);
  add_set(7);
  add_subset(3);
  add_subset(4);
  add_set(8);
  for (int b = 5; b <= 8; ++b) add_subset(b);
  for (int s = 9; s <= 20; ++s) add_set(s);
  // Each data coefficient takes two groups, its declaration and its read. Coefficient 1 gets
  // groups 32 and 33, coefficient 23 gets 76 and 77.
  for (int c = 1; c <= 23; ++c) {
    add("cf");
    add_io(c);
  }
  for (int z = 0; z < 3; ++z) add("zd");
  for (int k = 1; k <= 64; ++k) {
    // A declaration is added only when the assigned coefficient changes, so formulas of one
    // coefficient must stay adjacent in the table or it would be declared twice. Formulas 1 and 2
    // both assign 24 and share one declaration; formula 3 starts 25. The test for k == 1 comes
    // first because there is no formula before it to compare with.
    if (k == 1 || model.formulas[k - 2].coefficient != model.formulas[k - 1].coefficient) add("cf");
    add_formula(k);
  }
  for (int k = 24; k <= 40; ++k) add_io(k);
  // Unlike the earlier coefficients, the ten tax rates are all declared first, so that one
  // zero-divide setting can stand between the declarations and formulas 65 to 74.
  for (int c = 53; c <= 62; ++c) add("cf");
  add("zd");
  for (int k = 65; k <= 74; ++k) add_formula(k);
  for (int k = 41; k <= 50; ++k) add_io(k);
}

// The order of the calls matters: make_io copies headers from the coefficients, and number_groups
// needs the files, statements and formulas in place, as it indexes them by fixed numbers and
// writes group numbers back.
SampleModel build() {
  SampleModel model;
  model.sets = make_sets();
  model.subsets = make_subsets();
  model.coefficients = make_coefficients();
  model.files = make_files();
  model.io = make_io(model.coefficients);
  model.formulas = make_formulas();
  number_groups(model);
  for (const auto& c : model.coefficients) {
    // A label of exactly 70 characters passes. The check runs whenever the model is built, so an
    // overlong entry in the table shows on the first use of sample_model.
    if (c.label.size() > 70) throw std::logic_error("label too long: " + c.name);
  }
  return model;
}

}  // namespace

// Only fixed sets hold elements here, so read and joined sets add nothing. A name found in several
// sets, such as "exports", counts once for each set; the present list gives 33.
int SampleModel::fixed_element_count() const {
  int count = 0;
  for (const auto& s : sets) count += static_cast<int>(s.elements.size());
  return count;
}

// A repeated set counts each time it appears, so EXPATMKT adds 3.
int SampleModel::argument_count() const {
  int count = 0;
  for (const auto& c : coefficients) count += static_cast<int>(c.sets.size());
  return count;
}

// Files, sets, subsets, declarations and zero-divide settings have no entries and add 0. A read,
// write or display adds 1, and a formula adds 1 plus the number of coefficients it reads.
int SampleModel::group_entry_count() const {
  int count = 0;
  for (const auto& g : groups) count += static_cast<int>(g.entries.size());
  return count;
}

// The 50 statements divide into 23 reads, 25 writes and 2 displays.
int SampleModel::count(IoKind kind) const {
  int count = 0;
  for (const auto& s : io) count += s.kind == kind ? 1 : 0;
  return count;
}

// The model is built on the first call and shared from then on, so the reference stays valid until
// the program's static objects are destroyed. If build throws, nothing is kept and the next call
// tries again.
const SampleModel& sample_model() {
  static const SampleModel model = build();
  return model;
}

// The result has exactly 40 characters whatever the length of the constant: a longer one is cut, a
// shorter one is filled with blanks.
std::string creation_stamp() { return padded(kCreationStamp, 40); }

}  // namespace axfiles
