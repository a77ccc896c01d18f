// The Equations and BCV files: existing ones named at prompts or in the
// Command file, or new ones, with the model's name, version number and
// identifier. A new BCV file that no statement names is a temporary file
// of a temporary name, never the Command-file stem, so a modeller's own
// file of that name stays.
#include "commands/log_report.h"
#include "commands/statement_access.h"
#include "files/creation_info.h"
#include "files/file_suffixes.h"
#include "files/header_search.h"
#include "files/prompted_open.h"
#include "logical_files/data_file_words.h"
#include "logical_files/prompted_run_file_openers.h"
#include "logical_files/simulation_files.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// Opens the Equations and BCV files of a run on their units and records their names, lengths and
// open flags in the run's shared state, with the model's identification. open_equations_files
// picks the route, Command file or questions, and each route can take an existing pair or create
// new files. For an existing pair the identification is read from the Equations file; for new
// files it is asked for or taken from statements. The stem of the Equations name is kept because
// other names are built on it. Helpers return false when they stop, and errmes tells why.
constexpr const char* kRoutine = kRunFilesRoutine;

// The model's name, version number and identifier asked for at the terminal.
bool ask_model_identification(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  VXTO("\\n Type in the name of the model.", errmes);
  // Each prompt and answer runs only while errmes is clear, so the first failure skips the rest
  // and is traced once at the end.
  if (!is_error(errmes)) VXINCS(s.model_name, errmes);
  if (!is_error(errmes)) VXTO("\\n Type in the VERSION number for the model.", errmes);
  if (!is_error(errmes)) VXINNT(s.version, errmes);
  if (!is_error(errmes))
    VXTO("\\n Type in the MODEL IDENTIFIER for this version of the model.", errmes);
  if (!is_error(errmes)) VXINCS(s.identifier, errmes);
  return !error_passed_on(kRoutine, errmes);
}

// Reads the model identification from the existing Equations file.
bool read_model_identification(RunFileOpening& o) {
  RunFileSettings& s = o.rf.settings;
  std::string buffer(4, ' ');
  // The Equations file must already be open on its unit; both callers open it first.
  RMODEL(o.rf.units[kEquationsUnit], s.model_name, s.version, s.identifier, buffer, o.errmes);
  return !error_passed_on(kRoutine, o.errmes);
}

// Existing Equations and BCV files named at prompts. False with no error:
// the Equations file was not opened, and the question is asked again.
bool open_existing_prompted(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  VXTO1("\\n Existing Equations file\\n%s", " -----------------------", 0, errmes);
  int opened = 0;
  if (!is_error(errmes)) {
    OPAPPS(rf.units[kEquationsUnit], "old", "unformatted", o.suffix.eq, s.equations_name, opened,
           errmes);
  }
  // With OPENED 0 and no error this false sends the caller back to its question. The false returns
  // further down carry an error and end the run, since the Equations file is open by then.
  if (error_passed_on(kRoutine, errmes) || opened == 0) return false;
  s.equations_length = NLFNAM(s.equations_name, 0, errmes);
  // The flag is set before the file is read, so that a failure in reading still leaves it marked
  // as open.
  run_file_flag(kEquationsOpen) = 1;
  if (!read_model_identification(o)) return false;
  o.equations_stem = stem_of(s.equations_name, o.suffix.eq);
  if (o.equations_stem.empty()) return fail_traced(kRoutine, "E-EQS file name problem", errmes);
  VXTO1("\\n Existing Base Coefficient Values file\\n%s", " -------------------------------------",
        0, errmes);
  if (!is_error(errmes)) {
    // The BCV prompt is given the stem of the Equations file just opened, so that stem must be
    // known and not empty at this point.
    OPSFOD(rf.units[kBcvUnit], o.equations_stem, "old", "unformatted", 1, o.suffix.bcv, rf.bcv_name,
           opened, errmes);
  }
  if (error_passed_on(kRoutine, errmes)) return false;
  if (opened == 0) return fail_traced(kRoutine, "E-BCV file not opened", errmes);
  run_file_flag(kBcvOpen) = 1;
  // This marks the pair as existing; open_equations_files tests it before it writes creation
  // information.
  s.bcv_in_use = 1;
  rf.bcv_length = NLFNAM(rf.bcv_name, 0, errmes);
  return true;
}

// The Equations and BCV files without a Command file.
bool equations_files_from_questions(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const bool can_simulate = o.rq.can_simulate != 0;
  for (;;) {
    // The preset 'n' takes a model that cannot simulate straight out of the loop without being
    // asked. Any answer but 'y', a blank included, leads to new files.
    char answer = 'n';
    if (can_simulate) {
      VXTO1("\\n Do you want to use existing Equations and \\n%s",
            "  BCV (Base Coefficient Values) files ? [y/N]", 0, errmes);
      if (!is_error(errmes)) ANSCK(answer, "yn ", errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
    if (answer != 'y') break;
    if (open_existing_prompted(o)) return true;
    // No error here means that the Equations file was not opened, and the loop asks again.
    if (is_error(errmes)) return false;
  }
  // Without a new Equations file there is no stem to share, so the BCV file gets a prompt of its
  // own. The identification is asked for here, because MROPEQ, which is handed those fields on the
  // other path, is not called.
  if (o.rq.NEWEQF == 0) {
    store_text(s.equations_name, "");
    s.equations_length = 1;
    // A model that cannot simulate has no BCV file.
    if (!can_simulate) return true;
    if (!ask_model_identification(o)) return false;
    VXTO1("\\n New BCV file\\n%s", " ------------", 0, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    int opened = 0;
    open_prompted_new_file(rf.units[kBcvUnit], PromptedNewFile{o.suffix.bcv},
                           new_name_check(o, "BCV file"), rf.bcv_name, rf.bcv_length, opened,
                           errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    if (opened == 0) return fail_traced(kRoutine, "E-Unable to open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    return true;
  }
  MROPEQ(rf.units[kEquationsUnit], o.suffix.eq, s.equations_name, s.equations_length, s.model_name,
         s.version, s.identifier, errmes, new_name_check(o, "Equations file"));
  if (error_passed_on(kRoutine, errmes)) return false;
  run_file_flag(kEquationsOpen) = 1;
  VXFNRP("equations file", rf.units[kEquationsUnit], errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  // The BCV file opened below and the EWK name set in open_equations_files both rest on this stem,
  // so an empty one stops the run here.
  o.equations_stem = stem_of(s.equations_name, o.suffix.eq);
  if (o.equations_stem.empty()) return fail_internal(kRoutine, "E-File length problem", errmes);
  if (!can_simulate) return true;
  int opened = 0;
  if (!open_named(o, rf.units[kBcvUnit], o.equations_stem, ".bcv", "new", "header", "BCV file",
                  rf.bcv_name, opened)) {
    return false;
  }
  if (opened == 0) return fail_traced(kRoutine, "E-Unable to open BCV file", errmes);
  run_file_flag(kBcvOpen) = 1;
  VXIEFN(0, rf.units[kBcvUnit], "Base Coefficient Values file is", errmes);
  if (!is_error(errmes)) VXFNRP("bcv file", rf.units[kBcvUnit], errmes);
  return !error_passed_on(kRoutine, errmes);
}

// The identification of the model from the Command file, and its echo.
bool model_identification_from_command_file(RunFileOpening& o) {
  // All three statements are optional. Without them the name and the identifier are blank and the
  // version is 1.
  RunFileSettings& s = o.rf.settings;
  std::string& errmes = o.errmes;
  // Positions in value_of count the first word as 1: in "model = NAME" the value is word 3, in
  // "use equations file NAME" it is word 4.
  StatementValue v = value_of(o, "model =", 'c', 3);
  if (is_error(errmes)) return false;
  store_text(s.model_name, v.found != 0 ? std::string(trim_right(v.text)) : "");
  v = value_of(o, "version =", 'i', 3);
  if (is_error(errmes)) return false;
  s.version = v.found != 0 ? v.integer : 1;
  int statement = 0;
  // The identifier may hold several words, so it is not fetched as a single value like the two
  // before it. The first word after the keyword, the "=", is read only to move NEXT past it, and
  // the rest of the statement is taken from there.
  CMGNCK("identifier =", statement, o.store, errmes);
  if (error_passed_on(kRoutine, errmes)) return false;
  store_text(s.identifier, "");
  if (statement != 0) {
    // The statement's text after its "=", up to its ';'.
    std::string word(kStatedNameRoom, ' ');
    int next = 0;
    std::string rest(1024, ' ');
    CMGNWC(word, statement, 1, next, 1, o.store, errmes);
    if (!is_error(errmes)) CMRFPC(statement, next, rest, o.store, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    std::string text(trim_right(rest));
    // One closing ';' is dropped before the blanks are trimmed, so "identifier = my test ;" gives
    // "my test". In the other order the blank before the ';' would remain.
    if (!text.empty() && text.back() == ';') text.pop_back();
    store_text(s.identifier, trim(text));
  }
  VXTO2(" (Model is '%t'.", "   Version number is %i.)", s.model_name, " ", s.version, 0, errmes);
  if (!is_error(errmes) && !is_blank(s.identifier)) {
    VXTO1(" (Model identifier is\\b '%t'.)", s.identifier, 0, errmes);
  }
  return !error_passed_on(kRoutine, errmes);
}

// The Equations and BCV files named in the Command file.
bool equations_files_from_command_file(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  RunFileSettings& s = rf.settings;
  std::string& errmes = o.errmes;
  const bool can_simulate = o.rq.can_simulate != 0;
  const int eq_unit = rf.units[kEquationsUnit];
  const int bcv_unit = rf.units[kBcvUnit];
  // This statement chooses the existing pair and is settled first. Its branch returns on its own,
  // so the statements for new files and for the model's identification are not looked at.
  StatementValue use = value_of(o, "use equations file", 'c', 4);
  if (is_error(errmes)) return false;
  if (use.found != 0 && !can_simulate) {
    VXTO2("\\n \\%\\% This program is not capable of doing simulations\\n%s,",
          "   so cannot use Equations file. \\n%s",
          " (perhaps because there are no UPDATE statements in the model)",
          "  You must use DORVA for simulations.", 0, 0, errmes);
    return refuse_printed(o, "E-Cannot do sim so cannot use Eq file");
  }
  int opened = 0;
  if (use.found != 0) {
    std::string eq_stem;
    if (!stated_name(o, use.text, o.suffix.eq, eq_stem)) return false;
    if (!open_named(o, eq_unit, eq_stem, o.suffix.eq, "old", "unformatted", nullptr,
                    s.equations_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open Equations file", errmes);
    run_file_flag(kEquationsOpen) = 1;
    if (!read_model_identification(o)) return false;
    VXIEFN(0, eq_unit, "Using existing Equations file", errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
    const StatementValue bcv = value_of(o, "use bcv file", 'c', 4);
    if (is_error(errmes)) return false;
    // Without a "use bcv file" statement the BCV file is sought under the stem of the Equations
    // file; a stated name replaces that stem.
    std::string bcv_stem = eq_stem;
    if (bcv.found != 0 && !stated_name(o, bcv.text, o.suffix.bcv, bcv_stem)) return false;
    if (!open_named(o, bcv_unit, bcv_stem, o.suffix.bcv, "old", "unformatted", nullptr, rf.bcv_name,
                    opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    s.bcv_in_use = 1;
    VXIEFN(0, bcv_unit, "Using existing Base Coefficient Values file", errmes);
    return !error_passed_on(kRoutine, errmes);
  }

  const StatementValue eq = value_of(o, "equations file =", 'c', 4);
  if (is_error(errmes)) return false;
  // The absence of the statement means no new Equations file. DOEQ is cleared as well, but only
  // when DOSIM and NEWTON are both 0.
  if (eq.found == 0) {
    o.rq.NEWEQF = 0;
    if (o.rq.DOSIM == 0 && o.rq.NEWTON == 0) o.rq.DOEQ = 0;
  } else {
    o.rq.NEWEQF = 1;
    std::string eq_stem;
    if (!stated_name(o, eq.text, o.suffix.eq, eq_stem)) return false;
    if (!open_named(o, eq_unit, eq_stem, o.suffix.eq, "new", "unformatted", "Equations file",
                    s.equations_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open Equations file", errmes);
    run_file_flag(kEquationsOpen) = 1;
    // The stem is kept only once the file is open, for the EWK name made from it later.
    o.equations_stem = eq_stem;
    VXIEFN(0, eq_unit, "New Equations file is", errmes);
    if (!is_error(errmes)) VXFNRP("equations file", eq_unit, errmes);
    if (error_passed_on(kRoutine, errmes)) return false;
  }
  if (can_simulate) {
    const StatementValue bcv = value_of(o, "BCV file =", 'c', 4);
    if (is_error(errmes)) return false;
    std::string bcv_stem;
    // Must be set before the file is opened and echoed, as the echo below depends on it: 1 when no
    // statement names the file, else 0.
    rf.temporary_bcv = bcv.found == 0 ? 1 : 0;
    if (bcv.found == 0) {
      // A temporary file, deleted at the end of the run: a name no file has.
      std::string temporary(kActualNameLength, ' ');
      VXTMPN(o.suffix.bcv, temporary, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
      // The temporary name is cut back to its stem because open_named takes stem and suffix apart,
      // as it does for a stated name.
      bcv_stem = stem_of(temporary, o.suffix.bcv);
    } else if (!stated_name(o, bcv.text, o.suffix.bcv, bcv_stem)) {
      return false;
    }
    if (!open_named(o, bcv_unit, bcv_stem, o.suffix.bcv, "new", "unformatted", "BCV file",
                    rf.bcv_name, opened)) {
      return false;
    }
    if (opened == 0) return fail_traced(kRoutine, "E-Could not open BCV file", errmes);
    run_file_flag(kBcvOpen) = 1;
    // A temporary file is not announced, since its name is of no use to the modeller.
    if (rf.temporary_bcv == 0) {
      VXIEFN(0, bcv_unit, "New Base Coefficient Values file is", errmes);
      if (!is_error(errmes)) VXFNRP("bcv file", bcv_unit, errmes);
      if (error_passed_on(kRoutine, errmes)) return false;
    }
  }
  if (!model_identification_from_command_file(o)) return false;
  // Each length is measured only when this route has just opened the file; otherwise the stored
  // length is left as it was.
  if (o.rq.NEWEQF != 0) s.equations_length = NLFNAM(s.equations_name, 0, errmes);
  if (can_simulate && !is_error(errmes)) rf.bcv_length = NLFNAM(rf.bcv_name, 0, errmes);
  return !error_passed_on(kRoutine, errmes);
}

}  // namespace

// Nothing is returned, so the caller learns of a failure from errmes alone.
void open_equations_files(RunFileOpening& o) {
  RunFiles& rf = o.rf;
  std::string& errmes = o.errmes;
  const bool done =
      o.cmf != 0 ? equations_files_from_command_file(o) : equations_files_from_questions(o);
  // The route has already reported and traced its error, so nothing is added here.
  if (!done) return;
  if (o.rq.NEWEQF != 0) {
    if (o.equations_stem.empty()) {
      fail_internal(kRoutine, "E-EWK length error", errmes);
      return;
    }
    // Only the name is made here; the file is not opened. The stem "run1" and a suffix field ".abc
    // " with trailing blanks would give "run1.abc".
    store_text(rf.ewk_name, o.equations_stem + std::string(trim_right(o.suffix.ewk)));
  }
  // Existing files were opened for reading as they are, and this return keeps creation information
  // from being written to them.
  if (rf.settings.bcv_in_use != 0) return;
  if (o.rq.NEWEQF != 0) WRCREF(rf.units[kEquationsUnit], o.rq.progid, "unformatted", errmes);
  // The BCV unit is written only if the model can simulate, as no BCV file is open on it
  // otherwise.
  if (!is_error(errmes) && o.rq.can_simulate != 0) {
    WRCREF(rf.units[kBcvUnit], o.rq.progid, "unformatted", errmes);
  }
  // The result is not needed: the call is made for the trace line it adds when a write has failed.
  error_passed_on(kRoutine, errmes);
}
