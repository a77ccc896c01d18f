// The closing of the data files. The versions a simulation writes between
// passes (slots 2 to 9) are not built in this program: a run that would
// have to deal with them stops with an internal error.
#include "logical_files/data_file_closing.h"

#include "run/file_name_echo.h"
#include "files/sequential_open.h"
#include "logical_files/header_array_finisher.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

namespace {

constexpr const char* kSimulationFiles = "E-Simulation files not built yet";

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

// The "possibly incomplete" line for the file open on UNIT.
void say_retained(int unit) {
  std::string own(70, ' ');
  VXIEFN(0, unit, "%%Information. Retained (possibly incomplete) file", own);
}

// Whether some used logical file is an old or "wuv" text file.
bool has_text_input(const ModelTables& t, int numfl) {
  for (int i = 1; i <= numfl; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (t.FLSM[k] != 0 && t.FLFM[k] == "t" && (is_type(t, i, "old") || is_type(t, i, "wuv"))) {
      return true;
    }
  }
  return false;
}

}  // namespace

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
  if (sw.extra_row != 0 || has_text_input(t, numfl)) {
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
      // Repositioning or deleting the versions of a simulation.
      fail_internal("MQCDF", kSimulationFiles, ERRMES);
      return;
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
  if (sw.extrapolation != 0) {
    fail_internal("MQCDFE", kSimulationFiles, own);
    ERRMES = saved;
    return;
  }
  if (w.LFNORD > 0) {
    if (letter(t, w.LFNORD, w.RDFSNO) != 'r') {
      fail_internal("MQCDFE", "E-Inconsistent LFNORD", own);
      own = std::string(70, ' ');
    }
    const bool keep =
        w.RDFSNO == 1 || ((w.RDFSNO == 8 || w.RDFSNO == 9) && !has_versions(t, numfl, w.LFNORD));
    CLSEQ(w.RDUN, keep ? "keep" : "delete", own);
    own = std::string(70, ' ');
  }
  if (w.LFNOWR > 0) {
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
      if (letter(t, i, j) != 'd') continue;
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
