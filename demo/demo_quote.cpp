#include "demo/demo_quote.h"

#include "platform/db/database.h"
#include "quotes/quoteschema.h"

namespace demo {

void writeDemoQuote(const std::filesystem::path &dir)
{
    db::Transaction tx(dir, quotes::tableKey(quotes::quoteTable("QuoteHeaders")),
                       {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteControl"});
    db::Database &sql = tx.database();
    sql.exec("INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, QuoteDate, LastName, QuoteTitle, "
             "PriceVers, EffectiveDate, OrderType, ShipMethod, Marketing, RoomCount) VALUES "
             "(1, 1, '2026-06-01', 'Sample', 'Priced at AB', 'AB', '2026-06-01', 'Regular', "
             "'Truck', 'Re-Modeling', 2)");
    const char *const rooms =
        "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, Parm1, FIN, Parm2, "
        "FOP, Parm3, HIN, Parm8, CBX, Parm18, UPD, Parm19, DRF, Parm20, SPC, Parm21, CAT, "
        "Parm22) VALUES (1, ?, ?, ?, ?, ?, 'NAT', 1, 'NP', 1, 'CON', 1, 'F', 1, ?, ?, '5', 1, "
        "'MAP', 1, ?, ?)";
    sql.exec(rooms, {1, 1, "Kitchen", "OLD", 6, "F", 1, db::Value(), 0});
    sql.exec(rooms, {2, 2, "Bath", "SHK", 1, "F", 1, "STD", 1});
    const char *const parts = "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Qty, PartName, "
                              "GroupNo, ClassNo, ModsMask, ModsMask2) VALUES (1, ?, ?, 1, ?, ?, "
                              "?, ?, 0)";
    sql.exec(parts, {1, 1, "B15", 1, 1, 505});
    sql.exec(parts, {1, 2, "B9OLD", 1, 1, 511});
    sql.exec(parts, {2, 1, "V24", 4, 30, 3});
    const char *const mods = "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, "
                             "ModNo, ModQty) VALUES (1, 1, 1, ?, ?, ?, 1)";
    sql.exec(mods, {1, "FE", 2});
    sql.exec(mods, {2, "ROS", 3});
    sql.exec("UPDATE QuoteControl SET QuoteNo = 2");
    tx.commit();
}

} // namespace demo
