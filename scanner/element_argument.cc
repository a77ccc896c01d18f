// An element name as an argument: found, without regard to case, among the
// names of the set it must belong to, either in the element table or, while
// the extra statements are checked, in the element store file. A set's names
// are counted by its size bound: before the passes no set has a size yet.
#include "files/direct_records.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "scanner/argument_list_parser.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"

namespace {

const std::string kCen = "MRSCEN";

// The place of ELEMENT (from 1) among the names of SET; 0 when it is not there.
int place_in_set(const std::string& element, int set, const ModelTables& sets, int unit,
                 const ElementTable& elements, std::string& errmes) {
  const int first = sets.ELAD[at(set)];
  const int size = sets.SZUB[at(set)];
  if (unit == 0) {
    int found = 0;
    int place = 0;
    GICFD(element, elements.MMEL, elements.STEL, first, size, found, place, errmes);
    return found == 1 ? place - first + 1 : 0;
  }
  // A name longer than the stored ones is none of them.
  if (trimmed_length(element) > static_cast<int>(kElementNameLength)) return 0;
  const std::string key = pad_text(element, kElementNameLength);
  std::string name(kElementNameLength, ' ');
  for (int k = 0; k < size; ++k) {
    MRGTRC(unit, first + k, name, errmes);
    if (is_error(errmes)) return 0;
    int equal = 0;
    ICCHEQ(key, name, equal, errmes);
    if (is_error(errmes)) return 0;
    if (equal == 1) return k + 1;
  }
  return 0;
}

}  // namespace

void MRSCEN(const std::string& element, int set, int& position, int tokpos,
            const ModelTables& sets, int element_store_unit, const ElementTable& elements,
            const ReportedStatement& at_statement, std::string& errmes) {
  position = 0;
  const ReportedStatement& a = at_statement;
  const std::string name(trim_right(sets.STNM[at(set)]));
  const char status = first_char(sets.STELST[at(set)]);
  if (status == 'f') {
    position = place_in_set(element, set, sets, element_store_unit, elements, errmes);
    if (error_passed_on(kCen, errmes) || position > 0) return;
  }
  MRSME2(a.lineno, tokpos, a.icm, *a.store, a.extras, errmes);
  if (error_passed_on(kCen, errmes)) return;
  if (status == 'f') {
    scanner_message3(a.iunit, " Expected an element of the set '%t'.", "\\x", "\\x", name, " ",
                     " ", 0, errmes);
  } else if (status == 'r') {
    scanner_message3(a.iunit, " Argument is from set '%t' which has run-time elements.",
                     " Elements\\n    from such a set are %s.", "\\x", name,
                     "not allowed as arguments", " ", 0, errmes);
  } else {
    scanner_message3(a.iunit, " No elements of the set '%t' have been declared.", "\\x", "\\x",
                     name, " ", " ", 0, errmes);
  }
  error_passed_on(kCen, errmes);
}
