// Element names made from a stem and consecutive numbers, as intertemporal
// sets name their elements: "stem[number]" while the set is small enough for
// the brackets, else the stem followed by the number. A name is never cut:
// a set whose names would not fit in 12 characters has no such names, so
// that no two of its elements can end up with the same name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// How the names of a set are made from its stem.
enum class StemForm { kBrackets, kPlain, kTooLong };

/// The form of the names of SIZE elements numbered from FIRST with STEM (no trailing blanks):
/// chosen by the size, and kTooLong when the widest number does not fit a name in that form.
StemForm stem_form(std::string_view stem, std::int64_t first, std::int64_t size);

/// The name of NUMBER made from STEM in FORM (kBrackets or kPlain), not padded.
std::string stem_name(std::string_view stem, StemForm form, std::int64_t number);

/// The two message lines of a set (its name for %t) whose names would be too long.
inline const std::string kStemNamesTooLong[] = {
    "Element names of set '%t' made from its stem and numbers",
    "\\n  would be longer than 12 characters."};
