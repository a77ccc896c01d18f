// The BCV file carries the tables as written by a simulating run: "SSZ ",
// "SSIO" and "SSMP" give the counts, the other set and subset headers the
// tables, "ELST" (older single-record form: the chain follows the header
// record at once) the element status letters, and "E001", "E002", ... the
// element names of the sets with status 'k'.
#include "model_tables/bcv_reading.h"

#include <cstdint>
#include <cstdio>

#include "files/character_matrix_get.h"
#include "files/header_array_chain_readers.h"
#include "files/header_search.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"

namespace {

// The lead text of a data record in the single-record form.
const std::string kLead = "    ";

// Switches the echo of Header Array reads on when ECHO1 is set, off otherwise.
void echo_as_pass(int ECHO1, std::string& ERRMES) { VXSEHA(ECHO1 != 0 ? "on" : "off", ERRMES); }

// The values read that index the tables: sizes not negative, small and big
// set numbers among the sets, and each map within the map. A start that is
// not positive belongs to a subset without a map (its small set is not an
// ordinary set, or the run never reached it) and indexes nothing.
bool tables_sound(const ModelTables& t, int NUMSTF, int NSSMP) {
  for (int k = 1; k <= NUMSTF; ++k) {
    if (t.SSZ[at(k)] < 0) return false;
  }
  for (int k = 1; k <= t.NUMSS; ++k) {
    const int small = t.SSLTSN[at(k)], big = t.SSBGSN[at(k)];
    if (small < 1 || small > NUMSTF || big < 1 || big > NUMSTF) return false;
    const int start = t.SSMPST[at(k)];
    if (start <= 0) continue;
    const std::int64_t mapped = first_char(t.STTP[at(small)]) == 'n' ? t.SSZ[at(small)] : 0;
    if (start - 1 + mapped > NSSMP) return false;
  }
  return t.SSMPST[at(t.NUMSS + 1)] <= NSSMP + 1;
}

// Reads the 2I vector HEADER of ROWS values into TO (room ROOM); false after an error.
bool read_integers(int unit, const char* header, std::vector<int>& to, int room, int rows,
                   const char* name, std::string& ERRMES) {
  std::string longname(70, ' ');
  GETIMC(unit, header, to, room, 1, rows, 1, longname, ERRMES);
  return !error_passed_on(name, ERRMES);
}

// Reads the 1C array HEADER of ROWS strings of LENGTH into TO (room ROOM); false after an error.
bool read_strings(int unit, const char* header, std::vector<std::string>& to, int room, int rows,
                  int length, const char* name, std::string& ERRMES) {
  std::string longname(70, ' ');
  GETCVC(unit, header, to, room, 1, rows, length, longname, ERRMES);
  return !error_passed_on(name, ERRMES);
}

// Reads the single-record "ELST" chain into STELST (room MMNST); NSTR out; false after an error.
bool read_status_letters(int unit, ModelTables& t, int& nstr, const char* name,
                         std::string& ERRMES) {
  std::string buffer(4, ' ');
  R1C1BD(unit, t.MMNST, "MMNST", t.STELST, 1, nstr, kLead, buffer, ERRMES);
  return !error_passed_on(name, ERRMES);
}

}  // namespace

void MQNTB1(int unit, int NUMST, int NUMSS, int& NUMSTF, int& NUMSSF, int& NSSMPF,
            std::string& ERRMES) {
  const std::string name = "MQNTB1";
  HAHMD1(unit, "SSZ ", NUMSTF, ERRMES);
  if (!is_error(ERRMES)) HAHMD1(unit, "SSMP", NSSMPF, ERRMES);
  if (!is_error(ERRMES)) HAHMD1(unit, "SSIO", NUMSSF, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (NUMST <= NUMSTF && NUMSS <= NUMSSF) return;
  VXTO1("\\n The BCV file you are reading is not compatible %s.", "the model Auxiliary files", 0,
        ERRMES);
  if (NUMSTF < NUMST) {
    VXTOG('t', 0, " The BCV file has %i sets but the model has %i.", "\\x", "\\x", " ", " ", " ",
          NUMSTF, NUMST, 0.0f, 0.0f, ERRMES);
  }
  if (NUMSSF < NUMSS) {
    VXTOG('t', 0, " The BCV file has %i subsets but the model has %i.", "\\x", "\\x", " ", " ",
          " ", NUMSSF, NUMSS, 0.0f, 0.0f, ERRMES);
  }
  VXTO1("\\n Rerun this, creating the Equations and BCV %s.\\n", "files from scratch", 0, ERRMES);
  fail_after_print(name, "E-Incompatible BCV file", ERRMES);
}

void MQRTB1(int unit, ModelTables& tables, int NUMSTF, SubsetMap& map, int NSSMP, int ECHO1,
            int& NUMELF, std::string& ERRMES) {
  const char* name = "MQRTB1";
  ModelTables& t = tables;
  VXSEHA("off", ERRMES);
  std::string buffer(4, ' ');
  int found = 0;
  PSFILS(unit, "VRNO", buffer, found, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  std::vector<int> version(1, 0);
  if (found != 0 && !read_integers(unit, "VRNO", version, 1, 1, name, ERRMES)) return;
  if (version[0] != 1) {
    VXTO1("\\n \\%\\% This BCV file cannot be used. It must have been\\n%s",
          "  written by an older release of VANTREX.", 0, ERRMES);
    VXTO(" Rerun this program and create new Equations/BCV files.\\n", ERRMES);
    fail_after_print(name, "E-Not current BCV file", ERRMES);
    return;
  }
  int nsets = 0, nsubsets = 0;
  HAHMD1(unit, "SSZ ", nsets, ERRMES);
  if (!is_error(ERRMES)) HAHMD1(unit, "SSIO", nsubsets, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (nsets != NUMSTF || nsubsets != t.NUMSS) {
    fail_internal(name, "E-NMSTF/NUMSSF problem", ERRMES);
    return;
  }
  if (NUMSTF > 0 && !(read_integers(unit, "SZUB", t.ELAD, t.MMNST, NUMSTF, name, ERRMES) &&
                      read_integers(unit, "SSZ ", t.SSZ, t.MMNST, NUMSTF, name, ERRMES) &&
                      read_integers(unit, "SIST", t.STIST, t.MMNST, NUMSTF, name, ERRMES) &&
                      read_strings(unit, "STNM", t.STNM, t.MMNST, NUMSTF, 12, name, ERRMES) &&
                      read_strings(unit, "STTP", t.STTP, t.MMNST, NUMSTF, 1, name, ERRMES))) {
    return;
  }
  if (!(read_integers(unit, "SSMP", map.SSMP, map.DSSMP, NSSMP, name, ERRMES) &&
        read_integers(unit, "SSIO", t.SSIOS, t.MMNSS, t.NUMSS, name, ERRMES) &&
        read_integers(unit, "SSMS", t.SSMPST, t.MMNSS + 1, t.NUMSS + 1, name, ERRMES) &&
        read_integers(unit, "SSLS", t.SSLTSN, t.MMNSS, t.NUMSS, name, ERRMES) &&
        read_integers(unit, "SSBS", t.SSBGSN, t.MMNSS, t.NUMSS, name, ERRMES))) {
    return;
  }
  if (!tables_sound(t, NUMSTF, NSSMP)) {
    fail_internal(name, "E-BCV table value problem", ERRMES);
    return;
  }
  int n1 = 0;
  RHMD1H(unit, "ELST", n1, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (n1 != NUMSTF) {
    fail_internal(name, "E-N1/NUMSTF problem", ERRMES);
    return;
  }
  PS4BFS(unit, "ELST", found, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (found == 0) {
    fail_internal(name, "E-STELST info not available", ERRMES);
    return;
  }
  int nstr = 0;
  if (!read_status_letters(unit, t, nstr, name, ERRMES)) return;
  if (nstr != NUMSTF) {
    fail_internal(name, "E-N1/NUMSTF problem", ERRMES);
    return;
  }
  std::int64_t names = 0;
  for (int k = 1; k <= NUMSTF; ++k) {
    if (t.STELST[at(k)].front() == 'k') names += t.SSZ[at(k)];
  }
  if (names > INT32_MAX) {
    fail_internal(name, "E-BCV table value problem", ERRMES);
    return;
  }
  NUMELF = static_cast<int>(names);
  echo_as_pass(ECHO1, ERRMES);
}

void MQSZUB(char action, ModelTables& tables, int NUMSTF, std::span<const int> SZUBF,
            std::string& ERRMES) {
  const std::string name = "MQSZUB";
  ModelTables& t = tables;
  if (NUMSTF < t.NUMST) {
    fail_internal(name, "E-NUMST,NUMSTF problem", ERRMES);
    return;
  }
  for (int k = 1; k <= NUMSTF; ++k) {
    if (t.SSZ[at(k)] > SZUBF[at(k)]) {
      fail_internal(name, "E-SZUBF/SSZ problem", ERRMES);
      return;
    }
  }
  if (action != 'e' && action != 'o') {
    fail_internal(name, std::string("E-Unexpected ACTION ") + action, ERRMES);
    return;
  }
  const int first = action == 'e' ? 1 : t.NUMST + 1;
  for (int k = first; k <= NUMSTF; ++k) t.SZUB[at(k)] = t.SSZ[at(k)];
  t.NUMST = NUMSTF;
}

void MQRTB2(int unit, ModelTables& tables, ElementTable& elements, int ECHO1,
            std::string& ERRMES) {
  const std::string name = "MQRTB2";
  VXSEHA("off", ERRMES);
  int found = 0;
  RDSTE2(unit, tables, 'a', found, elements, ERRMES);
  if (error_passed_on(name, ERRMES)) return;
  if (found == 0) {
    fail_traced(name, "E-RDSTEL:Elements not on BCV file", ERRMES);
    return;
  }
  echo_as_pass(ECHO1, ERRMES);
}

void RDSTE2(int unit, ModelTables& tables, char WHICH, int& found, ElementTable& elements,
            std::string& ERRMES) {
  const char* name = "RDSTE2";
  ModelTables& t = tables;
  found = 0;
  if (WHICH != 'a') {
    fail_internal(name, std::string("E-Unexpected WHICH ") + WHICH, ERRMES);
    return;
  }
  int present = 0;
  PS4BFS(unit, "ELST", present, ERRMES);
  if (error_passed_on(name, ERRMES) || present == 0) return;
  int nstr = 0;
  if (!read_status_letters(unit, t, nstr, name, ERRMES)) return;
  TSTEQI(nstr, t.NUMST, "E 1 110", ERRMES);
  if (check_traced(name, ERRMES)) return;
  std::int64_t position = 1;
  for (int k = 1; k <= t.NUMST; ++k) {
    const bool named = t.STELST[at(k)].front() == 'k';
    if (named && (t.SSZ[at(k)] < 0 || position > INT32_MAX)) {
      fail_internal(name, "E-BCV table value problem", ERRMES);
      return;
    }
    t.ELAD[at(k)] = named ? static_cast<int>(position) : 0;
    if (named) position += t.SSZ[at(k)];
  }
  for (int k = 1; k <= t.NUMST; ++k) {
    if (t.STELST[at(k)].front() != 'k') continue;
    char header[16];
    std::snprintf(header, sizeof header, "E%03d", k);
    PS4BFS(unit, header, present, ERRMES);
    if (error_passed_on(name, ERRMES) || present == 0) return;
    INCPAR(t.SSZ[at(k)] + t.ELAD[at(k)] - 1, elements.MMEL, "MMEL", ERRMES);
    if (check_traced(name, ERRMES)) return;
    std::string buffer(4, ' ');
    R1C1BD(unit, elements.MMEL, "MMEL", elements.STEL, t.ELAD[at(k)], nstr, kLead, buffer, ERRMES);
    if (error_passed_on(name, ERRMES)) return;
    TSTEQI(nstr, t.SSZ[at(k)], "E 1 210", ERRMES);
    if (check_traced(name, ERRMES)) return;
  }
  found = 1;
}
