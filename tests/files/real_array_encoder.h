// Encoder of the real-array records for the tests, written from the record
// layouts alone (it shares nothing with the program's writers): dimension,
// range and value records of the data blocks, their direct-access form, and
// the set/element record of RE arrays. Also the test array whose element
// at offset i holds i + 1, the values of any block of it, and new files of
// any form on a fresh unit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"

namespace retest {

using S7 = std::array<int, 7>;
using hatest::i4;
using hatest::kBlank4;

inline std::string pairs(const S7& lo, const S7& hi) {
  std::string s;
  for (int k = 0; k < 7; ++k) s += i4(lo[k]) + i4(hi[k]);
  return s;
}

inline std::string sizes(const S7& n) {
  std::string s;
  for (int v : n) s += i4(v);
  return s;
}

// Sequential records: each begins with four blanks.
inline std::string dims(int nrec, const S7& n) { return kBlank4 + i4(nrec) + i4(7) + sizes(n); }
inline std::string range(int to_come, const S7& lo, const S7& hi) {
  return kBlank4 + i4(to_come) + pairs(lo, hi);
}
inline std::string values(int to_come, const std::vector<float>& v) {
  return kBlank4 + i4(to_come) + hatest::reals(v);
}

// Direct-access records: no leading text; a block is one record.
inline std::string dims_direct(int nrec, const S7& n) { return i4(nrec) + i4(7) + sizes(n); }
inline std::string block_direct(int to_come, const S7& lo, const S7& hi,
                                const std::vector<float>& v) {
  return i4(to_come) + pairs(lo, hi) + hatest::reals(v);
}

// An array of the declared sizes D whose element at offset i holds i + 1.
inline std::vector<float> counting_array(const S7& d) {
  std::size_t n = 1;
  for (int v : d) n *= static_cast<std::size_t>(v);
  std::vector<float> a(n);
  for (std::size_t i = 0; i < n; ++i) a[i] = static_cast<float>(i + 1);
  return a;
}

// The values of the block LO..HI (1-based indices) of an array declared D
// that counting_array made, in file order (dimension 1 fastest).
inline std::vector<float> block_of(const S7& d, const S7& lo, const S7& hi) {
  std::vector<float> v;
  for (int i7 = lo[6]; i7 <= hi[6]; ++i7)
    for (int i6 = lo[5]; i6 <= hi[5]; ++i6)
      for (int i5 = lo[4]; i5 <= hi[4]; ++i5)
        for (int i4_ = lo[3]; i4_ <= hi[3]; ++i4_)
          for (int i3 = lo[2]; i3 <= hi[2]; ++i3)
            for (int i2 = lo[1]; i2 <= hi[1]; ++i2)
              for (int i1 = lo[0]; i1 <= hi[0]; ++i1) {
                const S7 i{i1, i2, i3, i4_, i5, i6, i7};
                long offset = 0;
                long stride = 1;
                for (int k = 0; k < 7; ++k) {
                  offset += (i[k] - 1) * stride;
                  stride *= d[k];
                }
                v.push_back(static_cast<float>(offset + 1));
              }
  return v;
}

// The set/element record of an RE array.
inline std::string set_element(int stored, int ones, int acdim, const std::string& coef,
                               int elnames, const std::vector<std::string>& sets,
                               const std::string& status, const std::vector<int>& elnums,
                               const std::vector<std::string>& singles) {
  std::string s = kBlank4 + i4(stored) + i4(ones) + i4(acdim) + hatest::chars(coef, 12) +
                  i4(elnames);
  for (const auto& set : sets) s += hatest::chars(set, 12);
  s += status;
  for (int e : elnums) s += i4(e);
  s += i4(static_cast<int>(singles.size()));
  for (const auto& name : singles) s += hatest::chars(name, 12);
  return s;
}

// One element-name block of names that fit one character record.
inline std::string name_block(const std::vector<std::string>& names) {
  std::vector<std::string> padded;
  for (const auto& n : names) padded.push_back(hatest::chars(n, 12));
  return hatest::strings(1, static_cast<int>(names.size()), padded);
}

// Creates NAME in the environment's folder, of FORM (RECORD_LENGTH for direct access), on a new unit.
inline int open_new(hatest::HaEnv& env, const std::string& name, UnitForm form,
                    int record_length = 0) {
  int unit = 0;
  std::string errmes;
  VXUNIT("new", unit, errmes);
  UnitOpenSpec spec;
  spec.form = form;
  spec.access = UnitAccess::kCreate;
  spec.record_length = record_length;
  EXPECT_EQ(unit_open(unit, (env.dir.path() / name).string(), spec), kIoOk);
  return unit;
}

}  // namespace retest
