// The start-up options menu: gives every run option its default, shows the
// options screen and lets the user switch options on and off by their
// three-letter codes, from the terminal or a Stored-input file, until an
// empty answer ends the selection or CMF opens a Command file. With -cmf on
// the command line the menu takes CMF by itself after drawing the screen.
#pragma once

#include <span>
#include <string>

#include "commands/display_options_screen.h"
#include "commands/run_options.h"

/// Length of the new Auxiliary-file name that NAX takes.
inline constexpr int kNewAuxiliaryNameLength = 80;

/// The menu's own values, which live for one call.
struct OptionsMenuStates {
  int bat = 0;              ///< batch mode (basic option BAT)
  int bpr = 0;              ///< brief prompts
  char sti = 'n';           ///< Stored-input state: 'n' none, 'u' in use, 'a' adding
  int sif = 0;              ///< inputs stored on a file
  int log = 0;              ///< a LOG file is chosen
  int rpt = 0;              ///< a Report file is open
  DisplayScreenStates dto;  ///< the items of the DTO screen
  int nwe = 0;              ///< NWE: no warnings on how well equations are solved
  int ssi = 0;              ///< SSI: several subintervals
  int m28 = 0;              ///< M28: the MA28 routines
  int nax = 0;              ///< NAX: new names for the Auxiliary files
  std::string nax_name = std::string(kNewAuxiliaryNameLength, ' ');
  int cr_choice = 0;  ///< a CRN, CRW or CRF choice is in effect
};

/// Runs the menu for program kind CALLER ("mq" or "fx"); OPTIONS, DBOPT and the two names are in
/// and out.
void MQCOP(const std::string& caller, RunOptions& options, const std::string& progid,
           std::span<int> dbopt, std::string& axs_name, std::string& axt_name, std::string& errmes);
/// Draws the options screen with the markers of the options in effect.
void MQDOP(const std::string& caller, const RunOptions& options, const OptionsMenuStates& states,
           std::string& errmes);
