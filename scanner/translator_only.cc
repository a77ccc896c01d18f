// Every translator-only routine is the same two steps: the report of VXNCAL
// and the routine's own trace line.
#include "scanner/translator_only.h"

#include "run/text/error_trace.h"
#include "run/story/run_end.h"
#include "scanner/error_reports.h"

namespace {

void not_here(const std::string& name, std::string& errmes) {
  VXNCAL(name, errmes);
  PERET(name);
}

}  // namespace

void MRSSE(int, int, std::string& errmes) { not_here("MRSSE ", errmes); }

void MRSME(int, int, std::string& errmes) { not_here("MRSME ", errmes); }

void MRSGNL(int&, int, int&, std::string&, int&, std::string& errmes) {
  not_here("MRSGNL", errmes);
}

void MRSESC(std::string& errmes) { not_here("MRSESC", errmes); }

void MRSGSC(std::string& errmes) { not_here("MRSGSC", errmes); }

void MRTTK9(int, int, const std::string&, std::span<std::string>, int, const std::string&, int,
            const std::string&, int&, std::string& errmes) {
  not_here("MRTTK9", errmes);
}

void MRSAOR(std::string& errmes) { not_here("MRSAOR", errmes); }

void MRSCVI(std::string& errmes) { not_here("MRSCVI", errmes); }

void MRTMO(std::string& errmes) { not_here("MRTMO ", errmes); }

void MRCDFA(std::string& errmes) { not_here("MRCDFA", errmes); }

int MRCVMS(const std::string&, int) {
  // No error text goes back to the caller, so the run ends here, through the
  // normal error end: the end-of-run steps run and the exit code is 1.
  std::string errmes(70, ' ');
  VXNCAL("MRCVMS", errmes);
  VXSTOP(errmes);
}
