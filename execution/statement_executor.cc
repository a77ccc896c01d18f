// The executor's frame: records, activity, size and work arrays, the place
// of the values, the file and its switch, the progress line, then the data
// movement of the statement's kind.
#include "execution/statement_executor.h"

#include <algorithm>
#include <climits>

#include "commands/check_on_read_levels.h"
#include "execution/execution_state.h"
#include "execution/executor_parts.h"
#include "execution/unfinished_outputs.h"
#include "logical_files/file_switch.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "modules/work_arrays.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQSCRS";

// Every helper here reports under kName, so a failure in any of them is traced to MQSCRS; a true
// result means the caller must stop.
bool failed(std::string& ERRMES) { return error_passed_on(kName, ERRMES); }

// Whether the statement acts in this pass.
bool is_active(const ExecutorPass& pass, const ModelTables& t, const IoStatement& s) {
  // The tests run in order: a read is settled in its own branch, a write or display is refused in
  // the preliminary pass, and only then do the write and display switches count.
  const bool prelim = pass_control().PRELIM != 0;
  const bool first_pass = pass.subinterval == 1 && pass.first_step != 0;
  if (s.igtype == "rd") {
    bool active = false;
    if (prelim) {
      // The preliminary pass takes only reads whose read_timing is 'y'; the DOIG letter below can
      // still veto them.
      active = s.read_timing == 'y';
    } else if (s.kept != 'y' && pass.first_step == 0) {
      // After the first step a read acts again only if its values are kept.
      active = false;
    } else {
      // In pass 1 of subinterval 1 a read needs read_timing 'y'; in a later pass or subinterval
      // the timing letter no longer matters. Timing 'n' with pass 2 gives active, with pass 1 of
      // subinterval 1 it does not.
      active = !(pass.pass == 1 && pass.subinterval == 1 && s.read_timing != 'y');
    }
    return active && t.DOIG[static_cast<std::size_t>(s.statement - 1)] != "n";
  }
  if (prelim) return false;
  if (s.igtype == "wr" && s.UPDMOD != 0) {
    // With statement_flag on, a kept coefficient is written even when DOWR is 0; with it off, DOWR
    // alone decides.
    return pass.statement_flag == 0 ? pass.DOWR != 0 : (s.kept == 'y' || pass.DOWR != 0);
  }
  if (s.igtype == "wr") return (first_pass || pass.options.DWSCPY != 0) && pass.DOWR != 0;
  return (first_pass || pass.options.DWSALL != 0) && pass.do_displays != 0;
}

// The number of values, in 64 bits; beyond a 4-byte integer the storage is refused.
bool size_statement(const ModelTables& t, StatementPlan& plan, std::string& ERRMES) {
  // Upper bounds SZUB stand in for the sizes SSZ only in pool mode, during a preliminary pass that
  // was not asked for.
  const bool bounds = execution_state().pool_mode != 0 && pass_control().PRELIM != 0 &&
                      pass_control().prelim_wanted == 0;
  std::int64_t size = 1;
  // The product runs over the full argument sets, even when the statement handles only a part of
  // them. No arguments leaves 1, and an empty set makes it 0.
  for (int k = 0; k < plan.rec.ndim; ++k) {
    const std::size_t set = static_cast<std::size_t>(plan.rec.argument_sets[k] - 1);
    const int n = bounds ? t.SZUB[set] : t.SSZ[set];
    if (n < 0) return fail_internal(kName, "E-Unexpected SSZ", ERRMES);
    // Capping after each factor keeps the product within 64 bits, and one above INT_MAX still
    // marks it as too large. Sizes 50000 and 50000 give 2500000000, capped to 2147483648 and
    // refused below; a later size of 0 still brings it back to 0.
    size = std::min<std::int64_t>(size * n, std::int64_t{INT_MAX} + 1);
  }
  plan.size = size;
  if (size > INT_MAX) {
    VXAERR(1, ERRMES);
    PERETM(kName, ERRMES);
    return false;
  }
  return true;
}

// Both work arrays are allocated for a real or integer statement, the one not needed with length
// 1, so that free_work can release the pair without knowing which was used. An empty coefficient
// still gets one element. Other types get no arrays.
bool allocate_work(char cstp, std::int64_t size, std::string& ERRMES) {
  const int n = static_cast<int>(std::max<std::int64_t>(1, size));
  if (cstp == 'r') {
    VXARW(n, ERRMES);
    if (!failed(ERRMES)) VXAIW(1, ERRMES);
  } else if (cstp == 'i') {
    VXAIW(n, ERRMES);
    if (!failed(ERRMES)) VXARW(1, ERRMES);
  }
  return !failed(ERRMES);
}

// Must skip the same types as allocate_work, which gave them nothing to release.
bool free_work(char cstp, std::string& ERRMES) {
  if (cstp != 'r' && cstp != 'i') return true;
  VXDRW(ERRMES);
  if (!failed(ERRMES)) VXDIW(ERRMES);
  return !failed(ERRMES);
}

// Where the coefficient's values lie: staged at position 1, or (pool mode)
// at the positions the memory planning assigned.
bool place_values(const CoefficientTable& c, StatementPlan& plan,
                  std::string& ERRMES) {
  const IoStatement& s = plan.rec;
  plan.CSPOS = s.CSPOS;
  plan.update_position = s.update_position;
  // Without a coefficient number there is no table entry to look up, so the positions in the
  // record stand.
  if (s.coefficient <= 0) return true;
  if (s.coefficient > c.MMNCS || s.coefficient > static_cast<int>(c.CSPOS.size())) {
    return fail_internal(kName, "E-Coefficient number out of range", ERRMES);
  }
  // Staging concerns the pools: a coefficient on the work file keeps its record number.
  if (execution_state().pool_mode == 0) {
    if (s.work_file == 0) plan.CSPOS = 1;
    plan.update_position = 1;
    return true;
  }
  const PassControlWords& words = pass_control();
  if (words.memory_assigned != 0 && words.prelim_wanted != 0) {
    // The table position replaces the record's only once memory is assigned after a requested
    // preliminary pass; otherwise the record's position holds.
    if (s.work_file == 0) plan.CSPOS = c.CSPOS[static_cast<std::size_t>(s.coefficient - 1)];
  }
  return true;
}

// The per-argument layout of the part: declared sizes, first positions and counts.
void lay_out(const ModelTables& t, StatementPlan& plan) {
  const PassControlWords& words = pass_control();
  const bool bounds =
      words.PRELIM == 0 && (words.memory_assigned == 0 || words.prelim_wanted == 0);
  const IoStatement& s = plan.rec;
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    const std::size_t set = static_cast<std::size_t>(s.argument_sets[d] - 1);
    // An empty set still counts as extent 1 here, so a product of the declared sizes cannot
    // collapse to 0; counts keeps the true 0.
    plan.declared[d] = std::max(1, bounds ? t.SZUB[set] : t.SSZ[set]);
    plan.first[d] = 1;
    plan.counts[d] = t.SSZ[set];
    // A chosen element narrows the argument to one position: element 3 of a set of 10 gives first
    // 3 and count 1, while declared stays 10 because the values are still laid out over the whole
    // set.
    if ((s.actp == 'c' || s.actp == 'S') && s.chosen[d] > 0) {
      plan.first[d] = s.chosen[d];
      plan.counts[d] = 1;
    } else if (s.actp == 'S') {
      // With no chosen element, the count comes from the part's own set, not from the argument
      // set.
      plan.counts[d] = t.SSZ[static_cast<std::size_t>(s.part_sets[d] - 1)];
    }
  }
}

// A slot beyond the table yields a blank, which choose_read_file treats like a file with no name.
std::string actual_name(const ModelTables& t, int file, int slot) {
  const std::size_t at = file_slot(t.MMNFL, file, slot);
  return at < t.AFN.size() ? t.AFN[at] : std::string(1, ' ');
}

// The form, file, unit and header of a READ.
bool choose_read_file(const ExecutorPass& pass, const ExecutorUnits& units,
                      const DataFileWords& files, const ModelTables& t, StatementPlan& plan,
                      std::string& ERRMES) {
  const IoStatement& s = plan.rec;
  plan.form = s.file_form == 'h' ? 'h' : 't';
  plan.header = s.header;
  plan.file = s.logical_file;
  // In a later step a text read turns to the header array under second_header on new_file, so the
  // tests below see form 'h' and ask nothing of the terminal.
  if (plan.form == 't' && pass.later_step != 0) {
    plan.form = 'h';
    plan.header = s.second_header;
    plan.file = s.new_file;
  }
  if (plan.file != -1 && (plan.file < 1 || plan.file > t.MMNFL)) {
    return fail_internal(kName, "E-Logical file out of range", ERRMES);
  }
  plan.unit = files.RDUN;
  // Text goes to unit 0 for file -1 and also for a logical file whose first name slot is blank,
  // but only file -1 counts as from_terminal and can be served from the store.
  if (plan.form == 't' && (plan.file == -1 || trim_right(actual_name(t, plan.file, 1)).empty())) {
    plan.unit = 0;
  }
  plan.from_terminal = plan.form == 't' && plan.unit == 0 && plan.file == -1;
  // Values typed in the preliminary pass come back from the terminal data
  // store; a read the store does not hold asks again.
  const std::set<int>& stored = execution_state().stored_terminal_reads;
  if (plan.from_terminal && pass.pass == 1 && pass.subinterval == 1 &&
      pass_control().memory_assigned != 0 && stored.count(s.READNO) != 0) {
    plan.from_store = true;
    plan.form = 'h';
    plan.unit = units.terminal_store;
    // The store is keyed by the read number in four digits, so READNO 7 is found under header
    // "0007".
    plan.header = zero_padded(s.READNO, 4);
    VXREW(plan.unit, ERRMES);
    return !failed(ERRMES);
  }
  return true;
}

// Makes the read unit show the statement's logical file.
bool switch_read_file(const StatementPlan& plan, ModelTables& t, DataFileWords& files,
                      std::string& ERRMES) {
  // Nothing is switched for the store, the terminal, or a file the read unit already shows, as
  // recorded in LFNORD.
  if (plan.from_store || plan.file <= 0 || plan.unit == 0 || plan.file == files.LFNORD) {
    return true;
  }
  MQCFN(t.MMNFL, t.AFN, plan.file, files.RDFSNO, ERRMES);
  if (failed(ERRMES)) return false;
  // Only a text file has a record length to pass; a header array file gets 0.
  const int reclen = plan.form == 't' ? t.FLRLS[static_cast<std::size_t>(plan.file - 1)] : 0;
  MQCOFL(t.AFN[file_slot(t.MMNFL, plan.file, files.RDFSNO)], files.RDUN, files.LFNORD, " ", 'r',
         plan.form, plan.file, files.RDFSNO, t.MMNFL, t.AFS, reclen, ERRMES);
  return !failed(ERRMES);
}

bool check_type(const StatementPlan& plan, std::string& ERRMES) {
  const IoStatement& s = plan.rec;
  if (s.cstp == 'i' && s.ndim > 2) {
    return fail_internal(kName, "E-Int coeffs must have dim at most 2 here", ERRMES);
  }
  if (s.cstp == 'i' && s.work_file != 0) {
    return fail_internal(kName, "E-Integers should be in memory", ERRMES);
  }
  // Work-file values and types other than real and integer have no pool position to test.
  if ((s.cstp != 'r' && s.cstp != 'i') || s.work_file != 0) return true;
  const CoefficientPools& pools = coefficient_pools();
  const bool real = s.cstp == 'r';
  const int capacity = real ? pools.DRCMEM : pools.DICMEM;
  // Positions count from 1 to the capacity of the pool for the type. CSPOS must be final by now,
  // so this runs after place_values and, for a write, after prepare_write.
  if (plan.CSPOS < 1 || plan.CSPOS > capacity) {
    VXTO2(real ? "\\n \\%\\% CSPOS=%i, DRCMEM=%i, CSPOS out of range"
               : "\\n \\%\\% CSPOS=%i, DICMEM=%i, CSPOS out of range",
          "\\x", " ", " ", plan.CSPOS, capacity, ERRMES);
    if (failed(ERRMES)) return false;
    return fail_internal(kName, "E-CSPOS out of range", ERRMES);
  }
  return true;
}

bool one_statement(const ExecutorPass& pass, const ExecutorUnits& units, DataFileWords& files,
                   ExecutorTables& t, ExecutorResults& results, const std::string& levels,
                   std::string& ERRMES) {
  StatementPlan plan;
  plan.levels = levels;
  IoStatement& s = plan.rec;
  // Reset for each statement, so after the loop it describes the last record read. It is set for a
  // write even when that write is inactive in this pass.
  results.write_flag = 0;
  // The record is read before activity is known, so a skipped statement still uses up its record
  // and the next call starts at the right one.
  if (!read_io_statement(units.statement, t.tables, t.NUMFL, s, ERRMES)) return false;
  if (s.igtype == "wr") {
    results.write_flag = 1;
    results.write_statement = s.statement;
  }
  const bool active = is_active(pass, t.tables, s);
  execution_state().statement_active = active ? 1 : 0;
  if (!active) return true;
  // The order matters: allocation needs plan.size, and an inactive statement has returned before
  // anything was allocated.
  if (!size_statement(t.tables, plan, ERRMES) || !allocate_work(s.cstp, plan.size, ERRMES) ||
      !place_values(t.coefficients, plan, ERRMES)) {
    return false;
  }
  lay_out(t.tables, plan);
  if (s.igtype != "rd") {
    bool proceed = true;
    // prepare_write can clear proceed without an error; the transfer is then skipped, but the work
    // arrays are still freed.
    if (!prepare_write(pass, files, t, plan, proceed, ERRMES)) return false;
    if (proceed && (!check_type(plan, ERRMES) || !execute_write(pass, units, t, plan, ERRMES))) {
      return false;
    }
    // Noted only after the write succeeded, and not for unit 0, the terminal.
    if (proceed && s.igtype == "wr" && plan.unit != 0) note_write_done(plan.file, unit_file_name(plan.unit));
    if (s.igtype == "ds") note_display_done(units.display);
    return free_work(s.cstp, ERRMES);
  }
  if (!choose_read_file(pass, units, files, t.tables, plan, ERRMES) ||
      !switch_read_file(plan, t.tables, files, ERRMES)) {
    return false;
  }
  if (pass.ECHO1 != 0) {
    VXTO1("Reading '%t'", s.name, 0, ERRMES);
    if (failed(ERRMES)) return false;
  }
  if (!check_type(plan, ERRMES) || !execute_read(pass, units, t, plan, ERRMES)) return false;
  return free_work(s.cstp, ERRMES);
}

}  // namespace

void MQSCRS(const ExecutorPass& pass, const ExecutorUnits& units, DataFileWords& files,
            ExecutorTables& tables, ExecutorResults& results, std::string& ERRMES) {
  // The check-on-read levels apply only in the first step of the first subinterval; every other
  // call runs with checking off.
  const std::string levels = pass.subinterval == 1 && pass.first_step != 0
                                 ? pad_text(check_on_read_levels().levels, 4)
                                 : std::string(kCheckOnReadOff);
  for (int k = 0; k < pass.count; ++k) {
    // The first failure ends the run, leaving the remaining records unread and the error in
    // ERRMES.
    if (!one_statement(pass, units, files, tables, results, levels, ERRMES)) return;
  }
}
