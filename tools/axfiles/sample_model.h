// The sample model that the Auxiliary files describe: its sets, subsets,
// coefficients, logical files, I/O statements, formulas and the statement
// groups in model order. Everything the Auxiliary Statement file and the
// Auxiliary Table file hold is derived from this one description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace axfiles {

/// The creation stamp shared by the program and its Auxiliary files.
inline constexpr std::string_view kCreationStamp = "at 14:19:07 on 30-JUL-2001";
/// Version of the Auxiliary Statement file layout.
inline constexpr int kAuxVersion = 30;

/// Where a set's elements come from.
enum class SetSource { read, fixed, joined };

struct SetDef {
  std::string name;
  std::string label;
  SetSource source;
  std::string header;                 // read: header on the base data file
  std::vector<std::string> elements;  // fixed: the listed elements
  int first = 0;                      // joined: the two operand sets
  int second = 0;
  int size_bound = 0;  // bound the translator records
};

struct SubsetDef {
  int small;
  int big;
};

struct CoefficientDef {
  std::string name;
  std::vector<int> sets;  // argument set of each dimension
  std::string label;
  std::string header;  // data coefficients: header on the base data file
};

struct LogicalFile {
  std::string name;
  std::string type;  // "old" or "new"
  char form;         // 'h' Header Array, 't' text
};

enum class IoKind { read, write, display };

struct IoStatement {
  IoKind kind;
  int coefficient;
  int file;            // logical file; 0 for a display
  std::string header;  // blank for text files and displays
  int read_number;     // 1.. for reads, 0 otherwise
  int group;           // statement-group number
};

struct Formula {
  int coefficient;         // the coefficient assigned
  std::vector<int> reads;  // the coefficients the formula reads
  int group;               // statement-group number
};

/// One statement group: its type code and its coefficient entries.
struct Group {
  std::string type;
  std::vector<int> entries;
};

/// A set, subset or I/O statement, in the order the statement sequence
/// reads their records from the Auxiliary Statement file.
struct RecordedStatement {
  char kind;  // 's' set, 'b' subset, 'i' I/O statement
  int number;
};

struct SampleModel {
  std::vector<SetDef> sets;                  // set k at index k-1
  std::vector<SubsetDef> subsets;            // subset k at index k-1
  std::vector<CoefficientDef> coefficients;  // C0000k at index k-1
  std::vector<LogicalFile> files;            // logical file k at index k-1
  std::vector<IoStatement> io;               // I/O statement k at index k-1
  std::vector<Formula> formulas;             // S0000k at index k-1
  std::vector<Group> groups;                 // group k at index k-1
  std::vector<RecordedStatement> recorded;   // after the marker "BCBC"

  const SetDef& set(int number) const { return sets.at(number - 1); }
  const CoefficientDef& coefficient(int number) const { return coefficients.at(number - 1); }
  /// Number of element names of the sets with listed elements.
  int fixed_element_count() const;
  /// Total number of argument sets of all coefficients.
  int argument_count() const;
  /// Total number of coefficient entries of all statement groups.
  int group_entry_count() const;
  /// Number of WRITE statements and of DISPLAY statements.
  int count(IoKind kind) const;
};

/// The sample model (built once).
const SampleModel& sample_model();

/// The creation stamp blank-padded to its stored width of 40.
std::string creation_stamp();

}  // namespace axfiles
