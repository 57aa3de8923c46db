#include "updater/quote.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/quoteschema.h"
#include "quotes/transferset.h"
#include "quotes/userpassword.h"
#include "shared/scopeguard.h"
#include "updater/aliasdir.h"
#include "updater/layouts.h"

#include <algorithm>

namespace updater {

TQuote *Quote = nullptr;

namespace {

const char *const kBackupCaption = "Quote Backup...   Please Wait...";

// The rows every run empties, so that the next update check starts afresh.
const char *const kDownloadRows[] = {"DownLoadFile", "DownLoadType",   "DownLoadTypeInt",
                                     "FileSize",     "NewVersionDate", "PastEffectiveDate",
                                     "VPDownLoaded"};

std::vector<std::string> names()
{
    const auto &all = TQuote::tableNames();
    return {all.begin(), all.end()};
}

void openTable(db::Table &table, const std::filesystem::path &dir, const char *name,
               const char *index = "")
{
    table.close();
    table.setDirectory(dir);
    table.setTableName(name);
    table.setIndexName(index);
    quotes::openQuoteTable(table, quotes::quoteTable(name));
}

} // namespace

const std::array<const char *, 10> &TQuote::tableNames()
{
    static const std::array<const char *, 10> kNames = {
        "Dealer",      "QuoteHeaders", "QuoteRooms",   "QuoteParts",  "QuoteMods",
        "QuoteAddOns", "QuoteShipTo",  "QuoteControl", "VersionInfo", "UserInfo"};
    return kNames;
}

db::Key TQuote::storeKey()
{
    static const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
    return key;
}

std::array<db::Table *, 10> TQuote::tables()
{
    return {&Dealer, &Headers, &Rooms,    &Parts,        &Mods,
            &AddOns, &tShipTo, &tControl, &TVersionInfo, &TUserInfo};
}

void TQuote::pSetAllTableAlias(const std::string &InAliasName)
{
    CloseAllTables();
    m_dir = fGetAliasDataDir(InAliasName);
}

void TQuote::pSetDirectory(const std::filesystem::path &dir)
{
    CloseAllTables();
    m_dir = dir;
}

bool TQuote::OpenAllTables()
{
    OpenFailed = false;
    static const char *const kIndexes[] = {"",        "PRIMARY", "PRIMARY", "PRIMARY", "PRIMARY",
                                           "PRIMARY", "Default", "",        "PRIMARY", "PRIMARY"};
    const auto all = tables();
    for (std::size_t i = 0; i < all.size(); ++i) {
        db::Table &table = *all[i];
        const char *name = tableNames()[i];
        try {
            table.close();
            table.setDirectory(m_dir);
            table.setTableName(name);
            table.setKey(storeKey().encryptedOnly());
            table.setIndexName(kIndexes[i]);
            table.open();
            const std::string why =
                upgradeLayoutMismatch(quotes::quoteTable(name), table.definition());
            if (!why.empty()) {
                table.close();
                throw db::Error("The table cannot be upgraded: " + why,
                                (m_dir / (std::string(name) + ".ADT")).string());
            }
        } catch (const db::Error &e) {
            ui::prompts().error(e.what());
            OpenFailed = true;
            break;
        }
    }
    return !OpenFailed;
}

void TQuote::CloseAllTables()
{
    for (db::Table *table : tables())
        table->close();
}

void TQuote::pUpdateAllEncryption()
{
    for (const char *name : tableNames())
        pUpdateEncryption(name);
}

void TQuote::pUpdateEncryption(const std::string &InTable)
{
    db::encryptTable(m_dir, InTable, storeKey());
}

int TQuote::fExportAllQuoteFiles(const std::string &InDirectory)
{
    return quotes::writeTransferSet(
        {m_dir, storeKey(), m_dir}, InDirectory,
        {.tables = names(), .caption = kBackupCaption, .listName = "RestoreAll"});
}

void TQuote::pDeleteAllQuotes()
{
    db::Transaction tx(m_dir, storeKey().encryptedOnly(), names());
    for (const char *name : tableNames())
        tx.database().exec(std::string("DELETE FROM ") + name);
    tx.commit();
}

std::vector<quotes::SetFile> TQuote::checkBackupSet(const std::filesystem::path &list)
{
    const std::filesystem::path dir = list.parent_path();
    std::vector<quotes::SetFile> files;
    for (const quotes::ListRow &row : quotes::readList(list)) {
        const auto refuse = [&](const std::string &why) {
            throw quotes::TransferSetError("The backup set " + list.string() +
                                           " is refused: " + row.fileName + " " + why + ".");
        };
        const std::filesystem::path name = row.fileName;
        const std::size_t percent = row.fileName.find('%');
        if (name.has_parent_path() || name.extension().string().size() != 4 ||
            percent == std::string::npos)
            refuse("is no table copy of this folder");
        const std::string stem = name.stem().string();
        const std::string aimed = quotes::baseTableName(row.fileName.substr(percent + 1));
        const auto target = std::find_if(tableNames().begin(), tableNames().end(),
                                         [&](const char *t) { return text::iequals(t, aimed); });
        if (target == tableNames().end())
            refuse("is aimed at no table of the upgrade");
        for (const quotes::SetFile &f : files)
            if (f.table == *target)
                refuse("is a second copy of " + f.table);
        if (!db::findTableFile(dir, stem))
            refuse("is missing");
        db::TableDef def = db::readTableDef(dir, stem, storeKey());
        const std::string why = upgradeLayoutMismatch(quotes::quoteTable(*target), def);
        if (!why.empty())
            refuse("cannot be restored: " + why);
        files.push_back({row.fileName, stem, *target, std::move(def)});
    }
    return files;
}

void TQuote::pRestoreAllQuotes(const std::string &InTableName)
{
    const std::filesystem::path list = InTableName;
    const std::vector<quotes::SetFile> files = checkBackupSet(list);
    CloseAllTables();
    for (const quotes::SetFile &file : files) {
        // The copy joins the tables for one INSERT ... SELECT by column name, then goes again.
        const std::filesystem::path copy = m_dir / (file.stem + ".ADT");
        os::env().copyFile(*db::findTableFile(list.parent_path(), file.stem), copy);
        ScopeGuard removeCopy([&] { os::env().removeFile(copy); });
        const db::TableDef target = db::readTableDef(m_dir, file.table, storeKey());
        std::string columns;
        for (const db::Column &c : file.definition.columns)
            if (std::any_of(target.columns.begin(), target.columns.end(),
                            [&](const db::Column &t) { return text::iequals(t.name, c.name); }))
                columns += (columns.empty() ? "" : ", ") + db::quoteName(c.name);
        db::Transaction tx(m_dir, storeKey().encryptedOnly(), {file.table, file.stem});
        db::Database &sql = tx.database();
        sql.exec("INSERT INTO " + file.table + " (" + columns + ") SELECT " + columns + " FROM " +
                 db::quoteName(file.stem));
        // The table was emptied first, so it holds exactly the rows of its copy.
        const std::int64_t restored =
            sql.query("SELECT COUNT(*) FROM " + file.table).field(0).asInt();
        const std::int64_t copied =
            sql.query("SELECT COUNT(*) FROM " + db::quoteName(file.stem)).field(0).asInt();
        if (restored != copied)
            throw quotes::TransferSetError("The backup set " + list.string() + " restored " +
                                           std::to_string(restored) + " rows into " + file.table +
                                           " of " + std::to_string(copied) + ".");
        if (file.table == "UserInfo" && holdsClearPasswords(file.definition)) {
            // An older store kept the passwords in the clear; the new table keeps their
            // salted hashes, made of the upper-cased text the logon compares.
            db::Query users = sql.query("SELECT rowid, Password FROM UserInfo");
            for (users.first(); !users.eof(); users.next())
                sql.exec("UPDATE UserInfo SET Password = ? WHERE rowid = ?",
                         {quotes::hashUserPassword(users.field(1).asString()), users.field(0)});
        }
        tx.commit();
    }
}

std::string TQuote::fGetNetworkVers()
{
    if (!TVersionInfo.isOpen())
        openTable(TVersionInfo, m_dir, "VersionInfo", "PRIMARY");
    return TVersionInfo.findKey({"NetWork"}) ? TVersionInfo.field("VersionInfo").asString()
                                             : std::string();
}

bool TQuote::fUserInfoExists(const std::string &InDealer)
{
    if (!TUserInfo.isOpen())
        openTable(TUserInfo, m_dir, "UserInfo", "PRIMARY");
    return TUserInfo.findKey({InDealer});
}

bool TQuote::fGetAllowTransmit(const std::string &InDealer)
{
    return fUserInfoExists(InDealer) && TUserInfo.field("AllowTransmit").asBool();
}

void TQuote::pCreateUserInfo(const std::string &InDealer, const std::string &InMachineName,
                             const std::string &InUserName, bool InXmit)
{
    if (fUserInfoExists(InDealer))
        TUserInfo.edit();
    else
        TUserInfo.append();
    TUserInfo.field("SalesmanId").set(InDealer);
    TUserInfo.field("Password").set(quotes::hashUserPassword(InDealer));
    TUserInfo.field("MachineName").set(InMachineName);
    TUserInfo.field("UserName").set(InUserName);
    TUserInfo.field("AllowTransmit").set(InXmit);
    TUserInfo.field("SeeAllQuotes").set(true);
    TUserInfo.field("ShowReports").set(true);
    TUserInfo.field("UseClientSettings").set(false);
    TUserInfo.post();
}

void TQuote::setVersionRow(const std::string &category, const std::string &value, bool add)
{
    if (!TVersionInfo.isOpen())
        openTable(TVersionInfo, m_dir, "VersionInfo", "PRIMARY");
    if (TVersionInfo.findKey({category}))
        TVersionInfo.edit();
    else if (add) {
        TVersionInfo.append();
        TVersionInfo.field("VersionCategory").set(category);
    } else
        return;
    TVersionInfo.field("VersionInfo").set(value);
    TVersionInfo.post();
}

void TQuote::pEnableNetworkVersion()
{
    setVersionRow("NetWork", "True", false);
}

void TQuote::pUpdateVersionInfo(const std::string &InPriceVers, const std::string &InProgVersNo,
                                const std::string &InVersDate, const std::string &InProgType)
{
    // Pricing reads the first three at every start, so they are added to a store that lacks
    // them; a missing "ProgramType" stays missing.
    setVersionRow("VersionData", InPriceVers, true);
    setVersionRow("ProgramVersion", InProgVersNo, true);
    setVersionRow("VersionDate", InVersDate, true);
    setVersionRow("ProgramType", InProgType, false);
    for (const char *row : kDownloadRows)
        setVersionRow(row, "", true);
}

void TQuote::pUpdateVersionInfo_VersionNo(const std::string &InVersNo)
{
    setVersionRow("VersionNo", InVersNo, false);
}

} // namespace updater
