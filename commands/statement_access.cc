/*
 * Finds stored Command-file statements by their leading words and takes values out of them. CMGNCK
 * does the search and marks its find consumed by negating the CMST entry; the text stays readable,
 * because positions are taken from the absolute value. The value readers build on one another:
 * CMPYN calls CMPSOC, which calls CMPSC, which uses CMGNCK, CMGNWC and CMEXWD. Errors travel back
 * in errmes, which callers must test before they use a result.
 */
#include "commands/statement_access.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "commands/statement_error_report.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/dialogue/answer_words.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kCmexwd = "CMEXWD";
constexpr const char* kCmpsc = "CMPSC ";
constexpr const char* kCmpsoc = "CMPSOC";
constexpr const char* kCmpyn = "CMPYN ";

// Longest echo line of a yes-or-no statement.
constexpr std::size_t kEchoLength = 80;
// Room for a value word: longer than any word a stored line can hold.
constexpr std::size_t kValueLength = 512;

// The stored text of a statement (consumed or not).
std::string_view statement_text(const StatementStore& store, int statement) {
  // CMST and CMEN count from 1 and both ends are included: start 11 and end 20 give 10 characters
  // from offset 10. The result is a view into store.CMCH, so it must not outlive a change to that
  // text.
  const int s = std::abs(store.CMST[static_cast<std::size_t>(statement - 1)]);
  const int e = store.CMEN[static_cast<std::size_t>(statement - 1)];
  if (e < s) return {};
  return std::string_view(store.CMCH)
      .substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s + 1));
}

// The (n+1)-th word at or after statement position `position`; a word that
// begins with a double quotation mark runs to the next one. FIRST and LAST
// are statement positions.
bool find_word(const StatementStore& store, int statement, int position, int n, int& first,
               int& last) {
  // In the text file = "a b" ; a call with position 1 and n 2 gives first 8 and last 12, marks
  // included. Positions below 1 count as 1.
  std::string_view text = statement_text(store, statement);
  std::size_t k = position > 1 ? static_cast<std::size_t>(position - 1) : 0;
  for (int count = 0;; ++count) {
    k = text.find_first_not_of(' ', k);
    if (k == std::string_view::npos) return false;
    std::size_t end;
    if (text[k] == '"') {
      end = text.find('"', k + 1);
      // An unclosed quotation runs to the end of the statement. A closed one ends right after its
      // mark, even when no blank follows.
      end = end == std::string_view::npos ? text.size() : end + 1;
    } else {
      end = text.find(' ', k);
      if (end == std::string_view::npos) end = text.size();
    }
    if (count == n) {
      first = static_cast<int>(k) + 1;
      last = static_cast<int>(end);
      // No adjustment is needed for last: the 0-based offset just past the word equals the 1-based
      // position of its last character.
      return true;
    }
    k = end;
  }
}

// The words of a text: runs of non-blank characters.
std::vector<std::string_view> plain_words(std::string_view text) {
  // Unlike find_word, this gives quotation marks no special role, so a quoted text with blanks
  // counts as several words when keywords are matched.
  std::vector<std::string_view> words;
  std::size_t k = 0;
  while ((k = text.find_first_not_of(' ', k)) != std::string_view::npos) {
    std::size_t end = text.find(' ', k);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(k, end - k));
    k = end;
  }
  return words;
}

// The number of words of a phrase, counted as the dialogue counts them.
int phrase_word_count(const std::string& phrase, std::string& errmes) {
  // On an error the count so far is returned, so callers test errmes before relying on it.
  int count = 0;
  int position = 1;
  for (;;) {
    int found = 0, first = 0, last = 0;
    VXGNWL(phrase, position, found, first, last, errmes);
    if (is_error(errmes) || found == 0) return count;
    ++count;
    position = last + 1;
  }
}

}  // namespace

void CMRFPC(int statement, int position, std::string& text, const StatementStore& store,
            std::string& /*errmes*/) {
  // A position past the end of the statement gives an all-blank text, not an error.
  std::string_view stored = statement_text(store, statement);
  std::size_t from = position > 1 ? static_cast<std::size_t>(position - 1) : 0;
  store_text(text, from < stored.size() ? stored.substr(from) : std::string_view());
}

void CMGNCK(const std::string& keywrd, int& statement, StatementStore& store, std::string& errmes) {
  statement = 0;
  const int count = phrase_word_count(keywrd, errmes);
  if (error_passed_on("CMGNCK", errmes)) return;
  std::vector<std::string_view> phrase = plain_words(keywrd);
  // Only as many words are compared as both ways of counting allow. If no word remains, nothing is
  // compared and the first unconsumed statement is taken.
  phrase.resize(static_cast<std::size_t>(count) < phrase.size() ? static_cast<std::size_t>(count)
                                                                : phrase.size());
  for (int i = 1; i <= store.NCM; ++i) {
    if (store.CMST[static_cast<std::size_t>(i - 1)] < 0) continue;
    std::vector<std::string_view> words = plain_words(statement_text(store, i));
    if (words.size() < phrase.size()) continue;
    bool same = true;
    for (std::size_t w = 0; w < phrase.size() && same; ++w) {
      // Words must agree in length as well as in text, so MMNZ does not match MMNZ1.
      same = words[w].size() == phrase[w].size() && same_text(words[w], phrase[w]);
    }
    if (!same) continue;
    // The negative start makes later searches pass over this statement, so repeating the call with
    // the same keywords steps through the matches in store order.
    store.CMST[static_cast<std::size_t>(i - 1)] = -store.CMST[static_cast<std::size_t>(i - 1)];
    statement = i;
    return;
  }
}

std::vector<int> statements_led_by(const std::string& keywrd, StatementStore& store,
                                   std::string& errmes) {
  // Each match is consumed so that the next search moves past it, and the marks are lifted at the
  // end. That also happens after an error, when the list may be incomplete. Statements consumed
  // before the call are not touched.
  std::vector<int> found;
  for (;;) {
    int statement = 0;
    CMGNCK(keywrd, statement, store, errmes);
    if (is_error(errmes) || statement == 0) break;
    found.push_back(statement);
  }
  for (int statement : found) {
    int& start = store.CMST[static_cast<std::size_t>(statement - 1)];
    start = -start;
  }
  return found;
}

void CMGNWC(std::string& word, int statement, int position, int& next, int n,
            const StatementStore& store, std::string& errmes) {
  int first = 0, last = 0;
  // A missing word counts as an internal error, without a statement report; next and word are then
  // left as they were.
  if (!find_word(store, statement, position, n, first, last)) {
    fail_internal("CMGNWC", "E-Word not found", errmes);
    return;
  }
  std::string_view text = statement_text(store, statement);
  store_text(word, text.substr(static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1)));
  next = last + 1;
}

void CMEXWD(const std::string& expected, int position, int& next, int n, int statement,
            const StatementStore& store, std::string& errmes) {
  std::string word(kValueLength, ' ');
  CMGNWC(word, statement, position, next, n, store, errmes);
  if (error_passed_on(kCmexwd, errmes)) return;
  // A stored word holds no trailing blank (a quoted one ends with its mark).
  const std::string found(trim_right(word));
  if (same_text(found, expected)) return;
  // CMGNWC leaves next just past the word, so going back by its length gives its first character:
  // a word x at position 23 has next 24 and first 23.
  const int first = next - static_cast<int>(found.size());
  CMSEP("sm", statement, statement_store_position(store, statement, first), store, errmes);
  if (!is_error(errmes))
    VXTO2(" Expected '%t' but found '%t'.", "\\x", expected, found, 0, 0, errmes);
  fail_after_print(kCmexwd, "E-Error in Command file statement", errmes);
}

void CMPSC(const std::string& keywrd, char exval, int value_position, int& found,
           std::string& text_value, int& integer_value, float& real_value, StatementStore& store,
           std::string& errmes) {
  store_text(text_value, "");
  integer_value = -1;
  real_value = -1.0f;
  found = 0;
  // The first pass takes the value; a further pass looks for a second statement with the same
  // keywords. Finding none is the normal way out, and finding one is refused, so a repeated
  // setting never silently replaces the first.
  for (;;) {
    int statement = 0;
    CMGNCK(keywrd, statement, store, errmes);
    if (error_passed_on(kCmpsc, errmes)) return;
    if (statement == 0) return;
    if (found == 1) {
      CMSEP("sm", statement, statement_store_position(store, statement, 1), store, errmes);
      if (!is_error(errmes)) {
        VXTO2("\\%\\% Found more than one command beginning with \\n '%t'",
              "\\n This should not happen.", keywrd, " ", 0, 0, errmes);
      }
      fail_after_print(kCmpsc, "E-Repeated command not allowed here", errmes);
      return;
    }
    found = 1;
    std::string word(kValueLength, ' ');
    int next = 0;
    // value_position counts words from 1 but CMGNWC takes the number of words to skip, so value
    // position 5 skips 4.
    CMGNWC(word, statement, 1, next, value_position - 1, store, errmes);
    if (error_passed_on(kCmpsc, errmes)) return;
    const std::string value(trim_right(word));
    // The value's place: just after KEYWRD and its blank.
    const int value_place = trimmed_length(keywrd) + 2;
    int flag = 0;
    std::string kind;  // the kind of value, as the refusal names it
    if (exval == 'c') {
      kind = "word";
      // A semicolon in the value's place means that the value was left out; any other word is
      // accepted.
      flag = value == ";" ? 0 : 1;
      if (flag == 1) store_text(text_value, value);
    } else if (exval == 'i') {
      kind = "integer";
      VXCTIP(value, flag, integer_value, errmes);
    } else if (exval == 'r') {
      kind = "real number";
      // A word that is no number a 4-byte real holds (d5, 1e50) is a typing
      // error in the statement, refused as such.
      flag = real_from_text(value, real_value) ? 1 : 0;
    } else {
      fail_internal(kCmpsc, "E-Unexpected EXVAL", errmes);
      return;
    }
    if (error_passed_on(kCmpsc, errmes)) return;
    if (flag == 0) {
      refuse_statement("CMPSC ", statement, statement_store_position(store, statement, value_place),
                       "Expected " + kind + " after \\b\"%t\".", keywrd, 0,
                       "E-Expected " + kind + " in Command file statement", store, errmes);
      return;
    }
    // Skipping value_position words lands on the word just after the value, which has to be the
    // closing semicolon. This refuses extra words after the value.
    CMEXWD(";", 1, next, value_position, statement, store, errmes);
    if (error_passed_on(kCmpsc, errmes)) return;
  }
}

void CMPSOC(const std::string& keywrd, int value_position, const std::string& options, int& found,
            char& choice, StatementStore& store, std::string& errmes) {
  std::string value(kValueLength, ' ');
  int integer_value = 0;
  float real_value = 0.0f;
  CMPSC(keywrd, 'c', value_position, found, value, integer_value, real_value, store, errmes);
  if (error_passed_on(kCmpsoc, errmes)) return;
  // choice is not assigned here, so the caller's default survives when the statement is absent.
  if (found == 0) return;
  for (char option : options) {
    int equal = 0;
    // Only the first character of the value counts: with options "yn", both "n" and "no" give 'n'.
    // The letter returned is the one from options, not the one typed.
    ICCHEQ(std::string(1, value[0]), std::string(1, option), equal, errmes);
    if (error_passed_on(kCmpsoc, errmes)) return;
    if (equal != 0) {
      choice = option;
      return;
    }
  }
  fail_internal(kCmpsoc, "E-No match", errmes);
}

void CMPYN(const std::string& keywrd, int& flag, const std::string& yes_text,
           const std::string& no_text, StatementStore& store, std::string& errmes) {
  // keywrd leaves out the equals sign, so the value is two words past its end: a two-word keyword
  // has "=" as word 3 and the value as word 4.
  const int value_position = phrase_word_count(keywrd, errmes) + 2;
  if (error_passed_on(kCmpyn, errmes)) return;
  int found = 0;
  char choice = ' ';
  CMPSOC(keywrd, value_position, "yn", found, choice, store, errmes);
  if (error_passed_on(kCmpyn, errmes)) return;
  // Without the statement, flag keeps the caller's setting and nothing is echoed.
  if (found == 0) return;
  std::string echo;
  if (choice == 'y') {
    flag = 1;
    echo = yes_text;
  } else if (choice == 'n') {
    flag = 0;
    if (!is_blank(no_text)) {
      echo = no_text;
    } else {
      // With no text of its own, a "no" is echoed as "Not " and the yes text, whose first letter
      // goes through CHCS1. The cut at 80 leaves room for 76 characters of the yes text.
      std::string swapped = yes_text;
      if (!swapped.empty()) {
        CHCS1(yes_text[0], swapped[0], errmes);
        if (error_passed_on(kCmpyn, errmes)) return;
      }
      echo = ("Not " + swapped).substr(0, kEchoLength);
    }
  } else {
    fail_internal(kCmpyn, "E-Unexpected CH", errmes);
    return;
  }
  VXTO1("\\n (%t.)", echo, 0, errmes);
  if (is_error(errmes)) PERET(kCmpyn);
}
