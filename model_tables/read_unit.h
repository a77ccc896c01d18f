// The read unit as the set and subset builders use it: the logical-file
// table's actual names and status letters, the logical file open on the
// unit, the version slot read in this pass and the unit itself. A builder
// that needs another logical file switches the unit to it first.
#pragma once

#include <span>
#include <string>

struct ReadUnit {
  int MMNFL = 0;
  std::span<const std::string> AFN;  ///< MMNFL x 9 actual names, first index fastest
  std::span<std::string> AFS;        ///< MMNFL x 9 status letters
  int& LFNORD;                       ///< logical file open on the read unit (0: none)
  int RDFSNO = 1;                    ///< version slot read in this pass
  int RDUN = 0;                      ///< the read unit
};

/// Makes the read unit show logical file LFNO as a Header Array file (MQCFN, MQCOFL) when it does not.
bool switch_read_unit(ReadUnit& unit, int lfno, const std::string& name, std::string& errmes);
