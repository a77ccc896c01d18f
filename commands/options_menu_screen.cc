// The table of the start-up options menu and the drawing of its screen:
// the basic options at the top, fourteen rows of two options each, and the
// lines that explain how to select.
#include <string>

#include "commands/options_menu.h"
#include "commands/options_menu_table.h"
#include "commands/basic_options.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

using A = MenuAction;
using R = RunOptions;
using S = OptionsMenuStates;

// Width of a left half after its marker: the code field and the text.
constexpr std::size_t kLeftHalf = 26;

// Tells whether a half gets its arrow. Four actions have a rule of their own; the rest go by the
// member pointer in their table row.
bool in_effect(const MenuOption& option, const RunOptions& options,
               const OptionsMenuStates& states) {
  switch (option.action) {
    case A::kEaa:
      // EAACH is a character, and anything other than 'y' leaves the arrow off.
      return options.EAACH == 'y';
    case A::kRqf:
      return options.RQFIG != 0;
    case A::kCheck:
      // CRN, CRW and CRF have no place on the screen, so the arrow at CR stands for whichever of
      // them is in effect.
      return states.cr_choice == 1;
    case A::kDto:
      return false;
    default:
      // The value in on matters because some flags run against their option. NIR is in effect when
      // ITREF is 0 and IZ1 when KEEPZ1 is 0, while KZ2 needs KEEPZ2 at 1.
      if (option.flag != nullptr) return options.*option.flag == option.on;
      // A menu state is compared with 1 and not with on, which is 0 in those rows. Rows with
      // neither pointer come out as not in effect.
      return option.state != nullptr && states.*option.state == 1;
  }
}

// Marker, code field and text of one half; a DTO half has no marker.
std::string half(const MenuOption& option, const RunOptions& options,
                 const OptionsMenuStates& states) {
  const std::string marker = in_effect(option, options, states) ? "-->" : "   ";
  // Padding to three keeps the texts in line for the two-letter code CR.
  std::string code = pad_text(upper_case(option.code), 3);
  std::string field = std::string(static_cast<std::size_t>(option.lead), ' ') + code + " ";
  if (option.action == A::kDto) return "   " + field + std::string(option.text);
  return marker + field + std::string(option.text);
}

// The right halves of rows 11 and 12, which hold no option.
std::string right_note(int row) {
  // Rows 11 and 12 form an underlined heading for the DTO option, which stands below them in row
  // 13. The rule has 20 dashes, as many as the heading has characters.
  if (row == 11) return std::string(11, ' ') + "Extra Options Screen";
  if (row == 12) return std::string(11, ' ') + std::string(20, '-');
  return "";
}

}  // namespace

// The place on the screen comes from the row number and the side, not from the order here. Row 0
// keeps a code off the screen, as for NSC, CRN and DEB. Two options must not share a row and side,
// since the later one would replace the earlier. A row fills in a flag of RunOptions or a state of
// the menu, or neither, but not both.
const std::array<MenuOption, 29> kMenuOptions = {{
    {"cmf", 1, true, 1, "Take inputs from a Command file", A::kCmf, &R::CMFUSE, nullptr, 1, "",
     "Not taking inputs from a Command file", ""},
    {"eaa", 2, false, 1, "Echo all activity", A::kEaa, nullptr, nullptr, 0, "Echoing all activity",
     "Not echoing all activity", ""},
    {"iz1", 5, true, 1, "Ignore zero coefficients in step 1", A::kFlag, &R::KEEPZ1, nullptr, 0,
     "Ignoring zero coefficients in step 1", "Not ignoring zero coefficients in step 1", ""},
    {"kz2", 6, true, 1, "Keep zero coefficients in steps 2,3 etc", A::kFlag, &R::KEEPZ2, nullptr, 1,
     "Keeping zero coefficients in steps 2,3 etc", "Not keeping zero coefficients in steps 2,3 etc",
     ""},
    {"cpu", 3, false, 1, "Report CPU times", A::kFlag, &R::CPUREP, nullptr, 1,
     "Reporting CPU times", "Not reporting CPU times", ""},
    {"svx", 2, true, 3, "Select variables on XAC file (later)", A::kFlag, &R::SVXSEL, nullptr, 1,
     "Selecting variables on SLX file (later)", "Not selecting variables on SLX file", ""},
    {"neq", 7, false, 1, "Do no equations", A::kFlag, &R::NOEQ, nullptr, 1, "Not doing equations",
     "Doing equations", ""},
    {"nds", 8, false, 1, "Do no displays", A::kFlag, &R::NODISP, nullptr, 1, "Not doing displays",
     "Doing displays", ""},
    {"nwr", 9, false, 1, "Do no writes", A::kFlag, &R::NOWRIT, nullptr, 1, "Not doing writes",
     "Doing writes", ""},
    {"nud", 11, false, 1, "Do no final updates", A::kFlag, &R::NOUPD, nullptr, 1,
     "Not doing updates", "Doing updates", ""},
    {"nsm", 12, false, 1, "Don't do simulation", A::kFlag, &R::NOSIM, nullptr, 1,
     "Not doing simulation", "Doing simulation", ""},
    {"rqf", 3, true, 3, "Required figures agreement (extrap)", A::kRqf, nullptr, nullptr, 0,
     "Default figures of accuracy changed", "Not changing default figures of accuracy", ""},
    {"nir", 4, true, 1, "Don't do solution iterative refinement", A::kFlag, &R::ITREF, nullptr, 0,
     "Not doing iterative refinement", "Doing iterative refinement", ""},
    {"nrp", 4, false, 1, "Don't reuse pivots", A::kFlag, &R::REUSPV, nullptr, 0,
     "Not reusing pivots", "Reusing pivots", ""},
    {"nwe", 7, true, 1, "Don't warn how well equations solved", A::kState, nullptr, &S::nwe, 0,
     "Warnings will not be given re how well equations are solved",
     "Warnings will be given re how well equations are solved", ""},
    {"ssi", 8, true, 1, "Several subintervals; extrap after each", A::kSsi, nullptr, &S::ssi, 0,
     "More than one subinterval", "Only one subinterval", ""},
    {"nax", 1, false, 3, "Name AXS/T files", A::kNax, nullptr, &S::nax, 0,
     "Names for AXS/T files changed", "Reverting to original names for AXS/T files", ""},
    {"nsc", 0, false, 1, "", A::kGone, nullptr, nullptr, 0, "", "", ""},
    {"nse", 0, false, 1, "", A::kGone, nullptr, nullptr, 0, "", "", ""},
    {"m28", 9, true, 1, "Use MA28 routines (rather than MA48)", A::kState, nullptr, &S::m28, 0,
     "Will use MA28 routines to solve equations", "Will use MA48 routines to solve equations", ""},
    {"nwt", 13, false, 1, "Use Newton's method", A::kFlag, &R::NEWTON, nullptr, 1,
     "Will use Newton's method to solve equations",
     "Will not use Newton's method to solve equations", ""},
    {"nas", 10, false, 1, "Do no assertions", A::kFlag, &R::NOASRT, nullptr, 1,
     "Not checking assertions", "Will check assertions", ""},
    {"sui", 10, true, 1, "Save updated formula(initial) data", A::kFlag, &R::SAVUPI, nullptr, 1,
     "Saving updated values of data initialised via formula(initial)s",
     "Not saving updated values of data initialised via formula(initial)s", ""},
    {"cr", 14, false, 1, "Check-on-read options", A::kCheck, nullptr, nullptr, 0, "", "", ""},
    {"crn", 0, false, 1, "", A::kLevels, nullptr, nullptr, 0, "Check-on-read turned off",
     "Check-on-read reverts to the default checks", "nnnn"},
    {"crw", 0, false, 1, "", A::kLevels, nullptr, nullptr, 0,
     "Check-on-read discrepancies generate warnings", "Check-on-read reverts to the default checks",
     "wwwn"},
    {"crf", 0, false, 1, "", A::kLevels, nullptr, nullptr, 0,
     "Check-on-read discrepancies are fatal", "Check-on-read reverts to the default checks",
     "fffn"},
    {"deb", 0, false, 1, "", A::kDebug, nullptr, nullptr, 0, "Debug options selected", "", ""},
    {"dto", 13, true, 0, "Display, Terminal/Text write Options", A::kDto, nullptr, nullptr, 0, "",
     "", ""},
}};

// Options and states are only read, so the screen can be drawn again at any time and shows the
// values of that moment. The basic options' routine draws the top and the bottom, and the 14 rows
// go in between.
void MQDOP(const std::string& caller, const RunOptions& options, const OptionsMenuStates& states,
           std::string& errmes) {
  const bool merix = is_word(caller, "mq");
  const std::string title = merix ? "MERIX-GENERATED PROGRAM" : "FENLOX";
  VXDBOP(title, "top", states.bat, states.bpr, states.sti, states.sif, states.log, errmes);
  // The error test runs before each row, the first included, so a failure in the top part prints
  // no rows.
  for (int row = 1; row <= 14 && !is_error(errmes); ++row) {
    // An empty left half must still be 29 characters wide, or the right half would slide left.
    // This happens in rows 5 and 6, and in row 1 when NAX is left out.
    std::string left = std::string(3 + kLeftHalf, ' ');
    std::string right = right_note(row);
    for (const MenuOption& option : kMenuOptions) {
      if (option.row != row) continue;
      // NAX belongs only to a MERIX-generated program.
      if (option.action == A::kNax && !merix) continue;
      if (option.right) {
        // An option on the right replaces the note set above, so rows 11 and 12 must stay free on
        // that side.
        right = half(option, options, states);
      } else {
        // The longest left half is the one for CR: 3 for the marker, 1 blank, 3 for the code, 1
        // blank and 21 of text fill the 29 characters exactly. A longer text needs a larger
        // kLeftHalf.
        left = pad_text(half(option, options, states), 3 + kLeftHalf);
      }
    }
    // The finished line is passed as the value for %t and not as the format. Two blanks, 29
    // characters and one blank come first, so the right half starts in column 33.
    VXTO1("%t", "  " + left + " " + right, 0, errmes);
  }
  if (!is_error(errmes)) {
    VXDBOP(title, "bot", states.bat, states.bpr, states.sti, states.sif, states.log, errmes);
  }
  // Errors from the top, the rows and the bottom all arrive here, so the trace line is added in
  // one place.
  error_passed_on("MQDOP", errmes);
}
