// The subset statements: reading their records, the pass rule and the
// checks of the numbers they carry, and the offset of an intertemporal small
// set and the map of a complement subset. The maps of ordinary subsets are
// made in subset_maps.cc.
#include "model_tables/subset_statements.h"

#include <algorithm>
#include <vector>

#include "run/units/file_positioning.h"
#include "files/ha_read_failures.h"
#include "run/text/io_status.h"
#include "files/record_bytes.h"
#include "model_tables/statement_records.h"
#include "modules/pass_control.h"
#include "modules/table_checks.h"
#include "modules/work_arrays.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The leading fields of a subset record and the two names at its end.
struct SubsetRecord {
  int number = 0;
  int small = 0;
  int big = 0;
  // Chooses the source of the relation: in MQNISS 'e' matches element names and 'n' reads numbers
  // at a header, while 'f' makes no map there and makes MQISS look up the first element by name.
  char SSTP = ' ';
  int file = 0;
  std::string header;
  std::string small_name;
  std::string big_name;
};

// Reads the group code record (caller 'mq') and the subset record of LENGTH
// bytes; WITH_FILE says whether it carries a file and a header.
bool read_subset_record(const std::string& caller, int unit, std::size_t length, bool with_file,
                        const std::string& name, SubsetRecord& r, std::string& errmes) {
  if (!read_caller_group(caller, unit, "ss", "E-Expected SS", report_chain_read_failure, name,
                         errmes)) {
    return false;
  }
  std::string bytes;
  if (!read_statement_record(unit, length, report_chain_read_failure, name, bytes, errmes)) {
    return false;
  }
  // Fields are taken strictly in record order, and the lengths the callers pass follow from it: 4
  // for the tag, 12 for three integers, 1 for SSTP and 24 for the names make 41, and the file
  // number and header add 8 to make 49.
  RecordReader in(bytes);
  std::string tag, sstp;
  in.get_text(4, tag);
  in.get_i32(r.number);
  in.get_i32(r.small);
  in.get_i32(r.big);
  in.get_text(1, sstp);
  r.SSTP = first_char(sstp);
  if (with_file) {
    in.get_i32(r.file);
    in.get_text(4, r.header);
  }
  in.get_text(12, r.small_name);
  in.get_text(12, r.big_name);
  return true;
}

bool report_relation(const std::string& name, const std::string& small, const std::string& big,
                     std::string& errmes) {
  VXTO2("'%t' as a subset of '%t'", "\\x", small, big, 0, 0, errmes);
  return !error_passed_on(name, errmes);
}

}  // namespace

// Reads one subset record and fills that subset's stretch of SSMP, which starts at SSMPST(SSNO).
// Place i of the stretch receives the position in the big set of the small set's element i. The
// work is handed to MQSSEL or MQSSEN, which see only the stretch and not the whole table.
void MQNISS(const std::string& caller, int unit, int SSNO, int DSSMP, std::span<int> SSMP,
            int MMNST, std::span<const std::string> STNM, std::span<const int> SSZ,
            std::span<const int> SZUB, std::span<const int> ELAD, int MMEL,
            std::span<const std::string> STEL, ReadUnit& read, int FSTPAS, int MMNSS,
            std::span<const int> SSMPST, std::string& ERRMES) {
  const std::string name = "MQNISS";
  (void)SZUB;
  (void)FSTPAS;
  (void)MMNSS;
  SubsetRecord r;
  if (!read_subset_record(caller, unit, 49, true, name, r, ERRMES)) return;
  // The records are consumed before this test, so the unit moves on equally in a pass that does
  // nothing else with them.
  if (pass_control().PRELIM == 0) return;
  if (!report_relation(name, r.small_name, r.big_name, ERRMES)) return;
  if (r.number != SSNO) {
    fail_internal(name, "E-Unexpected N1", ERRMES);
    return;
  }
  // The smallest of the three sizes is the limit, so one test of a set number covers all the
  // tables it indexes.
  const long long sets = std::min({STNM.size(), SSZ.size(), ELAD.size()});
  if (!in_table(r.small, 1, sets, "Small set", name, ERRMES) ||
      !in_table(r.big, 1, sets, "Big set", name, ERRMES)) {
    return;
  }
  if (r.SSTP == 'f') return;
  if (r.SSTP != 'e' && r.SSTP != 'n') {
    fail_internal(name, "E-Unexpected SSTP", ERRMES);
    return;
  }
  if (!in_table(SSNO, 1, static_cast<long long>(SSMPST.size()), "SSNO", name, ERRMES)) return;
  const long long start = SSMPST[SSNO - 1];
  if (start <= 0) {
    fail_internal(name, "E-Expect SSMPST(SSNO) > 0", ERRMES);
    return;
  }
  const int dimmap = SSZ[r.small - 1];
  const long long room = std::min<long long>(DSSMP, SSMP.size());
  // The last cell is tested: start 5 with 3 elements needs cell 7. An empty small set counts as
  // one cell, so that start itself is still tested before subspan uses it.
  if (!in_table(start + std::max(dimmap, 1) - 1, 1, room, "SSMPST", name, ERRMES)) return;
  const auto slice = SSMP.subspan(start - 1, std::max(dimmap, 0));
  if (r.SSTP == 'e') {
    MQSSEL(r.small, r.big, dimmap, slice, MMEL, STEL, MMNST, STNM, SSZ, ELAD, ERRMES);
  } else {
    // The small set's size is the number of values expected at the header, and the big set's size
    // is the largest value allowed.
    MQSSEN(r.file, read, r.header, dimmap, SSZ[r.big - 1], dimmap, slice, ERRMES);
  }
  error_passed_on(name, ERRMES);
}

// Places a small set inside a big one by a single number, the zero-based offset of its first
// element, stored in SSIOS(SSNO). The offset comes from the STIST values of the two sets, or for
// 'f' from finding the first element's name among those of the big set.
void MQISS(const std::string& caller, int unit, int SSNO, int MMNSS, std::span<int> SSIOS,
           int MMNST, std::span<const int> SSZ, std::span<const int> STIST,
           std::span<const int> ELAD, int MMEL, std::span<const std::string> STEL, int FSTPAS,
           std::string& ERRMES) {
  const std::string name = "MQISS";
  (void)MMNSS;
  (void)MMNST;
  (void)FSTPAS;
  SubsetRecord r;
  if (!read_subset_record(caller, unit, 41, false, name, r, ERRMES)) return;
  if (pass_control().PRELIM == 0) return;
  if (!report_relation(name, r.small_name, r.big_name, ERRMES)) return;
  if (r.number != SSNO) {
    fail_internal(name, "E-N1 unexpected value", ERRMES);
    return;
  }
  const long long sets = std::min({SSZ.size(), STIST.size(), ELAD.size()});
  if (!in_table(r.small, 1, sets, "Small set", name, ERRMES) ||
      !in_table(r.big, 1, sets, "Big set", name, ERRMES) ||
      !in_table(SSNO, 1, static_cast<long long>(SSIOS.size()), "SSNO", name, ERRMES)) {
    return;
  }
  // An empty set lies in any set: it has no first element to place.
  if (SSZ[r.small - 1] < 1) {
    SSIOS[SSNO - 1] = 0;
    return;
  }
  if (r.SSTP != 'f') {
    // With STIST values 2005 and 2000 the offset is 5; a small set of 3 then ends at place 8,
    // which fits a big set of 10. The subtraction is done in long long so that it cannot overflow
    // an int.
    const long long offset = static_cast<long long>(STIST[r.small - 1]) - STIST[r.big - 1];
    const bool first_out = offset < 0;
    if (first_out || SSZ[r.small - 1] + offset > SSZ[r.big - 1]) {
      VXTO2(first_out ? "\\n The first element of '%t' is not in '%t'."
                      : "\\n The last element of '%t' is not in '%t'.",
            "\\x", r.small_name, r.big_name, 0, 0, ERRMES);
      fail_after_print(name, "E-Not a subset", ERRMES);
      return;
    }
    if (!in_table(offset, 0, SSZ[r.big - 1], "SSIOS", name, ERRMES)) return;
    SSIOS[SSNO - 1] = static_cast<int>(offset);
    return;
  }
  const long long names = std::min<long long>(MMEL, STEL.size());
  int found = 0;
  int position = 0;
  if (in_table(ELAD[r.small - 1], 1, names, "ELAD", name, ERRMES)) {
    GICFD(STEL[ELAD[r.small - 1] - 1], static_cast<int>(names), STEL, ELAD[r.big - 1],
          SSZ[r.big - 1], found, position, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
  }
  // When the ELAD test fails the search is skipped; leaving here keeps the untouched found = 0
  // from being reported as a missing element.
  if (is_error(ERRMES)) return;
  if (found == 0) {
    fail_internal(name, "E-Element not found", ERRMES);
    return;
  }
  // Taking away the big set's start gives an offset from zero, as in the other branch: position 14
  // with a start of 11 gives 3.
  SSIOS[SSNO - 1] = position - ELAD[r.big - 1];
}

// Builds the map of a complement: the positions in big set A that no element of small set B
// reaches through the chain of relations listed in the record. The result goes to the stretch of
// SSMP belonging to SSNO, and its length must equal the size of set LITSN.
void MQSSC(const std::string& caller, int unit, int FSTPAS, int MMNSS, int SSNO,
           std::span<const int> SSMPST, int LITSN, int chain_capacity, std::span<const int> chain,
           int MMNST, std::span<const int> SSZ, int DSSMP, const std::string& dssmp_name,
           std::span<int> SSMP, std::string& ERRMES) {
  const std::string name = "MQSSC";
  (void)FSTPAS;
  (void)chain_capacity;
  (void)chain;
  (void)MMNST;
  if (!read_caller_group(caller, unit, "ss", "E-Expected SS", report_chain_read_failure, name,
                         ERRMES)) {
    return;
  }
  std::string bytes;
  if (!read_statement_record(unit, 16, report_chain_read_failure, name, bytes, ERRMES)) return;
  RecordReader in(bytes);
  std::string tag;
  int a = 0;
  int b = 0;
  int n = 0;
  in.get_text(4, tag);
  in.get_i32(a);
  in.get_i32(b);
  in.get_i32(n);
  // What remains must hold n relation numbers and two names of 12 bytes, that is n + 6 units of 4
  // bytes; n = 2 needs 32 bytes. The test comes before n is used as the size of the work array.
  if (n < 0 || !in.holds(n + 6LL, 4)) {
    chain_read_failed(unit, kIoShortRecord, name, ERRMES);
    return;
  }
  VXAIW(n, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  WorkArrays& work = work_arrays();
  if (work.DIWORK != n) {
    fail_internal(name, "E-NSSMAP problem", ERRMES);
    return;
  }
  for (int m = 0; m < n; ++m) in.get_i32(work.IWORK[m]);
  std::string small_name;
  std::string big_name;
  in.get_text(12, small_name);
  in.get_text(12, big_name);
  if (pass_control().PRELIM == 0) {
    // This early way out also makes the VXDIW call that matches VXAIW above.
    VXDIW(ERRMES);
    error_passed_on(name, ERRMES);
    return;
  }
  if (!report_relation(name, small_name, big_name, ERRMES)) return;
  const long long sets = static_cast<long long>(SSZ.size());
  const long long relations = std::min<long long>(MMNSS, SSMPST.size());
  if (!in_table(SSNO, 1, relations, "SSNO", name, ERRMES) ||
      !in_table(LITSN, 1, sets, "LITSN", name, ERRMES) ||
      !in_table(a, 1, sets, "Big set", name, ERRMES) ||
      !in_table(b, 1, sets, "Small set", name, ERRMES)) {
    return;
  }
  INCPAR(n, work.DIWORK, "DSSMAP", ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  const long long start = SSMPST[SSNO - 1];
  INCPAR(clamp_to_int(start + SSZ[LITSN - 1] - 1), DSSMP, dssmp_name, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  const long long room = std::min<long long>(DSSMP, SSMP.size());
  // The whole chain is checked before the walk, which then uses its entries as indexes into SSMPST
  // without testing them again.
  for (int m = 0; m < n; ++m) {
    if (!in_table(work.IWORK[m], 1, relations, "Chain entry", name, ERRMES) ||
        !in_table(SSMPST[work.IWORK[m] - 1], 1, room, "SSMPST", name, ERRMES)) {
      return;
    }
  }
  // The positions in A that the elements of B reach through the chain.
  const int size_a = std::max(SSZ[a - 1], 0);
  std::vector<char> reached(static_cast<std::size_t>(size_a) + 1, 0);
  for (int k = 1; k <= SSZ[b - 1]; ++k) {
    // Each relation's map turns a position in its small set into one in its big set, and the
    // result feeds the next relation. If p is 2 and the map starts at cell 10, cell 11 is read; if
    // it holds 4, the next map is read at its place 4. With an empty chain p stays k.
    long long p = k;
    for (int m = 0; m < n; ++m) {
      const long long cell = SSMPST[work.IWORK[m] - 1] + p - 1;
      if (!in_table(cell, 1, room, "SSMPST", name, ERRMES)) return;
      p = SSMP[cell - 1];
    }
    if (p >= 1 && p <= size_a) reached[p] = 1;
  }
  std::vector<int> kept;
  // Going upwards keeps the map in increasing order: if A has 5 elements and 2 and 4 are reached,
  // 1, 3 and 5 are kept.
  for (int j = 1; j <= size_a; ++j) {
    if (reached[j] == 0) kept.push_back(j);
  }
  // The space test above used the declared size of LITSN, so the number of positions actually kept
  // has to agree with it before anything is copied.
  TSTEQI(static_cast<int>(kept.size()), SSZ[LITSN - 1], "E 1 100", ERRMES);
  if (check_traced(name, ERRMES)) return;
  // The limit is the last start that leaves enough cells: with room 10 and 3 positions it is 8.
  if (!kept.empty() && !in_table(start, 1, room - static_cast<long long>(kept.size()) + 1,
                                 "SSMPST", name, ERRMES)) {
    return;
  }
  // SSMP is written only now because the walk reads its maps from the same table.
  std::copy(kept.begin(), kept.end(), SSMP.begin() + (start - 1));
  VXDIW(ERRMES);
  error_passed_on(name, ERRMES);
}
