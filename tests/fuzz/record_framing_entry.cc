// The fuzzer's bytes as an unformatted file: its records read in both
// framings (each record read again after a step back over it, and passed
// over as often as it was read), the framing test, and the conversion from
// the other framing, whose copy must hold the records of the original.
#include <string>
#include <vector>

#include "files/framing_conversion.h"
#include "run/text/io_status.h"
#include "run/units/record_frames.h"
#include "run/units/unit_io.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "run/text/text_primitives.h"

namespace {

constexpr int kUnit = 10;
constexpr int kMaxRecords = 1000;

struct Reading {
  std::vector<std::string> records;
  bool clean_end = false;  // the file ended where a record would begin
  std::string fault;
};

bool known_status(int rc) { return rc == kIoEnd || !io_status_text(rc).empty(); }

Reading read_all(const std::string& name, RecordFraming framing) {
  Reading r;
  UnitOpenSpec spec;
  spec.form = UnitForm::kUnformatted;
  spec.access = UnitAccess::kRead;
  spec.framing = framing;
  if (unit_open(kUnit, name, spec) != kIoOk) return r;
  for (int n = 0; n < kMaxRecords; ++n) {
    std::string record;
    const int rc = unit_read_record(kUnit, record);
    if (rc == kIoEnd) r.clean_end = true;
    if (rc != kIoOk) {
      if (!known_status(rc)) r.fault = "a record read gave the unknown status " + std::to_string(rc);
      break;
    }
    std::string again;
    if (unit_backspace(kUnit) != kIoOk || unit_read_record(kUnit, again) != kIoOk ||
        again != record) {
      r.fault = "a record read again after a step back over it differs";
      break;
    }
    r.records.push_back(record);
  }
  // Passing over the records meets the same records.
  if (r.fault.empty() && unit_rewind(kUnit) == kIoOk) {
    for (std::size_t n = 0; n < r.records.size(); ++n) {
      if (unit_skip_record(kUnit) != kIoOk) {
        r.fault = "a record that was read could not be passed over";
        break;
      }
    }
  }
  unit_close(kUnit, true);
  return r;
}

}  // namespace

std::string fuzz_record_framing(std::string_view data) {
  FuzzRun run;
  run.dir.write("in.bin", std::string(data));
  const RecordFraming own = build_record_framing();
  const RecordFraming other = own == RecordFraming::kOstry ? RecordFraming::kKavenor : RecordFraming::kOstry;
  const Reading in_other = read_all("in.bin", other);
  if (!in_other.fault.empty()) return in_other.fault;
  if (std::string fault = read_all("in.bin", own).fault; !fault.empty()) return fault;

  std::string errmes = fresh_errmes();
  int word = 0;
  VXKRMTBF("in.bin", word, errmes);
  if (std::string fault = error_text_fault("VXKRMTBF", errmes); !fault.empty()) return fault;
  if (word != 0 && word != 21 && word != 22) return "the framing test gave " + std::to_string(word);

  errmes = fresh_errmes();
  int converted = 0;
  std::string copy(511, ' ');
  VXKRMCVB("in.bin", 0, converted, copy, errmes);
  if (std::string fault = error_text_fault("VXKRMCVB", errmes); !fault.empty()) return fault;
  if (converted == 0) return "";
  const Reading in_copy = read_all(std::string(trim_right(copy)), own);
  if (!in_copy.fault.empty()) return in_copy.fault;
  if (in_other.clean_end && in_copy.records != in_other.records) {
    return "the converted copy holds other records than the original";
  }
  return "";
}
