// The statements due to each file are the entries of the write list and the
// transfer list that name it, and to the Display file the display groups of
// the statement-group table: each is carried out once in the run's one pass
// that writes its outputs.
#include "execution/unfinished_outputs.h"

#include <algorithm>
#include <cstddef>

#include "execution/execution_state.h"
#include "logical_files/data_file_closing.h"
#include "logical_files/run_file_state.h"
#include "run/file_name_echo.h"
#include "run/text_primitives.h"

namespace {

// The entries among the first COUNT of LIST that name FILE.
int entries_naming(const std::vector<int>& list, int count, int file) {
  const auto n = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(
      static_cast<std::size_t>(std::max(count, 0)), 0, list.size()));
  return static_cast<int>(std::count(list.begin(), list.begin() + n, file));
}

}  // namespace

void note_write_done(int file, int unit) {
  if (file > 0 && unit != 0) ++execution_state().writes_done[file];
}

void note_display_done(int unit) {
  if (unit != 0) ++execution_state().displays_done;
}

void name_unfinished_outputs(const ModelTables& t, const DataFileWords& w) {
  for (const auto& [file, done] : execution_state().writes_done) {
    if (file == w.LFNOWR || file > t.MMNFL) continue;
    const int due = entries_naming(t.WRFLN, t.NUMWR, file) + entries_naming(t.TRFLN2, t.NUMTR, file);
    if (done >= due) continue;
    const std::size_t at = file_slot(t.MMNFL, file, w.WRFSNO);
    if (at >= t.AFN.size() || is_blank(t.AFN[at])) continue;
    echo_file_name(0, t.AFN[at], kRetainedLabel);
  }
  const std::size_t groups = std::min(static_cast<std::size_t>(std::max(t.NUMIG, 0)), t.IGTP.size());
  const auto displays_due =
      std::count(t.IGTP.begin(), t.IGTP.begin() + static_cast<std::ptrdiff_t>(groups), "ds");
  // A Display file never put in place of its old version is not kept: that old version stays.
  if (run_file_flag(kDisplayOpen) != 0 && run_files().display_held.empty() &&
      execution_state().displays_done < displays_due) {
    std::string own(70, ' ');
    VXIEFN(0, run_files().units[kDisplayUnit], kRetainedLabel, own);
  }
}
