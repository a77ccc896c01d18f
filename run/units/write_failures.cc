#include "run/units/write_failures.h"

#include "run/story/file_ledger.h"
#include "run/text/error_trace.h"
#include "run/units/unit_io.h"

void VXWERR(int iunit, int status, std::string& errmes) {
  // The file lacks what failed, from its first line or record on: the end of the run says so.
  note_unseen_write_failure(unit_file_name(iunit), status);
  report_failed_copy(iunit, status, errmes);
}
