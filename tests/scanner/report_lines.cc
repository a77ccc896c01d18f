/*
 * Turns statement reports into short strings in one function and builds matching strings from
 * expectations in the other, so that a test can compare the two lists entry by entry.
 */
#include "scanner/report_lines.h"

#include <cstdlib>

std::vector<std::string> short_reports(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  const std::string head = "  %% ";
  const std::string number = "       character number ";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // A window takes five lines, so k + 4 must lie inside LINES; a shorter rest is kept line by
    // line.
    if (lines[k] == "  " && k + 4 < lines.size() && lines[k + 3].rfind(head, 0) == 0 &&
        lines[k + 4].rfind(number, 0) == 0) {
      const std::string kind = lines[k + 3].substr(head.size(), 6) == "Syntax" ? "sy" : "sm";
      // atoi stops at the first character that is no digit, so "12." gives 12.
      out.push_back(kind + " " + std::to_string(std::atoi(lines[k + 4].c_str() + number.size())));
      k += 4;
      continue;
    }
    out.push_back(lines[k].empty() ? lines[k] : lines[k].substr(1));
  }
  return out;
}

std::vector<std::string> short_form(const std::string& statement,
                                    const std::vector<ExpectedReport>& reports) {
  std::vector<std::string> out;
  for (const ExpectedReport& r : reports) {
    if (!r.kind.empty()) {
      const std::size_t from = r.after.empty() ? 0 : statement.find(r.after) + r.after.size();
      out.push_back(r.kind + " " + std::to_string(statement.find(r.marked, from) + 1));
    }
    for (const std::string& line : r.lines) out.push_back(line);
  }
  return out;
}
