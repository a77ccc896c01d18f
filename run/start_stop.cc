// Start-up, the end of a run and the memory probe.
#include "run/start_stop.h"

#include <cstdio>
#include <new>

#include "files/release_info.h"
#include "files/file_name_echo.h"
#include "files/framing_conversion.h"
#include "files/unit_pool.h"
#include "run/basic_options.h"
#include "run/command_line.h"
#include "run/constants_clock.h"
#include "run/conversions.h"
#include "run/error_trace.h"
#include "run/float_status.h"
#include "run/log_report.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

namespace {

// Set while VXSTOP runs: a second entry (through a message printed in a
// fatal state on the way out) must not start the end of the run again.
bool stopping_now = false;

struct StoppingNow {
  StoppingNow() { stopping_now = true; }
  ~StoppingNow() { stopping_now = false; }
};

// Integers 49 and 50: the day of the year and the year on which the run
// started, when the clock gives a date.
void store_start_date(std::string& errmes) {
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
    run_control_store().integer(49) = VXDNO(month, day, year);
    run_control_store().integer(50) = year;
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

// A line of the end of the run, on the terminal (and the LOG as its mode says).
void closing_line(const std::string& text) { VXTOWE('t', 0, 'a', text); }

std::string cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Steps 6 and 7 of the end: the file to delete after a run that ended
// without an error (KEY 'o') or with one ('e').
void delete_at_end(char key, std::string& errmes) {
  int flag = 0;
  int unit = 0;
  std::string name(256, ' ');
  VXDFRO(std::string("?") + key, flag, unit, name, errmes);
  if (flag == 0) return;
  const bool matches = key == 'o' ? !is_error(errmes) : is_error(errmes);
  if (!matches) {
    CLSEQ(unit, "keep", errmes);
    return;
  }
  VXTOWE('t', 0, 'x', " ");
  VXTOWE('t', 0, 'x', key == 'o' ? "(Ran ok so deleting specified file)"
                                 : "(Ran with error so deleting specified file)");
  VXTOWE('t', 0, 'x', "(Specified file is " + std::string(trim_right(name)));
  CLSEQ(unit, "delete", errmes);
}

}  // namespace

void VXSTRT(const std::string& progid, const std::string& years, int banner, int opts,
            const std::string& prgnam, std::string& errmes) {
  store_text(errmes, "");
  RunControlStore& store = run_control_store();
  for (int k = 1; k <= 50; ++k) {
    if (k != 15) store.integer(k) = -1;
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

void ECHPRV(const std::string& progid, std::string& errmes) {
  const std::string identification = pad_text(progid, 70);
  std::string release(70, ' ');
  RELINF(release, errmes);
  if (!is_error(errmes)) VXTO1("\\n%t", identification, 0, errmes);
  if (!is_error(errmes)) {
    VXTO1("  This program accesses some of the routines in the %s", "VANTREX software release", 0,
          errmes);
  }
  if (!is_error(errmes)) VXTO1("%t\\n", release, 0, errmes);
  if (is_error(errmes)) PERET("ECHPRV");
}

void VXSTOP(std::string errmes) {
  if (stopping_now) throw RunEnd{1, errmes};
  const StoppingNow guard;

  VXSSTP(1);
  char dupfat = ' ';
  char dupocc = ' ';
  VXDPHS('m', dupfat, dupocc, 0, errmes);

  int problem = 0;
  std::string list(78, ' ');
  VXAPRB(1, problem, list, errmes);
  if (problem != 0) {
    VXTOWE('t', 0, 'x', "%% Have encountered the arithmetic problem:");
    VXTOWE('t', 0, 'x', list);
    if (!is_error(errmes)) set_error(errmes, "E-Arithmetic problem");
  }

  char state = 'n';
  int unit = 0;
  VXSTI(state, unit, errmes);
  if (state != 'n') CLSEQ(unit, "keep", errmes);

  int storing = 0;
  VXSIF(storing, unit, errmes);
  if (storing != 0) {
    VXIEFN(0, unit, "Inputs are stored on file", errmes);
    CLSEQ(unit, "keep", errmes);
  }

  delete_at_end('o', errmes);
  delete_at_end('e', errmes);
  // Converted copies of files in the other record framing live only as long as the run.
  delete_converted_copies();

  char mode = 'n';
  int log_unit = 0;
  int silent = 0;
  VXLOG(mode, log_unit, errmes);
  VXSIL(silent, errmes);
  if (silent == 0 && mode == 'l') VXSLOG(1, log_unit, 'b', errmes);

  VXTOWE('t', 0, 'x', " ");
  closing_line(is_error(errmes) ? " (The program terminated with an error.)"
                                : " (The program has completed without error.)");
  int warnings = 0;
  VXWRN("hm", warnings);
  if (warnings > 0) {
    closing_line(" (There were " + right_aligned(warnings, 9) + " warnings.)");
    closing_line(" (If you have a LOG file, search for '%%W' to see them.)");
    if (is_warning(errmes)) {
      closing_line(" (The last was:");
      std::string last(trimmed(errmes));
      closing_line(cut("  '" + (last.size() > 2 ? last.substr(2) : "") + "')", 75));
    }
  }
  VXTOWE('t', 0, 'x', " ");

  if (mode == 'l' || mode == 'b') {
    VXSLOG(0, 0, ' ', errmes);
    if (silent == 0) VXIEFN(0, log_unit, "Output has also been written to log file", errmes);
    std::string tmdate(40, ' ');
    VXTDC(tmdate, errmes);
    VXTOWE('f', log_unit, 'x', " ");
    VXTOWE('f', log_unit, 'x', cut(" This run ended " + std::string(trim_right(tmdate)), 75));
    CLSEQ(log_unit, "keep", errmes);
  }

  int report = 0;
  int report_unit = 0;
  VXRPT(report, report_unit, errmes);
  if (report != 0) {
    if (is_error(errmes)) {
      VXTOWE('f', report_unit, 'a', "Status = error");
      VXTOWE('f', report_unit, 'a', cut("Error = " + std::string(trimmed(errmes)), 100));
    } else {
      VXTOWE('f', report_unit, 'a', "Status = ok");
    }
    CLSEQ(report_unit, "keep", errmes);
  }

  std::fflush(stdout);
  throw RunEnd{is_error(errmes) ? 1 : 0, errmes};
}

void VXHMEM(const std::string& when, float& mb, std::string& errmes) {
  constexpr std::size_t kBlock = 51200;
  int k = 1;
  for (; k <= 1000; ++k) {
    float* probe = new (std::nothrow) float[static_cast<std::size_t>(k) * kBlock];
    if (probe == nullptr) break;
    // Releasing storage cannot fail here, so "E-Error deallocating" never arises.
    delete[] probe;
  }
  mb = static_cast<float>((k - 1) * 204800.0 / 1024000.0);
  std::string own(70, ' ');
  std::string text(8, ' ');
  RTOCH(mb, 2, text, own);
  VXTO2("\\n (Are approx %tMb of allocatable memory available", "\\n %t.)", text.substr(0, 7),
        when, 0, 0, own);
  (void)errmes;
}
