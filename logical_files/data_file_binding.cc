// MQOADF settles every name first (the "file" statements, the fixed names,
// the prompts in table order), opening each old file as it comes. Then it
// checks all names at once, and only then creates the new files: a name
// that clashes with an input is refused before any file is deleted.
#include "logical_files/data_file_binding.h"

#include "files/creation_info.h"
#include "run/file_name_echo.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/unit_pool.h"
#include "commands/command_file_stem.h"
#include "logical_files/data_file_name_checks.h"
#include "logical_files/data_file_naming.h"
#include "logical_files/file_switch.h"
#include "logical_files/header_array_finisher.h"
#include "logical_files/run_file_state.h"
#include "run/error_trace.h"
#include "commands/log_report.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"
#include "textfiles/text_file_top.h"

namespace {

constexpr const char* kRoutine = "MQOADF";

char form_of(const ModelTables& t, int i) {
  const std::string& f = t.FLFM[static_cast<std::size_t>(i - 1)];
  return f.empty() ? ' ' : f[0];
}

bool type_is(const ModelTables& t, int i, const char* type) {
  return same_text(t.FLTYP[static_cast<std::size_t>(i - 1)], type);
}

// The two Report-file lines of data file I open on UNIT.
void report_data_file(const ModelTables& t, int i, int unit, std::string& errmes) {
  int report = 0;
  int runit = 0;
  VXRPT(report, runit, errmes);
  if (is_error(errmes) || report == 0) return;
  const int n = ++run_files().iou_count;
  const std::string digits = int_text(n);
  std::string line = pad_text("Lfile " + digits + " =", 80);
  line.replace(14, 4, pad_text(form_of(t, i) == 'h' ? "HA" : "text", 4));
  line.replace(19, 6, pad_text(type_is(t, i, "new") ? "output" : "input", 6));
  const std::string& lname = t.FLLNAM[static_cast<std::size_t>(i - 1)];
  line.replace(27, lname.size(), lname);
  VXTOWE('f', runit, 'a', line.substr(0, 45));
  VXFNRP("File " + digits + " ", unit, errmes);
}

// Opens data file I by its name on UNIT with STATUS ("old" or "new").
void open_named(ModelTables& t, int i, int unit, const std::string& status, int& opened,
                std::string& errmes) {
  const std::size_t k = static_cast<std::size_t>(i - 1);
  const std::string name(trim_right(t.AFN[file_slot(t.MMNFL, i, 1)]));
  if (form_of(t, i) == 'h') {
    OPFLPN(unit, name, status, "header", opened, errmes);
  } else if (t.FLRLS[k] > 0) {
    std::string fname(kActualNameLength, ' ');
    int reclen = 0;
    int length = 0;
    OPSFL(unit, 1, name, status, "formatted", 0, " ", 0, " ", t.FLRLS[k], reclen, fname, length, 0,
          opened, errmes);
    if (opened == 1) t.FLRLS[k] = reclen;
  } else {
    OPFLPN(unit, name, status, "formatted", opened, errmes);
  }
}

// The steps after an opening: the converted copy's name, the status letter,
// the Report-file lines.
void after_opening(ModelTables& t, int i, int unit, char status, std::string& errmes) {
  std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
  if (open_status().converted == 'y') store_text(open_status().opened_name, trim_right(afn));
  t.AFS[file_slot(t.MMNFL, i, 1)] = std::string(1, status);
  report_data_file(t, i, unit, errmes);
}

// Closes the old file open on RDUN with status keep.
void close_old(ModelTables& t, DataFileWords& w, std::string& errmes) {
  if (w.LFNORD == 0) return;
  CLSEQ(w.RDUN, "keep", errmes);
  t.AFS[file_slot(t.MMNFL, w.LFNORD, 1)] = "k";
  w.LFNORD = 0;
}

// Creates new data file I: opened new, its GAMS top and creation information
// written, closed and kept, its status 'd' until the run writes it.
void create_new_file(ModelTables& t, int i, bool prompted, const std::string& progid,
                     DataFileWords& w, std::string& errmes) {
  const std::string lname(trim_right(t.FLLNAM[static_cast<std::size_t>(i - 1)]));
  if (!prompted) VXTO1("\\n (Data file with logical name '%t')", lname, 0, errmes);
  if (!prompted && !is_error(errmes)) MQCFN(t.MMNFL, t.AFN, i, 1, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  int opened = 0;
  open_named(t, i, w.WRUN, "new", opened, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (opened == 0) {
    const char* text = prompted && form_of(t, i) == 'h' ? "E-Unable to open original data file"
                                                        : "E-File not opened";
    fail_traced(kRoutine, text, errmes);
    return;
  }
  w.LFNOWR = i;
  w.LFFOWR = form_of(t, i) == 'h' ? 'h' : 't';
  after_opening(t, i, w.WRUN, 'w', errmes);
  if (form_of(t, i) == 'g' && !is_error(errmes)) TXTBGF("top", w.WRUN, errmes);
  if (!is_error(errmes)) {
    WRCREF(w.WRUN, progid, form_of(t, i) == 'h' ? "header" : "print", errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;
  if (form_of(t, i) == 'h') {
    finish_header_array(w.WRUN, "keep", errmes);
  } else {
    CLSEQ(w.WRUN, "keep", errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;
  w.LFNOWR = 0;
  w.LFFOWR = ' ';
  t.AFS[file_slot(t.MMNFL, i, 1)] = "d";
}

// The logical files this run binds.
bool bound_in_run(const ModelTables& t, int i, int dowr) {
  if (t.FLSM[static_cast<std::size_t>(i - 1)] == 0 || type_is(t, i, "wuv")) return false;
  return !(type_is(t, i, "new") && dowr == 0);
}

// Names every logical file and opens the old ones; PROMPTED marks the files
// whose names were asked for.
void name_and_open_old(ModelTables& t, int numfl, int cmf, const BindingSwitches& sw,
                       DataFileWords& w, std::vector<char>& prompted, std::string& errmes) {
  for (int i = 1; i <= numfl; ++i) {
    if (!bound_in_run(t, i, sw.DOWR)) continue;
    const std::size_t k = static_cast<std::size_t>(i - 1);
    std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
    const std::string lname(trim_right(t.FLLNAM[k]));
    const bool fixed = t.FLSTAT[k] == "a";
    if (fixed) {
      store_text(afn, trim_right(t.FLANAM[k]));
    } else if (cmf != 0 && is_blank(afn)) {
      VXTO1("\\n \\%\\% No name has been given to data file with logical name '%t'.", lname, 0,
            errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " (Put a statement of the form", "\\n  \"file %t = <file_name> ;\"",
              "\\n in your Command file.)", lname, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      fail_traced(kRoutine, "E-One data file not named", errmes);
      return;
    }
    if (!type_is(t, i, "old") && !type_is(t, i, "new")) {
      fail_internal(kRoutine, "E-Unexpected FLTYP", errmes);
      return;
    }
    const bool is_old = type_is(t, i, "old");
    if (is_old && w.LFNORD != 0) close_old(t, w, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (form_of(t, i) == 't' && t.FLRLS[k] > 0) t.FLRLS[k] = 16 * t.FLRLS[k] + 1;
    int opened = 0;
    if (cmf == 0 && !fixed) {
      prompted[k] = 1;
      ask_data_file_name(t, i, is_old ? w.RDUN : w.WRUN, opened, errmes);
      if (is_error(errmes)) return;
      if (!is_old || is_blank(afn)) continue;
    } else if (is_old) {
      VXTO1("\\n (Data file with logical name '%t')", lname, 0, errmes);
      if (!is_error(errmes)) MQCFN(t.MMNFL, t.AFN, i, 1, errmes);
      if (!is_error(errmes)) open_named(t, i, w.RDUN, "old", opened, errmes);
      if (error_passed_on(kRoutine, errmes)) return;
      if (opened == 0) {
        fail_traced(kRoutine, "E-File not opened", errmes);
        return;
      }
    } else {
      continue;
    }
    w.LFNORD = i;
    after_opening(t, i, w.RDUN, 'r', errmes);
    if (error_passed_on(kRoutine, errmes)) return;
  }
}

}  // namespace

void MQIAFS(int MMNFL, std::vector<std::string>& AFS, std::string& ERRMES) {
  (void)ERRMES;
  const std::size_t n = static_cast<std::size_t>(MMNFL) * kFileVersionSlots;
  for (std::size_t k = 0; k < n && k < AFS.size(); ++k) AFS[k] = "n";
}

void MQOADF(ModelTables& t, int numfl, StatementStore& store, const std::string& cmf_name,
            const BindingSwitches& sw, int& SAVUPI, const std::string& progid, DataFileWords& w,
            std::string& ERRMES) {
  if (sw.formula_initial == 0) SAVUPI = 0;
  int cmf = 0;
  VXCMDF(cmf, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  VXUNIT("new", w.RDUN, ERRMES);
  if (!is_error(ERRMES)) VXUNIT("new", w.WRUN, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  int first_length = 0;
  for (const char* code : {"ud3", "ud4", "ud5", "ud6", "ud7", "ud8", "ud9"}) {
    std::string suffix(4, ' ');
    int length = 0;
    VXSUF(code, suffix, length, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
    if (first_length == 0) first_length = length;
    if (length != first_length) {
      fail_internal(kRoutine, "E-Suffix lengths not equal", ERRMES);
      return;
    }
  }
  std::string stem;
  int stem_flag = 0;
  command_file_stem(cmf, cmf_name, stem, stem_flag);
  w.LFNORD = 0;
  w.LFNOWR = 0;
  w.LFFOWR = ' ';
  if (sw.extra_row != 0) {
    TSTLEI(numfl + 1, t.MMNFL, "E 1 110", ERRMES);
    if (check_traced(kRoutine, ERRMES)) return;
  }
  for (std::string& name : t.AFN) store_text(name, "");
  int report = 0;
  int runit = 0;
  VXRPT(report, runit, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;

  if ((numfl != 0 || sw.extra_row != 0) && sw.use_bcv == 0) {
    if (cmf != 0) name_from_file_statements(t, numfl, stem, stem_flag, store, ERRMES);
    if (is_error(ERRMES)) return;
    std::vector<char> prompted(static_cast<std::size_t>(numfl), 0);
    name_and_open_old(t, numfl, cmf, sw, w, prompted, ERRMES);
    if (is_error(ERRMES)) return;
    std::vector<DataFileName> names;
    for (int i = 1; i <= numfl; ++i) {
      const std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
      if (bound_in_run(t, i, sw.DOWR) && !is_blank(afn)) {
        names.push_back({i, afn, type_is(t, i, "new")});
      }
    }
    const RunFiles& rf = run_files();
    refuse_clashing_names(t, names, run_file_flag(kDisplayOpen) != 0 ? rf.settings.display_name : " ",
                          false, kRoutine, ERRMES);
    if (is_error(ERRMES)) return;
    for (const DataFileName& n : names) {
      if (!n.is_new) continue;
      create_new_file(t, n.row, prompted[static_cast<std::size_t>(n.row - 1)] != 0, progid, w,
                      ERRMES);
      if (is_error(ERRMES)) return;
    }
    close_old(t, w, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
  }
  if ((numfl != 0 || sw.extra_row != 0) && sw.HASUPD != 0 && sw.DOUD != 0) {
    fail_internal(kRoutine, "E-Simulation files not built yet", ERRMES);
    return;
  }
  VXSECI(0, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  if (report != 0) {
    VXTOWE('f', runit, 'a', "Number of IOU files = " + int_text(run_files().iou_count));
  }
}
