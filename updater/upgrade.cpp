#include "updater/upgrade.h"

#include "catalog/catalog.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"
#include "updater/conversions.h"
#include "updater/layouts.h"
#include "updater/ostrelle.h"
#include "updater/quote.h"

#include <chrono>
#include <cstdio>

namespace updater {
namespace {

namespace fs = std::filesystem;

// "20261216-063012": names the folders that keep what an upgrade put aside.
std::string stamp()
{
    using namespace std::chrono;
    const auto now = floor<seconds>(os::env().now());
    const auto day = floor<days>(now);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> time(now - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()));
    return text;
}

// Moves every file of `from` into the new folder `to`.
void moveFiles(const fs::path &from, const fs::path &to)
{
    os::Env &env = os::env();
    if (!env.createFolder(to))
        throw RunStopped("The folder " + to.string() + " cannot be created.");
    for (const std::string &name : env.listFolder(from))
        env.renameFile(from / name, to / name);
}

// An earlier backup set is kept in a folder of its own, so that a second upgrade after one
// that stopped halfway never overwrites the only copy of the dealer's rows.
void keepEarlierSet()
{
    if (os::env().findNoCase(Run.backupDir, "RestoreAll.ADT"))
        moveFiles(Run.backupDir, Run.backupDir / ("Set-" + stamp()));
}

// The tables the templates replace: the ten of the backup set and the working list.
std::vector<std::string> replacedTables()
{
    std::vector<std::string> tables(TQuote::tableNames().begin(), TQuote::tableNames().end());
    tables.push_back("ImportList");
    return tables;
}

// Puts the staged tables in place of the live ones; each live file moves to `replaced`.
void swapIn(const fs::path &staging, const fs::path &replaced)
{
    os::Env &env = os::env();
    if (!env.createFolder(replaced))
        throw RunStopped("The folder " + replaced.string() + " cannot be created.");
    for (const std::string &table : replacedTables()) {
        const std::string file = table + ".ADT";
        const std::optional<fs::path> staged = env.findNoCase(staging, file);
        if (!staged)
            throw RunStopped("The staged table " + (staging / file).string() + " is missing.");
        const fs::path live = env.findNoCase(Run.dataDir, file).value_or(Run.dataDir / file);
        if (env.fileExists(live))
            env.renameFile(live, replaced / live.filename());
        env.renameFile(*staged, live);
    }
}

// Copies of an older UserInfo hold the passwords in the clear; once the hashed table is in
// place none is kept.
void removeClearPasswordCopies(const fs::path &replaced)
{
    os::Env &env = os::env();
    std::vector<fs::path> copies;
    for (const std::string &name : env.listFolder(Run.backupDir, "*%UserInfo.ADT"))
        copies.push_back(Run.backupDir / name);
    if (const auto live = env.findNoCase(replaced, "UserInfo.ADT"))
        copies.push_back(*live);
    for (const fs::path &copy : copies) {
        const std::string stem = copy.stem().string();
        if (holdsClearPasswords(db::readTableDef(copy.parent_path(), stem, TQuote::storeKey())))
            env.removeFile(copy);
    }
}

} // namespace

bool pOpenCatalogAndQuoteTables()
{
    Catalog->pSetVersionLevel("9999");
    const std::string &prefix = Run.args.editionCode;
    DMConnections->pSetConnectionsForLocal(prefix);
    Catalog->pSetCatalogTablesDBName(prefix + "Pricing");
    if (!Catalog->OpenAllTables(Run.args.priceVersion, true))
        return false;
    Catalog->pResetVeltoStylesRmParms();
    Quote->pUpdateAllEncryption();
    return Quote->OpenAllTables();
}

void pUpgradeQuoteDatabase()
{
    if (!DMQDCRoutines->fChkCreateDirectory(Run.backupDir.string()))
        throw RunStopped("Unable to create Backup directory.");
    if (!pOpenCatalogAndQuoteTables())
        throw RunStopped("The upgrade stopped before any change: the catalog or the quote "
                         "tables did not open.");
    pMergeNetworkSetting();
    keepEarlierSet();
    Quote->fExportAllQuoteFiles(Run.backupDir.string());
    Quote->CloseAllTables();
    Catalog->CloseAllTables();

    // The new tables are made whole in a folder of their own and only then put in place.
    os::Env &env = os::env();
    const fs::path staging = env.createUniqueSiblingFolder(Run.dataDir / "Upgrade");
    ScopeGuard removeStaging([&] {
        for (const std::string &name : env.listFolder(staging))
            env.removeFile(staging / name);
        env.removeFolder(staging);
    });
    for (const std::string &table : replacedTables())
        pCopyTemplateTable(table, staging);
    Quote->pSetDirectory(staging);
    Quote->pRestoreAllQuotes((Run.backupDir / "RestoreAll.ADT").string());
    pDeleteOrphanRows(staging);
    pConvertHeadersAndParts(staging);
    pSetNextQuoteNo(staging);
    pEnsureDefaultShipTo(staging);
    pConvertRoomParms(staging);
    Quote->CloseAllTables();
    const fs::path replaced = Run.backupDir / ("Replaced-" + stamp());
    swapIn(staging, replaced);
    removeClearPasswordCopies(replaced);
    Quote->pSetAllTableAlias(Run.quoteAlias);
    // The other template tables (the dealer's room names, client settings) stay as they are.
    pCopyTemplateTables(Run.dataDir);

    if (Run.dealerIdValid && Run.transmit == "Yes" && !Quote->fUserInfoExists(Run.dealerId))
        Quote->pCreateUserInfo(Run.dealerId, Run.computerName, Run.userName, true);
    if (Run.networkAtStart == "True")
        Quote->pEnableNetworkVersion();
    Quote->CloseAllTables();
}

} // namespace updater
