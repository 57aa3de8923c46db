// TQuote: the accessors that read or write one column of a current row. A write is edit, set,
// post.

#include "quotes/quote.h"

#include "catalog/catalog.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"

#include <stdexcept>

namespace {

// Reads the column of the current row as text and returns it through db::shortText, the form used
// for names, ids, addresses and phones on a quote.
std::string shortText(db::Table &table, std::string_view column)
{
    return db::shortText(table.field(column).asString());
}

// The column's value comes back as a 64-bit integer and is narrowed to int with no range check.
int integer(db::Table &table, std::string_view column)
{
    return static_cast<int>(table.field(column).asInt());
}

// Builds a Parm column name from its number, e.g. 3 gives "Parm3". There is no range check, so a
// number without such a column fails in table.field.
std::string parmColumn(int ParmNo)
{
    return "Parm" + std::to_string(ParmNo);
}

// Joins three columns of the current row as "City, State Zip", e.g. "C", "S" and "Z" give "C, S
// Z", before shortening the whole line.
std::string cityLine(db::Table &table, std::string_view city, std::string_view state,
                     std::string_view zip)
{
    return db::shortText(table.field(city).asString() + ", " + table.field(state).asString() + " " +
                         table.field(zip).asString());
}

// Throws invalid_argument quoting the text when it is not a 32-bit integer, so the snapshot and
// restore methods stop before they touch Rooms or the saved snapshot.
int idNumber(const std::string &id)
{
    const auto number = text::parseInt32(id);
    if (!number)
        throw std::invalid_argument("Not a quote or room number: \"" + id + "\"");
    return *number;
}

} // namespace

// Writes one column of the current row with its own edit and post. Two columns written this way
// cost two posts, which is why pUpDate_OS_SR edits and posts once for both.
void TQuote::writeField(db::Table &table, std::string_view column, const db::Value &value)
{
    table.edit();
    table.field(column).set(value);
    table.post();
}

// --- headers -------------------------------------------------------------------------------

int TQuote::fGetQuoteNo()
{
    return integer(Headers, "QuoteNo");
}

int TQuote::InvoiceNo()
{
    return integer(Headers, "InvoiceNo");
}

std::string TQuote::fGetPONo()
{
    return Headers.field("PONo").asString();
}

std::string TQuote::fGetQuotePriceVers()
{
    return Headers.field("PriceVers").asString();
}

std::string TQuote::fGetEMailStatus()
{
    return Headers.field("EmailStatus").asString();
}

int TQuote::fGetHeadersRoomCount()
{
    return integer(Headers, "RoomCount");
}

double TQuote::Multiplier()
{
    return Headers.field("QuoteMult").asDouble();
}

double TQuote::DealerMultiplier()
{
    return Headers.field("DealerMult").asDouble();
}

void TQuote::pGet_OS_SR(std::string &CurrOS, std::string &CurrSR)
{
    CurrOS = Headers.field("WinVersion").asString();
    CurrSR = Headers.field("ScreenRes").asString();
}

// One edit and one post, so both columns are stored together or not at all.
void TQuote::pUpDate_OS_SR(const std::string &OS, const std::string &SR)
{
    Headers.edit();
    Headers.field("WinVersion").set(OS);
    Headers.field("ScreenRes").set(SR);
    Headers.post();
}

// Takes the platform's local time and keeps only its year, month and day.
db::Value TQuote::today()
{
    return db::Value::date(text::yearMonthDayOf(os::env().nowLocal()));
}

void TQuote::pSetQuoteDate()
{
    writeField(Headers, "QuoteDate", today());
}

void TQuote::pSetQuoteInstallDate(std::chrono::year_month_day InDate)
{
    writeField(Headers, "InstallDate", db::Value::date(InDate));
}

// --- rooms ---------------------------------------------------------------------------------

std::string TQuote::RoomName()
{
    return shortText(Rooms, "RoomName");
}

std::string TQuote::RoomNo()
{
    return shortText(Rooms, "RoomNo");
}

int TQuote::fGetRoomNo()
{
    return integer(Rooms, "RoomNo");
}

int TQuote::fGetRoomIdInteger()
{
    return integer(Rooms, "RoomId");
}

std::string TQuote::fGetRoomIdString()
{
    return Rooms.field("RoomId").asString();
}

// Parm1 holds the style, so this equals ChoiceNo(1).
int TQuote::StyleNo()
{
    return integer(Rooms, "Parm1");
}

int TQuote::ChoiceNo(int ParmNo)
{
    return integer(Rooms, parmColumn(ParmNo));
}

void TQuote::SetChoiceNo(int ParmNo, int ChoiceNo)
{
    writeField(Rooms, parmColumn(ParmNo), ChoiceNo);
}

void TQuote::SetChoiceAbbrev(const std::string &InFieldName, const std::string &ChoiceAbbrev)
{
    writeField(Rooms, InFieldName, ChoiceAbbrev);
}

std::string TQuote::fGetCurrRoomCabStyle()
{
    return Rooms.field("STY").asString();
}

// Unlike the style getter, reads through valueOr, so it falls back to an empty string where
// valueOr gives no value.
std::string TQuote::fGetCurrRoomCabSpecie()
{
    return Rooms.valueOr("SPC", "");
}

// Catalog is a pointer that may be unset; throwing here keeps the callers from dereferencing null.
TCatalog &TQuote::catalogModule()
{
    if (!Catalog)
        throw std::logic_error("The catalog module has not been created");
    return *Catalog;
}

// The catalog maps the name to a parm number. A number of 0 or below gives 0 without reading
// Rooms. Otherwise that Parm column is read, e.g. 4 reads Parm4, with 0 as the fallback.
int TQuote::fGetCurrRoomParmNo(const std::string &InValue)
{
    const int parmNo = catalogModule().GetParmNo(InValue);
    return parmNo > 0 ? Rooms.valueOr(parmColumn(parmNo), 0) : 0;
}

// InValue is used directly as the column name, not mapped through the catalog.
std::string TQuote::fGetCurrRoomParmValue(const std::string &InValue)
{
    return Rooms.valueOr(InValue, "");
}

std::string TQuote::fGetRoomsDrawerType()
{
    return Rooms.field("DRA").asString();
}

std::string TQuote::fGetRoomsHingeType()
{
    return Rooms.field("HIN").asString();
}

// The column is "Custom" followed by the argument, e.g. "FIN" reads CustomFIN; pSetRoomsCustomFin
// writes the same column.
std::string TQuote::fGetCurrRoomCustomFin(const std::string &InString)
{
    return Rooms.field("Custom" + InString).asString();
}

void TQuote::pSetRoomsCustomFin(const std::string &InField, const std::string &InValue)
{
    writeField(Rooms, "Custom" + InField, InValue);
}

bool TQuote::fGetRoomsDuoTone()
{
    return Rooms.field("DuoTone").asBool();
}

void TQuote::pSetRoomsDuoTone(bool InValue)
{
    writeField(Rooms, "DuoTone", InValue);
}

// Looks up another room by its (quote, room) key, then goes back to the saved bookmark so the
// caller's current room is unchanged. It returns an empty name when the key is not found.
std::string TQuote::fGetRoomName(int InQuoteNo, int InRoomId)
{
    const std::int64_t mark = Rooms.bookmark();
    std::string name;
    if (Rooms.findKey({InQuoteNo, InRoomId}))
        name = Rooms.field("RoomName").asString();
    Rooms.gotoBookmark(mark);
    return name;
}

// Swaps in a filter on the quote and counts the rows it leaves. It then puts back both the
// previous filter and the previous on/off flag, so the caller's view of Rooms is as it was.
int TQuote::fgetRoomCount(int QuoteNo)
{
    const db::Filter previous = Rooms.filter();
    const bool wasFiltered = Rooms.filtered();
    Rooms.setFilter(db::Filter().equal("QuoteNo", QuoteNo));
    Rooms.setFiltered(true);
    const int count = Rooms.recordCount();
    Rooms.setFilter(previous);
    Rooms.setFiltered(wasFiltered);
    return count;
}

// Shows four columns of the current room in one message, each on its own line separated by "\r".
void TQuote::pShowMyFlds()
{
    ui::prompts().showMessage(
        "Parm2 = " + Rooms.field("Parm2").asString() + "\rFIN = " + Rooms.field("FIN").asString() +
        "\rFN1 = " + Rooms.field("FN1").asString() + "\rFN2 = " + Rooms.field("FN2").asString());
}

// Both ids are parsed before the old snapshot is cleared, so bad text leaves it intact. If the key
// is not found the snapshot stays empty, which makes a later restore do nothing. Values and names
// are kept by field position. The bookmark puts the current room back.
void TQuote::pGoSaveRoomToQuery(const std::string &InQuoteNo, const std::string &InRoomID)
{
    const int quoteNo = idNumber(InQuoteNo);
    const int roomId = idNumber(InRoomID);
    m_roomSnapshot.clear();
    m_roomSnapshotNames.clear();
    const std::int64_t mark = Rooms.bookmark();
    if (Rooms.findKey({quoteNo, roomId})) {
        for (int i = 0; i < Rooms.fieldCount(); ++i) {
            m_roomSnapshot.push_back(Rooms.field(i).value());
            m_roomSnapshotNames.push_back(Rooms.field(i).name());
        }
    }
    Rooms.gotoBookmark(mark);
}

// Matches the column name without regard to case. It throws FieldNotFound when the snapshot lacks
// the column, including when no snapshot was taken.
int TQuote::fGetQueryChoiceNo(int ParmNo) const
{
    const std::string column = parmColumn(ParmNo);
    for (size_t i = 0; i < m_roomSnapshotNames.size(); ++i) {
        if (text::iequals(m_roomSnapshotNames[i], column))
            return static_cast<int>(m_roomSnapshot[i].asInt());
    }
    throw db::FieldNotFound("No column " + column + " in the saved room", "QuoteRooms");
}

// Writes the snapshot back by field position, so Rooms must have the same columns in the same
// order as when it was saved. Unlike the save, it leaves the restored room as the current row.
void TQuote::pRestoreRoomToOriginalConfig(const std::string &InQuoteNo, const std::string &InRoomID)
{
    if (!Rooms.findKey({idNumber(InQuoteNo), idNumber(InRoomID)}) || m_roomSnapshot.empty())
        return;
    Rooms.edit();
    for (size_t i = 0; i < m_roomSnapshot.size(); ++i)
        Rooms.field(static_cast<int>(i)).set(m_roomSnapshot[i]);
    Rooms.post();
}

// --- parts, modifications, add-ons ---------------------------------------------------------

std::string TQuote::PartName()
{
    return shortText(Parts, "PartName");
}

std::string TQuote::fGetPartId()
{
    return shortText(Parts, "PartId");
}

int TQuote::fGetPartIdInteger()
{
    return integer(Parts, "PartId");
}

int TQuote::PartQty()
{
    return integer(Parts, "Qty");
}

int TQuote::fGetPartType()
{
    return integer(Parts, "PartType");
}

std::string TQuote::fGetPartStyle()
{
    return Parts.field("PartStyle").asString();
}

std::string TQuote::fGetPartFinish()
{
    return Parts.field("PartFinish").asString();
}

double TQuote::fGetWidth()
{
    return Parts.field("Width").asDouble();
}

double TQuote::fGetHeight()
{
    return Parts.field("Height").asDouble();
}

void TQuote::pSetPartQty(int InValue)
{
    writeField(Parts, "Qty", InValue);
}

int TQuote::ModNo()
{
    return integer(Mods, "ModNo");
}

// The stored dimension is a double; it is rounded with text::roundWhole before the cast instead of
// being truncated.
int TQuote::ModDimens()
{
    return static_cast<int>(text::roundWhole(Mods.field("ModDimens").asDouble()));
}

double TQuote::fGetModSingleListPrice()
{
    return Mods.field("SingleLP").asDouble();
}

std::string TQuote::fGetCurrRoomModStyle()
{
    return Mods.field("ModStyle").asString();
}

std::string TQuote::fGetModsStringValue(const std::string &InField)
{
    return Mods.field(InField).asString();
}

void TQuote::pSetModNotAvailable(bool InValue)
{
    writeField(Mods, "MNA", InValue);
}

int TQuote::fGetAddOnsRoomId()
{
    return integer(AddOns, "RoomId");
}

// Calls edit only from Browse, so a row already being inserted or edited keeps that state. Nothing
// is posted; the caller must post, e.g. through fSaveAddOn.
void TQuote::pSetAddOnsRoomId(int InValue)
{
    if (AddOns.state() == db::Table::State::Browse)
        AddOns.edit();
    AddOns.field("RoomId").set(InValue);
}

// --- dealer --------------------------------------------------------------------------------

std::string TQuote::CompanyName()
{
    return shortText(Dealer, "CompanyName");
}

std::string TQuote::BusAddress1()
{
    return shortText(Dealer, "BusAddress1");
}

std::string TQuote::BusAddress2()
{
    return shortText(Dealer, "BusAddress2");
}

std::string TQuote::BusPhone()
{
    return shortText(Dealer, "BusPhone");
}

std::string TQuote::BusCity()
{
    return cityLine(Dealer, "BusCity", "BusState", "BusZip");
}

int TQuote::fGetCustomerNo()
{
    return integer(Dealer, "CustomerNo");
}

double TQuote::SalesTax()
{
    return Dealer.field("SalesTax").asDouble();
}

double TQuote::DInstallFactor()
{
    return Dealer.field("DInstallFactor").asDouble();
}

double TQuote::DFreightFactor()
{
    return Dealer.field("DFreightFactor").asDouble();
}

double TQuote::DFreightMin()
{
    return Dealer.field("DFreightMin").asDouble();
}

double TQuote::fGetDFreightMax()
{
    return Dealer.field("DFreightMax").asDouble();
}

bool TQuote::ShowInstallPrice()
{
    return Dealer.field("ShowInstallPrice").asBool();
}

bool TQuote::ShowFreightPrice()
{
    return Dealer.field("ShowFreightPrice").asBool();
}

bool TQuote::fIncludeTaxOnFreight()
{
    return Dealer.field("TaxOnFreight").asBool();
}

std::string TQuote::DInstallType()
{
    return Dealer.field("DInstallType").asString();
}

int TQuote::fGetMaxPageLength()
{
    return integer(Dealer, "PageLength");
}

int TQuote::fGetPackageUserDefault()
{
    return integer(Dealer, "PkgDefault");
}

void TQuote::pSetPackageUserDefault(int InValue)
{
    writeField(Dealer, "PkgDefault", InValue);
}

bool TQuote::fGetDealerBoolean(const std::string &InField)
{
    return Dealer.field(InField).asBool();
}

// Returns 30 through valueOr when the Dealer row gives no value for this column.
int TQuote::fGetDealerRoomParmHeight()
{
    return Dealer.valueOr("RoomParmHeight", 30);
}

// Writes only if the Dealer table has the column; without it the write is skipped and the getter
// keeps returning its default.
void TQuote::pSetDealerRoomParmHeight(int InHeight)
{
    if (Dealer.fieldExists("RoomParmHeight"))
        writeField(Dealer, "RoomParmHeight", InHeight);
}

void TQuote::pSetCabSearchTextSize(int InSize)
{
    if (Dealer.fieldExists("SearchTextSize"))
        writeField(Dealer, "SearchTextSize", InSize);
}

int TQuote::fGetDealerCabSearchTextSize()
{
    // Returns 11 through valueOr when the column gives no value, matching pSetCabSearchTextSize,
    // which writes only if the column exists.
    return Dealer.valueOr("SearchTextSize", 11);
}

int TQuote::fGet2020PartIdLocation()
{
    return integer(Dealer, "TTPartIdLoc");
}

int TQuote::fGet2020PartNameLocation()
{
    return integer(Dealer, "TTPartNameLoc");
}

int TQuote::fGet2020PartQtyLocation()
{
    return integer(Dealer, "TTPartQtyLoc");
}

int TQuote::fGet2020PartFSLocation()
{
    return integer(Dealer, "TTPartFSLoc");
}

int TQuote::fGet2020PartHSLocation()
{
    return integer(Dealer, "TTPartHSLoc");
}

int TQuote::fGet2020PartBSLocation()
{
    return integer(Dealer, "TTPartBSLoc");
}

// Unlike the other location getters, reads through valueOr with 0 as the fallback.
int TQuote::fGet2020PartMfgCodesLocation()
{
    return Dealer.valueOr("TTPartMCLoc", 0);
}

// The FTP getters read the EMail host and user columns. The primary pair is read directly, while
// the second and third pairs fall back to "" through valueOr.
std::string TQuote::fGetDealerFTPHostName_Primary()
{
    return Dealer.field("EMailHostName").asString();
}

std::string TQuote::fGetDealerFTPUserId_Primary()
{
    return Dealer.field("EMailUserId").asString();
}

std::string TQuote::fGetDealerFTPHostName_Sec()
{
    return Dealer.valueOr("EMailHostNameSec", "");
}

std::string TQuote::fGetDealerFTPUserId_Sec()
{
    return Dealer.valueOr("EMailUserIdSec", "");
}

std::string TQuote::fGetDealerFTPHostName_Third()
{
    return Dealer.valueOr("EMailHostNameThird", "");
}

std::string TQuote::fGetDealerFTPUserId_Third()
{
    return Dealer.valueOr("EMailUserIdThird", "");
}

std::string TQuote::ShipToName()
{
    return shortText(Dealer, "ShipName");
}

std::string TQuote::ShipToAddress1()
{
    return shortText(Dealer, "ShipAddress1");
}

std::string TQuote::ShipToAddress2()
{
    return shortText(Dealer, "ShipAddress2");
}

std::string TQuote::ShipToPhone()
{
    return shortText(Dealer, "ShipPhone");
}

std::string TQuote::ShipToCity()
{
    return cityLine(Dealer, "ShipCity", "ShipState", "ShipZip");
}
