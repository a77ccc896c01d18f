/*
 * Opens two temporary files, walks the statement store in order and hands each statement led by
 * one of six keywords to its processor, after giving it a new statement-group entry. Two kinds of
 * trouble are kept apart: an error in ERRMES ends the walk at once, while a faulty statement
 * clears the shared OK flags and the walk goes on, so one run can report faults in several
 * statements before MQPEND stops it. MQPEBG must run before the walk, since the processors write
 * to the unit it opens, and MQPEND after it, since it writes the end record.
 */
#include "extras/extra_statement_driver.h"

#include <array>
#include <cstdlib>

#include "run/text/error_trace.h"
#include "run/units/file_name_echo.h"
#include "run/units/file_positioning.h"
#include "extras/file_statement.h"
#include "files/file_suffixes.h"
#include "run/text/messages.h"
#include "modules/pass_control.h"
#include "files/prompted_open.h"
#include "scanner/scanner_state.h"
#include "extras/set_statement_steps.h"
#include "commands/statement_access.h"
#include "run/text/text_primitives.h"
#include "extras/transfer_statement.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "extras/write_display_step.h"
#include "run/units/write_failures.h"

namespace {

constexpr int kWordLength = 80;
constexpr int kTemporaryNameLength = 90;

const std::array<const char*, 6> kKeywords = {"xfile",  "xset",     "xsubset",
                                              "xwrite", "xdisplay", "xtransfer"};

// The keyword that leads statement I, or empty when it is no extra statement.
std::string extra_keyword(int i, const StatementStore& store, std::string& ERRMES) {
  std::string word(kWordLength, ' ');
  int next = 0;
  CMGNWC(word, i, 1, next, 0, store, ERRMES);
  // A failed look-up gives the same empty string as an ordinary statement, so the caller must test
  // ERRMES before it looks at the keyword.
  if (is_error(ERRMES)) return "";
  for (const char* keyword : kKeywords)
    if (is_word(word, keyword)) return keyword;
  return "";
}

// Opens a fresh temporary file of kind CODEWORD on UNIT; fails with REFUSAL.
bool open_temporary(int unit, const std::string& codeword, const std::string& form,
                    const char* refusal, int& opened, std::string& ERRMES) {
  const std::string name = "MQPEBG";
  std::string suffix(4, ' ');
  int length = 0;
  std::string file_name(kTemporaryNameLength, ' ');
  VXSUF(codeword, suffix, length, ERRMES);
  // Each step runs only while ERRMES is clear, so the one test after the three calls covers them
  // all and the first error is the one passed on.
  if (!is_error(ERRMES)) VXTMPN(std::string(trim_right(suffix)), file_name, ERRMES);
  if (!is_error(ERRMES)) OPFLPN(unit, file_name, "new", form, opened, ERRMES);
  if (error_passed_on(name, ERRMES)) return false;
  // The open can come back without an error and still leave OPENED at 0; that case gets the
  // refusal text of the caller.
  if (opened == 0) return fail_traced(name, refusal, ERRMES);
  return true;
}

// The entries of CSRIG that the groups so far fill.
int csrig_in_use(const ModelTables& t) {
  int used = 0;
  for (int g = 0; g < t.NUMIG; ++g) used += t.NCSRIG[static_cast<std::size_t>(g)];
  return used;
}

// One extra statement: a new statement-group entry, its table checked for
// room, its processor. X holds the tables the set statements work on;
// KEPT what the write and display statements carry from one to the next.
bool process_statement(int i, const std::string& keyword, ExtraStatementFile& exs,
                       ExtraStatementTables& x, int& numfl, WriteDisplayWords& kept,
                       const ReadLists& reads, const StatementStore& store,
                       std::string& ERRMES) {
  ModelTables& t = x.tables;
  t.NUMIG += 1;
  INCPAR(t.NUMIG, t.MMNIG, "MMNIG", ERRMES);
  if (is_error(ERRMES)) return false;
  // The flag of the statement starts at 1 each time while all_ok is left alone: a fault in an
  // earlier statement does not spoil the check of this one, yet still stops the run at the end.
  extra_statement_words().statement_ok = 1;
  // Bound to this statement's own entry before its processor runs, because an xset raises NUMIG
  // again for the subsets it implies, and an index taken from NUMIG afterwards could name one of
  // their groups.
  std::string& type = t.IGTP[static_cast<std::size_t>(t.NUMIG - 1)];
  int& members = t.NCSRIG[static_cast<std::size_t>(t.NUMIG - 1)];
  const StatementAt span{i, &store, store.CMEN[static_cast<std::size_t>(i - 1)]};
  if (keyword == "xfile") {
    type = "fl";
    // Room is checked for entry numfl + 1 without raising numfl; MRSFL raises it when the
    // statement proves sound, so the next xfile reuses the entry of a faulty one.
    INCPAR(numfl + 1, t.MMNFL, "MMNFL", ERRMES);
    if (!is_error(ERRMES)) MQPEFL(t.MMNFL, numfl, t, span, ERRMES);
    members = 0;
  } else if (keyword == "xset") {
    type = "st";
    INCPAR(t.NUMST + 1, t.MMNST, "MMNST", ERRMES);
    if (!is_error(ERRMES)) MQPEST(exs.unit, x, span, kept.csrig_used, exs.records_written, ERRMES);
  } else if (keyword == "xsubset") {
    type = "ss";
    INCPAR(t.NUMSS + 1, t.MMNSS, "MMNSS", ERRMES);
    if (!is_error(ERRMES)) MQPESS(exs.unit, x, span, exs.records_written, ERRMES);
    members = 0;
  } else if (keyword == "xwrite" || keyword == "xdisplay") {
    type = keyword == "xwrite" ? "wr" : "ds";
    WriteDisplayTables tables{t, x.coefficients, reads, numfl};
    MQPE3T("fx", type, exs.unit, tables, kept, span, true, ERRMES);
  } else {
    // Pass planning passes over a transfer group and sums every group's members.
    type = "tr";
    members = 0;
    MQPETR(exs.unit, t, numfl, reads, exs.records_written, span, ERRMES);
  }
  // A coefficient with only some values has been warned about and counted;
  // the next statement starts clear.
  if (is_warning(ERRMES)) ERRMES.assign(ERRMES.size(), ' ');
  // A statement found faulty still returns true here, because its fault lives in the OK flags and
  // not in ERRMES.
  return !is_error(ERRMES);
}

}  // namespace

std::string extra_group_head(const std::string& code) {
  return std::string(kExtraRecordTag) + pad_text(code, 2);
}

bool write_extra_record(int unit, const std::string& bytes, const std::string& name,
                        std::string& errmes) {
  const int status = unit_write_record(unit, bytes);
  // A status above 0 is a failed write; zero and below count as written.
  if (status <= 0) return true;
  VXWERR(unit, status, errmes);
  PERETM(name, errmes);
  return false;
}

void MQPEAC(ExtraStatementFile& exs, int extras_allowed, ModelTables& tables, int& numfl,
            const CoefficientTable& coefficients, const ReadLists& reads, int& display_count,
            const StatementStore& store, int element_store_unit, std::string& ERRMES) {
  const std::string name = "MQPEAC";
  ExtraStatementWords& words = extra_statement_words();
  int inf_opened = 0;
  VXUNIT("new", words.inf_unit, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  // Passed through the shared words because the set checker takes the unit from there when it
  // reads and writes element names.
  words.element_store_unit = element_store_unit;
  words.token_stream_unit = 0;
  words.SEMCHK = 1;
  words.all_ok = 1;
  bool failed = false;
  bool refused = false;  // the refusal of extra statements has printed its own trace
  // The program keeps no variable names: a name in a set statement that is
  // no coefficient is unknown.
  ExtraStatementTables x{tables, coefficients, {}, pass_control().NUMEL, numfl};
  // Counted before the walk, while NUMIG still covers just the groups of the model, to give the
  // extra statements their starting point in CSRIG.
  int csrig_used = csrig_in_use(tables);
  // The index names of the quantifiers carry over from one statement to the next.
  IndexNameTable index_names;
  WriteDisplayWords kept{csrig_used, display_count, index_names, exs.records_written};
  MQPEBG(exs, words.inf_unit, inf_opened, ERRMES);
  failed = is_error(ERRMES);
  for (int i = 1; !failed && i <= store.NCM; ++i) {
    const int first = store.CMST[static_cast<std::size_t>(i - 1)];
    // A negative start marks a statement to pass over; MQCEXS skips the same ones, so its counts
    // and this walk agree.
    if (first < 0) continue;
    const std::string keyword = extra_keyword(i, store, ERRMES);
    failed = is_error(ERRMES);
    if (failed || keyword.empty()) continue;
    // Tested after a keyword has been found, so a store without extra statements passes even where
    // they are refused.
    if (extras_allowed == 0) {
      VXTO2("\\n Cannot have \"extra\" statements here.",
            "\\n (These can only be allowed if you rerun MERIX\\n%s",
            "  without selecting option NXS at the Code stage.)", "", 0, 0, ERRMES);
      // When the message itself cannot be printed, ERRMES already holds that error and refused
      // stays false, so the trace below is still added.
      if (!is_error(ERRMES)) {
        fail_traced(name, "E-Extra statements not allowed", ERRMES);
        refused = true;
      }
      break;
    }
    // Reading resumes just after the keyword: an xset statement that starts at position 101 fills
    // 101 to 104, and RDCPOS becomes 105.
    scanner_state().current.RDCPOS = first + static_cast<int>(keyword.size());
    failed =
        !process_statement(i, keyword, exs, x, numfl, kept, reads, store, ERRMES);
  }
  if (!is_error(ERRMES)) MQPEND(exs, words.inf_unit, inf_opened, ERRMES);
  if (!is_error(ERRMES)) return;
  if (!refused) PERET(name);
  // An error has to leave no INF file behind. The close reports into a text of its own so that the
  // error already in ERRMES survives; the extra statement file stays open under exs.opened.
  if (inf_opened != 0) {
    std::string ignored(70, ' ');
    CLSEQ(words.inf_unit, "delete", ignored);
  }
}

void MQPEBG(ExtraStatementFile& exs, int inf_unit, int& inf_opened, std::string& ERRMES) {
  const std::string name = "MQPEBG";
  VXUNIT("new", exs.unit, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (!open_temporary(exs.unit, "exs", "unformatted", "E-Unable to open EXS file", exs.opened,
                      ERRMES))
    return;
  if (!open_temporary(inf_unit, "inx", "formatted", "E-Unable to open INF file", inf_opened,
                      ERRMES))
    return;
  ExtraStatementWords& words = extra_statement_words();
  words.SEMCHK = 1;
  words.all_ok = 1;
}

void MQPEND(const ExtraStatementFile& exs, int inf_unit, int& inf_opened, std::string& ERRMES) {
  const std::string name = "MQPEND";
  CLSEQ(inf_unit, "delete", ERRMES);
  // Cleared even when the close failed, so that MQPEAC does not close the same unit a second time.
  inf_opened = 0;
  if (error_passed_on(name, ERRMES)) return;
  if (extra_statement_words().all_ok == 0) {
    VXTO1("\\n \\%\\% Stopping because errors have been found in\\n%s",
          "  the \"extra\" MERIX-like statements on the Command file.", 0, ERRMES);
    fail_after_print(name, "E-Errors found in \"extra\" statements on Command file", ERRMES);
    return;
  }
  // Without groups the file stays empty: no end record is written and there is nothing to rewind.
  if (exs.records_written == 0) return;
  if (!write_extra_record(exs.unit, extra_group_head("dn"), name, ERRMES)) return;
  VXREW(exs.unit, ERRMES);
  error_passed_on(name, ERRMES);
}
