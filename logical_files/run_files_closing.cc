// MQCMF walks the run-file flags in a fixed order. Closes run with a text of
// their own, so a pending error cannot change what they do; a failed close
// leaves its text in ERRMES and puts the walk in the error state, which
// turns the closing reminder into plain emergency lines.
#include "logical_files/run_files_closing.h"

#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "logical_files/run_file_state.h"
#include "run/text/error_trace.h"
#include "commands/log_report.h"
#include "commands/log_statements.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

struct Walk {
  std::string& errmes;
  bool error_state;
  // Set once a close failed and was reported: a later file that cannot be deleted (its folder
  // refused, as it refused the first) is named at the end of the run, not reported again.
  bool close_failed = false;

  // Takes a closer's failure into ERRMES.
  void take(const std::string& own) {
    if (!is_error(own)) return;
    set_error(errmes, own);
    error_state = true;
    close_failed = true;
  }
  // True when the file on UNIT is deleted without a report, a close having failed already.
  bool deleted_quietly(int unit, const char* status) {
    if (!close_failed || !is_word(status, "delete")) return false;
    unit_close(unit, false);
    return true;
  }
  void close_sequential(int unit, const char* status) {
    if (deleted_quietly(unit, status)) return;
    std::string own(70, ' ');
    CLSEQ(unit, status, own);
    take(own);
    // A file to delete goes whatever failed: when its rewind failed (on a
    // full disk, the framing mark of an empty file), CLSEQ left it open.
    if (is_error(own) && is_word(status, "delete") && unit_connected(unit)) {
      std::string quiet(70, ' ');
      CLFILE(unit, "delete", quiet);
    }
  }
  void close_direct(int unit, const char* status) {
    if (deleted_quietly(unit, status)) return;
    std::string own(70, ' ');
    CLFILE(unit, status, own);
    take(own);
  }
  void report(int unit, const std::string& label) {
    std::string own(70, ' ');
    VXIEFN(0, unit, label, own);
  }
  void report_line(int unit, const std::string& label) {
    std::string own(70, ' ');
    VXFNRP(label, unit, own);
  }
  // A result that should have been complete: the consistency error TEXT.
  void inconsistent(const char* text) {
    set_error(errmes, text);
    VXPGER(0, errmes);
    PERETM("MQCMF", errmes);
    error_state = true;
  }
};

// Closes the work file on UNIT with status delete when its FLAG is set.
void delete_work_file(Walk& walk, int& flag, int unit) {
  if (flag == 0) return;
  walk.close_sequential(unit, "delete");
  flag = 0;
}

// The texts of a new Equations or BCV file at the end of the run.
struct ResultTexts {
  const char* inconsistency;  // the error when it is incomplete, or none
  const char* incomplete;     // the emergency line when it is deleted incomplete
  const char* kept;           // the label when it is kept
  const char* deleted;        // the label when it is complete but deleted
};

// An Equations or BCV file: kept when it was an existing file the run used;
// deleted when incomplete; else reported and kept, or deleted when DISCARD.
void close_result(Walk& walk, int unit, int existing, int complete, int discard,
                  const ResultTexts& texts) {
  if (existing != 0) {
    walk.close_sequential(unit, "keep");
  } else if (complete == 0) {
    if (texts.inconsistency != nullptr && !walk.error_state) walk.inconsistent(texts.inconsistency);
    walk.close_sequential(unit, "delete");
    VXTOWE('t', 0, 'x', texts.incomplete);
  } else if (discard == 0) {
    walk.report(unit, texts.kept);
    walk.close_sequential(unit, "keep");
  } else {
    walk.report(unit, texts.deleted);
    walk.close_sequential(unit, "delete");
  }
}

}  // namespace

void MQCMF(int DOSIM, int HASUPD, int cmf_in_use, const std::string& cmf_name,
           const DebugOptions& debug, std::string& ERRMES) {
  RunFiles& rf = run_files();
  RunFileStatus& f = rf.flags;
  const auto& u = rf.units;
  Walk walk{ERRMES, is_error(ERRMES)};

  if (run_file_flag(kAuxStatementOpen) != 0) walk.close_sequential(rf.aux_statement_unit, "keep");
  run_file_flag(kAuxStatementOpen) = 0;
  if (run_file_flag(kAuxTableOpen) != 0) walk.close_sequential(rf.aux_table_unit, "keep");
  run_file_flag(kAuxTableOpen) = 0;

  if (run_file_flag(kCwkOpen) != 0) walk.close_direct(u[kCwkUnit], "delete");
  run_file_flag(kCwkOpen) = 0;
  delete_work_file(walk, f.rdt_open, u[kRdtUnit]);
  if (run_file_flag(kDwkOpen) != 0) walk.close_direct(u[kDwkUnit], "delete");
  run_file_flag(kDwkOpen) = 0;

  if (run_file_flag(kEquationsOpen) != 0) {
    close_result(walk, u[kEquationsUnit], rf.settings.bcv_in_use, run_file_flag(kEquationsComplete),
                 debug.DBOPT[8],
                 {"E-EQS should be kept", "(Incomplete new Equations file has been deleted.)",
                  "New Equations file is", "Deleted new Equations file"});
    run_file_flag(kEquationsOpen) = 0;
  }
  if (run_file_flag(kBcvOpen) != 0) {
    close_result(
        walk, u[kBcvUnit], rf.settings.bcv_in_use, run_file_flag(kBcvComplete), rf.temporary_bcv,
        {nullptr, "(Incomplete new BCV file has been deleted.)",
         "New Base Coefficient Values file is", "Deleted new Base Coefficient Values file"});
    run_file_flag(kBcvOpen) = 0;
  }

  if (run_file_flag(kSolutionOpen) != 0 && (DOSIM != 0 || HASUPD != 0)) {
    const int unit = u[kSolutionUnit];
    if (rf.no_solution != 0) {
      walk.close_sequential(unit, "delete");
    } else if (run_file_flag(kSolutionComplete) == 0) {
      if (!walk.error_state) walk.inconsistent("E-SLN should be kept");
      walk.close_sequential(unit, "delete");
    } else {
      walk.report(unit, "Solution file is");
      walk.report_line(unit, "Solution file");
      int report = 0;
      int runit = 0;
      std::string own(70, ' ');
      VXRPT(report, runit, own);
      if (report != 0) {
        VXTOWE('f', runit, 'a', "Cumulative solutions = yes ");
        VXTOWE('f', runit, 'a', "Individual solutions = no ");
        VXTOWE(
            'f', runit, 'a',
            rf.subtotal_solutions != 0 ? "Subtotal solutions = yes " : "Subtotal solutions = no ");
        VXTOWE('f', runit, 'a',
               rf.levels_solutions != 0 ? "Levels solutions = yes " : "Levels solutions = no ");
        VXTOWE('f', runit, 'a', "Levels STLV = yes ");
      }
      walk.close_sequential(unit, "keep");
    }
    run_file_flag(kSolutionOpen) = 0;
  }

  delete_work_file(walk, run_file_flag(kSwkOpen), u[kSwkUnit]);
  delete_work_file(walk, run_file_flag(kPwkOpen), u[kPwkUnit]);
  delete_work_file(walk, run_file_flag(kExtraOpen), rf.extra_unit);

  if (run_file_flag(kXacOpen) != 0) {
    const int unit = u[kXacUnit];
    if (run_file_flag(kXacComplete) == 0) {
      if (rf.no_solution == 0 && !walk.error_state) walk.inconsistent("E-SLX should be kept");
      walk.close_sequential(unit, "delete");
    } else {
      walk.report(unit, "Extrapolation accuracy file is");
      walk.report_line(unit, "XAC file");
      walk.close_sequential(unit, "keep");
    }
    run_file_flag(kXacOpen) = 0;
  }

  if (f.slc_open != 0) {
    if (f.slc_complete == 0) {
      walk.close_sequential(rf.slc_unit, "delete");
    } else {
      walk.report(rf.slc_unit, "SLC file is");
      walk.report_line(rf.slc_unit, "SLC file");
      walk.close_sequential(rf.slc_unit, "keep");
    }
    f.slc_open = 0;
  }

  // New data files never put in place: the old versions stay as they were, and the run's own go.
  for (const RunFiles::HeldOutput& h : rf.outputs_held) {
    delete_own_file(h.own);
    tell_file_left_as_it_was(h.name, kDataFileNotPutThere);
  }
  rf.outputs_held.clear();
  if (run_file_flag(kDisplayOpen) != 0 && !rf.display_held.empty()) {
    // Never put in place: the old version stays as it was, and the run's own file goes.
    walk.close_sequential(u[kDisplayUnit], "delete");
    tell_file_left_as_it_was(rf.display_held, kDisplayNotPutThere);
    rf.display_held.clear();
    run_file_flag(kDisplayOpen) = 0;
  } else if (run_file_flag(kDisplayOpen) != 0) {
    walk.report(u[kDisplayUnit], "Display file is");
    walk.close_sequential(u[kDisplayUnit], "keep");
    run_file_flag(kDisplayOpen) = 0;
  }

  delete_work_file(walk, run_file_flag(kIwkOpen), u[kIwkUnit]);
  delete_work_file(walk, run_file_flag(kEwkOpen), u[kEwkUnit]);
  delete_work_file(walk, f.e2k_open, u[kE2kUnit]);
  delete_work_file(walk, run_file_flag(kPnOpen), u[kPnUnit]);
  delete_work_file(walk, run_file_flag(kEnOpen), u[kEnUnit]);

  if (cmf_in_use == 0) return;
  if (!walk.error_state) {
    std::string own(70, ' ');
    VXTO1("\\n (Inputs have been taken from the Command file\\b '%t')", cmf_name, 0, own);
  } else {
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'x', "Inputs have been taken from the Command file");
    VXTOWE('t', 0, 'x', std::string(trimmed(cmf_name)));
  }
}
