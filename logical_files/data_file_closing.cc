// The closing of the data files. In a simulating run the end of a pass or of
// a subinterval also deletes the intermediate versions (slots 3 to 9) that
// are no longer needed, and the end of the last subinterval of an automatic-
// accuracy run cuts the final updated file (slot 2) back to its updated part.
#include "logical_files/data_file_closing.h"

#include "run/story/file_ledger.h"
#include "run/units/file_name_echo.h"
#include "files/sequential_open.h"
#include "logical_files/header_array_finisher.h"
#include "logical_files/file_switch.h"
#include "logical_files/run_file_state.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

char letter(const ModelTables& t, int i, int j) {
  const std::string& s = t.AFS[file_slot(t.MMNFL, i, j)];
  return s.empty() ? ' ' : s[0];
}

void set_letter(ModelTables& t, int i, int j, char c) {
  t.AFS[file_slot(t.MMNFL, i, j)] = std::string(1, c);
}

bool is_type(const ModelTables& t, int i, const char* type) {
  return same_text(t.FLTYP[static_cast<std::size_t>(i - 1)], type);
}

// Whether row I keeps the version slots of a simulation: rows of logical
// files count only when their data are updated, or when they only receive
// updated values.
bool has_versions(const ModelTables& t, int numfl, int i) {
  if (i > numfl) return true;
  return t.FLUDST[static_cast<std::size_t>(i - 1)] == "y" || is_type(t, i, "wuv");
}

// Whether NAME is a new data file held (RunFiles::outputs_held).
bool held_output(const std::string& name) {
  for (const RunFiles::HeldOutput& h : run_files().outputs_held) {
    if (h.name == trim_right(name)) return true;
  }
  return false;
}

// The "possibly incomplete" line for the file open on UNIT.
void say_retained(int unit) {
  std::string own(70, ' ');
  VXIEFN(0, unit, kRetainedLabel, own);
}

// The slot whose version phase PHASE deals with: the slot read in phases 'u'
// and 'c'; in phase 'e' the one the next subinterval reads (the final updated
// file after the last), or with the reuse flag the one this subinterval read.
int slot_to_deal_with(char phase, const DataFileWords& w, const ClosingSwitches& sw) {
  if (phase != 'e') return w.RDFSNO;
  const bool even = sw.subinterval % 2 == 0;
  if (sw.reuse != 0) return even ? 8 : 9;
  if (sw.subinterval == sw.subintervals) return 2;
  return even ? 9 : 8;
}

// Cuts the final updated file open on UNIT back to before its first record
// that begins with HEADER (letter case ignored), records with four blank
// leading characters passed over, and closes it "keep".
void cut_final_updated_file(int unit, int row, const std::string& header, std::string& ERRMES) {
  VXREW(unit, ERRMES);
  if (error_passed_on("MQCDF", ERRMES)) return;
  for (;;) {
    std::string lead;
    const int status = unit_read_prefix(unit, 4, lead);
    if (status == kIoEnd) {
      VXEOFE(unit, ERRMES);
    } else if (status != kIoOk && status != kIoShortRecord) {
      VXRERR(unit, status, ERRMES);
    }
    if (error_passed_on("MQCDF", ERRMES)) return;
    lead.resize(4, ' ');
    if (is_blank(lead) || !same_text(lead, header)) continue;
    VXBSP(unit, 1, ERRMES);
    if (!is_error(ERRMES)) VXWNDF(unit, ERRMES);
    if (!is_error(ERRMES)) CLSEQ(unit, "keep", ERRMES);
    if (!is_error(ERRMES)) {
      VXTO1("[MQCDF. Repositioned final updated file number %i.]", " ", row, ERRMES);
    }
    error_passed_on("MQCDF", ERRMES);
    return;
  }
}

// Deletes the version in SLOT of row I, or, at the end of the last
// subinterval, cuts the final updated file back.
void deal_with_version(char phase, ModelTables& t, int numfl, int i, int slot,
                       const DataFileWords& w, const ClosingSwitches& sw, std::string& ERRMES) {
  const std::string& name = t.AFN[file_slot(t.MMNFL, i, slot)];
  if (i == numfl + 1 && slot == 2 && is_blank(name)) return;
  MQCFN(t.MMNFL, t.AFN, i, slot, ERRMES);
  if (error_passed_on("MQCDF", ERRMES)) return;
  int opened = 0;
  int reclen = 0;
  OPSEQ(w.WRUN, std::string(trim_right(name)), "wro", "unformatted", 0, reclen, opened, ERRMES);
  if (error_passed_on("MQCDF", ERRMES)) return;
  if (opened == 0) {
    fail_traced("MQCDF", "E-Unable to open file", ERRMES);
    return;
  }
  if (phase == 'e' && sw.automatic_accuracy != 0 && slot == 2 && sw.reuse == 0 && i <= numfl) {
    cut_final_updated_file(w.WRUN, i, t.FLUDH1[static_cast<std::size_t>(i - 1)], ERRMES);
    return;
  }
  CLSEQ(w.WRUN, "delete", ERRMES);
  if (error_passed_on("MQCDF", ERRMES)) return;
  set_letter(t, i, slot, 'n');
  int echo = 0;
  VXEFO(echo, ERRMES);
  if (echo != 0) VXTO("      ... and has now been deleted.", ERRMES);
  error_passed_on("MQCDF", ERRMES);
}

// Closes the unit of a version open in a run that extrapolates: slots 5, 6
// and 7 have their own units, slots 2, 8 and 9 share one.
void close_extrapolation_unit(int slot, std::string& own) {
  const RunFiles& rf = run_files();
  const int unit = slot == 5   ? rf.units[kSlot5Unit]
                   : slot == 6 ? rf.units[kSlot6Unit]
                   : slot == 7 ? rf.units[kSlot7Unit]
                               : rf.units[kSlots289Unit];
  CLSEQ(unit, "delete", own);
}

}  // namespace

int first_used_text_input(const ModelTables& t, int numfl) {
  for (int i = 1; i <= numfl; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (t.FLSM[k] != 0 && t.FLFM[k] == "t" && (is_type(t, i, "old") || is_type(t, i, "wuv"))) {
      return i;
    }
  }
  return 0;
}

void MQCDF(char phase, ModelTables& t, int numfl, DataFileWords& w, const ClosingSwitches& sw,
           std::string& ERRMES) {
  if (w.LFNORD != 0) {
    CLSEQ(w.RDUN, "keep", ERRMES);
    if (error_passed_on("MQCDF", ERRMES)) return;
    set_letter(t, w.LFNORD, w.RDFSNO, w.RDFSNO >= 3 && w.RDFSNO <= 7 ? 'd' : 'k');
    w.LFNORD = 0;
  }
  if (w.LFNOWR != 0) {
    if (w.LFFOWR == 'h') {
      finish_header_array(w.WRUN, "keep", ERRMES);
    } else {
      CLSEQ(w.WRUN, "keep", ERRMES);
    }
    if (error_passed_on("MQCDF", ERRMES)) return;
    set_letter(t, w.LFNOWR, w.WRFSNO, w.WRFSNO >= 3 && w.WRFSNO <= 7 ? 'd' : 'k');
    w.LFNOWR = 0;
    w.LFFOWR = ' ';
  }
  if (phase == 'e' && sw.automatic_accuracy == 0) return;
  if (phase != 'u' && phase != 'c' && phase != 'e') {
    fail_internal("MQCDF", "E-Unexpected PHASE", ERRMES);
    return;
  }
  const bool low_pass = phase == 'u' && sw.low_memory != 0 && (w.RDFSNO == 3 || w.RDFSNO == 4);
  const bool sub_pass = phase == 'c' && (w.RDFSNO == 8 || w.RDFSNO == 9);
  if (!low_pass && !sub_pass && phase != 'e') return;
  int rows = numfl;
  if (sw.extra_row != 0 || first_used_text_input(t, numfl) != 0) {
    TSTLEI(numfl + 1, t.MMNFL, "E 1 430", ERRMES);
    if (check_traced("MQCDF", ERRMES)) return;
    rows = numfl + 1;
  }
  for (int i = 1; i <= rows; ++i) {
    if (i <= numfl) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      if (t.FLSM[k] == 0 || t.FLFM[k] != "h") continue;
      if (!is_type(t, i, "old") && !is_type(t, i, "wuv")) continue;
    }
    bool deal = false;
    if (low_pass) {
      deal = has_versions(t, numfl, i);
    } else if (sw.debug6 == 0 && has_versions(t, numfl, i)) {
      deal = !(phase == 'c' && sw.automatic_accuracy != 0) &&
             !(phase == 'e' && sw.subinterval == 1 && sw.reuse != 0);
    }
    if (deal) {
      deal_with_version(phase, t, numfl, i, slot_to_deal_with(phase, w, sw), w, sw, ERRMES);
      if (is_error(ERRMES)) return;
    }
  }
}

void MQCDFE(ModelTables& t, int numfl, DataFileWords& w, const ClosingSwitches& sw,
            std::string& ERRMES) {
  const std::string saved = ERRMES;
  std::string own(70, ' ');
  if (!is_error(saved)) fail_internal("MQCDFE", "E-Expect fatal error", own);
  own = std::string(70, ' ');
  VXSEFO(0, own);
  own = std::string(70, ' ');
  const int rows = std::min(numfl + 1, t.MMNFL);
  if (sw.extrapolation == 0 && w.LFNORD > 0) {
    if (letter(t, w.LFNORD, w.RDFSNO) != 'r') {
      fail_internal("MQCDFE", "E-Inconsistent LFNORD", own);
      own = std::string(70, ' ');
    }
    const bool keep =
        w.RDFSNO == 1 || ((w.RDFSNO == 8 || w.RDFSNO == 9) && !has_versions(t, numfl, w.LFNORD));
    CLSEQ(w.RDUN, keep ? "keep" : "delete", own);
    own = std::string(70, ' ');
  }
  // A file that memory ran out on as it was opened for reading is open there with no word naming
  // it: it is closed as it is, so that the read unit serves the files below.
  if (sw.extrapolation == 0 && unit_connected(w.RDUN)) {
    CLSEQ(w.RDUN, "keep", own);
    own = std::string(70, ' ');
  }
  // A Header Array file whose finishing failed on duplicate headers has
  // already been closed, kept or deleted by the run's setting: the write
  // unit no longer holds it and there is nothing to retain or close.
  if (sw.extrapolation == 0 && w.LFNOWR > 0 && unit_connected(w.WRUN)) {
    if (letter(t, w.LFNOWR, w.WRFSNO) != 'w') {
      fail_internal("MQCDFE", "E-Inconsistent LFNOWR", own);
      own = std::string(70, ' ');
    }
    const bool keep = w.WRFSNO == 1 || w.WRFSNO == 2;
    if (keep) say_retained(w.WRUN);
    CLSEQ(w.WRUN, keep ? "keep" : "delete", own);
    own = std::string(70, ' ');
  }
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= 9; ++j) {
      // With extrapolation only slots 2 and 5 to 9 are looked at; a version
      // open for reading or writing is closed and deleted on its own unit.
      if (sw.extrapolation != 0 && j != 2 && j < 5) continue;
      if (sw.extrapolation != 0 && (letter(t, i, j) == 'r' || letter(t, i, j) == 'w')) {
        close_extrapolation_unit(j, own);
        own = std::string(70, ' ');
        continue;
      }
      if (letter(t, i, j) != 'd') continue;
      // A held new file was never put in place: under its name is the old version, which stays.
      if (j == 1 && held_output(t.AFN[file_slot(t.MMNFL, i, j)])) continue;
      char form = 'h';
      if (i <= numfl) {
        form = t.FLFM[static_cast<std::size_t>(i - 1)].empty()
                   ? ' '
                   : t.FLFM[static_cast<std::size_t>(i - 1)][0];
      } else if (sw.extra_row != 0) {
        form = j == 2 ? 't' : 'h';
      } else {
        fail_internal("MQCDFE", "E-EXTIF error", own);
        own = std::string(70, ' ');
        continue;
      }
      int opened = 0;
      int reclen = 0;
      OPSEQ(w.RDUN, std::string(trim_right(t.AFN[file_slot(t.MMNFL, i, j)])), "wro",
            form == 't' || form == 'g' ? "formatted" : "unformatted", 0, reclen, opened, own);
      own = std::string(70, ' ');
      if (opened == 0) continue;
      const bool keep = j == 1 || j == 2;
      if (keep) say_retained(w.RDUN);
      CLSEQ(w.RDUN, keep ? "keep" : "delete", own);
      own = std::string(70, ' ');
    }
  }
  ERRMES = saved;
}
