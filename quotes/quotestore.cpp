#include "quotes/quotestore.h"

#include "platform/db/table.h"
#include "platform/os/env.h"
#include "quotes/quoteschema.h"

namespace quotes {
namespace {

void makeFolder(const std::filesystem::path &dir)
{
    if (!os::env().folderExists(dir) && !os::env().createFolder(dir))
        throw os::OsError("The folder cannot be created", dir);
}

void openTable(db::Table &table, const std::filesystem::path &dir, std::string_view name)
{
    table.setDirectory(dir);
    table.setTableName(std::string(name));
    openQuoteTable(table, quoteTable(name));
}

// The counter's one row: the next quote number to hand out.
void addCounterRow(const std::filesystem::path &dir, int nextQuoteNo)
{
    db::Table control;
    openTable(control, dir, "QuoteControl");
    control.append();
    control.field("QuoteNo").set(nextQuoteNo);
    control.post();
}

} // namespace

std::filesystem::path templateFolder(const std::filesystem::path &storeDir)
{
    return storeDir / "FloppyFiles";
}

void createQuoteStore(const std::filesystem::path &storeDir, const QuoteStoreSeed &seed)
{
    makeFolder(storeDir);
    for (const db::TableDesc &table : quoteTables())
        createQuoteTable(storeDir, table);

    db::Table dealer;
    openTable(dealer, storeDir, "Dealer");
    dealer.append();
    dealer.field("LastQuoteNo").set(0);
    dealer.field("CustomerNo").set(seed.customerNo);
    dealer.field("CompanyName").set(seed.companyName);
    dealer.field("ActiveQMultpl").set(1.0);
    dealer.field("ActiveDMultpl").set(1.0);
    dealer.field("RoomParmHeight").set(30);
    dealer.field("SearchTextSize").set(11);
    dealer.post();

    addCounterRow(storeDir, seed.nextQuoteNo);

    db::Table versions;
    openTable(versions, storeDir, "VersionInfo");
    for (const auto &[category, value] : seed.versionRows) {
        versions.append();
        versions.field("VersionCategory").set(category);
        versions.field("VersionInfo").set(value);
        versions.post();
    }

    const std::filesystem::path templates = templateFolder(storeDir);
    makeFolder(templates);
    for (const db::TableDesc *table : templateTables())
        createQuoteTable(templates, *table);
    // A diskette store is made from the templates and numbers its own quotes from 1.
    addCounterRow(templates, 1);
}

} // namespace quotes
