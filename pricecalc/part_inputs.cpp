#include "pricecalc/part_inputs.h"

#include "catalog/catalog.h"
#include "platform/db/key.h"
#include "quotes/quote.h"

namespace pricecalc {

namespace {

// Exact seek by number without the catalog's message: a room whose style or box construction
// the catalog lacks is priced as the table stands, and painting must never prompt.
bool seekQuietly(TCatalog &catalog, CatalogDs id, int number)
{
    return catalog.dataset(id).findKey({db::Value(number)});
}

// The room's species number, or the fallback for a room without one: the number of the species
// key first, the style's own species second.
int specieNumber(TCatalog &catalog, TQuote &quote, const std::string &speciesKey)
{
    if (const int room = quote.fGetCurrRoomParmNo("SPC"); room != 0)
        return room;
    if (const int byKey = catalog.fGetChoiceNoFromSPCAbrrev(speciesKey); byKey != 0)
        return byKey;
    int byStyle = 0;
    catalog.pGetNewSPCInfo(catalog.fGetCurrStyleSpecieAbbrev(), byStyle);
    return byStyle;
}

// The room's custom code of a door or drawer front when the room has such a custom choice.
std::string doorKey(const std::string &roomKey, int customNo, const std::string &customKey)
{
    return customNo > 0 ? customKey : roomKey;
}

} // namespace

RoomInputs gatherRoomInputs(TCatalog &catalog, TQuote &quote)
{
    RoomInputs r;
    r.styleNo = quote.StyleNo();
    seekQuietly(catalog, CatalogDs::CabStyles, r.styleNo);
    // A style without a species column of its own reads the species row's (fGetSpecies), which
    // also decides the metal box key: that row is the room's species, not the one a walk of
    // the table (building the parameter lists, an abbreviation look-up) left current.
    if (const int specie = quote.fGetCurrRoomParmNo("SPC"); specie > 0)
        seekQuietly(catalog, CatalogDs::TSpecieChoice, specie);
    r.boxConstNo = quote.fGetCurrRoomParmNo("CBX");
    r.boxFound = seekQuietly(catalog, CatalogDs::TCabBoxConst, r.boxConstNo);

    r.InStyle = quote.fGetCurrRoomPriceCol();
    r.InDRAPriceCol = quote.fGetCurrRoomDrawerBoxPriceCol();
    r.stylePriceType = catalog.fGetStylePriceType();
    r.accPriceType = catalog.fGetStyleAccPriceType();

    r.InSPCPriceCol = quote.fGetCurrRoomSpeciePriceCol();
    if (r.InSPCPriceCol.empty())
        r.InSPCPriceCol = catalog.fGetCurrStyleSpecieAbbrev_Price();
    if (r.InSPCPriceCol.empty())
        r.InSPCPriceCol = catalog.fGetSpecies();

    r.boxFrameless = r.boxFound && catalog.fCabBoxConstFrameless();
    const bool metal = catalog.fCabStyleMetal();
    r.roomCBXPriceCol =
        quote.fGetCurrRoomCabinetBoxPriceCol(r.boxFrameless, metal, r.InSPCPriceCol);
    if (r.boxFound) {
        r.boxUpcharge = catalog.fGetCabBoxConstUpcharge();
        r.boxCBXPriceCol = catalog.fGetCabinetBoxPriceCol(r.boxFrameless, metal, r.InSPCPriceCol,
                                                          catalog.fGetCabBoxConstLookupPriceCol(),
                                                          quote.fGetCurrRoomParmValue("CAT"));
    }

    r.rules.InCabStyleMulDoors = catalog.fGetCabStyleMulDoors();
    r.rules.InCabStyleCut4GlsDoors = catalog.fGetCabStyleCut4GlsDoors();
    r.rules.InCabStyleAllowMINT = catalog.fGetCabStyleAllowMINT();
    r.rules.InCabStyleAllowHandicap = catalog.fGetCabStyleAllowHandicap();
    r.rules.InCabStyleInset = catalog.fCabStyleInset();
    r.rules.InCabStyle5PCWidthRule = catalog.fGetCabStyle5PCWidthRule();
    const int hanParm = catalog.GetParmNo("HAN");
    r.rules.InRmParmsNineWidthRule =
        hanParm > 0 && catalog.FindParmChoiceNoErrorMsg(hanParm, quote.fGetCurrRoomParmNo("HAN")) &&
        catalog.fGetRmParmsNineWidthRule();
    r.rules.InCabStyleDoorGrain = catalog.fGetCabStyleDoorGrain();
    r.rules.InDFChoice = quote.fGetCurrRoomDRF();
    r.rules.InBompConst = catalog.fGetCabStyleBompConst();
    r.styleCustomOrdered = catalog.fCabStyleCustomOrdered();

    r.catalogNo = quote.fGetCurrRoomParmNo("CAT");
    r.specieNo = specieNumber(catalog, quote, r.InSPCPriceCol);
    r.custUpDoorNo = quote.fGetCurrRoomParmNo("CUPD");
    r.custLoDoorNo = quote.fGetCurrRoomParmNo("CLOD");
    // The mitered and slab rules are those of the room's own custom doors: a room without one
    // is not held to the first row the table happens to stand on.
    if (r.custUpDoorNo > 0 && seekQuietly(catalog, CatalogDs::TCustUpDoorChoice, r.custUpDoorNo)) {
        r.rules.InCustUpDoorMitered = catalog.fUpDoorStyleMitered();
        r.rules.InCustUpDoorSlab = catalog.fUpDoorStyleSlab();
    }
    if (r.custLoDoorNo > 0 && seekQuietly(catalog, CatalogDs::TCustLoDoorChoice, r.custLoDoorNo)) {
        r.rules.InCustLoDoorMitered = catalog.fLoDoorStyleMitered();
        r.rules.InCustLoDoorSlab = catalog.fLoDoorStyleSlab();
    }
    r.custShallowDFNo = quote.fGetCurrRoomParmNo("CDFS");
    r.custDeepDFNo = quote.fGetCurrRoomParmNo("CDFD");

    const std::string dodf = quote.fGetCurrRoomDODFPriceCol();
    r.InUpDoorPriceCol = doorKey(dodf, r.custUpDoorNo, quote.fGetCurrRoomCustUpDoorPriceCol());
    r.InLoDoorPriceCol = doorKey(dodf, r.custLoDoorNo, quote.fGetCurrRoomCustLoDoorPriceCol());
    r.InShallowDFPriceCol =
        doorKey(dodf, r.custShallowDFNo, quote.fGetCurrRoomCustShallowDFPriceCol());
    r.InDeepDFPriceCol = doorKey(dodf, r.custDeepDFNo, quote.fGetCurrRoomCustDeepDFPriceCol());
    return r;
}

PartInputs gatherPartInputs(TCatalog &catalog, const RoomInputs &room)
{
    PartInputs in;
    in.InStyle = room.InStyle;
    in.InDRAPriceCol = room.InDRAPriceCol;
    in.InSPCPriceCol = room.InSPCPriceCol;

    const int groupNo = catalog.fGetCabGroupNo();
    in.InCBXPriceCol = room.roomCBXPriceCol;
    if (groupNo < 100 && !room.stylePriceType.empty() && room.boxFound) {
        in.InCBXUpcharge = room.boxUpcharge;
        in.InCBXPriceCol = room.boxCBXPriceCol;
    }

    in.rules = room.rules;

    if (!room.stylePriceType.empty() || (groupNo > 99 && !room.accPriceType.empty())) {
        std::string priceType = room.stylePriceType;
        if (!priceType.empty() && room.boxFrameless)
            priceType = "EU" + priceType;
        in.InPriceType = catalog.fGetCabinetPricingFormula(priceType);
        in.listedPriceType = in.InPriceType;
        // The door-and-front and box-with-doors formulas need the style's own price columns.
        if ((in.InPriceType == "DODF" || in.InPriceType == "CBXD") && room.stylePriceType.empty())
            in.InPriceType.clear();
        in.InStyleNo = room.styleNo;
        in.InCabBoxConst = room.boxConstNo;
        in.InCatalogNo = room.catalogNo;
        in.InSpecieNo = room.specieNo;
        in.InCustUpDoorNo = room.custUpDoorNo;
        in.InCustLoDoorNo = room.custLoDoorNo;
        in.InCustShallowDFNo = room.custShallowDFNo;
        in.InCustDeepDFNo = room.custDeepDFNo;
    }

    in.InUpDoorPriceCol = room.InUpDoorPriceCol;
    in.InLoDoorPriceCol = room.InLoDoorPriceCol;
    in.InShallowDFPriceCol = room.InShallowDFPriceCol;
    in.InDeepDFPriceCol = room.InDeepDFPriceCol;

    in.InUpperDoor = catalog.fGetNoUpperDoors();
    in.InLowerDoor = catalog.fGetNoLowerDoors();
    in.InUpTallDoor = catalog.fGetNoUpTallDoors();
    in.InLoTallDoor = catalog.fGetNoLoTallDoors();
    in.InShallowDF = catalog.fGetNoShallowDF();
    in.InDeepDF = catalog.fGetNoDeepDF();
    in.InOF = catalog.fGetNoOverlayFillers();
    return in;
}

double fGetPartPrice(TCatalog &catalog, const PartInputs &in, bool applyItemUpcharge)
{
    const CabinetRules &r = in.rules;
    return catalog.fGetPartPrice(
        in.InStyle, in.InPriceType, in.InDRAPriceCol, in.InCBXPriceCol, in.InSPCPriceCol,
        in.InUpDoorPriceCol, in.InLoDoorPriceCol, in.InShallowDFPriceCol, in.InDeepDFPriceCol,
        in.InUpperDoor, in.InLowerDoor, in.InUpTallDoor, in.InLoTallDoor, in.InShallowDF,
        in.InDeepDF, in.InOF, in.InStyleNo, in.InCabBoxConst, in.InCatalogNo, in.InSpecieNo,
        r.InCabStyleMulDoors, r.InCabStyleCut4GlsDoors, r.InCabStyleAllowMINT,
        r.InCabStyleAllowHandicap, r.InCabStyleInset, r.InCabStyle5PCWidthRule,
        r.InRmParmsNineWidthRule, r.InCustUpDoorMitered, r.InCustLoDoorMitered, r.InCustUpDoorSlab,
        r.InCustLoDoorSlab, r.InCabStyleDoorGrain, r.InDFChoice, r.InBompConst, in.InCBXUpcharge,
        applyItemUpcharge);
}

double fGetPartPrice(TCatalog &catalog, const RoomInputs &room)
{
    return fGetPartPrice(catalog, gatherPartInputs(catalog, room));
}

} // namespace pricecalc
