// The date and time texts, month names, the day of the year, the clock
// reading of the run and the seeding of the random-number generator. The local clock is read through a seam
// that tests replace.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "run/state/local_time.h"

/// Reads the local clock (the real one, or the one a test installed).
LocalTime read_local_time();
/// Replaces the clock (tests); an empty function restores the real clock.
void set_clock(std::function<LocalTime()> clock);
/// The program's random-number generator, seeded by VXSRND.
std::mt19937& random_engine();

/// DATE = today's date DD-MON-YYYY (11 characters).
void VXDATE(std::string& date, std::string& errmes);
/// TIME = the time of day hh:mm:ss (8 characters); never fails.
void VXTIME(std::string& time);
/// TMDATE = "at hh:mm:ss on DD-MON-YYYY" (at least 26 characters).
void VXTDC(std::string& tmdate, std::string& errmes);
/// MON = the month abbreviation of the two-digit month number MM.
void VXMNTH(const std::string& mm, std::string& mon, std::string& errmes);
/// NUMBER = month number of abbreviation MON, OK = 1; OK = 0 when MON is unknown.
void VXCMN(const std::string& mon, int& number, int& ok, std::string& errmes);
/// The day of the year of a date (divisible-by-4 leap years).
int VXDNO(int month, int day, int year);
/// The four-digit year of a two-digit year (below 90: 20yy, else 19yy).
int VXYNO(int yy);
/// SECONDS = seconds since midnight of the day on which the run started.
void VXCPU(float& seconds, std::string& errmes);
/// Seeds the random-number generator from the time of day when FLAG is nonzero.
void VXSRND(int unit, int flag, std::string& errmes);
