/*
 * Range checks that pass silently or record an internal error under the caller's name.
 */
#include "modules/table_checks.h"

#include "run/text/error_trace.h"

bool in_table(long long value, long long low, long long high, std::string_view field,
              const std::string& name, std::string& errmes) {
  if (value >= low && value <= high) return true;
  return fail_internal(name, "E-" + std::string(field) + " out of range", errmes);
}

bool fits_array(long long count, std::size_t size, std::string_view field, const std::string& name,
                std::string& errmes) {
  // The size becomes signed, so a count of -1 fails; 5 entries in 5 elements pass.
  return in_table(count, 0, static_cast<long long>(size), field, name, errmes);
}
