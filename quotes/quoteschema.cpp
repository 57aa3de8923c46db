// Turning the table descriptions into files, and checking files against them.

#include "quotes/quoteschema.h"

#include "platform/db/files.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "quotes/quoteerrors.h"
#include "quotes/userid.h"
#include "quotes/userpassword.h"

#include <algorithm>
#include <stdexcept>

namespace quotes {
namespace {

std::string typeText(db::ColumnType type, int width)
{
    return db::declaredType(db::Column{"", type, width});
}

bool acceptsTrailing(TrailingColumns rule, const db::Column &column)
{
    if (column.type != db::ColumnType::Logical)
        return false;
    switch (rule) {
    case TrailingColumns::None:
        return false;
    case TrailingColumns::UserSettings:
        return isUserColumn(column.name);
    case TrailingColumns::AnyLogical:
        return true;
    }
    return false;
}

} // namespace

const TableSpec &quoteTable(std::string_view name)
{
    for (const TableSpec &table : quoteTables()) {
        if (text::iequals(table.name, name))
            return table;
    }
    throw std::out_of_range("No quote-store table \"" + std::string(name) + "\"");
}

int columnWidth(std::string_view table, std::string_view column)
{
    for (const ColumnSpec &spec : quoteTable(table).columns) {
        if (text::iequals(spec.name, column))
            return spec.width;
    }
    throw std::out_of_range("No column \"" + std::string(column) + "\" in " + std::string(table));
}

std::vector<const TableSpec *> templateTables()
{
    std::vector<const TableSpec *> result;
    for (const TableSpec &table : quoteTables()) {
        const std::string_view n = table.name;
        if (n.starts_with("Quote") || n == "Dealer" || n == "ImportList" || n == "UserInfo" ||
            n == "ClientSettings" || n == "VersionInfo")
            result.push_back(&table);
    }
    return result;
}

db::TableDef toTableDef(const TableSpec &table, std::string_view fileName)
{
    db::TableDef def;
    def.name = std::string(fileName.empty() ? table.name : fileName);
    for (const ColumnSpec &c : table.columns) {
        if (c.presence != Presence::Extra)
            def.columns.push_back(db::Column{std::string(c.name), c.type, c.width});
    }
    for (const IndexSpec &i : table.indexes) {
        db::IndexDef index;
        index.name = std::string(i.name);
        index.columns = text::split(i.fields, ';');
        index.unique = i.unique;
        index.caseInsensitive = i.caseInsensitive;
        def.indexes.push_back(std::move(index));
    }
    return def;
}

db::Key tableKey(const TableSpec &table)
{
    return table.encrypted ? db::Key::fromPassword(os::Settings::get(os::kTablePassword))
                           : db::Key();
}

std::string layoutMismatch(const TableSpec &table, const db::TableDef &file)
{
    size_t spec = 0;
    for (const db::Column &column : file.columns) {
        // The file's next column must be the next described one, after any optional or extra
        // columns the file does not carry.
        size_t match = spec;
        while (match < table.columns.size() &&
               !text::iequals(table.columns[match].name, column.name))
            ++match;
        if (match == table.columns.size()) {
            if (spec == table.columns.size() && acceptsTrailing(table.trailing, column))
                continue;
            return "column " + column.name + " is not part of table " + std::string(table.name) +
                   " at this position";
        }
        for (size_t skipped = spec; skipped < match; ++skipped) {
            if (table.columns[skipped].presence == Presence::Required)
                return "column " + std::string(table.columns[skipped].name) + " is missing";
        }
        const ColumnSpec &expected = table.columns[match];
        if (column.type != expected.type ||
            (expected.type == db::ColumnType::Char && column.width != expected.width))
            return "column " + column.name + " is " + typeText(column.type, column.width) +
                   ", expected " + typeText(expected.type, expected.width);
        spec = match + 1;
    }
    for (; spec < table.columns.size(); ++spec) {
        if (table.columns[spec].presence == Presence::Required)
            return "column " + std::string(table.columns[spec].name) + " is missing";
    }
    return {};
}

namespace {

// UserInfo whose Password column is narrower than a stored hash: the layout from before the
// passwords were hashed.
bool hasOlderPasswordColumn(const TableSpec &spec, const db::TableDef &file)
{
    if (!text::iequals(spec.name, "UserInfo"))
        return false;
    return std::any_of(file.columns.begin(), file.columns.end(), [](const db::Column &c) {
        return text::iequals(c.name, "Password") && c.type == db::ColumnType::Char &&
               c.width < kStoredPasswordWidth;
    });
}

// Gives an older file the case-insensitive indexes it lacks; a file that has them is not
// written.
void upgradeIndexes(const db::Table &table, const TableSpec &spec)
{
    std::vector<db::IndexDef> folded;
    for (const db::IndexDef &index : toTableDef(spec).indexes) {
        if (index.caseInsensitive)
            folded.push_back(index);
    }
    if (!folded.empty())
        db::updateIndexes(table.directory(), table.tableName(), tableKey(spec), folded);
}

} // namespace

void openQuoteTable(db::Table &table, const TableSpec &spec)
{
    const std::string name(spec.name);
    table.setKey(tableKey(spec));
    try {
        upgradeIndexes(table, spec);
        table.open();
    } catch (const db::Error &e) {
        throw QuoteTableError(name, e);
    }
    const std::string mismatch = layoutMismatch(spec, table.definition());
    if (mismatch.empty())
        return;
    const bool olderUsers = hasOlderPasswordColumn(spec, table.definition());
    table.close();
    const auto file = db::findTableFile(table.directory(), table.tableName());
    const db::Error refused("The table's columns do not match its layout (" + mismatch + ")",
                            file ? file->string() : table.tableName());
    if (olderUsers)
        throw UserTableOutdated(refused.what());
    throw QuoteTableError(name, refused);
}

void createQuoteTable(const std::filesystem::path &dir, const TableSpec &table,
                      std::string_view fileName)
{
    db::createTable(dir, toTableDef(table, fileName), tableKey(table));
}

} // namespace quotes
