// WR7RM: a section of a seven-dimensional real array as real data blocks.
// Whole leading dimensions go into one block while their product stays
// within the value limit V; the next dimension is cut into pieces of
// V / P indices and every later dimension runs one index a block. Every
// argument is checked before the first record is written.
#include <cstdint>
#include <string>

#include "run/text/error_trace.h"
#include "files/ha_codec_support.h"
#include "run/text/messages.h"
#include "files/real_array_blocks.h"
#include "files/real_array_shape.h"
#include "files/record_bytes.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

using std::int64_t;

const std::string kName = "WR7RM";

// Where the records go: the next sequential record, or the next record
// number of a direct-access file.
struct BlockSink {
  int unit;
  bool direct;
  const std::string& lead;
  int next_record;

  // A new record: the leading text in the sequential form, nothing in the
  // direct form.
  std::string start() const { return direct ? std::string() : lead; }

  bool write(const std::string& record, std::string& errmes) {
    const int number = next_record;
    const int status =
        direct ? unit_write_direct(unit, number, record) : unit_write_record(unit, record);
    ++next_record;
    if (status == 0) return true;
    if (direct) VXTO1(" Writing to record number %i.", " ", number, errmes);
    VXWERR(unit, status, errmes);
    PERETM(kName, errmes);
    return false;
  }
};

void put_ranges(std::string& record, const Sizes7& lo, const Sizes7& hi) {
  for (int k = 0; k < 7; ++k) {
    put_i32(record, lo[k]);
    put_i32(record, hi[k]);
  }
}

// Appends the values of the block LO..HI (indices within the section).
void put_values(std::string& record, std::span<const float> array, const Sizes7& d,
                const Sizes7& s, const Sizes7& lo, const Sizes7& hi) {
  Sizes7 from{};
  Sizes7 to{};
  for (int k = 0; k < 7; ++k) {
    from[k] = s[k] + lo[k] - 1;
    to[k] = s[k] + hi[k] - 1;
  }
  real_shape::walk_runs(from, to, real_shape::strides(d), [&](int64_t offset, int64_t count) {
    put_f32s(record, array.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
  });
}

// One block: a range record and a value record (sequential), or one record
// holding both (direct). KREC counts down the records still to come.
bool write_block(BlockSink& sink, int64_t& krec, std::span<const float> array, const Sizes7& d,
                 const Sizes7& s, const Sizes7& lo, const Sizes7& hi, std::string& errmes) {
  std::string record = sink.start();
  put_i32(record, static_cast<std::int32_t>(--krec));
  put_ranges(record, lo, hi);
  if (!sink.direct) {
    if (!sink.write(record, errmes)) return false;
    record = sink.start();
    put_i32(record, static_cast<std::int32_t>(--krec));
  }
  put_values(record, array, d, s, lo, hi);
  return sink.write(record, errmes);
}

bool write_dimensions(BlockSink& sink, int64_t nrec, const Sizes7& n, std::string& errmes) {
  std::string record = sink.start();
  put_i32(record, static_cast<std::int32_t>(nrec));
  put_i32(record, 7);
  for (int v : n) put_i32(record, v);
  return sink.write(record, errmes);
}

void internal_error(const char* text, std::string& errmes) { fail_internal(kName, text, errmes); }

}  // namespace

void check_real_section(const std::string& access, const Sizes7& d, std::span<const float> array,
                        const Sizes7& s, const Sizes7& n, int mmrecl, const std::string& name,
                        std::string& errmes) {
  auto refuse = [&](const char* text, bool box) {
    if (box) VXPGER(0, errmes);
    fail_traced(name, text, errmes);
  };
  const bool direct = is_word(access, "dir");
  if (!direct && !is_word(access, "seq")) return refuse("E-Unexpected access type", false);
  if (int64_t{mmrecl} - (direct ? 20 : 4) < 1) return refuse("E-MMRECL too small", true);
  // Callers keep the section inside the declared array; refuse one that is
  // not rather than read outside the caller's storage.
  for (int k = 0; k < 7; ++k) {
    if (s[k] < 1 || n[k] < 0 || int64_t{s[k]} + n[k] - 1 > d[k]) {
      return refuse("E-Section outside declared array", true);
    }
  }
  holds_cells_written(array.size(), real_shape::product(d), real_shape::product(n), name, errmes);
}

void WR7RM(int unit, const std::string& access, const std::string& lead, int recno,
           const Sizes7& d, std::span<const float> array, const Sizes7& s, const Sizes7& n,
           int mmrecl, std::string& errmes) {
  check_real_section(access, d, array, s, n, mmrecl, kName, errmes);
  if (is_error(errmes)) return;
  const bool direct = is_word(access, "dir");
  const int64_t limit = int64_t{mmrecl} - (direct ? 20 : 4);

  // K whole leading dimensions of product P fit into one value record. A
  // section with a size 0 holds no values: it is always the single empty
  // block, which the readers take back.
  int k_whole = 7;
  int64_t p = 1;
  if (real_shape::product(n) > 0) {
    for (int j = 0; j < 7; ++j) {
      if (n[j] * p > limit) {
        k_whole = j;
        break;
      }
      p *= n[j];
    }
  }

  BlockSink sink{unit, direct, lead, recno};
  Sizes7 lo{1, 1, 1, 1, 1, 1, 1};
  Sizes7 hi = n;
  if (k_whole == 7) {
    const int64_t nrec = direct ? 2 : 3;
    int64_t krec = nrec;
    if (!write_dimensions(sink, nrec, n, errmes)) return;
    write_block(sink, krec, array, d, s, lo, hi, errmes);
    return;
  }

  // Blocks: every combination of the dimensions after K+1 (the last one
  // outermost), and within it the pieces of dimension K+1.
  const int cut = k_whole;  // 0-based index of the dimension that is cut
  const int64_t piece = limit / p;
  int64_t blocks = (n[cut] - 1) / piece + 1;
  for (int j = cut + 1; j < 7; ++j) blocks *= n[j];
  const int64_t nrec = 1 + (direct ? 1 : 2) * blocks;
  int64_t krec = nrec;
  if (!write_dimensions(sink, nrec, n, errmes)) return;
  for (int j = cut + 1; j < 7; ++j) hi[j] = 1;
  for (;;) {
    for (int64_t first = 1; first <= n[cut]; first += piece) {
      lo[cut] = static_cast<int>(first);
      hi[cut] = static_cast<int>(first + piece - 1 < n[cut] ? first + piece - 1 : n[cut]);
      // A large array goes out in many blocks: each is a safe point for a stop signal.
      if (stopped_by_signal(kName.c_str(), errmes) || !write_block(sink, krec, array, d, s, lo, hi, errmes)) {
        return;
      }
    }
    int j = cut + 1;
    while (j < 7 && lo[j] == n[j]) {
      lo[j] = hi[j] = 1;
      ++j;
    }
    if (j == 7) break;
    ++lo[j];
    hi[j] = lo[j];
  }
  if (krec != 1) internal_error("E-Unexpected KREC", errmes);
}
