// Reading and writing records of a direct-access file by number.
#include "files/direct_records.h"

#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kMrgtrc = "MRGTRC";
constexpr const char* kMrptrc = "MRPTRC";

}  // namespace

// The record is read into a local buffer first, so TEXT keeps its old contents when the read
// fails.
void MRGTRC(int iunit, int irec, std::string& text, std::string& errmes) {
  std::string bytes;
  const int code = unit_read_direct(iunit, irec, bytes);
  if (code == kIoOk) {
    store_text(text, bytes);
    return;
  }
  // The record number is printed here because the status report below receives only the unit and
  // the code.
  VXTO1("\\n [Attempting to read record number %i of direct %t.]", "access file", irec, errmes);
  if (error_passed_on(kMrgtrc, errmes)) return;
  VXRERR(iunit, code, errmes);
  PERETM(kMrgtrc, errmes);
}

// TEXT is handed on unpadded, so it must already have the file's record length.
void MRPTRC(int iunit, int irec, const std::string& text, std::string& errmes) {
  const int code = unit_write_direct(iunit, irec, text);
  if (code == kIoOk) return;
  VXTO1("\\n [Attempting to write record number %i of direct %t.]", "access file", irec, errmes);
  // When printing the line above fails, that error is passed on and the write status goes
  // unreported.
  if (error_passed_on(kMrptrc, errmes)) return;
  VXWERR(iunit, code, errmes);
  PERETM(kMrptrc, errmes);
}
