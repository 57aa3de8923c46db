// TQuote: users and logons (UserInfo), the per-user client settings (ClientSettings) and the
// version rows (VersionInfo).

#include "quotes/quote.h"

#include "platform/db/files.h"
#include "platform/text/strings.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"
#include "quotes/userid.h"
#include "quotes/userpassword.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The Logical columns of UserInfo that the users grid shows as "Yes" and "No".
constexpr std::string_view kUserRights[] = {"SeeAllQuotes", "AllowTransmit", "ShowReports",
                                            "UseClientSettings"};

bool isUserRight(std::string_view column)
{
    // Case-insensitive, so "seeallquotes" counts as a right as well.
    return std::any_of(std::begin(kUserRights), std::end(kUserRights),
                       [&](std::string_view right) { return text::iequals(right, column); });
}

// A column that pWriteToMasterClient may write: the two option columns or a user's column.
std::string checkedClientColumn(const std::string &column)
{
    // CDefault and CManager in any case, or any name that isUserColumn accepts, pass through
    // unchanged. Every other name throws before it can reach a field lookup.
    if (text::iequals(column, "CDefault") || text::iequals(column, "CManager") ||
        quotes::isUserColumn(column))
        return column;
    throw std::invalid_argument("Not a client settings column: \"" + column + "\"");
}

// "UPDATE ClientSettings SET "C..." = CDefault, ..." for the given user columns.
std::string fillStatement(const std::vector<std::string> &columns)
{
    std::string sets;
    // Each user column is quoted with db::quoteName and set from CDefault. Two columns give two
    // assignments joined by ", ". There is no WHERE clause, so every row is changed. Callers here
    // pass at least one column.
    for (const std::string &column : columns)
        sets += (sets.empty() ? "" : ", ") + db::quoteName(column) + " = CDefault";
    return "UPDATE ClientSettings SET " + sets;
}

// ClientSettings may be plain in an older installation: its own key opens it either way.
db::Key clientKey()
{
    return quotes::tableKey(quotes::quoteTable("ClientSettings"));
}

void openVersionTable(db::Table &table, const std::filesystem::path &dir)
{
    // Closed first, so the same dataset can be pointed at a directory again. The index is set
    // before opening, so findKey searches by VersionCategory.
    table.close();
    table.setDirectory(dir);
    table.setTableName("VersionInfo");
    table.setIndexName("PRIMARY");
    quotes::openQuoteTable(table, quotes::quoteTable("VersionInfo"));
}

} // namespace

// --- users ---------------------------------------------------------------------------------

bool TQuote::fGetAGoodUser(const std::string &sUserName, const std::string &sPassword)
{
    // Cleared first, so a failed logon leaves no dealer id behind.
    GlobalDealerID.clear();
    db::Database sql(m_installDirectory, storeKey());
    // upper() applies to the stored name only; sUserName is compared exactly as given.
    db::Query users = sql.query(
        "SELECT SalesmanId, Password FROM UserInfo WHERE upper(UserName) = ?", {sUserName});
    // Every row with that name is checked against the password, because each stored hash has its
    // own salt.
    int matches = 0;
    std::string id;
    for (users.first(); !users.eof(); users.next()) {
        if (quotes::userPasswordMatches(sPassword, users.field(1).asString())) {
            ++matches;
            id = users.field(0).asString();
        }
    }
    // Exactly one match is required: no match fails, and so do two users with the same name and
    // password.
    if (matches != 1)
        return false;
    GlobalDealerID = id;
    return true;
}

bool TQuote::fGetAPartialGoodUser(const std::string &InText, int InVal)
{
    // InVal 1 asks whether the name exists and InVal 2 whether any user has that password; any
    // other value answers false.
    db::Database sql(m_installDirectory, storeKey());
    if (InVal == 1)
        return !sql.query("SELECT 1 FROM UserInfo WHERE upper(UserName) = ?", {InText}).isEmpty();
    if (InVal != 2)
        return false;
    // Each row has its own salt, so the typed text is tried against every row.
    db::Query users = sql.query("SELECT Password FROM UserInfo");
    for (users.first(); !users.eof(); users.next()) {
        if (quotes::userPasswordMatches(InText, users.field(0).asString()))
            return true;
    }
    return false;
}

void TQuote::pSetDealerID(const std::string &InVal, const std::string &InUser,
                          const std::string &InMachine, NewUser InFor)
{
    // Raises before anything is written, for example for an id that cannot name a client-settings
    // column.
    quotes::userColumn(InVal); // raises for an id that could not name the user's column
    // An existing id leaves its row unchanged, so calling this twice adds one user.
    if (fUserExists(InVal))
        return;
    tUserInfo.append();
    tUserInfo.field("SalesmanId").set(InVal);
    tUserInfo.field("MachineName").set(InMachine);
    tUserInfo.field("UserName").set(InUser);
    // A new user's password is the hash of the user's own id.
    tUserInfo.field("Password").set(quotes::hashUserPassword(InVal));
    tUserInfo.field("SeeAllQuotes").set(true);
    // Only AllowTransmit depends on InFor; the other three rights always start as true.
    tUserInfo.field("AllowTransmit").set(InFor == NewUser::DealersOwn);
    tUserInfo.field("ShowReports").set(true);
    tUserInfo.field("UseClientSettings").set(true);
    tUserInfo.post();
}

bool TQuote::fUserExists(const std::string &salesmanId)
{
    // The start reads and makes the installation's user before the store's tables open.
    if (!tUserInfo.isOpen()) {
        // UserInfo is opened lazily on first use. Later, findKey moves the dataset onto the found
        // row, which the field getters below read.
        tUserInfo.setIndexName("PRIMARY");
        quotes::openQuoteTable(tUserInfo, quotes::quoteTable("UserInfo"));
    }
    return tUserInfo.findKey({salesmanId});
}

bool TQuote::fGetUserInfoBoolean(const std::string &InSalesmanId, const std::string &Infield)
{
    // Reads the row that fUserExists has just moved to.
    if (fUserExists(InSalesmanId))
        return tUserInfo.field(Infield).asBool();
    // For an unknown user, SeeAllQuotes and AllowTransmit answer true and every other right
    // answers false.
    return text::iequals(Infield, "SeeAllQuotes") || text::iequals(Infield, "AllowTransmit");
}

int TQuote::fUserInfoTableRecordCount()
{
    // This method and the getters and writers that follow act on tUserInfo as it is currently
    // positioned; callers place it first, for example through fUserExists.
    return tUserInfo.recordCount();
}

bool TQuote::fGetUserBooleanStatus(const std::string &InField)
{
    return tUserInfo.field(InField).asBool();
}

std::string TQuote::fGetUserStringInfo(const std::string &InField)
{
    return tUserInfo.field(InField).asString();
}

void TQuote::pToggleUserInfoBoolean(const std::string &InField, bool InVal)
{
    writeField(tUserInfo, InField, InVal);
}

void TQuote::pToggleUserInfoString(const std::string &InField, const std::string &InVal)
{
    // The field name is compared without case, so "password" is hashed as well. Every other field
    // is stored as given.
    writeField(tUserInfo, InField,
               text::iequals(InField, "Password") ? quotes::hashUserPassword(InVal) : InVal);
}

void TQuote::pDeleteUserInfo()
{
    tUserInfo.deleteRecord();
}

void TQuote::pSetUserInfoDisplayValues()
{
    m_userInfoDisplayValues = true;
}

std::string TQuote::fGetUserInfoDisplayValues(const std::string &InField) const
{
    // "Yes;No" only after pSetUserInfoDisplayValues has run, and only for the four right columns;
    // nothing here clears the flag again.
    return m_userInfoDisplayValues && isUserRight(InField) ? "Yes;No" : "";
}

// --- client settings -----------------------------------------------------------------------

void TQuote::openClientTable()
{
    // Every caller reopens the table and closes it after use, so it is never left open between
    // calls.
    tClient.close();
    tClient.setIndexName("PRIMARY");
    quotes::openQuoteTable(tClient, quotes::quoteTable("ClientSettings"));
}

bool TQuote::clientColumnExists(const std::string &column)
{
    openClientTable();
    // The answer is taken before the table closes. The ALTER and the column drop that follow run
    // on the closed table.
    const bool exists = tClient.fieldExists(column);
    tClient.close();
    return exists;
}

void TQuote::pCreateClientField(const std::string &InField)
{
    const std::string column = quotes::userColumn(InField);
    // An existing column is left as it is, so repeating the call adds nothing.
    if (clientColumnExists(column))
        return;
    // The new column and its values appear together: a failure leaves no half-filled column
    // that a later call would take as complete.
    db::Transaction tx(m_installDirectory, clientKey(), {"ClientSettings"});
    tx.database().exec("ALTER TABLE ClientSettings ADD COLUMN " + db::quoteName(column) + " " +
                       db::declaredType(db::logicalCol(column)));
    // The new column takes each row's CDefault in the same transaction that added it.
    tx.database().exec(fillStatement({column}));
    tx.commit();
}

void TQuote::pDeleteClientField(const std::string &InField)
{
    const std::string column = quotes::userColumn(InField);
    // A missing column is not an error; nothing is dropped.
    if (clientColumnExists(column))
        db::dropColumn(m_installDirectory, "ClientSettings", clientKey(), column);
}

void TQuote::pSetValuesForNewClient(const std::string &InField)
{
    // Unlike pCreateClientField, this takes the column name itself rather than a user id, and
    // rejects anything isUserColumn does not accept.
    if (!quotes::isUserColumn(InField))
        throw std::invalid_argument("Not a user's client settings column: \"" + InField + "\"");
    db::Transaction tx(m_installDirectory, clientKey(), {"ClientSettings"});
    tx.database().exec(fillStatement({InField}));
    tx.commit();
}

void TQuote::pWriteToMasterClient(const std::string &InRec, const std::string &InField, bool Inval)
{
    const std::string column = checkedClientColumn(InField);
    openClientTable();
    // The row for InRec is edited when found and added otherwise, so an option appears once.
    if (tClient.findKey({InRec}))
        tClient.edit();
    else
        tClient.append();
    tClient.field("OptionName").set(InRec);
    tClient.field(column).set(Inval);
    tClient.post();
    tClient.close();
}

bool TQuote::fGetClientData(const std::string &InOption, const std::string &InField)
{
    // Uses the list form with one option; front() always exists because the result has one element
    // per option.
    return fGetClientDataOf({InOption}, InField).front();
}

std::vector<bool> TQuote::fGetClientDataOf(const std::vector<std::string> &InOptions,
                                           const std::string &InField)
{
    // Every answer starts as false. A non-id InField, a missing user column or an option without a
    // row leaves its entry false.
    std::vector<bool> values(InOptions.size(), false);
    if (!quotes::isUserId(InField))
        return values;
    const std::string column = quotes::userColumn(InField);
    openClientTable();
    if (tClient.fieldExists(column))
        for (std::size_t i = 0; i < InOptions.size(); ++i)
            values[i] = tClient.findKey({InOptions[i]}) && tClient.field(column).asBool();
    tClient.close();
    return values;
}

void TQuote::pResetClientDefaults()
{
    // Clears CDefault in every row through a connection of its own for this single statement.
    db::Database(m_installDirectory, clientKey()).exec("UPDATE ClientSettings SET CDefault = 0");
}

void TQuote::pPropagateToOtherUsers()
{
    openClientTable();
    std::vector<std::string> users;
    // Collects each column that isUserColumn accepts, then closes the table before the update
    // runs.
    for (const db::Column &column : tClient.definition().columns) {
        if (quotes::isUserColumn(column.name))
            users.push_back(column.name);
    }
    tClient.close();
    // Without user columns nothing runs. Otherwise every user's column in every row is overwritten
    // with that row's CDefault.
    if (!users.empty())
        db::Database(m_installDirectory, clientKey()).exec(fillStatement(users));
}

// --- version rows --------------------------------------------------------------------------
// They are read and written through a dataset of their own, so the setup dialog's grid on
// tVersionInfo stays where it is.

void TQuote::pUpdateVersionInfo(const std::string &InCat, const std::string &InVal)
{
    // Single-row form: the category is added when missing.
    pUpdateVersionInfo({{InCat, InVal}});
}

void TQuote::pUpdateVersionInfo(const std::vector<std::pair<std::string, std::string>> &InRows)
{
    // add is true, so missing categories are inserted, all in one transaction in the install
    // directory.
    quotes::writeVersionRows(m_installDirectory, storeKey(), InRows, true);
}

void TQuote::pDeleteVersionInfo(const std::string &InCat)
{
    // A category without a row leaves the table unchanged.
    quotes::deleteVersionRow(m_installDirectory, storeKey(), InCat);
}

std::string TQuote::fGetVersionInfo(const std::string &InCat)
{
    db::Table versions;
    openVersionTable(versions, m_installDirectory);
    // A category with no row gives an empty string.
    return versions.findKey({InCat}) ? versions.field("VersionInfo").asString() : std::string();
}

void TQuote::pOpenVersionInfoTable()
{
    // Opens the dataset the grid is bound to; pCloseVersionInfoTable closes it again.
    openVersionTable(tVersionInfo, m_installDirectory);
}

void TQuote::pCloseVersionInfoTable()
{
    tVersionInfo.close();
}
