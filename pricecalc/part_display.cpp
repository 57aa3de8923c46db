/*
 * Decides how a part is drawn, formats its price text and description, and reports parts that are
 * missing from the price list or not available in the room's style. fPartColour runs the colour
 * look-up under a QuietScope and falls back to Plain when that scope reports a prompt or the
 * look-up throws. The other functions show their boxes through the current prompt service.
 */
#include "pricecalc/part_display.h"

#include "catalog/catalog.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricecalc/quiet_prompts.h"

#include <exception>

namespace pricecalc {

namespace {

PartColour colourOf(TCatalog &catalog, const RoomInputs &room, const std::string &PartName)
{
    // A box construction the catalog lacks is a failed look-up: the flags and the price
    // would be read for a box the room does not have.
    if (!room.boxFound || !catalog.FindPart(PartName))
        return PartColour::Plain;
    PartColour colour = PartColour::Plain;
    // Auto-custom colours apply only when the style is not custom-ordered, and frameless boxes
    // read the EU-prefixed flags. Green wins over yellow.
    if (!room.styleCustomOrdered) {
        const std::string prefix = room.boxFrameless ? "EU" : "";
        if (catalog.fGetCabinetAutoCustomGreen(prefix))
            colour = PartColour::AutoGreen;
        else if (catalog.fGetCabinetAutoCustom(prefix))
            colour = PartColour::AutoYellow;
    }
    // A missing price overrides any auto colour.
    if (fGetPartPrice(catalog, room) == kNoPrice)
        colour = PartColour::NoPrice;
    return colour;
}

void notAvailable(const std::string &PartName, const std::string &with)
{
    ui::prompts().information("Part:  " + PartName + "  Not Available with " + with);
}

} // namespace

PartColour fPartColour(TCatalog &catalog, const RoomInputs &room, const std::string &PartName)
{
    QuietScope quiet;
    try {
        const PartColour colour = colourOf(catalog, room, PartName);
        // When anything spoke during the look-up, its colour is discarded.
        return quiet.spoke() ? PartColour::Plain : colour;
    } catch (const std::exception &) {
        // A part whose row cannot be read is drawn as the view draws any text.
        return PartColour::Plain;
    }
}

std::string fPriceText(const TCatalog &catalog, double price)
{
    std::string text;
    // A price of -2 reads Custom and any other negative reads N/A. The unit suffix follows the
    // catalog's current part, and fixed-price parts get none.
    if (price == kCustomPriced)
        text = "       Custom";
    else if (price >= 0)
        text = "       $" + text::formatMask(price, "###,###.##");
    else
        text = "       N/A";
    if (!catalog.fCustomFixedPrice()) {
        if (catalog.fCustomPartTypeSqInch())
            text += " per sq in";
        else if (catalog.fCustomPartTypeSqFeet() || catalog.fCustomPartTypeMetric())
            text += " per sq ft";
    }
    return text;
}

std::string fCabinetDescription(TCatalog &catalog, TQuote &quote, const std::string &PartName)
{
    const RoomInputs room = gatherRoomInputs(catalog, quote);
    if (!catalog.FindPart(PartName)) {
        pShowPartNotFound(PartName);
        return "";
    }
    const std::string price = fPriceText(catalog, fGetPartPrice(catalog, room));
    const std::string desc = catalog.fGetCabDesc("VP");
    // An empty VP description falls back to the part name, with the price text appended either
    // way.
    return (desc.empty() ? PartName : desc) + price;
}

void pShowPartNotFound(const std::string &PartName)
{
    ui::prompts().error("Part:  \"" + PartName + "\"  Not Found in Price List");
}

bool fPartPriceAvailable(TCatalog &catalog, const std::string &PartName, const PartInputs &in)
{
    bool available = true;
    if (catalog.fPartTypeDrawerBoxPricing()) {
        if (catalog.fGetDrawerBoxPartPrice(in.InDRAPriceCol) == kNoPrice) {
            notAvailable(PartName, "Room - Drawer Box Type");
            available = false;
        }
    } else if (fGetPartPrice(catalog, in) == kNoPrice) {
        notAvailable(PartName, catalog.StyleName());
        available = false;
    }
    // Square-inch parts also fail on any negative price, the custom -2 included, so one part can
    // be reported unavailable twice.
    if (catalog.fCustomPartTypeSqInch() && fGetPartPrice(catalog, in) < 0) {
        notAvailable(PartName, catalog.StyleName());
        available = false;
    }
    return available;
}

} // namespace pricecalc
