// Pass planning. Every group's entries are checked against the coefficient
// table before they index it; reads that share an identifier are linked in
// one walk over a table of identifiers rather than pair by pair.
#include "model_tables/pass_planning.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "files/character_matrix_get.h"
#include "model_tables/aux_statement_heads.h"
#include "modules/table_checks.h"
#include "modules/pass_control.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQRFTD";

// What one planning call shares between its steps. CSRTN views the caller's array, so a mark made
// by need() is seen at once by needed() and runs(), even through a const Plan.
struct Plan {
  const PassPlanSwitches& run;
  int NUMCS;
  std::span<std::string> CSRTN;
  std::span<const int> CSMD, CSMC;
  bool prelim;
  bool first;

  // Must succeed before c goes to need(), needed() or runs(), which index with c - 1 unchecked.
  bool coefficient_ok(int c, std::string& errmes) const {
    return in_table(c, 1, NUMCS, "CSRIG", kName, errmes);
  }
  void need(int c) const { store_text(CSRTN[c - 1], "y"); }
  bool needed(int c) const { return first_char(CSRTN[c - 1]) == 'y'; }
  bool always_first(int c) const {
    return CSMD[c - 1] >= 1 && CSMC[c - 1] >= 1 && (first || prelim);
  }
  // The answer depends on the marks made so far, so it is final for a group only once all later
  // groups have been planned.
  bool runs(int c) const { return always_first(c) || run.DOALLI != 0 || needed(c); }
};

// The first entry of every group, in 64 bits, checked against CSRIG.
bool group_starts(int NUMIG, std::span<const int> NCSRIG, std::size_t entries,
                  std::vector<std::int64_t>& start, std::string& errmes) {
  // Group g owns entries start[g-1] up to but not including start[g]: counts 2, 0, 3 give starts
  // 0, 2, 2, 5, and an empty group gets an empty range.
  start.assign(static_cast<std::size_t>(NUMIG) + 1, 0);
  for (int g = 1; g <= NUMIG; ++g) {
    if (!in_table(NCSRIG[g - 1], 0, static_cast<long long>(entries), "NCSRIG", kName, errmes)) {
      return false;
    }
    start[g] = start[g - 1] + NCSRIG[g - 1];
  }
  // Each count may fit while their sum does not, so the total is checked before any group is cut
  // out of CSRIG.
  return fits_array(start[NUMIG], entries, "NCSRIG", kName, errmes);
}

// Marks what the simulation, the levels results and the equations need.
bool mark_simulation_needs(const Plan& p, const VariableSelections& v,
                           std::span<const std::string> CSNU, std::string& errmes) {
  const PassPlanSwitches& run = p.run;
  if (p.first && run.options.LEVRES != 0) {
    for (int k = 0; k < v.count; ++k) {
      // Zero or a negative number means the variable has no levels coefficient to mark.
      if (v.levels[k] > 0) {
        if (!p.coefficient_ok(v.levels[k], errmes)) return false;
        p.need(v.levels[k]);
      }
    }
  }
  // Coefficients flagged in CSNU are needed when this run simulates, or when DOSIM_read is set,
  // equations are wanted in the first pass and neither bcv switch is set.
  if (!p.prelim && (run.DOSIM != 0 || (run.DOSIM_read != 0 && p.first && run.DOEQ != 0 &&
                                       run.temporary_bcv == 0 && run.existing_bcv == 0))) {
    for (int c = 1; c <= p.NUMCS; ++c) {
      if (first_char(CSNU[c - 1]) == 'y') p.need(c);
    }
  }
  if (!p.prelim && run.DOEQ != 0) {
    // The variables' lists lie end to end, so the offset also advances over unselected variables:
    // lengths 2 and 3 put the second list at offset 2.
    std::size_t at = 0;
    for (int k = 0; k < v.count; ++k) {
      const int n = v.list_length[k];
      if (!fits_array(static_cast<long long>(at) + n, v.coefficients.size(), "Variable list",
                      kName, errmes)) {
        return false;
      }
      for (int i = 0; i < n; ++i) {
        const int c = v.coefficients[at + i];
        if (first_char(v.selection[k]) != 'y') continue;
        if (!p.coefficient_ok(c, errmes)) return false;
        p.need(c);
      }
      at += n;
    }
  }
  return true;
}

// Decides one group in the backward walk.
bool plan_group(const Plan& p, int g, std::span<const int> e, const std::string& type,
                std::string& DOIG, std::string& errmes) {
  // Only "rd" and "fm" groups get DOIG set here; the other types handled just mark coefficients,
  // which earlier groups then find needed.
  const PassPlanSwitches& run = p.run;
  const int n = static_cast<int>(e.size());
  const bool written_or_shown = type == "ds" || type == "wr";
  if (written_or_shown) {
    TSTEQI(n, 1, "E 1 110", errmes);
    if (check_traced(kName, errmes)) return false;
  }
  if (written_or_shown && !p.prelim) {
    const bool shows = type == "ds";
    const int act = shows ? run.DODS : run.DOWR;
    const int act_read = shows ? run.DODS_read : run.DOWR_read;
    // Groups numbered up to NUMIG_read also need the matching _read switch; later ones depend on
    // DODS or DOWR alone.
    const bool own = g <= run.NUMIG_read;
    const bool holds =
        act != 0 && (!own || act_read != 0) && (p.first || run.options.DWSALL != 0);
    // A write whose entry is zero or negative marks nothing, whereas a display's entry goes to the
    // range check whatever its sign.
    if (holds && (shows || e[0] > 0)) {
      if (!p.coefficient_ok(e[0], errmes)) return false;
      p.need(e[0]);
    }
  } else if (type == "zd") {
    if (n > 1) return fail_internal(kName, "E-NCSIV/zd problem", errmes);
    if (n == 1) {
      if (!p.coefficient_ok(e[0], errmes)) return false;
      p.need(e[0]);
    }
  } else if (type == "st") {
    if (!p.first && !p.prelim) return true;
    for (int c : e) {
      if (!p.coefficient_ok(c, errmes)) return false;
      p.need(c);
    }
  } else if (type == "rd") {
    // The count is tested first because e[0] does not exist in an empty group.
    if (!in_table(n, 1, INT32_MAX, "NCSRIG", kName, errmes) || !p.coefficient_ok(e[0], errmes)) {
      return false;
    }
    // In the preliminary pass a read with second entry -1 runs even if nobody needs its
    // coefficient.
    if (p.runs(e[0]) || (p.prelim && n == 2 && e[1] == -1)) store_text(DOIG, "y");
  } else if (type == "fm") {
    if (n < 1) return in_table(n, 1, INT32_MAX, "NCSRIG", kName, errmes);
    // The first entry is the result and the rest are inputs. Result -1 runs in the preliminary
    // pass if one is wanted, otherwise in the first pass; -100 follows DOAS outside the
    // preliminary pass.
    const int c = e[0];
    bool runs = false;
    if (c == -1) {
      runs = pass_control().prelim_wanted != 0 ? p.prelim : p.first;
    } else if (c == -100) {
      runs = !p.prelim && run.DOAS != 0;
    } else if (c <= 0) {
      return fail_internal(kName, "E-Unexpected CSNO here", errmes);
    } else {
      if (!p.coefficient_ok(c, errmes)) return false;
      runs = p.runs(c);
    }
    if (!runs) return true;
    store_text(DOIG, "y");
    // Inputs are marked only when the group runs. If group 5 makes needed coefficient 7 from 3,
    // this mark lets group 2, met later in the walk, run its read of 3.
    for (int i = 1; i < n; ++i) {
      if (!p.coefficient_ok(e[i], errmes)) return false;
      p.need(e[i]);
    }
  }
  return true;
}

// Reads that share an identifier run together: in the preliminary pass all
// of them when any runs, otherwise every one before the last that runs.
void link_reads(const Plan& p, int NUMIG, std::span<const std::string> IGTP,
                std::span<const int> CSRIG, const std::vector<std::int64_t>& start,
                std::span<std::string> DOIG) {
  // Only a read with exactly two entries carries an identifier, held in the second.
  auto identifier = [&](int g, int& v) {
    if (!is_word(IGTP[g - 1], "rd") || start[g] - start[g - 1] != 2) return false;
    v = CSRIG[start[g - 1] + 1];
    return true;
  };
  std::unordered_map<int, int> last_running;
  for (int g = 1; g <= NUMIG; ++g) {
    int v = 0;
    // Later groups overwrite earlier ones, leaving the highest running group for each identifier.
    if (identifier(g, v) && first_char(DOIG[g - 1]) == 'y') last_running[v] = g;
  }
  for (int h = 1; h <= NUMIG; ++h) {
    int v = 0;
    if (!identifier(h, v)) continue;
    const auto found = last_running.find(v);
    // If reads 3, 6 and 9 share an identifier and only 6 runs, 3 is switched on too, and 9 only in
    // the preliminary pass.
    if (found != last_running.end() && (p.prelim || h < found->second)) {
      store_text(DOIG[h - 1], "y");
    }
  }
}

}  // namespace

void MQRFTD(const PassPlanSwitches& run, const VariableSelections& variables, int MMNCS,
            int NUMCS, std::span<const std::string> CSNU, std::span<std::string> CSRTN,
            std::span<const int> CSMD, std::span<const int> CSMC, int MMNIG, int NUMIG,
            std::span<const std::string> IGTP, std::span<const int> NCSRIG, int DCSRIG,
            std::span<const int> CSRIG, std::span<std::string> DOIG, std::string& ERRMES) {
  (void)MMNCS;
  (void)MMNIG;
  (void)DCSRIG;
  std::string echo;
  if (!header_echo_off(echo, kName, ERRMES)) return;
  const bool prelim = pass_control().PRELIM != 0;
  if (run.DOALLI != 0 && prelim) {
    fail_internal(kName, "E-PRELIM/DOALLI problem", ERRMES);
    return;
  }
  // The steps below index these arrays without further size checks, so each count must fit the
  // shortest array it governs.
  if (!fits_array(NUMCS,
                  std::min({CSNU.size(), CSRTN.size(), CSMD.size(), CSMC.size()}), "NUMCS",
                  kName, ERRMES) ||
      !fits_array(NUMIG, std::min({IGTP.size(), NCSRIG.size(), DOIG.size()}), "NUMIG", kName,
                  ERRMES) ||
      !fits_array(variables.count,
                  std::min({variables.selection.size(), variables.list_length.size(),
                            variables.levels.size()}),
                  "Variable count", kName, ERRMES)) {
    return;
  }
  std::vector<std::int64_t> start;
  if (!group_starts(NUMIG, NCSRIG, CSRIG.size(), start, ERRMES)) return;
  for (int g = 0; g < NUMIG; ++g) store_text(DOIG[g], "n");
  for (int c = 0; c < NUMCS; ++c) store_text(CSRTN[c], "n");
  const bool first = run.step == 1 && run.solution == 1 && run.subinterval == 1;
  const Plan plan{run, NUMCS, CSRTN, CSMD, CSMC, prelim, first};
  // The marks read here replace the "n" values just stored, so this must follow the reset and
  // precede the planning, which adds its own marks.
  if (first && run.range_test != 'n') {
    std::string longname(70, ' ');
    GETCVC(run.axt_unit, "CSRC", CSRTN, static_cast<int>(CSRTN.size()), 1, NUMCS, 1, longname,
           ERRMES);
    if (error_passed_on(kName, ERRMES)) return;
  }
  // Needs that do not come from groups must be marked before the walk, or the groups producing
  // those coefficients would stay off.
  if (!mark_simulation_needs(plan, variables, CSNU, ERRMES)) return;
  // Last to first, so that each producer is decided after its users.
  for (int g = NUMIG; g >= 1; --g) {
    const auto entries = CSRIG.subspan(start[g - 1], start[g] - start[g - 1]);
    const std::string type(trim_right(IGTP[g - 1]));
    if (!plan_group(plan, g, entries, type, DOIG[g - 1], ERRMES)) return;
  }
  // Linking needs the finished DOIG flags, since the last running read is not known earlier.
  if (first || prelim) link_reads(plan, NUMIG, IGTP, CSRIG, start, DOIG);
  header_echo_back(echo, kName, ERRMES);
}
