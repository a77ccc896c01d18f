// Files opened straight on the unit layer, as another program (or an
// earlier step of the run) would have left them, for tests of the routines
// that read and write them.
#pragma once

#include <cstddef>
#include <string>

#include "run/units/unit_io.h"

/// The characters of a line that the tests keep: more than any line they write.
inline constexpr std::size_t kTestLineKept = 4096;

/// Takes a unit from the pool and opens NAME on it; -1 when the opening failed.
int open_test_unit(const std::string& name, UnitForm form, UnitAccess access,
                   int record_length = 0);
