// The record peeks. Each reads with the plain sequential read and goes back
// with VXBSP over exactly the records it read; after a failed read the file
// is left where the failure put it, since the run stops.
#include "model_tables/aux_record_peeks.h"

#include <cstdint>

#include "files/record_bytes.h"
#include "model_tables/aux_statement_heads.h"
#include "run/text/error_trace.h"
#include "run/units/file_positioning.h"
#include "run/text/text_primitives.h"

namespace {

// Fields of one record taken in order; the first that is missing makes the
// whole record short.
class Fields {
 public:
  explicit Fields(const std::string& record) : in_(record) {}
  // Once one field has failed, ok_ short-circuits the read, so later calls in the chain leave the
  // reader and their outputs alone.
  Fields& text(int width, std::string& out) {
    ok_ = ok_ && in_.get_text(width, out);
    return *this;
  }
  Fields& letter(char& out) {
    std::string one;
    text(1, one);
    if (ok_) out = one[0];
    return *this;
  }
  // OUT is written only after a successful read, so a count the caller set to 0 stays 0 when the
  // record ends early.
  Fields& integer(int& out) {
    std::int32_t value = 0;
    ok_ = ok_ && in_.get_i32(value);
    if (ok_) out = value;
    return *this;
  }
  Fields& skip(int width) {
    std::string ignored;
    return text(width, ignored);
  }
  bool ok() const { return ok_; }

 private:
  RecordReader in_;
  bool ok_ = true;
};

bool go_back(int unit, int records, const std::string& name, std::string& ERRMES) {
  VXBSP(unit, records, ERRMES);
  return !error_passed_on(name, ERRMES);
}

}  // namespace

// Outputs are filled as the records are read, so after an error some may already hold new values;
// look at ERRMES before using them.
void MQR3TI(int unit, std::string& igtype, int& coefficient, char& actp, int& update_mode,
            char& cstp, char& last_letter, std::string& ERRMES) {
  const std::string name = "MQR3TI";
  std::string record;
  if (!read_aux_record(unit, record, name, ERRMES)) return;
  std::string type;
  if (!Fields(record).skip(4).text(2, type).ok()) {
    aux_record_short(unit, name, ERRMES);
    return;
  }
  store_text(igtype, type);
  const bool mapping = type == "wm";
  if (mapping && !read_aux_record(unit, record, name, ERRMES)) return;
  // Only the tag of the mapping record is checked, yet the record must be read: the item record
  // lies behind it and the final backspace counts it.
  if (mapping && !Fields(record).skip(4).ok()) {
    aux_record_short(unit, name, ERRMES);
    return;
  }
  if (!read_aux_record(unit, record, name, ERRMES)) return;
  Fields item(record);
  int ndim = 0;
  item.skip(4).letter(actp).integer(coefficient).integer(ndim);
  // Testing ok() ends the loop at the first missing entry, however large a damaged NDIM is; zero
  // or a negative NDIM skips nothing.
  for (int k = 0; k < ndim && item.ok(); ++k) item.skip(4);
  // Offsets move with NDIM. For NDIM = 2 the set numbers fill bytes 13 to 20 and the 21 skipped
  // bytes end at 41, so cstp is byte 42, update_mode starts at 63 and last_letter is byte 76.
  item.skip(4 + 4 + 1 + 4 + 4 + 4).letter(cstp).skip(4 + 4 + 12).integer(update_mode);
  item.skip(1 + 3 + 1 + 4).letter(last_letter);
  if (!item.ok()) {
    aux_record_short(unit, name, ERRMES);
    return;
  }
  go_back(unit, mapping ? 3 : 2, name, ERRMES);
}

void MQRSTI(const std::string& tag, int unit, int& set_number, int& size_coefficient,
            int& start_coefficient, int& end_coefficient, std::string& ERRMES) {
  const std::string name = "MQRSTI";
  const bool mq = is_word(tag, "mq");
  std::string record;
  if (mq) {
    if (!read_aux_record(unit, record, name, ERRMES)) return;
    std::string code;
    if (!Fields(record).skip(4).text(2, code).ok()) {
      aux_record_short(unit, name, ERRMES);
      return;
    }
    if (code != "st") {
      fail_internal(name, "E-Expected ST", ERRMES);
      return;
    }
  }
  if (!read_aux_record(unit, record, name, ERRMES)) return;
  // The set number ends at byte 7 and the 35 skipped bytes run from 8 to 42, which puts the three
  // coefficients at 43, 47 and 51; a record under 55 bytes is short.
  if (!Fields(record)
           .skip(4)
           .integer(set_number)
           .skip(12 + 4 + 1 + 1 + 1 + 4 + 4 + 4 + 4)
           .integer(size_coefficient)
           .integer(start_coefficient)
           .integer(end_coefficient)
           .ok()) {
    aux_record_short(unit, name, ERRMES);
    return;
  }
  go_back(unit, mq ? 2 : 1, name, ERRMES);
}

void MQRSSI(int unit, int go_back_flag, int& subset, char& set_type, int& small_set, char& kind,
            std::string& ERRMES) {
  const std::string name = "MQRSSI";
  std::string record;
  if (!read_aux_record(unit, record, name, ERRMES)) return;
  if (!Fields(record).skip(4).integer(subset).letter(set_type).integer(small_set).letter(kind).ok()) {
    aux_record_short(unit, name, ERRMES);
    return;
  }
  // With a zero flag the file stays behind the lead record, ready for the record that follows it.
  if (go_back_flag != 0) go_back(unit, 1, name, ERRMES);
}
