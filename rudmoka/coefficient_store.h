// The coefficient store (module RUDMOKA): one array of 4-byte reals per
// model coefficient, C00001 to C00062, each with 1 to 5 dimensions that run
// from 1 to a set's size or to a fixed extent, first index fastest. One
// constant shape table drives allocation, measuring and both copies; the
// formula routines index the arrays in place. The arrays lie side by side
// in one area (ZeroedArea), taken once every coefficient's size is known.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/zeroed_array.h"

/// Number of coefficients of the model.
inline constexpr int kCoefficientCount = 62;
/// Most dimensions a coefficient of the model has.
inline constexpr int kMostCoefficientDimensions = 5;

/// One coefficient's array, with its extents as allocated.
struct CoefficientArray {
  ZeroedReals values;  ///< first index fastest; empty until placed
  std::array<int, kMostCoefficientDimensions> extents{};
  int dimensions = 0;
  bool allocated = false;
  bool placed = false;  ///< values is its place in an area
};

/// The coefficient store of one run: C[n - 1] is coefficient C000nn.
struct CoefficientStore {
  std::array<CoefficientArray, kCoefficientCount> C;
  /// The storage of the arrays: one area, unless values were needed before every
  /// coefficient was allocated (then one for those allocated by then, and so on).
  std::vector<ZeroedArea> areas;
};

/// The run's coefficient store.
CoefficientStore& coefficient_store();

/// The name of coefficient NUMBER as the model declares it; empty for C00001-C00023 and
/// outside 1..62.
std::string_view coefficient_name(int number);

/// Allocates coefficient NUMBER at the current set sizes, zero-filled; outside 1..62 nothing.
/// Its storage is taken with that of the others once all are allocated (place_coefficients).
void SSAL1C(int number, int MMNST, std::span<const int> SSZ, std::string& ERRMES);
/// Gives every coefficient allocated but not yet placed its values, side by side in one
/// fresh area, and takes its pages (take_pages); false after reporting (trace NAME) that
/// the system has no room (VXAERR) or that a stop signal came meanwhile.
bool place_coefficients(const std::string& name, std::string& ERRMES);
/// The number of elements of coefficient NUMBER as allocated; 0 outside 1..62 or when not
/// allocated.
int SSCSZ(int number, std::string& ERRMES);
/// Copies coefficient NUMBER into RCMEM from position 1.
void SSCTRI(int MMNST, std::span<const int> SSZ, int number, int DRCMEM, std::span<float> RCMEM,
            int DICMEM, std::span<int> ICMEM, std::string& ERRMES);
/// For a statement on coefficient NUMBER: while alive, RCMEM is the coefficient's
/// own array (DRCMEM its size) instead of a copy of it, so that what a READ puts
/// in the pool is in the coefficient; given back when the statement ends, however
/// it ends. Lends nothing unless the array holds exactly SIZE values.
class CoefficientLoan {
 public:
  CoefficientLoan(int number, int size);
  ~CoefficientLoan();
  CoefficientLoan(const CoefficientLoan&) = delete;
  CoefficientLoan& operator=(const CoefficientLoan&) = delete;
  /// True when RCMEM is the coefficient's array.
  bool lent() const { return values_ != nullptr; }

 private:
  ZeroedReals* values_ = nullptr;
  int pool_size_ = 0;
};
/// Copies RCMEM from position 1 back into coefficient NUMBER.
void SSRITC(int MMNST, std::span<const int> SSZ, int number, int DRCMEM, std::span<float> RCMEM,
            int DICMEM, std::span<int> ICMEM, std::string& ERRMES);
/// The copy into the further pool UCMEM: no coefficient of this model goes there.
void SSCTU(int MMNST, std::span<const int> SSZ, int number, int DUCMEM, std::span<float> UCMEM,
           std::string& ERRMES);
