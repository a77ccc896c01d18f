// Dates and the clock of the run.
#include "run/constants_clock.h"

#include <array>
#include <chrono>
#include <ctime>
#include <utility>

#include "run/text/error_trace.h"
#include "run/state/run_control_store.h"
#include "run/state/run_state.h"
#include "run/text/text_primitives.h"

namespace {

// The routine names that this file's trace lines show.
constexpr const char* kVxcpu = "VXCPU ";
constexpr const char* kVxtdc = "VXTDC ";

// The index is the month number less one. VXCMN compares with these texts exactly, so an
// abbreviation in lower case is not found.
constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Days before the first of each month in a year of 365 days; VXDNO adds the leap day itself.
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// Returns a reference into the run state, so set_clock can assign through it.
std::function<LocalTime()>& clock_source() { return run_state().clock; }

LocalTime system_time() {
  LocalTime t;
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  // This return leaves t as it was constructed, before valid is set to true.
  if (localtime_r(&seconds, &parts) == nullptr) return t;
  auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count();
  t.valid = true;
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  t.second = parts.tm_sec;
  // to_time_t may round to the next second, which makes the difference negative; the clamp keeps
  // the field within 0-999.
  t.millisecond = ms < 0 ? 0 : (ms > 999 ? 999 : static_cast<int>(ms));
  return t;
}

// Two digits of a clock field, "??" when it is outside 0-99.
std::string two_digits(int value) {
  if (value < 0 || value > 99) return "??";
  return zero_padded(value, 2);
}

// True while the run is stopping or when errmes already holds an error. The date routines then
// work with an error text of their own, so that the caller's first error stays as it is.
bool tolerant_call(const std::string& errmes) {
  int stopping = 0;
  VXISTP(stopping);
  return stopping != 0 || is_error(errmes);
}

}  // namespace

LocalTime read_local_time() { return clock_source() ? clock_source()() : system_time(); }

void set_clock(std::function<LocalTime()> clock) { clock_source() = std::move(clock); }

std::mt19937& random_engine() { return run_state().random; }

void VXMNTH(const std::string& mm, std::string& mon, std::string& errmes) {
  for (int m = 1; m <= 12; ++m) {
    // Both sides are two-character texts, so "03" matches March but "3" does not.
    if (mm == two_digits(m)) {
      store_text(mon, kMonths[m - 1]);
      return;
    }
  }
  // The placeholder is stored before the error test, so mon is set even when an earlier error
  // suppresses the new one.
  store_text(mon, "???");
  if (is_error(errmes)) return;
  fail_internal("VXMNTH", "E-Unexpected MM", errmes);
}

void VXDATE(std::string& date, std::string& errmes) {
  bool tolerant = tolerant_call(errmes);
  store_text(date, "?\?-?\?\?-?\?\?\?");
  LocalTime now = read_local_time();
  if (!now.valid) return;
  std::string month(3, ' ');
  if (tolerant) {
    // At the end of a run or on an error path no new error may arise.
    std::string own = private_errmes();
    VXMNTH(two_digits(now.month), month, own);
  } else {
    VXMNTH(two_digits(now.month), month, errmes);
    if (error_passed_on("VXDATE", errmes)) return;
  }
  std::string text = two_digits(now.day) + "-" + month + "-" + right_aligned(now.year, 4).substr(0, 4);
  if (text[0] == ' ') text[0] = '0';
  // Index 7 is the first digit of the year in DD-MON-YYYY: a year 987 becomes "0987".
  if (text[7] == ' ') text[7] = '0';
  store_text(date, text);
}

void VXTIME(std::string& time) {
  store_text(time, "??:??:??");
  LocalTime now = read_local_time();
  if (!now.valid) return;
  store_text(time, two_digits(now.hour) + ":" + two_digits(now.minute) + ":" +
                       two_digits(now.second));
}

void VXTDC(std::string& tmdate, std::string& errmes) {
  bool tolerant = tolerant_call(errmes);
  std::string date(11, ' ');
  if (tolerant) {
    std::string own = private_errmes();
    VXDATE(date, own);
  } else {
    VXDATE(date, errmes);
    if (error_passed_on(kVxtdc, errmes)) return;
  }
  std::string time(8, ' ');
  VXTIME(time);
  // The full text takes 3 + 8 + 4 + 11 = 26 characters. A tolerant call skips the test, since it
  // must not raise an error.
  if (tmdate.size() < 26 && !tolerant) {
    fail_internal(kVxtdc, "E-TMDATE too short", errmes);
    return;
  }
  store_text(tmdate, "at " + time + " on " + date);
}

void VXCMN(const std::string& mon, int& number, int& ok, std::string& /*errmes*/) {
  ok = 1;
  for (int m = 1; m <= 12; ++m) {
    if (mon == kMonths[m - 1]) {
      number = m;
      return;
    }
  }
  // number keeps its old value here, so callers must look at ok first.
  ok = 0;
}

int VXDNO(int month, int day, int year) {
  // The leap day counts from March on: 1 March of year 24 gives 1 + 59 + 1 = 61. A two-digit year
  // serves as well as the full one, because 100 is divisible by 4.
  int leap = year % 4 == 0 && month >= 3 ? 1 : 0;
  int before = month >= 1 && month <= 12 ? kDaysBefore[month - 1] : 0;
  return day + before + leap;
}

// The window runs from 1990 to 2089: 89 gives 2089 and 90 gives 1990.
int VXYNO(int yy) { return yy < 90 ? 2000 + yy : 1900 + yy; }

void VXCPU(float& seconds, std::string& errmes) {
  LocalTime now = read_local_time();
  int month = 0;
  int day = 0;
  int yy = 0;
  // The platform's date as MM/DD/YY; a clock without a date has no digits.
  std::string mmddyy = now.valid ? two_digits(now.month) + "/" + two_digits(now.day) + "/" +
                                       two_digits(now.year % 100)
                                 : "?\?/?\?/?\?";
  VXCHTI(mmddyy.substr(0, 2), month, errmes);
  // Each conversion runs only if the one before succeeded, so the first error is the one reported.
  if (!is_error(errmes)) VXCHTI(mmddyy.substr(3, 2), day, errmes);
  if (!is_error(errmes)) VXCHTI(mmddyy.substr(6, 2), yy, errmes);
  if (error_passed_on(kVxcpu, errmes)) return;
  // Milliseconds are cut to hundredths: 01:02:03.456 gives 372345.
  long long hundredths =
      ((now.hour * 60LL + now.minute) * 60LL + now.second) * 100LL + now.millisecond / 10;
  int today = VXDNO(month, day, yy);
  int year = VXYNO(yy);
  const RunControlStore& store = run_control_store();
  // These two words must hold the start's day of the year and its four-digit year, in the forms
  // VXDNO and VXYNO return.
  int start_day = store.ints[48];
  int start_year = store.ints[49];
  long long days;
  if (year == start_year) {
    days = today - start_day;
  } else if (start_year >= 0 && year == start_year + 1) {
    // Adding the length of the start year carries the count over New Year: from day 366 of 2024 to
    // day 1 of 2025 is 1 - 366 + 366 = 1 day.
    days = today - start_day + (start_year % 4 == 0 ? 366 : 365);
  } else {
    fail_internal(kVxcpu, "E-Gap too long", errmes);
    return;
  }
  seconds = static_cast<float>(static_cast<double>(days) * 86400.0 +
                               static_cast<double>(hundredths) / 100.0);
}

void VXSRND(int /*unit*/, int flag, std::string& /*errmes*/) {
  if (flag == 0) return;
  LocalTime now = read_local_time();
  // The largest value, 86399999, fits an int. The date plays no part, so the same time of day
  // gives the same sequence.
  unsigned seed = static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 1000 +
                                        now.millisecond);
  random_engine().seed(seed);
}
