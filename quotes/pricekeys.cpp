// TQuote: the price-column keys the catalog prices with, built from the current room's codes.

#include "quotes/quote.h"

#include "catalog/catalog.h"

#include <string_view>

namespace {

std::string code(db::Table &rooms, std::string_view column)
{
    return rooms.field(column).asString();
}

std::string firstLetter(const std::string &s)
{
    // An empty code gives an empty string, since substr at position 0 of an empty string is
    // allowed.
    return s.substr(0, 1);
}

// "*" and the box construction, "V1" written "V".
std::string boxPart(const std::string &cbx)
{
    // Only the exact code "V1" is shortened, so "V2" stays "*V2".
    return "*" + (cbx == "V1" ? std::string("V") : cbx);
}

} // namespace

std::string TQuote::fGetCurrRoomImageAbbrev()
{
    const std::string sty = code(Rooms, "STY");
    // A style holding '*' or equal to "XX" is used whole, without the door letters.
    if (sty.find('*') != std::string::npos || sty == "XX")
        return sty;
    // Example: STY "ABC", UPD "Raised" and DRF "Slab" give "ABCRS".
    return sty + firstLetter(code(Rooms, "UPD")) + firstLetter(code(Rooms, "DRF"));
}

std::string TQuote::fGetCurrRoomPriceCol()
{
    const std::string sty = code(Rooms, "STY");
    // This is the same early return as the image key, so such a style is also the whole price key.
    if (sty.find('*') != std::string::npos || sty == "XX")
        return sty;
    const std::string spc = code(Rooms, "SPC");
    // OWR and OWP are kept whole; any other species adds only its first letter.
    const std::string species = spc == "OWR" || spc == "OWP" ? spc : firstLetter(spc);
    // Continuing the example with SPC "Maple" and CBX "V1": "ABCRS" + "M" + "*V" gives "ABCRSM*V".
    return fGetCurrRoomImageAbbrev() + species + boxPart(code(Rooms, "CBX"));
}

std::string TQuote::fGetCurrRoomDODFPriceCol()
{
    const std::string key = fGetCurrRoomPriceCol();
    const auto star = key.find('*');
    // The key is cut before the first '*', giving "ABCRSM" in the example; a style of "XX" has no
    // star and yields empty text.
    return star == std::string::npos ? std::string() : key.substr(0, star);
}

std::string TQuote::fGetCurrRoomCabinetBoxPriceCol(bool InEuro, bool InMetal,
                                                   const std::string &InSpecie)
{
    return catalogModule().fGetCabinetBoxPriceCol(InEuro, InMetal, InSpecie, code(Rooms, "CBX"),
                                                  code(Rooms, "CAT"));
}

std::string TQuote::fGetCurrRoomSpeciePriceCol()
{
    const std::string spc = code(Rooms, "SPC");
    // Outside category CUS, the species code is the key as stored.
    if (code(Rooms, "CAT") != "CUS")
        return spc;
    // An empty species gives just "CRND-"; otherwise the catalog maps its first character.
    return "CRND-" + (spc.empty() ? std::string() : TCatalog::fGetCabinetBoxSpecie(spc.front()));
}

std::string TQuote::fGetCurrRoomDrawerBoxPriceCol()
{
    return code(Rooms, "DRA");
}

std::string TQuote::fGetCurrRoomCustUpDoorPriceCol()
{
    return code(Rooms, "CUPD");
}

std::string TQuote::fGetCurrRoomCustLoDoorPriceCol()
{
    return code(Rooms, "CLOD");
}

std::string TQuote::fGetCurrRoomCustShallowDFPriceCol()
{
    return code(Rooms, "CDFS");
}

std::string TQuote::fGetCurrRoomCustDeepDFPriceCol()
{
    return code(Rooms, "CDFD");
}

std::string TQuote::fGetCurrRoomDRF()
{
    return code(Rooms, "DRF");
}
