/*
 * Takes one checked statement into the model tables and then onto the extra statement file. MQPEST
 * runs the set checker, tests that the coefficients in use have values, stores bounds and needed
 * coefficients, and writes the set's group followed by those of the implied subsets. MQPESS does
 * the same for a single subset relation, with no coefficients. Both read the shared statement-OK
 * flag after checking and return quietly when it is 0, leaving RECORDS_WRITTEN as it was; a stored
 * error also ends the step.
 */
#include "extras/set_statement_steps.h"

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/state/run_control_store.h"
#include "scanner/scanner_state.h"
#include "extras/subset_checker.h"
#include "run/text/text_primitives.h"

namespace {

/// Room in the subset map for subset S after subset S - 1; a start not yet known stays unknown.
void place_after_previous(ModelTables& t, int s) {
  // The next subset starts behind one entry per element of the small set: start 41 and size 5 put
  // subset S + 1 at 46. The entry S + 1 is written before that subset exists.
  const int start = t.SSMPST[at(s)];
  if (start > 0) t.SSMPST[at(s + 1)] = start + t.SZUB[at(t.SSLTSN[at(s)])];
}

/// The 'ss' group of subset S with kind KIND (file and header for kind 'n').
void write_subset(int unit, const ModelTables& t, int s, char kind, int file,
                  const std::string& header, std::string& errmes) {
  const int a = t.SSLTSN[at(s)];
  // The bounds are read back from the set table, so they must be stored there before a
  // complement's group is written.
  SubsetRecordRequest r{s,           kind,           file,           header,
                        t.STISCN[at(a)], t.STIECN[at(a)], t.STISIN[at(a)], t.STIEIN[at(a)]};
  MRCDSS(unit, t, r, errmes);
}

// A coefficient that sizes or bounds the set must have values: none is a
// fault of the statement, only some a warning.
bool coefficient_has_values(int c, ExtraStatementTables& x, std::string& errmes) {
  const CoefficientTable& co = x.coefficients;
  const std::string& status = co.CSAS[at(c)];
  if (status == "a") return true;
  if (status != "n" && status != "s") {
    fail_internal("MQPEST", "E-Unexpected CSAS", errmes);
    return false;
  }
  const ModelTables& t = x.tables;
  const int iunit = extra_statement_words().inf_unit;
  const char target = iunit == 0 ? 't' : 'b';
  // NUMST already names the new set here, because a sound statement has raised it.
  VXTOG(target, iunit, "\\n Coefficient '%t' used in \"extra\" statement",
        " to define set '%t'.", kNoFormat, co.names[at(c)], t.STNM[at(t.NUMST)], " ", 0, 0, 0.0f,
        0.0f, errmes);
  if (error_passed_on("MQPEST", errmes)) return false;
  if (status == "n") {
    VXTOG(target, iunit, "\\%\\% Semantic problem. No values have been %s",
          kNoFormat, kNoFormat, "assigned to this coefficient.", " ", " ", 0, 0, 0.0f, 0.0f,
          errmes);
    if (error_passed_on("MQPEST", errmes)) return false;
    ExtraStatementWords& words = extra_statement_words();
    // The fault is recorded in the flags and not as an error, so the result is still true and the
    // remaining coefficients get their messages too.
    words.statement_ok = 0;
    words.all_ok = 0;
    return true;
  }
  VXTOG(target, iunit, "\\%\\%WARNING Only some values have been %s",
        kNoFormat, kNoFormat, "assigned to this coefficient.", " ", " ", 0, 0, 0.0f, 0.0f,
          errmes);
  if (error_passed_on("MQPEST", errmes)) return false;
  count_warning();
  set_error(errmes, "W-Only some values assigned to coefficient in \"extra\" set statement");
  return true;
}

}  // namespace

void MQPEST(int unit, ExtraStatementTables& x, const StatementAt& at_statement, int& csrig_used,
            int& records_written, std::string& ERRMES) {
  const std::string name = "MQPEST";
  ModelTables& t = x.tables;
  // Taken before the check, as a set expression may add groups and raise NUMIG.
  const int own_group = t.NUMIG;
  int eot = 0;
  SetStatementValues v;
  MRSST(eot, x, at_statement, v, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (eot == 1) {
    fail_internal(name, "E-EOF error", ERRMES);
    return;
  }
  const ExtraStatementWords& words = extra_statement_words();
  if (words.statement_ok == 1) {
    for (const int c : {v.size_coefficient, v.start_coefficient, v.end_coefficient}) {
      // Zero and the negative expression codes are no coefficient numbers and are skipped.
      if (c > 0 && !coefficient_has_values(c, x, ERRMES)) return;
    }
  }
  // Read again, because the coefficient check above may have cleared the flag.
  if (words.statement_ok == 0) return;
  const std::size_t s = at(t.NUMST);
  t.STISCN[s] = v.start_coefficient;
  t.STIECN[s] = v.end_coefficient;
  t.STISIN[s] = v.start_offset;
  t.STIEIN[s] = v.end_offset;
  t.STISTM[s] = v.stem;
  t.STELHD[s] = v.element_header;
  t.STELFN[s] = v.element_file;
  // Covers the statement's own group and those the expression added: own group 7 with NUMIG now 9
  // clears 7, 8 and 9.
  for (int g = own_group; g <= t.NUMIG; ++g) t.NCSRIG[at(g)] = 0;
  // The coefficients the set needs, in the statement's own group.
  std::vector<int> needed;
  if (t.STTP[s] == "n") {
    if (v.size_coefficient > 0) needed.push_back(v.size_coefficient);
  } else if (t.STTP[s] == "i") {
    // A coefficient that gives both bounds is entered twice and counted twice.
    for (const int c : {v.start_coefficient, v.end_coefficient}) {
      if (c > 0) needed.push_back(c);
    }
  } else {
    fail_internal(name, "E-Unexpected STTP", ERRMES);
    return;
  }
  for (const int c : needed) {
    // Later steps use an error text of their own and copy it to ERRMES only when it is an error,
    // so a warning from the coefficient check is kept.
    std::string own = private_errmes();
    // Gets the index about to be filled and the table's limit, so it must come before the store.
    INCPAR(csrig_used + 1, t.DCSRIG, "DCSRIG", own);
    if (is_error(own)) {
      ERRMES = own;
      PERET(name);
      return;
    }
    t.CSRIG[at(csrig_used + 1)] = c;
    ++csrig_used;
    ++t.NCSRIG[at(own_group)];
  }
  std::string written = private_errmes();
  MRCDST(unit, t, v, written);
  if (is_error(written)) {
    ERRMES = written;
    PERET(name);
    return;
  }
  // Set as soon as the 'st' group is out; a failure in a subset group below leaves it at 1.
  records_written = 1;
  if (v.operation == ' ') return;
  const int last = t.NUMSS;
  // A complement implies one subset, the other operations two. With NUMSS at 9 a union handles 8
  // and then 9; that order matters, since the first call supplies the start from which the second
  // one counts.
  if (v.operation != 'c') place_after_previous(t, last - 1);
  place_after_previous(t, last);
  for (int s_no = v.operation == 'c' ? last : last - 1; s_no <= last; ++s_no) {
    write_subset(unit, t, s_no, v.subset_kind, 0, "    ", written);
    if (is_error(written)) {
      ERRMES = written;
      PERET(name);
      return;
    }
  }
}

void MQPESS(int unit, ExtraStatementTables& x, const StatementAt& at_statement,
            int& records_written, std::string& ERRMES) {
  const std::string name = "MQPESS";
  ModelTables& t = x.tables;
  int eot = 0;
  SubsetStatementValues v;
  MRSSS(eot, x, at_statement, v, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (eot == 1) {
    fail_internal(name, "E-EOF error", ERRMES);
    return;
  }
  if (extra_statement_words().statement_ok == 0) return;
  const int s = t.NUMSS;
  // Settles where the following subset will start; this one's start was settled when its
  // predecessor was entered.
  place_after_previous(t, s);
  t.SSENFN[at(s)] = v.element_file;
  t.SSENHD[at(s)] = v.element_header;
  write_subset(unit, t, s, v.kind, v.element_file, v.element_header, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  records_written = 1;
}
