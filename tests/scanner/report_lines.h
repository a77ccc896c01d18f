// The terminal lines of statement reports in a short form: each window
// becomes "sy N" or "sm N" (the kind and the character number marked), and
// every other line is kept without the terminal's leading blank.
#pragma once

#include <string>
#include <vector>

/// The short form of LINES.
std::vector<std::string> short_reports(const std::vector<std::string>& lines);

/// An expected report: its kind ("sy", "sm"), the text whose first character is marked
/// (its first occurrence in the statement, or after AFTER), and the message lines that follow.
struct ExpectedReport {
  std::string kind;
  std::string marked;
  std::vector<std::string> lines;
  std::string after = "";
};

/// The short form that REPORTS give on STATEMENT (statement 1, its first character at 1).
std::vector<std::string> short_form(const std::string& statement,
                                    const std::vector<ExpectedReport>& reports);
