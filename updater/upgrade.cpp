#include "updater/upgrade.h"

#include "catalog/catalog.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/ini.h"
#include "quotes/storelock.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"
#include "updater/checkpoints.h"
#include "updater/conversions.h"
#include "updater/layouts.h"
#include "updater/ostrelle.h"
#include "updater/quote.h"


namespace updater {
namespace {

namespace fs = std::filesystem;

// "20261216-063012", in UTC: names the folders that keep what an upgrade put aside, in the
// order they were made whatever the machine's time zone.
std::string stamp()
{
    return text::formatDateTime("yyyymmdd-hhnnss", text::utcDateTime(os::env().now()));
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

// Puts the staged tables in place of the live ones; each live file moves to `replaced`. A
// table whose staged file is gone was put in place already, so a swap that was cut off is
// completed by running it again.
void swapIn(const fs::path &staging, const fs::path &replaced)
{
    os::Env &env = os::env();
    if (!env.folderExists(replaced) && !env.createFolder(replaced))
        throw RunStopped("The folder " + replaced.string() + " cannot be created.");
    for (const std::string &table : replacedTables()) {
        const std::string file = table + ".ADT";
        const std::optional<fs::path> staged = env.findNoCase(staging, file);
        if (!staged)
            continue;
        const fs::path live = env.findNoCase(Run.dataDir, file).value_or(Run.dataDir / file);
        if (env.fileExists(live))
            env.renameFile(live, replaced / live.filename());
        env.renameFile(*staged, live);
        checkpoint("swapping");
    }
}

void removeFolder(const fs::path &dir)
{
    os::Env &env = os::env();
    for (const std::string &name : env.listFolder(dir))
        env.removeFile(dir / name);
    env.removeFolder(dir);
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

fs::path journalPath()
{
    return Run.dataDir / quotes::kUpgradeJournalFile;
}

// The store's lock, exclusively: no Pricing has the store open while it is held, and none
// opens it until it is let go.
std::unique_ptr<os::FileLock> lockStore()
{
    std::unique_ptr<os::FileLock> lock = quotes::lockStore(Run.dataDir, os::LockMode::Exclusive);
    if (!lock)
        throw RunStopped("The quote tables are open in Pricing. Close Pricing on every "
                         "workstation and run the update again; nothing was changed.");
    return lock;
}

// The journal of a swap: the staging folder (in the data directory), the folder the live
// tables move to (in "Backup") and the marker of the upgrade, each a plain name.
struct Journal
{
    std::string staging, replaced, marker;
};

void writeJournal(const Journal &j)
{
    os::env().writeFileAtomic(journalPath(), "staging=" + j.staging + "\nreplaced=" + j.replaced +
                                                 "\nmarker=" + j.marker + "\n");
}

// Finishes the swap: clear-text copies go, the staging folder goes, the marker is written by
// rename and the journal removed last.
void finishSwap(const Journal &j)
{
    os::Env &env = os::env();
    const fs::path staging = Run.dataDir / j.staging;
    swapIn(staging, Run.backupDir / j.replaced);
    checkpoint("swapped");
    removeClearPasswordCopies(Run.backupDir / j.replaced);
    removeFolder(staging);
    if (!env.fileExists(Run.dataDir / j.marker))
        pWriteMarker(Run.dataDir / j.marker);
    env.removeFile(journalPath());
}

} // namespace

void pCompleteInterruptedUpgrade()
{
    os::Env &env = os::env();
    const std::vector<std::string> staged = env.listFolder(Run.dataDir, "Upgrade.*.tmp", true);
    if (!env.fileExists(journalPath()) && staged.empty())
        return;
    const std::unique_ptr<os::FileLock> lock = lockStore();
    std::string journaled;
    if (const std::optional<std::string> text = env.readFile(journalPath())) {
        const text::IniFile ini = text::IniFile::fromText("[Journal]\n" + *text);
        const Journal j{ini.readString("Journal", "staging", ""),
                        ini.readString("Journal", "replaced", ""),
                        ini.readString("Journal", "marker", "")};
        for (const std::string *name : {&j.staging, &j.replaced, &j.marker})
            if (name->empty() || fs::path(*name).has_parent_path() || *name == "." || *name == "..")
                throw RunStopped("The upgrade journal " + journalPath().string() +
                                 " cannot be read; the quote tables are left as they are.");
        finishSwap(j);
        journaled = j.staging;
    }
    // A staging folder that no journal names is from an upgrade cut off before its swap: the
    // live tables are whole, the staged ones are not needed.
    for (const std::string &name : staged)
        if (env.folderExists(Run.dataDir / name) && name != journaled)
            removeFolder(Run.dataDir / name);
}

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
    // Held until the upgraded tables are in place.
    const std::unique_ptr<os::FileLock> lock = lockStore();
    if (!DMQDCRoutines->fChkCreateDirectory(Run.backupDir.string()))
        throw RunStopped("Unable to create Backup directory.");
    if (!pOpenCatalogAndQuoteTables())
        throw RunStopped("The upgrade stopped before any change: the catalog or the quote "
                         "tables did not open.");
    checkpoint("rekeyed");
    const RoomParmNumbers roomParms = roomParmNumbers(*Catalog);
    pMergeNetworkSetting();
    keepEarlierSet();
    Quote->fExportAllQuoteFiles(Run.backupDir.string());
    checkpoint("backed-up");
    Quote->CloseAllTables();
    Catalog->CloseAllTables();

    // The new tables are made whole in a folder of their own and only then put in place.
    os::Env &env = os::env();
    const fs::path staging = env.createUniqueSiblingFolder(Run.dataDir / "Upgrade");
    ScopeGuard removeStaging([&] {
        if (env.folderExists(staging))
            removeFolder(staging);
    });
    for (const std::string &table : replacedTables())
        pCopyTemplateTable(table, staging);
    Quote->pSetDirectory(staging);
    Quote->pDeleteAllQuotes();
    Quote->pRestoreAllQuotes((Run.backupDir / "RestoreAll.ADT").string());
    pDeleteOrphanRows(staging);
    pConvertHeadersAndParts(staging);
    pSetNextQuoteNo(staging);
    pEnsureDefaultShipTo(staging);
    pConvertRoomParms(staging, roomParms);
    Quote->CloseAllTables();
    checkpoint("staged");

    // From the journal on, a run cut off is completed by the next one.
    const Journal journal{staging.filename().string(), "Replaced-" + stamp(),
                          markerPath().filename().string()};
    writeJournal(journal);
    checkpoint("journal");
    finishSwap(journal);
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
