// The tokenizer: one switch on the first character of a token, then the word
// state or the real state, one character of step-back. Character classes are
// our own, so no locale changes what a word is.
#include "scanner/tokenizer.h"

#include <algorithm>
#include <string_view>

#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"
#include "scanner/character_source.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/translator_only.h"

namespace {

constexpr std::string_view kOperatorCharacters = ",()+-*/=[]{}^:<>&";
constexpr std::string_view kOperatorWords2[] = {"LT", "LE", "GT", "GE", "EQ", "NE", "OR", "IF"};
constexpr std::string_view kOperatorWords3[] = {"AND", "NOT", "SUM"};

bool is_word_character(char c) { return is_digit(c) || is_letter(c) || c == '_' || c == '@'; }

bool is_operator_word(std::string_view word) {
  const std::string upper = upper_case(word);
  if (word.size() == 2) {
    for (std::string_view w : kOperatorWords2) {
      if (upper == w) return true;
    }
  } else if (word.size() == 3) {
    for (std::string_view w : kOperatorWords3) {
      if (upper == w) return true;
    }
  }
  return false;
}

// One call of MRSNT2. Each step answers false once the call is over: the
// token is complete, or an error of a routine called is in ERRMES.
class Tokenizer {
 public:
  Tokenizer(int mfunit, char& toktyp, int& tokpos, std::string& toktxt, int& toklen, int icm,
            const StatementStore& store, int cmend, bool extras, std::string& errmes)
      : mfunit_(mfunit), toktyp_(toktyp), tokpos_(tokpos), toktxt_(toktxt), toklen_(toklen),
        icm_(icm), store_(store), cmend_(cmend < store.MMCMCH ? cmend : store.MMCMCH),
        extras_(extras), errmes_(errmes), at_(scanner_state().current) {}

  void run();

 private:
  bool next(char& ch, bool& eos);
  void step_back() { --at_.RDCPOS; }
  void begin(char ch);
  bool append(char ch);
  void finish_word(bool digits_only);
  void real_state();
  void word_state(bool digits_only);
  void quoted_text(char quote);
  bool whole_character(char first, std::string& shown);
  void lexical_error(int pos, const std::string& format, const std::string& text, int value);
  void blank_text() {
    store_text(toktxt_, "");
    toklen_ = 1;
  }

  int mfunit_;
  char& toktyp_;
  int& tokpos_;
  std::string& toktxt_;
  int& toklen_;
  int icm_;
  const StatementStore& store_;
  int cmend_;
  bool extras_;
  std::string& errmes_;
  ScannerPosition& at_;
  int tab_ = 9;
  bool overflowed_ = false;  // a word longer than TOKTXT, already reported
};

bool Tokenizer::next(char& ch, bool& eos) {
  int end = 0;
  int eol = 0;
  MRSGNC(mfunit_, end, eol, ch, store_, cmend_, extras_, errmes_);
  if (error_passed_on("MRSNT2", errmes_)) return false;
  eos = end != 0;
  return true;
}

void Tokenizer::begin(char ch) {
  tokpos_ = at_.RDCPOS;
  store_text(toktxt_, std::string_view(&ch, 1));
  toklen_ = 1;
}

// Adds a character to a word or real; the first one that does not fit is reported.
bool Tokenizer::append(char ch) {
  if (overflowed_) return true;
  if (static_cast<std::size_t>(toklen_) < toktxt_.size()) {
    toktxt_[static_cast<std::size_t>(toklen_)] = ch;
    ++toklen_;
    return true;
  }
  overflowed_ = true;
  lexical_error(at_.RDCPOS, " Words are restricted to %i characters.", " ",
                static_cast<int>(toktxt_.size()));
  return !is_error(errmes_);
}

// The character that begins with FIRST, as a message names it: a letter of
// several bytes is read whole, the reading going on after it; a byte that
// begins no letter is named alone. False when reading failed.
bool Tokenizer::whole_character(char first, std::string& shown) {
  std::string bytes(1, first);
  const int start = at_.RDCPOS;
  if (static_cast<unsigned char>(first) >= 0x80) {
    // Only the bytes that may continue a letter are read: the reading never
    // passes the end of the line or of the statement.
    while (bytes.size() < kLongestLetter) {
      char ch = ' ';
      bool eos = false;
      if (!next(ch, eos)) return false;
      if (eos) break;
      const auto byte = static_cast<unsigned char>(ch);
      if (byte < 0x80 || byte > 0xBF) {
        step_back();
        break;
      }
      bytes.push_back(ch);
    }
  }
  const std::size_t length = std::max<std::size_t>(utf8_length(bytes, 0), 1);
  at_.RDCPOS = start + static_cast<int>(length) - 1;
  shown = shown_character(bytes, 0);
  return true;
}

void Tokenizer::lexical_error(int pos, const std::string& format, const std::string& text,
                              int value) {
  toktyp_ = kTokError;
  MRSSE2(at_.line_number, pos, icm_, store_, extras_, errmes_);
  if (error_passed_on("MRSNT2", errmes_)) return;
  scanner_message(extra_statement_words().inf_unit, format, text, value, errmes_);
  error_passed_on("MRSNT2", errmes_);
}

void Tokenizer::run() {
  VXBNF1("tab", tab_, errmes_);
  if (error_passed_on("MRSNT2", errmes_)) return;
  toktyp_ = ' ';
  blank_text();
  char ch = ' ';
  bool eos = false;
  do {
    if (!next(ch, eos)) return;
    if (eos) {
      toktyp_ = kTokEnd;
      tokpos_ = at_.RDCPOS;
      return;
    }
  } while (ch == ' ' || ch == static_cast<char>(tab_));
  tokpos_ = at_.RDCPOS;
  switch (ch) {
    case ';':
      toktyp_ = kTokOperator;
      begin(ch);
      return;
    case '<':
    case '>':
      // The character after it is not looked at: "<=" is LT and then '='.
      toktyp_ = kTokOperator;
      store_text(toktxt_, ch == '<' ? "LT" : "GT");
      toklen_ = 2;
      return;
    case '!':
      if (!extras_) {
        MRSESC(errmes_);
        error_passed_on("MRSNT2", errmes_);
        return;
      }
      lexical_error(tokpos_, " MERIX-like comments are not allowed in \"extra\" statements.", " ",
                    0);
      blank_text();
      return;
    case '#':
    case '"':
      quoted_text(ch);
      return;
    case '.':
      begin(ch);
      real_state();
      return;
    case '$':
      begin(ch);
      word_state(false);
      return;
    default:
      break;
  }
  if (kOperatorCharacters.find(ch) != std::string_view::npos) {
    toktyp_ = kTokOperator;
    begin(ch);
  } else if (is_word_character(ch)) {
    begin(ch);
    word_state(is_digit(ch));
  } else {
    std::string shown;
    if (!whole_character(ch, shown)) return;
    lexical_error(tokpos_, " Unexpected character '%s'.", shown, 0);
    blank_text();
  }
}

void Tokenizer::word_state(bool digits_only) {
  char ch = ' ';
  bool eos = false;
  for (;;) {
    if (!next(ch, eos)) return;
    if (eos) break;  // the statement's ';' normally ends a word first
    if (is_word_character(ch)) {
      digits_only = digits_only && is_digit(ch);
      if (!append(ch)) return;
      continue;
    }
    if (ch == '.' && digits_only) {
      if (!append(ch)) return;
      real_state();
      return;
    }
    step_back();
    break;
  }
  finish_word(digits_only);
}

void Tokenizer::finish_word(bool digits_only) {
  if (overflowed_) {
    toktyp_ = kTokError;
    blank_text();
    return;
  }
  const std::string_view word(toktxt_.data(), static_cast<std::size_t>(toklen_));
  toktyp_ = digits_only ? kTokWhole : kTokName;
  if (is_operator_word(word)) {
    MRTRCS(toktxt_, "UPPER", errmes_);
    if (error_passed_on("MRSNT2", errmes_)) return;
    toktyp_ = kTokOperator;
  } else if (word[0] == '$') {
    if (toklen_ == 4 && upper_case(word) == "$POS") {
      store_text(toktxt_, "$POS");
      toktyp_ = kTokPos;
      return;
    }
    lexical_error(at_.RDCPOS, " Unexpected word.", " ", 0);
    blank_text();
  }
}

void Tokenizer::real_state() {
  char ch = ' ';
  bool eos = false;
  for (;;) {
    if (!next(ch, eos)) return;
    if (eos) break;
    if (is_digit(ch)) {
      if (!append(ch)) return;
      continue;
    }
    if (ch == '.' && !overflowed_) {
      lexical_error(at_.RDCPOS, " Two decimal points.", " ", 0);
      blank_text();
      return;
    }
    // Anything else ends the real; there is no exponent part.
    step_back();
    break;
  }
  toktyp_ = overflowed_ ? kTokError : kTokReal;
  if (overflowed_) blank_text();
}

void Tokenizer::quoted_text(char quote) {
  const int p = at_.RDCPOS;
  const std::size_t room = toktxt_.size();
  std::size_t k = 0;
  for (int q = p + 1; q <= cmend_; ++q) {
    const char c = store_.CMCH[static_cast<std::size_t>(q - 1)];
    if (c == quote) {
      at_.RDCPOS = q;
      toktyp_ = quote == '#' ? kTokInformation : kTokQuoted;
      toklen_ = k == 0 ? 1 : static_cast<int>(k);
      return;
    }
    if (k == room) {
      // The last character that fitted is where the text is reported.
      at_.RDCPOS = q - 1;
      lexical_error(at_.RDCPOS, " Expected '%s'.", std::string(1, quote), 0);
      blank_text();
      return;
    }
    toktxt_[k] = c;
    ++k;
  }
  at_.RDCPOS = cmend_;
  lexical_error(at_.RDCPOS, " Expected '%s'.", std::string(1, quote), 0);
  blank_text();
}

}  // namespace

const char* token_type_name(char toktyp) {
  for (const TokenTypeName& t : kTokenTypeNames) {
    if (t.type == toktyp) return t.name;
  }
  return "unknown";
}

void MRSNT2(int mfunit, char& toktyp, int& tokpos, std::string& toktxt, int& toklen, int icm,
            const StatementStore& store, int cmend, bool extras, std::string& errmes) {
  Tokenizer(mfunit, toktyp, tokpos, toktxt, toklen, icm, store, cmend, extras, errmes).run();
}
