// The integer readers of the dialogue and of text data files.
#include "run/dialogue/integer_answers.h"

#include <algorithm>
#include <cstdint>

#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "run/units/unit_io.h"
#include "run/dialogue/answer_words.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxbet = "VXBET";
constexpr const char* kVxini2 = "VXINI2";
constexpr const char* kVxinia = "VXINIA";

// VXINI2 keeps a line in 510 characters and accepts content up to column 500.
constexpr int kIntegerLineBuffer = 510;
// The ten columns between this limit and the buffer's end are kept to notice a line that is too
// long: text found in columns 501 to 510 gets the line refused.
constexpr int kIntegerLineLimit = 500;

// Where a bad item was found and what is wrong with it.
struct BadItem {
  std::string message;
  // Columns count from 1 here and in the two fields below, so code that indexes the line subtracts
  // 1.
  int k = 0;      // the position marked with '?'
  int first = 0;  // the word's first and last positions
  int last = 0;
};

// The pieces of a line too long that its report shows: from column FIRST to
// column LAST, beginning and ending with whole letters.
std::string columns_shown(const std::string& line, std::size_t first, std::size_t last) {
  const std::size_t from = letter_cut(line, first - 1);
  // The end is never put before the start, so the unsigned length in the next statement cannot
  // wrap round.
  const std::size_t to = std::max(from, letter_cut(line, last));
  return line.substr(from, to - from);
}

// Style "ft": the integers of one unformatted record of IUNIT.
void read_integer_record(int iunit, std::span<int> values, int first, int n, int step,
                         int& doneok, std::string& errmes) {
  std::string bytes;
  int status = unit_read_record(iunit, bytes);
  // A record must hold four bytes for each integer, so n = 3 needs at least 12. A longer record is
  // accepted and its remaining bytes are ignored.
  if (status == kIoOk && bytes.size() < 4 * static_cast<std::size_t>(n)) status = kIoShortRecord;
  if (status != kIoOk) {
    VXTO1(status == kIoEnd ? "\\n  End of file reached unexpectedly while reading %s"
                           : "\\n  There was an error reading %s",
          "data from a text file.", 0, errmes);
    if (is_error(errmes)) PERET(kVxini2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    // A negative step works through unsigned wrap-round: with first = 5, step = -2 and i = 1 the
    // sum comes out as index 2, the third position.
    const std::size_t at = static_cast<std::size_t>(first - 1) + static_cast<std::size_t>(i) * step;
    values[at] = static_cast<int>(get_le32(bytes.data() + 4 * static_cast<std::size_t>(i)));
  }
  doneok = 1;
}

// One word of an integer answer: an integer or r*v. False with BAD filled when it is neither.
bool parse_item(const std::string& line, int s, int e, std::int64_t& repeat, int& value,
                BadItem& bad, std::string& errmes) {
  const std::string word = line.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s + 1));
  bad.first = s;
  bad.last = e;
  std::string value_part = word;
  int value_start = s;
  repeat = 1;
  const std::size_t star = word.find('*');
  if (star != std::string::npos) {
    // Column of the star in the line. For 3*7 in columns 5 to 7 it is 6, which makes the repeat
    // count 3 and starts the value in column 7.
    const int at = s + static_cast<int>(star);
    if (at == s) {
      bad.message = "Expecting a (positive) integer.";
      bad.k = s;
      return false;
    }
    if (at == e) {
      bad.message = "Expecting an integer.";
      bad.k = e;
      return false;
    }
    int flag = 0;
    int count = 0;
    VXCTIP(word.substr(0, star), flag, count, errmes);
    // False with ERRMES set means that the conversion itself failed; false with ERRMES clear means
    // a bad item. The caller tells the two apart by testing ERRMES first.
    if (is_error(errmes)) return false;
    if (flag == 0) {
      bad.message = "Expecting a (positive) integer.";
      bad.k = s;
      return false;
    }
    repeat = count;
    value_part = word.substr(star + 1);
    value_start = at + 1;
  }
  int flag = 0;
  VXCTAI(value_part, flag, value, errmes);
  if (is_error(errmes)) return false;
  if (flag == 0) {
    bad.message = "Expecting an integer.";
    // The mark goes under the value, not the repeat count: 2*x starting in column 5 is marked in
    // column 7.
    bad.k = value_start;
    return false;
  }
  return true;
}

// Reads one integer from the dialogue for ROUTINE; false (after its trace line) when that failed.
bool next_integer(const char* routine, int& answer, std::string& errmes) {
  // An error already pending skips the read and is traced below under the caller's name. VXINIM
  // and VXBET rely on this after VXREC and after their messages.
  if (!is_error(errmes)) VXINNT(answer, errmes);
  if (!is_error(errmes)) return true;
  PERET(routine);
  return false;
}

}  // namespace

// Shows the whole line with a mark under column AT for the terminal, or for a file line short
// enough; otherwise just the word from FIRST to LAST. Writes no trace line itself: a failure stays
// in ERRMES for the caller to pass on.
void show_bad_item(bool terminal, const std::string& line, int at, int first, int last,
                   const std::string& problem, std::string& errmes) {
  const int used = trimmed_length(line);
  if (terminal || (at < 79 && used < 80)) {
    const std::string shown = line.substr(0, static_cast<std::size_t>(used));
    show_marked_line(true, shown, static_cast<std::size_t>(std::max(at, 1) - 1), errmes);
  } else {
    // The word alone, with the '?' under its last character.
    const std::string word = line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    show_marked_line(false, word, word.empty() ? 0 : word.size() - 1, errmes);
  }
  if (!is_error(errmes)) VXTO1("%t", problem, 0, errmes);
}

void show_long_line(bool terminal, const std::string& kind, int limit, const std::string& line,
                    std::string& errmes) {
  if (!terminal) VXTO1("\\n (Reading %t data from a text file.)", kind, 0, errmes);
  if (!is_error(errmes)) {
    VXTO1(" \\%\\% Line is too long. Line length should not exceed %i.", " ", limit, errmes);
  }
  if (!is_error(errmes)) {
    VXTO1(" Positions 1 to 70 in this line are \\n '%s'", columns_shown(line, 1, 70), 0, errmes);
  }
  if (!is_error(errmes)) {
    // The second piece spans the limit, so the user sees both the last accepted columns and what
    // follows them.
    VXTO2(" Positions %i to %i in this line are \\n '%s'", "\\x", columns_shown(line, 460, 510),
          " ", 460, 510, errmes);
  }
}

// Checks the arguments, then reads one record (style ft) or as many lines as N integers take
// (style vx). Integers are stored as they are parsed, so a refused answer may leave some of them
// in VALUES. In recovery mode, bad data in a text file returns with DONEOK 0 and ERRMES clear, so
// callers must test both.
void VXINI2(int iunit, const std::string& style, int capacity, std::span<int> values, int first,
            int n, int step, int& doneok, std::string& errmes) {
  doneok = 0;
  const bool dialogue = iunit == 0;
  const bool style_vx = is_word(style, "vx");
  if (!style_vx && !is_word(style, "ft")) {
    fail_internal(kVxini2, "E-Unexpected STYLE", errmes);
    return;
  }
  if (dialogue && !style_vx) {
    fail_internal(kVxini2, "E-Bad terminal STYLE", errmes);
    return;
  }
  TSTLEI(1, first, "E 1 110", errmes);
  if (!is_error(errmes)) TSTLEI(0, n, "E 1 120", errmes);
  // The sum is formed in 64 bits and clamped, so a large FIRST and N cannot overflow before the
  // comparison.
  if (!is_error(errmes)) TSTLEI(clamp_to_int(std::int64_t{first} + n - 1), capacity, "E 1 130", errmes);
  if (!is_error(errmes) && n > 0) {
    // Every position written, the step included, must lie in the array.
    const std::int64_t last = first + std::int64_t{n - 1} * step;
    // An array shorter than the stated capacity lowers the bound for the last position to its real
    // size.
    const std::int64_t room = std::min<std::int64_t>(capacity, static_cast<std::int64_t>(values.size()));
    // With a negative step the last position is the lowest: first = 5, n = 3 and step = -2 write
    // positions 5, 3 and 1.
    TSTLEI(1, clamp_to_int(std::min<std::int64_t>(first, last)), "E 1 110", errmes);
    if (!is_error(errmes)) TSTLEI(clamp_to_int(last), clamp_to_int(room), "E 1 130", errmes);
  }
  if (is_error(errmes)) {
    PERETM(kVxini2, errmes);
    return;
  }
  int recovery = 0;
  VXREC(recovery, errmes);
  if (error_passed_on(kVxini2, errmes)) return;
  if (!style_vx) {
    read_integer_record(iunit, values, first, n, step, doneok, errmes);
    return;
  }
  for (;;) {  // one whole answer
    // Counts integers with repeats included, in 64 bits because a few large repeat counts can add
    // up to more than an int holds.
    std::int64_t seen = 0;
    std::string line(kIntegerLineBuffer, ' ');
    BadItem bad;
    bool refused = false;
    while (!refused) {
      // Tested before each read, so N = 0 succeeds without asking for a line, and an answer may be
      // spread over several lines.
      if (seen == n) {
        doneok = 1;
        return;
      }
      // The excess is noticed once the whole line has been scanned. No further line is read, hence
      // "at least" in the message.
      if (seen > n) {
        bad.message = "Expecting " + int_text(n) + " integers but found (at least) " +
                      std::to_string(seen) + ".";
        bad.k = bad.last;
        show_bad_item(dialogue, line, bad.k, bad.first, bad.last, bad.message, errmes);
        refused = true;
        break;
      }
      int got = 0;
      VXINC2(iunit, line, got, errmes);
      if (error_passed_on(kVxini2, errmes)) return;
      // No line and no error: a text file gave nothing more in recovery mode, and DONEOK stays 0.
      if (got == 0) return;
      // VXINC2 puts the first nonblank character beyond a file line's 510 columns into its last
      // columns, so this test also catches text that lies wholly past the buffer.
      if (!is_blank(std::string_view(line).substr(kIntegerLineLimit))) {
        show_long_line(dialogue, "integer", kIntegerLineLimit, line, errmes);
        refused = true;
        break;
      }
      bool item_before = false;
      int pos = 1;
      for (;;) {
        int found = 0;
        int s = 0;
        int e = 0;
        VXGNW2(line, pos, 1, ",", found, s, e, errmes);
        if (error_passed_on(kVxini2, errmes)) return;
        if (found == 0) break;
        pos = e + 1;
        bad.first = s;
        bad.last = e;
        // One comma after an integer is a separator. A second comma in a row, or one that opens a
        // line, goes to parse_item as a word: in 4,,5 the first is skipped and the second is
        // parsed.
        if (item_before && s == e && line[static_cast<std::size_t>(s - 1)] == ',') {
          item_before = false;
          continue;
        }
        std::int64_t repeat = 1;
        int value = 0;
        if (!parse_item(line, s, e, repeat, value, bad, errmes)) {
          if (error_passed_on(kVxini2, errmes)) return;
          show_bad_item(dialogue, line, bad.k, bad.first, bad.last, bad.message, errmes);
          refused = true;
          break;
        }
        // Caps what is written, not what is counted: with n = 3, the answer 2*5 2*6 stores 5, 5, 6
        // while SEEN reaches 4 and the answer is refused. Once SEEN has passed N the cap is
        // negative and nothing is written.
        const std::int64_t stored = std::min<std::int64_t>(n - seen, repeat);
        for (std::int64_t i = 1; i <= stored; ++i) {
          values[static_cast<std::size_t>(first - 1 + (seen + i - 1) * step)] = value;
        }
        seen += repeat;
        item_before = true;
      }
    }
    // Picks up a failure left by show_bad_item or show_long_line, before the refusal is handled.
    if (error_passed_on(kVxini2, errmes)) return;
    // A bad answer: refused in batch mode, for a text file handed back, else asked again.
    if (recovery == 0) {
      fail_traced(kVxini2, kNonRecoveryRefusal, errmes);
      return;
    }
    // Going round the loop again starts with SEEN at 0, so the user must retype the whole answer,
    // including lines already accepted.
    if (!dialogue) return;
    if (n == 1) {
      VXTO("\\n Please input the integer again.", errmes);
    } else {
      VXTO1("\\n Please input the %i integers again.", " ", n, errmes);
    }
    if (error_passed_on(kVxini2, errmes)) return;
  }
}

void VXINIA(int capacity, std::span<int> values, int first, int n, int step, std::string& errmes) {
  int doneok = 0;
  VXINI2(0, "vx", capacity, values, first, n, step, doneok, errmes);
  if (error_passed_on(kVxinia, errmes)) return;
  // For the dialogue, VXINI2 ends either with DONEOK 1 or with an error, so reaching this is an
  // internal fault.
  if (doneok == 0) {
    fail_internal(kVxinia, "E-DONEOK problem", errmes);
  }
}

void VXINNT(int& value, std::string& errmes) {
  // Read into a local so that VALUE keeps its old content when the read fails.
  int local = 0;
  VXINIA(1, std::span<int>(&local, 1), 1, 1, 1, errmes);
  if (error_passed_on("VXINNT", errmes)) return;
  value = local;
}

void VXINIM(int& value, int minimum, std::string& errmes) {
  int recovery = 0;
  VXREC(recovery, errmes);
  for (;;) {
    int answer = 0;
    if (!next_integer("VXINIM", answer, errmes)) return;
    if (minimum <= answer) {
      value = answer;
      return;
    }
    VXTO1("\\n Your response must be greater than or equal to %i.", " ", minimum, errmes);
    if (!is_error(errmes) && recovery == 0) {
      fail_traced("VXINIM", kNonRecoveryRefusal, errmes);
      return;
    }
    // If this or the message before it failed, the next turn of the loop reads nothing:
    // next_integer traces the error and ends the routine.
    if (!is_error(errmes)) VXTO(" Please enter your response again.", errmes);
  }
}

// Asks until the answer lies in the range, both ends included; MINIMUM may equal MAXIMUM. VALUE is
// set just on acceptance. In non-recovery mode the first answer out of range is an error: with
// limits 1 and 5, a 7 is reported as too large and ends the call.
void VXBET(int minimum, int maximum, int& value, std::string& errmes) {
  TSTLEI(minimum, maximum, "E 1 110", errmes);
  if (is_error(errmes)) {
    PERETM(kVxbet, errmes);
    return;
  }
  int recovery = 0;
  VXREC(recovery, errmes);
  for (;;) {
    int answer = 0;
    if (!next_integer("VXBET", answer, errmes)) return;
    if (answer < minimum) {
      VXTO2("\\n Your input %i is lower than expected.", "\\n  It must be at least %i.", " ", " ",
            answer, minimum, errmes);
    } else if (answer > maximum) {
      VXTO2("\\n Your input %i is larger than expected.", "\\n  It must not be more than %i.", " ",
            " ", answer, maximum, errmes);
    } else {
      value = answer;
      return;
    }
    if (!is_error(errmes) && recovery == 0) {
      fail_traced(kVxbet, "E-INVALID INPUT IN NON-RECOVERY MODE", errmes);
      return;
    }
    if (!is_error(errmes)) {
      VXTO2("\\n Please input the integer again.", "\\n  (It must be between %i and %i.)", " ", " ",
            minimum, maximum, errmes);
    }
  }
}
