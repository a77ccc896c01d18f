// The byte-by-byte markers of the Ostry framing and the length fields of
// both framings, on files open as byte streams.
#include "files/framing_markers.h"

#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kWrLse = "WR_LSE";

}  // namespace

// LENGTH stays -1 unless a whole length is read, so callers go by the returned kind. For Ostry the
// file mark must already have been read, since the next byte is taken as a marker.
LengthRead read_leading_length(int iunit, RecordFraming framing, std::int64_t& length, int& nextra, int& status) {
  length = -1;
  nextra = 0;
  std::string got;
  if (framing == RecordFraming::kKavenor) {
    status = unit_read_bytes(iunit, kKavenorLengthBytes, got);
    // The bytes read before the end tell the two cases apart: none means the last record was
    // whole, some means the length was cut short.
    if (status == kIoEnd) return got.empty() ? LengthRead::kCleanEnd : LengthRead::kTornEnd;
    if (status != kIoOk) return LengthRead::kFailed;
    length = get_le32(got.data());
    return LengthRead::kRead;
  }
  status = unit_read_bytes(iunit, 1, got);
  if (status == kIoEnd) return LengthRead::kCleanEnd;
  if (status != kIoOk) return LengthRead::kFailed;
  const auto first = static_cast<unsigned char>(got[0]);
  // The low two bits count the bytes that follow, 0 to 3, so `more` cannot overflow: a first byte
  // of 18 (binary 10010) gives 2.
  nextra = first & 3;
  status = unit_read_bytes(iunit, static_cast<std::size_t>(nextra), got);
  if (status == kIoEnd) return LengthRead::kTornEnd;
  if (status != kIoOk) return LengthRead::kFailed;
  unsigned char more[3] = {0, 0, 0};
  for (int k = 0; k < nextra; ++k) more[k] = static_cast<unsigned char>(got[static_cast<std::size_t>(k)]);
  length = ostry_marker_value(first, more, nextra);
  return LengthRead::kRead;
}

// A clean end sets only EOF, with no error; a torn marker or failed read reports through ERRMES,
// leaving LENGTH and NEXTRA at -1.
void GET_RL(int iunit, int /*quiet*/, int& length, int& nextra, int& eof, std::string& errmes) {
  eof = 0;
  length = -1;
  nextra = -1;
  std::int64_t value = 0;
  int extra = 0;
  int status = kIoOk;
  switch (read_leading_length(iunit, RecordFraming::kOstry, value, extra, status)) {
    case LengthRead::kRead:
      length = static_cast<int>(value);
      nextra = extra;
      return;
    case LengthRead::kCleanEnd:
      eof = 1;
      return;
    case LengthRead::kTornEnd:
      VXEOFE(iunit, errmes);
      break;
    case LengthRead::kFailed:
      VXRERR(iunit, status, errmes);
      break;
  }
  PERETM("GET_RL", errmes);
}

// A trailing VALUE also covers the leading marker: copy_record passes 102 for 100 data bytes after
// a two-byte marker.
void WR_LSE(int iunit, char where, int value, int& nextra, std::string& errmes) {
  nextra = 0;
  if ((where != 's' && where != 'e') || ostry_extra_bytes(value) < 0) {
    fail_internal(kWrLse, where != 's' && where != 'e' ? "E-Unexpected ACTION" : "E-Unexpected VALUE", errmes);
    return;
  }
  std::string bytes;
  // Reversal puts the byte holding the count last, where read_trailing_length looks for it.
  put_ostry_marker(bytes, value, where == 'e');
  nextra = ostry_extra_bytes(value);
  const int status = unit_write_bytes(iunit, bytes);
  if (status == kIoOk) return;
  VXWERR(iunit, status, errmes);
  PERETM(kWrLse, errmes);
}
