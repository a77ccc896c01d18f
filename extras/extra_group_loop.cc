/*
 * Walks the extra statement file from its start, reading one group head at a time and passing
 * control to the runner for its code until "dn" ends the pass. Each runner must consume the rest
 * of its group, because the next read expects a head. In the preliminary pass, subsets that use
 * the subset map get their room before their runner is called. The first error ends the walk.
 */
#include "extras/extra_group_loop.h"

#include <algorithm>

#include "model_tables/aux_record_peeks.h"
#include "model_tables/table_growth.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// Reads the next group head into CODE; a failure prints its STOP message
// and leaves the main program's error text.
bool read_group_head(int unit, std::string& code, std::string& ERRMES) {
  std::string head;
  int status = unit_read_prefix(unit, kExtraGroupHeadBytes, head);
  if (status == kIoOk) {
    // The code is the two characters at offsets 4 and 5 of the head.
    code = head.substr(4, 2);
    return true;
  }
  if (status == kIoEnd) {
    VXTO1("\\n **STOP since end of file reached during\\n%s",
          "  a read statement from the extra statement file.", 0, ERRMES);
    // If printing the message failed, that error is kept and not overwritten.
    if (!is_error(ERRMES)) set_error(ERRMES, "E-END OF FILE DURING READ");
    return false;
  }
  VXTO2("\\n **STOP since error during read from extra %s",
        "statement file.\\n  (IOSTAT value is %i.)", " ", "", status, 0, ERRMES);
  if (!is_error(ERRMES)) set_error(ERRMES, "E-READ ERROR");
  return false;
}

}  // namespace

void give_subset_map_room(int subset, int small_set, ModelTables& t, std::string& ERRMES) {
  PassControlWords& pc = pass_control();
  const int size = t.SSZ[static_cast<std::size_t>(small_set - 1)];
  // Room is handed out end to end: with 10 positions used and a size of 4, this subset starts at
  // 11, the total becomes 14 and the next starts at 15. A repeated call for the same subset would
  // take new room.
  t.SSMPST[static_cast<std::size_t>(subset - 1)] = pc.NSSMP + 1;
  pc.NSSMP += size;
  // An empty small set still asks for one position, so its start lies inside the array: with 10
  // used and size 0 the request is 11, while size 4 asks for just 14.
  MQINCP(pc.NSSMP + std::max(1, size) - size, subset_map().DSSMP, "DSSMP", ERRMES);
}

void run_extra_groups(const ExtraStatementFile& exs, int PRELIM, ModelTables& tables,
                      const ExtraGroupRunners& run, bool& raised, std::string& ERRMES) {
  raised = false;
  // With no records written there is no end record to stop at, so the file is not touched.
  if (exs.records_written == 0) return;
  VXREW(exs.unit, ERRMES);
  if (is_error(ERRMES)) return;
  for (;;) {
    std::string code = "??";
    if (!read_group_head(exs.unit, code, ERRMES)) {
      raised = true;
      return;
    }
    if (code == "dn") return;
    if (code == "ss") {
      if (PRELIM == 1) {
        int subset = 0;
        int small_set = 0;
        char set_type = ' ';
        char kind = ' ';
        // Passes 1 where MQDEAC passes 0 for the same record, which the runner has still to read
        // after this.
        MQRSSI(exs.unit, 1, subset, set_type, small_set, kind, ERRMES);
        if (is_error(ERRMES)) return;
        // Intertemporal subsets other than complements skip this, as their builder does not use
        // the map.
        if (kind == 'C' || set_type == 'n') {
          // Numbers read from the file index the tables: a damaged group is
          // refused before they are used.
          if (subset < 1 || subset > tables.MMNSS || small_set < 1 || small_set > tables.NUMST) {
            set_error(ERRMES, "E-Subset record out of range on extra (EXS) file");
            VXPGER(0, ERRMES);
            raised = true;
            return;
          }
          give_subset_map_room(subset, small_set, tables, ERRMES);
          if (is_error(ERRMES)) return;
        }
      }
      run.subset_or_transfer(code, ERRMES);
    } else if (code == "tr") {
      run.subset_or_transfer(code, ERRMES);
    } else if (code == "3t") {
      run.write_or_display(ERRMES);
    } else if (code == "st") {
      run.set(ERRMES);
    } else {
      set_error(ERRMES, "E-Unexpected ACTP on extra (EXS) file");
      VXPGER(0, ERRMES);
      raised = true;
      return;
    }
    // A runner's error leaves RAISED false, which lets the caller tell it from a bad file.
    if (is_error(ERRMES)) return;
  }
}
