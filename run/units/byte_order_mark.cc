#include "run/units/byte_order_mark.h"

#include <cstdint>
#include <string_view>

#include "run/text/io_status.h"
#include "run/text/line_keeping.h"
#include "run/units/unit_io.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void drop_byte_order_mark(std::string& line) {
  if (line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
}

int unit_read_text_line(int unit, std::size_t keep, std::string& line) {
  std::int64_t position = 0;
  std::int64_t size = 0;
  const bool at_start = unit_position(unit, position, size) == kIoOk && position == 0;
  // The first line is read with room for a mark before its columns.
  const int status = unit_read_line(unit, at_start ? keep + kByteOrderMark.size() : keep, line);
  if (status != kIoOk || !at_start) return status;
  if (line.starts_with(kByteOrderMark)) {
    drop_byte_order_mark(line);
  } else if (line.size() > keep) {
    // No mark: the line keeps its own columns, and what runs on past them
    // is passed over as on any other line.
    const std::string read = std::move(line);
    LineKeeper keeper(line, keep);
    keeper.take(read);
    keeper.finish();
  }
  return status;
}
