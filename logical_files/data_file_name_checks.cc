// The name checks of the data files and the Display file. Each refusal
// prints its own lines and stores its text under the trace line of the
// routine that runs the check.
#include "logical_files/data_file_name_checks.h"

#include <unordered_map>

#include "commands/command_file_stem.h"
#include "logical_files/data_file_words.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "commands/option_files.h"
#include "commands/statement_access.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"

namespace {

bool is_type(const std::string& type, const char* word) { return same_text(type, word); }

// The logical file a run uses and names: not switched off, not one that only
// receives updated values, and not an output of a run that writes nothing.
bool named_in_run(const ModelTables& t, int i, int dowr) {
  const std::size_t k = static_cast<std::size_t>(i - 1);
  if (t.FLSM[k] == 0 || is_type(t.FLTYP[k], "wuv")) return false;
  return !(is_type(t.FLTYP[k], "new") && dowr == 0);
}

// Prints that the data file described by DESCRIPTION (logical name LNAME, or
// none) has the name NAME of the run file LABEL, and fails under ROUTINE.
void refuse_run_file_clash(const std::string& description, const std::string& lname,
                           const std::string& name, const std::string& label,
                           const std::string& routine, std::string& errmes) {
  if (lname.empty()) {
    VXTO1("\\n \\%\\% The name of the %t file", description, 0, errmes);
  } else {
    VXTO2("\\n \\%\\% The name of the %t file", " with logical name '%t'", description, lname,
          0, 0, errmes);
  }
  if (!is_error(errmes)) {
    VXTO2("  must be different from the name \\b'%t'", "\\b of the %t.", name, label, 0, 0,
          errmes);
  }
  if (!is_error(errmes)) VXTO(" You must change one of these names and rerun this.", errmes);
  if (error_passed_on(routine, errmes)) return;
  fail_traced(routine, "E-" + label + " is same as for another file", errmes);
}

// Refuses a data file of NAMES whose name is NAME, that of the run file LABEL.
void refuse_data_file_named(const ModelTables& t, const std::vector<DataFileName>& names,
                            const std::string& name, const std::string& label,
                            const std::string& routine, std::string& errmes) {
  NamePlaces places;
  for (const DataFileName& n : names) {
    if (stopped_by_signal(routine.c_str(), errmes)) return;
    if (!places.same(n.name, name)) continue;
    refuse_run_file_clash(n.is_new ? "output" : "original",
                          std::string(trim_right(t.FLLNAM[static_cast<std::size_t>(n.row - 1)])),
                          name, label, routine, errmes);
    return;
  }
}

}  // namespace

std::vector<DataFileName> stated_data_file_names(const ModelTables& t, int numfl, int dowr,
                                                 const std::string& stem, int stem_flag,
                                                 StatementStore& store, std::string& errmes) {
  std::vector<DataFileName> names;
  std::vector<std::string> given(static_cast<std::size_t>(numfl));
  // The logical files by their names as same_text compares them (capitals,
  // up to the last non-blank), each name's files in table order.
  std::unordered_map<std::string, std::vector<int>> by_name;
  for (int i = 1; i <= numfl; ++i) {
    by_name[upper_case(trimmed(t.FLLNAM[static_cast<std::size_t>(i - 1)]))].push_back(i);
  }
  const std::vector<int> statements = statements_led_by("file", store, errmes);
  if (error_passed_on("MQONDF", errmes)) return names;
  for (int s : statements) {
    std::string word(kStatedNameRoom, ' ');
    int next = 0;
    std::string lname(kStatedNameRoom, ' ');
    CMGNWC(lname, s, 1, next, 1, store, errmes);
    if (!is_error(errmes)) CMGNWC(word, s, 1, next, 3, store, errmes);
    if (error_passed_on("MQONDF", errmes)) return names;
    // A name "<cmf>" cannot replace, or too long, is refused when the files
    // are bound; one that holds a control character is refused here.
    if (stem_flag == 0 && lower_case(word).find("<cmf>") != std::string::npos) continue;
    std::string name;
    bool too_long = false;
    replace_command_file_stem(word, stem, stem_flag, kActualNameLength, name, too_long, errmes);
    if (error_passed_on("MQONDF", errmes)) return names;
    if (too_long) continue;
    const auto named = by_name.find(upper_case(trimmed(lname)));
    if (named == by_name.end()) continue;
    for (const int i : named->second) {
      std::string& slot = given[static_cast<std::size_t>(i - 1)];
      if (slot.empty()) slot = pad_text(name, kActualNameLength);
    }
  }
  for (int i = 1; i <= numfl; ++i) {
    if (!named_in_run(t, i, dowr)) continue;
    const std::size_t k = static_cast<std::size_t>(i - 1);
    std::string name = t.FLSTAT[k] == "a" ? pad_text(t.FLANAM[k], kActualNameLength) : given[k];
    if (name.empty() || is_blank(name)) continue;
    names.push_back({i, name, is_type(t.FLTYP[k], "new")});
  }
  return names;
}

void refuse_clashing_names(const ModelTables& t, const std::vector<DataFileName>& names,
                           const std::string& display, bool display_new, const std::string& routine,
                           std::string& errmes) {
  // Only an old and a new file can clash: each name is compared with the
  // earlier names of the other kind, in order.
  std::vector<std::size_t> earlier[2];
  NamePlaces places;
  // Each name checked is a moment to look for a stop: a Command file may name thousands of files.
  for (std::size_t a = 0; a < names.size(); ++a) {
    if (stopped_by_signal(routine.c_str(), errmes)) return;
    earlier[names[a].is_new ? 1 : 0].push_back(a);
    for (const std::size_t b : earlier[names[a].is_new ? 0 : 1]) {
      if (!places.same(names[a].name, names[b].name)) continue;
      const std::string& li = t.FLLNAM[static_cast<std::size_t>(names[a].row - 1)];
      const std::string& lk = t.FLLNAM[static_cast<std::size_t>(names[b].row - 1)];
      VXTO2("\\n \\%\\% The same name has been given for files with",
            "\\n  logical names '%t' and '%t'.", li, lk, 0, 0, errmes);
      if (!is_error(errmes)) {
        VXTO1(" You must change one of these since one is for\\n%s",
              "  an existing file and the other for a new file.", 0, errmes);
      }
      if (error_passed_on(routine, errmes)) return;
      fail_traced(routine, "E-File name conflict", errmes);
      return;
    }
  }
  if (!is_blank(display)) {
    refuse_data_file_named(t, names, display, "Display file", routine, errmes);
    if (is_error(errmes)) return;
  }
  for (const DataFileName& n : names) {
    if (!n.is_new) continue;
    if (stopped_by_signal(routine.c_str(), errmes)) return;
    refuse_input_file_name(routine, n.name, {}, errmes);
    if (is_error(errmes)) return;
  }
  if (display_new && !is_blank(display)) refuse_input_file_name(routine, display, {}, errmes);
}

std::vector<NamedRunFile> bound_run_file_names(const ModelTables& t, int numfl, const std::string& display) {
  std::vector<NamedRunFile> files;
  for (int i = 1; i <= numfl; ++i) {
    const std::string& name = t.AFN[file_slot(t.MMNFL, i, 1)];
    if (is_blank(name)) continue;
    files.push_back({"data file", std::string(trim_right(name)),
                     !is_type(t.FLTYP[static_cast<std::size_t>(i - 1)], "new")});
  }
  if (!is_blank(display)) files.push_back({"Display file", std::string(trim_right(display)), false});
  return files;
}

void MQNTDS(const ModelTables& t, int numfl, int display_open, const std::string& display_name,
            int display_length, std::string& ERRMES) {
  if (display_open == 0) return;
  const int mmnfl = t.MMNFL;
  NamePlaces places;
  for (int i = 1; i <= mmnfl; ++i) {
    for (int j = 1; j <= 9; ++j) {
      const std::string& name = t.AFN[file_slot(mmnfl, i, j)];
      if (is_blank(name)) continue;
      if (stopped_by_signal("MQNTDS", ERRMES)) return;
      if (display_length < 1) {
        fail_internal("MQNTDS", "E-FLEN/LDSPF problem", ERRMES);
        return;
      }
      // Whole names are compared, and two names of one file are equal.
      if (!places.same(name, display_name)) continue;
      std::string description;
      std::string lname;
      if (i <= numfl) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        description = j == 1 ? (is_type(t.FLTYP[k], "new") ? "output" : "original")
                             : (j == 2 ? "updated" : "intermediate");
        lname = std::string(trim_right(t.FLLNAM[k]));
      } else if (i <= numfl + 2) {
        if (j == 1) {
          fail_internal("MQNTDS", "E-Unexpected FSNO", ERRMES);
          return;
        }
        description = j == 2 ? "updated terminal or formula initial" : "intermediate extra";
      } else {
        fail_internal("MQNTDS", "E-Unexpected LFNO", ERRMES);
        return;
      }
      refuse_run_file_clash(description, lname, display_name, "Display file", "MQNTDS", ERRMES);
      return;
    }
  }
}

void refuse_run_file_name(const ModelTables& t, const std::vector<DataFileName>& names,
                          const std::string& name, const std::string& label,
                          const std::string& routine, std::string& errmes) {
  refuse_data_file_named(t, names, name, label, routine, errmes);
  if (!is_error(errmes)) refuse_input_file_name(routine, name, {}, errmes);
}
