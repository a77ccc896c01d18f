#include "extras/extra_statement_counts.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "commands/statement_access.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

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

// The text of statement STATEMENT.
std::string_view statement_text(int statement, const StatementStore& store) {
  const std::size_t at = static_cast<std::size_t>(statement - 1);
  const int first = std::abs(store.CMST[at]);
  const int last = store.CMEN[at];
  if (last < first) return {};
  return std::string_view(store.CMCH).substr(static_cast<std::size_t>(first - 1),
                                             static_cast<std::size_t>(last - first + 1));
}

// The actual file an xfile statement TEXT names, and whether it is read: its first quoted
// text outside the modeller's information ('#' marks), and no NEW among the qualifiers in
// parentheses; blank when none is named.
std::pair<std::string, bool> xfile_named(std::string_view text) {
  char open = 0;  // the mark of the text being read, 0 outside
  std::size_t from = 0;
  bool in_list = false;
  bool old = true;
  std::size_t word = std::string_view::npos;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const char c = k < text.size() ? text[k] : ' ';
    if (open != 0) {
      if (c != open) continue;
      if (open == '"') return {std::string(text.substr(from, k - from)), old};
      open = 0;
      continue;
    }
    const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    if (letter) {
      if (word == std::string_view::npos) word = k;
      continue;
    }
    if (word != std::string_view::npos && in_list && same_text(text.substr(word, k - word), "new")) old = false;
    word = std::string_view::npos;
    if (c == '(') in_list = true;
    if (c == ')') in_list = false;
    if (c == '#' || c == '"') {
      open = c;
      from = k + 1;
    }
  }
  return {"", old};
}

}  // namespace

std::vector<std::pair<std::string, bool>> extra_file_names(const StatementStore& store) {
  std::vector<std::pair<std::string, bool>> names;
  std::string word(kWordLength, ' ');
  std::string own = private_errmes();
  for (int i = 1; i <= store.NCM; ++i) {
    if (store.CMST[static_cast<std::size_t>(i - 1)] < 0) continue;
    int next = 0;
    CMGNWC(word, i, 1, next, 0, store, own);
    if (is_error(own)) return names;
    if (!is_word(word, "xfile")) continue;
    std::pair<std::string, bool> named = xfile_named(statement_text(i, store));
    if (!named.first.empty()) names.push_back(std::move(named));
  }
  return names;
}

void install_extra_file_names() { run_state().hooks.extra_file_names = extra_file_names; }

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
