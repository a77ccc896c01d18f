// Support for the tests of the Display file: one coefficient described in a
// few lines, displayed through MQDSP on a Display file in a scratch folder,
// and the file read back as text.
#pragma once

#include <string>
#include <vector>

#include "text_test_support.h"
#include "textfiles/display_driver.h"

namespace texttest {

/// One coefficient to display; empty lists take their defaults.
struct Shown {
  std::string cname;
  std::vector<int> argset{};  ///< set numbers of its arguments (1-based in the TestSets)
  std::vector<int> shown{};   ///< positions shown (default: the set sizes)
  std::vector<int> shwset{};  ///< default: argset
  std::vector<int> elcho{};   ///< default: all 0
  std::vector<int> starts{};  ///< default: all 1
  std::vector<float> values{};
  std::vector<int> ints{};    ///< integer values; when given, the display is of integers
  std::vector<int> dims{};    ///< declared sizes (default: shown)
};

/// The outcome of one display.
struct Displayed {
  std::string file;    ///< the whole Display file
  std::string terminal;  ///< every terminal line
  std::string errmes;  ///< trimmed
  int pageno = 0;
  int lineno = 0;
  int dspdec = 0;
};

/// Displays SHOWN over SETS on a new Display file (or the terminal) with SETTINGS, starting at
/// PAGENO, LINENO.
Displayed display(const TestSets& sets, const Shown& shown, DisplaySettings settings,
                  int pageno = 0, int lineno = 0, const std::vector<std::string>& labels = {},
                  const std::string& caller = "mq", bool on_terminal = false);

/// The blank line of the Display file (the formatter's one blank).
inline const std::string kBlank = " ";
/// The line that begins a page.
inline const std::string kPageStart = "\f";

}  // namespace texttest
