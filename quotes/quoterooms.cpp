// TQuote: rooms of a quote, their numbering and room count, the room lists and the room names
// offered for new rooms; the shared steps of the editing operations (the current ids, the
// re-reading after a change by statement).

#include "quotes/quote.h"

#include "platform/text/strings.h"
#include "quotes/idmoves.h"
#include "quotes/quoteschema.h"
#include "shared/scopeguard.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kRoomParms = 44;

// Gives the column's value on the current row as an int. It gives nullopt when the table is
// closed, has no rows, or the value is null. Callers save this before a change so that returnTo
// can find the same row afterwards.
std::optional<int> currentId(db::Table &table, std::string_view column)
{
    if (!table.isOpen() || table.isEmpty())
        return std::nullopt;
    const db::Value id = table.field(column).value();
    if (id.isNull())
        return std::nullopt;
    return static_cast<int>(id.asInt());
}

} // namespace

// --- shared steps --------------------------------------------------------------------------

int TQuote::requireQuoteNo()
{
    // Every editing step that writes starts here, so it fails with a StateError before anything
    // changes when no saved quote is current.
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo)
        throw db::StateError("There is no saved quote", "QuoteHeaders");
    return *quoteNo;
}

std::optional<int> TQuote::currentRoomId()
{
    return currentId(Rooms, "RoomId");
}

std::optional<int> TQuote::currentPartId()
{
    return currentId(Parts, "PartId");
}

// The detail tables are refreshed first because a refresh may move their cursors. returnTo then
// repositions Rooms and Parts on the rows that were current before the change.
void TQuote::reloadDetails(std::optional<int> roomId, std::optional<int> partId)
{
    for (db::Table *table : {&Rooms, &Parts, &Mods, &AddOns})
        refreshIfBrowsing(*table);
    returnTo(roomId, partId);
}

void TQuote::returnTo(std::optional<int> roomId, std::optional<int> partId)
{
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo || !Rooms.isOpen())
        return;
    // When the saved room no longer exists, for example after pQuoteDeleteRoom, Rooms falls back
    // to its last row.
    if (roomId && !Rooms.findKey({*quoteNo, *roomId}))
        Rooms.last();
    const std::optional<int> room = currentRoomId();
    // The part is looked up under the room that is current now, which may differ from roomId after
    // the fallback above. A part that is not found puts Parts on its last row.
    if (partId && room && Parts.isOpen() && !Parts.findKey({*quoteNo, *room, *partId}))
        Parts.last();
}

// Builds one INSERT from the non-null fields of the row being entered, leaving out the columns
// listed in next. Those columns are appended last, and their values come from a single SELECT of
// the expressions over the scope rows. Params therefore hold the field values first and then the
// selected values, in the same order as the columns. For example, with rooms 1, 2 and 5 in the
// quote, AppendRoom gets RoomId 6 and RoomNo 4.
void TQuote::postWithNextIds(db::Table &table, const std::vector<NextValue> &next,
                             std::string_view scope, const db::Params &scopeParams)
{
    const auto isNext = [&](const std::string &column) {
        return std::any_of(next.begin(), next.end(),
                           [&](const NextValue &n) { return text::iequals(n.column, column); });
    };
    std::string columns;
    std::string values;
    db::Params params;
    for (int i = 0; i < table.fieldCount(); ++i) {
        const db::Field field = table.field(i);
        if (field.isNull() || isNext(field.name()))
            continue;
        columns += (columns.empty() ? "" : ", ") + db::quoteName(field.name());
        values += values.empty() ? "?" : ", ?";
        params.push_back(field.value());
    }
    std::string selects;
    for (const NextValue &n : next) {
        columns += (columns.empty() ? "" : ", ") + db::quoteName(n.column);
        values += values.empty() ? "?" : ", ?";
        selects += (selects.empty() ? "" : ", ") + std::string(n.expression);
    }
    const std::string name = db::quoteName(table.tableName());
    std::int64_t written = 0;
    {
        // The SELECT and the INSERT run in one transaction on the table, so no other writer can
        // slip a row in between them.
        db::Transaction tx(m_quoteDirectory, storeKey(), {table.tableName()});
        db::Database &sql = tx.database();
        const db::Query taken = sql.query(
            "SELECT " + selects + " FROM " + name + " " + std::string(scope), scopeParams);
        for (int i = 0; i < taken.fieldCount(); ++i)
            params.push_back(taken.field(i));
        sql.exec("INSERT INTO " + name + " (" + columns + ") VALUES (" + values + ")", params);
        // The new row's SQLite rowid is used as the bookmark that the table is moved to below.
        written = sql.query("SELECT last_insert_rowid()").field(0).asInt();
        tx.commit();
    }
    // The row was written by SQL, so the table's own pending insert is cancelled, the table
    // reloaded, and the cursor placed on the new row.
    table.cancel();
    table.refresh();
    table.gotoBookmark(written);
}

// --- rooms ---------------------------------------------------------------------------------

void TQuote::AppendRoom(const std::string &RoomName)
{
    const int quoteNo = requireQuoteNo();
    Rooms.append();
    // A room that could not be written is not left being entered.
    ScopeGuard drop([&] {
        // On success postWithNextIds has already cancelled the insert, so this only acts when a
        // step before or inside it throws.
        if (Rooms.state() == db::Table::State::Insert)
            Rooms.cancel();
    });
    Rooms.field("QuoteNo").set(quoteNo);
    Rooms.field("RoomName").set(RoomName);
    // The Parm columns are numbered from 1 to 44, and every one starts at 0.
    for (int parm = 1; parm <= kRoomParms; ++parm)
        Rooms.field("Parm" + std::to_string(parm)).set(0);
    Rooms.field("DuoTone").set(false);
    // The id and number are read and written in one step, so two workstations adding a room
    // to one quote at once never get the same id.
    postWithNextIds(Rooms, {{"RoomId", "COALESCE(MAX(RoomId), 0) + 1"}, {"RoomNo", "COUNT(*) + 1"}},
                    "WHERE QuoteNo = ?", {quoteNo});
}

void TQuote::pChangeRoomName(const std::string &InValue)
{
    writeField(Rooms, "RoomName", InValue);
}

// Every room table except QuoteHeaders loses the room's rows, the rooms are renumbered and
// RoomCount is recounted, all in one transaction. The later returnTo cannot find the deleted room,
// so it lands on the last room.
void TQuote::pQuoteDeleteRoom()
{
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!roomId)
        return;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kRoomTables);
        db::Database &sql = tx.database();
        for (const std::string &table : quotes::kRoomTables) {
            // QuoteHeaders is locked along with the room tables, but only its RoomCount is
            // changed.
            if (table != "QuoteHeaders")
                sql.exec("DELETE FROM " + db::quoteName(table) +
                             " WHERE QuoteNo = ? AND RoomId = ?",
                         {quoteNo, *roomId});
        }
        quotes::renumberRooms(sql, quoteNo);
        sql.exec("UPDATE QuoteHeaders SET RoomCount = (SELECT COUNT(*) FROM QuoteRooms WHERE "
                 "QuoteNo = ?) WHERE QuoteNo = ?",
                 {quoteNo, quoteNo});
        tx.commit();
    }
    refreshIfBrowsing(Headers);
    reloadDetails(roomId, std::nullopt);
}

void TQuote::pSetQuoteRoomNumbers()
{
    const int quoteNo = requireQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    int newId = 0;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), quotes::kRoomTables);
        db::Database &sql = tx.database();
        // The current room's place among the rooms is its new id.
        if (roomId)
            newId = static_cast<int>(
                sql.query("SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo = ? AND RoomId <= ?",
                          {quoteNo, *roomId})
                    .field(0)
                    .asInt());
        quotes::renumberRooms(sql, quoteNo);
        tx.commit();
    }
    // When there was no current room, the room position is not restored, only the part.
    reloadDetails(roomId ? std::optional<int>(newId) : std::nullopt, partId);
}

void TQuote::pUpdateRoomCount()
{
    const int quoteNo = requireQuoteNo();
    const db::Query count =
        db::Database(m_quoteDirectory, storeKey())
            .query("SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo = ?", {quoteNo});
    // The count is read outside any transaction and then written to the current header row through
    // writeField.
    writeField(Headers, "RoomCount", count.field(0));
}

std::vector<std::string> TQuote::fGetRoomList()
{
    const std::optional<int> quoteNo = currentQuoteNo();
    std::vector<std::string> list;
    if (!quoteNo)
        return list;
    db::Query rooms = db::Database(m_quoteDirectory, storeKey())
                          .query("SELECT RoomName FROM QuoteRooms WHERE QuoteNo = ? ORDER BY "
                                 "RoomId",
                                 {*quoteNo});
    for (rooms.first(); !rooms.eof(); rooms.next())
        list.push_back(std::to_string(list.size() + 1) + " - " + rooms.field(0).asString());
    return list;
}

std::vector<std::string> TQuote::fGetAvailRooms(int InQuoteNo, int InRoomNo, int Inval)
{
    std::vector<std::string> list;
    // Inval selects the column: 1 gives room ids and 2 gives room names. Any other value gives an
    // empty list.
    if (Inval != 1 && Inval != 2)
        return list;
    db::Query rooms = db::Database(m_quoteDirectory, storeKey())
                          .query("SELECT RoomId, RoomName FROM QuoteRooms WHERE QuoteNo = ? AND "
                                 "RoomId <> ? ORDER BY RoomId",
                                 {InQuoteNo, InRoomNo});
    for (rooms.first(); !rooms.eof(); rooms.next())
        list.push_back(rooms.field(Inval == 1 ? 0 : 1).asString());
    return list;
}

std::vector<std::string> TQuote::fLoadRoomNames()
{
    std::vector<std::string> names;
    // The walk starts at the first row and leaves tRoomNames at its end.
    for (tRoomNames.first(); !tRoomNames.eof(); tRoomNames.next())
        names.push_back(tRoomNames.field("RoomName").asString());
    return names;
}

void TQuote::AppendRoomName(const std::string &InName)
{
    // Compared as the column keeps it: a name longer than the column is there when its cut
    // form is.
    static const int width = quotes::columnWidth("QuoteRoomNames", "RoomName");
    const std::string name = db::fitChar(InName, width);
    // A name that is empty after fitting is not added.
    if (name.empty())
        return;
    const std::int64_t mark = tRoomNames.bookmark();
    if (tRoomNames.findKey({name}))
        return;
    // On a miss the cursor is returned to its saved place before the new row is appended. On a hit
    // the cursor stays on the name that was found.
    tRoomNames.gotoBookmark(mark);
    tRoomNames.append();
    tRoomNames.field("RoomName").set(name);
    tRoomNames.post();
}

void TQuote::pSetAddOnRoomNoMaxValue()
{
    const int quoteNo = requireQuoteNo();
    // Add-ons whose RoomId is beyond the quote's room count are moved onto that count. For
    // example, with 3 rooms an add-on on RoomId 5 becomes 3, and those on 1 to 3 are untouched.
    db::Database(m_quoteDirectory, storeKey())
        .exec("UPDATE QuoteAddOns SET RoomId = (SELECT COUNT(*) FROM QuoteRooms WHERE QuoteNo = "
              "?) WHERE QuoteNo = ? AND RoomId > (SELECT COUNT(*) FROM QuoteRooms WHERE "
              "QuoteNo = ?)",
              {quoteNo, quoteNo, quoteNo});
    refreshIfBrowsing(AddOns);
}
