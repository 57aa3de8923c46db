/*
 * Converts between the day-count DateTime double, the Date and Time structs, and std::chrono.
 * Encoding counts days through chrono's days since 1970 and shifts them by kEpochShift; decoding
 * first splits a value into a whole day and a time rounded to the millisecond, then converts back.
 * formatMDY and parseMDY handle a fixed month/day/year text, and formatDateTime walks a pattern
 * token by token.
 */
#include "platform/text/dates.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <cmath>
#include <stdexcept>

namespace text {

namespace {

constexpr long long kMsPerDay = 86'400'000;
// Days from 1970-01-01 to 1899-12-30.
constexpr long long kEpochShift = -25'569;

const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};
const char *const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d)
{
    return std::chrono::sys_days(toYearMonthDay(Date{y, m, d})).time_since_epoch().count();
}

Date civilFromDays(long long z)
{
    return fromYearMonthDay(std::chrono::sys_days(std::chrono::days(z)));
}

// The whole day and the milliseconds of the time of day, rounded to the millisecond.
std::pair<long long, long long> split(DateTime value)
{
    // trunc goes toward zero, so a negative value keeps its whole part as the day and the
    // fraction's absolute value as the time: -1.25 gives day -1 and 21600000 ms (06:00).
    long long day = static_cast<long long>(std::trunc(value));
    long long ms = std::llround(std::fabs(value - double(day)) * double(kMsPerDay));
    // Rounding can reach a whole day: 0.9999999999 gives 86400000 ms, so the day moves one further
    // from zero and the time wraps to 0.
    if (ms >= kMsPerDay) {
        day += value < 0 ? -1 : 1;
        ms -= kMsPerDay;
    }
    return {day, ms};
}

std::string twoDigits(int v)
{
    // 7 becomes "07"; values of two digits or more print as they are.
    return padLeft(formatInteger(v), 2, '0');
}

} // namespace

std::chrono::year_month_day toYearMonthDay(const Date &date)
{
    return std::chrono::year_month_day{std::chrono::year(date.year),
                                       std::chrono::month(unsigned(date.month)),
                                       std::chrono::day(unsigned(date.day))};
}

Date fromYearMonthDay(const std::chrono::year_month_day &date)
{
    return Date{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
}

bool isLeapYear(int year)
{
    return std::chrono::year(year).is_leap();
}

int daysInMonth(int year, int month)
{
    // Months outside 1..12 give 0, and isValidDate rejects them before it asks.
    if (month < 1 || month > 12)
        return 0;
    using namespace std::chrono;
    // year_month_day_last yields the month's last day, which is 29 for February of a leap year.
    return int(unsigned(year_month_day_last(std::chrono::year(year),
                                            month_day_last(std::chrono::month(unsigned(month))))
                            .day()));
}

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

DateTime encodeDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        throw std::invalid_argument("invalid date " + formatInteger(year) + "-" +
                                    formatInteger(month) + "-" + formatInteger(day));
    // 1899-12-30 is -25569 days from 1970 and 0 after the shift; 2000-01-01 is 10957 + 25569 =
    // 36526.
    return double(daysFromCivil(year, month, day) - kEpochShift);
}

DateTime encodeDateTime(const Date &date, const Time &time)
{
    // Each time part is range-checked here, before the date is checked by encodeDate.
    if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 ||
        time.second > 59 || time.millisecond < 0 || time.millisecond > 999)
        throw std::invalid_argument("invalid time");
    const double day = encodeDate(date.year, date.month, date.day);
    const double fraction =
        double(((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.millisecond) /
        double(kMsPerDay);
    // Before day 0 the fraction is subtracted so that its absolute value is the time, as split
    // reads it: day -1 at 06:00 is -1.25.
    return day < 0 ? day - fraction : day + fraction;
}

DateTime utcDateTime(std::chrono::system_clock::time_point when)
{
    using namespace std::chrono;
    // Flooring to milliseconds and then to days keeps ofDay between 0 and 86399999 for points
    // before 1970 as well.
    const auto ms = floor<milliseconds>(when);
    const auto day = floor<days>(ms);
    const long long ofDay = (ms - day).count();
    // ofDay of 3661001 ms is 01:01:01.001.
    return encodeDateTime(
        fromYearMonthDay(year_month_day(day)),
        {int(ofDay / 3600000), int(ofDay / 60000 % 60), int(ofDay / 1000 % 60), int(ofDay % 1000)});
}

Date decodeDate(DateTime value)
{
    // Adding kEpochShift back turns the day number into days since 1970: 0 becomes -25569, which
    // is 1899-12-30.
    return civilFromDays(split(value).first + kEpochShift);
}

std::chrono::year_month_day yearMonthDayOf(DateTime value)
{
    return toYearMonthDay(decodeDate(value));
}

Time decodeTime(DateTime value)
{
    // Milliseconds, seconds and minutes are peeled off in turn; the hour is what is left, at most
    // 23 since split keeps the time under a day.
    long long ms = split(value).second;
    Time t;
    t.millisecond = int(ms % 1000);
    ms /= 1000;
    t.second = int(ms % 60);
    ms /= 60;
    t.minute = int(ms % 60);
    t.hour = int(ms / 60);
    return t;
}

DateTime dateOf(DateTime value)
{
    return double(split(value).first);
}

int dayOfWeek(DateTime value)
{
    const long long day = split(value).first;
    // Day 0 is a Saturday: (0 + 13) % 7 + 1 = 7. day % 7 lies in -6..6, so adding 13 keeps the
    // operand positive for days before 0; day -1 gives 6, Friday.
    return int(((day % 7) + 13) % 7) + 1;
}

std::string formatMDY(DateTime value)
{
    const Date d = decodeDate(value);
    return twoDigits(d.month) + "/" + twoDigits(d.day) + "/" +
           padLeft(formatInteger(d.year), 4, '0');
}

std::optional<DateTime> parseMDY(std::string_view s)
{
    const std::string t = trim(s);
    const auto parts = text::split(t, '/');
    // The shape is checked first: three parts, month and day of one or two characters, year of
    // exactly four.
    if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 2 || parts[1].empty() ||
        parts[1].size() > 2 || parts[2].size() != 4)
        return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        // Only digits, at most four of them, reach parseInt32.
        if (parts[i].find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        values[i] = *parseInt32(parts[i]);
    }
    // Fields come in month, day, year order, while isValidDate and encodeDate take year, month,
    // day.
    if (!isValidDate(values[2], values[0], values[1]))
        return std::nullopt;
    return encodeDate(values[2], values[0], values[1]);
}

std::string formatDateTime(std::string_view pattern, DateTime value)
{
    const Date date = decodeDate(value);
    const Time time = decodeTime(value);
    const std::string lower = toLower(pattern);
    // The 12-hour clock is chosen once for the whole pattern, in any case, so an hour written
    // before the marker prints on the 12-hour clock too.
    const bool twelveHour =
        lower.find("am/pm") != std::string::npos || lower.find("a/p") != std::string::npos;
    std::string out;
    char lastToken = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Text up to the matching quote is copied as it stands; an unclosed quote runs to the end
        // of the pattern.
        if (c == '"' || c == '\'') {
            const auto close = pattern.find(c, i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        // The case of the marker's first letter decides the output: "AM/PM" prints "PM", "am/pm"
        // prints "pm".
        if (lower.compare(i, 5, "am/pm") == 0) {
            const bool upper = c == 'A';
            out += time.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (lower.compare(i, 3, "a/p") == 0) {
            const bool upper = c == 'A';
            out += time.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        // Lower-case letters become upper-case tokens; token ^ 32 is the other case of the same
        // letter, so a run like "Mm" counts as two.
        char token = char(c >= 'a' && c <= 'z' ? c - 32 : c);
        std::size_t count = 1;
        while (i + count < pattern.size() &&
               (pattern[i + count] == c || pattern[i + count] == char(token ^ 32)))
            ++count;
        const bool isLetter = token >= 'A' && token <= 'Z';
        // Only letters set lastToken, so in "hh:mm" the ':' between them leaves H in place and
        // "mm" prints minutes; "mmm" after an hour still prints the month name.
        if (token == 'M' && lastToken == 'H' && count <= 2)
            token = 'N';
        switch (token) {
        case 'D':
            if (count <= 2)
                out += count == 1 ? formatInteger(date.day) : twoDigits(date.day);
            else
                out += (count == 3 ? kShortDays : kLongDays)[dayOfWeek(value) - 1];
            break;
        case 'M':
            if (count <= 2)
                out += count == 1 ? formatInteger(date.month) : twoDigits(date.month);
            else
                out += (count == 3 ? kShortMonths : kLongMonths)[date.month - 1];
            break;
        case 'Y':
            // One or two y give the last two digits of the year; three or more give four digits.
            out +=
                count <= 2 ? twoDigits(date.year % 100) : padLeft(formatInteger(date.year), 4, '0');
            break;
        case 'H': {
            int h = time.hour;
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += count == 1 ? formatInteger(h) : twoDigits(h);
            break;
        }
        case 'N':
            out += count == 1 ? formatInteger(time.minute) : twoDigits(time.minute);
            break;
        case 'S':
            out += count == 1 ? formatInteger(time.second) : twoDigits(time.second);
            break;
        case 'Z':
            // One or two z print the milliseconds unpadded; three or more pad them to three
            // digits.
            out += count < 3 ? formatInteger(time.millisecond)
                             : padLeft(formatInteger(time.millisecond), 3, '0');
            break;
        default:
            // A run of any other character, letter or not, is copied whole.
            out.append(pattern.substr(i, count));
            break;
        }
        if (isLetter)
            lastToken = token;
        i += count;
    }
    return out;
}

} // namespace text
