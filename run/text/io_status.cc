// Texts of the unit layer's status codes, for the reports of failed file
// operations.
#include "run/text/io_status.h"

#include <iterator>
#include <cstring>

namespace {

// One text a code, in the order of the codes from kIoFirstOwnCode.
constexpr const char* kOwnTexts[] = {
    "No file is connected to this unit.",
    "A file is already connected to this unit.",
    "This unit number cannot hold a file.",
    "The operation does not suit the form of the file on this unit.",
    "The file on this unit is open for reading only.",
    "A record frame on this file is damaged or cut short.",
    "The record is shorter than the data asked of it.",
    "The direct-access record does not exist.",
    "The line or record is longer than the file allows.",
    "The file name or another argument is not valid.",
    "The operating system reported a failure without a reason.",
    "This is a pipe or a device: it is only read, from its start to its end.",
    "Another run or program holds this file.",
    "The name now leads to another file than the one this run wrote; that file is left alone.",
    "Another program removed the new file this run made.",
    "Another program put a file of its own under the name of the file this run made.",
    "Another program removed the new file this run put in the old version's place.",
    "Another program put a file of its own in place of the new file this run put there.",
    "Another program removed the old version this run held.",
    "Another program put a file of its own in place of the old version this run held.",
    "Another program made a file of its own under this name just before this run could.",
};
// Stops the build when a code is added without a text or the reverse: codes 5001 to 5021 need 21
// texts. It compares the counts alone, so two texts in the wrong order would go unnoticed.
static_assert(std::size(kOwnTexts) == kIoLastOwnCode - kIoFirstOwnCode + 1, "one text a code");

}  // namespace

std::string io_status_text(int status) {
  // The unit layer's own codes are taken first, so they never reach strerror. The distance from
  // the first code is the index: 5003 picks entry 2, the text about a unit number that cannot hold
  // a file.
  if (status >= kIoFirstOwnCode && status <= kIoLastOwnCode) {
    return kOwnTexts[static_cast<std::size_t>(status - kIoFirstOwnCode)];
  }
  if (status <= 0) return std::string();
  // The text is copied at once because a later strerror call may overwrite the C library's buffer.
  // For a number the library does not know, its stock phrase comes back, which VXTIOS filters out.
  return std::string(std::strerror(status));
}
