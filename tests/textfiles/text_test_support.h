// Support for the tests of the text data files: set tables built from a
// short description, and a text file written on a unit in a scratch folder
// and read back as lines.
#pragma once

#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "textfiles/heading_texts.h"

namespace texttest {

/// One set of the tables: its name, whether its names are known, its element names.
struct TestSet {
  std::string name{};
  bool known = true;
  std::vector<std::string> elements{};
};

/// Set tables owned by the test; labels() views them as the routines take them.
class TestSets {
 public:
  explicit TestSets(const std::vector<TestSet>& sets);
  SetLabels labels() const;
  std::vector<int> sizes;  ///< per set its number of elements

 private:
  static std::string pad_text12(const std::string& text);
  std::vector<std::string> setnam_;
  std::vector<std::string> setsta_;
  std::vector<int> eloff_;
  std::vector<std::string> elnam_;
};

/// A scratch folder with a new formatted text file on a unit.
class TextFileForTest {
 public:
  TextFileForTest();
  ~TextFileForTest();
  /// The unit of the file being written.
  int unit() const { return unit_; }
  /// Closes the file and returns its whole text.
  std::string text();
  /// Writes TEXT as the file data.txt and opens it for reading on a new unit.
  int open_for_reading(const std::string& text);

 private:
  ScratchDir dir_;
  int unit_ = -1;
  int files_ = 0;
};

/// The lines joined with '\n', each followed by one.
std::string joined(const std::vector<std::string>& lines);

}  // namespace texttest
