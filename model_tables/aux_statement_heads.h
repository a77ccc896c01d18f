// The head records of the Auxiliary Statement file: the model's counts and
// switches behind the markers "XSVN", "BENF", "FXEN" and "BPNF" (MQRAXS),
// and the record reading that every reader of the file shares.
//
// Head records, each group found by its marker record (the tag alone);
// every data record begins with a 4-character tag that is not examined:
//   "XSVN": (1) tag, version
//   "BENF": (1) tag, 14 integers; (2) tag, 5 integers; (3) tag, 3 integers
//   "FXEN": (1) tag, 8 integers
//   "BPNF": (1) tag, 17 integers; (2) tag, 14 integers; (3) tag, 5 integers;
//           (4) tag, 80 characters; (5) tag, 40 characters (the creation stamp)
#pragma once

#include <array>
#include <string>

/// Version of the Auxiliary Statement file that this program reads.
inline constexpr int kAuxStatementVersion = 30;

/// Everything the head records hold, with the copies taken right after reading.
struct AuxHeadRecords {
  std::array<int, 14> benf1{};
  std::array<int, 5> benf2{};
  std::array<int, 3> benf3{};
  std::array<int, 8> fxen{};
  std::array<int, 17> bpnf1{};
  std::array<int, 14> bpnf2{};
  std::array<int, 5> bpnf3{};
  std::string text = std::string(80, ' ');
  std::string stamp = std::string(40, ' ');

  // The model's own values, kept while extra statements and run options change the others.
  int display_total_read = 0;
  int NUMWR_read = 0;
  int assertion_total_read = 0;
  int assertion_count = 0;  ///< the assertion count of the capability report
  int NUMIG_read = 0;
  int NUMFL_read = 0;
  int NUMTR_read = 0;
  int DODS_read = 0;
  int DOWR_read = 0;
  int DOAS_read = 0;

  int NSSMP() const { return benf1[0]; }
  int NUMEL() const { return benf1[1]; }
  int NUMIG() const { return benf3[0]; }
  int csrig_length() const { return benf3[1]; }
  int DODS() const { return bpnf1[0]; }
  int DOEQ() const { return bpnf1[1]; }
  int HASUPD() const { return bpnf1[2]; }
  int equations_file() const { return bpnf1[3]; }
  int DOSIM() const { return bpnf1[4]; }
  /// The translation's low-memory switches (fields 7, 9 and 13 of BPNF (1)).
  std::array<int, 3> low_memory() const { return {bpnf1[6], bpnf1[8], bpnf1[12]}; }
  int DOWR() const { return bpnf1[7]; }
  int DOAS() const { return bpnf1[15]; }
  int extras_allowed() const { return bpnf1[16]; }
  int NUMCS() const { return bpnf2[0]; }
  int variables() const { return bpnf2[1]; }
  int equations() const { return bpnf2[2]; }
  int NUMFL() const { return bpnf2[3]; }
  int NUMST() const { return bpnf2[4]; }
  int NUMSS() const { return bpnf2[5]; }
  int NUMRD() const { return bpnf2[6]; }
  int NUMWR() const { return bpnf2[7]; }
  int display_total() const { return bpnf2[8]; }
  int argument_length() const { return bpnf2[11]; }
  int assertion_total() const { return bpnf2[12]; }
  int NUMTR() const { return bpnf2[13]; }
  int equation_lines() const { return bpnf3[0]; }
  int display_count() const { return bpnf3[1]; }
  int write_count() const { return bpnf3[2]; }
  int compared_equations() const { return bpnf3[3]; }
};

/// Reads the head records from UNIT (version EXPECTED) and refuses negative counts.
void MQRAXS(int unit, int expected, AuxHeadRecords& heads, std::string& ERRMES);

/// Reads the next record of UNIT whole for the reader NAME; false after the read-failure report.
bool read_aux_record(int unit, std::string& record, const std::string& name, std::string& ERRMES);
/// Reports a record of UNIT that ends before its fields, as a read failure of NAME; false.
bool aux_record_short(int unit, const std::string& name, std::string& ERRMES);
/// Saves the header-echo setting in SAVED and switches the echo off, for the reader NAME.
bool header_echo_off(std::string& saved, const std::string& name, std::string& ERRMES);
/// Gives the echo the setting SAVED back, for the reader NAME.
bool header_echo_back(const std::string& saved, const std::string& name, std::string& ERRMES);
/// Reports Auxiliary files whose count or header WHAT is damaged, for the reader NAME; false.
bool fail_damaged_aux(const std::string& what, const std::string& name, std::string& ERRMES);
