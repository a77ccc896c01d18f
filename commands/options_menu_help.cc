// The help entries of the start-up options menu, one table: the codes that
// select an entry, its heading and its lines as they are printed (the
// heading lines come from the page heading of the basic options' help).
#include "commands/options_menu_help.h"

#include <array>
#include <string_view>
#include <vector>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "commands/option_help.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMqhop = "MQHOP";

// One entry serves three functions: selects() matches a request against codes, offered() looks at
// heading_code, and show_entry() prints the heading code, the title and the lines. The views own
// no text. They point at string literals, which last as long as the program, so an entry built
// from a temporary string would be left dangling. Because requests are matched against codes
// alone, heading_code can be a label such as N** that nobody has to type.
struct HelpEntry {
  // Exactly one blank must stand between two codes and none in front, because selects() moves on
  // four characters at a time. In "iz1 kz2" the codes start at 0 and 4; with a second blank
  // between them the step would land on " kz" and kz2 would no longer be found.
  std::string_view codes;  // lower-case codes that select the entry, blank-separated
  std::string_view heading_code;
  std::string_view title;
  std::vector<std::string_view> lines;  // as printed, indentation included
};

const std::array<HelpEntry, 16> kEntries = {{
    {"eaa", "EAA", "Echo all activity",
     {"           \"Echoing activity\" means reporting all reads, formulas, sets,",
      "            subsets, displays, writes, backsolves and updates as they are",
      "            calculated, and reporting how many nonzeros are in each submatrix.",
      "",
      "           If you are carrying out a simulation, the default is to echo",
      "            activity only during the first step. In this case,",
      "            selecting EAA (or putting \"eaa = yes ;\" in your Command file)",
      "            means that activity will be echoed during all steps",
      "            of a multi-step calculation.",
      "",
      "           If you are not carrying out a simulation, the default is to echo",
      "            all activity. In this case, de-selecting EAA by entering \"-eaa\"",
      "            (or putting \"eaa = no ;\" in your Command file)",
      "            means that no activity echoing is done.",
      ""}},
    {"cpu", "CPU", "Report CPU times",
     {"           Option CPU reports CPU processing times  to the screen and",
      "           your Log file if you have one.",
      "",
      "           The times given are the actual processing time - not",
      "           the elapsed time - for each stage of the simulation.",
      "",
      "           Note that this option only produces valid reports under",
      "           some operating systems (such as VAX/VMS) but not others.",
      ""}},
    {"nax", "NAX", "Name AXS/T files",
     {"           When the MERIX-generated program is written by MERIX",
      "           the Auxiliary Statement and Table files are created.",
      "",
      "           To run the program, these files are assumed to have the",
      "           same name as the program (usually with suffices",
      "           .AXS and .AXT respectively.)",
      "           The program expects to find these files in the same",
      "           directory that you are in at present.",
      "",
      "           Choose option NAX if you want to specify a different",
      "           pathname or different filenames for the Auxiliary files.",
      "",
      "           See also Section 3.3 of VANTREX document ROD-3."}},
    {"cmf", "CMF", "Input from a VANTREX command file",
     {"           MERIX-Generated programs can be run using a VANTREX",
      "           Command file. This is a text file containing a sequence",
      "           of brief commands to give input details such as method,",
      "           number of steps, filenames, closure and shocks.",
      "",
      "           The syntax is very simple and commands are largely",
      "           order-independent.",
      "           This avoids a large amount of user input and Command",
      "           files are simple to prepare and edit.",
      "",
      "           After selecting CMF and giving the name of the Command",
      "           file, the program runs without further input (except for reads",
      "           from files or the terminal).",
      "           See also Section 2.8.1 of VANTREX Document VXD-1 and",
      "           Chapter 2 of ROD-3 for further details."}},
    {"neq nds nwr nud nas nsm", "N**", "Do no eq,displays,writes,assertions,updates,simulations",
     {"           Options NEQ, NDS, NWR, NAS, NUD, and NSM allow",
      "           you to omit the specified action.",
      "",
      "           For the NUD option, updates occur at intermediate steps",
      "           but the final update of the data file does not occur.",
      "",
      "           For NEQ, no equations are calculated so no simulation",
      "           can be carried out.",
      "",
      "           See VANTREX Documents ROD-3 Section  6.1.",
      ""}},
    {"nir", "NIR", "Don't do solution iterative refinement",
     {"           The default for MERIX-Generated programs is to carry",
      "           out iterative refinement of the solution.",
      "           In general, iterative refinement provides a correction to",
      "           to the solution of the equations which improves the",
      "           accuracy for little extra time and memory.",
      "",
      "           You have the option of turning OFF iterative refinement",
      "           by choosing NIR, if the time taken is excessive.",
      "",
      "           See also VANTREX Document ROD-3 Section 12.1.",
      ""}},
    {"nrp", "NRP", "Don't reuse pivots",
     {"           The default for MERIX-Generated programs is to save the",
      "           pivots used to calculate the LU decomposition in the first",
      "           step of a multi-step solution and reuse them for later",
      "           steps.",
      "",
      "           Often this increases the solution speed but does not work",
      "           for all models.",
      "",
      "           You have the option of turning OFF reuse of pivots",
      "           by choosing NRP.",
      "",
      "           See also VANTREX Document ROD-3 Section 12.3.",
      ""}},
    {"iz1 kz2", "IZ1 and KZ2", "Zero coefficients options",
     {"           Zero coefficients in this context are coefficients",
      "           (that is entries in the Equations matrix C) which",
      "           are calculated to be zero from the current base data,",
      "           but may conceivably be nonzero for some other base data.",
      "           See VANTREX Document ROD-3  Section 12.5 for a precise",
      "           definition and an example of zero coefficients.",
      "",
      "           The default is not to store on the Equations file in step 1",
      "           of the multi-step solution, zero coefficients.",
      "",
      "           Retaining zero coefficients at the first step helps",
      "           the reuse of pivots to be successful.",
      "",
      "           So if you are using more than one or two steps, it may be",
      "           more efficient to choose -IZ1, to keep zero coefficients,",
      "           that is, to save them at step 1 to speed up later steps."}},
    {"rqf", "RQF", "Required figures agreement (extrap)",
     {"           An XAC file or Extrapolation Accuracy file contains",
      "           information which makes it easy to assess how accurate",
      "           your solution is.",
      "",
      "           The number of figures of accuracy is reported for each",
      "           component of each endogenous variable of the solution,",
      "           and for backsolved variables.",
      "",
      "           Option RQF allows you to set the number of figures of",
      "           agreement which you require. This is used to determine",
      "           which results are annotated with the comments ERA and XRA.",
      "",
      "           See also VANTREX Document ROD-3 Section 7.2.3.",
      ""}},
    {"svx", "SVX", "Select variables on XAC file (later)",
     {"           An XAC file or Extrapolation Accuracy file contains",
      "           information which makes it easy to assess how accurate your",
      "           solution is.",
      "           For each component of each endogenous variable, the number",
      "           of figures of accuracy which you can be sure of is",
      "           reported.",
      "",
      "           The default is to report this information for ALL endogenous",
      "           variables plus backsolved variables.",
      "",
      "           Option SVX allows you  to select the variables for which this",
      "           information is given.",
      "",
      "           See also VANTREX Document ROD-3 Section 7.2.3.2 and 14.2.",
      ""}},
    {"nwe", "NWE", "Dont't warn how well equations solved",
     {"           Normally warnings are given to indicate if one or",
      "            more equations has not been solved very accurately.",
      "           These warn if the LHS differs from the RHS.",
      "",
      "           Option NWE suppresses these warnings.",
      "",
      "           However, you should take these warnings very seriously",
      "           (see section 12.6.1 of VANTREX Document ROD-3) so",
      "           we advise you never to suppress these messages.",
      ""}},
    {"ssi", "SSI", "Several subintervals; extrap after each",
     {"           Normally when calculating 3 multi-step solutions and",
      "           extrapolating from these to obtain a more accurate",
      "           result, the extrapolation is carried out after",
      "           the third and final solution  has been completed.",
      "",
      "           Option SSI splits the simulation into subintervals.",
      "           In each subinterval 3 multistep calculations occur and",
      "           the extrapolation is done for  that subinterval",
      "           before starting the next subinterval.",
      "",
      "           See also Section 7.3 of VANTREX Document ROD-3",
      "           for further details."}},
    {"dto", "DTO", "Display, Terminal/Text write Options",
     {"           Select DTO to see the extra options available relating to",
      "            DISPLAYs and writes to text files or the terminal.",
      "",
      "           If you select this option, you will see a new options screen.",
      "           Once you have made those choices you desire, you must return to",
      "            the main options menu by entering a Carriage-Return.",
      ""}},
    {"m28", "M28", "Use MA28 routines (rather than MA48)",
     {"           By default, FENLOX and MERIX-generated programs use the newer",
      "           MA48 Harwell routines to solve the linear equations,",
      "           rather than the older MA28 routines.",
      "",
      "           Select option M28 if you wish to use the MA28 routines.",
      ""}},
    {"sui", "SUI", "Save updated formula(initial) data",
     {"           By default, FENLOX and MERIX-generated programs do not save",
      "            updated values of coefficients whose initial values are",
      "            are specified via a FORMULA(INITIAL).",
      "",
      "           Select option SUI if you wish to save the updated values of",
      "            these coefficients. In this case an extra updated data file",
      "            containing just these values will be produced.",
      "",
      "           To use option SUI, put statements",
      "            \"sui = yes ;\"",
      "            \"updated formula initial data = <filename> ;\"",
      "           on your Command file.",
      ""}},
    {"nwt", "NWT", "Use Newton's method",
     {"           Newton's method may be useful for solving models in which",
      "           all equations are written as levels equations",
      "           in the Merix Input file.",
      "",
      "           It should rarely (if ever) be used in other cases.",
      "",
      "           See also VANTREX Document ROD-3 Section 7.5.",
      ""}},
}};

// Whole codes are compared, case included, so a request that is shorter or longer than three
// characters, or empty, matches nothing: "ne" does not select the N** entry.
bool selects(const HelpEntry& entry, std::string_view code) {
  std::string_view codes = entry.codes;
  // For the 23 characters of the N** entry k takes the values 0, 4, 8, 12, 16 and 20, and the last
  // code just fits, as 20 + 3 = 23. Keep the addition on the left: size() is unsigned, so size() -
  // 3 would wrap round to a huge number if codes were empty.
  for (std::size_t k = 0; k + 3 <= codes.size(); k += 4) {
    if (codes.substr(k, 3) == code) return true;
  }
  return false;
}

// The NAX entry belongs only to a MERIX-generated program.
bool offered(const HelpEntry& entry, const std::string& caller) {
  return entry.heading_code != "NAX" || is_word(caller, "mq");
}

// The page is put together in memory first and then printed with one call. No trace line is added
// here when something fails; errmes goes back to MQHOP, which does that.
void show_entry(const HelpEntry& entry, std::string& errmes) {
  // Each line starts as a full width of blanks, so a part of the heading that is not filled in
  // prints as blank.
  std::vector<std::string> page(kHelpPageLines, std::string(kHelpPageWidth, ' '));
  VXBHM(std::string(entry.heading_code), std::string(entry.title), kHelpPageWidth, page, errmes);
  const int count = 3 + static_cast<int>(entry.lines.size());
  for (int k = 4; k <= count; ++k) {
    // Page lines count from 1 but both vectors from 0, hence k - 1 and k - 4: at k = 4 the first
    // text line goes to page[3]. The index is not checked, so count must not exceed
    // kHelpPageLines.
    page[static_cast<std::size_t>(k - 1)] =
        pad_text(entry.lines[static_cast<std::size_t>(k - 4)], kHelpPageWidth);
  }
  if (!is_error(errmes)) VXTOAC('t', 0, kHelpPageLines, page, 1, count, errmes);
}

}  // namespace

// On return the caller has to treat the request as failed and stop, as MQHOP does. NAME lets the
// error carry the name of the routine that met the option.
void refuse_gone_options(const std::string& name, std::string& errmes) {
  VXTO("\\n \\%\\% The options NSC and NSE are no longer available.", errmes);
  // A failed first print skips this one, but the call below is made in either case.
  if (!is_error(errmes)) VXTO("\\n See section 14.4 of ROD-3.", errmes);
  fail_after_print(name, "E-Options NSC/NSE no longer available", errmes);
}

// VXIBOP takes the request apart, and its two flags decide the path. With both zero the code must
// be one of this table's, and its entry is printed. With all set, each offered entry is printed
// with a pause after it, then the basic options' help follows. With only basic set, a code that no
// entry here lists goes straight to the basic options' help. CODE is handed back to the caller.
void MQHOP(const std::string& caller, const std::string& request, int n, std::string& code,
           std::string& errmes) {
  // REQUEST is const, so VXIBOP works on a copy and the caller's answer stays as it was.
  std::string asked = request;
  int basic = 0;
  int all = 0;
  VXIBOP(asked, n, code, basic, all, errmes);
  if (error_passed_on(kMqhop, errmes)) return;
  // The codes are in lower case, as the menu lowers its answers; a code
  // typed at the help prompt is taken as typed.
  const std::string wanted(trim_right(code));
  // Only a code that is neither basic nor a request for everything has to be found in this table.
  // A basic code must skip the check, as it would be reported as unknown here.
  if (basic == 0 && all == 0) {
    // These two codes have no entry, so they must be caught before the search below, which would
    // call them unknown and return without their error.
    if (wanted == "nsc" || wanted == "nse") {
      refuse_gone_options("MQHOP", errmes);
      return;
    }
    bool known = false;
    for (const HelpEntry& entry : kEntries) {
      // Both conditions are the ones the printing loop uses, so a code that passes here is sure to
      // find its entry there.
      known = known || (offered(entry, caller) && selects(entry, wanted));
    }
    if (!known) {
      // An unknown code is not an error: the user sees the message and errmes stays as it is
      // unless the printing itself fails.
      VXTO1(" Either '%t' is not an option or help is not available yet.", code, 0, errmes);
      error_passed_on(kMqhop, errmes);
      return;
    }
  }
  for (const HelpEntry& entry : kEntries) {
    // With all set, selects() is not asked and just the entries not offered to this caller are
    // passed over, so "mq" gets 16 entries and "fx" 15.
    if (!offered(entry, caller) || (all == 0 && !selects(entry, wanted))) continue;
    show_entry(entry, errmes);
    // The error test comes first so that a failure in show_entry() gets its trace line even for a
    // single entry. A single entry ends here, without the pager and without the basic options'
    // help.
    if (error_passed_on(kMqhop, errmes) || all == 0) return;
    int stop = 0;
    // The pager also runs after the last entry, because the basic options' help is still to come.
    // A stop of 1 ends the whole listing, that help included.
    VXBBM(stop, errmes);
    if (error_passed_on(kMqhop, errmes) || stop == 1) return;
  }
  // A single code from this table has already returned inside the loop, so what arrives here is a
  // basic code or the end of a full listing.
  if (all != 0 || basic != 0) VXBHOP(wanted, all, errmes);
  error_passed_on(kMqhop, errmes);
}
