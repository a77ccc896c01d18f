// The '3t' group writer: a walk over the statement's items that finds what
// is written and how it is addressed, then the records. The token stream comes
// from the statement checker; whatever does not fit what the checker codes is
// an internal error, and no record is written before the walk is complete.
#include "extras/write_display_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "extras/extra_statement_file.h"
#include "files/record_bytes.h"
#include "model_tables/subset_chain.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/token_stream_reader.h"

namespace {

// Used both for the internal error messages and for the trace lines of errors passed on from
// below.
const std::string kName = "MRCD3T";
/// The file number a statement starts with until its target is known.
constexpr int kNoFileYet = -2456;

// What the walk over the statement's items found.
struct Statement {
  bool write = false;
  char access = ' ';  // 's' whole, 'c' choices, 'S' subsets
  char form = 'i';    // 'c' a set mapping written by element names
  int item = 0;       // coefficient number, or minus a set number
  int narg = 0;
  // Per argument 'e' for a fixed element or 'i' for an index; the number beside it is then the
  // element's or the index's.
  std::array<char, kMaxArguments> kinds{};
  std::array<int, kMaxArguments> numbers{};
  int quantifiers = 0;
  // Quantifiers not yet closed. It falls back to 0 at the end operators, while the count above
  // stays for the later lookups.
  int open = 0;
  // Filled side by side with the sets below, in the order the quantifiers are read, so one place
  // serves both arrays.
  std::array<int, kMaxArguments> qindex{};
  std::array<int, kMaxArguments> qset{};
  int file = kNoFileYet;
  char kind = '?';
  std::string header = "    ";
  int name_length = 1;
  std::string long_name = std::string(70, ' ');
};

// The set of argument K (from 1) of coefficient C.
int own_set(const CoefficientTable& c, int coefficient, int k) {
  // The sets of all coefficients lie in one list. With a start of 5, argument 2 is found at place
  // 6, counted from 1.
  return c.argument_sets[at(c.argument_starts[at(coefficient)] + k - 1)];
}

// Returns false, so that a step can report and give up in one statement.
bool fail(const char* text, std::string& errmes) { return fail_internal_inf(kName, text, errmes); }

// The file of the statement's 'ln' item and the kind and header it implies.
bool take_file(Statement& s, int file, const WriteDisplayTables& x, int& state,
               std::string& errmes) {
  // -1 is the terminal. Other numbers must lie within both the files in use and the table, because
  // they index FLFM next.
  if (file != -1 && (file < 1 || file > x.numfl || file > x.tables.MMNFL)) {
    return fail("E-Unexpected file number", errmes);
  }
  s.file = file;
  if (file >= 1 && first_char(x.tables.FLFM[at(file)]) == 'h') {
    s.kind = 'h';
    // Only a Header Array file has a header and a long name, so only this way leads through states
    // 7 and 8; the others go straight to the end operator.
    state = 7;
    return true;
  }
  s.header = "    ";
  s.name_length = 1;
  s.long_name.assign(70, ' ');
  s.kind = file < 1 ? 't' : first_char(x.tables.FLFM[at(file)]);
  state = 9;
  return true;
}

// The item number of a whole item ('ar'), checked against the tables.
bool take_whole(Statement& s, int value, const WriteDisplayTables& x, std::string& errmes) {
  if (value < 0 && !s.write) return fail("E-Unexpected CSNO", errmes);
  // Undoes the coding of BY_ELEMENTS, which stores minus the base minus the mapping's number. If
  // the base were 1000, mapping 7 would arrive as -1007 and come out as 7. Plain set numbers are
  // not below minus the base and pass unchanged.
  if (const int base = by_elements_base(x.tables.MMNST); value < -base) {
    s.form = 'c';
    value = -base - value;
  }
  const CoefficientTable& c = x.coefficients;
  if (value == 0 || value > c.NUMCS || value < -x.tables.NUMST) {
    return fail("E-Unexpected CSNO", errmes);
  }
  s.item = value;
  s.narg = value > 0 ? c.argument_counts[at(value)] : 0;
  // A whole item has no chosen elements. Marking every argument 'i' keeps the choices at 0 and
  // lets the spreadsheet width look at all arguments.
  s.kinds.fill('i');
  s.numbers.fill(0);
  return true;
}

// Walks the items from the begin operator to the end operator.
bool walk(const StatementCells& cells, const WriteDisplayTables& x, Statement& s,
          std::string& errmes) {
  // State 1 wants the begin operator and 2 looks ahead. A whole item goes through 3; a part goes
  // through 4, and through 5 when it has quantifiers. States 6 to 8 read a write's target, 9 the
  // end operator, and 10 stops the loop. Running out of cells before that is an error.
  const ModelTables& t = x.tables;
  const CoefficientTable& c = x.coefficients;
  const StreamSetTables sets{t.MMNST, t.NUMST, t.STELST, t.SZUB, t.STNM};
  const int tkunit = extra_statement_words().token_stream_unit;
  const int mmrec = static_cast<int>(cells.cells.size());
  std::array<int, 1> mapnum{};
  std::array<int, 1> mapoff{};
  StreamItem item;
  int state = 1;
  int pos = cells.first;
  while (state != 10) {
    if (pos > cells.last) return fail("E-Expected end operator", errmes);
    int next = pos;
    MRNXT2(tkunit, mmrec, cells.cells, pos, cells.last, next, item, 1,
           "DSTMAP declared locally in MRCD3T", mapnum, mapoff, c.MMNCS, c.argument_counts, 0,
           {}, sets, errmes);
    if (error_passed_on(kName, errmes)) return false;
    // Items that are not operators give an empty text, which matches none of the operator names
    // compared below.
    const std::string op = item.TKTP == "op" ? std::string(trim_right(item.OPTEXT)) : "";
    bool again = false;
    switch (state) {
      case 1:
        if (op != (s.write ? "BWRIT" : "BDISP")) return fail("E-Expected begin operator", errmes);
        state = 2;
        break;
      case 2:
        if (item.TKTP == "ar") {
          s.access = 's';
          state = 3;
        } else if (item.TKTP == "rv" || op == "ALL") {
          s.access = 'c';
          state = 4;
        } else {
          return fail("E-Expected AR, CS or ALL", errmes);
        }
        // State 2 only chooses the way; the same item is read again by state 3 or 4, which takes
        // its values.
        again = true;
        break;
      case 3:
        if (!take_whole(s, item.TKINT, x, errmes)) return false;
        state = s.write ? 6 : 9;
        break;
      case 4:
        if (op == "ALL") {
          const auto active = s.qindex.begin() + s.quantifiers;
          if (std::find(s.qindex.begin(), active, item.QINDEX) != active) {
            return fail("E-Index is already active", errmes);
          }
          // This must come before the two stores below, whose arrays hold kMaxArguments entries.
          if (s.quantifiers == kMaxArguments) return fail("E-TPINSK too large", errmes);
          if (item.QSET < 1 || item.QSET > t.NUMST) return fail("E-Set expected", errmes);
          s.qindex[at(s.quantifiers + 1)] = item.QINDEX;
          s.qset[at(s.quantifiers + 1)] = item.QSET;
          ++s.quantifiers;
          ++s.open;
        } else if (item.TKTP == "rv") {
          if (item.TKINT < 1) return fail("E-Expect CSNO > 0", errmes);
          if (item.TKINT > c.NUMCS) return fail("E-Unexpected CSNO", errmes);
          s.item = item.TKINT;
          s.narg = item.NARG;
          s.kinds = item.ARGKND;
          s.numbers = item.ARGNUM;
          // Without quantifiers there is nothing to close, so state 5 is passed over.
          state = s.quantifiers > 0 ? 5 : s.write ? 6 : 9;
        }
        break;
      case 5:
        if (s.open == 0) return fail("E-No operators on the stack", errmes);
        // One item is used up for each open quantifier: with two, the first leaves the count at 1
        // and the state at 5, and the second moves on.
        if (--s.open > 0) break;
        state = 6;
        if (!s.write) {
          s.file = 0;
          s.header = "    ";
          s.name_length = 1;
          s.long_name.assign(70, ' ');
          s.kind = ' ';
          state = 9;
        }
        break;
      case 6:
        if (item.TKTP != "ln") return fail("E-Expecting a logical file name", errmes);
        if (!take_file(s, item.TKINT, x, state, errmes)) return false;
        break;
      case 7:
        if (item.TKTP != "hd") return fail("E-Expecting a header", errmes);
        s.header = pad_text(item.TKCHA, 4);
        state = 8;
        break;
      case 8:
        if (item.TKTP != "lg") return fail("E-Expecting long name", errmes);
        s.long_name = pad_letters(item.TKCHA, 70);
        // A blank long name still counts as one character, so its record is not left without text.
        s.name_length = std::max(1, trimmed_length(s.long_name));
        state = 9;
        break;
      case 9:
        if (op != (s.write ? "EWRIT" : "EDISP")) return fail("E-Expected end operator", errmes);
        // The arrays for arguments have kMaxArguments places, and a whole item took its count
        // straight from the table. Failing here keeps the later loops over NARG inside them.
        if (s.item > 0 && c.argument_counts[at(s.item)] > kMaxArguments) {
          return fail("E-Cannot handle more than 7 arguments", errmes);
        }
        state = 10;
        break;
      default:
        return fail("E-Unexpected state", errmes);
    }
    if (!again) pos = next;
  }
  return true;
}

// The subset record's columns: per argument its choice, set and map count,
// then the maps, each chain from the quantifier's set up to the argument's set.
struct SubsetColumns {
  std::array<int, kMaxArguments> choices{};
  std::array<int, kMaxArguments> sets{};
  // The number of maps in the argument's chain, negative when the quantifier's set has type 'i'; 0
  // for a fixed element.
  std::array<int, kMaxArguments> counts{};
  int maps = 0;
  std::vector<int> list;  // grows with the chains
};

// The place of index INDEX among the statement's quantifiers; 0 when none.
int quantifier_of(const Statement& s, int index, std::string& errmes) {
  int found = 0;
  int place = 0;
  // Only the places filled so far are searched. An error also comes back as 0, so callers look at
  // ERRMES before they take 0 for an inactive index.
  IARFD(index, kMaxArguments, s.qindex, 1, s.quantifiers, found, place, errmes);
  return found == 1 ? place : 0;
}

// Access 'c' becomes 'S' at the first index whose quantifier's set is not the argument's own.
bool find_access(Statement& s, const CoefficientTable& c, std::string& errmes) {
  // A whole item has no index numbers to look up and would fail the search below.
  if (s.access != 'c') return true;
  for (int k = 1; k <= s.narg; ++k) {
    const char kind = s.kinds[at(k)];
    if (kind == 'e') continue;
    if (kind != 'i') return fail("E-Unexpected value of INEL(I)", errmes);
    const int q = quantifier_of(s, s.numbers[at(k)], errmes);
    if (error_passed_on(kName, errmes)) return false;
    if (q == 0) return fail("E-Index not active", errmes);
    // For a coefficient over set 4, an index running over set 4 leaves 'c', while one running over
    // a subset numbered 6 turns the access into 'S'.
    if (s.qset[at(q)] != own_set(c, s.item, k)) {
      s.access = 'S';
      return true;
    }
  }
  return true;
}

// Must run after find_access has settled on 'S'. Its columns and map list are what part_record
// adds for that access.
bool subset_columns(const Statement& s, const WriteDisplayTables& x, SubsetColumns& out,
                    std::string& errmes) {
  const ModelTables& t = x.tables;
  for (int k = 1; k <= s.narg; ++k) {
    const int own = own_set(x.coefficients, s.item, k);
    if (s.kinds[at(k)] == 'e') {
      out.choices[at(k)] = s.numbers[at(k)];
      out.sets[at(k)] = own;
      continue;
    }
    const int q = quantifier_of(s, s.numbers[at(k)], errmes);
    if (error_passed_on(kName, errmes)) return false;
    if (q == 0) return fail("E-Index not active", errmes);
    const int from = s.qset[at(q)];
    out.sets[at(k)] = from;
    int issub = 0;
    int level = 0;
    VXISS(from, own, t.MMNSS, t.NUMSS, t.SSLTSN, t.SSBGSN, t.subset_relations, issub, level, out.maps, out.list,
          errmes);
    if (error_passed_on(kName, errmes)) return false;
    // An index may only run over the argument's own set or one that leads up to it; without that
    // relation there is no chain to record.
    if (issub == 0) return fail("E-Expect subset", errmes);
    const char type = first_char(t.STTP[at(from)]);
    if (type != 'n' && type != 'i') return fail("E-Unexpected STTP", errmes);
    out.counts[at(k)] = type == 'n' ? level : -level;
    // The running total covers the chains of all arguments: levels 2 and 1 give 3, the number of
    // list entries part_record writes.
    out.maps += level;
  }
  return true;
}

// A whole write of a set mapping is 'wm' and gets an extra record. A part of a mapping stays 'wr',
// as does any set.
std::string type_of(const Statement& s, const CoefficientTable& c) {
  if (!s.write) return "ds";
  return s.access == 's' && s.item > 0 && c.CSMD[at(s.item)] > 0 ? "wm" : "wr";
}

// The main record: the common part, then the coefficient's or the set's fields.
std::string main_record(const Statement& s, int new_file, const std::string& information,
                        const WriteDisplayTables& x) {
  const ModelTables& t = x.tables;
  const CoefficientTable& c = x.coefficients;
  std::string r = kExtraRecordTag;
  put_text(r, std::string(1, s.access), 1);
  put_i32(r, s.item);
  // A set writes 0 here and no set numbers, so only coefficients lengthen the record: two
  // dimensions add two integers.
  const int ndim = s.item > 0 ? c.argument_counts[at(s.item)] : 0;
  put_i32(r, ndim);
  for (int k = 1; k <= ndim; ++k) put_i32(r, own_set(c, s.item, k));
  put_i32(r, s.file);
  put_i32(r, new_file);
  put_text(r, std::string(1, s.kind), 1);
  put_text(r, s.header, 4);
  put_text(r, s.header, 4);
  put_i32(r, s.name_length);
  const bool on_file = s.file >= 1;
  // Both branches write fields of the same widths in the same order. A change to one needs the
  // same change in the other, or the fields after it shift for a reader.
  if (s.item > 0) {
    put_text(r, c.CSTP[at(s.item)], 1);
    put_i32(r, c.CSOW[at(s.item)]);
    put_i32(r, c.CSPOS[at(s.item)]);
    put_text(r, c.names[at(s.item)], 12);
    put_i32(r, 0);
    put_text(r, "y", 1);
    // File details exist only for a real file. The terminal, and a display, whose file number is 0
    // by now, get the filler text instead.
    put_text(r, on_file ? t.FLTOO[at(s.file)] : "???", 3);
    put_text(r, on_file ? t.FLSPSP[at(s.file)] : " ", 1);
    put_i32(r, 0);
    put_text(r, " ", 1);
    put_i32(r, 0);
    put_text(r, information, 80);
  } else {
    // The header alone decides between 'S' and 's'. The item number cannot, because ALLSETS is
    // coded as minus NUMST, which is also the code of the last set.
    put_text(r, s.header == kAllSetsHeader ? "S" : "s", 1);
    put_i32(r, 0);
    put_i32(r, 0);
    put_text(r, t.STNM[at(-s.item)], 12);
    put_i32(r, 0);
    put_text(r, "y", 1);
    put_text(r, "???", 3);
    put_text(r, " ", 1);
    put_i32(r, 0);
    put_text(r, "n", 1);
    put_i32(r, 0);
    put_text(r, "", 80);
  }
  return r;
}

// The choice or subset record of a statement that names a part.
std::string part_record(const Statement& s, const SubsetColumns& p) {
  std::string r = kExtraRecordTag;
  // An argument with an index has choice 0: element 3 followed by an index gives 3 and 0.
  for (int k = 1; k <= s.narg; ++k) put_i32(r, p.choices[at(k)]);
  // These columns are filled by subset_columns alone, so access 'c' goes from the choices straight
  // to the closing 0.
  if (s.access == 'S') {
    for (int k = 1; k <= s.narg; ++k) put_i32(r, p.sets[at(k)]);
    for (int k = 1; k <= s.narg; ++k) put_i32(r, p.counts[at(k)]);
    put_i32(r, p.maps);
    for (int k = 0; k < p.maps; ++k) put_i32(r, p.list[static_cast<std::size_t>(k)]);
  }
  put_i32(r, 0);
  return r;
}

// A spreadsheet text file takes lines as long as the second argument of more than one element.
void widen_spreadsheet(const Statement& s, WriteDisplayTables& x) {
  ModelTables& t = x.tables;
  if (!s.write || s.item < 1 || s.file < 1) return;
  if (first_char(t.FLFM[at(s.file)]) != 't' || t.FLTOO[at(s.file)] != "sso") return;
  int seen = 0;
  int width = 1;
  // Fixed elements are skipped, and so are sets of one element. Sizes 5, 1 and 12 give a width of
  // 12; with fewer than two larger arguments the width stays 1.
  for (int k = 1; k <= s.narg && seen < 2; ++k) {
    if (s.access != 's' && s.kinds[at(k)] != 'i') continue;
    const int size = t.SZUB[at(own_set(x.coefficients, s.item, k))];
    if (size > 1 && ++seen == 2) width = size;
  }
  int& length = t.FLRLS[at(s.file)];
  // Several statements may write to the same file, so the length only grows.
  length = std::max(length, width);
}

}  // namespace

// Walks the stream, settles the access, fills the columns, and only then builds and writes the
// records. The spreadsheet width comes last, so a failed write leaves the file table unchanged.
void MRCD3T(int group, int unit, const std::string& igtype, const StatementCells& stream,
            const std::string& information, WriteDisplayTables& x, std::string& errmes) {
  Statement s;
  if (igtype != "wr" && igtype != "ds") {
    fail("E-Unexpected type", errmes);
    return;
  }
  s.write = igtype == "wr";
  const CoefficientTable& c = x.coefficients;
  if (!walk(stream, x, s, errmes) || !find_access(s, c, errmes)) return;
  SubsetColumns part;
  for (int k = 1; k <= s.narg; ++k) {
    // Needed for access 'c', which does not pass through subset_columns; for 'S' the same values
    // are stored again there.
    if (s.kinds[at(k)] == 'e') part.choices[at(k)] = s.numbers[at(k)];
  }
  if (s.access == 'S' && !subset_columns(s, x, part, errmes)) return;
  if (s.item > 0 && first_char(c.CSTP[at(s.item)]) == 'i' && c.argument_counts[at(s.item)] > 2) {
    fail("E-Reads/writes/disp of int coeff of at most 2 dim only", errmes);
    return;
  }
  // Taken before a display's file number is set to 0 below, so the two fields can differ: a
  // display without quantifiers still has kNoFileYet here, a quantified one has 0.
  const int new_file = s.file == x.numfl + 1 ? 0 : s.file;
  const std::string type = type_of(s, c);
  // Only the mapping record carries the form, so element names asked for anything but a whole
  // mapping could not be recorded.
  if (s.write && s.form == 'c' && type != "wm") {
    fail("E-WRMAP problem", errmes);
    return;
  }
  std::string head = kExtraRecordTag + type;
  put_i32(head, group);
  if (!s.write) s.file = 0;
  std::string mapping;
  if (type == "wm") {
    mapping = kExtraRecordTag + std::string(1, s.form);
    put_i32(mapping, s.item);
    put_text(mapping, c.names[at(s.item)], 12);
    put_i32(mapping, c.CSMD[at(s.item)]);
    put_i32(mapping, c.CSMC[at(s.item)]);
    put_i32(mapping, s.name_length);
  }
  // The order is fixed: group head, type and group number, the mapping if there is one, the main
  // record, a write's long name, and the part record when the item is not whole.
  std::vector<std::string> records = {extra_group_head("3t"), head};
  if (!mapping.empty()) records.push_back(mapping);
  records.push_back(main_record(s, new_file, information, x));
  if (s.write) {
    // Cut to the length that the main record has just announced.
    records.push_back(kExtraRecordTag + s.long_name.substr(0, static_cast<std::size_t>(s.name_length)));
  }
  if (s.access != 's') records.push_back(part_record(s, part));
  for (const std::string& bytes : records) {
    if (!write_extra_record(unit, bytes, kName, errmes)) return;
  }
  if (s.item > 0 && c.CSOW[at(s.item)] == 1) {
    fail("E-Expect coeff in memory", errmes);
    return;
  }
  widen_spreadsheet(s, x);
}
