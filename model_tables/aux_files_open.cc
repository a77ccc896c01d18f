// MQOAXF and MQCAXD. Both files stay open for the whole run. A name on the
// Command file that does not fit its 128-character field is refused rather
// than cut, since a cut name could open some other model's files.
#include "model_tables/aux_files_open.h"

#include <array>

#include "commands/statement_access.h"
#include "files/character_matrix_get.h"
#include "files/file_suffixes.h"
#include "files/prompted_open.h"
#include "model_tables/aux_statement_heads.h"
#include "run/text/error_trace.h"
#include "run/text/file_name_text.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"

namespace {

const std::string kOpenName = "MQOAXF";
const std::string kCheckName = "MQCAXD";

// Room for a value of "Auxiliary files =" long enough to tell a name that
// does not fit from one that does.
constexpr int kValueRoom = 1024;
// Room for a name with its suffix.
constexpr int kOpenedNameLength = kAuxNameLength + 8;

// The value of "Auxiliary files = * ;" without quotes into NAME; false when absent or refused.
bool name_from_command_file(StatementStore& store, std::string& name, std::string& ERRMES) {
  int found = 0;
  std::string value(kValueRoom, ' ');
  int integer_value = 0;
  float real_value = 0.0f;
  CMPSC("Auxiliary files =", 'c', 4, found, value, integer_value, real_value, store, ERRMES);
  if (error_passed_on(kOpenName, ERRMES) || found == 0) return false;
  VXOMQ(value, ERRMES);
  if (error_passed_on(kOpenName, ERRMES)) return false;
  const std::string_view given = trim_right(value);
  if (static_cast<int>(given.size()) > kAuxNameLength) {
    refuse_long_file_name(value, kAuxNameLength, ERRMES);
    fail_after_print(kOpenName, "E-File name too long", ERRMES);
    return false;
  }
  store_text(name, given);
  return true;
}

// Opens NAME with SUFFIX on UNIT as an essential old unformatted file.
bool open_aux_file(int unit, const std::string& name, const std::string& suffix,
                   const char* what, int& opened, std::string& ERRMES) {
  int reclen = 0;
  int length = 0;
  std::string opened_name(kOpenedNameLength, ' ');
  OPSFL(unit, 1, name, "old", "unformatted", 1, suffix, 0, " ", 0, reclen, opened_name, length, 1,
        opened, ERRMES);
  if (error_passed_on(kOpenName, ERRMES)) return false;
  if (opened != 0) return true;
  print_then_fail(kOpenName, {std::string("\\n Unable to open Auxiliary ") + what + " file."},
                  std::string("E-Unable to open Auxiliary ") + what + " file", ERRMES);
  return false;
}

}  // namespace

void MQOAXF(const std::string& tag, std::string& axs_name, std::string& axt_name, int& axs_unit,
            int& axt_unit, int& axs_opened, int& axt_opened, int cmf_flag, int /*unused*/,
            StatementStore& store, std::string& ERRMES) {
  if (!is_word(tag, "mq")) {
    fail_internal(kOpenName, "E-Unexpected CALLER", ERRMES);
    return;
  }
  VXUNIT("new", axs_unit, ERRMES);
  if (!is_error(ERRMES)) VXUNIT("new", axt_unit, ERRMES);
  if (error_passed_on(kOpenName, ERRMES)) return;
  std::string axs_suffix(4, ' ');
  std::string axt_suffix(4, ' ');
  int length = 0;
  VXSUF("axs", axs_suffix, length, ERRMES);
  if (!is_error(ERRMES)) VXSUF("axt", axt_suffix, length, ERRMES);
  if (!is_error(ERRMES)) VXSECI(0, ERRMES);
  if (error_passed_on(kOpenName, ERRMES)) return;
  if (cmf_flag != 0) {
    std::string name(kAuxNameLength, ' ');
    if (name_from_command_file(store, name, ERRMES)) {
      store_text(axs_name, name);
      store_text(axt_name, name);
    }
    if (is_error(ERRMES)) return;
  }
  if (!open_aux_file(axs_unit, axs_name, axs_suffix, "Statement", axs_opened, ERRMES)) return;
  if (!open_aux_file(axt_unit, axt_name, axt_suffix, "Table", axt_opened, ERRMES)) return;
  VXSECI(1, ERRMES);
  error_passed_on(kOpenName, ERRMES);
}

void MQCAXD(const std::string& tag, const std::string& axs_stamp, std::string& axt_stamp,
            int axt_unit, const std::string& program_stamp, std::string& ERRMES) {
  std::string longname(70, ' ');
  std::array<std::string, 1> stamp{std::string(kStampLength, ' ')};
  GETCVC(axt_unit, "DTXT", stamp, 1, 1, 1, kStampLength, longname, ERRMES);
  if (error_passed_on(kCheckName, ERRMES)) return;
  store_text(axt_stamp, stamp[0]);
  const bool mq = is_word(tag, "mq");
  // Stamps are compared whole: a blank or a letter case more is another translation.
  if (pad_text(axs_stamp, kStampLength) != stamp[0]) {
    if (mq || is_word(tag, "fx")) {
      VXTO2("\\n \\%\\% Auxiliary files were created at different times.",
            mq ? "\\n AXS file was created %t while\\n AXT was created %t."
               : "\\n FXS file was created %t while\\n FXT was created %t.",
            axs_stamp, stamp[0], 0, 0, ERRMES);
      if (error_passed_on(kCheckName, ERRMES)) return;
    }
    fail_traced(kCheckName, "E-AX date problem", ERRMES);
    return;
  }
  if (!mq) return;
  if (pad_text(program_stamp, kStampLength) != pad_text(axs_stamp, kStampLength)) {
    VXTOG('t', 0,
          "\\n \\%\\% Program and Auxiliary files were created at different times.\\n Program was "
          "created %t ",
          "while\\n AXS,AXT files were created %t.", "\\x", program_stamp, axs_stamp, " ", 0, 0,
          0.0f, 0.0f, ERRMES);
    fail_after_print(kCheckName, "E-PG date problem", ERRMES);
    return;
  }
  std::string saved;
  if (!header_echo_off(saved, kCheckName, ERRMES)) return;
  std::array<std::string, 1> kind{std::string(1, ' ')};
  GETCVC(axt_unit, "90CD", kind, 1, 1, 1, 1, longname, ERRMES);
  if (error_passed_on(kCheckName, ERRMES)) return;
  if (kind[0] == "y") {
    header_echo_back(saved, kCheckName, ERRMES);
    return;
  }
  if (kind[0] != "n") {
    fail_internal(kCheckName, "E-Unexpected CH90CD", ERRMES);
    return;
  }
  VXTO2("\\n \\%\\% The Auxiliary files were translated for the other generation kind",
        "\\n  than the VANTREX run-time routines of this program.", " ", " ", 0, 0, ERRMES);
  fail_after_print(kCheckName, "E-Generation kind mix-up", ERRMES);
}
