// The element names of a set being built: names made from a stem and
// numbers, names read from a Header Array file with their four tests, and
// names derived from other sets. The set already has its place (ELAD) and
// its size (SSZ).
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "files/character_matrix_get.h"
#include "model_tables/name_lookup.h"
#include "model_tables/set_builder_parts.h"
#include "model_tables/stem_names.h"
#include "model_tables/table_growth.h"
#include "modules/table_checks.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/text/utf8_letters.h"

namespace {

const std::string& kName = kSetBuilder;

// Prints two message lines (texts C1, C2, integers I1, I2), then fails with TEXT.
bool refuse(const std::string& f1, const std::string& f2, const std::string& c1,
            const std::string& c2, int i1, int i2, const std::string& text, std::string& errmes) {
  VXTO2(f1, f2, c1, c2, i1, i2, errmes);
  return fail_after_print(kName, text, errmes);
}

// Names the stem and the numbers start .. start + n - 1. A set whose names
// would not fit in 12 characters is refused rather than cut into equal names.
bool stem_names(SetBuild& b, const SetRecord& r, std::string& errmes) {
  const std::string stem(trimmed(r.ISTEM));
  const std::int64_t n = b.SSZ[b.SETNO - 1];
  const std::int64_t start = stem_start(b, r);
  const StemForm form = stem_form(stem, start, n);
  if (form == StemForm::kTooLong) {
    return refuse("\\n  " + kStemNamesTooLong[0], kStemNamesTooLong[1],
                  std::string(trimmed(r.name)), " ", 0, 0, "E-Element names too long", errmes);
  }
  const int first = b.ELAD[b.SETNO - 1];
  if (!ensure_names(b.elements, first + n - 1, errmes)) return false;
  for (int i = 0; i < n; ++i) {
    TSTLEI(first + i, b.elements.MMEL, "E 1 101", errmes);
    if (check_traced(kName, errmes)) return false;
    b.elements.STEL[first + i - 1] = pad_text(stem_name(stem, form, start + i), kElementNameLength);
  }
  return true;
}

constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789_@";

// The package's name style: a letter first, then letters, digits, '_' or '@'.
bool merix_style(const std::string& name, int j, std::string& errmes) {
  const std::string_view shown = trimmed(name);
  int is_letter = 0;
  VXISLT(name[0], is_letter);
  bool ok = true;
  if (is_letter == 0) {
    VXTO2("\\n Element number %i \"%t\" does not begin with a letter.",
          "\\n  This is normally not allowed.", std::string(shown), " ", j, 0, errmes);
    ok = false;
  } else {
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const char small = first_char(lower_case(shown.substr(k, 1)));
      if (kNameCharacters.find(small) != std::string_view::npos) continue;
      VXTO2("\\n Element number %i \"%t\" contains character \"%t\".",
            "\\n  Normally characters must be letters, digits, \"_\" or \"@\".",
            std::string(shown), shown_character(shown, k), j, 0, errmes);
      ok = false;
      break;
    }
  }
  if (ok) return true;
  if (error_passed_on(kName, errmes)) return false;
  return refuse("\\n If you wish to use this element name, add the statement",
                "\\n   \"set elements read style = flexible ;\" \\n%s",
                " to your Command file (see section 4.6.9 of VXD-2).", " ", 0, 0,
                "E-Illegal element name (MERIX style)", errmes);
}

// The four tests of names read from a file, element by element; the first
// failing test ends the check. The next equal name of each element is found
// through an index, which names the same pair as a search element by element.
bool check_file_names(const SetBuild& b, std::string& errmes) {
  const int n = b.SSZ[b.SETNO - 1];
  const int first = b.ELAD[b.SETNO - 1];
  const auto names = std::span<const std::string>(b.elements.STEL).subspan(first - 1, n);
  std::vector<int> next_same(n, 0);
  std::unordered_map<std::string, int> later;
  for (int j = n; j >= 1; --j) {
    auto [it, fresh] = later.try_emplace(name_key(names[j - 1]), j);
    if (!fresh) {
      next_same[j - 1] = it->second;
      it->second = j;
    }
  }
  for (int j = 1; j <= n; ++j) {
    const std::string& name = names[j - 1];
    const std::string shown(trimmed(name));
    if (is_blank(name)) {
      return refuse("\\n  Element name number %i is all blanks.", "\\n  This is not allowed.", " ",
                    " ", j, 0, "E-One name blank", errmes);
    }
    if (trim_right(name).find(' ') != std::string_view::npos) {
      return refuse("\\n Element number %i \"%t\" has a space in its name.",
                    "\\n  This is not allowed.", shown, " ", j, 0, "E-Space inside element name",
                    errmes);
    }
    if (b.SERSTY == 1 && !merix_style(name, j, errmes)) return false;
    if (next_same[j - 1] != 0) {
      return refuse("\\n  Element numbers %i and %i are the same '%t' %s.",
                    "\\n  This is not allowed.", shown, "(ignoring case)", j, next_same[j - 1],
                    "E-Duplicate names", errmes);
    }
  }
  return true;
}

// Names read from header ELHD of the file now open on the read unit; the
// header holds FILE_NAMES names.
bool file_names(SetBuild& b, const SetRecord& r, int count, std::string& errmes) {
  const int size = b.SSZ[b.SETNO - 1];
  // A wrong count is refused before the names are read, so that they never
  // overwrite the names of the sets placed after this one.
  if (r.SZST != 'e' && count != size) {
    return refuse("\\n  At header '%s' expected %i", " names but found %i.", r.ELHD, " ", size,
                  count, "E-Unexpected number of names", errmes);
  }
  const int first = b.ELAD[b.SETNO - 1];
  if (!ensure_names(b.elements, std::int64_t{first} + count - 1, errmes)) return false;
  int read = 0;
  int length = 0;
  std::string longname(70, ' ');
  GETCVN(b.read.RDUN, r.ELHD, b.elements.STEL, b.elements.MMEL, first, read, length, longname,
         errmes);
  if (error_passed_on(kName, errmes)) return false;
  TSTEQI(read, count, "E 1 642", errmes);
  if (check_traced(kName, errmes)) return false;
  if (size > 0 && length < kElementNameLength) {
    for (int i = 0; i < size; ++i) {
      std::string& name = b.elements.STEL[first + i - 1];
      name = pad_text(name.substr(0, length), kElementNameLength);
    }
  }
  return check_file_names(b, errmes);
}

// Appends NAME as the next element of the set being built; COUNT is how many are placed.
bool append_name(SetBuild& b, const std::string& name, const std::string& tag, int& count,
                 std::string& errmes) {
  const int position = b.ELAD[b.SETNO - 1] + count;
  TSTLEI(position, b.elements.MMEL, tag, errmes);
  if (check_traced(kName, errmes)) return false;
  b.elements.STEL[position - 1] = name;
  ++count;
  return true;
}

// Complement, union or intersection of OPST1 and OPST2 (both checked when the size was decided).
bool derived_names(SetBuild& b, const SetRecord& r, std::string& errmes) {
  if (!operand_ok(b, r.OPST1, "OPST1", true, errmes) ||
      !operand_ok(b, r.OPST2, "OPST2", true, errmes)) {
    return false;
  }
  const int size = b.SSZ[b.SETNO - 1];
  if (!ensure_names(b.elements, std::int64_t{b.ELAD[b.SETNO - 1]} + size - 1, errmes)) {
    return false;
  }
  const auto stel = std::span<const std::string>(b.elements.STEL);
  const int n1 = b.SSZ[r.OPST1 - 1];
  const int n2 = b.SSZ[r.OPST2 - 1];
  const int first1 = b.ELAD[r.OPST1 - 1];
  const int first2 = b.ELAD[r.OPST2 - 1];
  // Copies: the operands' names are read while the new block is written.
  const std::vector<std::string> one(stel.begin() + (n1 > 0 ? first1 - 1 : 0),
                                     stel.begin() + (n1 > 0 ? first1 - 1 + n1 : 0));
  const std::vector<std::string> two(stel.begin() + (n2 > 0 ? first2 - 1 : 0),
                                     stel.begin() + (n2 > 0 ? first2 - 1 + n2 : 0));
  const ElementNameIndex in_one(one, 1, n1);
  const ElementNameIndex in_two(two, 1, n2);
  int count = 0;
  std::string check_tag;
  if (r.ELST == 'C') {
    for (const auto& name : one) {
      if (in_two.find(name) == 0 && !append_name(b, name, "E 1 101", count, errmes)) return false;
    }
    check_tag = "E 1 240";
  } else if (r.ELST == 'U') {
    for (const auto& name : one) {
      if (!append_name(b, name, "E 1 102", count, errmes)) return false;
    }
    for (const auto& name : two) {
      if (in_one.find(name) == 0 && !append_name(b, name, "E 1 103", count, errmes)) return false;
    }
    check_tag = "E 1 340";
  } else {
    for (const auto& name : one) {
      if (in_two.find(name) != 0 && !append_name(b, name, "E 1 104", count, errmes)) return false;
    }
    check_tag = "E 1 440";
  }
  TSTEQI(count, size, check_tag, errmes);
  return !check_traced(kName, errmes);
}

// The elements of OPST1 whose positions the condition left in SSMP.
bool condition_names(SetBuild& b, const SetRecord& r, std::string& errmes) {
  if (r.SETCND == 0) return fail_internal(kName, "E-Expect SETCND", errmes);
  if (!condition_cells(b, r, b.DSSMP, errmes)) return false;
  const int n = b.SSZ[r.OPST1 - 1];
  const int start = b.SSMPST[r.OPST2 - 1];
  const int first1 = b.ELAD[r.OPST1 - 1];
  int count = 0;
  for (int j = 1; j <= n; ++j) {
    const int p = b.SSMP[start + j - 2];
    if (p <= 0) continue;
    if (!in_table(p, 1, n, "Condition position", kName, errmes) ||
        !ensure_names(b.elements, std::int64_t{b.ELAD[b.SETNO - 1]} + count, errmes)) {
      return false;
    }
    const std::string name = b.elements.STEL[first1 + p - 2];
    b.elements.STEL[b.ELAD[b.SETNO - 1] + count - 1] = name;
    ++count;
  }
  return true;
}

}  // namespace

bool ensure_names(ElementTable& elements, std::int64_t required, std::string& errmes) {
  if (required <= elements.MMEL) return true;
  if (required > INT_MAX) return fail_traced(kName, "E-Insufficient memory", errmes);
  MQINCP(static_cast<int>(required), elements.MMEL, "MMEL", errmes);
  return !error_passed_on(kName, errmes);
}

bool fill_element_names(SetBuild& b, const SetRecord& r, int file_count, std::string& errmes) {
  switch (r.ELST) {
    case 'i':
      return r.TYPE != 'i' || stem_names(b, r, errmes);
    case 'r':
      return r.TYPE != 'n' || file_names(b, r, file_count, errmes);
    case 'C':
      if (r.ISCOMP != 'c') return fail_internal(kName, "E-Expect ISCOMP true", errmes);
      return derived_names(b, r, errmes);
    case 'U':
    case 'I':
      return derived_names(b, r, errmes);
    case 'F':
      return condition_names(b, r, errmes);
    default:
      return true;
  }
}
