// The unit pool: hands out unit numbers, takes them back and keeps the
// record width of the formatted file on each.
#include "run/units/unit_pool.h"

#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxunit = "VXUNIT";

UnitPool& pool() { return *run_state().unit_pool; }

void fail(const std::string& text, std::string& errmes) { fail_traced(kVxunit, text, errmes); }

// Row of UNIT in the pool, or -1 with the error stored.
int row_of(int unit, std::string& errmes) {
  int found = 0;
  int position = 0;
  // The search covers the whole pool, in use or not, so a unit that "end" has freed still has a
  // row.
  IARFD(unit, static_cast<int>(kPoolUnits.size()), kPoolUnits, 1,
        static_cast<int>(kPoolUnits.size()), found, position, errmes);
  if (error_passed_on(kVxunit, errmes)) return -1;
  if (found == 0) {
    fail("E - LUNIT does not exist", errmes);
    return -1;
  }
  // IARFD counts positions from 1 and the pool's arrays count from 0: unit 7, the fifth entry,
  // gives row 4.
  return position - 1;
}

}  // namespace

UnitPool& unit_pool() { return pool(); }

// Assigning a fresh pool also puts each width back to 80, which "begin" does not do.
void reset_unit_pool() { pool() = UnitPool{}; }

void VXUNIT(const std::string& action, int& unit, std::string& errmes) {
  std::string_view act = trim_right(action);
  // This test must come before the general 'w' branch, which would hand "?" to VXCHTI as a width.
  if (act == "w?") {
    VXTO(" VXUNIT called with invalid action = (w?)", errmes);
    if (error_passed_on(kVxunit, errmes)) return;
    VXPGER(0, errmes);
    fail("E - bad VXUNIT action (w?)", errmes);
  } else if (act == "begin") {
    pool().in_use.fill(0);
  } else if (act == "new") {
    // The first free row wins, so a number given back is handed out again before later ones. The
    // width goes back to 80 here because "begin" and "end" leave the old one in place.
    for (std::size_t k = 0; k < kPoolUnits.size(); ++k) {
      if (pool().in_use[k] == 0) {
        pool().in_use[k] = 1;
        pool().width[k] = 80;
        unit = kPoolUnits[k];
        return;
      }
    }
    fail("E - No unit numbers left", errmes);
  } else if (act == "end") {
    int row = row_of(unit, errmes);
    if (row >= 0) pool().in_use[row] = 0;
  } else if (act == "width") {
    int row = row_of(unit, errmes);
    // UNIT carries the number in and the width out, so a caller that still needs the number must
    // keep a copy.
    if (row >= 0) unit = pool().width[row];
  } else if (!act.empty() && act[0] == 'w') {
    int row = row_of(unit, errmes);
    if (row < 0) return;
    int width = 0;
    VXCHTI(std::string(act.substr(1)), width, errmes);
    if (error_passed_on(kVxunit, errmes)) return;
    // Too large a width is cut down without an error: "w132" stores 132, "w1200" stores 999.
    pool().width[row] = width > kMaxUnitWidth ? kMaxUnitWidth : width;
  } else {
    fail("E - Unexpected Action - " + std::string(act), errmes);
  }
}
