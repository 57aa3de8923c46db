/*
 * Runs the upgrade's SQL conversions on the staged store. Most steps build a list of statements
 * and hand it to runAll, which opens one db::Transaction over the named tables with the store's
 * encrypted key, runs the statements in order and commits. pConvertRoomParms and
 * pEnsureDefaultShipTo open their transaction the same way. The side remaps depend on the staged
 * VersionInfo row and a setting, the room fix-up on the column numbers from roomParmNumbers, and
 * the salesman and network steps on the shared Run values and Quote.
 */
#include "updater/conversions.h"

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "updater/ostrelle.h"
#include "updater/quote.h"
#include "updater/settings.h"
#include "updater/versions.h"

#include <algorithm>

#include <sstream>

namespace updater {
namespace {

using Statements = std::vector<std::pair<std::string, db::Params>>;

// Runs the statements in one transaction over the tables they name.
void runAll(const std::filesystem::path &dir, const std::vector<std::string> &tables,
            const Statements &statements)
{
    // Tables are named up front; commit is reached only after every statement has run without
    // throwing.
    db::Transaction tx(dir, TQuote::storeKey().encryptedOnly(), tables);
    for (const auto &[sql, params] : statements)
        tx.database().exec(sql, params);
    tx.commit();
}

// Whether the restored store in `dir` is of a version below the remap setting. A store that
// does not name its version is not taken for an older one: remapping turns sides the dealer
// has still to choose into sides nobody chose.
bool sideRemapsApply(const std::filesystem::path &dir)
{
    // An empty setting turns the remaps off before the store is even opened.
    const std::string below = os::Settings::get(kSideRemapsBelow);
    if (below.empty())
        return false;
    // Reads the staged store's own version row, so a missing row or an empty value means no remap.
    const db::Query row = db::Database(dir, TQuote::storeKey().encryptedOnly())
                              .query("SELECT VersionInfo FROM VersionInfo WHERE "
                                     "VersionCategory = 'ProgramVersion'");
    const std::string version = row.isEmpty() ? std::string() : row.field(0).asString();
    // Example: a store at "2.9Z" against a setting of "2.10" compares below, so the remaps apply;
    // a store at "2.15BX" against "2.15" compares above, so its sides stay.
    return !version.empty() && compareProgramVersions(version, below) < 0;
}

// The room parameters the fix-up fills, with the choice column the room table pairs each with.
constexpr std::pair<const char *, int> kRoomParms[] = {
    {"HAN", 10}, {"HDO", 11},  {"FSN", 14},  {"FS1", 15},  {"FS2", 16},
    {"FPR", 17}, {"UPD", 19},  {"DRF", 20},  {"SPC", 21},  {"CAT", 22},
    {"EXT", 23}, {"CUPD", 24}, {"CLOD", 25}, {"CDFS", 26}, {"CDFD", 27}};

// The codes of the style list setting, each trimmed; empty entries dropped.
std::vector<std::string> styleCodes()
{
    std::vector<std::string> codes;
    std::stringstream list(os::Settings::get(kStyleCodes));
    // Splits on commas and trims spaces only: " A, ,B" yields "A" and "B", and the blank middle
    // entry is dropped because find_first_not_of returns npos.
    for (std::string code; std::getline(list, code, ',');) {
        const auto first = code.find_first_not_of(' ');
        if (first != std::string::npos)
            codes.push_back(code.substr(first, code.find_last_not_of(' ') - first + 1));
    }
    return codes;
}

} // namespace

void pMergeNetworkSetting()
{
    // "True" is kept; any other start value is replaced by what Quote->fGetNetworkVers returns.
    if (Run.network != "True")
        Run.network = Quote->fGetNetworkVers();
    // Transmit only ever turns on here: "Yes" stays, and another value becomes "Yes" when the
    // store allows transmitting for the dealer id.
    if (Run.transmit != "Yes" && Quote->fGetAllowTransmit(Run.dealerId))
        Run.transmit = "Yes";
}

void pDeleteOrphanRows(const std::filesystem::path &dir)
{
    // Order matters: headers without a number go first, so their rooms become orphans and go next,
    // then parts and mods of missing rooms, and last mods whose part is gone.
    runAll(dir, {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods"},
           {{"DELETE FROM QuoteHeaders WHERE QuoteNo IS NULL", {}},
            {"DELETE FROM QuoteRooms WHERE NOT EXISTS (SELECT 1 FROM QuoteHeaders h "
             "WHERE h.QuoteNo = QuoteRooms.QuoteNo)",
             {}},
            {"DELETE FROM QuoteParts WHERE NOT EXISTS (SELECT 1 FROM QuoteRooms r "
             "WHERE r.QuoteNo = QuoteParts.QuoteNo AND r.RoomId = QuoteParts.RoomId)",
             {}},
            {"DELETE FROM QuoteMods WHERE NOT EXISTS (SELECT 1 FROM QuoteRooms r "
             "WHERE r.QuoteNo = QuoteMods.QuoteNo AND r.RoomId = QuoteMods.RoomId)",
             {}},
            {"DELETE FROM QuoteMods WHERE NOT EXISTS (SELECT 1 FROM QuoteParts p "
             "WHERE p.QuoteNo = QuoteMods.QuoteNo AND p.RoomId = QuoteMods.RoomId "
             "AND p.PartId = QuoteMods.PartId)",
             {}}});
}

void pConvertHeadersAndParts(const std::filesystem::path &dir)
{
    Statements sides;
    // HingeSType 1 becomes 3, 2 becomes 4 and 16 becomes 17. The IN filter keeps the CASE from
    // setting other values to NULL.
    if (sideRemapsApply(dir))
        sides = {{"UPDATE QuoteParts SET FinishSType = 14 WHERE FinishSType = 13", {}},
                 {"UPDATE QuoteParts SET HingeSType = CASE HingeSType WHEN 1 THEN 3 WHEN 2 "
                  "THEN 4 WHEN 16 THEN 17 END WHERE HingeSType IN (1, 2, 16)",
                  {}},
                 {"UPDATE QuoteParts SET BlindSType = 4 WHERE BlindSType = 2", {}}};
    // A salesman is filled in only on a single workstation and only with a valid dealer id.
    const bool fillSalesman = Run.network != "True" && Run.dealerIdValid;
    // The salesman statement binds fillSalesman as its WHERE condition, so it is always sent but
    // changes no row when the flag is false. For order types, Replacement = 1 gives "Replacement
    // Rush" and sets RushOrder to 1, even over a stored "Rush".
    Statements rest = {
        {"UPDATE QuoteParts SET ModsMask2 = -1 WHERE ModsMask2 IS NULL", {}},
        // Only the order types this program derives are rewritten; "Sample", "Display"
        // and "Special" are the dealer's own.
        {"UPDATE QuoteHeaders SET OrderType = CASE WHEN Replacement = 1 THEN "
         "'Replacement Rush' WHEN RushOrder = 1 THEN 'Rush' ELSE 'Regular' END, "
         "RushOrder = CASE WHEN Replacement = 1 THEN 1 ELSE RushOrder END "
         "WHERE COALESCE(OrderType, '') IN ('', 'Regular', 'Rush', 'Replacement Rush')",
         {}},
        {"UPDATE QuoteParts SET PONC = 'No Data - Prior to 2.15BX' WHERE "
         "COALESCE(PONC, '') = '' AND EXISTS (SELECT 1 FROM QuoteHeaders h WHERE "
         "h.QuoteNo = QuoteParts.QuoteNo AND COALESCE(h.EmailStatus, '') <> '' AND "
         "h.Replacement = 1)",
         {}},
        {"UPDATE QuoteHeaders SET OriginalOrderNo = CASE WHEN COALESCE(OriginalOrderNo, "
         "'') = '' THEN '999999-1' ELSE OriginalOrderNo END, OriginalPONo = CASE WHEN "
         "COALESCE(OriginalPONo, '') = '' THEN 'No PO# Entered?' ELSE OriginalPONo END "
         "WHERE COALESCE(EmailStatus, '') <> '' AND Replacement = 1",
         {}},
        {"UPDATE QuoteHeaders SET ShipMethod = 'Truck' WHERE COALESCE(ShipMethod, '') = ''", {}},
        {"UPDATE QuoteHeaders SET SalesManId = ? WHERE ? AND COALESCE(SalesManId, '') = ''",
         {Run.dealerId, fillSalesman}},
        {"UPDATE QuoteHeaders SET SixWeekLeadTime = 0 WHERE COALESCE(SixWeekLeadTime, 0) "
         "<> 1",
         {}}};
    // The side remaps, when there are any, run before the rest, all in one transaction over both
    // tables.
    sides.insert(sides.end(), rest.begin(), rest.end());
    runAll(dir, {"QuoteHeaders", "QuoteParts"}, sides);
}

void pSetNextQuoteNo(const std::filesystem::path &dir)
{
    // QuoteControl is emptied and refilled with exactly one row: a highest QuoteNo of 41 gives 42,
    // and no headers at all gives 1.
    runAll(dir, {"QuoteHeaders", "QuoteControl"},
           {{"DELETE FROM QuoteHeaders WHERE QuoteNo IS NULL", {}},
            {"DELETE FROM QuoteControl", {}},
            {"INSERT INTO QuoteControl (QuoteNo) SELECT COALESCE(MAX(QuoteNo), 0) + 1 "
             "FROM QuoteHeaders",
             {}}});
}

RoomParmNumbers roomParmNumbers(TCatalog &catalog)
{
    // Whether a ParmN column exists is decided from the described QuoteRooms layout, not from the
    // file on disk.
    const db::TableDesc &rooms = quotes::quoteTable("QuoteRooms");
    const auto hasColumn = [&](int number) {
        const std::string name = "Parm" + std::to_string(number);
        return std::any_of(rooms.columns.begin(), rooms.columns.end(),
                           [&](const db::ColumnDesc &c) { return c.covers(name); });
    };
    RoomParmNumbers numbers;
    for (const auto &[code, paired] : kRoomParms) {
        const int number = catalog.GetParmNo(code);
        // A catalog number is used only when it is positive and has a matching column. For
        // example, FSN numbered 30 with no Parm30 column falls back to 14.
        numbers[code] = number > 0 && hasColumn(number) ? number : paired;
    }
    return numbers;
}

void pConvertRoomParms(const std::filesystem::path &dir, const RoomParmNumbers &numbers)
{
    // numbers.at throws std::out_of_range for a code missing from the map, so the map should come
    // from roomParmNumbers.
    const auto parm = [&](const char *code) { return "Parm" + std::to_string(numbers.at(code)); };
    const std::vector<std::string> codes = styleCodes();
    // With no style codes the condition is the literal 0. No room then gets "NA", and NOT (0) lets
    // every empty FSN, FS1 and FS2 get "LO".
    std::string inList = "0";
    db::Params params;
    // Codes are bound as parameters: two codes give "COALESCE(STY, '') IN (?, ?)" with params
    // holding both.
    if (!codes.empty()) {
        inList = "COALESCE(STY, '') IN (?";
        for (std::size_t i = 1; i < codes.size(); ++i)
            inList += ", ?";
        inList += ")";
        params.assign(codes.begin(), codes.end());
    }
    db::Transaction tx(dir, TQuote::storeKey().encryptedOnly(), {"QuoteRooms"});
    db::Database &sql = tx.database();
    sql.exec("UPDATE QuoteRooms SET FSN = 'NA', " + parm("FSN") +
                 " = 1 WHERE COALESCE(FSN, '') = '' AND " + inList,
             params);
    // An FSN just set to "NA" above is no longer empty, so this loop leaves it. params is passed
    // again because inList holds the same placeholders.
    for (const char *code : {"FSN", "FS1", "FS2"})
        sql.exec(std::string("UPDATE QuoteRooms SET ") + code + " = 'LO', " + parm(code) +
                     " = 2 WHERE COALESCE(" + code + ", '') = '' AND NOT (" + inList + ")",
                 params);
    const std::string han = parm("HAN");
    // When HDR and HDO agree, with NULL and '' counting as equal, HAN and its choice column copy
    // HDO's. Otherwise HAN becomes "XXX" and its choice column keeps its value.
    sql.exec("UPDATE QuoteRooms SET HAN = CASE WHEN COALESCE(HDR, '') = COALESCE(HDO, '') "
             "THEN HDO ELSE 'XXX' END, " +
             han + " = CASE WHEN COALESCE(HDR, '') = COALESCE(HDO, '') THEN " + parm("HDO") +
             " ELSE " + han + " END WHERE COALESCE(HAN, '') = ''");
    sql.exec("UPDATE QuoteRooms SET FPR = 'NA', " + parm("FPR") +
             " = 1 WHERE COALESCE(FPR, '') = ''");
    // The custom choices get empty text and choice 0, which also turns a NULL into ''.
    for (const char *code : {"CAT", "UPD", "DRF", "SPC", "EXT", "CUPD", "CLOD", "CDFS", "CDFD"})
        sql.exec(std::string("UPDATE QuoteRooms SET ") + code + " = '', " + parm(code) +
                 " = 0 WHERE COALESCE(" + code + ", '') = ''");
    tx.commit();
}

void pEnsureDefaultShipTo(const std::filesystem::path &dir)
{
    static const char *const kAddress = "ShipName, ShipAddress1, ShipAddress2, ShipCity, "
                                        "ShipState, ShipZip, ShipContact, ShipPhone, "
                                        "ShipCellular, ShipBeeper";
    // Copies the first Dealer row by rowid as the default, numbered one past the highest RecNo.
    // Nothing is inserted when a default already exists or Dealer is empty. "Default" is quoted
    // because DEFAULT is an SQL keyword.
    const std::string insert =
        std::string("INSERT INTO QuoteShipTo (") + kAddress + ", \"Default\", RecNo) SELECT " +
        kAddress +
        ", 1, (SELECT COALESCE(MAX(RecNo), 0) + 1 FROM QuoteShipTo) FROM Dealer "
        "WHERE rowid = (SELECT MIN(rowid) FROM Dealer) AND NOT EXISTS "
        "(SELECT 1 FROM QuoteShipTo WHERE \"Default\" = 1)";
    // Both tables are named because the insert reads Dealer and writes QuoteShipTo.
    db::Transaction tx(dir, TQuote::storeKey().encryptedOnly(), {"Dealer", "QuoteShipTo"});
    tx.database().exec(insert);
    tx.commit();
}

} // namespace updater
