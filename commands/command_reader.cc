#include "commands/command_reader.h"

#include <algorithm>

#include "run/dialogue/answer_words.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/installation_constants.h"
#include "run/text/messages.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "commands/unit_command_source.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kCmmat = "CMMAT ";

constexpr int kLineRead = static_cast<int>(kCommandLineRead);
constexpr int kLongestLine = 120;    // longest line once its comment is removed
constexpr int kVerbalWidth = 79;     // longest stored piece of a verbal description
constexpr int kVerbalValueWord = 4;  // the "..." of "verbal description = ... ;"
constexpr std::size_t kLineEndShown = 41;  // characters shown of a line that is too long
constexpr char kName[] = "CMRDF ";

// One pass of the reader over the source.
class CommandReader {
 public:
  CommandReader(CommandSource& source, int nforms, std::span<const std::string_view> forms,
                int count_only, const std::string& mmcmch_name, const std::string& mmcm_name,
                StatementStore& store, int& statement_ok, std::string& errmes)
      : source_(source),
        forms_(forms.begin(), forms.begin() + nforms),
        storing_(count_only == 0),
        mmcmch_name_(mmcmch_name),
        mmcm_name_(mmcm_name),
        store_(store),
        ok_(statement_ok),
        errmes_(errmes) {}

  void run();

 private:
  bool failed() const { return is_error(errmes_); }
  bool trace() {  // true (after the trace line) when a called routine failed
    if (!failed()) return false;
    PERET(kName);
    return true;
  }
  void internal_error(const std::string& text) {
    fail_internal(kName, text, errmes_);
  }

  bool read_line(bool& end);
  bool take_whole_line(int remaining);
  bool take_words(int remaining);
  bool take_word(const std::string& word);
  bool fit(std::size_t k, int n, const char* missing, const std::string& word,
           std::string& form_word, int& match, std::string& text);
  bool first_word(const std::string& word);
  bool later_word(const std::string& word);
  bool store(const std::string& text, bool blank_before);
  bool store_blank();
  void end_statement();
  bool refuse(const std::string& error_text, const std::string& word);
  bool finish();

  CommandSource& source_;
  std::vector<std::string> forms_;
  bool storing_;
  const std::string& mmcmch_name_;
  const std::string& mmcm_name_;
  StatementStore& store_;
  int& ok_;
  std::string& errmes_;

  std::string line_ = std::string(kLineRead, ' ');  // the last line read
  int next_ = 1;                                    // next free position of CMCH
  bool statement_start_ = true;
  bool skipping_ = false;
  bool verbal_ = false;
  std::size_t form_ = 0;   // the statement's form (0-based)
  int word_index_ = 0;     // the form word the next typed word must fit
  std::string separator_;  // ends each stored line of a verbal description
  int last_first_ = 1;     // place of the last word found
  int last_last_ = 1;
};

void CommandReader::run() {
  if (storing_) {
    VXTO("\\n --> Reading the Command file.\\n", errmes_);
    if (trace()) return;
  }
  source_.rewind(errmes_);
  if (trace()) return;
  store_.NCM = 0;
  ok_ = 1;
  for (;;) {
    bool end = false;
    if (!read_line(end)) return;
    if (end) break;
    int significant = trimmed_length(line_);
    if (storing_) {
      // The echo shows the line's columns; the text passed over beyond them is not echoed.
      VXTO1("%t", cut(line_.substr(0, static_cast<std::size_t>(significant)), kCommandLineRead), 0,
            errmes_);
      if (trace()) return;
    }
    // The comment goes; the rest of the buffer stays blank. Text passed over
    // beyond the line's columns (its first character follows them) makes
    // the line too long, unless a comment holds it.
    std::string text = line_.substr(0, static_cast<std::size_t>(significant));
    int remaining = 0;
    VXISEX(text, remaining, errmes_);
    if (trace()) return;
    line_ = pad_text(text, std::max(text.size(), kCommandLineRead));
    if (remaining == 0) continue;
    // The storing pass stops at a line that is too long, so the count ends
    // before it: its words (one may be longer than any stored word) and the
    // lines after it are never stored.
    if (!storing_ && remaining > kLongestLine) break;
    if (storing_ && remaining > kLongestLine) {
      // The tail begins with a whole letter.
      const std::size_t end = static_cast<std::size_t>(remaining);
      const std::size_t from = letter_cut(line_, end - kLineEndShown);
      VXTOG('t', 0, "\\n \\%\\% This line of the Command file is too long.",
            "\\n  At most %i characters are allowed in each line.",
            "\\n The line in question ends with \\n  '%t'.", line_.substr(from, end - from), " ",
            " ", kLongestLine, 0, 0.0f, 0.0f, errmes_);
      if (trace()) return;
      fail_traced(kName, "E-Line too long", errmes_);
      return;
    }
    bool whole_line = verbal_ && !skipping_ && !statement_start_ && word_index_ >= kVerbalValueWord;
    if (!(whole_line ? take_whole_line(remaining) : take_words(remaining))) return;
  }
  finish();
}

// Reads the next line into the buffer (its first 130 characters).
bool CommandReader::read_line(bool& end) {
  std::string raw;
  int status = 0;
  switch (source_.read_line(raw, status)) {
    case LineRead::End:
      end = true;
      return true;
    case LineRead::Failed:
      // A wait for the file's next line (a pipe) that a stop signal ended.
      if (stopped_while_waiting(status, kName, errmes_)) return false;
      VXTO2("\\n  **STOP since error during read from unit number %i.",
            "\\n     (IOSTAT value is %i.)", " ", " ", source_.unit(), status, errmes_);
      if (trace()) return false;
      fail_traced(kName, "E--READ ERROR", errmes_);
      return false;
    case LineRead::Line:
      break;
  }
  // The line's columns, and the first character passed over beyond them:
  // text there makes the line too long, a comment that begins there does not.
  if (raw.size() > kCommandLineRead && raw.substr(kCommandLineRead) == "!") {
    raw.resize(kCommandLineRead);
  }
  line_ = pad_text(raw, std::max(raw.size(), kCommandLineRead));
  return true;
}

// A continuation line of a verbal description is stored whole.
bool CommandReader::take_whole_line(int remaining) {
  std::string piece = std::string(trimmed(line_.substr(0, static_cast<std::size_t>(remaining))));
  if (static_cast<int>(piece.size()) > kVerbalWidth) {
    std::size_t blank = piece.rfind(' ', kVerbalWidth - 1);
    if (blank == std::string::npos) {
      internal_error("E-VBDSC problem");
      return false;
    }
    piece[blank] = separator_[0];
  }
  if (!store(piece, false)) return false;
  if (piece.back() == ';') {
    end_statement();
    return true;
  }
  return store(separator_, false);
}

bool CommandReader::take_words(int remaining) {
  const std::string text = line_.substr(0, static_cast<std::size_t>(remaining));
  int position = 1;
  for (;;) {
    int found = 0, first = 0, last = 0;
    VXGNW3(text, position, 1, "=;", 1, found, first, last, errmes_);
    if (trace()) return false;
    if (found == 0) return true;
    position = last + 1;
    last_first_ = first;
    last_last_ = last;
    if (!take_word(text.substr(static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1)))) {
      return false;
    }
  }
}

bool CommandReader::take_word(const std::string& word) {
  if (skipping_) {
    if (word == ";") {
      skipping_ = false;
      statement_start_ = true;
      verbal_ = false;
    }
    return true;
  }
  return statement_start_ ? first_word(word) : later_word(word);
}

// Word N of form K, and whether the typed WORD fits it (TEXT: what to store).
bool CommandReader::fit(std::size_t k, int n, const char* missing, const std::string& word,
                        std::string& form_word, int& match, std::string& text) {
  int found = 0, first = 0, last = 0;
  CMSUBW(forms_[k], n, found, first, last, errmes_);
  if (trace()) return false;
  if (found == 0) {
    internal_error(missing);
    return false;
  }
  form_word = forms_[k].substr(static_cast<std::size_t>(first - 1),
                               static_cast<std::size_t>(last - first + 1));
  int length = 0;
  std::string matched(kMatchedTextLength, ' ');
  CMMAT(word, form_word, match, matched, length, errmes_);
  if (trace()) return false;
  text = matched.substr(0, static_cast<std::size_t>(length));
  return true;
}

bool CommandReader::first_word(const std::string& word) {
  int matches = 0;
  std::string chosen_text;
  std::string chosen_word;
  for (std::size_t k = 0; k < forms_.size(); ++k) {
    std::string form_word, text;
    int match = 0;
    if (!fit(k, 1, "E-first word of a prototype command not found", word, form_word, match, text)) {
      return false;
    }
    if (match == 0) continue;
    if (++matches == 2) return refuse("Ambiguous keyword", word);
    form_ = k;
    chosen_word = form_word;
    chosen_text = text;
  }
  if (matches == 0) return refuse("Unknown keyword", word);
  if (chosen_word == "verbal") {
    verbal_ = true;
    int length = 0;
    separator_ = " ";
    VXBNFC("npch", separator_, length, errmes_);
    if (trace()) return false;
  }
  ++store_.NCM;
  if (storing_) {
    INCPAR(store_.NCM, store_.MMCM, mmcm_name_, errmes_);
    if (trace()) return false;
    store_.CMST[static_cast<std::size_t>(store_.NCM - 1)] = next_;
  }
  word_index_ = 1;
  if (!store(chosen_text, false)) return false;
  ++word_index_;
  return true;
}

bool CommandReader::later_word(const std::string& word) {
  std::string form_word, text;
  int match = 0;
  if (!fit(form_, word_index_, "E-Word not found in prototype command", word, form_word, match,
           text)) {
    return false;
  }
  if (match == 0) return refuse("Unexpected input", word);
  if (!store(text, true)) return false;
  if (word == ";") {
    end_statement();
  } else if (form_word != "...") {
    ++word_index_;  // a "..." takes every word up to the ';'
  }
  return true;
}

// Advances over TEXT (and a blank before it) in both passes; writes it in
// the storing pass only.
bool CommandReader::store(const std::string& text, bool blank_before) {
  if (blank_before && !store_blank()) return false;
  if (storing_) {
    VXCSCA(text, store_.MMCMCH, mmcmch_name_,
           std::span<char>(store_.CMCH.data(), store_.CMCH.size()), next_ - 1, errmes_);
    if (trace()) return false;
  }
  next_ += static_cast<int>(text.size());
  statement_start_ = false;
  return true;
}

bool CommandReader::store_blank() {
  if (storing_) {
    INCPAR(next_, store_.MMCMCH, mmcmch_name_, errmes_);
    if (trace()) return false;
    store_.CMCH[static_cast<std::size_t>(next_ - 1)] = ' ';
  }
  ++next_;
  return true;
}

void CommandReader::end_statement() {
  if (storing_) store_.CMEN[static_cast<std::size_t>(store_.NCM - 1)] = next_ - 1;
  statement_start_ = true;
  verbal_ = false;
}

// A refused statement: reported in the storing pass, then skipped to its ';'.
bool CommandReader::refuse(const std::string& error_text, const std::string& word) {
  ok_ = 0;
  if (storing_) {
    VXTO2(" \\%\\% %t '%t'", "\\x", error_text, word, 0, 0, errmes_);
    if (trace()) return false;
  }
  skipping_ = true;
  return true;
}

bool CommandReader::finish() {
  if (!statement_start_) {
    std::string word = line_.substr(static_cast<std::size_t>(last_first_ - 1),
                                    static_cast<std::size_t>(last_last_ - last_first_ + 1));
    if (!refuse("Last command not complete", word)) return false;
  }
  if (!storing_) {
    if (store_.CMST.empty()) {
      INCPAR(1, store_.MMCM, mmcm_name_, errmes_);
      return !trace();
    }
    store_.CMST[0] = next_ - 1;
    return true;
  }
  VXTO("\\n (Finished reading the command file.)", errmes_);
  if (trace()) return false;
  source_.close(errmes_);
  return !trace();
}

}  // namespace

void CMRDF(CommandSource& source, int nforms, std::span<const std::string_view> forms,
           int count_only, const std::string& mmcmch_name, const std::string& mmcm_name,
           StatementStore& store, int& statement_ok, std::string& errmes) {
  CommandReader(source, nforms, forms, count_only, mmcmch_name, mmcm_name, store, statement_ok,
                errmes)
      .run();
}

void CMRDF(int unit, int nforms, std::span<const std::string_view> forms, int count_only,
           const std::string& mmcmch_name, const std::string& mmcm_name, StatementStore& store,
           int& statement_ok, std::string& errmes) {
  UnitCommandSource source(unit);
  CMRDF(source, nforms, forms, count_only, mmcmch_name, mmcm_name, store, statement_ok, errmes);
}

void CMSUBW(const std::string& text, int n, int& found, int& first, int& last,
            std::string& errmes) {
  TSTLEI(1, n, "E 1 110", errmes);
  if (is_error(errmes)) {
    PERETM("CMSUBW", errmes);
    return;
  }
  found = 0;
  int count = 0;
  std::size_t k = 0;
  while (k < text.size()) {
    k = text.find_first_not_of(' ', k);
    if (k == std::string::npos) return;
    std::size_t end = text.find(' ', k);
    if (end == std::string::npos) end = text.size();
    if (++count == n) {
      found = 1;
      first = static_cast<int>(k) + 1;
      last = static_cast<int>(end);
      return;
    }
    k = end;
  }
}

void CMMAT(const std::string& word, const std::string& form_word, int& match, std::string& matched,
           int& length, std::string& errmes) {
  match = 0;
  std::string text;
  if (form_word == "*" || form_word == "...") {
    match = 1;
    text = word;
  } else {
    int fits = 0;
    std::size_t start = 0;
    for (;;) {
      std::size_t bar = form_word.find('|', start);
      std::string alternative =
          form_word.substr(start, bar == std::string::npos ? bar : bar - start);
      if (word.size() <= alternative.size()) {
        int equal = 0;
        ICCHEQ(word, alternative.substr(0, word.size()), equal, errmes);
        if (error_passed_on(kCmmat, errmes)) return;
        if (equal != 0) {
          ++fits;
          text = alternative;
        }
      }
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    match = fits == 1 ? 1 : 0;
  }
  if (match == 0) text = " ";
  if (text.size() > matched.size()) {
    match = 0;
    fail_internal(kCmmat, "E-MATCH too short", errmes);
    return;
  }
  store_text(matched, text);
  length = static_cast<int>(text.size());
}
