// VXTCLF: the framing query and the record-by-record copy between the two
// framings, on files open as byte streams.
#include "files/framing_test_copy.h"

#include <cerrno>
#include <new>

#include "run/text/error_trace.h"
#include "files/file_suffixes.h"
#include "files/framing_markers.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/units/record_frames.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/units/write_failures.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxtclf = "VXTCLF";

// One call's work: its two units, the framings, and the copy made so far.
class FramingCopy {
 public:
  FramingCopy(RecordFraming in_framing, bool query, bool writing, RecordFraming out_framing, std::string& errmes)
      : in_framing_(in_framing), query_(query), writing_(writing), out_framing_(out_framing), errmes_(errmes) {}

  // Opens, tests or copies; false when an error ended the work.
  bool run(const std::string& oldfil, const std::string& newfil, int& answer);
  // Closes both files and gives the units back; an incomplete copy is deleted.
  void finish(bool complete);

 private:
  bool open_files(const std::string& oldfil, const std::string& newfil, bool& opened);
  bool copy_record(std::int64_t length, int nextra, bool& matched);
  bool read_trailing_length(std::int64_t length, int nextra, std::int64_t& trailing, bool& well_formed);
  bool read(std::size_t count, std::string& bytes);
  bool write(const std::string& bytes);
  bool write_marker(char where, std::int64_t value, int& nextra);
  bool fail_read(int status);

  RecordFraming in_framing_;
  bool query_;
  bool writing_;
  RecordFraming out_framing_;
  std::string& errmes_;
  int in_unit_ = 0;
  int out_unit_ = 0;
  bool units_taken_ = false;
  bool out_created_ = false;
};

bool FramingCopy::fail_read(int status) {
  if (status == kIoEnd) {
    VXEOFE(in_unit_, errmes_);
  } else {
    VXRERR(in_unit_, status, errmes_);
  }
  PERETM(kVxtclf, errmes_);
  return false;
}

bool FramingCopy::read(std::size_t count, std::string& bytes) {
  int status = kIoOk;
  try {
    status = unit_read_bytes(in_unit_, count, bytes);
  } catch (const std::bad_alloc&) {
    VXAERR(ENOMEM, errmes_);
    PERETM(kVxtclf, errmes_);
    return false;
  }
  return status == kIoOk || fail_read(status);
}

bool FramingCopy::write(const std::string& bytes) {
  const int status = unit_write_bytes(out_unit_, bytes);
  if (status == kIoOk) return true;
  VXWERR(out_unit_, status, errmes_);
  PERETM(kVxtclf, errmes_);
  return false;
}

bool FramingCopy::write_marker(char where, std::int64_t value, int& nextra) {
  WR_LSE(out_unit_, where, static_cast<int>(value), nextra, errmes_);
  if (!is_error(errmes_)) return true;
  PERET(kVxtclf);
  return false;
}

bool FramingCopy::open_files(const std::string& oldfil, const std::string& newfil, bool& opened) {
  opened = false;
  VXUNIT("new", in_unit_, errmes_);
  if (!is_error(errmes_)) VXUNIT("new", out_unit_, errmes_);
  if (error_passed_on(kVxtclf, errmes_)) return false;
  units_taken_ = true;
  UnitOpenSpec stream;
  stream.form = UnitForm::kStream;
  stream.access = UnitAccess::kRead;
  if (unit_open(in_unit_, oldfil, stream) != kIoOk) return true;
  if (writing_) {
    // A temporary name this run holds has an empty file of our own in place.
    const bool held = holds_temporary_name(newfil);
    bool exists = false;
    if (!held && file_exists(newfil, exists) != kIoOk) return true;
    if (exists && delete_file(newfil) != kIoOk) return true;
    stream.access = held ? UnitAccess::kReplace : UnitAccess::kCreate;
    if (unit_open(out_unit_, newfil, stream) != kIoOk) return true;
    if (held) release_temporary_name(newfil);
    out_created_ = true;
    if (out_framing_ == RecordFraming::kOstry && !write(std::string(1, static_cast<char>(kOstryFileMark)))) {
      return false;
    }
  }
  opened = true;
  return true;
}

// Reads the trailing frame of a record of LENGTH; `well_formed` is false
// when an Ostry trailer's byte count does not match its last byte.
bool FramingCopy::read_trailing_length(std::int64_t length, int nextra, std::int64_t& trailing,
                                       bool& well_formed) {
  std::string raw;
  well_formed = true;
  if (in_framing_ == RecordFraming::kKavenor) {
    if (!read(kKavenorLengthBytes, raw)) return false;
    trailing = get_le32(raw.data());
    return true;
  }
  const std::int64_t t = length + nextra + 1;
  const int count = ostry_extra_bytes(t) + 1;
  if (!read(static_cast<std::size_t>(count), raw)) return false;
  const auto last = static_cast<unsigned char>(raw.back());
  if ((last & 3) + 1 != count) {
    well_formed = false;
    return true;
  }
  unsigned char more[3] = {0, 0, 0};
  for (int k = 1; k < count; ++k) more[k - 1] = static_cast<unsigned char>(raw[static_cast<std::size_t>(count - 1 - k)]);
  trailing = ostry_marker_value(last, more, count - 1) - nextra - 1;
  return true;
}

// Copies one record whose leading frame has been read: its data and its
// trailing frame; `matched` is false when the trailing frame disagrees.
bool FramingCopy::copy_record(std::int64_t length, int nextra, bool& matched) {
  matched = false;
  std::int64_t position = 0;
  std::int64_t size = 0;
  unit_position(in_unit_, position, size);
  // A length that runs past the end of the file is damage, found before a
  // buffer is taken for it.
  if (length > size - position) return fail_read(kIoEnd);
  int lead_extra = 0;
  std::string kavenor_length;
  put_le32(kavenor_length, static_cast<std::uint32_t>(length));
  if (writing_) {
    if (out_framing_ == RecordFraming::kOstry) {
      if (length > kOstryMaxRecord) return true;  // this framing cannot hold it: the copy stays incomplete
      if (!write_marker('s', length, lead_extra)) return false;
    } else if (!write(kavenor_length)) {
      return false;
    }
  }
  std::string data;
  if (!read(static_cast<std::size_t>(length), data)) return false;
  if (writing_ && !write(data)) return false;
  std::string().swap(data);

  std::int64_t trailing = -1;
  bool well_formed = true;
  if (!read_trailing_length(length, nextra, trailing, well_formed)) return false;
  if (!well_formed || trailing != length) return true;
  if (writing_) {
    int trail_extra = 0;
    if (out_framing_ == RecordFraming::kOstry) {
      if (!write_marker('e', length + 1 + lead_extra, trail_extra)) return false;
    } else if (!write(kavenor_length)) {
      return false;
    }
  }
  matched = true;
  return true;
}

bool FramingCopy::run(const std::string& oldfil, const std::string& newfil, int& answer) {
  answer = 0;
  bool opened = false;
  if (!open_files(oldfil, newfil, opened)) return false;
  if (!opened) return true;
  std::string first;
  int status = unit_read_bytes(in_unit_, 1, first);
  // An empty file holds no records: a copy of it is complete, but it says
  // nothing about the framing it was written in.
  if (status == kIoEnd) {
    answer = query_ ? 0 : 1;
    return true;
  }
  if (status != kIoOk) return fail_read(status);
  if (in_framing_ == RecordFraming::kOstry) {
    if (static_cast<unsigned char>(first[0]) != kOstryFileMark) return true;
  } else if ((status = unit_rewind(in_unit_)) != kIoOk) {
    VXTO2("\\n Error rewinding unit %i. IOSTAT=%i.", "\\x", " ", " ", in_unit_, status, errmes_);
    if (!is_error(errmes_)) set_error(errmes_, "E-Rewind error");
    PERETM(kVxtclf, errmes_);
    return false;
  }
  for (;;) {
    std::int64_t length = 0;
    int nextra = 0;
    switch (read_leading_length(in_unit_, in_framing_, length, nextra, status)) {
      case LengthRead::kCleanEnd:
        // Only a complete first length says which framing a file has.
        answer = query_ ? 0 : 1;
        return true;
      case LengthRead::kTornEnd:
        if (query_) return true;
        return fail_read(kIoEnd);
      case LengthRead::kFailed:
        return fail_read(status);
      case LengthRead::kRead:
        break;
    }
    if (query_) {
      // The first record of a Header Array file is its 4-character header.
      answer = length == 4 ? 1 : 0;
      return true;
    }
    bool matched = false;
    if (!copy_record(length, nextra, matched)) return false;
    if (!matched) return true;
  }
}

void FramingCopy::finish(bool complete) {
  if (unit_connected(in_unit_)) unit_close(in_unit_, true);
  if (out_created_) unit_close(out_unit_, complete);
  if (!units_taken_) return;
  std::string own = private_errmes();
  VXUNIT("end", in_unit_, own);
  VXUNIT("end", out_unit_, own);
}

bool framing_of_code(const std::string& code, RecordFraming& framing) {
  if (is_word(code, "f1q") || is_word(code, "f1t")) {
    framing = RecordFraming::kOstry;
    return true;
  }
  if (is_word(code, "f2q") || is_word(code, "f2t")) {
    framing = RecordFraming::kKavenor;
    return true;
  }
  return false;
}

}  // namespace

void VXTCLF(const std::string& rdfltp, const std::string& oldfil, const std::string& wrfltp,
            const std::string& newfil, int /*quiet*/, int& finished, int& answer, std::string& errmes) {
  finished = 0;
  answer = 0;
  RecordFraming in_framing = RecordFraming::kOstry;
  RecordFraming out_framing = RecordFraming::kOstry;
  const char* bad = nullptr;
  if (!framing_of_code(rdfltp, in_framing)) {
    bad = "E-Unexpected RDFLTP";
  } else if (!is_blank(wrfltp) && !(is_word(wrfltp, "f1t") || is_word(wrfltp, "f2t"))) {
    bad = "E-Unexpected WRFLTP";
  }
  if (bad != nullptr) {
    fail_internal(kVxtclf, bad, errmes);
    return;
  }
  const bool query = is_word(rdfltp, "f1q") || is_word(rdfltp, "f2q");
  const bool writing = !query && !is_blank(wrfltp);
  if (writing) framing_of_code(wrfltp, out_framing);
  FramingCopy work(in_framing, query, writing, out_framing, errmes);
  if (!work.run(oldfil, newfil, answer)) {
    answer = 0;
    work.finish(false);
    return;
  }
  work.finish(answer == 1);
  finished = 1;
}
