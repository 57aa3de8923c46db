// The rooms the across-all-styles comparison prices in other styles: their rows as they stood
// before, written back in one transaction when the comparison ends, however it ends.

#include "quotes/quote.h"

#include "platform/db/schema.h"

namespace {

const std::vector<std::string> kRoomTables = {"QuoteRooms", "QuoteParts", "QuoteMods"};

// Every column of each kept row written back by the row's rowid ("rid", the first column).
void writeBack(db::Database &sql, const std::string &table, const db::Query &rows)
{
    std::string set;
    for (int i = 1; i < rows.fieldCount(); ++i)
        set += (set.empty() ? "" : ", ") + db::quoteName(rows.columns()[size_t(i)].name) + " = ?";
    const std::string statement =
        "UPDATE " + db::quoteName(table) + " SET " + set + " WHERE rowid = ?";
    db::Query each = rows;
    for (each.first(); !each.eof(); each.next()) {
        db::Params params;
        for (int i = 1; i < each.fieldCount(); ++i)
            params.push_back(each.field(i));
        params.push_back(each.field(0));
        sql.exec(statement, params);
    }
}

} // namespace

TQuote::KeptRoom TQuote::fKeepRoom()
{
    for (db::Table *table : {&Rooms, &Parts, &Mods})
        if (table->state() != db::Table::State::Browse)
            table->post();
    const db::Params key = {requireQuoteNo(), currentRoomId().value_or(0)};
    db::Database sql(m_quoteDirectory, storeKey());
    const std::string where = " WHERE QuoteNo = ? AND RoomId = ?";
    return {sql.query("SELECT rowid AS rid, * FROM QuoteRooms" + where, key),
            sql.query("SELECT rowid AS rid, * FROM QuoteParts" + where, key),
            sql.query("SELECT rowid AS rid, * FROM QuoteMods" + where, key)};
}

void TQuote::pPutBackRooms(const std::vector<KeptRoom> &rooms)
{
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    for (db::Table *table : {&Rooms, &Parts, &Mods})
        if (table->state() != db::Table::State::Browse)
            table->cancel();
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), kRoomTables);
        for (const KeptRoom &kept : rooms) {
            writeBack(tx.database(), "QuoteRooms", kept.room);
            writeBack(tx.database(), "QuoteParts", kept.parts);
            writeBack(tx.database(), "QuoteMods", kept.mods);
        }
        tx.commit();
    }
    reloadDetails(roomId, partId);
}
