// SSSCRS: peek, size the pool, stage, execute, copy back.
#include "rudmoka/statement_adapters.h"

#include <algorithm>
#include <array>

#include "execution/execution_state.h"
#include "files/character_matrix_get.h"
#include "files/character_matrix_put.h"
#include "files/real_array_get.h"
#include "files/real_array_put.h"
#include "files/real_array_shape.h"
#include "logical_files/run_file_state.h"
#include "model_tables/aux_record_peeks.h"
#include "model_tables/set_builder.h"
#include "modules/element_table.h"
#include "modules/subset_map.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "rudmoka/coefficient_store.h"
#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/text/text_primitives.h"

namespace {

/// Every coefficient of this model is real: the store copies it into RCMEM.
constexpr char kStoreType = 'r';

// The statement's kind and how it is copied, as the peek found them.
struct Peek {
  std::string igtype = "  ";
  int coefficient = 0;
  char actp = ' ';
  int update_mode = 0;
  char cstp = ' ';
  char kept = ' ';
};

bool one_statement(const ExecutorPass& pass, const ExecutorUnits& units, DataFileWords& files,
                   ExecutorTables& t, ExecutorResults& results, std::string& ERRMES) {
  const std::string name = "SSSCRS";
  Peek p;
  MQR3TI(units.statement, p.igtype, p.coefficient, p.actp, p.update_mode, p.cstp, p.kept, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  const bool read = p.igtype == "rd";
  const bool write = p.igtype == "wr";
  if (!read && !write && p.igtype != "ds" && p.igtype != "wm") {
    return fail_internal(name, "E-Unexpected IGTYPE", ERRMES);
  }
  if (p.update_mode != 0 && !write) return fail_internal(name, "E-Expect wr in UPDMOD", ERRMES);
  // The copies work on the coefficient's own type; a record that says
  // otherwise would size one pool and copy into the other.
  const bool of_store = p.coefficient >= 1 && p.coefficient <= kCoefficientCount;
  if (of_store && (p.cstp == 'r' || p.cstp == 'i') && p.cstp != kStoreType) {
    return fail_internal(name, "E-CSTP differs from the coefficient's type", ERRMES);
  }
  const ModelTables& m = t.tables;
  CoefficientPools& pools = coefficient_pools();
  UpdatePool& kept = update_pool();
  const int size = SSCSZ(p.coefficient, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  const int room = std::max(size, 1);
  auto size_pool = [&] {
    if (p.cstp == 'r') ALLRCM("?", room, ERRMES);
    if (p.cstp == 'i') ALLICM("?", room, ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  auto copy_out = [&] {
    SSCTRI(m.MMNST, m.SSZ, p.coefficient, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM,
           ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  auto copy_kept = [&] {
    ALLUCM("?", room, ERRMES);
    if (!error_passed_on(name, ERRMES)) SSCTU(m.MMNST, m.SSZ, p.coefficient, kept.DUCMEM, kept.UCMEM, ERRMES);
    return !error_passed_on(name, ERRMES);
  };
  // The pool is the coefficient's own array for the statement, not a copy
  // of it: a WRITE or DISPLAY reads the values where they are, and a READ,
  // whole or of a part, puts them straight where they belong. The pool
  // itself is then left as it is, neither made nor resized.
  const CoefficientLoan loan(p.update_mode == 0 && p.cstp == kStoreType ? p.coefficient : 0, size);
  if (!loan.lent() && !size_pool()) return false;
  // A read of the whole coefficient replaces every value: nothing to stage.
  if (p.update_mode == 0 && (!read || p.actp != 's') && !loan.lent() && !copy_out()) return false;
  if (read && p.update_mode == 0 && p.kept == 'y' && pass_control().PRELIM == 0 &&
      pass.first_step == 0 && !copy_kept()) {
    return false;
  }
  if (write && p.update_mode != 0) {
    if (p.kept == 'y' ? !copy_kept() : !(size_pool() && copy_out())) return false;
  }
  if (!kept.allocated) {
    ALLUCM("?", 1, ERRMES);
    if (error_passed_on(name, ERRMES)) return false;
  }
  ExecutorPass one = pass;
  one.count = 1;
  MQSCRS(one, units, files, t, results, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  if (!read || execution_state().statement_active == 0 || p.update_mode != 0 || loan.lent()) {
    return true;
  }
  const bool fits = (p.cstp == 'r' && pools.DRCMEM >= size) || (p.cstp == 'i' && pools.DICMEM >= size);
  if (!fits) return fail_internal(name, "E-DRCMEM/DICMEM problem", ERRMES);
  if (!pools.integer_allocated) ALLICM("?", 1, ERRMES);
  if (!is_error(ERRMES) && !pools.real_allocated) ALLRCM("?", 1, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  SSRITC(m.MMNST, m.SSZ, p.coefficient, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM,
         ERRMES);
  return !error_passed_on(name, ERRMES);
}

}  // namespace

void SSSCRS(const std::string& caller, int count, const ExecutorPass& pass,
            const ExecutorUnits& units, DataFileWords& files, ExecutorTables& tables,
            ExecutorResults& results, std::string& ERRMES) {
  (void)caller;
  execution_state().pool_mode = 0;
  for (int k = 0; k < count; ++k) {
    if (!one_statement(pass, units, files, tables, results, ERRMES)) return;
  }
}

void SSST(const std::string& caller, int unit, int& SETNO, ModelTables& t, ReadUnit& read,
          int FSTPAS, int MMNCS, std::span<const int> CSPOS, int SERTAB, std::string& ERRMES) {
  const std::string name = "SSST  ";
  std::array<int, 3> from{};  // size, first element, last element
  MQRSTI(caller, unit, SETNO, from[0], from[1], from[2], ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  ALLICM("?", 3, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  CoefficientPools& pools = coefficient_pools();
  for (std::size_t k = 0; k < from.size(); ++k) {
    if (from[k] <= 0) continue;
    // Only an integer coefficient can give a set its size or an element:
    // a real one would be copied into the real pool, which is not sized here.
    if (from[k] <= kCoefficientCount && kStoreType == 'r') {
      fail_internal(name, "E-Set statement names a real coefficient", ERRMES);
      return;
    }
    SSCTRI(t.MMNST, t.SSZ, from[k], pools.DRCMEM, pools.RCMEM, 1,
           std::span<int>(pools.ICMEM).subspan(k, 1), ERRMES);
    if (error_passed_on(name, ERRMES)) return;
  }
  ElementTable& elements = element_table();
  SubsetMap& map = subset_map();
  MQST(caller, unit, SETNO, t.MMNST, t.NUMST, t.SSZ, t.SZUB, t.STIST, t.ELAD, elements,
       pools.DICMEM, pools.ICMEM, read, FSTPAS, MMNCS, CSPOS, map.DSSMP, map.SSMP, t.MMNSS,
       t.SSMPST, SERTAB, t.set_places, ERRMES);
  error_passed_on(name, ERRMES);
}

namespace {

// Writes coefficient NUMBER under its number in four digits, or reads it
// back. The pool holds the coefficient packed at its extents, as the copy
// routines leave it, so the extents are also its declared dimensions there.
bool kept_coefficient(char action, int number, std::size_t first_set,
                      const CoefficientValuesParts& parts, int unit, std::string& ERRMES) {
  const std::string name = "SSWACV";
  const ModelTables& t = parts.tables;
  const CoefficientTable& c = parts.coefficients;
  const char type = first_char(c.CSTP[static_cast<std::size_t>(number - 1)]);
  if (type != 'r' && type != 'i') return true;
  // The store copies every coefficient into the real pool; an integer one
  // would be written from, or read into, values the copies never touch.
  if (type != kStoreType && number <= kCoefficientCount) {
    return fail_internal(name, "E-CSTP differs from the coefficient's type", ERRMES);
  }
  Sizes7 extents{1, 1, 1, 1, 1, 1, 1};
  const int sets = std::min(c.argument_counts[static_cast<std::size_t>(number - 1)], 7);
  std::int64_t size = 1;
  std::int64_t packed = 1;
  for (int k = 0; k < sets; ++k) {
    const std::size_t set = static_cast<std::size_t>(c.argument_sets[first_set + k] - 1);
    extents[k] = t.SSZ[set];
    size = real_shape::times(size, t.SZUB[set]);
    packed = real_shape::times(packed, std::max(t.SSZ[set], 0));
  }
  // The pool must hold the values as packed at the current sizes, whatever
  // the size bounds say.
  const int room = static_cast<int>(std::clamp<std::int64_t>(std::max(size, packed), 1, INT32_MAX));
  const std::string header = zero_padded(number, 4);
  const std::string long_name = pad_text(c.names[static_cast<std::size_t>(number - 1)], 70);
  CoefficientPools& pools = coefficient_pools();
  if (type == 'r') {
    ALLRCM("?", room, ERRMES);
    if (!is_error(ERRMES) && !pools.integer_allocated) ALLICM("?", 1, ERRMES);
  } else {
    ALLICM("?", room, ERRMES);
    if (!is_error(ERRMES) && !pools.real_allocated) ALLRCM("?", 1, ERRMES);
  }
  if (error_passed_on(name, ERRMES)) return false;
  const Sizes7 ones{1, 1, 1, 1, 1, 1, 1};
  std::string found(70, ' ');
  if (action == 'w') {
    SSCTRI(t.MMNST, t.SSZ, number, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM, ERRMES);
    if (error_passed_on(name, ERRMES)) return false;
    if (type == 'r') {
      PUT7R(unit, header, pools.RCMEM, extents, ones, extents, long_name, parts.mmrlr, 0, ERRMES);
    } else {
      PUTIM(unit, header, pools.ICMEM, extents[0], extents[1], extents[0], extents[1],
            std::string(70, ' '), ERRMES);
    }
  } else {
    if (type == 'r') {
      FGTR7C(unit, header, pools.RCMEM, extents, ones, extents, 0, found, 1, pools.RCMEM, 1,
             ERRMES);
    } else {
      GETIMC(unit, header, pools.ICMEM, extents[0], extents[1], extents[0], extents[1], found,
             ERRMES);
    }
    if (!is_error(ERRMES)) {
      SSRITC(t.MMNST, t.SSZ, number, pools.DRCMEM, pools.RCMEM, pools.DICMEM, pools.ICMEM,
             ERRMES);
    }
  }
  return !error_passed_on(name, ERRMES);
}

}  // namespace

void SSWACV(char action, int selector, int axt_unit, CoefficientValuesParts& parts,
            std::string& ERRMES) {
  const std::string name = "SSWACV";
  int count = 0;
  MQWACV("mq", action, selector, axt_unit, count, parts, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  RunFiles& files = run_files();
  if (files.flags.slc_open == 0) return;
  const CoefficientTable& c = parts.coefficients;
  // The count comes from the Auxiliary Table file; it must lie within the tables it indexes.
  if (count < 0 || count > c.MMNCS || static_cast<std::size_t>(count) > parts.CSRTN.size()) {
    fail_internal(name, "E-Unexpected NUCS", ERRMES);
    return;
  }
  std::size_t first_set = 0;
  for (int n = 1; n <= count; ++n) {
    const std::size_t k = static_cast<std::size_t>(n - 1);
    if (first_char(parts.CSRTN[k]) != 'n') {
      if (c.CSOW[k] != 0) {
        fail_internal(name, "E-CSCALC,CSOW mismatch", ERRMES);
        return;
      }
      if (!kept_coefficient(action, n, first_set, parts, files.slc_unit, ERRMES)) return;
    }
    first_set += static_cast<std::size_t>(c.argument_counts[k]);
  }
  CLSEQ(files.slc_unit, "keep", ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  files.flags.slc_open = 0;
  files.flags.slc_complete = 1;
}
