/*
 * Converts stored values between integers, doubles, text and bytes, and orders them. Storage
 * alternative 1 holds an integer, 2 a double, 3 text, 4 bytes; alternative 0 reads as empty text,
 * 0 or false. Dates and timestamps travel as text in "YYYY-MM-DD" and "YYYY-MM-DD hh:mm:ss.mmm"
 * form, which the readers take apart at fixed offsets. compare orders by type rank first, then
 * within the rank; compareNoCase folds ASCII letters for text only.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace db {

namespace {

std::string_view trimmed(std::string_view s)
{
    // Only spaces and tabs are trimmed.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

double parseDouble(std::string_view s)
{
    s = trimmed(s);
    double d = 0;
    // std::from_chars rejects a leading '+', so it is stripped here. A failed parse leaves 0, and
    // a valid prefix counts: "12abc" reads 12.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

// Reads `count` digits at `pos`; -1 when they are not all digits.
int digits(std::string_view s, std::size_t pos, std::size_t count)
{
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

int typeRank(const Value::Storage &v)
{
    // Integers and doubles share rank 1 so that they compare as numbers.
    switch (v.index()) {
    case 0:
        return 0;
    case 1:
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 3;
    }
}

template <class T> int cmp(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

Value Value::date(std::chrono::year_month_day d)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(d.year()), unsigned(d.month()),
                  unsigned(d.day()));
    return Value(std::string(buf));
}

Value Value::timeStamp(std::chrono::sys_time<std::chrono::milliseconds> t)
{
    using namespace std::chrono;
    // floor rather than truncation keeps the time of day non-negative for instants before the
    // epoch.
    auto day = floor<days>(t);
    year_month_day ymd(day);
    hh_mm_ss<milliseconds> tod(t - day);
    char buf[32];
    // Always 23 characters for four-digit years, laid out exactly where asTimeStamp reads hours at
    // 11, minutes at 14, seconds at 17 and milliseconds at 20.
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d.%03d", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(tod.hours().count()),
                  int(tod.minutes().count()), int(tod.seconds().count()),
                  int(tod.subseconds().count()));
    return Value(std::string(buf));
}

std::string Value::asString() const
{
    switch (m_v.index()) {
    case 1:
        return std::to_string(std::get<1>(m_v));
    case 2: {
        char buf[32];
        // to_chars without a format gives the shortest text that reads back to the same double.
        auto r = std::to_chars(buf, buf + sizeof buf, std::get<2>(m_v));
        return std::string(buf, r.ptr);
    }
    case 3:
        return std::get<3>(m_v);
    case 4:
        return std::get<4>(m_v).bytes;
    default:
        return {};
    }
}

std::int64_t Value::asInt() const
{
    switch (m_v.index()) {
    case 1:
        return std::get<1>(m_v);
    case 2:
        // llround rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
        return std::int64_t(std::llround(std::get<2>(m_v)));
    case 3: {
        std::string_view s = trimmed(std::get<3>(m_v));
        std::int64_t i = 0;
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        // An exact integer is taken only when the whole text parses and fits; otherwise "12.5"
        // parses as a double and rounds to 13, and "abc" gives 0.
        auto r = std::from_chars(s.data(), s.data() + s.size(), i);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size())
            return i;
        return std::int64_t(std::llround(parseDouble(s)));
    }
    default:
        return 0;
    }
}

double Value::asDouble() const
{
    switch (m_v.index()) {
    case 1:
        return double(std::get<1>(m_v));
    case 2:
        return std::get<2>(m_v);
    case 3:
        return parseDouble(std::get<3>(m_v));
    default:
        return 0;
    }
}

bool Value::asBool() const
{
    switch (m_v.index()) {
    case 1:
        return std::get<1>(m_v) != 0;
    case 2:
        return std::get<2>(m_v) != 0;
    case 3: {
        // Trimmed and upper-cased ASCII only, so " yes " is true while "2" and "on" are false.
        std::string s(trimmed(std::get<3>(m_v)));
        for (char &c : s)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return s == "T" || s == "TRUE" || s == "Y" || s == "YES" || s == "1";
    }
    default:
        return false;
    }
}

std::chrono::year_month_day Value::asDate() const
{
    using namespace std::chrono;
    if (!isText())
        return {};
    const std::string &s = std::get<std::string>(m_v);
    int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
    // The digit checks run first and short-circuit, so the text has at least 10 characters before
    // s[4] and s[7] are read. Text after position 10 is ignored, which lets timestamp text read as
    // a date.
    if (y < 0 || m < 0 || d < 0 || s[4] != '-' || s[7] != '-')
        return {};
    year_month_day ymd{year(y), month(unsigned(m)), day(unsigned(d))};
    // An impossible day such as month 13 gives the default value, which is not ok().
    return ymd.ok() ? ymd : year_month_day{};
}

std::chrono::sys_time<std::chrono::milliseconds> Value::asTimeStamp() const
{
    using namespace std::chrono;
    year_month_day ymd = asDate();
    if (!ymd.ok())
        return {};
    sys_time<milliseconds> t = sys_days(ymd);
    const std::string &s = std::get<std::string>(m_v);
    // The separators at 13 and 16 are not checked. Unreadable time digits leave midnight, and
    // milliseconds count only with '.' at 19 and at least 23 characters.
    if (s.size() >= 19) {
        int h = digits(s, 11, 2), mi = digits(s, 14, 2), se = digits(s, 17, 2);
        if (h >= 0 && mi >= 0 && se >= 0)
            t += hours(h) + minutes(mi) + seconds(se);
        if (s.size() >= 23 && s[19] == '.') {
            int ms = digits(s, 20, 3);
            if (ms >= 0)
                t += milliseconds(ms);
        }
    }
    return t;
}

int compare(const Value &a, const Value &b)
{
    const auto &x = a.storage(), &y = b.storage();
    int ra = typeRank(x), rb = typeRank(y);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        // Two integers compare exactly; a mix goes through double.
        if (x.index() == 1 && y.index() == 1)
            return cmp(std::get<1>(x), std::get<1>(y));
        return cmp(a.asDouble(), b.asDouble());
    case 2:
        // Text compares byte by byte, case-sensitive.
        return std::get<3>(x).compare(std::get<3>(y)) < 0
                   ? -1
                   : (std::get<3>(x) == std::get<3>(y) ? 0 : 1);
    default:
        return cmp(std::get<4>(x).bytes, std::get<4>(y).bytes);
    }
}

int compareNoCase(const Value &a, const Value &b)
{
    if (!a.isText() || !b.isText())
        return compare(a, b);
    const std::string &x = std::get<std::string>(a.storage());
    const std::string &y = std::get<std::string>(b.storage());
    auto lower = [](char c) {
        // Folding to lower case moves letters past '_' and the other characters between 'Z' and
        // 'a': "_" sorts before "A" here but after it in compare.
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i)
        if (lower(x[i]) != lower(y[i]))
            return lower(x[i]) < lower(y[i]) ? -1 : 1;
    // On an equal prefix the shorter text comes first: "abc" before "ABCD".
    return cmp(x.size(), y.size());
}

} // namespace db
