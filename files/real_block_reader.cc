// RD7RM and RD7RB1: real data blocks back into memory, into a section of a
// seven-dimensional array or into a vector. Every record is read whole; the
// fixed fields of each block are checked against the dimension record
// (ranges inside the sizes, a value record holding at least the values of
// its ranges) before any of its values is stored, so a damaged file never
// writes outside the target, and the blocks together must give each cell of
// the array one value.
// A file that fails these checks is damaged, not the program: a value record
// too short is a failed read, and blocks that do not fit the dimension record
// are refused with a line naming the file, the header and what is wrong.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/text/error_trace.h"
#include "files/file_state.h"
#include "files/framing_conversion.h"
#include "files/ha_codec_support.h"
#include "files/ha_read_failures.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "files/real_array_blocks.h"
#include "files/real_array_shape.h"
#include "files/record_bytes.h"
#include "run/text/stops_said.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

using std::int64_t;

// Longest leading text that a sequential record may begin with.
constexpr std::size_t kMaxLead = 200;

void fail(const std::string& name, const char* text, bool box, std::string& errmes) {
  if (box) {
    fail_internal(name, text, errmes);
  } else {
    fail_traced(name, text, errmes);
  }
}

// Where the values of the blocks go: element (i1, ..., i7) of the data lies
// at BASE + sum (ik + SHIFTk - 1) x STRIDEk of TARGET.
struct Placement {
  std::span<float> target;
  int64_t base = 0;
  std::array<int64_t, 7> stride{};
  Sizes7 shift{};
  // False when the target has no room for the values that the dimension
  // record gives: the caller's array is empty, so any value is damage.
  bool holds = true;
};

// The records of one array: sequential records, or direct-access records
// from a record number on.
struct BlockSource {
  int unit;
  bool direct;
  const std::string& lead;
  int record;
  const std::string& name;
  // The header the blocks belong to; blank for the direct-access form.
  const std::string& header;

  bool read(std::string& bytes, std::string& errmes) {
    const int number = record;
    int status = 0;
    if (direct) {
      status = unit_read_direct(unit, number, bytes);
      ++record;
    } else {
      status = unit_read_record(unit, bytes);
    }
    if (status == kIoOk) return true;
    report(status, number, errmes);
    return false;
  }

  void report(int status, int number, std::string& errmes) const {
    if (!direct) {
      report_chain_read_failure(unit, status, errmes);
    } else {
      VXTO2("\\n  **STOP since error during read from unit number %i.",
            "\\n     (IOSTAT value is %i.)", " ", " ", unit, status, errmes);
      if (!is_error(errmes)) VXTO1(" Reading record number %i.", " ", number, errmes);
      if (!is_error(errmes)) set_error(errmes, "E--READ ERROR");
    }
    PERETM(name, errmes);
  }

  // A record too short for its fixed fields is a read error, as a read past
  // the end of a record is.
  void short_record(int number, std::string& errmes) const {
    report(kIoShortRecord, number, errmes);
  }

  // Blocks that read well but do not fit the dimension record: the file is
  // damaged. WHAT says how; TEXT is the error text. DIM_RECORD is where the
  // blocks begin in the direct-access form, which has no header.
  void damaged(int dim_record, const std::string& what, const char* text,
               std::string& errmes) const {
    std::string at;
    if (!is_blank(header)) {
      at = " at header '" + std::string(trim_right(header)) + "'";
    } else if (direct) {
      at = " at record " + std::to_string(dim_record);
    }
    VXTOG('t', 0, "\\n Data blocks%s of file \\b'%s'\\b are damaged: %s.", "\\x", "\\x",
          at, shown_file_name(unit), what, 0, 0, 0.0f, 0.0f, errmes);
    file_state().array_named = true;
    if (error_passed_on(name, errmes)) return;
    fail(name, text, false, errmes);
  }

  bool lead_ok(const std::string& seen, std::string& errmes) const {
    if (direct || seen == lead) return true;
    fail(name, "E-Expected blanks not found", false, errmes);
    return false;
  }
};

// Counts out of step: a damaged file, or in the direct-access work file
// that the program writes for itself (BOX), a fault of its own.
bool count_ok(int count, int64_t previous, bool box, const std::string& name,
              std::string& errmes) {
  if (count == previous - 1) return true;
  fail(name, "E-NREC not as expected", box, errmes);
  return false;
}

// The ranges of a block must lie inside the sizes of the dimension record;
// in a dimension of size 0 the range is the empty (1, 0), and such a block
// holds no values.
bool ranges_ok(const BlockSource& src, int dim_record, const Sizes7& lo, const Sizes7& hi,
               const Sizes7& n, std::string& errmes) {
  for (int k = 0; k < 7; ++k) {
    const bool ok = n[k] == 0 ? (lo[k] == 1 && hi[k] == 0)
                              : (1 <= lo[k] && lo[k] <= hi[k] && hi[k] <= n[k]);
    if (!ok) {
      src.damaged(dim_record,
                  "a block's range " + std::to_string(lo[k]) + " to " + std::to_string(hi[k]) +
                      " in dimension " + std::to_string(k + 1) + " is not within 1 to " +
                      std::to_string(n[k]),
                  "E-Block range not as expected", errmes);
      return false;
    }
  }
  return true;
}

// The values a block's ranges hold; an empty range makes it none, however
// large the other ranges of a damaged file are.
int64_t block_values(const Sizes7& lo, const Sizes7& hi) {
  Sizes7 extent{};
  for (int k = 0; k < 7; ++k) {
    const int64_t e = int64_t{hi[k]} - lo[k] + 1;
    extent[k] = e < 0 ? 0 : static_cast<int>(std::min<int64_t>(e, INT32_MAX));
  }
  return real_shape::product(extent);
}

void store_values(RecordReader& in, const Placement& at, const Sizes7& lo, const Sizes7& hi) {
  Sizes7 from{};
  Sizes7 to{};
  for (int k = 0; k < 7; ++k) {
    from[k] = lo[k] + at.shift[k];
    to[k] = hi[k] + at.shift[k];
  }
  real_shape::walk_runs(from, to, at.stride, [&](int64_t offset, int64_t count) {
    in.get_f32s(at.target.subspan(static_cast<std::size_t>(at.base + offset),
                                  static_cast<std::size_t>(count)));
  });
}

// The cells of an array that its blocks have given a value, as bits in
// first-index-fastest order, so that blocks which overlap where others leave
// a gap are found although their value counts add up. A first block that
// holds the whole array needs no bits: any block after it is too many values.
class CellsGiven {
 public:
  explicit CellsGiven(const Sizes7& n) : n_(n), total_(real_shape::product(n)) {}

  void mark(const Sizes7& lo, const Sizes7& hi, int64_t here) {
    if (here == 0) return;
    if (!seen_ && here == total_) {
      seen_ = true;
      return;
    }
    seen_ = true;
    if (bits_.empty()) bits_.assign(static_cast<std::size_t>((total_ + 63) / 64), 0);
    real_shape::walk_runs(lo, hi, real_shape::strides(n_), [&](int64_t offset, int64_t count) {
      for (int64_t cell = offset; cell < offset + count;) {
        const int64_t word = cell / 64;
        const int64_t first = cell % 64;
        const int64_t width = std::min<int64_t>(64 - first, offset + count - cell);
        const std::uint64_t mask =
            (width == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << width) - 1)) << first;
        std::uint64_t& bits = bits_[static_cast<std::size_t>(word)];
        twice_ += std::popcount(bits & mask);
        bits |= mask;
        cell += width;
      }
    });
  }

  /// Cells given a value by more than one block: with as many values as
  /// cells, as many cells are left without one.
  int64_t twice() const { return twice_; }

 private:
  Sizes7 n_;
  int64_t total_;
  bool seen_ = false;
  int64_t twice_ = 0;
  std::vector<std::uint64_t> bits_;
};

// Reads the dimension record and the blocks. ROOM checks that the sizes
// found fit the caller's storage (printing its own explanation) and says
// where the values go.
template <typename Room>
void read_real_blocks(BlockSource& src, Sizes7& n, Room room, std::string& errmes) {
  const std::string& name = src.name;
  std::string bytes;
  const int dim_record = src.record;
  if (!src.read(bytes, errmes)) return;
  RecordReader in(bytes);
  std::string seen;
  int nrec = 0;
  int ndim = 0;
  if ((!src.direct && !in.get_text(static_cast<int>(src.lead.size()), seen)) ||
      !in.get_i32(nrec) || !in.get_i32(ndim)) {
    return src.short_record(dim_record, errmes);
  }
  Sizes7 found{1, 1, 1, 1, 1, 1, 1};
  for (int k = 0; k < ndim && k < 7; ++k) {
    if (!in.get_i32(found[k])) return src.short_record(dim_record, errmes);
  }
  if (!src.lead_ok(seen, errmes)) return;
  if (ndim < 1 || ndim > 7) return fail(name, "E-DIM out of range", src.direct, errmes);
  if (ndim != 7) return fail(name, "E-Unexpected value of DIM", src.direct, errmes);
  n = found;
  for (int k = 0; k < 7; ++k) {
    if (n[k] >= 0) continue;
    return src.damaged(dim_record,
                       "the dimension record gives dimension " + std::to_string(k + 1) +
                           " the negative size " + std::to_string(n[k]),
                       "E-Negative size in dimension record", errmes);
  }
  Placement at;
  if (!room(n, at, errmes)) return;

  const int64_t total = real_shape::product(n);
  int64_t previous = nrec;
  int64_t stored = 0;
  CellsGiven given(n);
  for (;;) {
    // A large array comes in many blocks: each is a safe point for a stop signal.
    if (stopped_by_signal(name.c_str(), errmes)) return;
    const int number = src.record;
    if (!src.read(bytes, errmes)) return;
    RecordReader block(bytes);
    int count = 0;
    Sizes7 lo{};
    Sizes7 hi{};
    if ((!src.direct && !block.get_text(static_cast<int>(src.lead.size()), seen)) ||
        !block.get_i32(count)) {
      return src.short_record(number, errmes);
    }
    for (int k = 0; k < 7; ++k) {
      if (!block.get_i32(lo[k]) || !block.get_i32(hi[k])) return src.short_record(number, errmes);
    }
    if (!count_ok(count, previous, src.direct, name, errmes) || !src.lead_ok(seen, errmes)) return;
    if (!ranges_ok(src, dim_record, lo, hi, n, errmes)) return;
    previous = count;
    const int64_t here = block_values(lo, hi);
    if (here > 0 && !at.holds) {
      return src.damaged(dim_record,
                         "the dimension record gives " + std::to_string(total) +
                             " cells to an empty array",
                         "E-Blocks not as expected", errmes);
    }
    int value_record = number;
    if (!src.direct) {
      if (count < 2) break;
      value_record = src.record;
      if (!src.read(bytes, errmes)) return;
      block = RecordReader(bytes);
      if (!block.get_text(static_cast<int>(src.lead.size()), seen) || !block.get_i32(count)) {
        return src.short_record(value_record, errmes);
      }
      if (!count_ok(count, previous, src.direct, name, errmes) || !src.lead_ok(seen, errmes)) return;
      previous = count;
    }
    // The value record holds at least the values of its ranges; what follows
    // them (the padding of a direct record, or bytes that another writer
    // added) is passed over, as the readers of every other record do. Fewer
    // values than the ranges hold is a read past the record's end.
    if (!block.holds(here, 4)) return src.short_record(value_record, errmes);
    store_values(block, at, lo, hi);
    given.mark(lo, hi, here);
    stored += here;
    if (count < 2) break;
  }
  if (stored != total) {
    src.damaged(dim_record,
                "the blocks hold " + std::to_string(stored) + " values for the " +
                    std::to_string(total) + " cells of the array",
                "E-Blocks not as expected", errmes);
  } else if (given.twice() > 0) {
    src.damaged(dim_record,
                "the blocks leave " + std::to_string(given.twice()) + " of the " +
                    std::to_string(total) + " cells of the array without a value",
                "E-Blocks not as expected", errmes);
  }
}

// Seven numbers, each right-aligned in a field of 7 characters.
std::string seven_fields(const Sizes7& v) {
  std::string text;
  for (int x : v) text += right_aligned(x, 7);
  return text;
}

// A line of the room failure: its format, text and integer.
struct RoomLine {
  const char* format;
  std::string text;
  int number;
};

// Prints the room failure (a heading and three lines) and fails.
void no_room(const std::string& name, const std::array<RoomLine, 3>& lines, std::string& errmes) {
  VXTO1("\\n Not enough room in array to read data.", " ", 0, errmes);
  for (const RoomLine& line : lines) {
    if (!is_error(errmes)) VXTO1(line.format, line.text, line.number, errmes);
  }
  if (error_passed_on(name, errmes)) return;
  fail(name, "E-Not enough room in array", false, errmes);
}

bool lead_length_ok(const std::string& lead, const std::string& name, std::string& errmes) {
  if (lead.size() <= kMaxLead) return true;
  fail(name, "E-Blanks too long", true, errmes);
  return false;
}

}  // namespace

void RD7RM(int unit, const std::string& access, const std::string& lead, int recno,
           const Sizes7& md, std::span<float> target, const Sizes7& s, Sizes7& n,
           std::string& errmes) {
  RD7RM(unit, " ", access, lead, recno, md, target, s, n, errmes);
}

void RD7RM(int unit, const std::string& header, const std::string& access,
           const std::string& lead, int recno, const Sizes7& md, std::span<float> target,
           const Sizes7& s, Sizes7& n, std::string& errmes) {
  const std::string name = "RD7RM";
  const bool direct = is_word(access, "dir");
  if (!direct && !is_word(access, "seq")) return fail(name, "E-Unexpected access type", false, errmes);
  if (!direct && !lead_length_ok(lead, name, errmes)) return;
  auto room = [&](const Sizes7& found, Placement& at, std::string& err) {
    bool fits = true;
    for (int k = 0; k < 7; ++k) {
      if (s[k] < 1 || int64_t{found[k]} + s[k] - 1 > md[k]) fits = false;
    }
    if (!fits) {
      no_room(name,
              {{{" Start at positions: %t.", seven_fields(s), 0},
                {" Data size is: %t.", seven_fields(found), 0},
                {" Array size is: %t.", seven_fields(md), 0}}},
              err);
      return false;
    }
    // Data of no values stores none: the target need not hold the declared
    // array. Blocks of a Header Array file come here only for a section that
    // fits its target or holds no values: a dimension record that gives values
    // to a target without their room disagrees with the array's own sizes, so
    // the blocks are checked against it and the first value refused as damage.
    at.holds = static_cast<int64_t>(target.size()) >= real_shape::product(md);
    if (direct && !holds_cells_written(target.size(), real_shape::product(md),
                                       real_shape::product(found), name, err)) {
      return false;
    }
    at.target = target;
    at.stride = real_shape::strides(md);
    for (int k = 0; k < 7; ++k) at.shift[k] = s[k] - 1;
    return true;
  };
  BlockSource src{unit, direct, lead, recno, name, header};
  read_real_blocks(src, n, room, errmes);
}

void RD7RB1(int unit, const std::string& lead, int capacity, std::span<float> vector, int start,
            Sizes7& n, std::string& errmes) {
  RD7RB1(unit, " ", lead, capacity, vector, start, n, errmes);
}

void RD7RB1(int unit, const std::string& header, const std::string& lead, int capacity,
            std::span<float> vector, int start, Sizes7& n, std::string& errmes) {
  const std::string name = "RD7RB1";
  if (!lead_length_ok(lead, name, errmes)) return;
  if (!holds_declared(vector.size(), capacity, name, errmes)) return;
  auto room = [&](const Sizes7& found, Placement& at, std::string& err) {
    if (start < 1 || real_shape::product(found) + start - 1 > capacity) {
      no_room(name,
              {{{" Start at position %i.", " ", start},
                {" Data size is: %t", seven_fields(found), 0},
                {" Array size is %i.", " ", capacity}}},
              err);
      return false;
    }
    at.target = vector;
    at.base = start - 1;
    at.stride = real_shape::strides(found);
    return true;
  };
  BlockSource src{unit, false, lead, 0, name, header};
  read_real_blocks(src, n, room, errmes);
}
