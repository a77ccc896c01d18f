// MQONDF. Before the first new file of the run is created, the names the
// data files will take are checked against each other and against the
// run's inputs, and every new run file's name is checked against them, so
// that no name given in the Command file or at a prompt can delete an input.
#include "logical_files/run_files_opening.h"

#include "commands/log_statements.h"
#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "files/creation_info.h"
#include "run/units/file_name_echo.h"
#include "run/units/unit_io.h"
#include "run/units/file_positioning.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_pool.h"
#include "commands/command_file_stem.h"
#include "logical_files/data_file_name_checks.h"
#include "logical_files/data_file_naming.h"
#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "logical_files/run_file_state.h"
#include "logical_files/simulation_files.h"
#include "run/text/installation_constants.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "commands/log_report.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

constexpr const char* kRoutine = kRunFilesRoutine;
constexpr const char* kWarnLine = "(Range test of initial values will produce warnings.)";

// The range test of initial values: 'w' unless the Command file says otherwise.
void settle_range_test(RunFiles& rf, StatementStore& store, std::string& errmes) {
  if (rf.settings.automatic_accuracy == 0) rf.settings.range_test_initial = 'w';
  int found = 0;
  std::string value(512, ' ');
  int integer = 0;
  float real = 0.0f;
  CMPSC("range test initial values =", 'c', 6, found, value, integer, real, store, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  if (found == 0) {
    VXTO(rf.settings.automatic_accuracy == 0 ? kWarnLine : "(Will range test initial values.)",
         errmes);
    error_passed_on(kRoutine, errmes);
    return;
  }
  const std::string word = lower_case(trim_right(value));
  if (word == "yes") {
    VXTO("(Will range test initial values.)", errmes);
    rf.settings.range_test_initial = 'y';
  } else if (word == "no") {
    VXTO("(Will not range test initial values.)", errmes);
    rf.settings.range_test_initial = 'n';
  } else if (word == "warn") {
    VXTO(kWarnLine, errmes);
    rf.settings.range_test_initial = 'w';
  } else {
    VXTO1(" \\%\\% Unexpected \"range test initial values =\" value.\\n %s.",
          "   Expect 'yes' or 'no' or 'warn'", 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    fail_traced(kRoutine, "E-Unexpected range test initial values", errmes);
    return;
  }
  error_passed_on(kRoutine, errmes);
}

// The Display file's name from the Command file: its "display file ="
// statement, or the stem with ".dis". NAME stays blank on an error.
void display_name_from_command_file(StatementStore& store, const std::string& stem, int stem_flag,
                                    std::string& name, std::string& errmes) {
  int found = 0;
  std::string replaced;
  if (!single_file_statement(kRoutine, "display file =", 4, stem, stem_flag, store, found,
                             replaced, errmes)) {
    return;
  }
  if (found == 0) {
    if (stem_flag == 0) {
      VXTOG('t', 0, "\\n \\%\\% Display file name has not been specified.",
            "\\n (Put a statement of the form", "\\n  \"display file = <file_name> ;\"\\n%s",
            " in your Command file.)", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      if (!is_error(errmes)) {
        VXTO2("(Alternatively, change Command file name suffix to \".CMF\".",
              "\\n Then Display file will be given same root name as %s.)", "the Command file", " ",
              0, 0, errmes);
      }
      if (error_passed_on(kRoutine, errmes)) return;
      fail_traced(kRoutine, "E-Display file name not specified", errmes);
      return;
    }
    replaced = std::string(trim_right(stem)) + ".dis";
    // A name is never cut: a cut name could replace another file.
    if (replaced.size() > kActualNameLength) {
      refuse_long_file_name(replaced, static_cast<int>(kActualNameLength), errmes);
      if (error_passed_on(kRoutine, errmes)) return;
      fail_traced(kRoutine, "E-File name too long", errmes);
      return;
    }
  }
  store_text(name, replaced);
}

// The Display file's name from the Command file, read once (reading takes
// the statement); blank on an error.
const std::string& stated_display_name(RunFileOpening& o) {
  if (!o.display) {
    std::string name(kActualNameLength, ' ');
    display_name_from_command_file(o.store, o.stem, o.stem_flag, name, o.errmes);
    o.display = name;
  }
  return *o.display;
}

// Asks for the Display file's name at the terminal, checks it and opens it;
// in recovery mode a name not opened may be given again.
void open_prompted_display(RunFileOpening& o, int unit) {
  VXTO1(" Name of the Display file \\n%s", " ------------------------", 0, o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return;
  PromptedNewFile file{" ", "formatted", o.rq.display_width, o.recovery == 0 ? 1 : 0};
  // Asked before the data files, the Display file replaces no file yet: an old version stays
  // until the data files are named and none of them is it (put_held_display_in_place).
  const OpenInstead hold = [&o, unit](const std::string& name, int& opened, std::string& errmes) {
    if (!open_beside_old_version(name, kRoutine, "E-Display file not opened", unit, o.rq.display_width, opened,
                                 errmes)) {
      return false;
    }
    if (opened == 1) {
      o.rf.display_held = name;
      note_name_kept(name, kDisplayNotPutThere);
    }
    return true;
  };
  int opened = 0;
  open_prompted_new_file(
      unit, file,
      new_name_check(o, "Display file"),
      o.rf.settings.display_name, o.rf.settings.display_length, opened, o.errmes, nullptr, hold);
  if (error_passed_on(kRoutine, o.errmes)) return;
  // Its displays are counted: a failed run names the file until they are all laid out.
  if (opened != 0) note_statement_output(trim_right(o.rf.settings.display_name));
  if (opened == 0) {
    store_text(o.rf.settings.display_name, "");
    o.rf.settings.display_length = 1;
    fail_traced(kRoutine, "E-Display file not opened", o.errmes);
  }
}

// Step 11: the Display file, its comment line, creation information and Report line.
void open_display_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  const int unit = rf.units[kDisplayUnit];
  if (o.cmf == 0) {
    open_prompted_display(o, unit);
    if (is_error(errmes)) return;
  } else {
    const std::string name = stated_display_name(o);
    if (is_error(errmes)) return;
    if (new_run_file_refused(o, name, "Display file")) return;
    int reclen = 0;
    int opened = 0;
    OPSFPN(unit, std::string(trim_right(name)), "new", "formatted", o.rq.display_width, reclen,
           opened, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-Display file not opened", errmes);
      return;
    }
    store_text(rf.settings.display_name, trim_right(name));
    rf.settings.display_length = NLFNAM(rf.settings.display_name, 0, errmes);
    if (!is_error(errmes)) VXIEFN(0, unit, "Display file is", errmes);
    if (error_passed_on(kRoutine, errmes)) return;
  }
  run_file_flag(kDisplayOpen) = 1;
  // A held Display file names the file it is to become.
  const bool held = !rf.display_held.empty();
  if (held) {
    echo_file_name(unit, rf.display_held, "This Display file is");
  } else {
    VXIEFN(unit, unit, "This Display file is", errmes);
  }
  if (!is_error(errmes)) WRCREF(unit, o.rq.progid, "print", errmes);
  int width_unit = unit;
  if (!is_error(errmes)) VXUNIT("w" + int_text(o.rq.display_width), width_unit, errmes);
  if (!is_error(errmes)) report_file_line("display file", unit, held ? rf.display_held : unit_file_name(unit), errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  ++rf.iou_count;
}

// NAME = a temporary name with SUFFIX when the run does not simulate, else
// the Solution stem followed by SUFFIX.
void work_file_name(RunFileOpening& o, const std::string& suffix, std::string& name) {
  if (o.rq.DOSIM == 0) {
    VXTMPN(suffix, name, o.errmes);
  } else {
    store_text(name, o.solution_stem + std::string(trim_right(suffix)));
  }
}

// The label under which the work file NAME is checked, or none for a
// temporary name, which no file has.
const char* checked_as(const RunFileOpening& o, const char* label) {
  return o.rq.DOSIM != 0 ? label : nullptr;
}

// Opens the direct-access work file NAME on UNIT (records of "mmrdr" words).
bool open_direct_work_file(RunFileOpening& o, int unit, const std::string& name,
                           const char* label, const char* failure, RunFileFlag flag) {
  if (label != nullptr && new_run_file_refused(o, name, label)) return false;
  int opened = 0;
  OPDPFN(unit, std::string(trim_right(name)), "new", "unformatted", 0, o.rf.mmrdr, 0, opened,
         o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return false;
  if (opened == 0) return fail_traced(kRoutine, failure, o.errmes);
  run_file_flag(flag) = 1;
  return true;
}

// Opens the sequential work file NAME of KIND on UNIT; sets OPEN_FLAG. An
// INTERNAL failure is one the run's own names should never cause.
bool open_work_file(RunFileOpening& o, int unit, const std::string& name, const char* kind,
                    const char* label, const char* failure, bool internal, int& open_flag) {
  int opened = 0;
  open_checked_file(o, unit, name, kind, label, opened);
  if (is_error(o.errmes)) return false;
  if (opened == 0) {
    return internal ? fail_internal(kRoutine, failure, o.errmes)
                    : fail_traced(kRoutine, failure, o.errmes);
  }
  open_flag = 1;
  return true;
}

// Steps 13 to 18: the coefficient work file when asked for, the RDT file
// always, and the work files of the solution method, the subintervals and
// the equations.
void open_work_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  const RunFileRequest& rq = o.rq;
  const RunFileSettings& s = rf.settings;
  if (rq.cwk_switch != 0) {
    work_file_name(o, o.suffix.cwk, rf.cwk_name);
    if (is_error(o.errmes) ||
        !open_direct_work_file(o, rf.units[kCwkUnit], rf.cwk_name,
                               checked_as(o, "coefficient work file"),
                               "E-Unable to open CWK file", kCwkOpen)) {
      return;
    }
  }
  work_file_name(o, ".rdt", rf.rdt_name);
  if (is_error(o.errmes) ||
      !open_work_file(o, rf.units[kRdtUnit], rf.rdt_name, "header", checked_as(o, "RDT file"),
                      "E-Unable to open RDT file", false, rf.flags.rdt_open)) {
    return;
  }
  const std::string method(trim_right(s.method));
  if (method == "gragg" || method == "midpt") {
    store_text(rf.dwk_name, o.solution_stem + std::string(trim_right(o.suffix.dwk)));
    if (!open_direct_work_file(o, rf.units[kDwkUnit], rf.dwk_name, "DWK file",
                               "E-Unable to open DWK file", kDwkOpen)) {
      return;
    }
  }
  if (rf.subintervals > 1 || s.automatic_accuracy != 0) {
    store_text(rf.iwk_name, o.solution_stem + std::string(trim_right(o.suffix.iwk)));
    if (!open_work_file(o, rf.units[kIwkUnit], rf.iwk_name, "header", "IWK file",
                        "E-Unable to open IWK file", false, run_file_flag(kIwkOpen))) {
      return;
    }
  }
  if (rq.DOEQ != 0 &&
      ((s.automatic_accuracy != 0 && rq.no_accuracy_ewk == 0) || rq.ewk_switch != 0)) {
    // Without an Equations or Solution stem the EWK file takes a temporary name.
    const bool temporary = is_blank(rf.ewk_name);
    if (temporary) VXTMPN(o.suffix.ewk, rf.ewk_name, o.errmes);
    if (error_passed_on(kRoutine, o.errmes) ||
        !open_work_file(o, rf.units[kEwkUnit], rf.ewk_name, "unformatted",
                        temporary ? nullptr : "EWK file",
                        "E-EWK file not opened", true, run_file_flag(kEwkOpen))) {
      return;
    }
  }
  if (rq.DOEQ != 0 && rq.e2k_flag != 0) {
    VXTMPN(".e2k", rf.e2k_name, o.errmes);
    if (error_passed_on(kRoutine, o.errmes)) return;
    open_work_file(o, rf.units[kE2kUnit], rf.e2k_name, "unformatted", nullptr,
                   "E-E2K file not opened", true, rf.flags.e2k_open);
  }
}

// The names the data files will take, checked among themselves once; false
// (error in ERRMES) when they clash.
bool data_names_checked(RunFileOpening& o) {
  if (o.data_checked) return true;
  o.data = stated_data_file_names(o.t, o.numfl, o.dowr, o.stem, o.stem_flag, o.store, o.errmes);
  if (is_error(o.errmes)) return false;
  refuse_clashing_names(o.t, o.data, " ", false, kRoutine, o.errmes);
  if (is_error(o.errmes)) return false;
  o.data_checked = true;
  return true;
}

// Before the first old version of an output is deleted, the outputs that the
// Command file names (the Display file and the data files to write) are
// checked and settled: old versions held, free names taken. A name that is
// no plain file, or a file that another run or program holds or that cannot
// be opened to hold, refuses the run with every old output as it was.
void hold_stated_outputs(RunFileOpening& o) {
  if (!data_names_checked(o)) return;
  std::vector<std::string> names;
  if (o.rq.DODS != 0 && o.rf.settings.bcv_in_use == 0) {
    names.push_back(stated_display_name(o));
    if (is_error(o.errmes)) return;
    // Checked against the run's other files before a file may be made under it.
    if (new_run_file_refused(o, names.back(), "Display file")) return;
  }
  for (const DataFileName& n : o.data) {
    if (n.is_new) names.push_back(n.name);
  }
  // Their statements are counted: a failed run names a file until they are all carried out.
  for (const std::string& name : names) note_statement_output(trim_right(name));
  hold_outputs_before_change(names, kRoutine, o.errmes);
}

}  // namespace

bool new_run_file_refused(RunFileOpening& o, const std::string& name, const std::string& label) {
  if (!data_names_checked(o)) return true;
  refuse_run_file_name(o.t, o.data, std::string(trim_right(name)), label, kRoutine, o.errmes);
  return is_error(o.errmes);
}

NewNameCheck new_name_check(RunFileOpening& o, const char* label) {
  return [&o, label](const std::string& name, std::string&) {
    new_run_file_refused(o, name, label);
  };
}

void open_checked_file(RunFileOpening& o, int unit, const std::string& name,
                       const std::string& kind, const char* label, int& opened) {
  opened = 0;
  if (label != nullptr && new_run_file_refused(o, name, label)) return;
  OPFLPN(unit, std::string(trim_right(name)), "new", kind, opened, o.errmes);
  error_passed_on(kRoutine, o.errmes);
}

void MQONDF(RunFileRequest& rq, StatementStore& store, const std::string& cmf_name,
            ModelTables& t, int numfl, int dowr, std::string& ERRMES) {
  RunFiles& rf = run_files();
  RunFileOpening o{rq, store, t, rf, ERRMES};
  o.numfl = numfl;
  o.dowr = dowr;
  o.cmf_name = cmf_name;
  rf.iou_count = 0;
  store_text(rf.ewk_name, "");
  VXREC(o.recovery, ERRMES);
  if (!is_error(ERRMES)) VXCMDF(o.cmf, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrli", rf.mmrli, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrlr", rf.mmrlr, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrlch", rf.mmrlch, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrdr", rf.mmrdr, ERRMES);
  for (int& unit : rf.units) {
    if (!is_error(ERRMES)) VXUNIT("new", unit, ERRMES);
  }
  RunFileSuffixes& sx = o.suffix;
  const std::pair<const char*, std::string*> codes[] = {
      {"eq", &sx.eq},   {"bcv", &sx.bcv}, {"sln", &sx.sln}, {"xac", &sx.xac}, {"cwk", &sx.cwk},
      {"ewk", &sx.ewk}, {"swk", &sx.swk}, {"pwk", &sx.pwk}, {"dwk", &sx.dwk}, {"iwk", &sx.iwk}};
  for (const auto& [code, suffix] : codes) {
    suffix->assign(4, ' ');
    int length = 0;
    if (!is_error(ERRMES)) VXSUF(code, *suffix, length, ERRMES);
  }
  if (error_passed_on(kRoutine, ERRMES)) return;
  command_file_stem(o.cmf, cmf_name, o.stem, o.stem_flag);

  // The defaults, which a run that does not simulate keeps.
  rf.settings = RunFileSettings{};
  if (rq.DOSIM != 0) {
    settle_simulation_settings(o);
    if (is_error(ERRMES)) return;
  }
  settle_range_test(rf, store, ERRMES);
  if (is_error(ERRMES)) return;
  if (o.cmf != 0) {
    hold_stated_outputs(o);
    if (is_error(ERRMES)) return;
  }
  if (rq.DOEQ != 0 && rq.equations_switch != 0) {
    open_equations_files(o);
    if (is_error(ERRMES)) return;
  }
  if (rq.DOSIM != 0) {
    open_solution_files(o);
    if (is_error(ERRMES)) return;
  }
  if (rq.DODS != 0 && rf.settings.bcv_in_use == 0) {
    open_display_file(o);
    if (is_error(ERRMES)) return;
  }
  VXSEFO(0, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  open_work_files(o);
  if (is_error(ERRMES)) return;
  VXSEFO(1, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  run_file_flag(kEquationsComplete) = rf.settings.bcv_in_use;
  if (rf.settings.extrapolate == 0) rf.subintervals = 1;
  if (rf.settings.bcv_in_use != 0 && rq.SVIREQ != 0) {
    VXTO1("\\n \\%\\% Writing SVI file is not allowed when %s.",
          "using existing Equations/BCV files", 0, ERRMES);
    if (error_passed_on(kRoutine, ERRMES)) return;
    fail_traced(kRoutine, "E-WRSVI,USOEBC incompatible", ERRMES);
    return;
  }
  open_pn_en_files(o);
}

void put_held_outputs_in_place(std::string& ERRMES) {
  RunFiles& rf = run_files();
  while (!rf.outputs_held.empty()) {
    RunFiles::HeldOutput h = rf.outputs_held.front();
    const bool put = put_closed_output_in_place(h.name, h.own, "E-File not opened", ERRMES);
    // Once in place it is held no longer: a run that ends now names it as its other outputs.
    if (h.own.empty()) rf.outputs_held.erase(rf.outputs_held.begin());
    if (!put) {
      error_passed_on(kRoutine, ERRMES);
      return;
    }
  }
}

void put_held_display_in_place(std::string& ERRMES) {
  RunFiles& rf = run_files();
  if (rf.display_held.empty()) return;
  if (!put_held_output_in_place(rf.display_held, rf.units[kDisplayUnit], "E-Display file not opened", false,
                                ERRMES)) {
    error_passed_on(kRoutine, ERRMES);
  }
}
