// The words by which the data files are kept open while a run works: the
// read unit and the write unit, the logical file open on each, the form of
// the file being written and the version slots read and written in this
// pass. The run driver holds them and passes them to every routine that
// opens, switches or closes data files. Also the position of an entry of the
// actual-file-name table (rows of logical files, nine version slots).
#pragma once

#include <cstddef>
#include <string>

/// Longest actual file name a statement or an answer may give (a field of AFN).
inline constexpr std::size_t kActualNameLength = 128;

/// Room for a name taken from a statement, "<cmf>" replaced, before its length is checked.
inline constexpr std::size_t kStatedNameRoom = 1000;

/// The data-file units and the files open on them.
struct DataFileWords {
  int RDUN = 0;       ///< read unit
  int WRUN = 0;       ///< write unit
  int LFNORD = 0;     ///< logical file open on RDUN (0: none)
  int LFNOWR = 0;     ///< logical file open on WRUN (0: none)
  char LFFOWR = ' ';  ///< form of the file open on WRUN (blank: none)
  int RDFSNO = 1;     ///< version slot read in this pass
  int WRFSNO = 1;     ///< version slot written in this pass
  /// The updated version of the data set by FORMULA(INITIAL)s (blank: none).
  std::string formula_initial_updated = std::string(kActualNameLength, ' ');
};

/// Index in AFN and AFS of row I, slot J (both from 1) of a table of MMNFL rows.
inline std::size_t file_slot(int mmnfl, int i, int j) {
  return static_cast<std::size_t>(i - 1) +
         static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(mmnfl);
}
