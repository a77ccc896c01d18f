// The table of the files made: a vector that only grows while a run goes
// on (a file planned and not made is the last entry, and goes again), and
// an index by name beside it. A name made again (a test record's file, made
// and deleted, then made anew) keeps its entry. Every line an entry may need
// is made when its file is planned or its part changes, never at the end.
#include "run/files_made.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "run/file_name_echo.h"
#include "run/stop_signals.h"

namespace {

struct MadeFile {
  std::string name;
  FileIdentity id;
  MadeFileRole role = MadeFileRole::kPlain;
  bool made = false;     // ID is the file's (else planned, or gone from the table)
  bool making = false;   // made, and not yet opened or taken
  bool told = false;     // its line has been written, by the end or by another line
  bool deletion_untold = false;
  bool gone_due = false; // a LOG or Report not left there, which the end says
  // What the end says of it: an output's line, or where the LOG or Report expected is not; the
  // line that says the old version under its name deleted. Lines are parted by '\n'.
  std::string left_line;
  std::string deleted_line;
};

// A swap made ready: what the entry of the file that takes NAME's place becomes.
struct SwapReady {
  std::string name;
  std::string key;
  std::string deleted_line;
  std::string left_line;
  bool output = false;
};

// The file planned, not yet made or done: its entry, and what it becomes once made.
struct Plan {
  std::size_t slot = 0;
  bool fresh = false;  // its entry was added for it
  bool active = false;
  MadeFileRole role = MadeFileRole::kPlain;
  std::string line;
};

// An old version kept under its name while the run's file is elsewhere.
struct Kept {
  std::string name;
  std::string line;
  bool report = false;
  bool due = true;
};

struct Expected {
  std::string name;
  MadeFileRole role;
};

// Names are looked up as they come, without a copy: the end of a run may have no memory.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct MadeFiles {
  std::vector<MadeFile> files;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index;
  std::vector<Expected> expected;
  std::vector<Kept> kept;
  SwapReady swap;
  bool swap_ready = false;
  Plan plan;
  // Every output is written: one closed is finished.
  bool outputs_written = false;
  // The entry of the LOG; none when past the last.
  std::size_t log = static_cast<std::size_t>(-1);
};

// Made at the first file's note, never destroyed: a signal may still come while the process
// ends. Until then (the program's start, a failure before any file) there is nothing to tell.
MadeFiles* made_files = nullptr;

MadeFiles& made_files_now() {
  if (made_files == nullptr) made_files = new MadeFiles();
  return *made_files;
}

// The label of an output's line and the width it shares with a name on one line, as
// echo_file_name lays them out.
constexpr std::size_t kOneLineWidth = 71;

std::string output_line(std::string_view name) {
  const std::string label(kRetainedLabel);
  if (label.size() + name.size() > kOneLineWidth) return "(" + label + "\n '" + std::string(name) + "'.)";
  return "(" + label + " '" + std::string(name) + "'.)";
}

std::string not_left_line(std::string_view name, MadeFileRole role) {
  return "  (No file '" + std::string(name) + "' is left: this run's " +
         (role == MadeFileRole::kLog ? "LOG" : "Report") + " was not put there.)";
}

std::string deleted_line(std::string_view name) {
  return "  (Existing file '" + std::string(name) + "' has been deleted.)";
}

// The line an entry of ROLE under NAME needs from the start.
std::string first_line(std::string_view name, MadeFileRole role) {
  if (role == MadeFileRole::kOutput) return output_line(name);
  if (role == MadeFileRole::kLog || role == MadeFileRole::kReport) return not_left_line(name, role);
  return std::string();
}

// The table while a file is planned (plan_made_file), else nullptr.
MadeFiles* planning() { return made_files != nullptr && made_files->plan.active ? made_files : nullptr; }

MadeFile* find(std::string_view name) {
  if (made_files == nullptr) return nullptr;
  MadeFiles& table = *made_files;
  const auto at = table.index.find(name);
  return at == table.index.end() ? nullptr : &table.files[at->second];
}

MadeFileRole expected_role(MadeFiles& table, std::string_view name, bool held) {
  for (const Expected& e : table.expected) {
    if (e.name == name) return e.role;
  }
  return held ? MadeFileRole::kPlain : MadeFileRole::kOutput;
}

// True when NAME leads to the file ID itself (not through a link).
bool leads_to(const std::string& name, const FileIdentity& id) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && static_cast<std::uintmax_t>(st.st_dev) == id.device &&
         static_cast<std::uintmax_t>(st.st_ino) == id.inode;
}

// Writes " " and then the lines of TEXT (parted by '\n'); false when a write failed.
bool write_lines(std::string_view text, bool (*write)(std::string_view line)) {
  if (!write(" ")) return false;
  for (std::size_t from = 0;;) {
    const std::size_t end = text.find('\n', from);
    if (!write(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from))) {
      return false;
    }
    if (end == std::string_view::npos) return true;
    from = end + 1;
  }
}

}  // namespace

void forget_all_made_files() {
  if (made_files == nullptr) return;
  MadeFiles& table = *made_files;
  const StopSignalsBlocked blocked;
  table.files.clear();
  table.index.clear();
  table.expected.clear();
  table.kept.clear();
  table.swap_ready = false;
  table.plan.active = false;
  table.outputs_written = false;
  table.log = static_cast<std::size_t>(-1);
}

void expect_made_file(std::string_view name, MadeFileRole role) {
  MadeFiles& table = made_files_now();
  Expected e{std::string(name), role};
  const StopSignalsBlocked blocked;
  for (Expected& known : table.expected) {
    if (known.name == e.name) {
      known.role = role;
      return;
    }
  }
  table.expected.push_back(std::move(e));
}

void plan_made_file(const std::string& name, bool held) {
  MadeFiles& table = made_files_now();
  Plan plan;
  plan.role = expected_role(table, name, held);
  plan.line = first_line(name, plan.role);
  if (const auto at = table.index.find(std::string_view(name)); at != table.index.end()) {
    // Made before under this name: the entry takes the new file once it is made (the old one
    // is gone then, or this one could not have been made).
    plan.slot = at->second;
  } else {
    MadeFile file;
    file.name = name;
    std::string key = name;
    if (table.files.size() == table.files.capacity()) {
      const StopSignalsBlocked blocked;
      table.files.reserve(table.files.empty() ? 16 : 2 * table.files.size());
    }
    const StopSignalsBlocked blocked;
    table.index.emplace(std::move(key), table.files.size());
    table.files.push_back(std::move(file));
    plan.slot = table.files.size() - 1;
    plan.fresh = true;
  }
  plan.active = true;
  table.plan = std::move(plan);
}

void made_file_made(const FileIdentity& id) {
  if (planning() == nullptr) return;
  MadeFiles& table = *made_files;
  const StopSignalsBlocked blocked;
  MadeFile& file = table.files[table.plan.slot];
  // Whatever the entry held of an earlier file under the name is that file's, gone now.
  file.id = id;
  file.made = file.making = true;
  file.told = file.deletion_untold = file.gone_due = false;
  file.role = table.plan.role;
  file.left_line = std::move(table.plan.line);
}

void drop_planned_file() {
  if (planning() == nullptr) return;
  MadeFiles& table = *made_files;
  const StopSignalsBlocked blocked;
  table.plan.active = false;
  if (table.plan.fresh && table.plan.slot + 1 == table.files.size()) {
    table.index.erase(table.files.back().name);
    table.files.pop_back();
  }
}

void made_file_done() {
  if (planning() == nullptr) return;
  MadeFiles& table = *made_files;
  const StopSignalsBlocked blocked;
  table.plan.active = false;
  MadeFile& file = table.files[table.plan.slot];
  if (file.role != MadeFileRole::kLog && file.role != MadeFileRole::kReport) file.making = false;
}

void made_file_taken(std::string_view name) {
  MadeFile* file = find(name);
  if (file == nullptr || file->role == MadeFileRole::kPlain) return;
  const StopSignalsBlocked blocked;
  file->making = false;
  file->role = MadeFileRole::kPlain;
}

void made_file_is_log(std::string_view name) {
  if (made_files == nullptr) return;
  const auto at = made_files->index.find(name);
  made_files->log = at == made_files->index.end() ? static_cast<std::size_t>(-1) : at->second;
}

const std::string* made_log_name() {
  if (made_files == nullptr || made_files->log >= made_files->files.size()) return nullptr;
  const MadeFile& file = made_files->files[made_files->log];
  return file.made && leads_to(file.name, file.id) ? &file.name : nullptr;
}

void made_file_is_output(std::string_view name) {
  MadeFile* file = find(name);
  if (file == nullptr || file->role == MadeFileRole::kOutput) return;
  std::string line = output_line(name);
  const StopSignalsBlocked blocked;
  file->role = MadeFileRole::kOutput;
  file->left_line = std::move(line);
}

void made_file_told(std::string_view name) {
  if (MadeFile* file = find(name); file != nullptr) file->told = true;
}

void note_name_kept(std::string_view name, std::string_view why, bool report) {
  MadeFiles& table = made_files_now();
  Kept kept{std::string(name), "  (File '" + std::string(name) + "' is left as it was: " + std::string(why) + ".)",
            report};
  const StopSignalsBlocked blocked;
  for (Kept& known : table.kept) {
    if (known.name == name) {
      known = std::move(kept);
      return;
    }
  }
  table.kept.push_back(std::move(kept));
}

bool report_kept_elsewhere() {
  if (made_files == nullptr) return false;
  return std::any_of(made_files->kept.begin(), made_files->kept.end(),
                     [](const Kept& kept) { return kept.report && kept.due; });
}

void name_kept_told(std::string_view name) {
  if (made_files == nullptr) return;
  MadeFiles& table = *made_files;
  for (Kept& kept : table.kept) {
    if (kept.name == name) kept.due = false;
  }
}

void prepare_made_file_swap(std::string_view name, bool output) {
  MadeFiles& table = made_files_now();
  if (table.swap_ready && table.swap.name == name) {
    if (output && !table.swap.output) {
      table.swap.left_line = output_line(name);
      table.swap.output = true;
    }
    return;
  }
  SwapReady ready{std::string(name), std::string(name), deleted_line(name),
                  output ? output_line(name) : std::string(), output};
  table.swap = std::move(ready);
  table.swap_ready = true;
}

bool made_file_swap_ready(std::string_view name) {
  return made_files != nullptr && made_files->swap_ready && made_files->swap.name == name;
}

void made_file_swapped(const std::string& own, bool deleted) {
  if (made_files == nullptr) return;
  MadeFiles& table = *made_files;
  if (!table.swap_ready) return;
  const StopSignalsBlocked blocked;
  table.swap_ready = false;
  // The old version kept under the name is gone now.
  name_kept_told(table.swap.name);
  const auto at = table.index.find(std::string_view(own));
  if (at == table.index.end()) return;
  const std::size_t slot = at->second;
  // An earlier file the run made under the name, gone, is no longer the name's.
  if (const auto earlier = table.index.find(std::string_view(table.swap.name)); earlier != table.index.end()) {
    MadeFile& gone = table.files[earlier->second];
    gone.made = gone.making = gone.deletion_untold = false;
    table.index.erase(earlier);
  }
  // One entry of the index out and one in: it grows no room.
  auto entry = table.index.extract(table.index.find(std::string_view(own)));
  entry.key() = std::move(table.swap.key);
  table.index.insert(std::move(entry));
  MadeFile& file = table.files[slot];
  file.name = std::move(table.swap.name);
  if (table.swap.output) {
    file.role = MadeFileRole::kOutput;
    file.left_line = std::move(table.swap.left_line);
  }
  file.deleted_line = std::move(table.swap.deleted_line);
  file.deletion_untold = deleted;
}

void old_version_deletion_told(std::string_view name) {
  if (MadeFile* file = find(name); file != nullptr) file->deletion_untold = false;
}

void made_outputs_written() {
  if (made_files != nullptr) made_files->outputs_written = true;
}

void tell_made_files_left(bool all_outputs, bool (*is_open)(const std::string& name),
                          bool (*write)(std::string_view line)) {
  if (made_files == nullptr) return;
  MadeFiles& table = *made_files;
  all_outputs = all_outputs && !table.outputs_written;
  for (MadeFile& file : table.files) {
    if (!file.made) continue;
    const bool there = leads_to(file.name, file.id);
    if (file.making) {
      // Nothing was written to it yet: it goes. A LOG or Report the run was to write there is
      // said not to be there, also when the run has removed its file already.
      if (there) ::unlink(file.name.c_str());
      file.making = false;
      file.gone_due = file.role == MadeFileRole::kLog || file.role == MadeFileRole::kReport;
    }
    const bool output = file.role == MadeFileRole::kOutput && there && (all_outputs || is_open(file.name));
    if ((file.gone_due || output) && !file.told) {
      if (!write_lines(file.left_line, write)) return;
      file.told = true;
    }
    if (file.deletion_untold) {
      if (!write_lines(file.deleted_line, write)) return;
      file.deletion_untold = false;
    }
  }
  for (Kept& kept : table.kept) {
    if (!kept.due) continue;
    if (!write_lines(kept.line, write)) return;
    kept.due = false;
  }
}
