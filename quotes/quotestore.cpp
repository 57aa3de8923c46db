/*
 * Builds a new quote store on disk and writes its version rows. createQuoteStore makes the
 * directory and creates each table that quoteTables() lists. It then adds the single Dealer row,
 * the QuoteControl counter row and the seed's VersionInfo rows. Last, it fills the "FloppyFiles"
 * template folder with templateTables() and a counter that starts at 1. The version-row functions
 * each open one db::Transaction over VersionInfo and cut category and value to the widths the
 * schema reports. writeVersionRow and deleteVersionRow are the single-row forms, and
 * writeVersionRow goes through writeVersionRows.
 */
#include "quotes/quotestore.h"

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/os/env.h"
#include "quotes/quoteschema.h"

namespace quotes {
namespace {

// An existing folder is accepted as it is. os::OsError is raised only when the folder is missing
// and createFolder fails.
void makeFolder(const std::filesystem::path &dir)
{
    if (!os::env().folderExists(dir) && !os::env().createFolder(dir))
        throw os::OsError("The folder cannot be created", dir);
}

// Directory and table name must be set before openQuoteTable, which opens the table with the
// description that quoteTable(name) returns for the same name.
void openTable(db::Table &table, const std::filesystem::path &dir, std::string_view name)
{
    table.setDirectory(dir);
    table.setTableName(std::string(name));
    openQuoteTable(table, quoteTable(name));
}

// The counter's one row: the next quote number to hand out.
void addCounterRow(const std::filesystem::path &dir, int nextQuoteNo)
{
    // A local dataset is used for the single append, so it is closed when the function returns.
    db::Table control;
    openTable(control, dir, "QuoteControl");
    control.append();
    control.field("QuoteNo").set(nextQuoteNo);
    control.post();
}

} // namespace

// Only builds the path: nothing on disk is checked or created here, which createQuoteStore does
// through makeFolder.
std::filesystem::path templateFolder(const std::filesystem::path &storeDir)
{
    return storeDir / "FloppyFiles";
}

void createQuoteStore(const std::filesystem::path &storeDir, const QuoteStoreSeed &seed)
{
    // The folder must exist before the tables are created, because createQuoteTable writes each
    // table file into it.
    makeFolder(storeDir);
    // Tables are created in the order quoteTables() lists them, so Dealer exists before the row
    // below is appended.
    for (const db::TableDesc &table : quoteTables())
        createQuoteTable(storeDir, table);

    // Exactly one Dealer row is written. LastQuoteNo starts at 0, and the seed supplies the
    // customer number and company name.
    db::Table dealer;
    openTable(dealer, storeDir, "Dealer");
    dealer.append();
    dealer.field("LastQuoteNo").set(0);
    dealer.field("CustomerNo").set(seed.customerNo);
    dealer.field("CompanyName").set(seed.companyName);
    dealer.field("ActiveQMultpl").set(1.0);
    dealer.field("ActiveDMultpl").set(1.0);
    // RoomParmHeight and SearchTextSize are Optional in the dealer description, yet a new store
    // always gets them with 30 and 11.
    dealer.field("RoomParmHeight").set(30);
    dealer.field("SearchTextSize").set(11);
    dealer.post();

    // With the default seed the counter's row holds 1.
    addCounterRow(storeDir, seed.nextQuoteNo);

    db::Table versions;
    openTable(versions, storeDir, "VersionInfo");
    // Each pair becomes its own row, appended and posted in seed order. An empty versionRows
    // leaves VersionInfo with no rows.
    for (const auto &[category, value] : seed.versionRows) {
        versions.append();
        versions.field("VersionCategory").set(category);
        versions.field("VersionInfo").set(value);
        versions.post();
    }

    // The template folder gets only the tables from templateTables(), not the whole store list.
    const std::filesystem::path templates = templateFolder(storeDir);
    makeFolder(templates);
    for (const db::TableDesc *table : templateTables())
        createQuoteTable(templates, *table);
    // A diskette store is made from the templates and numbers its own quotes from 1.
    addCounterRow(templates, 1);
}

// True when writeVersionRows counted the single pair, meaning an UPDATE matched a row or, when add
// is set, an INSERT added one.
bool writeVersionRow(const std::filesystem::path &dir, const db::Key &key,
                     const std::string &category, const std::string &value, bool add)
{
    return writeVersionRows(dir, key, {{category, value}}, add) > 0;
}

void deleteVersionRow(const std::filesystem::path &dir, const db::Key &key,
                      const std::string &category)
{
    // Function-local static: the width is looked up once, on the first call, and reused
    // afterwards.
    static const int categoryWidth = columnWidth("VersionInfo", "VersionCategory");
    db::Transaction tx(dir, key, {"VersionInfo"});
    // The category is cut the same way writeVersionRows cuts it, so a name that was cut when it
    // was written still finds its row. For example, a 25-character category is compared as its
    // first 20 characters.
    tx.database().exec("DELETE FROM VersionInfo WHERE VersionCategory = ?",
                       {db::fitChar(category, categoryWidth)});
    tx.commit();
}

// For each pair an UPDATE is tried first. The INSERT runs only when the UPDATE changed no row and
// add is set. Example: rows {A, B} where only A exists and add is false gives 1.
int writeVersionRows(const std::filesystem::path &dir, const db::Key &key,
                     const std::vector<std::pair<std::string, std::string>> &rows, bool add)
{
    static const int categoryWidth = columnWidth("VersionInfo", "VersionCategory");
    static const int valueWidth = columnWidth("VersionInfo", "VersionInfo");
    db::Transaction tx(dir, key, {"VersionInfo"});
    db::Database &sql = tx.database();
    int written = 0;
    for (const auto &[category, value] : rows) {
        const std::string name = db::fitChar(category, categoryWidth);
        const std::string fitted = db::fitChar(value, valueWidth);
        // An empty value, or one that is empty after cutting, is stored as a default db::Value,
        // which is NULL, rather than as "".
        const db::Value stored = fitted.empty() ? db::Value() : db::Value(fitted);
        if (sql.exec("UPDATE VersionInfo SET VersionInfo = ? WHERE VersionCategory = ?",
                     {stored, name}) > 0 ||
            (add && sql.exec("INSERT INTO VersionInfo (VersionCategory, VersionInfo) VALUES (?, ?)",
                             {name, stored}) > 0))
            ++written;
    }
    // Committed once, after every row. An exception from any exec leaves the loop before this
    // line, so no commit happens.
    tx.commit();
    return written;
}

} // namespace quotes
