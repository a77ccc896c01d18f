// A small model for the tests of READ statements, made by hand: five sets
// with their element names, two subsets forming a chain, two logical files,
// ten statement groups, and the coefficient HHIMPBUY (C00006, WARE x ZONE)
// of the coefficient store allocated and filled with 101, 102, ...
//
//   set 1 ZONE  z1 z2 z3        set 3 SUB  z1 z3 (subset 1, in ZONE)
//   set 2 WARE  w1 w2           set 4 ONE  z3    (subset 2, in SUB)
//   set 5 NONE  (empty)
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/check_on_read_levels.h"
#include "execution/execution_state.h"
#include "execution/statement_executor.h"
#include "files/ha_test_files.h"
#include "files/real_array_put.h"
#include "io_statement_encoder.h"
#include "modules/coefficient_pools.h"
#include "modules/pass_control.h"
#include "rudmoka/coefficient_store.h"
#include "support/run_settings.h"

namespace readtest {

using hatest::chars;

struct ReadWorld {
  hatest::HaEnv env;
  ModelTables tables;
  ElementTable elements;
  SubsetMap subsets;
  CoefficientTable coefficients = make_coefficient_table(kModelCoefficients, kArgumentCapacity);
  ReadLists reads = make_read_lists(kModelReads);
  ExecutorTables t{tables, elements, subsets, coefficients, reads, 2};
  ExecutorPass pass;
  ExecutorUnits units;
  DataFileWords files;
  ExecutorResults results;
  std::string errmes = std::string(70, ' ');

  ReadWorld() {
    set_default_run_settings();
    tables.MMNST = tables.NUMST = 5;
    tables.STNM = {chars("ZONE", 12), chars("WARE", 12), chars("SUB", 12), chars("ONE", 12),
                   chars("NONE", 12)};
    tables.STLB.assign(5, std::string(80, ' '));
    tables.SSZ = {3, 2, 2, 1, 0};
    tables.SZUB = tables.SSZ;
    tables.STELST.assign(5, "k");
    tables.ELAD = {1, 4, 6, 8, 9};
    for (const char* n : {"z1", "z2", "z3", "w1", "w2", "z1", "z3", "z3"}) {
      elements.STEL.push_back(chars(n, 12));
    }
    elements.MMEL = static_cast<int>(elements.STEL.size());
    tables.MMNSS = tables.NUMSS = 2;
    tables.SSMPST = {1, 3, 0};
    tables.SSIOS = {0, 0};
    subsets.SSMP = {1, 3, 2};
    subsets.DSSMP = 3;
    tables.MMNFL = 2;
    tables.AFN.assign(2 * 9, std::string(128, ' '));
    tables.AFN[0] = chars("data.har", 128);
    tables.AFN[1] = chars("data.txt", 128);
    tables.AFS.assign(2 * 9, " ");
    tables.FLRLS = {0, 0};
    tables.MMNIG = 10;
    tables.DOIG.assign(10, "y");
    tables.IGTP.assign(10, "rd");
    reads.MMNRD = reads.NUMRD = kModelReads;
    std::string e = errmes;
    SSAL1C(6, tables.MMNST, tables.SSZ, e);
    SSAL1C(3, tables.MMNST, tables.SSZ, e);
    place_coefficients("SSAL1C", e);
    EXPECT_FALSE(is_error(e));
    ZeroedReals& c6 = coefficient_store().C[5].values;
    for (std::size_t i = 0; i < c6.size(); ++i) c6[i] = 101.0f + static_cast<float>(i);
    pass.pass = 1;
    pass.options.NEL = 0;
    pass.record_limit = 8000;
  }

  // The statement records on a fresh unit, which becomes the statement unit.
  void statements(const hatest::Records& records) {
    units.statement = env.open_records("statements.axs", records);
  }

  // A data file made of one RE array per call, on the read unit as logical file 1.
  struct Dim {
    int set;        // model set number for the labelling
    char status;    // 'k' or 'e'
    int element;    // for 'e': the element's position
    int size;       // the array's size in this dimension
  };
  void data_array(const std::string& header, const std::vector<Dim>& dims,
                  const std::vector<float>& values, const std::string& coef = "HHIMPBUY") {
    if (files.RDUN == 0) {
      files.RDUN = env.create("data.har");
      files.LFNORD = 1;
    }
    Sizes7 n{1, 1, 1, 1, 1, 1, 1};
    std::vector<std::string> sets, status;
    std::vector<int> elnums, elad;
    for (std::size_t i = 0; i < dims.size(); ++i) {
      const Dim& d = dims[i];
      n[i] = d.size;
      sets.push_back(tables.STNM[static_cast<std::size_t>(d.set - 1)]);
      status.push_back(std::string(1, d.status));
      elnums.push_back(d.element);
      elad.push_back(tables.ELAD[static_cast<std::size_t>(d.set - 1)] +
                     (d.status == 'e' ? d.element - 1 : 0));
    }
    std::string e = errmes;
    PUT7RE(files.RDUN, header, values, n, {1, 1, 1, 1, 1, 1, 1}, n, 1, 1,
           static_cast<int>(dims.size()), coef, 1, 7, sets, status, elnums, elad, elements.MMEL,
           elements.STEL, "long name on file", 8000, 0, e);
    EXPECT_FALSE(is_error(e)) << e;
  }

  void rewind_data() {
    if (files.RDUN != 0) {
      EXPECT_EQ(unit_rewind(files.RDUN), kIoOk);
    }
  }

  std::vector<float> c6() const {
    const ZeroedReals& values = coefficient_store().C[5].values;
    return {values.begin(), values.end()};
  }
  std::string printed() const { return env.printed(); }
  bool shown(const std::string& text) const { return printed().find(text) != std::string::npos; }
};

/// C00006 as the world fills it: element (w, z) holds 100 + w + 2 (z - 1).
inline std::vector<float> initial_c6() { return {101, 102, 103, 104, 105, 106}; }

}  // namespace readtest
