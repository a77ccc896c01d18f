// The frame of the formula routines S00001-S00074, written once: the
// floating-point check before the formula, the control-code test, the check
// of the subset maps it uses, its loops (the routine's own body), and after
// them the zero-divide report, the error report or the check of the flags
// that the formula raised. A routine holds only its element, operands, loop
// order and names.
//
// Arithmetic: elements are 4-byte reals; an expression is evaluated in
// double in exactly its written order and rounded to float where the frame
// stores (each element, each step of a sum, the guarded denominator and the
// quotient). The helpers below are those stores.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rudmoka/coefficient_store.h"

/// Arguments 1 to 12 of every formula routine, in their order.
struct FormulaTables {
  int MMNSS = 0;
  std::span<const int> SSIOS;
  int ECHO1 = 0;
  int MMNST = 0;
  std::span<const int> SSZ;
  std::span<const int> STIST;
  std::span<const int> ELAD;
  std::span<const std::string> STELST;
  std::span<const std::string> STNM;
  int MMEL = 0;
  std::span<const std::string> STEL;
  std::span<const int> SSMPST;
};

/// The formula tables of the run: the model tables, the element table and the echo switch ECHO1.
FormulaTables formula_tables_of_run(int ECHO1);

/// What the frame knows of one routine: its name, its coefficient and the subset relations it maps
/// through.
struct FormulaFrame {
  const char* routine;
  int coefficient;
  std::array<int, 2> relations;  ///< 0: none
};

/// A coefficient's array indexed from 1 in every dimension, first index fastest.
class CoefficientView {
 public:
  explicit CoefficientView(CoefficientArray& array);
  float& operator()(int a) const { return data_[a - 1]; }
  float& operator()(int a, int b) const { return *address(a, b); }
  float& operator()(int a, int b, int c) const { return *address(a, b, c); }
  float& operator()(int a, int b, int c, int d) const { return *address(a, b, c, d); }
  float& operator()(int a, int b, int c, int d, int e) const {
    return data_[at(a, b) + stride_[2] * (c - 1) + stride_[3] * (d - 1) + stride_[4] * (e - 1)];
  }
  /// Where element (a, b, ...) lies: the start of a run of elements along dimension 1. Unlike
  /// &X(a, b, ...) it binds no reference, so it serves a run of 0 elements of an array over an
  /// empty set too, whose storage may be none at all.
  float* address(int a, int b) const { return data_ + at(a, b); }
  float* address(int a, int b, int c) const { return data_ + at(a, b) + stride_[2] * (c - 1); }
  float* address(int a, int b, int c, int d) const {
    return data_ + at(a, b) + stride_[2] * (c - 1) + stride_[3] * (d - 1);
  }
  /// Elements from one index to the next in DIMENSION (from 1).
  std::ptrdiff_t stride(int dimension) const { return stride_[dimension - 1]; }

 private:
  std::ptrdiff_t at(int a, int b) const { return (a - 1) + stride_[1] * (b - 1); }
  float* data_;
  std::array<std::ptrdiff_t, kMostCoefficientDimensions> stride_{};
};

/// The map of one subset relation: map(x) is the big-set position of element x of the small set.
class MapView {
 public:
  MapView(const int* map, std::ptrdiff_t start) : map_(map), start_(start) {}
  int operator()(int x) const { return map_[start_ + x - 2]; }

 private:
  const int* map_;        // SSMP
  std::ptrdiff_t start_;  // SSMPST(k)
};

/// What a formula's loops reach: set sizes, coefficient arrays and subset maps.
class FormulaOperands {
 public:
  explicit FormulaOperands(const FormulaTables& tables) : tables_(tables) {}
  /// SSZ(k), the size of set k.
  int size(int set) const { return tables_.SSZ[set - 1]; }
  /// Coefficient C000nn of the store.
  CoefficientView coefficient(int number) const;
  /// The map of subset relation k (checked by the frame before the loops).
  MapView map(int relation) const;

 private:
  const FormulaTables& tables_;
};

/// The zero-divide rules of one call: the guarded quotient, its counts and the error code IERR.
struct ZeroDivideGuard {
  float zero_by_zero_value = 0.0f;
  int zero_by_zero_count = 0;
  int nonzero_by_zero_count = 0;
  int IERR = 0;
  /// N / D rounded to float; 0/0 gives the zero-by-zero value (counted), nonzero/0 gives 1.0 and
  /// IERR 4.
  float quotient(float N, float D);
};

/// Raises the flag that a stored value not finite stands for (invalid for NaN, overflow for an
/// infinity).
void flag_not_finite(float value);

/// Stores VALUE rounded once to float; a value not finite raises its flag for the while check.
inline void store_element(float& element, double value) {
  element = static_cast<float>(value);
  if (!std::isfinite(element)) flag_not_finite(element);
}
/// Copies a 4-byte value unchanged (the sign of -0.0 and every bit kept).
inline void copy_element(float& element, float value) {
  element = value;
  if (!std::isfinite(value)) flag_not_finite(value);
}
/// One step of a sum: accumulator := term + accumulator, rounded to float.
inline void add_term(float& accumulator, double term) {
  accumulator = static_cast<float>(term + static_cast<double>(accumulator));
}
/// The difference a - b as it is formed: (-b) + a, in double.
inline double difference(float a, float b) {
  return -static_cast<double>(b) + static_cast<double>(a);
}

/// One step of a sum of differences: accumulator := (first + accumulator) - second, rounded once.
inline void add_difference(float& accumulator, float first, float second) {
  accumulator = static_cast<float>(-static_cast<double>(second) +
                                   (static_cast<double>(first) + static_cast<double>(accumulator)));
}

/// The bits of |V|: above kInfinityBits a NaN, at it an infinity, 0 a zero. (Tests on bits raise
/// no flag.)
inline std::uint32_t magnitude_bits(float v) {
  return std::bit_cast<std::uint32_t>(v) & 0x7fffffffu;
}
inline constexpr std::uint32_t kInfinityBits = 0x7f800000u;

/// copy_element for COUNT elements lying together: TO[k] := FROM[k].
void copy_run(float* to, const float* from, int count);
/// store_element of difference(FIRST[k], SECOND[k]) into TO[k], for COUNT elements lying together.
void difference_run(float* to, const float* first, const float* second, int count);

/// Runs BODY(x) for x = 1 .. N ascending; nothing when N is below 1.
template <class Body>
inline void over(int n, Body&& body) {
  for (int x = 1; x <= n; ++x) body(x);
}
/// The sum over x = 1 .. N of TERM(x): from +0.0, each step rounded to float.
template <class Term>
inline float sum_over(int n, Term&& term) {
  float accumulator = 0.0f;
  for (int x = 1; x <= n; ++x) add_term(accumulator, term(x));
  return accumulator;
}
/// The sum over x = 1 .. NX of the sums over y = 1 .. NY of TERM(x, y), each formed as
/// sum_over forms it.
template <class Term>
inline float sum_over_sums(int nx, int ny, Term&& term) {
  // Over an empty inner set every inner sum is +0.0, and so is the outer
  // one, however many steps it would take.
  if (ny < 1) return 0.0f;
  return sum_over(nx, [&](int x) { return sum_over(ny, [&](int y) { return term(x, y); }); });
}

/// One step of sums that run side by side, one sum a lane: SUMS[l] := TERMS[l] + SUMS[l] for
/// each l, rounded to float as add_term rounds.
///
/// Each sum still takes its terms in its own order; the lanes only keep
/// the adder busy where one sum would wait on the rounding of its last step.
void add_terms(std::span<float> sums, const float* terms);
/// One step of sums of differences side by side: SUMS[l] := (FIRST[l] + SUMS[l]) - SECOND[l] for
/// each l, as add_difference forms it.
void add_differences(std::span<float> sums, const float* first, const float* second);
/// Sums of differences whose terms lie along memory: SUMS[l] becomes the sum over x = 0 .. N-1
/// of FIRST[l LANE + x] less SECOND[l LANE + x], from 0, each step as add_difference forms it.
void differences_along(std::span<float> sums, int n, const float* first, const float* second,
                       std::ptrdiff_t lane);
/// The sums over z = 1 .. NZ of VIEW(x, y, z) for every x <= NX and y <= NY, each formed as
/// sum_over forms it, into SUMS[(y-1) NX + x-1]; the array is read in its own order, z outermost.
void sums_over_third(const CoefficientView& view, int nx, int ny, int nz, std::vector<float>& sums);

/// Whether the formula's coefficient has elements: none when one of its sets is empty.
bool assigns_elements(const FormulaFrame& frame);
/// Before check, control code and map check; true when the formula's loops are to run.
bool formula_starts(const FormulaFrame& frame, const FormulaTables& tables,
                    const std::string& control, std::string& ERRMES);
/// The while check of a formula after its loops.
void formula_while_check(const FormulaFrame& frame, std::string& ERRMES);
/// After the loops of the zero-divide form: the report, the error of IERR or the while check.
void zero_divide_formula_ends(const FormulaFrame& frame, const FormulaTables& tables,
                              const ZeroDivideGuard& guard, float nonzero_by_zero,
                              std::string& ERRMES);

/// One call of a plain-form formula routine; BODY runs the loops.
template <class Body>
void run_plain_formula(const FormulaFrame& frame, const FormulaTables& tables,
                       const std::string& control, std::string& ERRMES, Body&& body) {
  if (!formula_starts(frame, tables, control, ERRMES)) return;
  // With no element to assign the loops would only run over the other sets.
  if (assigns_elements(frame)) body(FormulaOperands(tables));
  formula_while_check(frame, ERRMES);
}

/// One call of a zero-divide-form formula routine; BODY runs the loops through the guard.
template <class Body>
void run_zero_divide_formula(const FormulaFrame& frame, const FormulaTables& tables,
                             const std::string& control, float& zero_by_zero,
                             float& nonzero_by_zero, std::string& ERRMES, Body&& body) {
  if (!formula_starts(frame, tables, control, ERRMES)) return;
  ZeroDivideGuard guard;
  guard.zero_by_zero_value = zero_by_zero;
  if (assigns_elements(frame)) body(FormulaOperands(tables), guard);
  zero_divide_formula_ends(frame, tables, guard, nonzero_by_zero, ERRMES);
}
