/*
 * Builds the set tables and text files that the tests hand to the routines. TestSets flattens its
 * sets into parallel lists, with all element names in one list and a first index per set that
 * counts from 1. TextFileForTest writes on the unit opened by its constructor, and text() closes
 * that unit before reading the file back. Its destructor closes all units, so one object must not
 * die while another's unit is still needed.
 */
#include "text_test_support.h"

#include "run/units/unit_io.h"
#include "support/test_units.h"

namespace texttest {

TestSets::TestSets(const std::vector<TestSet>& sets) {
  // Sets of 3 and 2 names get the first indices 1 and 4.
  for (const TestSet& set : sets) {
    setnam_.push_back(pad_text12(set.name));
    setsta_.push_back(set.known ? "k" : "u");
    // A set with no element names listed has none: its first index is 0.
    eloff_.push_back(set.elements.empty() ? 0 : static_cast<int>(elnam_.size()) + 1);
    sizes.push_back(static_cast<int>(set.elements.size()));
    for (const std::string& element : set.elements) elnam_.push_back(pad_text12(element));
  }
}

std::string TestSets::pad_text12(const std::string& text) {
  std::string padded = text;
  // A name longer than 12 characters is cut, a shorter one filled with blanks.
  padded.resize(12, ' ');
  return padded;
}

SetLabels TestSets::labels() const {
  return SetLabels{static_cast<int>(setnam_.size()), setnam_, setsta_, eloff_,
                   static_cast<int>(elnam_.size()), elnam_};
}

TextFileForTest::TextFileForTest() {
  unit_ = open_test_unit("out.txt", UnitForm::kFormatted, UnitAccess::kCreate);
}

TextFileForTest::~TextFileForTest() { unit_close_all(); }

std::string TextFileForTest::text() {
  // The check on the connection lets text() be called again after the file is closed.
  if (unit_ > 0 && unit_connected(unit_)) unit_close(unit_, true);
  return dir_.read("out.txt");
}

int TextFileForTest::open_for_reading(const std::string& text) {
  // The counter gives data1.txt, data2.txt and so on, so a second file does not overwrite one that
  // is still open.
  const std::string name = "data" + std::to_string(++files_) + ".txt";
  dir_.write(name, text);
  return open_test_unit(name, UnitForm::kFormatted, UnitAccess::kRead);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

}  // namespace texttest
