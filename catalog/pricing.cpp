/*
 * Prices cabinet parts by reading columns of the current Cabinets row, whose names are built from
 * a prefix and a code, and by adding door and drawer-front amounts from the TDoorDFPrice table.
 * fGetPartPrice picks a source by price type. It then applies the availability test, the part-type
 * overrides and, if asked, the item upcharge, in that order. Area prices choose a CustDoor column
 * by rounding the square footage up. The statement routines open a table with the key tableKey
 * gives, bind their values, and on failure show a message and return a fallback. A price of -1
 * means "no price" throughout.
 */
#include "catalog/catalog.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

// Part prices and what they are built from: the price columns of Cabinets, the door and
// drawer-front table, the area prices, finished ends, custom-size limits, the box key and the
// small helpers the quote side and the main window call. Modification prices are in
// mod_pricing.cpp.
//
//   part price .............. fGetPartPrice and its column readers
//   doors ................... fGetDoorDFPartPrice
//   areas and finished ends . CustDoor columns, metal doors, FinEnd columns
//   statements .............. custom limits, custom-cabinet styles, the routines no caller uses
//   keys and small helpers .. box key, tall cabinets, pulls, 20-20 dimensions

using Ds = CatalogDs;

namespace {

// The "no price" marker. Callers test for it with ==, so any other negative value is not
// recognised as a missing price.
constexpr double kNoPrice = -1;
constexpr double kCustomCabinetPrice = 4000.00;
// columnName cuts built column names to this many characters.
constexpr std::size_t kColumnName = 255;

// A built name longer than kColumnName is cut, so the lookup reads the column with the shortened
// name.
std::string columnName(std::string name)
{
    if (name.size() > kColumnName)
        name.resize(kColumnName);
    return name;
}

// Both ends count: inRange(80, 80, 99) and inRange(99, 80, 99) are true.
bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// The area column of a price by size: the smallest n of 1..16 with n >= sqFoot; 16 beyond.
std::string areaColumn(double sqFoot)
{
    // For example, 3.2 sq ft gives ceil 4 and "CustDoor4"; 0 or a negative area gives column 1;
    // 20.5 gives column 16.
    const double n = std::clamp(std::ceil(sqFoot), 1.0, 16.0);
    return "CustDoor" + std::to_string(int(n));
}

} // namespace

// --- part price ------------------------------------------------------------------------------

double TCatalog::priceColumn(const std::string &column)
{
    // kNoPrice is passed to number as the fallback, so an unreadable column reports no price
    // instead of zero.
    const std::string name = columnName(column);
    return number(Ds::Cabinets, name, kNoPrice);
}

// The three column readers differ only in their prefix: "CBX-", "SPC-" or "DRA-" followed by the
// code given.
double TCatalog::fGetCabinetBoxPartPrice(std::string InCBX)
{
    return priceColumn("CBX-" + InCBX);
}
double TCatalog::fGetSpeciePartPrice(std::string InSPC)
{
    return priceColumn("SPC-" + InSPC);
}
double TCatalog::fGetDrawerBoxPartPrice(std::string InDBX)
{
    return priceColumn("DRA-" + InDBX);
}

// Picks a base price by InPriceType and may set it to -1 if fCabinetAllowed refuses the cabinet.
// The Cabinets PartType then rescales or replaces it, and the item upcharge is applied last, so it
// also scales an overridden price.
double TCatalog::fGetPartPrice(
    std::string InStyle, std::string InPriceType, std::string InDRAPriceCol,
    std::string InCBXPriceCol, std::string InSPCPriceCol, std::string InUpDoorPriceCol,
    std::string InLoDoorPriceCol, std::string InShallowDFPriceCol, std::string InDeepDFPriceCol,
    int InUpperDoor, int InLowerDoor, int InUpTallDoor, int InLoTallDoor, int InShallowDF,
    int InDeepDF, int InOF, int InStyleNo, int InCabBoxConst, int InCatalogNo, int InSpecieNo,
    bool InCabStyleMulDoors, bool InCabStyleCut4GlsDoors, bool InCabStyleAllowMINT,
    bool InCabStyleAllowHandicap, bool InCabStyleInset, bool InCabStyle5PCWidthRule,
    bool InRmParmsNineWidthRule, bool InCustUpDoorMitered, bool InCustLoDoorMitered,
    bool InCustUpDoorSlab, bool InCustLoDoorSlab, std::string InCabStyleDoorGrain,
    std::string InDFChoice, std::string InBompConst, double InCBXUpcharge, bool InApplyItemUpcharge)
{
    // Passes an empty part type, so the door routine returns the summed per-count price, not a
    // single unit price.
    const auto doors = [&] {
        return fGetDoorDFPartPrice(InUpDoorPriceCol, InLoDoorPriceCol, InShallowDFPriceCol,
                                   InDeepDFPriceCol, InUpperDoor, InLowerDoor, InUpTallDoor,
                                   InLoTallDoor, InShallowDF, InDeepDF, InOF, "");
    };

    double price;
    // Box plus doors. If either is -1 the total is -1. Example: box 500 with upcharge 1.1 gives
    // 550, doors 200, total 750.
    if (InPriceType == "CBX" || InPriceType == "CBXD") {
        double box = fGetCabinetBoxPartPrice(InCBXPriceCol);
        // A box without a price keeps -1: scaled it would escape the test below and price
        // a cabinet that is not offered.
        if (InCBXUpcharge != 0 && box != kNoPrice)
            box = text::roundWhole(box * InCBXUpcharge);
        // Only when every count is zero are the door columns left unread. The doors then add 0,
        // even if their columns are missing.
        const bool anyDoor = InUpperDoor > 0 || InLowerDoor > 0 || InUpTallDoor > 0 ||
                             InLoTallDoor > 0 || InShallowDF > 0 || InDeepDF > 0 || InOF > 0;
        const double doorPrice = anyDoor ? doors() : 0;
        price = (box == kNoPrice || doorPrice == kNoPrice) ? kNoPrice : box + doorPrice;
    } else if (InPriceType == "SPC") {
        price = fGetSpeciePartPrice(InSPCPriceCol);
    } else if (InPriceType == "DODF") {
        price = doors();
    } else if (InPriceType == "DBX") {
        price = fGetDrawerBoxPartPrice(InDRAPriceCol);
    } else if (InPriceType == "ALL" || InPriceType == "ALLSQFT") {
        // This column is read without the kNoPrice fallback and without cutting the name.
        price = number(Ds::Cabinets, "PriceCol-ALL");
    } else {
        // Any other price type, including an empty one, reads the style's own column.
        price = priceColumn("PriceCol-" + InStyle);
    }

    // An empty price type skips the availability test, so its price is never set to -1 here.
    if (!InPriceType.empty() &&
        !fCabinetAllowed(InStyleNo, InCabBoxConst, InCatalogNo, InSpecieNo, InCabStyleMulDoors,
                         InCabStyleCut4GlsDoors, InCabStyleAllowMINT, InCabStyleAllowHandicap,
                         InCabStyleInset, InCabStyle5PCWidthRule, InRmParmsNineWidthRule,
                         InCustUpDoorMitered, InCustLoDoorMitered, InCustUpDoorSlab,
                         InCustLoDoorSlab, InCabStyleDoorGrain, InDFChoice, InBompConst))
        price = kNoPrice;

    // The part-type overrides; the divisions apply to -1 as well (giving -0.01), which the
    // availability test of square-inch parts reads as "not available".
    CurrentPartType = integer(Ds::Cabinets, "PartType");
    // Example: part type 85 with a stored 12345 gives 123.45. The ranges 80–99 and 106–115 both
    // divide by 100.
    if (inRange(CurrentPartType, 80, 99))
        price = price / 100;
    // Replaces whatever the earlier steps produced, including a -1.
    if (CurrentPartType == 100)
        price = kCustomCabinetPrice;
    if (inRange(CurrentPartType, 106, 115))
        price = price / 100;
    // Type 55 replaces the result of every step above with the drawer-box column.
    if (CurrentPartType == 55)
        price = fGetDrawerBoxPartPrice(InDRAPriceCol);

    return InApplyItemUpcharge ? fApplyItemUpcharge(price) : price;
}

double TCatalog::fApplyItemUpcharge(double price)
{
    // A negative factor would turn a price into a negative one, which reads as "no price".
    const double factor = fGetCabinetItemUpcharge();
    // A price or factor of zero or below is returned unchanged. Example: 250 with factor 1.15
    // gives 287.5, rounded to 288.
    return price > 0 && factor > 0 ? text::roundWhole(price * factor) : price;
}

// --- doors -----------------------------------------------------------------------------------

double TCatalog::doorComponent(const std::string &row, const std::string &column, int count)
{
    // The order matters. A missing column gives -1 even when count is 0. Otherwise a zero count or
    // a missing row adds 0.
    if (!hasColumn(Ds::TDoorDFPrice, column))
        return kNoPrice;
    if (count <= 0 || !dataset(Ds::TDoorDFPrice).findKey({row}))
        return 0;
    const double stored = number(Ds::TDoorDFPrice, column);
    // A stored value that rounds to -1 means no price. Otherwise the unrounded value is
    // multiplied, e.g. 45.5 × 2 = 91.
    return text::roundWhole(stored) == kNoPrice ? kNoPrice : stored * count;
}

double TCatalog::fGetDoorDFUnitPrice(DoorKind kind, const std::string &InPriceCol)
{
    // Indexed by the value of DoorKind, so this order must follow its order. Upper and lower tall
    // doors share the TallDoor row.
    static constexpr const char *kRows[] = {"UpperDoor", "LowerDoor", "TallDoor",
                                            "TallDoor",  "DF",        "DeepDF"};
    return doorComponent(kRows[int(kind)], InPriceCol, 1);
}

double TCatalog::fGetDoorDFPartPrice(std::string InUpperDoorPriceCol,
                                     std::string InLowerDoorPriceCol,
                                     std::string InShallowDFPriceCol, std::string InDeepDFPriceCol,
                                     int InUpperDoor, int InLowerDoor, int InUpTallDoor,
                                     int InLoTallDoor, int InShallowDF, int InDeepDF, int InOF,
                                     std::string InPartType)
{
    // Tall doors reuse the upper or lower door column, and OF reuses the upper door column.
    const std::array<double, 7> parts = {
        doorComponent("UpperDoor", InUpperDoorPriceCol, InUpperDoor),
        doorComponent("LowerDoor", InLowerDoorPriceCol, InLowerDoor),
        doorComponent("TallDoor", InUpperDoorPriceCol, InUpTallDoor),
        doorComponent("TallDoor", InLowerDoorPriceCol, InLoTallDoor),
        doorComponent("DF", InShallowDFPriceCol, InShallowDF),
        doorComponent("DeepDF", InDeepDFPriceCol, InDeepDF),
        doorComponent("OF", InUpperDoorPriceCol, InOF),
    };
    double price = 0;
    for (double part : parts)
        price += part;
    // The sum is still computed, but a single -1 component turns the whole door price into -1.
    if (std::find(parts.begin(), parts.end(), kNoPrice) != parts.end())
        price = kNoPrice;

    // A non-empty part type replaces the sum with one unit price from the row of that name. "DFSq"
    // reads the shallow drawer-front column; any other type reads the upper door column. If that
    // column is missing, the sum stands.
    if (!InPartType.empty()) {
        const std::string &column =
            InPartType == "DFSq" ? InShallowDFPriceCol : InUpperDoorPriceCol;
        if (hasColumn(Ds::TDoorDFPrice, column))
            price = dataset(Ds::TDoorDFPrice).findKey({InPartType})
                        ? number(Ds::TDoorDFPrice, column)
                        : kNoPrice;
    }
    return price;
}

// --- areas and finished ends -----------------------------------------------------------------

double TCatalog::fGetFinEndsPricePerCab(std::string InCBX)
{
    // FBY boxes read the plywood column. A zero falls back to the general style column, then to
    // the box-construction table when it has the column.
    double price = InCBX == "FBY" ? number(Ds::CabStyles, "FinEndUpChg-PLY", 0.0)
                                  : number(Ds::CabStyles, "FinEndUpChg", 0.0);
    if (price == 0)
        price = number(Ds::CabStyles, "FinEndUpChg", 0.0);
    if (price == 0 && hasColumn(Ds::TCabBoxConst, "FinEndUpChg"))
        price = number(Ds::TCabBoxConst, "FinEndUpChg");
    return price;
}

int TCatalog::fGetFinEndsFactor()
{
    // The style's factor (1 by default) is the fallback for the box-construction column, so a
    // value there wins.
    int factor = integer(Ds::CabStyles, "FinEndFactor", 1);
    return integer(Ds::TCabBoxConst, "FinEndFactor", factor);
}

double TCatalog::fGetCabStyleCustDoorMin()
{
    return number(Ds::CabStyles, "CustDoorMin", 0.0);
}
double TCatalog::fGetCabStyleCustDoorExtra()
{
    return number(Ds::CabStyles, "CustDoorExtra", 0.0);
}

double TCatalog::fGetCabStyleCustDoorPrice(double InSqFoot)
{
    return number(Ds::CabStyles, areaColumn(InSqFoot), 0.0);
}

double TCatalog::fGetMtlDoorPrice(std::string InCabStyle, int InPriceType, double InSqFoot)
{
    // No row for the style and price type: no price, never the price of the row the table
    // happened to stand on.
    if (!dataset(Ds::tCustMtlPricing).findKey({InCabStyle, InPriceType}))
        return 0;
    return number(Ds::tCustMtlPricing, areaColumn(InSqFoot), 0.0);
}

// --- statements --------------------------------------------------------------------------------

void TCatalog::pGetCustLimits(int PartType, int &MinWidth, int &MaxWidth, int &MinHeight,
                              int &MaxHeight, int &PriceFactor, int &PriceMin, int &Increment,
                              std::string &OutDimens, bool OEVers)
{
    const db::Table &limits = dataset(Ds::tCustDoorLimits);
    // The key is taken with !OEVers, the reverse of the flag given.
    db::Database database(limits.directory(), tableKey(catalogDesc(Ds::tCustDoorLimits), !OEVers));
    const db::Query q = database.query("SELECT * FROM " + db::quoteName(limits.tableName()) +
                                           " WHERE \"PartType\" = ?",
                                       {PartType});
    // With no row, every existing column gives 0. Only a missing column gives its default, so with
    // no row PriceFactor is 0, not 1.
    const bool any = !q.isEmpty();
    // Limits are rounded to whole numbers before they are narrowed to int.
    const auto whole = [&](const char *column, int missing) {
        if (!q.fieldExists(column))
            return missing;
        return any ? int(text::roundWhole(q.field(column).asDouble())) : 0;
    };
    MinWidth = whole("MinWidth", 0);
    MaxWidth = whole("MaxWidth", 0);
    MinHeight = whole("MinHeight", 0);
    MaxHeight = whole("MaxHeight", 0);
    PriceMin = whole("MinPrice", 0);
    PriceFactor = whole("PriceFactor", 1);
    Increment = whole("Increment", 32);
    OutDimens = q.fieldExists("DimensionMask") ? q.field("DimensionMask").asString() : "";
}

// The column name is quoted into the statement and the value is bound. Any exception shows the
// statement and counts as "not allowed".
bool TCatalog::customStyleAllowed(const std::string &where, const db::Value &value, bool password)
{
    const db::Table &styles = dataset(Ds::CabStyles);
    const std::string sql = "SELECT \"AllowCustCab\" FROM " + db::quoteName(styles.tableName()) +
                            " WHERE " + db::quoteName(where) + " = ?";
    try {
        db::Database database(styles.directory(), tableKey(catalogDesc(Ds::CabStyles), password));
        return database.query(sql, {value}).field("AllowCustCab").asBool();
    } catch (const std::exception &) {
        ui::prompts().showMessage(sql);
        return false;
    }
}

bool TCatalog::fAllowCustCabinet(int InVal)
{
    // Looks up by style number with password true; fCustomCabAllowed looks up by name with
    // password false.
    return customStyleAllowed("StyleNo", InVal, true);
}

bool TCatalog::fCustomCabAllowed(std::string InVal)
{
    return customStyleAllowed("StyleName", InVal, false);
}

double TCatalog::fGetCabPrice(std::string CabName, std::string Style, bool VPV)
{
    const db::Table &cabinets = dataset(Ds::Cabinets);
    const std::string column = columnName("PriceCol-" + Style);
    // The column name goes into the statement: only a column the table has is taken.
    if (!cabinets.fieldExists(column)) {
        ui::prompts().showMessage(column);
        return 0;
    }
    const std::string sql = "SELECT " + db::quoteName(column) + " FROM " +
                            db::quoteName(cabinets.tableName()) + " WHERE \"PartName\" = ?";
    try {
        db::Database database(cabinets.directory(), tableKey(catalogDesc(Ds::Cabinets), VPV));
        // Rounds the stored value, then divides. Example: 12345.6 gives 12346 and then 123.46. A
        // failure shows the statement and returns 0.
        return text::roundWhole(database.query(sql, {CabName}).field(column).asDouble()) / 100;
    } catch (const std::exception &) {
        ui::prompts().showMessage(sql);
        return 0;
    }
}

int TCatalog::fGetPanelPrice(std::string InPartName, double InWidth, double InHeight,
                             std::string InSpecie, bool OEVers)
{
    try {
        const db::Table &panels = dataset(Ds::TPanelPricing);
        // The species names a price column. If there is no such column, or no row fits, the result
        // is -1.
        if (!panels.fieldExists(InSpecie))
            return -1;
        db::Database database(panels.directory(),
                              tableKey(catalogDesc(Ds::TPanelPricing), !OEVers));
        // Takes the first row whose limits hold the size, ordered by MaxWidth and then MaxHeight.
        // For 30 × 40 with rows 36 × 42 and 36 × 48, it takes 36 × 42.
        const db::Query q = database.query(
            "SELECT " + db::quoteName(InSpecie) + " FROM " + db::quoteName(panels.tableName()) +
                " WHERE \"PartName\" = ? AND ? <= \"MaxWidth\" AND ? <= \"MaxHeight\""
                " ORDER BY \"PartName\", \"MaxWidth\", \"MaxHeight\"",
            {InPartName, InWidth, InHeight});
        if (q.isEmpty())
            return -1;
        return int(text::roundWhole(q.field(0).asDouble()));
    } catch (const std::exception &) {
        return -1;
    }
}

// --- keys and small helpers ----------------------------------------------------------------

bool TCatalog::fGetCabModsPeninsulaCharge()
{
    return flag(Ds::CabMods, "PeninsulaCharge", true);
}

bool TCatalog::fGetCabinetsFieldFound(std::string InValue)
{
    return hasColumn(Ds::Cabinets, InValue);
}

bool TCatalog::fTallCabinet()
{
    // Heights are rounded first: 96.4 gives 96, not tall; 96.6 gives 97, tall.
    return fGetCabGroupNo() < 100 && text::roundWhole(fGetCabinetHeight()) > 96;
}

std::string TCatalog::fGetCabinetBoxPriceCol(bool InEuro, bool InMetal, std::string InSpecie,
                                             std::string InCBX, std::string InCAT)
{
    // The key is species part, "*", box code, then an optional "-M". ORV replaces the species
    // part, and Euro drops it. Example: Euro, "V1", metal gives "*V-M".
    std::string key;
    if (!InSpecie.empty())
        key = fGetCabinetBoxSpecie(InSpecie[0]);
    if (InSpecie == "ORV")
        key = "ORV";
    if (InEuro)
        key.clear();
    key += "*" + (InCBX == "V1" ? std::string("V") : InCBX);
    if (InMetal)
        key += "-M";
    // A custom catalog discards the key built above. It gives "CRND", or "H*CRND" for species
    // "CRND-H" when the column "CBX-H*CRND" exists.
    if (InCAT == "CUS") {
        key = "CRND";
        static const std::array<const char *, 5> corrand = {"C", "H", "M", "O", "R"};
        for (const char *letter : corrand)
            if (InSpecie == std::string("CRND-") + letter &&
                fGetCabinetsFieldFound(std::string("CBX-") + letter + "*CRND"))
                key = std::string(letter) + "*CRND";
    }
    return key;
}

void TCatalog::pGet2020CustomDimens(std::string InPartName, double &OutHeight, double &OutWidth)
{
    // The outputs are cleared first, so they stay 0 if parsing throws.
    OutHeight = 0;
    OutWidth = 0;
    std::vector<std::string> words;
    std::size_t from = 0;
    // Splitting on '|' keeps empty words: "A||B" gives three words.
    for (;;) {
        const std::size_t bar = InPartName.find('|', from);
        words.push_back(InPartName.substr(from, bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    const auto numberAt = [&](std::size_t word) {
        const auto value = word < words.size() ? text::parseDouble(words[word]) : std::nullopt;
        if (!value)
            throw std::invalid_argument("'" + (word < words.size() ? words[word] : "") +
                                        "' is not a valid floating point value");
        return *value;
    };
    // Words 1 to 3 must all parse, or invalid_argument is thrown. Example: "Base|24|30|0.75" gives
    // a=24, b=30, c=0.75.
    const double a = numberAt(1), b = numberAt(2), c = numberAt(3);
    static const std::array<const char *, 6> panels = {"EndPan",    "ENDPAN",   "PanelMEL",
                                                       "Panel-MEL", "PANELMEL", "PANEL-MEL"};
    const bool panel = std::any_of(panels.begin(), panels.end(), [&](const char *p) {
        return InPartName.find(p) != std::string::npos;
    });
    OutHeight = b;
    // Panels take their width from the third number and other parts from the first.
    // "EndPan|24|96|0.75" gives height 96 and width 0.75.
    OutWidth = panel ? c : a;
}

void TCatalog::pCalcTotalPulls(int &NoDoorPulls, int &NoDrawerPulls)
{
    NoDoorPulls = 0;
    NoDrawerPulls = 0;
    const int pulls = NoPulls();
    if (pulls <= 0)
        return;
    // With drawers, doors take fGetNoDoors pulls and drawers the rest: 5 pulls and 2 doors give 2
    // door and 3 drawer pulls.
    if (NoDrawers() != 0) {
        NoDrawerPulls = pulls - fGetNoDoors();
        NoDoorPulls = fGetNoDoors();
    } else {
        NoDoorPulls = pulls;
    }
}

std::string TCatalog::fGetSQLTableName(std::string InName)
{
    const std::size_t dot = InName.find('.');
    // Returns the text before the first dot, e.g. "Catalog.Cabinets" gives "Catalog". A name
    // without a dot gives an empty string.
    return dot == std::string::npos ? std::string() : InName.substr(0, dot);
}
