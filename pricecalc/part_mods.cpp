/*
 * Prices the modifications of the current quote part and adjusts its drawer counts.
 * pLoadModsAndAmounts gathers the room and part inputs for the part the catalog stands on and
 * hands them to loadModsAndAmounts, which walks the quote's Mods rows. Each row is looked up in
 * the part's group and tested against the room's choices by refusal. A failing row is recorded in
 * m_run.ModsNotPriced and flagged not available; a passing row is priced by fModAmount through
 * catalog.GetModPrice. Drawer counts start at the quantity times the part's per-cabinet counts and
 * drop for each passing modification that removes drawers.
 */
#include "pricecalc/part_pricer.h"

#include "catalog/catalog.h"
#include "catalog/masks.h"
#include "catalog/pricing_rec.h"
#include "platform/ui/prompts.h"
#include "pricecalc/mod_amount.h"
#include "pricecalc/part_inputs.h"
#include "quotes/quote.h"

namespace pricecalc {

namespace {

// The room's species number for the masks; a room without one takes its style's species.
int maskSpecieNo(TCatalog &catalog, TQuote &quote)
{
    // No species-key step here: a room species of 0 goes straight to the style's own species
    // abbreviation.
    if (const int room = quote.fGetCurrRoomParmNo("SPC"); room != 0)
        return room;
    int byStyle = 0;
    catalog.pGetNewSPCInfo(catalog.fGetCurrStyleSpecieAbbrev(), byStyle);
    return byStyle;
}

// The ending of the message of the first test the current modification fails under the
// room's choices; empty when it passes them all. The style's mask is required; every other
// mask restricts only when it is not empty, as when the dealer added the modification.
std::string refusal(TCatalog &catalog, TQuote &quote)
{
    using catalog::maskAllows;
    using catalog::optionalMaskAllows;
    // Read from the CabMods row that FindCabMod left current, so refusal must run right after a
    // successful FindCabMod.
    const std::string styleMask = catalog.dataset(CatalogDs::CabMods).field("StyleMask").asString();
    // The style mask goes through maskAllows even when empty, unlike the optional masks tested
    // below.
    if (!maskAllows(styleMask, quote.StyleNo()))
        return "For " + catalog.StyleName();
    // The ModStyle of the current Mods row, which the mullion-door check of the custom doors
    // reads.
    const std::string modStyle = quote.fGetModsStringValue("ModStyle");
    const int cupd = quote.fGetCurrRoomParmNo("CUPD");
    const int clod = quote.fGetCurrRoomParmNo("CLOD");
    // Tested in this order and only the first failure is reported, so a mod failing both the box
    // and the species tests shows only the box ending.
    const struct
    {
        std::string mask;
        int number;
        bool door; // also the mullion-door rule of the custom door
        const char *doorType;
        const char *ending;
    } tests[] = {
        {catalog.fGetCabModsBoxConstMask(), quote.fGetCurrRoomParmNo("CBX"), false, "",
         "for the chosen Box Construction."},
        {catalog.fGetCabModsSpecieMask(), maskSpecieNo(catalog, quote), false, "",
         "for the chosen Specie."},
        {catalog.fGetCabModsUpperDoorMask(), quote.fGetCurrRoomParmNo("UPD"), false, "",
         "for the chosen Upper Door."},
        {catalog.fGetCabModsDrawerFrontMask(), quote.fGetCurrRoomParmNo("DRF"), false, "",
         "for the chosen Drawer Front."},
        {catalog.fGetCabModsCustUpDoorMask(), cupd, true, "UP",
         "for the chosen Custom Upper Door."},
        {catalog.fGetCabModsCustLoDoorMask(), clod, true, "LO",
         "for the chosen Custom Lower Door."},
        {catalog.fGetCabModsCustShallowDFMask(), quote.fGetCurrRoomParmNo("CDFS"), false, "",
         "for the chosen Custom Shallow Drawer Front."},
        {catalog.fGetCabModsCustDeepDFMask(), quote.fGetCurrRoomParmNo("CDFD"), false, "",
         "for the chosen Custom Deep Drawer Front."},
    };
    for (const auto &t : tests) {
        // A choice the room lacks (0 or below) is not tested, so a room without a custom door
        // never refuses on it.
        if (t.number <= 0)
            continue;
        if (!optionalMaskAllows(t.mask, t.number) ||
            (t.door && !catalog.fValidCorrandMullDoorMod(t.number, t.doorType, modStyle)))
            return t.ending;
    }
    return {};
}

// GetModInfo fills the current Mods row's pricing record; GetModPrice receives it with the part's
// full price inputs, the row's ModStyle and ModFinish, and customStyle (the room's style is
// custom-ordered).
double modPrice(TCatalog &catalog, TQuote &quote, const PartInputs &in, bool customStyle)
{
    PricingRec pr;
    quote.GetModInfo(pr);
    const CabinetRules &r = in.rules;
    return catalog.GetModPrice(
        pr, in.InStyle, in.InPriceType, in.InDRAPriceCol, in.InCBXPriceCol, in.InSPCPriceCol,
        in.InUpDoorPriceCol, in.InLoDoorPriceCol, in.InShallowDFPriceCol, in.InDeepDFPriceCol,
        in.InUpperDoor, in.InLowerDoor, in.InUpTallDoor, in.InLoTallDoor, in.InShallowDF,
        in.InDeepDF, in.InOF, in.InStyleNo, in.InCabBoxConst, in.InCatalogNo, in.InSpecieNo,
        quote.fGetModsStringValue("ModStyle"), quote.fGetModsStringValue("ModFinish"),
        r.InCabStyleMulDoors, r.InCabStyleCut4GlsDoors, r.InCabStyleAllowMINT,
        r.InCabStyleAllowHandicap, r.InCabStyleInset, r.InCabStyle5PCWidthRule,
        r.InRmParmsNineWidthRule, r.InCustUpDoorMitered, r.InCustLoDoorMitered, r.InCustUpDoorSlab,
        r.InCustLoDoorSlab, r.InCabStyleDoorGrain, r.InDFChoice, r.InBompConst, in.InCBXUpcharge,
        customStyle);
}

} // namespace

double fModAmount(TCatalog &catalog, TQuote &quote, const PartInputs &in, bool customStyle, int qty)
{
    // Example: qty 3, a catalog price of 0 and a single list price of 12.5 give 37.5; a non-zero
    // catalog amount is kept as it is.
    double amount = modPrice(catalog, quote, in, customStyle) * qty;
    if (const double single = quote.fGetModSingleListPrice(); amount == 0 && single != 0)
        amount = qty * single;
    return amount;
}

PartDrawers partDrawers(TCatalog &catalog, int qty)
{
    PartDrawers d;
    d.qty = qty;
    d.per4 = catalog.No4inchDrawers();
    d.per7 = catalog.No7inchDrawers();
    d.perRollOut = catalog.fNoRollOutDrawers();
    // Totals for the whole quantity; the per-cabinet counts are kept so removeDrawers can take one
    // quantity's worth off.
    d.no4 = qty * d.per4;
    d.no7 = qty * d.per7;
    d.rollOuts = qty * d.perRollOut;
    return d;
}

void removeDrawers(PartDrawers &d)
{
    // Each removing mod takes one quantity's worth off, and only while the count is above zero:
    // qty 2 with per4 1 gives 2, the first removing mod leaves 0, and a second changes nothing.
    if (d.no4 > 0)
        d.no4 -= d.qty * d.per4;
    if (d.no7 > 0)
        d.no7 -= d.qty * d.per7;
    if (d.rollOuts > 0)
        d.rollOuts -= d.qty * d.perRollOut;
}

void PartPricer::pLoadModsAndAmounts(int &No4Ct, int &No7Ct, int &NoRodCt, double &ModAmt)
{
    // gatherPartInputs reads the part the catalog stands on, so the catalog must already be
    // positioned on this part.
    const RoomInputs room = gatherRoomInputs(m_catalog, m_quote);
    loadModsAndAmounts(gatherPartInputs(m_catalog, room), room.styleCustomOrdered, No4Ct, No7Ct,
                       NoRodCt, ModAmt);
}

void PartPricer::loadModsAndAmounts(const PartInputs &in, bool customStyle, int &No4Ct, int &No7Ct,
                                    int &NoRodCt, double &ModAmt)
{
    const int qty = m_quote.PartQty();
    PartDrawers drawers = partDrawers(m_catalog, qty);

    // The current part's group, read once before the loop because FindCabMod looks every
    // modification up in it.
    const int groupNo = m_catalog.fGetCabGroupNo();
    for (m_quote.Mods.first(); !m_quote.Mods.eof(); m_quote.Mods.next()) {
        // The key of m_run.ModsNotPriced, which outlives this call: a mod that prices now erases
        // an earlier entry under the same key.
        const std::tuple<int, int, int> key{m_quote.fGetRoomIdInteger(),
                                            m_quote.fGetPartIdInteger(),
                                            m_quote.Mods.field("ModId").asInt()};
        // A modification nobody priced never goes out on an order.
        auto notPriced = [&](const std::string &mod) {
            m_quote.pSetModNotAvailable(true);
            m_run.ModsNotPriced[key] = "Room " + std::to_string(m_quote.fGetRoomNo()) + ", Part #" +
                                       std::to_string(std::get<1>(key)) + " " + m_quote.PartName() +
                                       ": " + mod;
        };
        // A mod number that the part's group lacks is recorded without a message box.
        if (!m_catalog.FindCabMod(groupNo, m_quote.ModNo())) {
            notPriced("Mod No " + std::to_string(m_quote.ModNo()));
            continue;
        }
        if (const std::string ending = refusal(m_catalog, m_quote); !ending.empty()) {
            ui::prompts().showMessage("Mod: \"" + m_catalog.ModName() + "\" Not Available " +
                                      ending);
            notPriced("Mod \"" + m_catalog.ModName() + "\"");
            continue;
        }
        m_run.ModsNotPriced.erase(key);
        const double amount = fModAmount(m_catalog, m_quote, in, customStyle, qty);
        m_quote.pSetModNotAvailable(false);
        // Adds to ModAmt rather than setting it, so a caller that wants only this part's mods
        // passes in zero.
        ModAmt += amount;
        if (m_catalog.fRemoveDrawers())
            removeDrawers(drawers);
    }
    // The out counts are overwritten, not added to.
    No4Ct = drawers.no4;
    No7Ct = drawers.no7;
    NoRodCt = drawers.rollOuts;
}

} // namespace pricecalc
