// The time-date stamp routines. On a Header Array file the stamp's header is
// found with its letter case as given; on a text file the marker must stand
// alone on its line (trailing blanks allowed) within the line's first 80
// characters.
#include "files/time_date_stamp.h"

#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "files/ha_codec_support.h"
#include "files/header_search.h"
#include "run/text/io_status.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

constexpr int kStampLength = 40;
// Characters of a text line compared with a marker; a marker is shorter.
constexpr int kMarkerLine = 80;

}  // namespace

void WRTMDT(int iunit, const std::string& filtyp, const std::string& stamp,
            const std::string& header, const std::string& longname, std::string& errmes) {
  const std::string name = "WRTMDT";
  if (stamp.size() != kStampLength) {
    fail_internal(name, "E-Unexpected TMDATE length", errmes);
    return;
  }
  if (filtyp == "unformatted") {
    const std::string texts[1] = {stamp};
    PUTCV(iunit, header, texts, 1, 1, 1, kStampLength, longname, errmes);
    if (is_error(errmes)) PERET(name);
  } else if (filtyp == "formatted") {
    for (const std::string* line : {&header, &stamp}) {
      const int code = unit_write_line(iunit, *line);
      if (code == kIoOk) continue;
      VXWERR(iunit, code, errmes);
      PERETM(name, errmes);
      return;
    }
  } else {
    fail_internal(name, "E-Unexpected FILTYP", errmes);
  }
}

void RDTMDT(int iunit, const std::string& filtyp, const std::string& header, int& found,
            std::string& stamp, std::string& longname, std::string& errmes) {
  const std::string name = "RDTMDT";
  if (stamp.size() != kStampLength) {
    fail_internal(name, "E-Unexpected TMDATE length", errmes);
    return;
  }
  store_text(stamp, "??");
  store_text(longname, "?");
  if (filtyp == "unformatted") {
    std::string buffer(header.size(), ' ');
    PSFILS(iunit, header, buffer, found, errmes);
    if (error_passed_on(name, errmes)) return;
    if (found == 0) return;
    // Back before the header record, where the reader's own search finds it at once.
    VXBSP(iunit, 1, errmes);
    if (error_passed_on(name, errmes)) return;
    std::string texts[1] = {stamp};
    GETCVC(iunit, header, texts, 1, 1, 1, kStampLength, longname, errmes);
    if (error_passed_on(name, errmes)) return;
    stamp = texts[0];
  } else if (filtyp == "formatted") {
    if (header.size() >= kMarkerLine) {
      fail_internal(name, "E-TEMPLN too short", errmes);
      return;
    }
    VXREW(iunit, errmes);
    if (error_passed_on(name, errmes)) return;
    found = 0;
    const std::string marker = pad_text(header, kMarkerLine);
    std::string line;
    for (;;) {
      const int code = unit_read_line(iunit, kMarkerLine, line);
      if (code == kIoEnd) return;
      if (code != kIoOk) {
        VXRERR(iunit, code, errmes);
        return PERETM(name, errmes);
      }
      if (pad_text(line, kMarkerLine) == marker) break;
    }
    found = 1;
    const int code = unit_read_line(iunit, kStampLength, line);
    if (code != kIoOk) {
      if (code == kIoEnd) {
        VXEOFE(iunit, errmes);
      } else {
        VXRERR(iunit, code, errmes);
      }
      return PERETM(name, errmes);
    }
    store_text(stamp, line.substr(0, kStampLength));
  } else {
    fail_internal(name, "E-Unexpected FILTYP", errmes);
  }
}
