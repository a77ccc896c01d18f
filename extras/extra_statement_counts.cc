#include "extras/extra_statement_counts.h"

#include <cstdlib>
#include <string_view>

#include "commands/statement_access.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"

namespace {

constexpr int kWordLength = 80;

// What a piece of a statement outside its texts decides: a difference or a
// range one subset, a union or an intersection two; -1 when it decides
// nothing.
int subsets_decided_by(std::string_view piece) {
  if (piece.find('-') != std::string_view::npos) return 1;
  if (same_text(piece.substr(0, 5), "union") || same_text(piece.substr(0, 9), "intersect")) {
    return 2;
  }
  return -1;
}

// How many subsets the definition of an xset statement implies: the first
// piece of the statement that decides counts, none when none does. A text
// between '#' marks is the modeller's information and one between '"' marks
// a quoted name, so nothing in them decides; as the tokenizer reads them, a
// mark opens a text anywhere in a word ("S#one-two#") and only the same
// mark closes it, and a text left open runs to the statement's end.
int implied_subsets(int statement, const StatementStore& store) {
  const std::size_t at = static_cast<std::size_t>(statement - 1);
  const int first = std::abs(store.CMST[at]);
  const int last = store.CMEN[at];
  if (last < first) return 0;
  const std::string_view text = std::string_view(store.CMCH).substr(
      static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
  char open = 0;  // the mark of the text being read, 0 outside
  std::size_t piece = std::string_view::npos;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const char c = k < text.size() ? text[k] : ' ';
    if (open != 0) {
      if (c == open) open = 0;
      continue;
    }
    const bool mark = c == '#' || c == '"';
    if (c != ' ' && !mark) {
      if (piece == std::string_view::npos) piece = k;
      continue;
    }
    if (piece != std::string_view::npos) {
      if (const int decided = subsets_decided_by(text.substr(piece, k - piece)); decided >= 0) {
        return decided;
      }
      piece = std::string_view::npos;
    }
    if (mark) open = c;
  }
  return 0;
}

}  // namespace

void MQCEXS(int cmf_in_use, const StatementStore& store, ExtraStatementCounts& counts,
            int ndbopt, std::span<const int> dbopt, std::string& ERRMES) {
  const std::string name = "MQCEXS";
  counts = ExtraStatementCounts{};
  if (cmf_in_use == 0) return;
  std::string word(kWordLength, ' ');
  for (int i = 1; i <= store.NCM; ++i) {
    if (store.CMST[static_cast<std::size_t>(i - 1)] < 0) continue;
    int next = 0;
    CMGNWC(word, i, 1, next, 0, store, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
    if (is_word(word, "xfile")) {
      ++counts.NEXFL;
    } else if (is_word(word, "xset")) {
      ++counts.NEXST;
      counts.NEXSS += implied_subsets(i, store);
    } else if (is_word(word, "xsubset")) {
      ++counts.NEXSS;
    } else if (is_word(word, "xwrite")) {
      ++counts.NEXWR;
    } else if (is_word(word, "xdisplay")) {
      ++counts.NEXDS;
    } else if (is_word(word, "xtransfer")) {
      ++counts.NEXTR;
    }
  }
  counts.NEXIG = counts.NEXSS + counts.NEXST + counts.NEXWR + counts.NEXFL + counts.NEXDS +
                 counts.NEXTR;
  if (ndbopt < 81 || dbopt[80] == 0) return;
  VXTO2(" NEXFL=%i, NEXIG=%i", "\\x", "", "", counts.NEXFL, counts.NEXIG, ERRMES);
  if (!is_error(ERRMES))
    VXTO2(" NEXST=%i, NEXSS=%i", "\\x", "", "", counts.NEXST, counts.NEXSS, ERRMES);
  if (!is_error(ERRMES))
    VXTO2(" NEXWR=%i, NEXDS=%i", "\\x", "", "", counts.NEXWR, counts.NEXDS, ERRMES);
  if (!is_error(ERRMES)) VXTO2(" NEXTR=%i", "\\x", "", "", counts.NEXTR, 0, ERRMES);
  error_passed_on(name, ERRMES);
}
