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
    // Both rooms hold the generic choices the two versions share under the same numbers
    // (Parm9 DRA, Parm10 HAN, Parm13 PAK, Parm14 FSN, Parm17 FPR, Parm23 EXT, Parm44 FCB), so
    // updating the quote changes only what the versions differ in.
    const char *const rooms =
        "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, Parm1, FIN, Parm2, "
        "FOP, Parm3, HIN, Parm8, CBX, Parm18, UPD, Parm19, DRF, Parm20, SPC, Parm21, CAT, "
        "Parm22, DRA, Parm9, HAN, Parm10, PAK, Parm13, FSN, Parm14, FPR, Parm17, EXT, Parm23, "
        "FCB, Parm44) VALUES (1, ?, ?, ?, ?, ?, 'NAT', 1, 'NP', 1, 'CON', 1, 'F', 1, ?, ?, '5', "
        "1, 'MAP', 1, ?, ?, 'STD', 1, 'NP', 1, 'ASM', 1, 'SAT', 1, 'STD', 1, 'STD', 1, 'STD', "
        "1)";
    sql.exec(rooms, {1, 1, "Kitchen", "OLD", 14, "F", 1, db::Value(), 0});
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
    sql.exec("UPDATE QuoteParts SET ModCount = 2 WHERE QuoteNo = 1 AND RoomId = 1 AND PartId = 1");
    sql.exec("UPDATE QuoteControl SET QuoteNo = 2");
    tx.commit();
}

void writeRoomsDemoQuote(const std::filesystem::path &dir)
{
    db::Transaction tx(
        dir, quotes::tableKey(quotes::quoteTable("QuoteHeaders")),
        {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns", "QuoteControl"});
    db::Database &sql = tx.database();
    sql.exec("INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, QuoteDate, FirstName, LastName, "
             "Address1, City, State, Zip, QuoteTitle, PriceVers, EffectiveDate, OrderType, "
             "ShipMethod, Marketing, RoomCount, QuoteMult, DealerMult, PONo, RushOrder, "
             "Replacement, OriginalOrderNo, OriginalPONo, ShipName, ShipAddress1, ShipCity, "
             "ShipState, ShipZip) VALUES (2, 2, '2026-12-01', 'Dana', 'Okafor', '14 Elm Row', "
             "'Springfield', 'IL', '62704', 'Three rooms', 'AC', '2026-12-01', 'Regular', "
             "'Truck', 'Re-Modeling', 3, 1.5, 0.5, 'PO-2201', 1, 1, '118734-1', 'PO-1187', "
             "'Okafor Residence', '14 Elm Row', 'Springfield', 'IL', '62704')");
    // Shaker in every room; the parameter numbers are the catalog's (Parm1 STY, Parm2 FIN,
    // Parm3 FOP, Parm8 HIN, Parm9 DRA, Parm10 HAN, Parm11 HDO, Parm12 HDR, Parm13 PAK,
    // Parm14 FSN, Parm17 FPR, Parm23 EXT (the standard line offers the exterior finish),
    // Parm18 CBX, Parm19 UPD, Parm20 DRF, Parm21 SPC, Parm22 CAT, Parm44 FCB; the duo-tone
    // finishes Parm4-7, Parm15, Parm16).
    const char *const rooms =
        "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, DuoTone, STY, Parm1, FIN, "
        "Parm2, FOP, Parm3, FN1, Parm4, FO1, Parm5, FN2, Parm6, FO2, Parm7, FS1, Parm15, FS2, "
        "Parm16, HIN, Parm8, DRA, Parm9, HAN, Parm10, HDO, Parm11, HDR, Parm12, PAK, Parm13, "
        "FSN, Parm14, FPR, Parm17, EXT, Parm23, CBX, Parm18, UPD, Parm19, DRF, Parm20, SPC, "
        "Parm21, CAT, Parm22, FCB, Parm44) VALUES "
        "(2, ?, ?, ?, ?, 'SHK', 1, ?, ?, ?, ?, 'NP', 1, 'NP', 1, 'NP', 1, 'NP', 1, 'NP', 1, "
        "'NP', 1, 'CON', 1, 'STD', 1, 'NP', 1, 'KN', 1, 'KN', 1, 'ASM', 1, 'SAT', 1, 'STD', 1, "
        "'STD', 1, 'F', 1, 'F', 1, '5', 1, 'MAP', 1, 'STD', 1, 'STD', 1)";
    sql.exec(rooms, {1, 1, "Kitchen", false, "HON", 2, "NP", 1});
    sql.exec(rooms, {2, 2, "Bath", true, "NAT", 1, "NP", 1});
    sql.exec(rooms, {3, 3, "Laundry", false, "NAT", 1, "GLZ", 2});
    const char *const parts = "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Qty, PartName, "
                              "GroupNo, ClassNo, PONC) VALUES (2, ?, ?, ?, ?, ?, ?, ?)";
    sql.exec(parts, {1, 1, 1, "B15", 1, 1, "101 Damaged in shipping"});
    sql.exec(parts, {1, 2, 1, "W3030", 2, 10, "101 Damaged in shipping"});
    sql.exec(parts, {2, 1, 1, "V24", 4, 30, "201 Wrong finish"});
    sql.exec(parts, {3, 1, 2, "F330", 8, 61, "102 Short shipped"});
    sql.exec("UPDATE QuoteParts SET ModsMask = 511, ModCount = 1 WHERE QuoteNo = 2 AND "
             "RoomId = 1 AND PartId = 1");
    // The sides a dealer chose, none finished: B15 hinged left, the two-door W3030 both, V24
    // right, the filler no hinge.
    const char *const sides = "UPDATE QuoteParts SET FinishSType = ?, HingeSType = ? WHERE "
                              "QuoteNo = 2 AND RoomId = ? AND PartId = ?";
    sql.exec(sides, {3, 7, 1, 1});
    sql.exec(sides, {3, 15, 1, 2});
    sql.exec(sides, {3, 8, 2, 1});
    sql.exec(sides, {3, 14, 3, 1});
    sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModNo, ModQty) "
             "VALUES (2, 1, 1, 1, 'FE', 2, 1)");
    const char *const addOns = "INSERT INTO QuoteAddOns (QuoteNo, AddOnId, RoomId, Qty, "
                               "AddOnName, AddOnPrice, WithTax) VALUES (2, ?, ?, 1, ?, ?, ?)";
    sql.exec(addOns, {1, 1, "Crown installation", 120.0, true});
    sql.exec(addOns, {2, 2, "Haul away", 45.0, false});
    sql.exec(addOns, {3, 0, "Delivery", 75.0, true});
    sql.exec("UPDATE QuoteControl SET QuoteNo = 3");
    tx.commit();
}

} // namespace demo
