/*
 * Builds a default long name by trying its sources in a fixed order and stopping at the first that
 * gives text. For a coefficient, the statement-group table and the read list are walked in step to
 * find a matching earlier READ; failing that, the text is put together from the label, the name
 * and the arguments. Whatever the source, the result is brought to 70 characters before it is
 * handed back.
 */
#include "execution/write_long_names.h"

#include "execution/executor_parts.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "textfiles/heading_texts.h"

namespace {

const std::string kName = "MQSCRS";
constexpr std::size_t kLongName = 70;

// Set numbers count from 1; a set REG of 10 elements gives REG(10).
std::string set_text(const ModelTables& t, int set) {
  return std::string(trim_right(t.STNM[static_cast<std::size_t>(set - 1)])) + "(" +
         int_text(t.SSZ[static_cast<std::size_t>(set - 1)]) + ")";
}

// The long name of the earlier READ of this coefficient with these
// arguments from a Header Array file; blank when there is none. The r-th
// READ group before the statement is read number r; reads past the read
// list are not looked at.
std::string long_name_of_read(const IoStatement& s, const ExecutorTables& t) {
  const ModelTables& m = t.tables;
  const ReadLists& r = t.reads;
  std::array<int, kMostArguments> wanted{};
  for (int k = 0; k < s.ndim; ++k) {
    const std::size_t d = static_cast<std::size_t>(k);
    // A chosen element is coded as a negative number, so it cannot be mistaken for a set: element
    // 3 gives -3, while no choice (0) gives the part set's number. Places past ndim stay 0 and are
    // compared too.
    wanted[d] = s.chosen[d] > 0 ? -s.chosen[d] : s.part_sets[d];
  }
  int read = 0;
  const int groups = static_cast<int>(m.IGTP.size());
  for (int g = 1; g < s.statement && g <= groups; ++g) {
    if (m.IGTP[static_cast<std::size_t>(g - 1)] != "rd") continue;
    if (++read > r.MMNRD || read > r.NUMRD) break;
    const std::size_t at = static_cast<std::size_t>(read - 1);
    const int file = r.RDFN[at];
    if (file < 1 || file > m.MMNFL ||
        first_char(m.FLFM[static_cast<std::size_t>(file - 1)]) != 'h' ||
        first_char(r.RDIN[at]) != 'y' || r.coefficients[at] != s.coefficient) {
      continue;
    }
    bool same = true;
    // RDAG holds one row per read and one column per argument, stored column by column: with MMNRD
    // 100, argument 3 of read 2 is at 1 + 2 * 100 = 201.
    for (int k = 0; k < kMostArguments && same; ++k) {
      same = r.RDAG[at + static_cast<std::size_t>(k) * static_cast<std::size_t>(r.MMNRD)] ==
             wanted[static_cast<std::size_t>(k)];
    }
    // A matching READ with a blank long name does not end the search; a later match may still
    // supply one.
    if (same && at < r.long_names.size() && !is_blank(r.long_names[at])) return r.long_names[at];
  }
  return "";
}

}  // namespace

bool default_long_name(const IoStatement& s, const ExecutorTables& t, std::string& long_name,
                       std::string& ERRMES) {
  const ModelTables& m = t.tables;
  if (s.mapping) {
    long_name = pad_letters("Mapping " + std::string(trim_right(s.mapping_name)) + " from " +
                                set_text(m, s.from_set) + " to " + set_text(m, s.to_set),
                            kLongName);
    return true;
  }
  // More arguments than this would run past the fixed array that the search for an earlier READ
  // fills.
  if (s.ndim > kMostArguments) return fail_internal(kName, "E - MMIND problem", ERRMES);
  if (const std::string found = long_name_of_read(s, t); !found.empty()) {
    long_name = pad_letters(found, kLongName);
    return true;
  }
  const auto& labels = t.coefficients.labels;
  const std::size_t c = static_cast<std::size_t>(s.coefficient - 1);
  const std::string label = c < labels.size() ? labels[c] : std::string();
  if (s.actp == 's' && !is_blank(label)) {
    long_name = pad_letters(label, kLongName);
    return true;
  }
  std::string text(trim_right(s.name));
  if (s.ndim > 0) {
    std::string arguments(256, ' ');
    int length = 0;
    VXSES2(s.ndim, ':', part_sets_of(s), chosen_of(s), set_labels_of(t), arguments, length, ERRMES);
    if (error_passed_on(kName, ERRMES)) return false;
    text += arguments.substr(0, static_cast<std::size_t>(length));
  }
  if (!is_blank(label)) text += " " + std::string(trim_right(label));
  long_name = pad_letters(text, kLongName);
  return true;
}
