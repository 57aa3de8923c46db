/*
 * Seeds a new store with the Setup dialog's samples in two transactions. The first adds one
 * ClientSettings row per option. For each sample user it then adds a UserInfo row and a
 * ClientSettings column of that user's own, filled from CDefault, and finally changes two options
 * for one user. The second transaction adds two ship-to addresses, copies the first into the
 * Dealer record and adds the room names. writeQdcIni writes the report preferences file apart from
 * the store.
 */
#include "demo/setup_sample.h"

#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "quotes/userid.h"
#include "quotes/userpassword.h"

#include <fstream>

namespace demo {

namespace {

// One sample user. The two flags go to the SeeAllQuotes and AllowTransmit columns.
struct SampleUser
{
    const char *id;
    const char *name;
    const char *machine;
    bool seeAllQuotes;
    bool allowTransmit;
};

const SampleUser kUsers[] = {
    {"SHW4K7", "Ingrid Halvorsen", "SHOWROOM1", true, true},
    {"OFC2M9", "Marcus Pell", "OFFICE2", true, false},
    {"LPT5R3", "Tove Aamodt", "LAPTOP3", false, false},
};

// Every option of the dealer set-up, none switched off by default (CDefault false);
// the third user has two species switched off.
const char *const kOptions[] = {
    "Regular",        "Deluxe",          "Ultimate",      "Basics",       "Contractor",
    "Gristane",       "Kobrant",         "OrvStock",      "OrvCustom",    "Oak",
    "Hickory",        "Alder",           "Maple",         "Cherry",       "Birch",
    "Caswyns",        "FiberDrawers",    "DovetailMid",   "DovetailBLUM", "DoorFingerGrip",
    "StandardHinges", "SoftCloseHinges", "Value",         "FA_WoodGrain", "FA_Grey",
    "FA_White",       "FA_Plywood",      "QuendarBasics", "Ambrevin",     "FA_TradWoods",
    "FA_ExoticWoods", "FA_Foils",        "FA_Metals",     "FA_OrvStock",  "FA_OrvCustom",
    "Tandem",         "Stainless",       "DoorNoPrep"};

} // namespace

void writeSetupSamples(const std::filesystem::path &dir)
{
    {
        // Both tables are written under the key quoteTable gives UserInfo and committed together
        // at the end.
        db::Transaction tx(dir, quotes::tableKey(quotes::quoteTable("UserInfo")),
                           {"UserInfo", "ClientSettings"});
        db::Database &sql = tx.database();
        // The option rows must exist before the user loop, because each new user column is copied
        // from CDefault of the rows already present.
        for (const char *option : kOptions)
            sql.exec("INSERT INTO ClientSettings (OptionName, CDefault, CManager) "
                     "VALUES (?, 0, 0)",
                     {option});
        for (const SampleUser &u : kUsers) {
            // A new user's password is its id, as the Setup dialog gives it.
            sql.exec("INSERT INTO UserInfo (SalesmanId, MachineName, UserName, Password, "
                     "SeeAllQuotes, AllowTransmit, ShowReports, UseClientSettings) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1, 1)",
                     {u.id, u.machine, u.name, quotes::hashUserPassword(u.id), u.seeAllQuotes,
                      u.allowTransmit});
            // The column name is quoted for SQL, and its declared type comes from db::logicalCol.
            // Each user therefore gets one such column holding a value per option.
            const std::string column = db::quoteName(quotes::userColumn(u.id));
            sql.exec("ALTER TABLE ClientSettings ADD COLUMN " + column + " " +
                     db::declaredType(db::logicalCol(quotes::userColumn(u.id))));
            // Every option row was inserted with CDefault 0, so every user column starts at 0.
            sql.exec("UPDATE ClientSettings SET " + column + " = CDefault");
        }
        // This must run after the loop, which is where the LPT5R3 column is added. It sets that
        // column to 1 for the two named options only.
        sql.exec("UPDATE ClientSettings SET " + db::quoteName(quotes::userColumn("LPT5R3")) +
                 " = 1 WHERE OptionName IN ('Cherry', 'Hickory')");
        tx.commit();
    }
    // The second transaction uses the key quoteTable gives QuoteShipTo for the ship-to, room-name
    // and Dealer writes.
    db::Transaction tx(dir, quotes::tableKey(quotes::quoteTable("QuoteShipTo")),
                       {"QuoteShipTo", "QuoteRoomNames", "Dealer"});
    db::Database &sql = tx.database();
    // "Default" is quoted because it is an SQL keyword. The first address is written with Default
    // true and RecNo 1, the second with false and RecNo 2.
    const char *const address =
        "INSERT INTO QuoteShipTo (ShipName, ShipAddress1, ShipAddress2, ShipCity, ShipState, "
        "ShipZip, ShipContact, ShipPhone, ShipCellular, ShipBeeper, \"Default\", RecNo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    sql.exec(address, {"Demo Kitchens Warehouse", "400 Dock Road", "Bay 3", "Riverton", "WY",
                       "82501", "Lars Okafor", "(307) 555-0131", "(307) 555-0132", "", true, 1});
    sql.exec(address, {"Demo Kitchens Showroom", "12 Main Street", "", "Riverton", "WY", "82501",
                       "Ingrid Halvorsen", "(307) 555-0140", "", "", false, 2});
    // These literals repeat the first address, so the Dealer record matches the default ship-to.
    // Changing one without the other makes them differ.
    sql.exec("UPDATE Dealer SET ShipName = 'Demo Kitchens Warehouse', "
             "ShipAddress1 = '400 Dock Road', ShipAddress2 = 'Bay 3', ShipCity = 'Riverton', "
             "ShipState = 'WY', ShipZip = '82501', ShipContact = 'Lars Okafor', "
             "ShipPhone = '(307) 555-0131', ShipCellular = '(307) 555-0132', ShipBeeper = ''");
    for (const char *room : {"Kitchen", "Bath", "Laundry", "Pantry", "Mud Room"})
        sql.exec("INSERT INTO QuoteRoomNames (RoomName) VALUES (?)", {room});
    tx.commit();
}

void writeQdcIni(const std::filesystem::path &programDir)
{
    const std::filesystem::path file = programDir / "qdc.ini";
    // An existing file is left untouched, so preferences already in the folder survive a rerun.
    if (std::filesystem::exists(file))
        return;
    std::ofstream out(file);
    out << "[HEADER]\nINVERT=False\n"
        << "[GREENBAR]\nVISIBLE=True\n"
        << "[NOTEPAD]\nVISIBLE=True\nLINECOUNT=3\n"
        << "[PARTS]\nFINUPCHG=False\nDRAWERS4=False\nDRAWERS7=False\nHINGES=False\n"
        << "PULLS=False\nGRIPS=False\nMODS=False\nHORIZGRIDLINES=False\nVERTGRIDLINES=False\n";
}

} // namespace demo
