// The release text and number. (Least form until the creation-information
// routines bring their own.)
#include "run/release_info.h"

#include "run/state/run_control_store.h"
#include "run/text/text_primitives.h"

void RELINF(std::string& release, std::string& /*errmes*/) {
  store_text(release, "<VANTREX  Release 6.9.6 (test for Release 7)  October 2000>");
  run_control_store().integer(rcint::kReleaseNumber) = 69600;
}
