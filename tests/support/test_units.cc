/*
 * Opens a named file on a unit that VXUNIT hands out, and turns a status other than kIoOk into -1
 * for the caller.
 */
#include "support/test_units.h"

#include "run/text/io_status.h"
#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"

int open_test_unit(const std::string& name, UnitForm form, UnitAccess access, int record_length) {
  std::string errmes = private_errmes();
  int unit = 0;
  VXUNIT("new", unit, errmes);
  UnitOpenSpec spec;
  spec.form = form;
  spec.access = access;
  spec.record_length = record_length;
  return unit_open(unit, name, spec) == kIoOk ? unit : -1;
}
