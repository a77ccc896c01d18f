/*
 * Reopens the read unit on another logical file, chosen by number and version slot, and leaves it
 * alone when that file is already open.
 */
#include "model_tables/read_unit.h"

#include "logical_files/file_switch.h"
#include "modules/model_tables.h"
#include "run/text/error_trace.h"

bool switch_read_unit(ReadUnit& unit, int lfno, const std::string& name, std::string& errmes) {
  if (lfno == unit.LFNORD) return true;
  MQCFN(unit.MMNFL, unit.AFN, lfno, unit.RDFSNO, errmes);
  if (error_passed_on(name, errmes)) return false;
  // First index fastest, both numbers from 1: with MMNFL 10, file 3 in slot 2 is entry 2 + 10 =
  // 12.
  const std::string& fname = unit.AFN[static_cast<std::size_t>(lfno - 1) +
                                      static_cast<std::size_t>(unit.RDFSNO - 1) * unit.MMNFL];
  MQCOFL(fname, unit.RDUN, unit.LFNORD, " ", 'r', 'h', lfno, unit.RDFSNO, unit.MMNFL, unit.AFS, 0,
         errmes);
  return !error_passed_on(name, errmes);
}
