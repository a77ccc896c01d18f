// The set writers and the GAMS declarations of a set and of a coefficient.
// Every check that can refuse a write (types, set numbers, known element
// names, the bounds of the value array) runs before its first line or
// record, so a refused call leaves nothing half-written.
#include "execution/set_and_gams_writers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/array_echo.h"
#include "files/character_matrix_put.h"
#include "files/header_array_layout.h"
#include "modules/element_table.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "textfiles/string_and_mapping_writers.h"

namespace {

// Digits after "0." in the value field.
constexpr int kValueDigits = 12;

// One formatted line to UNIT (0: the terminal).
bool write_line(int unit, const std::string& format, const std::string& text, std::string& errmes) {
  VXTOG('u', unit, format, "\\x", "\\x", text, " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  return !is_error(errmes);
}

// The set's name without trailing blanks.
std::string set_name(int s, const SetLabels& sets) {
  return std::string(trim_right(sets.setnam[static_cast<std::size_t>(s - 1)]));
}

// Set S is a set of the tables and its element names are known; else the
// fault names the set's status letter, "E-Unexpected STELST x".
bool known_set(const std::string& routine, int s, const SetLabels& sets, std::string& errmes) {
  if (!set_number_checked(routine, s, sets, errmes)) return false;
  if (names_known(s, sets)) return true;
  return fail_internal(routine,
                       "E-Unexpected STELST " +
                           std::string(1, first_char(sets.setsta[static_cast<std::size_t>(s - 1)])),
                       errmes);
}

// The names of set S, positions 1..SSZ(S), lie in the element-name table.
bool names_in_table(const std::string& routine, int s, const SetLabels& sets,
                    std::span<const int> SSZ, std::string& errmes) {
  TSTLEI(1, s, "E 1 150", errmes);
  if (!is_error(errmes)) TSTLEI(s, static_cast<int>(SSZ.size()), "E 1 160", errmes);
  if (check_traced(routine, errmes)) return false;
  const int size = SSZ[static_cast<std::size_t>(s - 1)];
  std::string name;
  return size <= 0 || element_name_checked(routine, s, size, sets, name, errmes);
}

// The header under which MQWASE writes set S: its element header, or its
// number in four digits; a header that another considered set (1..LAST)
// holds as its element header is replaced by S + NUMST, S + 2 NUMST, ...
std::string set_header(int s, int last, int NUMST, std::span<const std::string> STELHD) {
  const auto clashes = [&](const std::string& candidate, int excluded) {
    for (int t = 1; t <= last; ++t) {
      const std::string& other = STELHD[static_cast<std::size_t>(t - 1)];
      if (t != excluded && !is_blank(other) && same_text(candidate, other)) return true;
    }
    return false;
  };
  const std::string& own = STELHD[static_cast<std::size_t>(s - 1)];
  std::string candidate = is_blank(own) ? zero_padded(s, 4) : own;
  if (!clashes(candidate, is_blank(own) ? 0 : s)) return candidate;
  for (int k = 1;; ++k) {
    candidate = zero_padded(s + k * NUMST, 4);
    if (!clashes(candidate, 0)) return candidate;
  }
}

}  // namespace

void MQWSE(char flform, int unit, int setno, const SetLabels& sets, std::span<const int> SSZ,
           const std::string& header, const std::string& longname, std::string& ERRMES) {
  const std::string name = "MQWSE";
  if (!known_set(name, setno, sets, ERRMES)) return;
  if (!names_in_table(name, setno, sets, SSZ, ERRMES)) return;
  const int first = sets.eloff[static_cast<std::size_t>(setno - 1)];
  const int size = SSZ[static_cast<std::size_t>(setno - 1)];
  switch (flform) {
    case 'h':
      PUTCV(unit, header, sets.elnam, sets.mmel, first, size, kElementNameLength, longname, ERRMES);
      break;
    case 't':
      TXWCAR(unit, sets.elnam, sets.mmel, first, size, kElementNameLength, 0, header, longname,
             ERRMES);
      break;
    case 'g':
      MQWSEG(unit, setno, sets, SSZ, ERRMES);
      break;
    default:
      fail_internal(name, "E-Unexpected FLFORM", ERRMES);
      return;
  }
  error_passed_on(name, ERRMES);
}

void MQWASE(char flform, int unit, int last_set, int NUMST, const SetLabels& sets,
            std::span<const int> SSZ, std::span<const std::string> STLB,
            std::span<const std::string> STELHD, std::string& ERRMES) {
  const std::string name = "MQWASE";
  if (last_set == 0) {
    VXTO("\\n (Writing all sets with known elements.)", ERRMES);
  } else {
    if (!set_number_checked(name, last_set, sets, ERRMES)) return;
    VXTO1(" \\n(Writing all sets with known elements up to set '%t'.)", set_name(last_set, sets), 0,
          ERRMES);
  }
  if (error_passed_on(name, ERRMES)) return;
  if (flform != 'h') {
    fail_internal(name, "E-Unexpected FLFORM", ERRMES);
    return;
  }
  const int last = last_set == 0 ? NUMST : last_set;
  TSTLEI(last, static_cast<int>(std::min({STLB.size(), STELHD.size(), SSZ.size()})), "E 1 110",
         ERRMES);
  if (check_traced(name, ERRMES)) return;
  // Every header is settled before the first set is written: a number past
  // four digits names no array, and the file gets none of the sets.
  std::vector<std::string> headers(static_cast<std::size_t>(last) + 1);
  for (int s = 1; s <= last; ++s) {
    if (!set_number_checked(name, s, sets, ERRMES)) return;
    if (!names_known(s, sets)) continue;
    std::string& header = headers[static_cast<std::size_t>(s)];
    header = set_header(s, last, NUMST, STELHD);
    if (static_cast<int>(header.size()) > hafmt::kHeaderLength) {
      VXTOG('t', 0,
            "\\n A write of all sets names the array of a set by a number of four\\n"
            "  digits unless the set has an element header of its own. Set '%t'\\n"
            "  would need the header '%t'.",
            "\\n  Write the sets past set 9999 with xwrite (set) and headers of\\n"
            "  your own.",
            "\\x", sets.setnam[static_cast<std::size_t>(s - 1)], header, " ", 0, 0, 0.0f, 0.0f,
            ERRMES);
      fail_after_print(name, "E-Set number too large for a header", ERRMES);
      return;
    }
  }
  for (int s = 1; s <= last; ++s) {
    if (!names_known(s, sets)) continue;
    if (!names_in_table(name, s, sets, SSZ, ERRMES)) return;
    const std::string& header = headers[static_cast<std::size_t>(s)];
    const std::string longname = pad_letters(
        "Set " + pad_text(sets.setnam[static_cast<std::size_t>(s - 1)], kElementNameLength) + " " +
            STLB[static_cast<std::size_t>(s - 1)],
        70);
    VXTO1(" (Set '%t')", sets.setnam[static_cast<std::size_t>(s - 1)], 0, ERRMES);
    if (!is_error(ERRMES)) {
      PUTCV(unit, header, sets.elnam, sets.mmel, sets.eloff[static_cast<std::size_t>(s - 1)],
            SSZ[static_cast<std::size_t>(s - 1)], kElementNameLength, longname, ERRMES);
    }
    if (error_passed_on(name, ERRMES)) return;
  }
}

std::string gams_value_field(float value) {
  const double v = value;
  std::string body;
  if (std::isnan(v)) {
    body = "NaN";
  } else if (std::isinf(v)) {
    body = v > 0 ? "Infinity" : "-Infinity";
  } else if (v == 0.0) {
    body = "0." + std::string(kValueDigits, '0') + "E+00";
  } else {
    // d.ddddddddddde±x: the twelve significant digits, correctly rounded;
    // moving the point one place left raises the exponent by one.
    char buffer[48];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                    std::chars_format::scientific, kValueDigits - 1);
    const std::string text(buffer, done.ptr);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1) + 1;
    body = v < 0 ? "-0." : "0.";
    body += text.substr(0, 1) + text.substr(2, e - 2);
    body += exponent < 0 ? "E-" : "E+";
    body += zero_padded(std::abs(exponent), 2);
  }
  return std::string(body.size() < kGamsValueWidth ? kGamsValueWidth - body.size() : 0, ' ') + body;
}

void MQWSEG(int unit, int setno, const SetLabels& sets, std::span<const int> SSZ,
            std::string& ERRMES) {
  const std::string name = "MQWSEG";
  if (!known_set(name, setno, sets, ERRMES)) return;
  if (!names_in_table(name, setno, sets, SSZ, ERRMES)) return;
  if (!write_line(unit, "\\n%t\\n", "SET " + set_name(setno, sets) + " /", ERRMES)) {
    return PERET(name);
  }
  const int size = SSZ[static_cast<std::size_t>(setno - 1)];
  const int first = sets.eloff[static_cast<std::size_t>(setno - 1)];
  for (int e = 0; e < size; ++e) {
    if (!write_text('u', unit, sets.elnam[static_cast<std::size_t>(first - 1 + e)], ERRMES)) {
      return PERET(name);
    }
  }
  if (!write_line(unit, "\\n%t", "/;", ERRMES)) PERET(name);
}

void MQWRIG(int unit, char dattp, int ndim, const Sizes7& d, std::span<const float> rvals,
            std::span<const int> ivals, const std::string& cname, const Sizes7& sets,
            const SetLabels& tables, std::span<const int> SSZ, int echo, int sets_first, int MMNST2,
            std::span<std::string> set_written, int set_list, const std::string& longname,
            std::string& ERRMES) {
  const std::string name = "MQWRIG";
  if (dattp != 'r' && dattp != 'i') {
    fail_internal(name, "E-Unexpected DATTP", ERRMES);
    return;
  }
  TSTLEI(0, ndim, "E 1 110", ERRMES);
  if (!is_error(ERRMES)) TSTLEI(ndim, 7, "E 1 120", ERRMES);
  if (check_traced(name, ERRMES)) return;
  const auto arg = [&](int k) { return sets[static_cast<std::size_t>(k)]; };

  if (sets_first != 0) {
    if (MMNST2 != tables.mmset || static_cast<int>(set_written.size()) < MMNST2) {
      fail_internal(name, "E-MMNST2 problem", ERRMES);
      return;
    }
    for (int k = 0; k < ndim; ++k) {
      if (!set_number_checked(name, arg(k), tables, ERRMES)) return;
      std::string& flag = set_written[static_cast<std::size_t>(arg(k) - 1)];
      if (is_word(flag, "w")) continue;
      if (!is_word(flag, "n")) {
        fail_internal(name, "E-SETDN problem", ERRMES);
        return;
      }
      MQWSEG(unit, arg(k), tables, SSZ, ERRMES);
      if (error_passed_on(name, ERRMES)) return;
      store_text(flag, "w");
    }
  }

  // Every argument set, its known names and the bounds of the value array
  // are checked before the header line.
  std::array<int, 7> size{1, 1, 1, 1, 1, 1, 1};
  std::int64_t declared = 1;
  for (const int dk : d) declared *= dk < 1 ? 1 : dk;
  for (int k = 0; k < ndim; ++k) {
    if (arg(k) < 1) {
      fail_internal(name, "E-SETNO problem", ERRMES);
      return;
    }
    if (!set_number_checked(name, arg(k), tables, ERRMES)) return;
    if (!names_known(arg(k), tables)) {
      fail_internal(name, "E-The elements of one of the sets have not been specified", ERRMES);
      return;
    }
    if (!names_in_table(name, arg(k), tables, SSZ, ERRMES)) return;
    size[static_cast<std::size_t>(k)] = SSZ[static_cast<std::size_t>(arg(k) - 1)];
    TSTLEI(size[static_cast<std::size_t>(k)], d[static_cast<std::size_t>(k)], "E 1 130", ERRMES);
    if (check_traced(name, ERRMES)) return;
  }
  // Positions with the first argument fastest. A coefficient over an empty
  // set has none, and its array may be shorter than its declared block.
  std::int64_t total = 1;
  for (int k = 0; k < ndim; ++k) total *= size[static_cast<std::size_t>(k)];
  const std::size_t held = dattp == 'r' ? rvals.size() : ivals.size();
  TSTLEI(clamp_to_int(total == 0 ? 0 : declared), clamp_to_int(static_cast<std::int64_t>(held)),
         "E 1 140", ERRMES);
  if (check_traced(name, ERRMES)) return;

  std::string head = ndim > 0 ? "PARAMETER " : "SCALAR ";
  head += std::string(trim_right(cname)).substr(0, 10);
  if (ndim > 0 && set_list != 0) {
    head += "(";
    for (int k = 0; k < ndim; ++k) {
      head += " " + set_name(arg(k), tables) + (k + 1 < ndim ? "," : ")");
    }
  }
  head += " " + std::string(trim_right(longname)) + " /";
  if (!write_line(unit, "\\n%t\\n", head, ERRMES)) return PERET(name);

  // A zero is written only at the last position of a declaration that has
  // no value yet.
  std::array<int, 7> index{};
  bool written = false;
  for (std::int64_t p = 0; p < total; ++p) {
    std::int64_t at = 0;
    std::int64_t stride = 1;
    for (int k = 0; k < ndim; ++k) {
      at += index[static_cast<std::size_t>(k)] * stride;
      stride *= d[static_cast<std::size_t>(k)];
    }
    const float value = dattp == 'r' ? rvals[static_cast<std::size_t>(at)]
                                     : static_cast<float>(ivals[static_cast<std::size_t>(at)]);
    if (value != 0.0f || (!written && p + 1 == total)) {
      std::string line;
      for (int k = 0; k < ndim; ++k) {
        const int s = arg(k);
        const std::string& element =
            tables.elnam[static_cast<std::size_t>(tables.eloff[static_cast<std::size_t>(s - 1)] +
                                                  index[static_cast<std::size_t>(k)] - 1)];
        line += (k > 0 ? ".\"" : "\"") + std::string(trim_right(element)) + "\"";
      }
      line += (ndim > 0 ? "  " : " ") + gams_value_field(value);
      if (!write_text('u', unit, line, ERRMES)) return PERET(name);
      written = true;
    }
    for (int k = 0; k < ndim; ++k) {
      if (++index[static_cast<std::size_t>(k)] < size[static_cast<std::size_t>(k)]) break;
      index[static_cast<std::size_t>(k)] = 0;
    }
  }
  if (!write_line(unit, "\\n%t", "/;", ERRMES)) return PERET(name);
  if (echo != 0) {
    RPRWHS('w', 'r', ndim, size, 0, "    ", 80, ERRMES);
    if (is_error(ERRMES)) PERET(name);
  }
}
