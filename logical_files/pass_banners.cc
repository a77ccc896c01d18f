/*
 * Opens a pass by printing its banner, then settles the Newton choice, then selects "$del_Newton"
 * where that applies. MQNEWT runs these steps in that order and stops at the first error. Because
 * the banner comes first, it shows PASSES as it stood before ask_newton adds the corrections asked
 * for.
 */
#include "logical_files/pass_banners.h"

#include "run/text/conversions.h"
#include "run/dialogue/dialogue.h"
#include "run/text/error_trace.h"
#include "run/dialogue/integer_answers.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

const std::string kName = "MQNEWT";

// The first matching case wins, so a preliminary pass is announced as such even in a run that does
// not simulate. False means an error was passed on.
bool banner(const PassPosition& at, const NewtonSwitches& sw, int passes, std::string& ERRMES) {
  if (at.PRELIM == 1) {
    VXTO2("\\n --->  Beginning the preliminary %s", "pass (aimed at sets and subsets).", "", "",
          0, 0, ERRMES);
  } else if (at.extrapolating != 0 || at.solution > at.solutions) {
    // Extrapolation, or a solution number past the last, prints nothing and lets the pass go on.
    return true;
  } else if (sw.DOSIM == 0) {
    VXTO("\\n --->  Beginning the reads, formulas (etc).", ERRMES);
  } else if (at.subintervals == 1) {
    VXTOG('t', 0, "\\n --->  Beginning pass number %i", " of %i-pass calculation.", "\\x", "", "",
          "", at.pass, passes, 0.0f, 0.0f, ERRMES);
  } else {
    // VXPITC fills this buffer and sets the length; only that many characters go into the message,
    // which keeps the padding out.
    std::string digits(12, ' ');
    int length = 0;
    VXPITC(at.subinterval, digits, length, ERRMES);
    if (!is_error(ERRMES))
      VXTOG('t', 0, "\\n --->  Beginning pass number %i", " of %i-pass calculation, %s %t.",
            "\\x", "subinterval", digits.substr(0, static_cast<std::size_t>(length)), "",
            at.pass, passes, 0.0f, 0.0f, ERRMES);
  }
  return !error_passed_on(kName, ERRMES);
}

// The user's choice of shocks and the number of corrections that follow.
bool ask_newton(NewtonChoice& choice, int& passes, std::string& ERRMES) {
  VXTO2("\\n Do you want to", "\\n    give the usual shocks                        [u] or", "",
        "", 0, 0, ERRMES);
  if (!is_error(ERRMES)) VXTO("    add a Newton correction to the usual shocks  [c], or", ERRMES);
  if (!is_error(ERRMES)) ANSCK(choice.shock, "uc", ERRMES);
  if (!is_error(ERRMES))
    VXTO1("\\n How many (if any) %s", "subsequent Newton corrections do you want?", 0, ERRMES);
  // Stays 0 if the question is not reached. A negative answer counts as none; an answer of 2 with
  // PASSES at 1 gives two corrections and PASSES 3.
  int answer = 0;
  if (!is_error(ERRMES)) VXINNT(answer, ERRMES);
  if (error_passed_on(kName, ERRMES)) return false;
  choice.corrections = answer < 0 ? 0 : answer;
  passes += choice.corrections;
  return true;
}

}  // namespace

void MQNEWT(const PassPosition& at, const NewtonSwitches& sw, NewtonChoice& choice, int& passes,
            std::span<const std::string> variables, std::span<char> selections,
            std::string& ERRMES) {
  if (!banner(at, sw, passes, ERRMES)) return;
  choice.newton_pass = 1;
  choice.shock = ' ';
  if (sw.DOSIM == 1 && sw.NEWTON == 1 && !same_text(sw.method, "euler")) {
    VXTO1("\\n For Newton solution, you must select Euler's method.\\n %t",
          "  See ROD-3 section 7.5 for details.", 0, ERRMES);
    fail_after_print(kName, "E - Newton solution needs Euler method", ERRMES);
    return;
  }
  // Without a Newton simulation nothing is asked: the usual shocks are given, no corrections
  // follow, and newton_pass keeps the 1 set above.
  if (sw.NEWTON == 0 || at.PRELIM == 1 || sw.DOSIM == 0) {
    choice.corrections = 0;
    choice.shock = 'u';
  } else {
    // These passes take no correction and ask nothing: with 3 solutions, solution 4 gets shock 'n'
    // and PASSES is left alone.
    if (at.solutions < at.solution || at.extrapolating != 0 || sw.DOEQ == 0) {
      choice.newton_pass = 0;
      choice.corrections = 0;
    }
    if (choice.newton_pass == 0) {
      choice.shock = 'n';
    } else if (!ask_newton(choice, passes, ERRMES)) {
      return;
    }
  }
  if (sw.DOSIM != 0 || sw.NEWEQF != 0 || variables.empty()) return;
  int found = 0;
  int position = 0;
  const int count = static_cast<int>(variables.size());
  GICFD("$del_Newton", count, variables, 1, count, found, position, ERRMES);
  if (error_passed_on(kName, ERRMES) || found == 0) return;
  // The position counts from 1: position 3 sets selections[2] to 'y' and overwrites every other
  // entry with 'n'. When the name is not found, the selections stay as they were.
  for (std::size_t p = 0; p < selections.size(); ++p)
    selections[p] = static_cast<int>(p) + 1 == position ? 'y' : 'n';
}
