#include "modules/pass_control.h"

PassControlWords& pass_control() {
  static PassControlWords words;
  return words;
}
