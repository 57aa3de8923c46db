/*
 * Reads single fields of the current rows of the styles, box-construction, species, catalog,
 * upper-door and drawer-front datasets, so each answer depends on the row each dataset is
 * positioned on when it is called. Several getters use a style column first and fall back to the
 * matching species or box-construction column when the style's value is empty or its table lacks
 * the column. The aliases below only shorten the dataset identifiers passed to text, shortText,
 * flag, number and integer. One getter instead opens its own database connection to read the
 * styles table of a given price version.
 */
#include "catalog/catalog.h"

#include "platform/db/database.h"
#include "platform/ui/prompts.h"

// Getters of the current door style, box construction, species, catalog and the door and
// drawer-front choices.

namespace {

constexpr CatalogDs Sty = CatalogDs::CabStyles;
constexpr CatalogDs Cbx = CatalogDs::TCabBoxConst;
constexpr CatalogDs Spc = CatalogDs::TSpecieChoice;
constexpr CatalogDs Cat = CatalogDs::TCatalogChoice;
constexpr CatalogDs Upd = CatalogDs::TUpperDoorChoice;
constexpr CatalogDs Drf = CatalogDs::TDrawerFrontChoice;
constexpr CatalogDs Rpc = CatalogDs::ParmChoices;

// Returns '\0' for an empty string, so callers that want one character get a zero character
// instead of reading past the end.
char firstChar(const std::string &s)
{
    return s.empty() ? '\0' : s.front();
}

} // namespace

// --- CabStyles -----------------------------------------------------------------------------

std::string TCatalog::StyleName()
{
    return shortText(Sty, "StyleName");
}
std::string TCatalog::fGetCurrStyleAbbrev()
{
    return text(Sty, "StyleAbbrev");
}
std::string TCatalog::fGetCabStylesSpecieColumn()
{
    return shortText(Sty, "SpecieColumn");
}
std::string TCatalog::fGetSpecies()
{
    // The style's own species column wins; only when it is empty is the species choice's column
    // used, e.g. style "" and species "CHY" gives "CHY".
    const std::string own = shortText(Sty, "SpecieColumn");
    return own.empty() ? shortText(Spc, "SpecieColumn") : own;
}
bool TCatalog::fCabStyleMetal()
{
    // Goes through fGetSpecies, so a style with an empty species column counts as metal when the
    // species choice's column is "MTL".
    return fGetSpecies() == "MTL";
}
std::string TCatalog::fGetCurrStyleImageAbbrev()
{
    return text(Sty, "ImageAbbrev", "");
}
std::string TCatalog::fGetCurrStyleSpecieAbbrev()
{
    return text(Sty, "SpecieAbbrev", "");
}
std::string TCatalog::fGetCurrStyleSpecieAbbrev_Price()
{
    // The column's existence decides, not its value: a table with SpecieAbbrev_Price returns that
    // field even when it is empty, and only a table without it falls back to SpecieAbbrev.
    return hasColumn(Sty, "SpecieAbbrev_Price") ? text(Sty, "SpecieAbbrev_Price")
                                                : text(Sty, "SpecieAbbrev", "");
}
std::string TCatalog::fGetStylePriceType()
{
    return text(Sty, "PriceType", "");
}
std::string TCatalog::fGetStyleAccPriceType()
{
    return text(Sty, "AccPriceType", "");
}
std::string TCatalog::fGetCabStyleBompConst()
{
    return text(Sty, "BompConst", "");
}
bool TCatalog::fFolBlsParts()
{
    const std::string bomp = text(Sty, "BompConst");
    // Exact, case-sensitive matches against three construction codes; any other value, an empty
    // one included, gives false.
    return bomp == "HOW" || bomp == "FO" || bomp == "EU";
}
std::string TCatalog::fGetCabStyleDoorGrain()
{
    return text(Sty, "DoorGrain", "V");
}
bool TCatalog::fCabStyleDeluxe()
{
    // As with the price abbreviation, a styles table that has the column answers from the style
    // even when the flag is off; only a table without it defers to the box construction.
    return hasColumn(Sty, "DeluxeStyle") ? flag(Sty, "DeluxeStyle") : flag(Cbx, "DeluxeStyle");
}
bool TCatalog::fCabStyleInset()
{
    return flag(Sty, "InsetStyle", false);
}
bool TCatalog::fCabStylePanelShrinks()
{
    return flag(Sty, "PanelShrink", false);
}
bool TCatalog::fCabStyleCustomDoorsDFs()
{
    return flag(Sty, "CustDoorsDFs", false);
}
bool TCatalog::fCabStyleCustomOrdered()
{
    // The answer comes from the style's Discontinued flag.
    return flag(Sty, "Discontinued");
}
bool TCatalog::fCabStyleAllowVeltoStyles()
{
    return flag(Sty, "AllowVeltoStyles");
}
bool TCatalog::fCabStyleAllowDuoTone()
{
    // preferredName chooses which of the two column names is read, and the flag is then taken from
    // that column of the current style.
    return flag(Sty, preferredName(Sty, "AllowDuoTone", "AllowVeltoStyles"));
}
bool TCatalog::fGetCabStyleMulDoors()
{
    return flag(Sty, "MulDoors");
}
bool TCatalog::fGetCabStyleCut4GlsDoors()
{
    return flag(Sty, "Cut4GlsDoors", true);
}
bool TCatalog::fGetCabStyleAllowMINT()
{
    return flag(Sty, "AllowMINT", true);
}
bool TCatalog::fGetCabStyleAllowHandicap()
{
    return flag(Sty, "AllowHandicap", true);
}
bool TCatalog::fGetCabStyle5PCWidthRule()
{
    return flag(Sty, "5PCWidthRule", false);
}
std::string TCatalog::FrameWoodStr()
{
    // An empty style value falls back to the species choice's frame wood; both empty gives an
    // empty string.
    const std::string own = text(Sty, "FrameWood");
    return own.empty() ? text(Spc, "FrameWood") : own;
}
std::string TCatalog::fConstType()
{
    // When the abbreviation contains '*', its last character is returned, e.g. "RP*F" gives "F";
    // otherwise the box construction's abbreviation is used.
    const std::string abbrev = shortText(Sty, "StyleAbbrev");
    if (abbrev.find('*') != std::string::npos)
        return abbrev.substr(abbrev.size() - 1);
    return text(Cbx, "CBXAbbrev");
}
bool TCatalog::AutoFinishedSides()
{
    // Any one of style, box construction or parameter choices switching the option on is enough;
    // the style flag is always read, the other two only while the result is still false.
    const bool style = flag(Sty, "AutoFinished");
    return style || flag(Cbx, "AutoFinished", false) || flag(Rpc, "AutoFinished", false);
}
bool TCatalog::AutoUNFinishedSides()
{
    // Same rule as AutoFinishedSides, but only the style and the box construction are asked.
    return flag(Sty, "AutoUNFinished") || flag(Cbx, "AutoUNFinished", false);
}

// Looks a style up by number in the styles table of a given price version, through a separate
// connection rather than the open styles dataset, and returns a label for it.
std::string TCatalog::fCabStyleCustomOrdered2(int InStyleNo, const std::string &InPriceVers)
{
    const auto version = catalog::checkPriceVersion(InPriceVers);
    // An unknown price version is reported to the user and answered with an empty string before
    // any table name is built.
    if (!version) {
        ui::prompts().error("Price version \"" + InPriceVers + "\" is not valid.");
        return "";
    }
    const std::string table = "CabStyles" + *version;
    const std::string sql = "SELECT * FROM " + db::quoteName(table) + " WHERE \"StyleNo\" = ?";
    std::string result;
    try {
        db::Database database(directory(), tableKey(catalogDesc(Sty), fPRGMUsesTablePassword()));
        const db::Query q = database.query(sql, {InStyleNo});
        // The checks run in this order and each match overwrites the label set before it, so the
        // last true check wins; the program-wide check does not depend on the row, and with none
        // true the result stays empty.
        if (q.field("Discontinued").asBool())
            result = "Kobrant";
        // Only tables that have the column are asked for it.
        if (q.fieldExists("EuroStyle") && q.field("EuroStyle").asBool())
            result = "Euro";
        if (fPRGMIsCorrand())
            result = "Corrand";
        if (q.fieldExists("Quillonex") && q.field("Quillonex").asBool())
            result = "Quillonex";
    } catch (const std::exception &e) {
        // On a database error the message and the statement are shown, and whatever label was set
        // before the failure is returned.
        ui::prompts().error(std::string(e.what()) + "\r" + sql);
    }
    return result;
}

std::string TCatalog::fGetCabStylesTableName()
{
    return dataset(Sty).tableName();
}
std::string TCatalog::fGetStyleNamePlant()
{
    const std::string plant = shortText(Sty, "StyleNamePlant", "");
    // An empty plant name falls back to the style's ordinary name.
    return plant.empty() ? StyleName() : plant;
}
std::string TCatalog::fGetCurrStyleDFType()
{
    return text(Sty, "DFType", "");
}
std::string TCatalog::fGetCurrStyleDoorType()
{
    return text(Sty, "DoorType", "");
}
std::string TCatalog::fGetStyle()
{
    return shortText(Sty, "BompConst");
}
bool TCatalog::fCabStyleFrameless()
{
    return flag(Sty, "EuroStyle", false);
}
std::string TCatalog::fGetStyleAccSpecie()
{
    return fGetSpecies();
}

char TCatalog::FrameWood()
{
    // The first letter of the frame wood, taken from the style or, when that is empty, from the
    // species choice.
    return firstChar(FrameWoodStr());
}

void TCatalog::fGetFrameWoodSpecie(std::string &OutSpecie)
{
    // Each key lists the letters that stand for one species; a frame wood letter found in a key
    // picks its name, e.g. 'E' is in "EMW" and gives MAPLE. No letter appears in two keys, so at
    // most one entry matches, and an empty frame wood leaves the result empty.
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"AR", "ALDER"},   {"B", "BIRCH"}, {"CY", "CHERRY"}, {"EMW", "MAPLE"},
        {"HI", "HICKORY"}, {"KO", "OAK"},  {"P", "POPLAR"}};
    const char wood = FrameWood();
    OutSpecie.clear();
    for (const auto &[letters, name] : names)
        if (wood != '\0' && letters.find(wood) != std::string_view::npos)
            OutSpecie = name;
}

void TCatalog::fGetFrameWoodSpecieStr(std::string &OutSpecie)
{
    static const std::pair<std::string_view, std::string_view> names[] = {
        {"P", "POPLAR"},  {"O", "RED OAK"},       {"K", "RED OAK"},      {"M", "MAPLE"},
        {"W", "MAPLE"},   {"E", "MAPLE"},         {"C", "CHERRY"},       {"Y", "CHERRY"},
        {"H", "HICKORY"}, {"I", "HICKORY"},       {"B", "BIRCH"},        {"A", "ALDER"},
        {"R", "ALDER"},   {"OWP", "WHT OAK PLN"}, {"OWR", "WHT OAK RFT"}};
    const std::string wood = FrameWoodStr();
    OutSpecie = "???";
    for (const auto &[code, name] : names)
        if (wood == code)
            OutSpecie = name;
}

// --- CabBoxConstruction --------------------------------------------------------------------

std::string TCatalog::fGetCabBoxConstName()
{
    return shortText(Cbx, "CBXName");
}
std::string TCatalog::fGetCabBoxConstAbbrev()
{
    return text(Cbx, "CBXAbbrev");
}
std::string TCatalog::fGetCabBoxConstEndType()
{
    return shortText(Cbx, "EndType", "");
}
std::string TCatalog::fGetCabBoxConstCatalogMask()
{
    return text(Cbx, "CatalogMask", "");
}
std::string TCatalog::fGetCabBoxConstSpecieMask()
{
    return text(Cbx, "SpecieMask", "");
}
bool TCatalog::fCabBoxConstFrameless()
{
    return flag(Cbx, "EuroStyle", false);
}
std::string TCatalog::fFramelessFinishKey(bool StyleCurrent, int GroupNo)
{
    // A box construction that isn't frameless gets an empty key whatever the group.
    if (!fCabBoxConstFrameless())
        return "";
    // Ends other than PLY start as "EU"; a current style whose species column is MEL forces "EU"
    // as well. E.g. PLY ends, species MEL, group 3 gives "" with StyleCurrent false and "EU" with
    // it true.
    std::string key = fGetCabBoxConstEndType() != "PLY" ? "EU" : "";
    if (StyleCurrent && fGetCabStylesSpecieColumn() == "MEL")
        key = "EU";
    return fFinishKeyOfGroup(key, GroupNo);
}
std::string TCatalog::fFinishKeyOfGroup(const std::string &RoomKey, int GroupNo)
{
    // The frameless finish parts (group 8) are finished as the frameless line whatever the
    // room's box ends.
    constexpr int kFramelessFinishGroup = 8;
    return GroupNo == kFramelessFinishGroup ? "EU" : RoomKey;
}
bool TCatalog::fCabBoxConstBrenmoor()
{
    return flag(Cbx, "VMStyle", false);
}
double TCatalog::fGetCabBoxConstUpcharge()
{
    return number(Cbx, "CBXUpChg", 0.0);
}
double TCatalog::fGetCabBoxConstCorrandUpcharge()
{
    return number(Cbx, "CorrandUpChg", 0.0);
}
std::string TCatalog::fGetCabBoxConstLookupPriceCol()
{
    const std::string column = text(Cbx, "CBXPriceCol", "");
    // An empty price column falls back to the box construction's abbreviation.
    return column.empty() ? text(Cbx, "CBXAbbrev") : column;
}
std::string TCatalog::fGetCabBoxConstHangingRailType()
{
    return shortText(Cbx, "HangingRailType", "");
}
std::string TCatalog::fGetCabBoxConstShelfType()
{
    return shortText(Cbx, "ShelfType", "");
}

// --- SpecieChoices, CatalogChoices, door and drawer-front choices --------------------------

std::string TCatalog::fGetSpecieChoiceName()
{
    return shortText(Spc, "SPCName");
}
std::string TCatalog::fGetSpecieChoiceAbbrev()
{
    return text(Spc, "SPCAbbrev");
}
std::string TCatalog::fGetSpecieChoiceCatalogMask()
{
    return text(Spc, "CatalogMask", "");
}
double TCatalog::fGetSpecieChoiceCorrandUpcharge()
{
    return number(Spc, "CorrandUpChg", 0.0);
}
std::string TCatalog::fGetSpecieChoiceFrameWoodStr()
{
    return text(Spc, "FrameWood");
}
std::string TCatalog::fGetSpecieChoiceColumn()
{
    return shortText(Spc, "SpecieColumn");
}
char TCatalog::fGetSpecieChoiceFrameWood()
{
    // Same first-character rule as FrameWood, but read from the species choice only, without the
    // style's own value.
    return firstChar(text(Spc, "FrameWood"));
}

std::string TCatalog::fGetCatalogChoiceName()
{
    return shortText(Cat, "CATName");
}
std::string TCatalog::fGetCatalogChoiceAbbrev()
{
    return text(Cat, "CATAbbrev");
}
int TCatalog::fGetCatalogChoiceNo()
{
    return integer(Cat, "CATNo");
}
bool TCatalog::fGetCatalogExpandedParms()
{
    return flag(Cat, "ExpandedParms");
}
bool TCatalog::fGetCatalogExtOptionParms()
{
    return flag(Cat, "ExtOptionParms", false);
}
bool TCatalog::fGetCatalogBrenmoorParms()
{
    return flag(Cat, "BrenmoorParms", false);
}
bool TCatalog::fGetCatalogCustomStyleParms()
{
    return flag(Cat, "CustomStyleParms", false);
}
bool TCatalog::fCatalogAllowAutoCustom()
{
    return flag(Cat, "ShowAutoCustom", true);
}
double TCatalog::fGetCatalogUpcharge()
{
    return number(Cat, "SurchargeRate", 0.0);
}
std::string TCatalog::fGetCatalogSurchargeDesc()
{
    return text(Cat, "SurchargeDesc", "");
}
std::string TCatalog::fGetCatalogSurchargeItemName()
{
    return text(Cat, "SurchargeItem", "");
}

std::string TCatalog::fGetUpperDoorChoiceName()
{
    return shortText(Upd, "UPDName");
}
std::string TCatalog::fGetUpperDoorChoiceAbbrev()
{
    return text(Upd, "UPDAbbrev");
}
std::string TCatalog::fGetDrawerFrontChoiceName()
{
    return shortText(Drf, "DRFName");
}
std::string TCatalog::fGetDrawerFrontChoiceAbbrev()
{
    return text(Drf, "DRFAbbrev");
}
