// Reading the command line's words: -log, -lon, -los, -sti and -cmf, each
// followed by a file name that may be in double quotes.
#include "run/dialogue/command_line.h"

#include <utility>

#include "run/text/file_name_text.h"
#include "run/dialogue/answer_words.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/state/run_state.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxpcml = "VXPCML";

CommandLineSettings& settings() { return *run_state().command_line; }
std::vector<std::string>& words() { return run_state().command_words; }

void fail(const std::string& text, std::string& errmes) { fail_traced(kVxpcml, text, errmes); }

void fail_repeated(const std::string& key, std::string& errmes) {
  VXTO1("\\n \\%\\% \"-%t\" appears twice on the command line.", key, 0, errmes);
  if (error_passed_on(kVxpcml, errmes)) return;
  fail("E-Repeated key on command line", errmes);
}

void fail_both(const std::string& message, const std::string& text, std::string& errmes) {
  print_then_fail(kVxpcml, {message}, text, errmes);
}

void fail_sti_and_cmf(std::string& errmes) {
  fail_both("\\n \\%\\% Both \"-sti\" and \"-cmf\" appear on the command line.",
            "E-sti and cmf both on command line", errmes);
}

void fail_log_and_lon(std::string& errmes) {
  fail_both("\\n \\%\\% Both \"-log\" and \"-lon\" appear on the command line.",
            "E-log and lon both on command line", errmes);
}

bool may_name_command_file(const std::string& prgnam) {
  return is_word(prgnam, "FENLOX") || is_word(prgnam, "DORVA") || is_word(prgnam, "MQPROG");
}

// Stores NAME under KEY ("sti", "cmf", "log" or "lon") after the checks of
// the words seen before; false after a failure.
bool store_name(const std::string& prgnam, const std::string& key, const std::string& name,
                int& log, int& log_only, std::string& log_name, int& sti, std::string& sti_name,
                int& cmf, std::string& cmf_name, std::string& errmes) {
  if (key == "sti") {
    if (sti != 0) {
      fail_repeated(key, errmes);
    } else if (cmf != 0) {
      fail_sti_and_cmf(errmes);
    } else {
      sti = 1;
      store_text(sti_name, name);
    }
  } else if (key == "cmf") {
    if (cmf != 0) {
      fail_repeated(key, errmes);
    } else if (sti != 0) {
      fail_sti_and_cmf(errmes);
    } else if (!may_name_command_file(prgnam)) {
      VXTO1("\\n \\%\\% \"-cmf\" cannot appear on the command line %s.", "with this program", 0,
            errmes);
      if (is_error(errmes)) {
        PERET(kVxpcml);
      } else {
        fail("E-\"-cmf\" not allowed here on command line", errmes);
      }
    } else {
      cmf = 1;
      store_text(cmf_name, name);
    }
  } else if (key == "log") {
    if (log != 0) {
      fail_repeated(key, errmes);
    } else if (log_only != 0) {
      fail_log_and_lon(errmes);
    } else {
      log = 1;
      store_text(log_name, name);
    }
  } else {
    if (log != 0) {
      fail_log_and_lon(errmes);
    } else if (log_only != 0) {
      fail_repeated(key, errmes);
    } else {
      log_only = 1;
      store_text(log_name, name);
    }
  }
  return !is_error(errmes);
}

}  // namespace

CommandLineSettings& command_line_settings() { return settings(); }

void reset_command_line_settings() {
  settings() = CommandLineSettings{};
  words().clear();
}

void set_command_words(std::vector<std::string> given) { words() = std::move(given); }

std::string command_line_text() {
  std::string line;
  for (const std::string& word : words()) {
    if (word.empty()) continue;
    if (!line.empty()) line += ' ';
    // The platform hands over separate words; a word that holds a blank or
    // a tab was one quoted name, and goes back into quotes so that it stays
    // one name when the line is split again. A word that begins with a quote
    // keeps its own quotes, closed or not: an unclosed one is reported.
    const bool quoted = word.front() == '"';
    if (!quoted && word.find_first_of(" \t") != std::string::npos) {
      line += '"' + word + '"';
    } else {
      line += word;
    }
  }
  return line;
}

void VXCML(std::string& text, std::string& /*errmes*/) {
  // Stored padded, so only the leading blanks really go.
  store_text(text, trim(command_line_text()));
}

void VXPCML(const std::string& prgnam, int& log, int& log_only, std::string& log_name, int& sti,
            std::string& sti_name, int& cmf, std::string& cmf_name, std::string& errmes) {
  log = log_only = sti = cmf = 0;
  store_text(log_name, "");
  store_text(sti_name, "");
  store_text(cmf_name, "");
  bool silent = false;

  // A line longer than its text would be cut in the middle of a word, and a
  // cut file name could then name (and, for a new file, replace) another file.
  if (static_cast<int>(command_line_text().size()) > kCommandLineLength) {
    VXTO1("\\n \\%\\% The command line is longer than %i characters.", " ", kCommandLineLength,
          errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    fail("E-Command line too long", errmes);
    return;
  }
  std::string line(kCommandLineLength, ' ');
  VXCML(line, errmes);
  if (error_passed_on(kVxpcml, errmes)) return;
  if (is_blank(line)) {
    VXSSIL(0, errmes);
    return;
  }

  int position = 1;
  for (;;) {
    int found = 0;
    int first = 0;
    int last = 0;
    VXGNWL(line, position, found, first, last, errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    if (found == 0) break;
    std::string word = pad_text(line.substr(first - 1, last - first + 1), kCommandLineLength);
    MRTRCS(word, "LOWER", errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    position = last + 1;

    std::string key = word.substr(1, 4);
    if (word[0] != '-' ||
        (key != "log " && key != "lon " && key != "los " && key != "sti " && key != "cmf ")) {
      VXTO2("\\n \\%\\% Unexpected word '%t' on the command line;",
            "\\n  expecting -log, -lon, -sti or -cmf.", word, " ", 0, 0, errmes);
      if (error_passed_on(kVxpcml, errmes)) return;
      fail("E-Unexpected word on command line", errmes);
      return;
    }
    key.resize(3);
    if (key == "los") {
      silent = true;
      key = "lon";
    }
    const std::string shown = "-" + key;

    VXGNW3(line, position, 0, " ", 1, found, first, last, errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    if (found == 0) {
      VXTO2("\\n \\%\\% Expected a file name to follow '%t' %s.", "\\x", shown,
            "on the command line", 0, 0, errmes);
      if (error_passed_on(kVxpcml, errmes)) return;
      fail("E-File name missing on command line", errmes);
      return;
    }
    std::string name = pad_text(line.substr(first - 1, last - first + 1), kCommandLineLength);
    VXOMQ(name, errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    position = last + 1;
    // A name that does not fit the settings would be opened cut, as the name
    // of another file; refuse it whole.
    if (static_cast<int>(trim_right(name).size()) > kCommandNameLength) {
      VXTO2("\\n \\%\\% The file name following '%t' on the command line is longer",
            "\\n  than %i characters.", shown, " ", kCommandNameLength, 0, errmes);
      if (error_passed_on(kVxpcml, errmes)) return;
      fail("E-File name too long on command line", errmes);
      return;
    }
    if (!store_name(prgnam, key, name, log, log_only, log_name, sti, sti_name, cmf, cmf_name,
                    errmes)) {
      return;
    }
  }

  if ((log != 0 || log_only != 0) && sti == 0 && cmf == 0) {
    VXTO1("\\n \\%\\% Cannot have \"-log\" or \"-lon\" on the command\\n%s.",
          "   line without having \"-sti\" or \"-cmf\" also", 0, errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
    fail("E-log/lon without sti/cmf", errmes);
    return;
  }

  if (silent) {
    int unit = 0;
    if (!temporary_log_unit(kVxpcml, unit, errmes)) return;
    VXSLOG(1, unit, 'l', errmes);
    if (error_passed_on(kVxpcml, errmes)) return;
  }
  VXSSIL(silent ? 1 : 0, errmes);
  if (is_error(errmes)) PERET(kVxpcml);
}
