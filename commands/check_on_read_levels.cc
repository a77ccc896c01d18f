#include "commands/check_on_read_levels.h"

CheckOnReadLevels& check_on_read_levels() {
  static CheckOnReadLevels levels;
  return levels;
}

void reset_check_on_read_levels() { check_on_read_levels() = CheckOnReadLevels{}; }
