// Helpers that the simulation settings and the simulation files share:
// single-value statements, the error after a printed explanation, and the
// names of run files given in the Command file or made from a stem.
#include "logical_files/simulation_files.h"

#include "commands/command_file_stem.h"
#include "commands/statement_access.h"
#include "files/prompted_open.h"
#include "logical_files/data_file_words.h"
#include "run/text/error_trace.h"
#include "run/text/file_name_text.h"
#include "run/text/text_primitives.h"

namespace {

constexpr const char* kRoutine = kRunFilesRoutine;

}  // namespace

StatementValue value_of(RunFileOpening& o, const char* keywrd, char kind, int position) {
  StatementValue v;
  CMPSC(keywrd, kind, position, v.found, v.text, v.integer, v.real, o.store, o.errmes);
  error_passed_on(kRoutine, o.errmes);
  return v;
}

std::string lower_word(const StatementValue& v) { return lower_case(trim_right(v.text)); }

// Stores TEXT after the line just printed, or passes on a failure of the
// printing.
bool refuse_printed(RunFileOpening& o, const char* text) {
  if (error_passed_on(kRoutine, o.errmes)) return false;
  return fail_traced(kRoutine, text, o.errmes);
}

// NAME = the Command-file word WORD with "<cmf>" replaced, enclosing quotes
// and a trailing SUFFIX removed. False (error) when it is too long.
bool stated_name(RunFileOpening& o, const std::string& word, const std::string& suffix,
                 std::string& name) {
  bool too_long = false;
  std::string replaced;
  replace_command_file_stem(word, o.stem, o.stem_flag, kActualNameLength, replaced, too_long,
                            o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return false;
  VXOMSF(replaced, suffix, o.errmes);
  if (error_passed_on(kRoutine, o.errmes)) return false;
  replaced = std::string(trim_right(replaced));
  // A name is never cut: a cut name could replace another file.
  if (too_long || replaced.size() + trim_right(suffix).size() > kActualNameLength) {
    refuse_long_file_name(replaced + std::string(trim_right(suffix)),
                          static_cast<int>(kActualNameLength), o.errmes);
    return refuse_printed(o, "E-File name too long");
  }
  name = replaced;
  return true;
}

// NAME without its last SUFFIX_LENGTH characters; blank when nothing is left.
std::string stem_of(const std::string& name, const std::string& suffix) {
  const std::string whole(trim_right(name));
  const std::size_t ls = trim_right(suffix).size();
  return whole.size() > ls ? whole.substr(0, whole.size() - ls) : std::string();
}

// Opens the file STEM + SUFFIX on UNIT: old, or new after the name check
// under LABEL. NAME (128) receives the full name.
bool open_named(RunFileOpening& o, int unit, const std::string& stem, const std::string& suffix,
                const char* status, const char* kind, const char* label, std::string& name,
                int& opened) {
  const std::string full = stem + std::string(trim_right(suffix));
  opened = 0;
  if (std::string(status) == "new") {
    open_checked_file(o, unit, full, kind, label, opened);
  } else {
    OPFLPN(unit, full, status, kind, opened, o.errmes);
    error_passed_on(kRoutine, o.errmes);
  }
  if (is_error(o.errmes)) return false;
  if (opened != 0) store_text(name, full);
  return true;
}
