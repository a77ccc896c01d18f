// The creation information at the start of a file: written into a new
// file, and read at the start of an existing one. Reading finds the
// arrays "XXCR" and "XXCD" of a Header Array file, a "CREI" record pair on
// another unformatted file (the second record in its long form with the
// date-time text, or its older short form), a "CREI" line block on a text
// file. A file without it is left at its start.
#include "files/creation_info.h"

#include <array>
#include <vector>

#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "run/constants_clock.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "files/header_search.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/release_info.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kRcrepw = "RCREPW";
constexpr const char* kWrcref = "WRCREF";

constexpr std::size_t kCreationText = 70;
constexpr const char* kTag = "CREI";

// The three texts of the creation information.
struct Creation {
  bool found = false;
  std::string program = std::string(kCreationText, ' ');
  std::string release = std::string(kCreationText, ' ');
  std::string date_time = std::string(kCreationText, ' ');
};

// A read that failed after "CREI" was seen: the file is not what it claims.
void report_bad_read(const std::string& kind, int code, std::string& errmes) {
  VXTO("\\n **ERROR reading Creation Information from this file.", errmes);
  if (!is_error(errmes)) VXTO1("    (FILE TYPE IS '%t'.)", kind, 0, errmes);
  if (!is_error(errmes)) VXTO1(" (IOSTAT value is %i.)", " ", code, errmes);
  fail_after_print(kRcrepw, "E--ERROR READING CREATION INFORMATION", errmes);
}

// Reads the arrays "XXCR" (program and release) and "XXCD" (date-time); false when the routine failed.
bool read_header_arrays(int iunit, Creation& c, std::string& errmes) {
  std::string type(2, ' ');
  std::string longname(70, ' ');
  int size1 = 0;
  int size2 = 0;
  int found = 0;
  FNDARR(iunit, "XXCR", type, size1, size2, longname, found, errmes);
  if (!is_error(errmes) && found == 0) return true;
  std::array<std::string, 3> texts;
  texts.fill(std::string(kCreationText, ' '));
  if (!is_error(errmes)) GETCVC(iunit, "XXCR", texts, 3, 1, 2, static_cast<int>(kCreationText), longname, errmes);
  if (!is_error(errmes)) FNDARR(iunit, "XXCD", type, size1, size2, longname, found, errmes);
  if (!is_error(errmes) && found != 0) {
    GETCVC(iunit, "XXCD", texts, 3, 3, 1, static_cast<int>(kCreationText), longname, errmes);
  }
  if (error_passed_on(kRcrepw, errmes)) return false;
  c.found = true;
  c.program = texts[0];
  c.release = texts[1];
  c.date_time = texts[2];
  return true;
}

// Reads the "CREI" record pair; false when the routine failed.
bool read_unformatted(int iunit, const std::string& kind, Creation& c, std::string& errmes) {
  std::string head;
  int code = unit_read_prefix(iunit, 4, head);
  if (code != kIoOk) {
    // No creation information: whatever the file holds is read from its start.
    unit_rewind(iunit);
    return true;
  }
  if (head != kTag) {
    VXREW(iunit, errmes);
    if (is_error(errmes)) PERET(kRcrepw);
    return !is_error(errmes);
  }
  std::string body;
  code = unit_read_prefix(iunit, 4 + 3 * kCreationText, body);
  if (code == kIoShortRecord) {
    // The older form holds no date-time text.
    VXREW(iunit, errmes);
    if (error_passed_on(kRcrepw, errmes)) return false;
    code = unit_read_prefix(iunit, 4, head);
    if (code == kIoOk && head != kTag) {
      fail_internal(kRcrepw, "E-Expected CREI", errmes);
      return false;
    }
    if (code == kIoOk) code = unit_read_prefix(iunit, 4 + 2 * kCreationText, body);
  }
  if (code != kIoOk) {
    report_bad_read(kind, code, errmes);
    return false;
  }
  TSTEQC(body.substr(0, 4), "    ", "E 3 210", errmes);
  if (is_error(errmes)) {
    PERETM(kRcrepw, errmes);
    return false;
  }
  c.found = true;
  c.program = body.substr(4, kCreationText);
  c.release = body.substr(4 + kCreationText, kCreationText);
  if (body.size() >= 4 + 3 * kCreationText) c.date_time = body.substr(4 + 2 * kCreationText, kCreationText);
  return true;
}

// Reads the "CREI" line block; false when the routine failed.
bool read_formatted(int iunit, const std::string& kind, Creation& c, std::string& errmes) {
  std::string line;
  if (unit_read_line(iunit, kCreationText, line) != kIoOk) {
    unit_rewind(iunit);
    return true;
  }
  if (line.substr(0, 4) != kTag) {
    VXREW(iunit, errmes);
    if (is_error(errmes)) PERET(kRcrepw);
    return !is_error(errmes);
  }
  for (std::string* text : {&c.program, &c.release}) {
    int code = unit_read_line(iunit, kCreationText, line);
    if (code != kIoOk) {
      report_bad_read(kind, code, errmes);
      return false;
    }
    *text = pad_text(line, kCreationText);
  }
  c.found = true;
  return true;
}

}  // namespace

void RCREPW(int iunit, const std::string& kind, int print, int iout, std::string& errmes) {
  const std::string k = lower_case(kind);
  if (k == "print") {
    fail_internal(kRcrepw, "E-Print file creation read error", errmes);
    return;
  }
  if (k != "header" && k != "formatted" && k != "unformatted") {
    fail_traced(kRcrepw, "E-UNEXPECTED FILE TYPE", errmes);
    return;
  }
  VXREW(iunit, errmes);
  if (error_passed_on(kRcrepw, errmes)) return;
  Creation c;
  bool ok = true;
  if (k == "header" && print != 0) ok = read_header_arrays(iunit, c, errmes);
  if (k == "unformatted") ok = read_unformatted(iunit, kind, c, errmes);
  if (k == "formatted") ok = read_formatted(iunit, kind, c, errmes);
  if (!ok || print == 0) return;
  if (c.found) {
    VXTOG('u', iout, "\\n !  This file was created %t by the program\\n !    %t",
          "\\n !  which accesses some of the routines in the ",
          "VANTREX software release\\n !    %t\\n", c.date_time, c.program, c.release, 0, 0, 0.0f,
          0.0f, errmes);
  } else {
    VXTOG('u', iout, "\\n !  (There is no CREATION information on this file.)\\n", "\\x", "\\x",
          " ", " ", " ", 0, 0, 0.0f, 0.0f, errmes);
  }
  if (is_error(errmes)) PERET(kRcrepw);
}

void WRCREF(int iunit, const std::string& program, const std::string& kind,
            std::string& errmes) {
  const std::string k = lower_case(kind);
  if (k != "header" && k != "formatted" && k != "unformatted" && k != "print") {
    fail_traced(kWrcref, "E-UNEXPECTED FILE TYPE", errmes);
    return;
  }
  // Program, release and date-time, 70 characters each.
  std::array<std::string, 3> texts;
  texts.fill(std::string(kCreationText, ' '));
  store_text(texts[0], program);
  RELINF(texts[1], errmes);
  if (!is_error(errmes)) VXTDC(texts[2], errmes);
  if (error_passed_on(kWrcref, errmes)) return;

  const int length = static_cast<int>(kCreationText);
  if (k == "header") {
    PUTCV(iunit, "XXCR", texts, 3, 1, 2, length, "CREATION INFORMATION", errmes);
    if (!is_error(errmes)) PUTCV(iunit, "XXCD", texts, 3, 3, 1, length, "CREATION INFORMATION", errmes);
  } else if (k == "print") {
    VXTOG('f', iunit, "\\n ! This file was created %t by the program",
          "\\n !  %t\\n ! which accesses some of the routines in",
          " the VANTREX software release\\n !  %t\\n", texts[2], texts[0], texts[1], 0, 0, 0.0f,
          0.0f, errmes);
  } else {
    std::vector<std::string> records;
    if (k == "formatted") {
      records = {kTag, texts[0], texts[1]};
    } else {
      records = {kTag, "    " + texts[0] + texts[1] + texts[2]};
    }
    for (const std::string& record : records) {
      const int code = k == "formatted" ? unit_write_line(iunit, record)
                                        : unit_write_record(iunit, record);
      if (code == kIoOk) continue;
      VXWERR(iunit, code, errmes);
      PERETM(kWrcref, errmes);
      return;
    }
  }
  if (is_error(errmes)) PERET(kWrcref);
}
