#include "extras/extra_statement_counts.h"

#include <string_view>

#include "commands/statement_access.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"

namespace {

constexpr int kWordLength = 80;

// What a piece of a word outside information texts decides: a difference or
// a range one subset, a union or an intersection two; -1 when it decides
// nothing.
int subsets_decided_by(std::string_view piece) {
  if (piece.find('-') != std::string_view::npos) return 1;
  if (same_text(piece.substr(0, 5), "union") || same_text(piece.substr(0, 9), "intersect")) {
    return 2;
  }
  if (piece == ";") return 0;
  return -1;
}

// How many subsets the definition of an xset statement implies: the first
// word that decides counts; the statement's ';' ends the search. An
// information text between '#' marks is the modeller's prose, so none of its
// words decides; the marks may stand anywhere in a word ("S#one-two#"), as
// the tokenizer ends a name at a '#'.
int implied_subsets(int statement, const StatementStore& store, std::string& ERRMES) {
  std::string word(kWordLength, ' ');
  int position = 1;
  int next = 0;
  // Word 0 is the keyword.
  CMGNWC(word, statement, position, next, 0, store, ERRMES);
  bool in_text = false;
  while (!is_error(ERRMES)) {
    position = next;
    CMGNWC(word, statement, position, next, 0, store, ERRMES);
    if (is_error(ERRMES)) break;
    const std::string_view w = trim_right(word);
    for (std::size_t from = 0;;) {
      const std::size_t mark = w.find('#', from);
      if (!in_text) {
        const std::string_view piece =
            w.substr(from, mark == std::string_view::npos ? mark : mark - from);
        if (const int decided = subsets_decided_by(piece); decided >= 0) return decided;
      }
      if (mark == std::string_view::npos) break;
      in_text = !in_text;
      from = mark + 1;
    }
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
      counts.NEXSS += implied_subsets(i, store, ERRMES);
      if (error_passed_on(name, ERRMES)) return;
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
