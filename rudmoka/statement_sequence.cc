// M00001 as one table of steps in model order.
#include "rudmoka/statement_sequence.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "model_tables/read_unit.h"
#include "model_tables/subset_statements.h"
#include "model_tables/table_growth.h"
#include "modules/pass_control.h"
#include "modules/subset_map.h"
#include "rudmoka/coefficient_store.h"
#include "rudmoka/statement_adapters.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

namespace {

// One step: a set statement, the allocation of a group of coefficients, a
// subset statement (its number and its small set) or I/O statements.
enum class Kind { kSet, kAllocate, kSubset, kIo };
struct Step {
  Kind kind;
  std::initializer_list<int> numbers;
  int small_set = 0;
};

// Each coefficient is allocated right after the set statement that
// completes its index sets.
const Step kSteps[] = {
    {Kind::kSet, {1}},
    {Kind::kAllocate, {3, 10, 11, 31, 34, 35, 36, 37, 38, 39, 40, 49, 50, 51}},
    {Kind::kSet, {2}},
    {Kind::kAllocate, {6,  7,  8,  9,  12, 13, 17, 18, 19, 20, 21, 22, 23, 27, 29, 30, 32,
                       33, 41, 42, 43, 44, 45, 46, 47, 48, 52, 55, 56, 57, 58, 61, 62}},
    {Kind::kSet, {3, 4}},
    {Kind::kAllocate, {1}},
    {Kind::kSet, {5, 6}},
    {Kind::kAllocate, {2, 4, 5, 14, 15, 16, 54, 59, 60}},
    {Kind::kSubset, {1}, 2},
    {Kind::kSubset, {2}, 3},
    {Kind::kSet, {7}},
    {Kind::kAllocate, {24, 25}},
    {Kind::kSubset, {3}, 4},
    {Kind::kSubset, {4}, 2},
    {Kind::kSet, {8}},
    {Kind::kAllocate, {26, 28, 53}},
    {Kind::kSubset, {5}, 7},
    {Kind::kSubset, {6}, 3},
    {Kind::kSubset, {7}, 6},
    {Kind::kSubset, {8}, 5},
    {Kind::kSet, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {Kind::kIo, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}},
};

ReadUnit read_unit(SequenceArguments& a) {
  ModelTables& t = a.tables.tables;
  return ReadUnit{t.MMNFL, t.AFN, t.AFS, a.files.LFNORD, a.files.RDFSNO, a.files.RDUN};
}

bool set_statement(SequenceArguments& a, std::string& ERRMES) {
  ModelTables& t = a.tables.tables;
  ReadUnit read = read_unit(a);
  int SETNO = 0;
  SSST("mq", a.units.statement, SETNO, t, read, a.FSTPAS, a.tables.coefficients.MMNCS, a.tables.coefficients.CSPOS, a.pass.options.SERSTY, ERRMES);
  return !is_error(ERRMES);
}

// In every pass MQNISS reads the subset's records; in the preliminary pass
// it maps the subset into the room given first.
bool subset_statement(SequenceArguments& a, int SSNO, int small_set, std::string& ERRMES) {
  ModelTables& t = a.tables.tables;
  give_subset_room(SSNO, t.SSZ[static_cast<std::size_t>(small_set - 1)], t, ERRMES);
  if (is_error(ERRMES)) return false;
  SubsetMap& map = subset_map();
  ReadUnit read = read_unit(a);
  const ElementTable& el = a.tables.elements;
  MQNISS("mq", a.units.statement, SSNO, map.DSSMP, map.SSMP, t.MMNST, t.STNM, t.SSZ, t.SZUB,
         t.ELAD, el.MMEL, el.STEL, read, a.FSTPAS, t.MMNSS, t.SSMPST, ERRMES);
  return !is_error(ERRMES);
}

bool step(SequenceArguments& a, const Step& s, std::string& ERRMES) {
  for (const int n : s.numbers) {
    switch (s.kind) {
      case Kind::kSet:
        if (!set_statement(a, ERRMES)) return false;
        break;
      case Kind::kAllocate:
        if (pass_control().PRELIM == 0) return true;
        SSAL1C(n, a.tables.tables.MMNST, a.tables.tables.SSZ, ERRMES);
        if (is_error(ERRMES)) return false;
        break;
      case Kind::kSubset:
        if (!subset_statement(a, n, s.small_set, ERRMES)) return false;
        break;
      case Kind::kIo: {
        ExecutorPass pass = a.pass;
        pass.statement_flag = 0;
        SSSCRS("mq", 1, pass, a.units, a.files, a.tables, a.results, ERRMES);
        if (is_error(ERRMES)) return false;
        break;
      }
    }
  }
  return true;
}

}  // namespace

// The subset's map starts right after the maps that already have room; the
// request covers at least the map's first position, also for an empty small set.
void give_subset_room(int SSNO, int small_size, ModelTables& tables, std::string& ERRMES) {
  PassControlWords& words = pass_control();
  int& start = tables.SSMPST[static_cast<std::size_t>(SSNO - 1)];
  if (words.PRELIM == 0 || start > 0) return;
  start = words.NSSMP + 1;
  words.NSSMP += small_size;
  MQINCP(words.NSSMP + std::max(1, small_size) - small_size, subset_map().DSSMP, "DSSMP", ERRMES);
}

void M00001(SequenceArguments& a, std::string& ERRMES) {
  for (const Step& s : kSteps) {
    if (!step(a, s, ERRMES)) {
      PERET("M00001");
      return;
    }
  }
}
