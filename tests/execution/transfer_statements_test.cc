// TRANSFER statements carried out from records that the test writes: which
// headers each marker moves, the pass gating, the updated target, two
// transfers to one new file and every refusal of a statement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "execution/new_file_finish.h"
#include "execution/transfer_statements.h"
#include "files/ha_test_encoder.h"
#include "files/ha_test_files.h"
#include "files/header_list.h"
#include "modules/module_state.h"
#include "support/aux_file_edits.h"
#include "support/run_settings.h"

namespace {

using hatest::Records;

// The transfer statement record.
std::string transfer(const std::string& header, int from, int to) {
  // The four leading blanks match those ahead of the group code in "    tr". The header has to be
  // four characters wide for the two integers to fall in place.
  return "    " + header + hatest::i4(from) + hatest::i4(to);
}

// Logical files 1 base.har (old), 2 out.har (new), 3 text.txt (new text);
// base.har holds arrays the model reads, writes and transfers by name.
class TransferWorld : public ::testing::Test {
 protected:
  TransferWorld() {
    set_default_run_settings();
    install_new_file_finisher();
    module_state().work_arrays = WorkArrays{};
    char policy = 'w';
    char seen = 'n';
    std::string e;
    VXDPHS('s', policy, seen, 0, e);
    t.MMNFL = 3;
    t.FLFM = {"h", "h", "t"};
    t.FLTYP = {"old", "new", "new"};
    t.FLLNAM = {pad_text("base", 20), pad_text("out", 20), pad_text("text", 20)};
    t.AFN.assign(27, std::string(128, ' '));
    t.AFS.assign(27, "n");
    name_file(1, 1, "base.har");
    name_file(2, 1, "out.har");
    name_file(3, 1, "text.txt");
    name_file(1, 2, "base_upd.har");
    // These tables decide what the markers leave behind. ELEM, SUBS and READ are read from file 1,
    // WRIT is written to file 2, and TRAN goes from file 1 to file 2. A change here changes the
    // lists expected in MarkersAndNamesMoveTheirHeaders.
    t.NUMST = 1;
    t.STELHD = {"ELEM"};
    t.STELFN = {1};
    t.NUMSS = 1;
    t.SSENHD = {"SUBS"};
    t.SSENFN = {1};
    t.NUMWR = 1;
    t.WRHD = {"WRIT"};
    t.WRFLN = {2};
    t.NUMTR = 1;
    t.TRHD = {"TRAN"};
    t.TRFLN1 = {1};
    t.TRFLN2 = {2};
    reads.NUMRD = 1;
    reads.RDHD = {"READ"};
    reads.RDFN = {1};

    Records base;
    // The order here is the order in which headers are expected on a target. The header xxcd
    // stands in none of the tables above, yet no marker case expects it to move.
    for (const char* h : {"AAAA", "xxcd", "ELEM", "READ", "SUBS", "WRIT", "TRAN"}) {
      const Records a = axedit::strings_array(h, {"one", "two"}, 3);
      base.insert(base.end(), a.begin(), a.end());
    }
    const Records m = {hatest::header("BBBB"), hatest::descriptor("2R", "matrix", {2, 1}),
                       hatest::matrix(1, 2, 1, 1, 2, 1, 1, hatest::reals({1.5f, 2.5f}))};
    base.insert(base.end(), m.begin(), m.end());
    make("base.har", base);
    make("out.har", {});
    make("base_upd.har", {});
    std::string errmes;
    VXUNIT("new", RDUN, errmes);
    VXUNIT("new", WRUN, errmes);
  }

  // AFN is laid out with the file number running fastest and three files to a slot. File 1 in slot
  // 2 gives 0 + 1 * 3 = index 3, the name of its updated version. The factor 3 has to agree with
  // MMNFL.
  void name_file(int file, int slot, const std::string& name) {
    t.AFN[static_cast<std::size_t>(file - 1 + (slot - 1) * 3)] = pad_text(name, 128);
  }

  // Creates NAME afresh holding RECORDS.
  void make(const std::string& name, const Records& records) {
    // The cases of a loop reuse one target name, so the old file goes first and headers of the
    // previous case cannot show up in the next.
    std::filesystem::remove(ha.dir.path() / name);
    int unit = ha.create(name);
    for (const auto& r : records) unit_write_record(unit, r);
    unit_close(unit, true);
    std::string errmes;
    VXUNIT("end", unit, errmes);
  }

  // Runs the transfer statements of RECORDS, one call each; ERRMES of the last.
  std::string run(const Records& records, const TransferPass& pass = {1, 1, 1, 1},
                  const std::string& caller = "fx") {
    statements = ha.open_records("stmts" + std::to_string(++files_) + ".bin", records);
    std::string errmes = errmes70();
    // With caller "mq" a statement takes two records, the group code and then the transfer, so two
    // records make one call. With "fx" there is no group code record and the calls equal the
    // records.
    const int calls = caller == "mq" ? static_cast<int>(records.size()) / 2
                                     : static_cast<int>(records.size());
    for (int k = 0; k < calls && !is_error(errmes); ++k) {
      MQTRHD(caller, statements, pass, files, t, reads, errmes);
    }
    return std::string(trim_right(errmes));
  }

  // The headers on NAME, read from a fresh unit.
  std::vector<std::string> headers_of(const std::string& name) {
    std::string errmes = errmes70();
    int unit = 0;
    VXUNIT("new", unit, errmes);
    UnitOpenSpec spec;
    spec.form = UnitForm::kUnformatted;
    spec.access = UnitAccess::kRead;
    EXPECT_EQ(unit_open(unit, (ha.dir.path() / name).string(), spec), kIoOk) << name;
    std::vector<std::string> list(20, "    ");
    int count = 0;
    LSTHD2(unit, 0, 20, "MMHEAD", list, count, errmes);
    unit_close(unit, true);
    VXUNIT("end", unit, errmes);
    list.resize(static_cast<std::size_t>(count));
    return list;
  }

  // A transfer leaves its target open on WRUN with the file number in LFNOWR, so this has to run
  // before the target is read back or made afresh. Zero in LFNOWR means that no file is open, and
  // a second call then does nothing.
  void close_target() {
    std::string errmes = errmes70();
    if (files.LFNOWR != 0) CLNWHF(WRUN, "keep", errmes);
    files.LFNOWR = 0;
  }

  hatest::HaEnv ha;
  ModelTables t;
  ReadLists reads;
  DataFileWords files;
  // These refer to members of files, so the units obtained in the constructor are the ones that
  // MQTRHD gets.
  int& RDUN = files.RDUN;
  int& WRUN = files.WRUN;
  int files_ = 0;
  int statements = 0;  ///< the unit of the last statement file
};

TEST_F(TransferWorld, MarkersAndNamesMoveTheirHeaders) {
  struct Case {
    std::string name;
    std::string header;
    int to;
    std::string target;
    std::vector<std::string> want;
  };
  // With " % w" WRIT and TRAN stay behind because the tables already send both to file 2. With " %
  // r" to file 2, ELEM, READ and SUBS drop out as well. With -1 the target is the updated version
  // of file 1, so WRIT and TRAN do move: the tables send them to file 2 and not to this one.
  const Case cases[] = {
      {"unwritten: read headers move too", " % w", 2, "out.har",
       {"AAAA", "ELEM", "READ", "SUBS", "BBBB"}},
      {"unread: neither read nor element headers", " % r", 2, "out.har", {"AAAA", "BBBB"}},
      {"a name in other letters", "bbbb", 2, "out.har", {"BBBB"}},
      {"unread to the updated version", " % r", -1, "base_upd.har", {"AAAA", "WRIT", "TRAN", "BBBB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(c.target, {});
    EXPECT_EQ(run({transfer(c.header, 1, c.to)}), "");
    close_target();
    EXPECT_EQ(headers_of(c.target), c.want);
  }
}

TEST_F(TransferWorld, EchoLinesNameTheLogicalFiles) {
  // The names in the echo lines are the logical ones from FLLNAM, without their padding, and not
  // the file names in AFN.
  EXPECT_EQ(run({transfer("WRIT", 1, 2), transfer(" % r", 1, -1), transfer(" % w", 1, 2)}), "");
  const std::string printed = ha.printed();
  for (const char* line : {" Transferring \"WRIT\" from file 'base' to file 'out'\n",
                           " Transferring unread from file 'base' to updated file\n",
                           " Transferring unwritten from file 'base' to file 'out'\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << printed;
  }
}

TEST_F(TransferWorld, OnlyTheFirstPassWithWritesTransfers) {
  // Each pass differs from the default of run in one value, the third or the first, and either one
  // alone is enough to hold the transfer back.
  const TransferPass passes[] = {{1, 1, 0, 1}, {0, 1, 1, 1}};
  for (const TransferPass& pass : passes) {
    // The statement is read all the same: its record is consumed.
    EXPECT_EQ(run({transfer("AAAA", 1, 2)}, pass), "");
    EXPECT_EQ(hatest::next_record(statements), "");
    EXPECT_EQ(headers_of("out.har"), std::vector<std::string>{});
  }
  // The first value is 0 here too, but so is the last, and the target is the updated version: this
  // transfer is carried out.
  EXPECT_EQ(run({transfer("AAAA", 1, -1)}, {0, 1, 1, 0}), "");
  EXPECT_EQ(headers_of("base_upd.har"), std::vector<std::string>{"AAAA"});
}

TEST_F(TransferWorld, TransfersToOneNewFileFinishItAfterEach) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;  // transferred in turn
    std::vector<std::string> want;     // on the file at the end
  };
  // A header that repeats one of an earlier finish is found however many
  // finishes came between.
  const Case cases[] = {
      {"the second repeats the first", {"AAAA", "aaaa"}, {"AAAA", "AAAA"}},
      {"the third repeats the first", {"AAAA", "BBBB", "aaaa"}, {"AAAA", "BBBB", "AAAA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make("out.har", {});
    const std::size_t before = ha.printed().size();
    Records records;
    for (const std::string& header : c.headers) records.push_back(transfer(header, 1, 2));
    EXPECT_EQ(run(records), "W-Duplicate headers");
    // The target was finished after each transfer, with the duplicate report
    // after the last only; it stays open at its end.
    const std::string printed = ha.printed().substr(before);
    // Equal first and last positions mean that the line occurs at most once; the next check shows
    // that it does occur.
    EXPECT_EQ(printed.find("Headers above are on file"), printed.rfind("Headers above are on file"));
    EXPECT_NE(printed.find("Headers above are on file 'out.har'"), std::string::npos) << printed;
    EXPECT_EQ(files.LFNOWR, 2);
    EXPECT_EQ(files.LFFOWR, 'h');
    close_target();
    EXPECT_EQ(headers_of("out.har"), c.want);
  }
}

TEST_F(TransferWorld, RefusedStatements) {
  struct Case {
    std::string name;
    Records records;
    std::string caller;
    std::string error;
  };
  // File 3 is both text and new, so using it as the from-file shows that the form is refused ahead
  // of the type. A negative to-file has to be minus the from-file: -1 is accepted for file 1 in
  // other tests, -2 is refused here.
  const Case cases[] = {
      {"from-file 0", {transfer("AAAA", 0, 2)}, "fx", "E-FLN1 problem"},
      {"to-file 0", {transfer("AAAA", 1, 0)}, "fx", "E-FLN2 problem"},
      {"to-file minus another", {transfer("AAAA", 1, -2)}, "fx", "E-FLN2 problem"},
      {"from a text file", {transfer("AAAA", 3, 2)}, "fx", "E-FLFM(FLN1) problem"},
      {"to a text file", {transfer("AAAA", 1, 3)}, "fx", "E-FLFM(FLN2) problem"},
      {"to an old file", {transfer("AAAA", 1, 1)}, "fx", "E-FLTYP(FLN2) problem"},
      {"from a new file", {transfer("AAAA", 2, 2)}, "fx", "E-FLTYP(FLN1) problem"},
      {"a blank header", {transfer("    ", 1, 2)}, "fx", "E-TRHEAD is blank"},
      {"a header missing", {transfer("ZZZZ", 1, 2)}, "fx", "E-header \"ZZZZ\" not found"},
      {"another group code", {"    ss", transfer("AAAA", 1, 2)}, "mq", "E-Expected TR"},
      {"a record cut short", {"    AAAA"}, "fx", "E-Read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same routine line is expected in every case, so text left by an earlier case would hide
    // one that is missing.
    ha.env.terminal.clear();
    EXPECT_EQ(run(c.records, {1, 1, 1, 1}, c.caller), c.error);
    EXPECT_NE(ha.printed().find("(ERROR RETURN FROM ROUTINE: MQTRHD)"), std::string::npos);
  }
}

TEST_F(TransferWorld, StatementOfTheModelReadsItsGroupCode) {
  // The two records make one call: MQTRHD takes "tr" from the first and the transfer from the
  // second. The same layout with "ss" is refused above.
  EXPECT_EQ(run({"    tr", transfer("AAAA", 1, 2)}, {1, 1, 1, 0}, "mq"), "");
  close_target();
  EXPECT_EQ(headers_of("out.har"), std::vector<std::string>{"AAAA"});
}

}  // namespace
