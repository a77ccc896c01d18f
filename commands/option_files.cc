// Opening the new output files of the basic options, with the check that a
// new file is none of the run's input files nor a file it is writing.
#include "commands/option_files.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "commands/command_state.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/dialogue/command_line.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxpbop = "VXPBOP";

// Where a name leads as the system resolves it: its folder with every link
// followed, and its last name as written (a file that does not exist yet
// is made under that name in that folder). A name without a last name
// ("..", a folder path) is resolved whole. A folder that cannot be
// resolved (one on the way may not be searched) leaves the name as
// written, made absolute and without "." and "..".
std::filesystem::path resolved_place(const std::filesystem::path& name, std::error_code& ec) {
  namespace fs = std::filesystem;
  // Not cut short by its text first: "link/.." is where the link leads, and above it.
  const fs::path full = fs::absolute(name, ec);
  if (ec) return {};
  const fs::path last = full.filename();
  const bool whole = last.empty() || last == "." || last == "..";
  std::error_code unresolved;
  fs::path place = fs::weakly_canonical(whole ? full : full.parent_path(), unresolved);
  if (unresolved) return full.lexically_normal();
  return whole ? place : place / last;
}

// Two names are one file when the file system says so, or when they are
// the same text without regard to case, or lead to the same last name in
// the same folder as the system resolves them, again without regard to case
// (file names are compared so, and a file that does not exist yet has no
// identity: "link/out.har" with link a link to the working folder is
// "out.har", "link/../out.har" is a file beside the link's target). Two
// files that exist are compared so too when they are not one: "./BaseData.har"
// is "basedata.har" as "BaseData.har" is, whichever of them exists.

}  // namespace

bool NamePlaces::same(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  const fs::path pa{std::string(trim(a))};
  const fs::path pb{std::string(trim(b))};
  // A unit without a file has no name; it names no file at all.
  if (pa.empty() || pb.empty()) return false;
  if (same_text(trim(a), trim(b))) return true;
  const Place& x = place_of(pa);
  const Place& y = place_of(pb);
  if (x.exists && y.exists) {
    std::error_code ec;
    if (fs::equivalent(pa, pb, ec) && !ec) return true;
  }
  const Place& rx = resolved(pa);
  if (rx.unresolved) return false;
  const Place& ry = resolved(pb);
  return !ry.unresolved && same_text(rx.resolved.string(), ry.resolved.string());
}

NamePlaces::Place& NamePlaces::place_of(const std::filesystem::path& name) {
  const auto [it, added] = places_.try_emplace(name.string());
  if (added) {
    std::error_code ec;
    it->second.exists = std::filesystem::exists(name, ec);
  }
  return it->second;
}

const NamePlaces::Place& NamePlaces::resolved(const std::filesystem::path& name) {
  Place& p = place_of(name);
  if (!p.looked) {
    std::error_code ec;
    p.resolved = resolved_place(name, ec);
    p.unresolved = static_cast<bool>(ec);
    p.looked = true;
  }
  return p;
}

namespace {

// The kind of file this run is writing that NAME names, or blank: a new file
// of that name would delete it while its unit still uses it, and what it
// holds (the stored answers, the LOG so far, the Report) would be lost.
std::string output_file_named(const std::string& name, NamePlaces& places) {
  std::string own = private_errmes();
  int storing = 0;
  int sif_unit = 0;
  VXSIF(storing, sif_unit, own);
  if (storing != 0 && places.same(name, unit_file_name(sif_unit))) {
    return "file that stores the inputs";
  }
  char mode = 'n';
  int log_unit = 0;
  VXLOG(mode, log_unit, own);
  if (mode != 'n' && places.same(name, unit_file_name(log_unit))) return "LOG file";
  int report = 0;
  int report_unit = 0;
  VXRPT(report, report_unit, own);
  // A LOG or Report whose name is held writes to a file of the run's own meanwhile.
  const BasicOptionFiles& held = command_state().basic_option_files;
  if (report != 0 && places.same(name, held.held_report.empty() ? unit_file_name(report_unit) : held.held_report)) {
    return "Report file";
  }
  if (places.same(name, held.held_log)) return "LOG file";
  if (places.same(name, held.held_sif)) return "file that stores the inputs";
  for (const BasicOptionFiles::EndedHeldSif& ended : held.ended_held_sifs) {
    if (places.same(name, ended.name)) return "file that stores the inputs";
  }
  for (int unit : kPoolUnits) {
    if (unit_connected(unit) && places.same(name, unit_file_name(unit))) {
      return "file open on unit " + int_text(unit);
    }
  }
  return "";
}

// The kind of input of the run that NAME names, or blank.
std::string input_file_named(const std::string& name, NamePlaces& places) {
  const CommandLineSettings& line = command_line_settings();
  std::string own = private_errmes();
  char state = 'n';
  int unit = 0;
  VXSTI(state, unit, own);
  if (line.sti != 0 && places.same(name, line.sti_name)) return "Stored-input file";
  if ((state == 'u' || state == 'a') && places.same(name, unit_file_name(unit))) {
    return "Stored-input file";
  }
  // The Command file: named on the command line, or chosen at the menu,
  // which leaves its full name in the same place.
  int in_use = 0;
  VXCMDF(in_use, own);
  if ((line.cmf != 0 || in_use == 1) && places.same(name, line.cmf_name)) return "Command file";
  return "";
}

}  // namespace

namespace {

// Fails (trace of ROUTINE) when NAME is an input of the run, one of OTHERS,
// or, with OUTPUTS, a file the run is writing.
void refuse_run_file_name(const std::string& routine, const std::string& name,
                          std::span<const NamedRunFile> others, bool outputs, std::string& errmes) {
  NamePlaces places;
  std::string kind = input_file_named(name, places);
  bool input = !kind.empty();
  for (const NamedRunFile& other : others) {
    if (!kind.empty()) break;
    if (places.same(name, other.name)) {
      kind = other.kind;
      input = other.input;
    }
  }
  if (kind.empty() && outputs) kind = output_file_named(name, places);
  if (kind.empty()) return;
  VXTO2("\\n \\%\\% The file '%t' cannot be opened as a new file:",
        "\\n  it is the %t of this run and would be deleted.", name, kind, 0, 0, errmes);
  fail_after_print(routine,
                   input ? "E-New file would delete an input file"
                         : "E-New file would delete a file in use",
                   errmes);
}

}  // namespace

void refuse_input_file_name(const std::string& routine, const std::string& name,
                            std::span<const NamedRunFile> others, std::string& errmes) {
  refuse_run_file_name(routine, name, others, true, errmes);
}

void refuse_open_log_name(const std::string& routine, const std::string& name,
                          std::span<const NamedRunFile> others, std::string& errmes) {
  refuse_run_file_name(routine, name, others, false, errmes);
}

bool hold_existing_file(const std::string& name, const char* routine, bool& held, std::string& errmes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(std::string(trim_right(name)), ec))) {
    return false;
  }
  hold_outputs_before_change({name}, routine, errmes);
  held = !is_error(errmes);
  return true;
}

bool refusal_of_optional_file(int opened, std::string& errmes) {
  if (opened != 0 || trim_right(errmes) != kNonRecoveryRefusal) return false;
  store_text(errmes, "");
  return true;
}

// Every failure below ends with the trace line of the option switch that
// asked for the file; its caller then only returns. The name is asked for
// as the prompted opener (OPFILE) asks for a full name, and checked before
// the opener is given it.
void open_new_output_file(int unit, bool named, std::string& name, int& opened, std::string& errmes,
                          MadeFileRole role, bool optional, bool* held) {
  opened = 0;
  if (named) {
    refuse_input_file_name("VXPBOP", name, {}, errmes);
    if (is_error(errmes) || (held != nullptr && hold_existing_file(name, kVxpbop, *held, errmes))) return;
    expect_made_file(trim_right(name), role);
    OPFLPN(unit, name, "nwk", "formatted", opened, errmes);
    if (is_error(errmes)) PERET(kVxpbop);
    return;
  }
  const int room = std::min(kDialogueColumns, static_cast<int>(name.size()));
  for (;;) {
    std::string answer(kFileAnswerLength, ' ');
    bool cut = false;
    VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    if (!is_error(errmes)) dialogue_answer(answer, cut, errmes);
    if (!is_error(errmes)) {
      if (answer[0] == ' ') {
        VXTO(" Filenames should not begin with a blank character.", errmes);
      } else if (cut || static_cast<int>(trim_right(answer).size()) > room) {
        refuse_long_file_name(answer, room, errmes);
      } else {
        refuse_input_file_name("VXPBOP", answer, {}, errmes);
        if (is_error(errmes)) return;
        if (held != nullptr && hold_existing_file(answer, kVxpbop, *held, errmes)) {
          if (*held) store_text(name, trim_right(answer));
          return;
        }
        int reclen = 0;
        int length = 0;
        expect_made_file(trim_right(answer), role);
        OPSFL(unit, 1, answer, "nwk", "formatted", 0, " ", 0, " ", 0, reclen, name, length, 0,
              opened, errmes);
        if (!is_error(errmes) && opened == 1) return;
      }
    }
    // Refused or not opened: another name, in recovery mode only.
    int retry = 0;
    if (!is_error(errmes)) VXDFNM(retry, errmes);
    if (is_error(errmes)) {
      PERET("OPFILE");
      if (optional && refusal_of_optional_file(opened, errmes)) return;
      PERET(kVxpbop);
      return;
    }
    if (retry == 0) return;
  }
}
