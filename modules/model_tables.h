// The model tables (module FXINC5): the set, subset, logical-file, write,
// transfer and statement-group tables that the main program allocates from
// the model's counts and passes down. Every column is 1-based: entry i of a
// column is its element i - 1; AFN and AFS are MMNFL x 9, first index fastest.
#pragma once

#include <string>
#include <vector>

#include "modules/set_places.h"
#include "run/text/name_index.h"

/// Start of a subset map (and offset of an intertemporal subset) not yet set.
inline constexpr int kSubsetUnset = -9653;
/// Actual-name slots per logical file.
inline constexpr int kFileVersionSlots = 9;

/// The subset relations grouped by their small set, each group in increasing relation number,
/// taken in as the subset table grows, with the marks of one subset search by set (a mark
/// counts only when its search is the current one): what the subset chain test
/// (model_tables/subset_chain.h) keeps from one search to the next, so that a search costs
/// the relations it follows.
struct SubsetRelations {
  const int* small_column = nullptr;  // the column the relations were taken from
  int covered = 0;                    // the relations taken in
  int lowest = 1;                     // the lowest and highest set of a relation taken in
  int highest = 1;
  std::vector<std::vector<int>> by_small;
  unsigned search = 0;
  std::vector<unsigned> marked;  // the search that last marked the set
  std::vector<int> on_path;      // the first level of the set on the path, or -1
  std::vector<char> no_chain;    // no chain from the set reaches the search's end
};

struct ModelTables {
  // Set table: capacity MMNST, count NUMST.
  int MMNST = 0;
  int NUMST = 0;
  std::vector<int> SSZ, SZUB, STIST, ELAD, STISCN, STIECN, STISIN, STIEIN;
  std::vector<std::string> STTP, STELST, STNM, STLB, STISTM, STELHD;  // 1, 1, 12, 80, 6, 4
  /// The set names by name, for the lookups of the statement checkers.
  mutable NameIndex set_names;
  /// The later sets with a place, for the set builder.
  SetPlaces set_places;
  std::vector<int> STELFN;
  bool set_table_allocated = false;

  // Subset table: capacity MMNSS, count NUMSS; SSMPST has MMNSS + 1 entries.
  int MMNSS = 0;
  int NUMSS = 0;
  std::vector<int> SSIOS, SSLTSN, SSBGSN, SSMPST, SSENFN;
  /// The relations by small set, for the subset chain test.
  mutable SubsetRelations subset_relations;
  std::vector<std::string> SSENHD;  // 4
  bool subset_table_allocated = false;

  // Logical-file table: capacity MMNFL.
  int MMNFL = 0;
  std::vector<std::string> AFN, AFS;  // 128, 1; MMNFL x 9
  std::vector<std::string> FLTYP, FLFM, FLUDST, FLSTAT, FLSPSP, FLLNAM, FLANAM,
      FLTOO;  // 3,1,1,1,1,20,40,3
  std::vector<int> FLRLS, FLSM;
  /// The logical file names by name, for the lookups of the statement checkers.
  mutable NameIndex file_names;
  std::vector<std::string> FLUDH1;  // 4
  bool file_table_allocated = false;

  // Write list: capacity MMNWR, count NUMWR.
  int MMNWR = 0;
  int NUMWR = 0;
  std::vector<int> WRFLN;
  std::vector<std::string> WRHD;  // 4
  /// The write list by file and header, for the checks of a new write.
  mutable HeaderIndex write_targets;
  bool write_list_allocated = false;

  // Transfer list: capacity MMNTR, count NUMTR.
  int MMNTR = 0;
  int NUMTR = 0;
  std::vector<int> TRFLN1, TRFLN2;
  std::vector<std::string> TRHD;  // 4
  /// The transfer list by the file written (TRFLN2) and header, for the checks of a new target.
  mutable HeaderIndex transfer_targets;
  bool transfer_list_allocated = false;

  // Statement-group table: capacity MMNIG, count NUMIG; CSRIG beside it.
  int MMNIG = 0;
  int NUMIG = 0;
  std::vector<int> NCSRIG;
  std::vector<std::string> IGTP, DOIG;  // 2, 1
  bool group_table_allocated = false;
  int DCSRIG = 0;
  std::vector<int> CSRIG;
  bool group_members_allocated = false;

  int MSTSL[3] = {0, 0, 0};  ///< step numbers of the multi-step solutions
  int NSUBTO = 0;
};

/// The run's model tables.
ModelTables& model_tables();

/// Allocates the set table's fifteen columns: action 'p' or 'd', size.
void ALLST(const std::string& action, int size, std::string& ERRMES);
/// ALLST into the given ModelTables; the form above fills the run's own.
void ALLST(ModelTables& t, const std::string& action, int size, std::string& ERRMES);
/// Allocates the subset table ('p' or 'd'); map starts and offsets read -9653.
void ALLSS(const std::string& action, int size, std::string& ERRMES);
/// ALLSS into the given ModelTables; the form above fills the run's own.
void ALLSS(ModelTables& t, const std::string& action, int size, std::string& ERRMES);
/// Allocates the logical-file table at the given number of logical files.
void ALLFL(int size, std::string& ERRMES);
/// ALLFL into the given ModelTables; the form above fills the run's own.
void ALLFL(ModelTables& t, int size, std::string& ERRMES);
/// Allocates the write list.
void ALLWR(int size, std::string& ERRMES);
/// ALLWR into the given ModelTables; the form above fills the run's own.
void ALLWR(ModelTables& t, int size, std::string& ERRMES);
/// Allocates the transfer list.
void ALLTR(int size, std::string& ERRMES);
/// ALLTR into the given ModelTables; the form above fills the run's own.
void ALLTR(ModelTables& t, int size, std::string& ERRMES);
/// Allocates the statement-group table.
void ALLIG(int size, std::string& ERRMES);
/// ALLIG into the given ModelTables; the form above fills the run's own.
void ALLIG(ModelTables& t, int size, std::string& ERRMES);
/// Allocates CSRIG, the coefficient and set numbers of all statement groups.
void ALLRIG(int size, std::string& ERRMES);
/// ALLRIG into the given ModelTables; the form above fills the run's own.
void ALLRIG(ModelTables& t, int size, std::string& ERRMES);
