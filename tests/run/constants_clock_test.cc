/*
 * Checks the constants looked up by key, the month, date and time texts, the seconds elapsed since
 * the start day, and the seeding of the random engine. Routines that need the present time take it
 * from the function given to set_clock, so a test fixes the moment first and calls them
 * afterwards. The elapsed time also depends on the start day, which start_on puts into the shared
 * run-control store.
 */
#include "run/constants_clock.h"
#include "run/text/installation_constants.h"

#include <gtest/gtest.h>

#include "run/state/run_control_store.h"
#include "support/test_terminal.h"
#include "run/text/text_primitives.h"

namespace {

LocalTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  LocalTime t;
  // A default LocalTime comes out as question marks in dates and times, so this has to be set
  // together with the fields.
  t.valid = true;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.millisecond = ms;
  return t;
}

void start_on(int day_of_year, int year) {
  // Cells 49 and 50 hold the day of the year and the year from which VXCPU counts, so both must be
  // set before it is called.
  run_control_store().integer(49) = day_of_year;
  run_control_store().integer(50) = year;
}

}  // namespace

TEST(Constants, IntegersByKey) {
  struct Case {
    const char* key;
    int value;
  };
  const Case cases[] = {
      {"ff", 12},          {"ff    ", 12},     {"mmrli", 8000},      {"mmrlr", 8000},
      {"mmrlch", 30000},   {"mmrdr", 200},     {"tab", 9},           {"page width", 80},
      {"page length", 58}, {"chprl", 4},       {"chpi", 4},          {"machf", 6},
      {"mxrecl", 32000},   {"max read length", 512}, {"case-sensitive file names", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::string errmes = errmes70();
    int value = -1;
    VXBNF1(c.key, value, errmes);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(errmes, errmes70());
  }
  // Trailing blanks of a key do not count, as the two "ff" rows show, but letter case and inner
  // blanks do. A refused key leaves the caller's value untouched, here at -1.
  for (const char* key : {"Page width", "pagewidth", "FF"}) {
    SCOPED_TRACE(key);
    RunEnvForTest env;
    std::string errmes = errmes70();
    int value = -1;
    VXBNF1(key, value, errmes);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(errmes, pad_text("E-Unexpected key", 70));
  }
}

TEST(Constants, CharacterByKey) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  std::string value(3, '.');
  int length = 0;
  VXBNFC("npch", value, length, errmes);
  // The value is one character, padded with blanks to the caller's three; length tells how many of
  // them count.
  EXPECT_EQ(value, std::string("\x01  "));
  EXPECT_EQ(length, 1);
  VXBNFC("nope", value, length, errmes);
  EXPECT_EQ(errmes, pad_text("E-Unexpected key", 70));
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  ", "  Unexpected KEY 'nope'.", "  ",
                                      "   (ERROR RETURN FROM ROUTINE: VXBNFC)", "   (E-Unexpected key)"}));
}

TEST(Dates, MonthsAndDaysOfTheYear) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  std::string mon(3, ' ');
  VXMNTH("07", mon, errmes);
  EXPECT_EQ(mon, "JUL");
  VXMNTH("13", mon, errmes);
  EXPECT_EQ(mon, "???");
  EXPECT_EQ(errmes, pad_text("E-Unexpected MM", 70));
  errmes = pad_text("E-before", 70);
  VXMNTH(" 7", mon, errmes);
  EXPECT_EQ(mon, "???");
  EXPECT_EQ(errmes, pad_text("E-before", 70));

  int number = 99, ok = -1;
  VXCMN("DEC", number, ok, errmes);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(ok, 1);
  // Month names match in capitals only. On failure number is left alone, so the 12 seen here is
  // the one from the call before.
  VXCMN("dec", number, ok, errmes);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(ok, 0);

  struct Case {
    int month, day, year, want;
  };
  const Case cases[] = {{1, 1, 2001, 1},   {12, 31, 2001, 365}, {12, 31, 2000, 366},
                        {3, 1, 2000, 61},  {2, 29, 2000, 60},   {3, 1, 1900, 61}};
  for (const Case& c : cases) EXPECT_EQ(VXDNO(c.month, c.day, c.year), c.want);
  // Two-digit years change century at 90: 0 and 89 fall in the 2000s, 90 in the 1900s.
  EXPECT_EQ(VXYNO(89), 2089);
  EXPECT_EQ(VXYNO(90), 1990);
  EXPECT_EQ(VXYNO(0), 2000);
}

TEST(Dates, DateAndTimeTexts) {
  RunEnvForTest env;
  set_clock([] { return at(2001, 7, 30, 14, 5, 9); });
  std::string errmes = errmes70();
  std::string date(11, ' ');
  VXDATE(date, errmes);
  EXPECT_EQ(date, "30-JUL-2001");
  std::string time(8, ' ');
  VXTIME(time);
  EXPECT_EQ(time, "14:05:09");
  std::string wide(40, '.');
  VXTDC(wide, errmes);
  EXPECT_EQ(wide, "at 14:05:09 on 30-JUL-2001" + std::string(14, ' '));
  EXPECT_EQ(errmes, errmes70());

  // The full text takes 3 + 8 + 4 + 11 = 26 characters, so 20 are too few, and the refused call
  // leaves the dots in place.
  std::string narrow(20, '.');
  VXTDC(narrow, errmes);
  EXPECT_EQ(errmes, pad_text("E-TMDATE too short", 70));
  EXPECT_EQ(narrow, std::string(20, '.'));
  // Tolerant while an error is pending, and while the run is stopping.
  VXTDC(narrow, errmes);
  EXPECT_EQ(narrow, "at 14:05:09 on 30-JU");
  errmes = errmes70();
  VXSSTP(1);
  std::string other(20, '.');
  VXTDC(other, errmes);
  EXPECT_EQ(other, "at 14:05:09 on 30-JU");
  EXPECT_EQ(errmes, errmes70());

  set_clock([] { return LocalTime{}; });
  VXSSTP(0);
  VXDATE(date, errmes);
  VXTIME(time);
  EXPECT_EQ(date, "?\?-?\?\?-?\?\?\?");
  EXPECT_EQ(time, "??:??:??");

  // The clock reading is valid here but its month is not, so the whole date turns into question
  // marks and the error of the month lookup comes through.
  set_clock([] { return at(2001, 13, 1, 0, 0, 0); });
  VXDATE(date, errmes);
  EXPECT_EQ(date, "?\?-?\?\?-?\?\?\?");
  EXPECT_EQ(errmes, pad_text("E-Unexpected MM", 70));
}

TEST(Clock, SecondsSinceMidnightOfTheStartDay) {
  struct Case {
    const char* name;
    int start_day, start_year;
    LocalTime now;
    float want;
  };
  // Day 211 of 2001 is 30 July. One day later at 10:00 gives 86400 + 36000 = 122400 seconds. The
  // last two rows cross a new year after 366 and after 365 days, where a wrong year length would
  // be off by a full day.
  const Case cases[] = {
      {"start day", 211, 2001, at(2001, 7, 30, 0, 0, 30, 250), 30.25f},
      {"next day", 211, 2001, at(2001, 7, 31, 10, 0, 0), 122400.0f},
      {"across new year", 366, 2000, at(2001, 1, 1, 12, 0, 0), 129600.0f},
      {"into a leap year", 365, 2003, at(2004, 1, 1, 0, 0, 1), 86401.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunEnvForTest env;
    start_on(c.start_day, c.start_year);
    LocalTime now = c.now;
    set_clock([now] { return now; });
    std::string errmes = errmes70();
    float seconds = -1;
    VXCPU(seconds, errmes);
    EXPECT_EQ(seconds, c.want);
    EXPECT_EQ(errmes, errmes70());
  }
  // A start two years back and a start day and year of -1 are both refused as too long a gap, and
  // seconds keeps its -1.
  for (int start_year : {1999, -1}) {
    SCOPED_TRACE(start_year);
    RunEnvForTest env;
    start_on(start_year < 0 ? -1 : 100, start_year);
    set_clock([] { return at(2001, 7, 30, 0, 0, 0); });
    std::string errmes = errmes70();
    float seconds = -1;
    VXCPU(seconds, errmes);
    EXPECT_EQ(seconds, -1);
    EXPECT_EQ(errmes, pad_text("E-Gap too long", 70));
  }
}

TEST(Clock, SeedsTheGeneratorOnlyWhenAsked) {
  std::string errmes = errmes70();
  set_clock([] { return at(2001, 7, 30, 1, 2, 3, 4); });
  // A default-constructed std::mt19937 has a fixed seed, so this comparison shows that a second
  // argument of 0 does not seed the engine from the clock.
  std::mt19937 fresh;
  VXSRND(0, 0, errmes);
  EXPECT_EQ(random_engine()(), fresh());
  VXSRND(0, 1, errmes);
  unsigned first = random_engine()();
  VXSRND(0, 1, errmes);
  EXPECT_EQ(random_engine()(), first);  // same time of day, same seed
  EXPECT_EQ(errmes, errmes70());
  set_clock({});
}
