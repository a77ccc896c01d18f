// Quotes, suffixes and placeholders in file names.
#include "run/text/file_name_text.h"

#include <algorithm>
#include <string>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxomsf = "VXOMSF";
constexpr const char* kVxreps = "VXREPS";

// The longest file-name text these routines work on.
constexpr std::size_t kNameCapacity = 1024;

// A control character found in a text: where it begins, how many bytes it
// takes there, and its code.
struct ControlCharacter {
  std::size_t at = std::string_view::npos;  // npos when there is none
  std::size_t bytes = 0;
  int code = 0;
};

// The first control character of TEXT at FROM or after: a code from 0 to 31
// or 127, one from U+0080 to U+009F (bytes C2 80 to C2 9F), the line and
// paragraph separators U+2028 and U+2029 (E2 80 A8 and E2 80 A9), or a byte
// from 0x80 to 0x9F that is no part of a UTF-8 character (a name in another
// encoding, a cut or damaged character), which a terminal may take as a C1
// control all the same. Every other byte, and every other UTF-8 character,
// is text. So every character that a reader of lines may take as a line end
// is found here: the C0 ones (line feed, carriage return, U+000B, U+000C,
// U+001C to U+001E), U+0085 and the two separators.
ControlCharacter next_control_character(std::string_view text, std::size_t from) {
  for (std::size_t k = from; k < text.size();) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (c < 0x80) {
      if (c < 32 || c == 127) return {k, 1, c};
      ++k;
      continue;
    }
    const std::size_t length = utf8_length(text, k);
    if (length == 0) {
      if (c <= 0x9F) return {k, 1, c};
      ++k;
      continue;
    }
    const auto next = static_cast<unsigned char>(text[k + 1]);
    if (c == 0xC2 && next <= 0x9F) return {k, 2, next};
    if (c == 0xE2 && next == 0x80) {
      const auto last = static_cast<unsigned char>(text[k + 2]);
      if (last == 0xA8 || last == 0xA9) return {k, 3, last == 0xA8 ? 0x2028 : 0x2029};
    }
    k += length;
  }
  return {};
}

// As next_control_character, passing over tabs.
ControlCharacter next_shown_character(std::string_view text, std::size_t from) {
  ControlCharacter found = next_control_character(text, from);
  while (found.code == '\t') found = next_control_character(text, found.at + 1);
  return found;
}

// When NAME, which SUBJECT names, holds a control character, prints its code
// and what goes before it and fails under ROUTINE with ERROR; true then.
bool refuse_control_character_as(const char* subject, const char* error, std::string_view name,
                                 const char* routine, std::string& errmes) {
  const ControlCharacter found = next_control_character(name, 0);
  if (found.at == std::string_view::npos) return false;
  const std::string_view before = name.substr(0, found.at);
  // Only what goes before the character is shown: the name itself would
  // print that character.
  const std::string where =
      before.empty() ? "begins the name" : "follows '" + std::string(before) + "'";
  VXTO2("\\n \\%\\% " + std::string(subject) + " cannot hold a control character: the character",
        "\\n  of code %i %t.", where, " ", found.code, 0, errmes);
  fail_after_print(routine, error, errmes);
  return true;
}

}  // namespace

// A tab stays: it only moves on along its line, and the marker lines under
// a line shown with a fault keep its tabs so that their '?' lines up.
bool show_control_characters(std::string& line) {
  ControlCharacter found = next_shown_character(line, 0);
  if (found.at == std::string_view::npos) return false;
  std::string visible;
  visible.reserve(line.size() + 16);
  std::size_t done = 0;
  for (; found.at != std::string_view::npos; found = next_shown_character(line, done)) {
    visible.append(line, done, found.at - done);
    visible += "<code " + std::to_string(found.code) + ">";
    done = found.at + found.bytes;
  }
  visible.append(line, done);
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
