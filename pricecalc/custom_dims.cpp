/*
 * Computes what the custom-dimension dialog shows for one part type. start() reads the catalog's
 * size limits, fills the label texts and a table of fraction texts and decimals per scroll-bar
 * step, and prices the current quote part in its room once, keeping the rate, base, minimum, extra
 * and upcharge. itemPrice() combines those kept values with a width and height, going back to the
 * catalog only for its metal and custom-door price tables. start() must run first, since every
 * other method reads what it stored.
 */
#include "pricecalc/custom_dims.h"

#include "catalog/catalog.h"
#include "platform/text/numbers.h"
#include "pricecalc/list_amount.h"
#include "quotes/quote.h"

#include <algorithm>
#include <cmath>

namespace pricecalc {

namespace {

// A price column holding 9999 marks an area the style or insert is not offered in.
constexpr double kOutOfRange = 9999;
// Positions are 32nds of an inch; this is also the increment used when the catalog gives none.
constexpr int kStepsPerInch = 32;
// Metric types always get steps 0 to 9, whatever the catalog's increment.
constexpr int kMetricSteps = 10;
constexpr int kParapanInsert = 1610;

// Types 600 to 699 are priced whole: the area does not change their price, and the per-square
// label is hidden.
bool fixedPrice(int type)
{
    return type >= 600 && type <= 699;
}

// Whether a fraction step is the 32nds position itself.
bool directSteps(int increment)
{
    // With either increment a step is its own position, so no scaling by 32 / increment is done.
    return increment == kStepsPerInch || increment == kMetricSteps;
}

std::string whole(int value)
{
    return std::to_string(value);
}

} // namespace

bool DimensionModel::start(int partType, std::string &refusal)
{
    m_type = partType;
    m_metric = partType >= 1000 && partType <= 1999;
    refusal.clear();

    CustomLimits l;
    l.OutDimens.clear();
    // OutDimens is cleared first so that an empty catalog value is caught below and replaced by W
    // x H.
    m_catalog.pGetCustLimits(partType, l.MinWidth, l.MaxWidth, l.MinHeight, l.MaxHeight,
                             l.PriceFactor, l.PriceMin, l.Increment, l.OutDimens, false);
    // Without a row the limits read 0: a part of that type cannot be given a size.
    if (l.MaxWidth <= 0 || l.MaxHeight <= 0) {
        // On refusal m_type and m_metric are already updated, but the limits, texts and prices of
        // the earlier showing stay.
        refusal = "No size limits are set for part type " + std::to_string(partType) + ".";
        return false;
    }
    // An area is never divided by nothing.
    if (l.PriceFactor <= 0)
        l.PriceFactor = 1;
    // An increment of 0 or less falls back to 32 steps an inch, so maxFractionStep() gives 31.
    if (l.Increment <= 0)
        l.Increment = kStepsPerInch;
    if (l.OutDimens.empty())
        l.OutDimens = "W x H";
    m_limits = l;

    DimensionTexts &t = m_texts;
    t = DimensionTexts{};
    // Only an exact "W x D" names the second dimension Depth; any other layout reads Height.
    const std::string across = l.OutDimens == "W x D" ? "Depth" : "Height";
    t.label1 = "Use Scroll bars to enter Width of the Item";
    t.label2 = "Use Scroll bars to enter " + across + " of the Item";
    if (m_metric) {
        t.label3 = t.label5 = "Millimeters";
        t.label4 = t.label6 = "Decimal";
        // Metric labels always say (W x H); inch labels show the catalog's layout text.
        t.label8 = "Minimum Dimension = " + whole(l.MinWidth) + " X " + whole(l.MinHeight) +
                   " millimeters  (W x H)";
        t.label9 = "Maximum Dimension = " + whole(l.MaxWidth) + " X " + whole(l.MaxHeight) +
                   " millimeters  (W x H)";
        t.label12 = t.label14 = "millimeters";
        t.label13 = t.label15 = "decimal points";
    } else {
        t.label3 = t.label5 = "Inches";
        t.label4 = t.label6 = t.label13 = t.label15 = "fraction";
        t.label8 = "Minimum Dimension = " + whole(l.MinWidth) + " X " + whole(l.MinHeight) +
                   " inches  (" + l.OutDimens + ")";
        t.label9 = "Maximum Dimension = " + whole(l.MaxWidth) + " X " + whole(l.MaxHeight) +
                   " inches  (" + l.OutDimens + ")";
        t.label12 = t.label14 = "inches";
    }
    // A factor of 1 reads per square inch; any other factor reads per square foot.
    t.perSq = l.PriceFactor == 1 ? "per sq inch =>" : "per sq foot =>";
    t.perSqShown = !fixedPrice(partType);

    m_fractions.clear();
    m_decimals.clear();
    // One entry per step, step 0 being the whole number with empty text and 0.0. For increment 16,
    // k is 2, so step 3 reads the text of position 6.
    for (int step = 0; step <= maxFractionStep(); ++step) {
        const std::string text =
            step == 0 ? "" : m_quote.fGetFractionFromPosition(m_metric, positionOfStep(step));
        m_fractions.push_back(text);
        m_decimals.push_back(text.empty() ? 0.0 : m_quote.fGetDecimalFromFraction(m_metric, text));
    }

    // The part as the room prices it, the catalog on it by the quote part's name.
    m_catalog.FindPart(m_quote.PartName());
    // Group and class come from the part row just found, so the three finds must run in this order
    // before the room inputs are gathered.
    m_catalog.FindGroup(m_catalog.fGetCabGroupNo());
    m_catalog.FindClass(m_catalog.CabClassNo());
    const RoomInputs room = gatherRoomInputs(m_catalog, m_quote);
    PartInputs in = gatherPartInputs(m_catalog, room);
    // A frameless box always prices by its own formulas here, also for an accessory without
    // a style price type.
    if (room.boxFrameless && room.stylePriceType.empty() && m_catalog.fGetCabGroupNo() > 99 &&
        !room.accPriceType.empty()) {
        in.InPriceType = m_catalog.fGetCabinetPricingFormula("EU");
        if (in.InPriceType == "DODF" || in.InPriceType == "CBXD")
            in.InPriceType.clear();
    }
    // A box-priced part is sized as a box: its doors and fronts are not part of the area.
    if (in.InPriceType == "CBX")
        in.InUpperDoor = in.InLowerDoor = in.InUpTallDoor = in.InLoTallDoor = in.InShallowDF =
            in.InDeepDF = 0;
    const auto rate = [&](const char *kind) {
        return m_catalog.fGetDoorDFPartPrice(in.InUpDoorPriceCol, in.InLoDoorPriceCol,
                                             in.InShallowDFPriceCol, in.InDeepDFPriceCol, 0, 0, 0,
                                             0, 0, 0, 0, kind);
    };
    // Any shallow, deep or drawer-front count above 0 prices the part by the drawer-front rate.
    const bool fronts = m_catalog.fGetNoShallowDF() > 0 || m_catalog.fGetNoDeepDF() > 0 ||
                        m_catalog.fGetNoDrawerFronts() > 0;
    // A drawer front is priced by the drawer-front rate, a door by the door rate.
    m_rate = rate(fronts ? "DFSq" : "DOSq");
    m_metalStyle = m_catalog.fGetSpecies() == "MTL";
    m_styleMinimum = m_catalog.fGetCabStyleCustDoorMin();
    m_extra = m_catalog.fGetCabStyleCustDoorExtra();
    m_upcharge = m_catalog.fGetCabinetItemUpcharge();
    if (fixedPrice(partType)) {
        m_fixed = fGetPartPrice(m_catalog, in, true);
        m_base = m_fixed;
    } else {
        // The item upcharge is applied to the area price, once.
        m_base = fGetPartPrice(m_catalog, in, false);
    }
    // Type 1610 starts with door INSERT and insert Parapan; other types start with empty names
    // until setMetal() is called.
    m_metal = partType == kParapanInsert ? MetalChoice{"INSERT", "Parapan"} : MetalChoice{};
    return true;
}

int DimensionModel::maxFractionStep() const
{
    return m_metric ? kMetricSteps - 1 : m_limits.Increment - 1;
}

int DimensionModel::positionOfStep(int step) const
{
    if (m_metric || directSteps(m_limits.Increment))
        return step;
    // Increment 8 gives k = 4, so step 3 is position 12. An increment that does not divide 32
    // rounds k: 12 gives lround(2.67) = 3.
    return step * int(std::lround(double(kStepsPerInch) / m_limits.Increment));
}

int DimensionModel::stepOfPosition(int position) const
{
    if (m_metric || directSteps(m_limits.Increment))
        return position;
    const int k = int(std::lround(double(kStepsPerInch) / m_limits.Increment));
    // Integer division drops positions between steps: with k = 4, position 13 maps back to step 3.
    // k is 0 only for an increment above 64, and then the position is returned as it is.
    return k > 0 ? position / k : position;
}

std::string DimensionModel::fractionText(int step) const
{
    if (step < 0 || step >= int(m_fractions.size()))
        return "";
    return m_fractions[std::size_t(step)];
}

double DimensionModel::decimalOf(const std::string &fraction) const
{
    if (fraction.empty())
        return 0;
    // A text found in the table takes its cached decimal; any other text goes to the quote's
    // conversion.
    const auto at = std::find(m_fractions.begin(), m_fractions.end(), fraction);
    if (at != m_fractions.end())
        return m_decimals[std::size_t(at - m_fractions.begin())];
    return m_quote.fGetDecimalFromFraction(m_metric, fraction);
}

std::string DimensionModel::basePriceText() const
{
    if (m_base == kCustomPriced)
        return "CUSTOM";
    return "$ " + text::formatGeneral(m_base);
}

std::string DimensionModel::baseNotice() const
{
    return m_base == -1 ? "This part is not available in this style." : "";
}

std::optional<double> DimensionModel::itemPrice(double width, double height) const
{
    // With a PriceFactor of 144, a 24 by 30 size gives 720 / 144 = 5 units.
    const double area = width * height / m_limits.PriceFactor;
    double raw = 0;
    bool tabled = false; // read from a custom-door or metal price table
    if (m_metalStyle) {
        raw = m_catalog.fGetCabStyleCustDoorPrice(area);
        tabled = true;
    } else {
        // A positive base is the part's own price per unit. A base of 0 or below falls back to the
        // door or front rate. For example, 5 units at 12 gives 60.
        raw = area * (m_base > 0 ? m_base : m_rate);
    }
    // Metal-insert types and 1610 replace any price above with the metal table's price for the
    // chosen door and insert.
    if (TQuote::fCustomMetalInserts(m_type) || m_type == kParapanInsert) {
        raw = m_catalog.fGetMtlDoorPrice(m_metal.door,
                                         m_catalog.fGetMtlLegendPriceType(m_metal.insert), area);
        tabled = true;
    }
    // Only a table price is tested for 9999; a rate product that equals 9999 stays a price.
    if (tabled && raw == kOutOfRange)
        return std::nullopt;

    double price = text::roundWhole(raw);
    double minimum = 0;
    // Ply-panel types take the catalog's PriceMin. Other types take the style minimum, or the rate
    // itself when that minimum is 0.
    if (TQuote::fCustomPlyPan(m_type))
        minimum = m_limits.PriceMin;
    else
        minimum = m_styleMinimum != 0 ? m_styleMinimum : m_rate;
    price = std::max(price, minimum);
    if (TQuote::fCustomEndFillerWainscot(m_type))
        price = std::max(price, m_base);
    if (TQuote::fCustomFoilDoorDF(m_type))
        price += m_extra;
    // Fixed-price types drop everything computed above and return the kept price without a further
    // upcharge.
    if (fixedPrice(m_type))
        return m_fixed;
    // An upcharge of 0 or less leaves the price as it is; an upcharge of 1.1 turns 60 into 66.
    if (m_upcharge > 0)
        price = text::roundWhole(m_upcharge * price);
    return price;
}

std::string DimensionModel::priceText(const std::optional<double> &price)
{
    if (!price)
        return "N/A";
    return "$ " + text::formatFixed(*price, 2);
}

} // namespace pricecalc
