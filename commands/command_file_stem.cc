// The stem keeps the letter case of the name: Sim1.CMF gives Sim1.
#include "commands/command_file_stem.h"

#include "run/text/file_name_text.h"
#include "run/text/text_primitives.h"

// FLAG stays 0 and STEM blank unless a Command file is in use and its name has something before
// the suffix; ".cmf" alone gives no stem.
void command_file_stem(int cmf_in_use, const std::string& name, std::string& stem, int& flag) {
  stem = std::string(256, ' ');
  flag = 0;
  if (cmf_in_use == 0) return;
  const std::string_view text = trim_right(name);
  if (text.size() <= 4 || !same_text(text.substr(text.size() - 4), ".cmf")) return;
  store_text(stem, text.substr(0, text.size() - 4));
  flag = 1;
}

void replace_command_file_stem(const std::string& word, const std::string& stem, int flag,
                               std::size_t limit, std::string& name, bool& too_long,
                               std::string& errmes) {
  std::string text(trim_right(word));
  VXOMQ(text, errmes);
  if (is_error(errmes)) return;
  const std::string lower = lower_case(text);
  std::size_t places = 0;
  for (std::size_t at = lower.find("<cmf>"); at != std::string::npos;
       at = lower.find("<cmf>", at + 1)) {
    ++places;
  }
  // The length is worked out before replacing: "<cmf>.log" with stem "Sim1" gives 9 - 5 + 4 = 8.
  const std::size_t stem_length = flag != 0 ? trim_right(stem).size() : 0;
  too_long = flag != 0 && text.size() - places * 5 + places * stem_length > limit;
  if (too_long) {
    // NAME then holds the text with "<cmf>" still in it and ERRMES is not set, so the caller has
    // to test TOO_LONG.
    name = text;
    return;
  }
  // Room for the whole result, so that the replacement never cuts it.
  name = pad_text(text, text.size() + places * stem_length + 1);
  VXREPS("cmf", flag, stem, name, errmes);
  name = std::string(trim_right(name));
  // This also covers FLAG 0, for which the earlier length test is skipped.
  too_long = name.size() > limit;
}
