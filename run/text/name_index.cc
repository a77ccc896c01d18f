#include "run/text/name_index.h"

#include <string_view>

#include "run/text/conversions.h"
#include "run/text/text_primitives.h"

namespace {

// The longest word GICFD looks for; a longer one is its error.
constexpr int kMaxWord = 200;

std::string key_of(std::string_view name, int length) {
  return upper_case(name.substr(0, static_cast<std::size_t>(length)));
}

}  // namespace

void NameIndex::forget() {
  first_.clear();
  covered_ = 0;
  list_ = nullptr;
}

void NameIndex::find(const std::string& word, int size, std::span<const std::string> list,
                     int count, int& found, int& position, std::string& errmes) {
  const int lw = trimmed_length(word);
  // A blank word, one too long for the list's names, counts beyond the list
  // and GICFD's errors are answered by GICFD itself.
  if (count < 1 || is_blank(word) || lw > kMaxWord || count > size ||
      count > static_cast<int>(list.size()) || lw > static_cast<int>(list[0].size())) {
    GICFD(word, size, list, 1, count, found, position, errmes);
    return;
  }
  // Another list, or one that has lost names, is taken in afresh.
  if (list.data() != list_ || count < covered_) forget();
  list_ = list.data();
  for (; covered_ < count; ++covered_) {
    const std::string& name = list[static_cast<std::size_t>(covered_)];
    const int length = trimmed_length(name);
    if (!is_blank(name)) first_.try_emplace(key_of(name, length), covered_ + 1);
  }
  found = 0;
  const auto it = first_.find(key_of(word, lw));
  if (it == first_.end()) return;
  // The name found is checked where it stands: one changed since it was
  // taken in has the whole list searched, and taken in afresh.
  GICFD(word, size, list, it->second, 1, found, position, errmes);
  if (found == 1 || is_error(errmes)) return;
  forget();
  GICFD(word, size, list, 1, count, found, position, errmes);
}

std::string HeaderIndex::key_of(int file, std::string_view header) {
  return std::to_string(file) + ' ' + upper_case(trim_right(header.substr(0, 4)));
}

void HeaderIndex::take_in(std::span<const int> files, std::span<const std::string> headers,
                          int count) {
  if (count > static_cast<int>(files.size())) count = static_cast<int>(files.size());
  if (count > static_cast<int>(headers.size())) count = static_cast<int>(headers.size());
  if (files.data() != files_ || count < covered_) {
    positions_.clear();
    entries_.clear();
    covered_ = 0;
    files_ = files.data();
  }
  for (; covered_ < count; ++covered_) {
    const auto k = static_cast<std::size_t>(covered_);
    positions_[key_of(files[k], headers[k])].push_back(covered_ + 1);
    ++entries_[files[k]];
  }
}

const std::vector<int>& HeaderIndex::positions(int file, std::string_view header,
                                               std::span<const int> files,
                                               std::span<const std::string> headers, int count) {
  take_in(files, headers, count);
  const auto it = positions_.find(key_of(file, header));
  return it == positions_.end() ? none_ : it->second;
}

int HeaderIndex::entries_of(int file, std::span<const int> files,
                            std::span<const std::string> headers, int count) {
  take_in(files, headers, count);
  const auto it = entries_.find(file);
  return it == entries_.end() ? 0 : it->second;
}
