/*
 * Turns table descriptions into what one file holds. A column name resolves to its description,
 * with an exact entry tried before a family. File names come from the table name, the version and
 * the fixed name. The two-argument definition checks a list of present columns, emits them in
 * description order and keeps only the indexes whose key columns are all present; the one-argument
 * form feeds it every named column that is not Extra.
 */
#include "platform/db/tabledesc.h"

#include <set>
#include <stdexcept>

namespace db {

bool ColumnDesc::covers(std::string_view column) const
{
    // isFamily guarantees a non-empty name ending in "*", so dropping one character below stays in
    // range.
    if (!isFamily())
        return column == name;
    const std::string_view prefix = name.substr(0, name.size() - 1);
    // The member must be longer than the prefix: "PriceCol-*" covers "PriceCol-X" but not
    // "PriceCol-" itself, and a lone "*" (empty prefix) covers any non-empty name.
    return column.size() > prefix.size() && column.starts_with(prefix);
}

Column ColumnDesc::column(std::string_view as) const
{
    return Column{std::string(as.empty() ? name : as), type, width};
}

std::vector<std::string> IndexDesc::keyColumns() const
{
    std::vector<std::string> keys;
    std::string_view rest = fields;
    // "QuoteNo;RoomId" gives two keys; a trailing ";" adds no empty key, but ";;" yields an empty
    // one between, and empty fields give no keys.
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        keys.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return keys;
}

IndexDef IndexDesc::definition() const
{
    return IndexDef{std::string(name), keyColumns(), unique, caseInsensitive};
}

std::string TableDesc::fileName(std::string_view version) const
{
    // A versioned table ignores fixedFileName; an empty version gives name + ".ADT".
    if (versioned)
        return std::string(name) + std::string(version) + ".ADT";
    if (!fixedFileName.empty())
        return std::string(fixedFileName);
    return std::string(name) + ".ADT";
}

std::string TableDesc::tableName(std::string_view version) const
{
    const std::string file = fileName(version);
    // Drops the last four characters, which is ".ADT" for both built names.
    return file.substr(0, file.size() - 4);
}

const ColumnDesc *TableDesc::column(std::string_view columnName) const
{
    // Exact entries are searched first so that a family, even a lone "*", never takes a name that
    // has its own entry.
    for (const auto &c : columns)
        if (!c.isFamily() && c.name == columnName)
            return &c;
    for (const auto &c : columns)
        if (c.isFamily() && c.covers(columnName))
            return &c;
    return nullptr;
}

TableDef TableDesc::definition(std::string_view version,
                               const std::vector<std::string> &present) const
{
    const auto fail = [&](const std::string &what, const std::string &column) {
        return std::invalid_argument(std::string(name) + ": column \"" + column + "\" " + what);
    };
    std::set<std::string> seen;
    for (const auto &column : present) {
        if (!this->column(column))
            throw fail("is not described", column);
        if (!seen.insert(column).second)
            throw fail("is given twice", column);
    }
    TableDef def;
    def.name = tableName(version);
    // The outer loop fixes description order; the inner loop puts a family's members in the order
    // given. Each present name resolves to one description, so it is emitted once.
    for (const auto &c : columns)
        for (const auto &column : present)
            if (this->column(column) == &c)
                def.columns.push_back(c.column(column));
    for (const auto &index : indexes) {
        IndexDef d = index.definition();
        bool complete = true;
        // Key names are matched exactly against the present names.
        for (const auto &key : d.columns)
            complete = complete && seen.count(key);
        if (complete)
            def.indexes.push_back(std::move(d));
        else if (index.name == "PRIMARY")
            throw fail("is missing, and the index PRIMARY needs it", d.columns.front());
    }
    return def;
}

TableDef TableDesc::definition(std::string_view version) const
{
    std::vector<std::string> names;
    for (const auto &c : columns)
        if (!c.isFamily() && c.presence != Presence::Extra)
            names.emplace_back(c.name);
    return definition(version, names);
}

std::vector<ColumnDesc> joinColumns(std::initializer_list<std::vector<ColumnDesc>> blocks)
{
    std::vector<ColumnDesc> all;
    for (const auto &b : blocks)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

} // namespace db
