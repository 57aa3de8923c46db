/*
 * Answers single questions from the catalog tables: finish lookups among the FIN parameter
 * choices, a style's first catalog, value translations, first enabled rows, group numbers, plant
 * sort order, style and box sets, special reports, modification numbers and part-type ranges.
 * Lookups that need another index or a filter hold a scope object that sets it up and puts it back
 * when the function returns, also on an exception. The others search with findKey on the current
 * index or walk the table, which moves its current row. The part-type tests read CurrentPartType
 * only.
 */
#include "catalog/catalog.h"

#include "catalog/index_switch.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <algorithm>

// Map: the FIN choices, catalogs of a style, translations, first enabled rows, groups,
// plant sort, style and box sets, special reports, modifications, part types.

namespace {

using Ds = CatalogDs;

// Filters RmParmChoices to the FIN choices on `index` for a scope; afterwards the index is
// restored and filtering is off (the filter stays set).
class FinChoices
{
public:
    // m_index is constructed first, so the index switch is in place before the filter is set;
    // destruction runs the other way, turning filtering off before the IndexSwitch member restores
    // the index.
    FinChoices(db::Table &choices, std::string_view index)
        : m_choices(choices), m_index(choices, index)
    {
        choices.setFilter(db::Filter().equal("ChoiceCode", "FIN"));
        choices.setFiltered(true);
    }
    ~FinChoices()
    {
        // Only filtering is turned off here; if that fails, restoreOrClose logs it and closes the
        // table.
        catalog::restoreOrClose(m_choices, [this] { m_choices.setFiltered(false); });
    }
    FinChoices(const FinChoices &) = delete;
    FinChoices &operator=(const FinChoices &) = delete;

private:
    db::Table &m_choices;
    catalog::IndexSwitch m_index;
};

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

bool TCatalog::fGetFinishIsPaint(const std::string &FinishAbbrev)
{
    FinChoices fin(dataset(Ds::ParmChoices), "CHOICEABBREVINDEX");
    // True only when the abbreviation is found among the FIN choices and that choice's FinLineType
    // is 99.
    return dataset(Ds::ParmChoices).findKey({FinishAbbrev}) &&
           integer(Ds::ParmChoices, "FinLineType") == 99;
}

std::string TCatalog::fGetFinishAbbrev(const std::string &FinishName)
{
    FinChoices fin(dataset(Ds::ParmChoices), "CHOICENAME");
    return dataset(Ds::ParmChoices).findKey({FinishName}) ? text(Ds::ParmChoices, "ChoiceAbbrev")
                                                          : "";
}

std::string TCatalog::fCatalogLookup()
{
    const std::string mask = text(Ds::CabStyles, "CatalogMask");
    // Only the first 'Y' counts, at a 1-based position, e.g. mask "NNY" looks up catalog 3; if
    // that catalog isn't found the answer is empty, without trying later positions.
    for (size_t n = 1; n <= mask.size(); ++n)
        if (mask[n - 1] == 'Y')
            return fFindCatalogChoice(int(n)) ? text(Ds::TCatalogChoice, "CATAbbrev") : "";
    return "";
}

bool TCatalog::fGetCatalogCorrandFullAccess(int InCatalogNo)
{
    // A room without a catalog has no full access; there is nothing to look up.
    return InCatalogNo > 0 && fFindCatalogChoice(InCatalogNo) &&
           text(Ds::TCatalogChoice, "CATAbbrev") == "ECS";
}

std::string TCatalog::fGetRmParmTranslateValue(const std::string &InOldValue,
                                               const std::string &InChoiceCode)
{
    bool matched = false;
    return fGetRmParmTranslateValue(InOldValue, InChoiceCode, matched);
}

std::string TCatalog::fGetRmParmTranslateValue(const std::string &InOldValue,
                                               const std::string &InChoiceCode, bool &OutMatched)
{
    // OutMatched tells a translation to the same value apart from no translation at all, since
    // both return the old value.
    OutMatched = false;
    db::Table &t = dataset(Ds::TParmTranslate);
    // A closed translation table translates nothing.
    if (!t.isOpen())
        return InOldValue;
    // The first row matching both the choice code and the old value wins.
    for (t.first(); !t.eof(); t.next())
        if (text(Ds::TParmTranslate, "ParmType") == InChoiceCode &&
            text(Ds::TParmTranslate, "STY") == InOldValue) {
            OutMatched = true;
            return text(Ds::TParmTranslate, "GoodVal");
        }
    return InOldValue;
}

// enabled is a member-function pointer called on each row reached; the first row for which it
// answers true gives its number, and 0 means none was found.
template <class Enabled>
int TCatalog::firstEnabled(CatalogDs id, std::string_view number, Enabled enabled)
{
    db::Table &t = dataset(id);
    for (t.first(); !t.eof(); t.next())
        if ((this->*enabled)())
            return integer(id, number);
    return 0;
}

int TCatalog::fGetFirstAvailableCatalog()
{
    return firstEnabled(Ds::TCatalogChoice, "CATNo", &TCatalog::fGetCurrCatalogChoiceEnabled);
}

int TCatalog::fGetFirstAvailableStyle()
{
    return firstEnabled(Ds::CabStyles, "StyleNo", &TCatalog::fGetStyleEnabled);
}

int TCatalog::fGetLastGroupNo()
{
    db::Table &groups = dataset(Ds::CabGroups);
    // The last row in the current index order gives the number; an empty table gives 0.
    groups.last();
    return groups.isEmpty() ? 0 : integer(Ds::CabGroups, "GroupNo");
}

int TCatalog::fGetGroupNo()
{
    return integer(Ds::CabGroups, "GroupNo");
}

int TCatalog::fGetCustCabGroupNo()
{
    int found = 0;
    db::Table &groups = dataset(Ds::CabGroups);
    // The loop doesn't stop at a match, so the last CustCab row wins; none gives 0.
    for (groups.first(); !groups.eof(); groups.next())
        if (text(Ds::CabGroups, "GroupAbbrev") == "CustCab")
            found = integer(Ds::CabGroups, "GroupNo");
    return found;
}

void TCatalog::pGetParmPlantSort(const std::string &InChoiceCode, const std::string &InValue,
                                 int &OutPlantSort)
{
    OutPlantSort = 0;
    db::Table &t = dataset(Ds::ParmChoices);
    // The first row matching code and abbreviation that is also enabled gives its sort; otherwise
    // OutPlantSort stays 0.
    for (t.first(); !t.eof(); t.next())
        if (text(Ds::ParmChoices, "ChoiceCode") == InChoiceCode &&
            text(Ds::ParmChoices, "ChoiceAbbrev") == InValue && fGetCurrChoiceEnabled()) {
            OutPlantSort = integer(Ds::ParmChoices, "PlantSort");
            return;
        }
}

std::string TCatalog::fGetStyleSet(int StyleNo)
{
    // Searches the styles dataset on its current index, while fGetStyleSet2 switches to the
    // abbreviation index for its search.
    return dataset(Ds::CabStyles).findKey({StyleNo}) ? text(Ds::CabStyles, "StyleSet") : "";
}

std::string TCatalog::fGetCBXSet(int CBXNo)
{
    return dataset(Ds::TCabBoxConst).findKey({CBXNo}) ? text(Ds::TCabBoxConst, "CBXSet") : "";
}

std::string TCatalog::fGetStyleSet2(const std::string &Style)
{
    catalog::IndexSwitch byAbbrev(dataset(Ds::CabStyles), "STYLEABBREVINDEX");
    return dataset(Ds::CabStyles).findKey({Style}) ? text(Ds::CabStyles, "StyleSet") : "";
}

std::string TCatalog::fGetCBXSet2(const std::string &InCBX)
{
    catalog::IndexSwitch byAbbrev(dataset(Ds::TCabBoxConst), "CBXABBREV");
    return dataset(Ds::TCabBoxConst).findKey({InCBX}) ? text(Ds::TCabBoxConst, "CBXSet") : "";
}

bool TCatalog::fSpecReportItemFound(const std::string &InCabCode, const std::string &InRptType)
{
    // The two values form one key on the current index of the special-report table.
    return dataset(Ds::TSpecRpt).findKey({InCabCode, InRptType});
}

bool TCatalog::fCabModsSpecReportFound(const std::string &InModCode, const std::string &InRptType)
{
    // fFindCabModCode shows an error when the code is missing; when found, the report type is
    // searched as a substring of the modification's special-reports field, e.g. "AB" is found in
    // "XABY".
    return fFindCabModCode(InModCode) &&
           fCabModsSpecialReports().find(InRptType) != std::string::npos;
}

// --- modifications -------------------------------------------------------------------------

bool TCatalog::fFindCabModCode(const std::string &ModCode)
{
    db::Table &mods = dataset(Ds::CabMods);
    // Records the index in use before the switch, for callers that read SavedCabModsIndex.
    SavedCabModsIndex = mods.indexName();
    bool found = false;
    {
        // The inner block restores the index before any error prompt; the row found stays current.
        catalog::IndexSwitch byCode(mods, "ModCodeIndex");
        found = mods.findKey({ModCode});
    }
    if (!found)
        ui::prompts().error("Modification: " + ModCode + " Not Found");
    return found;
}

int TCatalog::fGetModStrInteger(int InGroupNo, const std::string &InCodeStr)
{
    db::Table &mods = dataset(Ds::CabMods);
    // The first row with both the group and the code gives its number; none gives 0.
    for (mods.first(); !mods.eof(); mods.next())
        if (integer(Ds::CabMods, "GroupNo") == InGroupNo &&
            text(Ds::CabMods, "ModCode") == InCodeStr)
            return integer(Ds::CabMods, "ModNo");
    return 0;
}

int TCatalog::fGetModNo(int GroupNo, const std::string &ModCode)
{
    const db::Table &mods = dataset(Ds::CabMods);
    db::Database sql(mods.directory(),
                     tableKey(catalogDesc(Ds::CabMods), fPRGMUsesTablePassword()));
    // ModNo is read from the first row of the query result.
    db::Query q = sql.query("SELECT \"ModNo\" FROM " + db::quoteName(mods.tableName()) +
                                " WHERE \"GroupNo\" = ? AND \"ModCode\" = ?",
                            {GroupNo, ModCode});
    return int(q.field("ModNo").asInt());
}

int TCatalog::fConvModCodeToModNo(const std::string &InModCode)
{
    db::Table &mods = dataset(Ds::CabMods);
    const std::string saved = mods.indexName();
    // The table is closed and reopened so the key and index take effect on opening; afterwards
    // only the index is set back, and the table stays open with this key.
    mods.close();
    mods.setKey(tableKey(catalogDesc(Ds::CabMods), true));
    mods.setIndexName("MODCODEINDEX");
    mods.open();
    const int number = mods.findKey({InModCode}) ? integer(Ds::CabMods, "ModNo") : 0;
    mods.setIndexName(saved);
    return number;
}

// --- part types ----------------------------------------------------------------------------

bool TCatalog::fCustomPartTypeSqInch() const
{
    // Ranges are inclusive at both ends.
    return inRange(CurrentPartType, 80, 99);
}
bool TCatalog::fCustomPartTypeSqFeet() const
{
    // Part types 600 to 699 count here and for fCustomFixedPrice as well.
    return inRange(CurrentPartType, 120, 250) || inRange(CurrentPartType, 600, 699) ||
           inRange(CurrentPartType, 2000, 2999);
}
bool TCatalog::fCustomFixedPrice() const
{
    return inRange(CurrentPartType, 600, 699);
}
bool TCatalog::fCustomPartTypeMetric() const
{
    return inRange(CurrentPartType, 1000, 1999);
}
bool TCatalog::fPartTypeDrawerBoxPricing() const
{
    return CurrentPartType == 55;
}
bool TCatalog::fCustomCabinet() const
{
    return CurrentPartType == 100;
}
bool TCatalog::fHazardousMaterial() const
{
    return CurrentPartType == 101;
}
bool TCatalog::fCustomDoor() const
{
    // A custom door is a part type in one of the three ranges below or one of these listed
    // numbers.
    static const int singles[] = {1100, 1101, 1150, 1151, 1200, 1201, 1300, 1301, 1303, 1304, 1306,
                                  1307, 1309, 1310, 1400, 1401, 1500, 1501, 1600, 1601, 2400, 2401};
    return inRange(CurrentPartType, 80, 84) || inRange(CurrentPartType, 120, 124) ||
           inRange(CurrentPartType, 1000, 1002) ||
           std::find(std::begin(singles), std::end(singles), CurrentPartType) != std::end(singles);
}
