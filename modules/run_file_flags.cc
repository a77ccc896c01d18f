#include "modules/run_file_flags.h"

RunFileFlags& run_file_flags() {
  static RunFileFlags flags;
  return flags;
}
