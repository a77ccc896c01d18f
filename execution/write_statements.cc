// The WRITE and DISPLAY half of the executor: the file and unit of a write
// and its switch, the progress line, the long name of a Header Array write,
// and the values of a real or integer coefficient (whole, by single
// elements or over subsets), the elements of one set or of all sets, or a
// set mapping, written to a Header Array file, a text file (also in GAMS
// form) or the terminal, or laid out as a display.
#include <algorithm>
#include <array>
#include <vector>

#include "execution/array_section_copy.h"
#include "execution/execution_state.h"
#include "execution/executor_parts.h"
#include "execution/set_and_gams_writers.h"
#include "execution/write_long_names.h"
#include "files/character_matrix_put.h"
#include "files/check_on_read.h"
#include "files/real_array_put.h"
#include "logical_files/file_switch.h"
#include "modules/coefficient_pools.h"
#include "modules/storage_allocation.h"
#include "modules/work_arrays.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/array_text_entry.h"
#include "textfiles/display_driver.h"
#include "textfiles/string_and_mapping_writers.h"

namespace {

const std::string kName = "MQSCRS";

bool failed(std::string& ERRMES) { return error_passed_on(kName, ERRMES); }

// Start positions for values already gathered into a work array, where the block begins at the
// first element whatever its place in the coefficient was.
Sizes7 ones() { return {1, 1, 1, 1, 1, 1, 1}; }
// Integer coefficients are handled with two dimensions, so sizes for arguments 3 to 7 are dropped
// here.
std::array<int, 2> two(const Sizes7& s) { return {s[0], s[1]}; }

// File and slot both count from 1, and the slots of a file lie MMNFL entries apart: with MMNFL 50,
// file 3 in slot 2 is entry 2 + 50 = 52.
std::size_t slot_index(int file, int slot, int MMNFL) {
  return static_cast<std::size_t>(file - 1) + static_cast<std::size_t>(slot - 1) * MMNFL;
}

// Everything one write works with.
struct WriteWork {
  const ExecutorPass& pass;
  ExecutorTables& t;
  StatementPlan& plan;
  SetLabels labels;
  std::string long_name = std::string(70, ' ');
  // Both views are empty until locate_values points one of them at the values. They do not own the
  // storage, so the pool or buffer behind them must not be resized while the write is under way.
  std::span<float> reals;
  std::span<int> ints;

  WriteWork(const ExecutorPass& p, ExecutorTables& tables, StatementPlan& pl)
      : pass(p), t(tables), plan(pl), labels(set_labels_of(tables)) {}
  const IoStatement& rec() const { return plan.rec; }
  Sizes7 sets7() const { return part_sets_of(plan.rec); }
  Sizes7 chosen7() const { return chosen_of(plan.rec); }
  SectionMaps maps() const { return section_maps_of(plan, t); }
  int reclen() const { return text_record_length(plan, t); }
  // The form is tested as well as the file's own letter, because prepare_write turns an
  // update-mode write to a GAMS file into a Header Array write.
  bool gams() const { return plan.rec.file_form == 'g' && plan.form == 't'; }
  // Capital S marks a part taken over subsets, whose values must be gathered first. A part chosen
  // by single elements is not counted here: its start positions and counts describe it within the
  // full array.
  bool part() const { return plan.rec.actp == 'S'; }
  // The orientation of a text write: the run's terminal orientation for
  // the terminal (logical file -1), else the statement's.
  std::string order() const {
    return plan.rec.logical_file == -1 && plan.rec.UPDMOD == 0 ? pad_text(pass.options.terminal_order, 3)
                                                               : plan.rec.TXOO;
  }
};

// The values gathered into RWORK (or IWORK) for a part over subsets.
bool gather_reals(WriteWork& w, std::string& ERRMES) {
  // Takes plan.counts values from the full array, starting at plan.first and following the subset
  // maps. The result stays in the shared RWORK, so it has to be written before another gather
  // overwrites it.
  WorkArrays& work = work_arrays();
  MQTRSS('f', work.DRWORK, "DWA", work.RWORK, w.plan.counts, w.plan.declared, w.reals, w.plan.first,
         w.maps(), ERRMES);
  return !failed(ERRMES);
}

bool gather_integers(WriteWork& w, std::string& ERRMES) {
  WorkArrays& work = work_arrays();
  MQTISS('f', work.DIWORK, "DIWA", work.IWORK, two(w.plan.counts), two(w.plan.declared), w.ints,
         two(w.plan.first), w.maps(), ERRMES);
  return !failed(ERRMES);
}

// Turns counts into array extents of at least 1: counts 3, 0, 1 give 3, 1, 1. The true counts are
// passed on separately, so an empty part is still written as empty.
Sizes7 room_of(const Sizes7& counts) {
  Sizes7 room = counts;
  for (int& n : room) n = std::max(1, n);
  return room;
}

bool real_to_header_array(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  const ModelTables& m = w.t.tables;
  // The labelling: per argument its part set, its status ('e' for a
  // chosen element) and where its names start in the element table.
  std::vector<std::string> names(7, std::string(12, ' '));
  std::vector<std::string> status(7, "u");
  std::vector<int> elnums(7, 0);
  std::vector<int> elad(7, 0);
  // Arguments past ndim keep the defaults above: a blank name, status u and zeros.
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    const std::size_t set = static_cast<std::size_t>(s.part_sets[d] - 1);
    names[d] = m.STNM[set];
    status[d] = s.chosen[d] > 0 ? "e" : m.STELST[set];
    elnums[d] = std::max(s.chosen[d], 0);
    // With names starting at 21 in the element table, chosen element 4 gives 21 + 4 - 1 = 24; with
    // no choice the maximum gives 1 and the address stays 21, the set's first name.
    elad[d] = m.ELAD[set] + std::max(s.chosen[d], 1) - 1;
  }
  const ElementTable& e = w.t.elements;
  WorkArrays& work = work_arrays();
  if (w.part() && !gather_reals(w, ERRMES)) return false;
  std::span<const float> values = w.part() ? std::span<const float>(work.RWORK) : w.reals;
  // Values, extents and starts must change together: the gathered block goes with its own extents
  // and starts of 1, the full array with its declared extents and the plan's first positions.
  PUT7RE(p.unit, p.header, values, w.part() ? room_of(p.counts) : p.declared,
         w.part() ? ones() : p.first, p.counts, 1, 1, s.ndim, s.name, 1, 7, names, status, elnums,
         elad, e.MMEL, e.STEL, w.long_name, w.pass.record_limit, w.pass.ECHO1, ERRMES);
  return !failed(ERRMES);
}

// Heads a text write with lines naming the coefficient and its part. GAMS output gets none, and
// that counts as success.
bool comment_lines(WriteWork& w, std::string& ERRMES) {
  if (w.gams()) return true;
  const StatementPlan& p = w.plan;
  MQHWCT(p.unit, p.rec.name, p.rec.ndim, p.first, p.counts, w.sets7(), w.chosen7(), w.labels,
         ERRMES);
  return !failed(ERRMES);
}

// Handles a routine that reports failure through its ok word alone. Callers test ERRMES first, so
// a message already set is not replaced, and a nonzero ok skips fail_traced altogether.
bool stopped(int ok, const char* text, std::string& ERRMES) {
  return ok == 0 && !fail_traced(kName, text, ERRMES);
}

bool real_to_text(WriteWork& w, std::string& ERRMES) {
  StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  // A whole coefficient in GAMS form has its own writer. A GAMS part over subsets falls through to
  // the general text writer below, without the comment lines.
  if (w.gams() && !w.part()) {
    std::vector<std::string> written(1, "n");
    MQWRIG(p.unit, 'r', s.ndim, p.declared, w.reals, {}, s.name, w.sets7(), w.labels,
           w.t.tables.SSZ, w.pass.ECHO1, 0, 1, written, 1, std::string(70, ' '), ERRMES);
    return !failed(ERRMES);
  }
  if (s.coefficient > 0 && !comment_lines(w, ERRMES)) return false;
  if (w.part() && !gather_reals(w, ERRMES)) return false;
  WorkArrays& work = work_arrays();
  std::string order = w.order();
  Sizes7 counts = p.counts;
  int ok = 1;
  // The letter v goes with values already gathered into RWORK, so the array argument is then empty
  // and the starts are 1; the letter a has the routine take the values from the full array.
  RWR7TX('w', p.unit, w.part() ? 'v' : 'a', 1, 0, s.ndim, w.part() ? p.counts : p.declared,
         w.part() ? std::span<float>() : w.reals, w.part() ? ones() : p.first, work.DRWORK, "DWA",
         work.RWORK, 1, counts, order, s.separator, 0, w.reclen(), w.pass.options.NEL, 1, s.name, w.sets7(),
         w.chosen7(), w.labels, w.pass.ECHO1, ok, 0, " ", " ", ERRMES);
  return !failed(ERRMES) && !stopped(ok, "E-Stop because of RWR7TX error", ERRMES);
}

// Also writes a mapping held as integers, which comes here from write_mapping with its values
// already located in the integer pool.
bool integer_to_header_array(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  WorkArrays& work = work_arrays();
  if (w.part()) {
    if (!gather_integers(w, ERRMES)) return false;
    // The extents are raised to at least 1 for an empty part, while the counts after them may be
    // 0.
    PUTIM(p.unit, p.header, work.IWORK, std::max(1, p.counts[0]), std::max(1, p.counts[1]),
          p.counts[0], p.counts[1], w.long_name, ERRMES);
  } else {
    // The block from the first positions: a part chosen by single elements
    // writes the chosen values, not those at the start of the array.
    PUTIS(p.unit, p.header, w.ints, p.declared[0], p.declared[1], p.first[0], p.first[1],
          p.counts[0], p.counts[1], w.long_name, ERRMES);
  }
  return !failed(ERRMES);
}

bool integer_to_text(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  if (w.gams() && !w.part()) {
    std::vector<std::string> written(1, "n");
    MQWRIG(p.unit, 'i', s.ndim, p.declared, {}, w.ints, s.name, w.sets7(), w.labels, w.t.tables.SSZ,
           w.pass.ECHO1, 0, 1, written, 1, std::string(70, ' '), ERRMES);
    return !failed(ERRMES);
  }
  if (s.coefficient > 0 && !comment_lines(w, ERRMES)) return false;
  if (w.part() && !gather_integers(w, ERRMES)) return false;
  WorkArrays& work = work_arrays();
  std::string order = w.order();
  const Sizes7 sets = w.sets7();
  const Sizes7 chosen = w.chosen7();
  int ok = 1;
  // Unlike the real writer, this one gets a gathered part as its array argument, so extents,
  // starts and values all switch to IWORK together.
  RWI2TX('w', p.unit, order, s.ndim, w.part() ? std::span<int>(work.IWORK) : w.ints, s.separator,
         w.reclen(), w.part() ? two(room_of(p.counts)) : two(p.declared),
         w.part() ? std::array<int, 2>{1, 1} : two(p.first), two(p.counts), w.pass.options.NEL, 1, s.name,
         {sets[0], sets[1]}, {chosen[0], chosen[1]}, w.labels, w.pass.ECHO1, ok, 0, " ", " ",
         ERRMES);
  return !failed(ERRMES) && !stopped(ok, "E-Stop because of RWI2TX error", ERRMES);
}

// A mapping held as element positions of the to-set, written as element
// names. Every value is checked before anything is written.
bool mapping_as_names(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  const ModelTables& m = w.t.tables;
  const int count = m.SSZ[static_cast<std::size_t>(s.from_set - 1)];
  const int to_size = m.SSZ[static_cast<std::size_t>(s.to_set - 1)];
  const int first = m.ELAD[static_cast<std::size_t>(s.to_set - 1)];
  // Compared in 64 bits before the loops below, which read one value for each element of the
  // from-set.
  if (static_cast<std::int64_t>(count) > static_cast<std::int64_t>(w.ints.size())) {
    return fail_internal(kName, "E-Mapping larger than its coefficient", ERRMES);
  }
  for (int k = 0; k < count; ++k) {
    const int v = w.ints[static_cast<std::size_t>(k)];
    // A value must lie within the to-set and its name within the element table. With names
    // starting at 11 and a to-set of 5, value 3 points at position 13; values 0 and 6 are refused.
    if (v >= 1 && v <= to_size && first + v - 1 <= w.t.elements.MMEL) continue;
    VXTOG('t', 0, "\\n \\%\\% Value %i of mapping '%t' is not an element number of set '%t'.",
          "\\x", "\\x", s.mapping_name, m.STNM[static_cast<std::size_t>(s.to_set - 1)], " ", v, 0,
          0.0f, 0.0f, ERRMES);
    return fail_after_print(kName, "E-Mapping value out of range", ERRMES);
  }
  std::vector<std::string> names;
  // At least one name is allocated, so an empty from-set still has an array to pass on; the count
  // given to PUTCV is then 0.
  if (const int status = create_array(names, std::max(count, 1), std::string(12, ' '));
      status != 0) {
    VXAERR(status, ERRMES);
    PERETM(kName, ERRMES);
    return false;
  }
  for (int k = 0; k < count; ++k) {
    // Both the start and the value count from 1, hence the 2 taken off: start 11 and value 3 give
    // index 12, the thirteenth name.
    names[static_cast<std::size_t>(k)] =
        w.t.elements
            .STEL[static_cast<std::size_t>(first + w.ints[static_cast<std::size_t>(k)] - 2)];
  }
  PUTCV(p.unit, p.header, names, std::max(count, 1), 1, count, 12, w.long_name, ERRMES);
  if (failed(ERRMES)) return false;
  free_array(names);
  return true;
}

bool write_mapping(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  const ModelTables& m = w.t.tables;
  // Checked before either output form, since the set numbers are used as table indexes further on.
  if (s.from_set < 1 || s.from_set > m.NUMST || s.to_set < 1 || s.to_set > m.NUMST) {
    return fail_internal(kName, "E-Mapping set out of range", ERRMES);
  }
  // The text form writes names or numbers through one routine; the Header Array form needs a
  // different writer for each.
  if (p.form == 't') {
    WRMPTX(s.mapping_form == 'c' ? 'c' : 'i', p.unit, s.mapping_name,
           static_cast<int>(w.ints.size()), w.ints, 0, s.from_set, s.to_set, m.SSZ, w.labels,
           ERRMES);
    return !failed(ERRMES);
  }
  if (s.mapping_form == 'c') return mapping_as_names(w, ERRMES);
  return integer_to_header_array(w, ERRMES);
}

bool write_set(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  const ModelTables& m = w.t.tables;
  // A set is carried in the coefficient word as a negative number: -5 means set 5. Being below
  // zero also guarantees the lower bound, so just the upper one is tested next.
  if (s.igtype != "wr" || s.coefficient >= 0) {
    return fail_internal(kName, "E-Unexpected when CSTP=s", ERRMES);
  }
  const int set = -s.coefficient;
  if (set > m.NUMST) return fail_internal(kName, "E-Unexpected when CSTP=s", ERRMES);
  const std::string& set_name = m.STNM[static_cast<std::size_t>(set - 1)];
  // settle_long_name leaves sets alone, because their coefficient word is not positive, so the
  // default name is made here: the word Set, the set's name and its label.
  if (p.form == 'h' && s.default_long_name) {
    w.long_name = pad_letters("Set " + std::string(trim_right(set_name)) + " " +
                                  m.STLB[static_cast<std::size_t>(set - 1)],
                              70);
  }
  if (p.form == 't' && !w.gams()) {
    VXTOG('u', p.unit, "\\n! Elements of the set '%t'", "\\n! -------------------------\\n", "\\x",
          set_name, " ", " ", 0, 0, 0.0f, 0.0f, ERRMES);
    if (failed(ERRMES)) return false;
  }
  // plan.form is t for plain text and GAMS alike, so the file's own letter is passed on to tell
  // them apart.
  MQWSE(p.form == 'h' ? 'h' : s.file_form, p.unit, set, w.labels, m.SSZ, p.header, w.long_name,
        ERRMES);
  return !failed(ERRMES);
}

// Accepts Header Array output alone; the labels and headers of the sets come from the model
// tables, not from the statement.
bool write_all_sets(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const ModelTables& m = w.t.tables;
  if (p.rec.igtype != "wr" || p.form != 'h' || p.rec.coefficient >= 0) {
    return fail_internal(kName, "E-Problem when CSTP=S", ERRMES);
  }
  MQWASE('h', p.unit, 0, m.NUMST, w.labels, m.SSZ, m.STLB, m.STELHD, ERRMES);
  return !failed(ERRMES);
}

bool display(WriteWork& w, const ExecutorUnits& units, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  // Nothing is laid out for types other than real and integer, and this is not an error.
  if (s.cstp != 'r' && s.cstp != 'i') return true;
  WorkArrays& work = work_arrays();
  DisplayArray array{s.cstp, w.reals, w.ints, p.declared};
  DisplayPart part{s.name, s.ndim, p.first, p.counts, w.sets7(), w.chosen7()};
  DisplayWork room{1, work.DRWORK, "DWA", work.RWORK, work.DIWORK, "DIWA", work.IWORK};
  // Array, starts and work flag are switched together: RWORK or IWORK now holds the values to
  // show, so usewk is set to 0.
  if (w.part()) {
    // The part is laid out from the work array it was gathered into.
    if (s.cstp == 'r' ? !gather_reals(w, ERRMES) : !gather_integers(w, ERRMES)) return false;
    array = DisplayArray{s.cstp, work.RWORK, work.IWORK, room_of(p.counts)};
    part.starts = ones();
    room.usewk = 0;
  }
  Sizes7 full = ones();
  Sizes7 argset{};
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    // These are the coefficient's declared argument sets, not the part sets already in the display
    // part, so full gives the sizes of the whole array. Places past ndim keep size 1.
    argset[d] = s.argument_sets[d];
    full[d] = w.t.tables.SSZ[static_cast<std::size_t>(argset[d] - 1)];
  }
  DisplaySettings settings = w.pass.options.display;
  ExecutionState& state = execution_state();
  const std::vector<std::string> label(1, s.display_label);
  // Page and line are passed from the execution state, which outlasts this call, so their values
  // are there for the next display.
  MQDSP("mq", units.display, array, part, full, argset, w.labels, 1, label, settings,
        state.display_page, state.display_line, room, ERRMES);
  return !failed(ERRMES);
}

// Where the values written come from: the pools at CSPOS, the work-file
// buffer loaded from record CSPOS, or the kept values of an update-mode write.
bool locate_values(WriteWork& w, const ExecutorUnits& units, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  // Even an update-mode write with kept values falls through to the work file or the pools when
  // statement_flag is nonzero.
  const bool from_kept = s.UPDMOD != 0 && s.kept == 'y' && w.pass.statement_flag == 0;
  if (from_kept) {
    UpdatePool& kept = update_pool();
    // Positions count from 1, so position 1 is the first kept value and DUCMEM the last allowed.
    // Kept values are real: the integer view is not set on this path.
    if (p.update_position < 1 || p.update_position > kept.DUCMEM) {
      return fail_internal(kName, "E-Update position out of range", ERRMES);
    }
    w.reals = std::span<float>(kept.UCMEM).subspan(static_cast<std::size_t>(p.update_position - 1));
    return true;
  }
  if (s.work_file != 0 && s.cstp == 'r') {
    CoefficientWorkStore& store = coefficient_work_store();
    // The buffer has to hold the complete array. When it is too small, caller fx goes to INCPAR
    // with the size needed, and other callers get an internal error.
    if (store.DRCOW < p.size) {
      if (!is_word(w.pass.caller, "fx")) return fail_internal(kName, "E-DRCOW error", ERRMES);
      INCPAR(clamp_to_int(p.size), store.DRCOW, "DRCOW", ERRMES);
      return !failed(ERRMES);
    }
    w.reals = std::span<float>(store.RCOW).first(static_cast<std::size_t>(store.DRCOW));
    // The complete declared array is loaded even for a partial write, so the plan's first
    // positions and counts apply to the buffer just as they do to the pool.
    R7RDC(units.work_file, p.CSPOS, p.declared, w.reals, ones(), p.declared, ERRMES);
    return !failed(ERRMES);
  }
  CoefficientPools& pools = coefficient_pools();
  // CSPOS counts from 1: position 1 is offset 0. The views run on to the end of the pool, so the
  // pool's size and not the coefficient's limits them.
  const std::size_t at = static_cast<std::size_t>(p.CSPOS - 1);
  if (s.cstp == 'r') w.reals = std::span<float>(pools.RCMEM).subspan(at);
  // A mapping takes its values from the integer pool whatever cstp says.
  if (s.cstp == 'i' || s.mapping) w.ints = std::span<int>(pools.ICMEM).subspan(at);
  return true;
}

// The long name of a Header Array write: the statement's, a default, or for
// an update-mode write the one found when the data was read.
bool settle_long_name(WriteWork& w, std::string& ERRMES) {
  const StatementPlan& p = w.plan;
  const IoStatement& s = p.rec;
  w.long_name = s.long_name;
  if (s.UPDMOD != 0) {
    // With timing f the statement's own long name, set above, is kept.
    if (s.read_timing == 'f') return true;
    const ReadLists& reads = w.t.reads;
    // READNO is held to both the declared limit and the list's real length, since the list may be
    // shorter.
    if (s.READNO < 1 || s.READNO > reads.MMNRD ||
        s.READNO > static_cast<int>(reads.long_names.size())) {
      return fail_internal(kName, "E-READNO out of range", ERRMES);
    }
    w.long_name = pad_text(reads.long_names[static_cast<std::size_t>(s.READNO - 1)], 70);
    return true;
  }
  // Sets and statements that give a long name stop here; a mapping with a positive coefficient
  // word goes on and gets its default name.
  if (p.form != 'h' || s.coefficient <= 0 || !s.default_long_name) return true;
  return default_long_name(s, w.t, w.long_name, ERRMES);
}

}  // namespace

// Settles form, file and unit in the plan and opens the file if needed, so it must run before
// execute_write. A skipped statement returns true with proceed false; a return of false means an
// error.
bool prepare_write(const ExecutorPass& pass, DataFileWords& files,
                   ExecutorTables& t, StatementPlan& plan, bool& proceed, std::string& ERRMES) {
  const IoStatement& s = plan.rec;
  const ModelTables& m = t.tables;
  proceed = true;
  // Displays have their own unit, so the plan's form, file and unit are left untouched and no file
  // is switched.
  if (s.igtype == "ds") {
    if (pass.ECHO1 != 0) VXTO1("Displaying '%t'", s.name, 0, ERRMES);
    return !failed(ERRMES);
  }
  plan.form = s.file_form == 'h' ? 'h' : 't';
  plan.header = s.header;
  plan.file = s.logical_file;
  int slot = files.WRFSNO;
  // An update-mode write to a text file is redirected to the file numbered just after the NUMFL
  // known ones, as a Header Array. With NUMFL 12 the statement must name file 13. Slot 2 becomes
  // slot 5 on this path.
  if (s.UPDMOD != 0 && plan.form == 't') {
    if (s.new_file != t.NUMFL + 1) return fail_internal(kName, "E-Unexpected NWFLNO", ERRMES);
    plan.form = 'h';
    plan.file = s.new_file;
    if (files.WRFSNO == 2) slot = 5;
  }
  if (plan.file != -1 && (plan.file < 1 || plan.file > m.MMNFL)) {
    return fail_internal(kName, "E-Logical file out of range", ERRMES);
  }
  // Unit 0 stands for the terminal. A text write lands there when its file is -1 or has a blank
  // name in slot 1; -1 is tested first because it cannot index the name table.
  plan.unit = files.WRUN;
  if (plan.form == 't' && s.UPDMOD == 0 &&
      (plan.file == -1 || is_blank(m.AFN[slot_index(plan.file, 1, m.MMNFL)]))) {
    plan.unit = 0;
  }
  // Outside the first step only writes to the terminal are made; an
  // update-mode write whose data is not updated is skipped in the last pass.
  if (s.UPDMOD == 0 && !(pass.step == 1 && pass.first_step != 0) && plan.unit != 0) {
    proceed = false;
    return true;
  }
  // The skip needs both the last pass and the last subinterval: pass 3 of 3 in subinterval 1 of 2
  // still writes.
  if (s.UPDMOD != 0 && s.read_timing == 'n' && pass.update_control == 0 &&
      pass.pass == pass.passes && pass.subinterval == pass.subintervals) {
    proceed = false;
    return true;
  }
  // Consecutive writes to one file need no switch, and terminal writes leave the open file as it
  // is.
  if (plan.file > 0 && plan.unit != 0 && plan.file != files.LFNOWR) {
    const int reclen = plan.form == 't' ? m.FLRLS[static_cast<std::size_t>(plan.file - 1)] : 0;
    if (reclen >= 1) slot = files.WRFSNO;
    MQCFN(m.MMNFL, m.AFN, plan.file, slot, ERRMES);
    if (failed(ERRMES)) return false;
    // LFFOWR still holds the form of the file open until now during this call. It takes the new
    // form after the switch has succeeded, so a failure leaves the old form in place.
    MQCOFL(m.AFN[slot_index(plan.file, slot, m.MMNFL)], files.WRUN, files.LFNOWR,
           std::string(1, files.LFFOWR), 'w',
           plan.form, plan.file, slot, m.MMNFL, t.tables.AFS, std::max(reclen, 0), ERRMES);
    if (failed(ERRMES)) return false;
    files.LFFOWR = plan.form;
  }
  // Update-mode writes print no progress line here, and neither does a write of all sets.
  if (pass.ECHO1 != 0 && s.UPDMOD == 0) {
    if (s.coefficient >= 1) {
      VXTO1("Writing '%t'", s.name, 0, ERRMES);
    } else if (s.cstp == 's') {
      VXTO1("Writing elements of set '%t'", s.name, 0, ERRMES);
    }
  }
  return !failed(ERRMES);
}

bool execute_write(const ExecutorPass& pass, const ExecutorUnits& units, ExecutorTables& t,
                   StatementPlan& plan, std::string& ERRMES) {
  WriteWork w(pass, t, plan);
  const IoStatement& s = plan.rec;
  // Values come first because the writers and the display read them through the views set here.
  // Set writes use the tables instead and leave the views unread.
  if (!locate_values(w, units, ERRMES)) return false;
  if (s.igtype == "ds") return display(w, units, ERRMES);
  // Displays have already returned. The plan's form is tested rather than the file's, so
  // redirected update-mode writes get a long name too.
  if (plan.form == 'h' && !settle_long_name(w, ERRMES)) return false;
  // Tested ahead of the type switch, which would otherwise write a mapping of type i as an
  // ordinary integer coefficient.
  if (s.mapping) return write_mapping(w, ERRMES);
  switch (s.cstp) {
    case 'r':
      return plan.form == 'h' ? real_to_header_array(w, ERRMES) : real_to_text(w, ERRMES);
    case 'i':
      return plan.form == 'h' ? integer_to_header_array(w, ERRMES) : integer_to_text(w, ERRMES);
    case 's':
      return write_set(w, ERRMES);
    case 'S':
      return write_all_sets(w, ERRMES);
    // Other types write nothing and count as carried out.
    default:
      return true;
  }
}
