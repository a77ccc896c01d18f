// The token stream encoder and its three entry points.
#include "scanner/token_stream_writer.h"

#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/token_stream_layout.h"
#include "scanner/translator_only.h"

namespace {

// The cell of LETTER followed by up to three characters of TEXT, blank-padded.
std::string cell(char letter, std::string_view text) {
  return letter + pad_text(text.substr(0, 3), kCellLength - 1);
}

}  // namespace

void MRTTK0(int /*tkunit*/, int mmrec, const std::string& name, std::span<std::string> tk,
            int next, const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
            std::string& errmes) {
  // Since MMREC cannot exceed the span, the later capacity test against MMREC also keeps the
  // writes inside TK.
  if (mmrec < 0 || mmrec > static_cast<int>(tk.size())) {
    fail_internal("MRTTK0", "E-Unexpected MMREC", errmes);
    return;
  }
  // NEXT may be one past the capacity, which is where a full stream stands. That case goes on to
  // INCPAR, which tests it under the capacity's name.
  if (next < 1 || next > mmrec + 1) {
    fail_internal("MRTTK0", "E-Impossible starting position", errmes);
    return;
  }
  const StreamTokenType* type = stream_type_of(tktp);
  if (type == nullptr) {
    fail_internal("MRTTK0", "E-Unexpected TKTP", errmes);
    return;
  }
  std::string text;
  if (type->value == CellValue::kInteger) {
    text = int_text(tkint);
  } else if (type->value == CellValue::kPos) {
    text = " ";
  } else {
    if (tkcha2.size() > static_cast<std::size_t>(kMaxTokenText)) {
      fail_internal("MRTTK0", "E-TKCHA2 too short", errmes);
      return;
    }
    // An empty text becomes one blank, so the count below starts from at least one character and
    // the token still takes a cell.
    text = tkcha2.empty() ? std::string(" ") : tkcha2;
  }
  const int nch = static_cast<int>(text.size());
  ncells = type->value == CellValue::kOperator ? 1 : (nch - 1) / 3 + 1;
  // Past six characters an integer goes on in cells of a '*' and three characters.
  if (type->value == CellValue::kInteger && nch > 6) ncells = 2 + (nch - 6 + 2) / 3;
  // The room for the whole token is tested before its first cell is written, so a token that does
  // not fit leaves the stream unchanged.
  INCPAR(next + ncells - 1, mmrec, name, errmes);
  if (error_passed_on("MRTTK0", errmes)) return;

  const auto at = [&](int k) -> std::string& { return tk[static_cast<std::size_t>(next - 1 + k)]; };
  switch (type->value) {
    case CellValue::kInteger:
      if (nch <= 3) {
        at(0) = cell(type->letter, text);
        return;
      }
      at(0) = std::string(1, type->letter) + text.substr(0, 2) + '*';
      at(1) = pad_text(std::string_view(text).substr(2, 4), kCellLength);
      for (int k = 2; k < ncells; ++k) {
        // The first two cells took 2 + 4 = 6 characters, so cell K starts at character 3K here as
        // in a text token. For 1000000 the cells are "S10*", "0000" and "*0  ".
        at(k) = cell('*', std::string_view(text).substr(static_cast<std::size_t>(3 * k)));
      }
      return;
    case CellValue::kOperator: {
      // Only the part before the first blank decides the letter, so a padded "LT    " counts as
      // two characters and gives "OLT ", while "BWRIT " gives "XBWR".
      const std::size_t blank = text.find(' ');
      const std::size_t length = blank == std::string::npos ? text.size() : blank;
      at(0) = cell(length <= 3 ? 'O' : 'X', text);
      return;
    }
    case CellValue::kPos:
      at(0) = cell(type->letter, "");
      return;
    case CellValue::kText:
      at(0) = cell(type->letter, text);
      for (int k = 1; k < ncells; ++k) {
        at(k) = cell('*', std::string_view(text).substr(static_cast<std::size_t>(3 * k)));
      }
      return;
  }
}

void MRTTK1(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
            const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
            std::string& errmes) {
  MRTTK0(tkunit, mmrec, name, tk, next, tktp, tkint, tkcha2, ncells, errmes);
  error_passed_on("MRTTK1", errmes);
}

void MRTTK(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
           const std::string& tktp, int tkint, const std::string& tkcha2, int& ncells,
           std::string& errmes) {
  // Only unit 0 with a capacity name other than MMREC goes to MRTTK9; every other call is coded by
  // MRTTK0.
  if (tkunit == 0 && trim_right(name) != kStreamCapacityName) {
    MRTTK9(tkunit, mmrec, name, tk, next, tktp, tkint, tkcha2, ncells, errmes);
  } else {
    MRTTK0(tkunit, mmrec, name, tk, next, tktp, tkint, tkcha2, ncells, errmes);
  }
  error_passed_on("MRTTK ", errmes);
}

void MRTIO(int tkunit, int mmrec, const std::string& name, std::span<std::string> tk, int next,
           int star, int indnum, int offset, int& ncells, std::string& errmes) {
  int first = 0;
  if (offset == 0) {
    MRTTK(tkunit, mmrec, name, tk, next, star == 0 ? "in" : "i*", indnum, " ", first, errmes);
    if (error_passed_on("MRTIO ", errmes)) return;
    ncells = first;
    return;
  }
  MRTTK(tkunit, mmrec, name, tk, next, star == 0 ? "jn" : "j*", indnum, " ", first, errmes);
  if (error_passed_on("MRTIO ", errmes)) return;
  int second = 0;
  // The offset goes right behind the cells the index took, where MRNXPT looks for it. Index 3 with
  // offset -1 at cell 6 gives "J3  " in 6 and "o-1 " in 7, and NCELLS 2. NCELLS is set only after
  // both tokens have succeeded.
  MRTTK(tkunit, mmrec, name, tk, next + first, "os", offset, " ", second, errmes);
  if (error_passed_on("MRTIO ", errmes)) return;
  ncells = first + second;
}
