// The two ways an ordinary subset gets its map: by the element names of the
// two sets (MQSSEL) and by element numbers held at an integer header of a
// data file (MQSSEN). Numbers are read into a buffer of their own and
// checked whole before the map takes them.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "files/character_matrix_get.h"
#include "files/header_search.h"
#include "model_tables/name_lookup.h"
#include "model_tables/subset_statements.h"
#include "modules/table_checks.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// Prints one message line with a text and an integer; false after a failure (trace of NAME).
bool say(const std::string& name, const std::string& format, const std::string& c1, int i1,
         const std::string& c2, int i2, std::string& errmes) {
  VXTO2(format, "\\x", c1, c2, i1, i2, errmes);
  return !error_passed_on(name, errmes);
}

// The first value that occurs again later in VALUES; 0 when all are distinct.
int first_repeated(const std::vector<int>& values, int n, int& value) {
  std::unordered_set<int> later;
  int first = 0;
  for (int i = n; i >= 1; --i) {
    if (!later.insert(values[i - 1]).second) first = i;
  }
  if (first != 0) value = values[first - 1];
  return first;
}

}  // namespace

void MQSSEL(int small, int big, int DIMMAP, std::span<int> map, int MMEL,
            std::span<const std::string> STEL, int MMNST, std::span<const std::string> STNM,
            std::span<const int> SSZ, std::span<const int> ELAD, std::string& ERRMES) {
  const std::string name = "MQSSEL";
  (void)MMNST;
  const long long sets = std::min({STNM.size(), SSZ.size(), ELAD.size()});
  if (!in_table(small, 1, sets, "Small set", name, ERRMES) ||
      !in_table(big, 1, sets, "Big set", name, ERRMES)) {
    return;
  }
  const int n_small = SSZ[small - 1];
  const int n_big = SSZ[big - 1];
  if (DIMMAP < n_small) {
    fail_traced(name, "E-DIMMAP is too small", ERRMES);
    return;
  }
  const long long names = std::min<long long>(MMEL, STEL.size());
  for (int set : {small, big}) {
    if (SSZ[set - 1] > 0 &&
        (!in_table(ELAD[set - 1], 1, names, "ELAD", name, ERRMES) ||
         !in_table(ELAD[set - 1] + SSZ[set - 1] - 1LL, 1, names, "ELAD", name, ERRMES))) {
      return;
    }
  }
  if (!fits_array(n_small, map.size(), "DIMMAP", name, ERRMES)) return;
  const ElementNameIndex in_big(STEL, ELAD[big - 1], n_big);
  for (int i = 1; i <= n_small; ++i) {
    const std::string& element = STEL[ELAD[small - 1] + i - 2];
    if (const int p = in_big.find(element); p != 0) {
      map[i - 1] = p;
      continue;
    }
    if (say(name, "\\n Must stop because set '%t' is not", STNM[small - 1], 0, " ", 0, ERRMES) &&
        say(name, "  a subset of the set '%t'. This is because", STNM[big - 1], 0, " ", 0,
            ERRMES) &&
        say(name, "   element '%t' of set '%t' is not", element, 0, STNM[small - 1], 0, ERRMES)) {
      VXTO1("    an element of set '%t'.", STNM[big - 1], 0, ERRMES);
      fail_after_print(name, "E-Subset declaration not satisfied", ERRMES);
    }
    return;
  }
}

void MQSSEN(int lfno, ReadUnit& read, const std::string& header, int n, int largest, int DIMMAP,
            std::span<int> map, std::string& ERRMES) {
  const std::string name = "MQSSEN";
  if (!switch_read_unit(read, lfno, name, ERRMES)) return;
  int count = 0;
  HAHMD1(read.RDUN, header, count, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  std::vector<int> values(static_cast<std::size_t>(std::max(count, 1)), 0);
  int d1 = 0;
  int d2 = 0;
  std::string longname(70, ' ');
  GETIVN(read.RDUN, header, values, static_cast<int>(values.size()), 1, d1, d2, longname, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (d1 != 1 && d2 != 1) {
    if (say(name, "\\n  At header '%s' expected vector of %i integers but", header, n, " ", 0,
            ERRMES)) {
      VXTO2("   found a matrix of size %i by %i.", "\\x", " ", " ", d1, d2, ERRMES);
      fail_after_print(name, "E-Matrix found when vector expected", ERRMES);
    }
    return;
  }
  // The count is that of the values: a column or a row of none holds none.
  const int length = d1 == 1 ? d2 : d1;
  if (length != n) {
    VXTO2("\\n  At header '%s' expected %i integers but found %i.", "\\x", header, " ", n, length,
          ERRMES);
    fail_after_print(name, "E-Size mismatch", ERRMES);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (values[i] >= 1 && values[i] <= largest) continue;
    VXTO2("\\n  At header '%s' expected numbers between one and %i", "\\n    but one is equal to %i.",
          header, " ", largest, values[i], ERRMES);
    fail_after_print(name, "E-Value out of range", ERRMES);
    return;
  }
  bool increasing = true;
  for (int i = 1; i < n && increasing; ++i) increasing = values[i] > values[i - 1];
  int repeated = 0;
  if (!increasing && first_repeated(values, n, repeated) != 0) {
    VXTO2("\\n  At header '%s' expected numbers to be distinct,but", "\\n   found two equal to %i.",
          header, " ", repeated, 0, ERRMES);
    fail_after_print(name, "E-Values not distinct", ERRMES);
    return;
  }
  if (!fits_array(n, std::min<std::size_t>(map.size(), std::max(DIMMAP, 0)), "DIMMAP", name,
                  ERRMES)) {
    return;
  }
  std::copy_n(values.begin(), n, map.begin());
}
