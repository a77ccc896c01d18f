// The stem keeps the letter case of the name: Sim1.CMF gives Sim1.
#include "logical_files/command_file_stem.h"

#include "run/text_primitives.h"

void command_file_stem(int cmf_in_use, const std::string& name, std::string& stem, int& flag) {
  stem = std::string(256, ' ');
  flag = 0;
  if (cmf_in_use == 0) return;
  const std::string_view text = trim_right(name);
  if (text.size() <= 4 || !same_text(text.substr(text.size() - 4), ".cmf")) return;
  store_text(stem, text.substr(0, text.size() - 4));
  flag = 1;
}
