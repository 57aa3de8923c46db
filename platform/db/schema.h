#pragma once

// Table descriptions as data: columns in their fixed order with types and widths, and
// named indexes. The table layer creates files from them and reads them back from a file,
// so an opened table knows its own schema.

#include <string>
#include <string_view>
#include <vector>

namespace db {

enum class ColumnType {
    Char,
    Integer,
    ShortInt,
    Double,
    Money,
    Logical,
    Date,
    TimeStamp,
    Memo,
    Blob
};

struct Column
{
    std::string name;
    ColumnType type = ColumnType::Char;
    int width = 0; // characters for Char; 0 for the other types

    bool operator==(const Column &) const = default;
};

// Builders that read like a table's column list: db::charCol("ShipName", 30).
Column charCol(std::string name, int width);
Column intCol(std::string name);
Column shortIntCol(std::string name);
Column doubleCol(std::string name);
Column moneyCol(std::string name);
Column logicalCol(std::string name);
Column dateCol(std::string name);
Column timeStampCol(std::string name);
Column memoCol(std::string name);
Column blobCol(std::string name);

struct IndexDef
{
    std::string name; // as the file names it ("PRIMARY", "PartNameIndex"); matched without case
    std::vector<std::string> columns; // one or more key columns, ascending
    bool unique = false;
    // Every Char key column compares without regard to ASCII case (SQLite's NOCASE): seeks,
    // ranges and the order of the rows fold case, so "smi" finds "Smith" among "SMYTHE".
    bool caseInsensitive = false;

    bool operator==(const IndexDef &) const = default;
};

struct TableDef
{
    std::string name; // table name without ".ADT"
    std::vector<Column> columns;
    std::vector<IndexDef> indexes;

    // Index of the column named `name` (without regard to case), or -1.
    int columnIndex(std::string_view name) const;
    // The index named `name` (without regard to case), or nullptr.
    const IndexDef *index(std::string_view name) const;

    bool operator==(const TableDef &) const = default;
};

// The SQL column type stored in the file for a column ("CHAR(30)", "MONEY REAL", ...); its
// first word names the type, the rest gives SQLite the right affinity.
std::string declaredType(const Column &c);
// Parses a declared type back (also plain SQL types such as "integer" or "varchar(10)", which
// map to the nearest column type). Unknown types read as Memo.
Column columnFromDeclared(std::string name, std::string_view declared);

// The first `count` characters of UTF-8 text (all of it when shorter; "" for count <= 0).
// Lengths in the table layer are characters, never bytes, so a cut never splits a character.
std::string leftChars(std::string_view s, int count);

// The readers' short texts (names, codes, address lines) hold at most 255 characters; a
// longer value is cut to its first 255 with leftChars.
constexpr int kShortText = 255;
std::string shortText(std::string_view s);

// The Char(n) rule: UTF-8 text cut to `width` characters (no cut for width 0) and trailing
// blanks dropped, as every Char column stores it. Callers that compare with a stored value
// fit theirs the same way.
std::string fitChar(std::string s, int width);

// `"name"` with embedded quotes doubled: every identifier the layer puts into SQL goes
// through this, so "COE-U", "Default" or "2020UserCode" are safe as names.
std::string quoteName(std::string_view identifier);

} // namespace db
