/*
 * Puts a run into a known state and gives tests the means to add files to it. Both constructors go
 * through start(), which resets the shared settings and run files and then writes a real
 * basedata.har; the destructor closes the units and resets the shared stores again. In between, a
 * test may add a Command file, an Auxiliary Table file or a Report file, on units taken from the
 * shared pool. The logical-file table is built by hand, with fields padded to fixed widths.
 */
#include "logical_files/data_file_fixture.h"

#include <gtest/gtest.h>

#include "files/character_matrix_put.h"
#include "files/creation_info.h"
#include "files/line_store.h"
#include "files/time_date_stamp.h"
#include "run/units/file_name_echo.h"
#include "files/prompted_open.h"
#include "files/sequential_open.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "logical_files/run_file_state.h"
#include "model_tables/coefficient_memory_plan.h"
#include "run/dialogue/command_line.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "support/command_text.h"
#include "support/run_settings.h"

std::vector<LogicalFile> sample_logical_files() {
  return {{"basedata", "old", 'h', "", 0},
          {"summary", "new", 'h', "", 0},
          {"zonetext", "new", 't', "", 0}};
}

ModelTables file_table(const std::vector<LogicalFile>& files) {
  ModelTables t;
  const int n = static_cast<int>(files.size());
  t.MMNFL = n + 3;
  const std::size_t rows = static_cast<std::size_t>(t.MMNFL);
  // AFN and AFS have one entry for each row and slot, so they are kFileVersionSlots times as long
  // as the arrays with one entry per row, and they are reached through file_slot.
  t.AFN.assign(rows * kFileVersionSlots, std::string(128, ' '));
  t.AFS.assign(rows * kFileVersionSlots, "n");
  t.FLTYP.assign(rows, "   ");
  t.FLFM.assign(rows, " ");
  t.FLUDST.assign(rows, "n");
  t.FLSTAT.assign(rows, "u");
  t.FLSPSP.assign(rows, " ");
  t.FLLNAM.assign(rows, std::string(20, ' '));
  t.FLANAM.assign(rows, std::string(40, ' '));
  t.FLTOO.assign(rows, "   ");
  t.FLRLS.assign(rows, 0);
  t.FLSM.assign(rows, 0);
  t.FLUDH1.assign(rows, "    ");
  t.file_table_allocated = true;
  for (std::size_t k = 0; k < files.size(); ++k) {
    const LogicalFile& f = files[k];
    // Names fill the whole field: "basedata" becomes its 8 letters and 12 blanks.
    t.FLLNAM[k] = pad_text(f.name, 20);
    t.FLTYP[k] = f.type;
    t.FLFM[k] = std::string(1, f.form);
    t.FLRLS[k] = f.record_length;
    t.FLSM[k] = 1;
    // Only a row with a fixed name gets status 'a'; the others keep 'u' and a blank FLANAM. AFN
    // stays blank in both cases.
    if (!f.fixed.empty()) {
      t.FLSTAT[k] = "a";
      t.FLANAM[k] = pad_text(f.fixed, 40);
    }
  }
  return t;
}

void write_header_array_file(const std::string& name) {
  std::string errmes(70, ' ');
  int unit = 0;
  int opened = 0;
  VXUNIT("new", unit, errmes);
  OPFLPN(unit, name, "new", "header", opened, errmes);
  // A failed ASSERT returns from this function only, so the caller carries on without the file.
  ASSERT_EQ(opened, 1);
  WRCREF(unit, pad_text("<test data>", 70), "header", errmes);
  CLSEQ(unit, "keep", errmes);
  ASSERT_EQ(errmes, std::string(70, ' '));
}

DataFileRun::DataFileRun() { start(); }

DataFileRun::DataFileRun(std::size_t longest) : dir(longest) { start(); }

void DataFileRun::start() {
  set_default_run_settings();
  reset_command_line_settings();
  reset_open_status();
  reset_run_files();
  MQIPFL();
  write_header_array_file("basedata.har");
  // Comes last, so that text shown while basedata.har was written cannot satisfy or spoil a test's
  // check of the terminal.
  env.terminal.clear();
}

DataFileRun::~DataFileRun() {
  // This body runs before the members are destroyed, so the units are closed while dir still
  // exists.
  unit_close_all();
  reset_command_line_settings();
  reset_run_files();
  statement_store() = StatementStore{};
}

void DataFileRun::use_command_file(const std::string& text, const std::string& cmf_name) {
  // The text goes both to disk and into the statement store. The copy on disk lets a test see
  // whether opening a new file damaged the Command file.
  dir.write(cmf_name, text);
  store_of(text, env.terminal);
  std::string own(70, ' ');
  VXSCMF(1, own);
  CommandLineSettings& line = command_line_settings();
  line.cmf = 1;
  store_text(line.cmf_name, cmf_name);
}

int DataFileRun::open_aux_table_file(bool with_names) {
  std::string own(70, ' ');
  int unit = 0;
  int opened = 0;
  VXUNIT("new", unit, own);
  OPFLPN(unit, "m.axt", "new", "header", opened, own);
  EXPECT_EQ(opened, 1);
  WRTMDT(unit, "unformatted", pad_text("Table stamp 10:00:00  1-JAN-2002", 40), "DTXT",
         "When the Auxiliary files were created", own);
  for (const char* header : {"NCVR", "MRFL", "STFL"}) {
    // Written afresh for each header, because the CLSEQ below deletes it once VXDT4B has copied
    // its lines.
    dir.write("lines.txt", std::string(header) + " line one\n" + header + " line two\n");
    int text = 0;
    VXUNIT("new", text, own);
    OPFLPN(text, "lines.txt", "old", "formatted", opened, own);
    int found = 0;
    int lines = 0;
    VXDT4B("tto4b", text, unit, 0, header, found, lines, own);
    CLSEQ(text, "delete", own);
    VXUNIT("end", text, own);
  }
  if (with_names) {
    const std::vector<std::string> names = {pad_text("m.tab", 256), pad_text("m.sti", 256)};
    PUTCV(unit, "TSFN", names, 2, 1, 2, 256, "table file names", own);
  }
  CLSEQ(unit, "keep", own);
  // Reopened as old on the same unit, so the caller gets a finished file and not one still being
  // written.
  OPFLPN(unit, "m.axt", "old", "header", opened, own);
  EXPECT_EQ(own, std::string(70, ' '));
  env.terminal.clear();
  return unit;
}

void DataFileRun::use_report_file(const std::string& name) {
  std::string own(70, ' ');
  int opened = 0;
  // The unit stays in report_unit so that a test can close it before reading the file back.
  VXUNIT("new", report_unit, own);
  OPFLPN(report_unit, name, "new", "formatted", opened, own);
  VXSRPT(1, report_unit, own);
  ASSERT_EQ(opened, 1);
}

bool DataFileRun::shown(const std::string& text) const {
  return env.terminal.text().find(text) != std::string::npos;
}

char DataFileRun::status(int i) const { return t.AFS[file_slot(t.MMNFL, i, 1)][0]; }

std::string DataFileRun::name(int i) const {
  return std::string(trim_right(t.AFN[file_slot(t.MMNFL, i, 1)]));
}
