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
#include "logical_files/data_file_closing.h"
#include "run/error_trace.h"
#include "run/file_positioning.h"
#include "commands/log_report.h"
#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "run/conversions.h"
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

// Slot 2 of logical file I from every "updated file" statement.
void name_updated_from_statements(ModelTables& t, int numfl, const std::string& stem,
                                  int stem_flag, StatementStore& store, std::string& errmes) {
  FileStatement f;
  while (next_file_statement("updated file", 2, t, numfl, stem, stem_flag, store, f, errmes)) {
    const int i = f.row;
    const std::string& fllnam = t.FLLNAM[static_cast<std::size_t>(i - 1)];
    std::string& afn = t.AFN[file_slot(t.MMNFL, i, 2)];
    if (type_is(t, i, "new")) {
      refuse_statement(kRoutine, f.statement, f.word_at,
                       "\\n \\%\\% Logical file '%t' is a NEW file so must not"
                       "\\n  produce updated version of it.",
                       fllnam, 0, "E-Do not update NEW file", store, errmes);
      return;
    }
    if (!is_blank(afn)) {
      refuse_statement(kRoutine, f.statement, f.word_at,
                       "\\n \\%\\% Name of updated version of file '%t'"
                       "\\n  has been specified twice on the Command file.",
                       fllnam, 0, "E-Updated file name specified twice", store, errmes);
      return;
    }
    store_text(afn, trim_right(f.name));
    if (t.FLUDST[static_cast<std::size_t>(i - 1)] != "y" && !type_is(t, i, "wuv")) {
      VXTO2("\\n \\%\\% For information only. Nothing read from logical file",
            " '%t' is\\n  updated so an updated version of %s.", fllnam,
            "this file will not be produced", 0, 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " [Thus a statement of the form", "\\n  \"updated file %t = ... ;\"",
              "\\n is not needed %s.]", fllnam, "in your Command file", " ", 0, 0, 0.0f, 0.0f,
              errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      store_text(afn, "");
    }
  }
}

// Whether logical file I gets an updated version.
bool is_updated(const ModelTables& t, int i) {
  const std::size_t k = static_cast<std::size_t>(i - 1);
  return t.FLSM[k] != 0 && (type_is(t, i, "old") || type_is(t, i, "wuv")) &&
         (t.FLUDST[k] == "y" || type_is(t, i, "wuv"));
}

// The updated versions named in the Command file: every name is settled and
// checked (against each other, the data files, the run's inputs and the
// files in use) before the first one is created, so no name can replace an
// input. Each file is created once, empty, and closed "keep".
void bind_updated_files(ModelTables& t, int numfl, const std::string& stem, int stem_flag,
                        StatementStore& store, DataFileWords& w, std::string& errmes) {
  name_updated_from_statements(t, numfl, stem, stem_flag, store, errmes);
  if (is_error(errmes)) return;
  std::vector<DataFileName> names;
  for (int i = 1; i <= numfl; ++i) {
    const std::string& original = t.AFN[file_slot(t.MMNFL, i, 1)];
    if (!is_blank(original)) names.push_back({i, original, type_is(t, i, "new")});
  }
  std::vector<DataFileName> updated_names;
  for (int i = 1; i <= numfl; ++i) {
    if (!is_updated(t, i)) continue;
    const std::string lname(trim_right(t.FLLNAM[static_cast<std::size_t>(i - 1)]));
    VXTO1("\\n UPDATED VERSION OF DATA FILE WITH LOGICAL NAME '%t'", lname, 0, errmes);
    if (!is_error(errmes)) VXTO1("%t", std::string(50 + lname.size(), '-'), 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    const std::string& updated = t.AFN[file_slot(t.MMNFL, i, 2)];
    if (is_blank(updated)) {
      VXTO1("\\n \\%\\% No name has been given to updated data file with logical name '%t'.",
            lname, 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " (Put a statement of the form", "\\n  \"updated file %t = <file_name> ;\"",
              "\\n in your Command file.)", lname, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      }
      if (!error_passed_on(kRoutine, errmes)) {
        fail_traced(kRoutine, "E-One updated data file not named", errmes);
      }
      return;
    }
    // Against the earlier updated versions and the new data files, which the
    // check of inputs below does not see as inputs.
    std::vector<DataFileName> written = updated_names;
    for (const DataFileName& n : names) {
      if (n.is_new) written.push_back(n);
    }
    for (const DataFileName& earlier : written) {
      if (!same_text(earlier.name, updated)) continue;
      VXTO1("\\n \\%\\% Names for %s\\n  be different for different logical files.",
            "updated data files must", 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " But you have used the same name '%t'\\n  for logical files '%t'",
              " and '%t'.", "\\x", std::string(trim_right(updated)),
              t.FLLNAM[static_cast<std::size_t>(earlier.row - 1)], lname, 0, 0, 0.0f, 0.0f,
              errmes);
      }
      if (!is_error(errmes)) {
        VXTO1(" Please re-run the program and choose %s", "different names for one of these.", 0,
              errmes);
      }
      if (!error_passed_on(kRoutine, errmes)) {
        fail_traced(kRoutine, "E-Update file name problem", errmes);
      }
      return;
    }
    updated_names.push_back({i, updated, true});
  }
  names.insert(names.end(), updated_names.begin(), updated_names.end());
  const RunFiles& rf = run_files();
  refuse_clashing_names(t, names, run_file_flag(kDisplayOpen) != 0 ? rf.settings.display_name : " ",
                        false, kRoutine, errmes);
  if (is_error(errmes)) return;
  for (int i = 1; i <= numfl; ++i) {
    if (!is_updated(t, i)) continue;
    const std::string name(trim_right(t.AFN[file_slot(t.MMNFL, i, 2)]));
    int opened = 0;
    OPFLPN(w.WRUN, name, "new", form_of(t, i) == 'h' ? "header" : "formatted", opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open updated data file", errmes);
      return;
    }
    t.AFS[file_slot(t.MMNFL, i, 2)] = "w";
    CLSEQ(w.WRUN, "keep", errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    t.AFS[file_slot(t.MMNFL, i, 2)] = "n";
  }
}

// The stem of the intermediate versions of row I when nothing names it:
// the first 5 - d characters of "VXXXX" and the d digits of the row number.
bool default_intermediate_stem(int i, std::string& stem, std::string& errmes) {
  const std::string digits = int_text(i);
  if (digits.size() > 4) return fail_internal(kRoutine, "E-LCHINT too large", errmes);
  stem = std::string("VXXXX").substr(0, 5 - digits.size()) + digits;
  return true;
}

// Whether slot J of a logical file's intermediate versions is used by the simulation.
bool slot_needed(int j, const BindingSwitches& sw, const RunFiles& rf) {
  const int solutions = rf.settings.multi_step_solutions;
  const bool accuracy = rf.settings.automatic_accuracy != 0;
  if ((j == 3 || j == 4) && sw.low_memory == 0) return false;
  if ((j == 6 || j == 7) && solutions == 1) return false;
  if (j == 5 && solutions == 1) return false;
  if (j == 7 && solutions == 2) return false;
  if (!accuracy && (j == 8 || j == 9) && rf.subintervals == 1) return false;
  if (!accuracy && j == 9 && rf.subintervals == 2) return false;
  return true;
}

// The intermediate versions (slots 3 to 9) of the updated Header Array data
// files, named from "intermediate file" statements, from the updated name or
// by default; every name is checked before any file is created, and each
// needed file is created and deleted once as a test of its name.
void bind_intermediate_files(ModelTables& t, int numfl, const std::string& stem, int stem_flag,
                             StatementStore& store, const BindingSwitches& sw,
                             const std::vector<std::string>& suffixes, DataFileWords& w,
                             std::string& errmes) {
  const RunFiles& rf = run_files();
  const std::size_t suffix_length = trim_right(suffixes[0]).size();
  FileStatement f;
  while (next_file_statement("intermediate file", 2, t, numfl, stem, stem_flag, store, f,
                             errmes)) {
    std::string& slot3 = t.AFN[file_slot(t.MMNFL, f.row, 3)];
    if (!is_blank(slot3)) {
      refuse_statement(kRoutine, f.statement, f.word_at,
                       "\\n \\%\\% Name of intermediate version of file '%t'"
                       "\\n  has been specified twice on the Command file.",
                       t.FLLNAM[static_cast<std::size_t>(f.row - 1)], 0,
                       "E-Intermediate file name specified twice", store, errmes);
      return;
    }
    store_text(slot3, trim_right(f.name));
  }
  if (is_error(errmes)) return;
  const int solutions = rf.settings.multi_step_solutions;
  std::vector<DataFileName> created;
  std::vector<int> rows;
  for (int i = 1; i <= numfl; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (t.FLSM[k] == 0 || form_of(t, i) != 'h') continue;
    if (!type_is(t, i, "old") && !type_is(t, i, "wuv")) continue;
    if (solutions <= 1 && t.MSTSL[0] == 1) continue;
    const std::string lname(trim_right(t.FLLNAM[k]));
    if (t.FLUDST[k] != "y" && !type_is(t, i, "wuv")) {
      if (sw.use_bcv != 0 && (rf.subintervals >= 2 || rf.settings.automatic_accuracy != 0)) {
        VXTOG('t', 0, "\\n \\%\\% Nothing on data file with logical name '%t' is %s.",
              "\\n Consequently, at present you cannot carry out this",
              "  simulation starting from existing Equations and BCV files.", lname, "updated",
              " ", 0, 0, 0.0f, 0.0f, errmes);
        if (!is_error(errmes)) {
          VXTO1("\\n Please re-run this starting from the original data\\n%s",
                "  files (rather than from the Equations/BCV files).", 0, errmes);
        }
        if (!error_passed_on(kRoutine, errmes)) {
          fail_traced(kRoutine, "E-Must start from original data", errmes);
        }
        return;
      }
      // The subinterval versions of an unchanged file are the file itself.
      for (int j : {8, 9}) t.AFN[file_slot(t.MMNFL, i, j)] = t.AFN[file_slot(t.MMNFL, i, 1)];
      continue;
    }
    std::string row_stem(trim_right(t.AFN[file_slot(t.MMNFL, i, 3)]));
    if (row_stem.empty() && sw.DOUD != 0) {
      row_stem = trim_right(t.AFN[file_slot(t.MMNFL, i, 2)]);
      if (row_stem.size() > suffix_length) row_stem.resize(row_stem.size() - suffix_length);
    }
    if (row_stem.empty() && !default_intermediate_stem(i, row_stem, errmes)) return;
    if (NLFNAM(row_stem, 0, errmes) == 0 || is_error(errmes)) {
      if (!error_passed_on(kRoutine, errmes)) {
        fail_traced(kRoutine, "E-first character cannot be part of file name", errmes);
      }
      return;
    }
    for (int j = 3; j <= 9; ++j) {
      store_text(t.AFN[file_slot(t.MMNFL, i, j)],
                 row_stem + std::string(trim_right(suffixes[static_cast<std::size_t>(j - 3)])));
    }
    for (int earlier : rows) {
      if (!same_text(t.AFN[file_slot(t.MMNFL, earlier, 4)], t.AFN[file_slot(t.MMNFL, i, 4)])) {
        continue;
      }
      VXTO1("\\n \\%\\% Names excluding suffix for %s\\n  be different for different logical files.",
            "updated data files must", 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0, " But you have used the same name excluding suffix '%t'\\n  for logical files '%t'",
              " and '%t'.", "\\x", row_stem, t.FLLNAM[static_cast<std::size_t>(earlier - 1)], lname, 0,
              0, 0.0f, 0.0f, errmes);
      }
      if (!is_error(errmes)) {
        VXTO1(" Please re-run the program and choose %s", "different names for one of these.", 0,
              errmes);
      }
      if (!error_passed_on(kRoutine, errmes)) {
        fail_traced(kRoutine, "E-Intermediate file name problem", errmes);
      }
      return;
    }
    rows.push_back(i);
    for (int j = 3; j <= 9; ++j) {
      if (slot_needed(j, sw, rf)) created.push_back({i, t.AFN[file_slot(t.MMNFL, i, j)], true});
    }
  }
  // Checked against every original, updated and new data file and the run's inputs.
  std::vector<DataFileName> all = created;
  for (int i = 1; i <= numfl; ++i) {
    for (int j : {1, 2}) {
      const std::string& name = t.AFN[file_slot(t.MMNFL, i, j)];
      if (is_blank(name)) continue;
      const bool is_new = j == 2 || type_is(t, i, "new");
      for (const DataFileName& c : created) {
        if (is_new && same_text(c.name, name)) {
          fail_traced(kRoutine, "E-Intermediate file name problem", errmes);
          return;
        }
      }
      all.push_back({i, name, is_new});
    }
  }
  refuse_clashing_names(t, all, " ", false, kRoutine, errmes);
  if (is_error(errmes)) return;
  for (const DataFileName& c : created) {
    int opened = 0;
    OPFLPN(w.WRUN, std::string(trim_right(c.name)), "new", "unformatted", opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      VXTO1("\\n Unable to open one of the intermediate %s", "update files.", 0, errmes);
      if (!error_passed_on(kRoutine, errmes)) fail_traced(kRoutine, "E-File not opened", errmes);
      return;
    }
    CLSEQ(w.WRUN, "delete", errmes);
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
  std::vector<std::string> suffixes;
  for (const char* code : {"ud3", "ud4", "ud5", "ud6", "ud7", "ud8", "ud9"}) {
    std::string suffix(4, ' ');
    int length = 0;
    VXSUF(code, suffix, length, ERRMES);
    suffixes.push_back(suffix.substr(0, static_cast<std::size_t>(std::max(length, 0))));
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
    if (cmf == 0 || sw.extra_row != 0 || SAVUPI != 0) {
      // Prompted names and the terminal and FORMULA(INITIAL) rows.
      fail_internal(kRoutine, "E-Simulation files not built yet", ERRMES);
      return;
    }
    bind_updated_files(t, numfl, stem, stem_flag, store, w, ERRMES);
    if (is_error(ERRMES)) return;
  }
  if ((numfl != 0 || sw.extra_row != 0) && sw.HASUPD != 0 && sw.DOSIM != 0) {
    if (cmf == 0 || sw.extra_row != 0 || SAVUPI != 0 || has_used_text_input(t, numfl)) {
      // Prompted names and the extra row.
      fail_internal(kRoutine, "E-Simulation files not built yet", ERRMES);
      return;
    }
    VXSEFO(0, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
    bind_intermediate_files(t, numfl, stem, stem_flag, store, sw, suffixes, w, ERRMES);
    if (is_error(ERRMES)) return;
    VXSEFO(1, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
  }
  VXSECI(0, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  if (report != 0) {
    VXTOWE('f', runit, 'a', "Number of IOU files = " + int_text(run_files().iou_count));
  }
}
