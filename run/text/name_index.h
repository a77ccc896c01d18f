// Case-blind indexes of lists that grow at their end, so that a lookup
// takes a time that does not grow with the list: NameIndex of a name list
// (the set names, the logical file names), HeaderIndex of a list of files
// and headers (the write list, the transfer list). Each takes in the
// entries its list has gained since it last looked.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NameIndex {
 public:
  /// FOUND/POSITION as GICFD(WORD, SIZE, LIST, 1, COUNT, ...) answers them, with its errors;
  /// POSITION is left alone when the name is not found.
  void find(const std::string& word, int size, std::span<const std::string> list, int count,
            int& found, int& position, std::string& errmes);

 private:
  void forget();
  const std::string* list_ = nullptr;  // the list the entries were taken from
  int covered_ = 0;                    // its names taken in so far
  std::unordered_map<std::string, int> first_;
};

/// The entries of a list of (file, header) pairs by file and by header without regard to case
/// and to blanks around it: a superset of the entries whose header equals a given one in any
/// stricter way, which the caller then checks one by one.
class HeaderIndex {
 public:
  /// The positions (from 1, in list order) among the first COUNT entries of FILES and HEADERS
  /// whose file is FILE and whose header's first four characters are HEADER's first four
  /// without regard to case and to blanks around them.
  const std::vector<int>& positions(int file, std::string_view header, std::span<const int> files,
                                    std::span<const std::string> headers, int count);
  /// How many of the first COUNT entries have the file FILE.
  int entries_of(int file, std::span<const int> files, std::span<const std::string> headers,
                 int count);

 private:
  static std::string key_of(int file, std::string_view header);
  // Takes in the entries up to COUNT (within the columns).
  void take_in(std::span<const int> files, std::span<const std::string> headers, int count);
  std::unordered_map<int, int> entries_;  // by file
  const int* files_ = nullptr;  // the list the entries were taken from
  int covered_ = 0;
  std::unordered_map<std::string, std::vector<int>> positions_;
  std::vector<int> none_;
};
