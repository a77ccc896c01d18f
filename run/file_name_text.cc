// Quotes, suffixes and placeholders in file names.
#include "run/file_name_text.h"

#include <algorithm>
#include <string>

#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxomsf = "VXOMSF";
constexpr const char* kVxreps = "VXREPS";

// The longest file-name text these routines work on.
constexpr std::size_t kNameCapacity = 1024;

bool is_control_character(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// When NAME, which SUBJECT names, holds a control character, prints its code
// and what goes before it and fails under ROUTINE with ERROR; true then.
bool refuse_control_character_as(const char* subject, const char* error, std::string_view name,
                                 const char* routine, std::string& errmes) {
  const auto at = std::find_if(name.begin(), name.end(), is_control_character);
  if (at == name.end()) return false;
  const std::string_view before = name.substr(0, static_cast<std::size_t>(at - name.begin()));
  // Only what goes before the character is shown: the name itself would
  // print that character.
  const std::string where =
      before.empty() ? "begins the name" : "follows '" + std::string(before) + "'";
  VXTO2("\\n \\%\\% " + std::string(subject) + " cannot hold a control character: the character",
        "\\n  of code %i %t.", where, " ", static_cast<unsigned char>(*at), 0, errmes);
  fail_after_print(routine, error, errmes);
  return true;
}

}  // namespace

// A tab stays: it only moves on along its line, and the marker lines under
// a line shown with a fault keep its tabs so that their '?' lines up.
bool show_control_characters(std::string& line) {
  const auto shown = [](char c) { return c != '\t' && is_control_character(c); };
  if (std::none_of(line.begin(), line.end(), shown)) return false;
  std::string visible;
  visible.reserve(line.size() + 16);
  for (char c : line) {
    if (shown(c)) {
      visible += "<code " + std::to_string(static_cast<unsigned char>(c)) + ">";
    } else {
      visible.push_back(c);
    }
  }
  line.swap(visible);
  return true;
}

bool refuse_control_character(std::string_view name, const char* routine, std::string& errmes) {
  return refuse_control_character_as("A file name", kControlCharacterError, name, routine, errmes);
}

bool refuse_control_character_in_temp(std::string_view folder, const char* routine, std::string& errmes) {
  return refuse_control_character_as("The folder named by TEMP", kTempControlCharacterError, folder,
                                     routine, errmes);
}

void VXOMQ(std::string& text, std::string& errmes) {
  if (text.size() > kNameCapacity) {
    fail_internal("VXOMQ", "E-NEWSTR not long enough", errmes);
    return;
  }
  const std::size_t close = text.size() >= 3 && text[0] == '"' ? text.find('"', 1) : 0;
  if (close != std::string::npos && close >= 2 &&
      is_blank(std::string_view(text).substr(close + 1))) {
    store_text(text, text.substr(1, close - 1));
  }
  // The name as it will be used, its quotes gone.
  refuse_control_character(trim_right(text), "VXOMQ", errmes);
}

void VXOMSF(std::string& name, const std::string& suffix, std::string& errmes) {
  VXOMQ(name, errmes);
  if (error_passed_on(kVxomsf, errmes)) return;
  const std::size_t ln = static_cast<std::size_t>(trimmed_length(name));
  const std::size_t ls = static_cast<std::size_t>(trimmed_length(suffix));
  if (ln > kNameCapacity) {
    fail_internal(kVxomsf, "E-STR2 too short", errmes);
    return;
  }
  if (ln > ls && same_text(name.substr(ln - ls, ls), suffix.substr(0, ls))) store_text(name, name.substr(0, ln - ls));
}

void VXREPS(const std::string& inner, int repok, const std::string& replacement, std::string& name,
            std::string& errmes) {
  VXOMQ(name, errmes);
  if (error_passed_on(kVxreps, errmes)) return;
  if (name.find('<') == std::string::npos) return;
  const std::size_t lp = inner.size();
  const std::string_view put = trimmed(replacement);
  if (name.size() > kNameCapacity) {
    fail_internal(kVxreps, "E-NEWSTR not long enough", errmes);
    return;
  }
  std::string result;
  // Every character placed is checked against the work text's capacity.
  auto place = [&](char c) {
    INCPAR(static_cast<int>(result.size()) + 1, static_cast<int>(kNameCapacity), "SIZE OF NEWSTR IN VXREPS", errmes);
    if (is_error(errmes)) return false;
    result.push_back(c);
    return true;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool placeholder = name[i] == '<' && i + lp + 1 < name.size() &&
                             same_text(name.substr(i + 1, lp), inner) && name[i + lp + 1] == '>';
    if (!placeholder) {
      if (!place(name[i])) {
        PERET(kVxreps);
        return;
      }
      continue;
    }
    if (repok == 0) {
      if (same_text(inner, "cmf")) {
        VXTO2("\\n \\%\\% You are not allowed to use \"<cmf>\" as a %s",
              "\\n  Command file since its name does not end with \".cmf\"\\n", "replacement string in your", " ", 0,
              0, errmes);
        if (error_passed_on(kVxreps, errmes)) return;
        set_error(errmes, "E-<cmf> replacement not allowed here");
      } else {
        set_error(errmes, "E-REPOK is false");
      }
      PERETM(kVxreps, errmes);
      return;
    }
    for (char c : put) {
      if (!place(c)) {
        PERET(kVxreps);
        return;
      }
    }
    i += lp + 1;
  }
  store_text(name, result);
}
