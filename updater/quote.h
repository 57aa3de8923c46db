#pragma once

// updater::TQuote: the updater's reduced quote module. It holds the ten tables that an
// upgrade backs up and restores (Dealer, QuoteHeaders, QuoteRooms, QuoteParts, QuoteMods,
// QuoteAddOns, QuoteShipTo, QuoteControl, VersionInfo, UserInfo) and the user and version
// rows that every run writes. The layouts are the quote store's (quotes/quoteschema.h) and
// the backup set is a transfer set (quotes/transferset.h); nothing here describes a table.
//
// One instance, the global updater::Quote, made by pCreateDataModules.

#include "platform/db/key.h"
#include "platform/db/table.h"
#include "quotes/transferset.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace updater {

class TQuote
{
public:
    db::Table Dealer, Headers, Rooms, Parts, Mods, AddOns, tShipTo, tControl, TVersionInfo,
        TUserInfo;

    // Set when the last OpenAllTables failed.
    bool OpenFailed = false;

    // Closes the ten tables and aims them at the directory of the alias (fGetAliasDataDir).
    void pSetAllTableAlias(const std::string &InAliasName);
    // Closes the ten tables and aims them at `dir` (the staging folder of an upgrade).
    void pSetDirectory(const std::filesystem::path &dir);
    const std::filesystem::path &directory() const { return m_dir; }

    // Opens the ten tables in the order of tableNames(), each checked against its layout or an
    // older layout of it (updater/layouts.h). The first one that fails shows its error text in an
    // error box, sets OpenFailed and stops (those opened stay open). Returns !OpenFailed.
    bool OpenAllTables();
    void CloseAllTables();

    // Re-keys every plain one of the ten tables with the table password, each atomically; an
    // encrypted table is left as it is. The tables must be closed.
    void pUpdateAllEncryption();
    void pUpdateEncryption(const std::string &InTable);

    // Writes the backup set of the ten tables into InDirectory ("RestoreAll.ADT" and one
    // copy per table with rows). Returns the copies written. A failed copy shows
    // "Error Creating Quote files!!!", leaves the folder as it was and raises
    // quotes::TransferSetError.
    int fExportAllQuoteFiles(const std::string &InDirectory);

    // Empties the ten tables in one transaction.
    void pDeleteAllQuotes();
    // Fills the ten (emptied) tables of a staging folder from the backup set whose list is
    // InTableName: every row under its own quote number, copied by column name, one
    // transaction per table, the row count of each checked against its copy. The whole set is
    // checked first, and so is every table it fills: raises RunStopped when a table of the
    // staging folder lacks a column of its copy, quotes::TransferSetError for a refused set
    // or a count that differs (the staging folder is then discarded).
    void pRestoreAllQuotes(const std::string &InTableName);

    // The version row "NetWork"; empty without one.
    std::string fGetNetworkVers();
    // AllowTransmit of the user row of `InDealer`; false when there is none.
    bool fGetAllowTransmit(const std::string &InDealer);
    bool fUserInfoExists(const std::string &InDealer);
    // Writes the user row of InDealer (a new one, or the existing one): its password is the
    // id itself, stored hashed; it sees all quotes and reports and uses no client settings.
    void pCreateUserInfo(const std::string &InDealer, const std::string &InMachineName,
                         const std::string &InUserName, bool InXmit);
    // Sets the version row "NetWork" to "True" when it exists.
    void pEnableNetworkVersion();
    // Writes "VersionData", "ProgramVersion" and "VersionDate" (added when missing),
    // "ProgramType" (only when present) and empties the download rows (added when missing).
    void pUpdateVersionInfo(const std::string &InPriceVers, const std::string &InProgVersNo,
                            const std::string &InVersDate, const std::string &InProgType);
    // Sets the version row "VersionNo" when it exists.
    void pUpdateVersionInfo_VersionNo(const std::string &InVersNo);

    // The ten tables in the order they are opened, backed up and restored: the upgrade's
    // backup set (quotes::upgradeSetTables).
    static std::span<const std::string_view> tableNames();
    // The table password's key.
    static db::Key storeKey();

private:
    std::array<db::Table *, 10> tables();
    // Sets a version row's value when the row exists, else appends it when `add`.
    void setVersionRow(const std::string &category, const std::string &value, bool add);

    std::filesystem::path m_dir;
};

extern TQuote *Quote;

// Replaces each UserInfo copy of the backup set in `setDir` that holds passwords in the clear
// with a copy in the present layout holding their salted hashes (by rename, so the clear copy
// is never lost half-converted) and writes its new size into the set's list.
void hashClearPasswordCopies(const std::filesystem::path &setDir);

} // namespace updater
