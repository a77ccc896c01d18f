/*
 * Moves a unit from one data file to another, and checks that a file slot has a name before it is
 * used. MQCOFL checks its arguments, has close_open_file release what the unit holds, opens the
 * new file and records it in both open_file and AFS. A slot reads 'k' once its file is closed and
 * 'r' or 'w' from the opening on. AFN and AFS are flat tables of MMNFL rows by kFileVersionSlots
 * slots, so indices are range-checked before slot_index is used. Errors travel in ERRMES and end
 * the routine at the step where they appear.
 */
#include "logical_files/file_switch.h"

#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "modules/table_checks.h"
#include "modules/model_tables.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace {

// Entry (ROW, SLOT) of a logical-file x slot table, first index fastest.
std::size_t slot_index(int row, int slot, int MMNFL) {
  // Row and slot count from 1: with MMNFL 10, row 2 of slot 3 is element 1 + 2 * 10 = 21. Nothing
  // is checked here.
  return static_cast<std::size_t>(row - 1) + static_cast<std::size_t>(slot - 1) * MMNFL;
}

// Closes the file open on UNIT, finishing a Header Array file being written,
// and marks its slot 'k'.
bool close_open_file(int unit, int& open_file, const std::string& open_form, char type, int slot,
                     int MMNFL, std::span<std::string> AFS, const std::string& name,
                     std::string& errmes) {
  // Zero means that no file is open on the unit, so AFS stays untouched.
  if (open_file == 0) return true;
  if (!in_table(open_file, 1, MMNFL, "Open file", name, errmes) ||
      !fits_array(static_cast<long long>(MMNFL) * kFileVersionSlots, AFS.size(), "MMNFL", name,
                  errmes)) {
    return false;
  }
  // TYPE comes from the request for the next file but also decides how the old one is closed;
  // open_form describes the old file.
  if (type == 'w' && first_char(open_form) == 'h') {
    const auto& finish = run_state().hooks.finish_new_header_file;
    if (!finish) return fail_internal(name, "E-Header Array finisher not installed", errmes);
    finish(unit, "keep", errmes);
  } else {
    CLSEQ(unit, "keep", errmes);
  }
  if (error_passed_on(name, errmes)) return false;
  store_text(AFS[slot_index(open_file, slot, MMNFL)], "k");
  // Cleared last, because the number is still needed to find the slot, and a failed close must
  // leave it standing.
  open_file = 0;
  return true;
}

}  // namespace

void MQCFN(int MMNFL, std::span<const std::string> AFN, int row, int slot, std::string& ERRMES) {
  const std::string name = "MQCFN";
  if (row < 1 || row > MMNFL) {
    fail_internal(name, "E-ARG1 problem", ERRMES);
    return;
  }
  if (slot < 1 || slot > kFileVersionSlots) {
    fail_internal(name, "E-ARG2 problem", ERRMES);
    return;
  }
  // The product is formed in long long so that a large MMNFL cannot overflow int before the
  // comparison.
  if (!fits_array(static_cast<long long>(MMNFL) * kFileVersionSlots, AFN.size(), "MMNFL", name,
                  ERRMES)) {
    return;
  }
  if (!is_blank(AFN[slot_index(row, slot, MMNFL)])) return;
  VXTO2("\\n [AFN(%i,%i) is blank.]", "\\x", " ", " ", row, slot, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  fail_internal(name, "E-AFN problem", ERRMES);
}

void MQCOFL(const std::string& fname, int unit, int& open_file, const std::string& open_form,
            char type, char form, int lfno, int slot, int MMNFL, std::span<std::string> AFS,
            int reclen, std::string& ERRMES) {
  const std::string name = "MQCOFL";
  if (type != 'r' && type != 'w') {
    fail_internal(name, "E-Unexpected type", ERRMES);
    return;
  }
  if (form != 'h' && form != 't') {
    fail_internal(name, "E-Unexpected form", ERRMES);
    return;
  }
  // Closing comes last in this chain, so a bad argument is refused while the old file is still
  // open.
  if (!in_table(lfno, 1, MMNFL, "LFNO", name, ERRMES) ||
      !in_table(slot, 1, kFileVersionSlots, "Slot", name, ERRMES) ||
      !fits_array(static_cast<long long>(MMNFL) * kFileVersionSlots, AFS.size(), "MMNFL", name,
                  ERRMES) ||
      !close_open_file(unit, open_file, open_form, type, slot, MMNFL, AFS, name, ERRMES)) {
    return;
  }
  const std::string status = type == 'r' ? "OLD" : "WRO";
  int opened = 0;
  if (form == 'h') {
    OPFLPN(unit, fname, status, "HEADER", opened, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
  } else {
    int granted = 0;
    OPSFPN(unit, fname, status, "formatted", reclen, granted, opened, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
    if (opened != 0 && granted != reclen) {
      fail_internal(name, "E-ACREC differs from RECL", ERRMES);
      return;
    }
  }
  if (opened == 0) {
    fail_traced(name, "E-New file not opened", ERRMES);
    return;
  }
  // Recorded before the positioning below, so the file counts as open even if the end cannot be
  // reached.
  open_file = lfno;
  store_text(AFS[slot_index(lfno, slot, MMNFL)], std::string(1, type));
  if (type != 'w') return;
  int atend = 0;
  // A file opened for writing is moved to its end, so new output follows what it already holds.
  ENDSEQ(unit, form == 'h' ? "header" : "formatted", atend, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (atend == 0) fail_traced(name, "E-Could not go to end of file", ERRMES);
}
