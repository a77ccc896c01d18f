// MQRAXS and the record reading shared by the readers of the Auxiliary
// Statement file. Counts read here size tables and loops later on, so a
// negative one stops the run before anything is sized.
#include "model_tables/aux_statement_heads.h"

#include <span>
#include <utility>

#include "files/ha_read_failures.h"
#include "files/header_search.h"
#include "files/record_bytes.h"
#include "run/text/error_trace.h"
#include "run/text/io_status.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_io.h"

namespace {

const std::string kName = "MQRAXS";

// Reads one data record of a tag and the integers of FIELDS.
bool read_integers(int unit, std::span<int> fields, std::string& ERRMES) {
  std::string record;
  if (!read_aux_record(unit, record, kName, ERRMES)) return false;
  RecordReader in(record);
  std::string tag;
  if (!in.get_text(4, tag)) return aux_record_short(unit, kName, ERRMES);
  // The size of the caller's array decides how many integers are needed: 14 fields take 4 + 14 * 4
  // = 60 bytes. Bytes behind the last field are ignored, and fields before a missing one are
  // already overwritten.
  for (int& field : fields) {
    std::int32_t value = 0;
    if (!in.get_i32(value)) return aux_record_short(unit, kName, ERRMES);
    field = value;
  }
  return true;
}

// Reads one data record of a tag and a text as long as TEXT.
bool read_text(int unit, std::string& text, std::string& ERRMES) {
  std::string record;
  if (!read_aux_record(unit, record, kName, ERRMES)) return false;
  RecordReader in(record);
  std::string tag;
  // The present size of TEXT is the width to read, so the caller must size it first; an empty
  // string would ask for no characters.
  if (!in.get_text(4, tag) || !in.get_text(static_cast<int>(text.size()), text)) {
    return aux_record_short(unit, kName, ERRMES);
  }
  return true;
}

// Positions UNIT just after the marker record TAG.
bool after_marker(int unit, const char* tag, std::string& ERRMES) {
  std::string buffer(4, ' ');
  POSFIL(unit, tag, buffer, ERRMES);
  return !error_passed_on(kName, ERRMES);
}

// True when the file carries the expected version behind "XSVN".
bool version_matches(int unit, int expected, bool& matches, std::string& ERRMES) {
  std::string buffer(4, ' ');
  int found = 0;
  // Absence of the marker comes back in FOUND, which lets a file without "XSVN" be reported as
  // incompatible instead of as a failed search.
  PSFILS(unit, "XSVN", buffer, found, ERRMES);
  if (error_passed_on(kName, ERRMES)) return false;
  matches = false;
  // The return value tells only whether the reading worked; a missing marker is a successful
  // answer with MATCHES false.
  if (found == 0) return true;
  std::array<int, 1> version{};
  if (!read_integers(unit, version, ERRMES)) return false;
  // Only equality passes: with 30 expected, a file of version 29 and one of version 31 are both
  // refused.
  matches = version[0] == expected;
  return true;
}

// The counts that size tables and loops, by name.
bool counts_sound(const AuxHeadRecords& h, std::string& ERRMES) {
  const std::pair<const char*, int> counts[] = {
      {"NUMEL", h.NUMEL()},
      {"NUMIG", h.NUMIG()},
      {"CSRIG length", h.csrig_length()},
      {"NUMCS", h.NUMCS()},
      {"number of variables", h.variables()},
      {"number of equations", h.equations()},
      {"NUMFL", h.NUMFL()},
      {"NUMST", h.NUMST()},
      {"NUMSS", h.NUMSS()},
      {"NUMRD", h.NUMRD()},
      {"NUMWR", h.NUMWR()},
      {"display total", h.display_total()},
      {"argument-list length", h.argument_length()},
      {"assertion total", h.assertion_total()},
      {"NUMTR", h.NUMTR()},
      {"equation-line count", h.equation_lines()},
      {"display count", h.display_count()},
      {"write count", h.write_count()},
      {"compared equation count", h.compared_equations()},
  };
  // Zero is accepted. The first negative value in table order ends the check, so with NUMEL = -1
  // and NUMCS = -2 only "count NUMEL" is reported.
  for (const auto& [what, value] : counts) {
    if (value < 0) return fail_damaged_aux(std::string("count ") + what, kName, ERRMES);
  }
  return true;
}

}  // namespace

bool read_aux_record(int unit, std::string& record, const std::string& name, std::string& ERRMES) {
  const int status = unit_read_record(unit, record);
  if (status == kIoOk) return true;
  chain_read_failed(unit, status, name, ERRMES);
  return false;
}

bool aux_record_short(int unit, const std::string& name, std::string& ERRMES) {
  // The read itself succeeded here; passing the short-record status sends the failure through the
  // same report as a read that failed.
  chain_read_failed(unit, kIoShortRecord, name, ERRMES);
  return false;
}

bool header_echo_off(std::string& saved, const std::string& name, std::string& ERRMES) {
  saved.assign(5, ' ');
  VXEHA(saved, ERRMES);
  // The echo is switched off only once its setting has been fetched, so a failed fetch never
  // leaves it off with nothing to restore.
  if (!is_error(ERRMES)) VXSEHA("off", ERRMES);
  return !error_passed_on(name, ERRMES);
}

bool header_echo_back(const std::string& saved, const std::string& name, std::string& ERRMES) {
  // SAVED must come from header_echo_off; it starts there as five blanks, and trailing blanks are
  // cut before the setting is handed back.
  VXSEHA(std::string(trim_right(saved)), ERRMES);
  return !error_passed_on(name, ERRMES);
}

bool fail_damaged_aux(const std::string& what, const std::string& name, std::string& ERRMES) {
  VXTO1("\\n \\%\\% The Auxiliary files are damaged: %t.", what, 0, ERRMES);
  return fail_after_print(name, "E-Damaged Auxiliary files", ERRMES);
}

// The version is settled before any other head record is read, since the layout read below is
// fixed. After an error H may be partly filled, so check ERRMES before using it.
void MQRAXS(int unit, int expected, AuxHeadRecords& h, std::string& ERRMES) {
  bool matches = false;
  if (!version_matches(unit, expected, matches, ERRMES)) return;
  if (!matches) {
    VXTO2("\\n \\%\\% This AXS/FXS file must have been written by %s.",
          "\\n   It is not compatible with the program you are %s.", "an old version of MERIX",
          "running", 0, 0, ERRMES);
    // The hint is left out when printing the first message failed, but the stop that follows is
    // requested either way.
    if (!is_error(ERRMES)) VXTO("\\n You need to rerun the current version of MERIX first.", ERRMES);
    fail_after_print(kName, "E-Incompatible Auxiliary files", ERRMES);
    return;
  }
  // The order is that of the records in the file: each marker search places the unit before its
  // data records, which are then read one after another. The || chain stops at the first failure,
  // which has already reported itself, so a bare return is enough.
  if (!after_marker(unit, "BENF", ERRMES) || !read_integers(unit, h.benf1, ERRMES) ||
      !read_integers(unit, h.benf2, ERRMES) || !read_integers(unit, h.benf3, ERRMES) ||
      !after_marker(unit, "FXEN", ERRMES) || !read_integers(unit, h.fxen, ERRMES) ||
      !after_marker(unit, "BPNF", ERRMES) || !read_integers(unit, h.bpnf1, ERRMES) ||
      !read_integers(unit, h.bpnf2, ERRMES) || !read_integers(unit, h.bpnf3, ERRMES) ||
      !read_text(unit, h.text, ERRMES) || !read_text(unit, h.stamp, ERRMES)) {
    return;
  }
  // This must precede the copies below, so that they are taken only from counts that passed; on an
  // earlier return they keep the values they had, 0 in a fresh structure.
  if (!counts_sound(h, ERRMES)) return;
  h.display_total_read = h.display_total();
  h.NUMWR_read = h.NUMWR();
  h.assertion_total_read = h.assertion_total();
  h.assertion_count = h.assertion_total();
  h.NUMIG_read = h.NUMIG();
  h.NUMFL_read = h.NUMFL();
  h.NUMTR_read = h.NUMTR();
  h.DODS_read = h.DODS();
  h.DOWR_read = h.DOWR();
  h.DOAS_read = h.DOAS();
}
