// The custom-cabinet module: cabinet rows, their getters and the recalculation of a custom cabinet.
//
// Map: opening the tables; the new cabinet row; the getters; the recalculation and its steps.

#include "quotes/custcab.h"

#include "catalog/catalog.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/db/tabledesc.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/numbers.h"
#include "quotes/quote.h"

#include <chrono>

// Keeps a custom cabinet's rows and prices them: one main row for each quote part, plus drawer,
// door, rail, mull and fill rows below it. openTables creates any missing cabinet tables and links
// main to the quote's Parts and each child table to main. pCalculateCustomCabinet opens a
// transaction holding its own copies of those tables and sets m_work, so main(), sql() and
// component() read and write there while the steps run. The steps run in a fixed order: clear
// component prices, store rates, load them into m_rates, price the box and then each component,
// and commit. Every price goes through pSetCustCabComponentPrice, which recomputes Cost each time.
TDM *DM = nullptr;

namespace {

// The k constants below are positions in custcab::tables(); openTables walks kMain to kFill as one
// run, so those five must stay consecutive.
const db::TableDesc &desc(int i)
{
    return custcab::tables()[std::size_t(i)];
}
constexpr int kMain = 0, kDrawer = 1, kDoor = 2, kRail = 3, kMull = 4, kFill = 5, kPriceVar = 6;

// Both the shared tables and the transaction in Work are opened with this key, which comes from
// the table password setting.
db::Key tableKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// Each prefix has ten numbered columns, from "Door1" to "Door10", giving the 50 price columns that
// the clear and the cost sum both walk.
const char *const kPriceColumns[] = {"Door", "Drawer", "Rail", "Mull", "Fill"};

double cents(double v)
{
    return text::roundCents(v);
}

// Only an exact "Y" counts as yes; "y", "N" or empty all count as no.
bool yes(db::Table &t, const char *column)
{
    return t.field(column).asString() == "Y";
}

double num(db::Table &t, const char *column)
{
    return t.field(column).asDouble();
}

} // namespace

// The datasets of a recalculation in progress, on its transaction's connection.
struct TDM::Work
{
    // The transaction covers all seven cabinet tables, price variance included.
    explicit Work(const std::filesystem::path &dir)
        : tx(dir, tableKey(),
             {"CustCabMain", "CustCabDrawer", "CustCabDoor", "CustCabRail", "CustCabMull",
              "CustCabFill", "CustCabPriceVar"})
    {
    }
    // Binding the table to the transaction's database makes its reads and posts part of that
    // transaction.
    db::Table &open(db::Table &t, const char *name, const char *index)
    {
        t.setDirectory(tx.database().directory());
        t.setTableName(name);
        t.setKey(tx.database().key());
        t.setDatabase(&tx.database());
        t.setIndexName(index);
        t.open();
        return t;
    }
    db::Transaction tx;
    db::Table main, drawer, door, rail, mull, fill;
};

TDM::TDM(TCatalog &catalog, TQuote &quote) : m_catalog(catalog), m_quote(quote) {}

// The children are unlinked before main, the reverse of the order in which openTables links them.
TDM::~TDM()
{
    for (db::Table *t : {&tCustDrawer, &tCustDoor, &tCustRail, &tCustMull, &tCustFill})
        t->setMasterSource(nullptr, {});
    tCustCabMain.setMasterSource(nullptr, {});
}

void TDM::openTables()
{
    // An open main table stands for all six being open, so repeated calls do nothing.
    if (tCustCabMain.isOpen())
        return;
    m_dir = m_catalog.directory();
    const db::Key key = tableKey();
    // The cabinet tables are the dealer's own: a folder without them starts them empty.
    for (int i = kMain; i <= kFill; ++i)
        if (!db::tableExists(m_dir, desc(i).name))
            db::createTable(m_dir, desc(i).definition(), key);
    // The price variance table is never created, so a folder without it throws here, after any
    // missing cabinet tables have been created.
    if (!db::tableExists(m_dir, desc(kPriceVar).name))
        throw db::TableNotFound("no such table", "CustCabPriceVar in " + m_dir.string());
    m_conn = std::make_unique<db::Database>(m_dir, key);

    auto open = [&](db::Table &t, int i) {
        t.setDirectory(m_dir);
        t.setTableName(std::string(desc(i).name));
        t.setKey(key);
        t.setIndexName("VELTOPRICING");
        t.open();
    };
    open(tCustCabMain, kMain);
    // Main follows the current Parts row, matching its RoomNo to Parts' RoomId; the children then
    // follow main on QuoteNo, RoomNo and PartId.
    tCustCabMain.setMasterSource(&m_quote.Parts, {"QuoteNo", "RoomId", "PartId"});
    // i counts up from kDrawer, so the list below must keep the same order as the table
    // descriptions.
    int i = kDrawer;
    for (db::Table *t : {&tCustDrawer, &tCustDoor, &tCustRail, &tCustMull, &tCustFill}) {
        open(*t, i++);
        t->setMasterSource(&tCustCabMain, {"QuoteNo", "RoomNo", "PartId"});
    }
}

// Inside a recalculation this returns the transaction's row, so the step methods also work when
// called outside one.
db::Table &TDM::main()
{
    if (m_work)
        return m_work->main;
    openTables();
    return tCustCabMain;
}

// Uses the same rule as main(): the transaction's connection while m_work is set, else the shared
// connection.
db::Database &TDM::sql()
{
    if (m_work)
        return m_work->tx.database();
    openTables();
    return *m_conn;
}

// --- the new cabinet row ----------------------------------------------------------------------

void TDM::pAppendNewCustomCabinet(int CustNo, const std::string &CompanyName,
                                  const std::string &POno)
{
    openTables();
    db::Table &room = m_quote.Rooms;
    db::Table &part = m_quote.Parts;
    const std::string sty = room.field("STY").asString();
    const std::string hin = room.field("HIN").asString();
    const std::string dra = room.field("DRA").asString();
    // Box is the one character after the first '*'; for example "ABC*P2" gives "P", and a style
    // with no star or a trailing star gives an empty box.
    const auto star = sty.find('*');
    const std::string box = star != std::string::npos && star + 1 < sty.size()
                                ? sty.substr(star + 1, 1)
                                : std::string();
    // A drawer code without a construction of its own leaves the cabinet without one.
    const std::string drawer = dra == "RF"                    ? "F"
                               : dra == "DU" || dra == "DUS"  ? "D"
                               : dra == "DFE" || dra == "DFD" ? "E"
                                                              : "";
    // Today's date at day precision, taken from os::env().now().
    const auto today =
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(os::env().now()));

    // The row goes into the shared table, not a transaction, and takes its QuoteNo, RoomNo and
    // PartId from the current Parts row so the master link finds it.
    db::Table &t = tCustCabMain;
    t.append();
    auto set = [&](const char *column, const db::Value &v) { t.field(column).set(v); };
    set("DateCreated", db::Value::date(today));
    set("QuoteNo", part.field("QuoteNo").value());
    set("VPQuoteNo", part.field("QuoteNo").value());
    set("CustNo", CustNo);
    set("CompanyName", CompanyName);
    set("POno", POno);
    set("OrderNo", 0);
    set("RoomNo", part.field("RoomId").value());
    set("PartId", part.field("PartId").value());
    set("Style", sty);
    set("StyleName", m_catalog.StyleName());
    set("StyleNo", room.field("Parm1").value());
    set("Box", box);
    set("OverLay", hin == "EF" ? "F" : "H");
    set("Species", m_catalog.fGetSpecies());
    set("Drawer", drawer);
    set("CabWidth", 21.0);
    set("CabHeight", 34.0);
    set("CabDepth", 18.0);
    set("ToeKick", "Y");
    set("ToeOpt", "S");
    set("ToeHeight", 4.5);
    set("ToeDepth", 3.0);
    set("Match", "R");
    set("Bead", "R");
    for (const char *c : {"Back?", "Top?", "Bottom?", "Ends?"})
        set(c, "Y");
    set("Oven?", "N");
    set("QtyHangRails", 2);
    set("LeftStileWidth", 1.5);
    set("RightStileWidth", 1.5);
    set("LeftStileHeight", 29.5);
    set("RightStileHeight", 29.5);
    set("LeftStileType", "R");
    set("RightStileType", "R");
    set("TopRailHeight", 1.75);
    set("BottomRailHeight", 1.75);
    set("TopRailWidth", 17.5);
    set("BottomRailWidth", 17.5);
    // All quantities start at zero; no child rows are added here.
    for (const char *c : {"QtyDrawer", "QtyDoor", "QtyRail", "QtyMull", "QtyFill"})
        set(c, 0);
    set("Ready", false);
    set("ListPrice", 4000.0);
    // Only the main row is written; Cost stays unset until a price step runs.
    t.post();
}

// --- getters -----------------------------------------------------------------------------------

double TDM::fGetCustCabMainFloat(const std::string &InField)
{
    // Because they go through main(), these getters read the transaction's row during a
    // recalculation.
    return main().field(InField).asDouble();
}
std::string TDM::fGetCustCabMainString(const std::string &InField)
{
    return main().field(InField).asString();
}
int TDM::fGetCustCabMainInteger(const std::string &InField)
{
    return int(main().field(InField).asInt());
}
std::string TDM::fGetCustDrawerString(const std::string &InField)
{
    // The child getters always read the shared tables, even while a recalculation is running.
    openTables();
    return tCustDrawer.field(InField).asString();
}
std::string TDM::fGetCustDoorString(const std::string &InField)
{
    openTables();
    return tCustDoor.field(InField).asString();
}
std::string TDM::fGetCustRailString(const std::string &InField)
{
    openTables();
    return tCustRail.field(InField).asString();
}
std::string TDM::fGetCustMullString(const std::string &InField)
{
    openTables();
    return tCustMull.field(InField).asString();
}
std::string TDM::fGetCustFillString(const std::string &InField)
{
    openTables();
    return tCustFill.field(InField).asString();
}
int TDM::fGetCustCabQuoteNo()
{
    return fGetCustCabMainInteger("QuoteNo");
}

// --- the recalculation -------------------------------------------------------------------------

double TDM::speciesBase(const std::string &InSpecies)
{
    // This base is added to every Cost in pSetCustCabComponentPrice.
    if (InSpecies == "MAP" || InSpecies == "HKY")
        return 410;
    if (InSpecies == "OAK" || InSpecies == "WHT")
        return 366;
    return 437; // "CHR" and every other species
}

void TDM::pCalculateCustomCabinet()
{
    openTables();
    // A pending edit is posted first so the transaction's separate connection sees it, and so the
    // key below comes from the saved row.
    if (tCustCabMain.state() != db::Table::State::Browse)
        tCustCabMain.post();
    const std::vector<db::Value> key = {tCustCabMain.field("QuoteNo").value(),
                                        tCustCabMain.field("RoomNo").value(),
                                        tCustCabMain.field("PartId").value()};
    // A null QuoteNo means no cabinet row follows the current part.
    if (key[0].isNull())
        throw db::StateError("no custom cabinet row for the current part", "CustCabMain");
    Work work(m_dir);
    work.open(work.main, "CustCabMain", "VELTOPRICING");
    // Puts the transaction's main table on the same row as the shared one.
    work.main.findKey(key);
    const char *names[] = {"CustCabDrawer", "CustCabDoor", "CustCabRail", "CustCabMull",
                           "CustCabFill"};
    db::Table *parts[] = {&work.drawer, &work.door, &work.rail, &work.mull, &work.fill};
    for (int i = 0; i < 5; ++i) {
        work.open(*parts[i], names[i], "VELTOPRICING");
        // A range from key to key limits each child table to this cabinet's rows.
        parts[i]->setRange(key, key);
    }
    // Reset clears m_work when an exception leaves early, because work is local and would
    // otherwise dangle; an exception also skips the commit.
    m_work = &work;
    struct Reset
    {
        Work *&p;
        ~Reset() { p = nullptr; }
    } reset{m_work};

    // Clearing comes first so prices of component rows deleted since the last run don't linger;
    // rates must be stored before pLoadCustCabRates reads them.
    pClearCustCabComponentPrices();
    pSetCustomCabinetRates();
    pLoadCustCabRates();
    pCalculateCabinetBox();
    pCalculateDrawer();
    pCalculateDoor();
    pCalculateRail();
    pCalculateMull();
    pCalculateFill();
    work.tx.commit();
    // m_work is cleared before refresh so the shared table rereads the values that were just
    // committed.
    m_work = nullptr;
    tCustCabMain.refresh();
}

void TDM::pClearCustCabComponentPrices()
{
    db::Table &t = main();
    // An open edit is posted before the UPDATE and reopened after the refresh, so a later post
    // can't write the old prices back.
    const bool editing = t.state() == db::Table::State::Edit;
    if (editing)
        t.post();
    std::string assignments;
    for (const char *prefix : kPriceColumns)
        for (int i = 1; i <= 10; ++i)
            assignments += std::string(assignments.empty() ? "" : ", ") + "\"" + prefix +
                           std::to_string(i) + "\" = 0";
    // The SET list reads "Door1" = 0, "Door2" = 0 and so on through all 50 columns; Cost is left
    // as it was until the next price is set.
    sql().exec("UPDATE CustCabMain SET " + assignments +
                   " WHERE QuoteNo = ? AND RoomNo = ? AND PartId = ?",
               {t.field("QuoteNo").value(), t.field("RoomNo").value(), t.field("PartId").value()});
    t.refresh();
    if (editing)
        t.edit();
}

// Returns the Price of the first row with this part, MI and DT whose species column and box column
// are both true.
double TDM::fGetCustCabPriceVar(const std::string &InPart, const std::string &InSpecies,
                                const std::string &InDT, int InMI, const std::string &InBox)
{
    // The species and box name columns of the table; they are only ever compared with the
    // table's own column names, never written into the statement.
    db::Query q = sql().query("SELECT * FROM CustCabPriceVar WHERE Part = ? AND MI = ? AND DT = ?",
                              {InPart, InMI, InDT});
    // An empty species or box, or one that isn't a column of the table, prices as 0, as does a
    // search with no matching row.
    if (InSpecies.empty() || InBox.empty() || !q.fieldExists(InSpecies) || !q.fieldExists(InBox))
        return 0;
    for (q.first(); !q.eof(); q.next())
        if (q.field(InSpecies).asBool() && q.field(InBox).asBool())
            return q.field("Price").asDouble();
    return 0;
}

// Panel parts use MI 0 and frame parts use MI 2, all with DT "X"; the door and drawer rates come
// from the catalog's price for the style.
void TDM::pSetCustomCabinetRates()
{
    db::Table &t = main();
    const std::string species = t.field("Species").asString();
    const std::string box = t.field("Box").asString();
    const std::string style = t.field("Style").asString();
    const struct
    {
        const char *column, *part;
        int mi;
    } rates[] = {{"Backs", "BACK", 0},        {"Ends", "ENDS", 0},   {"Bottoms", "BOTTOMS", 0},
                 {"Stiles", "STILES", 2},     {"Rails", "RAILS", 2}, {"Mulls", "MULLS", 2},
                 {"HangRails", "HANGRAIL", 2}};
    for (const auto &r : rates)
        pSetCustCabComponentPrice(r.column, fGetCustCabPriceVar(r.part, species, "X", r.mi, box));
    pSetCustCabComponentPrice("Doors", m_catalog.fGetCabPrice("Cust-Upper Door", style, true));
    pSetCustCabComponentPrice("Drawers", m_catalog.fGetCabPrice("Cust-Drw Front", style, true));
}

// A row that was being browsed is edited and posted here; an edit already open is left open for
// its caller.
void TDM::pSetCustCabComponentPrice(const std::string &InField, double InValue)
{
    db::Table &t = main();
    const bool opened = t.state() == db::Table::State::Browse;
    if (opened)
        t.edit();
    t.field(InField).set(InValue);
    // Cost is Cabinet, plus the 50 component columns, plus the species base; for example Cabinet
    // 120.40, Door1 55.10 and OAK give 541.50 before rounding.
    double cost = num(t, "Cabinet");
    for (const char *prefix : kPriceColumns)
        for (int i = 1; i <= 10; ++i)
            cost += t.field(prefix + std::to_string(i)).asDouble();
    cost += speciesBase(t.field("Species").asString());
    t.field("Cost").set(text::roundWhole(cost));
    if (opened)
        t.post();
}

void TDM::pLoadCustCabRates()
{
    db::Table &t = main();
    // Brace initialisation fills m_rates in member order, so this list must follow the order in
    // which its members are declared.
    m_rates = {num(t, "Backs"),     num(t, "Ends"),  num(t, "Bottoms"),
               num(t, "Stiles"),    num(t, "Rails"), num(t, "Mulls"),
               num(t, "HangRails"), num(t, "Doors"), num(t, "Drawers")};
}

// For example, a back at a rate of 0.10 on a cabinet 21 wide and 34 high adds 71.40.
void TDM::pCalculateCabinetBox()
{
    db::Table &t = main();
    const double width = num(t, "CabWidth"), height = num(t, "CabHeight"),
                 depth = num(t, "CabDepth");
    double sum = 0;
    if (yes(t, "Back?"))
        sum += m_rates.Backs * width * height;
    if (yes(t, "Ends?"))
        sum += m_rates.Ends * depth * height * 2;
    // Top and bottom use the same TopWidth by TopDepth panel at the Bottoms rate.
    const double topBottom = num(t, "TopWidth") * num(t, "TopDepth") * m_rates.Bottoms;
    if (yes(t, "Top?"))
        sum += topBottom;
    if (yes(t, "Bottom?"))
        sum += topBottom;
    sum += (num(t, "LeftStileWidth") + num(t, "RightStileWidth")) * height * m_rates.Stiles;
    sum += (num(t, "TopRailHeight") * num(t, "TopRailWidth") +
            num(t, "BottomRailHeight") * num(t, "BottomRailWidth")) *
           m_rates.Rails;
    // Each hang rail counts as 3.5 high by HangRailWidth.
    sum += num(t, "QtyHangRails") * 3.5 * num(t, "HangRailWidth") * m_rates.HangRails;
    // The sum is rounded to cents, and storing it as Cabinet recomputes Cost.
    pSetCustCabComponentPrice("Cabinet", cents(sum));
}

// Outside a recalculation this returns the shared table it was given; an unrecognised name falls
// through to the fill table.
db::Table &TDM::component(db::Table &own, const char *table)
{
    if (!m_work) {
        openTables();
        return own;
    }
    const std::string name = table;
    return name == "CustCabDrawer" ? m_work->drawer
           : name == "CustCabDoor" ? m_work->door
           : name == "CustCabRail" ? m_work->rail
           : name == "CustCabMull" ? m_work->mull
                                   : m_work->fill;
}

// A row's number column picks which of its ten price columns it fills; for example DoorNo 3 writes
// "Door3". Two rows with the same number leave the later price.
void TDM::componentRows(db::Table &own, const char *table, const char *numberColumn,
                        const char *prefix, double (TDM::*price)(db::Table &))
{
    db::Table &rows = component(own, table);
    for (rows.first(); !rows.eof(); rows.next()) {
        const int n = int(rows.field(numberColumn).asInt());
        // A number outside 1 to 10 throws here, inside the transaction, before the commit.
        if (n < 1 || n > 10)
            throw db::ValueError(
                std::string(numberColumn) + " " + std::to_string(n) + " is outside 1 to 10", table);
        pSetCustCabComponentPrice(prefix + std::to_string(n), (this->*price)(rows));
    }
}

namespace {

// Covers the front and back, the two sides and one bottom.
double drawerBoxArea(db::Table &r)
{
    return num(r, "F&BWidth") * num(r, "F&BHeight") * 2 +
           num(r, "SideHeight") * num(r, "SideDepth") * 2 +
           num(r, "BottomWidth") * num(r, "BottomDepth");
}

} // namespace

// The front is priced at the Drawers rate; the box uses the DRAWPART price variance keyed by the
// cabinet's Drawer code and MI 2.
double TDM::drawerPrice(db::Table &r)
{
    db::Table &t = main();
    double front = 0, box = 0;
    if (yes(r, "Front?"))
        front = cents(num(r, "DrawerFrontHeight") * num(r, "DrawerFrontWidth") * m_rates.Drawers);
    if (yes(r, "Box?"))
        box =
            cents(drawerBoxArea(r) * fGetCustCabPriceVar("DRAWPART", t.field("Species").asString(),
                                                         t.field("Drawer").asString(), 2,
                                                         t.field("Box").asString()));
    return front + box;
}

double TDM::doorPrice(db::Table &r)
{
    db::Table &t = main();
    const std::string species = t.field("Species").asString();
    const std::string box = t.field("Box").asString();
    double door = 0, rollOut = 0, shelves = 0;
    // For example, a 15 by 30 door with Qty 2 at a rate of 0.05 costs 45, and 135 when DoorPrep is
    // "C".
    if (r.field("Qty").asInt() > 0)
        door = cents(num(r, "DoorWidth") * num(r, "DoorHeight") * num(r, "Qty") * m_rates.Doors +
                     (r.field("DoorPrep").asString() == "C" ? 90 : 0));
    if (yes(r, "RollOut?")) {
        // A Drawers count of zero prices as one roll-out.
        const double drawers = r.field("Drawers").asInt() == 0 ? 1 : num(r, "Drawers");
        rollOut = cents(
            (drawerBoxArea(r) + num(r, "DrwFrtForFiberHeight") * num(r, "DrwFrtForFiberWidth")) *
            fGetCustCabPriceVar("DRAWPART", species, t.field("Drawer").asString(), 2, box) *
            drawers);
    }
    // Shelves use the SHELF price variance with DT "X" and MI 0.
    if (r.field("ShelfQty").asInt() > 0)
        shelves = cents(num(r, "ShelfDepth") * num(r, "ShelfWidth") * num(r, "ShelfQty") *
                        fGetCustCabPriceVar("SHELF", species, "X", 0, box));
    return door + rollOut + shelves;
}

double TDM::railPrice(db::Table &r)
{
    db::Table &t = main();
    // A rail marked Bottom? also adds a panel the size of the cabinet's top, at the BOTTOM rate.
    double price = cents(num(r, "Height") * num(r, "Width") * m_rates.Rails);
    if (yes(r, "Bottom?"))
        price += cents(num(t, "TopWidth") * num(t, "TopDepth") *
                       fGetCustCabPriceVar("BOTTOM", t.field("Species").asString(), "X", 0,
                                           t.field("Box").asString()));
    return price;
}

double TDM::mullPrice(db::Table &r)
{
    // Only the Mulls rate is used, whatever the species or box.
    return cents(num(r, "Height") * num(r, "Width") * m_rates.Mulls);
}

void TDM::pCalculateDrawer()
{
    componentRows(tCustDrawer, "CustCabDrawer", "DrawerNo", "Drawer", &TDM::drawerPrice);
}
void TDM::pCalculateDoor()
{
    componentRows(tCustDoor, "CustCabDoor", "DoorNo", "Door", &TDM::doorPrice);
}
void TDM::pCalculateRail()
{
    componentRows(tCustRail, "CustCabRail", "RailNo", "Rail", &TDM::railPrice);
}
void TDM::pCalculateMull()
{
    componentRows(tCustMull, "CustCabMull", "MullNo", "Mull", &TDM::mullPrice);
}
// A filler is priced with the mullion rate.
void TDM::pCalculateFill()
{
    componentRows(tCustFill, "CustCabFill", "FillNo", "Fill", &TDM::mullPrice);
}
