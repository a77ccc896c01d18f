// Opening the Auxiliary files under the program's name or the Command
// file's, and proving that they belong to this program.
#include <gtest/gtest.h>

#include "model_tables/aux_files_open.h"
#include "modules/statement_store.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "support/aux_file_edits.h"
#include "support/aux_model_load.h"
#include "support/command_text.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

// Exercises MQOAXF, which settles the names of the Auxiliary files and opens the pair, and MQCAXD,
// which compares their stamps and generation kind with the program's. Small files written by
// axedit stand in the scratch folder, so they have to be written after the fixture is built and
// before open is called. The fixture resets the run settings and model storage, and keeps the
// units and opened flags for the test to examine. The check of the stamps is tested without the
// fixture, on a table file connected directly.
struct OpenFixture {
  // The members are built before this body runs, so the terminal and the scratch folder are
  // already in place when the settings are reset.
  OpenFixture() {
    set_default_run_settings();
    fresh_model_storage();
  }
  // MQOAXF with a Command file of TEXT (none when empty); the names opened in NAMES.
  std::string open(const std::string& text, std::string* names = nullptr, int cmf = 0) {
    // An empty text leaves the statement store alone and cmf as the caller gave it. A test can
    // thus prepare the store itself and pass cmf as 1.
    if (!text.empty()) store_of(text, env.terminal);
    if (!text.empty()) cmf = 1;
    // Both names start as the program's, padded to the full field; MQOAXF replaces them when the
    // Command file names others.
    std::string axs = pad_text("rudmoka", kAuxNameLength);
    std::string axt = axs;
    std::string errmes(70, ' ');
    MQOAXF("mq", axs, axt, axs_unit, axt_unit, axs_opened, axt_opened, cmf, 0,
           statement_store(), errmes);
    if (names) *names = std::string(trim_right(axs)) + "|" + std::string(trim_right(axt));
    return errmes;
  }
  RunEnvForTest env;
  ScratchDir dir;
  int axs_unit = 0;
  int axt_unit = 0;
  int axs_opened = 0;
  int axt_opened = 0;
};

void write_pair(const std::string& stem) {
  axedit::write_records(stem + ".axs", axedit::statement_records(), RecordFraming::kOstry);
  axedit::write_records(stem + ".axt", axedit::table_records(), RecordFraming::kOstry);
}

}  // namespace

TEST(AuxFilesOpen, NamesFromTheCommandFileOrTheProgram) {
  struct Case {
    const char* name;
    const char* command_file;
    const char* names;
  };
  // A Command file that lacks the statement must behave like none at all. The quoted and plain
  // forms must give the same name, without the quotes.
  const Case cases[] = {
      {"no Command file", "", "rudmoka|rudmoka"},
      {"Command file without the statement", "file basedata = b.har ;\n", "rudmoka|rudmoka"},
      {"quoted name", "auxiliary files = \"alt\" ;\n", "alt|alt"},
      {"plain name", "Auxiliary files = alt ;\n", "alt|alt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFixture fx;
    write_pair("rudmoka");
    write_pair("alt");
    std::string names;
    EXPECT_FALSE(is_error(fx.open(c.command_file, &names)));
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(fx.axs_opened, 1);
    EXPECT_EQ(fx.axt_opened, 1);
    // The part before the bar is the stem: "alt|alt" gives alt, and the units must be connected to
    // alt.axs and alt.axt. As both pairs exist, a wrong choice would open without an error and
    // show only here.
    const std::string stem = std::string(c.names).substr(0, std::string(c.names).find('|'));
    EXPECT_EQ(unit_file_name(fx.axs_unit), stem + ".axs");
    EXPECT_EQ(unit_file_name(fx.axt_unit), stem + ".axt");
    // Creation information is echoed again after the opening.
    int eci = 0;
    std::string errmes(70, ' ');
    VXECI(eci, errmes);
    EXPECT_EQ(eci, 1);
  }
}

TEST(AuxFilesOpen, MissingFilesAreEssential) {
  struct Case {
    const char* name;
    bool statement_file;
    bool table_file;
  };
  // One file of the pair is present in each row, with a single record, so the failure is due to
  // the other one being absent.
  for (const Case& c : {Case{"no statement file", false, true}, Case{"no table file", true, false}}) {
    SCOPED_TRACE(c.name);
    OpenFixture fx;
    if (c.statement_file) axedit::write_records("rudmoka.axs", {"XSVN"}, RecordFraming::kOstry);
    if (c.table_file) axedit::write_records("rudmoka.axt", {"DTXT"}, RecordFraming::kOstry);
    EXPECT_EQ(trim_right(fx.open("")), "E-Unable to open an essential file");
    EXPECT_NE(fx.env.terminal.text().find("(ERROR RETURN FROM ROUTINE: MQOAXF)"),
              std::string::npos);
  }
}

TEST(AuxFilesOpen, ANameLongerThanItsFieldIsRefusedNotCut) {
  OpenFixture fx;
  // This is one character over the limit of 128.
  const std::string name(129, 'a');
  write_pair(name.substr(0, 128));  // the file that a cut name would open
  // A Command-file line holds no such word, so the stored statement is lengthened.
  StatementStore& store = store_of("Auxiliary files = X ;\n", fx.env.terminal);
  // The search is for a capital X, so it passes over the small x in "Auxiliary" and finds the
  // placeholder.
  const std::size_t at = store.CMCH.find('X');
  ASSERT_NE(at, std::string::npos);
  store.CMCH.replace(at, 1, name);
  // The end of the first statement and the total length must follow the text. One character is
  // replaced by 129, so the end moves by 128; left as it was, it would cut the name short before
  // MQOAXF could measure it.
  store.CMEN[0] += static_cast<int>(name.size()) - 1;
  store.MMCMCH = static_cast<int>(store.CMCH.size());
  // The text is empty so that open does not store new statements over the lengthened one, and the
  // 1 says that there is a Command file.
  const std::string errmes = fx.open("", nullptr, 1);
  EXPECT_EQ(trim_right(errmes), "E-File name too long");
  const std::string out = fx.env.terminal.text();
  EXPECT_NE(out.find("  %% This file name is too long:\n"), std::string::npos);
  EXPECT_NE(out.find("  (At most 128 characters are allowed here.)\n"), std::string::npos);
  // The name is refused before anything is connected, though a file with the cut name is there to
  // be opened.
  EXPECT_FALSE(unit_connected(fx.axs_unit));
}

TEST(AuxFilesCheck, StampsAndGenerationKind) {
  const std::string stamp = program_stamp();
  struct Case {
    const char* name;
    std::string axs_stamp;
    std::string axt_stamp;
    std::string program;
    const char* kind;
    const char* error;
    const char* lines;
  };
  // Stamps are compared character by character, so a change of case or one leading blank is as
  // much a mismatch as another time. The table file's stamp is judged against the statement file's
  // first and then the program's, each with its own error. Where the lines are empty the search
  // succeeds at once, and only the error text decides.
  const Case cases[] = {
      {"all agree", stamp, stamp, stamp, "y", "", ""},
      {"table file's stamp differs", stamp, pad_text("at 14:19:08 on 30-JUL-2001", 40), stamp,
       "y", "E-AX date problem",
       "  %% Auxiliary files were created at different times.\n"
       "  AXS file was created at 14:19:07 on 30-JUL-2001 while\n"
       "  AXT was created at 14:19:08 on 30-JUL-2001.\n"},
      {"letter case counts", stamp, pad_text("AT 14:19:07 ON 30-JUL-2001", 40), stamp, "y",
       "E-AX date problem", ""},
      {"a blank counts", stamp, pad_text(" at 14:19:07 on 30-JUL-2001", 40), stamp, "y",
       "E-AX date problem", ""},
      {"program's stamp differs", stamp, stamp, pad_text("at 09:00:00 on 01-AUG-2001", 40), "y",
       "E-PG date problem",
       "  %% Program and Auxiliary files were created at different times.\n"
       "  Program was created at 09:00:00 on 01-AUG-2001 while\n"
       "  AXS,AXT files were created at 14:19:07 on 30-JUL-2001.\n"},
      {"other generation kind", stamp, stamp, stamp, "n", "E-Generation kind mix-up",
       "  %% The Auxiliary files were translated for the other generation kind\n"
       "   than the VANTREX run-time routines of this program.\n"},
      {"unknown generation kind", stamp, stamp, stamp, "x", "E-Unexpected CH90CD", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    set_default_run_settings();
    ScratchDir dir;
    // The table file holds just the two arrays that are checked: the stamp, 40 wide, and the kind,
    // 1 wide.
    axedit::Records records = axedit::strings_array("DTXT", {c.axt_stamp}, 40);
    const axedit::Records kind = axedit::strings_array("90CD", {c.kind}, 1);
    records.insert(records.end(), kind.begin(), kind.end());
    axedit::write_records("t.axt", records, RecordFraming::kOstry);
    int unit = 0;
    std::string errmes(70, ' ');
    VXUNIT("new", unit, errmes);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    ASSERT_EQ(unit_open(unit, "t.axt", spec), 0);
    std::string buffer(40, ' ');
    MQCAXD("mq", c.axs_stamp, buffer, unit, c.program, errmes);
    EXPECT_EQ(trim_right(errmes), c.error);
    // The buffer must return the table file's stamp in the refused rows too, blanks and case
    // included.
    EXPECT_EQ(buffer, c.axt_stamp);
    const std::string out = env.terminal.text();
    EXPECT_NE(out.find(c.lines), std::string::npos) << out;
    if (is_error(errmes)) {
      EXPECT_NE(out.find("(ERROR RETURN FROM ROUTINE: MQCAXD)"), std::string::npos);
    }
    // Comparing the two conditions tests both directions: the fatal line must appear for the
    // unknown kind and must be absent in the other rows, including the ordinary mismatches.
    EXPECT_EQ(std::string(c.error) == "E-Unexpected CH90CD",
              out.find("A fatal error has occurred") != std::string::npos)
        << out;
  }
}
