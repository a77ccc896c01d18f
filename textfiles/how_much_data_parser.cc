// The "how much data" statement parser: words, their classification, the
// refusals with their help block.
#include "textfiles/how_much_data_parser.h"

#include "run/dialogue/answer_words.h"
#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/stops_said.h"
#include "textfiles/text_data_layout.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kTxhmdf = "TXHMDF";
constexpr const char* kVxcdt = "VXCDT";

// The refusal texts spell out the limits 4, 70 and 7 as words of their own, so a change to one of
// these constants needs the matching text changed too.
constexpr std::size_t kHeaderLength = 4;
constexpr std::size_t kLongNameLength = 70;
constexpr std::size_t kCoefficientNameLength = 12;
constexpr std::size_t kArgumentTextLength = 100;
constexpr int kMostSizes = 7;

// A null result marks a letter that is no type; VXCDT turns it into an internal error.
const char* type_name(char type) {
  switch (type) {
    case 'r':
      return "real";
    case 'i':
      return "integer";
    case 'c':
      return "character";
    default:
      return nullptr;
  }
}

// What the statement has said so far, and what it expects next.
struct Statement {
  // Dimensions that the statement does not name stay 1, so the whole array can be copied out when
  // the parse is done.
  Sizes7 sizes{1, 1, 1, 1, 1, 1, 1};
  int nsizes = 0;
  char type = ' ';       // type word seen: 'r', 'i', 'c', or ' '
  bool order_seen = false;
  bool named = false;    // a header or long name has been given
  int quote_for = 0;     // 1 header, 2 long name: its quoted text comes next
  int strings_step = 0;  // 1 'length' next, 2 the length next, 3 done
  int coefficient = 0;   // 1 its name next, 2 name read
};

// How a step of the parse ended.
enum class Step { kGoOn, kDone, kRefused, kFailed, kFailedQuietly };

// Holds the state of one statement while its words arrive, possibly over several lines. Nothing
// resets that state, so each statement needs a new object. The type and the error text are
// references into the caller's variables and must outlive the parser.
class Parser {
 public:
  Parser(int unit, int chktyp, char& dattyp, std::string& errmes)
      : unit_(unit), chktyp_(chktyp), dattyp_(dattyp), errmes_(errmes) {}

  // Parses one statement into the outputs; the returned step says how it ended.
  Step run(std::string& dftopt, int& noinfo, int& hdfnd, std::string& header, int& lnfnd,
           std::string& longnm, int& coffnd, std::string& cofnam);

  Statement st;
  const std::string& line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  // Only records the problem; TXHMDF prints it at the end of the help block, after the parse has
  // stopped.
  Step refuse(std::string text) {
    problem_ = std::move(text);
    return Step::kRefused;
  }
  Step word(const std::string& w, int first, std::string& dftopt, int& hdfnd,
            std::string& header, int& lnfnd, std::string& longnm, int& coffnd,
            std::string& cofnam);
  Step quoted(int first, int& hdfnd, std::string& header, int& lnfnd, std::string& longnm);
  Step arguments(int first, const std::string& cofnam);
  Step type_found(char type);
  Step at_end(std::string& dftopt);
  bool next_line(int& noinfo, Step& outcome);

  int unit_;
  int chktyp_;
  char& dattyp_;
  std::string& errmes_;
  std::string line_;  // the current line, its comment removed
  int length_ = 0;    // its length after comment removal
  // Columns count from 1 here, while positions in the line's string count from 0; the conversions
  // below depend on that difference.
  int scan_ = 1;      // where the next word is sought
  std::string problem_;
};

// Reads the next line that has text; false when the parse ends (OUTCOME says how).
bool Parser::next_line(int& noinfo, Step& outcome) {
  for (;;) {
    std::string raw;
    // Twice the columns: a "!!" pair stands for one '!' once the comment is removed.
    const int status = unit_read_line(unit_, 2 * kValueLineLength, raw);
    if (status != kIoOk) {
      if (stopped_while_waiting(status, kTxhmdf, errmes_)) {
        outcome = Step::kFailed;
        return false;
      }
      // NOINFO is still 1 only while no word has been seen, so the end of the file is then a
      // normal end. Once a word has been read, the same end breaks off a statement and is reported
      // as an error.
      if (status == kIoEnd && noinfo == 1) {
        outcome = Step::kDone;
        return false;
      }
      VXTO1(status == kIoEnd ? kEndOfFileWhileReading : kErrorWhileReading, kFromTextFile, 0,
            errmes_);
      // The quiet outcome means that the message is out but ERRMES holds no error, so TXHMDF still
      // goes through its common refusal steps. If writing the message itself failed, the error in
      // ERRMES takes precedence.
      outcome = is_error(errmes_) ? Step::kFailed : Step::kFailedQuietly;
      return false;
    }
    // The comment goes from the whole line; then no text may stand beyond column 500.
    VXISEX(raw, length_, errmes_);
    line_ = raw.substr(0, static_cast<std::size_t>(length_));
    // Blanks beyond the limit do no harm; only text standing there refuses the line.
    if (length_ > kSignificantColumns &&
        !is_blank(std::string_view(line_).substr(kSignificantColumns))) {
      VXTO1("\\n %s", line_, 0, errmes_);
      if (!is_error(errmes_)) {
        VXTO1("\\n \\%\\% Unable to read the file since the \\n%s",
              " above line from the file has more than 500 characters.", 0, errmes_);
      }
      if (!is_error(errmes_)) {
        VXTO1("\\n  Please modify the file to break this line %s", "into shorter lines.", 0,
              errmes_);
      }
      outcome = is_error(errmes_) ? Step::kFailed : Step::kFailedQuietly;
      return false;
    }
    // A line with nothing left after the comment is removed is passed over, and the loop reads the
    // next one.
    if (length_ > 0) {
      scan_ = 1;
      return true;
    }
  }
}

Step Parser::run(std::string& dftopt, int& noinfo, int& hdfnd, std::string& header, int& lnfnd,
                 std::string& longnm, int& coffnd, std::string& cofnam) {
  Step outcome = Step::kGoOn;
  if (!next_line(noinfo, outcome)) return outcome;
  for (;;) {
    // The separators follow the coefficient clause. While its name is awaited, "(" ends a word, so
    // in ABC(X,Y) the name comes out as ABC and the bracket as the next word.
    const char* seps = st.coefficient == 0 ? ";," : st.coefficient == 1 ? "(;" : "(;)";
    int found = 0;
    int first = 0;
    int last = 0;
    VXGNW2(line_, scan_, 1, seps, found, first, last, errmes_);
    if (is_error(errmes_)) return Step::kFailed;
    // The statement's state outlives the line, so a statement may be broken between any two words
    // and ends only at its semicolon.
    if (found == 0) {
      if (!next_line(noinfo, outcome)) return outcome;
      continue;
    }
    // Set before the word is handled, because quoted and arguments move the scan further, past
    // their closing mark.
    scan_ = last + 1;
    noinfo = 0;
    // FIRST and LAST are 1-based and inclusive: 3 and 6 take four letters from string position 2.
    const std::string w = line_.substr(static_cast<std::size_t>(first - 1),
                                       static_cast<std::size_t>(last - first + 1));
    if (w == "," && st.coefficient < 2) continue;
    const Step step = word(w, first, dftopt, hdfnd, header, lnfnd, longnm, coffnd, cofnam);
    if (step != Step::kGoOn) return step;
  }
}

Step Parser::quoted(int first, int& hdfnd, std::string& header, int& lnfnd,
                    std::string& longnm) {
  const bool for_header = st.quote_for == 1;
  st.quote_for = 0;
  // The word itself may have been split at a blank inside the quotes, so only its first column is
  // used and the text is taken from the line.
  if (line_[static_cast<std::size_t>(first - 1)] != '"') return refuse("was expecting \"");
  // FIRST, read as a 0-based position, is the letter just after the opening quote. The closing
  // quote must stand on the same line.
  const std::size_t close = line_.find('"', static_cast<std::size_t>(first));
  if (close == std::string::npos) return refuse("was expecting closing \"");
  const std::size_t open = static_cast<std::size_t>(first - 1);
  if (close == open + 1) return refuse("did not expect two adjacent \"");
  const std::string text = line_.substr(open + 1, close - open - 1);
  // Goes to the column after the closing quote. In HEADER "ABCD" the opening quote is column 8,
  // the closing one is position 12 and so column 13, and the scan resumes at 14.
  scan_ = static_cast<int>(close) + 2;
  st.named = true;
  if (for_header) {
    // A name that is too long is refused, not cut.
    if (text.size() > kHeaderLength) return refuse("found header name with more than 4 characters");
    store_text(header, text);
    hdfnd = 1;
  } else {
    if (text.size() > kLongNameLength) {
      return refuse("found a long name with more than 70 characters");
    }
    store_text(longnm, text);
    lnfnd = 1;
  }
  return Step::kGoOn;
}

Step Parser::arguments(int first, const std::string& cofnam) {
  const std::size_t open = static_cast<std::size_t>(first - 1);
  // The first closing bracket ends the arguments, and it has to be on the same line as the opening
  // one.
  const std::size_t close = line_.find(')', open + 1);
  if (close == std::string::npos) {
    VXTO(" Expecting closing )", errmes_);
    return is_error(errmes_) ? Step::kFailed : Step::kFailedQuietly;
  }
  if (close == open + 1) {
    VXTO(" Did not expect adjacent brackets ()", errmes_);
    return is_error(errmes_) ? Step::kFailed : Step::kFailedQuietly;
  }
  // The brackets stay part of the text. It is only shown in the message below and is not handed
  // back to the caller.
  const std::string text = pad_letters(line_.substr(open, close - open + 1), kArgumentTextLength);
  scan_ = static_cast<int>(close) + 2;
  VXTO2("\\n Coefficient = %t %t.", "\\x", cofnam, text, 0, 0, errmes_);
  return is_error(errmes_) ? Step::kFailed : Step::kGoOn;
}

Step Parser::type_found(char type) {
  // Without a check the type is simply reported through the caller's variable, which print_help
  // also consults if a later word is refused.
  if (chktyp_ == 0) {
    dattyp_ = type;
    return Step::kGoOn;
  }
  int same = 0;
  VXCDT(dattyp_, type, same, errmes_);
  if (is_error(errmes_)) return Step::kFailed;
  // VXCDT has already told the user about the mismatch, so no help block should follow.
  return same == 1 ? Step::kGoOn : Step::kFailedQuietly;
}

Step Parser::word(const std::string& w, int first, std::string& dftopt, int& hdfnd,
                  std::string& header, int& lnfnd, std::string& longnm, int& coffnd,
                  std::string& cofnam) {
  // Comes before the other tests, since the word after HEADER or LONGNAME must be taken as quoted
  // text whatever it looks like.
  if (st.quote_for != 0) return quoted(first, hdfnd, header, lnfnd, longnm);
  int is_number = 0;
  int number = 0;
  // Classified ahead of the string steps because the length of the strings is judged by this
  // result too.
  VXCTIP(w, is_number, number, errmes_);
  if (is_error(errmes_)) return Step::kFailed;
  // Both string steps stand before the semicolon test, so a statement that stops after "strings"
  // or "length" is refused.
  if (st.strings_step == 1) {
    if (!same_text(w, "length")) return refuse("expecting 'length'");
    st.strings_step = 2;
    return Step::kGoOn;
  }
  if (st.strings_step == 2) {
    if (is_number == 0) return refuse("expecting integer to indicate length of each string");
    st.strings_step = 3;
    // The length of the strings becomes the second size: "20 strings length 12 ;" gives sizes 20
    // and 12. The test that exactly one size stood before "strings" keeps this slot free.
    st.sizes[1] = number;
    st.nsizes = 2;
    return Step::kGoOn;
  }
  if (w == ";") return at_end(dftopt);
  if (same_text(w, "strings") || same_text(w, "string")) {
    if (st.type == 'c') return refuse("type was specified twice");
    if (st.type != ' ') return refuse("Type already specified in character case");
    if (st.nsizes == 0) return refuse("no sizes were specified");
    if (st.nsizes > 1) return refuse("more than one size was given before the word 'strings'");
    st.type = 'c';
    st.strings_step = 1;
    return type_found('c');
  }
  if (is_number == 1) {
    // Sizes must lead the statement; a number after a type, an order or a name is refused rather
    // than taken as one more size.
    if (st.type != ' ' || st.order_seen || st.named) {
      return refuse("found an integer after one of order, type etc was specified");
    }
    // Tested before the store, which would otherwise run past the seventh element.
    if (st.nsizes == kMostSizes) return refuse("found more than 7 sizes");
    st.sizes[static_cast<std::size_t>(st.nsizes++)] = number;
    return Step::kGoOn;
  }
  if (same_text(w, "real") || same_text(w, "integer")) {
    if (st.type != ' ') return refuse("type was specified twice");
    st.type = same_text(w, "real") ? 'r' : 'i';
    return type_found(st.type);
  }
  if (same_text(w, "row_order") || same_text(w, "col_order") || same_text(w, "spreadsheet")) {
    if (st.order_seen) return refuse("order found specified twice");
    st.order_seen = true;
    store_text(dftopt, same_text(w, "row_order")   ? kRowOrder
                       : same_text(w, "col_order") ? kColOrder
                                                   : kSpreadsheet);
    return Step::kGoOn;
  }
  if (same_text(w, "header") || same_text(w, "longname")) {
    st.quote_for = same_text(w, "header") ? 1 : 2;
    return Step::kGoOn;
  }
  if (same_text(w, "coefficient")) {
    st.coefficient = 1;
    return Step::kGoOn;
  }
  if (st.coefficient == 1) {
    // A longer name is cut to 12 letters, unlike a header or long name, which is refused.
    store_text(cofnam, std::string_view(w).substr(0, kCoefficientNameLength));
    coffnd = 1;
    st.coefficient = 2;
    return Step::kGoOn;
  }
  // After the name only an opening bracket has a meaning; other words that no test above has
  // claimed are passed over until the semicolon.
  if (st.coefficient == 2) return w == "(" ? arguments(first, cofnam) : Step::kGoOn;
  return refuse("encoutered unexpected word '" + w + "'");
}

Step Parser::at_end(std::string& dftopt) {
  // A missing type word means real and passes through the same check as a written one, so it fails
  // when integer or character data is expected. Thus "3 4 ;" reads as a real 3x4 array in row
  // order.
  if (st.type == ' ') {
    st.type = 'r';
    const Step step = type_found('r');
    if (step != Step::kGoOn) return step;
  }
  if (!st.order_seen) store_text(dftopt, kRowOrder);
  if (st.nsizes == 0) return refuse("no sizes were specified");
  if (st.type == 'i' && st.nsizes > 2) {
    return refuse("more than 2 sizes were specified for integer data");
  }
  // The semicolon is handled before the coefficient name, so a clause without a name ends up here.
  if (st.coefficient == 1) return refuse("no coefficient name was specified");
  return Step::kDone;
}

// The help block that follows a refused word or statement.
void print_help(char dattyp, const std::string& problem, std::string& errmes) {
  // The type decides which forms are shown: a known one gives its own block, while a blank one,
  // when no type is expected or found yet, gives both. After a failed write the remaining lines
  // are left out.
  if (dattyp != 'c') {
    VXTO2(" For real or integer data, the expected format is",
          "\\n   <sizes>  <type>  <order>  <header>  <longname> ; \\n %s",
          " where <sizes> is a list of 1 to 7 positive integers,", " ", 0, 0, errmes);
    if (!is_error(errmes)) {
      VXTO2("        <type> is either 'real' or 'integer', and",
            "\\n        <order> is either 'row_order', %s", "'col_order' or 'spreadsheet'.", " ",
            0, 0, errmes);
    }
  }
  if (!is_error(errmes) && dattyp != 'r' && dattyp != 'i') {
    VXTO2(" For character string data, the expected format is",
          "\\n   <n1>  strings length <n2>  <header> <longname> ; \\n %s %s",
          "      where <n1> and <n2> are positive integers specifying", "respectively", 0, 0,
          errmes);
    if (!is_error(errmes)) VXTO("     the number of strings and the length of each string.", errmes);
  }
  if (!is_error(errmes)) {
    VXTO2("  <header> and <longname> are optional.",
          "\\n They take the form HEADER \"....\" and %s.", "LONGNAME \".....\" respectively", " ",
          0, 0, errmes);
  }
  if (!is_error(errmes)) VXTO(" In all cases a semicolon ';' is required at the end.", errmes);
  if (!is_error(errmes)) VXTO(" Detailed syntax and examples are in VXD-4, Chapter 6.", errmes);
  if (!is_error(errmes)) {
    VXTO2("\\n  When reading \"amount of data\" information from a ", "text file,\\n  %t.",
          problem, " ", 0, 0, errmes);
  }
}

}  // namespace

void VXCDT(char extp, char newtp, int& same, std::string& errmes) {
  const char* expected = type_name(extp);
  if (expected == nullptr) {
    fail_internal(kVxcdt, "E-Unexpected EXTP", errmes);
    return;
  }
  // EXTP was tested first, so two equal but unknown letters are still an internal error. NEWTP
  // needs its own test only when the letters differ. SAME is left as it was on both internal
  // errors.
  if (newtp == extp) {
    same = 1;
    return;
  }
  const char* found = type_name(newtp);
  if (found == nullptr) {
    fail_internal(kVxcdt, "E-Unexpected NEWTP", errmes);
    return;
  }
  same = 0;
  VXTO2(" \\nExpected %t data but found %t data on the file.", "\\x", expected, found, 0, 0,
        errmes);
  error_passed_on(kVxcdt, errmes);
}

void TXHMDF(int actun, Sizes7& flsz, int& nflsz, int chktyp, char& dattyp, std::string& dftopt,
            int& noinfo, int& ok, int& hdfnd, std::string& header, int& lnfnd,
            std::string& longnm, int chkcof, int& coffnd, std::string& cofnam,
            std::string& errmes) {
  if (actun == 0) {
    fail_internal(kTxhmdf, "E-Unexpected ACTUN", errmes);
    return;
  }
  if (chkcof != 0) {
    fail_internal(kTxhmdf, "E-Unexpected CHKCOF", errmes);
    return;
  }
  // The outputs get their neutral values before the parse, so a refused statement leaves sizes of
  // 1 and a count of 0. The parser clears NOINFO at the first word it meets.
  flsz.fill(1);
  nflsz = 0;
  noinfo = 1;
  ok = 1;
  store_text(header, "");
  store_text(longnm, "");
  hdfnd = 0;
  lnfnd = 0;
  coffnd = 0;
  if (chktyp == 0) dattyp = ' ';
  Parser parser(actun, chktyp, dattyp, errmes);
  const Step step = parser.run(dftopt, noinfo, hdfnd, header, lnfnd, longnm, coffnd, cofnam);
  // OK is still 1 on this path, so a caller must test ERRMES before it looks at OK or NOINFO.
  if (step == Step::kFailed) {
    PERET(kTxhmdf);
    return;
  }
  if (step == Step::kDone) {
    flsz = parser.st.sizes;
    nflsz = parser.st.nsizes;
    return;
  }
  // The quiet failures have shown their own message; only a refusal needs the help block. The line
  // being read is shown for both.
  if (step == Step::kRefused) print_help(dattyp, parser.problem(), errmes);
  if (!is_error(errmes)) VXTO1("Line: %t \\n", parser.line(), 0, errmes);
  if (error_passed_on(kTxhmdf, errmes)) return;
  ok = 0;
  noinfo = 0;  // a statement was there, though refused
  if (chktyp == 0) dattyp = 'x';
  store_text(dftopt, "xxx");
  // Stands last so that the outputs are already marked as refused when the caller gets control
  // back.
  recovery_or_refusal(kTxhmdf, errmes);
}
