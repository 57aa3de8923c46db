// TQuote: quote numbers, new quotes, copies and deletes, record locks, the quote list filter,
// the last quote and the transmission status.
//
// Workstations share the store, so every change that must not interleave with another
// workstation's runs in a db::Transaction: its write lock is taken before the first read, so
// a read and the write that depends on it are one step for every other process.

#include "quotes/quote.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/numbering.h"
#include "quotes/quoteschema.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

using Replacements = std::vector<std::pair<std::string_view, db::Value>>;

// The five quote tables as a transaction names them.
std::vector<std::string> quoteTableNames()
{
    // The five quote tables copied into owned strings in the order quoteDetailsFirst gives them,
    // so a transaction can take them and fCopyCurrentQuote can add QuoteControl to the list.
    const auto tables = quotes::quoteDetailsFirst();
    return {tables.begin(), tables.end()};
}

// Inserts a copy of every row of quote `from` of the dataset's table, column by column in the
// file's order, each column taking its replacement value when it has one.
void copyRows(db::Database &sql, const db::Table &table, int from, const Replacements &replace)
{
    // Builds one INSERT ... SELECT. The column list follows the table definition. In the select
    // list, each column either names itself, so the value is copied from the source row, or
    // becomes a "?" bound to its replacement. Column names are matched without regard to case. For
    // example, with {QuoteNo → 812}, "QuoteNo" becomes "?" and every other column is copied
    // unchanged.
    std::string columns;
    std::string values;
    db::Params params;
    for (const db::Column &column : table.definition().columns) {
        const std::string name = db::quoteName(column.name);
        columns += (columns.empty() ? "" : ", ") + name;
        values += values.empty() ? "" : ", ";
        auto it = std::find_if(replace.begin(), replace.end(),
                               [&](const auto &r) { return text::iequals(r.first, column.name); });
        if (it == replace.end()) {
            values += name;
        } else {
            values += "?";
            params.push_back(it->second);
        }
    }
    // The source quote number goes last because the WHERE placeholder follows every select-list
    // placeholder in the statement, and those were pushed in column order.
    params.emplace_back(from);
    const std::string tableName = db::quoteName(table.tableName());
    sql.exec("INSERT INTO " + tableName + " (" + columns + ") SELECT " + values + " FROM " +
                 tableName + " WHERE QuoteNo = ?",
             params);
}

} // namespace

namespace quotes {

std::span<const std::string_view> quoteDetailsFirst()
{
    // Detail tables come before QuoteHeaders. deleteQuoteRows deletes in this order, so the header
    // row of a quote is the last to go.
    static constexpr std::string_view tables[] = {"QuoteAddOns", "QuoteMods", "QuoteParts",
                                                  "QuoteRooms", "QuoteHeaders"};
    return tables;
}

int takeQuoteNumber(db::Database &sql)
{
    // Reads the counter and stores the counter plus one, returning the number read. For example, a
    // stored 500 returns 500 and leaves 501. Callers run this inside a transaction that names
    // QuoteControl, so no two workstations can get the same number. A counter table with no row
    // raises db::Error.
    db::Query counter = sql.query("SELECT QuoteNo FROM QuoteControl");
    if (counter.isEmpty())
        throw db::Error("The quote-number counter has no row", "QuoteControl");
    const int n = static_cast<int>(counter.field(0).asInt());
    sql.exec("UPDATE QuoteControl SET QuoteNo = ?", {n + 1});
    return n;
}

void deleteQuoteRows(db::Database &sql, int quoteNo)
{
    // A quote that has no rows in some table simply deletes nothing there.
    for (std::string_view table : quoteDetailsFirst())
        sql.exec("DELETE FROM " + db::quoteName(table) + " WHERE QuoteNo = ?", {quoteNo});
}

} // namespace quotes

db::Key TQuote::storeKey()
{
    // The key of QuoteHeaders opens every Database and Transaction in this file.
    return quotes::tableKey(quotes::quoteTable("QuoteHeaders"));
}

// --- numbering -----------------------------------------------------------------------------

int TQuote::fGetNextQuoteNo()
{
    // Only QuoteControl is locked. After the commit, tControl is refreshed if it is browsing, so
    // it shows the advanced counter.
    db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteControl"});
    const int n = quotes::takeQuoteNumber(tx.database());
    tx.commit();
    refreshIfBrowsing(tControl);
    return n;
}

// Returns the highest QuoteNo in the store, read directly with MAX. As a side effect, Headers is
// left on the last quote the filter shows in number order.
int TQuote::lastHeaderNo()
{
    // The store's last number, also when the quote list hides that quote.
    const int n = static_cast<int>(db::Database(m_quoteDirectory, storeKey())
                                       .query("SELECT MAX(QuoteNo) FROM QuoteHeaders")
                                       .field(0)
                                       .asInt());
    // The list's last quote in number order, whatever order the quote manager shows.
    const std::string index = Headers.indexName();
    // last() runs under the PRIMARY index, so Headers stops on the highest listed number.
    // Restoring the index name afterwards keeps the manager's display order and leaves the cursor
    // on that quote.
    Headers.setIndexName("PRIMARY");
    Headers.last();
    Headers.setIndexName(index);
    return n;
}

void TQuote::pUpdateControlTable()
{
    // The counter becomes one past the highest stored quote. For example, a highest quote of 812
    // makes it 813. The value is written into the first row of tControl.
    const int next = lastHeaderNo() + 1;
    tControl.first();
    writeField(tControl, "QuoteNo", next);
}

// --- new quotes, copies, deletes -------------------------------------------------------------

bool TQuote::fAppendNewQuote(const std::string &InProgramType)
{
    try {
        // A Headers dataset in Browse is put into edit on its current row. A caller that has
        // already called insert leaves it in Insert, so the new values go into the new row.
        if (Headers.state() == db::Table::State::Browse)
            Headers.edit();
        Headers.field("QuoteDate").set(today());
        // The number is taken and committed in its own transaction before post. If post then
        // fails, the counter stays advanced.
        const int n = fGetNextQuoteNo();
        Headers.field("QuoteNo").set(n);
        Headers.field("InvoiceNo").set(n);
        // Both multipliers come from the Dealer dataset's current row.
        Headers.field("QuoteMult").set(Dealer.field("QuoteMultpl1").value());
        Headers.field("DealerMult").set(Dealer.field("DealerMultpl1").value());
        Headers.field("ProgramType").set(InProgramType);
        Headers.field("SixWeekLeadTime").set(false);
        Headers.post();
        return true;
    } catch (const std::exception &e) {
        ui::prompts().showMessage(
            "There was a problem creating a new Quote.\rThe following error occurred:\r\r" +
            std::string(e.what()));
        // Any pending edit or insert is cancelled, so after a failure Headers is no longer in Edit
        // or Insert state.
        if (Headers.state() == db::Table::State::Edit ||
            Headers.state() == db::Table::State::Insert)
            Headers.cancel();
        return false;
    }
}

int TQuote::fCopyCurrentQuote(const std::string &CurrentUserIdentity)
{
    // Copying needs a current header that has a QuoteNo.
    const std::optional<int> from = currentQuoteNo();
    if (!from)
        throw db::StateError("There is no saved quote to copy", "QuoteHeaders");
    int to = 0;
    {
        // QuoteControl is locked together with the five quote tables, so taking the number and
        // copying every row happen as one step.
        std::vector<std::string> tables = quoteTableNames();
        tables.push_back("QuoteControl");
        db::Transaction tx(m_quoteDirectory, storeKey(), tables);
        db::Database &sql = tx.database();
        to = quotes::takeQuoteNumber(sql);
        // Detail rows keep their room, part and mod ids and only change QuoteNo. The header copy
        // gets today's date, a null email status, and cleared lock fields, so the new quote starts
        // with no editor.
        for (const db::Table *details : {&Rooms, &Parts, &Mods, &AddOns})
            copyRows(sql, *details, *from, {{"QuoteNo", to}});
        copyRows(sql, Headers, *from,
                 {{"QuoteNo", to},
                  {"QuoteDate", today()},
                  {"EmailStatus", db::Value()},
                  {"Editing", false},
                  {"CurrentEditor", db::Value()}});
        tx.commit();
    }
    // The refreshes come after the transaction ends so the datasets see the new rows. FindQuote
    // then moves to the copy, and a non-empty identity takes the copy's lock through
    // fIsRecordLocked.
    refreshIfBrowsing(tControl);
    refreshIfBrowsing(Headers);
    FindQuote(to);
    if (!CurrentUserIdentity.empty())
        fIsRecordLocked(CurrentUserIdentity);
    return to;
}

void TQuote::pQuoteDeleteQuote(int InVal)
{
    {
        // All five tables are locked, so another workstation never sees a half-deleted quote.
        db::Transaction tx(m_quoteDirectory, storeKey(), quoteTableNames());
        quotes::deleteQuoteRows(tx.database(), InVal);
        tx.commit();
    }
    refreshIfBrowsing(Headers);
}

// --- record locks ----------------------------------------------------------------------------

std::string TQuote::fFitLockIdentity(const std::string &identity)
{
    // The column width is read once from the schema. Identities are fitted to it so that the value
    // stored in CurrentEditor and the value compared against it match.
    static const int width = quotes::columnWidth("QuoteHeaders", "CurrentEditor");
    return db::fitChar(identity, width);
}

std::optional<int> TQuote::currentQuoteNo()
{
    // Returns nothing when Headers is closed or the current row's QuoteNo is null.
    if (!Headers.isOpen())
        return std::nullopt;
    const db::Value number = Headers.field("QuoteNo").value();
    if (number.isNull())
        return std::nullopt;
    return static_cast<int>(number.asInt());
}

bool TQuote::fIsRecordLocked(const std::string &CurrentUserIdentity)
{
    // Reads the lock fields under the QuoteHeaders write lock, so checking and claiming are one
    // step. The result is true only when Editing is set and a different, non-empty editor holds
    // the quote. For example, Editing 1 with editor "ann" checked as "bob" returns true and writes
    // nothing. A blank editor is replaced by this identity, stored as NULL if the identity is
    // empty. A quote owned by another editor with Editing 0 returns false and is not taken over.
    const std::string me = fFitLockIdentity(CurrentUserIdentity);
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo)
        return false;
    bool locked = false;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteHeaders"});
        db::Database &sql = tx.database();
        db::Query row = sql.query(
            "SELECT Editing, CurrentEditor FROM QuoteHeaders WHERE QuoteNo = ?", {*quoteNo});
        // A header that has vanished returns false. The transaction ends without a commit.
        if (row.isEmpty())
            return false;
        const bool editing = row.field(0).asBool();
        const std::string editor = db::fitChar(row.field(1).asString(), 0);
        locked = editing && !editor.empty() && editor != me;
        if (editor.empty())
            sql.exec("UPDATE QuoteHeaders SET CurrentEditor = ?, Editing = 1 WHERE QuoteNo = ?",
                     {me.empty() ? db::Value() : db::Value(me), *quoteNo});
        else if (editor == me && !editing)
            sql.exec("UPDATE QuoteHeaders SET Editing = 1 WHERE QuoteNo = ?", {*quoteNo});
        tx.commit();
    }
    // Refreshed so Headers shows the claimed lock fields.
    refreshIfBrowsing(Headers);
    return locked;
}

void TQuote::pClearRecordLock(const std::string &CurrentUserIdentity)
{
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo)
        return;
    // No transaction is needed because the single UPDATE does the check itself. The lock is
    // released only when Editing is set and the editor is blank or this identity, so another
    // user's lock is never cleared here.
    db::Database sql(m_quoteDirectory, storeKey());
    sql.exec("UPDATE QuoteHeaders SET CurrentEditor = NULL, Editing = 0 WHERE QuoteNo = ? AND "
             "Editing <> 0 AND (CurrentEditor IS NULL OR CurrentEditor = '' OR "
             "CurrentEditor = ?)",
             {*quoteNo, fFitLockIdentity(CurrentUserIdentity)});
    refreshIfBrowsing(Headers);
}

bool TQuote::fIsRecordLockedMenu(const std::string &CurrentUserIdentity)
{
    // Decides from the refreshed dataset rather than a direct query. Editing is ignored: any other
    // non-empty CurrentEditor counts as locked.
    if (!currentQuoteNo())
        return false;
    refreshIfBrowsing(Headers);
    const std::string editor = db::fitChar(Headers.field("CurrentEditor").asString(), 0);
    return !editor.empty() && editor != fFitLockIdentity(CurrentUserIdentity);
}

bool TQuote::fIsRecordLockedMenuBUOps(const std::string &CurrentUserIdentity)
{
    // Counts quotes held by any other identity across the whole store, not just the current quote.
    // A single such header is enough to return true.
    db::Database sql(m_quoteDirectory, storeKey());
    const db::Query others =
        sql.query("SELECT count(*) FROM QuoteHeaders WHERE CurrentEditor IS NOT NULL AND "
                  "CurrentEditor <> '' AND CurrentEditor <> ?",
                  {fFitLockIdentity(CurrentUserIdentity)});
    refreshIfBrowsing(Headers);
    return others.field(0).asInt() > 0;
}

void TQuote::pClearHeadersTableOfEditingLocks()
{
    db::Database sql(m_quoteDirectory, storeKey());
    // Clears every quote's lock unconditionally, including locks held by other workstations.
    sql.exec("UPDATE QuoteHeaders SET CurrentEditor = NULL, Editing = 0");
    refreshIfBrowsing(Headers);
}

// --- quote list, last quote, status, current user --------------------------------------------

void TQuote::pFilterQuotes(const std::string &DealerId)
{
    // The filter is switched off while it is replaced, then on again. Rows whose SalesManId equals
    // DealerId or is null pass.
    Headers.setFiltered(false);
    Headers.setFilter(db::Filter().equalOrNull("SalesManId", DealerId));
    Headers.setFiltered(true);
}

void TQuote::pSetLastQuote()
{
    // Stores the highest stored quote number. lastHeaderNo also moves Headers to the last listed
    // quote.
    writeField(Dealer, "LastQuoteNo", lastHeaderNo());
}

void TQuote::SetExitQuoteNo()
{
    writeField(Dealer, "OnExitQuoteNo", lastHeaderNo());
}

int TQuote::IncLastQuoteNo(int Delta)
{
    // For example, a LastQuoteNo of 120 with Delta -1 stores and returns 119.
    const int value = static_cast<int>(Dealer.field("LastQuoteNo").asInt()) + Delta;
    writeField(Dealer, "LastQuoteNo", value);
    return value;
}

void TQuote::pFindOnExitQuote()
{
    // If the saved exit quote no longer exists, it is replaced by the highest stored number.
    if (!FindQuote(static_cast<int>(Dealer.field("OnExitQuoteNo").asInt())))
        SetExitQuoteNo();
}

void TQuote::pSetEMailStatus(bool Xmit)
{
    // With Xmit set, the status reads "Successfully Transmitted " followed by this stamp.
    // Otherwise it is "FAXED" and the stamp is unused.
    const std::string stamp =
        text::formatDateTime("mm/dd/yyyy \" at \" hh:mm AM/PM", os::env().nowLocal());
    writeField(Headers, "EmailStatus", Xmit ? "Successfully Transmitted " + stamp : "FAXED");
}

void TQuote::pReSetEMailStatus()
{
    writeField(Headers, "EmailStatus", db::Value());
}

void TQuote::pSetHeaderProgramType(const std::string &InProgramType)
{
    writeField(Headers, "ProgramType", InProgramType);
}

std::string TQuote::fGetDealerId() const
{
    return GlobalDealerID;
}

void TQuote::pSetGlobalDealer(const std::string &InVal)
{
    GlobalDealerID = InVal;
}

void TQuote::pSetGlobalDealerID(const std::string &InVal)
{
    // Only forwards to pSetGlobalDealer.
    pSetGlobalDealer(InVal);
}
