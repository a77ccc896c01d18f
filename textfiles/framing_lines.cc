// Layout of framing-line templates: a scan over up to four nesting levels,
// each with its own buffer, filled length and field limit.
#include "textfiles/framing_lines.h"

#include <algorithm>
#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"
#include "textfiles/display_layout.h"
#include "textfiles/display_lines.h"

namespace {

constexpr int kDeepestLevel = 4;

// How much of TEXT fits in ROOM characters, ending between whole letters.
int within(std::string_view text, int room) {
  return static_cast<int>(letter_cut(text, static_cast<std::size_t>(std::max(room, 0))));
}

// One nesting level: its buffer, how much of it is filled and where its field ends.
struct Level {
  std::string buffer = std::string(kDisplayLineLength, ' ');
  int filled = 0;
  int limit = 0;
};

class TemplateLayout {
 public:
  TemplateLayout(std::span<const std::string> params, int nparams, std::span<const int> lengths,
                 int width)
      : params_(params), nparams_(nparams), lengths_(lengths),
        width_(std::clamp(width, 0, kDisplayLineLength)) {}

  // The output line of one template, without trailing blanks.
  std::string line(const std::string& templ) const {
    const std::string whole = pad_text(templ, kDisplayLineLength);
    Level top = fresh_level();
    scan(whole, true, top, 1);
    const int room = within(top.buffer, width_ - 1);
    return std::string(trim_right(std::string_view(top.buffer).substr(0, room)));
  }

 private:
  Level fresh_level() const {
    Level level;
    level.limit = width_;
    return level;
  }

  // Appends TEXT after the filled part of LEVEL, cut at its field limit between whole letters.
  static void append(Level& level, std::string_view text) {
    const int room = level.limit - level.filled;
    if (room <= 0) return;
    const int n = within(text, room);
    write_over(level.buffer, level.filled, text.substr(0, n));
    level.filled += n;
    // A text cut short fills the field, the bytes a letter left over included.
    if (n < static_cast<int>(text.size())) level.limit = level.filled;
  }

  // The text of parameter TOKEN when it is a number 1..NPARAMS, else false.
  bool parameter(std::string_view token, std::string_view& text) const {
    if (token.empty() || token.size() > 9) return false;
    int n = 0;
    for (char c : token) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > nparams_ || n > static_cast<int>(params_.size())) return false;
    const std::string& param = params_[n - 1];
    const int given = n <= static_cast<int>(lengths_.size()) ? lengths_[n - 1] : 0;
    text = std::string_view(param).substr(0, std::clamp(given, 0, static_cast<int>(param.size())));
    return true;
  }

  // Places the text of a finished nested level into the level above; where it covers part of a
  // letter already there, or text written later covers part of one of its letters, the rest of
  // that letter is blanked (write_over).
  void place(char how, const Level& inner, Level& outer) const {
    const int length =
        std::max(inner.filled, static_cast<int>(trim_right(inner.buffer).size()));
    const std::string_view text = std::string_view(inner.buffer).substr(0, length);
    if (how == 'L') {
      append(outer, text);
      return;
    }
    if (how == 'C') {
      const int start = std::max((width_ - length) / 2, 0);
      const int n = within(text, kDisplayLineLength - start);
      write_over(outer.buffer, start, text.substr(0, n));
      return;
    }
    // 'R': ends at the field limit, never before the filled part; later text stays left of it.
    const int start = std::max(outer.limit - length, outer.filled);
    const int n = within(text, outer.limit - start);
    if (n <= 0) return;
    write_over(outer.buffer, start, text.substr(0, n));
    outer.limit = start;
  }

  // Scans SEGMENT into LEVEL; AT_END when the segment runs to the template's end.
  void scan(std::string_view segment, bool at_end, Level& level, int depth) const {
    std::size_t pos = 0;
    while (pos < segment.size() && level.filled < level.limit) {
      const std::string_view rest = segment.substr(pos);
      std::size_t at = std::string_view::npos;
      char kind = '%';
      for (char letter : {'L', 'C', 'R'}) {
        at = rest.find(std::string{'%', letter, '('});
        if (at != std::string_view::npos) {
          kind = letter;
          break;
        }
      }
      if (at == std::string_view::npos) at = rest.find('%');
      if (at == std::string_view::npos) {
        append(level, at_end ? trim_right(rest) : rest);
        return;
      }
      append(level, rest.substr(0, at));
      pos += at;
      if (kind == '%') {
        std::size_t end = segment.find(' ', pos + 1);
        if (end == std::string_view::npos) end = segment.size();
        std::string_view text;
        if (parameter(segment.substr(pos + 1, end - pos - 1), text)) {
          append(level, text);
          pos = end;
        } else {
          append(level, "%");
          pos += 1;
        }
        continue;
      }
      const std::size_t content = pos + 3;
      const std::size_t close = segment.find(std::string{'%', kind, ')'}, content);
      if (close == std::string_view::npos || depth == kDeepestLevel) {
        append(level, segment.substr(pos, 3));
        pos = content;
        continue;
      }
      if (close > content) {
        Level inner = fresh_level();
        scan(segment.substr(content, close - content), false, inner, depth + 1);
        place(kind, inner, level);
      }
      pos = close + 3;
    }
  }

  std::span<const std::string> params_;
  int nparams_;
  std::span<const int> lengths_;
  int width_;
};

}  // namespace

void WRPARL(int iunit, int nlines, std::span<const std::string> templates, int first, int last,
            std::span<const std::string> params, int nparams, std::span<const int> lengths,
            int width, std::string& errmes) {
  const TemplateLayout layout(params, nparams, lengths, width);
  const int top = std::min(last, std::min(nlines, static_cast<int>(templates.size())));
  for (int i = std::max(first, 1); i <= top; ++i) {
    const std::string line = layout.line(templates[i - 1]);
    if (!write_display_line(iunit, line, errmes)) {
      PERET("WRPARL");
      return;
    }
  }
}
