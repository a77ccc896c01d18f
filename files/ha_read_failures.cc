// Read-failure reports of the Header Array routines. The explanation is
// printed before the error text is stored, as every reporter does.
#include "files/ha_read_failures.h"

#include <algorithm>

#include "run/text/error_trace.h"
#include "files/file_state.h"
#include "files/framing_conversion.h"
#include "files/ha_codec_support.h"
#include "files/header_array_chain_skip.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/state/stop_flags.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

// Prints " Header 'H' of file 'F'" and AFTER on that line, then the lines
// " SAYS" (where WHAT stands for %s) and " LAST"; false, with the trace line
// of NAME, when it failed.
bool say_of_array(int unit, const std::string& header, const char* after, const char* says,
                  const std::string& what, const char* last, const std::string& name,
                  std::string& errmes) {
  VXTOG('t', 0, std::string("\\n Header \\b'%s'\\b of file \\b'%s'\\b") + after,
        std::string("\\n ") + says, std::string("\\n ") + last,
        std::string(trim_right(header)), shown_file_name(unit), what, 0, 0, 0.0f, 0.0f, errmes);
  file_state().array_named = true;
  return !error_passed_on(name, errmes);
}

// The array at HEADER declares WHAT, more than the file holds: the end of
// the file is reported as met while reading it, with the trace line of NAME.
bool refuse_declared(int unit, const std::string& header, const std::string& what,
                     const std::string& name, std::string& errmes) {
  if (!say_of_array(unit, header, " is damaged:", "it declares %s,", what,
                    "more than the file holds.", name, errmes)) {
    return false;
  }
  chain_read_failed(unit, kIoEnd, name, errmes);
  return false;
}

}  // namespace

void name_damaged_array(int unit, const std::string& header, const std::string& errmes) {
  FileState& files = file_state();
  if (files.array_named || is_stop_error(errmes)) return;
  files.array_named = true;
  write_name_line(0, " Header '" + std::string(trim_right(header)) + "' of file '" +
                         shown_file_name(unit) + "' is damaged.");
}

void start_array_read() { file_state().array_named = false; }

bool damage_passed_on(int unit, const std::string& header, const std::string& name,
                      const std::string& errmes) {
  if (!is_error(errmes)) return false;
  PERET(name);
  name_damaged_array(unit, header, errmes);
  return true;
}

bool damage_check_traced(int unit, const std::string& header, const std::string& name,
                         const std::string& errmes) {
  if (!is_error(errmes)) return false;
  PERETM(name, errmes);
  name_damaged_array(unit, header, errmes);
  return true;
}

bool refuse_damaged(int unit, const std::string& header, std::string_view text,
                    const std::string& name, std::string& errmes) {
  set_error(errmes, text);
  damage_check_traced(unit, header, name, errmes);
  return false;
}

bool say_header_file(int unit, std::string& errmes) {
  const std::string file = shown_file_name(unit);
  if (file.empty()) return true;
  VXTO1("  The header is on file '%s'.", file, 0, errmes);
  file_state().array_named = true;
  return !is_error(errmes);
}

bool room_for_count(std::int64_t required, int current, const std::string& capacity_name,
                    const std::string& name, std::string& errmes) {
  if (required <= current) return true;
  VXTO2("\\n (Parameter problem with '%t'.)",
        "\\n (Current value is %i but should be at least %i.)\\n", capacity_name, " ", current,
        clamp_to_int(required), errmes);
  if (error_passed_on(name, errmes)) return false;
  return fail_traced(name, "E-Parameter value problem", errmes);
}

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

bool file_holds_declared(int unit, const std::string& header, std::int64_t bytes,
                         const std::string& what, const std::string& name, std::string& errmes) {
  // The values follow on the file, each one whole, so a count that the rest
  // of the file cannot hold is the end of the file met while reading them:
  // refused before any room is taken for it.
  const std::int64_t left = unit_bytes_left(unit);
  if (left < 0 || bytes <= left) return true;
  return refuse_declared(unit, header, what, name, errmes);
}

bool file_holds_strings(int unit, const std::string& header, std::int64_t count, int length,
                        const std::string& name, std::string& errmes) {
  // A string takes more room in memory than its bytes on the file, so the
  // count is held to the strings the records hold at their length, not to
  // the file's size.
  std::int64_t held = 0;
  int claimed = 0;
  count_chain_strings(unit, count, length, held, claimed, errmes);
  if (error_passed_on(name, errmes)) return false;
  if (held < count) {
    return refuse_declared(unit, header, std::to_string(count) + " strings", name, errmes);
  }
  if (claimed == 0) return true;
  // The chain holds the count, but one record is too short for the strings
  // it claims: the read error met while reading that record.
  if (!say_of_array(unit, header, " is damaged:", "one record of its strings claims %s,",
                    std::to_string(claimed) + " strings", "more than the record holds.", name,
                    errmes)) {
    return false;
  }
  chain_read_failed(unit, kIoShortRecord, name, errmes);
  return false;
}

bool negative_sizes_named(int unit, const std::string& header, std::span<const int> sizes,
                          const std::string& name, std::string& errmes) {
  if (std::none_of(sizes.begin(), sizes.end(), [](int n) { return n < 0; })) return true;
  std::string shown;
  for (int n : sizes) shown += (shown.empty() ? "" : "x") + std::to_string(n);
  return say_of_array(unit, header, " is damaged:", "it declares an array of size %s,", shown,
                      "and no size can be negative.", name, errmes);
}

bool sizes_not_negative(int unit, const std::string& header, std::span<const int> sizes,
                        const std::string& name, std::string& errmes) {
  if (std::none_of(sizes.begin(), sizes.end(), [](int n) { return n < 0; })) return true;
  if (!negative_sizes_named(unit, header, sizes, name, errmes)) return false;
  return fail_traced(name, "E-Negative size in array descriptor", errmes);
}

bool declared_too_large(int unit, const std::string& header, const std::string& sizes,
                        const std::string& name, std::string& errmes) {
  if (!say_of_array(unit, header, "", "declares an array of size %s,", sizes,
                    "more than this program can hold.", name, errmes)) {
    return false;
  }
  return fail_traced(name, "E-Insufficient memory", errmes);
}
