// Text files attached to unit numbers for writing lines, carried by the unit
// layer (unit_file_name comes from there too).
#include "files/unit_files.h"

#include "files/unit_io.h"

int attach_text_file(int unit, const std::string& path) {
  detach_unit_file(unit);
  const int status = delete_file(path);
  if (status != 0) return status;
  UnitOpenSpec spec;
  spec.form = UnitForm::kFormatted;
  spec.access = UnitAccess::kCreate;
  return unit_open(unit, path, spec);
}

int write_unit_line(int unit, std::string_view line) {
  return unit_write_line(unit, std::string(line));
}

void detach_unit_file(int unit) {
  if (unit_connected(unit)) unit_close(unit, true);
}
