// The fuzzer's bytes as the lines of a Stored-input file: answers to the
// integer questions (a list with repeats, a number between bounds, a number
// at least a minimum), then each line as a real number to convert and
// write back.
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "run/text/conversions.h"
#include "run/dialogue/integer_answers.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

constexpr int kListRoom = 8;

}  // namespace

std::string fuzz_answers(std::string_view data) {
  FuzzRun run;
  std::vector<std::string> lines;
  std::istringstream in{std::string(data)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Answers come in batch mode: a bad answer ends the question with an error.
  std::string errmes = fresh_errmes();
  VXSREC(0, errmes);
  for (const std::string& line : lines) run.env.terminal.answers.push_back(line);

  std::vector<int> values = guarded(kListRoom, -7);
  errmes = fresh_errmes();
  VXINIA(kListRoom, std::span(values).first(kListRoom), 2, 3, 2, errmes);
  if (std::string f = error_text_fault("VXINIA", errmes); !f.empty()) return f;
  if (std::string f = guard_fault("VXINIA", values, -7); !f.empty()) return f;

  int value = 0;
  errmes = fresh_errmes();
  VXBET(-5, 5, value, errmes);
  if (std::string f = error_text_fault("VXBET", errmes); !f.empty()) return f;
  if (!is_error(errmes) && (value < -5 || value > 5)) return "VXBET gave a number outside its bounds";
  errmes = fresh_errmes();
  VXINIM(value, 3, errmes);
  if (std::string f = error_text_fault("VXINIM", errmes); !f.empty()) return f;
  if (!is_error(errmes) && value < 3) return "VXINIM gave a number below its minimum";

  for (const std::string& line : lines) {
    int flag = 0;
    float real = 0.0F;
    errmes = fresh_errmes();
    VXCHTR(line, flag, real, errmes);
    if (std::string f = error_text_fault("VXCHTR", errmes); !f.empty()) return f;
    if (flag != 1 || is_error(errmes)) continue;
    std::string text(16, ' ');
    errmes = fresh_errmes();
    RTOCH(real, 2, text, errmes);
    if (std::string f = error_text_fault("RTOCH", errmes); !f.empty()) return f;
    if (text.size() != 16) return "RTOCH changed the length of its text";
  }
  return "";
}
