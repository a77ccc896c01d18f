// The write and transfer target checks against earlier WRITE, TRANSFER and
// READ statements: which clashes are found and how each is reported.
#include "scanner/write_target_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/extra_statement_tables.h"
#include "run/text/text_primitives.h"
#include "scanner/report_lines.h"
#include "scanner/scanner_state.h"
#include "scanner/scanner_test_support.h"
#include "support/command_text.h"
#include "support/test_terminal.h"

namespace {

// The file names in the expected reports come from here: file 1 is basedata and file 2 is summary.
// The semicolon is character 53 counted from 1, which the expected "sm" entries repeat.
const char* const kStatement = "xtransfer \"ABCD\" from file basedata to file summary ;";

// A negative `to` means the updated version of the file with that number: {1, -1, "abcd"}
// transfers from file 1 to its own update, while {1, 2, "abcd"} writes to file 2.
struct Transfer {
  int from;
  int to;
  std::string header;
};

}  // namespace

TEST(WriteTargetChecks, ClashesWithEarlierStatements) {
  struct Case {
    const char* name;
    // File number, header (or one of the two markers for all unread and all unwritten) and a type
    // letter: 'w' for a file being written, 'u' for one being updated.
    WriteTarget target;
    int from;  // from-file of the transfer being checked
    std::vector<std::pair<int, std::string>> writes;
    std::vector<Transfer> transfers;
    std::vector<std::pair<int, std::string>> reads;
    // An entry "sm" within the list stands for the window of a further report; the window of the
    // first one is added by the loop below.
    std::vector<std::string> lines;  // after the window (none: no clash)
  };
  const std::string write_clash = " A previous WRITE statement writes to the";
  const std::string transfer_clash = " A previous TRANSFER statement writes to the";
  const std::string on_summary = "  same header \"ABCD\" on this file 'summary'.";
  const std::string on_updated = "  same header \"ABCD\" on updated file 'basedata'.";
  const std::string again = " A previous TRANSFER statement already does this.";
  // Each clash has neighbours that differ from it in one respect, such as another file number or
  // the updated version, and must pass. Headers are given in both capitals and small letters
  // because the comparison has to ignore case. Where several earlier statements clash, the order
  // of the lines matters: the WRITE or READ clash is reported before the TRANSFER one.
  const Case cases[] = {
      {"a write of the header in other capitals", {2, "ABCD", 'w'}, 1, {{2, "abcd"}}, {}, {},
       {write_clash, on_summary}},
      {"a write of the header to another file", {2, "ABCD", 'w'}, 1, {{3, "ABCD"}}, {}, {}, {}},
      {"a transfer of the header to the file", {2, "ABCD", 'w'}, 1, {}, {{1, 2, "abcd"}}, {},
       {transfer_clash, on_summary}},
      {"a write and a transfer: two clashes", {2, "ABCD", 'w'}, 1, {{2, "ABCD"}},
       {{3, 2, "ABCD"}}, {}, {write_clash, on_summary, "sm", transfer_clash, on_summary}},
      {"a transfer to the updated version is another target", {2, "ABCD", 'w'}, 1, {},
       {{2, -2, "ABCD"}}, {}, {}},
      {"all unread twice between the same files", {2, kUnreadMarker, 'w'}, 1, {},
       {{1, 2, kUnreadMarker}}, {}, {again}},
      {"all unread after all unwritten", {2, kUnreadMarker, 'w'}, 1, {}, {{1, 2, kUnwrittenMarker}}, {},
       {" This transfers all unread from file \"basedata\" to file \"summary\".",
        " A previous TRANSFER statement transfers all unwritten",
        "  between the same files.", " Together these will produce duplicate headers on the "
                                      "new file."}},
      {"all unwritten after all unread", {2, kUnwrittenMarker, 'w'}, 1, {}, {{1, 2, kUnreadMarker}}, {},
       {" This transfers all unwritten from file \"basedata\" to file \"summary\".",
        " A previous TRANSFER statement transfers all unread", "  between the same files.",
        " Together these will produce duplicate headers on the new file."}},
      {"all unread from another file", {2, kUnreadMarker, 'w'}, 1, {}, {{3, 2, kUnreadMarker}}, {}, {}},
      {"all unread to the updated file twice", {1, kUnreadMarker, 'u'}, 1, {},
       {{1, -1, kUnreadMarker}}, {}, {again}},
      {"all unwritten to an updated file is never refused", {1, kUnwrittenMarker, 'u'}, 1, {},
       {{1, -1, kUnwrittenMarker}}, {}, {}},
      {"a read of the header from the file being updated, and a transfer to it",
       {1, "ABCD", 'u'}, 1, {{1, "ABCD"}}, {{1, -1, "abcd"}}, {{1, "abcd"}},
       {" A previous READ statement means is a write to the", on_updated, "sm", transfer_clash,
        on_updated}},
      {"a read from another file", {1, "ABCD", 'u'}, 1, {}, {}, {{3, "ABCD"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    const StatementStore& store = store_of(kStatement, env.terminal);
    start_extra_statements();
    ModelTables t = extra_statement_tables();
    for (const auto& [file, header] : c.writes) {
      // The file number goes in before the count is raised in the next statement, so that WRFLN
      // and WRHD are filled at the same index. Raising NUMWR first would part a header from its
      // file.
      t.WRFLN[static_cast<std::size_t>(t.NUMWR)] = file;
      store_text(t.WRHD[static_cast<std::size_t>(t.NUMWR++)], header);
    }
    for (const Transfer& tr : c.transfers) {
      t.TRFLN1[static_cast<std::size_t>(t.NUMTR)] = tr.from;
      t.TRFLN2[static_cast<std::size_t>(t.NUMTR)] = tr.to;
      store_text(t.TRHD[static_cast<std::size_t>(t.NUMTR++)], tr.header);
    }
    // The transfer being checked takes the slot just past the earlier ones, and NUMTR is not
    // raised for it. With one earlier transfer at index 0, its from-file goes to index 1 while the
    // count stays 1, so it is not counted among the statements it is compared with.
    t.TRFLN1[static_cast<std::size_t>(t.NUMTR)] = c.from;
    ReadLists reads = make_read_lists(4);
    for (const auto& [file, header] : c.reads) {
      reads.RDFN[static_cast<std::size_t>(reads.NUMRD)] = file;
      store_text(reads.RDHD[static_cast<std::size_t>(reads.NUMRD++)], header);
    }
    // find counts from 0 and the reports from 1, so index 52 becomes position 53.
    const int semicolon = static_cast<int>(std::string(kStatement).find(';')) + 1;
    // Starts at a value that is neither expected result, so the routine has to set it even when
    // there is no clash.
    int conflict = -1;
    std::string errmes = errmes70();
    MRSWTR(c.target, t, reads, t.FLLNAM, semicolon, ReportedStatement{0, 0, 1, &store, true},
           conflict, errmes);
    // A clash is a finding about the statement and no error of the routine: ERRMES must stay
    // blank, and the outcome shows in conflict and statement_ok.
    EXPECT_EQ(errmes, errmes70());
    std::vector<std::string> want;
    // Builds the short form of the output. The case with both a write and a transfer becomes six
    // entries: "sm 53", two lines, "sm 53" again, two lines.
    if (!c.lines.empty()) want.push_back("sm " + std::to_string(semicolon));
    for (const std::string& line : c.lines) {
      want.push_back(line == "sm" ? "sm " + std::to_string(semicolon) : line);
    }
    EXPECT_EQ(short_reports(env.terminal.lines), want);
    // A flag and not a count: the cases with two clashes also expect 1.
    EXPECT_EQ(conflict, c.lines.empty() ? 0 : 1);
    EXPECT_EQ(extra_statement_words().statement_ok, c.lines.empty() ? 1 : 0);
  }
}

// A target that breaks the routine's preconditions must come back as an error in ERRMES, with a
// box on the terminal, unlike a clash, which leaves ERRMES blank.
TEST(WriteTargetChecks, TargetOutsideTheRulesIsAnInternalError) {
  struct Case {
    WriteTarget target;
    const char* text;
  };
  // Each case breaks one thing and keeps the rest valid: file number 0, a blank header, then a
  // type letter other than 'w' and 'u'. The first two share one message.
  const Case cases[] = {{{0, "ABCD", 'w'}, "E-Unexpected WRFLNO/WRHEAD"},
                        {{2, "    ", 'w'}, "E-Unexpected WRFLNO/WRHEAD"},
                        {{2, "ABCD", 'x'}, "E-Unexpected WRFLTP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RunEnvForTest env;
    const StatementStore& store = store_of(kStatement, env.terminal);
    start_extra_statements();
    ModelTables t = extra_statement_tables();
    int conflict = -1;
    std::string errmes = errmes70();
    MRSWTR(c.target, t, make_read_lists(1), t.FLLNAM, 10, ReportedStatement{0, 0, 1, &store, true},
           conflict, errmes);
    EXPECT_EQ(trimmed(errmes), c.text);
    EXPECT_TRUE(holds_line(env.terminal.lines, kBoxLine));
  }
}
