#include "commands/unit_command_source.h"

#include "files/file_name_echo.h"
#include "files/file_positioning.h"
#include "files/io_status.h"
#include "files/unit_io.h"

LineRead UnitCommandSource::read_line(std::string& line, int& status) {
  status = unit_read_line(unit_, line);
  if (status == 0) return LineRead::Line;
  if (status == kIoEnd) return LineRead::End;
  return LineRead::Failed;
}

void UnitCommandSource::rewind(std::string& ERRMES) { VXREW(unit_, ERRMES); }

void UnitCommandSource::close(std::string& ERRMES) { CLSEQ(unit_, "keep", ERRMES); }
