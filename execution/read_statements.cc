// The READ half of the executor: the values of a real or integer
// coefficient come from a Header Array file (with the check-on-read), a text
// data file or the terminal, whole, by single elements or over subsets, into
// the coefficient's place; then the read's bookkeeping and, for values
// typed at the terminal in the preliminary pass, the terminal data store.
#include <algorithm>
#include <array>
#include <vector>

#include "execution/array_section_copy.h"
#include "execution/execution_state.h"
#include "execution/executor_parts.h"
#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "files/check_on_read.h"
#include "files/real_array_get.h"
#include "files/real_array_put.h"
#include "files/real_array_shape.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "modules/storage_allocation.h"
#include "modules/work_arrays.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "textfiles/array_text_entry.h"

namespace {

// execute_read picks the source: the coefficient work file, the pool of kept values, or a file or
// the terminal through read_into, which chooses one of four readers by value type and file form.
// Whole and single-element reads put their values straight into the target. Element-list reads
// (ACTP 'S') first fill the shared work arrays and then scatter them through the section maps, so
// nothing else may use those arrays in between. bookkeeping runs after a successful read because
// it keeps the long name which that read found, and storing terminal values comes last since it
// copies from the finished coefficient.
const std::string kName = "MQSCRS";
/// Room for the element names stored with an array read with the check-on-read.
constexpr int kReadElementRoom = 5000;

// True when the call just made left an error, which then carries this routine's trace. It is
// tested after each call, before its results are used.
bool failed(std::string& ERRMES) { return error_passed_on(kName, ERRMES); }

// Everything one read works with.
struct ReadWork {
  // The three references are not copies: pass, tables and plan must outlive this object.
  const ExecutorPass& pass;
  ExecutorTables& t;
  StatementPlan& plan;
  // Filled by a Header Array read and later kept by bookkeeping; a text read leaves it blank.
  std::string long_name = std::string(70, ' ');
  std::vector<std::string> read_elements;
  SetLabels labels;

  ReadWork(const ExecutorPass& p, ExecutorTables& tables, StatementPlan& pl)
      : pass(p), t(tables), plan(pl), labels(set_labels_of(tables)) {}
  // A view of the first ndim entries of the plan's seven, so the routines given it see no unused
  // places.
  std::span<const int> part_sets() const {
    return std::span<const int>(plan.rec.part_sets).first(plan.rec.ndim);
  }
  std::span<const int> chosen() const {
    return std::span<const int>(plan.rec.chosen).first(plan.rec.ndim);
  }
  Sizes7 sets7() const { return part_sets_of(plan.rec); }
  Sizes7 chosen7() const { return chosen_of(plan.rec); }
  SectionMaps maps() const { return section_maps_of(plan, t); }
  // The room for the element names, made on first use; false (the
  // platform's refusal reported) when there is no memory for it.
  bool make_element_room(std::string& ERRMES) {
    // A non-empty vector is the sign that the room was made, so a second call costs nothing.
    if (!read_elements.empty()) return true;
    const int status = create_array(read_elements, kReadElementRoom, std::string(12, ' '));
    if (status == 0) return true;
    VXAERR(status, ERRMES);
    PERETM(kName, ERRMES);
    return false;
  }
  int reclen() const { return text_record_length(plan, t); }
};

// The start position of an array that begins at its first element, as the parts held in the work
// arrays do.
Sizes7 ones() { return {1, 1, 1, 1, 1, 1, 1}; }

// A part whose sizes on the file do not agree with its counts moves nothing
// (VXCHMD has shown the two sizes).
bool sizes_agree(const Sizes7& counts, std::span<const int> found, int nfound,
                 std::string& ERRMES) {
  // Only agree decides here: sizes that agree without being exact are let through.
  int agree = 0;
  int exact = 0;
  VXCHMD(counts, nfound, found, agree, exact);
  return agree != 0 || fail_traced(kName, "E-Size mismatch", ERRMES);
}

bool real_from_header_array(ReadWork& w, std::span<float> target, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  WorkArrays& work = work_arrays();
  const ModelTables& m = w.t.tables;
  if (!w.make_element_room(ERRMES)) return false;
  // The part is a block given by first and counts inside the declared shape, so it can be read in
  // place without the work array.
  if (p.rec.actp != 'S') {
    MQGR7C(p.unit, p.header, target, p.declared, p.first, p.counts, w.pass.ECHO1, w.long_name,
           work.DRWORK, work.RWORK, 1, p.levels, p.rec.name, p.rec.ndim, w.part_sets(),
           w.chosen(), m, w.t.elements, kReadElementRoom, w.read_elements, ERRMES);
    return !failed(ERRMES);
  }
  Sizes7 found{};
  MQGTRV(p.unit, p.header, work.RWORK, work.DRWORK, "DWA", 1, found, 7, w.long_name, w.pass.ECHO1,
         p.levels, p.rec.name, p.rec.ndim, w.part_sets(), w.chosen(), m, w.t.elements,
         kReadElementRoom, w.read_elements, ERRMES);
  // The sizes must be checked before the move below, which addresses RWORK by p.counts and not by
  // what was found on the file.
  if (failed(ERRMES) || !sizes_agree(p.counts, found, 7, ERRMES)) return false;
  // 't' moves from the work array to the coefficient; 'f', used further down, moves the other way.
  MQTRSS('t', work.DRWORK, "DWA", work.RWORK, p.counts, p.declared, target, p.first, w.maps(),
         ERRMES);
  return !failed(ERRMES);
}

bool real_from_text(ReadWork& w, std::span<float> target, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  WorkArrays& work = work_arrays();
  const bool part = p.rec.actp == 'S';
  // The order and the counts are handed over as local copies, so the plan keeps its own for the
  // move afterwards.
  std::string order = p.rec.TXOO;
  Sizes7 counts = p.counts;
  int ok = 1;
  // With declared 3 by 4, first (2,1) and counts 1 by 4, the values go straight into row 2. For an
  // element list the target is an empty span, and the values fill the work array in the shape of
  // counts, starting at its first element.
  RWR7TX('r', p.unit, part ? 'v' : 'a', 1, 0, p.rec.ndim, part ? p.counts : p.declared,
         part ? std::span<float>() : target, part ? ones() : p.first, work.DRWORK, "DWA",
         work.RWORK, 1, counts, order, p.rec.separator, 0, w.reclen(), w.pass.options.NEL, 1, p.rec.name,
         w.sets7(), w.chosen7(), w.labels, w.pass.ECHO1, ok, 0, " ", " ", ERRMES);
  if (failed(ERRMES)) return false;
  // The text read can report failure through ok alone, with no error text, so both are tested.
  if (ok == 0) return fail_traced(kName, "E-Stop because of RWR7TX error", ERRMES);
  if (!part) return true;
  MQTRSS('t', work.DRWORK, "DWA", work.RWORK, p.counts, p.declared, target, p.first, w.maps(),
         ERRMES);
  return !failed(ERRMES);
}

// Integer coefficients are handled as two-dimensional, so only the first two of the seven sizes
// are passed on.
std::array<int, 2> two(const Sizes7& s) { return {s[0], s[1]}; }

bool integer_from_header_array(ReadWork& w, std::span<int> target, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  WorkArrays& work = work_arrays();
  if (p.rec.actp != 'S') {
    GETISC(p.unit, p.header, target, p.declared[0], p.declared[1], p.first[0], p.first[1],
           p.counts[0], p.counts[1], w.long_name, ERRMES);
    return !failed(ERRMES);
  }
  // The whole part must fit in IWORK before it is read: counts of 3 by 4 ask for 12 places. The
  // product is clamped because it may be too large for an int.
  INCPAR(clamp_to_int(real_shape::times(p.counts[0], p.counts[1])), work.DIWORK, "DIWA", ERRMES);
  if (failed(ERRMES)) return false;
  std::array<int, 2> found{};
  GETIVN(p.unit, p.header, work.IWORK, work.DIWORK, 1, found[0], found[1], w.long_name, ERRMES);
  // Only two sizes come back for an integer array, so two are compared.
  if (failed(ERRMES) || !sizes_agree(p.counts, found, 2, ERRMES)) return false;
  MQTISS('t', work.DIWORK, "DIWA", work.IWORK, two(p.counts), two(p.declared), target,
         two(p.first), w.maps(), ERRMES);
  return !failed(ERRMES);
}

bool integer_from_text(ReadWork& w, std::span<int> target, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  WorkArrays& work = work_arrays();
  const bool part = p.rec.actp == 'S';
  // Only an element list passes through IWORK; other reads go to the target and need no room
  // there.
  if (part) {
    INCPAR(clamp_to_int(real_shape::times(p.counts[0], p.counts[1])), work.DIWORK, "DIWA", ERRMES);
    if (failed(ERRMES)) return false;
  }
  std::string order = p.rec.TXOO;
  const Sizes7 sets = w.sets7();
  const Sizes7 chosen = w.chosen7();
  int ok = 1;
  // As in the real case, an element list is read as an array of its own from (1,1), and other
  // reads go into the declared array at first.
  RWI2TX('r', p.unit, order, p.rec.ndim, part ? std::span<int>(work.IWORK) : target,
         p.rec.separator, w.reclen(), part ? two(p.counts) : two(p.declared),
         part ? std::array<int, 2>{1, 1} : two(p.first), two(p.counts), w.pass.options.NEL, 1, p.rec.name,
         {sets[0], sets[1]}, {chosen[0], chosen[1]}, w.labels, w.pass.ECHO1, ok, 0, " ", " ",
         ERRMES);
  if (failed(ERRMES)) return false;
  if (ok == 0) return fail_traced(kName, "E-Stop because of RWI2TX error", ERRMES);
  if (!part) return true;
  MQTISS('t', work.DIWORK, "DIWA", work.IWORK, two(p.counts), two(p.declared), target,
         two(p.first), w.maps(), ERRMES);
  return !failed(ERRMES);
}

// Around a read at the terminal, prompts must reach the terminal even when
// the LOG takes the lines of a Command-file run.
struct LogAtTerminal {
  // The log setting found by begin, which end puts back; 'n' means there is nothing to switch or
  // restore.
  char saved = 'n';
  int unit = 0;
  bool begin(std::string& ERRMES) {
    VXLOG(saved, unit, ERRMES);
    int cmf = 0;
    char sti = 'n';
    int sti_unit = 0;
    // Each query runs only if the one before it succeeded, so the first error is the one reported.
    if (!failed(ERRMES)) VXCMDF(cmf, ERRMES);
    if (!failed(ERRMES)) VXSTI(sti, sti_unit, ERRMES);
    if (failed(ERRMES)) return false;
    // The log is switched only when one is active, a Command file is in use and sti is 'n';
    // otherwise the setting stays as it was.
    if (saved != 'n' && cmf == 1 && sti == 'n') VXSLOG(1, unit, 'b', ERRMES);
    return !failed(ERRMES);
  }
  bool end(std::string& ERRMES) const {
    // Runs even if begin did not switch, in which case it sets the same letter again.
    if (saved != 'n') VXSLOG(1, unit, saved, ERRMES);
    return !failed(ERRMES);
  }
};

bool bookkeeping(ReadWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  ReadLists& reads = w.t.reads;
  const int readno = p.rec.READNO;
  // READNO counts from 1 and indexes both lists below, so it is held against the length of each as
  // well as MMNRD.
  if (readno < 1 || readno > reads.MMNRD || readno > static_cast<int>(reads.letters.size()) ||
      readno > static_cast<int>(reads.long_names.size())) {
    return fail_internal(kName, "E-READNO out of range", ERRMES);
  }
  const std::size_t r = static_cast<std::size_t>(readno - 1);
  // A text read records how the values were laid out, as 'r', 'c' or 's'; a Header Array read
  // records the long name. The other list keeps its entry.
  if (p.form == 't') {
    const std::string order = p.rec.TXOO;
    if (order != "row" && order != "col" && order != "sso") {
      return fail_internal(kName, "E-Unexpected TXOO", ERRMES);
    }
    reads.letters[r] = order.substr(0, 1);
  } else {
    reads.long_names[r] = pad_text(w.long_name, 70);
  }
  return true;
}

// Keeps the values typed at the terminal in the preliminary pass for the later pass.
bool store_terminal_values(ReadWork& w, const ExecutorUnits& units, std::span<float> reals,
                           std::span<int> integers, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  // The read number serves as the header: read 7 is stored under "0007". bookkeeping has already
  // refused numbers below 1.
  const std::string header = zero_padded(p.rec.READNO, 4);
  const std::string long_name = "Read number " + header + " from terminal";
  WorkArrays& work = work_arrays();
  if (p.rec.cstp == 'r') {
    // A block can be written directly from the coefficient's place; scattered elements are first
    // gathered into RWORK.
    if (p.rec.actp != 'S') {
      PUT7R(units.terminal_store, header, reals, p.declared, p.first, p.counts, long_name,
            w.pass.record_limit, w.pass.ECHO1, ERRMES);
    } else {
      MQTRSS('f', work.DRWORK, "DWA", work.RWORK, p.counts, p.declared, reals, p.first, w.maps(),
             ERRMES);
      Sizes7 room = p.counts;
      // A part may be empty, but the array passed still needs a size of at least 1 in each
      // dimension: counts 0 by 4 give room 1 by 4, while the counts themselves still say 0.
      for (int& n : room) n = std::max(1, n);
      if (!failed(ERRMES)) {
        PUT7R(units.terminal_store, header, work.RWORK, room, ones(), p.counts, long_name,
              w.pass.record_limit, w.pass.ECHO1, ERRMES);
      }
    }
  } else if (p.rec.cstp == 'i') {
    // The part is gathered first, so a block that does not start at (1,1)
    // is stored as it was read.
    MQTISS('f', work.DIWORK, "DIWA", work.IWORK, two(p.counts), two(p.declared), integers,
           two(p.first), w.maps(), ERRMES);
    if (!failed(ERRMES)) {
      PUTIM(units.terminal_store, header, work.IWORK, std::max(1, p.counts[0]),
            std::max(1, p.counts[1]), p.counts[0], p.counts[1], long_name, ERRMES);
    }
  } else {
    return true;
  }
  if (failed(ERRMES)) return false;
  // Noted only once the values are written, so a failed store is not taken for a stored read.
  execution_state().stored_terminal_reads.insert(p.rec.READNO);
  return true;
}

// Values kept between passes come from the further pool instead of a file.
bool read_kept_values(ReadWork& w, std::span<float> target, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  UpdatePool& kept = update_pool();
  // The position counts from 1, so position 1 is the start of the pool.
  if (p.update_position < 1 || p.update_position > kept.DUCMEM) {
    return fail_internal(kName, "E-Update position out of range", ERRMES);
  }
  std::span<float> from = std::span<float>(kept.UCMEM).subspan(
      static_cast<std::size_t>(p.update_position - 1));
  WorkArrays& work = work_arrays();
  // The kept copy has the same declared shape as the coefficient, so the same maps serve to gather
  // the part and to scatter it. Elements outside the part keep their values in the target.
  MQTRSS('f', work.DRWORK, "DWA", work.RWORK, p.counts, p.declared, from, p.first, w.maps(),
         ERRMES);
  if (!failed(ERRMES)) {
    MQTRSS('t', work.DRWORK, "DWA", work.RWORK, p.counts, p.declared, target, p.first, w.maps(),
           ERRMES);
  }
  return !failed(ERRMES);
}

bool read_into(ReadWork& w, std::span<float> reals, std::span<int> integers,
               std::string& ERRMES) {
  const StatementPlan& plan = w.plan;
  // The caller supplies the span that matches the value type. Any type other than 'r' is taken as
  // integer here, so other types must be turned away beforehand, as execute_read does.
  if (plan.rec.cstp == 'r') {
    return plan.form == 'h' ? real_from_header_array(w, reals, ERRMES)
                            : real_from_text(w, reals, ERRMES);
  }
  return plan.form == 'h' ? integer_from_header_array(w, integers, ERRMES)
                          : integer_from_text(w, integers, ERRMES);
}

// A real coefficient kept on the coefficient work file passes through the
// work store: a part is read over the coefficient's current values (or over
// zeros in the first pass when the statement asks for that), and the whole
// array goes back to its record.
bool read_work_file_coefficient(const ExecutorPass& pass, const ExecutorUnits& units,
                                ExecutorTables& t, StatementPlan& plan, std::string& ERRMES) {
  CoefficientWorkStore& store = coefficient_work_store();
  // The store has to hold the whole declared array even when only a part is read, because the
  // record is fetched and written back whole.
  if (store.DRCOW < plan.size) {
    if (!is_word(pass.caller, "fx")) return fail_internal(kName, "E-DRCOW error", ERRMES);
    INCPAR(clamp_to_int(plan.size), store.DRCOW, "DRCOW", ERRMES);
    return !failed(ERRMES);
  }
  std::span<float> buffer = std::span<float>(store.RCOW).first(static_cast<std::size_t>(store.DRCOW));
  // A whole read replaces every element, so the current values need not be fetched. For a part
  // they must be, or the write-back would put leftovers of the store into the elements that were
  // not read.
  if (plan.rec.actp != 's') {
    if (pass.pass == 1 && plan.rec.zero_first != 0) {
      std::fill(buffer.begin(), buffer.end(), 0.0f);
    } else {
      R7RDC(units.work_file, plan.CSPOS, plan.declared, buffer, ones(), plan.declared, ERRMES);
      if (failed(ERRMES)) return false;
    }
  }
  ReadWork w(pass, t, plan);
  if (!read_into(w, buffer, {}, ERRMES) || !bookkeeping(w, ERRMES)) return false;
  // Reached only after both the read and its bookkeeping succeeded, so a failed read leaves the
  // record on the work file as it was.
  WR7RM(units.work_file, "dir", " ", plan.CSPOS, plan.declared, buffer, ones(), plan.declared,
        pass.direct_record_limit, ERRMES);
  return !failed(ERRMES);
}

}  // namespace

bool execute_read(const ExecutorPass& pass, const ExecutorUnits& units, ExecutorTables& t,
                  StatementPlan& plan, std::string& ERRMES) {
  const char cstp = plan.rec.cstp;
  // Other types have nothing to read here, which counts as success.
  if (cstp != 'r' && cstp != 'i') return true;
  // Decided before the pools are touched: for these coefficients CSPOS says where the record is on
  // the work file, not a place in a pool.
  if (plan.rec.work_file != 0) return read_work_file_coefficient(pass, units, t, plan, ERRMES);
  CoefficientPools& pools = coefficient_pools();
  // In the pools CSPOS counts from 1, so a coefficient at position 1 has offset 0.
  const std::size_t at = static_cast<std::size_t>(plan.CSPOS - 1);
  // Only the span of the coefficient's own type is set; the other stays empty.
  std::span<float> reals = cstp == 'r' ? std::span<float>(pools.RCMEM).subspan(at)
                                       : std::span<float>();
  std::span<int> integers = cstp == 'i' ? std::span<int>(pools.ICMEM).subspan(at)
                                        : std::span<int>();
  ReadWork w(pass, t, plan);
  // All four conditions must hold for the kept values to be used. No file is then read, and the
  // bookkeeping and the terminal store are passed over.
  if (plan.rec.kept == 'y' && pass.first_step == 0 && pass_control().PRELIM == 0 &&
      pass.statement_flag == 0) {
    // The pool of kept values holds reals only.
    if (cstp != 'r') return fail_internal(kName, "E-Unexpected CSTP", ERRMES);
    return read_kept_values(w, reals, ERRMES);
  }
  LogAtTerminal log;
  // Unit 0 with the text form stands for the terminal.
  const bool at_terminal = plan.form == 't' && plan.unit == 0;
  if (at_terminal && !log.begin(ERRMES)) return false;
  if (!read_into(w, reals, integers, ERRMES) || !bookkeeping(w, ERRMES)) return false;
  if (at_terminal && !log.end(ERRMES)) return false;
  // By now the values are in the coefficient's place, and the store copies them from there.
  if (pass_control().PRELIM != 0 && plan.from_terminal) {
    return store_terminal_values(w, units, reals, integers, ERRMES);
  }
  return true;
}
