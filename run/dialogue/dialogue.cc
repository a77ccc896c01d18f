// The road of one answer: prompt, read from the terminal, the Stored-input
// file or a text file, echo, store, strip the comment. An incomplete
// Stored-input file hands over to the terminal at its end and from then on
// collects the typed answers, so that it is complete for a later run.
#include "run/dialogue/dialogue.h"

#include <algorithm>
#include <utility>

#include "run/dialogue/answer_words.h"
#include "run/units/byte_order_mark.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/text/file_name_text.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "run/text/line_keeping.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/stops_said.h"
#include "run/units/terminal.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kAnsck = "ANSCK";
constexpr const char* kVxdfnm = "VXDFNM";
constexpr const char* kVxinc2 = "VXINC2";
constexpr const char* kVxincs = "VXINCS";

// The answer that a line holds: its comment removed, trailing blanks dropped.
std::string answer_of(std::string line) {
  int newlen = 0;
  std::string ignored;
  VXISEX(line, newlen, ignored);
  return std::string(trim_right(std::string_view(line).substr(0, static_cast<std::size_t>(newlen))));
}

// At the end of an incomplete Stored-input file the terminal takes over and
// every further answer is appended to that file. False when it failed.
bool hand_over_to_terminal(int sti_unit, std::string& errmes) {
  VXSSTI('n', sti_unit, errmes);
  if (!is_error(errmes)) VXSSIF(1, sti_unit, errmes);
  char log_mode = 'n';
  int log_unit = -1;
  if (!is_error(errmes)) VXLOG(log_mode, log_unit, errmes);
  if (!is_error(errmes) && log_mode != 'n') VXSLOG(1, log_unit, 'b', errmes);
  if (error_passed_on(kVxinc2, errmes)) return false;
  int at_end = 0;
  ENDSEQ(sti_unit, "formatted", at_end, errmes);
  if (!is_error(errmes) && at_end == 0) set_error(errmes, "E-ENDSEQ failed");
  if (error_passed_on(kVxinc2, errmes)) return false;
  VXIEFN(0, sti_unit, "Finished reading incomplete Stored-input file", errmes);
  if (!is_error(errmes)) {
    VXTO2("\\n  Please respond to the previous prompt ", "and to all that follow.\\n%s",
          "  Your answers will be added to this Stored-input file.", " ", 0, 0, errmes);
  }
  if (!is_error(errmes)) VXCPMT(errmes);
  if (error_passed_on(kVxinc2, errmes)) return false;
  return true;
}

enum class Got { kLine, kRetry, kFailed };

// Reads one dialogue line into RAW from the terminal or the Stored-input file.
Got read_dialogue_line(int recovery, std::string& raw, std::string& errmes) {
  for (;;) {
    char state = 'n';
    int sti_unit = -1;
    VXSTI(state, sti_unit, errmes);
    if (error_passed_on(kVxinc2, errmes)) return Got::kFailed;
    int status = 0;
    if (state == 'n') {
      status = terminal().read_line(raw);
      if (status == -1) {
        VXTO1("\\n  **STOP since end of file reached during\\n%s",
              "    a read statement from default input unit *.", 0, errmes);
        if (is_error(errmes)) {
          PERET(kVxinc2);
        } else {
          fail_traced(kVxinc2, "E--END OF FILE DURING READ", errmes);
        }
        return Got::kFailed;
      }
    } else if (state == 'u' || state == 'a') {
      status = unit_read_text_line(sti_unit, kConsoleLineKept, raw);
      if (status == kIoEnd && state == 'a') {
        if (!hand_over_to_terminal(sti_unit, errmes)) return Got::kFailed;
        continue;
      }
      if (status == kIoEnd) {
        VXTO2("\\n  ** END OF FILE reached during a read from",
              "\\n    the Stored-input file on unit number %i.", " ", " ", sti_unit, 0, errmes);
        if (is_error(errmes)) {
          PERET(kVxinc2);
        } else {
          fail_traced(kVxinc2, "E--END OF FILE DURING READ", errmes);
        }
        return Got::kFailed;
      }
    } else {
      fail_internal(kVxinc2, "E-Unexpected ISSTI", errmes);
      return Got::kFailed;
    }
    // A wait for an answer that a stop signal ended.
    if (stopped_while_waiting(status, kVxinc2, errmes)) return Got::kFailed;
    if (status == 0) {
      // A line typed or stored with a CR-LF end: the CR is no part of it.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      return Got::kLine;
    }
    VXTO("\\n Error reading your input.", errmes);
    if (!is_error(errmes) && recovery == 0) {
      fail_traced(kVxinc2, kNonRecoveryRefusal, errmes);
      return Got::kFailed;
    }
    if (!is_error(errmes)) VXTO("\\n Please input it again.", errmes);
    if (error_passed_on(kVxinc2, errmes)) return Got::kFailed;
    return Got::kRetry;
  }
}

// A file line longer than the caller's LENGTH columns keeps its first
// LENGTH columns, and its first nonblank character beyond them takes the
// last columns: the caller, which refuses text in its last columns, then
// refuses the line rather than read it cut short. Columns end between whole
// letters, and a letter beyond them shows whole.
void mark_run_on(std::string& read, std::size_t length) {
  if (read.size() <= length || length == 0) return;
  const std::size_t kept = letter_cut(read, length);
  const std::size_t beyond = read.find_first_not_of(' ', kept);
  std::string shown;
  if (beyond != std::string::npos) shown = read.substr(beyond, std::max<std::size_t>(utf8_length(read, beyond), 1));
  read.resize(kept);
  read.resize(length, ' ');
  if (shown.empty()) return;
  if (shown.size() > length) shown.resize(1);
  read.resize(letter_cut(read, length - shown.size()));
  read.resize(length - shown.size(), ' ');
  read += shown;
}

// The body of VXINC2; RAN_ON (when given) tells whether a dialogue line ran on
// past the columns read so that its answer lost characters; FILLED (when
// given) takes the number of columns of LINE that the line filled. An
// answer that NAMES_FILE is refused before its echo when it holds a control
// character.
void read_answer_line(int iunit, std::string& line, int& doneok, bool* ran_on, int* filled,
                      bool names_file, std::string& errmes) {
  doneok = 0;
  if (ran_on != nullptr) *ran_on = false;
  const bool dialogue = iunit == 0;
  int recovery = 0;
  VXREC(recovery, errmes);
  // The dialogue reads its first columns; a file line is taken whole.
  const int read_length = kDialogueColumns;
  if (error_passed_on(kVxinc2, errmes)) return;
  // Hands TEXT to the caller as its line.
  auto give = [&](std::string_view text) {
    store_text(line, text);
    if (filled != nullptr) *filled = static_cast<int>(std::min(text.size(), line.size()));
    doneok = 1;
  };
  bool prompt = true;
  for (;;) {
    std::string raw;
    if (dialogue) {
      if (prompt) {
        VXCPMT(errmes);
        if (error_passed_on(kVxinc2, errmes)) return;
      }
      prompt = true;
      Got got = read_dialogue_line(recovery, raw, errmes);
      if (got == Got::kFailed) return;
      if (got == Got::kRetry) continue;
    } else {
      // A file of many lines (a large text data file) is read line by line:
      // each is a safe point for a stop signal.
      if (stopped_by_signal(kVxinc2, errmes)) return;
      std::string_view view;
      // Twice the caller's columns: a "!!" pair stands for one '!' once the
      // comment is removed.
      const int status = unit_read_line_view(iunit, 2 * line.size(), view, raw);
      if (status != kIoOk) {
        if (stopped_while_waiting(status, kVxinc2, errmes)) return;
        VXTO("\\n Error reading from file.", errmes);
        if (is_error(errmes)) {
          PERET(kVxinc2);
        } else if (recovery == 0) {
          fail_traced(kVxinc2, kNonRecoveryRefusal, errmes);
        }
        return;
      }
      // The usual line, with no comment mark and no text beyond the
      // caller's columns, goes to LINE as it stands in the file.
      if (view.empty()) continue;  // nothing to read: ask again
      const auto used = static_cast<std::size_t>(trimmed_length(view));
      if (view.find('!') == std::string_view::npos && used <= line.size()) {
        give(view.substr(0, used));
        return;
      }
      if (view.data() != raw.data()) raw.assign(view);
      raw.resize(view.size());
    }
    std::string buffer;
    std::string read;
    if (dialogue) {
      // The columns read end between whole letters.
      const auto columns = static_cast<std::size_t>(read_length);
      buffer = pad_letters(raw, columns);
      read = buffer.substr(0, static_cast<std::size_t>(trimmed_length(buffer)));
      if (names_file && refuse_control_character(answer_of(read), kVxinc2, errmes)) return;
      VXTO1("%t", read, 0, errmes);
      int storing = 0;
      int store_unit = -1;
      if (!is_error(errmes)) VXSIF(storing, store_unit, errmes);
      if (!is_error(errmes) && storing != 0) {
        VXTOG('f', store_unit, "%t", "\\x", "\\x", read, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
      }
      if (error_passed_on(kVxinc2, errmes)) return;
    }
    if (!dialogue) {
      // A file line loses its comment over its whole length; text that runs
      // on past the caller's line is never dropped unseen (see below).
      read = std::move(raw);
    }
    int newlen = 0;
    VXISEX(read, newlen, errmes);
    if (newlen == 0) continue;  // a comment alone: ask again
    if (!dialogue) {
      const std::string_view kept = std::string_view(read).substr(0, static_cast<std::size_t>(newlen));
      read.resize(static_cast<std::size_t>(trimmed_length(kept)));
      newlen = static_cast<int>(read.size());
      mark_run_on(read, line.size());
    }
    if (ran_on != nullptr && dialogue && static_cast<int>(raw.size()) > read_length) {
      *ran_on = answer_of(raw) != answer_of(buffer);
    }
    give(std::string_view(read).substr(0, static_cast<std::size_t>(newlen)));
    return;
  }
}

}  // namespace

void VXCPMT(std::string& errmes) {
  VXTO("\\n ", errmes);
  if (is_error(errmes)) PERET("vxcpmt");
}

void VXINC2(int iunit, std::string& line, int& doneok, std::string& errmes) {
  read_answer_line(iunit, line, doneok, nullptr, nullptr, false, errmes);
}

void VXINC2(int iunit, std::string& line, int& doneok, int& filled, std::string& errmes) {
  read_answer_line(iunit, line, doneok, nullptr, &filled, false, errmes);
}

namespace {

// One dialogue answer; CUT and NAMES_FILE as for read_answer_line.
void answer_of_dialogue(std::string& answer, bool* cut, bool names_file, std::string& errmes) {
  int doneok = 0;
  read_answer_line(0, answer, doneok, cut, nullptr, names_file, errmes);
  if (error_passed_on(kVxincs, errmes)) return;
  if (doneok == 0) {
    fail_internal(kVxincs, "E-DONEOK problem", errmes);
  }
}

}  // namespace

void dialogue_answer(std::string& answer, bool& cut, std::string& errmes) {
  answer_of_dialogue(answer, &cut, true, errmes);
}

void VXINCS(std::string& answer, std::string& errmes) {
  answer_of_dialogue(answer, nullptr, false, errmes);
}

void ANSCK(char& answer, const std::string& allowed, std::string& errmes) {
  int recovery = 0;
  VXREC(recovery, errmes);
  if (error_passed_on(kAnsck, errmes)) return;
  for (;;) {
    // The answer is its first character; the rest is read only so that a
    // refused letter can be named whole.
    std::string reply(kDialogueColumns, ' ');
    VXINCS(reply, errmes);
    if (error_passed_on(kAnsck, errmes)) return;
    answer = reply[0];
    if (allowed.find(answer) != std::string::npos) return;
    char swapped = answer;
    CHCS1(answer, swapped, errmes);
    if (allowed.find(swapped) != std::string::npos) {
      answer = swapped;
      return;
    }
    VXTO1(" Your choice '%t' is not one of those expected.", shown_character(reply, 0), 0, errmes);
    if (!is_error(errmes) && allowed.size() <= 20) {
      VXTO(" Your choice must be one of the following:", errmes);
      std::string list(200, ' ');
      for (std::size_t k = 1; k <= allowed.size(); ++k) list[3 * k - 1] = allowed[k - 1];
      if (!is_error(errmes)) VXTO1("%t", list, 0, errmes);
    }
    if (error_passed_on(kAnsck, errmes)) return;
    if (recovery == 0) {
      fail_traced(kAnsck, "E-Unexpected choice in batch", errmes);
      return;
    }
    VXTO("Please enter your choice again.", errmes);
    if (error_passed_on(kAnsck, errmes)) return;
  }
}

void VXDFNM(int& retry, std::string& errmes) {
  if (!recovery_or_refusal(kVxdfnm, errmes)) return;
  VXTO("\\n Do you wish to enter a different file name?    [Y/n]", errmes);
  char choice = ' ';
  if (!is_error(errmes)) ANSCK(choice, " yn", errmes);
  if (error_passed_on(kVxdfnm, errmes)) return;
  if (choice == 'n') {
    VXTO("  (Not attempting again to open the file.)", errmes);
    if (error_passed_on(kVxdfnm, errmes)) return;
    retry = 0;
    return;
  }
  retry = 1;
}
