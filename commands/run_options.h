// The run option flags: the switches and values that say what a run does
// and how it reports. The main program keeps one record of them for the
// whole run; the start-up options menu gives most of them their defaults
// and the user's choices, and the option statements of a Command file may
// change them again. Flags are 0 or 1; the other items are as stated. The
// record is part of the run's state; the main program hands it down.
#pragma once

#include <string>

/// Length of the closure-information and SVI file names.
inline constexpr int kOptionFileNameLength = 128;

struct RunOptions {
  // Set by the start-up options menu (its defaults, then the user's choices).
  int RQFIG = 0;            ///< figures of accuracy required; 0 none given
  int KEEPZ1 = 0;           ///< zero coefficients are not ignored on step 1
  int KEEPZ2 = 0;           ///< zero coefficients stay in use on later steps
  int CMFUSE = 0;           ///< a Command file is in use
  int CMFUN = 0;            ///< the Command file's unit
  int CPUREP = 0;           ///< CPU times are reported
  int SVXSEL = 0;           ///< variables are selected on the XAC file
  int REUSPV = 1;           ///< pivots are reused
  int ITREF = 1;            ///< iterative refinement of solutions
  int DSPWID = 80;          ///< Display file width, 70 to 200
  int DSPLPG = 58;          ///< Display file page length, at least 20
  int DPDEC = 6;            ///< figures after the decimal point in displays, 0 to 10
  int DWSALL = 0;           ///< displays and terminal writes at all steps
  int DWSCPY = 0;           ///< the copy of DWSALL that the executors receive
  std::string TWCORD = "row";  ///< order of terminal writes: "row" or "col"
  int WARNEQ = 1;           ///< warnings on how well equations are solved
  int NSUBIN = 1;           ///< number of subintervals
  int TMPBCV = 0;           ///< a new BCV file is temporary (the menu sets 1)
  int DPNEWP = 0;           ///< every displayed coefficient starts a new page
  int DPNOID = 0;           ///< "identical" row messages are left out
  int DP1ROW = 1;           ///< a one-dimensional array is displayed as a row
  int NOELAB = 0;           ///< no element labels on ROW_ORDER and COL_ORDER files
  int NEWEQF = 0;           ///< a new Equations file is to be created
  int NOEQ = 0;             ///< do no equations
  int NODISP = 0;           ///< do no displays
  int NOWRIT = 0;           ///< do no writes
  int NOUPD = 0;            ///< do not do the final updates
  int NOSIM = 0;            ///< do no simulation
  char EAACH = ' ';         ///< echo all activity: blank not chosen, 'y' or 'n'
  int USEM48 = 1;           ///< the MA48 routines rather than MA28
  int TMPLOG = 1;           ///< the temporary LOG of start-up is still the only LOG
  int KEEPLG = 0;           ///< keep the temporary LOG file
  int NOASRT = 0;           ///< do no assertions
  int NEWTON = 0;           ///< Newton's method
  int SAVUPI = 0;           ///< save updated values of formula(initial) data

  // Set by the main program before the menu; only option statements change them.
  char SSLCH = 'n';         ///< SSL choice: 'n' none, 'a' all, 'l' last
  char SUPCH = 'n';         ///< SUP choice: 'n' none, 'a' all, 'l' last
  int SHKNOX = 0;           ///< shocks of variables with none exogenous are accepted
  int LEVRES = 1;           ///< levels results go on the Solution file
  int CLIREQ = 0;           ///< a closure information file was named
  std::string CLINAM = std::string(kOptionFileNameLength, ' ');
  int SVIREQ = 0;           ///< an SVI file was named
  std::string SVINAM = std::string(kOptionFileNameLength, ' ');
  int RANDOM = 1;           ///< seed the random-number generator at the start
  int SERSTY = 1;           ///< set elements read in MERIX syntax (0: flexible)

  // Settled by the option statements.
  char ASRTCH = 'y';        ///< assertion failures: 'y' fatal, 'w' warn, 'n' ignored
};

/// The run option flags of the current run.
RunOptions& run_options();
