// MQONDF. Before the Display file, the first new file of the run, is
// created, its name and the names the data files will take are checked
// against each other and against the run's inputs, so that no name given
// in the Command file or at a prompt can delete an input.
#include "logical_files/run_files_opening.h"

#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "files/creation_info.h"
#include "run/file_name_echo.h"
#include "run/file_positioning.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/unit_pool.h"
#include "commands/command_file_stem.h"
#include "logical_files/data_file_name_checks.h"
#include "logical_files/data_file_words.h"
#include "logical_files/run_file_state.h"
#include "run/constants_clock.h"
#include "run/dialogue.h"
#include "run/error_trace.h"
#include "commands/log_report.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

namespace {

constexpr const char* kRoutine = "MQONDF";
constexpr const char* kSimulationFiles = "E-Simulation files not built yet";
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
  std::string value(kStatedNameRoom, ' ');
  int integer = 0;
  float real = 0.0f;
  CMPSC("display file =", 'c', 4, found, value, integer, real, store, errmes);
  bool too_long = false;
  std::string replaced;
  if (found != 0 && !is_error(errmes)) {
    replace_command_file_stem(value, stem, stem_flag, kActualNameLength, replaced, too_long,
                              errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;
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
    too_long = replaced.size() > kActualNameLength;
  }
  // A name is never cut: a cut name could replace another file.
  if (too_long) {
    refuse_long_file_name(replaced, static_cast<int>(kActualNameLength), errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    fail_traced(kRoutine, "E-File name too long", errmes);
    return;
  }
  store_text(name, replaced);
}

// Asks for the Display file's name at the terminal, checks it and opens it;
// in recovery mode a refused or unopened name may be given again.
void open_prompted_display(int unit, int width, const std::vector<DataFileName>& data,
                           const ModelTables& t, RunFiles& rf, std::string& errmes) {
  int recovery = 0;
  VXREC(recovery, errmes);
  VXTO1(" Name of the Display file \\n%s", " ------------------------", 0, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  for (;;) {
    VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    std::string answer(kFileAnswerLength, ' ');
    bool cut = false;
    if (!is_error(errmes)) dialogue_answer(answer, cut, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (answer[0] == ' ') {
      VXTO(" Filenames should not begin with a blank character.", errmes);
    } else if (cut || trim_right(answer).size() > kActualNameLength) {
      refuse_long_file_name(answer, static_cast<int>(kActualNameLength), errmes);
    } else {
      refuse_clashing_names(t, data, answer, true, kRoutine, errmes);
      if (is_error(errmes)) return;
      int reclen = 0;
      int opened = 0;
      OPSFL(unit, 1, answer, "new", "formatted", 0, " ", 0, " ", width, reclen,
            rf.settings.display_name, rf.settings.display_length, recovery == 0 ? 1 : 0, opened,
            errmes);
      if (error_passed_on(kRoutine, errmes)) return;
      if (opened == 1) return;
    }
    if (error_passed_on(kRoutine, errmes)) return;
    int retry = 0;
    if (recovery != 0) VXDFNM(retry, errmes);
    if (error_passed_on(kRoutine, errmes)) return;
    if (retry == 0) {
      store_text(rf.settings.display_name, "");
      fail_traced(kRoutine, "E-Display file not opened", errmes);
      return;
    }
  }
}

// Step 11: the Display file, its comment line, creation information and Report line.
void open_display_file(const RunFileRequest& rq, StatementStore& store, int cmf,
                       const std::string& stem, int stem_flag, const ModelTables& t, int numfl,
                       int dowr, RunFiles& rf, std::string& errmes) {
  const int unit = rf.units[kDisplayUnit];
  std::vector<DataFileName> data =
      stated_data_file_names(t, numfl, dowr, stem, stem_flag, store, errmes);
  if (is_error(errmes)) return;
  if (cmf == 0) {
    open_prompted_display(unit, rq.display_width, data, t, rf, errmes);
    if (is_error(errmes)) return;
  } else {
    std::string name(kActualNameLength, ' ');
    display_name_from_command_file(store, stem, stem_flag, name, errmes);
    if (is_error(errmes)) return;
    refuse_clashing_names(t, data, name, true, kRoutine, errmes);
    if (is_error(errmes)) return;
    int reclen = 0;
    int opened = 0;
    OPSFPN(unit, std::string(trim_right(name)), "new", "formatted", rq.display_width, reclen,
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
  VXIEFN(unit, unit, "This Display file is", errmes);
  if (!is_error(errmes)) WRCREF(unit, rq.progid, "print", errmes);
  int width_unit = unit;
  if (!is_error(errmes)) VXUNIT("w" + int_text(rq.display_width), width_unit, errmes);
  if (!is_error(errmes)) VXFNRP("display file", unit, errmes);
  if (error_passed_on(kRoutine, errmes)) return;
  ++rf.iou_count;
}

// Steps 13 and 14: the coefficient work file when asked for, the RDT file always.
void open_work_files(const RunFileRequest& rq, RunFiles& rf, std::string& errmes) {
  if (rq.cwk_switch != 0) {
    std::string suffix(4, ' ');
    int length = 0;
    VXSUF("cwk", suffix, length, errmes);
    if (!is_error(errmes)) VXTMPN(suffix, rf.cwk_name, errmes);
    int opened = 0;
    if (!is_error(errmes)) {
      OPDPFN(rf.units[kCwkUnit], std::string(trim_right(rf.cwk_name)), "new", "unformatted", 0,
             rf.mmrdr, 0, opened, errmes);
    }
    if (error_passed_on(kRoutine, errmes)) return;
    if (opened == 0) {
      fail_traced(kRoutine, "E-Unable to open CWK file", errmes);
      return;
    }
    run_file_flag(kCwkOpen) = 1;
  }
  VXTMPN(".rdt", rf.rdt_name, errmes);
  int opened = 0;
  if (!is_error(errmes)) {
    OPFLPN(rf.units[kRdtUnit], std::string(trim_right(rf.rdt_name)), "new", "header", opened,
           errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return;
  if (opened == 0) {
    fail_traced(kRoutine, "E-Unable to open RDT file", errmes);
    return;
  }
  rf.flags.rdt_open = 1;
}

}  // namespace

void MQONDF(const RunFileRequest& rq, StatementStore& store, const std::string& cmf_name,
            const ModelTables& t, int numfl, int dowr, std::string& ERRMES) {
  RunFiles& rf = run_files();
  rf.iou_count = 0;
  int cmf = 0;
  VXCMDF(cmf, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrli", rf.mmrli, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrlr", rf.mmrlr, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrlch", rf.mmrlch, ERRMES);
  if (!is_error(ERRMES)) VXBNF1("mmrdr", rf.mmrdr, ERRMES);
  for (int& unit : rf.units) {
    if (!is_error(ERRMES)) VXUNIT("new", unit, ERRMES);
  }
  for (const char* code : {"eq", "bcv", "sln", "xac", "cwk", "ewk", "swk", "pwk", "dwk", "iwk"}) {
    std::string suffix(4, ' ');
    int length = 0;
    if (!is_error(ERRMES)) VXSUF(code, suffix, length, ERRMES);
  }
  if (error_passed_on(kRoutine, ERRMES)) return;
  std::string stem;
  int stem_flag = 0;
  command_file_stem(cmf, cmf_name, stem, stem_flag);

  // The defaults, which a run that does not simulate keeps.
  rf.settings = RunFileSettings{};

  // Simulation settings and files, and the Equations and BCV files.
  if (rq.DOSIM != 0) {
    fail_internal(kRoutine, kSimulationFiles, ERRMES);
    return;
  }
  settle_range_test(rf, store, ERRMES);
  if (is_error(ERRMES)) return;
  if (rq.DOEQ != 0) {
    fail_internal(kRoutine, kSimulationFiles, ERRMES);
    return;
  }
  if (rq.DODS != 0 && rf.settings.bcv_in_use == 0) {
    open_display_file(rq, store, cmf, stem, stem_flag, t, numfl, dowr, rf, ERRMES);
    if (is_error(ERRMES)) return;
  }
  VXSEFO(0, ERRMES);
  if (error_passed_on(kRoutine, ERRMES)) return;
  open_work_files(rq, rf, ERRMES);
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
  // The PN and EN work files are wanted only with subintervals or automatic accuracy.
  if (rq.pn_en_count != 0 && (rf.subintervals >= 2 || rf.settings.automatic_accuracy != 0)) {
    fail_internal(kRoutine, kSimulationFiles, ERRMES);
  }
}
