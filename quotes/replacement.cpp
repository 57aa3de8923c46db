// TQuote: the reason codes (PONC) of a replacement order: per part, for a whole room, the
// completeness over the quote, and the codes the replacement dialog offers.

#include "quotes/quote.h"

#include "quotes/quoteschema.h"

#include <stdexcept>

void TQuote::pSetPONC(const std::string &PONC)
{
    writeField(Parts, "PONC", PONC);
}

std::string TQuote::fGetPONC()
{
    return Parts.field("PONC").asString();
}

void TQuote::pSetPONCforWholeRoom(const std::string &PONC)
{
    const std::optional<int> quoteNo = currentQuoteNo();
    const std::optional<int> roomId = currentRoomId();
    if (!quoteNo || !roomId)
        return;
    const std::optional<int> partId = currentPartId();
    static const int width = quotes::columnWidth("QuoteParts", "PONC");
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteParts"});
        tx.database().exec("UPDATE QuoteParts SET PONC = ? WHERE QuoteNo = ? AND RoomId = ?",
                           {db::fitChar(PONC, width), *quoteNo, *roomId});
        tx.commit();
    }
    reloadDetails(roomId, partId);
}

bool TQuote::fAllReplacementDataEntered()
{
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo)
        return true;
    // Only the parts of the quote's rooms count: a stray part without its room is not on the
    // order and the dealer could not reach it to give it a reason.
    db::Database sql(m_quoteDirectory, storeKey());
    return sql
        .query("SELECT 1 FROM QuoteParts p WHERE p.QuoteNo = ? AND (p.PONC IS NULL OR "
               "p.PONC = '') AND EXISTS (SELECT 1 FROM QuoteRooms r WHERE r.QuoteNo = p.QuoteNo "
               "AND r.RoomId = p.RoomId) LIMIT 1",
               {*quoteNo})
        .isEmpty();
}

void TQuote::pGetPONCCodes(std::vector<std::string> &Code_PONC, std::string &Headings,
                           const std::string &Infield, int j)
{
    // The program's column is checked against the table before it names a column.
    db::Table codes;
    codes.setDirectory(m_installDirectory);
    codes.setTableName("PONCCodes");
    quotes::openQuoteTable(codes, quotes::quoteTable("PONCCodes"));
    const db::TableDef &def = codes.definition();
    const int column = def.columnIndex(Infield);
    if (column < 0 || def.columns[std::size_t(column)].type != db::ColumnType::Logical)
        throw std::invalid_argument("Not a program column of PONCCodes: \"" + Infield + "\"");
    const std::string program = db::quoteName(def.columns[std::size_t(column)].name);
    codes.close();

    db::Database sql(m_installDirectory, storeKey());
    db::Query rows = sql.query("SELECT Class, Code, PONC, Headings FROM PONCCodes WHERE Class = ? "
                               "AND " +
                                   program + " = 1 ORDER BY Code",
                               {j});
    Code_PONC.clear();
    Headings = rows.isEmpty()
                   ? "  -  "
                   : rows.field("Headings").asString() + "  -  " + rows.field("Class").asString();
    for (rows.first(); !rows.eof(); rows.next())
        Code_PONC.push_back(rows.field("Code").asString() + " * " + rows.field("PONC").asString());
}
