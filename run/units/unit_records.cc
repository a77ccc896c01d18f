// Unformatted sequential files on units: records in the Ostry or Kavenor
// framing (record_frames.h), read whole or as a prefix, written, and
// stepped back over by their trailing frames.
#include <algorithm>
#include <string_view>

#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "run/units/unit_io.h"
#include "run/units/unit_table.h"

namespace {

using Bytes = unsigned char;

// Reads the trailing Ostry marker that must hold `t`, at the current position.
int read_ostry_trailer(ByteFile& f, std::int64_t t) {
  int extra = ostry_extra_bytes(t);
  if (extra < 0) return kIoBadFrame;
  char raw[4];
  int rc = f.read_exact(raw, static_cast<std::size_t>(extra) + 1);
  if (rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
  Bytes first = static_cast<Bytes>(raw[extra]);
  Bytes more[3];
  for (int k = 1; k <= extra; ++k) more[k - 1] = static_cast<Bytes>(raw[extra - k]);
  if ((first & 3) != extra || ostry_marker_value(first, more, extra) != t) return kIoBadFrame;
  return kIoOk;
}

// Reads one leading Ostry marker: the record length and its extra-byte count.
int read_ostry_leader(ByteFile& f, std::int64_t& length, int& extra) {
  char raw[4];
  int rc = f.read_exact(raw, 1);
  if (rc != kIoOk) return rc;
  Bytes first = static_cast<Bytes>(raw[0]);
  extra = first & 3;
  rc = f.read_exact(raw + 1, static_cast<std::size_t>(extra));
  if (rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
  Bytes more[3];
  for (int k = 1; k <= extra; ++k) more[k - 1] = static_cast<Bytes>(raw[k]);
  length = ostry_marker_value(first, more, extra);
  return kIoOk;
}

// Notes the record of LENGTH bytes that begins at START and ends at the
// current position, with as many of its first bytes as FIRST holds.
void know_record(OpenUnit& u, std::int64_t start, std::int64_t length, std::string_view first) {
  RecordStep& step = u.steps[start];
  step.next = u.file->position();
  step.length = length;
  if (first.size() > step.lead_size) {
    step.lead_size = static_cast<std::uint8_t>(std::min(first.size(), sizeof step.lead));
    first.copy(step.lead, step.lead_size);
  }
}

// Reads the record at the current position from the file, keeping at most
// `limit` bytes. `length` receives the record's whole length.
int read_framed_from_file(OpenUnit& u, std::size_t limit, std::string& out, std::int64_t& length) {
  out.clear();
  length = 0;
  ByteFile& f = *u.file;
  const bool ostry = *u.spec.framing == RecordFraming::kOstry;
  if (ostry && f.position() == 0 && f.size() > 0) return kIoBadFrame;  // no file mark
  if (f.position() >= f.size()) {
    u.after_end = true;
    return kIoEnd;
  }
  int extra = 0;
  std::int64_t trailer_bytes = kKavenorLengthBytes;
  if (ostry) {
    int rc = read_ostry_leader(f, length, extra);
    if (rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
    int trailer_extra = ostry_extra_bytes(length + extra + 1);
    if (trailer_extra < 0) return kIoBadFrame;
    trailer_bytes = trailer_extra + 1;
  } else {
    char raw[kKavenorLengthBytes];
    int rc = f.read_exact(raw, sizeof raw);
    if (rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
    length = get_le32(raw);
    if (length > kKavenorMaxRecord) return kIoBadFrame;
  }
  // A length that runs past the end of the file is damage, found before any
  // buffer is taken for it.
  if (length + trailer_bytes > f.size() - f.position()) return kIoBadFrame;
  const std::int64_t data_at = f.position();
  const auto whole = static_cast<std::size_t>(length);
  const std::size_t keep = std::min(whole, limit);
  out.resize(keep);
  if (int rc = f.read_exact(out.data(), keep); rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
  f.seek(data_at + length);
  if (ostry) return read_ostry_trailer(f, length + extra + 1);
  char raw[kKavenorLengthBytes];
  int rc = f.read_exact(raw, sizeof raw);
  if (rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
  return get_le32(raw) == static_cast<std::uint32_t>(length) ? kIoOk : kIoBadFrame;
}

// Reads the record at the current position, keeping at most `limit` bytes;
// `length` receives the record's whole length. A record read before, with
// the file unchanged since, is passed from what was kept of it when that
// holds all the caller asks for.
int read_framed(OpenUnit& u, std::size_t limit, std::string& out, std::int64_t& length) {
  out.clear();
  length = 0;
  ByteFile& f = *u.file;
  if (u.steps_of != f.changes()) {
    u.steps.clear();
    u.steps_of = f.changes();
  }
  const std::int64_t start = f.position();
  if (auto seen = u.steps.find(start); seen != u.steps.end()) {
    const RecordStep& step = seen->second;
    const auto whole = static_cast<std::size_t>(step.length);
    if (std::min(whole, limit) <= step.lead_size) {
      out.assign(step.lead, std::min(whole, limit));
      length = step.length;
      f.seek(step.next);
      return kIoOk;
    }
  }
  const int rc = read_framed_from_file(u, limit, out, length);
  if (rc == kIoOk) know_record(u, start, length, out);
  return rc;
}

int unformatted_unit(int unit, OpenUnit*& u) { return open_unit_of_form(unit, UnitForm::kUnformatted, u); }

}  // namespace

int unit_read_record(int unit, std::string& bytes) {
  bytes.clear();
  OpenUnit* u = nullptr;
  if (int rc = unformatted_unit(unit, u); rc != kIoOk) return rc;
  std::int64_t length = 0;
  return read_framed(*u, static_cast<std::size_t>(-1), bytes, length);
}

int unit_read_prefix(int unit, std::size_t count, std::string& bytes) {
  std::int64_t length = 0;
  return unit_read_prefix(unit, count, bytes, length);
}

int unit_read_prefix(int unit, std::size_t count, std::string& bytes, std::int64_t& length) {
  bytes.clear();
  length = 0;
  OpenUnit* u = nullptr;
  if (int rc = unformatted_unit(unit, u); rc != kIoOk) return rc;
  if (int rc = read_framed(*u, count, bytes, length); rc != kIoOk) return rc;
  return bytes.size() < count ? kIoShortRecord : kIoOk;
}

int unit_skip_record(int unit) {
  OpenUnit* u = nullptr;
  if (int rc = unformatted_unit(unit, u); rc != kIoOk) return rc;
  std::string none;
  std::int64_t length = 0;
  return read_framed(*u, 0, none, length);
}

int unit_write_record(int unit, const std::string& bytes) {
  OpenUnit* u = nullptr;
  if (int rc = unformatted_unit(unit, u); rc != kIoOk) return rc;
  const bool ostry = *u->spec.framing == RecordFraming::kOstry;
  const auto length = static_cast<std::int64_t>(bytes.size());
  if (length > (ostry ? kOstryMaxRecord : kKavenorMaxRecord)) return kIoTooLong;
  if (int rc = prepare_sequential_write(*u); rc != kIoOk) return rc;
  ByteFile& f = *u->file;
  std::string lead;
  std::string trail;
  if (ostry) {
    if (f.position() == 0) {
      // An empty file, or one whose content is being replaced from its
      // start: it begins with the file mark.
      lead.push_back(static_cast<char>(kOstryFileMark));
      u->data_start = 1;
    }
    put_ostry_marker(lead, length, false);
    put_ostry_marker(trail, length + ostry_extra_bytes(length) + 1, true);
  } else {
    put_le32(lead, static_cast<std::uint32_t>(length));
    trail = lead;
  }
  // What the unit knows of the file's records stays true when the record
  // goes after all of them; a record written over others cuts them off.
  const bool known = u->steps_of == f.changes() && f.position() == f.size();
  const std::int64_t start = f.position() + (ostry && f.position() == 0 ? 1 : 0);
  if (int rc = f.write(lead.data(), lead.size()); rc != kIoOk) return rc;
  if (int rc = f.write(bytes.data(), bytes.size()); rc != kIoOk) return rc;
  if (int rc = f.write(trail.data(), trail.size()); rc != kIoOk) return rc;
  if (!known) return kIoOk;
  know_record(*u, start, length, bytes);
  u->steps_of = f.changes();
  return kIoOk;
}

int backspace_record(OpenUnit& u) {
  ByteFile& f = *u.file;
  const std::int64_t end = f.position();
  std::int64_t start = 0;
  std::int64_t length = 0;
  if (*u.spec.framing == RecordFraming::kOstry) {
    char last = 0;
    f.seek(end - 1);
    if (int rc = f.read_exact(&last, 1); rc != kIoOk) return rc == kIoEnd ? kIoBadFrame : rc;
    const int extra = static_cast<Bytes>(last) & 3;
    if (end - (extra + 1) < u.data_start) return kIoBadFrame;
    char raw[4];
    f.seek(end - (extra + 1));
    if (int rc = f.read_exact(raw, static_cast<std::size_t>(extra) + 1); rc != kIoOk) return kIoBadFrame;
    Bytes more[3];
    for (int k = 1; k <= extra; ++k) more[k - 1] = static_cast<Bytes>(raw[extra - k]);
    const std::int64_t t = ostry_marker_value(static_cast<Bytes>(raw[extra]), more, extra);
    start = end - (extra + 1) - t;
    if (start < u.data_start) return kIoBadFrame;
    int lead_extra = 0;
    f.seek(start);
    if (int rc = read_ostry_leader(f, length, lead_extra); rc != kIoOk) return kIoBadFrame;
    if (length + lead_extra + 1 != t) return kIoBadFrame;
  } else {
    char raw[kKavenorLengthBytes];
    if (end < 2 * kKavenorLengthBytes) return kIoBadFrame;
    f.seek(end - kKavenorLengthBytes);
    if (int rc = f.read_exact(raw, sizeof raw); rc != kIoOk) return kIoBadFrame;
    length = get_le32(raw);
    start = end - 2 * kKavenorLengthBytes - length;
    if (start < 0) return kIoBadFrame;
    f.seek(start);
    if (int rc = f.read_exact(raw, sizeof raw); rc != kIoOk) return kIoBadFrame;
    if (get_le32(raw) != static_cast<std::uint32_t>(length)) return kIoBadFrame;
  }
  f.seek(start);
  return kIoOk;
}
