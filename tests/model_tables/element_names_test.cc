// Listed element names put aside in the element store file and loaded into
// the element-name table; a store left by a stopped run is removed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "files/direct_records.h"
#include "files/framing_conversion.h"
#include "model_tables/element_names.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "run/story/run_end.h"
#include "run/stop_signals.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/aux_file_edits.h"
#include "support/aux_model_load.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "run/story/files_deleted_at_end.h"

namespace {

struct ListedSet {
  char status;
  int size_bound;
  int first;  // ELAD as the table file gives it
};

struct StoreFixture {
  StoreFixture() {
    set_default_run_settings();
    fresh_model_storage();
  }
  // Sets up the set table and a statement file holding NAMES behind "BFE ".
  int prepare(const std::vector<ListedSet>& sets, const std::vector<std::string>& names) {
    std::string errmes(70, ' ');
    ALLST("p", static_cast<int>(sets.size()) + 1, errmes);
    ModelTables& t = model_tables();
    t.NUMST = static_cast<int>(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
      t.STELST[i] = std::string(1, sets[i].status);
      t.SZUB[i] = sets[i].size_bound;
      t.ELAD[i] = sets[i].first;
    }
    axedit::Records records = {"XSVN", "BFE "};
    for (const std::string& n : names) records.push_back("    " + pad_text(n, 12));
    records.push_back("BCBC");
    axedit::write_records("m.axs", records, RecordFraming::kOstry);
    int unit = 0;
    VXUNIT("new", unit, errmes);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    EXPECT_EQ(unit_open(unit, "m.axs", spec), 0);
    return unit;
  }
  // The names of records 1..N of the element store file.
  std::vector<std::string> stored(int el2_unit, int n) {
    std::vector<std::string> names;
    std::string errmes(70, ' ');
    for (int k = 1; k <= n; ++k) {
      std::string name(12, ' ');
      MRGTRC(el2_unit, k, name, errmes);
      names.emplace_back(trim_right(name));
    }
    return names;
  }
  bool store_left() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      if (entry.path().extension() == ".el2") return true;
    }
    return false;
  }
  RunEnvForTest env;
  ScratchDir dir;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(ElementStore, ListedNamesGetTheirPositionsSetAfterSet) {
  struct Case {
    const char* name;
    int prelim_wanted;
    std::vector<ListedSet> sets;
    Names names;
    std::vector<int> elad;
    int numel;
    Names stored;  // records 1.. of the element store file
  };
  const Case cases[] = {
      {"no listed sets", 1, {{'r', 4, 7}, {'U', 9, 3}}, {}, {0, 0}, 0, {}},
      {"sizes 3 and 2", 1, {{'f', 3, 0}, {'r', 4, 0}, {'f', 2, 0}},
       {"a", "b", "c", "d", "e"}, {1, 0, 4}, 5, {"a", "b", "c", "d", "e"}},
      {"a listed set of size 0", 1, {{'f', 0, 9}, {'f', 2, 9}}, {"d", "e"}, {1, 1}, 2,
       {"d", "e"}},
      {"positions from the table file", 0, {{'f', 2, 4}, {'r', 3, 8}, {'f', 3, 1}},
       {"d", "e", "a", "b", "c"}, {4, 8, 1}, 99, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFixture fx;
    pass_control().prelim_wanted = c.prelim_wanted;
    pass_control().NUMEL = 99;
    const int axs = fx.prepare(c.sets, c.names);
    int el2 = 0;
    std::string errmes(70, ' ');
    MQRFE(axs, model_tables(), el2, errmes);
    ASSERT_FALSE(is_error(errmes)) << fx.env.terminal.text();
    EXPECT_TRUE(unit_connected(el2));
    EXPECT_EQ(pass_control().NUMEL, c.numel);
    EXPECT_EQ(std::vector<int>(model_tables().ELAD.begin(), model_tables().ELAD.begin() + c.sets.size()),
              c.elad);
    EXPECT_EQ(fx.stored(el2, static_cast<int>(c.stored.size())), c.stored);
    // The statement file stands after the last listed name.
    std::string record;
    ASSERT_EQ(unit_read_record(axs, record), 0);
    EXPECT_EQ(record, "BCBC");
  }
}

TEST(ElementStore, LoadingFillsTheTableAndDeletesTheFile) {
  for (int numel : {0, 5}) {
    SCOPED_TRACE(numel);
    StoreFixture fx;
    const Names names = {"z1", "z2", "z3", "w1", "w2"};
    const int axs = numel == 0 ? fx.prepare({{'r', 3, 0}}, {})
                               : fx.prepare({{'f', 3, 0}, {'r', 1, 0}, {'f', 2, 0}}, names);
    int el2 = 0;
    std::string errmes(70, ' ');
    MQRFE(axs, model_tables(), el2, errmes);
    ASSERT_TRUE(fx.store_left());
    MQTEM(el2, errmes);
    EXPECT_FALSE(is_error(errmes)) << fx.env.terminal.text();
    const ElementTable& e = element_table();
    EXPECT_TRUE(e.allocated);
    ASSERT_EQ(e.MMEL, numel);
    for (int k = 0; k < numel; ++k) EXPECT_EQ(trim_right(e.STEL[k]), names[k]);
    EXPECT_FALSE(fx.store_left());
    EXPECT_TRUE(files_to_delete_at_end().empty());  // nothing left for the end of the run
  }
}

// Loading the names is a safe point at every name: a stop signal that has
// come ends it, and the end of the run deletes the store.
TEST(ElementStore, LoadingStopsAtAStopSignal) {
  StoreFixture fx;
  const int axs = fx.prepare({{'f', 3, 0}}, {"a", "b", "c"});
  int el2 = 0;
  std::string errmes(70, ' ');
  MQRFE(axs, model_tables(), el2, errmes);
  ASSERT_FALSE(is_error(errmes));
  catch_stop_signals();
  std::raise(SIGTERM);
  MQTEM(el2, errmes);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
  EXPECT_EQ(trim_right(errmes), "E-Run stopped by a signal");
  EXPECT_NE(fx.env.terminal.text().find("(ERROR RETURN FROM ROUTINE: MQTEM )\n   (E-Run stopped by a signal)\n"),
            std::string::npos)
      << fx.env.terminal.text();
  EXPECT_TRUE(fx.store_left());
  EXPECT_THROW(VXSTOP(errmes), RunEnd);
  EXPECT_FALSE(fx.store_left());
}

TEST(ElementStore, AStoppedRunLeavesNoStoreBehind) {
  StoreFixture fx;
  // Three names promised, two on the file.
  const int axs = fx.prepare({{'f', 3, 0}}, {"a", "b"});
  int el2 = 0;
  std::string errmes(70, ' ');
  MQRFE(axs, model_tables(), el2, errmes);
  EXPECT_EQ(trim_right(errmes), "E--READ ERROR");  // the marker "BCBC" is too short for a name
  EXPECT_TRUE(fx.store_left());
  EXPECT_THROW(VXSTOP(errmes), RunEnd);
  EXPECT_FALSE(fx.store_left());
}
