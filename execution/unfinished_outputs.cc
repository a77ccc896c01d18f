// The statements due to each file are the entries of the write list and the
// transfer list that name it, and to the Display file the display groups of
// the statement-group table: each is carried out once in the run's one pass
// that writes its outputs. They are counted once, at the first statement
// carried out, when the tables are whole.
#include "execution/unfinished_outputs.h"

#include <algorithm>
#include <cstddef>

#include "execution/execution_state.h"
#include "modules/model_tables.h"
#include "run/story/file_ledger.h"
#include "run/units/unit_io.h"

namespace {

// The statements due to each logical file and to the Display file, counted once.
void count_statements_due(ExecutionState& state) {
  if (state.statements_due_counted) return;
  const ModelTables& t = model_tables();
  const auto count = [&](const std::vector<int>& list, int n) {
    const std::size_t end = std::min(static_cast<std::size_t>(std::max(n, 0)), list.size());
    for (std::size_t k = 0; k < end; ++k) ++state.writes_due[list[k]];
  };
  count(t.WRFLN, t.NUMWR);
  count(t.TRFLN2, t.NUMTR);
  const std::size_t groups = std::min(static_cast<std::size_t>(std::max(t.NUMIG, 0)), t.IGTP.size());
  state.displays_due = static_cast<int>(
      std::count(t.IGTP.begin(), t.IGTP.begin() + static_cast<std::ptrdiff_t>(groups), "ds"));
  state.statements_due_counted = true;
}

}  // namespace

void note_write_done(int file, std::string_view name) {
  if (file <= 0 || name.empty()) return;
  ExecutionState& state = execution_state();
  count_statements_due(state);
  if (++state.writes_done[file] >= state.writes_due[file]) made_output_written(name);
}

void note_display_done(int unit) {
  if (unit == 0) return;
  ExecutionState& state = execution_state();
  count_statements_due(state);
  if (++state.displays_done >= state.displays_due) made_output_written(unit_file_name(unit));
}
