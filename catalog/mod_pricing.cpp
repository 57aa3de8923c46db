/*
 * Prices one cabinet modification. GetModPrice reads the modification's price values and
 * dimensions, the cabinet's sizes and the part and door prices into a ModInputs, then uses
 * PriceType to index a table of thirty rules that combine those inputs, and rounds the result to
 * cents. Inputs needed by only some rules are held as callbacks, so they are fetched only when the
 * chosen rule calls them. The callbacks capture GetModPrice's parameters and locals by reference,
 * so a ModInputs is valid only during that call.
 */
#include "catalog/catalog.h"

#include "platform/text/numbers.h"

#include <array>
#include <functional>
#include <map>

// The price of one modification of a cabinet: the row's PriceType picks one rule of the
// table below, over the values read once from the modification, the cabinet and the room.

using Ds = CatalogDs;

namespace {

// Everything a rule reads.
struct ModInputs
{
    PricingRec pr;
    // v[0] is never filled or read. Price type 6 picks among v[1]..v[6] by frame wood, and price
    // type 20 picks among them by species.
    std::array<double, 10> v{};                      // v[1]..v[9]: PriceVal1..PriceVal9
    double cutoff = 0;                               // DimensCutoff (C)
    double maxMin = 0;                               // DimensMaxMin (M)
    double part = 0;                                 // P: the part without doors, never below 0
    double partDoors = 0;                            // PD: P + the doors of the counts
    bool given = false;                              // a pricing formula was given
    bool custom = false;                             // the style is custom-ordered
    int u = 0, l = 0, ut = 0, lt = 0, s = 0, dd = 0; // door and drawer-front counts
    int n4 = 0, n7 = 0, w = 0, h = 0, dp = 0;        // the cabinet, read as whole numbers
    std::function<int()> noUpper, noLower;           // NoUpperDoors, NoLowerDoors
    std::function<bool()> deluxe;
    std::function<std::string()> constType;
    std::function<bool()> customDoorsDFs;
    // The doors of these counts, a missing door column (-1) counting 0.
    std::function<double(int u, int l, int ut, int lt, int s, int dd)> doorPrice;
    std::function<double()> ext6;   // price type 6
    std::function<double()> ext20;  // the species column code of price type 20
    std::function<double()> area21; // Height x Width / 144 of price type 21
    std::function<double(int sqFoot)> metalDoor;
    std::function<std::string()> boxAbbrev;

    // V1/V2/V3 of a deluxe or "U", "V" and any other construction.
    double byConstruction(double dlxOrU, double typeV, double other) const
    {
        // Deluxe takes precedence over the construction type: a deluxe style gets dlxOrU without
        // constType ever being called.
        if (deluxe())
            return dlxOrU;
        const std::string t = constType();
        return t == "U" ? dlxOrU : t == "V" ? typeV : other;
    }
};

using Rule = double (*)(const ModInputs &);

// Prices a metal-door insert. With tall doors on a cabinet taller than the cutoff, it asks for
// size 7 and subtracts the tall doors' own price; otherwise it uses secondArea and subtracts
// secondDoors. For example, a unit price of 50 with one upper and one lower tall door priced at 80
// gives 50 x 2 - 80 = 20.
double metalRule(const ModInputs &m, int secondArea, int secondCount, double secondDoors)
{
    // Both conditions are needed: a cabinet above the cutoff that has no tall doors is still
    // priced by the second area.
    const bool tall = m.h > m.cutoff && m.ut + m.lt > 0;
    const double unit = m.metalDoor(tall ? 7 : secondArea);
    // No metal price for the style and insert: 0, so the caller falls back to the
    // modification's own list price instead of a credit for the doors.
    if (unit == 0)
        return 0;
    if (tall)
        return unit * (m.ut + m.lt) - m.doorPrice(0, 0, m.ut, m.lt, 0, 0);
    return unit * secondCount - secondDoors;
}

// PriceType 0..29; 0, 13 and 25 price nothing.
const std::array<Rule, 30> kRules = {
    /* 0 */ [](const ModInputs &) { return 0.0; },
    /* 1 */ [](const ModInputs &m) { return m.v[1]; },
    /* 2 */
    [](const ModInputs &m) {
        // A dependent modification takes V6 flat. Otherwise custom doors use V5 and V4, and other
        // styles V2 and V1, as a rate on part plus doors plus a base. For example, V2 0.1 with PD
        // 400 and V1 5 gives 45.
        if (m.pr.DependModExists)
            return m.v[6];
        return m.customDoorsDFs() ? m.v[5] * m.partDoors + m.v[4] : m.v[2] * m.partDoors + m.v[1];
    },
    /* 3 */ [](const ModInputs &m) { return m.n4 * m.v[2] + m.v[1] + m.n7 * m.v[3]; },
    /* 4 */
    [](const ModInputs &m) {
        // ModDimens above the cutoff uses V1..V3 over the 4-inch and 7-inch drawer counts; at or
        // below the cutoff it uses V4..V6.
        return m.pr.ModDimens > m.cutoff ? m.n4 * m.v[2] + m.v[1] + m.n7 * m.v[3]
                                         : m.n4 * m.v[5] + m.v[4] + m.n7 * m.v[6];
    },
    /* 5 */ [](const ModInputs &m) { return m.w * m.v[2] + m.v[1]; },
    /* 6 */ [](const ModInputs &m) { return m.ext6(); },
    /* 7 */
    [](const ModInputs &m) {
        // A given formula rates only the bare part by V6; otherwise part plus doors is rated at V5
        // and V4 for a dependent modification, or V2 and V1 for others.
        if (m.given)
            return m.v[6] * m.part;
        return m.pr.DependModExists ? m.v[5] * m.partDoors + m.v[4] : m.v[2] * m.partDoors + m.v[1];
    },
    /* 8 */
    [](const ModInputs &m) {
        // Choices 3 and 4 share V3, and any other choice, 0 included, prices 0 per drawer. For
        // example, choice 2 with V2 15 and ModQty 3 gives 45.
        const int choice = m.pr.DrawerChoiceNo;
        const double each = choice == 1                  ? m.v[1]
                            : choice == 2                ? m.v[2]
                            : choice == 3 || choice == 4 ? m.v[3]
                                                         : 0.0;
        return each * m.pr.ModQty;
    },
    /* 9 */
    [](const ModInputs &m) {
        // Counts every door. A custom style with a formula pays V6 per door; otherwise the cabinet
        // height picks between the V2 and V1 rates and the V5 and V4 rates.
        const int n = m.ut + m.u + m.lt + m.l;
        if (m.given && m.custom)
            return n * m.v[6];
        return m.h > m.cutoff ? n * m.v[2] + m.v[1] : n * m.v[5] + m.v[4];
    },
    /* 10 */ [](const ModInputs &m) { return m.h * m.v[2] + m.v[1]; },
    /* 11 */ [](const ModInputs &m) { return m.dp * m.v[2] + m.v[1]; },
    /* 12 */ [](const ModInputs &m) { return m.w > m.cutoff ? m.v[1] + m.v[2] : m.v[4] + m.v[5]; },
    /* 13 */ [](const ModInputs &) { return 0.0; },
    /* 14 */
    [](const ModInputs &m) {
        // For example, construction "V" with V3 0.2 and PD 500 gives 100; a deluxe style would use
        // V2 instead.
        const double base = m.given ? m.part : m.partDoors;
        return m.byConstruction(m.v[2], m.v[3], m.v[1]) * base;
    },
    /* 15 */
    [](const ModInputs &m) { return m.maxMin <= m.w && m.w <= m.cutoff ? m.v[1] : m.v[2]; },
    /* 16 */
    [](const ModInputs &m) {
        // Custom with a formula: V6 per upper door, or per tall door when there is no upper door.
        // Otherwise the door count comes from NoUpperDoors rather than from the counts passed in.
        if (m.given && m.custom)
            return m.u > 0 ? m.u * m.v[6] : (m.ut + m.lt) * m.v[6];
        const int nu = m.noUpper();
        return m.h > m.cutoff ? nu * m.v[2] + m.v[1] : nu * m.v[5] + m.v[4];
    },
    /* 17 */
    [](const ModInputs &m) {
        if (m.given && m.custom)
            return m.l > 0 ? m.l * m.v[6] : (m.ut + m.lt) * m.v[6];
        const int nl = m.noLower();
        return m.h > m.cutoff ? nl * m.v[2] + m.v[1] : nl * m.v[5] + m.v[4];
    },
    /* 18 */
    [](const ModInputs &m) {
        // With a formula this returns a credit: minus the upper, tall and lower doors, each priced
        // apart. For example, 60 + 0 + 40 gives -100.
        if (m.given)
            return -(m.doorPrice(m.u, 0, 0, 0, 0, 0) + m.doorPrice(0, 0, m.ut, m.lt, 0, 0) +
                     m.doorPrice(0, m.l, 0, 0, 0, 0));
        const int n = m.ut + m.u + m.lt + m.l;
        return m.customDoorsDFs() ? n * m.v[5] + m.v[4] : n * m.v[2] + m.v[1];
    },
    /* 19 */
    [](const ModInputs &m) {
        // The drawer-front counterpart of type 18: a credit of the shallow and deep fronts' price
        // when a formula is given, otherwise a rate per front plus a base.
        if (m.given)
            return -m.doorPrice(0, 0, 0, 0, m.s, m.dd);
        const int n = m.s + m.dd;
        return m.customDoorsDFs() ? n * m.v[5] + m.v[4] : n * m.v[2] + m.v[1];
    },
    /* 20 */
    [](const ModInputs &m) {
        // A dependent modification takes V6, custom doors take V5, and other styles take the
        // species column.
        if (m.pr.DependModExists)
            return m.v[6];
        return m.customDoorsDFs() ? m.v[5] : m.ext20();
    },
    /* 21 */
    [](const ModInputs &m) {
        // Both branches add the face area times V6 plus V5. For example, height 30 and width 24
        // give 720 / 144 = 5 square feet, so 5 x V6 + V5 is added.
        const double share = m.given ? m.byConstruction(m.v[8], m.v[9], m.v[7]) * m.part
                                     : m.byConstruction(m.v[2], m.v[3], m.v[1]) * m.partDoors;
        return share + m.area21() * m.v[6] + m.v[5];
    },
    /* 22 */
    [](const ModInputs &m) { return metalRule(m, 6, m.u, m.doorPrice(m.u, 0, 0, 0, 0, 0)); },
    /* 23 */
    [](const ModInputs &m) { return metalRule(m, 4, m.l, m.doorPrice(0, m.l, 0, 0, 0, 0)); },
    /* 24 */
    [](const ModInputs &m) {
        // Both branches rate only the bare part, never part plus doors; custom styles with a
        // formula use V4..V6 instead of V1..V3.
        if (m.given && m.custom)
            return m.byConstruction(m.v[5], m.v[6], m.v[4]) * m.part;
        return m.byConstruction(m.v[2], m.v[3], m.v[1]) * m.part;
    },
    /* 25 */ [](const ModInputs &) { return 0.0; },
    /* 26 */
    [](const ModInputs &m) {
        // Custom with a formula: V6 per tall door, or per upper door when there is no tall door.
        if (m.given && m.custom)
            return m.ut + m.lt > 0 ? (m.ut + m.lt) * m.v[6] : m.u * m.v[6];
        const int nu = m.noUpper();
        return m.h > m.cutoff ? nu * m.v[2] + m.v[1] : nu * m.v[5] + m.v[4];
    },
    /* 27 */
    [](const ModInputs &m) {
        // A positive tall-door price takes precedence and is scaled by V6; otherwise the lower
        // doors' price is.
        if (m.given) {
            const double tall = m.doorPrice(0, 0, m.ut, m.lt, 0, 0);
            const double lower = m.doorPrice(0, m.l, 0, 0, 0, 0);
            return tall > 0 ? tall * m.v[6] : lower * m.v[6];
        }
        const int nl = m.noLower();
        return m.h > m.cutoff ? nl * m.v[2] + m.v[1] : nl * m.v[5] + m.v[4];
    },
    /* 28 */
    [](const ModInputs &m) {
        // Only exactly 2 external stiles picks the second rate; 0, 1 or 3 all take the first.
        const bool two = m.pr.NoExtStiles == 2;
        if (m.given)
            return (two ? m.v[5] : m.v[4]) * m.part;
        return (two ? m.v[2] : m.v[1]) * m.partDoors;
    },
    /* 29 */
    [](const ModInputs &m) {
        // A box construction abbreviation starting with "F" takes V4; any other, including an
        // empty one, takes V1.
        const std::string abbrev = m.boxAbbrev();
        return !abbrev.empty() && abbrev[0] == 'F' ? m.v[4] : m.v[1];
    },
};

// Price type 6: the frame wood selects a value column; an unknown wood prices 999.00.
int frameWoodColumn(const std::string &wood)
{
    // Codes match whole and are case-sensitive, so a code not listed, in any case, gives column 0.
    static const std::map<std::string, int> columns = {
        {"P", 1}, {"O", 2}, {"M", 3}, {"W", 3}, {"C", 4}, {"H", 5},   {"B", 6},  {"A", 3},
        {"R", 3}, {"Y", 4}, {"E", 3}, {"K", 2}, {"I", 5}, {"OWP", 2}, {"OWR", 2}};
    const auto it = columns.find(wood);
    return it == columns.end() ? 0 : it->second;
}

// Price type 20: the style's species column code selects a value column.
int speciesColumn(const std::string &species)
{
    // The returned number indexes v directly, so "CHR" prices at PriceVal3.
    if (species == "MAP" || species == "HKY")
        return 2;
    if (species == "CHR")
        return 3;
    if (species == "BIR")
        return 6;
    return 1; // "OAK", "WHT" and any other
}

} // namespace

// A PriceType outside 0..29 prices 0. The door and drawer-front counts are used twice: set to 0
// for the bare part price, and as given for the door price added to it.
double TCatalog::GetModPrice(
    PricingRec PR, std::string InPriceCol, std::string InPriceType, std::string InDRAPriceCol,
    std::string InCBXPriceCol, std::string InSpeciePriceCol, std::string InUpDoorPriceCol,
    std::string InLoDoorPriceCol, std::string InShallowDFPriceCol, std::string InDeepDFPriceCol,
    int InUpperDoorCnt, int InLowerDoorCnt, int InUpTallDoorCnt, int InLoTallDoorCnt,
    int InShallowDFCnt, int InDeepDFCnt, int InOFCnt, int InStyleNo, int InBoxConstNo,
    int InCatalogNo, int InSpecieNo, std::string InMtlDoorStyle, std::string InMtlDoorColor,
    bool InCabStyleMulDoors, bool InCabStyleCut4GlsDoors, bool InCabStyleAllowMINT,
    bool InCabStyleAllowHandicap, bool InCabStyleInset, bool InCabStyle5PCWidthRule,
    bool InRmParmsNineWidthRule, bool InCustUpDoorMitered, bool InCustLoDoorMitered,
    bool InCustUpDoorSlab, bool InCustLoDoorSlab, std::string InCabStyleDoorGrain,
    std::string InDFChoice, std::string InBompConst, double InCBXPriceUpcharge, bool InCustomStyle)
{
    ModInputs m;
    m.pr = PR;
    // PriceVal7..PriceVal9 are read with 0 as their fallback value; PriceVal1..PriceVal6 have
    // none.
    for (int i = 1; i <= 6; ++i)
        m.v[size_t(i)] = number(Ds::CabMods, "PriceVal" + std::to_string(i));
    for (int i = 7; i <= 9; ++i)
        m.v[size_t(i)] = number(Ds::CabMods, "PriceVal" + std::to_string(i), 0.0);
    m.cutoff = number(Ds::CabMods, "DimensCutoff");
    m.maxMin = number(Ds::CabMods, "DimensMaxMin");
    const int priceType = integer(Ds::CabMods, "PriceType");

    // A part without a price counts 0, as the doors do: never a negative price from it.
    m.part = std::max(
        0.0, fGetPartPrice(InPriceCol, InPriceType, InDRAPriceCol, InCBXPriceCol, InSpeciePriceCol,
                           InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol,
                           InDeepDFPriceCol, 0, 0, 0, 0, 0, 0, 0, InStyleNo, InBoxConstNo,
                           InCatalogNo, InSpecieNo, InCabStyleMulDoors, InCabStyleCut4GlsDoors,
                           InCabStyleAllowMINT, InCabStyleAllowHandicap, InCabStyleInset,
                           InCabStyle5PCWidthRule, InRmParmsNineWidthRule, InCustUpDoorMitered,
                           InCustLoDoorMitered, InCustUpDoorSlab, InCustLoDoorSlab,
                           InCabStyleDoorGrain, InDFChoice, InBompConst, InCBXPriceUpcharge));
    // Each call prices only the counts passed in, with the OF count 0.
    m.doorPrice = [&](int u, int l, int ut, int lt, int s, int dd) {
        const double price =
            fGetDoorDFPartPrice(InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol,
                                InDeepDFPriceCol, u, l, ut, lt, s, dd, 0, "");
        return price == -1 ? 0.0 : price;
    };
    // Unlike doorPrice, this includes InOFCnt. A negative result, -1 included, adds nothing to
    // partDoors.
    const double doors = fGetDoorDFPartPrice(
        InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol, InDeepDFPriceCol, InUpperDoorCnt,
        InLowerDoorCnt, InUpTallDoorCnt, InLoTallDoorCnt, InShallowDFCnt, InDeepDFCnt, InOFCnt, "");
    m.partDoors = m.part + std::max(0.0, doors);

    // An empty InPriceType means no formula was given, and many rules then rate part plus doors
    // instead of the bare part.
    m.given = !InPriceType.empty();
    m.custom = InCustomStyle;
    m.u = InUpperDoorCnt;
    m.l = InLowerDoorCnt;
    m.ut = InUpTallDoorCnt;
    m.lt = InLoTallDoorCnt;
    m.s = InShallowDFCnt;
    m.dd = InDeepDFCnt;
    // Rules compare these rounded sizes with DimensCutoff and DimensMaxMin, which stay unrounded.
    const auto whole = [&](const char *column) {
        return int(text::roundWhole(number(Ds::Cabinets, column)));
    };
    m.n4 = whole("No4inDrawers");
    m.n7 = whole("No7inDrawers");
    m.w = whole("Width");
    m.h = whole("Height");
    m.dp = whole("Depth");
    m.noUpper = [&] { return fGetNoUpperDoors(); };
    m.noLower = [&] { return fGetNoLowerDoors(); };
    m.deluxe = [&] { return fCabStyleDeluxe(); };
    m.constType = [&] { return fConstType(); };
    m.customDoorsDFs = [&] { return fCabStyleCustomDoorsDFs(); };
    // An unknown wood prices 999.00 flat, not scaled by the stile count. A known wood gives stiles
    // times that column's value, for example 2 x 12.5 = 25, doubled to 50 for a peninsula whose
    // modification carries the peninsula charge.
    m.ext6 = [&] {
        const int column = frameWoodColumn(FrameWoodStr());
        double price = column == 0 ? 999.00 : PR.NoExtStiles * m.v[size_t(column)];
        if (Peninsula() && fGetCabModsPeninsulaCharge())
            price *= 2;
        return price;
    };
    m.ext20 = [&] { return m.v[size_t(speciesColumn(fGetSpecies()))]; };
    // Uses the unrounded Height and Width, unlike h and w.
    m.area21 = [&] { return number(Ds::Cabinets, "Height") * number(Ds::Cabinets, "Width") / 144; };
    m.metalDoor = [&](int sqFoot) {
        return fGetMtlDoorPrice(InMtlDoorStyle, fGetMtlLegendPriceType(InMtlDoorColor), sqFoot);
    };
    m.boxAbbrev = [&] { return fGetCabBoxConstAbbrev(); };

    // The range check keeps an out-of-range PriceType from indexing past the rule table.
    const double price =
        priceType >= 0 && priceType < int(kRules.size()) ? kRules[size_t(priceType)](m) : 0.0;
    // Every rule's result, credits included, is rounded to cents here.
    return text::roundCents(price);
}
