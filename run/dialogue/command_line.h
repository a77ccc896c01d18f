// The command line: the words after the program's name choose a Stored-input
// file (-sti), a Command file (-cmf) and a LOG file (-log, -lon, -los) without
// any dialogue. They are read once at start-up into the command-line settings,
// a common storage area that start-up, the basic options and the start-up
// options menu read.
#pragma once

#include <string>
#include <vector>

/// Length of the command line's text and of each file name in the settings.
inline constexpr int kCommandLineLength = 1024;
inline constexpr int kCommandNameLength = 256;

/// The common storage of the command-line settings (flags 0 or 1, names blank-padded).
struct CommandLineSettings {
  int log = 0;       ///< -log: a LOG file, output to the terminal and the LOG file
  int log_only = 0;  ///< -lon or -los: a LOG file, output only to the LOG file
  int sti = 0;       ///< -sti: a Stored-input file
  int cmf = 0;       ///< -cmf: a Command file
  std::string log_name = std::string(kCommandNameLength, ' ');
  std::string sti_name = std::string(kCommandNameLength, ' ');
  std::string cmf_name = std::string(kCommandNameLength, ' ');
};

/// The run's command-line settings.
CommandLineSettings& command_line_settings();
/// Puts the settings and the command words back into their state at process start (tests).
void reset_command_line_settings();
/// Hands over the words that followed the program's name (main does this once).
void set_command_words(std::vector<std::string> words);
/// The command line as one text: the words joined by blanks, a word holding a blank or tab in double quotes.
std::string command_line_text();

/// Reads and checks the command line's words into the flags and names given and sets the silent setting.
void VXPCML(const std::string& prgnam, int& log, int& log_only, std::string& log_name, int& sti,
            std::string& sti_name, int& cmf, std::string& cmf_name, std::string& errmes);
/// TEXT = the command line after the program's name, without leading blanks, cut to TEXT's length.
void VXCML(std::string& text, std::string& errmes);
