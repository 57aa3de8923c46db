/*
 * Tests the day-count date value, a double whose whole part counts days from 1899-12-30 and whose
 * fraction is the time of day. The tests cover its conversions to calendar dates, std::chrono and
 * UTC, and its month/day/year and pattern text. Known days pin the epoch and the weekday
 * numbering. A sweep over 401 years checks that every day round-trips, and tables cover parsing
 * and each pattern letter.
 */
#include "platform/text/dates.h"

#include <gtest/gtest.h>

namespace {

// Day 0 is 1899-12-30, so 1900-01-01 is day 2. Because 1900 has no 29 February, 1900-03-01 is 61.
// Invalid dates throw std::invalid_argument. dayOfWeek counts Sunday as 1, so Saturday is 7.
TEST(DayCount, KnownDayNumbers)
{
    EXPECT_EQ(text::encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(text::encodeDate(1899, 12, 29), -1);
    EXPECT_EQ(text::encodeDate(1900, 1, 1), 2);
    EXPECT_EQ(text::encodeDate(1900, 3, 1), 61); // 1900 is not a leap year
    EXPECT_EQ(text::encodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(text::encodeDate(2024, 2, 29), 45351);
    EXPECT_THROW(text::encodeDate(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(text::encodeDate(2024, 13, 1), std::invalid_argument);
    EXPECT_EQ(text::dayOfWeek(0), 7);                              // a Saturday
    EXPECT_EQ(text::dayOfWeek(text::encodeDate(2024, 3, 7)), 5);   // a Thursday
    EXPECT_EQ(text::dayOfWeek(text::encodeDate(1899, 12, 29)), 6); // a Friday
}

// A day-count value and std::chrono's calendar date name the same day, the time of day dropped.
TEST(DayCount, ChronoDatesOfKnownDays)
{
    using namespace std::chrono;
    // A negative value belongs to the day of its whole part, so -1.25 is 1899-12-29, not the 28th.
    // The range reaches 1-01-01 at -693593 and 9999-12-31 at 2958465.
    const std::pair<double, year_month_day> days[] = {
        {0, 1899y / December / 30},      {-1.25, 1899y / December / 29},
        {2, 1900y / January / 1},        {61, 1900y / March / 1},
        {36526.75, 2000y / January / 1}, {45351, 2024y / February / 29},
        {-693593, 1y / January / 1},     {2958465, 9999y / December / 31},
    };
    for (const auto &[value, date] : days) {
        SCOPED_TRACE(value);
        EXPECT_EQ(text::yearMonthDayOf(value), date);
        EXPECT_EQ(text::fromYearMonthDay(date), text::decodeDate(value));
        EXPECT_EQ(text::toYearMonthDay(text::decodeDate(value)), date);
    }
    // fromYearMonthDay copies an impossible chrono date such as 29 February 2023 field by field,
    // while toYearMonthDay reports it as not ok.
    EXPECT_FALSE(text::toYearMonthDay(text::Date{2023, 2, 29}).ok());
    EXPECT_EQ(text::fromYearMonthDay(2023y / February / 29), (text::Date{2023, 2, 29}));
    const std::pair<int, int> monthLengths[] = {{1900, 28}, {2000, 29}, {2023, 28}, {2024, 29}};
    for (const auto &[year, days] : monthLengths) {
        EXPECT_EQ(text::daysInMonth(year, 2), days) << year;
        EXPECT_EQ(text::isLeapYear(year), days == 29) << year;
    }
    EXPECT_EQ(text::daysInMonth(2024, 4), 30);
    // Month 13 has no length and gives 0.
    EXPECT_EQ(text::daysInMonth(2024, 13), 0);
}

// Every day from 1800 through 2200 must decode to a valid date, encode back to the same number,
// and be the day after the previous one, either in the same month or as the first of the next.
TEST(DayCount, EveryDayRoundTripsAndFollowsTheLastOne)
{
    text::Date previous = text::decodeDate(text::encodeDate(1799, 12, 31));
    for (int day = int(text::encodeDate(1800, 1, 1)); day <= int(text::encodeDate(2200, 12, 31));
         ++day) {
        const text::Date d = text::decodeDate(day);
        ASSERT_TRUE(text::isValidDate(d.year, d.month, d.day)) << day;
        ASSERT_EQ(text::encodeDate(d.year, d.month, d.day), day);
        const bool nextDay = d.day == previous.day + 1 && d.month == previous.month;
        const bool nextMonth =
            d.day == 1 && (d.month == previous.month + 1 || (d.month == 1 && previous.month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << day;
        previous = d;
    }
}

TEST(DayCount, TimeFractionBothSidesOfDayZero)
{
    const text::Time six{6, 0, 0, 0};
    EXPECT_DOUBLE_EQ(text::encodeDateTime({1899, 12, 29}, six), -1.25);
    EXPECT_DOUBLE_EQ(text::encodeDateTime({1900, 1, 1}, {18, 0, 0, 0}), 2.75);
    const double v = text::encodeDateTime({2024, 3, 7}, {14, 5, 9, 250});
    EXPECT_EQ(text::decodeDate(v), (text::Date{2024, 3, 7}));
    EXPECT_EQ(text::decodeTime(v), (text::Time{14, 5, 9, 250}));
    EXPECT_EQ(text::decodeDate(-1.25), (text::Date{1899, 12, 29}));
    EXPECT_EQ(text::decodeTime(-1.25), six);
    // A hair before midnight rounds to the next day, not to 24:00 of this one.
    const double almost = text::encodeDate(2024, 3, 7) + 0.9999999999;
    EXPECT_EQ(text::decodeDate(almost), (text::Date{2024, 3, 8}));
    EXPECT_EQ(text::decodeTime(almost), (text::Time{}));
    EXPECT_EQ(text::dateOf(v), text::encodeDate(2024, 3, 7));
    // Hour 24 is rejected rather than read as the next day's midnight.
    EXPECT_THROW(text::encodeDateTime({2024, 3, 7}, {24, 0, 0, 0}), std::invalid_argument);
}

// utcDateTime turns a UTC time point into the day count. With 1970-01-01 as day 25569, 18:00 on
// 1969-12-31 is 25568.75 and noon on 1970-01-02 is 25570.5.
TEST(DayCount, SystemClockInUtc)
{
    using namespace std::chrono;
    const struct
    {
        sys_time<milliseconds> when;
        double expected; // worked out: 1970-01-01 is day 25569
    } cases[] = {
        {sys_days(1970y / 1 / 1), 25569.0},
        {sys_days(1970y / 1 / 2) + 12h, 25570.5},
        {sys_days(1969y / 12 / 31) + 18h, 25568.75},
        {sys_days(2026y / 12 / 16) + 6h + 30min + 12s + 500ms,
         46372.0 + (6 * 3600 + 30 * 60 + 12.5) / 86400},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(text::utcDateTime(c.when), c.expected, 1e-9);
    // Formatting the last case gives back its UTC date and time to the second; the pattern drops
    // the 500 ms.
    EXPECT_EQ(text::formatDateTime("yyyymmdd-hhnnss", text::utcDateTime(cases[3].when)),
              "20261216-063012");
}

// formatMDY drops the time and pads month and day to two digits. parseMDY accepts one or two
// digits for month and day, a four-digit year and surrounding blanks. It returns no value for
// impossible dates, two-digit years, extra parts, signs, three-digit fields or empty text.
TEST(MonthDayYear, FormatAndParse)
{
    EXPECT_EQ(text::formatMDY(text::encodeDate(2024, 3, 7)), "03/07/2024");
    EXPECT_EQ(text::formatMDY(text::encodeDateTime({1999, 12, 31}, {23, 0, 0, 0})), "12/31/1999");
    const struct
    {
        const char *text;
        std::optional<double> expected;
    } rows[] = {
        {"03/07/2024", text::encodeDate(2024, 3, 7)},
        {"3/7/2024", text::encodeDate(2024, 3, 7)},
        {" 12/31/1999 ", text::encodeDate(1999, 12, 31)},
        {"02/29/2024", text::encodeDate(2024, 2, 29)},
        {"02/30/2024", {}},
        {"13/01/2024", {}},
        {"1/1/24", {}},
        {"a/b/cccc", {}},
        {"1/1/2024/1", {}},
        {"", {}},
        {"+1/1/2024", {}},
        {"001/1/2024", {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(text::parseMDY(row.text), row.expected) << '"' << row.text << '"';
}

// Double- and single-quoted text is copied as written, blanks included. "mm" after an hour means
// minutes. AM/PM switches to a 12-hour clock, so 00:30 reads 12:30 AM, and the letter case is kept
// as written. "zzz" gives three-digit milliseconds, and "d" and "m" alone are unpadded. "mmm" and
// "mmmm" give short and long month names; "ddd" and "dddd" do the same for weekdays.
TEST(FormatDateTime, PatternLetters)
{
    const double afternoon = text::encodeDateTime({2024, 3, 7}, {14, 5, 9, 42});
    const double midnight = text::encodeDateTime({2024, 3, 7}, {0, 30, 0, 0});
    const struct
    {
        const char *pattern;
        double value;
        const char *expected;
    } rows[] = {
        {"mm/dd/yyyy\" at \"hh:mm AM/PM", afternoon, "03/07/2024 at 02:05 PM"},
        {"mm/dd/yyyy\" at \"hh:mm AM/PM", midnight, "03/07/2024 at 12:30 AM"},
        {"mm/dd/yyyy \" at \" hh:mm", afternoon, "03/07/2024  at  14:05"}, // quoted blanks kept
        {"h:nn am/pm", afternoon, "2:05 pm"},
        {"hh:nn:ss.zzz", afternoon, "14:05:09.042"},
        {"yyyy", afternoon, "2024"},
        {"mm", afternoon, "03"},
        {"mmm", afternoon, "Mar"},
        {"mmmm d, yy", afternoon, "March 7, 24"},
        {"ddd dddd", afternoon, "Thu Thursday"},
        {"'m' m", afternoon, "m 3"},
        {"yyyymmdd", afternoon, "20240307"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(text::formatDateTime(row.pattern, row.value), row.expected) << row.pattern;
}

} // namespace
