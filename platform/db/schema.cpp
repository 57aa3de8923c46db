/*
 * Column builders, lookups in a table description, the mapping between column types and the
 * declared SQL types stored in a file, identifier quoting and character-based text cutting.
 * declaredType and columnFromDeclared work as a pair: a type written by one reads back as the same
 * Column. Foreign SQL types map to the nearest type and unknown ones to Memo.
 */
#include "platform/db/schema.h"
#include "platform/text/strings.h"

#include <algorithm>

namespace db {

namespace {

Column make(std::string name, ColumnType t, int width = 0)
{
    return Column{std::move(name), t, width};
}

} // namespace

Column charCol(std::string name, int width)
{
    return make(std::move(name), ColumnType::Char, width);
}
Column intCol(std::string name)
{
    return make(std::move(name), ColumnType::Integer);
}
Column shortIntCol(std::string name)
{
    return make(std::move(name), ColumnType::ShortInt);
}
Column doubleCol(std::string name)
{
    return make(std::move(name), ColumnType::Double);
}
Column moneyCol(std::string name)
{
    return make(std::move(name), ColumnType::Money);
}
Column logicalCol(std::string name)
{
    return make(std::move(name), ColumnType::Logical);
}
Column dateCol(std::string name)
{
    return make(std::move(name), ColumnType::Date);
}
Column timeStampCol(std::string name)
{
    return make(std::move(name), ColumnType::TimeStamp);
}
Column memoCol(std::string name)
{
    return make(std::move(name), ColumnType::Memo);
}
Column blobCol(std::string name)
{
    return make(std::move(name), ColumnType::Blob);
}

// Linear scan in which the first column whose name matches without regard to case wins, so of two
// names differing only in case the earlier one is found.
int TableDef::columnIndex(std::string_view n) const
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (text::iequals(columns[i].name, n))
            return int(i);
    return -1;
}

const IndexDef *TableDef::index(std::string_view n) const
{
    for (const IndexDef &i : indexes)
        if (text::iequals(i.name, n))
            return &i;
    return nullptr;
}

// columnFromDeclared reads back only the first word; the second word, such as REAL in "MONEY
// REAL", gives the column REAL affinity, and SHORTINT gets INTEGER affinity from its INT
// substring.
std::string declaredType(const Column &c)
{
    switch (c.type) {
    case ColumnType::Char:
        return "CHAR(" + std::to_string(c.width) + ")";
    case ColumnType::Integer:
        return "INTEGER";
    case ColumnType::ShortInt:
        return "SHORTINT";
    case ColumnType::Double:
        return "DOUBLE";
    case ColumnType::Money:
        return "MONEY REAL";
    case ColumnType::Logical:
        return "LOGICAL INTEGER";
    case ColumnType::Date:
        return "DATE TEXT";
    case ColumnType::TimeStamp:
        return "TIMESTAMP TEXT";
    case ColumnType::Memo:
        return "MEMO TEXT";
    case ColumnType::Blob:
        return "BLOB";
    }
    // Reached only for a value outside the enumerators.
    return "BLOB";
}

Column columnFromDeclared(std::string name, std::string_view declared)
{
    // The first word, up to a blank or parenthesis, selects the type and the number after "("
    // gives the width: "varchar(10)" gives word VARCHAR and width 10, so Char(10), while "CHAR"
    // with no width becomes Memo.
    std::string d = text::toUpper(declared);
    std::string word = d.substr(0, d.find_first_of(" ("));
    int width = 0;
    if (auto open = d.find('('); open != std::string::npos)
        width = std::atoi(d.c_str() + open + 1);
    auto is = [&](std::initializer_list<const char *> names) {
        return std::any_of(names.begin(), names.end(), [&](const char *n) { return word == n; });
    };
    ColumnType t = ColumnType::Memo;
    if (is({"CHAR", "VARCHAR", "CHARACTER", "NCHAR", "NVARCHAR"}))
        t = width > 0 ? ColumnType::Char : ColumnType::Memo;
    else if (is({"INTEGER", "INT", "BIGINT", "AUTOINC"}))
        t = ColumnType::Integer;
    else if (is({"SHORTINT", "SMALLINT"}))
        t = ColumnType::ShortInt;
    else if (is({"DOUBLE", "REAL", "FLOAT", "NUMERIC"}))
        t = ColumnType::Double;
    else if (is({"MONEY", "CURDOUBLE"}))
        t = ColumnType::Money;
    else if (is({"LOGICAL", "BOOLEAN", "BOOL"}))
        t = ColumnType::Logical;
    else if (is({"DATE"}))
        t = ColumnType::Date;
    else if (is({"TIMESTAMP", "DATETIME"}))
        t = ColumnType::TimeStamp;
    else if (is({"BLOB", "BINARY", "IMAGE"}))
        t = ColumnType::Blob;
    // Only Char keeps its width; every other type stores 0, as declaredType expects.
    return Column{std::move(name), t, t == ColumnType::Char ? width : 0};
}

// Doubles embedded quotes, so a"b becomes "a""b".
std::string quoteName(std::string_view identifier)
{
    std::string s = "\"";
    for (char c : identifier) {
        if (c == '"')
            s += '"';
        s += c;
    }
    s += '"';
    return s;
}

std::string leftChars(std::string_view s, int count)
{
    if (count <= 0)
        return {};
    int chars = 0;
    std::size_t i = 0;
    // Stops at the first byte of character count+1, so the cut ends just before it: for "héllo"
    // and count 2, h and é are counted and the loop stops at the l, returning "hé".
    for (; i < s.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == count)
            break;
    }
    return std::string(s.substr(0, i));
}

std::string shortText(std::string_view s)
{
    return leftChars(s, kShortText);
}

// Cuts before trimming, so "ab  c" at width 3 becomes "ab " and then "ab".
std::string fitChar(std::string s, int width)
{
    if (width > 0)
        s = leftChars(s, width);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace db
