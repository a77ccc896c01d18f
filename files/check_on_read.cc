// The checked reads and the check-on-read. The check makes up to two
// passes over the same comparisons (number of arguments, sets, single
// elements, the elements of whole sets, the coefficient name): the first
// looks only at what the levels make fatal and shows its detail line, the
// second at everything that is checked at all. So at most one discrepancy
// is reported per array: the first fatal one, else the first one.
#include "files/check_on_read.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "run/text/error_trace.h"
#include "files/ha_codec_support.h"
#include "files/header_array_layout.h"
#include "run/text/messages.h"
#include "files/real_array_get.h"
#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kR7rdc = "R7RDC";

const std::string kName = "MQCSE";
constexpr int kNameLength = hafmt::kNameLength;

void internal_error(const char* text, std::string& errmes) { fail_internal(kName, text, errmes); }

// Called after each message. When it gives false the error has already been passed on under kName,
// so the caller just returns.
bool printed(std::string& errmes) { return !error_passed_on(kName, errmes); }

// Everything the comparisons read, with bounds on every position taken.
struct CheckData {
  // Holds references and spans into the arguments of MQCSE, so it must not outlive that call.
  // model_sets and model_elems run in parallel and hold 1-based numbers, while file_args holds
  // 0-based positions.
  const ModelTables& tables;
  const ElementTable& elements;
  const HaLabelling& file;
  std::span<const std::string> file_elements;
  std::vector<int> model_sets;   // reduced model list: set numbers
  std::vector<int> model_elems;  //   and element numbers
  std::vector<int> file_args;    // reduced file list: 0-based labelled dimensions

  // These three accessors index without a check. They rely on MQCSE having refused any set number
  // outside 1 to the shortest of the set tables.
  const std::string& set_name(int set) const { return tables.STNM[set - 1]; }
  int set_size(int set) const { return tables.SSZ[set - 1]; }
  char set_status(int set) const { return first_char(tables.STELST[set - 1]); }

  // Element J of a model set; nullopt when the tables do not hold it.
  std::optional<std::string> model_element(int set, int j) const {
    // ELAD holds the 1-based position of a set's first element: with ELAD 11, element 3 is at
    // position 13, which is index 12 of STEL. The sum is done in 64 bits so that a bad address
    // cannot overflow before the range test.
    const std::int64_t pos = std::int64_t{tables.ELAD[set - 1]} + j - 1;
    const std::int64_t room = std::min<std::int64_t>(elements.MMEL, elements.STEL.size());
    if (pos < 1 || pos > room) return std::nullopt;
    return elements.STEL[pos - 1];
  }

  // Names stored on the file for labelled dimension I: those of its block.
  int stored_size(int i) const {
    // A dim_map entry of 1 or more names the dimension, counted from 1, whose names this one
    // shares; otherwise the dimension stands for itself. The loop counts the 'k' dimensions that
    // map to themselves, one block each. With three 'k' dimensions and dim_map {1, 1, 3},
    // dimension index 1 gets block 1 and index 2 gets block 2.
    const int first = file.dim_map[i] >= 1 ? file.dim_map[i] - 1 : i;
    int block = 0;
    for (int m = 0; m <= first && m < file.ACDIM; ++m) {
      if (first_char(file.status[m]) == 'k' && file.dim_map[m] == m + 1) ++block;
    }
    // Zero covers both a dimension with no block and a block that was not read. file_element then
    // returns blanks for every j.
    if (block < 1 || block > file.blocks_read) return 0;
    return file.block_sizes[block - 1];
  }

  // Element J of dimension I's names on the file; blank when the file holds
  // fewer names than that.
  std::string file_element(int i, int j) const {
    // starts is 1-based too. Position and stored size are both tested, because a j beyond its own
    // block could still land inside file_elements, on a name that belongs to another dimension.
    const std::int64_t pos = std::int64_t{file.starts[i]} + j - 1;
    if (j < 1 || j > stored_size(i) || pos < 1 ||
        pos > static_cast<std::int64_t>(file_elements.size())) {
      return std::string(kNameLength, ' ');
    }
    return file_elements[pos - 1];
  }
};

// The kind becomes the first word or words of the mismatch message, both in report_fatal and in
// the warning.
struct Discrepancy {
  bool found = false;
  std::string kind;
};

// Sets, argument by argument, and the single elements of equal sets.
template <typename Looks>
Discrepancy compare_sets(const CheckData& c, char sets_level, char elements_level, Looks looks,
                         bool detail, std::string& errmes) {
  const HaLabelling& f = c.file;
  const int nmodel = static_cast<int>(c.model_sets.size());
  const int nfile = static_cast<int>(c.file_args.size());
  // The loop runs over the model's arguments, so extra arguments on the file go unnoticed here.
  // Only the comparison of the argument counts sees them.
  for (int k = 0; k < nmodel; ++k) {
    const int set = c.model_sets[k];
    const std::string& model_set = c.set_name(set);
    // A model argument without a partner on the file is a different set.
    const std::string file_set = k < nfile ? f.set_names[c.file_args[k]] : std::string(" ");
    if (k >= nfile || !same_text(file_set, model_set)) {
      // Different sets at a level this pass ignores are stepped over, and their elements are not
      // compared, since element numbers of two different sets say nothing about each other.
      if (!looks(sets_level)) continue;
      if (detail) VXTO2("\\n\\%\\% Set at argument %i on file is '%t' but", " expected '%t'.",
                        file_set, model_set, k + 1, 0, errmes);
      return {true, "Set"};
    }
    const int i = c.file_args[k];
    // Outside exact mode the reduced model list holds only arguments with element number 0, so
    // this test can succeed only in exact mode. Both sides must have status 'k' for the names to
    // be looked up.
    if (c.model_elems[k] > 0 && f.elnums[i] > 0 && c.set_status(set) == 'k' &&
        first_char(f.status[i]) == 'k' && looks(elements_level)) {
      const std::string file_el = c.file_element(i, f.elnums[i]);
      // An element that the model tables do not hold is compared as a blank, so a real name on the
      // file counts as a mismatch instead of reading out of bounds.
      const std::string model_el = c.model_element(set, c.model_elems[k]).value_or(" ");
      if (!same_text(file_el, model_el)) {
        if (detail) VXTO2("\\n\\%\\% Element at argument %i on file is '%t' but",
                          "\\n  expected '%t'.", file_el, model_el, k + 1, 0, errmes);
        return {true, "Element"};
      }
    }
  }
  return {};
}

// The elements of whole sets whose names are known on both sides.
Discrepancy compare_whole_sets(const CheckData& c, bool detail, std::string& errmes) {
  const HaLabelling& f = c.file;
  // The lists can differ in length when the count is not checked or not yet looked at, so only
  // arguments present on both sides are paired.
  const std::size_t pairs = std::min(c.model_sets.size(), c.file_args.size());
  for (std::size_t k = 0; k < pairs; ++k) {
    const int set = c.model_sets[k];
    const int i = c.file_args[k];
    // Sets with different names are skipped without a report: that difference belongs to
    // compare_sets and its own level.
    if (!same_text(f.set_names[i], c.set_name(set)) || c.set_status(set) != 'k' ||
        first_char(f.status[i]) != 'k') {
      continue;
    }
    // The model's set size sets the range. With 3 model elements and 2 names on the file, j = 3
    // reads a blank from the file and is reported against the third model name. Names on the file
    // beyond the model's size are not looked at.
    for (int j = 1; j <= c.set_size(set); ++j) {
      const std::string file_el = c.file_element(i, j);
      const std::string model_el = c.model_element(set, j).value_or(" ");
      if (same_text(file_el, model_el)) continue;
      if (detail) {
        VXTO2("\\n\\%\\% Element number %i in set at argument %i on file",
              "\\n  is '%t' but expected '%t'.", file_el, model_el, j, static_cast<int>(k) + 1,
              errmes);
        // The second line goes out only if the first left no error, so that errmes is still intact
        // when MQCSE tests it.
        if (!is_error(errmes)) VXTO1("(Set is '%t'.)", c.set_name(set), 0, errmes);
      }
      return {true, "Element"};
    }
  }
  return {};
}

// One pass over the comparisons. LOOKS says which levels this pass looks
// at; DETAIL makes it print the detail line of what it finds.
Discrepancy compare(const CheckData& c, const std::string& coef_name, char count_level,
                    char sets_level, char elements_level, char coef_level, int pass,
                    std::string& errmes) {
  // Pass 1 accepts only 'f' and pass 2 everything but 'n'. With another level for sets and 'f' for
  // elements, pass 1 steps over a differing set and can still find a fatal element mismatch at a
  // later argument; without one, pass 2 reports the set.
  auto looks = [&](char level) { return pass == 1 ? level == 'f' : level != 'n'; };
  const bool detail = pass == 1;
  const HaLabelling& f = c.file;
  const int nmodel = static_cast<int>(c.model_sets.size());
  const int nfile = static_cast<int>(c.file_args.size());
  // Counts, sets and elements need both flags, since they compare labels. The coefficient name
  // further down needs only trailing_ones.
  const bool labelled = f.trailing_ones != 0 && f.elnames != 0;
  Discrepancy d;
  auto found = [&](const char* kind) {
    d.found = true;
    d.kind = kind;
    return d;
  };

  // The count comes first because a differing number of arguments shifts the pairing by position,
  // and the set mismatches that follow would only be a consequence of it.
  if (labelled && count_level != 'n' && nfile != nmodel && looks(count_level)) {
    if (detail) VXTO2("\\n\\%\\% Number of arguments on file is %i, expected %i.", "\\x", " ",
                      " ", nfile, nmodel, errmes);
    return found("Number of arguments");
  }
  if (labelled && (sets_level != 'n' || elements_level != 'n')) {
    d = compare_sets(c, sets_level, elements_level, looks, detail, errmes);
    if (d.found) return d;
    // Whole sets are compared after all arguments have passed compare_sets, so a mismatch of set
    // names or single elements is reported ahead of one inside a set.
    if (looks(elements_level)) {
      d = compare_whole_sets(c, detail, errmes);
      if (d.found) return d;
    }
  }
  // Both names are brought to kNameLength before they are compared, so a name given without
  // trailing blanks still matches its padded form.
  if (coef_level != 'n' && f.trailing_ones != 0 && looks(coef_level) &&
      !same_text(pad_text(f.coef_name, kNameLength), pad_text(coef_name, kNameLength))) {
    if (detail) VXTO2("\\n\\%\\% Coefficient name on file is '%t' but", " expected '%t'.",
                      f.coef_name, coef_name, 0, 0, errmes);
    return found("Coefficient");
  }
  return d;
}

// Each message is tested before the next. If one cannot be printed, that error is the one passed
// on, and the check-on-read error at the end is not raised.
void report_fatal(const std::string& kind, const std::string& header, std::string& errmes) {
  VXTO2("(%t information mismatch reading", " from header '%t')", kind, header, 0, 0, errmes);
  if (!printed(errmes)) return;
  VXTO(" To turn off check-on-read, see VXD-4 section 4.4", errmes);
  if (!printed(errmes)) return;
  fail_traced(kName, "E:Check-on-read fatal error", errmes);
}

// After the read of NAME: the check-on-read when CHECK is on.
void check_after_read(const char* name, bool check, const std::string& levels,
                      const std::string& header, const std::string& coef_name, int nargs,
                      std::span<const int> setnums, std::span<const int> elnums,
                      const ModelTables& tables, const ElementTable& elements,
                      const HaLabelling& lab, std::span<const std::string> rdel,
                      std::string& errmes) {
  // A failed read is passed on before anything else, because lab and rdel may then not be filled
  // and comparing them would report false mismatches.
  if (error_passed_on(name, errmes)) return;
  if (!check) return;
  int same = 0;
  MQCSE(levels, header, coef_name, nargs, setnums, elnums, tables, elements, lab, rdel, same,
        errmes);
  if (is_error(errmes)) PERET(name);
}

}  // namespace

void MQCSE(const std::string& levels, const std::string& header, const std::string& coef_name,
           int nargs, std::span<const int> setnums, std::span<const int> elnums,
           const ModelTables& tables, const ElementTable& elements, const HaLabelling& file,
           std::span<const std::string> file_elements, int& same, std::string& errmes) {
  // Set to 0 only where a mismatch is reported. The returns for bad arguments leave it at 1, so a
  // caller must look at errmes before relying on it.
  same = 1;
  // Padding to four characters makes all four positions readable when the caller gives a shorter
  // string.
  const std::string lv = pad_text(levels, 4);
  const char sets_level = lv[0];
  const char elements_level = lv[1];
  const char coef_level = lv[2];
  const bool exact = lv[3] == 'y';
  // Outside exact mode both lists are reduced and the count is not compared. In exact mode it is
  // judged at the level given for sets.
  const char count_level = exact ? sets_level : 'n';

  // ACDIM bounds the loops over the file's dimensions, so a value beyond DDSET must be refused
  // before any of them runs.
  if (nargs < 0 || file.ACDIM < 0 || file.ACDIM > file.DDSET) {
    return internal_error("E-Unexpected number of arguments", errmes);
  }
  if (!holds_declared(setnums.size(), nargs, kName, errmes) ||
      !holds_declared(elnums.size(), nargs, kName, errmes)) {
    return;
  }
  // The smallest of the declared count and the four table lengths, so a set number up to nsets is
  // a valid position in every one of these tables.
  const int nsets = std::min<int>({tables.NUMST, static_cast<int>(tables.STNM.size()),
                                   static_cast<int>(tables.SSZ.size()),
                                   static_cast<int>(tables.STELST.size()),
                                   static_cast<int>(tables.ELAD.size())});
  for (int k = 0; k < nargs; ++k) {
    if (setnums[k] < 1 || setnums[k] > nsets) return internal_error("E-Unexpected set number", errmes);
  }

  CheckData c{tables, elements, file, file_elements, {}, {}, {}};
  for (int k = 0; k < nargs; ++k) {
    // Outside exact mode only whole sets with more than one element count. Set sizes 5, 1, 4 with
    // element numbers 0, 0, 2 keep just the first argument; exact mode keeps all three.
    if (exact || (elnums[k] == 0 && tables.SSZ[setnums[k] - 1] > 1)) {
      c.model_sets.push_back(setnums[k]);
      c.model_elems.push_back(elnums[k]);
    }
  }
  for (int i = 0; i < file.ACDIM; ++i) {
    if (exact) {
      c.file_args.push_back(i);
      continue;
    }
    // Dimensions fixed at one element are dropped, as on the model side, so that the two reduced
    // lists still pair up by position.
    if (file.elnums[i] != 0) continue;
    bool model_set = false;
    bool big = false;
    // The file's set is sized by looking up its name in the model. The search does not stop at the
    // first match, so one same-named set with more than one element is enough to keep the
    // dimension.
    for (int s = 1; s <= nsets; ++s) {
      if (!same_text(tables.STNM[s - 1], file.set_names[i])) continue;
      model_set = true;
      if (tables.SSZ[s - 1] > 1) big = true;
    }
    if (big) {
      // Three outcomes: a set of more than one element is kept, a model set of one element is
      // dropped, and a name unknown to the model is fatal at level 'f' but otherwise dropped
      // without a message.
      c.file_args.push_back(i);
    } else if (!model_set && sets_level == 'f') {
      same = 0;
      VXTO1("\\n \\%\\% Unexpected set '%t' on the file.", file.set_names[i], 0, errmes);
      if (!printed(errmes)) return;
      return report_fatal("Set", header, errmes);
    }
  }

  // Pass 2 is reached only when pass 1 found nothing, so whatever it finds has a level that is
  // neither 'f' nor 'n' and ends as a warning.
  for (int pass = 1; pass <= 2; ++pass) {
    const Discrepancy d = compare(c, coef_name, count_level, sets_level, elements_level,
                                  coef_level, pass, errmes);
    // Tested before d.found, because the detail line printed inside compare may itself have
    // failed.
    if (!printed(errmes)) return;
    if (!d.found) continue;
    same = 0;
    if (pass == 1) return report_fatal(d.kind, header, errmes);
    VXTO2("(\\%\\%WARNING. %t info mismatch reading", " from header '%t')", d.kind, header, 0, 0,
          errmes);
    if (!printed(errmes)) return;
    // The warning is counted and put in errmes only after its message has been printed. A printing
    // error would otherwise be overwritten by the warning text.
    count_warning();
    set_error(errmes, "W-Check-on-read warning (see ROD-3, section 4.4)");
    return;
  }
}

void MQGR7C(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int dwork,
            std::span<float> work, int wstart, const std::string& levels,
            const std::string& coef_name, int nargs, std::span<const int> setnums,
            std::span<const int> elnums, const ModelTables& tables, const ElementTable& elements,
            int mmrdel, std::span<std::string> rdel, std::string& errmes) {
  // Packs the separate arguments into the grouped types and hands over to the other overload,
  // where the work is done. The work array goes with the name DWORK.
  MQGR7C(unit, header, target, ArraySection{md, s, e}, echo, longname,
         RealVector{work, dwork, "DWORK", wstart},
         ExpectedLabelling{levels, coef_name, nargs, setnums, elnums}, tables, elements,
         ElementNames{rdel, mmrdel, kReadElementBufferName}, errmes);
}

void MQGR7C(int unit, const std::string& header, std::span<float> target,
            const ArraySection& section, int echo, std::string& longname, const RealVector& work,
            const ExpectedLabelling& expected, const ModelTables& tables,
            const ElementTable& elements, ElementNames rdel, std::string& errmes) {
  const bool check = expected.levels != kCheckOnReadOff;
  HaLabelling lab;
  // Labels of more names than RDEL holds are read into room of their own.
  std::vector<std::string> grown;
  // rdel is passed by value, so setting room leaves the caller's copy alone. grown must stay alive
  // until check_after_read is done, since the names may be in it.
  rdel.room = &grown;
  // Labels are requested only when the check is on. The same flag goes to check_after_read, which
  // then never compares labels that were not asked for.
  FGR7CE(unit, header, target, section, echo, longname, check ? 1 : 0, lab, rdel, work, errmes);
  check_after_read("MQGR7C", check, expected.levels, header, expected.coef_name, expected.nargs,
                   expected.setnums, expected.elnums, tables, elements, lab,
                   grown.empty() ? rdel.names : std::span<std::string>(grown), errmes);
}

void MQGTRV(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, Sizes7& sizes, int nsizes,
            std::string& longname, int echo, const std::string& levels,
            const std::string& coef_name, int nargs, std::span<const int> setnums,
            std::span<const int> elnums, const ModelTables& tables, const ElementTable& elements,
            int mmrdel, std::span<std::string> rdel, std::string& errmes) {
  MQGTRV(unit, header, RealVector{vector, capacity, capname, start}, sizes, nsizes, longname,
         echo, ExpectedLabelling{levels, coef_name, nargs, setnums, elnums}, tables, elements,
         ElementNames{rdel, mmrdel, kReadElementBufferName}, errmes);
}

void MQGTRV(int unit, const std::string& header, const RealVector& vector, Sizes7& sizes,
            int nsizes, std::string& longname, int echo, const ExpectedLabelling& expected,
            const ModelTables& tables, const ElementTable& elements, ElementNames rdel,
            std::string& errmes) {
  const bool check = expected.levels != kCheckOnReadOff;
  HaLabelling lab;
  std::vector<std::string> grown;
  rdel.room = &grown;
  // Same scheme as MQGR7C, but the sizes come back in sizes instead of being prescribed by a
  // section. An empty grown afterwards means the names are in rdel.names.
  GRVADE(unit, header, vector, sizes, nsizes, longname, check ? 1 : 0, lab, rdel, echo, errmes);
  check_after_read("MQGTRV", check, expected.levels, header, expected.coef_name, expected.nargs,
                   expected.setnums, expected.elnums, tables, elements, lab,
                   grown.empty() ? rdel.names : std::span<std::string>(grown), errmes);
}

void R7RDC(int unit, int recno, const Sizes7& md, std::span<float> array, const Sizes7& s,
           const Sizes7& e, std::string& errmes) {
  Sizes7 found{};
  RD7RM(unit, "dir", " ", recno, md, array, s, found, errmes);
  if (error_passed_on(kR7rdc, errmes)) return;
  // All seven sizes must agree. The comparison comes after the read, so array may already have
  // been changed when this error is raised.
  if (found != e) {
    fail_traced(kR7rdc, "E-Sizes not as expected", errmes);
  }
}
