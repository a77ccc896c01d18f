// The options of the start-up options menu as one table: where each is
// drawn on the screen, when it shows as in effect, what selecting and
// deselecting it do and what they confirm. The screen and the selection
// loop both work from it, in the order in which codes are looked up.
#pragma once

#include <array>
#include <string_view>

#include "commands/options_menu.h"
#include "commands/run_options.h"

/// What an option does beyond its table entry.
enum class MenuAction {
  kFlag,    ///< sets a run option flag to `on` (deselect: 1 - on)
  kState,   ///< sets a menu state to 1 (deselect: 0)
  kEaa,     ///< echo all activity: 'y' or 'n'
  kRqf,     ///< asks for the figures of accuracy
  kSsi,     ///< asks for the number of subintervals
  kNax,     ///< asks for the new name of the Auxiliary files
  kCmf,     ///< chooses and opens a Command file
  kCheck,   ///< the check-on-read explanation (no deselection)
  kLevels,  ///< sets the check-on-read levels
  kDebug,   ///< the debug-options dialogue (no deselection)
  kDto,     ///< the display, terminal and text options screen
  kGone,    ///< an option that is no longer available
};

struct MenuOption {
  std::string_view code;  ///< lower case, as looked up
  int row;                ///< screen row 1-14; 0 for an option the screen does not show
  bool right;             ///< drawn in the right half of its row
  int lead;               ///< blanks before the code in its code field
  std::string_view text;  ///< the screen text
  MenuAction action;
  int RunOptions::*flag;          ///< kFlag and kCmf: the flag (kCmf: in effect when 1)
  int OptionsMenuStates::*state;  ///< kState, kSsi, kNax: the state
  int on;                         ///< kFlag: the value a selection stores
  std::string_view selected;      ///< confirmation of a selection
  std::string_view deselected;    ///< confirmation of a deselection
  std::string_view levels;        ///< kLevels: the levels a selection sets
};

/// The menu's options, in lookup order.
extern const std::array<MenuOption, 29> kMenuOptions;
