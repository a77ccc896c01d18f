// What a run will do: the run actions decided from the model's switches and
// the run options (MQPOP), the capability lines of the start banner
// (MRCDPD) and the refusals of automatic accuracy (MQCAA).
#pragma once

#include <array>
#include <string>

/// The run actions: the model's switches before MQPOP, this run's decisions after it (flags 0/1).
struct RunActions {
  int DOEQ = 0;    ///< equations are worked out
  int DODS = 0;    ///< DISPLAY statements are carried out
  int DOWR = 0;    ///< WRITE statements and transfers are carried out
  int DOSIM = 0;   ///< a multi-step simulation is carried out
  int HASUPD = 0;  ///< updates are possible
  int DOAS = 0;    ///< assertions are tested
  int DOUD = 0;    ///< the final updates are done
  int ECHOAL = 0;  ///< all activity is echoed
  int NEWEQF = 0;  ///< a new Equations file is created
};

/// The run options that the decisions read.
struct RunActionChoices {
  int NOEQ = 0;
  int NODISP = 0;
  int NOWRIT = 0;
  int NOSIM = 0;
  int NOUPD = 0;
  int NOASRT = 0;
  char EAACH = ' ';  ///< echo all activity: 'y', 'n' or blank (not chosen)
};

/// Counts of displays, writes and assertions: current totals, totals as read, and
/// the counts of the capability report, which MQPOP replaces by this run's counts.
struct ActionCounts {
  int display_total = 0;
  int display_total_read = 0;
  int display_count = 0;
  int NUMWR = 0;
  int NUMWR_read = 0;
  int write_count = 0;
  int assertion_total = 0;
  int assertion_total_read = 0;
  int assertion_count = 0;
  int NUMTR = 0;
};

/// What the capability report shows.
struct Capabilities {
  int equation_lines = 0;      ///< count behind the Equations-file line
  int compared_equations = 0;  ///< equation count compared with the number of equations
  int equations = 0;           ///< number of the model's equations
  int displays = 0;
  int writes = 0;
  int assertions = 0;
  int transfers = 0;
  int equations_file = 0;  ///< the model can create an Equations file
  int DOSIM = 0;
};

/// Decides the run actions from the model's switches, the choices and the counts; cannot fail.
void MQPOP(RunActions& actions, const RunActionChoices& choices, ActionCounts& counts,
           std::string& ERRMES);
/// Prints the capability lines on UNIT (0: the terminal); with nothing to do and STOP set, fails.
void MRCDPD(int unit, const Capabilities& can, int stop, std::string& ERRMES);
/// Refuses automatic accuracy with Newton's method, low memory, no final updates, SSL or SUP.
void MQCAA(int newton, const std::array<int, 4>& low_memory, int doud, char sslch, char supch,
           std::string& ERRMES);
