// Opening a file whose name is asked for (OPFILE) or supplied (OPFLPN).
// Least form until the prompted openers land: the full name is asked for
// as the prompted opener asks for it.
#include "files/prompted_open.h"

#include "files/sequential_open.h"
#include "run/dialogue.h"
#include "run/error_trace.h"
#include "run/messages.h"
#include "run/run_control.h"
#include "run/text_primitives.h"

void OPFLPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int& opened, std::string& errmes) {
  int reclen = 0;
  OPSFPN(iunit, fname, status, kind, 0, reclen, opened, errmes);
  if (is_error(errmes)) PERET("OPFLPN");
}

void OPFILE(int iunit, const std::string& status, const std::string& kind, std::string& fname,
            int& opened, std::string& errmes) {
  for (;;) {
    std::string answer(200, ' ');
    VXTO("\\n Input the full name (INCLUDING suffix) of this file.", errmes);
    if (!is_error(errmes)) VXINCS(answer, errmes);
    if (!is_error(errmes)) OPFLPN(iunit, answer, status, kind, opened, errmes);
    if (is_error(errmes)) {
      PERET("OPFILE");
      return;
    }
    if (opened == 1) {
      store_text(fname, trim_right(answer));
      return;
    }
    int recovery = 0;
    VXREC(recovery, errmes);
    if (!is_error(errmes) && recovery == 0) {
      set_error(errmes, "E-Unexpected input in non-recovery mode");
      PERETM("OPFILE", errmes);
      return;
    }
    int retry = 0;
    if (!is_error(errmes)) VXDFNM(retry, errmes);
    if (is_error(errmes)) {
      PERET("OPFILE");
      return;
    }
    if (retry == 0) return;
  }
}
