// Chain skippers read only the leading text and the records-to-come count of
// each record, so that passing over an array costs one short read a record.
#include "files/header_array_chain_skip.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "files/header_array_layout.h"
#include "run/text/io_status.h"
#include "files/record_bytes.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/text_primitives.h"

namespace {

// Reads the leading text (as long as BUFFER) and the count of the next record.
bool read_head(int unit, std::string& buffer, int& count, const std::string& name,
               std::string& errmes) {
  std::string bytes;
  int status = unit_read_prefix(unit, buffer.size() + 4, bytes);
  if (status == kIoOk) {
    RecordReader in(bytes);
    in.get_text(static_cast<int>(buffer.size()), buffer);
    in.get_i32(count);
    return true;
  }
  chain_read_failed(unit, status, name, errmes);
  return false;
}

// Skips one chain; WITH_LEAD off for records that begin with the count.
// The tags are those of the leading-text checks, in record order.
void skip_chain(int unit, bool with_lead, const std::string& lead, std::string& buffer,
                const std::string& name, std::string& errmes) {
  auto check_lead = [&](const char* tag) {
    if (with_lead) TSTEQC(buffer, lead, tag, errmes);
    return !check_traced(name, errmes);
  };
  int count = 0;
  if (!read_head(unit, buffer, count, name, errmes)) return;
  if (!check_lead("E 2 115")) return;
  TSTLEI(1, count, "E 2 120", errmes);
  if (check_traced(name, errmes) || count == 1) return;
  // The first count says how many records follow; COUNT changes as they are read.
  const int first = count;
  int previous = count;
  for (std::int64_t k = 1; k <= std::int64_t{first} - 2; ++k) {
    if (!read_head(unit, buffer, count, name, errmes)) return;
    if (!check_lead("E 2 125")) return;
    check_equal(count, std::int64_t{previous} - 1, "E 2 130", errmes);
    if (check_traced(name, errmes)) return;
    previous = count;
  }
  if (!read_head(unit, buffer, count, name, errmes)) return;
  if (!check_lead("E 2 135")) return;
  check_equal(count, std::int64_t{previous} - 1, "E 2 140", errmes);
  if (check_traced(name, errmes)) return;
  TSTEQI(count, 1, "E 2 150", errmes);
  check_traced(name, errmes);
}

}  // namespace

void count_chain_strings(int unit, std::int64_t limit, int length, std::int64_t& held,
                         int& claimed, std::string& errmes) {
  // A record holds no more strings than its bytes after the fixed fields
  // hold at LENGTH each (at least one byte each), so the count never passes
  // what the file holds at that length.
  const std::int64_t each = std::max(length, 1);
  held = 0;
  claimed = 0;
  int walked = 0;
  // The first record is walked whatever the limit: an array that declares
  // no strings may still have a record that claims more than it holds.
  for (bool more = true; more; ++walked) {
    std::string bytes;
    std::int64_t bytes_in = 0;
    if (unit_read_prefix(unit, hafmt::kCharacterFixedBytes, bytes, bytes_in) != kIoOk) return;
    // Lead, records to come, strings in the array, strings here.
    RecordReader in(std::string_view(bytes).substr(hafmt::kLeadLength));
    int count = 0;
    int total = 0;
    int here = 0;
    in.get_i32(count);
    in.get_i32(total);
    in.get_i32(here);
    const std::int64_t room = (bytes_in - hafmt::kCharacterFixedBytes) / each;
    if (here > room && claimed == 0) claimed = here;
    held += std::min<std::int64_t>(here, room);
    more = held < limit && count > 1;
  }
  VXBSP(unit, walked, errmes);
}

void SKARB(int unit, int nchain, const std::string& lead, std::string& buffer,
           std::string& errmes) {
  const std::string name = "SKARB ";
  TSTEQI(static_cast<int>(lead.size()), static_cast<int>(buffer.size()), "E 1 105", errmes);
  if (check_traced(name, errmes)) return;
  TSTLEI(1, nchain, "E 1 110", errmes);
  if (check_traced(name, errmes)) return;
  for (int k = 1; k <= nchain && !is_error(errmes); ++k) {
    skip_chain(unit, true, lead, buffer, name, errmes);
  }
}

void SKAR(int unit, int nchain, std::string& errmes) {
  const std::string name = "SKAR  ";
  TSTLEI(1, nchain, "E 1 110", errmes);
  if (check_traced(name, errmes)) return;
  std::string none;
  for (int k = 1; k <= nchain && !is_error(errmes); ++k) {
    skip_chain(unit, false, none, none, name, errmes);
  }
}

void RHMD1(int unit, int leadflag, int& value, std::string& errmes) {
  const std::string name = "RHMD1 ";
  std::string bytes;
  const std::size_t wanted = (leadflag != 0 ? hafmt::kLeadLength : 0) + 8;
  const int status = unit_read_prefix(unit, wanted, bytes);
  if (status != kIoOk) {
    chain_read_failed(unit, status, name, errmes);
    return;
  }
  RecordReader in(bytes);
  std::string lead;
  int count = 0;
  if (leadflag != 0) in.get_text(hafmt::kLeadLength, lead);
  in.get_i32(count);
  in.get_i32(value);
  if (count <= 1) return;
  if (leadflag != 0) {
    std::string buffer(hafmt::kLeadLength, ' ');
    SKARB(unit, 1, std::string(hafmt::kLead), buffer, errmes);
  } else {
    SKAR(unit, 1, errmes);
  }
  if (is_error(errmes)) PERET(name);
}

void VXCLOG(int& word) {
  word = (static_cast<unsigned>(word) & 0xFFu) != 0 ? 1 : 0;
}
