// The work arrays (modules VXRWK, VXIWK, VXCWK): real, integer and string
// storage for one operation, created by the routine that needs it and freed
// when the operation ends. Their capacities keep their last value after a free.
#pragma once

#include <string>
#include <vector>

#include "modules/zeroed_array.h"

struct WorkArrays {
  ZeroedReals RWORK;
  std::vector<int> IWORK;
  std::vector<std::string> CWORK;  ///< strings of the length asked for
  int DRWORK = 0;
  int DIWORK = 0;
  int DCWORK = 0;
  bool real_allocated = false;
  bool integer_allocated = false;
  bool string_allocated = false;
};

/// The run's work arrays.
WorkArrays& work_arrays();

/// Creates RWORK with the given number of reals.
void VXARW(int size, std::string& ERRMES);
/// VXARW into the given WorkArrays; the form above fills the run's own.
void VXARW(WorkArrays& w, int size, std::string& ERRMES);
/// Creates IWORK with the given number of integers.
void VXAIW(int size, std::string& ERRMES);
/// VXAIW into the given WorkArrays; the form above fills the run's own.
void VXAIW(WorkArrays& w, int size, std::string& ERRMES);
/// Creates CWORK with the given number of strings of LENGTH characters.
void VXACW(int size, int length, std::string& ERRMES);
/// VXACW into the given WorkArrays; the form above fills the run's own.
void VXACW(WorkArrays& w, int size, int length, std::string& ERRMES);
/// Frees RWORK.
void VXDRW(std::string& ERRMES);
/// VXDRW into the given WorkArrays; the form above fills the run's own.
void VXDRW(WorkArrays& w, std::string& ERRMES);
/// Frees IWORK.
void VXDIW(std::string& ERRMES);
/// VXDIW into the given WorkArrays; the form above fills the run's own.
void VXDIW(WorkArrays& w, std::string& ERRMES);
/// Frees CWORK.
void VXDCW(std::string& ERRMES);
/// VXDCW into the given WorkArrays; the form above fills the run's own.
void VXDCW(WorkArrays& w, std::string& ERRMES);
