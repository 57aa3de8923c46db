#pragma once

// Day-count dates: a date-time is a double whose whole part counts days from 1899-12-30 (day
// 0) and whose fraction is the time of day (0.5 = noon). Dates before day 0 follow the same
// rule as the tables and reports of the installation: the whole part is the (negative) day,
// the fraction's absolute value the time. Years 1..9999 of the proleptic Gregorian calendar.
//
// Formatting and parsing never use the user's locale: month names are English, "/" and ":"
// are literal.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace text {

using DateTime = double;

struct Date
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const Date &, const Date &) = default;
};

struct Time
{
    int hour = 0;        // 0..23
    int minute = 0;      // 0..59
    int second = 0;      // 0..59
    int millisecond = 0; // 0..999
    friend bool operator==(const Time &, const Time &) = default;
};

// The same calendar date in std::chrono's terms, and back. A date that is not valid gives a
// year_month_day that is not ok(), and such a one gives the Date of its fields.
std::chrono::year_month_day toYearMonthDay(const Date &date);
Date fromYearMonthDay(const std::chrono::year_month_day &date);

bool isValidDate(int year, int month, int day);
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The day number of a valid date (encodeDate(1899, 12, 30) == 0, encodeDate(2000, 1, 1) ==
// 36526). Raises std::invalid_argument for an invalid date.
DateTime encodeDate(int year, int month, int day);
// The date plus the time as a fraction of the day. Raises std::invalid_argument when a part is
// out of range.
DateTime encodeDateTime(const Date &date, const Time &time);
// The calendar date of the whole part (rounded to the nearest millisecond first, so a time of
// 23:59:59.9999 does not fall back a day).
Date decodeDate(DateTime value);
// decodeDate(value) in std::chrono's terms.
std::chrono::year_month_day yearMonthDayOf(DateTime value);
// The time of day, to the nearest millisecond.
Time decodeTime(DateTime value);
// The whole part only (midnight of the day).
DateTime dateOf(DateTime value);
// 1 = Sunday .. 7 = Saturday.
int dayOfWeek(DateTime value);

// The day-count date-time of a point of the system clock, in UTC (to the millisecond): names
// and stamps that must not move with the machine's time zone.
DateTime utcDateTime(std::chrono::system_clock::time_point when);

// "MM/dd/ccyy": two-digit month and day and four-digit year ("03/07/2024").
std::string formatMDY(DateTime value);
// Parses "M/d/yyyy" with one or two digits for month and day and four for the year
// ("3/7/2024", "03/07/2024"); surrounding blanks allowed. Empty on anything else or an
// invalid date.
std::optional<DateTime> parseMDY(std::string_view s);

// Formats with the date-time pattern letters the programs use:
//   d dd (day), ddd dddd (short and long weekday name), m mm (month, or minute right after
//   an h/hh), mmm mmmm (short and long month name), yy yyyy (year), h hh (hour), n nn
//   (minute), s ss (second), z zzz (millisecond), am/pm AM/PM (12-hour clock with the marker
//   in the case written), "..." and '...' literal text; anything else is copied.
// Example: formatDateTime("mm/dd/yyyy \" at \" hh:mm AM/PM", v) == "03/07/2024 at 02:05 PM".
std::string formatDateTime(std::string_view pattern, DateTime value);

} // namespace text
