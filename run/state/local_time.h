// A reading of the local clock, as the clock of a run gives it
// (run/constants_clock.h).
#pragma once

/// One reading of the local clock.
struct LocalTime {
  bool valid = false;  ///< false when the platform gave no date and time
  int year = 0;        ///< four digits
  int month = 0;       ///< 1-12
  int day = 0;         ///< 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};
