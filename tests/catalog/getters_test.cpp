// The field getters, by shape: a getter of one column reads that column on every row; a table
// without the column answers the getter's default or, for a required column, raises
// db::FieldNotFound. Getters that prefer one column and fall back to another, and those that
// derive a value, have their own tables. Every shape runs at both price versions.

#include "catalog_test_support.h"

#include "platform/db/error.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace db {
// Values show as their text in failure messages.
void PrintTo(const Value &v, std::ostream *os)
{
    *os << '"' << v.asString() << '"';
}
} // namespace db

namespace {

using Ds = CatalogDs;
using Get = std::function<db::Value(TCatalog &)>;

// Chooses how `expected` converts a raw cell before it is compared with a getter's answer, so that
// a getter returning a bool is checked against the cell's asBool and not against its stored form.
// Each of the four kinds maps to exactly one conversion in that switch.
enum class Kind { Text, Int, Bool, Double };

// Wraps a member getter that takes no argument into a Get, so getters returning strings, ints,
// bools and doubles can share one case table. Whatever R the member returns is wrapped in a
// db::Value. Getters that need an argument, such as fGetCabType("EU"), are written as lambdas in
// the table instead.
template <class R> Get get(R (TCatalog::*f)())
{
    // The member pointer is captured by value because the lambda is stored in the static case
    // table and outlives this call. A capture by reference would point at this function's
    // parameter after it returns.
    return [f](TCatalog &c) { return db::Value((c.*f)()); };
}

// A getter of one column: `missing` is its default, none for a required column.
struct Case
{
    // The label printed in failure messages and stored in the `absent` and `checked` sets. Some
    // labels carry the argument after a space, such as "fGetCabType EU", so the label is not
    // always a bare member name.
    const char *getter;
    // The dataset whose current row the getter reads. The tests move this table's cursor, and only
    // this one, before they call `read`.
    Ds ds;
    // The column whose stored value the getter must return, and the one removed to test the
    // missing shape. Two cases may name the same column with different rules. For example,
    // fGetStyle requires BompConst, while fGetCabStyleBompConst defaults to empty without it.
    const char *column;
    // The conversion `expected` applies to the raw cell. It has to match the getter's return type,
    // because `get` builds the answer's Value from that type.
    Kind kind;
    // Calls the getter on a catalog and returns its answer as a db::Value, ready for EXPECT_EQ
    // against `expected`.
    Get read;
    // The answer when the table lacks the column. kRequired, which is nullopt, means the getter
    // must raise db::FieldNotFound instead.
    std::optional<db::Value> missing;
};

// The default of most optional text getters. A case whose default equals the empty reading of its
// kind cannot show the difference between an empty cell and an absent column, so the empty-cell
// test skips it.
const db::Value kEmpty = std::string();
// Marks a column the getter cannot do without. The missing-column checks expect db::FieldNotFound
// for these cases rather than a value.
const std::nullopt_t kRequired = std::nullopt;
// The default of the four cabinet mask getters when the column is absent. It is one of the
// defaults that differ from an empty cell, which must still read empty and not as this text.
const db::Value kAll = std::string("ALL");

// Returns the single-column getters. The table is built once, on the first call, as a
// function-local static, so every test and both parameter values share it. The returned reference
// stays valid for the rest of the run.
const std::vector<Case> &cases()
{
    // Grouped by table. Where a lambda passes an argument, that argument picks the column: "EU"
    // gives fGetCabType the EUCabType column, and "" gives it CabType.
    static const std::vector<Case> all = {
        // CabStyles
        {"StyleName", Ds::CabStyles, "StyleName", Kind::Text, get(&TCatalog::StyleName), kRequired},
        {"fGetCurrStyleAbbrev", Ds::CabStyles, "StyleAbbrev", Kind::Text,
         get(&TCatalog::fGetCurrStyleAbbrev), kRequired},
        {"fGetCabStylesSpecieColumn", Ds::CabStyles, "SpecieColumn", Kind::Text,
         get(&TCatalog::fGetCabStylesSpecieColumn), kRequired},
        {"fGetCurrStyleImageAbbrev", Ds::CabStyles, "ImageAbbrev", Kind::Text,
         get(&TCatalog::fGetCurrStyleImageAbbrev), kEmpty},
        {"fGetCurrStyleSpecieAbbrev", Ds::CabStyles, "SpecieAbbrev", Kind::Text,
         get(&TCatalog::fGetCurrStyleSpecieAbbrev), kEmpty},
        {"fGetStylePriceType", Ds::CabStyles, "PriceType", Kind::Text,
         get(&TCatalog::fGetStylePriceType), kEmpty},
        {"fGetStyleAccPriceType", Ds::CabStyles, "AccPriceType", Kind::Text,
         get(&TCatalog::fGetStyleAccPriceType), kEmpty},
        {"fGetCabStyleBompConst", Ds::CabStyles, "BompConst", Kind::Text,
         get(&TCatalog::fGetCabStyleBompConst), kEmpty},
        {"fGetStyle", Ds::CabStyles, "BompConst", Kind::Text, get(&TCatalog::fGetStyle), kRequired},
        {"fGetCabStyleDoorGrain", Ds::CabStyles, "DoorGrain", Kind::Text,
         get(&TCatalog::fGetCabStyleDoorGrain), db::Value("V")},
        {"fCabStyleInset", Ds::CabStyles, "InsetStyle", Kind::Bool, get(&TCatalog::fCabStyleInset),
         false},
        {"fCabStylePanelShrinks", Ds::CabStyles, "PanelShrink", Kind::Bool,
         get(&TCatalog::fCabStylePanelShrinks), false},
        {"fCabStyleCustomDoorsDFs", Ds::CabStyles, "CustDoorsDFs", Kind::Bool,
         get(&TCatalog::fCabStyleCustomDoorsDFs), false},
        {"fCabStyleCustomOrdered", Ds::CabStyles, "Discontinued", Kind::Bool,
         get(&TCatalog::fCabStyleCustomOrdered), kRequired},
        {"fCabStyleAllowVeltoStyles", Ds::CabStyles, "AllowVeltoStyles", Kind::Bool,
         get(&TCatalog::fCabStyleAllowVeltoStyles), kRequired},
        {"fGetCabStyleMulDoors", Ds::CabStyles, "MulDoors", Kind::Bool,
         get(&TCatalog::fGetCabStyleMulDoors), kRequired},
        {"fGetCabStyleCut4GlsDoors", Ds::CabStyles, "Cut4GlsDoors", Kind::Bool,
         get(&TCatalog::fGetCabStyleCut4GlsDoors), true},
        {"fGetCabStyleAllowMINT", Ds::CabStyles, "AllowMINT", Kind::Bool,
         get(&TCatalog::fGetCabStyleAllowMINT), true},
        {"fGetCabStyleAllowHandicap", Ds::CabStyles, "AllowHandicap", Kind::Bool,
         get(&TCatalog::fGetCabStyleAllowHandicap), true},
        {"fGetCabStyle5PCWidthRule", Ds::CabStyles, "5PCWidthRule", Kind::Bool,
         get(&TCatalog::fGetCabStyle5PCWidthRule), false},
        {"fGetCurrStyleDFType", Ds::CabStyles, "DFType", Kind::Text,
         get(&TCatalog::fGetCurrStyleDFType), kEmpty},
        {"fGetCurrStyleDoorType", Ds::CabStyles, "DoorType", Kind::Text,
         get(&TCatalog::fGetCurrStyleDoorType), kEmpty},
        {"fCabStyleFrameless", Ds::CabStyles, "EuroStyle", Kind::Bool,
         get(&TCatalog::fCabStyleFrameless), false},
        // CabBoxConstruction
        {"fGetCabBoxConstName", Ds::TCabBoxConst, "CBXName", Kind::Text,
         get(&TCatalog::fGetCabBoxConstName), kRequired},
        {"fGetCabBoxConstAbbrev", Ds::TCabBoxConst, "CBXAbbrev", Kind::Text,
         get(&TCatalog::fGetCabBoxConstAbbrev), kRequired},
        {"fGetCabBoxConstEndType", Ds::TCabBoxConst, "EndType", Kind::Text,
         get(&TCatalog::fGetCabBoxConstEndType), kEmpty},
        {"fGetCabBoxConstCatalogMask", Ds::TCabBoxConst, "CatalogMask", Kind::Text,
         get(&TCatalog::fGetCabBoxConstCatalogMask), kEmpty},
        {"fGetCabBoxConstSpecieMask", Ds::TCabBoxConst, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCabBoxConstSpecieMask), kEmpty},
        {"fCabBoxConstFrameless", Ds::TCabBoxConst, "EuroStyle", Kind::Bool,
         get(&TCatalog::fCabBoxConstFrameless), false},
        {"fCabBoxConstBrenmoor", Ds::TCabBoxConst, "VMStyle", Kind::Bool,
         get(&TCatalog::fCabBoxConstBrenmoor), false},
        {"fGetCabBoxConstUpcharge", Ds::TCabBoxConst, "CBXUpChg", Kind::Double,
         get(&TCatalog::fGetCabBoxConstUpcharge), 0.0},
        {"fGetCabBoxConstCorrandUpcharge", Ds::TCabBoxConst, "CorrandUpChg", Kind::Double,
         get(&TCatalog::fGetCabBoxConstCorrandUpcharge), 0.0},
        {"fGetCabBoxConstHangingRailType", Ds::TCabBoxConst, "HangingRailType", Kind::Text,
         get(&TCatalog::fGetCabBoxConstHangingRailType), kEmpty},
        {"fGetCabBoxConstShelfType", Ds::TCabBoxConst, "ShelfType", Kind::Text,
         get(&TCatalog::fGetCabBoxConstShelfType), kEmpty},
        // SpecieChoices
        {"fGetSpecieChoiceName", Ds::TSpecieChoice, "SPCName", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceName), kRequired},
        {"fGetSpecieChoiceAbbrev", Ds::TSpecieChoice, "SPCAbbrev", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceAbbrev), kRequired},
        {"fGetSpecieChoiceCatalogMask", Ds::TSpecieChoice, "CatalogMask", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceCatalogMask), kEmpty},
        {"fGetSpecieChoiceCorrandUpcharge", Ds::TSpecieChoice, "CorrandUpChg", Kind::Double,
         get(&TCatalog::fGetSpecieChoiceCorrandUpcharge), 0.0},
        {"fGetSpecieChoiceFrameWoodStr", Ds::TSpecieChoice, "FrameWood", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceFrameWoodStr), kRequired},
        {"fGetSpecieChoiceColumn", Ds::TSpecieChoice, "SpecieColumn", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceColumn), kRequired},
        // CatalogChoices
        {"fGetCatalogChoiceName", Ds::TCatalogChoice, "CATName", Kind::Text,
         get(&TCatalog::fGetCatalogChoiceName), kRequired},
        {"fGetCatalogChoiceAbbrev", Ds::TCatalogChoice, "CATAbbrev", Kind::Text,
         get(&TCatalog::fGetCatalogChoiceAbbrev), kRequired},
        {"fGetCatalogChoiceNo", Ds::TCatalogChoice, "CATNo", Kind::Int,
         get(&TCatalog::fGetCatalogChoiceNo), kRequired},
        {"fGetCatalogExpandedParms", Ds::TCatalogChoice, "ExpandedParms", Kind::Bool,
         get(&TCatalog::fGetCatalogExpandedParms), kRequired},
        {"fGetCatalogExtOptionParms", Ds::TCatalogChoice, "ExtOptionParms", Kind::Bool,
         get(&TCatalog::fGetCatalogExtOptionParms), false},
        {"fGetCatalogBrenmoorParms", Ds::TCatalogChoice, "BrenmoorParms", Kind::Bool,
         get(&TCatalog::fGetCatalogBrenmoorParms), false},
        {"fGetCatalogCustomStyleParms", Ds::TCatalogChoice, "CustomStyleParms", Kind::Bool,
         get(&TCatalog::fGetCatalogCustomStyleParms), false},
        {"fCatalogAllowAutoCustom", Ds::TCatalogChoice, "ShowAutoCustom", Kind::Bool,
         get(&TCatalog::fCatalogAllowAutoCustom), true},
        {"fGetCatalogUpcharge", Ds::TCatalogChoice, "SurchargeRate", Kind::Double,
         get(&TCatalog::fGetCatalogUpcharge), 0.0},
        {"fGetCatalogSurchargeDesc", Ds::TCatalogChoice, "SurchargeDesc", Kind::Text,
         get(&TCatalog::fGetCatalogSurchargeDesc), kEmpty},
        {"fGetCatalogSurchargeItemName", Ds::TCatalogChoice, "SurchargeItem", Kind::Text,
         get(&TCatalog::fGetCatalogSurchargeItemName), kEmpty},
        // door and drawer-front choices, custom door parts
        {"fGetUpperDoorChoiceName", Ds::TUpperDoorChoice, "UPDName", Kind::Text,
         get(&TCatalog::fGetUpperDoorChoiceName), kRequired},
        {"fGetUpperDoorChoiceAbbrev", Ds::TUpperDoorChoice, "UPDAbbrev", Kind::Text,
         get(&TCatalog::fGetUpperDoorChoiceAbbrev), kRequired},
        {"fGetDrawerFrontChoiceName", Ds::TDrawerFrontChoice, "DRFName", Kind::Text,
         get(&TCatalog::fGetDrawerFrontChoiceName), kRequired},
        {"fGetDrawerFrontChoiceAbbrev", Ds::TDrawerFrontChoice, "DRFAbbrev", Kind::Text,
         get(&TCatalog::fGetDrawerFrontChoiceAbbrev), kRequired},
        {"fGetCustUpDoorChoiceName", Ds::TCustUpDoorChoice, "UPDName", Kind::Text,
         get(&TCatalog::fGetCustUpDoorChoiceName), kRequired},
        {"fGetCustUpDoorChoiceAbbrev", Ds::TCustUpDoorChoice, "UPDAbbrev", Kind::Text,
         get(&TCatalog::fGetCustUpDoorChoiceAbbrev), kRequired},
        {"fGetCustLoDoorChoiceName", Ds::TCustLoDoorChoice, "LODName", Kind::Text,
         get(&TCatalog::fGetCustLoDoorChoiceName), kRequired},
        {"fGetCustLoDoorChoiceAbbrev", Ds::TCustLoDoorChoice, "LODAbbrev", Kind::Text,
         get(&TCatalog::fGetCustLoDoorChoiceAbbrev), kRequired},
        {"fGetCustShallowDFChoiceName", Ds::TCustShallowDFChoice, "DRFName", Kind::Text,
         get(&TCatalog::fGetCustShallowDFChoiceName), kRequired},
        {"fGetCustShallowDFChoiceAbbrev", Ds::TCustShallowDFChoice, "DRFAbbrev", Kind::Text,
         get(&TCatalog::fGetCustShallowDFChoiceAbbrev), kRequired},
        {"fGetCustDeepDFChoiceName", Ds::TCustDeepDFChoice, "DRFName", Kind::Text,
         get(&TCatalog::fGetCustDeepDFChoiceName), kRequired},
        {"fGetCustDeepDFChoiceAbbrev", Ds::TCustDeepDFChoice, "DRFAbbrev", Kind::Text,
         get(&TCatalog::fGetCustDeepDFChoiceAbbrev), kRequired},
        {"fGetCustOutsideEdgeChoiceName", Ds::TCustOutsideEdgeChoice, "COEName", Kind::Text,
         get(&TCatalog::fGetCustOutsideEdgeChoiceName), kRequired},
        {"fGetCustOutsideEdgeChoiceAbbrev", Ds::TCustOutsideEdgeChoice, "COEAbbrev", Kind::Text,
         get(&TCatalog::fGetCustOutsideEdgeChoiceAbbrev), kRequired},
        {"fGetCustInsideEdgeChoiceName", Ds::TCustInsideEdgeChoice, "CIEName", Kind::Text,
         get(&TCatalog::fGetCustInsideEdgeChoiceName), kRequired},
        {"fGetCustInsideEdgeChoiceAbbrev", Ds::TCustInsideEdgeChoice, "CIEAbbrev", Kind::Text,
         get(&TCatalog::fGetCustInsideEdgeChoiceAbbrev), kRequired},
        {"fGetCustStileWidthChoiceName", Ds::TCustStileWidthChoice, "CSWName", Kind::Text,
         get(&TCatalog::fGetCustStileWidthChoiceName), kRequired},
        {"fGetCustStileWidthChoiceAbbrev", Ds::TCustStileWidthChoice, "CSWAbbrev", Kind::Text,
         get(&TCatalog::fGetCustStileWidthChoiceAbbrev), kRequired},
        {"fGetCustPanelChoiceName", Ds::TCustPanelChoice, "CPNName", Kind::Text,
         get(&TCatalog::fGetCustPanelChoiceName), kRequired},
        {"fGetCustPanelChoiceAbbrev", Ds::TCustPanelChoice, "CPNAbbrev", Kind::Text,
         get(&TCatalog::fGetCustPanelChoiceAbbrev), kRequired},
        {"fUpDoorStyleMitered", Ds::TCustUpDoorChoice, "MiteredStyle", Kind::Bool,
         get(&TCatalog::fUpDoorStyleMitered), false},
        {"fLoDoorStyleMitered", Ds::TCustLoDoorChoice, "MiteredStyle", Kind::Bool,
         get(&TCatalog::fLoDoorStyleMitered), false},
        {"fUpDoorStyleSlab", Ds::TCustUpDoorChoice, "SlabStyle", Kind::Bool,
         get(&TCatalog::fUpDoorStyleSlab), false},
        {"fLoDoorStyleSlab", Ds::TCustLoDoorChoice, "SlabStyle", Kind::Bool,
         get(&TCatalog::fLoDoorStyleSlab), false},
        {"fGetCustUpDoorVendorDesc", Ds::TCustUpDoorChoice, "VendorDesc", Kind::Text,
         get(&TCatalog::fGetCustUpDoorVendorDesc), kRequired},
        {"fGetCustLoDoorVendorDesc", Ds::TCustLoDoorChoice, "VendorDesc", Kind::Text,
         get(&TCatalog::fGetCustLoDoorVendorDesc), kRequired},
        {"fGetCustShallowDFVendorDesc", Ds::TCustShallowDFChoice, "VendorDesc", Kind::Text,
         get(&TCatalog::fGetCustShallowDFVendorDesc), kRequired},
        {"fGetCustDeepDFVendorDesc", Ds::TCustDeepDFChoice, "VendorDesc", Kind::Text,
         get(&TCatalog::fGetCustDeepDFVendorDesc), kRequired},
        // room parameters, choices, options, photos, groups, classes
        {"fGetRmParmsNineWidthRule", Ds::ParmChoices, "NineWidthRule", Kind::Bool,
         get(&TCatalog::fGetRmParmsNineWidthRule), false},
        {"fGetRmParmsChoiceTableName", Ds::RmParms, "ParmTableName", Kind::Text,
         get(&TCatalog::fGetRmParmsChoiceTableName), kRequired},
        {"fGetOptionAssocParmNo", Ds::TParmOptions, "AssocParmNo", Kind::Int,
         get(&TCatalog::fGetOptionAssocParmNo), kRequired},
        {"fGetCustDoorOptionAssocParmNo", Ds::TCustDoorOptions, "AssocParmNo", Kind::Int,
         get(&TCatalog::fGetCustDoorOptionAssocParmNo), kRequired},
        {"fGetCustDoorOptionRelatedCode", Ds::TCustDoorOptions, "RelatedCode", Kind::Text,
         get(&TCatalog::fGetCustDoorOptionRelatedCode), kRequired},
        {"fGetStyleImageComment", Ds::TStyleDetail, "ImageComment", Kind::Text,
         get(&TCatalog::fGetStyleImageComment), kEmpty},
        {"GroupAbbrev", Ds::CabGroups, "GroupAbbrev", Kind::Text, get(&TCatalog::GroupAbbrev),
         kRequired},
        {"GroupName", Ds::CabGroups, "GroupName", Kind::Text, get(&TCatalog::GroupName), kRequired},
        {"fGetGroupNo", Ds::CabGroups, "GroupNo", Kind::Int, get(&TCatalog::fGetGroupNo),
         kRequired},
        {"ClassName", Ds::CabClasses, "ClassName", Kind::Text, get(&TCatalog::ClassName),
         kRequired},
        // Cabinets
        {"No4inchDrawers", Ds::Cabinets, "No4inDrawers", Kind::Int, get(&TCatalog::No4inchDrawers),
         kRequired},
        {"No7inchDrawers", Ds::Cabinets, "No7inDrawers", Kind::Int, get(&TCatalog::No7inchDrawers),
         kRequired},
        {"fNoRollOutDrawers", Ds::Cabinets, "NoRollOutDrawers", Kind::Int,
         get(&TCatalog::fNoRollOutDrawers), 0},
        {"NoShelves", Ds::Cabinets, "NoShelves", Kind::Int, get(&TCatalog::NoShelves), kRequired},
        {"NoHinges", Ds::Cabinets, "NoHinges", Kind::Int, get(&TCatalog::NoHinges), kRequired},
        {"NoPulls", Ds::Cabinets, "NoPulls", Kind::Int, get(&TCatalog::NoPulls), kRequired},
        {"fGetNoDoors", Ds::Cabinets, "NoDoors", Kind::Int, get(&TCatalog::fGetNoDoors), kRequired},
        {"fGetNoUpperDoors", Ds::Cabinets, "NoUpperDoors", Kind::Int,
         get(&TCatalog::fGetNoUpperDoors), 0},
        {"fGetNoLowerDoors", Ds::Cabinets, "NoLowerDoors", Kind::Int,
         get(&TCatalog::fGetNoLowerDoors), 0},
        {"fGetNoUpTallDoors", Ds::Cabinets, "NoUpperTallDoors", Kind::Int,
         get(&TCatalog::fGetNoUpTallDoors), 0},
        {"fGetNoLoTallDoors", Ds::Cabinets, "NoLowerTallDoors", Kind::Int,
         get(&TCatalog::fGetNoLoTallDoors), 0},
        {"fGetNoShallowDF", Ds::Cabinets, "NoShallowDFs", Kind::Int,
         get(&TCatalog::fGetNoShallowDF), 0},
        {"fGetNoDeepDF", Ds::Cabinets, "NoDeepDFs", Kind::Int, get(&TCatalog::fGetNoDeepDF), 0},
        {"fGetNoDrawerFronts", Ds::Cabinets, "NoDFs", Kind::Int, get(&TCatalog::fGetNoDrawerFronts),
         0},
        {"fGetNoOverlayFillers", Ds::Cabinets, "NoOF", Kind::Int,
         get(&TCatalog::fGetNoOverlayFillers), 0},
        {"CabStiles", Ds::Cabinets, "NoStiles", Kind::Int, get(&TCatalog::CabStiles), kRequired},
        {"DoubleDrawers", Ds::Cabinets, "DblDrawer", Kind::Bool, get(&TCatalog::DoubleDrawers),
         kRequired},
        {"CenterMull", Ds::Cabinets, "CtrMull", Kind::Bool, get(&TCatalog::CenterMull), kRequired},
        {"BlindCornerCab", Ds::Cabinets, "BlindCorner", Kind::Bool, get(&TCatalog::BlindCornerCab),
         kRequired},
        {"Peninsula", Ds::Cabinets, "Peninsula", Kind::Bool, get(&TCatalog::Peninsula), kRequired},
        {"fGetPeninsulaCab", Ds::Cabinets, "Peninsula", Kind::Bool,
         get(&TCatalog::fGetPeninsulaCab), kRequired},
        {"fGetCabinetAutoCustom EU", Ds::Cabinets, "EUAutoCustom", Kind::Bool,
         [](TCatalog &c) { return db::Value(c.fGetCabinetAutoCustom("EU")); }, false},
        {"fGetCabinetAutoCustomGreen", Ds::Cabinets, "AutoCustomGreen", Kind::Bool,
         [](TCatalog &c) { return db::Value(c.fGetCabinetAutoCustomGreen("")); }, false},
        {"ShipCnt", Ds::Cabinets, "ShipUnits", Kind::Double, get(&TCatalog::ShipCnt), kRequired},
        {"CubeCnt CubicFtCtn", Ds::Cabinets, "CubicFtCtn", Kind::Double,
         [](TCatalog &c) { return db::Value(c.CubeCnt("CubicFtCtn")); }, kRequired},
        {"fGetCabinetItemUpcharge", Ds::Cabinets, "ItemUpCharge", Kind::Double,
         get(&TCatalog::fGetCabinetItemUpcharge), 0.0},
        {"fGetCabinetsDoorGrain", Ds::Cabinets, "DoorGrain", Kind::Text,
         get(&TCatalog::fGetCabinetsDoorGrain), kEmpty},
        {"fGetCabinetsBompConst", Ds::Cabinets, "BompConst", Kind::Text,
         get(&TCatalog::fGetCabinetsBompConst), kEmpty},
        {"fGetCabinetsMulDoors", Ds::Cabinets, "MulDoors", Kind::Bool,
         get(&TCatalog::fGetCabinetsMulDoors), false},
        {"fGetCabinetsCut4GlsDoors", Ds::Cabinets, "Cut4GlsDoors", Kind::Bool,
         get(&TCatalog::fGetCabinetsCut4GlsDoors), false},
        {"fGetCabinetsMINT", Ds::Cabinets, "MINTCab", Kind::Bool, get(&TCatalog::fGetCabinetsMINT),
         false},
        {"fGetCabinetsHandicap", Ds::Cabinets, "Handicap", Kind::Bool,
         get(&TCatalog::fGetCabinetsHandicap), true},
        {"fGetCabinets5PCWidthRule", Ds::Cabinets, "5PCWidthRule", Kind::Bool,
         get(&TCatalog::fGetCabinets5PCWidthRule), false},
        {"fGetCabinets5PCHeightRule", Ds::Cabinets, "5PCHeightRule", Kind::Bool,
         get(&TCatalog::fGetCabinets5PCHeightRule), false},
        {"fGetCabinetsAllowInset", Ds::Cabinets, "AllowInset", Kind::Bool,
         get(&TCatalog::fGetCabinetsAllowInset), true},
        {"fGetCabinetsAllowUpMiter", Ds::Cabinets, "AllowUpMiter", Kind::Bool,
         get(&TCatalog::fGetCabinetsAllowUpMiter), true},
        {"fGetCabinetsAllowLoMiter", Ds::Cabinets, "AllowLoMiter", Kind::Bool,
         get(&TCatalog::fGetCabinetsAllowLoMiter), true},
        {"fGetCabinetsAllowUpSlab", Ds::Cabinets, "AllowUpSlab", Kind::Bool,
         get(&TCatalog::fGetCabinetsAllowUpSlab), true},
        {"fGetCabinetsAllowLoSlab", Ds::Cabinets, "AllowLoSlab", Kind::Bool,
         get(&TCatalog::fGetCabinetsAllowLoSlab), true},
        {"fGetCabinetsVeltoPricing", Ds::Cabinets, "VPAvail", Kind::Bool,
         get(&TCatalog::fGetCabinetsVeltoPricing), false},
        {"fGetCabinetsMirrovane", Ds::Cabinets, "Mirrovane", Kind::Bool,
         get(&TCatalog::fGetCabinetsMirrovane), false},
        {"fGetCabinetsFullAccess", Ds::Cabinets, "FAVPAvail", Kind::Bool,
         get(&TCatalog::fGetCabinetsFullAccess), false},
        {"fGetCabinetsCustomStyle", Ds::Cabinets, "CSAvail", Kind::Bool,
         get(&TCatalog::fGetCabinetsCustomStyle), false},
        {"fGetCabinetsCorrandStyle", Ds::Cabinets, "VTAvail", Kind::Bool,
         get(&TCatalog::fGetCabinetsCorrandStyle), false},
        {"fGetCabinetsCorrandFAStyle", Ds::Cabinets, "VTFAAvail", Kind::Bool,
         get(&TCatalog::fGetCabinetsCorrandFAStyle), false},
        {"ProdCnt", Ds::Cabinets, "ProdCnt", Kind::Double, get(&TCatalog::ProdCnt), kRequired},
        {"SpecOrd", Ds::Cabinets, "SpecOrd", Kind::Bool, get(&TCatalog::SpecOrd), kRequired},
        {"fGetCabDoorStack", Ds::Cabinets, "DoorStack", Kind::Bool,
         get(&TCatalog::fGetCabDoorStack), false},
        {"fGetAppendDoorDesc", Ds::Cabinets, "NameToDoorDesc", Kind::Bool,
         get(&TCatalog::fGetAppendDoorDesc), kRequired},
        {"fShowOnDoorList", Ds::Cabinets, "ShowOnDoorList", Kind::Bool,
         get(&TCatalog::fShowOnDoorList), kRequired},
        {"fGetCabPrintTicket", Ds::Cabinets, "PrintTicket", Kind::Text,
         get(&TCatalog::fGetCabPrintTicket), kRequired},
        {"fGetCabTicketSize", Ds::Cabinets, "TicketSize", Kind::Text,
         get(&TCatalog::fGetCabTicketSize), kRequired},
        {"fGetCabTicketLoc", Ds::Cabinets, "PrintLoc", Kind::Text, get(&TCatalog::fGetCabTicketLoc),
         kEmpty},
        {"fExcludeFinEnds", Ds::Cabinets, "FinEndsRptExclude", Kind::Bool,
         get(&TCatalog::fExcludeFinEnds), kRequired},
        {"fGetCabinetWidth", Ds::Cabinets, "Width", Kind::Double, get(&TCatalog::fGetCabinetWidth),
         kRequired},
        {"fGetCabinetHeight", Ds::Cabinets, "Height", Kind::Double,
         get(&TCatalog::fGetCabinetHeight), kRequired},
        {"fGetCabinetDepth", Ds::Cabinets, "Depth", Kind::Double, get(&TCatalog::fGetCabinetDepth),
         kRequired},
        {"fGetCabDimens Depth", Ds::Cabinets, "Depth", Kind::Double,
         [](TCatalog &c) { return db::Value(c.fGetCabDimens("Depth")); }, kRequired},
        {"fGetFaceScan", Ds::Cabinets, "FaceScan", Kind::Bool, get(&TCatalog::fGetFaceScan),
         kRequired},
        {"fGetBackScan", Ds::Cabinets, "BackScan", Kind::Bool, get(&TCatalog::fGetBackScan),
         kRequired},
        {"fGetBackScanCode", Ds::Cabinets, "BackCode", Kind::Text, get(&TCatalog::fGetBackScanCode),
         kRequired},
        {"fGetEndScanCode", Ds::Cabinets, "EndCode", Kind::Text, get(&TCatalog::fGetEndScanCode),
         kRequired},
        {"fGetCabType EU", Ds::Cabinets, "EUCabType", Kind::Text,
         [](TCatalog &c) { return db::Value(c.fGetCabType("EU")); }, kEmpty},
        {"fGetCabType", Ds::Cabinets, "CabType", Kind::Text,
         [](TCatalog &c) { return db::Value(c.fGetCabType("")); }, kEmpty},
        {"fGetCabinetHingeCode EU", Ds::Cabinets, "EUHingeCode", Kind::Text,
         [](TCatalog &c) { return db::Value(c.fGetCabinetHingeCode("EU")); }, kEmpty},
        {"fPartIsLooseDoorDrawer", Ds::Cabinets, "DDLoose", Kind::Bool,
         get(&TCatalog::fPartIsLooseDoorDrawer), kRequired},
        {"fGetSortCode1", Ds::Cabinets, "Sort1", Kind::Int, get(&TCatalog::fGetSortCode1),
         kRequired},
        {"fGetCabNumBarCodeLabels", Ds::Cabinets, "NoBarLabels", Kind::Int,
         get(&TCatalog::fGetCabNumBarCodeLabels), 1},
        {"fGetCabinetPreBuildBomp", Ds::Cabinets, "PreBuildBomp", Kind::Bool,
         get(&TCatalog::fGetCabinetPreBuildBomp), false},
        {"fGetCabinetsOrderExtraCat1", Ds::Cabinets, "OECat1", Kind::Text,
         get(&TCatalog::fGetCabinetsOrderExtraCat1), kEmpty},
        {"fGetCabinetsOrderExtraCat2", Ds::Cabinets, "OECat2", Kind::Text,
         get(&TCatalog::fGetCabinetsOrderExtraCat2), kEmpty},
        {"fGetCabAccDeluxeValue", Ds::Cabinets, "DLX", Kind::Text,
         get(&TCatalog::fGetCabAccDeluxeValue), kRequired},
        {"fGetMaskEditModsMask 2", Ds::Cabinets, "ModsMask2", Kind::Int,
         [](TCatalog &c) { return db::Value(c.fGetMaskEditModsMask("2")); }, kRequired},
        {"fGetCabGroupNo", Ds::Cabinets, "GroupNo", Kind::Int, get(&TCatalog::fGetCabGroupNo),
         kRequired},
        {"CabClassNo", Ds::Cabinets, "ClassNo", Kind::Int, get(&TCatalog::CabClassNo), kRequired},
        // CabMods
        // Compatibility masks
        {"fGetSpecieChoiceUpperDoorMask", Ds::TSpecieChoice, "UpperDoorMask", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceUpperDoorMask), kEmpty},
        {"fGetSpecieChoiceDrawerFrontMask", Ds::TSpecieChoice, "DrawerFrontMask", Kind::Text,
         get(&TCatalog::fGetSpecieChoiceDrawerFrontMask), kEmpty},
        {"fGetCustUpDoorChoiceSpecieMask", Ds::TCustUpDoorChoice, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCustUpDoorChoiceSpecieMask), kEmpty},
        {"fGetCustLoDoorChoiceSpecieMask", Ds::TCustLoDoorChoice, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCustLoDoorChoiceSpecieMask), kEmpty},
        {"fGetCustShallowDFChoiceSpecieMask", Ds::TCustShallowDFChoice, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCustShallowDFChoiceSpecieMask), kEmpty},
        {"fGetCustDeepDFChoiceSpecieMask", Ds::TCustDeepDFChoice, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCustDeepDFChoiceSpecieMask), kEmpty},
        {"fGetParmChoicesSpecieMask", Ds::ParmChoices, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesSpecieMask), kEmpty},
        {"fGetParmChoicesCatalogMask", Ds::ParmChoices, "CatalogMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesCatalogMask), kEmpty},
        {"fGetParmChoicesBoxConstMask", Ds::ParmChoices, "BoxConstMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesBoxConstMask), kEmpty},
        {"fGetParmChoicesUpperDoorMask", Ds::ParmChoices, "UpperDoorMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesUpperDoorMask), kEmpty},
        {"fGetParmChoicesDrawerFrontMask", Ds::ParmChoices, "DrawerFrontMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesDrawerFrontMask), kEmpty},
        {"fGetParmChoicesCustUpDoorMask", Ds::ParmChoices, "CustUpDoorMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesCustUpDoorMask), kEmpty},
        {"fGetParmChoicesCustLoDoorMask", Ds::ParmChoices, "CustLoDoorMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesCustLoDoorMask), kEmpty},
        {"fGetParmChoicesCustShallowDFMask", Ds::ParmChoices, "CustShallowDFMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesCustShallowDFMask), kEmpty},
        {"fGetParmChoicesCustDeepDFMask", Ds::ParmChoices, "CustDeepDFMask", Kind::Text,
         get(&TCatalog::fGetParmChoicesCustDeepDFMask), kEmpty},
        {"fGetCabModsBoxConstMask", Ds::CabMods, "BoxConstMask", Kind::Text,
         get(&TCatalog::fGetCabModsBoxConstMask), kEmpty},
        {"fGetCabModsUpperDoorMask", Ds::CabMods, "UpperDoorMask", Kind::Text,
         get(&TCatalog::fGetCabModsUpperDoorMask), kEmpty},
        {"fGetCabModsDrawerFrontMask", Ds::CabMods, "DrawerFrontMask", Kind::Text,
         get(&TCatalog::fGetCabModsDrawerFrontMask), kEmpty},
        {"fGetCabModsSpecieMask", Ds::CabMods, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCabModsSpecieMask), kEmpty},
        {"fGetCabModsCustUpDoorMask", Ds::CabMods, "CustUpDoorMask", Kind::Text,
         get(&TCatalog::fGetCabModsCustUpDoorMask), kEmpty},
        {"fGetCabModsCustLoDoorMask", Ds::CabMods, "CustLoDoorMask", Kind::Text,
         get(&TCatalog::fGetCabModsCustLoDoorMask), kEmpty},
        {"fGetCabModsCustShallowDFMask", Ds::CabMods, "CustShallowDFMask", Kind::Text,
         get(&TCatalog::fGetCabModsCustShallowDFMask), kEmpty},
        {"fGetCabModsCustDeepDFMask", Ds::CabMods, "CustDeepDFMask", Kind::Text,
         get(&TCatalog::fGetCabModsCustDeepDFMask), kEmpty},
        {"fGetCabModsCatalogMask", Ds::CabMods, "CatalogMask", Kind::Text,
         get(&TCatalog::fGetCabModsCatalogMask), kEmpty},
        {"fGetCabModsDoorType", Ds::CabMods, "DoorType", Kind::Text,
         get(&TCatalog::fGetCabModsDoorType), kEmpty},
        {"fGetCabinetsStyleMask", Ds::Cabinets, "StyleMask", Kind::Text,
         get(&TCatalog::fGetCabinetsStyleMask), kAll},
        {"fGetCabinetsBoxConstMask", Ds::Cabinets, "BoxConstMask", Kind::Text,
         get(&TCatalog::fGetCabinetsBoxConstMask), kAll},
        {"fGetCabinetsCatalogMask", Ds::Cabinets, "CatalogMask", Kind::Text,
         get(&TCatalog::fGetCabinetsCatalogMask), kAll},
        {"fGetCabinetsSpecieMask", Ds::Cabinets, "SpecieMask", Kind::Text,
         get(&TCatalog::fGetCabinetsSpecieMask), kAll},
        {"ModName", Ds::CabMods, "ModName", Kind::Text, get(&TCatalog::ModName), kRequired},
        {"PlantCode", Ds::CabMods, "PlantCode", Kind::Text, get(&TCatalog::PlantCode), kRequired},
        {"fGetModCode", Ds::CabMods, "ModCode", Kind::Text, get(&TCatalog::fGetModCode), kRequired},
        {"fGetModCustomBomp", Ds::CabMods, "CustomBomp", Kind::Bool,
         get(&TCatalog::fGetModCustomBomp), kRequired},
        {"fGetModNotifyCustom", Ds::CabMods, "NotifyCustomDept", Kind::Bool,
         get(&TCatalog::fGetModNotifyCustom), kRequired},
        {"fGetModBuildInSpecBld", Ds::CabMods, "BuildCabInSpecBld", Kind::Bool,
         get(&TCatalog::fGetModBuildInSpecBld), kRequired},
        {"fExcludeFinEndsMod", Ds::CabMods, "FinEndsRptExclude", Kind::Bool,
         get(&TCatalog::fExcludeFinEndsMod), kRequired},
        {"fGetModBackScanExclude", Ds::CabMods, "BackScanExclude", Kind::Bool,
         get(&TCatalog::fGetModBackScanExclude), kRequired},
        {"fCabModNotifyFrameDept", Ds::CabMods, "NotifyFrameDept", Kind::Bool,
         get(&TCatalog::fCabModNotifyFrameDept), false},
        {"ModProdCnt", Ds::CabMods, "ProdCnt", Kind::Double, get(&TCatalog::ModProdCnt), kRequired},
        {"ModShipCnt", Ds::CabMods, "ShipUnits", Kind::Double, get(&TCatalog::ModShipCnt),
         kRequired},
        {"ModCubeCnt CubicFtCtn", Ds::CabMods, "CubicFtCtn", Kind::Double,
         [](TCatalog &c) { return db::Value(c.ModCubeCnt("CubicFtCtn")); }, kRequired},
        {"fCabModsSpecialReports", Ds::CabMods, "SpecialReports", Kind::Text,
         get(&TCatalog::fCabModsSpecialReports), kEmpty},
    };
    // Callers index and iterate this same vector. preferring() below relies on the same static
    // pattern.
    return all;
}

// Gives what a getter of the given kind should answer for a raw cell. Text is compared through
// asString, Int through asInt narrowed to int, Bool through asBool and Double through asDouble.
// Applied to a default-constructed Value, it gives the empty reading of each kind, which the
// empty-cell test compares against the defaults.
db::Value expected(Kind kind, const db::Value &raw)
{
    switch (kind) {
    case Kind::Text:
        return db::Value(raw.asString());
    case Kind::Int:
        // The cast builds the Value from int, the same type `get` wraps for a getter returning
        // int. EXPECT_EQ then compares like with like.
        return db::Value(int(raw.asInt()));
    case Kind::Bool:
        return db::Value(raw.asBool());
    case Kind::Double:
        return db::Value(raw.asDouble());
    }
    // Reached only for a Kind outside the four enumerators, and returns a default Value.
    return {};
}

// True when the column belongs to the table's PRIMARY index or to any unique index in catalogDesc.
// The tests never drop or blank such a column; they leave row identity and the key lookups alone.
bool isKeyColumn(Ds ds, const std::string &column)
{
    // Every index of the description is scanned, and the first matching key column returns at
    // once.
    for (const auto &index : catalogDesc(ds).indexes)
        if (index.name == "PRIMARY" || index.unique)
            for (const auto &c : index.keyColumns())
                if (c == column)
                    return true;
    // Also the answer for a table whose description has no indexes.
    return false;
}

// Each TEST_P runs once per price version string given by the instantiation at the end of the
// file. The catalog is opened through CatalogTest::open for that version.
class GettersTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // Read from GetParam when the fixture is constructed, so every test body can name the version
    // directly.
    const std::string version = GetParam();

    // The missing-column shape of a case on the current row: its default or the error.
    void expectMissing(TCatalog &c, const Case &k)
    {
        // The getter reads whatever row is current, so each caller positions the table's cursor
        // before this check.
        if (k.missing)
            EXPECT_EQ(k.read(c), *k.missing) << k.getter;
        else
            EXPECT_THROW(k.read(c), db::FieldNotFound) << k.getter;
    }
};

// Every row: a present column reads as stored, an absent one as the default or the error.
TEST_P(GettersTest, EachGetterReadsItsColumnOnEveryRow)
{
    // The sample of this version as published, with no builder changes.
    TCatalog &c = open(version);
    // Collects the getters whose column this version lacks, so the end of the test can confirm the
    // older version really took some defaults.
    std::set<std::string> absent;
    for (const auto &k : cases()) {
        db::Table &t = ds(k.ds);
        // On a table with no rows the row loop would run zero times and pass without checking
        // anything. ASSERT stops the whole test here instead.
        ASSERT_FALSE(t.isEmpty()) << k.getter << ": the sample table has no rows";
        // Decided once per case, not per row, because the column set belongs to the table.
        const bool present = t.fieldExists(k.column);
        if (!present)
            absent.insert(k.getter);
        // Walks every row with first, next and eof. Moving the table's cursor is the only thing
        // that changes the getter's answer from one pass to the next.
        for (t.first(); !t.eof(); t.next()) {
            // A present column must read as stored, after the kind's conversion. For example, a
            // Double column is compared through asDouble, so a getter returning 0.0 for a cell of
            // 24 fails here.
            if (present)
                EXPECT_EQ(k.read(c), expected(k.kind, t.field(k.column).value())) << k.getter;
            else
                expectMissing(c, k);
        }
    }
    // The older version lacks some optional columns: their defaults were exercised above.
    if (version == "AB") {
        // On AB, fGetCabinetsHandicap defaults to true and fCabStyleInset to false. Requiring both
        // absences means both a true default and a false default were taken above. If a later
        // sample gave AB these columns, this line would report it.
        EXPECT_TRUE(absent.count("fGetCabinetsHandicap") && absent.count("fCabStyleInset"));
    }
}

// A cell that is there but empty reads as "", 0 or false: a default such as the masks' "ALL"
// or Handicap's true answers only for a table without the column.
TEST_P(GettersTest, AnEmptyCellReadsEmptyNotTheDefault)
{
    // Edits made in this test stay on this one catalog. Several cases on the same table each blank
    // a different column of its first row.
    TCatalog &c = open(version);
    // Records which cases actually had a cell blanked, so the checks at the end can prove that the
    // interesting defaults were reached.
    std::set<std::string> checked;
    for (const auto &k : cases()) {
        // For example, Bool gives false, Int gives 0, and Text gives what an empty Value reads as
        // text.
        const db::Value empty = expected(k.kind, db::Value());
        db::Table &t = ds(k.ds);
        // Skips required columns, since they have no default to contrast. It also skips defaults
        // equal to the empty reading, columns this version lacks and key columns. What remains are
        // the defaults that differ from empty: "ALL", true, 1 and "V".
        if (!k.missing || *k.missing == empty || !t.fieldExists(k.column) ||
            isKeyColumn(k.ds, k.column))
            continue;
        // Only the first row is blanked. The getter is then read on that same row.
        t.first();
        t.edit();
        // Clearing empties the cell but keeps the column, which is exactly the case that must not
        // answer the missing-column default.
        t.field(k.column).clear();
        t.post();
        // For example, with fGetCabinetsStyleMask's cell cleared the answer must be the empty
        // reading and not "ALL".
        EXPECT_EQ(k.read(c), empty) << k.getter;
        // Only cases that got this far are recorded; skipped ones never reach this line.
        checked.insert(k.getter);
    }
    // Both versions have the cabinet masks; the newer one also the flags that default true.
    EXPECT_TRUE(checked.count("fGetCabinetsStyleMask")) << version;
    // AB lacks the Handicap column, as the first test asserts, so on AB the fieldExists check
    // skips that case.
    if (version == "AC") {
        EXPECT_TRUE(checked.count("fGetCabinetsHandicap"));
    }
}

// A version without any of the columns: each optional getter answers its default, each
// required one raises the field-not-found error.
TEST_P(GettersTest, WithoutTheColumnOptionalGettersDefaultAndRequiredOnesRaise)
{
    // Maps each table to the columns to remove: every case's column that this version has and that
    // is not a key. The set merges a column named by two cases, such as Peninsula or BompConst,
    // into one removal.
    std::map<Ds, std::set<std::string>> drop;
    {
        // Opened in an inner block so the sample reference is used only to read column lists and
        // is out of scope before the stripped version is opened.
        TCatalog &sample = open(version);
        for (const auto &k : cases())
            if (sample.dataset(k.ds).fieldExists(k.column) && !isKeyColumn(k.ds, k.column))
                drop[k.ds].insert(k.column);
    }
    // Collects one withoutColumn per table and column for this version.
    fixtures::CatalogBuilder builder;
    for (const auto &[id, columns] : drop)
        for (const auto &column : columns)
            builder.withoutColumn(version, std::string(catalogDesc(id).name), column);
    // In this catalog every non-key column named by a case is gone, so each case shows its missing
    // shape.
    TCatalog &c = open(version, builder);
    for (const auto &k : cases()) {
        // Key columns were kept, so their getters still read a real cell and are not checked for
        // the missing shape.
        if (isKeyColumn(k.ds, k.column))
            continue;
        // Any row will do: with the column gone, the answer must not depend on the row.
        ds(k.ds).first();
        expectMissing(c, k);
    }
}

// A getter that prefers one column and falls back to another: the preferred one when the table
// has it (when `nonEmpty`, only when its value is not empty), else the fallback; without both
// the default, or the error.
struct Preferring
{
    // Label used in the scoped traces.
    const char *getter;
    // The table whose rows are walked and whose column is tried first.
    Ds preferredDs;
    const char *preferred;
    // May differ from preferredDs. fCabStyleDeluxe prefers CabStyles.DeluxeStyle and falls back to
    // DeluxeStyle on the box construction table's current row, wherever that cursor stands.
    Ds fallbackDs;
    // May name a column with another meaning. fCabStyleAllowDuoTone falls back to
    // AllowVeltoStyles.
    const char *fallback;
    // The conversion applied to whichever raw cell is chosen.
    Kind kind;
    // When true, an empty preferred cell also falls back. fGetStyleNamePlant, for example, reads
    // StyleName on a row whose StyleNamePlant is blank. When false, an empty preferred cell is
    // returned as it is.
    bool nonEmpty;
    Get read;
    // The answer when neither column exists. nullopt means the getter must raise
    // db::FieldNotFound.
    std::optional<db::Value> missingBoth;
};

// Built once on the first call, like cases(), and shared by every stage and both versions.
const std::vector<Preferring> &preferring()
{
    // The argument of a lambda entry picks the column pair. For example, fGetFinishType("EU")
    // prefers EUFinishType over FinishType.
    static const std::vector<Preferring> all = {
        {"fGetCurrStyleSpecieAbbrev_Price", Ds::CabStyles, "SpecieAbbrev_Price", Ds::CabStyles,
         "SpecieAbbrev", Kind::Text, false, get(&TCatalog::fGetCurrStyleSpecieAbbrev_Price),
         kEmpty},
        {"fCabStyleAllowDuoTone", Ds::CabStyles, "AllowDuoTone", Ds::CabStyles, "AllowVeltoStyles",
         Kind::Bool, false, get(&TCatalog::fCabStyleAllowDuoTone), kRequired},
        {"fCabStyleDeluxe", Ds::CabStyles, "DeluxeStyle", Ds::TCabBoxConst, "DeluxeStyle",
         Kind::Bool, false, get(&TCatalog::fCabStyleDeluxe), kRequired},
        {"fGetStyleNamePlant", Ds::CabStyles, "StyleNamePlant", Ds::CabStyles, "StyleName",
         Kind::Text, true, get(&TCatalog::fGetStyleNamePlant), kRequired},
        {"fGetCabBoxConstLookupPriceCol", Ds::TCabBoxConst, "CBXPriceCol", Ds::TCabBoxConst,
         "CBXAbbrev", Kind::Text, true, get(&TCatalog::fGetCabBoxConstLookupPriceCol), kRequired},
        {"fGetCustomInsideEdgeDFMask U", Ds::TCustInsideEdgeChoice, "DFStyleMaskU",
         Ds::TCustInsideEdgeChoice, "DFStyleMask", Kind::Text, false,
         [](TCatalog &c) { return db::Value(c.fGetCustomInsideEdgeDFMask("U")); }, kRequired},
        {"fGetFinishType EU", Ds::Cabinets, "EUFinishType", Ds::Cabinets, "FinishType", Kind::Int,
         false, [](TCatalog &c) { return db::Value(c.fGetFinishType("EU")); }, kRequired},
        {"fGetDefaultHingeType EU", Ds::Cabinets, "EUHingeType", Ds::Cabinets, "HingeType",
         Kind::Int, false, [](TCatalog &c) { return db::Value(c.fGetDefaultHingeType("EU")); },
         kRequired},
        {"fGetCabinetPricingFormula EU", Ds::Cabinets, "EUPricingFormula", Ds::Cabinets,
         "PricingFormula", Kind::Text, true,
         [](TCatalog &c) { return db::Value(c.fGetCabinetPricingFormula("EUPricingFormula")); },
         kEmpty},
    };
    // The test indexes this vector in parallel with versionHasPreferred, so its order must stay
    // fixed between calls.
    return all;
}

// Three variants of the version: as published, without the preferred columns, without both.
TEST_P(GettersTest, PreferredColumnsFallBackInOrder)
{
    // Records, in the same order as preferring(), whether the published version has each preferred
    // column. Stage 1 then removes only columns that exist.
    std::vector<bool> versionHasPreferred;
    // Opened only to read the column lists; each stage opens its own variant afterwards.
    TCatalog &sample = open(version);
    for (const auto &k : preferring())
        versionHasPreferred.push_back(sample.dataset(k.preferredDs).fieldExists(k.preferred));
    // Stage 0 is the version as published. Stage 1 removes the preferred columns. Stage 2 also
    // removes the fallbacks. For fGetStyleNamePlant, stage 1 reads StyleName on every row, and
    // stage 2 expects FieldNotFound.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // A fresh builder per stage, so the removals are rebuilt from scratch rather than carried
        // over from the previous stage.
        fixtures::CatalogBuilder builder;
        for (size_t i = 0; i < preferring().size(); ++i) {
            const Preferring &k = preferring()[i];
            // The condition holds for stage 2 as well, so the preferred column is also gone when
            // the fallback is removed.
            if (stage >= 1 && versionHasPreferred[i])
                builder.withoutColumn(version, std::string(catalogDesc(k.preferredDs).name),
                                      k.preferred);
            // Only the last stage removes the fallbacks, leaving neither column for any entry.
            if (stage >= 2)
                builder.withoutColumn(version, std::string(catalogDesc(k.fallbackDs).name),
                                      k.fallback);
        }
        // Each stage opens its own variant of the version, and the rows below are read from it.
        TCatalog &c = open(version, builder);
        for (const auto &k : preferring()) {
            SCOPED_TRACE(k.getter);
            // Only the preferred table's rows are walked. For an entry whose fallback lives in
            // another table, the fallback is read wherever that table's cursor stands.
            db::Table &rows = ds(k.preferredDs);
            for (rows.first(); !rows.eof(); rows.next()) {
                // With both columns gone, the answer must be the same on every row: the default,
                // or the error.
                if (stage == 2) {
                    if (k.missingBoth)
                        EXPECT_EQ(k.read(c), *k.missingBoth);
                    else
                        EXPECT_THROW(k.read(c), db::FieldNotFound);
                    continue;
                }
                // Checked on the reopened table rather than taken from versionHasPreferred,
                // because stage 1 has removed it even where the sample had it.
                const bool hasPreferred = rows.fieldExists(k.preferred);
                const db::Value preferred =
                    hasPreferred ? rows.field(k.preferred).value() : db::Value();
                // Worked case: for a nonEmpty entry whose preferred cell is empty, usePreferred is
                // false and the fallback cell is expected. With nonEmpty false, the same empty
                // cell is expected as the answer.
                const bool usePreferred =
                    hasPreferred && (!k.nonEmpty || !preferred.asString().empty());
                // The fallback is read on the current row of its own table, matching what the
                // getter itself sees.
                const db::Value raw =
                    usePreferred ? preferred : ds(k.fallbackDs).field(k.fallback).value();
                // The chosen raw cell is converted by the entry's kind before comparison, just as
                // for the single-column cases.
                EXPECT_EQ(k.read(c), expected(k.kind, raw));
            }
        }
    }
}

// Runs every TEST_P of GettersTest once with "AB" and once with "AC", under the PriceVersions
// prefix.
INSTANTIATE_TEST_SUITE_P(PriceVersions, GettersTest, ::testing::Values("AB", "AC"));

} // namespace
