// Texts of the unit layer's status codes, for the reports of failed file
// operations.
#include "files/io_status.h"

#include <cstring>

std::string io_status_text(int status) {
  // The unit layer's own codes are matched first, since the system has no texts for them.
  switch (status) {
    case kIoNotConnected: return "No file is connected to this unit.";
    case kIoUnitInUse: return "A file is already connected to this unit.";
    case kIoBadUnit: return "This unit number cannot hold a file.";
    case kIoWrongForm: return "The operation does not suit the form of the file on this unit.";
    case kIoReadOnly: return "The file on this unit is open for reading only.";
    case kIoBadFrame: return "A record frame on this file is damaged or cut short.";
    case kIoShortRecord: return "The record is shorter than the data asked of it.";
    case kIoNoRecord: return "The direct-access record does not exist.";
    case kIoTooLong: return "The line or record is longer than the file allows.";
    case kIoBadArgument: return "The file name or another argument is not valid.";
    case kIoSystemFailure: return "The operating system reported a failure without a reason.";
    default: break;
  }
  // Success and kIoEnd are not failures and get an empty text; strerror would supply words even
  // for 0.
  if (status <= 0) return std::string();
  // Positive codes left over are taken as system error numbers. The string copies the text at
  // once, because a later strerror call may overwrite its buffer.
  return std::string(std::strerror(status));
}
