// Read-failure reports of the Header Array routines. The explanation is
// printed before the error text is stored, as every reporter does.
#include "files/ha_read_failures.h"

#include "run/io_status.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/text_primitives.h"

void report_chain_read_failure(int unit, int status, std::string& errmes) {
  if (status == kIoEnd) {
    VXEOFE(unit, errmes);
    return;
  }
  VXTO2("\\n  **STOP since error during read from unit number %i.",
        "\\n     (IOSTAT value is %i.)", " ", " ", unit, status, errmes);
  if (is_error(errmes)) return;
  set_error(errmes, "E--READ ERROR");
}

void chain_read_failed(int unit, int status, const std::string& name, std::string& errmes) {
  report_chain_read_failure(unit, status, errmes);
  PERETM(name, errmes);
}

void report_header_read_failure(int unit, int status, std::string& errmes) {
  if (status == kIoEnd) {
    VXTO2("\\n  ** END OF FILE reached during",
          "\\n    a read statement from unit number %i.", " ", " ", unit, 0, errmes);
    if (is_error(errmes)) return;
    set_error(errmes, "E--END OF FILE DURING READ");
    return;
  }
  VXTO2("\\n  ** ERROR during read from unit number %i.",
        "\\n     (IOSTAT value is %i.)", " ", " ", unit, status, errmes);
  if (is_error(errmes)) return;
  set_error(errmes, "E--READ ERROR");
}
