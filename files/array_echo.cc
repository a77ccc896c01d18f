// Echo lines of the array readers and writers. The echo setting of the
// run-control store decides; the system's own headers ("XX...") are never
// echoed by the put and get routines.
#include "files/array_echo.h"

#include <array>

#include "files/header_array_layout.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// Length of ", header '", the header, "'" and ".)".
constexpr int kHeaderPartLength = 17;

// True when the echo is on or local; false when off or after an error.
bool echo_on(std::string& errmes) {
  // False stands for an error as well as for off, so a caller must look at errmes to tell the two
  // apart.
  std::string eha(5, ' ');
  VXEHA(eha, errmes);
  return !is_error(errmes) && !is_word(eha, "off");
}

}  // namespace

// With ndim below 0 the count runs to the last size that is 0 or above 1, so trailing ones drop
// out but inner ones stay: 3,4,1,1 gives "3x4" and 3,1,4 gives "3x1x4". A size of 0 counts, so
// that an empty array shows as such. When all sizes are 1 the text is "1" and ndim comes back as
// 1.
void VXCXSZ(int& ndim, std::span<const int> sizes, std::string& text, int& length,
            std::string& errmes) {
  const int available = static_cast<int>(std::min<std::size_t>(sizes.size(), hafmt::kMaxDimensions));
  if (ndim < 0) {
    ndim = 0;
    for (int k = 1; k <= available; ++k) {
      if (sizes[k - 1] == 0 || sizes[k - 1] > 1) ndim = k;
    }
  }
  if (ndim == 0) {
    ndim = 1;
    store_text(text, "1");
    length = 1;
    return;
  }
  std::string built;
  for (int k = 1; k <= std::min(ndim, available); ++k) {
    // Eleven places hold any 32-bit integer, sign included.
    std::string digits(11, ' ');
    int used = 0;
    VXPITC(sizes[k - 1], digits, used, errmes);
    if (error_passed_on("VXCXSZ", errmes)) return;
    if (k > 1) built += 'x';
    built += digits.substr(0, static_cast<std::size_t>(used));
  }
  store_text(text, built);
  length = static_cast<int>(std::min(built.size(), text.size()));
}

void RPRWHS(char action, char type, int ndim, std::span<const int> sizes, int hflag,
            const std::string& header, int maxlen, std::string& errmes) {
  const std::string name = "RPRWHS";
  if (!echo_on(errmes)) {
    if (is_error(errmes)) PERET(name);
    return;
  }
  if (hflag != 0 && header.size() != hafmt::kHeaderLength) {
    fail_internal(name, "E-length error", errmes);
    return;
  }
  std::string line;
  if (action == 'r') {
    line = "(Read ";
  } else if (action == 'w') {
    line = "(Written ";
  } else {
    fail_internal(name, "E-ACT or TYPE incorrect", errmes);
    return;
  }
  if (type == 'r') {
    line += "real array, size ";
  } else if (type == 'i') {
    line += "integer array, size ";
  } else {
    fail_internal(name, "E-ACT or TYPE incorrect", errmes);
    return;
  }
  TSTLEI(ndim, hafmt::kMaxDimensions, "E 1 110", errmes);
  if (check_traced(name, errmes)) return;
  // Sizes that the caller did not give stay 1, and the count of -1 below makes VXCXSZ drop them
  // again.
  std::array<int, hafmt::kMaxDimensions> all{};
  all.fill(1);
  for (int k = 0; k < ndim && k < static_cast<int>(sizes.size()); ++k) all[k] = sizes[k];
  int shown = -1;
  // Seven sizes of ten digits with six 'x' between them need 76 places, so 80 are enough.
  std::string size_text(80, ' ');
  int size_length = 0;
  VXCXSZ(shown, all, size_text, size_length, errmes);
  if (error_passed_on(name, errmes)) return;
  line += size_text.substr(0, static_cast<std::size_t>(size_length));
  if (hflag != 0) {
    // Tests the whole finished line, not just the part built so far. "(Read real array, size 3x4"
    // has 26 characters, so with the header part maxlen must be at least 43. A line without a
    // header is not tested.
    TSTLEI(static_cast<int>(line.size()) + kHeaderPartLength, maxlen, "E 3 120", errmes);
    if (check_traced(name, errmes)) return;
    line += ", header '" + header + "'";
  }
  line += ".)";
  VXTO1("%t", line, 0, errmes);
  if (is_error(errmes)) PERET(name);
}

void echo_array(const std::string& first, bool written, const std::string& header, int n1,
                int n2, std::string& errmes) {
  // Comes before the echo setting is read, so a system header costs no lookup and cannot fail
  // here.
  if (header.size() >= 2 && same_text(header.substr(0, 2), hafmt::kReservedPrefix)) return;
  if (!echo_on(errmes)) return;
  VXTO2(first, written ? " written. Header '%s')" : " read. Header '%s')", header, " ", n1, n2,
        errmes);
}
