// The run-file flags: 29 words, each 1 while its run file is open (or, for a
// completion flag, once the file is complete) and 0 otherwise. Their order:
// 1 Auxiliary Statement file, 2 Auxiliary Table file, 3 BCV, 4 CWK,
// 5 Display file, 6 DWK, 7 Equations, 8 EWK, 9 IWK, 10 Solution,
// 11 Extrapolation Accuracy, 12 Submatrix Data, 13 Set-up, 14 SWK, 15-16
// unused units, 17 LU, 18 BCV complete, 19 Display file done, 20 Equations
// complete, 21 Solution complete, 22 Extrapolation Accuracy complete,
// 23 Submatrix Data complete, 24 Set-up complete, 25 PWK, 26 extra statement
// file, 27 an unused unit, 28 PN, 29 EN.
#pragma once

#include <array>

/// Number of run-file flags.
inline constexpr int kRunFileFlags = 29;

struct RunFileFlags {
  std::array<int, kRunFileFlags> flag{};  ///< flag k is flag[k - 1]
};

/// The run's run-file flags.
RunFileFlags& run_file_flags();
