/*
 * Builds the record groups of accepted statements as byte strings and appends them to the given
 * unit. A group opens with a head record that holds its two-letter code, then come records whose
 * fields are laid down in a fixed order. MRCDST takes its fields from the set table and the
 * checker's values, while MRCDSS starts from an entry of the subset map and looks up both sets
 * through it. Both give up at the first failed write and leave the report in ERRMES, so callers
 * must test it.
 */
#include "extras/set_records.h"

#include <vector>

#include "run/text/error_trace.h"
#include "files/record_bytes.h"
#include "model_tables/subset_chain.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"
#include "run/units/write_failures.h"

namespace {

// These four blanks count towards the record length.
std::string tag() { return "    "; }

/// Writes BYTES as one record; false, after the write report under NAME, when it fails.
bool write_record(int unit, const std::string& bytes, const char* name, std::string& errmes) {
  // Only a status above 0 is a failure; 0 and negative values pass as written.
  const int status = unit_write_record(unit, bytes);
  if (status <= 0) return true;
  VXWERR(unit, status, errmes);
  PERETM(name, errmes);
  return false;
}

bool write_head(int unit, const char* code, const char* name, std::string& errmes) {
  return write_record(unit, tag() + code, name, errmes);
}

}  // namespace

void MRCDST(int unit, const ModelTables& t, const SetStatementValues& v, std::string& ERRMES) {
  const char* name = "MRCDST";
  if (!write_head(unit, "st", name, ERRMES)) return;
  // The operation and its operands follow from the two bound coefficients.
  char operation = ' ';
  int first = 0;
  int second = 0;
  int operand_flag = 0;
  // Expression codes count only when both bound coefficients carry the same one. With -110 in both
  // and offsets 3 and 5, the record gets operation 'u' and operands 3 and 5. The letter is worked
  // out here again; v.operation is not read.
  if (v.start_coefficient == v.end_coefficient) {
    switch (v.start_coefficient) {
      case -100: operation = 'c'; break;
      case -110: operation = 'u'; break;
      case -120: operation = 'i'; break;
      case -200: operand_flag = 1; break;
      default: break;
    }
    // For ordinary bounds the offsets are no set numbers, so both operands stay 0 even when the
    // two coefficients are equal, as with 0 and 0.
    if (operation != ' ' || operand_flag == 1) {
      first = v.start_offset;
      second = v.end_offset;
    }
  }
  const int s = v.set;
  // Field order and widths are fixed by the reader: 4 blanks, 11 integers of 4 bytes and 26 bytes
  // of text make 74.
  std::string r = tag();
  put_i32(r, s);
  put_text(r, t.STNM[at(s)], 12);
  put_i32(r, t.SZUB[at(s)]);
  put_text(r, t.STTP[at(s)], 1);
  put_text(r, std::string(1, v.size_source), 1);
  put_text(r, t.STELST[at(s)], 1);
  put_i32(r, v.element_file);
  put_text(r, v.element_header, 4);
  put_i32(r, v.start_offset);
  put_i32(r, v.end_offset);
  put_i32(r, v.size_coefficient);
  put_i32(r, v.start_coefficient);
  put_i32(r, v.end_coefficient);
  put_text(r, v.stem, 6);
  put_text(r, std::string(1, operation), 1);
  put_i32(r, first);
  put_i32(r, second);
  put_i32(r, operand_flag);
  write_record(unit, r, name, ERRMES);
}

void MRCDSS(int unit, const ModelTables& t, const SubsetRecordRequest& q, std::string& ERRMES) {
  const char* name = "MRCDSS";
  const int s = q.subset;
  const int a = t.SSLTSN[at(s)];
  const int b = t.SSBGSN[at(s)];
  const std::string& small_type = t.STTP[at(a)];
  const std::string& big_type = t.STTP[at(b)];
  if (!write_head(unit, "ss", name, ERRMES)) return;
  std::string lead = tag();
  put_i32(lead, s);
  put_text(lead, small_type, 1);
  put_i32(lead, a);
  put_text(lead, std::string(1, q.kind), 1);
  if (!write_record(unit, lead, name, ERRMES)) return;

  std::string r = tag();
  if (q.kind == 'C') {
    // A complement's small set must itself be defined by the expression: -100 in both
    // coefficients, the big set as first operand and the removed set as second.
    if (q.small_iscn != -100 || q.small_iecn != -100) {
      fail_internal(name, "E-Unexpected STISECN values", ERRMES);
      return;
    }
    TSTEQI(q.small_isin, b, "E 1 765", ERRMES);
    if (is_error(ERRMES)) {
      VXPGER(0, ERRMES);
      PERETM(name, ERRMES);
      return;
    }
    const int c = q.small_iein;
    std::vector<int> chain;
    int issub = 0;
    int level = 0;
    // The removed set must be a subset of the big one, directly or through a chain; LEVEL is the
    // number of chain entries.
    VXISS(c, b, t.MMNSS, t.NUMSS, t.SSLTSN, t.SSBGSN, t.subset_relations, issub, level, 0, chain, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
    if (issub == 0) {
      fail_internal(name, "E-Not subset", ERRMES);
      return;
    }
    // The length varies with the chain: one entry gives 4 + 12 + 4 + 24 = 44 bytes.
    put_i32(r, b);
    put_i32(r, c);
    put_i32(r, level);
    for (int k = 0; k < level; ++k) put_i32(r, chain[static_cast<std::size_t>(k)]);
    put_text(r, t.STNM[at(a)], 12);
    put_text(r, t.STNM[at(b)], 12);
  } else if (small_type == "n" && big_type == "n") {
    // Kind 'e' writes 0 and blanks in place of file and header, so both kinds have the same
    // length.
    const bool numbers = q.kind == 'n';
    put_i32(r, s);
    put_i32(r, a);
    put_i32(r, b);
    put_text(r, std::string(1, q.kind), 1);
    put_i32(r, numbers ? q.element_file : 0);
    put_text(r, numbers ? q.element_header : "    ", 4);
    put_text(r, t.STNM[at(a)], 12);
    put_text(r, t.STNM[at(b)], 12);
  } else if (small_type == "i" && big_type == "i") {
    // The record has room for one element letter, so the two sets must agree on it.
    if (t.STELST[at(a)] != t.STELST[at(b)]) {
      fail_internal(name, "E-Expected ELST equal", ERRMES);
      return;
    }
    put_i32(r, s);
    put_i32(r, a);
    put_i32(r, b);
    put_text(r, t.STELST[at(a)], 1);
    put_text(r, t.STNM[at(a)], 12);
    put_text(r, t.STNM[at(b)], 12);
  } else {
    return;  // sets of different types: the checkers never let such a relation through
  }
  write_record(unit, r, name, ERRMES);
}
