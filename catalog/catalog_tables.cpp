/*
 * Describes every catalog database table as a db::TableDesc value (its columns, indexes,
 * versioning, open group, encryption, fixed file name and whether it is closed by close-all) and
 * offers lookups over those descriptions. Three builders, firstGroup, secondGroup and fixedNames,
 * each return a vector of descriptions. catalogTables joins them once into a function-local
 * static, in that order, and alternateTables holds a single extra room-parameter layout. findTable
 * searches both lists and returns a pointer into that static storage. checkPriceVersion is
 * separate: it checks a short price-version code and returns it in upper case.
 */
#include "catalog/catalog_tables.h"

#include <cctype>

// Map of this file: column shorthands, the first-group tables, the second-group tables, the
// tables with fixed names, the alternate tables, then the lookups.

namespace catalog {

namespace {

using Columns = std::vector<db::ColumnDesc>;
using db::OpenGroup;
using db::TableDesc;

// The column shorthands pair a name with a db::ColumnType; only chr carries a width, so the other
// types take whatever width ColumnDesc gives them when it is left out.
constexpr db::ColumnDesc chr(std::string_view n, int w)
{
    return {n, db::ColumnType::Char, w};
}
constexpr db::ColumnDesc num(std::string_view n)
{
    return {n, db::ColumnType::Integer};
}
constexpr db::ColumnDesc small(std::string_view n)
{
    return {n, db::ColumnType::ShortInt};
}
constexpr db::ColumnDesc dbl(std::string_view n)
{
    return {n, db::ColumnType::Double};
}
constexpr db::ColumnDesc money(std::string_view n)
{
    return {n, db::ColumnType::Money};
}
constexpr db::ColumnDesc flag(std::string_view n)
{
    return {n, db::ColumnType::Logical};
}
// Every mask column is a 64-wide character column, so all the StyleMask, SpecieMask, CatalogMask
// and similar columns below share one width; changing it here changes them in every table.
constexpr db::ColumnDesc mask(std::string_view n)
{
    return chr(n, 64);
}

// Builds a new vector of 16 money columns, CustDoor1 through CustDoor16, on each call. CabStyles
// and CustomMetalPricing both splice it in, so both keep the same run of columns in the same
// order.
Columns custDoorColumns()
{
    static constexpr std::string_view names[16] = {
        "CustDoor1",  "CustDoor2",  "CustDoor3",  "CustDoor4",  "CustDoor5",  "CustDoor6",
        "CustDoor7",  "CustDoor8",  "CustDoor9",  "CustDoor10", "CustDoor11", "CustDoor12",
        "CustDoor13", "CustDoor14", "CustDoor15", "CustDoor16"};
    Columns c;
    for (const auto n : names)
        c.push_back(money(n));
    return c;
}

// Builds the index named PRIMARY with its third IndexDesc field set to true. The fields string
// lists key columns joined by ';' in key order, as in "ParmNo;ChoiceNo".
constexpr db::IndexDesc primary(std::string_view fields)
{
    return {"PRIMARY", fields, true};
}

// A choice table of the custom door parts and the door and drawer-front choices: number, name,
// abbreviation, enable columns, then the table's own columns.
TableDesc choiceTable(std::string_view component, std::string_view base, std::string_view no,
                      std::string_view name, std::string_view abbrev, std::string_view abbrevIndex,
                      const Columns &enable, const Columns &rest)
{
    // The component comes first and the table name second, so in choiceTable("TUpperDoorChoice",
    // "UpperDoorChoices", "UPDNo", ...) the table is UpperDoorChoices. Its columns are UPDNo,
    // UPDName(40), UPDAbbrev(10), the enable flags, then the rest. It gets a primary index on
    // UPDNo and an index named UPDABBREV on UPDAbbrev. Every choice table is versioned and placed
    // in OpenGroup::Second.
    return {
        .name = base,
        .component = component,
        .columns = db::joinColumns({{num(no), chr(name, 40), chr(abbrev, 10)}, enable, rest}),
        .indexes = {primary(no), {abbrevIndex, abbrev}},
        .versioned = true,
        .group = OpenGroup::Second,
    };
}

// The room parameters; the duo-tone version of the table has the same layout.
TableDesc roomParmsTable(std::string_view name, std::string_view component)
{
    // No open group is set here, so both RoomParms and RoomParmsDuo keep the TableDesc default
    // group. The VPSORT index orders rows by VPSortOrder and then by ParmNo.
    return {
        .name = name,
        .component = component,
        .columns = {small("ParmNo"), small("PopulateParmNo"), chr("ParmCode", 5),
                    flag("ParmEnabled"), chr("ParmName", 30), flag("VeltoOption"),
                    flag("DefaultSelection"), flag("DuoTone"), flag("DODFSpecie"),
                    flag("ExteriorFin"), flag("Brenmoor"), flag("CustomStyleParms"),
                    chr("ParmTableName", 40), small("VPSortOrder")},
        .indexes = {primary("ParmNo"),
                    {"ParmCodeIndex", "ParmCode"},
                    {"VPSORT", "VPSortOrder;ParmNo"}},
        .versioned = true,
    };
}

// Builds the tables that set no .group and so open in the TableDesc default group. All of them are
// versioned. The order in which they are pushed here is the order they take at the front of
// catalogTables.
std::vector<TableDesc> firstGroup()
{
    std::vector<TableDesc> g;

    // The columns are assembled from three lists: the fixed style columns, the 16 CustDoor money
    // columns, then three finished-end columns. The finished-end columns therefore sit after
    // CustDoor16.
    g.push_back({
        .name = "CabStyles",
        .component = "CabStyles",
        .columns = db::joinColumns({
            {num("StyleNo"),
             chr("StyleName", 40),
             chr("StyleAbbrev", 10),
             chr("StyleSet", 10),
             chr("StyleNamePlant", 40),
             chr("SpecieColumn", 5),
             chr("SpecieAbbrev", 10),
             chr("SpecieAbbrev_Price", 10),
             chr("PriceType", 10),
             chr("AccPriceType", 10),
             chr("BompConst", 5),
             chr("DoorGrain", 1),
             chr("DFType", 5),
             chr("DoorType", 5),
             flag("DeluxeStyle"),
             flag("InsetStyle"),
             flag("PanelShrink"),
             flag("CustDoorsDFs"),
             flag("Discontinued"),
             flag("EuroStyle"),
             flag("Quillonex"),
             flag("AllowVeltoStyles"),
             flag("AllowDuoTone"),
             flag("MulDoors"),
             flag("Cut4GlsDoors"),
             flag("AllowMINT"),
             flag("AllowHandicap"),
             flag("5PCWidthRule"),
             chr("FrameWood", 5),
             flag("AutoFinished"),
             flag("AutoUNFinished"),
             chr("ImageAbbrev", 10),
             mask("CatalogMask"),
             flag("StyleEnabled"),
             flag("StyleEnabledVM"),
             flag("StyleEnabledFA"),
             flag("StyleEnabledVT"),
             flag("StyleEnabledVTFA"),
             flag("StyleEnabledClient"),
             flag("AllowCustCab"),
             flag("AllowCustCabVM"),
             flag("AllowCustCabFA"),
             flag("AllowCustCabVT"),
             flag("AllowCustCabVTFA"),
             money("CustDoorMin"),
             money("CustDoorExtra")},
            custDoorColumns(),
            {money("FinEndUpChg"), money("FinEndUpChg-PLY"), num("FinEndFactor")},
        }),
        .indexes = {primary("StyleNo"),
                    {"STYLEABBREVINDEX", "StyleAbbrev"},
                    {"StyleName", "StyleName"}},
        .versioned = true,
    });

    // Cabinets is the one table here whose PRIMARY index is written out instead of built with
    // primary(). That index leaves the third field unset and spans four columns, while
    // PartNameIndex is the index that carries the true flag.
    g.push_back({
        .name = "Cabinets",
        .component = "Cabinets",
        .columns = {chr("PartName", 25),
                    chr("Desc", 60),
                    chr("PlantDesc", 60),
                    num("PartType"),
                    num("GroupNo"),
                    num("ClassNo"),
                    num("Sort1"),
                    num("ActiveLevel"),
                    dbl("Width"),
                    dbl("Height"),
                    dbl("Depth"),
                    num("No4inDrawers"),
                    num("No7inDrawers"),
                    num("NoRollOutDrawers"),
                    num("NoShelves"),
                    num("NoHinges"),
                    num("NoPulls"),
                    num("NoDoors"),
                    num("NoUpperDoors"),
                    num("NoLowerDoors"),
                    num("NoUpperTallDoors"),
                    num("NoLowerTallDoors"),
                    num("NoShallowDFs"),
                    num("NoDeepDFs"),
                    num("NoDFs"),
                    num("NoOF"),
                    num("NoStiles"),
                    flag("DblDrawer"),
                    flag("CtrMull"),
                    flag("BlindCorner"),
                    flag("Peninsula"),
                    num("BlindType"),
                    num("EUBlindType"),
                    num("FinishType"),
                    num("EUFinishType"),
                    num("HingeType"),
                    num("EUHingeType"),
                    flag("AutoCustom"),
                    flag("AutoCustomGreen"),
                    flag("EUAutoCustom"),
                    flag("EUAutoCustomGreen"),
                    dbl("ShipUnits"),
                    dbl("CubicFt"),
                    dbl("CubicFtCtn"),
                    dbl("ProdCnt"),
                    flag("SpecOrd"),
                    dbl("ItemUpCharge"),
                    chr("PricingFormula", 10),
                    chr("EUPricingFormula", 10),
                    flag("MulDoors"),
                    flag("Cut4GlsDoors"),
                    flag("MINTCab"),
                    flag("Handicap"),
                    flag("5PCWidthRule"),
                    flag("5PCHeightRule"),
                    flag("AllowInset"),
                    flag("AllowUpMiter"),
                    flag("AllowLoMiter"),
                    flag("AllowUpSlab"),
                    flag("AllowLoSlab"),
                    chr("DoorGrain", 1),
                    chr("BompConst", 5),
                    flag("VPAvail"),
                    flag("Mirrovane"),
                    flag("FAVPAvail"),
                    flag("CSAvail"),
                    flag("VTAvail"),
                    flag("VTFAAvail"),
                    mask("StyleMask"),
                    mask("BoxConstMask"),
                    mask("CatalogMask"),
                    mask("SpecieMask"),
                    num("ModsMask1"),
                    num("ModsMask2"),
                    chr("DLX", 10),
                    flag("DoorStack"),
                    flag("NameToDoorDesc"),
                    flag("ShowOnDoorList"),
                    chr("PrintTicket", 10),
                    chr("TicketSize", 10),
                    chr("PrintLoc", 10),
                    flag("FinEndsRptExclude"),
                    flag("FaceScan"),
                    flag("BackScan"),
                    chr("BackCode", 10),
                    chr("EndCode", 10),
                    chr("CabType", 10),
                    chr("EUCabType", 10),
                    chr("HingeCode", 10),
                    chr("EUHingeCode", 10),
                    chr("Param*", 10),
                    chr("EUParam*", 10),
                    flag("DDLoose"),
                    num("NoBarLabels"),
                    flag("PreBuildBomp"),
                    chr("OECat1", 10),
                    chr("OECat2", 10),
                    chr("FinishStr", 20),
                    money("PriceCol-ALL"),
                    money("PriceCol-*"),
                    money("CBX-*"),
                    money("SPC-*"),
                    money("DRA-*")},
        .indexes = {{"PartNameIndex", "PartName", true},
                    {"PRIMARY", "GroupNo;ClassNo;Sort1;PartName"}},
        .versioned = true,
    });

    g.push_back({
        .name = "CabGroups",
        .component = "CabGroups",
        .columns = {num("GroupNo"), chr("GroupAbbrev", 10), chr("GroupName", 40), flag("WithMods")},
        .indexes = {primary("GroupNo")},
        .versioned = true,
    });

    g.push_back({
        .name = "CabClasses",
        .component = "CabClasses",
        .columns = {num("ClassNo"), chr("ClassName", 40)},
        .indexes = {primary("ClassNo")},
        .versioned = true,
    });

    // The component RmParms differs from the table name RoomParms, so findTable finds this table
    // under either string.
    g.push_back(roomParmsTable("RoomParms", "RmParms"));

    // The primary key joins ParmNo and ChoiceNo, so a ChoiceNo only has to be unique within one
    // ParmNo.
    g.push_back({
        .name = "RmParmChoices",
        .component = "ParmChoices",
        .columns = {small("ParmNo"),
                    small("ChoiceNo"),
                    chr("ChoiceCode", 5),
                    chr("ChoiceName", 40),
                    chr("ChoiceAbbrev", 10),
                    chr("ChoiceLookup", 10),
                    num("FinLineType"),
                    num("PlantSort"),
                    flag("ChoiceEnabled"),
                    flag("ChoiceEnabledVM"),
                    flag("ChoiceEnabledFA"),
                    flag("ChoiceEnabledVT"),
                    flag("ChoiceEnabledVTFA"),
                    flag("ChoiceEnabledClient"),
                    flag("AutoFinished"),
                    flag("NineWidthRule"),
                    mask("StyleMask"),
                    mask("SpecieMask"),
                    mask("CatalogMask"),
                    mask("BoxConstMask"),
                    mask("UpperDoorMask"),
                    mask("DrawerFrontMask"),
                    mask("CustUpDoorMask"),
                    mask("CustLoDoorMask"),
                    mask("CustShallowDFMask"),
                    mask("CustDeepDFMask"),
                    dbl("Val1"),
                    dbl("Val2"),
                    dbl("Val3")},
        .indexes = {primary("ParmNo;ChoiceNo"),
                    {"CHOICEABBREVINDEX", "ChoiceAbbrev"},
                    {"CHOICENAME", "ChoiceName"}},
        .versioned = true,
    });

    // Keyed on the same ParmNo;ChoiceNo pair as RmParmChoices. The two character columns are 120
    // wide, while most character columns in this file are no wider than 60.
    g.push_back({
        .name = "RmParmChoiceOptions",
        .component = "TParmOptions",
        .columns = {small("ParmNo"), small("ChoiceNo"), chr("ChoiceCode", 5), chr("ChoiceName", 40),
                    small("AssocParmNo"), chr("STY-*", 120), chr("SPC-*", 120)},
        .indexes = {primary("ParmNo;ChoiceNo")},
        .versioned = true,
    });

    // Keyed on GroupNo;ModNo. ModCodeIndex gives a second way in through ModCode.
    g.push_back({
        .name = "CabMods",
        .component = "CabMods",
        .columns = {num("GroupNo"),
                    num("ModNo"),
                    chr("ModCode", 10),
                    chr("ModName", 40),
                    chr("PlantCode", 10),
                    flag("ModEnabled"),
                    flag("ModEnabledVM"),
                    flag("ModEnabledFA"),
                    flag("ModEnabledVT"),
                    flag("ModEnabledVTFA"),
                    num("PriceType"),
                    money("PriceVal1"),
                    money("PriceVal2"),
                    money("PriceVal3"),
                    money("PriceVal4"),
                    money("PriceVal5"),
                    money("PriceVal6"),
                    money("PriceVal7"),
                    money("PriceVal8"),
                    money("PriceVal9"),
                    dbl("DimensCutoff"),
                    dbl("DimensMaxMin"),
                    dbl("DimensStep"),
                    flag("PeninsulaCharge"),
                    num("ModType"),
                    chr("DoorType", 5),
                    num("MaxQty"),
                    num("PromptType"),
                    num("DependModNo"),
                    mask("StyleMask"),
                    mask("BoxConstMask"),
                    mask("UpperDoorMask"),
                    mask("DrawerFrontMask"),
                    mask("SpecieMask"),
                    mask("CustUpDoorMask"),
                    mask("CustLoDoorMask"),
                    mask("CustShallowDFMask"),
                    mask("CustDeepDFMask"),
                    mask("CatalogMask"),
                    chr("SpecialReports", 40),
                    flag("CustomBomp"),
                    flag("NotifyCustomDept"),
                    flag("NotifyFrameDept"),
                    flag("BuildCabInSpecBld"),
                    flag("FinEndsRptExclude"),
                    flag("BackScanExclude"),
                    dbl("ProdCnt"),
                    dbl("ShipUnits"),
                    dbl("CubicFt"),
                    dbl("CubicFtCtn"),
                    num("ConflictModNo1"),
                    num("ConflictModNo2"),
                    num("ConflictModNo3"),
                    chr("ConflictModCode1", 10),
                    chr("ConflictModCode2", 10),
                    chr("ConflictModCode3", 10),
                    chr("ConflictModCode4", 10),
                    chr("ConflictModCode5", 10),
                    chr("ConflictModCode6", 10),
                    chr("ConflictModCode7", 10),
                    chr("ConflictModCode8", 10),
                    chr("ConflictModCode9", 10),
                    chr("ConflictModCode10", 10),
                    chr("ConflictModCode11", 10),
                    chr("ConflictModCode12", 10),
                    chr("ConflictModCode13", 10),
                    chr("ConflictModCode14", 10),
                    chr("ConflictModCode15", 10)},
        .indexes = {primary("GroupNo;ModNo"), {"ModCodeIndex", "ModCode"}},
        .versioned = true,
    });

    // The primary key spans ItemCode and RptType, so one item can hold one row per report type.
    g.push_back({
        .name = "SpecialReports",
        .component = "TSpecRpt",
        .columns = {chr("ItemCode", 10), chr("RptType", 10), chr("RptDesc", 40)},
        .indexes = {primary("ItemCode;RptType")},
        .versioned = true,
    });

    return g;
}

// Builds the tables opened in OpenGroup::Second. Designated initializers must follow the member
// declaration order of TableDesc, so .closedByCloseAll always comes after .group, and reordering
// the fields will not compile.
std::vector<TableDesc> secondGroup()
{
    std::vector<TableDesc> g;

    // CustomDoorLimits has no indexes. So do PanelPricing below and the two selection tables in
    // fixedNames.
    g.push_back({
        .name = "CustomDoorLimits",
        .component = "tCustDoorLimits",
        .columns = {num("PartType"), num("MinWidth"), num("MaxWidth"), num("MinHeight"),
                    num("MaxHeight"), money("MinPrice"), num("PriceFactor"), num("Increment"),
                    chr("DimensionMask", 20)},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    // This is the first of the tables in this group that set closedByCloseAll to false. The others
    // are CustomMetalLegend, CustomMetalPricing, DoorDFPricing and PanelPricing.
    g.push_back({
        .name = "RmParmTranslate",
        .component = "TParmTranslate",
        .columns = {chr("ParmType", 5), chr("STY", 10), chr("GoodVal", 10)},
        .indexes = {primary("ParmType;STY")},
        .versioned = true,
        .group = OpenGroup::Second,
        .closedByCloseAll = false,
    });

    // Shares several column names with CabStyles, such as FinEndUpChg, FinEndFactor, DeluxeStyle
    // and EuroStyle, but has no CustDoor columns.
    g.push_back({
        .name = "CabBoxConstruction",
        .component = "TCabBoxConst",
        .columns = {num("CBXNo"),
                    chr("CBXName", 40),
                    chr("CBXAbbrev", 10),
                    chr("CBXSet", 10),
                    flag("CBXEnabled"),
                    flag("CBXEnabledVM"),
                    flag("CBXEnabledFA"),
                    flag("CBXEnabledVT"),
                    flag("CBXEnabledVTFA"),
                    flag("CBXEnabledClient"),
                    chr("EndType", 20),
                    mask("StyleMask"),
                    mask("CatalogMask"),
                    mask("SpecieMask"),
                    flag("EuroStyle"),
                    flag("VMStyle"),
                    dbl("CBXUpChg"),
                    dbl("CorrandUpChg"),
                    chr("CBXPriceCol", 10),
                    flag("DeluxeStyle"),
                    flag("AutoFinished"),
                    flag("AutoUNFinished"),
                    money("FinEndUpChg"),
                    num("FinEndFactor"),
                    chr("HangingRailType", 20),
                    chr("ShelfType", 20)},
        .indexes = {primary("CBXNo"), {"CBXABBREV", "CBXAbbrev"}},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    g.push_back({
        .name = "CustomMetalLegend",
        .component = "tCustMtlLegend",
        .columns = {chr("InsertName", 30), num("PriceType")},
        .indexes = {primary("InsertName")},
        .versioned = true,
        .group = OpenGroup::Second,
        .closedByCloseAll = false,
    });

    // The key columns CabStyle and PriceType come before the same 16 CustDoor money columns that
    // CabStyles carries.
    g.push_back({
        .name = "CustomMetalPricing",
        .component = "tCustMtlPricing",
        .columns = db::joinColumns({{chr("CabStyle", 10), num("PriceType")}, custDoorColumns()}),
        .indexes = {primary("CabStyle;PriceType")},
        .versioned = true,
        .group = OpenGroup::Second,
        .closedByCloseAll = false,
    });

    // The upper door and drawer front choice tables differ only in their prefixes. Each ends with
    // a single StyleMask column after its enable flags.
    g.push_back(choiceTable("TUpperDoorChoice", "UpperDoorChoices", "UPDNo", "UPDName", "UPDAbbrev",
                            "UPDABBREV",
                            {flag("UPDEnabled"), flag("UPDEnabledVM"), flag("UPDEnabledFA"),
                             flag("UPDEnabledVT"), flag("UPDEnabledVTFA")},
                            {mask("StyleMask")}));
    g.push_back(choiceTable("TDrawerFrontChoice", "DrawerFrontChoices", "DRFNo", "DRFName",
                            "DRFAbbrev", "DRFABBREV",
                            {flag("DRFEnabled"), flag("DRFEnabledVM"), flag("DRFEnabledFA"),
                             flag("DRFEnabledVT"), flag("DRFEnabledVTFA")},
                            {mask("StyleMask")}));
    // The specie and catalog choice tables have six enable flags, including a Client flag, where
    // the door and drawer front tables have five.
    g.push_back(choiceTable(
        "TSpecieChoice", "SpecieChoices", "SPCNo", "SPCName", "SPCAbbrev", "SPCABBREV",
        {flag("SPCEnabled"), flag("SPCEnabledVM"), flag("SPCEnabledFA"), flag("SPCEnabledVT"),
         flag("SPCEnabledVTFA"), flag("SPCEnabledClient")},
        {chr("SpecieColumn", 5), chr("FrameWood", 5), mask("StyleMask"), mask("CatalogMask"),
         mask("UpperDoorMask"), mask("DrawerFrontMask"), dbl("CorrandUpChg")}));
    g.push_back(choiceTable(
        "TCatalogChoice", "CatalogChoices", "CATNo", "CATName", "CATAbbrev", "CATABBREV",
        {flag("CATEnabled"), flag("CATEnabledVM"), flag("CATEnabledFA"), flag("CATEnabledVT"),
         flag("CATEnabledVTFA"), flag("CATEnabledClient")},
        {flag("ExpandedParms"), flag("ExtOptionParms"), flag("BrenmoorParms"),
         flag("CustomStyleParms"), flag("ShowAutoCustom"), dbl("SurchargeRate"),
         chr("SurchargeDesc", 40), chr("SurchargeItem", 25)}));

    // No shorthand exists for Blob, so the image column is built as a ColumnDesc directly and
    // keeps the default width.
    g.push_back({
        .name = "CabStyleDetail",
        .component = "TStyleDetail",
        .columns = {chr("ImageAbbrev", 10), db::ColumnDesc{"StyleImage", db::ColumnType::Blob},
                    chr("ImageComment", 60)},
        .indexes = {primary("ImageAbbrev")},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    // Columns named with '*' are kept as written, as in the PriceCol-*, Param* and DO-* columns
    // elsewhere.
    g.push_back({
        .name = "DoorDFPricing",
        .component = "TDoorDFPrice",
        .columns = {chr("RowName", 10), money("*")},
        .indexes = {primary("RowName")},
        .versioned = true,
        .group = OpenGroup::Second,
        .closedByCloseAll = false,
    });

    g.push_back({
        .name = "PanelPricing",
        .component = "TPanelPricing",
        .columns = {chr("PartName", 25), num("MaxWidth"), num("MaxHeight"), num("*")},
        .versioned = true,
        .group = OpenGroup::Second,
        .closedByCloseAll = false,
    });

    // doorPart gives the custom upper and lower door tables the same trailing columns. Editing it
    // changes both tables.
    const Columns doorPart = {flag("MiteredStyle"), flag("SlabStyle"), mask("StyleMask"),
                              mask("SpecieMask"), chr("VendorDesc", 40)};
    g.push_back(choiceTable("TCustUpDoorChoice", "CustomUpperDoorChoices", "UPDNo", "UPDName",
                            "UPDAbbrev", "UPDABBREV",
                            {flag("UPDEnabled"), flag("UPDEnabledVM"), flag("UPDEnabledFA"),
                             flag("UPDEnabledVT"), flag("UPDEnabledVTFA")},
                            doorPart));
    g.push_back(choiceTable("TCustLoDoorChoice", "CustomLowerDoorChoices", "LODNo", "LODName",
                            "LODAbbrev", "LODABBREV",
                            {flag("LODEnabled"), flag("LODEnabledVM"), flag("LODEnabledFA"),
                             flag("LODEnabledVT"), flag("LODEnabledVTFA")},
                            doorPart));
    // The shallow and deep drawer-front tables share both lists. They end up with identical
    // columns, and both use the same DRFNo key and DRFABBREV index name as DrawerFrontChoices.
    const Columns dfEnable = {flag("DRFEnabled"), flag("DRFEnabledVM"), flag("DRFEnabledFA"),
                              flag("DRFEnabledVT"), flag("DRFEnabledVTFA")};
    const Columns dfPart = {mask("StyleMask"), mask("SpecieMask"), chr("VendorDesc", 40)};
    g.push_back(choiceTable("TCustShallowDFChoice", "CustomShallowDFChoices", "DRFNo", "DRFName",
                            "DRFAbbrev", "DRFABBREV", dfEnable, dfPart));
    g.push_back(choiceTable("TCustDeepDFChoice", "CustomDeepDFChoices", "DRFNo", "DRFName",
                            "DRFAbbrev", "DRFABBREV", dfEnable, dfPart));
    // The outside edge, stile width and panel tables end with just these two masks. The inside
    // edge table adds DFStyleMaskFA and DFStyleMaskU after them.
    const Columns partMasks = {mask("DoorStyleMask"), mask("DFStyleMask")};
    g.push_back(choiceTable("TCustOutsideEdgeChoice", "CustomOutsideEdgeChoices", "COENo",
                            "COEName", "COEAbbrev", "COEABBREV",
                            {flag("COEEnabled"), flag("COEEnabledVM"), flag("COEEnabledFA"),
                             flag("COEEnabledVT"), flag("COEEnabledVTFA")},
                            partMasks));
    g.push_back(
        choiceTable("TCustInsideEdgeChoice", "CustomInsideEdgeChoices", "CIENo", "CIEName",
                    "CIEAbbrev", "CIEABBREV",
                    {flag("CIEEnabled"), flag("CIEEnabledVM"), flag("CIEEnabledFA"),
                     flag("CIEEnabledVT"), flag("CIEEnabledVTFA")},
                    db::joinColumns({partMasks, {mask("DFStyleMaskFA"), mask("DFStyleMaskU")}})));
    g.push_back(choiceTable("TCustStileWidthChoice", "CustomStileWidthChoices", "CSWNo", "CSWName",
                            "CSWAbbrev", "CSWABBREV",
                            {flag("CSWEnabled"), flag("CSWEnabledVM"), flag("CSWEnabledFA"),
                             flag("CSWEnabledVT"), flag("CSWEnabledVTFA")},
                            partMasks));
    g.push_back(choiceTable("TCustPanelChoice", "CustomPanelChoices", "CPNNo", "CPNName",
                            "CPNAbbrev", "CPNABBREV",
                            {flag("CPNEnabled"), flag("CPNEnabledVM"), flag("CPNEnabledFA"),
                             flag("CPNEnabledVT"), flag("CPNEnabledVTFA")},
                            partMasks));

    // Uses the same ParmNo;ChoiceNo key layout as RmParmChoiceOptions, but ends with RelatedCode
    // and a single mask column.
    g.push_back({
        .name = "CustomDoorChoiceOptions",
        .component = "TCustDoorOptions",
        .columns = {small("ParmNo"), small("ChoiceNo"), chr("ChoiceCode", 5), chr("ChoiceName", 40),
                    small("AssocParmNo"), chr("RelatedCode", 10), mask("DO-*")},
        .indexes = {primary("ParmNo;ChoiceNo")},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    g.push_back({
        .name = "ModInsideEdgeChoices",
        .component = "TModInsideEdgeChoice",
        .columns = {num("CIENo"), chr("CIEName", 40), mask("ModDoorStyleMask")},
        .indexes = {primary("CIENo")},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    // The secondary index here is named SPCName but indexes the UPDName column.
    g.push_back({
        .name = "ModMullionDoorChoices",
        .component = "TModMullionDoorChoice",
        .columns = {num("UPDNo"), chr("UPDName", 40), mask("DoorStyleMask")},
        .indexes = {primary("UPDNo"), {"SPCName", "UPDName"}},
        .versioned = true,
        .group = OpenGroup::Second,
    });

    return g;
}

// Builds the tables that name a fixed file. The two conversion tables set encrypted to false and
// open OnDemand. The two selection tables open in the Maintenance group and leave encrypted and
// versioned unset.
std::vector<TableDesc> fixedNames()
{
    std::vector<TableDesc> g;

    // The import conversion tables are read without the table password.
    g.push_back({
        .name = "2020Conversion",
        .component = "T2020Conv",
        .columns = {chr("2020UserCode", 25), chr("QDCPartName", 25), chr("HingeSide", 10),
                    chr("BlindSide", 10)},
        .indexes = {primary("2020UserCode")},
        .encrypted = false,
        .fixedFileName = "2020Conversion.adt",
        .group = OpenGroup::OnDemand,
        .closedByCloseAll = false,
    });

    g.push_back({
        .name = "CabVisConversion",
        .component = "TCabVisConv",
        .columns = {chr("SolidUserCode", 25), chr("QDCPartName", 25)},
        .indexes = {primary("SolidUserCode")},
        .encrypted = false,
        .fixedFileName = "CabVisConversion.adt",
        .group = OpenGroup::OnDemand,
        .closedByCloseAll = false,
    });

    // Both selection tables use this same column list and differ only in name, component and file
    // name.
    const Columns selection = {chr("StyleName", 40), chr("StyleSpecie", 10), chr("ChoiceCode", 5),
                               chr("ChoiceName", 40), chr("MaskComment", 250)};
    g.push_back({
        .name = "SelectionsByCabStyles",
        .component = "TSelByStyle",
        .columns = selection,
        .fixedFileName = "SelectionsByCabStyles.ADT",
        .group = OpenGroup::Maintenance,
        .closedByCloseAll = false,
    });

    g.push_back({
        .name = "GroupSelectionsByCabStyles",
        .component = "TGroupSelByStyle",
        .columns = selection,
        .fixedFileName = "GroupSelectionsByCabStyles.ADT",
        .group = OpenGroup::Maintenance,
        .closedByCloseAll = false,
    });

    return g;
}

} // namespace

// The lambda runs once, on the first call, and the result lives until the program ends. Pointers
// that findTable returns into this vector therefore stay valid. The order is the first group, then
// the second, then the fixed-name tables.
const std::vector<TableDesc> &catalogTables()
{
    static const std::vector<TableDesc> all = [] {
        std::vector<TableDesc> t = firstGroup();
        // The braced list builds the two vectors before the loop starts, and each one is appended
        // to the end of t in turn.
        for (auto &part : {secondGroup(), fixedNames()})
            t.insert(t.end(), part.begin(), part.end());
        return t;
    }();
    return all;
}

// RoomParmsDuo has the same layout as RoomParms but an empty component. findTable can therefore
// reach it only through the name RoomParmsDuo.
const std::vector<TableDesc> &alternateTables()
{
    static const std::vector<TableDesc> all = {roomParmsTable("RoomParmsDuo", "")};
    return all;
}

// Matches a table if its component equals the argument, or if its name does. The empty check means
// a table with no component is matched by name only. catalogTables is searched before
// alternateTables and the first hit is returned, so findTable("RmParms") and
// findTable("RoomParms") both give the same RoomParms entry.
const TableDesc *findTable(std::string_view name)
{
    for (const auto *tables : {&catalogTables(), &alternateTables()})
        for (const auto &t : *tables)
            if ((!t.component.empty() && t.component == name) || t.name == name)
                return &t;
    // Returns nullptr when no table in either list matches.
    return nullptr;
}

// Accepts zero to four ASCII letters or digits and returns them in upper case, so "p2a" becomes
// "P2A". "p2.a" fails on the '.', and "abcde" fails on its length. An empty input passes and
// yields an empty string.
std::optional<std::string> checkPriceVersion(std::string_view version)
{
    // The length is checked in bytes before any character is looked at, so a five-byte input is
    // rejected even if every byte is alphanumeric.
    if (version.size() > 4)
        return std::nullopt;
    std::string out;
    for (char ch : version) {
        // Converting to unsigned char first keeps negative char values out of isalnum and toupper,
        // which only accept unsigned char values or EOF.
        const auto u = static_cast<unsigned char>(ch);
        // The u > 127 test rejects bytes that the current locale might class as alphanumeric, so
        // only ASCII letters and digits get through.
        if (!std::isalnum(u) || u > 127)
            return std::nullopt;
        out += static_cast<char>(std::toupper(u));
    }
    // The result has the same length as the input, because each accepted character maps to exactly
    // one character.
    return out;
}

} // namespace catalog
