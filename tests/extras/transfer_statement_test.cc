// The xtransfer statement: the transfer-table entry and the 'tr' group a
// sound statement writes, and every report of a faulty one (which writes
// nothing).
#include "extras/transfer_statement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/extra_statement_tables.h"
#include "files/record_bytes.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"
#include "support/test_units.h"

namespace {

// The records of the unformatted file NAME.
std::vector<std::string> records_of(const std::string& name) {
  // The file is opened again by name, so the writer has to close its own unit before this is
  // called. Reading ends at the first nonzero status, and an empty file gives an empty list.
  const int unit = open_test_unit(name, UnitForm::kUnformatted, UnitAccess::kRead);
  std::vector<std::string> records;
  std::string bytes;
  while (unit_read_record(unit, bytes) == 0) records.push_back(bytes);
  unit_close(unit, true);
  return records;
}

}  // namespace

TEST(TransferStatement, EntriesRecordsAndReports) {
  // In the expected numbers, a to of -1 stands for the updated version of the from-file, and 0 in
  // from or to means that no file was settled, either because the name is unknown or because
  // parsing stopped earlier.
  struct Case {
    const char* name;
    std::string rest;  // after "xtransfer "
    bool updated;      // basedata is being updated
    int numtr;         // NUMTR afterwards
    std::string header;
    int from;
    int to;
    std::vector<ExpectedReport> reports;
  };
  const std::string semantic_problem_tail =
      "   updated, so updated version of this file is  .";
  // Refused rows still expect a header and file numbers, because the parser fills the next table
  // slot as it reads and raises NUMTR only later. With "ab" into file, the slot holds the padded
  // header "ab  " and two zeros. The case of a file nothing updates shows the order of the last
  // steps: NUMTR is already 1 when the problem is reported, yet nothing is written.
  const Case cases[] = {
      {"one header to a new file", "\"ABCD\" From File basedata to file Summary ;", false, 1,
       "ABCD", 1, 2, {}},
      {"all unread to the updated version", "unread from file basedata to updated file ;", true,
       1, " % r", 1, -1, {}},
      {"all unwritten to a new file", "UNWRITTEN from file basedata to file summary ;", false, 1,
       " % w", 1, 2, {}},
      {"to the updated version of a file nothing updates",
       "unread from file basedata to updated file ;", false, 1, " % r", 1, -1,
       {{"", "", {"%% Semantic problem. Nothing on file 'basedata' is being",
                  semantic_problem_tail,
                  "  Hence transferring to updated version is not allowed."}}}},
      {"header of five characters: the first four kept",
       "\"abcde\" from file basedata to file summary ;", false, 0, "abcd", 1, 2,
       {{"sm", "\"abcde", {" Headers are limited to 4 characters."}}}},
      {"blank header: no target check", "\"\" from file basedata to file summary ;", false, 0,
       "    ", 1, 2, {{"sm", "\"\"", {" Headers must contain an nonblank character."}}}},
      {"all unwritten to the updated version",
       "unwritten from file basedata to updated file ;", true, 0, " % w", 1, -1,
       {{"sm", "updated",
         {" \"Transfer Unwritten from File xx to Updated File\" is not allowed.",
          "  Use \"Transfer Unread (etc)\" instead."}}}},
      {"from a new text file", "\"ab\" from file outtext to file summary ;", false, 0, "ab  ", 4,
       2,
       {{"sm", "outtext",
         {" Transfer statements only apply to Header Array files.",
          "  Logical file \"outtext\" is not a Header Array file."}},
        {"sm", "outtext", {" Old file required here."}}}},
      {"to an old file", "\"ab\" from file basedata to file zonetext ;", false, 0, "ab  ", 1, 3,
       {{"sm", "zonetext",
         {" Transfer statements only apply to Header Array files.",
          "  Logical file \"zonetext\" is not a Header Array file."}},
        {"sm", "zonetext", {" New file required here."}}}},
      {"unknown to-file: no target check", "\"HCNT\" from file basedata to file copyx ;", false,
       0, "HCNT", 1, 0, {{"sm", "copyx", {" Unknown logical file."}}}},
      {"unknown from-file: no target check", "\"WR1\" from file nosuch to file summary ;", false,
       0, "WR1 ", 0, 2, {{"sm", "nosuch", {" Unknown logical file."}}}},
      {"a header an earlier WRITE puts on the file", "\"wr1\" from file basedata to file summary ;",
       false, 0, "wr1 ", 1, 2,
       {{"sm", ";",
         {" A previous WRITE statement writes to the",
          "  same header \"wr1 \" on this file 'summary'."}}}},
      {"a name that is no header", "abcd from file basedata to file summary ;", false, 0, "    ",
       0, 0, {{"sy", "abcd", {" Expecting header or \"UNREAD\" or \"UNWRITTEN\"."}}}},
      {"INTO for FROM", "\"ab\" into file basedata to file summary ;", false, 0, "ab  ", 0, 0,
       {{"sy", "into", {" Expecting 'FROM'."}}}},
      {"a character the tokenizer refuses: its report, then the line alone",
       "\"ab\" from file basedata% to file summary ;", false, 0, "ab  ", 1, 0,
       {{"sy", "%", {" Unexpected character '%'."}}, {"", "", {" Expecting 'TO'."}}}},
      {"quoted from-file", "\"ab\" from file \"basedata\" to file summary ;", false, 0, "ab  ", 0,
       0, {{"sy", "\"basedata", {" Expecting logical name of file original data is on."}}}},
      {"quoted to-file", "\"ab\" from file basedata to file \"summary\" ;", false, 0, "ab  ", 1, 0,
       {{"sy", "\"summary", {" Expecting logical name of file data is to be transferred to."}}}},
      {"neither FILE nor UPDATED", "\"ab\" from file basedata to disk summary ;", false, 0, "ab  ",
       1, 0, {{"sy", "disk", {" Expecting 'FILE' or 'UPDATED'."}}}},
      {"no FILE after UPDATED", "unread from file basedata to updated disk ;", true, 0, " % r", 1,
       -1, {{"sy", "disk", {" Expecting 'FILE'."}}}},
      {"more after the to-file", "\"ab\" from file basedata to file summary now ;", false, 0,
       "ab  ", 1, 2, {{"sy", "now", {" Expecting ';'."}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    RunEnvForTest env;
    // Stored as it stands: the Command-file reader refuses some of the faulty forms.
    const StatementStore& store = store_directly("xtransfer " + c.rest);
    // Kept as stored so that short_form() can build the expected reports from the same text the
    // parser sees.
    const std::string statement = stored_statement(store, 1);
    start_extra_statements();
    ModelTables t = extra_statement_tables();
    // Enters an earlier write of header WR1 to file 2, summary. The case with "wr1" collides with
    // it, so headers are compared without regard to case. The case with "WR1" from an unknown file
    // does not report the clash, since the target check is skipped there.
    t.WRFLN[0] = 2;
    store_text(t.WRHD[0], "WR1");
    t.NUMWR = 1;
    // Marks file 1, basedata, as being updated, which a transfer to its updated version depends
    // on.
    if (c.updated) store_text(t.FLUDST[0], "y");
    const int exs = open_test_unit("run.exs", UnitForm::kUnformatted, UnitAccess::kCreate);
    int written = 0;
    std::string errmes = errmes70();
    // The tables are passed with one write entered and no transfers, so the statement's entry
    // lands in slot 0.
    MQPETR(exs, t, kKnownFiles, make_read_lists(1), written,
           StatementAt{1, &store, start_statement(store, 1)}, errmes);
    // The unit is closed before records_of() opens the same file by name further down.
    unit_close(exs, true);
    // A faulty statement is reported on the terminal and through the statement words; errmes has
    // to stay unchanged, as it is for the failures in the last test.
    EXPECT_EQ(errmes, errmes70());
    EXPECT_EQ(short_reports(env.terminal.lines), short_form(statement, c.reports));
    EXPECT_EQ(t.NUMTR, c.numtr);
    // Slot 0 is compared for refused statements too, where NUMTR is 0, to pin how far parsing got.
    EXPECT_EQ(t.TRHD[0], c.header);
    EXPECT_EQ(t.TRFLN1[0], c.from);
    EXPECT_EQ(t.TRFLN2[0], c.to);
    // Soundness is derived from the expected reports: a row with no reports must write its group,
    // and a row with one or more must write nothing and clear all_ok.
    const bool sound = c.reports.empty();
    EXPECT_EQ(written, sound ? 1 : 0);
    EXPECT_EQ(extra_statement_words().all_ok, sound ? 1 : 0);
    // A sound transfer makes two records: the group code after four blanks, then the header with
    // both file numbers.
    const std::vector<std::string> want =
        sound ? std::vector<std::string>{"    tr", transfer_record(c.header, c.from, c.to)}
              : std::vector<std::string>{};
    EXPECT_EQ(records_of("run.exs"), want);
  }
}

TEST(TransferStatement, UnreadToTheUpdatedFileCodes) {
  // The record of all unread headers to the updated version of file 1, byte by byte.
  ScratchDir dir;
  RunEnvForTest env;
  ModelTables t = extra_statement_tables();
  // The entry under test is the second, with slot 0 left alone, so the test fails if the writer
  // ignores the entry number and takes the first.
  t.NUMTR = 2;
  store_text(t.TRHD[1], " % r");
  t.TRFLN1[1] = 1;
  t.TRFLN2[1] = -1;
  const int exs = open_test_unit("run.exs", UnitForm::kUnformatted, UnitAccess::kCreate);
  std::string errmes = errmes70();
  // Calls the writer directly, without parsing a statement; the 2 is the one-based entry, found at
  // index 1.
  MRCDTR(exs, 2, t, 0, errmes);
  unit_close(exs, true);
  EXPECT_EQ(errmes, errmes70());
  const std::vector<std::string> records = records_of("run.exs");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "    tr");
  // Sixteen bytes: four leading blanks, the header " % r", then 1 and -1 as little-endian 32-bit
  // integers. In two's complement -1 is four FF bytes.
  const unsigned char want[] = {0x20, 0x20, 0x20, 0x20, 0x20, 0x25, 0x20, 0x72,
                                0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  // The length is given by sizeof because the record contains zero bytes, which would end a C
  // string early.
  EXPECT_EQ(records[1], std::string(reinterpret_cast<const char*>(want), sizeof want));
}

// Unlike a faulty statement, these failures come back in errmes as an error text, and the terminal
// shows a box line.
TEST(TransferStatement, InternalFailures) {
  struct Case {
    const char* name;
    std::string statement;  // stored as it stands
    // Also selects the route: 0 parses the statement through MQPETR, and another value goes
    // straight to MRCDTR, where the stored text plays no part.
    int write_code;
    const char* text;
  };
  const Case cases[] = {
      {"statement without ';'", "xtransfer \"ab\" from file basedata to file summary", 0,
       "E-EOF error"},
      {"code stage asked for", "xtransfer \"ab\" from file basedata to file summary ;", 1,
       "E-Routine should not be called"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    RunEnvForTest env;
    const StatementStore& store = store_directly(c.statement);
    start_extra_statements();
    ModelTables t = extra_statement_tables();
    const int exs = open_test_unit("run.exs", UnitForm::kUnformatted, UnitAccess::kCreate);
    std::string errmes = errmes70();
    if (c.write_code == 0) {
      int written = 0;
      MQPETR(exs, t, kKnownFiles, make_read_lists(1), written,
             StatementAt{1, &store, start_statement(store, 1)}, errmes);
    } else {
      // One entry is declared so that the number 1 passed below lies within the table; the call
      // then fails because of its write code.
      t.NUMTR = 1;
      MRCDTR(exs, 1, t, c.write_code, errmes);
    }
    unit_close(exs, true);
    // The text is compared without its padding blanks, so errmes has to hold this message and
    // nothing more.
    EXPECT_EQ(trimmed(errmes), c.text);
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
    // Both failures have to strike before the first record goes out, so not even the group code is
    // in the file.
    EXPECT_TRUE(records_of("run.exs").empty());
  }
}
