/*
 * Grows a quote store by copying the rows of quote 2 in six quote tables into quotes 3 up to a
 * last number, with one INSERT ... SELECT per table inside one transaction. copyRows builds each
 * statement from the table's column definitions through columnList. The per-quote names, titles
 * and PO numbers are SQL expressions that match scaleLastName, scaleTitle and scalePONo, so a
 * benchmark can compute what any quote holds.
 */
#include "bench/scale_store.h"

#include "platform/db/database.h"
#include "quotes/quoteschema.h"

#include <stdexcept>

namespace bench {

namespace {

constexpr const char *kNames[] = {"Abara",    "Bergstrom", "Castillo", "Dimitrov", "Eze",
                                  "Fontaine", "Gallagher", "Haddad",   "Ivanova",  "Jensen",
                                  "Kowalski", "Lindqvist", "Moreau",   "Nakamura", "Okafor",
                                  "Petrov",   "Quinlan",   "Rossi",    "Sandoval", "Tanaka"};
constexpr int kNameCount = int(sizeof kNames / sizeof kNames[0]);

// The columns of `table` but those the copy sets itself, as a list and as the SELECT's items
// with `replaced` put in for them.
std::string columnList(const char *table,
                       const std::vector<std::pair<std::string, std::string>> &replaced,
                       std::string &selected)
{
    std::string list;
    selected.clear();
    // Every column of the definition is listed. A column named in `replaced` selects that
    // expression instead of the source row's value, and the last matching pair wins.
    for (const db::Column &c : quotes::toTableDef(quotes::quoteTable(table)).columns) {
        const std::string name = db::quoteName(c.name);
        list += (list.empty() ? "" : ", ") + name;
        std::string item = "t." + name;
        for (const auto &[column, value] : replaced)
            if (column == c.name)
                item = value;
        selected += (selected.empty() ? "" : ", ") + item;
    }
    return list;
}

// Copies the rows of quote 2 in `table` into every quote of the numbers table n(q), keeping
// the rows that `keep` passes (an SQL condition on t and n.q).
void copyRows(db::Database &sql, const char *table, const std::string &keep,
              const std::vector<std::pair<std::string, std::string>> &replaced, int last)
{
    std::vector<std::pair<std::string, std::string>> items = replaced;
    // This pair is appended after the caller's pairs, so each copied row always takes its quote
    // number from the numbers table.
    items.emplace_back("QuoteNo", "n.q");
    std::string selected;
    const std::string list = columnList(table, items, selected);
    // The anchor row 3 is always produced, so the numbers run from 3 to last, or just 3 when last
    // is below 3. Each kept row of quote 2 is joined with each number and inserted in quote order.
    sql.exec("WITH RECURSIVE n(q) AS (SELECT 3 UNION ALL SELECT q + 1 FROM n WHERE q < " +
             std::to_string(last) + ") INSERT INTO " + db::quoteName(table) + " (" + list +
             ") SELECT " + selected + " FROM n, " + db::quoteName(table) +
             " t WHERE t.QuoteNo = 2 AND (" + keep + ") ORDER BY n.q");
}

} // namespace

std::string scaleLastName(int quoteNo)
{
    // For quote 43, 43 % 20 = 3 picks "Dimitrov" and 43 / 20 = 2, which gives "Dimitrov2".
    return std::string(kNames[quoteNo % kNameCount]) + std::to_string(quoteNo / kNameCount);
}

std::string scaleTitle(int quoteNo)
{
    // For quote 43, 340517 % 100000 gives "Project 40517".
    return "Project " + std::to_string((quoteNo * 7919) % 100000);
}

std::string scalePONo(int quoteNo)
{
    // For quote 43, 100000 + 153553 gives "PO-253553".
    return "PO-" + std::to_string(100000 + (quoteNo * 3571) % 900000);
}

void growQuoteStore(const std::filesystem::path &quotesDir, int quotes)
{
    // For quotes = 100, last is 101, so quotes 3 to 101 are written and the counter becomes 102.
    const int last = quotes + 1;
    db::Transaction tx(
        quotesDir, quotes::tableKey(quotes::quoteTable("QuoteHeaders")),
        {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteControl"});
    db::Database &sql = tx.database();
    if (sql.query("SELECT 1 FROM QuoteHeaders WHERE QuoteNo = 2").isEmpty())
        throw std::runtime_error("the store holds no quote 2 to copy");
    // The names, titles and PO numbers as scaleLastName, scaleTitle and scalePONo spell them.
    std::string names = "CASE n.q % " + std::to_string(kNameCount);
    // There is one WHEN per name in kNames order, so n.q % 20 picks the same name as
    // scaleLastName, and SQL integer division gives the same suffix.
    for (int i = 0; i < kNameCount; ++i)
        names += " WHEN " + std::to_string(i) + " THEN '" + kNames[i] + "'";
    names += " END || (n.q / " + std::to_string(kNameCount) + ")";
    copyRows(sql, "QuoteHeaders", "1",
             {{"InvoiceNo", "n.q"},
              {"LastName", names},
              {"QuoteTitle", "'Project ' || ((n.q * 7919) % 100000)"},
              {"PONo", "'PO-' || (100000 + (n.q * 3571) % 900000)"},
              {"RoomCount", "CASE n.q % 2 WHEN 0 THEN 3 ELSE 2 END"}},
             last);
    // Even quotes keep every room of quote 2 and odd ones only rooms with RoomId up to 2, which
    // matches the RoomCount expression above (3 or 2).
    const std::string rooms = "n.q % 2 = 0 OR t.RoomId <= 2";
    copyRows(sql, "QuoteRooms", rooms, {}, last);
    copyRows(sql, "QuoteParts", rooms, {}, last);
    copyRows(sql, "QuoteMods", rooms, {}, last);
    copyRows(sql, "QuoteAddOns", "n.q % 2 = 0 OR t.RoomId <= 2", {}, last);
    // Every QuoteControl row gets the counter one past the last copied quote, and the commit comes
    // only after all of the copies.
    sql.exec("UPDATE QuoteControl SET QuoteNo = ?", {last + 1});
    tx.commit();
}

} // namespace bench
