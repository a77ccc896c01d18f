// The file-kind suffix table (VXSUF) and the temporary file names (VXTMPN).
#include "files/file_suffixes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_state.h"

#include "run/text/error_trace.h"
#include "run/story/file_ledger.h"
#include "run/units/file_name_echo.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/state/run_state.h"
#include "run/state/stop_flags.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

#if __has_include(<sys/random.h>)
#include <sys/random.h>
#define RUD_SYSTEM_RANDOM 1
#endif

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxtmpn = "VXTMPN";

}  // namespace

const std::array<FileKindSuffix, 46> kFileKindSuffixes = {{
    {"sln", ".sl4"}, {"eq", ".eq4"},  {"env", ".en4"}, {"lu", ".lu4"},  {"rhs", ".rh4"}, {"lhs", ".lh4"},
    {"sbt", ".sbt"}, {"stp", ".st4"}, {"smd", ".d4t"}, {"orblen_print", ".pi5"},         {"src", ".src"},
    {"cdc", ".mrc"}, {"cds", ".mr7"}, {"csw", ".mr8"}, {"cmw", ".mrm"}, {"axs", ".axs"}, {"axt", ".axt"},
    {"fxs", ".fxs"}, {"fxt", ".fxt"}, {"exs", ".exs"}, {"log", ".log"}, {"tab", ".tab"}, {"inf", ".inf"},
    {"rec", ".mrr"}, {"inr", ".mr0"}, {"mrl", ".mrt"}, {"elt", ".mre"}, {"cve", ".mr5"}, {"cnw", ".mr3"},
    {"bcv", ".bcv"}, {"cwk", ".cwk"}, {"swk", ".swk"}, {"pwk", ".pwk"}, {"ewk", ".ewk"}, {"uwk", ".uwk"},
    {"dwk", ".dwk"}, {"iwk", ".iwk"}, {"xac", ".xac"}, {"ud3", ".ud3"}, {"ud4", ".ud4"}, {"ud5", ".ud5"},
    {"ud6", ".ud6"}, {"ud7", ".ud7"}, {"ud8", ".ud8"}, {"ud9", ".ud9"}, {"inx", ".inx"},
}};

namespace {

// Temporary names carry the numbers 1 to 99 over the end of "vxxxx".
constexpr int kTemporaryNames = 99;
constexpr std::string_view kTemporaryStem = "vxxxx";

// The name of the run's own new file that takes an old version's place:
// "vxxx-", eight letters and digits that no other program can know in
// advance, ".new"; a name taken (by a file left or planted) is passed over
// for a fresh one, up to this many times.
constexpr std::string_view kOwnFileStem = "vxxx-";
constexpr std::string_view kOwnFileSuffix = ".new";
constexpr std::size_t kOwnFileLetters = 8;
constexpr int kOwnFileTries = 100;

// Bits that no other program can know in advance.
std::uint64_t unguessable_bits() {
  std::uint64_t bits = 0;
#ifdef RUD_SYSTEM_RANDOM
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
#endif
  // Without the system's source: the finest clock reading and where this
  // process's stack lies, mixed (a fresh reading each time).
  bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&bits));
  bits ^= bits >> 33;
  bits *= 0xff51afd7ed558ccdULL;
  return bits ^ (bits >> 33);
}

// Writes fresh letters and digits over the LETTERS characters before the suffix of OWN, in
// place (nothing is allocated).
void draw_own_letters(std::string& own) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uint64_t bits = unguessable_bits();
  const std::size_t at = own.size() - kOwnFileSuffix.size() - kOwnFileLetters;
  for (std::size_t k = 0; k < kOwnFileLetters; ++k, bits >>= 6) own[at + k] = kLetters[bits % kLetters.size()];
}

}  // namespace

void VXSUF(const std::string& codeword, std::string& suffix, int& length, std::string& errmes) {
  length = 4;
  for (const FileKindSuffix& row : kFileKindSuffixes) {
    if (is_word(codeword, row.codeword)) {
      store_text(suffix, row.suffix);
      return;
    }
  }
  fail_traced("VXSUF", "E-Unknown codeword", errmes);
}

void VXTMPN(const std::string& suffix, std::string& name, std::string& errmes) {
  if (name.size() < kTemporaryStem.size()) {
    fail_internal(kVxtmpn, "E-Temporary name too short", errmes);
    return;
  }
  store_text(name, std::string(kTemporaryStem) + suffix);
  for (int n = 1; n <= kTemporaryNames; ++n) {
    std::string digits(8, ' ');
    int count = 0;
    VXPITC(n, digits, count, errmes);
    if (error_passed_on(kVxtmpn, errmes)) return;
    name.replace(kTemporaryStem.size() - static_cast<std::size_t>(count), static_cast<std::size_t>(count), digits,
                 0, static_cast<std::size_t>(count));
    // Runs side by side in one folder: the name is taken by making its file
    // in the same step, so another run cannot take it between our question
    // and our opening. A name that is taken is passed over.
    bool created = false;
    if (hold_temporary_name(name, created) == kIoOk) {
      if (!created) continue;
      return;
    }
    // The file could not be made (a folder that may not be written): the
    // question alone decides, and the caller's opening reports the fault.
    bool exists = false;
    const int status = file_exists(name, exists);
    if (status != kIoOk) {
      VXTO2("\\n  ** INQUIRE error on file \\b'%t'", "\\n     (IOSTAT value is %i.)", name, " ", status, 0,
            errmes);
      if (error_passed_on(kVxtmpn, errmes)) return;
      VXTIOS(status);
      fail_traced(kVxtmpn, "E-INQUIRE error", errmes);
      return;
    }
    if (!exists) return;
  }
  // Every numbered name is taken: the plain name is the program's own
  // temporary name, and the caller's opening decides whether it can be used.
  store_text(name, std::string(kTemporaryStem) + suffix);
}

namespace {

// Makes the empty file NAME and holds the name until a file is opened in
// its place; WORK: a work file of the run, deleted by a run that runs out
// of memory while it is open.
int hold_name(const std::string& name, bool work, bool& created) {
  const std::string path(trim_right(name));
  // Noted in the ledger as it is made (its entry had first): a signal that ends the run at once
  // deletes it too, and the end of the run finds it.
  const int status = create_empty_file(path, created);
  if (created) note_name_held(path, work);
  return status;
}

}  // namespace

int hold_temporary_name(const std::string& name, bool& created) {
  // A name whose file another run or program took as it was made is passed over as taken.
  const int status = hold_name(name, true, created);
  return taken_by_another(status) ? kIoOk : status;
}

int hold_output_name(const std::string& name, bool& created) { return hold_name(name, false, created); }

int make_own_file_beside(const std::string& name, std::string& own) {
  // The run's own name in the same folder, so that the file is renamed, never copied; made
  // exclusively under a fresh name each try, so that no file left or put there by others
  // can use the names up or stand in for the run's.
  const std::filesystem::path folder = std::filesystem::path(std::string(trim_right(name))).parent_path();
  own = (folder / (std::string(kOwnFileStem) + std::string(kOwnFileLetters, 'x') + std::string(kOwnFileSuffix)))
            .string();
  bool created = false;
  int status = kIoOk;
  for (int tries = 0; tries < kOwnFileTries && !created; ++tries) {
    draw_own_letters(own);
    status = hold_output_name(own, created);
    // One that another program took as it was made is gone again: another name is drawn.
    if (status != kIoOk && !taken_by_another(status)) return status;
  }
  if (!created) return status != kIoOk ? status : static_cast<int>(std::errc::file_exists);
  return kIoOk;
}

int replace_old_version(const std::string& name, bool& free) {
  const std::string path(trim_right(name));
  // The old version is held, and every piece of memory had, before the
  // run's own file is made: from its making to its renaming nothing takes
  // memory, so that a run that runs out of it never leaves the file behind.
  int status = hold_old_version(path, free);
  if (status != kIoOk || free) return status;
  std::string kept = path;
  std::string noted = path;
  // The output's note, with the lines its end may say, goes over with its file.
  prepare_made_file_swap(path, true);
  std::string own;
  status = make_own_file_beside(path, own);
  if (status != kIoOk) return status;
  {
    // The noted names change with the files, in one step for a signal.
    const StopSignalsBlocked blocked;
    status = put_own_file_in_place(own, std::move(kept), std::move(noted), free);
    // The old version is gone: the run's file under its name is no work file, which a run that
    // ends at once deletes, but what the name holds now, held until its opener takes it.
    if (status == kIoOk && !free) note_old_version_replaced(path);
  }
  if (status != kIoOk || free) {
    delete_own_file(own);
    let_go_of_held_name(own);
  }
  if (status == kIoOwnFileRemoved || status == kIoOwnFileReplaced) file_state().lost_own_file = std::move(own);
  return status;
}

bool holds_temporary_name(const std::string& name) { return name_held(trim_right(name)); }

void release_temporary_name(const std::string& name) {
  const std::string_view path = trim_right(name);
  if (!let_go_of_held_name(path)) return;
  // An output's own file is in place: a signal that ends the run at once keeps it.
  if (!is_temporary_name(path)) forget_work_file(path);
}
