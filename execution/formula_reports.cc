// MQIER and MREDZ. The formula error codes, their messages and error texts
// are one table; so are the kinds of computation with their phrases.
#include "execution/formula_reports.h"

#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqier = "MQIER";

// One row per code: the message is printed and the last text becomes the run's error text. The
// detail must be set exactly when the message contains %s, because it selects the printing call in
// MQIER.
struct FormulaError {
  int code;
  const char* message;
  const char* detail;  // the text for %s in the message, or nullptr
  const char* text;
};

// Codes 21 to 23 are the integer twins of 11 to 13 and read the same.
constexpr FormulaError kFormulaErrors[] = {
    {1, "\\n \\%\\% Error writing to disk.  Is the disk full?\\n", nullptr, "E-Write error"},
    {2, "\\n \\%\\% Division by zero (when this is not allowed).", nullptr, "E-Division by zero"},
    {3, "\\n \\%\\% Division of zero by zero when this is not allowed.", nullptr,
     "E-Unexpected division of zero by zero"},
    {4, "\\n \\%\\% Division of a nonzero by zero when this is not allowed.", nullptr,
     "E-Unexpected division of nonzero by zero"},
    {11, "\\n \\%\\% Zero raised to the power zero.", nullptr, "E-Zero raised to power zero"},
    {21, "\\n \\%\\% Zero raised to the power zero.", nullptr, "E-Zero raised to power zero"},
    {12, "\\n \\%\\% Zero raised to a negative power.", nullptr, "E-Zero raised to negative power"},
    {22, "\\n \\%\\% Zero raised to a negative power.", nullptr, "E-Zero raised to negative power"},
    {13, "\\n \\%\\% Negative number raised to the power zero.", nullptr,
     "E-Negative number raised to power zero"},
    {23, "\\n \\%\\% Negative number raised to the power zero.", nullptr,
     "E-Negative number raised to power zero"},
    {14, "\\n \\%\\% Negative number raised to %s.", "non-integer power",
     "E-Negative raised to non-integer power"},
    {24, "\\n \\%\\% Integer raised to negative power %s.", "in an integer expression",
     "E-integer raised to negative power in int expression"},
    {31, "\\n \\%\\% Attempt to take square root %s.", "of a negative number",
     "E-square root of a negative number"},
    {32, "\\n \\%\\% Attempt to take log %s.", "of zero or of a negative number",
     "E-log of zero or of a negative number"},
};

struct ComputationKind {
  const char* kind;
  const char* phrase;  // nullptr: no line naming the computation
};

constexpr ComputationKind kKinds[] = {
    {"fm", "a formula"}, {"eq", "a submatrix"}, {"bs", "a backsolve"},
    {"ud", "an update"}, {"  ", nullptr},
};

// Returns the row whose kind matches, or nullptr when none does. The row without a phrase is
// matched by a blank test, not by comparing its text.
const ComputationKind* find_kind(const std::string& kind) {
  for (const ComputationKind& k : kKinds) {
    if (k.phrase == nullptr ? is_blank(kind) : trimmed(kind) == k.kind) return &k;
  }
  return nullptr;
}

// Rows are searched by value, so they need not stand in code order; nullptr marks a code outside
// the table.
const FormulaError* find_code(int code) {
  for (const FormulaError& e : kFormulaErrors) {
    if (e.code == code) return &e;
  }
  return nullptr;
}

}  // namespace

// Both lookups come before printing, so an unknown kind or code gives only an internal error. Kind
// 'fm' with code 14 prints the message ending in 'non-integer power', then the line for 'a
// formula', and leaves 'E-Negative raised to non-integer power' in ERRMES.
void MQIER(const std::string& kind, int code, std::string& ERRMES) {
  const ComputationKind* computation = find_kind(kind);
  if (computation == nullptr) {
    fail_internal(kMqier, "E-Unexpected IGTYPE", ERRMES);
    return;
  }
  const FormulaError* error = find_code(code);
  if (error == nullptr) {
    fail_internal(kMqier, "E-Unexpected IER", ERRMES);
    return;
  }
  if (error->detail == nullptr) {
    VXTO(error->message, ERRMES);
  } else {
    VXTO1(error->message, error->detail, 0, ERRMES);
  }
  // A failure while printing keeps its own error text; the formula's text is not put over it.
  if (is_error(ERRMES)) {
    // The disk message of code 1 hands the formatter's text back untraced.
    if (code != 1) PERET(kMqier);
    return;
  }
  if (computation->phrase != nullptr && code != 1) {
    VXTO1("   (This occurred while doing %s.)\\n", computation->phrase, 0, ERRMES);
    if (error_passed_on(kMqier, ERRMES)) return;
  }
  // A report that prints without trouble still ends with ERRMES set, which is how the formula
  // error reaches the caller.
  set_error(ERRMES, error->text);
}

// Runs both pairs of count and value through one table and one print call, zero by zero first.
// Unlike MQIER it sets no error of its own; only a failed print ends it early.
void MREDZ(int zero_by_zero_count, float zero_by_zero_value, int nonzero_by_zero_count,
           float nonzero_by_zero_value, std::string& ERRMES) {
  struct Report {
    int count;
    float value;
    const char* count_line;
    const char* value_line;
  };
  const Report reports[] = {
      {zero_by_zero_count, zero_by_zero_value,
       "  ( Number of ZERO DIVIDED BY ZERO operations was %i. )",
       "   ( Default value used was %r. )"},
      {nonzero_by_zero_count, nonzero_by_zero_value,
       "  < Number of NONZERO DIVIDED BY ZERO operations was %i. >",
       "   < Default value used was %r. >"},
  };
  for (const Report& r : reports) {
    // A pair with no divisions prints nothing: counts 0 and 3 give only the nonzero-by-zero lines.
    if (r.count <= 0) continue;
    VXTOG('t', 0, r.count_line, r.value_line, "\\x", " ", " ", " ", r.count, 0, r.value, 0.0f,
          ERRMES);
    // A failed print ends the report, so the second pair is not tried after a failure in the
    // first.
    if (error_passed_on("MREDZ", ERRMES)) return;
  }
}
