// The making of a run state, above every part of run/ that it joins: the
// storage of those parts, and the hooks by which the message formatter
// (run/text/) writes its lines and ends the run.
#include "run/state/run_state.h"

#include <memory>

#include "run/dialogue/command_line.h"
#include "run/line_writers.h"
#include "run/story/run_end.h"
#include "run/text/log_copy_cuts.h"
#include "run/units/unit_pool.h"

RunState::RunState()
    : command_line(std::make_shared<CommandLineSettings>()),
      unit_pool(std::make_shared<UnitPool>()),
      log_copy_cuts(std::make_shared<LogCopyCuts>()) {
  hooks.write_line = write_prepared_line;
  hooks.write_line_unchecked = write_prepared_line_unchecked;
  hooks.write_marker_line = write_marker_terminal_line;
  hooks.unit_width = unit_record_width;
  hooks.end_run = VXSTOP;
}
