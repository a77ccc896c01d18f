// The xtransfer checker, its driver step and its record writer. Semantic
// faults are reported and the check goes on; a token that does not fit ends
// the check with the state's message (a token the tokenizer has already
// reported gets the message without a second window).
#include "extras/transfer_statement.h"

#include "extras/checker_reports.h"
#include "extras/extra_statement_file.h"
#include "files/record_bytes.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "scanner/checker_support.h"
#include "scanner/error_reports.h"
#include "scanner/scanner_state.h"
#include "scanner/tokenizer.h"
#include "scanner/write_target_checks.h"

namespace {

// Tables are numbered from 1 and vectors from 0, so entry 1 sits at place 0. An argument of 0
// would wrap to a huge index, which is why callers test a number before they use it here.
std::size_t at0(int i) { return static_cast<std::size_t>(i - 1); }

// FILE = the number of the logical file named by the token, with its checks (unchanged when
// unknown).
void check_file(CheckerTokens& c, const ModelTables& t, int numfl, const char* origin,
                const char* required, int& number, std::string& errmes) {
  // A place of 0 stands for a name that is not found, and it is tested before any table is indexed
  // with it.
  const int place = logical_file_number(c.text, t.MMNFL, t.FLLNAM, &t.file_names, numfl, errmes);
  if (is_error(errmes)) return;
  if (place == 0) {
    report_semantic(c, " Unknown logical file.");
    return;
  }
  // The number is stored before the format and age checks, so a file of the wrong kind still takes
  // part in the conflict check at the ';'.
  number = place;
  if (first_char(t.FLFM[at0(place)]) != 'h') {
    report_semantic(c, " Transfer statements only apply to Header Array files.",
                    "\\n  Logical file \"%t\" is not a Header Array file.", t.FLLNAM[at0(place)]);
  }
  if (t.FLTYP[at0(place)].substr(0, 3) != origin) {
    report_semantic(c, " %s file required here.", "\\x", required);
  }
}

}  // namespace

void MRSTR(int& eot, ModelTables& t, int numfl, const ReadLists& reads, int& trnum,
           const StatementAt& at, std::string& errmes) {
  // The checker works directly in the entry after the last counted one. NUMTR rises only at a
  // sound ';', so what a refused statement leaves behind is overwritten by the next.
  const int n = t.NUMTR + 1;
  if (n > t.MMNTR || n > static_cast<int>(t.TRHD.size())) {
    fail_internal_inf("MRSTR", "E-Too many transfers", errmes);
    return;
  }
  std::string& head = t.TRHD[at0(n)];
  int& from = t.TRFLN1[at0(n)];
  int& to = t.TRFLN2[at0(n)];
  head = "    ";
  from = 0;
  to = 0;
  trnum = 0;
  bool updated = false;
  CheckerTokens c(at, errmes);
  int state = 1;
  // One token in the state reached; false when the check ends.
  const auto step = [&]() -> bool {
    // States 1 to 5 take the header, FROM, FILE, the old file's name and TO. State 6 then chooses:
    // FILE leads to 7, the new file's name, and UPDATED leads to 11, another FILE. Both ways meet
    // in 20, which wants the ';'.
    switch (state) {
      case 1:
        if (c.is("UNREAD")) {
          head = kUnreadMarker;
        } else if (c.is("UNWRITTEN")) {
          head = kUnwrittenMarker;
        } else if (c.type == kTokQuoted) {
          if (c.text.size() > 4) {
            report_semantic(c, " Headers are limited to 4 characters.");
          } else if (is_blank(c.text)) {
            report_semantic(c, " Headers must contain an nonblank character.");
          }
          // A header that is too long is reported but also cut, and a short one is padded, so the
          // table entry holds four characters either way: "AB" becomes "AB" and two blanks.
          head = c.text.substr(0, 4);
          head.resize(4, ' ');
        } else {
          report_misfit(c, " Expecting header or \"UNREAD\" or \"UNWRITTEN\".");
          return false;
        }
        state = 2;
        return true;
      case 2:
      case 3:
      case 5:
      case 11: {
        const char* word = state == 2 ? "FROM" : state == 5 ? "TO" : "FILE";
        if (!c.is(word)) {
          report_misfit(c, " Expecting '%s'.", "\\x", word);
          return false;
        }
      }
        // The four keyword states share this step: 2 goes to 3, 3 to 4, 5 to 6, and 11 to 20.
        state = state == 2 ? 3 : state == 3 ? 4 : state == 5 ? 6 : 20;
        return true;
      case 4:
      case 7:
        if (c.type != kTokName) {
          if (state == 4) {
            report_misfit(c, " Expecting logical name of file original data is on.");
          } else {
            report_misfit(c, " Expecting logical name of file data is to be %s.", "\\x",
                          "transferred to");
          }
          return false;
        }
        // With SEMCHK at 0 the names are not looked up; FROM and TO keep their 0, and the conflict
        // check at the ';' is then skipped.
        if (extra_statement_words().SEMCHK != 0) {
          if (state == 4) {
            check_file(c, t, numfl, "old", "Old", from, errmes);
          } else {
            check_file(c, t, numfl, "new", "New", to, errmes);
          }
        }
        state = state == 4 ? 5 : 20;
        return true;
      case 6:
        if (c.is("FILE")) {
          state = 7;
        } else if (c.is("UPDATED")) {
          updated = true;
          // The updated version of a file is stored as its negated number: from file 3 gives TO =
          // -3. An unknown old file leaves both at 0.
          to = -from;
          if (head == kUnwrittenMarker) {
            report_semantic(c, " \"Transfer Unwritten from File xx to Updated File\" %s.",
                            "\\n  Use \"Transfer Unread (etc)\" instead.", "is not allowed");
          }
          state = 11;
        } else {
          report_misfit(c, " Expecting 'FILE' or 'UPDATED'.");
          return false;
        }
        return true;
      case 20: {
        if (!c.is_operator(";")) {
          report_misfit(c, " Expecting '%s'.", "\\x", ";");
          return false;
        }
        // A target that is unknown, or a blank header, has been refused already.
        const WriteTarget target{updated ? from : to, head, updated ? 'u' : 'w'};
        if (from > 0 && target.file >= 1 && !is_blank(head)) {
          const ReportedStatement where{0, c.unit(), at.icm, at.store, true};
          int conflict = 0;
          MRSWTR(target, t, reads, t.FLLNAM, c.pos, where, conflict, errmes);
          if (is_error(errmes)) return false;
        }
        // Semantic faults let the check run on to this point, so the flag decides whether the
        // entry counts. TRNUM stays 0 for a refused statement, and MQPETR relies on that.
        if (extra_statement_words().statement_ok == 1) {
          t.NUMTR = n;
          trnum = n;
        }
        // False is also the normal end: nothing is read after the ';'.
        return false;
      }
      default:
        fail_internal_inf("MRSTR", "E-Unexpected state", errmes);
        return false;
    }
  };
  check_tokens(c, "MRSTR", eot, step);
}

// Runs the check, then the test for an updated file, then the record writer. WRITTEN is set only
// after the whole group is out; every earlier return leaves it as the caller had it.
void MQPETR(int exs_unit, ModelTables& t, int numfl, const ReadLists& reads, int& written,
            const StatementAt& at, std::string& errmes) {
  int eot = 0;
  int trnum = 0;
  MRSTR(eot, t, numfl, reads, trnum, at, errmes);
  if (error_passed_on("MQPETR", errmes)) return;
  if (ended_without_semicolon("MQPETR", eot, errmes)) return;
  ExtraStatementWords& words = extra_statement_words();
  if (words.statement_ok != 1 || trnum < 1) return;
  const int from = t.TRFLN1[at0(trnum)];
  // Only a transfer to an updated version has TO equal to -FROM. It needs a file marked 'y' in
  // FLUDST, since otherwise there is no updated version to receive the headers.
  if (from > 0 && t.TRFLN2[at0(trnum)] == -from && first_char(t.FLUDST[at0(from)]) != 'y') {
    scanner_message3(words.inf_unit, "\\%\\% Semantic problem. Nothing on file '%t' is being",
                     "\\n   updated, so updated version of this file is %s.",
                     "\\n  Hence transferring to updated version is not allowed.",
                     t.FLLNAM[at0(from)], " ", " ", 0, errmes);
    if (error_passed_on("MQPETR", errmes)) return;
    words.statement_ok = 0;
    // While all_ok is 0 the xwrite and xdisplay checker codes no tokens either, so this refusal
    // reaches beyond the one statement.
    words.all_ok = 0;
    return;
  }
  MRCDTR(exs_unit, trnum, t, 0, errmes);
  if (error_passed_on("MQPETR", errmes)) return;
  written = 1;
}

void MRCDTR(int exs_unit, int tr, const ModelTables& t, int write_code, std::string& errmes) {
  if (write_code != 0) {
    VXNCAL("MRCDTR", errmes);
    return;
  }
  // The bound is the table's limit MMNTR, not the count NUMTR; passing a counted entry is up to
  // the caller.
  if (tr < 1 || tr > t.MMNTR) {
    fail_internal_inf("MRCDTR", "E-Unexpected transfer number", errmes);
    return;
  }
  std::string record;
  put_text(record, kExtraRecordTag, 4);
  put_text(record, t.TRHD[at0(tr)], 4);
  put_i32(record, t.TRFLN1[at0(tr)]);
  // The sign carries the kind of target into the record: 2 and 5 mean from file 2 to file 5, while
  // 2 and -2 mean from file 2 to its updated version.
  put_i32(record, t.TRFLN2[at0(tr)]);
  // The group head must come before its record. A failed write ends the loop, so a fault at the
  // second record leaves the head already written.
  for (const std::string& bytes : {extra_group_head("tr"), record}) {
    if (!write_extra_record(exs_unit, bytes, "MRCDTR", errmes)) return;
  }
}
