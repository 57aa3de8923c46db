#pragma once

// A single field value as the table layer stores and returns it, with the conversions the
// business code reads through (asString, asInt, ...). NULL reads as "", 0 and false.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace db {

// Raw bytes of a Blob column; a distinct type so that text and bytes never mix.
struct Blob
{
    std::string bytes;
    bool operator==(const Blob &) const = default;
};

class Value
{
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string, Blob>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_v(std::int64_t(b ? 1 : 0)) {}
    Value(int i) : m_v(std::int64_t(i)) {}
    Value(long i) : m_v(std::int64_t(i)) {}
    Value(long long i) : m_v(std::int64_t(i)) {}
    Value(unsigned i) : m_v(std::int64_t(i)) {}
    Value(double d) : m_v(d) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(std::string_view s) : m_v(std::string(s)) {}
    Value(const char *s) : m_v(std::string(s)) {}
    Value(Blob b) : m_v(std::move(b)) {}

    // Date and time-stamp values travel as ISO text ("2024-05-31", "2024-05-31 13:45:00.250").
    static Value date(std::chrono::year_month_day d);
    static Value timeStamp(std::chrono::sys_time<std::chrono::milliseconds> t);

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(m_v); }
    bool isDouble() const { return std::holds_alternative<double>(m_v); }
    bool isText() const { return std::holds_alternative<std::string>(m_v); }
    bool isBlob() const { return std::holds_alternative<Blob>(m_v); }

    // Conversions never raise: NULL gives ""/0/false; text that is not a number gives 0;
    // numbers print in the C locale (integers without decimals, doubles shortest round-trip).
    std::string asString() const;
    std::int64_t asInt() const; // a double is rounded half away from zero
    double asDouble() const;
    bool asBool() const; // non-zero numbers; text "T", "TRUE", "Y", "YES", "1" (any case)
    // Invalid or NULL dates give a default-constructed (not ok()) year_month_day / epoch.
    std::chrono::year_month_day asDate() const;
    std::chrono::sys_time<std::chrono::milliseconds> asTimeStamp() const;

    const Storage &storage() const { return m_v; }
    bool operator==(const Value &) const = default;

private:
    Storage m_v;
};

// Orders two values as SQLite does for BINARY columns: NULL < numbers (compared as numbers)
// < text (bytewise) < blob (bytewise). Returns <0, 0 or >0.
int compare(const Value &a, const Value &b);
// compare() with ASCII letters of texts folded to lower case first, as SQLite's NOCASE
// collation orders them (so "_" sorts before "a", as it does in the file's index).
int compareNoCase(const Value &a, const Value &b);

} // namespace db
