// The Auxiliary Statement file of the sample model (layout in
// aux_statement_file.h).
#include "tools/axfiles/aux_statement_file.h"

#include <string>

namespace axfiles {
namespace {

// Opens the records built through data(); a marker record goes without it and starts directly with
// its tag.
constexpr std::string_view kBlanks = "    ";

// Returned by value, so a caller can chain further fields onto it or keep it and append in a loop.
RecordBuilder data() {
  RecordBuilder record;
  record.text(kBlanks);
  return record;
}

// A value's place in the list is its field position in the record, so the zeros in the calls below
// hold places and cannot be dropped.
Bytes integers(const std::vector<std::int32_t>& values) {
  RecordBuilder record = data();
  for (std::int32_t v : values) record.i32(v);
  return record.bytes();
}

Bytes marker(std::string_view tag) { return RecordBuilder().text(tag).bytes(); }

// Length up to the last non-blank character, at least 1.
std::int32_t significant_length(const std::string& text) {
  // The position found counts from 0, hence the + 1: "ab  " gives 1 and so length 2. Empty or
  // all-blank text finds nothing and counts as 1.
  const auto last = text.find_last_not_of(' ');
  return last == std::string::npos ? 1 : static_cast<std::int32_t>(last + 1);
}

// The set and subset counts come from the model's lists, while their records are put later from
// model.recorded. A set that is in the list but not recorded would be counted here and have no
// record.
void put_head_records(RecordSink& sink, const SampleModel& model, const AuxVariant& variant) {
  const auto sets = static_cast<std::int32_t>(model.sets.size());
  const auto subsets = static_cast<std::int32_t>(model.subsets.size());
  const auto files = static_cast<std::int32_t>(model.files.size());
  const auto coefficients = static_cast<std::int32_t>(model.coefficients.size());
  const std::int32_t reads = model.count(IoKind::read);
  const std::int32_t writes = model.count(IoKind::write);
  const std::int32_t displays = model.count(IoKind::display);
  // The marker and the version number go out together or not at all.
  if (variant.version_marker) {
    sink.put(marker("XSVN"));
    sink.put(integers({variant.version}));
  }
  sink.put(marker("BENF"));
  sink.put(integers({0, model.fixed_element_count(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  sink.put(integers({0, 0, 0, 0, 0}));
  sink.put(
      integers({static_cast<std::int32_t>(model.groups.size()), model.group_entry_count(), 0}));
  sink.put(marker("FXEN"));
  sink.put(integers({0, 0, 0, 0, 0, 0, 0, 0}));
  sink.put(marker("BPNF"));
  // Displays and writes present; no equations, simulation or assertions;
  // extra statements allowed; the coefficient work file (field 7) as the
  // variant has it.
  sink.put(integers({displays > 0, 0, 0, 0, 0, 0, variant.coefficient_work_file, writes > 0, 0, 0, 0, 0,
                     0, 0, 0, 0, 1}));
  sink.put(integers({coefficients, 0, 0, files, sets, subsets, reads, writes, displays, 0, 0,
                     model.argument_count(), 0, 0}));
  // Displays come before writes here, the reverse of their order in the record above.
  sink.put(integers({0, displays, writes, 0, 0}));
  sink.put(
      data().text("rudmoka sample model: summary coefficients of a zone data base", 80).bytes());
  sink.put(data().text(variant.statement_stamp, 40).bytes());
}

// One record for each name, set after set. The source of a set is not looked at: a set with an
// empty element list simply adds nothing.
void put_fixed_elements(RecordSink& sink, const SampleModel& model) {
  sink.put(marker("BFE "));
  for (const auto& set : model.sets) {
    for (const auto& element : set.elements) sink.put(data().text(element, 12).bytes());
  }
}

}  // namespace

// Each case of the switch appends the same fields with the same widths in the same order; only the
// values differ. A new source needs its own case that keeps this layout, or the closing fields
// would move.
Bytes set_record(const SampleModel& model, int number) {
  const SetDef& set = model.set(number);
  RecordBuilder record = data();
  record.i32(number).text(set.name, 12).i32(set.size_bound).text("n");
  switch (set.source) {
    case SetSource::read:  // names read from the base data file
      record.text("er").i32(1).text(set.header, 4).i32(0).i32(0).i32(0).i32(-1).i32(-1);
      record.text("", 6).text(" ").i32(0).i32(0);
      break;
    case SetSource::fixed:
      record.text("ff").i32(0).text("", 4).i32(0).i32(0).i32(0).i32(-1).i32(-1);
      record.text("", 6).text(" ").i32(0).i32(0);
      break;
    case SetSource::joined:  // union built by the set builder
      // The numbers of the two joined sets are written twice, after the blank header and again at
      // the end.
      record.text("UU").i32(0).text("", 4).i32(set.first).i32(set.second).i32(0);
      record.i32(-110).i32(-110).text("", 6).text("u").i32(set.first).i32(set.second);
      break;
  }
  record.i32(0);
  return record.bytes();
}

// Subset numbers count from 1, so number 1 is entry 0 of the list. The record names both sets by
// number and again by name.
Bytes subset_record(const SampleModel& model, int number) {
  const SubsetDef& subset = model.subsets.at(number - 1);
  return data()
      .i32(number)
      .i32(subset.small)
      .i32(subset.big)
      .text("e")
      .i32(0)
      .text("", 4)
      .text(model.set(subset.small).name, 12)
      .text(model.set(subset.big).name, 12)
      .bytes();
}

// Gives two records for a read or a display and three for a write, in the order in which they must
// be put.
std::vector<Bytes> io_group(const SampleModel& model, int number) {
  const IoStatement& s = model.io.at(number - 1);
  const CoefficientDef& c = model.coefficient(s.coefficient);
  const bool read = s.kind == IoKind::read;
  const bool write = s.kind == IoKind::write;
  // The file is looked up only for reads and writes; a display's file number is never used.
  const char form = write || read ? model.files.at(s.file - 1).form : '?';
  const char* type = read ? "rd" : write ? "wr" : "ds";
  // A write to a text file carries a one-blank long name.
  const std::string long_name = write && form == 'h' ? c.label : " ";
  std::vector<Bytes> records;
  records.push_back(data().text(type).i32(s.group).bytes());

  RecordBuilder main = data();
  // The number of sets goes before the set numbers, so the record's length varies: two sets give 2
  // and two numbers, none gives a lone 0.
  main.text("s").i32(s.coefficient).i32(static_cast<std::int32_t>(c.sets.size()));
  for (int set : c.sets) main.i32(set);
  // Both branches write the same run of fields, so what follows stands at the same place for every
  // kind.
  if (s.kind == IoKind::display) {
    main.i32(0).i32(-2456).text("?").text("", 4).text("", 4).i32(1);
  } else {
    main.i32(s.file).i32(s.file).text(std::string(1, form)).text(s.header, 4).text(s.header, 4);
    // Announces the length of the long name record that follows a write; 0 for a read, which has
    // none.
    main.i32(read ? 0 : significant_length(long_name));
  }
  main.text("r").i32(0).i32(1).text(c.name, 12).i32(0).text("y");
  main.text(s.kind == IoKind::display ? "???" : "row").text(" ");
  main.i32(s.read_number).text(read ? "n" : " ").i32(0);
  main.text(read ? "" : c.label, 80);
  records.push_back(main.bytes());

  // Cut to the same significant_length that the main record announced; the two must change
  // together. A label "Total " is announced as 5 and written in 5 characters.
  if (write) records.push_back(data().text(long_name, significant_length(long_name)).bytes());
  return records;
}

// The head goes first, then the element names, then the statements in the order of model.recorded.
// Sets and subsets get a short tag record before their own; io_group supplies its own leading
// record.
void put_aux_statement_file(RecordSink& sink, const SampleModel& model,
                            const AuxVariant& variant) {
  put_head_records(sink, model, variant);
  put_fixed_elements(sink, model);
  sink.put(marker("BCBC"));
  for (const RecordedStatement& statement : model.recorded) {
    switch (statement.kind) {
      case 's':
        sink.put(data().text("st").bytes());
        sink.put(set_record(model, statement.number));
        break;
      case 'b':
        sink.put(data().text("ss").bytes());
        sink.put(subset_record(model, statement.number));
        break;
      default:
        // Any kind other than 's' and 'b' lands here, with its number taken as a place in model.io
        // counted from 1. A new kind therefore needs a case above.
        for (const Bytes& record : io_group(model, statement.number)) sink.put(record);
    }
  }
}

}  // namespace axfiles
