// TQuote: the lead-time notice shown before a quote is printed or sent, the custom
// modification test it uses, and the six-week lead-time stubs.
//
// The notice reads the quote's rooms, parts and modifications by statement, so no cursor of
// the store moves; the catalog rows it positions are put back before it returns.

#include "quotes/quote.h"

#include "catalog/catalog.h"
#include "platform/os/settings.h"

#include <array>
#include <cstdint>

namespace {

// The address of the maker's dealer web site, where the cycle schedule is published.
constexpr os::Setting kDealerWebSite{"DealerWebSite", "dealers.example.com"};

// A code that starts with "C" is never custom, even when it holds one of the marks. Any other code
// is custom when any mark occurs anywhere in it. So "XREDW2" is custom, "CREDW" is not, and an
// empty code is not.
bool modCodeIsCustom(const std::string &code)
{
    static constexpr std::array<std::string_view, 6> kCustomMarks{"REDW",  "REDH",  "CUSTM",
                                                                  "FUNCE", "ENDRS", "MTLD"};
    if (code.starts_with("C"))
        return false;
    for (std::string_view mark : kCustomMarks)
        if (code.find(mark) != std::string::npos)
            return true;
    return false;
}

// Puts the catalog rows the notice positions (style, box construction, room parameter, part)
// and the part type of the last look-up back when it goes out of scope.
class CatalogRowsKept
{
public:
    // Takes a bookmark of the current row of each of the four kept datasets. The part type is
    // taken by its member initializer before this body runs.
    explicit CatalogRowsKept(TCatalog &catalog) : m_catalog(catalog)
    {
        for (std::size_t i = 0; i < kKept.size(); ++i)
            m_marks[i] = catalog.dataset(kKept[i]).bookmark();
    }
    ~CatalogRowsKept()
    {
        // A bookmark of zero is not gone back to. The part type is always put back. Because the
        // notice holds this object as a local, this runs on every way out of fGetLeadTimeNotice, a
        // thrown error included.
        for (std::size_t i = 0; i < kKept.size(); ++i)
            if (m_marks[i])
                m_catalog.dataset(kKept[i]).gotoBookmark(m_marks[i]);
        m_catalog.CurrentPartType = m_partType;
    }
    // Copying is deleted, so a single object restores the rows, and does so once.
    CatalogRowsKept(const CatalogRowsKept &) = delete;
    CatalogRowsKept &operator=(const CatalogRowsKept &) = delete;

private:
    static constexpr std::array<CatalogDs, 4> kKept{CatalogDs::CabStyles, CatalogDs::TCabBoxConst,
                                                    CatalogDs::RmParms, CatalogDs::Cabinets};
    TCatalog &m_catalog;
    std::array<std::int64_t, kKept.size()> m_marks{};
    // Reads m_catalog, so it must stay declared after m_catalog: members are initialized in
    // declaration order.
    int m_partType = m_catalog.CurrentPartType;
};

std::string cycleSchedule()
{
    // Reads the web site setting on each call. The "\r" pieces are the line breaks the notice uses
    // throughout.
    return "Please refer to your cycle schedule at " + os::Settings::get(kDealerWebSite) +
           " \rfor information regarding lead times.\r";
}

} // namespace

bool TQuote::fModIsCustom()
{
    // Tests the current row of the Mods table.
    return modCodeIsCustom(Mods.field("ModCode").asString());
}

void TQuote::pSetHeaderToDefaultSixWeekLeadTime()
{
    writeField(Headers, "SixWeekLeadTime", false);
}

std::string TQuote::fGetLeadTimeNotice()
{
    // Without a current quote the notice is the empty string, and no catalog row is bookmarked.
    const std::optional<int> quoteNo = currentQuoteNo();
    if (!quoteNo)
        return "";
    TCatalog &catalog = catalogModule();
    const CatalogRowsKept kept(catalog);
    const std::string priceVers = fGetQuotePriceVers();
    // The room's box construction is read from the column "Parm<n>", where n is this parameter
    // number; for n = 7 that is "Parm7". When n is not positive or the column is absent, box is 0
    // and the room is not treated as frameless.
    const int boxParm = catalog.GetParmNo("CBX");

    db::Database sql(m_quoteDirectory, storeKey());
    db::Query rooms =
        sql.query("SELECT * FROM QuoteRooms WHERE QuoteNo = ? ORDER BY RoomId", {*quoteNo});
    int kobrantOrCorrand = 0;
    int frameless = 0;
    int quillonex = 0;
    bool customFound = false;
    std::string notice;
    for (rooms.first(); !rooms.eof(); rooms.next()) {
        const int roomId = static_cast<int>(rooms.field("RoomId").asInt());
        const std::string roomNo = rooms.field("RoomNo").asString();
        const int box =
            boxParm > 0 && rooms.fieldExists("Parm" + std::to_string(boxParm))
                ? static_cast<int>(rooms.field("Parm" + std::to_string(boxParm)).asInt())
                : 0;
        // fFindCabBoxConst positions the catalog's box construction row, which `kept` puts back
        // afterwards.
        const bool boxFrameless =
            box > 0 && catalog.fFindCabBoxConst(box) && catalog.fCabBoxConstFrameless();
        // The family comes from the room's Parm1 and the quote's price version. Each named family
        // only adds a line and a count; none of its parts are examined.
        const std::string family = catalog.fCabStyleCustomOrdered2(
            static_cast<int>(rooms.field("Parm1").asInt()), priceVers);
        std::string roomLine = "Room " + roomNo;
        if (family == "Euro") {
            roomLine += " is Frameless. ";
            ++frameless;
        } else if (family == "Kobrant") {
            roomLine += " is a Kobrants. ";
            ++kobrantOrCorrand;
        } else if (family == "Corrand") {
            roomLine += " is Corrand. ";
            ++kobrantOrCorrand;
        } else if (family == "Quillonex") {
            roomLine += " is Quillonex. ";
            ++quillonex;
        } else {
            // An ordinary room: its custom parts and modifications are listed.
            const std::string type = boxFrameless ? "EU" : "";
            bool customPart = false;
            bool customMod = false;
            std::string items;
            db::Query parts = sql.query("SELECT PartId, PartName FROM QuoteParts WHERE QuoteNo = "
                                        "? AND RoomId = ? ORDER BY PartId",
                                        {*quoteNo, roomId});
            for (parts.first(); !parts.eof(); parts.next()) {
                const std::string name = parts.field("PartName").asString();
                // Parts the catalog cannot find are skipped without a line. A successful FindPart
                // positions the catalog part row that the auto-custom tests read.
                if (!catalog.FindPart(name))
                    continue;
                const std::string partLine =
                    "\r-----  Part  #" + parts.field("PartId").asString() + "  -  " + name;
                if (catalog.fGetCabinetAutoCustom(type) ||
                    catalog.fGetCabinetAutoCustomGreen(type)) {
                    items += partLine;
                    customPart = true;
                }
                // customPart belongs to the room, not to the part. Once any part is custom, every
                // later part of the room is only tested as a part, and its modifications are not
                // read.
                if (customPart)
                    continue;
                db::Query mods = sql.query("SELECT ModCode FROM QuoteMods WHERE QuoteNo = ? AND "
                                           "RoomId = ? AND PartId = ? ORDER BY ModId",
                                           {*quoteNo, roomId, parts.field("PartId")});
                // Only the first custom modification of a part adds a line. With mods "ABC",
                // "XREDW" and "YMTLD", the part gets one line.
                for (mods.first(); !mods.eof(); mods.next())
                    if (modCodeIsCustom(mods.field("ModCode").asString())) {
                        items += partLine + " - Mod has potential to be a custom ordered item.";
                        customMod = true;
                        break;
                    }
            }
            // customFound collects over all ordinary rooms, and it only decides the last attention
            // case.
            customFound = customFound || customPart || customMod;
            roomLine += customPart && customMod
                            ? " is an Orvalin with Custom Parts and Custom Mods."
                        : customPart ? " is an Orvalin with Custom Parts."
                        : customMod  ? " is an Orvalin with Custom Mods."
                                     : " is an Orvalin.";
            roomLine += items;
        }
        notice += "\r" + roomLine;
    }

    std::string attention;
    // Exactly one attention text is chosen, by this priority: the two counted families first, then
    // the Euro family, then the third family, then custom items. Each count is only tested for
    // being above zero.
    if (kobrantOrCorrand > 0)
        attention = "Attention: Kobrant Orders have extended lead-times. \r"
                    "The lead-time begins when the order is considered complete. \r" +
                    cycleSchedule();
    else if (frameless > 0)
        attention = "Attention: Frameless Orders have extended lead-times. \r"
                    "The lead-time begins when the order is considered complete. \r" +
                    cycleSchedule();
    else if (quillonex > 0)
        attention = "Attention: Orders for stock colors of Quillonex will \r"
                    "have a lead-time of 3 to 5 weeks.  Custom Colors may have an \r"
                    "extended lead-time.  The lead-time begins when the order is \r"
                    "considered complete. \r" +
                    cycleSchedule();
    else if (customFound)
        attention = "Attention:  This order includes custom ordered items.  The \r"
                    "lead-time begins when the order is considered complete. \r" +
                    cycleSchedule();
    // Without an attention text the result is empty, even when rooms were listed. Otherwise the
    // attention text comes before the room lines.
    return attention.empty() ? "" : attention + notice;
}
