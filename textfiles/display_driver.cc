// The display driver: settings, framing texts, page mode, and the empty display.
#include "textfiles/display_driver.h"

#include <algorithm>
#include <array>

#include "files/array_echo.h"
#include "run/text/installation_constants.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/display_lines.h"
#include "textfiles/display_submatrices.h"
#include "textfiles/framing_lines.h"

namespace {

// Composes the texts that frame one coefficient's display and passes them, with the page state, to
// WR7DMT, which lays out the values. MQDSP checks the settings, decides whether the whole
// coefficient or a part is shown, and fills the line groups. New-page mode puts title, size and
// labels in the page heading; continuous mode puts them in an opening group and resumes from the
// caller's pageno and lineno. If a shown size is zero, show_empty writes the framing and a notice
// instead of a table.
constexpr int kNarrowestPage = 70;
constexpr int kWidestPage = 200;
constexpr int kShortestPage = 20;
constexpr int kMostDecimals = 10;
constexpr int kHeadingLines = 5;
constexpr int kFooterLines = 4;
constexpr int kOpeningLines = 8;
constexpr int kRowsKeptTogether = 9;
constexpr int kMinValueWidth = 9;
// Room of an argument text: the title's line less its fixed words and the name.
constexpr std::size_t kArgumentRoom = 160;

// The size of lines is the group's capacity and count the number in use, so a new group has all
// its lines allocated and none counted.
DisplayLineGroup empty_group(int capacity) {
  DisplayLineGroup group;
  group.lines.assign(static_cast<std::size_t>(capacity), std::string(kDisplayLineLength, ' '));
  return group;
}

// There is no bounds test here: the caller must make sure that count is below the capacity. Lines
// are brought to the common length of kDisplayLineLength.
void add_line(DisplayLineGroup& group, const std::string& text) {
  group.lines[static_cast<std::size_t>(group.count++)] = pad_text(text, kDisplayLineLength);
}

// The argument text of NDIM dimensions over SETS with CHOICES.
bool argument_text(int ndim, const Sizes7& sets, const Sizes7& choices, const SetLabels& tables,
                   std::string& text, std::string& errmes) {
  std::string sech(kArgumentRoom, ' ');
  int length = 0;
  VXSESZ(ndim, sets, choices, tables, sech, length, errmes);
  if (error_passed_on("MQDSP", errmes)) return false;
  text = sech.substr(0, static_cast<std::size_t>(length));
  return true;
}

// Writes lines 1..count of GROUP with the page number PAGENO as parameter 1; false on failure.
bool write_group(int unit, const DisplayLineGroup& group, int pageno, int width,
                 std::string& errmes) {
  // The page number travels as text, to stand where a line has %1. The same groups can therefore
  // be written on any page without being composed again.
  const std::array<std::string, 1> page{int_text(pageno)};
  const std::array<int, 1> length{static_cast<int>(page[0].size())};
  WRPARL(unit, static_cast<int>(group.lines.size()), group.lines, 1, group.count, page, 1, length,
         width, errmes);
  return !is_error(errmes);
}

// A display in which some shown set is empty: the heading and the notice; false on failure.
bool show_empty(int unit, const DisplaySettings& settings, const DisplayLineGroups& groups,
                int& pageno, int& lineno, std::string& errmes) {
  const bool new_page = settings.dspnew != 0;
  if (new_page) {
    // 12 is the ASCII form feed. The counter is reset only after the page start is written, so
    // that line is not included in lineno.
    int ff = 12;
    VXBNF1("ff", ff, errmes);
    if (is_error(errmes) || !write_page_start(unit, static_cast<char>(ff), errmes)) return false;
    lineno = 0;
    pageno = 1;
  }
  if (!new_page) {
    // Three lines as counted (the formatter's text gives a fourth).
    VXTOG('u', unit, "\\n\\n\\n ", "\\x", "\\x", " ", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
    if (is_error(errmes) || !write_group(unit, groups.opening, pageno, settings.dspwid, errmes)) {
      return false;
    }
    lineno += groups.opening.count + 3;
  } else {
    if (!write_group(unit, groups.heading, pageno, settings.dspwid, errmes)) return false;
    lineno += groups.heading.count;
  }
  VXTOG('u', unit, "\\n\\n  (There is no data to show since one of the %s.)\\n\\n", "\\x", "\\x",
        "sets is empty", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  if (is_error(errmes)) return false;
  lineno += 5;
  // Continuous mode ends here without fill or footer, leaving the page open for the next display.
  if (!new_page) return true;
  if (unit != 0) {
    // With 58 lines per page and no labels, heading 3 and notice 5 make lineno 8, so 58 - 8 - 3 =
    // 47 blank lines follow. The two footer lines and the uncounted page-start line bring the page
    // to 58. The terminal gets the footer without fill.
    for (int k = 0; k < settings.dsplpg - lineno - 3; ++k) {
      if (!write_blank_line(unit, errmes)) return false;
    }
  }
  return write_group(unit, groups.footer, pageno, settings.dspwid, errmes);
}

}  // namespace

void MQDSP(const std::string& caller, int dspunt, const DisplayArray& array,
           const DisplayPart& part, const Sizes7& setsz, const Sizes7& argset,
           const SetLabels& tables, int nlabel, std::span<const std::string> labels,
           DisplaySettings& settings, int& pageno, int& lineno, DisplayWork& work,
           std::string& errmes) {
  // A bad page size is an error, whereas the decimals below are only pulled into range. The width
  // limits also keep the dashed line, dspwid - 4 long, between 66 and 196 characters, within
  // kDisplayLineLength.
  if (settings.dspwid < kNarrowestPage || settings.dspwid > kWidestPage ||
      settings.dsplpg < kShortestPage) {
    fail_internal("MQDSP", "E-DSPWID or DSPLPG not as expected", errmes);
    return;
  }
  settings.dspdec = std::clamp(settings.dspdec, 0, kMostDecimals);
  const bool new_page = settings.dspnew != 0;
  // A new-page display starts from page 0 with mode 3, that is 1 (begin with a new page) plus 2
  // (close the last page). Continuous mode uses neither bit and takes over the caller's page and
  // line.
  DisplayPage page{settings.dsplpg, settings.dspwid, new_page ? 0 : pageno, new_page ? 3 : 0,
                   new_page ? 0 : lineno, kRowsKeptTogether};
  const DisplayTableSettings table{kMinValueWidth, settings.dspdec, settings.dspdoi == 1 ? 0 : 1};
  const DisplayLayout layout{1, 1, 1};

  const int ndim = std::clamp(part.ndim, 0, 7);
  bool is_part = false;
  // One differing dimension is enough to make this a part. The set numbers are compared as well as
  // the sizes, so another set with the same number of elements still counts as a part.
  for (int d = 0; d < ndim; ++d) {
    is_part = is_part || part.starts[d] > 1 || part.shown[d] < setsz[d] || part.elcho[d] != 0 ||
              part.shwset[d] != argset[d];
  }
  const std::string name(trimmed(part.cname));
  std::string full_text;
  std::string part_text;
  // The all-zero choices stand for whole sets, giving the full argument text; the part's own text
  // is composed only when it will be used. Without arguments both stay empty.
  if (ndim > 0 && (!argument_text(ndim, argset, Sizes7{}, tables, full_text, errmes) ||
                   (is_part && !argument_text(ndim, part.shwset, part.elcho, tables, part_text,
                                              errmes)))) {
    return;
  }
  const std::string page_words = new_page ? "Page %1 of " : "";
  // For a part, the title breaks off at "part of" and size_line continues the sentence with the
  // full name, so the two lines must stay adjacent and in this order.
  const std::string title = is_part ? page_words + "Display of the " + name + part_text + " part of"
                                    : page_words + "Display of (all of) '" + name + full_text + "'.";
  // The shown sizes with the trailing 1s dropped (a negative count asks for that).
  int size_dims = ndim > 0 ? -1 : 0;
  std::string size(kDisplayLineLength, ' ');
  int size_length = 0;
  VXCXSZ(size_dims, part.shown, size, size_length, errmes);
  if (error_passed_on("MQDSP", errmes)) return;
  const std::string size_text = size.substr(0, static_cast<std::size_t>(size_length)) + ".";
  const std::string size_line = is_part ? " '" + name + full_text + "'. This part is of size " + size_text
                                        : " This coefficient is of size " + size_text;
  std::vector<std::string> shown_labels;
  // Blank labels are dropped before the room is checked, so they take no line. The bound also
  // covers an nlabel larger than the span.
  for (int k = 0; k < std::min(nlabel, static_cast<int>(labels.size())); ++k) {
    if (!is_blank(labels[k])) shown_labels.push_back(labels[k]);
  }

  DisplayLineGroups groups{empty_group(kHeadingLines), empty_group(kFooterLines),
                           empty_group(kOpeningLines)};
  const std::string dashes(static_cast<std::size_t>(settings.dspwid - 4), '-');
  // Lines besides the labels: title, size and dashes in the heading, or plus signs, title, size
  // and a blank in the opening group. This leaves room for 5 - 3 = 2 labels in new-page mode and 8
  // - 4 = 4 in continuous mode; the test must come before the add_line calls, which rely on it.
  const int fixed_lines = new_page ? 3 : 4;
  const int room = new_page ? kHeadingLines : kOpeningLines;
  if (fixed_lines + static_cast<int>(shown_labels.size()) > room) {
    fail_internal("MQDSP", "E-Too many label lines", errmes);
    return;
  }
  if (new_page) {
    add_line(groups.heading, title);
    add_line(groups.heading, size_line);
    for (const std::string& label : shown_labels) add_line(groups.heading, label);
    add_line(groups.heading, dashes);
    add_line(groups.footer, dashes);
    add_line(groups.footer, title);
  } else {
    if (caller != "mq" && caller != "tm") {
      fail_internal("MQDSP", "E-Unexpected CALLER", errmes);
      return;
    }
    // The opening group is for the start of the display only, while the heading, with its page
    // number, is for page starts. The caller's code just picks the wording of that heading.
    add_line(groups.opening, std::string(kDisplayLineLength, '+'));
    add_line(groups.opening, title);
    add_line(groups.opening, size_line);
    for (const std::string& label : shown_labels) add_line(groups.opening, label);
    add_line(groups.opening, " ");
    add_line(groups.heading, caller == "mq" ? "Page %1 of this Display file"
                                            : "Page %1 of this TALMOR output");
    add_line(groups.heading, dashes);
  }

  bool empty = false;
  // All seven sizes are tested, so those beyond ndim must not be 0; their default is 1.
  for (int shown : part.shown) empty = empty || shown == 0;
  if (empty) {
    if (!show_empty(dspunt, settings, groups, pageno, lineno, errmes)) PERET("MQDSP");
    return;
  }
  DisplayFlow flow;
  flow.unit = dspunt;
  flow.once_count = new_page ? 0 : groups.opening.count;
  WR7DMT(array, part, work, page, layout, table, groups, flow, settings.dsprow, tables, errmes);
  if (error_passed_on("MQDSP", errmes)) return;
  // errsec starts out blank, so any text in it after WR7DMT means a failure that errmes did not
  // report. Its first character is set to 'E' before it is raised as this routine's error.
  if (!is_blank(flow.errsec)) {
    flow.errsec[0] = 'E';
    fail_traced("MQDSP", trim_right(flow.errsec), errmes);
    return;
  }
  // In new-page mode the caller's counters are left as they were.
  if (!new_page) {
    pageno = page.number;
    lineno = page.used;
  }
}
