// Checks shared by the set, subset and planning routines: a set, subset or
// coefficient number taken from a record or a table must lie inside the
// table it indexes before it is used, and a count must not exceed the
// storage that holds it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// True when LOW <= VALUE <= HIGH; otherwise the internal error "E-FIELD out of range" (trace of NAME).
bool in_table(long long value, long long low, long long high, std::string_view field,
              const std::string& name, std::string& errmes);
/// True when COUNT entries fit an array of SIZE elements (and COUNT >= 0); else "E-FIELD out of range".
bool fits_array(long long count, std::size_t size, std::string_view field, const std::string& name,
                std::string& errmes);
