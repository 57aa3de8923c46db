/*
 * Reads the current rows of the custom door-part choice tables, room parameters and choices,
 * parameter options, style photos, groups and classes. Choice names go through shortText, and
 * abbreviations are returned as read. A few methods look up a row by key or count under a
 * temporary filter, then return the caller's filter unchanged. pChangeFinOptionForSpecific
 * rewrites option texts in bulk through updateRows.
 */
#include "catalog/catalog.h"

#include "catalog/index_switch.h"

// Getters of the custom door parts, room parameters and their choices and options, the style
// photos, groups and classes.

namespace {

constexpr CatalogDs CustUp = CatalogDs::TCustUpDoorChoice;
constexpr CatalogDs CustLo = CatalogDs::TCustLoDoorChoice;
constexpr CatalogDs CustShallow = CatalogDs::TCustShallowDFChoice;
constexpr CatalogDs CustDeep = CatalogDs::TCustDeepDFChoice;
constexpr CatalogDs OutEdge = CatalogDs::TCustOutsideEdgeChoice;
constexpr CatalogDs InEdge = CatalogDs::TCustInsideEdgeChoice;
constexpr CatalogDs Stile = CatalogDs::TCustStileWidthChoice;
constexpr CatalogDs Panel = CatalogDs::TCustPanelChoice;
constexpr CatalogDs Rp = CatalogDs::RmParms;
constexpr CatalogDs Rpc = CatalogDs::ParmChoices;
constexpr CatalogDs Photo = CatalogDs::TStyleDetail;

} // namespace

// --- custom door parts ---------------------------------------------------------------------

std::string TCatalog::fGetCustUpDoorChoiceName()
{
    return shortText(CustUp, "UPDName");
}
std::string TCatalog::fGetCustUpDoorChoiceAbbrev()
{
    return text(CustUp, "UPDAbbrev");
}
std::string TCatalog::fGetCustLoDoorChoiceName()
{
    return shortText(CustLo, "LODName");
}
std::string TCatalog::fGetCustLoDoorChoiceAbbrev()
{
    return text(CustLo, "LODAbbrev");
}
std::string TCatalog::fGetCustShallowDFChoiceName()
{
    return shortText(CustShallow, "DRFName");
}
std::string TCatalog::fGetCustShallowDFChoiceAbbrev()
{
    return text(CustShallow, "DRFAbbrev");
}
std::string TCatalog::fGetCustDeepDFChoiceName()
{
    return shortText(CustDeep, "DRFName");
}
std::string TCatalog::fGetCustDeepDFChoiceAbbrev()
{
    return text(CustDeep, "DRFAbbrev");
}
std::string TCatalog::fGetCustOutsideEdgeChoiceName()
{
    return shortText(OutEdge, "COEName");
}
std::string TCatalog::fGetCustOutsideEdgeChoiceAbbrev()
{
    return text(OutEdge, "COEAbbrev");
}
std::string TCatalog::fGetCustInsideEdgeChoiceName()
{
    return shortText(InEdge, "CIEName");
}
std::string TCatalog::fGetCustInsideEdgeChoiceAbbrev()
{
    return text(InEdge, "CIEAbbrev");
}
std::string TCatalog::fGetCustStileWidthChoiceName()
{
    return shortText(Stile, "CSWName");
}
std::string TCatalog::fGetCustStileWidthChoiceAbbrev()
{
    return text(Stile, "CSWAbbrev");
}
std::string TCatalog::fGetCustPanelChoiceName()
{
    return shortText(Panel, "CPNName");
}
std::string TCatalog::fGetCustPanelChoiceAbbrev()
{
    return text(Panel, "CPNAbbrev");
}
bool TCatalog::fUpDoorStyleMitered()
{
    // A custom door table without MiteredStyle or SlabStyle reads false.
    return flag(CustUp, "MiteredStyle", false);
}
bool TCatalog::fLoDoorStyleMitered()
{
    return flag(CustLo, "MiteredStyle", false);
}
bool TCatalog::fUpDoorStyleSlab()
{
    return flag(CustUp, "SlabStyle", false);
}
bool TCatalog::fLoDoorStyleSlab()
{
    return flag(CustLo, "SlabStyle", false);
}
std::string TCatalog::fGetCustomInsideEdgeDFMask(const std::string &InSfx)
{
    // Reads DFStyleMask plus InSfx when the table has that column, else DFStyleMask.
    return text(InEdge, preferredName(InEdge, "DFStyleMask" + InSfx, "DFStyleMask"));
}
std::string TCatalog::fGetCustUpDoorVendorDesc()
{
    return shortText(CustUp, "VendorDesc");
}
std::string TCatalog::fGetCustLoDoorVendorDesc()
{
    return shortText(CustLo, "VendorDesc");
}
std::string TCatalog::fGetCustShallowDFVendorDesc()
{
    return shortText(CustShallow, "VendorDesc");
}
std::string TCatalog::fGetCustDeepDFVendorDesc()
{
    return shortText(CustDeep, "VendorDesc");
}

// --- room parameters, choices and options --------------------------------------------------

bool TCatalog::fGetRmParmsNineWidthRule()
{
    return flag(Rpc, "NineWidthRule", false);
}
std::string TCatalog::fGetRmParmChoicesTableName()
{
    return dataset(Rpc).tableName();
}

int TCatalog::fGetQtyParmChoices(const std::string &InValue)
{
    db::Table &choices = dataset(Rpc);
    // The caller's filter and filtered state are saved here and restored after counting, so the
    // dataset's view is as before.
    const db::Filter savedFilter = choices.filter();
    const bool savedFiltered = choices.filtered();
    // The enable column follows readEnabled's rule: ChoiceEnabled plus GlobalEnabledType when
    // present, else ChoiceEnabled.
    const std::string enabled =
        preferredName(Rpc, "ChoiceEnabled" + GlobalEnabledType, "ChoiceEnabled");
    choices.setFilter(db::Filter().equal("ChoiceCode", InValue).equal(enabled, true));
    choices.setFiltered(true);
    const int count = choices.recordCount();
    choices.setFilter(savedFilter);
    choices.setFiltered(savedFiltered);
    return count;
}

bool TCatalog::fParmVeltoOption(int InParmNo)
{
    catalog::IndexSwitch onNumber(dataset(Rp), "PRIMARY");
    // Looks the parameter up by number on the PRIMARY index; when no row has that number the
    // result is false.
    return dataset(Rp).findKey({InParmNo}) && flag(Rp, "VeltoOption");
}

int TCatalog::fGetPopulateParmNo(int InParmNo)
{
    catalog::IndexSwitch onNumber(dataset(Rp), "PRIMARY");
    // When no row has the number the result is 0.
    return dataset(Rp).findKey({InParmNo}) ? integer(Rp, "PopulateParmNo") : 0;
}

int TCatalog::fGetQtyAllRmParms()
{
    return dataset(Rp).recordCount();
}
std::string TCatalog::fGetRmParmsChoiceTableName()
{
    return text(Rp, "ParmTableName");
}
int TCatalog::fGetOptionAssocParmNo()
{
    return integer(CatalogDs::TParmOptions, "AssocParmNo");
}
int TCatalog::fGetCustDoorOptionAssocParmNo()
{
    return integer(CatalogDs::TCustDoorOptions, "AssocParmNo");
}
std::string TCatalog::fGetCustDoorOptionRelatedCode()
{
    return text(CatalogDs::TCustDoorOptions, "RelatedCode");
}

void TCatalog::pChangeFinOptionForSpecific()
{
    db::Table &options = dataset(CatalogDs::TParmOptions);
    options.setIndexName("PRIMARY");
    std::string assignments;
    // Builds one CASE assignment for each column whose name starts with STY- or SPC-; the table's
    // first column is always skipped.
    for (const auto &column : options.definition().columns) {
        if (&column == &options.definition().columns.front() ||
            (column.name.rfind("STY-", 0) != 0 && column.name.rfind("SPC-", 0) != 0))
            continue;
        const std::string c = db::quoteName(column.name);
        // A value of 36 or more characters gets its 36th character replaced by N; a 40-character
        // text keeps characters 1 to 35 and 37 to 40 around the new N, and shorter values stay
        // unchanged.
        assignments += (assignments.empty() ? "" : ", ") + c + " = CASE WHEN length(" + c +
                       ") >= 36 THEN substr(" + c + ", 1, 35) || 'N' || substr(" + c +
                       ", 37) ELSE " + c + " END";
    }
    // With no such columns nothing is written; otherwise only rows whose ChoiceName is Edge Wear
    // change.
    if (!assignments.empty())
        updateRows(CatalogDs::TParmOptions, assignments, "\"ChoiceName\" = ?", {"Edge Wear"});
}

// --- style photos, groups, classes ---------------------------------------------------------

std::string TCatalog::fGetStyleImage(const std::string &InAbbrev)
{
    db::Table &photos = dataset(Photo);
    // The photo table is opened on first use with its table key, then searched by style
    // abbreviation; no match gives an empty text.
    if (!photos.isOpen()) {
        photos.setKey(tableKey(catalogDesc(Photo), true));
        photos.open();
    }
    return photos.findKey({InAbbrev}) ? text(Photo, "StyleImage") : std::string();
}
std::string TCatalog::fGetStyleImageComment()
{
    // Reads the current photo row, or "" when the table lacks the column.
    return text(Photo, "ImageComment", "");
}
std::string TCatalog::GroupAbbrev()
{
    return shortText(CatalogDs::CabGroups, "GroupAbbrev");
}
std::string TCatalog::GroupName()
{
    return shortText(CatalogDs::CabGroups, "GroupName");
}
std::string TCatalog::ClassName()
{
    return shortText(CatalogDs::CabClasses, "ClassName");
}
