// The run-control store and its plain and checking setters and getters.
#include "run/run_control.h"

#include <algorithm>

#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// Keeps the run's settings as single letters at fixed positions of one string, with unit numbers
// and a version as integers beside them, and translates between those letters and the flags that
// callers use. Setters write a letter and, where one belongs to it, a unit; the matching getter
// reads the letter first and hands out the unit only when the letter says it is in use. On an
// unexpected letter some getters report it and leave it stored, while others also reset the
// position to 'n', so that the next call succeeds.
RunControlStore& store() { return run_control_store(); }

// Where the build dialect (positions 27-28) and the program name (31-38) begin in VXRCON.
constexpr std::size_t kDialectAt = rcpos::kDialect - 1;
// Positions count from 1 while std::string counts from 0, so position 31 becomes index 30 for
// replace and substr.
constexpr std::size_t kProgramNameAt = rcpos::kProgramName - 1;

char yes_no(int flag) { return flag != 0 ? 'y' : 'n'; }

// A checking setter refuses its argument, or a plain getter met a letter it
// does not expect: the error text replaces whatever ERRMES held; box and trace.
// A repairing getter met a letter it does not expect: the position becomes
// 'n'; a run that is already failing goes on quietly.
void fail_repairing(int position, const char* routine, const char* text, bool box,
                    std::string& errmes) {
  // The repair comes before the test for a pending error, so the store is mended even when nothing
  // is reported.
  store().pos(position) = 'n';
  if (is_error(errmes)) return;
  set_error(errmes, text);
  if (box) VXPGER(0, errmes);
  PERETM(routine, errmes);
}

// Repairing getter of a two-letter position: FLAG 1 for YES, 0 for 'n';
// another letter is repaired and leaves FLAG alone.
void get_repairing(int position, char yes, const char* routine, const char* text, int& flag,
                   std::string& errmes) {
  char c = store().pos(position);
  if (c == yes) {
    flag = 1;
  } else if (c == 'n') {
    flag = 0;
  } else {
    fail_repairing(position, routine, text, true, errmes);
  }
}

// Getter of a 'y'/'n' position with plain failure.
void get_plain(int position, const char* routine, const char* text, int& flag,
               std::string& errmes) {
  char c = store().pos(position);
  if (c == 'y') {
    flag = 1;
  } else if (c == 'n') {
    flag = 0;
  } else {
    // The letter stays as it is, so a further call fails in the same way until a setter replaces
    // it; FLAG keeps the caller's value.
    fail_internal(routine, text, errmes);
  }
}

}  // namespace

// Any nonzero FLAG switches the setting on. The letters differ between positions, here 'r' against
// 'n', and VXREC tests for exactly these two, so a letter cannot be changed here alone.
void VXSREC(int flag, std::string&) { store().pos(rcpos::kRecovery) = flag != 0 ? 'r' : 'n'; }
void VXSAPN(const std::string& kind) { store().pos(rcpos::kProgramKind) = kind.empty() ? ' ' : kind[0]; }
void VXSSCC(int flag, std::string&) { store().pos(rcpos::kPosition3) = flag != 0 ? 'c' : 'n'; }
void VXSFPR(int flag, std::string&) { store().pos(rcpos::kPromptStyle) = flag != 0 ? 'f' : 'b'; }
void VXSCMF(int flag, std::string&) { store().pos(rcpos::kCommandFile) = yes_no(flag); }
void VXSSIL(int flag, std::string&) { store().pos(rcpos::kSilent) = flag != 0 ? 's' : 'n'; }
void VXSTLF(int flag, std::string&) { store().pos(rcpos::kFramingTest) = yes_no(flag); }
void VXSEFO(int flag, std::string&) { store().pos(rcpos::kEchoOpenings) = yes_no(flag); }
void VXSECI(int flag, std::string&) { store().pos(rcpos::kEchoCreation) = yes_no(flag); }
void VXSPVI(int version) { store().integer(rcint::kProgramVersion) = version; }

void VXSSIF(int flag, int unit, std::string&) {
  store().pos(rcpos::kStoringAnswers) = yes_no(flag);
  // Switching off leaves the old unit number behind; VXSIF does not hand it out, because it reads
  // the unit only under 'y'.
  if (flag != 0) store().integer(rcint::kStoringAnswersUnit) = unit;
}

void VXSCLF(int flag, int report, std::string&) {
  // Three letters carry two flags: FLAG 1 with REPORT 1 gives 'Y', FLAG 1 with REPORT 0 gives 'y',
  // and FLAG 0 gives 'n' whatever REPORT is.
  store().pos(rcpos::kFramingConversion) = flag == 0 ? 'n' : (report != 0 ? 'Y' : 'y');
}

void VXSRPT(int flag, int unit, std::string&) {
  store().pos(rcpos::kReportFile) = yes_no(flag);
  if (flag == 0) return;
  store().integer(rcint::kReportUnit) = unit;
  // The file made for the Report is the Report now, which the end of the run finishes.
  if (const std::string* name = unit_open_name(unit); name != nullptr) made_file_taken(*name);
}

void VXSEHA(const std::string& eha, std::string& errmes) {
  if (is_word(eha, "on")) {
    store().pos(rcpos::kHeaderArrayEcho) = 'y';
  } else if (is_word(eha, "off")) {
    store().pos(rcpos::kHeaderArrayEcho) = 'n';
  } else if (is_word(eha, "local")) {
    store().pos(rcpos::kHeaderArrayEcho) = 'l';
  } else {
    fail_internal("VXSEHA", "E-Unexpected EHA", errmes);
  }
}

void VXSLOG(int flag, int unit, char outch, std::string& errmes) {
  if (flag == 0) {
    // Only the mode letter changes: UNIT and OUTCH are not looked at, and VXLOG ignores the stored
    // unit under 'n'.
    store().pos(rcpos::kLogMode) = 'n';
    return;
  }
  store().integer(rcint::kLogUnit) = unit;
  // The file made for the LOG is the LOG now, which the end of the run keeps and names.
  if (const std::string* name = unit_open_name(unit); name != nullptr) {
    made_file_taken(*name);
    made_file_is_log(*name);
  }
  if (outch == 'l' || outch == 'b') {
    store().pos(rcpos::kLogMode) = outch;
  } else {
    fail_internal("VXSLOG", "E-Unexpected OUTCH", errmes);
  }
}

void VXSSTI(char issti, int unit, std::string& errmes) {
  // The letter is stored before it is tested, so a refused one stays until VXSTI finds it and
  // resets the position to 'n'. UNIT is stored only with 'u' and 'a'.
  store().pos(rcpos::kStoredInput) = issti;
  if (issti == 'u' || issti == 'a') {
    store().integer(rcint::kStoredInputUnit) = unit;
  } else if (issti != 'n') {
    fail_internal("VXSSTI", "E-Unexpected ISSTI", errmes);
  }
}

void VXSPRN(const std::string& name, std::string& errmes) {
  // The replace below swaps exactly eight characters, so the name has to be brought to that length
  // first; another length would shift the positions after 38.
  std::string eight = pad_text(name, 8);
  MRTRCS(eight, "UPPER", errmes);
  if (error_passed_on("VXSPRN", errmes)) return;
  store().vxrcon.replace(kProgramNameAt, 8, eight);
}

void VXSCMP(std::string&) {
  // The record-framing dialect this program is built for.
  constexpr std::string_view kBuildDialect = "QUNA";
  std::string code = "??";
  if (kBuildDialect == "QUNA") code = "QA";
  if (kBuildDialect == "QUNE") code = "QE";
  if (kBuildDialect == "QUNOR") code = "QO";
  store().vxrcon.replace(kDialectAt, 2, code);
}

void VXREC(int& flag, std::string& errmes) {
  char c = store().pos(rcpos::kRecovery);
  if (c == 'r') {
    flag = 1;
  } else if (c == 'n') {
    flag = 0;
  } else {
    // An unexpected letter counts as batch mode, both for this caller and, through the repair to
    // 'n', for later ones.
    flag = 0;
    fail_repairing(rcpos::kRecovery, "VXREC ", "E-UNEXPECTED VALUE OF VXRCON(1:1)", false, errmes);
  }
}

bool recovery_or_refusal(const std::string& routine, std::string& errmes) {
  int recovery = 0;
  VXREC(recovery, errmes);
  if (error_passed_on(routine, errmes)) return false;
  // In recovery mode the right side is not evaluated, so no error is set; in batch mode the result
  // is what fail_traced returns.
  return recovery != 0 || fail_traced(routine, kNonRecoveryRefusal, errmes);
}

void VXAPN(std::string& kind) { store_text(kind, std::string(1, store().pos(rcpos::kProgramKind))); }

void VXCMDF(int& flag, std::string& errmes) {
  get_plain(rcpos::kCommandFile, "VXCMDF", "E-UNEXPECTED VALUE OF VXRCON(7:7)", flag, errmes);
}

void VXSIL(int& flag, std::string& errmes) {
  get_repairing(rcpos::kSilent, 's', "VXSIL ", "E-Unexpected SILENT info in VXRCON(8:8)", flag, errmes);
}

void VXSTI(char& issti, int& unit, std::string& errmes) {
  issti = store().pos(rcpos::kStoredInput);
  if (issti == 'u' || issti == 'a') {
    unit = store().integer(rcint::kStoredInputUnit);
  } else if (issti != 'n') {
    // The caller gets the same 'n' that the repair puts in the store. UNIT keeps its old value, so
    // it may be used only when ISSTI is 'u' or 'a'.
    issti = 'n';
    fail_repairing(rcpos::kStoredInput, "VXSTI ", "E-Unexpected STI info in VXRCON(9:9)", true, errmes);
  }
}

void VXTLF(int& flag, std::string& errmes) {
  get_repairing(rcpos::kFramingTest, 'y', "VXTLF ", "E-Unexpected FRAMING TEST info in VXRCON(10:10)", flag,
                errmes);
}

void VXSIF(int& flag, int& unit, std::string& errmes) {
  char c = store().pos(rcpos::kStoringAnswers);
  // get_repairing leaves FLAG alone on an unexpected letter, so it is cleared here first.
  if (c != 'y' && c != 'n') flag = 0;
  get_repairing(rcpos::kStoringAnswers, 'y', "VXSIF ", "E-Unexpected SIF info in VXRCON(11:11)", flag, errmes);
  if (c == 'y') unit = store().integer(rcint::kStoringAnswersUnit);
}

void VXCLF(int& flag, int& report, std::string& errmes) {
  // Cleared first because only 'Y' sets it; 'y', 'n' and an unexpected letter all leave it 0.
  report = 0;
  char c = store().pos(rcpos::kFramingConversion);
  if (c == 'y') {
    flag = 1;
  } else if (c == 'Y') {
    flag = 1;
    report = 1;
  } else if (c == 'n') {
    flag = 0;
  } else {
    fail_repairing(rcpos::kFramingConversion, "VXCLF ", "E-Unexpected CONVERSION info in VXRCON(12:12)", true, errmes);
  }
}

void VXEHA(std::string& eha, std::string& errmes) {
  char c = store().pos(rcpos::kHeaderArrayEcho);
  if (c == 'y') {
    store_text(eha, "on");
  } else if (c == 'n') {
    store_text(eha, "off");
  } else if (c == 'l') {
    store_text(eha, "local");
  } else {
    fail_internal("VXEHA ", "E-UNEXPECTED VALUE OF VXRCON(13:13)", errmes);
  }
}

void VXEFO(int& flag, std::string& errmes) {
  get_plain(rcpos::kEchoOpenings, "VXEFO ", "E-UNEXPECTED VALUE OF VXRCON(15:15)", flag, errmes);
}

void VXECI(int& flag, std::string& errmes) {
  get_plain(rcpos::kEchoCreation, "VXECI ", "E-UNEXPECTED VALUE OF VXRCON(17:17)", flag, errmes);
}

void VXLOG(char& outch, int& unit, std::string& errmes) {
  outch = store().pos(rcpos::kLogMode);
  if (outch == 'l' || outch == 'b') {
    unit = store().integer(rcint::kLogUnit);
  } else if (outch != 'n') {
    outch = 'n';
    fail_repairing(rcpos::kLogMode, "VXLOG ", "E-Unexpected LOG info in VXRCON(19:19)", true, errmes);
  }
}

void VXRPT(int& flag, int& unit, std::string& errmes) {
  char c = store().pos(rcpos::kReportFile);
  get_repairing(rcpos::kReportFile, 'y', "VXRPT ", "E-Unexpected Report info in VXRCON(23:23)", flag, errmes);
  if (c == 'y') unit = store().integer(rcint::kReportUnit);
}

void VXPVI(int& version, std::string&) {
  int stored = store().integer(rcint::kProgramVersion);
  // Only the value returned is adjusted: a stored -1 gives 1, while 0 gives 0 and 7 gives 7.
  version = stored < 0 ? 1 : stored;
}

void VXCCMP(std::string& name, std::string&) { store_text(name, build_dialect()); }

void VXPRN(std::string& name) {
  std::string stored = store().vxrcon.substr(kProgramNameAt, 8);
  // NAME keeps the length it came with: a 12-character string gets the eight stored characters and
  // four blanks, a 5-character one the first five. The blanks go in first so that no old text is
  // left behind the name.
  name.assign(name.size(), ' ');
  name.replace(0, std::min(name.size(), stored.size()), stored, 0,
               std::min(name.size(), stored.size()));
}

bool temporary_log_unit(const std::string& routine, int& unit, std::string& errmes) {
  char mode = 'n';
  VXLOG(mode, unit, errmes);
  if (error_passed_on(routine, errmes)) return false;
  // Mode 'l' also has a LOG unit, and VXLOG has filled UNIT by now, but only 'b' is accepted; the
  // caller may rely on UNIT only after a true result.
  return mode == 'b' || fail_internal(routine, "E-Unexpected TLOGCH", errmes);
}
