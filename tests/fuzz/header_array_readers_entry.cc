// Every Header Array reader at every header of a file made of the fuzzer's
// bytes: the character, integer and real readers, the chain readers after
// the descriptor, the searches and the real-array reads with the
// check-on-read against a small model.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "files/character_matrix_get.h"
#include "files/check_on_read.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_chain_skip.h"
#include "files/header_array_format.h"
#include "files/header_list.h"
#include "files/header_search.h"
#include "run/text/io_status.h"
#include "files/real_array_get.h"
#include "run/units/unit_io.h"
#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_run.h"
#include "run/text/text_primitives.h"
#include "support/four_set_model.h"
#include "support/test_units.h"

namespace {

// Headers looked at: the first of the file's list.
constexpr int kHeaders = 12;
// Room of the real arrays: 6 x 6 x 6, and of the other arrays.
constexpr int kRealRoom = 216;
// The shapes passed below must multiply to this room, 4 x 6 for GETIMC and 6 x 4 for XR2R2B, since
// the guards begin right after it.
constexpr int kRoom = 24;
const Sizes7 kOnes{1, 1, 1, 1, 1, 1, 1};
// 6 x 6 x 6 is 216, the whole of kRealRoom; change the two together.
const Sizes7 kDeclared{6, 6, 6, 1, 1, 1, 1};
const Sizes7 kModelShape{4, 3, 2, 1, 1, 1, 1};

// Runs readers one after another from the start of the file; the first
// fault found is kept.
struct Readers {
  int unit;
  std::string fault;

  template <typename Read>
  void run(const std::string& who, Read read) {
    // Once a fault is kept the later readers are passed over, so the text names the reader that
    // failed first.
    if (!fault.empty()) return;
    // The reader before may have stopped anywhere in the file, so each one starts again from the
    // top.
    unit_rewind(unit);
    std::string errmes = fresh_errmes();
    read(errmes);
    // A text that begins with 'E' is a sound refusal here: fault stays empty and the next reader
    // still runs.
    fault = error_text_fault(who, errmes);
  }
  void check(const std::string& found) {
    if (fault.empty()) fault = found;
  }
};

// The sizes of the real array at HEADER when they fit the room, else the model's shape.
Sizes7 shape_on_file(int unit, const std::string& header) {
  // This text is never checked as a fault; an error only selects the fallback shape.
  std::string errmes = fresh_errmes();
  int found = 0;
  unit_rewind(unit);
  PS4BFS(unit, header, found, errmes);
  if (found != 1 || is_error(errmes)) return kModelShape;
  std::string type(2, ' '), storage(4, ' '), longname(70, ' ');
  std::array<int, 7> dims{1, 1, 1, 1, 1, 1, 1};
  int ndim = 0;
  RDR2HA(unit, type, storage, 7, ndim, dims, longname, errmes);
  if (is_error(errmes)) return kModelShape;
  Sizes7 e = kOnes;
  for (int k = 0; k < 7; ++k) {
    // A size of zero is kept. Sizes 6 x 1 x 5 pass as they are, while 4 x 3 x 7 falls back to 4 x
    // 3 x 2 because 7 is over the declared 6.
    if (dims[k] < 0 || dims[k] > kDeclared[k]) return kModelShape;
    e[k] = dims[k];
  }
  return e;
}

// Runs the readers in groups that share buffers, each group followed by its guard checks. The
// scalars are shared as well, so what one reader leaves in them is what the next one starts with.
void read_at(Readers& r, const std::string& h, bool strict_levels, const FourSetModel& model) {
  std::string longname(70, ' ');
  std::string type(2, ' '), storage(4, ' '), buffer(4, ' ');
  int nstr = 0, length = 0, rows = 0, cols = 0, value = 0, found = 0, ndim = 0;
  std::array<int, 7> dims{};
  // Positions the file after H and its descriptor.
  auto after_descriptor = [&](std::string& errmes) {
    // A header that is not found gives false without an error, and the reader that follows is then
    // left out with its text still sound.
    PS4BFS(r.unit, h, found, errmes);
    if (found != 1 || is_error(errmes)) return false;
    RDR2HA(r.unit, type, storage, 7, ndim, dims, longname, errmes);
    return !is_error(errmes);
  };

  const std::string mark(12, '#');
  std::vector<std::string> names = guarded(kRoom, mark);
  const std::span<std::string> name_room = std::span(names).first(kRoom);
  r.run("FNDARR", [&](std::string& e) { FNDARR(r.unit, h, type, rows, cols, longname, found, e); });
  // The sizes come from FNDARR just before, so this must stay after it. They are clamped because
  // the file's bytes decide them: rows of -3 become 0 and cols of 0 become 1.
  r.run("GETCVC", [&](std::string& e) {
    GETCVC(r.unit, h, name_room, kRoom, 1, std::max(rows, 0), std::max(cols, 1), longname, e);
  });
  r.run("GETCVN", [&](std::string& e) { GETCVN(r.unit, h, name_room, kRoom, 1, nstr, length, longname, e); });
  // Unlike the chain readers further down, this one starts right after the header, with the
  // descriptor not yet read.
  r.run("R1C1BD", [&](std::string& e) {
    int at = 0;
    PS4BFS(r.unit, h, at, e);
    if (at == 1 && !is_error(e)) R1C1BD(r.unit, kRoom, "DIMARR", name_room, 1, nstr, "    ", buffer, e);
  });
  // The buffer is shared by the readers above, so a fault found here names the group and not one
  // reader.
  r.check(guard_fault("the character readers", names, mark));

  std::vector<int> ints = guarded(kRoom, -9);
  const std::span<int> int_room = std::span(ints).first(kRoom);
  r.run("GETIMC", [&](std::string& e) { GETIMC(r.unit, h, int_room, 4, 6, 4, 6, longname, e); });
  r.run("GETIVN", [&](std::string& e) { GETIVN(r.unit, h, int_room, kRoom, 1, rows, cols, longname, e); });
  r.check(guard_fault("the integer readers", ints, -9));

  std::vector<float> reals = guarded(kRealRoom, -9.0F);
  const std::span<float> real_room = std::span(reals).first(kRealRoom);
  std::vector<float> work = guarded(kRealRoom, -9.0F);
  const std::span<float> work_room = std::span(work).first(kRealRoom);
  std::vector<std::string> list = guarded(kRoom, mark);
  const std::span<std::string> list_room = std::span(list).first(kRoom);
  r.run("XR2R1B", [&](std::string& e) {
    if (after_descriptor(e)) XR2R1B(r.unit, kRoom, real_room.first(kRoom), 1, rows, cols, "    ", buffer, e);
  });
  r.run("XR2R2B", [&](std::string& e) {
    if (after_descriptor(e)) XR2R2B(r.unit, 6, 4, real_room.first(kRoom), 2, 1, rows, cols, "    ", buffer, e);
  });
  r.run("SKARB", [&](std::string& e) {
    if (after_descriptor(e)) SKARB(r.unit, 2, "    ", buffer, e);
  });
  // Finding the shape moves the file, which does no harm because run rewinds before each reader.
  const Sizes7 e7 = shape_on_file(r.unit, h);
  // lab is made anew for each flag, so labels read with flag 0 cannot show up in the round with
  // flag 1.
  for (int flag : {0, 1}) {
    HaLabelling lab;
    r.run("FGR7CE", [&](std::string& e) {
      FGR7CE(r.unit, h, real_room, kDeclared, kOnes, e7, 1, longname, flag, lab, kRoom, "MMEL",
             list_room, kRealRoom, work_room, 1, e);
    });
    r.run("FGTR7C", [&](std::string& e) {
      FGTR7C(r.unit, h, real_room, kDeclared, kOnes, e7, 1, longname, kRealRoom, work_room, 1, e);
    });
    Sizes7 sizes{};
    r.run("GRVADE", [&](std::string& e) {
      GRVADE(r.unit, h, real_room, kRealRoom, "DWA", 1, sizes, 7, longname, flag, lab, kRoom,
             "MMEL", list_room, 1, e);
    });
  }
  // The three zeros in elnums stand beside the three sizes 4 x 3 x 2 of kModelShape; the fourth
  // set has an element number, 2, in place of a size.
  const std::vector<int> sets = {1, 2, 3, 4};
  const std::vector<int> elnums = {0, 0, 0, 2};
  const std::string levels = strict_levels ? "fffy" : "wwwn";
  r.run("MQGR7C", [&](std::string& e) {
    MQGR7C(r.unit, h, real_room, kDeclared, kOnes, kModelShape, 1, longname, kRealRoom, work_room,
           1, levels, "VOM", 4, sets, elnums, model.tables, model.elements, kRoom, list_room, e);
  });
  r.run("MQGTRV", [&](std::string& e) {
    Sizes7 sizes{};
    MQGTRV(r.unit, h, real_room, kRealRoom, "DWA", 1, sizes, 7, longname, 1, levels, "VOM", 4,
           sets, elnums, model.tables, model.elements, kRoom, list_room, e);
  });
  // These buffers serve every real-array reader above, so a reader added to the group belongs
  // before these checks.
  r.check(guard_fault("the real-array readers", reals, -9.0F));
  r.check(guard_fault("the real-array readers' work vector", work, -9.0F));
  r.check(guard_fault("the element-name list", list, mark));

  // The last two fill no array, so their error texts are all there is to check.
  r.run("HAHMD1", [&](std::string& e) { HAHMD1(r.unit, h, value, e); });
  r.run("RHMD1H", [&](std::string& e) { RHMD1H(r.unit, h, value, e); });
}

}  // namespace

// Writes the input to a file, lists its headers, then puts each listed header through read_at
// until a fault is found.
std::string fuzz_header_array_readers(std::string_view data) {
  FuzzRun run;
  run.dir.write("in.har", std::string(data));
  const int unit = open_test_unit("in.har", UnitForm::kUnformatted, UnitAccess::kRead);
  if (unit < 0) return "the file could not be opened";
  Readers r{unit, ""};
  std::vector<std::string> headers = guarded(kHeaders, std::string(4, '#'));
  int count = 0;
  r.run("LISTHD", [&](std::string& e) {
    LISTHD(unit, kHeaders, "MMHEAD", std::span(headers).first(kHeaders), count, e);
  });
  // The list is checked before any header in it is used to drive the readers.
  r.check(guard_fault("LISTHD", headers, std::string(4, '#')));
  if (!r.fault.empty()) return r.fault;
  const FourSetModel model;
  // The vector has 16 strings, 12 of room and 4 guards. The smaller of count and kHeaders keeps
  // the loop off the guards even if count is larger: a count of 30 still reads 12.
  for (int k = 0; k < std::min(count, kHeaders) && r.fault.empty(); ++k) {
    // The input's length picks the levels for all its headers: 101 bytes give "fffy", 100 bytes
    // give "wwwn".
    read_at(r, headers[static_cast<std::size_t>(k)], data.size() % 2 == 1, model);
  }
  return r.fault;
}
