// TQuote: add-ons of a room or of the whole job, the ship-to address book and the ship-to
// address of a quote.

#include "quotes/quote.h"

#include "quotes/quoteschema.h"

#include <array>

namespace {

// The ten address columns that share their names in QuoteShipTo, Dealer and the quote headers;
// copying, clearing and setting the default all walk this list in this order.
const std::array<std::string_view, 10> kShipToColumns = {
    "ShipName", "ShipAddress1", "ShipAddress2", "ShipCity",     "ShipState",
    "ShipZip",  "ShipContact",  "ShipPhone",    "ShipCellular", "ShipBeeper"};

// A stored add-on lacks its price or its name.
constexpr std::string_view kIncompleteAddOn =
    "(AddOnPrice IS NULL OR AddOnPrice = 0 OR AddOnName IS NULL OR AddOnName = '')";

} // namespace

// --- add-ons -------------------------------------------------------------------------------

void TQuote::pAppendNewAddOnRecord()
{
    // Starts a whole-job add-on (RoomId 0) priced at 0 and taxed. It is not posted; the row stays
    // in Insert until fSaveAddOn.
    const int quoteNo = requireQuoteNo();
    AddOns.append();
    AddOns.field("QuoteNo").set(quoteNo);
    AddOns.field("RoomId").set(0);
    AddOns.field("AddOnPrice").set(0.0);
    AddOns.field("WithTax").set(true);
}

void TQuote::pEditAddOnRecord()
{
    AddOns.edit();
}

// Refuses a zero price, an empty name or a negative room id, returning false with the row still
// unposted. An edited row is posted as is; a new row goes through postWithNextIds to get its id.
bool TQuote::fSaveAddOn()
{
    if (AddOns.field("AddOnPrice").asDouble() == 0.0 ||
        AddOns.field("AddOnName").asString().empty() || AddOns.field("RoomId").asInt() < 0)
        return false;
    if (AddOns.state() != db::Table::State::Insert) {
        AddOns.post();
        return true;
    }
    // The highest id of the quote, not of the rows a room filter leaves visible, read and
    // written in one step so that two workstations never give one quote the same id.
    postWithNextIds(AddOns, {{"AddOnId", "COALESCE(MAX(AddOnId), 0) + 1"}}, "WHERE QuoteNo = ?",
                    {AddOns.field("QuoteNo").value()});
    return true;
}

// Counts the quote's stored add-ons that lack a price or name over a separate database connection;
// with no current quote it reports complete. AddOns is refreshed and moved to its first row either
// way.
bool TQuote::fAddOnsComplete()
{
    // An add-on still being entered is not complete.
    if (AddOns.state() != db::Table::State::Browse)
        return false;
    const std::optional<int> quoteNo = currentQuoteNo();
    bool complete = true;
    if (quoteNo)
        complete = db::Database(m_quoteDirectory, storeKey())
                       .query("SELECT COUNT(*) FROM QuoteAddOns WHERE QuoteNo = ? AND " +
                                  std::string(kIncompleteAddOn),
                              {*quoteNo})
                       .field(0)
                       .asInt() == 0;
    refreshIfBrowsing(AddOns);
    AddOns.first();
    return complete;
}

void TQuote::pQuoteDeleteCurrAddOn()
{
    AddOns.deleteRecord();
}

void TQuote::pFilterAddonsTable(bool Job)
{
    // RoomId 0 marks whole-job add-ons; otherwise the current room's id selects that room's
    // add-ons.
    const db::Value roomId = Job ? db::Value(0) : Rooms.field("RoomId").value();
    AddOns.setFiltered(false);
    AddOns.setFilter(db::Filter().equal("RoomId", roomId));
    AddOns.setFiltered(true);
}

void TQuote::pClearAddOnsFilter()
{
    AddOns.setFiltered(false);
    AddOns.setFilter(db::Filter());
}

// --- ship-to addresses ---------------------------------------------------------------------

void TQuote::pAddNewAddressToShipToTable()
{
    tShipTo.append();
    tShipTo.field("Default").set(false);
}

// A new address gets one more than the highest RecNo in the whole table, since no WHERE clause is
// given.
void TQuote::postShipTo()
{
    if (tShipTo.state() == db::Table::State::Insert)
        postWithNextIds(tShipTo, {{"RecNo", "COALESCE(MAX(RecNo), 0) + 1"}}, "", {});
    else
        tShipTo.post();
}

// Any pending entry is posted first so it has a bookmark; 0 means there is no row to make default.
// In one transaction, the first UPDATE sets Default true on this row and false on any other row
// that had it. Then every Dealer row gets the ten columns, each fitted to Dealer's width.
// Afterwards both tables are refreshed and the entry is made current again.
void TQuote::pSetCurrentAddressAsDefault()
{
    if (tShipTo.state() != db::Table::State::Browse)
        postShipTo();
    const std::int64_t entry = tShipTo.bookmark();
    if (entry == 0)
        return;
    {
        db::Transaction tx(m_quoteDirectory, storeKey(), {"QuoteShipTo", "Dealer"});
        db::Database &sql = tx.database();
        sql.exec("UPDATE QuoteShipTo SET \"Default\" = (rowid = ?) WHERE rowid = ? OR "
                 "\"Default\" <> 0",
                 {entry, entry});
        std::string assignments;
        db::Params params;
        for (std::string_view column : kShipToColumns) {
            assignments += (assignments.empty() ? "" : ", ") + db::quoteName(column) + " = ?";
            params.push_back(db::fitChar(tShipTo.field(column).asString(),
                                         quotes::columnWidth("Dealer", column)));
        }
        sql.exec("UPDATE Dealer SET " + assignments, params);
        tx.commit();
    }
    refreshIfBrowsing(tShipTo);
    refreshIfBrowsing(Dealer);
    tShipTo.gotoBookmark(entry);
}

void TQuote::copyShipTo(db::Table &target)
{
    // All ten columns of the current address go into the target's current row in a single edit and
    // post.
    target.edit();
    for (std::string_view column : kShipToColumns)
        target.field(column).set(tShipTo.field(column).value());
    target.post();
}

void TQuote::pCopyDefaultAddressToDealer()
{
    copyShipTo(Dealer);
}

void TQuote::ShipInfoToQuote()
{
    copyShipTo(Headers);
}

void TQuote::pCustAddressToShipTo()
{
    // Fills the quote's ship-to columns from its customer columns, with ShipName built as "Last,
    // First". The mapping is positional as written, e.g. ShipBeeper takes BusPhone.
    const auto customer = [&](std::string_view column) { return Headers.field(column).asString(); };
    const std::pair<std::string_view, std::string> values[] = {
        {"ShipName", customer("LastName") + ", " + customer("FirstName")},
        {"ShipAddress1", customer("Address1")},
        {"ShipAddress2", customer("Address2")},
        {"ShipCity", customer("City")},
        {"ShipState", customer("State")},
        {"ShipZip", customer("Zip")},
        {"ShipContact", customer("SalesPersn")},
        {"ShipPhone", customer("HomePhone")},
        {"ShipCellular", customer("CellPhone")},
        {"ShipBeeper", customer("BusPhone")},
    };
    Headers.edit();
    for (const auto &[column, value] : values)
        Headers.field(column).set(value);
    Headers.post();
}

void TQuote::pClearShipToFromHeaders()
{
    Headers.edit();
    for (std::string_view column : kShipToColumns)
        Headers.field(column).clear();
    Headers.post();
}

std::vector<std::string> TQuote::fLoadShipNames()
{
    std::vector<std::string> names;
    for (tShipTo.first(); !tShipTo.eof(); tShipTo.next())
        names.push_back(tShipTo.field("ShipName").asString());
    return names;
}

void TQuote::pSetPointerToThisRecord(const std::string &InName)
{
    // Computed once, on the first call.
    static const int width = quotes::columnWidth("QuoteShipTo", "ShipName");
    const std::string index = tShipTo.indexName();
    tShipTo.setIndexName("SHIPNAME");
    // The name is fitted to the column width so it matches the fixed-width stored key. The
    // previous index is put back afterwards, and the result of findKey is not returned.
    tShipTo.findKey({db::fitChar(InName, width)});
    tShipTo.setIndexName(index);
}

bool TQuote::fIfAddressIsDefault()
{
    return tShipTo.field("Default").asBool();
}
