// One line of a display table: the 17-character row stub and one field of
// W + 1 characters per value. Reals take fixed-point editing (Fw.d) between
// the bounds U = 10^(W-d-1) - 1 and L = -(U * 0.1), general editing (Gw.d)
// from the bounds outwards; an exact zero gets the marker '*'.
#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Writes STUB and N values (reals, or integers widened to 64 bits) to IUNIT (0: the terminal).
///
/// DTYPE 'r' shows REALS with DECIMALS after the point in fields of WIDTH; 'i' shows
/// INTS in 11 positions (one outside the 4-byte range as 11 '*').
void WR2D1R(char dtype, int iunit, int decimals, int width, const std::string& stub,
            std::span<const float> reals, std::span<const std::int64_t> ints, int n,
            std::string& errmes);
