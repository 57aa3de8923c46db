#include "updater/quote.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/settings.h"
#include "platform/ui/prompts.h"
#include "quotes/quoteschema.h"
#include "quotes/transferset.h"
#include "quotes/userpassword.h"
#include "updater/aliasdir.h"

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
        try {
            openTable(*all[i], m_dir, tableNames()[i], kIndexes[i]);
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

void TQuote::pRestoreAllQuotes(const std::string &InTableName)
{
    const std::filesystem::path list = InTableName;
    const auto targets = tableNames();
    const std::vector<std::string_view> aimed(targets.begin(), targets.end());
    const std::vector<quotes::SetFile> files = quotes::checkSet(list, aimed, {}, storeKey());
    std::vector<db::Query> rows;
    for (const quotes::SetFile &file : files)
        rows.push_back(quotes::readSetFile(list.parent_path(), file, storeKey()));

    CloseAllTables();
    db::Transaction tx(m_dir, storeKey().encryptedOnly(), names());
    for (std::size_t i = 0; i < files.size(); ++i) {
        quotes::SetRowCopy copy(tx.database(), files[i].table, rows[i]);
        for (rows[i].first(); !rows[i].eof(); rows[i].next())
            copy.insert(rows[i]);
    }
    tx.commit();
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
