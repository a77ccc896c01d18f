// The floating-point status checks through <cfenv>. The flags read are
// invalid operation, division by zero, overflow and underflow; the
// processor's denormal-operand flag has no portable form and is not read
// (it would never be reported anyway).
#include "run/float_status.h"

#include <cfenv>

#include "run/text/error_trace.h"
#include "run/text/messages.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxaprw = "VXAPRW";

}  // namespace


namespace {

constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

void append_problem(std::string& list, bool set, const char* name) {
  if (!set) return;
  if (list.size() > 1) list += ", ";
  list += name;
}

}  // namespace

void VXAPRB(int clear, int& problem, std::string& list, std::string& /*errmes*/) {
  problem = 0;
  int flags = std::fetestexcept(kWatched);
  if (clear != 0) std::feclearexcept(FE_ALL_EXCEPT);
  if (flags == 0) {
    store_text(list, "");
    return;
  }
  if ((flags & (FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID)) != 0) problem = 1;
  std::string names = " ";
  append_problem(names, (flags & FE_OVERFLOW) != 0, "arithmetic overflow");
  append_problem(names, (flags & FE_DIVBYZERO) != 0, "division by zero");
  append_problem(names, (flags & FE_INVALID) != 0, "invalid operation");
  store_text(list, names);
}

void VXAPRW(const std::string& where, const std::string& extra, std::string& errmes) {
  int problem = 0;
  std::string list(78, ' ');
  std::string unused = private_errmes();
  VXAPRB(1, problem, list, unused);
  if (error_passed_on(kVxaprw, errmes)) return;
  if (problem == 0) return;
  VXTO2("\\n \\%\\% Have encountered the following arithmetic problem(s)", "\\n  %t\\n", list,
        " ", 0, 0, errmes);
  if (!is_error(errmes)) VXTO1(" This problem occurred \\n %t", where, 0, errmes);
  if (!is_error(errmes) && !is_blank(extra)) VXTO1(" %t", extra, 0, errmes);
  if (error_passed_on(kVxaprw, errmes)) return;
  std::string own = private_errmes();
  VXTO("\\n See section 15.2 of ROD-3 for details of arithmetic problems", own);
  fail_traced(kVxaprw, "E-Arithmetic problem -" + list, errmes);
}
