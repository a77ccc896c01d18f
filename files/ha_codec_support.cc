// Shared pieces of the Header Array codec and its callers.
#include "files/ha_codec_support.h"

#include <limits>

#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();

}  // namespace

void check_not_above(std::int64_t a, std::int64_t b, const std::string& tag,
                     std::string& errmes) {
  if (a <= b) return;
  int shown_a = clamp_to_int(a);
  int shown_b = clamp_to_int(b);
  // Clamping must not turn a failing check into a passing one.
  if (shown_a <= shown_b) {
    if (shown_b > kIntMin) {
      shown_b = shown_a - 1;
    } else {
      shown_a = shown_b + 1;
    }
  }
  TSTLEI(shown_a, shown_b, tag, errmes);
}

void check_equal(std::int64_t a, std::int64_t b, const std::string& tag, std::string& errmes) {
  if (a == b) return;
  int shown_a = clamp_to_int(a);
  int shown_b = clamp_to_int(b);
  // Clamping must not make two different values look equal.
  if (shown_a == shown_b) shown_a = shown_b == kIntMax ? shown_b - 1 : shown_b + 1;
  TSTEQI(shown_a, shown_b, tag, errmes);
}

int element_length(std::span<const std::string> arr) {
  if (arr.empty()) return std::numeric_limits<int>::max();
  return static_cast<int>(arr.front().size());
}

bool write_ha_record(int unit, const std::string& record, const std::string& name,
                        std::string& errmes) {
  const int status = unit_write_record(unit, record);
  if (status == 0) return true;
  VXWERR(unit, status, errmes);
  PERETM(name, errmes);
  return false;
}

bool holds_declared(std::size_t size, std::int64_t declared, const std::string& name,
                    std::string& errmes) {
  if (declared <= static_cast<std::int64_t>(size)) return true;
  // A caller whose array is smaller than the size it declares is at fault:
  // refuse rather than read or write beyond the array.
  fail_internal(name, "E-ARRAY SMALLER THAN DECLARED", errmes);
  return false;
}

bool holds_cells_written(std::size_t size, std::int64_t declared, std::int64_t cells,
                         const std::string& name, std::string& errmes) {
  // A part over an empty set is moved from or into an array that may be
  // shorter than the part's declared block; with no cells none is touched.
  return cells == 0 || holds_declared(size, declared, name, errmes);
}

void store_prefix(std::string& element, std::string_view text) {
  if (element.size() < text.size()) element.resize(text.size(), ' ');
  element.replace(0, text.size(), text);
}
