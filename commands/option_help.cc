// The basic options' help pages and the two page helpers (heading, pager).
#include "commands/option_help.h"

#include <array>
#include <string_view>

#include "run/dialogue/answer_words.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxbhop = "VXBHOP";
// The trailing blank brings the five letters up to six characters, the length of the other routine
// names in the trace lines.
constexpr const char* kVxhop = "VXHOP ";
constexpr const char* kVxibop = "VXIBOP";

// A text line of a page stands behind 11 blanks; a line that names the
// manual section behind 17. An empty entry is an empty line.
constexpr std::string_view kSectionMark = "@";

struct HelpPage {
  std::string_view code;  // upper case, as shown
  std::string_view heading;
  // Must be the number of text entries to show, blank ones included, plus 3. BAT has 12 entries
  // and so 15 lines; a lower count would cut the end of the page, a higher one would add blank
  // lines.
  int line_count;  // the heading's three lines and the text lines
  std::array<std::string_view, 21> text;
};

constexpr std::string_view kFurther = "Further details are given in VANTREX Document";

// The order here is the order in which the pages are shown when all are asked for. A page added
// here also needs its code in the list at the end of VXIBOP, or VXHOP will report that it has no
// help.
const std::array<HelpPage, 6> kPages = {{
    {"BAT",
     "Run in batch",
     15,
     {"If you are running in any mode where it is not possible to",
      "make corrections to invalid input, choose option BAT.", "",
      "After encountering invalid input, the program will give an",
      "error message and then stop.", "",
      "If you select option STI, SIF or ASI then BAT is selected", "as well.", "", kFurther,
      "@VXD-1 Section 4.3.", ""}},
    {"BPR",
     "Brief Prompts",
     11,
     {"With option BPR, the amount of screen output is reduced in",
      "some places within the program.",
      "For example, this affects prompts where sets of variables",
      "are being chosen. If you are familiar with this program",
      "and do not need full prompts, select option BPR.", "", kFurther, "@VXD-1 Section 4.4."}},
    {"LOG",
     "Output to a log file",
     18,
     {"If you choose the option LOG, you will be asked",
      "the name of the LOG file to be created.", "",
      "The program will record in the  LOG file all output", "to the screen.", "",
      "If you are running the program interactively, output will",
      "go to both the log file and the screen.", "",
      "If you are running the program from a Stored-input file,",
      "you can choose whether or not there is screen output as", "well as to the log file.", "",
      kFurther, "@VXD-1 Section 4.3.3."}},
    {"STI",
     "Take inputs from a Stored-input file",
     14,
     {"The program takes all its inputs from a Stored-input",
      "file. This is a text file containing input responses in",
      "just the order and format that they would be given if the",
      "program was running interactively.", "",
      "The program will run to completion (provided the data",
      "on the file are correct) and only returns control to the",
      "terminal once it has finished running.", "", kFurther, "@VXD-1 Section 4.3."}},
    {"SIF",
     "Store inputs on a file",
     15,
     {"The program stores all your terminal inputs on a text file",
      "called a Stored-input file. You will be asked for the name",
      "of this newly created file.", "",
      "To rerun the program with the same inputs, choose option STI.",
      "You can also edit the file before using it to change some", "of your inputs.",
      "Adding comments (starting with !) after your responses",
      "helps you read and edit the Stored-input file later.", "", kFurther,
      "@VXD-1 Section 4.3."}},
    {"ASI",
     "Add to a Stored-Input file",
     17,
     {"A Stored-input file is a text file containing input",
      "responses normally given to a program from the terminal.", "",
      "If you choose ASI and give the name of an incomplete",
      "Stored-input file,the program takes its inputs from this",
      "file. When the program comes to  the end of this file, it",
      "transfers control to you so you can continue running the",
      "program interactively.", "",
      "Your responses will be added to the end of the Stored-input",
      "file to create a complete new file.", "", kFurther, "@VXD-1 Section 4.3."}},
}};

// Gives one page line, blank-padded to the page width. "@VXD-1 Section 4.3." loses its mark and
// stands behind 17 blanks.
std::string page_line(std::string_view text) {
  if (text.empty()) return std::string(kHelpPageWidth, ' ');
  if (text.substr(0, 1) == kSectionMark) {
    return pad_text(std::string(17, ' ') + std::string(text.substr(1)), kHelpPageWidth);
  }
  return pad_text(std::string(11, ' ') + std::string(text), kHelpPageWidth);
}

}  // namespace

void VXHOP(const std::string& request, int n, std::string& code, std::string& errmes) {
  int basic = 0;
  int all = 0;
  // VXIBOP may read a new answer into its request, so it works on a copy and the caller's request
  // stays as it was.
  std::string asked = request;
  VXIBOP(asked, n, code, basic, all, errmes);
  if (error_passed_on(kVxhop, errmes)) return;
  // An unknown code is answered with a message, not an error, so the menu can go on. After "?" the
  // code is blank and BASIC is 0, but ALL is 1, which leads to the pages.
  if (basic == 0 && all == 0) {
    VXTO1(" Either '%t' is not an option or no help is available yet.", code, 0, errmes);
  } else {
    VXBHOP(code, all, errmes);
  }
  if (is_error(errmes)) PERET(kVxhop);
}

// ALL is set here but not cleared, so the caller has to pass it in as 0, as VXHOP does. BASIC is
// settled here in either case.
void VXIBOP(std::string& request, int n, std::string& code, int& basic, int& all,
            std::string& errmes) {
  int found = 0;
  int first = 0;
  int last = 0;
  // Asks again until the request holds a word, so what follows can rely on the positions of a word
  // that was found.
  for (;;) {
    VXGNWL(request, 1, found, first, last, errmes);
    if (error_passed_on(kVxibop, errmes)) return;
    if (found != 0) break;
    VXTO("Please enter help option", errmes);
    if (!is_error(errmes)) VXINCS(request, errmes);
    if (error_passed_on(kVxibop, errmes)) return;
  }
  // The positions count from 1 and include both ends: first 3 and last 5 give substr(2, 3), three
  // characters.
  std::string word = request.substr(first - 1, last - first + 1);
  if (word == "?") {
    all = 1;
    store_text(code, "");
  } else {
    // A longer word is cut, not refused: with N = 3, "login" is looked up as "log".
    if (static_cast<int>(word.size()) > n) word.resize(n);
    store_text(code, word);
  }
  basic = 0;
  for (std::string_view known : {"bat", "bpr", "log", "sti", "sif", "asi"}) {
    if (is_word(code, known)) basic = 1;
  }
}

void VXBHOP(const std::string& code, int all, std::string& errmes) {
  // One buffer serves all pages. A shorter page leaves lines of the page before it below its own
  // end, for example STI (14 lines) after LOG (18), so the line count must go to VXTOAC with the
  // buffer.
  std::vector<std::string> page(kHelpPageLines, std::string(kHelpPageWidth, ' '));
  for (const HelpPage& help : kPages) {
    if (all == 0 && !is_word(code, lower_case(help.code))) continue;
    VXBHM(std::string(help.code), std::string(help.heading), kHelpPageWidth, page, errmes);
    if (error_passed_on(kVxbhop, errmes)) return;
    const int count = help.line_count;
    for (int k = 4; k <= count; ++k) page[k - 1] = page_line(help.text[k - 4]);
    VXTOAC('t', 0, kHelpPageLines, page, 1, count, errmes);
    if (error_passed_on(kVxbhop, errmes)) return;
    if (all == 0) break;
    // No pager after the last page, as there is nothing left to continue to.
    if (&help == &kPages.back()) break;
    int stop = 0;
    VXBBM(stop, errmes);
    if (error_passed_on(kVxbhop, errmes)) return;
    if (stop == 1) break;
  }
  // Also reached when the reader stops at the pager, so the end line closes a shortened run of
  // pages too.
  VXTO("\\n End of help - Returned to main menu\\n", errmes);
  if (is_error(errmes)) PERET(kVxbhop);
}

// PAGE must already hold at least three lines, since they are assigned in place.
void VXBHM(const std::string& code, const std::string& heading, int w,
           std::vector<std::string>& page, std::string& /*errmes*/) {
  const std::string c(trim_right(code));
  const std::string h(trim_right(heading));
  page[0] = std::string(w, ' ');
  std::string rule = " " + std::string(w > 2 ? w - 2 : 0, '=') + " ";
  rule.resize(w, ' ');
  const std::string text = " " + c + "  " + h + " ";
  // The text is four characters longer than code and heading together. At most 59 of these in a
  // width of 79 give 63, which from column 16 end at column 78, the last "=" of the rule, so the
  // line keeps its length. LOG with its heading has 23 and takes columns 16 to 42.
  const bool narrow = static_cast<int>(c.size() + h.size()) < w - 19;
  const int from = narrow ? 16 : 6;
  if (narrow) {
    rule.replace(from - 1, text.size(), text);
  } else {
    // From column 6 the rest of the line is the text, blank-padded; a text
    // that would run past the line is cut at its end.
    rule.replace(from - 1, std::string::npos, pad_text(text, w - from + 1));
  }
  page[1] = rule;
  page[2] = std::string(w, ' ');
}

// After the first failed write the later steps are skipped, and the one test at the end deals with
// the error. STOP is then left as the caller set it.
void VXBBM(int& stop, std::string& errmes) {
  VXTO(" ", errmes);
  if (!is_error(errmes)) {
    VXTO1(" ======================================%s", std::string(39, '='), 0, errmes);
  }
  if (!is_error(errmes)) VXTO(" ", errmes);
  if (!is_error(errmes)) VXTO(" Enter <Carriage Return> to continue HELP information, or", errmes);
  if (!is_error(errmes)) VXTO(" any other key to stop HELP information.", errmes);
  std::string answer(1, ' ');
  if (!is_error(errmes)) VXINCS(answer, errmes);
  if (error_passed_on("VXBBM ", errmes)) return;
  stop = is_blank(answer) ? 0 : 1;
}
