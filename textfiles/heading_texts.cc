// Argument texts, position texts, fields of fixed width and the matrix
// heading lines of text data files.
#include "textfiles/heading_texts.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kTxsmhd = "TXSMHD";
constexpr const char* kVxcpsz = "VXCPSZ";
constexpr const char* kVxptcs = "VXPTCS";

// The heading line is built in 78 columns; '+' characters fill it to there.
constexpr std::size_t kHeadingWidth = 78;
// A heading without names must leave room for the blank and some '+'.
constexpr std::size_t kLongestNumberedHeading = 71;
// A heading with names stays on one line when its two parts fit in this.
constexpr std::size_t kLongestOneLineHeading = 72;

// The entry of a 1-based table, or nullptr when I lies outside it.
template <typename T>
const T* entry(std::span<const T> table, int capacity, int i) {
  // Both the declared capacity and the real length of the span bound the index, so a capacity set
  // too large can't lead to a read past the table.
  const int size = std::min(capacity, static_cast<int>(table.size()));
  if (i < 1 || i > size) return nullptr;
  return &table[static_cast<std::size_t>(i - 1)];
}

// LINE, one blank, then '+' up to the heading width.
std::string with_plus_fill(std::string line) {
  // The blank is added even when the line already fills the width; only the '+' run is left out
  // then.
  line += ' ';
  if (line.size() < kHeadingWidth) line.append(kHeadingWidth - line.size(), '+');
  return line;
}

// Writes one line to IUNIT (0: the terminal) with the format "%t".
}  // namespace

// Succeeds only when S lies inside the name, status and offset tables alike, because callers then
// index them at S - 1 with no check of their own.
bool set_number_checked(const std::string& routine, int s, const SetLabels& tables,
                        std::string& errmes) {
  if (entry(tables.setnam, tables.mmset, s) != nullptr &&
      entry(tables.setsta, tables.mmset, s) != nullptr &&
      entry(tables.eloff, tables.mmset, s) != nullptr) {
    return true;
  }
  return fail_internal(routine, "E-Bad SETNO", errmes);
}

// The names of all sets share one table, and the set's offset is the 1-based place of its first
// element: with offset 11, element 3 is entry 13, stored at index 12. The sum is taken in 64 bits
// so that a huge P is refused instead of overflowing. NAME is changed only on success.
bool element_name_checked(const std::string& routine, int s, int p, const SetLabels& tables,
                          std::string& name, std::string& errmes) {
  if (!set_number_checked(routine, s, tables, errmes)) return false;
  const std::int64_t index =
      std::int64_t{p} + tables.eloff[static_cast<std::size_t>(s - 1)] - 1;
  const int size = std::min(tables.mmel, static_cast<int>(tables.elnam.size()));
  if (index < 1 || index > size) return fail_internal(routine, "E-Bad element index", errmes);
  name = tables.elnam[static_cast<std::size_t>(index - 1)];
  return true;
}

// S must have passed set_number_checked first, since the status table is indexed here unchecked.
bool names_known(int s, const SetLabels& tables) {
  return is_word(tables.setsta[static_cast<std::size_t>(s - 1)], "k");
}

// The position in each dimension picks its text: negative gives the next placeholder, 0 the set
// name, and a positive one the quoted element name, or the bare number when names aren't known.
// Positions -1, 0, 2 with separator ',' and a second set named ROW give (%1,ROW,2) if the third
// set's names are unknown. On an error SECH and SECHLN keep their old contents.
void VXSES2(int ndim, char sep, const Sizes7& sets, const Sizes7& positions,
            const SetLabels& tables, std::string& sech, int& sechln, std::string& errmes) {
  std::string text = "(";
  int placeholders = 0;
  const int last = std::min(ndim, 7);
  for (int d = 1; d <= last; ++d) {
    const int s = sets[static_cast<std::size_t>(d - 1)];
    const int p = positions[static_cast<std::size_t>(d - 1)];
    if (p < 0) {
      // Placeholders are numbered by order of appearance, not by dimension, and the set number of
      // such a dimension isn't checked.
      text += "%" + int_text(++placeholders);
    } else if (!set_number_checked("VXSES2", s, tables, errmes)) {
      return;
    } else if (p == 0) {
      text += trimmed(tables.setnam[static_cast<std::size_t>(s - 1)]);
    } else if (names_known(s, tables)) {
      std::string name;
      if (!element_name_checked("VXSES2", s, p, tables, name, errmes)) return;
      text += "\"" + std::string(trimmed(name)) + "\"";
    } else {
      text += int_text(p);
    }
    text += d == last ? ')' : sep;
  }
  // A text longer than the room is cut to it, as a long name is to its field.
  text = cut(std::move(text), sech.size());
  store_text(sech, text);
  // The length is that of the text after cutting, so it never exceeds the room in SECH.
  sechln = static_cast<int>(text.size());
}

void VXSESZ(int ndim, const Sizes7& sets, const Sizes7& positions, const SetLabels& tables,
            std::string& sech, int& sechln, std::string& errmes) {
  VXSES2(ndim, ',', sets, positions, tables, sech, sechln, errmes);
  error_passed_on("VXSESZ", errmes);
}

// The size FIELD has on entry is the width, so the caller must size it beforehand. POSCH matters
// only for a text that fits; on an error FIELD is left as it was.
void VXPTCS(char posch, const std::string& text, std::string& field, std::string& errmes) {
  const std::size_t width = field.size();
  if (width < 3) {
    fail_internal(kVxptcs, "E-WIDTH too small", errmes);
    return;
  }
  const std::string_view body = trim_right(text);
  const std::size_t n = body.size();
  if (n > width) {
    // Two columns are kept for the dots: a 12-character text in a field of 10 keeps at most 8
    // characters and then "..". Padding restores the width if the cut keeps fewer.
    field = pad_text(cut(std::string(body), width - 2) + "..", width);
    return;
  }
  std::string placed(width, ' ');
  switch (posch) {
    case 'c':
      // An odd blank goes to the right: 3 characters in a width of 10 get 3 blanks before and 4
      // after.
      placed.replace((width - n) / 2, n, body);
      break;
    case 'l':
      placed.replace(0, n, body);
      break;
    case 'r':
      placed.replace(width - n, n, body);
      break;
    default:
      fail_internal(kVxptcs, "E-Unexpected POSCH", errmes);
      return;
  }
  field = placed;
}

// Writes each dimension as a placeholder, a single position or a range: starts -1, 4, 2 with
// counts 1, 1, 5 give (%1, 4, 2-6). A negative count fails even where the start asks for a
// placeholder.
void VXCPSZ(int acdim, const Sizes7& starts, const Sizes7& counts, std::string& text,
            int& length, std::string& errmes) {
  if (acdim < 1) {
    fail_internal(kVxcpsz, "E-Expected ACDIM at least 1", errmes);
    return;
  }
  std::string built = "(";
  int placeholders = 0;
  for (int d = 1; d <= std::min(acdim, 7); ++d) {
    const int start = starts[static_cast<std::size_t>(d - 1)];
    const int count = counts[static_cast<std::size_t>(d - 1)];
    if (count < 0) {
      fail_internal(kVxcpsz, "E-Unexpected N value", errmes);
      return;
    }
    if (start < 0) {
      built += "%" + int_text(++placeholders);
    } else if (count == 0) {
      built += "0";
    } else if (count == 1) {
      built += int_text(start);
    } else {
      built += int_text(start) + "-" + int_text(clamp_to_int(std::int64_t{start} + count - 1));
    }
    built += d == std::min(acdim, 7) ? ")" : ", ";
  }
  // Unlike VXSES2, a text too long for its room is an error here, and TEXT and LENGTH stay
  // unchanged.
  if (built.size() > text.size()) {
    fail_internal(kVxcpsz, "E-CHAR not long enough", errmes);
    return;
  }
  store_text(text, built);
  length = static_cast<int>(built.size());
}

// Marks the two field dimensions as free, then builds the heading from numbers (LABELS 0) or from
// set and element names. The marks are made in the caller's LABEL_POSITIONS and remain there after
// the return.
void TXSMHD(int iunit, int ndim, int labels, const std::string& cname, char argsep,
            const Sizes7& label_sets, Sizes7& label_positions, const Sizes7& fldim,
            const Sizes7& flsz, const SetLabels& tables, std::string& errmes) {
  for (int k = 0; k < 2; ++k) {
    const int d = fldim[static_cast<std::size_t>(k)];
    if (d >= 1 && d <= 7) label_positions[static_cast<std::size_t>(d - 1)] = -1;
  }
  if (labels == 0) {
    std::string where(kHeadingWidth, ' ');
    int length = 0;
    Sizes7 ones;
    // A count of 1 makes VXCPSZ print each fixed position as one number instead of a range.
    ones.fill(1);
    // VXCPSZ refuses a dimension count below 1, hence the lower bound.
    VXCPSZ(std::max(ndim, 1), label_positions, ones, where, length, errmes);
    if (error_passed_on(kTxsmhd, errmes)) return;
    const std::string line = " ! The " + where.substr(0, static_cast<std::size_t>(length)) +
                             " submatrix with %1=1-" + int_text(flsz[0]) + ", %2=1-" +
                             int_text(flsz[1]) + ".";
    // At the limit of 71 the blank brings the line to 72 columns, which leaves six '+' up to 78.
    if (line.size() > kLongestNumberedHeading) {
      fail_internal(kTxsmhd, "E-Line too long", errmes);
      return;
    }
    if (!write_text('u', iunit, with_plus_fill(line), errmes)) PERET(kTxsmhd);
    return;
  }
  std::string args(kHeadingWidth, ' ');
  int length = 0;
  VXSES2(ndim, argsep, label_sets, label_positions, tables, args, length, errmes);
  if (error_passed_on(kTxsmhd, errmes)) return;
  std::string set_names[2];
  for (int k = 0; k < 2; ++k) {
    const int d = fldim[static_cast<std::size_t>(k)];
    // A field dimension outside 1 to 7 becomes set 0, which the check below refuses, so no table
    // is read with it.
    const int s = d >= 1 && d <= 7 ? label_sets[static_cast<std::size_t>(d - 1)] : 0;
    if (!set_number_checked("TXSMHD", s, tables, errmes)) return;
    set_names[k] = std::string(trimmed(tables.setnam[static_cast<std::size_t>(s - 1)]));
  }
  const std::string first = " ! The matrix " + std::string(trimmed(cname)) +
                            args.substr(0, static_cast<std::size_t>(length));
  const std::string second = " with %1 in " + set_names[0] + " and %2 in " + set_names[1] + ".";
  bool written = true;
  if (first.size() + second.size() <= kLongestOneLineHeading) {
    written = write_text('u', iunit, with_plus_fill(first + second), errmes);
  } else {
    // Only the last line of a split heading carries the '+' fill, and it isn't written if the
    // first line fails.
    written = write_text('u', iunit, first, errmes) &&
              write_text('u', iunit, with_plus_fill(" ! " + second), errmes);
  }
  if (!written) PERET(kTxsmhd);
}
