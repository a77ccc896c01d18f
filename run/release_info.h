// The release of the package that this program was built with: its text,
// shown in the identification and written into new files, and its number.
#pragma once

#include <cstddef>
#include <string>

/// The length of the release text.
inline constexpr std::size_t kReleaseTextLength = 70;

/// RELEASE = the release text; stores the release number in run-control integer 14.
void RELINF(std::string& release, std::string& errmes);
