/*
 * Takes Command-file lines from a numbered unit: status 0 gives a line, kIoEnd the end, and any
 * other value a failure whose code stays in status.
 */
#include "commands/unit_command_source.h"

#include "run/units/byte_order_mark.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"

LineRead UnitCommandSource::read_line(std::string& line, int& status) {
  status = unit_read_text_line(unit_, kCommandLineRead, line);
  if (status == 0) return LineRead::Line;
  if (status == kIoEnd) return LineRead::End;
  return LineRead::Failed;
}

void UnitCommandSource::rewind(std::string& ERRMES) { VXREW(unit_, ERRMES); }

void UnitCommandSource::close(std::string& ERRMES) { CLSEQ(unit_, "keep", ERRMES); }
