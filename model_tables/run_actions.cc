// The run actions, the capability report and the automatic-accuracy checks.
#include "model_tables/run_actions.h"

#include <algorithm>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The count of one kind of statement that this run carries out: the
// model's own plus those that extra statements added, or 0 when the kind is
// switched off.
int run_count(int off, int total, int total_read, int count) {
  // The difference of the totals is what extra statements added: total 7, 5 of them read, and
  // count 3 give 2 + 3 = 5.
  return off != 0 ? 0 : total - total_read + count;
}

}  // namespace

// The steps build on each other: DOEQ is settled before DOSIM and HASUPD, which read it, and DOUD
// and ECHOAL follow from those. The counts are replaced in place, so a second call would add the
// extra statements again.
void MQPOP(RunActions& a, const RunActionChoices& c, ActionCounts& n, std::string& /*ERRMES*/) {
  n.display_count = run_count(c.NODISP, n.display_total, n.display_total_read, n.display_count);
  a.DODS = n.display_count > 0 ? 1 : 0;
  n.write_count = run_count(c.NOWRIT, n.NUMWR, n.NUMWR_read, n.write_count);
  // Transfers alone are enough to set DOWR, even with a write count of 0, but NOWRIT switches off
  // both.
  a.DOWR = c.NOWRIT == 0 && (n.write_count >= 1 || n.NUMTR >= 1) ? 1 : 0;
  n.assertion_count =
      run_count(c.NOASRT, n.assertion_total, n.assertion_total_read, n.assertion_count);
  a.DOAS = n.assertion_count > 0 ? 1 : 0;
  a.DOEQ = a.DOEQ != 0 && c.NOEQ == 0 ? 1 : 0;
  a.DOSIM = a.DOSIM != 0 && a.DOEQ != 0 && c.NOSIM == 0 ? 1 : 0;
  // HASUPD does not depend on DOSIM, so it can stay 1 in a run without a simulation; NOSIM or a
  // cleared DOEQ still removes it, and DOUD with it.
  a.HASUPD = a.HASUPD != 0 && a.DOEQ != 0 && c.NOSIM == 0 ? 1 : 0;
  a.DOUD = a.HASUPD != 0 && c.NOUPD == 0 ? 1 : 0;
  // Without a simulation all activity is echoed unless refused; with one, only when asked.
  a.ECHOAL = a.DOSIM == 0 ? (c.EAACH != 'n' ? 1 : 0) : (c.EAACH == 'y' ? 1 : 0);
  // NEWEQF is only raised here; a value of 1 set by the caller survives even when a simulation
  // runs.
  if (a.DOSIM == 0 && a.DOEQ == 1) a.NEWEQF = 1;
}

// Each line is printed through one helper, which also records that something was shown. A false
// result means that ERRMES is set, so the report ends there.
void MRCDPD(int unit, const Capabilities& can, int stop, std::string& ERRMES) {
  const std::string name = "MRCDPD";
  bool any = false;
  auto line = [&](const std::string& text) {
    VXTOG('u', unit, "%t", "\\x", "\\x", text, " ", " ", 0, 0, 0.0f, 0.0f, ERRMES);
    any = true;
    return !error_passed_on(name, ERRMES);
  };
  // A positive line count without the Equations-file flag is a contradiction in the model's data
  // and fails as an internal error.
  if (can.equation_lines > 0) {
    if (can.equations_file == 0) {
      fail_internal(name, "E-SKPSMD problem", ERRMES);
      return;
    }
    // Unequal counts mean that the file would hold the condensed system, so the wording changes.
    if (!line(can.compared_equations == can.equations
                  ? "     o can create the Equations file"
                  : "     o can create the Equations file (for the condensed system)")) {
      return;
    }
  }
  if (can.displays >= 1 && !line("     o can produce " + int_text(can.displays) + " DISPLAYs")) {
    return;
  }
  if (can.writes >= 1 && !line("     o can carry out " + int_text(can.writes) + " WRITEs")) return;
  if (can.assertions >= 1 &&
      !line("     o can check " + int_text(can.assertions) + " ASSERTIONs")) {
    return;
  }
  if (can.transfers >= 1 &&
      !line("     o can carry out " + int_text(can.transfers) + " TRANSFERs")) {
    return;
  }
  if (can.DOSIM != 0 && !line("     o can carry out multi-step simulations")) return;
  if (any) return;
  // The "no actions" line is printed whatever STOP is; only a nonzero STOP turns it into a
  // failure.
  if (!line("     o can carry out no actions (as yet)") || stop == 0) return;
  print_then_fail(name, {"\\n \\%\\% Stopping because are no actions to carry out."},
                  "E-No actions to carry out", ERRMES);
}

void MQCAA(int newton, const std::array<int, 4>& low_memory, int doud, char sslch, char supch,
           std::string& ERRMES) {
  struct Refusal {
    bool applies;
    const char* format;
    const char* reason;
    const char* error;
  };
  const bool low = std::any_of(low_memory.begin(), low_memory.end(), [](int s) { return s != 0; });
  // The order decides which reason is reported: Newton's method together with low memory names
  // Newton only. For SSL and SUP any letter but 'n' refuses, a blank included.
  const Refusal refusals[] = {
      {newton != 0, "\\n \\%\\% Automatic accuracy cannot be used with %s", "Newton's method.",
       "E-Aut acc and Newton incompatible"},
      {low, "\\n \\%\\% Automatic accuracy cannot be used with \\n%s",
       " low memory options LMC,ECS,SCS,UCS.", "E-Aut acc and low memory options incompatible"},
      {doud == 0, "\\n \\%\\% Automatic accuracy cannot be used when %s",
       "not doing final updates.", "E-Aut acc and NUD incompatible"},
      {sslch != 'n' || supch != 'n', "\\n \\%\\% Automatic accuracy cannot be used when %s",
       "SUP or SSL are selected.", "E-Aut acc and SUP,SSL incompatible"},
  };
  for (const Refusal& r : refusals) {
    if (!r.applies) continue;
    VXTO1(r.format, r.reason, 0, ERRMES);
    fail_after_print("MQCAA", r.error, ERRMES);
    return;
  }
}
