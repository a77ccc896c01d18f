// The message formatter VXTOG and its wrappers: expands escapes and
// placeholders, lays the text out in lines no wider than the target allows
// (breaking at \b marks, or at blanks only inside a piece that alone is too
// long) and hands each line to VXTOW.
#include "run/text/messages.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/state/run_state.h"
#include "run/text/shown_lines.h"
#include "run/state/stop_flags.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxtoac = "VXTOAC";
constexpr const char* kVxtog = "VXTOG ";

constexpr int kTerminalWidth = 80;

// The first line of TEXT, longer than LIMIT, laid out from the start of a line of LIMIT bytes:
// its length. A piece longer than a line is cut at its last blank in the second half of each
// line, or after a full line when that stretch has no blank: then before the letter that would
// be split, unless that letter alone is wider than the line.
std::size_t first_line_length(std::string_view text, std::size_t limit) {
  const std::size_t from_rel = limit / 2 < 1 ? 1 : limit / 2;
  const std::string_view stretch = text.substr(from_rel - 1, limit - from_rel + 1);
  const std::size_t blank = stretch.rfind(' ');
  const std::size_t cut = blank == std::string_view::npos ? letter_cut(text, limit) : from_rel + blank;
  return cut == 0 ? limit : cut;
}

struct Arguments {
  const std::string* texts[3];
  int ints[2];
  float reals[2];
};

// One pass of VXTOG over the three format strings towards one target.
class Pass {
 public:
  Pass(char target, int unit, char space, int limit, bool to_terminal, const Arguments& args,
       std::string& errmes)
      : target_(target), unit_(unit), space_(space), limit_(limit), to_terminal_(to_terminal),
        args_(args), errmes_(&errmes) {}

  // Lays out one format string; false when the call has failed.
  bool scan(const std::string& format);
  // Writes what is left at the end of the message; false on failure.
  bool finish();
  // True when a line of the message failed and the rest went on unchecked (see put).
  bool failed_on_the_way() const { return errmes_ == &own_; }

 private:
  bool write(const std::string& text) { return put(space_, text); }
  bool put(char space, const std::string& text);
  bool piece(std::string_view text);
  bool escape(char letter);
  bool placeholder(char letter);
  bool fail_own(const char* text);  // error exit B
  bool fail_callee();               // error exit A
  void flush();

  char target_;
  int unit_;
  char space_;
  std::size_t limit_;
  bool to_terminal_;
  const Arguments& args_;
  // The caller's error text; a private one once the message goes on unchecked.
  std::string* errmes_;
  std::string own_;
  std::string line_;
  std::size_t mark_ = 0;
  bool new_line_ = false;
  bool untouched_ = true;
  int used_ints_ = 0;
  int used_reals_ = 0;
  int used_texts_ = 0;
};

// A terminal line that fails in one of its places (the terminal or the LOG) has been written to
// the other by VXTOW: the rest of the message follows it there, written unchecked, so that a
// report (an old file deleted) is not lost with the terminal; the failure stays the caller's.
// A stop ends the message where it came.
bool Pass::put(char space, const std::string& text) {
  if (failed_on_the_way()) {
    VXTOWE(target_, unit_, space, text);
    return true;
  }
  VXTOW(target_, unit_, space, text, *errmes_);
  if (!is_error(*errmes_)) return true;
  if (!to_terminal_ || is_stop_error(*errmes_)) {
    return fail_callee();
  }
  own_ = private_errmes();
  errmes_ = &own_;
  return true;
}

void Pass::flush() {
  if (!line_.empty()) {
    VXTOWE(target_, unit_, space_, line_);
  } else if (new_line_) {
    VXTOWE(target_, unit_, space_, " ");
  }
}

bool Pass::fail_callee() {
  // VXTOW has put a terminal line wherever it could go.
  if (!to_terminal_) flush();
  PERET(kVxtog);
  return false;
}

bool Pass::fail_own(const char* text) {
  set_error(*errmes_, text);
  flush();
  VXPGER(0, *errmes_);
  PERETM(kVxtog, *errmes_);
  return false;
}

bool Pass::piece(std::string_view text) {
  new_line_ = false;
  if (line_.size() + text.size() <= limit_) {
    line_.append(text);
    return true;
  }
  if (mark_ > 0) {
    std::string head = line_.substr(0, mark_);
    line_.erase(0, mark_);
    mark_ = 0;
    if (!write(head)) return false;
    if (line_.size() + text.size() <= limit_) {
      line_.append(text);
      return true;
    }
  }
  if (!line_.empty()) {
    std::string full = line_;
    line_.clear();
    mark_ = 0;
    if (!write(full)) return false;
  }
  mark_ = 0;
  while (text.size() > limit_) {
    const std::size_t cut = first_line_length(text, limit_);
    if (!write(std::string(text.substr(0, cut)))) return false;
    text.remove_prefix(cut);
  }
  line_.assign(text);
  return true;
}

bool Pass::escape(char letter) {
  switch (letter) {
    case 'n':
      untouched_ = false;
      if (!write(line_.empty() ? std::string(" ") : line_)) return false;
      line_.clear();
      mark_ = 0;
      new_line_ = true;
      return true;
    case 'f': {
      untouched_ = false;
      if (!line_.empty() && !write(line_)) return false;
      line_.clear();
      mark_ = 0;
      int code = 12;
      VXBNF1("ff", code, *errmes_);
      if (is_error(*errmes_)) return fail_callee();
      if (!put('a', std::string(1, static_cast<char>(code)))) return false;
      new_line_ = false;
      return true;
    }
    case 'b':
      mark_ = line_.size();
      return true;
    case 'x':
      return true;
    case 't': {
      untouched_ = false;
      int code = 9;
      VXBNF1("tab", code, *errmes_);
      if (is_error(*errmes_)) return fail_callee();
      return piece(std::string(1, static_cast<char>(code)));
    }
    case '\\':
      untouched_ = false;
      return piece("\\");
    case '%':
      untouched_ = false;
      return piece("%");
    default:
      return fail_own("E Error in escape character");
  }
}

bool Pass::placeholder(char letter) {
  switch (letter) {
    case 'i':
      if (used_ints_ == 2) return fail_own("E - Too many integer strings");
      return piece(int_text(args_.ints[used_ints_++]));
    case 'r':
      if (used_reals_ == 2) return fail_own("E - Too many real strings");
      return piece(real_text(args_.reals[used_reals_++]));
    case 's':
    case 't': {
      if (used_texts_ == 3) return fail_own("E -Too many character strings");
      const std::string& text = *args_.texts[used_texts_++];
      return piece(letter == 's' ? std::string_view(text) : trimmed(text));
    }
    default:
      return fail_own("E - Error in percent character");
  }
}

bool Pass::scan(const std::string& format) {
  if (format.empty()) return fail_own("E - Error in format message");
  std::size_t at = 0;
  while (at < format.size()) {
    char c = format[at];
    if (c == '\\' || c == '%') {
      if (at + 1 == format.size()) {
        return fail_own(c == '\\' ? "E Missing escape character" : "E Missing percent character");
      }
      bool ok = c == '\\' ? escape(format[at + 1]) : placeholder(format[at + 1]);
      if (!ok) return false;
      at += 2;
    } else {
      std::size_t end = format.find_first_of("\\%", at);
      if (end == std::string::npos) end = format.size();
      if (!piece(std::string_view(format).substr(at, end - at))) return false;
      at = end;
    }
  }
  return true;
}

bool Pass::finish() {
  if (!line_.empty()) return write(line_);
  if (new_line_ || untouched_) return write(" ");
  return true;
}

}  // namespace

std::string real_text(float value) {
  double v = value;
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.0) return "0.0000000";
  // The decimal exponent after rounding to eight significant digits decides
  // between the fixed-point and the exponent form.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.7e", v);
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  if (exponent >= -1 && exponent <= 7) {
    int decimals = exponent == -1 ? 8 : 7 - exponent;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string text = buffer;
    if (decimals == 0) text += '.';
    return text;
  }
  std::snprintf(buffer, sizeof buffer, "%.8E", v);
  return buffer;
}

void VXTOG(char outch, int iunit, const std::string& f1, const std::string& f2,
           const std::string& f3, const std::string& c1, const std::string& c2,
           const std::string& c3, int i1, int i2, float r1, float r2, std::string& errmes) {
  if (is_error(errmes)) {
    // Entered in a fatal state: whoever called us stored an error and then
    // tried to print through the checked path. The run cannot go on.
    VXTOWE('t', 0, 'x', " ");
    VXTOWE('t', 0, 'x', "(Stopping because VXTOG called in a fatal error situation.)");
    VXTOWE('t', 0, 'x', errmes);
    run_state().hooks.end_run("E-Fatal error at start of VXTOG");
    std::abort();  // VXSTOP does not return
  }
  // Every message is a safe point at which a stop signal ends the run.
  if (stopped_by_signal(kVxtog, errmes)) return;
  int passes = outch == 'b' ? 2 : 1;
  bool needs_file_width = outch != 't' && !(outch == 'u' && iunit == 0);
  int file_width = kTerminalWidth;
  if (needs_file_width) {
    VXWIDE(iunit, file_width, errmes);
    if (error_passed_on(kVxtog, errmes)) return;
    if (file_width < 1) {
      fail_internal(kVxtog, "E Output width not positive integer", errmes);
      return;
    }
  }
  const Arguments args{{&c1, &c2, &c3}, {i1, i2}, {r1, r2}};
  for (int pass = 1; pass <= passes; ++pass) {
    bool to_terminal = outch == 't' || (outch == 'b' && pass == 1) || (outch == 'u' && iunit == 0);
    char target = outch == 'b' ? (pass == 1 ? 't' : 'f') : outch;
    int unit = outch == 'b' && pass == 1 ? 0 : iunit;
    Pass one(target, unit, to_terminal ? 'x' : 'a',
             to_terminal ? kTerminalWidth - 1 : file_width, to_terminal, args, errmes);
    if (!one.scan(f1) || !one.scan(f2) || !one.scan(f3) || !one.finish()) return;
    if (one.failed_on_the_way()) {
      PERET(kVxtog);
      return;
    }
  }
}

void VXTO(const std::string& f1, std::string& errmes) {
  VXTOG('t', 0, f1, "\\x", "\\x", " ", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  if (is_error(errmes)) PERET("VXTO  ");
}

void VXTO1(const std::string& f1, const std::string& c1, int i1, std::string& errmes) {
  VXTOG('t', 0, f1, "\\x", "\\x", c1, " ", " ", i1, 0, 0.0f, 0.0f, errmes);
  if (is_error(errmes)) PERET("VXTO1 ");
}

void VXTO2(const std::string& f1, const std::string& f2, const std::string& c1,
           const std::string& c2, int i1, int i2, std::string& errmes) {
  VXTOG('t', 0, f1, f2, "\\x", c1, c2, " ", i1, i2, 0.0f, 0.0f, errmes);
  if (is_error(errmes)) PERET("VXTO2 ");
}

void show_marked_line(bool blank_line_first, const std::string& line, std::size_t at,
                      std::string& errmes) {
  // The terminal lines of "%t" with LINE, one by one as a pass lays them out, until the one
  // that shows the byte AT (or the last): the marker follows that one, the rest of LINE the
  // marker, laid out as it would have been.
  constexpr std::size_t limit = kTerminalWidth - 1;
  std::string_view rest = trimmed(line);
  std::size_t from = 0;
  std::string format = blank_line_first ? "\\n%t" : "%t";
  for (;;) {
    const std::size_t length = rest.size() > limit ? first_line_length(rest, limit) : rest.size();
    const std::string shown(rest.substr(0, length));
    VXTO1(format, shown, 0, errmes);
    if (is_error(errmes)) return;
    rest.remove_prefix(length);
    if (at < from + length || rest.empty()) {
      write_marker_line(marker_under(shown, at - from), errmes);
      if (!is_error(errmes) && !rest.empty()) VXTO1("%t", std::string(rest), 0, errmes);
      return;
    }
    from += length;
    format = "%t";
  }
}

bool write_text(char outch, int iunit, const std::string& text, std::string& errmes) {
  VXTOG(outch, iunit, "%t", "\\x", "\\x", text, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  return !is_error(errmes);
}

void VXTOAC(char outch, int iunit, int nsize, std::span<const std::string> array, int first,
            int n, std::string& errmes) {
  // The declared size cannot exceed what the caller actually holds.
  int size = nsize < static_cast<int>(array.size()) ? nsize : static_cast<int>(array.size());
  TSTLEI(0, n, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(1, first, "E 1 120", errmes);
  if (!is_error(errmes)) {
    // In 64 bits: a first position near the integer limit must not overflow.
    const std::int64_t last = std::int64_t{first} + n - 1;
    TSTLEI(clamp_to_int(last), size, "E 1 130", errmes);
  }
  if (error_passed_on(kVxtoac, errmes)) return;
  for (int k = 0; k < n; ++k) {
    VXTOG(outch, iunit, "%t", "\\x", "\\x", array[first - 1 + k], " ", " ", 0, 0, 0.0f, 0.0f,
          errmes);
    if (error_passed_on(kVxtoac, errmes)) return;
  }
}

void VXTOW(char outch, int iunit, char space, const std::string& text, std::string& errmes) {
  run_state().hooks.write_line(outch, iunit, space, text, errmes);
}

void VXTOWE(char outch, int iunit, char space, const std::string& text) {
  run_state().hooks.write_line_unchecked(outch, iunit, space, text, false);
}

void write_name_line(int iout, const std::string& text) {
  run_state().hooks.write_line_unchecked('u', iout, 'x', text, true);
}

void write_marker_line(const std::string& marker, std::string& errmes) {
  run_state().hooks.write_marker_line(marker, errmes);
}

void VXWIDE(int iunit, int& width, std::string& errmes) {
  run_state().hooks.unit_width(iunit, width, errmes);
}
