/*
 * Implements TQuote over the ten tables of the upgrade's backup set, all aimed at one directory
 * (m_dir) that pSetAllTableAlias or pSetDirectory set after closing the tables. OpenAllTables keys
 * each table with the store key's encrypted-only form and checks its layout; the export, emptying
 * and restore hand the directory and key to the transfer-set routines. The version and user tables
 * are opened on demand for reads, while each version-row write closes VersionInfo and goes through
 * quotes::writeVersionRow. hashClearPasswordCopies works on a backup-set folder, not on the
 * module's tables.
 */
#include "updater/quote.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"
#include "quotes/transferset.h"
#include "quotes/userpassword.h"
#include "shared/scopeguard.h"
#include "updater/aliasdir.h"
#include "updater/layouts.h"
#include "updater/ostrelle.h"

#include <algorithm>

namespace updater {

TQuote *Quote = nullptr;

namespace {

const char *const kBackupCaption = "Quote Backup...   Please Wait...";

// The rows every run empties, so that the next update check starts afresh.
const char *const kDownloadRows[] = {"DownLoadFile", "DownLoadType",   "DownLoadTypeInt",
                                     "FileSize",     "NewVersionDate", "PastEffectiveDate",
                                     "VPDownLoaded"};

// Owned copies of tableNames(), the form the tables option of writeTransferSet takes.
std::vector<std::string> names()
{
    const auto all = TQuote::tableNames();
    return {all.begin(), all.end()};
}

// The index each of the ten tables is opened on.
const char *indexOf(std::string_view table)
{
    if (table == "Dealer" || table == "QuoteControl")
        return "";
    return table == "QuoteShipTo" ? "Default" : "PRIMARY";
}

// Unlike OpenAllTables it sets no key and checks no layout; the layout comes from
// quotes::quoteTable. Closing first lets a table aimed at another directory be reopened in `dir`.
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

std::span<const std::string_view> TQuote::tableNames()
{
    return quotes::upgradeSetTables();
}

db::Key TQuote::storeKey()
{
    // Built once, on the first call, from the table password in the settings; a later change to
    // that setting is not seen in the same run.
    static const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
    return key;
}

// OpenAllTables pairs entry i with tableNames()[i], so reordering one list without the other opens
// a table under another table's name.
std::array<db::Table *, 10> TQuote::tables()
{
    // In the order of tableNames().
    return {&Dealer, &Headers,  &Rooms,   &Parts,        &Mods,
            &AddOns, &tControl, &tShipTo, &TVersionInfo, &TUserInfo};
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
    // Cleared first, so a success after an earlier failure reports success.
    OpenFailed = false;
    const auto all = tables();
    for (std::size_t i = 0; i < all.size(); ++i) {
        db::Table &table = *all[i];
        const std::string name(tableNames()[i]);
        try {
            table.close();
            table.setDirectory(m_dir);
            table.setTableName(name);
            // pOpenCatalogAndQuoteTables re-keys the plain tables with pUpdateAllEncryption before
            // calling this.
            table.setKey(storeKey().encryptedOnly());
            table.setIndexName(indexOf(name));
            table.open();
            const std::string why =
                upgradeLayoutMismatch(quotes::quoteTable(name), table.definition());
            // A non-empty text says why the stored layout is neither the present one nor an older
            // one the upgrade can convert; the table is closed and the error takes the same path
            // as a failed open.
            if (!why.empty()) {
                table.close();
                throw db::Error("The table cannot be upgraded: " + why,
                                (m_dir / (name + ".ADT")).string());
            }
        } catch (const db::Error &e) {
            ui::prompts().error(e.what());
            OpenFailed = true;
            // Only db::Error is caught here; any other exception passes to the caller with
            // OpenFailed still false.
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
    for (std::string_view name : tableNames())
        pUpdateEncryption(std::string(name));
}

void TQuote::pUpdateEncryption(const std::string &InTable)
{
    db::encryptTable(m_dir, InTable, storeKey());
}

int TQuote::fExportAllQuoteFiles(const std::string &InDirectory)
{
    // The list is named "RestoreAll", which is why the upgrade restores from "RestoreAll.ADT" in
    // the same folder.
    return quotes::writeTransferSet({m_dir, storeKey(), m_dir}, InDirectory,
                                    {.tables = names(),
                                     .caption = kBackupCaption,
                                     .listName = "RestoreAll",
                                     .wholeQuotes = true});
}

void TQuote::pDeleteAllQuotes()
{
    // The upgrade calls this on the staging folder's fresh template copies, before
    // pRestoreAllQuotes fills them.
    quotes::emptyStoreTables({m_dir, storeKey().encryptedOnly()}, tableNames());
}

void TQuote::pRestoreAllQuotes(const std::string &InTableName)
{
    // The table copies lie beside the list, so each is looked up in the list's folder.
    const std::filesystem::path list = InTableName;
    // The list and every copy are checked, against their layouts or older ones through
    // upgradeLayoutMismatch and then for their values, before any row is copied.
    const std::vector<quotes::SetFile> files =
        quotes::checkSet(list, tableNames(), {}, storeKey(), upgradeLayoutMismatch);
    quotes::checkSetValues(list.parent_path(), files, storeKey());
    CloseAllTables();
    // A value of a column the template lacks would stay only in the backup: such a template
    // is refused before a row is copied.
    for (const quotes::SetFile &file : files) {
        // Names match without regard to case: a copy's column "price" is found as "Price" in the
        // template.
        const db::TableDef target = db::readTableDef(m_dir, file.table, storeKey());
        for (const db::Column &column : file.definition.columns)
            if (std::none_of(
                    target.columns.begin(), target.columns.end(),
                    [&](const db::Column &c) { return text::iequals(c.name, column.name); }))
                throw RunStopped("The template FloppyFiles/" + file.table +
                                 ".ADT lacks the column " + column.name + " of the dealer's " +
                                 file.table + "; the quote tables are left as they are.");
    }
    for (const quotes::SetFile &file : files) {
        // The copy joins the table in the staging folder for one INSERT ... SELECT by column
        // name, then goes again.
        const std::filesystem::path copy = m_dir / (file.stem + ".ADT");
        os::env().copyFile(*db::findTableFile(list.parent_path(), file.stem), copy);
        // The copy is removed however the step ends, committed or thrown.
        ScopeGuard removeCopy([&] { os::env().removeFile(copy); });
        // Each table commits on its own, so tables finished before a later failure keep their
        // rows.
        db::Transaction tx(m_dir, storeKey().encryptedOnly(), {file.table, file.stem});
        db::Database &sql = tx.database();
        quotes::copySetRows(sql, file.table, file);
        // The table was emptied first, so it holds exactly the rows of its copy.
        const std::int64_t restored =
            sql.query("SELECT COUNT(*) FROM " + file.table).field(0).asInt();
        const std::int64_t copied =
            sql.query("SELECT COUNT(*) FROM " + db::quoteName(file.stem)).field(0).asInt();
        // Example: a copy of 120 rows of which 118 arrived gives "restored 118 rows into
        // QuoteRooms of 120."
        if (restored != copied)
            throw quotes::TransferSetError("The backup set " + list.string() + " restored " +
                                           std::to_string(restored) + " rows into " + file.table +
                                           " of " + std::to_string(copied) + ".");
        tx.commit();
    }
}

void hashClearPasswordCopies(const std::filesystem::path &setDir)
{
    os::Env &env = os::env();
    const db::Key key = TQuote::storeKey();
    for (const std::string &name : env.listFolder(setDir, "*%UserInfo.ADT")) {
        // Drops the four-character ".ADT": "UserInfo.ADT" gives the stem "UserInfo".
        const std::string stem = name.substr(0, name.size() - 4);
        // Copies that are already hashed are skipped, so a second pass over the same set changes
        // nothing.
        if (!holdsClearPasswords(db::readTableDef(setDir, stem, key)))
            continue;
        // The hashed copy is made whole beside the set and then renamed over the clear one.
        const std::filesystem::path work = env.createUniqueSiblingFolder(setDir / "Hashing");
        ScopeGuard removeWork([&] {
            for (const std::string &left : env.listFolder(work))
                env.removeFile(work / left);
            env.removeFolder(work);
        });
        // The new table takes the copy's stem, so its file in `work` has the name the rename below
        // moves over the clear copy.
        quotes::createQuoteTable(work, quotes::quoteTable("UserInfo"), stem);
        db::Query users = db::Database(setDir, key).query("SELECT * FROM " + db::quoteName(stem));
        {
            db::Transaction tx(work, key.encryptedOnly(), {stem});
            quotes::SetRowCopy copy(
                tx.database(), {.fileName = name, .stem = stem, .table = stem, .definition = {}},
                users);
            // The stored form is the salted hash of the upper-cased text the logon compares.
            for (users.first(); !users.eof(); users.next())
                copy.insert(
                    users,
                    {{"Password", quotes::hashUserPassword(users.field("Password").asString())}});
            tx.commit();
        }
        env.renameFile(work / name, setDir / name);
        // A folder without a list receives only the hashed copy; the size is written as 0 when it
        // cannot be read.
        if (db::tableExists(setDir, "RestoreAll")) {
            db::Transaction tx(setDir, db::Key(), {"RestoreAll"});
            tx.database().exec("UPDATE RestoreAll SET FileSize = ? WHERE FileName = ?",
                               {std::int64_t(env.fileSize(setDir / name).value_or(0)), name});
            tx.commit();
        }
    }
}

std::string TQuote::fGetNetworkVers()
{
    // Opened on demand because setVersionRow closes VersionInfo after every write, so this read
    // sees the written value.
    if (!TVersionInfo.isOpen())
        openTable(TVersionInfo, m_dir, "VersionInfo", "PRIMARY");
    return TVersionInfo.findKey({"NetWork"}) ? TVersionInfo.field("VersionInfo").asString()
                                             : std::string();
}

bool TQuote::fUserInfoExists(const std::string &InDealer)
{
    // The table stays positioned on the found row, which fGetAllowTransmit reads and
    // pCreateUserInfo edits.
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
    // Every field below is overwritten either way, so an existing user's password is reset to its
    // id: dealer "A1B2C3" logs on with "A1B2C3".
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
    // Closing VersionInfo makes the next fGetNetworkVers reopen it instead of reading a row held
    // from before the write.
    TVersionInfo.close();
    quotes::writeVersionRow(m_dir, storeKey().encryptedOnly(), category, value, add);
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
    // Each download row is emptied rather than removed, and added when missing.
    for (const char *row : kDownloadRows)
        setVersionRow(row, "", true);
}

void TQuote::pUpdateVersionInfo_VersionNo(const std::string &InVersNo)
{
    // A store without a "VersionNo" row keeps none.
    setVersionRow("VersionNo", InVersNo, false);
}

} // namespace updater
