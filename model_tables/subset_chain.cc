#include "model_tables/subset_chain.h"

#include <algorithm>

#include "modules/table_checks.h"
#include "run/error_trace.h"
#include "run/text_primitives.h"

namespace {

const std::string kStepName = "VXNSS";

// The relations and the path as the search sees them.
struct Search {
  int a;
  int numss;
  std::span<const int> small;
  std::span<const int> big;
  int start;
  std::span<int> path;

  int at(int level) const { return path[start + level - 1]; }
  // True when SET is A or the small set of a relation at levels 1..LEVELS.
  bool visited(int set, int levels) const {
    if (set == a) return true;
    for (int l = 1; l <= levels; ++l) {
      if (small[at(l) - 1] == set) return true;
    }
    return false;
  }
  // The first relation from FIRST on whose small set is FROM and whose big
  // set has not been visited on levels 1..LEVELS; 0 when there is none.
  int next_relation(int first, int from, int levels) const {
    for (int r = first; r <= numss; ++r) {
      if (small[r - 1] == from && !visited(big[r - 1], levels)) return r;
    }
    return 0;
  }
};

// The path entries a caller hands back must be relations of the table.
bool path_sound(const Search& s, int curlev, std::string& errmes) {
  if (!fits_array(static_cast<long long>(s.start) + curlev, s.path.size(), "Path level",
                  kStepName, errmes)) {
    return false;
  }
  for (int l = 1; l <= curlev; ++l) {
    if (!in_table(s.at(l), 1, s.numss, "Path entry", kStepName, errmes)) return false;
  }
  return true;
}

}  // namespace

void VXNSS(int a, int& curlev, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int MMLEV, const std::string& capname, int start,
           std::span<int> path, int& newpath, std::string& ERRMES) {
  (void)MMNSS;
  newpath = 0;
  if (NUMSS == 0) return;
  if (curlev < 0) {
    fail_traced(kStepName, "E-CURLEV must not be negative", ERRMES);
    return;
  }
  if (!fits_array(NUMSS, std::min(SSLTSN.size(), SSBGSN.size()), "NUMSS", kStepName, ERRMES) ||
      !in_table(start, 0, static_cast<long long>(path.size()), "START", kStepName, ERRMES)) {
    return;
  }
  const Search s{a, NUMSS, SSLTSN, SSBGSN, start, path};
  if (!path_sound(s, curlev, ERRMES)) return;
  const int top = curlev == 0 ? a : SSBGSN[s.at(curlev) - 1];
  if (const int r = s.next_relation(1, top, curlev); r != 0) {
    INCPAR(start + curlev + 1, MMLEV, capname, ERRMES);
    if (error_passed_on(kStepName, ERRMES)) return;
    if (!fits_array(static_cast<long long>(start) + curlev + 1, path.size(), "Path level",
                    kStepName, ERRMES)) {
      return;
    }
    ++curlev;
    path[start + curlev - 1] = r;
    newpath = 1;
    return;
  }
  while (curlev > 0) {
    const int current = s.at(curlev);
    if (const int r = s.next_relation(current + 1, SSLTSN[current - 1], curlev - 1); r != 0) {
      path[start + curlev - 1] = r;
      newpath = 1;
      return;
    }
    --curlev;
  }
}

void VXISS(int a, int b, int MMNSS, int NUMSS, std::span<const int> SSLTSN,
           std::span<const int> SSBGSN, int& issub, int& level, int MMLEV,
           const std::string& capname, int start, std::span<int> path, std::string& ERRMES) {
  if (a == b) {
    issub = 1;
    level = 0;
    return;
  }
  int curlev = 0;
  while (true) {
    int newpath = 0;
    VXNSS(a, curlev, MMNSS, NUMSS, SSLTSN, SSBGSN, MMLEV, capname, start, path, newpath, ERRMES);
    if (error_passed_on("VXISS", ERRMES)) return;
    if (newpath == 0) {
      issub = 0;
      return;
    }
    if (SSBGSN[path[start + curlev - 1] - 1] == b) break;
  }
  issub = 1;
  level = curlev;
}
