// The set builder: reading and checking the set statement record, deciding
// the set's size and giving the set its place in the element-name table.
// The element names themselves are filled in by set_element_names.cc.
#include "model_tables/set_builder.h"

#include <algorithm>
#include <climits>

#include "files/header_search.h"
#include "model_tables/name_lookup.h"
#include "model_tables/set_builder_parts.h"
#include "model_tables/statement_records.h"
#include "modules/pass_control.h"
#include "modules/table_checks.h"
#include "files/record_bytes.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

const std::string& kName = kSetBuilder;

char letter(const std::string& text) { return text.empty() ? ' ' : text[0]; }

// True for the element sources whose names the builder places in STEL.
bool places_names(char elst) { return std::string_view("riCUIF").find(elst) != std::string_view::npos; }

// Size of a union or an intersection, comparing the names already placed.
std::int64_t joined_size(const SetBuild& b, const SetRecord& r) {
  const auto names = std::span<const std::string>(b.elements.STEL);
  const int n1 = b.SSZ[r.OPST1 - 1];
  const int n2 = b.SSZ[r.OPST2 - 1];
  const int first1 = b.ELAD[r.OPST1 - 1];
  const int first2 = b.ELAD[r.OPST2 - 1];
  std::int64_t size = 0;
  if (r.ISCOMP == 'u') {
    const ElementNameIndex in_first(names, first1, n1);
    size = n1;
    for (int i = 0; i < n2; ++i) size += in_first.find(names[first2 + i - 1]) == 0 ? 1 : 0;
  } else {
    const ElementNameIndex in_second(names, first2, n2);
    for (int i = 0; i < n1; ++i) size += in_second.find(names[first1 + i - 1]) != 0 ? 1 : 0;
  }
  return size;
}

// A set defined by a condition: SSMP holds one flag per element of OPST1 from
// the start of the relation OPST2; the flags become the positions of the
// elements that satisfy the condition.
bool condition_size(SetBuild& b, const SetRecord& r, int DSSMP, std::int64_t& size,
                    std::string& errmes) {
  if (!condition_cells(b, r, DSSMP, errmes)) return false;
  const int n = b.SSZ[r.OPST1 - 1];
  const long long start = b.SSMPST[r.OPST2 - 1];
  const auto cells = b.SSMP.subspan(start - 1, n);
  size = 0;
  for (int flag : cells) size += flag == 1 ? 1 : 0;
  int written = 0;
  for (int j = 1; j <= n; ++j) {
    if (cells[j - 1] == 1) cells[written++] = j;
  }
  if (written != size) return fail_internal(kName, "E-ELPOS problem", errmes);
  for (int j = written; j < n; ++j) cells[j] = 0;
  pass_control().NSSMP += written;
  return true;
}

// The size by TYPE, SZST and ELST when no set operation or condition decides it.
bool table_size(const SetBuild& b, const SetRecord& r, std::int64_t& size, std::string& errmes) {
  if (r.TYPE == 'n' && r.SZST == 'f') {
    size = r.SZUB0;
  } else if (r.TYPE == 'n' && r.SZST == 'c') {
    if (r.SZCN <= 0) return fail_internal(kName, "E-Unexpected SZCN", errmes);
    if (!fits_array(1, b.ICMEM.size(), "ICMEM", kName, errmes)) return false;
    size = b.ICMEM[0];
  } else if (r.TYPE == 'n' && r.SZST == 'e' && r.ELST == 'r') {
    size = 0;  // the number of names at the header, found next
  } else if (r.TYPE == 'i' && r.ELST == 'f') {
    size = r.SZUB0;
  } else if (r.TYPE == 'i' && r.ELST == 'i') {
    if ((r.ISCN > 0 || r.IECN > 0) && !fits_array(3, b.ICMEM.size(), "ICMEM", kName, errmes)) {
      return false;
    }
    const std::int64_t end = r.IEIN + (r.IECN > 0 ? std::int64_t{b.ICMEM[2]} : 0);
    size = std::max<std::int64_t>(end - stem_start(b, r) + 1, 0);
    if (r.SZST == 'f' && size != r.SZUB0) {
      return fail_internal(kName, "E-Size and Max size expected equal", errmes);
    }
  } else {
    return fail_internal(kName, "E-Unexpected TYPE, SZST and/or ELST", errmes);
  }
  return true;
}

// Decides the set's size; FILE_NAMES gets the number of names at the header
// of a set whose names are read from a file.
bool decide_size(SetBuild& b, const SetRecord& r, int DSSMP, std::int64_t& size, int& file_names,
                 std::string& errmes) {
  if (r.ISCOMP == 'c' || r.ISCOMP == 'u' || r.ISCOMP == 'i') {
    // A complement whose names are not known (ELST 'u') needs only the operands' sizes.
    const bool names = r.ISCOMP != 'c' || places_names(r.ELST);
    if (!operand_ok(b, r.OPST1, "OPST1", names, errmes) ||
        !operand_ok(b, r.OPST2, "OPST2", names, errmes)) {
      return false;
    }
    size = r.ISCOMP == 'c' ? std::int64_t{b.SSZ[r.OPST1 - 1]} - b.SSZ[r.OPST2 - 1]
                           : joined_size(b, r);
  } else if (r.SETCND != 0) {
    if (!condition_size(b, r, DSSMP, size, errmes)) return false;
  } else if (!table_size(b, r, size, errmes)) {
    return false;
  }
  if (r.TYPE == 'n' && r.ELST == 'r') {
    if (!switch_read_unit(b.read, r.ELFN, kName, errmes)) return false;
    HAHMD1(b.read.RDUN, r.ELHD, kElementNameLength, file_names, errmes);
    if (error_passed_on(kName, errmes)) return false;
    if (r.SZST == 'e') size = file_names;
  }
  if (size > INT_MAX) return fail_internal(kName, "E-SSZ(SETNO) problem", errmes);
  return true;
}

// The sets after SETNO that have a place, NUMEL names having been placed:
// those the last build kept, when this set comes after that one in the same
// table and no names have been placed since by other means; otherwise taken
// afresh from ELAD.
std::span<const int> later_places(SetBuild& b, int numel) {
  SetPlaces& p = b.places;
  if (p.column != b.ELAD.data() || p.count != b.NUMST || p.names != numel ||
      b.SETNO <= p.built) {
    p.column = b.ELAD.data();
    p.count = b.NUMST;
    p.later.clear();
    p.next = 0;
    for (int k = b.SETNO + 1; k <= b.NUMST; ++k) {
      if (b.ELAD[k - 1] > 0) p.later.push_back(k);
    }
    p.looked_at += std::max(b.NUMST - b.SETNO, 0);
  }
  while (p.next < p.later.size() && p.later[p.next] <= b.SETNO) {
    ++p.next;
    ++p.looked_at;
  }
  return std::span<const int>(p.later).subspan(p.next);
}

// Gives the set its block in STEL: after the names placed so far, or in the
// place of the first later set that has one, whose names move up with those
// of every later set that has a place.
bool place_set(SetBuild& b, std::int64_t size, std::string& errmes) {
  if (size < 0) return fail_internal(kName, "E-SSZ(SETNO) problem", errmes);
  int& numel = pass_control().NUMEL;
  if (!in_table(numel + size, 0, INT_MAX, "NUMEL", kName, errmes)) return false;
  const std::span<const int> later = later_places(b, numel);
  b.ELAD[b.SETNO - 1] = numel + 1;
  numel += static_cast<int>(size);
  b.places.built = b.SETNO;
  b.places.names = numel;
  if (!ensure_names(b.elements, numel, errmes)) return false;
  b.places.looked_at += static_cast<long long>(later.size());
  const auto placed = [&](int k) { return b.ELAD[k - 1] > 0; };
  const auto first = std::find_if(later.begin(), later.end(), placed);
  if (first == later.end()) return true;
  b.ELAD[b.SETNO - 1] = b.ELAD[*first - 1];
  std::vector<std::string>& stel = b.elements.STEL;
  for (auto k = later.rbegin(); k.base() != first; ++k) {
    const long long at = b.ELAD[*k - 1];
    if (at <= 0) continue;
    const long long count = b.SZUB[*k - 1];
    if (!in_table(count, 0, INT_MAX, "SZUB", kName, errmes) ||
        !in_table(at + count - 1 + size, 0, b.elements.MMEL, "ELAD", kName, errmes)) {
      return false;
    }
    for (long long i = at + count - 1; i >= at; --i) stel[i + size - 1] = stel[i - 1];
    b.ELAD[*k - 1] = static_cast<int>(at + size);
  }
  return true;
}

}  // namespace

bool operand_ok(const SetBuild& b, int set, std::string_view field, bool names,
                std::string& errmes) {
  if (!in_table(set, 1, b.NUMST, field, kName, errmes)) return false;
  const int size = b.SSZ[set - 1];
  if (!in_table(size, 0, INT_MAX, "SSZ", kName, errmes)) return false;
  if (size == 0 || !names) return true;
  const long long first = b.ELAD[set - 1];
  return in_table(first, 1, b.elements.MMEL, "ELAD", kName, errmes) &&
         in_table(first + size - 1, 1, b.elements.MMEL, "ELAD", kName, errmes);
}

bool condition_cells(const SetBuild& b, const SetRecord& r, int DSSMP, std::string& errmes) {
  if (!operand_ok(b, r.OPST1, "OPST1", true, errmes) ||
      !in_table(r.OPST2, 1, std::min<long long>(b.MMNSS, b.SSMPST.size()), "OPST2", kName,
                errmes)) {
    return false;
  }
  const long long start = b.SSMPST[r.OPST2 - 1];
  const long long room = std::min<long long>(DSSMP, b.SSMP.size());
  if (start < 1 || start + b.SSZ[r.OPST1 - 1] - 1 > room) {
    return fail_internal(kName, "E-Condition flags outside SSMP", errmes);
  }
  return true;
}

SetRecord decode_set_record(const std::string& bytes) {
  RecordReader in(bytes);
  SetRecord r;
  std::string tag, type, szst, elst, iscomp;
  std::int32_t v[13] = {};
  in.get_text(4, tag);
  in.get_i32(v[0]);
  in.get_text(12, r.name);
  in.get_i32(v[1]);
  in.get_text(1, type);
  in.get_text(1, szst);
  in.get_text(1, elst);
  in.get_i32(v[2]);
  in.get_text(4, r.ELHD);
  for (int k = 3; k <= 7; ++k) in.get_i32(v[k]);
  in.get_text(6, r.ISTEM);
  in.get_text(1, iscomp);
  for (int k = 8; k <= 10; ++k) in.get_i32(v[k]);
  r.N1 = v[0];
  r.SZUB0 = v[1];
  r.TYPE = letter(type);
  r.SZST = letter(szst);
  r.ELST = letter(elst);
  r.ELFN = v[2];
  r.ISIN = v[3];
  r.IEIN = v[4];
  r.SZCN = v[5];
  r.ISCN = v[6];
  r.IECN = v[7];
  r.ISCOMP = letter(iscomp);
  r.OPST1 = v[8];
  r.OPST2 = v[9];
  r.SETCND = v[10];
  return r;
}

std::int64_t stem_start(const SetBuild& b, const SetRecord& r) {
  return r.ISIN + (r.ISCN > 0 && b.ICMEM.size() >= 2 ? std::int64_t{b.ICMEM[1]} : 0);
}

void MQST(const std::string& caller, int unit, int& SETNO, int MMNST, int NUMST,
          std::span<int> SSZ, std::span<const int> SZUB, std::span<int> STIST,
          std::span<int> ELAD, ElementTable& elements, int DICMEM, std::span<const int> ICMEM,
          ReadUnit& read, int FSTPAS, int MMNCS, std::span<const int> CSPOS, int DSSMP,
          std::span<int> SSMP, int MMNSS, std::span<const int> SSMPST, int SERSTY,
          std::string& ERRMES) {
  SetPlaces places;
  MQST(caller, unit, SETNO, MMNST, NUMST, SSZ, SZUB, STIST, ELAD, elements, DICMEM, ICMEM, read,
       FSTPAS, MMNCS, CSPOS, DSSMP, SSMP, MMNSS, SSMPST, SERSTY, places, ERRMES);
}

void MQST(const std::string& caller, int unit, int& SETNO, int MMNST, int NUMST,
          std::span<int> SSZ, std::span<const int> SZUB, std::span<int> STIST,
          std::span<int> ELAD, ElementTable& elements, int DICMEM, std::span<const int> ICMEM,
          ReadUnit& read, int FSTPAS, int MMNCS, std::span<const int> CSPOS, int DSSMP,
          std::span<int> SSMP, int MMNSS, std::span<const int> SSMPST, int SERSTY,
          SetPlaces& places, std::string& ERRMES) {
  (void)MMNST;
  (void)DICMEM;
  (void)MMNCS;
  (void)CSPOS;
  const bool mq = is_word(caller, "mq");
  if (!read_caller_group(caller, unit, "st", "E-Expected ST", report_set_read_failure, kName,
                         ERRMES)) {
    return;
  }
  std::string bytes;
  if (!read_statement_record(unit, kSetRecordLength, report_set_read_failure, kName, bytes,
                             ERRMES)) {
    return;
  }
  const SetRecord r = decode_set_record(bytes);
  if ((r.ISCOMP != ' ' || r.SETCND != 0) && r.TYPE != 'n') {
    fail_internal(kName, "E-Unexpected ISCOMP/SETCND,TYPE", ERRMES);
    return;
  }
  if (mq && r.N1 != SETNO) {
    fail_internal(kName, "E-Unexpected N1", ERRMES);
    return;
  }
  SETNO = r.N1;
  const PassControlWords& pc = pass_control();
  if (pc.PRELIM == 0 && (FSTPAS == 0 || pc.memory_assigned != 0)) return;
  if (!fits_array(NUMST, std::min({SSZ.size(), SZUB.size(), STIST.size(), ELAD.size()}),
                  "NUMST", kName, ERRMES) ||
      !in_table(SETNO, 1, NUMST, "N1", kName, ERRMES)) {
    return;
  }
  if (r.SZUB0 != SZUB[SETNO - 1]) {
    fail_internal(kName, "E-SZUB0 problem", ERRMES);
    return;
  }
  VXTO1("Set '%t'", r.name, 0, ERRMES);
  if (error_passed_on(kName, ERRMES)) return;
  SetBuild b{SETNO, NUMST, SSZ, SZUB, ELAD, elements, ICMEM, read, SSMP, SSMPST, MMNSS, SERSTY, DSSMP,
             places};
  std::int64_t size = 0;
  int file_names = 0;
  if (!decide_size(b, r, DSSMP, size, file_names, ERRMES)) return;
  const std::int64_t start = stem_start(b, r);
  const bool stems = r.TYPE == 'i' && r.ELST == 'i';
  if (stems && !in_table(start, INT_MIN, INT_MAX, "ISIN", kName, ERRMES)) return;
  SSZ[SETNO - 1] = static_cast<int>(std::max<std::int64_t>(size, INT_MIN));
  STIST[SETNO - 1] = stems ? static_cast<int>(start) : 0;
  if (pc.PRELIM != 0 && places_names(r.ELST) &&
      (!place_set(b, size, ERRMES) || !fill_element_names(b, r, file_names, ERRMES))) {
    return;
  }
  // An empty set's place may lie one past the last name: the table holds
  // that place too, so that its 0 names can be written from there.
  if (ELAD[SETNO - 1] > 0) ensure_names(elements, ELAD[SETNO - 1], ERRMES);
}
