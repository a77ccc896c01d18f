// Text files attached to unit numbers for the message layer.
#include "run/units/unit_files.h"

#include "run/text/io_status.h"

int attach_text_file(int unit, const std::string& path) {
  // A unit still connected would make unit_open return kIoUnitInUse.
  detach_unit_file(unit);
  // kCreate refuses a name already taken, so the old file goes first; a missing one counts as
  // deleted.
  if (int rc = delete_file(path); rc != kIoOk) return rc;
  UnitOpenSpec text;
  text.form = UnitForm::kFormatted;
  text.access = UnitAccess::kCreate;
  return unit_open(unit, path, text);
}

int write_unit_line(int unit, std::string_view line, LineLength length) {
  if (int rc = unit_write_line(unit, line, length); rc != kIoOk) return rc;
  // A failed flush is reported as the line's own failure.
  return unit_flush(unit);
}

void detach_unit_file(int unit) {
  if (unit_connected(unit)) unit_close(unit, true);
}
