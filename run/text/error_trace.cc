// The error trace, the internal-error box, the consistency checks and the
// reporters of input, output and storage failures. The trace printers and
// the box write only through VXTOWE, so printing an error never raises one.
#include "run/text/error_trace.h"

#include <cstring>

#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kIncpar = "INCPAR";
constexpr const char* kTsteqc = "TSTEQC";
constexpr const char* kTsteqi = "TSTEQI";
constexpr const char* kTstlei = "TSTLEI";
// Used by report_failed_copy, whose trace lines therefore show VXWERR and not its own name.
constexpr const char* kVxwerr = "VXWERR";

// The longest trace line PERET prints. The fixed text around the name takes 31 characters, so a
// name of up to 48 still fits.
constexpr int kWorkLength = 79;

// Routine names travel as six-character texts; a shorter one is padded.
std::string trace_line(const std::string& name) {
  std::string padded = name.size() < 6 ? pad_text(name, 6) : name;
  return "  (ERROR RETURN FROM ROUTINE: " + padded + ")";
}

// A check called with a tag that does not begin with 'E' is itself faulty:
// it warns, counts the warning and fails without testing its values. When
// printing the warning fails, ROUTINE either stops there with its trace line
// (STOP_ON_PRINT_FAILURE) or goes on regardless. True when the tag was bad.
bool refuse_bad_tag(const std::string& routine, const std::string& errval, std::string& errmes,
                    bool stop_on_print_failure) {
  // An empty tag counts as bad too.
  if (!errval.empty() && errval[0] == 'E') return false;
  VXTO2(" \\%\\%WARNING in subroutine '%t'", "\\n  ERRVAL is \\b'%t'.", routine, errval, 0, 0,
        errmes);
  // Leaving here skips the warning count and keeps the printing's own error in ERRMES. Without the
  // flag, as in TSTLEI, a failed printing is still counted as a warning below.
  if (stop_on_print_failure && is_error(errmes)) {
    PERET(routine);
    return true;
  }
  count_warning();
  // An empty text has no first character to overwrite, so it becomes "E". Otherwise the first
  // letter alone changes: "W-Warning in TSTEQC" would turn into "E-Warning in TSTEQC".
  if (errmes.empty()) {
    errmes = "E";
  } else {
    errmes[0] = 'E';
  }
  return true;
}

}  // namespace

void PERET(const std::string& name) {
  std::string line = trace_line(name);
  // A line that is too long is replaced whole, not cut, so the name is lost from the trace.
  if (static_cast<int>(line.size()) > kWorkLength) line = " **ERROR during internal write in PERET.";
  VXTOWE('t', 0, 'x', line);
}

void PERETM(const std::string& name, const std::string& errmes) {
  VXTOWE('t', 0, 'x', " ");
  PERET(name);
  std::string_view text = trimmed(errmes);
  if (text.empty()) text = " ";
  // With the two blanks and the parentheses, 75 characters of text make a line of 79, the same
  // limit as in PERET. The trace line of NAME is already out by then, so just the text is lost.
  if (text.size() > 75) {
    VXTOWE('t', 0, 'x', " **ERROR during internal write in PERETM.");
    return;
  }
  VXTOWE('t', 0, 'x', "  (" + std::string(text) + ")");
}

// ERRMES is neither read nor changed, so a caller may print the box before or after storing its
// error.
void VXPGER(int iunit, const std::string& /*errmes*/) {
  static const char* const kBox[] = {
      " ",
      "  %%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
      "  A fatal error has occurred while running this program.",
      " This is probably the result of an internal program error.",
      " Please report this error to the suppliers of this program,",
      "  and send them a copy of this output together with the",
      "  Command file, the Stored-input file and the data files",
      "  that this run used, so that they can find the fault.",
      "  Thank you for your help.",
      " Please keep a copy of all relevant files EXACTLY as they",
      "  are now in case they are needed to reproduce the error.",
      "  (Ideally ZIP them into a single ZIP file now.)",
      "  %%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
      " ",
  };
  for (const char* line : kBox) VXTOWE('u', iunit, 'x', line);
}

// Prints the name alone, for an error whose text a deeper routine has already shown. Where the
// text still has to be printed, check_traced does it through PERETM.
bool error_passed_on(const std::string& name, const std::string& errmes) {
  if (!is_error(errmes)) return false;
  PERET(name);
  return true;
}

bool check_traced(const std::string& name, std::string& errmes) {
  if (!is_error(errmes)) return false;
  PERETM(name, errmes);
  return true;
}

bool fail_traced(const std::string& name, std::string_view text, std::string& errmes) {
  set_error(errmes, text);
  PERETM(name, errmes);
  return false;
}

bool fail_internal(const std::string& name, std::string_view text, std::string& errmes) {
  VXPGER(0, errmes);
  return fail_traced(name, text, errmes);
}

// ERRMES must hold no error before the explanation is printed, because one found here is taken for
// a failure of that printing. It then stays in place and TEXT is not stored.
bool fail_after_print(const std::string& name, std::string_view text, std::string& errmes) {
  if (error_passed_on(name, errmes)) return false;
  return fail_traced(name, text, errmes);
}

bool print_then_fail(const std::string& name, std::initializer_list<std::string_view> lines,
                     std::string_view text, std::string& errmes) {
  for (std::string_view line : lines) {
    // After the first failure the remaining lines are skipped. An error already present on entry
    // suppresses them all and is passed on in place of TEXT.
    if (!is_error(errmes)) VXTO(std::string(line), errmes);
  }
  return fail_after_print(name, text, errmes);
}

// The tag is cut by position: first character, two characters of type, then the position. "E"
// stays "E", "EAB" gives "E- TYPE:AB", and "EAB12" gives "E--TYPE:AB  POSITION:12". The checks
// call this after refuse_bad_tag, so the text they store begins with 'E'.
void DCDEV(const std::string& errval, std::string& errmes) {
  std::size_t length = errval.size();
  std::string text;
  if (length == 0) {
    text = "E";
  } else if (length == 1) {
    text = errval.substr(0, 1);
  } else if (length <= 3) {
    text = errval.substr(0, 1) + "- TYPE:" + errval.substr(1);
  } else {
    text = errval.substr(0, 1) + "--TYPE:" + errval.substr(1, 2) + "  POSITION:" + errval.substr(3);
  }
  set_error(errmes, text);
}

void TSTEQI(int i, int j, const std::string& errval, std::string& errmes) {
  if (refuse_bad_tag("TSTEQI", errval, errmes, true)) return;
  if (i == j) return;
  PERET(kTsteqi);
  VXTO2(" Two unequal integers should have been equal.", "\\n  Their values are %i and %i.\\n",
        " ", " ", i, j, errmes);
  // If printing the values failed, that error remains and the tag's text is not built. The trace
  // line of TSTEQI then appears a second time.
  if (error_passed_on(kTsteqi, errmes)) return;
  DCDEV(errval, errmes);
}

void TSTLEI(int i, int j, const std::string& errval, std::string& errmes) {
  if (refuse_bad_tag("TSTLEI", errval, errmes, false)) return;
  if (i <= j) return;
  PERET(kTstlei);
  VXTO2("\\n One integer with value %i", "\\b  should not have been greater than %i.\\n", " ", " ",
        i, j, errmes);
  if (error_passed_on(kTstlei, errmes)) return;
  DCDEV(errval, errmes);
}

void TSTEQC(const std::string& a, const std::string& b, const std::string& errval,
            std::string& errmes) {
  // Unequal lengths alone are a warning, not a failure. For "AB" and "AB  " the warning is printed
  // and counted, ERRMES gets the W text, and the comparison below then finds the two equal and
  // returns with that warning still stored.
  if (a.size() != b.size()) {
    VXTO2(" \\%\\%WARNING in subroutine '%t'", "\\n  Unequal lengths %i and %i.", "TSTEQC", " ",
          static_cast<int>(a.size()), static_cast<int>(b.size()), errmes);
    if (error_passed_on(kTsteqc, errmes)) return;
    count_warning();
    set_error(errmes, "W-Warning in TSTEQC");
  }
  if (refuse_bad_tag("TSTEQC", errval, errmes, true)) return;
  std::size_t length = a.size() > b.size() ? a.size() : b.size();
  // Both texts are padded to the longer length, so trailing blanks make no difference.
  if (pad_text(a, length) == pad_text(b, length)) return;
  PERET(kTsteqc);
  VXTO2(" Unequal character variables should have been equal.",
        "\\n  Their values are \\b'%t' and \\b'%t'.\\n", a, b, 0, 0, errmes);
  if (error_passed_on(kTsteqc, errmes)) return;
  DCDEV(errval, errmes);
}

void VXTIOS(int status) {
  // Zero and negative codes, such as kIoEnd, are no failures and print nothing.
  if (status <= 0) return;
  std::string text = io_status_text(status);
  // The C library names codes it does not know "Unknown error N".
  if (is_blank(text) || text.rfind("Unknown error", 0) == 0) return;
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', "%% The run-time library's message for this error follows:");
  VXTOWE('t', 0, 'x', std::string(trimmed(text)));
  VXTOWE('t', 0, 'x', " ");
}

void VXRERR(int iunit, int status, std::string& errmes) {
  // A read that a stop signal ended is the stop, not a fault of the file.
  if (stopped_while_waiting(status, "VXRERR", errmes)) return;
  // The printing reports into a text of its own, so a failure there cannot displace the read error
  // that the caller must receive.
  std::string own = private_errmes();
  VXTO2("\\n  **STOP since error during read from unit number %i.", "\\n     (IOSTAT value is %i.)",
        " ", " ", iunit, status, own);
  VXTIOS(status);
  set_error(errmes, "E-Read error");
}

void VXEOFE(int iunit, std::string& errmes) {
  std::string own = private_errmes();
  VXTO2("\\n  **STOP since end of file reached during", "\\n    a read statement from unit number %i.",
        " ", " ", iunit, 0, own);
  set_error(errmes, "E--END OF FILE DURING READ");
}

// Each printing step works on ERRMES itself and ends the report if it fails, so "E-WRITE ERROR" is
// stored only when all of them succeeded. VXRERR and VXIWER differ: they store their error
// whatever the printing did.
void report_failed_copy(int iunit, int status, std::string& errmes) {
  VXSWER(1, errmes);
  if (error_passed_on(kVxwerr, errmes)) return;
  VXTO2("\\n  ** ERROR during write to unit number %i.", "\\n     (IOSTAT value is %i.) \\n%s\\n",
        " Is the disk full?", " ", iunit, status, errmes);
  if (error_passed_on(kVxwerr, errmes)) return;
  VXTIOS(status);
  set_error(errmes, "E-WRITE ERROR");
}

void VXIWER(int status, std::string& errmes) {
  std::string own = private_errmes();
  VXTO2("\\n  ** ERROR during internal write.", "\\n     (IOSTAT value is %i.)", " ", " ", status, 0,
        own);
  VXTIOS(status);
  set_error(errmes, "E-Internal write error");
}

void VXEFER(int iunit, int status, std::string& errmes) {
  std::string own = private_errmes();
  VXTO2("\\n  **STOP since error putting ENDFILE record on %s %i.", "\\n     (IOSTAT value is %i.)",
        "unit number", " ", iunit, status, own);
  VXTIOS(status);
  // An error that the caller already holds is kept, since it came before the failure to write the
  // end mark.
  if (!is_error(errmes)) set_error(errmes, "E-ENDFILE error");
}

void VXAERR(int status, std::string& errmes) {
  VXTO2("\\n \\%\\% Unable to allocate sufficient memory.", " (IOSTAT value is %i.)", " ", " ",
        status, 0, errmes);
  // A failed printing takes precedence: its error goes back to the caller and "E-Insufficient
  // memory" is not stored.
  if (error_passed_on("VXAERR", errmes)) return;
  VXTIOS(status);
  set_error(errmes, "E-Insufficient memory");
}

void VXDERR(int status, std::string& errmes) {
  VXTO2("\\n \\%\\% Error deallocating memory.", " (IOSTAT value is %i.)", " ", " ", status, 0,
        errmes);
  if (error_passed_on("VXDERR", errmes)) return;
  VXTIOS(status);
  set_error(errmes, "E-Deallocation error");
}

// ERRMES is left untouched when the capacity suffices, so callers can test it right after the
// call. VXREPS asks for the current size plus one against 1024: the 1024th character passes and
// the 1025th fails.
void INCPAR(int required, int current, const std::string& name, std::string& errmes) {
  if (current >= required) return;
  VXTO2("\\n (Parameter problem with '%t'.)",
        "\\n (Current value is %i but should be at least %i.)\\n", name, " ", current, required,
        errmes);
  if (error_passed_on(kIncpar, errmes)) return;
  // The error is stored before the box and the trace because PERETM prints the text it finds in
  // ERRMES.
  set_error(errmes, "E-Parameter value problem");
  VXPGER(0, errmes);
  PERETM(kIncpar, errmes);
}
