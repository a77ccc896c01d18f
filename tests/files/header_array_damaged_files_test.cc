// Damaged Header Array files: one field of one record is given an odd value,
// or a record is cut short, dropped or repeated, and every reader runs over
// the result. Whatever the damage, a reader either succeeds or returns an
// error text, and nothing is stored beyond the declared size of its array.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

#include "files/character_matrix_get.h"
#include "files/header_array_chain_readers.h"
#include "files/header_array_chain_skip.h"
#include "files/header_array_format.h"
#include "files/header_list.h"
#include "files/header_search.h"
#include "ha_damage.h"
#include "ha_test_encoder.h"
#include "ha_test_files.h"

namespace hatest {
namespace {

constexpr int kGuard = 3;  // elements after the declared size, never to be touched

Records sound_file() {
  return {header("NAME"), descriptor("1C", "names", {3, 5}),
          strings(2, 3, {"alpha", "beta-"}), strings(1, 3, {"gamma"}),
          header("INTS"), descriptor("2I", "ints", {2, 3}),
          matrix(2, 2, 3, 1, 2, 1, 2, ints({1, 2, 3, 4})), matrix(1, 2, 3, 1, 2, 3, 3, ints({5, 6})),
          header("REAL"), descriptor("2R", "reals", {3, 2}),
          matrix(1, 3, 2, 1, 3, 1, 2, reals({1, 2, 3, 4, 5, 6})),
          header("ELST"), strings(2, 2, {"e1"}), strings(1, 2, {"e2"}),
          header("RL01"), descriptor("RL", "plain", {2, 2, 1, 1, 1, 1, 1})};
}

constexpr std::array<int, 14> kOdd = {0,  1,    -1,      2,       3,       7991,   7992,
                                      -7, 30000, 100000, INT_MAX, INT_MIN, 65536, 12};

// Closes UNIT (keeping the file when KEEP) and gives its number back to the pool.
void release(int unit, bool keep) {
  unit_close(unit, keep);
  std::string errmes;
  VXUNIT("end", unit, errmes);
}

bool error_or_fine(const std::string& errmes) {
  return is_blank(errmes) || errmes[0] == 'E' || errmes[0] == 'W';
}

template <typename T>
bool guards_kept(const std::vector<T>& v, std::size_t declared, T mark) {
  for (std::size_t k = declared; k < v.size(); ++k) {
    if (v[k] != mark) return false;
  }
  return true;
}

// Runs every reader over the file on UNIT, each from the start of the file.
void read_everything(int unit) {
  std::string longname(70, ' ');
  std::string errmes;
  // Runs READ from the start of the file; it must succeed or return an error.
  auto run = [&](auto read) {
    EXPECT_EQ(unit_rewind(unit), kIoOk);
    errmes = errmes70();
    read();
    EXPECT_TRUE(error_or_fine(errmes)) << errmes;
  };
  // Positions the file after HEADER (and its descriptor when DESCRIBED).
  std::string type(2, ' '), storage(4, ' '), buffer(4, ' ');
  std::array<int, 7> dims{};
  int found = 0, ndim = 0, nstr = 0, length = 0, rows = 0, cols = 0, value = 0;
  auto at = [&](const char* header, bool described) {
    PS4BFS(unit, header, found, errmes);
    if (found != 1 || is_error(errmes)) return false;
    if (described) RDR2HA(unit, type, storage, 7, ndim, dims, longname, errmes);
    return !is_error(errmes);
  };

  std::vector<std::string> names(3 + kGuard, "#######");
  run([&] { GETCVC(unit, "NAME", names, 3, 1, 3, 5, longname, errmes); });
  run([&] { GETCVN(unit, "NAME", names, 3, 1, nstr, length, longname, errmes); });
  EXPECT_TRUE(guards_kept(names, 3, std::string("#######")));

  std::vector<int> m(6 + kGuard, -9);
  run([&] { GETIMC(unit, "INTS", m, 2, 3, 2, 3, longname, errmes); });
  run([&] { GETIVN(unit, "INTS", m, 6, 1, rows, cols, longname, errmes); });
  EXPECT_TRUE(guards_kept(m, 6, -9));

  // The real matrix has no get routine: its chain is read after the descriptor.
  std::vector<float> v(6 + kGuard, -9.0f);
  run([&] {
    if (at("REAL", true)) XR2R1B(unit, 6, v, 1, rows, cols, "    ", buffer, errmes);
  });
  run([&] {
    if (at("REAL", true)) XR2R2B(unit, 3, 2, v, 2, 1, rows, cols, "    ", buffer, errmes);
  });
  EXPECT_TRUE(guards_kept(v, 6, -9.0f));

  std::vector<std::string> elements(2 + kGuard, "##");
  run([&] { RHMD1H(unit, "ELST", value, errmes); });
  run([&] {
    if (at("ELST", false)) R1C1BD(unit, 2, "DIMARR", elements, 1, nstr, "    ", buffer, errmes);
  });
  EXPECT_TRUE(guards_kept(elements, 2, std::string("##")));

  for (const char* h : {"NAME", "INTS", "REAL", "RL01"}) {
    run([&] { HAHMD1(unit, h, value, errmes); });
    run([&] { FNDARR(unit, h, type, rows, cols, longname, found, errmes); });
  }
  run([&] {
    if (at("INTS", false)) SKARB(unit, 2, "    ", buffer, errmes);
  });
  std::vector<std::string> list(8, "    ");
  run([&] { LISTHD(unit, 8, "MMHEAD", list, value, errmes); });
}

TEST(DamagedFiles, ReadersFailCleanlyAndStayInsideTheirArrays) {
  HaEnv env;
  {
    const int unit = env.open_records("sound.har", sound_file());
    read_everything(unit);  // the sound file reads without an error
    std::string errmes = errmes70();
    std::vector<std::string> names(3, "     ");
    std::string longname(70, ' ');
    GETCVC(unit, "NAME", names, 3, 1, 3, 5, longname, errmes);
    EXPECT_TRUE(is_blank(errmes)) << errmes;
    release(unit, true);
  }
  const std::string sound = env.dir.read("sound.har");
  std::mt19937 gen(20240611);
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const std::string name = "d" + std::to_string(trial) + ".har";
    int unit = 0;
    if (trial % 4 == 3) {
      // Damage to the bytes of the file, record frames included.
      std::string bytes = sound;
      for (int k = 1 + static_cast<int>(gen() % 4); k > 0; --k) {
        bytes[gen() % bytes.size()] = static_cast<char>(gen());
      }
      env.dir.write(name, bytes);
      std::string errmes;
      VXUNIT("new", unit, errmes);
      UnitOpenSpec spec;
      spec.form = UnitForm::kUnformatted;
      ASSERT_EQ(unit_open(unit, (env.dir.path() / name).string(), spec), kIoOk);
    } else {
      Records records = sound_file();
      for (int k = 1 + static_cast<int>(gen() % 3); k > 0; --k) {
        damage_records(records, gen, kOdd);
      }
      unit = env.open_records(name, records);
    }
    read_everything(unit);
    release(unit, false);
    env.env.terminal.clear();
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace hatest
