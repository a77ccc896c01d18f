// The coefficient table and the read lists: tables that the run driver holds
// at built-in capacities and passes to the routines that need them. The
// Auxiliary Table file fills them (MQRXT1); the statement executor adds one
// letter and one long name per READ.
#pragma once

#include <string>
#include <vector>

/// The model's number of coefficients (MMNCS).
inline constexpr int kModelCoefficients = 62;
/// Room for the argument sets of all coefficients.
inline constexpr int kArgumentCapacity = 147;
/// The model's number of READ statements (MMNRD).
inline constexpr int kModelReads = 23;
/// Argument columns of a READ in "RDAG".
inline constexpr int kReadArguments = 7;

struct CoefficientTable {
  int MMNCS = 0;                          ///< capacity
  int NUMCS = 0;                          ///< coefficients in use
  std::vector<std::string> names;         ///< 12 characters each
  std::vector<int> argument_counts;       ///< "CNIN"
  std::vector<int> argument_starts;       ///< first entry of each coefficient in argument_sets
  int argument_capacity = 0;
  int argument_length = 0;                ///< entries of argument_sets in use
  std::vector<int> argument_sets;         ///< "CSTN", coefficient after coefficient
  std::vector<int> CSOW;                  ///< 1 for 'y', 0 for 'n'
  std::vector<std::string> CSTP;          ///< 'r' real, 'i' integer
  std::vector<int> CSPOS;                 ///< position in the coefficient memory
  std::vector<std::string> CSAS, CSNU;    ///< one letter each
  std::vector<int> CSMD, CSMC, CSDI;
  std::vector<std::string> labels;        ///< 80 characters each
  std::vector<int> DWKP;
};

struct ReadLists {
  int MMNRD = 0;  ///< capacity
  int NUMRD = 0;  ///< READ statements
  std::vector<int> RDDR, RDFN;
  std::vector<int> RDAG;  ///< MMNRD x 7, first index fastest
  std::vector<std::string> RDIN, RDHD;  ///< 1 and 4 characters
  std::vector<int> coefficients;        ///< the coefficient each READ reads
  std::vector<std::string> letters;     ///< one letter per READ (statement executor)
  std::vector<std::string> long_names;  ///< 70 characters per READ (statement executor)
};

/// A coefficient table of CAPACITY coefficients and ARGUMENTS argument entries, blank and 0.
CoefficientTable make_coefficient_table(int capacity, int arguments);
/// Read lists of CAPACITY reads, blank and 0.
ReadLists make_read_lists(int capacity);
