#include "updater/upgrade.h"

#include "catalog/catalog.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/ini.h"
#include "quotes/storelock.h"
#include "quotes/transferset.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"
#include "updater/checkpoints.h"
#include "updater/conversions.h"
#include "updater/layouts.h"
#include "updater/ostrelle.h"
#include "updater/quote.h"

#include <algorithm>

namespace updater {
namespace {

namespace fs = std::filesystem;

// "20261216-063012", in UTC: names the folders that keep what an upgrade put aside, in the
// order they were made whatever the machine's time zone.
std::string stamp()
{
    return text::formatDateTime("yyyymmdd-hhnnss", text::utcDateTime(os::env().now()));
}

// `name`, or when "Backup" has a folder of that name (an upgrade in the same second),
// `name` followed by "-2", "-3", ...
std::string unusedFolderName(const std::string &name)
{
    std::string unused = name;
    for (int n = 2; os::env().folderExists(Run.backupDir / unused); ++n)
        unused = name + "-" + std::to_string(n);
    return unused;
}

// Moves every file of `from` into the folder `to`, made when missing.
void moveFiles(const fs::path &from, const fs::path &to)
{
    os::Env &env = os::env();
    if (!env.folderExists(to) && !env.createFolder(to))
        throw RunStopped("The folder " + to.string() + " cannot be created.");
    for (const std::string &name : env.listFolder(from))
        env.renameFile(from / name, to / name);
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

// Removes a folder with everything in it.
void removeTree(const fs::path &dir)
{
    os::Env &env = os::env();
    for (const std::string &name : env.listFolder(dir, "*", true)) {
        if (env.folderExists(dir / name))
            removeTree(dir / name);
        else
            env.removeFile(dir / name);
    }
    env.removeFolder(dir);
}

// Puts the backup set of the upgrade (in `pending`) in the place of the earlier one, which
// moves to `kept`. The earlier set moves only while every file of the new one is still
// pending, and the new list moves last, so a move that was cut off is completed by running
// it again.
void moveSetIn(const fs::path &pending, const fs::path &kept)
{
    os::Env &env = os::env();
    if (!env.folderExists(pending))
        return;
    const fs::path list = pending / "RestoreAll.ADT";
    if (env.fileExists(list)) {
        const std::vector<quotes::ListRow> rows = quotes::readList(list);
        const bool untouched = std::all_of(rows.begin(), rows.end(), [&](const auto &row) {
            return env.fileExists(pending / row.fileName);
        });
        if (untouched && !env.listFolder(Run.backupDir).empty())
            moveFiles(Run.backupDir, kept);
        for (const quotes::ListRow &row : rows) {
            if (!env.fileExists(pending / row.fileName))
                continue;
            env.renameFile(pending / row.fileName, Run.backupDir / row.fileName);
            checkpoint("moving-set");
        }
        env.renameFile(list, Run.backupDir / "RestoreAll.ADT");
    }
    removeTree(pending);
}

// The replaced UserInfo of an older store holds the passwords in the clear; once the hashed
// table is in place it is not kept.
void removeClearPasswordCopy(const fs::path &replaced)
{
    if (const auto live = os::env().findNoCase(replaced, "UserInfo.ADT"))
        if (holdsClearPasswords(
                db::readTableDef(replaced, live->stem().string(), TQuote::storeKey())))
            os::env().removeFile(*live);
}

fs::path journalPath()
{
    return Run.dataDir / quotes::kUpgradeJournalFile;
}

// The journal of a swap, each a plain name: the staging folder (in the data directory), the
// new backup set's folder, the folder the live tables move to and the one the earlier set
// moves to (in "Backup"), and the marker of the upgrade.
struct Journal
{
    std::string staging, pending, replaced, kept, marker;
};

void writeJournal(const Journal &j)
{
    os::env().writeFileAtomic(journalPath(), "staging=" + j.staging + "\npending=" + j.pending +
                                                 "\nreplaced=" + j.replaced + "\nkept=" + j.kept +
                                                 "\nmarker=" + j.marker + "\n");
}

bool isPlainName(const std::string &name)
{
    return !fs::path(name).has_parent_path() && name != "." && name != "..";
}

Journal readJournal(const std::string &text)
{
    const text::IniFile ini = text::IniFile::fromText("[Journal]\n" + text);
    const auto read = [&](const char *key) { return ini.readString("Journal", key, ""); };
    const Journal j{read("staging"), read("pending"), read("replaced"), read("kept"),
                    read("marker")};
    const std::string *const names[] = {&j.staging, &j.pending, &j.replaced, &j.kept, &j.marker};
    const bool readable =
        !j.staging.empty() && !j.replaced.empty() && !j.marker.empty() &&
        std::all_of(std::begin(names), std::end(names),
                    [](const std::string *name) { return name->empty() || isPlainName(*name); });
    if (!readable)
        throw RunStopped("The upgrade journal " + journalPath().string() +
                         " cannot be read; the quote tables are left as they are.");
    return j;
}

// The dealer's user row and the network mode (the upgrade's last steps), made in the live
// tables.
void pCreateDealerUserAndNetwork()
{
    if (Run.dealerIdValid && Run.transmit == "Yes" && !Quote->fUserInfoExists(Run.dealerId))
        Quote->pCreateUserInfo(Run.dealerId, Run.computerName, Run.userName, true);
    if (Run.networkAtStart == "True")
        Quote->pEnableNetworkVersion();
    Quote->CloseAllTables();
}

// Finishes the swap: the new tables and backup set go in place, the clear-text copy and the
// staging folder go, the other templates are laid down, the user row and network mode are
// written, and only then the marker (by rename); the journal is removed last. Every step can
// run again, so a run cut off anywhere is completed by the next one.
void finishSwap(const Journal &j)
{
    os::Env &env = os::env();
    const fs::path staging = Run.dataDir / j.staging;
    swapIn(staging, Run.backupDir / j.replaced);
    if (!j.pending.empty())
        moveSetIn(Run.backupDir / j.pending, Run.backupDir / j.kept);
    checkpoint("swapped");
    removeClearPasswordCopy(Run.backupDir / j.replaced);
    removeTree(staging);
    Quote->pSetAllTableAlias(Run.quoteAlias);
    // The other template tables (the dealer's room names, client settings) stay as they are.
    pCopyTemplateTables(Run.dataDir);
    pCreateDealerUserAndNetwork();
    checkpoint("user-written");
    if (!env.fileExists(Run.dataDir / j.marker))
        pWriteMarker(Run.dataDir / j.marker);
    checkpoint("marked");
    env.removeFile(journalPath());
}

// What runs cut off before their journal, or while writing a marker, a backup set or a
// hashed copy, left behind: none of it holds anything the live tables or a kept set lack.
void removeLeftovers()
{
    os::Env &env = os::env();
    for (const std::string &name : env.listFolder(Run.dataDir, "Upgrade.*.tmp", true))
        if (env.folderExists(Run.dataDir / name))
            removeTree(Run.dataDir / name);
    for (const std::string &name : env.listFolder(Run.dataDir, "*Complete.ADT.*.tmp"))
        env.removeFile(Run.dataDir / name);
    std::vector<fs::path> sets = {Run.backupDir};
    for (const std::string &name : env.listFolder(Run.backupDir, "Set-*", true))
        if (env.folderExists(Run.backupDir / name))
            sets.push_back(Run.backupDir / name);
    for (const fs::path &set : sets) {
        for (const std::string &name : env.listFolder(set, "*.tmp", true))
            if (env.folderExists(set / name))
                removeTree(set / name);
        hashClearPasswordCopies(set);
    }
}

} // namespace

void pCompleteInterruptedUpgrade()
{
    if (const std::optional<std::string> text = os::env().readFile(journalPath()))
        finishSwap(readJournal(*text));
    removeLeftovers();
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
    if (!DMQDCRoutines->fChkCreateDirectory(Run.backupDir.string()))
        throw RunStopped("Unable to create Backup directory.");
    if (!pOpenCatalogAndQuoteTables())
        throw RunStopped("The upgrade stopped before any change: the catalog or the quote "
                         "tables did not open.");
    checkpoint("rekeyed");
    const RoomParmNumbers roomParms = roomParmNumbers(*Catalog);
    pMergeNetworkSetting();

    // The backup set is written into a folder of its own and takes the earlier set's place
    // only with the new tables; until then the earlier set stays where File > Restore finds it.
    os::Env &env = os::env();
    const fs::path pending = env.createUniqueSiblingFolder(Run.backupDir / "Pending");
    ScopeGuard removePending([&] { removeTree(pending); });
    Quote->fExportAllQuoteFiles(pending.string());
    hashClearPasswordCopies(pending);
    checkpoint("backed-up");
    Quote->CloseAllTables();
    Catalog->CloseAllTables();

    // The new tables are made whole in a folder of their own and only then put in place.
    const fs::path staging = env.createUniqueSiblingFolder(Run.dataDir / "Upgrade");
    ScopeGuard removeStaging([&] { removeTree(staging); });
    for (const std::string &table : replacedTables())
        pCopyTemplateTable(table, staging);
    Quote->pSetDirectory(staging);
    Quote->pDeleteAllQuotes();
    Quote->pRestoreAllQuotes((pending / "RestoreAll.ADT").string());
    pDeleteOrphanRows(staging);
    pConvertHeadersAndParts(staging);
    pSetNextQuoteNo(staging);
    pEnsureDefaultShipTo(staging);
    pConvertRoomParms(staging, roomParms);
    Quote->CloseAllTables();
    checkpoint("staged");

    // From the journal on, a run cut off is completed by the next one: the staged tables and
    // the new set are kept for it.
    const Journal journal{staging.filename().string(), pending.filename().string(),
                          unusedFolderName("Replaced-" + stamp()),
                          unusedFolderName("Set-" + stamp()), markerPath().filename().string()};
    writeJournal(journal);
    removePending.dismiss();
    removeStaging.dismiss();
    checkpoint("journal");
    finishSwap(journal);
}

} // namespace updater
