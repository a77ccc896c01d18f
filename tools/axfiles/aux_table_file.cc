// The Auxiliary Table file of the sample model (see aux_table_file.h).
#include "tools/axfiles/aux_table_file.h"

#include <functional>

#include "tools/axfiles/header_array_out.h"

namespace axfiles {
namespace {

using Strings = std::vector<std::string>;
using Integers = std::vector<std::int32_t>;

// One entry per item of a table, built by `make`.
template <typename Item, typename Make>
auto each(const std::vector<Item>& items, Make make) {
  // The vector's element type is whatever `make` returns, so a caller must return exactly
  // std::string or std::int32_t to match the Strings and Integers that the writers take. The call
  // inside decltype is not evaluated, so an empty table is fine and gives an empty column.
  std::vector<decltype(make(items.front()))> out;
  for (const Item& item : items) out.push_back(make(item));
  return out;
}

// Writes the values as a matrix of one column, so the row count always matches what put_integers
// checks. An empty list still gives a complete array: header, descriptor and one data record
// without values.
void put_column(RecordSink& sink, std::string_view header, std::string_view long_name,
                const Integers& values) {
  put_integers(sink, header, long_name, values, static_cast<int>(values.size()), 1);
}

// The entries of all groups are joined into one list, and only the counts in "NCSR" show where a
// group starts. Groups with 2 and 3 entries give the counts 2, 3 and a "CSRI" of five values, the
// second group starting at the third. Both arrays must therefore follow the same group order.
void put_groups(RecordSink& sink, const SampleModel& m) {
  put_strings(sink, "IGTP", "Statement-group types",
              each(m.groups, [](const Group& g) { return g.type; }), 2);
  put_column(
      sink, "NCSR", "Number of coefficient entries of each statement group",
      each(m.groups, [](const Group& g) { return static_cast<std::int32_t>(g.entries.size()); }));
  Integers entries;
  for (const Group& g : m.groups) entries.insert(entries.end(), g.entries.begin(), g.entries.end());
  put_column(sink, "CSRI", "Coefficient entries of the statement groups", entries);
}

// Row k of the arrays with one entry per coefficient belongs to coefficient k of the model, so
// none of them may be sorted or filtered alone. "CSTN" is the exception: it joins the argument
// lists, to be cut by the counts in "CNIN".
void put_coefficients(RecordSink& sink, const SampleModel& m, int extra_names) {
  const auto& cs = m.coefficients;
  const auto letters = [&](char letter) { return Strings(cs.size(), std::string(1, letter)); };
  const auto numbers = [&](std::int32_t value) { return Integers(cs.size(), value); };
  Strings names = each(cs, [](const CoefficientDef& c) { return c.name; });
  // Only the name list grows. The other arrays here and the count in "NUCS" keep the model's
  // number of coefficients, and that mismatch is the whole effect of `extra_names`.
  for (int k = 1; k <= extra_names; ++k) names.push_back("EXTRA" + std::to_string(k));
  put_strings(sink, "CSNM", "Coefficient names", names, 12);
  put_column(
      sink, "CNIN", "Number of arguments of each coefficient",
      each(cs, [](const CoefficientDef& c) { return static_cast<std::int32_t>(c.sets.size()); }));
  Integers arguments;
  for (const auto& c : cs) arguments.insert(arguments.end(), c.sets.begin(), c.sets.end());
  put_column(sink, "CSTN", "Argument sets of the coefficients", arguments);
  put_strings(sink, "CSOW", "Coefficients kept outside memory", letters('n'), 1);
  put_strings(sink, "CSTP", "Coefficient types", letters('r'), 1);
  put_column(sink, "CSPS", "Coefficients that take a place in memory", numbers(1));
  put_strings(sink, "CSAS", "Coefficients whose values are all assigned", letters('a'), 1);
  put_strings(sink, "CSNU", "Coefficients needed by a simulation", letters('n'), 1);
  put_column(sink, "CSMD", "Domain sets of set mappings", numbers(0));
  put_column(sink, "CSMC", "Codomain sets of set mappings", numbers(0));
  // The column starts at 1 throughout and the first 23 rows are then cleared. This relies on the
  // data coefficients standing first in the model and on there being at least 23 coefficients,
  // since the loop indexes without a check. Inserting a data coefficient means changing the 23.
  Integers changing = numbers(1);  // the data coefficients are parameters
  for (int c = 0; c < 23; ++c) changing[c] = 0;
  put_column(sink, "CSDI", "Coefficients that are not parameters", changing);
  put_strings(sink, "CSLB", "Coefficient labels",
              each(cs, [](const CoefficientDef& c) { return c.label; }), 80);
}

// As with the coefficients, row k of every array belongs to set k of the model. The helper `by`
// turns one number per set into a column and casts it to the 32-bit type that put_column needs.
void put_sets(RecordSink& sink, const SampleModel& m) {
  const auto& ss = m.sets;
  const auto by = [&](auto value) {
    return each(ss, [&](const SetDef& s) { return static_cast<std::int32_t>(value(s)); });
  };
  // Positions are 1-based and count through the element lists of all sets in order. Two fixed sets
  // of 3 and 2 elements at the start get 1 and 4. A set that is not fixed gets 0, yet `next` still
  // moves past any elements it lists, so later positions stay right for the joined list.
  Integers first_element;
  std::int32_t next = 1;
  for (const auto& s : ss) {
    first_element.push_back(s.source == SetSource::fixed ? next : 0);
    next += static_cast<std::int32_t>(s.elements.size());
  }
  const auto joined = [](const SetDef& s) { return s.source == SetSource::joined; };
  put_strings(sink, "STNM", "Set names", each(ss, [](const SetDef& s) { return s.name; }), 12);
  put_column(sink, "SZUB", "Size bounds of the sets",
             by([](const SetDef& s) { return s.size_bound; }));
  put_column(sink, "ELAD", "First element of each set", first_element);
  put_strings(sink, "STLB", "Set labels", each(ss, [](const SetDef& s) { return s.label; }), 80);
  put_strings(sink, "STEH", "Headers of set elements",
              each(ss, [](const SetDef& s) { return s.header; }), 4);
  put_column(sink, "STEF", "Files of set elements",
             by([](const SetDef& s) { return s.source == SetSource::read ? 1 : 0; }));
  put_strings(sink, "ELST", "Element status of the sets",
              each(ss,
                   [](const SetDef& s) {
                     // The std::string around the choice matters: without it `each` would build a
                     // vector of character pointers, which put_strings does not take. Every source
                     // other than read and fixed, joined sets included, falls through to "U".
                     return std::string(s.source == SetSource::read    ? "r"
                                        : s.source == SetSource::fixed ? "f"
                                                                       : "U");
                   }),
              1);
  put_strings(sink, "STTP", "Set types", Strings(ss.size(), "n"), 1);
  put_column(sink, "STIS", "Start coefficients of the sets",
             by([&](const SetDef& s) { return joined(s) ? -110 : -1; }));
  put_column(sink, "STIE", "End coefficients of the sets",
             by([&](const SetDef& s) { return joined(s) ? -110 : -1; }));
  put_column(sink, "STSI", "Start offsets of the sets",
             by([](const SetDef& s) { return s.first; }));
  put_column(sink, "STEI", "End offsets of the sets", by([](const SetDef& s) { return s.second; }));
  put_strings(sink, "STTM", "Element-name stems", Strings(ss.size(), ""), 6);
}

// The small and big columns hold set numbers, one row per subset in model order.
void put_subsets(RecordSink& sink, const SampleModel& m) {
  const auto& bs = m.subsets;
  put_column(sink, "SSLS", "Small set of each subset",
             each(bs, [](const SubsetDef& b) { return static_cast<std::int32_t>(b.small); }));
  put_column(sink, "SSBS", "Big set of each subset",
             each(bs, [](const SubsetDef& b) { return static_cast<std::int32_t>(b.big); }));
  put_column(sink, "SSEF", "Files of subset element numbers", Integers(bs.size(), 0));
  put_strings(sink, "SSEH", "Headers of subset element numbers", Strings(bs.size(), ""), 4);
  // There is one entry more than there are subsets, so two subsets give 0, 0, 1. With no subsets
  // the single entry 1 remains, which also keeps back() valid.
  Integers starts(bs.size() + 1, 0);  // maps get their room at run time
  starts.back() = 1;
  put_column(sink, "SSMS", "Start of each subset's map", starts);
}

// Row k of each array describes logical file k.
void put_files(RecordSink& sink, const SampleModel& m) {
  const auto& fs = m.files;
  put_strings(sink, "FLSM", "Logical files in use", Strings(fs.size(), "y"), 1);
  put_strings(sink, "FLTP", "Logical-file types",
              each(fs, [](const LogicalFile& f) { return f.type; }), 3);
  put_strings(sink, "FLST", "Logical files named at run time", Strings(fs.size(), "n"), 1);
  put_strings(sink, "FLFM", "Logical-file forms",
              each(fs, [](const LogicalFile& f) { return std::string(1, f.form); }), 1);
  put_strings(sink, "FLLN", "Logical-file names",
              each(fs, [](const LogicalFile& f) { return f.name; }), 20);
  put_strings(sink, "FLAN", "Actual names fixed in the model", Strings(fs.size(), ""), 40);
  put_strings(sink, "FLTO", "Text orientation of the files", Strings(fs.size(), "row"), 3);
  put_strings(sink, "FLSP", "Value separators of the files", Strings(fs.size(), " "), 1);
  put_column(sink, "FLDR", "Record lengths of text files", Integers(fs.size(), 0));
  // This array has one letter more than there are files, unlike the other file arrays.
  put_strings(sink, "FLUS", "Logical files with updated versions", Strings(fs.size() + 1, "n"), 1);
}

void put_statements(RecordSink& sink, const SampleModel& m) {
  put_column(sink, "DWKP", "Coefficient work-file places", Integers(m.coefficients.size(), 0));
  // The statements are split by kind with their order kept, so row r of "RDFN", "RDAG" and "RDHD"
  // is the same read. The pointers refer into the model's own list, which must not change while
  // they are in use.
  std::vector<const IoStatement*> reads, writes;
  for (const auto& s : m.io) {
    if (s.kind == IoKind::read) reads.push_back(&s);
    if (s.kind == IoKind::write) writes.push_back(&s);
  }
  const auto rows = static_cast<int>(reads.size());
  put_column(sink, "RDDR", "Read details", Integers(reads.size(), 0));
  put_column(sink, "RDFN", "Logical file of each read",
             each(reads, [](const IoStatement* s) { return static_cast<std::int32_t>(s->file); }));
  // Each read has a row of seven places, filled from the left and 0 where the coefficient has
  // fewer arguments. With 3 reads, the second argument (k = 1) of the second read (r = 1) lands at
  // 1 * 3 + 1 = 4. A coefficient may have at most seven arguments, or the index leaves the matrix.
  Integers arguments(static_cast<std::size_t>(rows) * 7, 0);  // column by column
  for (int r = 0; r < rows; ++r) {
    const auto& sets = m.coefficient(reads[r]->coefficient).sets;
    for (std::size_t k = 0; k < sets.size(); ++k) arguments[k * rows + r] = sets[k];
  }
  put_integers(sink, "RDAG", "Argument sets of each read", arguments, rows, 7);
  put_strings(sink, "RDIN", "Reads of whole coefficients", Strings(reads.size(), "y"), 1);
  put_strings(sink, "RDHD", "Header of each read",
              each(reads, [](const IoStatement* s) { return s->header; }), 4);
  // The sample has no transfers, but the three arrays are written all the same, each with zero
  // rows and one data record.
  put_column(sink, "TRF1", "Files transferred from", {});
  put_column(sink, "TRF2", "Files transferred to", {});
  put_strings(sink, "TRHD", "Headers transferred", {}, 4);
  put_column(sink, "WRFN", "Logical file of each write",
             each(writes, [](const IoStatement* s) { return static_cast<std::int32_t>(s->file); }));
  put_strings(sink, "WRHD", "Header of each write",
              each(writes, [](const IoStatement* s) { return s->header; }), 4);
}

// Tables that only the interpreter reads: coefficient sizes as known at
// translation (0 for sets sized by the data) and a per-coefficient word.
void put_interpreter_tables(RecordSink& sink, const SampleModel& m) {
  const auto rows = static_cast<int>(m.coefficients.size());
  // Unused dimensions stay 1, not 0 as in "RDAG", so the product along a row is the coefficient's
  // size. Sets with bounds 3 and 4 give the row 3, 4, 1, 1, 1, 1, 1. The layout is again column by
  // column.
  Integers sizes(static_cast<std::size_t>(rows) * 7, 1);
  for (int c = 0; c < rows; ++c) {
    const auto& sets = m.coefficients[c].sets;
    for (std::size_t k = 0; k < sets.size(); ++k) sizes[k * rows + c] = m.set(sets[k]).size_bound;
  }
  put_integers(sink, "CSDM", "Coefficient sizes", sizes, rows, 7);
  put_column(sink, "UCWS", "Coefficient work words", Integers(m.coefficients.size() + 1, 0));
}

}  // namespace

// Of the variant only the table stamp, the extra names and the generation kind are used here. The
// call order is the order of the arrays in the file.
void put_aux_table_file(RecordSink& sink, const SampleModel& model, const AuxVariant& variant) {
  put_strings(sink, "DTXT", "When the Auxiliary files were created", {variant.table_stamp}, 40);
  put_groups(sink, model);
  put_coefficients(sink, model, variant.extra_names);
  put_sets(sink, model);
  put_subsets(sink, model);
  put_files(sink, model);
  put_statements(sink, model);
  put_interpreter_tables(sink, model);
  put_strings(sink, "90CD", "Translated for this program's generation kind",
              {variant.generation_kind}, 1);
  put_strings(sink, "CSRC", "Coefficients range-checked on reading",
              Strings(model.coefficients.size(), "n"), 1);
  // Taken from the model and not from the length of "CSNM", so the two disagree when the variant
  // adds names.
  put_integers(sink, "NUCS", "Number of coefficients",
               {static_cast<std::int32_t>(model.coefficients.size())}, 1, 1);
}

}  // namespace axfiles
