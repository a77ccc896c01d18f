// Start-up of a run: the run-control defaults, the temporary LOG, the
// command line, the basic options when asked, and the identification.
#include "commands/run_start.h"

#include "commands/basic_options.h"
#include "commands/log_report.h"
#include "run/dialogue/command_line.h"
#include "run/constants_clock.h"
#include "run/text/conversions.h"
#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/run_control.h"
#include "run/start_stop.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"

namespace {

// Integers 49 and 50: the day of the year and the year on which the run
// started, when the clock gives a date.
void store_start_date(std::string& errmes) {
  // The 11 characters are read by place as dd-mmm-yyyy: day in 1-2, month in 4-6, year in 8-11.
  // Unless all three convert, both integers keep the -1 that VXSTRT put there.
  std::string date(11, ' ');
  VXDATE(date, errmes);
  if (is_error(errmes)) return;
  int day_ok = 0;
  int day = 0;
  int year_ok = 0;
  int year = 0;
  int month_ok = 0;
  int month = 0;
  VXCTIP(date.substr(0, 2), day_ok, day, errmes);
  if (!is_error(errmes)) VXCTIP(date.substr(7, 4), year_ok, year, errmes);
  if (!is_error(errmes)) VXCMN(date.substr(3, 3), month, month_ok, errmes);
  if (is_error(errmes)) return;
  if (day_ok == 1 && year_ok == 1 && month_ok == 1) {
    run_control_store().integer(rcint::kStartDay) = VXDNO(month, day, year);
    run_control_store().integer(rcint::kStartYear) = year;
  }
}

// The run-control defaults of steps 6 to 26 of start-up.
void set_defaults(const std::string& prgnam, std::string& errmes) {
  VXSPRN(prgnam, errmes);
  if (is_error(errmes)) return;
  VXSSTP(0);
  int zero = 0;
  VXWRN("st", zero);
  int unit = 0;
  VXUNIT("begin", unit, errmes);
  // From here each call runs only while errmes holds no error, so after a failure the remaining
  // defaults are left unset.
  if (!is_error(errmes)) VXSLOG(0, 0, ' ', errmes);
  if (!is_error(errmes)) VXSREC(1, errmes);
  if (!is_error(errmes)) VXSSCC(0, errmes);
  if (!is_error(errmes)) VXSFPR(1, errmes);
  if (!is_error(errmes)) VXSCMF(0, errmes);
  if (!is_error(errmes)) VXSSTI('n', 0, errmes);
  if (!is_error(errmes)) VXSSIF(0, 0, errmes);
  if (!is_error(errmes)) VXSEHA("on", errmes);
  if (!is_error(errmes)) VXSEFO(1, errmes);
  if (!is_error(errmes)) VXSECI(1, errmes);
  if (!is_error(errmes)) VXSRPT(0, 0, errmes);
  if (!is_error(errmes)) VXSWER(0, errmes);
  if (!is_error(errmes)) VXSTLF(1, errmes);
  if (!is_error(errmes)) VXSCLF(1, 1, errmes);
  for (const char* key : {"so", "se"}) {
    // Declared inside the loop so that "se" starts from the same 0, -100 and blank as "so", even
    // if the first call changes its arguments.
    int flag = 0;
    int none = -100;
    std::string name(1, ' ');
    if (!is_error(errmes)) VXDFRO(key, flag, none, name, errmes);
  }
  if (!is_error(errmes)) VXSCMP(errmes);
  char dupfat = 'd';
  char dupocc = 'n';
  if (!is_error(errmes)) VXDPHS('s', dupfat, dupocc, 0, errmes);
}

}  // namespace

void VXSTRT(const std::string& progid, const std::string& years, int banner, int opts,
            const std::string& prgnam, std::string& errmes) {
  // Cleared first because every later step is skipped while errmes holds an error; text left over
  // from the caller could stop the start-up.
  store_text(errmes, "");
  RunControlStore& store = run_control_store();
  // Resets integers 1 to 50 to -1, apart from the program version, which keeps its value. The
  // start date has to be stored after this loop, or it would be wiped.
  for (int k = 1; k <= 50; ++k) {
    if (k != rcint::kProgramVersion) store.integer(k) = -1;
  }
  store.vxrcon.assign(128, '?');
  VXSAPN(" ");
  store_start_date(errmes);
  if (!is_error(errmes)) set_defaults(prgnam, errmes);
  if (!is_error(errmes)) VXTLOG(progid, errmes);
  CommandLineSettings& line = command_line_settings();
  if (!is_error(errmes)) {
    VXPCML(prgnam, line.log, line.log_only, line.log_name, line.sti, line.sti_name, line.cmf,
           line.cmf_name, errmes);
  }
  // Either the caller or the command line can ask for the basic options. The second argument is 1
  // only when the command line alone did: opts 0 with line.log 1 passes 1, while opts 1 passes 0.
  // A Command file named on the command line (line.cmf) does not by itself lead here.
  if (!is_error(errmes) &&
      (opts != 0 || line.sti != 0 || line.log != 0 || line.log_only != 0)) {
    VXCBOP(progid, opts == 0 ? 1 : 0, errmes);
  }
  if (!is_error(errmes)) ECHPRV(progid, errmes);
  if (!is_error(errmes) && banner != 0) {
    VXTO1("\\n VANTREX modelling package  %t", years, 0, errmes);
  }
  if (is_error(errmes)) PERET("VXSTRT");
}

