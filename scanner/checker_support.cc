// Message lines of several formats and the logical-file lookup of the statement checkers.
#include "scanner/checker_support.h"

#include "run/text/conversions.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

void scanner_message3(int iunit, const std::string& f1, const std::string& f2,
                      const std::string& f3, const std::string& c1, const std::string& c2,
                      const std::string& c3, int i1, std::string& errmes) {
  VXTOG(iunit == 0 ? 't' : 'b', iunit, f1, f2, f3, c1, c2, c3, i1, 0, 0.0f, 0.0f, errmes);
}

int logical_file_number(const std::string& name, int mmnfl, std::span<const std::string> names,
                        NameIndex* index, int numfl, std::string& errmes) {
  // The declared capacity cannot exceed what the caller holds.
  const int held = static_cast<int>(names.size());
  const int size = mmnfl < held ? mmnfl : held;
  int found = 0;
  int place = 0;
  if (index != nullptr) {
    index->find(name, size, names, numfl, found, place, errmes);
  } else {
    GICFD(name, size, names, 1, numfl, found, place, errmes);
  }
  return found == 1 ? place : 0;
}
