/*
 * Chooses how a numbered set names its elements and builds the single names. The form must come
 * from stem_form first, because stem_name checks no length.
 */
#include "model_tables/stem_names.h"

#include <algorithm>

#include "modules/element_table.h"

namespace {

// The largest number of SIZE decimal digits.
std::int64_t most_with(int digits) {
  // With zero or fewer digits the loop does not run and the result is 0, so no positive size fits.
  std::int64_t p = 1;
  for (int i = 0; i < digits; ++i) p *= 10;
  return p - 1;
}

}  // namespace

StemForm stem_form(std::string_view stem, std::int64_t first, std::int64_t size) {
  const int length = static_cast<int>(stem.size());
  const StemForm form = size <= most_with(10 - length)   ? StemForm::kBrackets
                        : size <= most_with(12 - length) ? StemForm::kPlain
                                                         : StemForm::kTooLong;
  if (form == StemForm::kTooLong || size <= 0) return form;
  // The widest number stands at one end of the range, a minus sign included: -5 to 4 needs two
  // characters.
  const std::size_t widest = std::max(std::to_string(first).size(),
                                      std::to_string(first + size - 1).size());
  const int room = kElementNameLength - length - (form == StemForm::kBrackets ? 2 : 0);
  return static_cast<int>(widest) > room ? StemForm::kTooLong : form;
}

std::string stem_name(std::string_view stem, StemForm form, std::int64_t number) {
  const std::string digits = std::to_string(number);
  return form == StemForm::kBrackets ? std::string(stem) + "[" + digits + "]"
                                     : std::string(stem) + digits;
}
