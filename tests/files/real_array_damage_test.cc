// Damaged files against the real-array readers: a sound labelled array is
// damaged at random (a field overwritten, a record cut, dropped or
// repeated) and read back by every reader. Whatever the damage,
// a reader must end with success or an error text, never store outside the
// caller's storage (the sanitizer build sees that) and never stop the run.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/check_on_read.h"
#include "files/ha_damage.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "files/real_array_encoder.h"
#include "files/real_array_get.h"
#include "support/four_set_model.h"

namespace {

using hatest::Records;
using retest::S7;

const S7 kOnes{1, 1, 1, 1, 1, 1, 1};
const S7 kSizes{4, 3, 2, 1, 1, 1, 1};

std::vector<std::string> names(const std::string& stem, int count) {
  std::vector<std::string> v;
  for (int i = 1; i <= count; ++i) v.push_back(stem + std::to_string(i));
  return v;
}

// An RE array of sizes (4, 3, 2) labelled REG, COM, YRS and one element of
// PRD, its data in two blocks, followed by a small RL array.
Records sound_file() {
  const S7 first_half{4, 3, 1, 1, 1, 1, 1};
  const S7 second_lo{1, 1, 2, 1, 1, 1, 1};
  const S7 second_hi{4, 3, 2, 1, 1, 1, 1};
  const S7 pair{2, 1, 1, 1, 1, 1, 1};
  return {hatest::header("ABCD"),
          hatest::descriptor("RE", "damaged", {kSizes.begin(), kSizes.end()}),
          retest::set_element(3, 1, 4, "VOM", 1, {"REG", "COM", "YRS", "PRD"}, "kkke",
                              {0, 0, 0, 2}, {"p2"}),
          retest::name_block(names("r", 4)),
          retest::name_block(names("c", 3)),
          retest::name_block(names("y", 2)),
          retest::dims(5, kSizes),
          retest::range(4, kOnes, first_half),
          retest::values(3, retest::block_of(kSizes, kOnes, first_half)),
          retest::range(2, second_lo, second_hi),
          retest::values(1, retest::block_of(kSizes, second_lo, second_hi)),
          hatest::header("EFGH"),
          hatest::descriptor("RL", "next", {2, 1, 1, 1, 1, 1, 1}),
          retest::dims(3, pair),
          retest::range(2, kOnes, pair),
          retest::values(1, {1.0F, 2.0F})};
}

constexpr std::array<int, 15> kOdd = {0, 1, -1, 2, 3, 4, 5, 7, 8, 12, 100, 8000, 1 << 20,
                                      std::numeric_limits<int>::max(),
                                      std::numeric_limits<int>::min()};

bool ends_cleanly(const std::string& errmes) {
  return errmes.find_first_not_of(' ') == std::string::npos || errmes[0] == 'E' ||
         errmes[0] == 'W';
}

TEST(DamagedRealArrays, EveryReaderEndsCleanly) {
  const FourSetModel model;
  std::mt19937 rng(20240611);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    Records records = sound_file();
    const int hits = 1 + round % 3;
    for (int h = 0; h < hits; ++h) hatest::damage_records(records, rng, kOdd);
    hatest::HaEnv env;
    const int unit = env.open_records("d.har", records);
    std::string errmes = hatest::errmes70();
    std::string longname(70, ' ');
    std::vector<std::string> list(10, std::string(12, ' '));
    std::vector<float> work(24, 0.0F);
    HaLabelling lab;
    switch (round % 4) {
      case 0: {  // straight into a sub-block of a larger array
        const S7 md{5, 3, 3, 1, 1, 1, 1};
        std::vector<float> target(45, 0.0F);
        FGR7CE(unit, "ABCD", target, md, {2, 1, 2, 1, 1, 1, 1}, kSizes, 1, longname, 1, lab, 10,
               "MMEL", list, 24, work, 1, errmes);
        break;
      }
      case 1: {  // through the work vector into another shape
        std::vector<float> target(24, 0.0F);
        const S7 e{4, 1, 3, 2, 1, 1, 1};
        FGR7CE(unit, "ABCD", target, e, kOnes, e, 1, longname, 1, lab, 10, "MMEL", list, 24, work,
               1, errmes);
        break;
      }
      case 2: {  // into a vector
        std::vector<float> vector(24, 0.0F);
        S7 sizes{};
        GRVADE(unit, "ABCD", vector, 24, "DWA", 1, sizes, 7, longname, 1, lab, 10, "MMEL", list, 1,
               errmes);
        break;
      }
      default: {  // with the check-on-read
        std::vector<float> target(24, 0.0F);
        const std::vector<int> sets = {1, 2, 3, 4};
        const std::vector<int> elnums = {0, 0, 0, 2};
        MQGR7C(unit, "ABCD", target, kSizes, kOnes, kSizes, 1, longname, 24, work, 1,
               round % 8 == 3 ? "fffy" : "wwwn", "VOM", 4, sets, elnums, model.tables,
               model.elements, 10, list, errmes);
        break;
      }
    }
    EXPECT_TRUE(ends_cleanly(errmes)) << errmes;
  }
}

TEST(DamagedRealArrays, DirectFormEndsCleanly) {
  const S7 n{4, 5, 1, 1, 1, 1, 1};
  std::mt19937 rng(77);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // Three blocks of two columns, two columns and one column.
    Records records = {retest::dims_direct(4, n)};
    int to_come = 4;
    for (int first = 1; first <= 5; first += 2) {
      const S7 lo{1, first, 1, 1, 1, 1, 1};
      const S7 hi{4, std::min(first + 1, 5), 1, 1, 1, 1, 1};
      records.push_back(retest::block_direct(--to_come, lo, hi, retest::block_of(n, lo, hi)));
    }
    hatest::damage_records(records, rng, kOdd);
    hatest::HaEnv env;
    const int unit = retest::open_new(env, "d.dir", UnitForm::kDirectUnformatted, 4 * 15 + 4 * 8);
    for (std::size_t r = 0; r < records.size(); ++r) {
      if (records[r].size() <= 4 * 15 + 4 * 8) {
        unit_write_direct(unit, static_cast<int>(r) + 1, records[r]);
      }
    }
    std::vector<float> array(20, 0.0F);
    std::string errmes = hatest::errmes70();
    R7RDC(unit, 1, n, array, kOnes, n, errmes);
    EXPECT_TRUE(ends_cleanly(errmes)) << errmes;
  }
}

}  // namespace
