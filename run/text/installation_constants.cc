// The installation constants.
#include "run/text/installation_constants.h"

#include <array>
#include <string_view>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

struct IntConstant {
  std::string_view key;
  int value;
};

// The installation constants, looked up in this order.
constexpr std::array<IntConstant, 14> kIntConstants = {{
    {"ff", 12},
    {"mmrli", 8000},
    {"mmrlr", 8000},
    {"mmrlch", 30000},
    {"mmrdr", 200},
    {"tab", 9},
    {"page width", 80},
    {"page length", 58},
    {"chprl", 4},
    {"chpi", 4},
    {"machf", 6},
    {"mxrecl", 32000},
    {"max read length", 512},
    {"case-sensitive file names", 0},
}};

}  // namespace

// The table is searched from its start and the first matching key wins. With an unknown key VALUE
// keeps what it held, and the failure is reported with the internal-error box, as a fault of the
// program and not of its input.
void VXBNF1(const std::string& key, int& value, std::string& errmes) {
  for (const IntConstant& constant : kIntConstants) {
    if (is_word(key, constant.key)) {
      value = constant.value;
      return;
    }
  }
  fail_internal("VXBNF1", "E-Unexpected key", errmes);
}

// The one key known here yields the single character of code 1. Any other key leaves VALUE and
// LENGTH unchanged and is printed by name, without the box that VXBNF1 shows.
void VXBNFC(const std::string& key, std::string& value, int& length, std::string& errmes) {
  if (is_word(key, "npch")) {
    store_text(value, std::string(1, '\x01'));
    length = 1;
    return;
  }
  VXTO1("\\n Unexpected KEY '%t'.", key, 0, errmes);
  fail_after_print("VXBNFC", "E-Unexpected key", errmes);
}
