// The shown form of a line and the marker line under it.
#include "run/text/shown_lines.h"

#include "run/text/file_name_text.h"
#include "run/text/utf8_letters.h"

bool show_line(std::string& line) {
  const bool controls = show_control_characters(line);
  const bool codes = show_bytes_of_no_letter(line);
  return controls || codes;
}

// The columns are counted on the text before the character as shown, so the
// marker can never disagree with the line writers about a code's width.
std::string marker_under(std::string_view line, std::size_t at) {
  std::string before(line.substr(0, letter_cut(line, at)));
  show_line(before);
  std::string marker;
  marker.reserve(before.size() + 1);
  for (std::size_t k = 0; k < before.size();) {
    const auto c = static_cast<unsigned char>(before[k]);
    marker.push_back(c == '\t' ? '\t' : ' ');
    // Once shown, a byte of 0x80 or more begins a whole letter: one column.
    const std::size_t letter = c < 0x80 ? 1 : utf8_length(before, k);
    k += letter == 0 ? 1 : letter;
  }
  marker.push_back('?');
  return marker;
}
