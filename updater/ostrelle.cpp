#include "updater/ostrelle.h"

#include "catalog/catalog.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/keystore.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/quoteschema.h"
#include "quotes/storelock.h"
#include "quotes/userid.h"
#include "shared/connections.h"
#include "shared/proglog.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"
#include "updater/aliasdir.h"
#include "updater/fixups.h"
#include "updater/quote.h"
#include "updater/upgrade.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>

namespace updater {

RunValues Run;

namespace {

namespace fs = std::filesystem;

fs::path templates()
{
    return Run.dataDir / "FloppyFiles";
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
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

// The folders of the dealer's data: the store (with its backups and templates), the transmit
// folder, the activity logs and the downloads, those that exist. The catalog is the maker's.
std::vector<fs::path> dealerFolders()
{
    const fs::path program = os::env().folder(os::Folder::Program);
    std::vector<fs::path> folders = {Run.dataDir};
    const std::string email = fGetAliasDataDir(Run.args.editionCode + "EMail");
    for (const fs::path &dir : {fs::path(email), program / "LogFiles", program / "DownLoads"})
        if (!dir.empty() && os::env().folderExists(dir))
            folders.push_back(dir);
    return folders;
}

// Every file the run writes keeps the owner of the one it replaces, or of its folder: only
// root can give another account's file its owner back, so anyone else must own all of it.
void requireDataOwner(const std::vector<fs::path> &folders)
{
    os::env().sharing(); // a group named but unknown stops the run here
    for (const fs::path &dir : folders)
        if (const std::optional<std::string> owner = os::env().foreignOwnerIn(dir))
            throw RunStopped("The dealer's data in " + dir.string() + " belongs to " + *owner +
                             ". Run Ostrelle as " + *owner +
                             ", the user who owns the dealer's data (or as root); nothing was "
                             "changed.");
}

} // namespace

void pCopyTemplateTable(const std::string &table, const fs::path &dir)
{
    os::Env &env = os::env();
    const std::string file = table + ".ADT";
    if (env.findNoCase(dir, file))
        return;
    const std::optional<fs::path> source = env.findNoCase(templates(), file);
    if (!source)
        throw RunStopped("The template " + (templates() / file).string() + " is missing.");
    pCopyFile(*source, dir / source->filename());
    if (upper(table) != "IMPORTLIST")
        db::encryptTable(dir, table, TQuote::storeKey());
}

void pWriteMarker(const fs::path &marker)
{
    // By rename, so a marker is never half written.
    const std::optional<fs::path> dealer = os::env().findNoCase(templates(), "Dealer.ADT");
    if (!dealer)
        throw RunStopped("The template " + (templates() / "Dealer.ADT").string() + " is missing.");
    const fs::path staged = os::env().createUniqueSibling(marker);
    pCopyFile(*dealer, staged);
    os::env().renameFile(staged, marker);
}

fs::path markerPath()
{
    return Run.dataDir / (Run.args.programVersion + "_" + Run.args.priceVersion + "Complete.ADT");
}

void pReadRegistrySettings()
{
    const os::UserKeyStore key;
    Run.dealerId = key.readString("DealerID").value_or("");
    Run.dealerIdValid = quotes::isUserId(Run.dealerId);
    Run.network = key.readString("Network").value_or("");
    Run.networkAtStart = Run.network;
    Run.transmit = key.readString("VerseType").value_or("");
    Run.computerName = os::env().computerName();
    Run.userName = upper(os::env().userName());
}

void pCreateDataModules()
{
    DMConnections = new TDMConnections;
    DMQDCRoutines = new TDMQDCRoutines;
    Catalog = new TCatalog;
    Catalog->setAliasDirectoryLookup(
        [](const std::string &alias) { return fGetAliasDataDir(alias); });
    Quote = new TQuote;
    DMProgLog = new TDMProgLog;
    // No main form: the events posted while the modules were made are handled once.
    QCoreApplication::processEvents();
}

void pDestroyDataModules()
{
    delete DMProgLog;
    DMProgLog = nullptr;
    delete Quote;
    Quote = nullptr;
    delete Catalog;
    Catalog = nullptr;
    delete DMQDCRoutines;
    DMQDCRoutines = nullptr;
    delete DMConnections;
    DMConnections = nullptr;
}

void pCopyMissingUserAndVersionTables()
{
    pCopyTemplateTable("UserInfo", Run.dataDir);
    pCopyTemplateTable("VersionInfo", Run.dataDir);
}

bool fQuoteFilesExist()
{
    // The lock file that every program of the installation makes holds no table.
    const std::vector<std::string> files = os::env().listFolder(Run.dataDir, "Quote*");
    return std::any_of(files.begin(), files.end(), [](const std::string &name) {
        return !text::iequals(name, quotes::kStoreLockFile);
    });
}

void pCopyTemplateTables(const fs::path &dir)
{
    // The template tables of the store's layout, each one ".ADT" file: indexes live in the
    // table file.
    for (const db::TableDesc *table : quotes::templateTables())
        pCopyTemplateTable(std::string(table->name), dir);
}

void pCopyFile(const fs::path &source, const fs::path &destination)
{
    os::env().copyFile(source, destination);
}

int OstrelleMain(std::span<const std::string> args)
{
    const std::optional<RunArguments> parsed = parseArguments(args);
    if (!parsed) {
        ui::prompts().error(kUsage);
        return 2;
    }
    Run = RunValues{};
    Run.args = *parsed;
    Run.quoteAlias = quoteAlias(Run.args.editionCode);
    const std::string dir = fGetAliasDataDir(Run.quoteAlias);
    if (dir.empty())
        throw RunStopped("The alias " + Run.quoteAlias +
                         " has no directory in ADS.Ini (an entry \"<directory>;ADT\").");
    if (!os::env().folderExists(dir))
        throw RunStopped("The directory " + dir + " of the alias " + Run.quoteAlias +
                         " does not exist.");
    Run.dataDir = dir;
    Run.backupDir = Run.dataDir / "Backup";
    const std::vector<fs::path> folders = dealerFolders();
    requireDataOwner(folders);
    pReadRegistrySettings();

    pCreateDataModules();
    ScopeGuard modules([] { pDestroyDataModules(); });
    Quote->pSetAllTableAlias(Run.quoteAlias);
    DMQDCRoutines->pSetAdsSettingsToL();

    // From the first change to the marker no Pricing has the store open, and none opens it.
    const std::unique_ptr<os::FileLock> lock = lockStore();
    // Installations made before their files were closed to other accounts are closed now.
    for (const fs::path &folder : folders)
        os::env().closeTree(folder);
    pCompleteInterruptedUpgrade();
    pCopyMissingUserAndVersionTables();
    const bool done = os::env().fileExists(markerPath());
    if (!done) {
        if (fQuoteFilesExist())
            pUpgradeQuoteDatabase();
        else
            pCopyTemplateTables(Run.dataDir);
    }

    pFixDealerRecord();
    pAddMissingClientSettings();
    Quote->pUpdateVersionInfo(Run.args.priceVersion, Run.args.programVersion, Run.args.versionDate,
                              Run.args.editionCode);
    Quote->CloseAllTables();
    pCleanUpRegistry();

    if (!os::env().fileExists(markerPath()))
        pWriteMarker(markerPath());
    return 0;
}

} // namespace updater
