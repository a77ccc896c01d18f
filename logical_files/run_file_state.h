// The run files' common storage: the 25 run-file units taken at the opening
// of the run files, the run-file flags (1 while a file is open, or once it
// is complete), the names of the files opened, the settings that go with
// them and the count of files listed in the Report file. They live in the
// run state, so each run and each test starts from them fresh.
#pragma once

#include <array>
#include <string>
#include <vector>

/// The run-file units in the order they are taken from the unit pool.
enum RunFileUnit {
  kEquationsUnit,
  kSubmatrixUnit,
  kDisplayUnit,
  kSetUpUnit,
  kBcvUnit,
  kCwkUnit,
  kSwkUnit,
  kPwkUnit,
  kSolutionUnit,
  kDwkUnit,
  kIwkUnit,
  kXacUnit,
  kEwkUnit,
  kSpareUnit1,
  kSpareUnit2,
  kSpareUnit3,
  kSlot5Unit,
  kSlot6Unit,
  kSlot7Unit,
  kSlots289Unit,
  kRdtUnit,
  kE2kUnit,
  kPnUnit,
  kEnUnit,
  kSpareUnit4,
  kRunFileUnits
};

/// Positions of the run files in the 29 run-file flags of the model tables' block.
enum RunFileFlag {
  kAuxStatementOpen = 1,
  kAuxTableOpen = 2,
  kBcvOpen = 3,
  kCwkOpen = 4,
  kDisplayOpen = 5,
  kDwkOpen = 6,
  kEquationsOpen = 7,
  kEwkOpen = 8,
  kIwkOpen = 9,
  kSolutionOpen = 10,
  kXacOpen = 11,
  kSwkOpen = 14,
  kBcvComplete = 18,
  kEquationsComplete = 20,
  kSolutionComplete = 21,
  kXacComplete = 22,
  kPwkOpen = 25,
  kExtraOpen = 26,
  kPnOpen = 28,
  kEnOpen = 29,
};

/// Run-file flag K (modules/run_file_flags.h), 0 or 1.
int& run_file_flag(RunFileFlag k);

/// The open flags of the run files outside the 29: the main program's own words.
struct RunFileStatus {
  int e2k_open = 0;
  int slc_open = 0;
  int slc_complete = 0;
  int rdt_open = 0;
};

/// The names of the run files and the settings that go with them, at the
/// values that a run which does not simulate keeps.
struct RunFileSettings {
  std::string display_name = std::string(128, ' ');
  int display_length = 1;
  std::string equations_name = std::string(128, ' ');
  int equations_length = 1;
  std::string solution_name = std::string(128, ' ');
  int solution_length = 1;
  std::string method = std::string(6, ' ');
  int multi_step_solutions = 1;
  int extrapolate = 0;
  int bcv_in_use = 0;  ///< existing Equations and BCV files are in use
  int automatic_accuracy = 0;
  int accuracy_figures = 4;
  float accuracy_percent = 80.0f;
  char accuracy_criterion = 'd';
  float min_subinterval = 1.0E-6f;
  char min_subinterval_fails = 's';
  char range_test_updated = 'b';
  char range_test_initial = 'y';
  int scale_equations = 0;
  std::string model_name = std::string(8, ' ');
  int version = 1;
  std::string identifier = std::string(60, ' ');
};

/// The run files' units, flags, names and settings.
struct RunFiles {
  std::array<int, kRunFileUnits> units{};
  int aux_statement_unit = 0;  ///< AXSUN, set by the opener of the Auxiliary files
  int aux_table_unit = 0;
  int extra_unit = 0;  ///< the extra statement file's unit
  int slc_unit = 0;
  RunFileStatus flags;

  RunFileSettings settings;
  std::string cwk_name = std::string(128, ' ');
  std::string rdt_name = std::string(128, ' ');
  std::string bcv_name = std::string(128, ' ');
  int bcv_length = 1;
  std::string swk_name = std::string(128, ' ');
  std::string pwk_name = std::string(128, ' ');
  std::string dwk_name = std::string(128, ' ');
  std::string iwk_name = std::string(128, ' ');
  std::string ewk_name = std::string(128, ' ');
  std::string e2k_name = std::string(128, ' ');
  int iou_count = 0;  ///< files listed in the Report file so far
  /// The Display file asked for before the data files, whose name leads to an existing file: the
  /// name, whose old version is kept while the file is written under a name of the run's own,
  /// until the data files are named and checked against it; blank when none.
  std::string display_held;
  /// The new data files of a run without a Command file whose names lead to existing files:
  /// each name, with the run's own file beside it that holds the new file until every data
  /// file is named and checked, and only then takes the old version's place.
  struct HeldOutput {
    std::string name;
    std::string own;
  };
  std::vector<HeldOutput> outputs_held;

  int subintervals = 1;
  int no_solution = 0;  ///< the Solution file is deleted without a report
  int temporary_bcv = 0;
  int levels_solutions = 1;
  int subtotal_solutions = 0;

  // Header Array record limits and the direct-access record limit.
  int mmrli = 0;
  int mmrlr = 0;
  int mmrlch = 0;
  int mmrdr = 0;
};

/// The logical_files layer's part of the run state.
struct LogicalFileState {
  RunFiles run_files;
};

/// The current run's run files.
RunFiles& run_files();
/// Puts the run files back into their state at process start.
void reset_run_files();
