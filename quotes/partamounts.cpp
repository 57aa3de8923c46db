// TQuote: a modification's pricing inputs and printed text, the amounts the part price
// calculation stores on a part, the tax split of the add-ons and the across-all-styles rows.

#include "quotes/quote.h"

#include "catalog/catalog.h"
#include "catalog/pricing_rec.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "quotes/idmoves.h"
#include "quotes/quoteschema.h"

#include <exception>

namespace {

// Money columns keep four decimals, as the table layer stores them.
double money(double amount)
{
    // Halves at the fifth decimal go to the even fourth digit rather than always upward.
    return text::roundHalfEven(amount, 4);
}

} // namespace

// --- modifications ------------------------------------------------------------------------------

int TQuote::ModQty()
{
    return static_cast<int>(Mods.field("ModQty").asInt());
}

int TQuote::NoExtStiles()
{
    return static_cast<int>(Mods.field("NoStiles").asInt());
}

int TQuote::ModPrompt()
{
    return static_cast<int>(Mods.field("ModPrompt").asInt());
}

bool TQuote::DependModExists()
{
    // DependModNo comes from the current catalog modification; a value of zero or less means it
    // depends on nothing.
    const auto depends = catalogModule().dataset(CatalogDs::CabMods).field("DependModNo").asInt();
    if (depends <= 0)
        return false;
    // SearchForMod moves the Mods cursor, so the starting row is gone back to whether or not the
    // mod was found.
    const std::int64_t start = Mods.bookmark();
    const bool found = SearchForMod(static_cast<int>(depends));
    Mods.gotoBookmark(start);
    return found;
}

void TQuote::GetModInfo(PricingRec &PR)
{
    // Everything comes from the current Mods row except DrawerChoiceNo, which is the room's "DRA"
    // parameter.
    PR.ModDimens = ModDimens();
    PR.NoExtStiles = NoExtStiles();
    PR.ModNo = ModNo();
    PR.DrawerChoiceNo = fGetCurrRoomParmNo("DRA");
    PR.ModQty = ModQty();
    PR.DependModExists = DependModExists();
}

std::string TQuote::ExtModName(const std::string &SepStr)
{
    // The current Mods row is copied into a plain row so that fExtModName builds the text from
    // values rather than from the cursor. The name comes from the catalog's current modification.
    quotes::QuoteModRow row;
    row.ModQty = ModQty();
    row.ModPrompt = ModPrompt();
    row.ModDimens = Mods.field("ModDimens").asDouble();
    row.ModSide = Mods.field("ModSide").asString();
    row.ModComment = Mods.field("ModComment").asString();
    row.ModStyle = Mods.field("ModStyle").asString();
    row.ModFinish = Mods.field("ModFinish").asString();
    return fExtModName(catalogModule().ModName(), SepStr, row);
}

std::string TQuote::fExtModName(const std::string &ModName, const std::string &SepStr,
                                const quotes::QuoteModRow &Row)
{
    const std::string &name = ModName;
    std::string out;
    // The prompt chooses what follows the name. Prompt 2 with ModDimens 24.5 and SepStr " - "
    // gives name - 24.5". Prompt 7 drops the name and shows only the comment. Unknown prompts give
    // the name alone. Every result goes through db::shortText.
    switch (Row.ModPrompt) {
    case 1:
        out = name + SepStr + std::to_string(Row.ModQty);
        break;
    case 2:
    case 3:
    case 4:
        out = name + SepStr + text::formatGeneral(Row.ModDimens) + "\"";
        break;
    case 5:
    case 6:
    case 11:
        out = name + SepStr + Row.ModSide;
        break;
    case 7:
        out = "*** " + Row.ModComment;
        break;
    case 12:
    case 13:
        out = name + SepStr + Row.ModStyle + SepStr + Row.ModFinish;
        break;
    default:
        out = name;
    }
    return db::shortText(out);
}

// --- part amounts -------------------------------------------------------------------------------

void TQuote::pUpdateOrderParts(int No4Ct, int No7Ct, int HingeCt, int DoorPullCt, int DrawerPullCt,
                               int GripCt, int FinEndsCt, int UpperDoorCt, int LowerDoorCt,
                               int TallDoorCt, int DFCt, int DeepDFCt, double No4Amt, double No7Amt,
                               double HingeAmt, double ShipCt, double CubeCt, double FinEndAmt,
                               double PartAmt, double ModAmt, double GripAmt, double UpperDoorAmt,
                               double LowerDoorAmt, double TallDoorAmt, double DFAmt,
                               double DeepDFAmt, double TotalAmt, bool CNA)
{
    // Each parameter is paired with the Parts column it fills. ShipCt and CubeCt are doubles
    // stored as ShipUnit and Cubes, and PartAmt goes to ListPrice.
    const std::pair<std::string_view, db::Value> columns[] = {
        {"DrwCt4", No4Ct},
        {"DrwCt7", No7Ct},
        {"HingeCt", HingeCt},
        {"DoorPullCt", DoorPullCt},
        {"DrwPullCt", DrawerPullCt},
        {"GripCt", GripCt},
        {"FinEndsCt", FinEndsCt},
        {"UpperDoorCt", UpperDoorCt},
        {"LowerDoorCt", LowerDoorCt},
        {"TallDoorCt", TallDoorCt},
        {"DFCt", DFCt},
        {"DeepDFCt", DeepDFCt},
        {"DrwAmt4", No4Amt},
        {"DrwAmt7", No7Amt},
        {"HingeAmt", HingeAmt},
        {"ShipUnit", ShipCt},
        {"Cubes", CubeCt},
        {"FEAmt", FinEndAmt},
        {"ListPrice", PartAmt},
        {"ModsAmt", ModAmt},
        {"GripAmt", GripAmt},
        {"UpperDoorAmt", UpperDoorAmt},
        {"LowerDoorAmt", LowerDoorAmt},
        {"TallDoorAmt", TallDoorAmt},
        {"DFAmt", DFAmt},
        {"DeepDFAmt", DeepDFAmt},
        {"TotalPrice", TotalAmt},
        {"CNA", CNA},
    };
    // All 28 columns are set on the current part row and posted together.
    Parts.edit();
    for (const auto &[column, value] : columns)
        Parts.field(column).set(value);
    Parts.post();
}

void TQuote::changePartsAndModsAsOne(const std::function<void()> &change)
{
    // Pending edits are posted before the transaction opens, so they are stored apart from the
    // change. The room and part positions are taken afterwards.
    for (db::Table *table : {&Parts, &Mods})
        if (table->state() == db::Table::State::Edit || table->state() == db::Table::State::Insert)
            table->post();
    const std::optional<int> roomId = currentRoomId();
    const std::optional<int> partId = currentPartId();
    // Throws before any transaction starts when the part tables are not open.
    if (!m_partTables || !Parts.isOpen() || !Mods.isOpen())
        throw db::StateError("the part tables are not open", m_quoteDirectory.string());
    try {
        // Parts and Mods run on the transaction's connection already: their rows stay read
        // when it commits, and are read afresh after a rollback.
        db::Transaction tx(*m_partTables);
        change();
        tx.commit();
    } catch (...) {
        // A row left half-edited by the failed change is dropped with it.
        Mods.cancel();
        // Mods is cancelled before Parts. Then both are reloaded to the room and part taken before
        // the change, and the error is thrown on.
        Parts.cancel();
        reloadDetails(roomId, partId);
        throw;
    }
    // Only after a commit does the store go back to the room and part held before the change.
    returnTo(roomId, partId);
}

// --- add-on taxes -------------------------------------------------------------------------------

void TQuote::pCalculateAddonTaxes()
{
    struct Split
    {
        db::Value quoteNo, addOnId, roomId;
        double tPrice, ntPrice, tax;
    };
    // A taxed add-on priced 100 at a sales tax of 8 gets TPrice 100, NTPrice 0 and AddOnTax 8. An
    // untaxed one gets TPrice 0, NTPrice 100 and AddOnTax 0.
    const double salesTax = SalesTax();
    std::vector<Split> rows;
    // Every row the AddOns table shows is read first, then written by statement in a single
    // transaction. The rows are keyed by QuoteNo, AddOnId and RoomId.
    const std::int64_t start = AddOns.bookmark();
    for (AddOns.first(); !AddOns.eof(); AddOns.next()) {
        const double price = AddOns.field("AddOnPrice").asDouble();
        Split split{AddOns.field("QuoteNo").value(),
                    AddOns.field("AddOnId").value(),
                    AddOns.field("RoomId").value(),
                    0.0,
                    price,
                    0.0};
        if (AddOns.field("WithTax").asBool())
            split = {split.quoteNo, split.addOnId, split.roomId,
                     price,         0.0,           price * salesTax / 100};
        rows.push_back(split);
    }
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteAddOns"});
        for (const Split &s : rows)
            tx.database().exec(
                "UPDATE QuoteAddOns SET TPrice = ?, NTPrice = ?, AddOnTax = ? "
                "WHERE QuoteNo = ? AND AddOnId = ? AND RoomId = ?",
                {money(s.tPrice), money(s.ntPrice), money(s.tax), s.quoteNo, s.addOnId, s.roomId});
        tx.commit();
    }
    // The refresh makes the table show the values written by statement; then it goes back to the
    // row it started on.
    AddOns.refresh();
    AddOns.gotoBookmark(start);
}

// --- across all styles --------------------------------------------------------------------------

void TQuote::changeAcrossAllStyles(const std::function<void(db::Database &)> &change)
{
    {
        // AcrossAllStyles is opened from the install directory, not the quote directory. The table
        // is refreshed after the transaction's scope ends.
        db::Transaction tx(m_installDirectory, storeKey(), {"AcrossAllStyles"});
        change(tx.database());
        tx.commit();
    }
    tAcrossAllStyles.refresh();
}

namespace {

std::int64_t roomRowCount(db::Database &sql, int roomNo)
{
    // Counts the rows of one room number across the whole table, whatever the quote.
    return sql.query("SELECT COUNT(*) AS n FROM AcrossAllStyles WHERE RoomID = ?", {roomNo})
        .field("n")
        .asInt();
}

void appendStyleRow(db::Database &sql, int roomNo, const db::Value &styleName,
                    const db::Value &amount)
{
    sql.exec("INSERT INTO AcrossAllStyles (RoomID, StyleName, Amount) VALUES (?, ?, ?)",
             {roomNo, styleName, amount});
}

} // namespace

void TQuote::pWriteToAcrossAllStyles(double RmTotal)
{
    const int roomNo = fGetRoomNo();
    TCatalog &catalog = catalogModule();
    // The style name is cut to the width of the StyleName column.
    const std::string styleName =
        db::leftChars(catalog.StyleName() + " " + catalog.fGetCabBoxConstName(),
                      quotes::columnWidth("AcrossAllStyles", "StyleName"));
    changeAcrossAllStyles([&](db::Database &sql) {
        // The first row written for a room comes after six rows with null name and amount. A new
        // room gets seven rows; each later call adds one.
        if (roomRowCount(sql, roomNo) == 0) {
            for (int i = 0; i < 6; ++i)
                appendStyleRow(sql, roomNo, {}, {});
        }
        appendStyleRow(sql, roomNo, styleName, RmTotal);
    });
}

void TQuote::pAdjustAcrossAllStylesTable()
{
    const int roomNo = fGetRoomNo();
    changeAcrossAllStyles([&](db::Database &sql) {
        // Pads the room's rows with "Z" rows until their count is a multiple of four. Seven rows
        // get one pad row; eight get none.
        for (auto n = roomRowCount(sql, roomNo); n % 4 != 0; ++n)
            appendStyleRow(sql, roomNo, "Z", {});
    });
}

void TQuote::pEmptyAcrossAllStyles()
{
    // Removes the rows of every room, not only the current one.
    changeAcrossAllStyles([](db::Database &sql) { sql.exec("DELETE FROM AcrossAllStyles"); });
}

void TQuote::pSetAAS_Index(const std::string &InValue)
{
    tAcrossAllStyles.setIndexName(InValue);
}
