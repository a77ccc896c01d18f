// The basic options every program of the package offers at start-up: batch
// mode, brief prompts, a Stored-input file (STI), adding to an incomplete one
// (ASI), storing the answers on a new one (SIF) and a LOG file, with the
// hidden options RPT (Report file), KLG (keep the temporary LOG file), DRO and
// DRE (a file to delete at the end of a successful or a failed run).
#pragma once

#include <string>
#include <vector>

/// Runs the option selection: from the command line and then, when MENU is 0, from its own menu.
void VXCBOP(const std::string& progid, int menu, std::string& errmes);
/// Prints the upper ("top") or lower ("bot") part of the basic-options menu, marking the options in effect.
void VXDBOP(const std::string& title, const std::string& part, int bat, int bpr, char sti_state,
            int sif, int log, std::string& errmes);
/// Switches option CODE on (SIGN '+') or off ('-'); the states are in/out and MESSAGE confirms.
void VXPBOP(char sign, const std::string& code, int& bat, int& bpr, char& sti_state, int& sif,
            int& log, std::string& message, const std::string& progid, int& tlog, int& rpt,
            int& klg, std::string& errmes);
/// Applies batch mode and brief prompts; writes the release and Stored-input lines of the Report file.
void VXSBOP(int bat, int bpr, std::string& errmes);
/// FLAG = 1 when CODE (trailing blanks ignored, case observed) is a basic option's code.
void VXBOP(const std::string& code, int& flag);
/// Asks for a list of debug numbers and sets their flags among the N of FLAGS.
void VXDBSL(int n, std::vector<int>& flags, std::string& errmes);

/// The files that VXPBOP opened, kept between its calls (common storage).
struct BasicOptionFiles {
  int sif_unit = 0;
  /// The unit of the LOG file (the temporary LOG's while the LOG's name is held).
  int log_unit = 0;
  int sti_unit = 0;
  char log_mode = 'b';
  /// A LOG, Report or store-inputs file named before the Command file whose name leads to an
  /// existing file: the name, whose old version is held and kept until the run knows its inputs
  /// and puts the file in place (settle_files_named_before); blank when none. Meanwhile the LOG's
  /// lines go to the temporary LOG, the Report's and the stored answers to files of the run's own.
  std::string held_log;
  std::string held_report;
  std::string held_sif;
  /// The held LOG's name led to no file: the LOG was opened under it, then moved off it.
  bool held_log_was_free = false;
  /// Store-inputs files held as held_sif was, whose share of the answers a later store-inputs
  /// file ended: each name, with the run's own file, closed, that holds the answers given while
  /// it was in use, put in place with the held files or named at the end of the run.
  struct EndedHeldSif {
    std::string name;
    std::string own;
  };
  std::vector<EndedHeldSif> ended_held_sifs;
};
/// Asks whether output goes to the terminal and the LOG file ('b', the default) or the LOG only ('l').
char ask_log_mode(std::string& errmes);
/// Prints PROMPT and reads one menu selection into ANSWER, in lower case (no-op after an error).
void read_selection(const std::string& prompt, std::string& answer, std::string& errmes);

/// Forgets the files that the option switches opened (fresh test state).
void reset_basic_option_files();
