// MQOADF settles every name first (the "file" statements, the fixed names,
// the prompts in table order), opening each old file as it comes. Then it
// checks all names at once, and only then creates the new files: a name
// that clashes with an input is refused before any file is deleted.
#include "logical_files/data_file_binding.h"

#include <algorithm>

#include "files/creation_info.h"
#include "run/units/file_name_echo.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_pool.h"
#include "commands/command_file_stem.h"
#include "logical_files/data_file_name_checks.h"
#include "logical_files/data_file_naming.h"
#include "logical_files/file_switch.h"
#include "logical_files/header_array_finisher.h"
#include "logical_files/run_file_state.h"
#include "logical_files/data_file_closing.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "commands/log_report.h"
#include "run/units/unit_io.h"
#include "commands/log_statements.h"
#include "commands/run_options.h"
#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "commands/statement_error_report.h"
#include "run/text/conversions.h"
#include "run/dialogue/dialogue.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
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

// The two Report-file lines of a data file open on UNIT: its form, KIND
// ("input", "output" or "updated") and logical name LNAME.
void report_data_file(bool header_array, const char* kind, const std::string& lname, int unit,
                      std::string& errmes) {
  int report = 0;
  int runit = 0;
  VXRPT(report, runit, errmes);
  if (is_error(errmes) || report == 0) return;
  const int n = ++run_files().iou_count;
  const std::string digits = int_text(n);
  std::string line = pad_text("Lfile " + digits + " =", 80);
  line.replace(14, 4, pad_text(header_array ? "HA" : "text", 4));
  line.replace(19, 7, pad_text(kind, 7));
  line.replace(27, std::min(lname.size(), line.size() - 27), lname.substr(0, line.size() - 27));
  VXTOWE('f', runit, 'a', cut(line, 45));
  // A held new file is named by the name it takes, not by the run's own name it is made under.
  std::string name = unit_file_name(unit);
  for (const RunFiles::HeldOutput& h : run_files().outputs_held) {
    if (h.own == name) name = h.name;
  }
  report_file_line("File " + digits + " ", unit, name, errmes);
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
  report_data_file(form_of(t, i) == 'h', type_is(t, i, "new") ? "output" : "input",
                   t.FLLNAM[static_cast<std::size_t>(i - 1)], unit, errmes);
}

// Closes the old file open on RDUN with status keep.
void close_old(ModelTables& t, DataFileWords& w, std::string& errmes) {
  if (w.LFNORD == 0) return;
  CLSEQ(w.RDUN, "keep", errmes);
  t.AFS[file_slot(t.MMNFL, w.LFNORD, 1)] = "k";
  w.LFNORD = 0;
}

// Finishes new data file I, just opened on WRUN: its Report-file lines, its
// GAMS top and creation information written, closed and kept, its status
// 'd' until the run writes it.
void finish_new_file(ModelTables& t, int i, const std::string& progid, DataFileWords& w,
                     std::string& errmes) {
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

// Names every logical file whose name needs no prompt: fixed in the model or
// given by a "file" statement. With a Command file a file left without a
// name stops the run here, before any file is opened or created.
void name_known_files(ModelTables& t, int numfl, int cmf, const BindingSwitches& sw,
                      std::string& errmes) {
  for (int i = 1; i <= numfl; ++i) {
    if (!bound_in_run(t, i, sw.DOWR)) continue;
    const std::size_t k = static_cast<std::size_t>(i - 1);
    std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
    const std::string lname(trim_right(t.FLLNAM[k]));
    if (t.FLSTAT[k] == "a") {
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
  }
}

// Refuses the names the data files have so far when they clash: an old
// name given to a new file, a data file named as the Display file, a new
// file named as an input or a file in use.
void refuse_bound_names(const ModelTables& t, int numfl, int dowr, std::string& errmes) {
  std::vector<DataFileName> names;
  for (int i = 1; i <= numfl; ++i) {
    const std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
    if (bound_in_run(t, i, dowr) && !is_blank(afn)) {
      names.push_back({i, afn, type_is(t, i, "new")});
    }
  }
  const RunFiles& rf = run_files();
  refuse_clashing_names(t, names, run_file_flag(kDisplayOpen) != 0 ? rf.settings.display_name : " ",
                        false, kRoutine, errmes);
}

// Opens the old data files and creates the new ones in table order, each
// numbered in the Report as it comes. A name asked for is checked against
// the names known by then before its file is made; every other name has
// been checked before this.
void open_in_table_order(ModelTables& t, int numfl, int cmf, const BindingSwitches& sw,
                         const std::string& progid, DataFileWords& w, std::string& errmes) {
  for (int i = 1; i <= numfl; ++i) {
    if (!bound_in_run(t, i, sw.DOWR)) continue;
    const std::size_t k = static_cast<std::size_t>(i - 1);
    std::string& afn = t.AFN[file_slot(t.MMNFL, i, 1)];
    const std::string lname(trim_right(t.FLLNAM[k]));
    const bool is_old = type_is(t, i, "old");
    if (is_old && w.LFNORD != 0) close_old(t, w, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (form_of(t, i) == 't' && t.FLRLS[k] > 0) t.FLRLS[k] = 16 * t.FLRLS[k] + 1;
    int opened = 0;
    if (cmf == 0 && t.FLSTAT[k] != "a") {
      const NewNameCheck check = [&](const std::string& name, std::string& e) {
        store_text(afn, name);
        refuse_bound_names(t, numfl, sw.DOWR, e);
        store_text(afn, "");
      };
      ask_data_file_name(t, i, is_old ? w.RDUN : w.WRUN, check, opened, errmes);
      if (is_error(errmes)) return;
      if (is_blank(afn)) continue;
      if (is_old) {
        w.LFNORD = i;
        refuse_bound_names(t, numfl, sw.DOWR, errmes);
        // A LOG, Report or store-inputs file named at the start is refused as soon as an input
        // of its name is known, before the run opens an output after it.
        if (!is_error(errmes)) {
          refuse_files_named_before(run_options(), bound_run_file_names(t, numfl, " "), errmes);
          error_passed_on(kRoutine, errmes);
        }
        if (is_error(errmes)) {
          // The refused file is closed as it was found: the end of the run has nothing of it.
          std::string own = private_errmes();
          close_old(t, w, own);
          return;
        }
      }
    } else {
      VXTO1("\\n (Data file with logical name '%t')", lname, 0, errmes);
      if (!is_error(errmes)) MQCFN(t.MMNFL, t.AFN, i, 1, errmes);
      // Opened again on every pass: a FIFO or a device, whose data comes
      // once, is refused at this first opening rather than waited on later.
      if (is_old && !is_error(errmes) &&
          explain_odd_data_file(std::string(trim_right(afn)), errmes)) {
        fail_after_print(kRoutine, kNotPlainDataFileError, errmes);
        return;
      }
      if (!is_error(errmes)) {
        open_named(t, i, is_old ? w.RDUN : w.WRUN, is_old ? "old" : "new", opened, errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      if (opened == 0) {
        fail_traced(kRoutine, "E-File not opened", errmes);
        return;
      }
    }
    if (is_old) {
      w.LFNORD = i;
      after_opening(t, i, w.RDUN, 'r', errmes);
      if (error_passed_on(kRoutine, errmes)) return;
    } else {
      finish_new_file(t, i, progid, w, errmes);
      if (is_error(errmes)) return;
    }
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
    // "updated file <name> = <file> ;": the other words may be anything, so
    // a missing "=" or ";" would shift the file name.
    int next = 0;
    CMEXWD("=", 1, next, 3, f.statement, store, errmes);
    if (!is_error(errmes)) CMEXWD(";", 1, next, 5, f.statement, store, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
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

// What the naming of the updated and intermediate versions works with.
struct VersionBinding {
  ModelTables& t;
  int numfl = 0;
  int cmf = 0;       // names come from the Command file (else from prompts)
  int recovery = 0;  // a refused prompted name may be given again
  const std::string& stem;
  int stem_flag = 0;
  StatementStore& store;
  const BindingSwitches& sw;
  int SAVUPI = 0;
  DataFileWords& w;

  std::string& afn(int row, int slot) { return t.AFN[file_slot(t.MMNFL, row, slot)]; }
  // The logical name of ROW as the messages show it (blank for the rows beyond the files).
  std::string label(int row) const {
    return row <= t.MMNFL ? std::string(trim_right(t.FLLNAM[static_cast<std::size_t>(row - 1)]))
                          : std::string();
  }
  // A clash of names can be put right only by a name asked for again.
  bool can_ask_again() const { return cmf == 0 && recovery != 0; }
};

// The lines that show the statement that names a file: HEAD, the statement's
// FORM between double quotes, TAIL; %t and %s in them take C1 and C2.
bool show_statement_form(const char* head, const std::string& form, const char* tail,
                         const std::string& c1, const std::string& c2, std::string& errmes) {
  VXTOG('t', 0, head, "\\n  \"" + form + "\"", tail, c1, c2, " ", 0, 0, 0.0f, 0.0f, errmes);
  return !error_passed_on(kRoutine, errmes);
}

// A row that gets an updated version: a logical file ('f'), the terminal row
// ('t'), or the FORMULA(INITIAL) row ('i'), whose name is kept apart from AFN.
struct UpdatedRow {
  int row = 0;
  char kind = 'f';
  bool named = false;  // false for a terminal row whose data are not updated
};

std::string& updated_name(VersionBinding& b, const UpdatedRow& r) {
  return r.kind == 'i' ? b.w.formula_initial_updated : b.afn(r.row, 2);
}

// The statement that names the updated version of the terminal or
// FORMULA(INITIAL) row: its absence stops the run when the row is updated;
// for a terminal row whose data are not updated it is noted and ignored.
bool stated_row_name(VersionBinding& b, const UpdatedRow& r, bool updated, std::string& name,
                     std::string& errmes) {
  const bool terminal = r.kind == 't';
  const std::string form = terminal ? "updated terminal data = <file_name> ;"
                                    : "updated formula initial data = <file_name> ;";
  int found = 0;
  if (!single_file_statement(kRoutine,
                             terminal ? "updated terminal data =" : "updated formula initial data =",
                             terminal ? 5 : 6, b.stem, b.stem_flag, b.store, found, name, errmes)) {
    return false;
  }
  if (updated && found == 0) {
    VXTO1("\\n \\%\\% No name has been given to the file to hold updated versions of\\n%s.",
          terminal ? "   data read initially from the terminal."
                   : "   data set initially via FORMULA(INITIAL)s.",
          0, errmes);
    if (!is_error(errmes)) {
      show_statement_form(" (Put a statement of the form", form, "\\n in your Command file.)", " ",
                          " ", errmes);
    }
    return fail_after_print(kRoutine,
                            terminal ? "E-Updated terminal data file not named"
                                     : "E-Updated formula initial data file not named",
                            errmes);
  }
  if (!updated && found != 0) {
    VXTO1("\\n \\%\\% For information only. Nothing read from the terminal is updated\\n"
          "  so an updated version of %s.",
          "terminal data will not be produced", 0, errmes);
    if (!is_error(errmes)) {
      show_statement_form(" [Thus a statement of the form", form, "\\n %s.]",
                          "is not needed in your Command file", " ", errmes);
    }
    if (error_passed_on(kRoutine, errmes)) return false;
    name.clear();
  }
  return true;
}

// Names the updated version of row R: its heading, then the name from the
// Command file or asked for. Nothing is created here.
bool name_updated_row(VersionBinding& b, UpdatedRow& r, std::string& errmes) {
  std::string& name = updated_name(b, r);
  bool updated = true;
  if (r.kind == 'f') {
    const std::string lname = b.label(r.row);
    VXTO1("\\n UPDATED VERSION OF DATA FILE WITH LOGICAL NAME '%t'", lname, 0, errmes);
    if (!is_error(errmes)) VXTO1("%t", std::string(50 + lname.size(), '-'), 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (b.cmf != 0 && is_blank(name)) {
      VXTO1("\\n \\%\\% No name has been given to updated data file with logical name '%t'.",
            lname, 0, errmes);
      if (!is_error(errmes)) {
        show_statement_form(" (Put a statement of the form", "updated file %t = <file_name> ;",
                            "\\n in your Command file.)", lname, " ", errmes);
      }
      return fail_after_print(kRoutine, "E-One updated data file not named", errmes);
    }
  } else {
    updated = r.kind == 'i' || b.t.FLUDST[static_cast<std::size_t>(r.row - 1)] == "y";
    if (updated) {
      VXTO1("\\n FILE TO CONTAIN UPDATED VERSIONS OF DATA\\n%s",
            r.kind == 't' ? "  READ INITIALLY FROM THE TERMINAL"
                          : "  SET INITIALLY VIA FORMULA(INITIAL)s",
            0, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
    if (b.cmf != 0) {
      std::string stated;
      if (!stated_row_name(b, r, updated, stated, errmes)) return false;
      store_text(name, stated);
    }
  }
  r.named = updated;
  if (!updated || b.cmf != 0) return true;
  std::string asked;
  if (!ask_new_file_name("E-Unable to open updated data file", asked, errmes)) return false;
  store_text(name, asked);
  return true;
}

// Refuses the name of row R when an earlier row's updated version or a new
// data file has it. With a prompted name in recovery mode the row is named
// again (AGAIN set) instead.
bool refuse_same_updated_name(VersionBinding& b, const UpdatedRow& r,
                              const std::vector<UpdatedRow>& earlier, bool& again,
                              std::string& errmes) {
  again = false;
  const std::string& name = updated_name(b, r);
  int other = 0;
  for (const UpdatedRow& e : earlier) {
    if (e.named && same_text(updated_name(b, e), name)) other = e.row;
  }
  for (int i = 1; i <= b.numfl && other == 0; ++i) {
    if (type_is(b.t, i, "new") && same_text(b.afn(i, 1), name)) other = i;
  }
  if (other == 0) return true;
  VXTO1("\\n \\%\\% Names for %s\\n  be different for different logical files.",
        "updated data files must", 0, errmes);
  if (!is_error(errmes)) {
    VXTOG('t', 0, " But you have used the same name '%t'\\n  for logical files '%t'", " and '%t'.",
          "\\x", std::string(trim_right(name)), b.label(other), b.label(r.row), 0, 0, 0.0f, 0.0f,
          errmes);
  }
  if (b.can_ask_again()) {
    if (!is_error(errmes)) VXTO(" Please enter your answer again.", errmes);
    again = !error_passed_on(kRoutine, errmes);
    return again;
  }
  if (!is_error(errmes)) {
    VXTO1(" Please re-run the program and choose %s", "different names for one of these.", 0,
          errmes);
  }
  return fail_after_print(kRoutine, "E-Update file name problem", errmes);
}

// The updated versions: every name is settled (from the Command file or
// asked for) and checked against each other, the data files, the run's
// inputs and the files in use before the first one is created, so no name
// can replace an input. Each file is then created once, empty: a logical
// file's is kept, the terminal and FORMULA(INITIAL) rows' are deleted again.
void bind_updated_files(VersionBinding& b, std::string& errmes) {
  ModelTables& t = b.t;
  if (b.cmf != 0) name_updated_from_statements(t, b.numfl, b.stem, b.stem_flag, b.store, errmes);
  if (is_error(errmes)) return;
  std::vector<UpdatedRow> rows;
  for (int i = 1; i <= b.numfl; ++i) {
    if (is_updated(t, i)) rows.push_back({i, 'f'});
  }
  const int terminal_row = b.numfl + 1;
  if (b.sw.terminal_update != 0) {
    TSTLEI(terminal_row, t.MMNFL, "E 1 110", errmes);
    if (check_traced(kRoutine, errmes)) return;
    rows.push_back({terminal_row, 't'});
  }
  if (b.SAVUPI != 0) rows.push_back({terminal_row + (b.sw.terminal_update != 0 ? 1 : 0), 'i'});
  std::vector<UpdatedRow> done;
  for (UpdatedRow& r : rows) {
    for (bool again = true; again;) {
      if (!name_updated_row(b, r, errmes)) return;
      again = false;
      if (r.named && !refuse_same_updated_name(b, r, done, again, errmes) && !again) return;
    }
    done.push_back(r);
  }
  std::vector<DataFileName> names;
  for (int i = 1; i <= b.numfl; ++i) {
    const std::string& original = b.afn(i, 1);
    if (!is_blank(original)) names.push_back({i, original, type_is(t, i, "new")});
  }
  for (const UpdatedRow& r : rows) {
    if (r.named) names.push_back({std::min(r.row, t.MMNFL), updated_name(b, r), true});
  }
  const RunFiles& rf = run_files();
  refuse_clashing_names(t, names, run_file_flag(kDisplayOpen) != 0 ? rf.settings.display_name : " ",
                        false, kRoutine, errmes);
  if (is_error(errmes)) return;
  DataFileWords& w = b.w;
  for (const UpdatedRow& r : rows) {
    if (!r.named) continue;
    const bool header = r.kind == 'f' && form_of(t, r.row) == 'h';
    int opened = 0;
    OPFLPN(w.WRUN, std::string(trim_right(updated_name(b, r))), "new",
           header ? "header" : "formatted", opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open updated data file", errmes);
      return;
    }
    if (r.kind != 'i') t.AFS[file_slot(t.MMNFL, r.row, 2)] = "w";
    report_data_file(header, "updated", b.label(r.row), w.WRUN, errmes);
    if (!is_error(errmes)) CLSEQ(w.WRUN, r.kind == 'f' ? "keep" : "delete", errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (r.kind != 'i') t.AFS[file_slot(t.MMNFL, r.row, 2)] = "n";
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

// Whether slot J of row I's intermediate versions is used by the simulation.
bool slot_needed(int j, bool extra_row, const BindingSwitches& sw, const RunFiles& rf) {
  const int solutions = rf.settings.multi_step_solutions;
  const bool accuracy = rf.settings.automatic_accuracy != 0;
  if ((j == 3 || j == 4) && sw.low_memory == 0) return false;
  if ((j == 6 || j == 7) && solutions == 1) return false;
  if (j == 5 && !extra_row && solutions == 1) return false;
  if (j == 7 && solutions == 2) return false;
  if (!accuracy && (j == 8 || j == 9) && rf.subintervals == 1) return false;
  if (!accuracy && j == 9 && rf.subintervals == 2) return false;
  return true;
}

// The intermediate versions (slots 3 to 9) of the updated Header Array data
// files and of the extra data (row NUMFL+1: data read from the terminal and
// from text files).
struct IntermediateRows {
  VersionBinding& b;
  const std::vector<std::string>& suffixes;
  std::size_t suffix_length = 0;
  int used_text = 0;     // the first used text data file (0: none)
  int extra = 0;         // the extra row (0: none)
  std::string extra_stated;  // the stem of "intermediate extra data ="
  std::vector<int> named;    // the rows named so far, in order

  // The stem offered when no statement or answer gives one (empty: none).
  std::string default_stem(int row) {
    const BindingSwitches& sw = b.sw;
    const bool data_rows = sw.terminal_update != 0 || b.SAVUPI != 0;
    if (row == extra && sw.extra_row != 0 && !data_rows && used_text == 0) return {};
    if (sw.DOUD == 0) return {};
    const int source = row == extra && !data_rows ? used_text : row;
    if (source == 0) return {};
    std::string stem(trim_right(b.afn(source, 2)));
    if (stem.size() > suffix_length) stem.resize(stem.size() - suffix_length);
    return stem;
  }

  // The stem asked for at a prompt; false after an error.
  bool ask_stem(int row, const std::string& offered, std::string& stem, std::string& errmes) {
    const std::size_t room = kActualNameLength - suffix_length;
    for (;;) {
      VXTO("\\n Name of file to use for intermediate updated versions", errmes);
      if (!is_error(errmes)) {
        if (row == extra) {
          VXTO("   of extra data. (No suffix is necessary.)", errmes);
        } else {
          VXTO1("   of data file with logical name '%t'.", b.label(row), 0, errmes);
        }
      }
      if (!is_error(errmes) && !offered.empty()) {
        VXTO(" Enter carriage-return to use the name:", errmes);
        if (!is_error(errmes)) VXTO1("   '%t'", offered, 0, errmes);
      }
      std::string answer(kFileAnswerLength, ' ');
      bool cut = false;
      if (!is_error(errmes)) dialogue_answer(answer, cut, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
      if (is_blank(answer) && !offered.empty()) {
        stem = offered;
        return true;
      }
      // A blank cannot begin a name, and the answer's name ends at its last non-blank.
      const int n = NLFNAM(answer, 0, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
      // A stem is never cut: a cut one could name another row's versions.
      if (cut || static_cast<std::size_t>(n) > room) {
        refuse_long_file_name(answer, std::min(kDialogueColumns, static_cast<int>(room)), errmes);
      } else if (n > 0 && answer[0] != ' ') {
        stem = answer.substr(0, static_cast<std::size_t>(n));
        return true;
      } else {
        VXTO1("\\n The first character of your answer cannot %s", "be part of a file name.", 0,
              errmes);
      }
      if (error_passed_on(kRoutine, errmes) || !recovery_or_refusal(kRoutine, errmes)) return false;
      VXTO(" Please enter your answer again.", errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
  }

  // Names slots 3 to 9 of ROW: from its statement, the default stem or the
  // prompt; a stem that another row has is refused (or asked for again).
  bool name_row(int row, std::string& errmes) {
    for (;;) {
      const std::string offered = default_stem(row);
      std::string stem;
      if (b.cmf != 0) {
        stem = row == extra ? extra_stated : std::string(trim_right(b.afn(row, 3)));
        if (stem.empty()) stem = offered;
        if (stem.empty()) {
          if (row == extra) {
            stem = "VXXXX";
          } else if (!default_intermediate_stem(row, stem, errmes)) {
            return false;
          }
        }
        if (NLFNAM(stem, 0, errmes) == 0 || is_error(errmes)) {
          if (!error_passed_on(kRoutine, errmes)) {
            fail_traced(kRoutine, "E-first character cannot be part of file name", errmes);
          }
          return false;
        }
      } else if (!ask_stem(row, offered, stem, errmes)) {
        return false;
      }
      for (int j = 3; j <= 9; ++j) {
        store_text(b.afn(row, j),
                   stem + std::string(trim_right(suffixes[static_cast<std::size_t>(j - 3)])));
      }
      int other = 0;
      for (int e : named) {
        if (e != row && same_text(b.afn(e, 4), b.afn(row, 4))) other = e;
      }
      if (other == 0) break;
      VXTO1("\\n \\%\\% Names excluding suffix for %s\\n  be different for different logical files.",
            "updated data files must", 0, errmes);
      if (!is_error(errmes)) {
        VXTOG('t', 0,
              " But you have used the same name excluding suffix '%t'\\n  for logical files '%t'",
              " and '%t'.", "\\x", stem, b.label(other), b.label(row), 0, 0, 0.0f, 0.0f, errmes);
      }
      if (b.can_ask_again()) {
        if (!is_error(errmes)) VXTO(" Please enter your answer again.", errmes);
        if (error_passed_on(kRoutine, errmes)) return false;
        continue;
      }
      if (!is_error(errmes)) {
        VXTO1(" Please re-run the program and choose %s", "different names for one of these.", 0,
              errmes);
      }
      return fail_after_print(kRoutine, "E-Intermediate file name problem", errmes);
    }
    if (std::find(named.begin(), named.end(), row) == named.end()) named.push_back(row);
    return true;
  }

  // The intermediate files the simulation will write.
  std::vector<DataFileName> needed() {
    std::vector<DataFileName> out;
    for (int row : named) {
      for (int j = 3; j <= 9; ++j) {
        if (slot_needed(j, row == extra, b.sw, run_files())) out.push_back({row, b.afn(row, j), true});
      }
    }
    return out;
  }

  // Checks the needed names against every original, updated and new data file and the run's inputs.
  bool check(const std::vector<DataFileName>& created, std::string& errmes) {
    ModelTables& t = b.t;
    std::vector<DataFileName> all = created;
    std::vector<DataFileName> others;
    for (int i = 1; i <= b.numfl + (b.sw.terminal_update != 0 ? 1 : 0); ++i) {
      for (int j : {1, 2}) {
        const std::string& name = b.afn(i, j);
        const bool is_new = j == 2 || (i <= b.numfl && type_is(t, i, "new"));
        if (!is_blank(name)) others.push_back({std::min(i, t.MMNFL), name, is_new});
      }
    }
    if (!is_blank(b.w.formula_initial_updated)) {
      others.push_back({std::min(b.numfl + 1, t.MMNFL), b.w.formula_initial_updated, true});
    }
    for (const DataFileName& o : others) {
      for (const DataFileName& c : created) {
        if (o.is_new && same_text(c.name, o.name)) {
          return fail_traced(kRoutine, "E-Intermediate file name problem", errmes);
        }
      }
      all.push_back(o);
    }
    refuse_clashing_names(t, all, " ", false, kRoutine, errmes);
    return !is_error(errmes);
  }
};

// Whether the extra data need intermediate versions of their own.
bool extra_row_used(const VersionBinding& b, int used_text) {
  const BindingSwitches& sw = b.sw;
  const RunFiles& rf = run_files();
  if (sw.extra_row == 0 && used_text == 0) return false;
  return rf.settings.multi_step_solutions >= 2 || sw.terminal_update != 0 || b.SAVUPI != 0 ||
         used_text != 0 || (same_text(rf.settings.method, "gragg") && sw.low_memory != 0) ||
         b.t.MSTSL[0] > 1;
}

// The intermediate versions of the updated Header Array data files and of
// the extra data, named from "intermediate file" and "intermediate extra
// data" statements, from prompts, from the updated name or by default; every
// name is checked before any file is created, and each needed file is created
// and deleted once as a test of its name.
void bind_intermediate_files(VersionBinding& b, const std::vector<std::string>& suffixes,
                             std::string& errmes) {
  ModelTables& t = b.t;
  const RunFiles& rf = run_files();
  IntermediateRows rows{b, suffixes, trim_right(suffixes[0]).size(), 0, 0, {}, {}};
  FileStatement f;
  while (b.cmf != 0 && next_file_statement("intermediate file", 2, t, b.numfl, b.stem,
                                           b.stem_flag, b.store, f, errmes)) {
    std::string& slot3 = b.afn(f.row, 3);
    if (!is_blank(slot3)) {
      refuse_statement(kRoutine, f.statement, f.word_at,
                       "\\n \\%\\% Name of intermediate version of file '%t'"
                       "\\n  has been specified twice on the Command file.",
                       t.FLLNAM[static_cast<std::size_t>(f.row - 1)], 0,
                       "E-Intermediate file name specified twice", b.store, errmes);
      return;
    }
    store_text(slot3, trim_right(f.name));
  }
  if (is_error(errmes)) return;
  rows.used_text = first_used_text_input(t, b.numfl);
  if (extra_row_used(b, rows.used_text)) {
    TSTLEI(b.numfl + 1, t.MMNFL, "E 1 430", errmes);
    if (check_traced(kRoutine, errmes)) return;
    rows.extra = b.numfl + 1;
    int found = 0;
    if (b.cmf != 0 && !single_file_statement(kRoutine, "intermediate extra data =", 5, b.stem, b.stem_flag,
                                             b.store, found, rows.extra_stated, errmes)) {
      return;
    }
  }
  const int solutions = rf.settings.multi_step_solutions;
  for (int i = 1; i <= b.numfl; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (t.FLSM[k] == 0 || form_of(t, i) != 'h') continue;
    if (!type_is(t, i, "old") && !type_is(t, i, "wuv")) continue;
    if (solutions <= 1 && t.MSTSL[0] == 1) continue;
    if (t.FLUDST[k] != "y" && !type_is(t, i, "wuv")) {
      if (b.sw.use_bcv != 0 && (rf.subintervals >= 2 || rf.settings.automatic_accuracy != 0)) {
        VXTOG('t', 0, "\\n \\%\\% Nothing on data file with logical name '%t' is %s.",
              "\\n Consequently, at present you cannot carry out this",
              "  simulation starting from existing Equations and BCV files.", b.label(i), "updated",
              " ", 0, 0, 0.0f, 0.0f, errmes);
        if (!is_error(errmes)) {
          VXTO1("\\n Please re-run this starting from the original data\\n%s",
                "  files (rather than from the Equations/BCV files).", 0, errmes);
        }
        fail_after_print(kRoutine, "E-Must start from original data", errmes);
        return;
      }
      // The subinterval versions of an unchanged file are the file itself.
      for (int j : {8, 9}) b.afn(i, j) = b.afn(i, 1);
      continue;
    }
    if (!rows.name_row(i, errmes)) return;
  }
  if (rows.extra != 0 && !rows.name_row(rows.extra, errmes)) return;
  DataFileWords& w = b.w;
  for (bool done = false; !done;) {
    const std::vector<DataFileName> created = rows.needed();
    if (!rows.check(created, errmes)) return;
    done = true;
    for (const DataFileName& c : created) {
      int opened = 0;
      OPFLPN(w.WRUN, std::string(trim_right(c.name)), "new", "unformatted", opened, errmes);
      if (error_passed_on(kRoutine, errmes)) return;
      if (opened == 0) {
        VXTO1("\\n Unable to open one of the intermediate %s", "update files.", 0, errmes);
        int retry = 0;
        // Only a name asked for can change; the Command file would give the same one again.
        if (!is_error(errmes) && b.cmf == 0) VXDFNM(retry, errmes);
        if (error_passed_on(kRoutine, errmes)) return;
        if (retry == 0) {
          fail_traced(kRoutine, "E-File not opened", errmes);
          return;
        }
        if (!rows.name_row(c.row, errmes)) return;
        done = false;
        break;
      }
      CLSEQ(w.WRUN, "delete", errmes);
      if (error_passed_on(kRoutine, errmes)) return;
    }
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
    name_known_files(t, numfl, cmf, sw, ERRMES);
    if (is_error(ERRMES)) return;
    refuse_bound_names(t, numfl, sw.DOWR, ERRMES);
    if (is_error(ERRMES)) return;
    open_in_table_order(t, numfl, cmf, sw, progid, w, ERRMES);
    if (is_error(ERRMES)) return;
    close_old(t, w, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
  }
  int recovery = 0;
  VXREC(recovery, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  VersionBinding versions{t, numfl, cmf, recovery, stem, stem_flag, store, sw, SAVUPI, w};
  store_text(w.formula_initial_updated, "");
  if ((numfl != 0 || sw.extra_row != 0) && sw.HASUPD != 0 && sw.DOUD != 0) {
    bind_updated_files(versions, ERRMES);
    if (is_error(ERRMES)) return;
  }
  if ((numfl != 0 || sw.extra_row != 0) && sw.HASUPD != 0 && sw.DOSIM != 0) {
    VXSEFO(0, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
    bind_intermediate_files(versions, suffixes, ERRMES);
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
