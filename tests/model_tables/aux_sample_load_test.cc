// The sample model's Auxiliary files, as the model translator's stand-in
// writes them, load into the tables with every count and name in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "model_tables/aux_files_open.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "modules/pass_control.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/aux_model_load.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "tools/axfiles/sample_files.h"

namespace {

// Both tests write the Auxiliary files into a scratch directory, load them with load_aux_files and
// check the outcome. The first takes the sample unchanged and compares counts, names, positions
// and the terminal text; the second loads damaged variants and compares the error left in errmes.
// The load fills shared module storage as well as its own AuxModelLoad, so default settings, the
// scratch directory and fresh model storage must be in place before the files are written and
// loaded.
bool any_element_store_left(const ScratchDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".el2") return true;
  }
  return false;
}

}  // namespace

TEST(AuxSampleLoad, TheSampleLoadsAsItIs) {
  RunEnvForTest env;
  set_default_run_settings();
  ScratchDir dir;
  fresh_model_storage();
  axfiles::write_aux_files(dir.path());
  AuxModelLoad load;
  load_aux_files(load);
  ASSERT_FALSE(is_error(load.errmes)) << env.terminal.text();

  const AuxHeadRecords& h = load.heads;
  EXPECT_EQ(h.NUMCS(), 62);
  EXPECT_EQ(h.NUMST(), 20);
  EXPECT_EQ(h.NUMSS(), 8);
  EXPECT_EQ(h.NUMFL(), 3);
  EXPECT_EQ(h.NUMRD(), 23);
  EXPECT_EQ(h.NUMWR(), 25);
  EXPECT_EQ(h.display_total(), 2);
  EXPECT_EQ(h.NUMIG(), 221);
  EXPECT_EQ(h.stamp, program_stamp());

  const ModelTables& t = model_tables();
  // Names are held blank-padded to a fixed width, so a bare "ZONE" would not compare equal. Index
  // 19 is the last of the 20 sets.
  EXPECT_EQ(t.STNM[0], pad_text("ZONE", 12));
  EXPECT_EQ(t.STNM[19], pad_text("CURACCT", 12));
  EXPECT_EQ(t.FLLNAM[0], pad_text("basedata", 20));
  EXPECT_EQ(t.FLSM[2], 1);
  EXPECT_EQ(load.coefficients.names[0], pad_text("PRIMPAY", 12));
  EXPECT_EQ(load.coefficients.argument_starts[0], 1);
  // Starts count from 1 and run on without gaps: the second coefficient's arguments begin right
  // after those of the first.
  EXPECT_EQ(load.coefficients.argument_starts[1], 1 + load.coefficients.argument_counts[0]);
  for (int k = 1; k <= 23; ++k) EXPECT_EQ(load.reads.coefficients[k - 1], k) << k;
  EXPECT_EQ(load.reads.RDHD[0], "PPAY");

  // Listed names, set after set, at the positions the preliminary pass gives them.
  EXPECT_EQ(pass_control().NUMEL, 33);
  // ELAD holds a position counted from 1, so MOBILE's 2 leads to "labour" at STEL[1]. A set
  // without listed names has 0.
  EXPECT_EQ(t.ELAD[2], 1);  // CAPGOOD
  EXPECT_EQ(t.ELAD[4], 2);  // MOBILE
  EXPECT_EQ(t.ELAD[8], 4);  // ORIGIN
  EXPECT_EQ(t.ELAD[0], 0);  // ZONE: read at run time
  const ElementTable& e = element_table();
  ASSERT_EQ(e.MMEL, 33);
  EXPECT_EQ(e.STEL[0], pad_text("newcapital", 12));
  EXPECT_EQ(e.STEL[1], pad_text("labour", 12));
  EXPECT_EQ(e.STEL[2], pad_text("capital", 12));
  EXPECT_EQ(e.STEL[32], pad_text("imports", 12));
  // The load does open an element store, vxxx1.el2 in the terminal text below, so this shows that
  // it was removed again.
  EXPECT_FALSE(any_element_store_left(dir));

  // Only the openings and the stamp read echo; the echo setting is as it was.
  std::string eha(5, ' ');
  VXEHA(eha, load.errmes);
  EXPECT_EQ(trim_right(eha), "on");
  EXPECT_EQ(env.terminal.text(),
            "  \n (Opened existing file 'rudmoka.axs'.)\n  \n (Opened existing file 'rudmoka.axt'.)\n"
            "   (1 character strings, each of length 40 read. Header 'DTXT')\n"
            "  \n (Opened new file 'vxxx1.el2'.)\n");
}

TEST(AuxSampleLoad, EachVariantIsRefusedByItsCheck) {
  struct Case {
    const char* variant;
    const char* error;
    // True where the stamp switch decides: such a variant fails with checking on and loads with it
    // off. The false rows must fail both times.
    bool loads_without_stamp_check;  // as with debug option 26
  };
  const Case cases[] = {
      {"axt-stamp", "E-AX date problem", true},
      {"program-stamp", "E-PG date problem", true},
      {"kind-n", "E-Generation kind mix-up", true},
      {"kind-x", "E-Unexpected CH90CD", true},
      {"version-29", "E-Incompatible Auxiliary files", false},
      {"no-version", "E-Incompatible Auxiliary files", false},
      {"csnm-extra", "E-UNEXPECTED NUMBER OF STRINGS", false},
  };
  for (const Case& c : cases) {
    for (bool check : {true, false}) {
      SCOPED_TRACE(std::string(c.variant) + (check ? "" : ", stamps not checked"));
      RunEnvForTest env;
      set_default_run_settings();
      ScratchDir dir;
      fresh_model_storage();
      const auto variant = axfiles::aux_variant(c.variant);
      // The variant is dereferenced next, so a misspelt name has to end the test here.
      ASSERT_TRUE(variant.has_value());
      axfiles::write_aux_files(dir.path(), *variant);
      AuxModelLoad load;
      load.check_stamps = check;
      load_aux_files(load);
      // For "axt-stamp" the first round expects the date error and the second a blank errmes;
      // "version-29" expects the same error in both.
      const bool loads = !check && c.loads_without_stamp_check;
      EXPECT_EQ(trim_right(load.errmes), loads ? "" : c.error);
    }
  }
}
