/*
 * Each record read here goes through read_statement_record, which turns a record that is too short
 * into a failed read, so its callers can take bytes up to the length they asked for. Whether
 * read_caller_group consumes a record depends on the caller tag, and so does the unit's position
 * afterwards.
 */
#include "model_tables/statement_records.h"

#include "run/text/io_status.h"
#include "run/units/unit_io.h"
#include "run/text/error_trace.h"
#include "run/text/text_primitives.h"

bool read_statement_record(int unit, std::size_t length, ReadFailureReport report,
                           const std::string& name, std::string& record, std::string& errmes) {
  int status = unit_read_record(unit, record);
  // A read that failed keeps its own status. A longer record passes, since only a minimum is asked
  // for.
  if (status == kIoOk && record.size() < length) status = kIoShortRecord;
  if (status == kIoOk) return true;
  report(unit, status, errmes);
  PERETM(name, errmes);
  return false;
}

bool read_group_code(int unit, const std::string& code, const std::string& wrong,
                     ReadFailureReport report, const std::string& name, std::string& errmes) {
  std::string record;
  if (!read_statement_record(unit, 6, report, name, record, errmes)) return false;
  // Six bytes were asked for above, so bytes 4 and 5 exist and substr cannot throw.
  if (record.substr(4, 2) != code) return fail_internal(name, wrong, errmes);
  return true;
}

bool read_caller_group(const std::string& caller, int unit, const std::string& code,
                       const std::string& wrong, ReadFailureReport report, const std::string& name,
                       std::string& errmes) {
  if (is_word(caller, "fx")) return true;
  if (!is_word(caller, "mq")) return fail_internal(name, "E-Unexpected CALLER", errmes);
  return read_group_code(unit, code, wrong, report, name, errmes);
}

void report_set_read_failure(int unit, int status, std::string& errmes) {
  if (status == kIoEnd) {
    VXEOFE(unit, errmes);
  } else {
    VXRERR(unit, status, errmes);
  }
}
