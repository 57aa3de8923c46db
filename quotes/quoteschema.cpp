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

bool acceptsTrailing(db::TrailingColumns rule, const db::Column &column)
{
    if (column.type != db::ColumnType::Logical)
        return false;
    switch (rule) {
    case db::TrailingColumns::None:
        return false;
    case db::TrailingColumns::UserSettings:
        return isUserColumn(column.name);
    case db::TrailingColumns::AnyLogical:
        return true;
    }
    return false;
}

} // namespace

const db::TableDesc &quoteTable(std::string_view name)
{
    for (const db::TableDesc &table : quoteTables()) {
        if (text::iequals(table.name, name))
            return table;
    }
    throw std::out_of_range("No quote-store table \"" + std::string(name) + "\"");
}

int columnWidth(std::string_view table, std::string_view column)
{
    for (const db::ColumnDesc &c : quoteTable(table).columns) {
        if (text::iequals(c.name, column))
            return c.width;
    }
    throw std::out_of_range("No column \"" + std::string(column) + "\" in " + std::string(table));
}

std::vector<const db::TableDesc *> templateTables()
{
    std::vector<const db::TableDesc *> result;
    for (const db::TableDesc &table : quoteTables()) {
        if (table.inTemplates)
            result.push_back(&table);
    }
    return result;
}

db::TableDef toTableDef(const db::TableDesc &table, std::string_view fileName)
{
    db::TableDef def = table.definition();
    if (!fileName.empty())
        def.name = std::string(fileName);
    return def;
}

db::Key tableKey(const db::TableDesc &table)
{
    if (!table.encrypted)
        return db::Key();
    const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
    // The quote tables proper, the users and the version rows are always encrypted (the
    // updater encrypts them), so a plain file in their place is refused. The other encrypted
    // tables may still be plain in an older installation and open either way.
    static constexpr std::string_view kAlwaysEncrypted[] = {
        "Dealer",      "QuoteHeaders", "QuoteRooms",   "QuoteParts",  "QuoteMods",
        "QuoteAddOns", "QuoteShipTo",  "QuoteControl", "VersionInfo", "UserInfo"};
    const bool always = std::any_of(std::begin(kAlwaysEncrypted), std::end(kAlwaysEncrypted),
                                    [&](std::string_view name) { return name == table.name; });
    return always ? key.encryptedOnly() : key;
}

std::string layoutMismatch(const db::TableDesc &table, const db::TableDef &file, bool narrowerChar)
{
    size_t at = 0;
    for (const db::Column &column : file.columns) {
        // The file's next column must be the next described one, after any optional or extra
        // columns the file does not carry.
        size_t match = at;
        while (match < table.columns.size() &&
               !text::iequals(table.columns[match].name, column.name))
            ++match;
        if (match == table.columns.size()) {
            if (at == table.columns.size() && acceptsTrailing(table.trailing, column))
                continue;
            return "column " + column.name + " is not part of table " + std::string(table.name) +
                   " at this position";
        }
        for (size_t skipped = at; skipped < match; ++skipped) {
            if (table.columns[skipped].presence == db::Presence::Required)
                return "column " + std::string(table.columns[skipped].name) + " is missing";
        }
        const db::ColumnDesc &expected = table.columns[match];
        const bool widthFits =
            column.width == expected.width || (narrowerChar && column.width < expected.width);
        // The dealer's customer number was a ShortInt before it held six digits; such a store
        // still opens (the updater widens it).
        const bool olderCustomerNo = text::iequals(table.name, "Dealer") &&
                                     text::iequals(column.name, "CustomerNo") &&
                                     column.type == db::ColumnType::ShortInt;
        if ((column.type != expected.type && !olderCustomerNo) ||
            (expected.type == db::ColumnType::Char && !widthFits))
            return "column " + column.name + " is " + typeText(column.type, column.width) +
                   ", expected " + typeText(expected.type, expected.width);
        at = match + 1;
    }
    for (; at < table.columns.size(); ++at) {
        if (table.columns[at].presence == db::Presence::Required)
            return "column " + std::string(table.columns[at].name) + " is missing";
    }
    return {};
}

namespace {

// UserInfo whose Password column is narrower than a stored hash: the layout from before the
// passwords were hashed.
bool hasOlderPasswordColumn(const db::TableDesc &spec, const db::TableDef &file)
{
    if (!text::iequals(spec.name, "UserInfo"))
        return false;
    return std::any_of(file.columns.begin(), file.columns.end(), [](const db::Column &c) {
        return text::iequals(c.name, "Password") && c.type == db::ColumnType::Char &&
               c.width < kStoredPasswordWidth;
    });
}

// Gives an older file the indexes it lacks or holds in another form, written before they were
// added or changed (AcrossAllStyles' SECONDARY, the headers' case-insensitive searches); a
// file that has them is not written. Unique indexes are left to the updater's templates: rows
// that break one would make the whole store refuse to open.
void upgradeIndexes(const db::Table &table, const db::TableDesc &spec)
{
    std::vector<db::IndexDef> wanted;
    for (const db::IndexDef &index : toTableDef(spec).indexes) {
        if (!index.unique)
            wanted.push_back(index);
    }
    if (!wanted.empty())
        db::updateIndexes(table.directory(), table.tableName(), tableKey(spec), wanted);
}

} // namespace

void openQuoteTable(db::Table &table, const db::TableDesc &spec)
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

void createQuoteTable(const std::filesystem::path &dir, const db::TableDesc &table,
                      std::string_view fileName)
{
    db::createTable(dir, toTableDef(table, fileName), tableKey(table));
}

} // namespace quotes
