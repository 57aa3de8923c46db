// The SQL functions that check rows inside a statement (database.h): check_row() stops a
// statement at a row refused, refused_values() tells whether a row's values fit their columns.
// Both run once per row of a copy, so they look at each value in place, converting nothing.

#include "platform/db/database.h"
#include "platform/db/sqlite.h"
#include "platform/text/dates.h"

#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace db {

namespace {

// What refused_values() checks a value against: a column's type and, for a Char, its width.
struct Kind
{
    char type = 0; // 'C' Char, 'M' Memo, 'I' Integer, 'S' ShortInt, 'L' Logical, 'N' number,
                   // 'D' Date
    int width = 0;
};

std::vector<Kind> parseKinds(const unsigned char *z, int n)
{
    std::vector<Kind> kinds;
    for (int i = 0; i < n;) {
        if (z[i] == ' ') {
            ++i;
            continue;
        }
        Kind kind{char(z[i++]), 0};
        while (i < n && z[i] >= '0' && z[i] <= '9')
            kind.width = kind.width * 10 + (z[i++] - '0');
        kinds.push_back(kind);
    }
    return kinds;
}

// The characters of z[0, n) before its first NUL, counted as SQLite's length() counts them.
int characters(const unsigned char *z, int n)
{
    int count = 0;
    for (int i = 0; i < n && z[i] != 0; ++count)
        if (z[i++] >= 0xc0)
            while (i < n && (z[i] & 0xc0) == 0x80)
                ++i;
    return count;
}

// True when z[0, n) holds more than blanks and tabs.
bool notBlank(const unsigned char *z, int n)
{
    for (int i = 0; i < n; ++i)
        if (z[i] != ' ' && z[i] != '\t')
            return true;
    return false;
}

int digits(const unsigned char *z, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        if (z[i] < '0' || z[i] > '9')
            return -1;
        value = value * 10 + (z[i] - '0');
    }
    return value;
}

// True for "yyyy-mm-dd" naming a day of the calendar (years 0000 to 9999): the texts that
// SQLite's date() gives back unchanged.
bool isDay(const unsigned char *z, int n)
{
    if (n != 10 || z[4] != '-' || z[7] != '-')
        return false;
    const int year = digits(z, 0, 4), month = digits(z, 5, 2), day = digits(z, 8, 2);
    return year >= 0 && day >= 1 && day <= text::daysInMonth(year, month);
}

bool refused(const Kind &kind, sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return false;
    const auto text = [&] { return sqlite3_value_text(value); };
    const auto bytes = [&] { return sqlite3_value_bytes(value); };
    const auto whole = [&](std::int64_t from, std::int64_t to) {
        if (type == SQLITE_INTEGER) {
            const std::int64_t i = sqlite3_value_int64(value);
            return i < from || i > to;
        }
        return type != SQLITE_TEXT || notBlank(text(), bytes());
    };
    switch (kind.type) {
    case 'C': {
        if (type == SQLITE_BLOB)
            return true;
        // A number counts as its text; blanks past the width are cut on write.
        const unsigned char *z = text();
        int n = bytes();
        if (characters(z, n) <= kind.width)
            return false;
        while (n > 0 && z[n - 1] == ' ')
            --n;
        return characters(z, n) > kind.width;
    }
    case 'M':
        return type == SQLITE_BLOB;
    case 'I':
        return whole(-2147483648LL, 2147483647LL);
    case 'S':
        return whole(-32768, 32767);
    case 'L':
        return whole(0, 1);
    case 'N':
        return type == SQLITE_BLOB || (type == SQLITE_TEXT && notBlank(text(), bytes()));
    case 'D':
        return type != SQLITE_TEXT || (!isDay(text(), bytes()) && notBlank(text(), bytes()));
    default:
        return false;
    }
}

void refusedValues(sqlite3_context *context, int count, sqlite3_value **args)
{
    // The kinds are parsed once per statement, kept with it as SQLite keeps a constant's data.
    const auto *kept = static_cast<const std::vector<Kind> *>(sqlite3_get_auxdata(context, 0));
    std::vector<Kind> parsed;
    if (!kept)
        parsed = parseKinds(sqlite3_value_text(args[0]), sqlite3_value_bytes(args[0]));
    const std::vector<Kind> &kinds = kept ? *kept : parsed;
    int result = 0;
    for (int i = 1; i < count && std::size_t(i) <= kinds.size() && !result; ++i)
        result = refused(kinds[std::size_t(i - 1)], args[i]);
    if (!kept)
        sqlite3_set_auxdata(context, 0, new std::vector<Kind>(std::move(parsed)),
                            [](void *p) { delete static_cast<std::vector<Kind> *>(p); });
    sqlite3_result_int(context, result);
}

void checkRow(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) != SQLITE_NULL && sqlite3_value_int64(args[0]) != 0)
        sqlite3_result_error(context, detail::kRowRefused.data(), int(detail::kRowRefused.size()));
    else
        sqlite3_result_int(context, 1);
}

} // namespace

std::string valueKind(ColumnType type, int width)
{
    switch (type) {
    case ColumnType::Char:
        return "C" + std::to_string(width);
    case ColumnType::Memo:
        return "M";
    case ColumnType::Integer:
        return "I";
    case ColumnType::ShortInt:
        return "S";
    case ColumnType::Logical:
        return "L";
    case ColumnType::Double:
    case ColumnType::Money:
        return "N";
    case ColumnType::Date:
        return "D";
    case ColumnType::TimeStamp:
    case ColumnType::Blob:
        break;
    }
    return {};
}

namespace detail {

void defineChecks(sqlite3 *db)
{
    sqlite3_create_function_v2(db, "check_row", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &checkRow, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "refused_values", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               nullptr, &refusedValues, nullptr, nullptr, nullptr);
}

} // namespace detail

} // namespace db
