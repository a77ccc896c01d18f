#include "commands/command_source.h"

#include "run/units/byte_order_mark.h"
#include "run/text/line_keeping.h"

TextCommandSource::TextCommandSource(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string whole = text.substr(start, end - start);
    if (start == 0) drop_byte_order_mark(whole);
    // Each line is kept as the unit layer keeps a line of a file: its columns, the first text
    // that runs on past them, its trailing tabs as blanks.
    std::string line;
    LineKeeper keeper(line, kCommandLineRead);
    keeper.take(whole);
    keeper.finish();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(line);
    start = end + 1;
  }
}

LineRead TextCommandSource::read_line(std::string& line, int& status) {
  status = 0;
  if (next_ >= lines_.size()) return LineRead::End;
  line = lines_[next_++];
  return LineRead::Line;
}

void TextCommandSource::rewind(std::string& /*ERRMES*/) { next_ = 0; }

void TextCommandSource::close(std::string& /*ERRMES*/) { closed_ = true; }
