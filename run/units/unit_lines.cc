// Formatted sequential files on units: lines ended by a line feed, read,
// written and stepped back over.
#include <algorithm>
#include <string>
#include <string_view>

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/units/unit_table.h"

namespace {

// Bytes looked at per step when searching backwards for a line end.
constexpr std::int64_t kBackwardChunk = 4096;

}  // namespace

int unit_read_line_view(int unit, std::size_t keep, std::string_view& line, std::string& spill) {
  line = std::string_view();
  spill.clear();
  OpenUnit* u = nullptr;
  if (int rc = open_unit_of_form(unit, UnitForm::kFormatted, u); rc != kIoOk) return rc;
  ByteFile& f = *u->file;
  if (f.plain() && f.position() >= f.size()) {
    u->after_end = true;
    return kIoEnd;
  }
  bool found = false;
  if (int rc = f.read_until_view('\n', keep, line, spill, found); rc != kIoOk) return rc;
  // A pipe or device tells its end only when nothing more comes.
  if (!found && line.empty()) {
    u->after_end = true;
    return kIoEnd;
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return kIoOk;
}

int unit_read_line(int unit, std::size_t keep, std::string& line) {
  std::string_view view;
  const int rc = unit_read_line_view(unit, keep, view, line);
  if (rc != kIoOk) return rc;
  if (view.data() == line.data()) {
    line.resize(view.size());
  } else {
    line.assign(view);
  }
  return kIoOk;
}

int unit_write_line(int unit, std::string_view line, LineLength length) {
  OpenUnit* u = nullptr;
  if (int rc = open_unit_of_form(unit, UnitForm::kFormatted, u); rc != kIoOk) return rc;
  if (length == LineLength::kWithinRecord && u->spec.record_length > 0 &&
      line.size() > static_cast<std::size_t>(u->spec.record_length)) {
    return kIoTooLong;
  }
  if (int rc = prepare_sequential_write(*u); rc != kIoOk) return rc;
  // A last line read without its line end is still a whole line: a line
  // written after it must not run on from it.
  bool line_end_first = false;
  if (ByteFile& f = *u->file; f.position() > 0 && f.position() != u->line_written_to) {
    char before = 0;
    f.seek(f.position() - 1);
    if (int rc = f.read_exact(&before, 1); rc != kIoOk) return rc;
    line_end_first = before != '\n';
  }
  // Most lines fit a small buffer on the stack, which spares a text of their own.
  constexpr std::size_t kStackLine = 512;
  char stack[kStackLine];
  std::string heap;
  const std::size_t size = line.size() + (line_end_first ? 2 : 1);
  char* bytes = stack;
  if (size > kStackLine) {
    heap.resize(size);
    bytes = heap.data();
  }
  std::size_t at = 0;
  if (line_end_first) bytes[at++] = '\n';
  line.copy(bytes + at, line.size());
  bytes[size - 1] = '\n';
  const int rc = u->file->write(bytes, size);
  u->line_written_to = rc == kIoOk ? u->file->position() : -1;
  return rc;
}

int backspace_line(OpenUnit& u) {
  ByteFile& f = *u.file;
  std::int64_t end = f.position();
  // The line end of the line just passed is not a boundary to stop at.
  char last = 0;
  f.seek(end - 1);
  if (int rc = f.read_exact(&last, 1); rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
  if (last == '\n') --end;
  std::string chunk;
  while (end > 0) {
    std::int64_t from = std::max<std::int64_t>(0, end - kBackwardChunk);
    chunk.resize(static_cast<std::size_t>(end - from));
    f.seek(from);
    if (int rc = f.read_exact(chunk.data(), chunk.size()); rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
    std::size_t at = chunk.rfind('\n');
    if (at != std::string::npos) {
      f.seek(from + static_cast<std::int64_t>(at) + 1);
      return kIoOk;
    }
    end = from;
  }
  f.seek(0);
  return kIoOk;
}
