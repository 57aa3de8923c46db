#include "catalog/catalog_tables.h"

#include <cctype>
#include <set>
#include <stdexcept>

// Map of this file: column shorthands, the first-group tables, the second-group tables, the
// tables with fixed names, then the lookups.

namespace catalog {

namespace {

using Columns = std::vector<db::Column>;

db::Column chr(std::string n, int w)
{
    return db::charCol(std::move(n), w);
}
db::Column num(std::string n)
{
    return db::intCol(std::move(n));
}
db::Column small(std::string n)
{
    return db::shortIntCol(std::move(n));
}
db::Column dbl(std::string n)
{
    return db::doubleCol(std::move(n));
}
db::Column money(std::string n)
{
    return db::moneyCol(std::move(n));
}
db::Column flag(std::string n)
{
    return db::logicalCol(std::move(n));
}
db::Column mask(std::string n)
{
    return chr(std::move(n), 64);
}

Columns join(std::initializer_list<Columns> parts)
{
    Columns all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Columns custDoorColumns()
{
    static const char *const names[16] = {"CustDoor1",  "CustDoor2",  "CustDoor3",  "CustDoor4",
                                          "CustDoor5",  "CustDoor6",  "CustDoor7",  "CustDoor8",
                                          "CustDoor9",  "CustDoor10", "CustDoor11", "CustDoor12",
                                          "CustDoor13", "CustDoor14", "CustDoor15", "CustDoor16"};
    Columns c;
    for (const char *n : names)
        c.push_back(money(n));
    return c;
}

db::IndexDef primary(std::vector<std::string> cols)
{
    return {"PRIMARY", std::move(cols), true};
}
db::IndexDef byName(std::string n, std::vector<std::string> cols)
{
    return {std::move(n), std::move(cols), false};
}

// A choice table of the custom door parts and the door and drawer-front choices: number, name,
// abbreviation, enable columns, then the table's own columns.
TableDesc choiceTable(std::string_view component, std::string_view base, const std::string &no,
                      const std::string &name, const std::string &abbrev,
                      const std::string &abbrevIndex, Columns enable, Columns rest)
{
    TableDesc t;
    t.component = component;
    t.baseName = base;
    t.group = OpenGroup::Second;
    t.columns = join({{num(no), chr(name, 40), chr(abbrev, 10)}, enable, rest});
    t.indexes = {primary({no}), byName(abbrevIndex, {abbrev})};
    return t;
}

std::vector<TableDesc> firstGroup()
{
    std::vector<TableDesc> g;
    TableDesc t;

    t = {};
    t.component = "CabStyles";
    t.baseName = "CabStyles";
    t.columns = join({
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
    });
    t.indexes = {primary({"StyleNo"}), byName("STYLEABBREVINDEX", {"StyleAbbrev"}),
                 byName("StyleName", {"StyleName"})};
    g.push_back(t);

    t = {};
    t.component = "Cabinets";
    t.baseName = "Cabinets";
    t.columns = {chr("PartName", 25),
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
                 money("DRA-*")};
    t.indexes = {byName("PartNameIndex", {"PartName"}),
                 byName("PRIMARY", {"GroupNo", "ClassNo", "Sort1", "PartName"})};
    t.indexes[0].unique = true;
    g.push_back(t);

    t = {};
    t.component = "CabGroups";
    t.baseName = "CabGroups";
    t.columns = {num("GroupNo"), chr("GroupAbbrev", 10), chr("GroupName", 40), flag("WithMods")};
    t.indexes = {primary({"GroupNo"})};
    g.push_back(t);

    t = {};
    t.component = "CabClasses";
    t.baseName = "CabClasses";
    t.columns = {num("ClassNo"), chr("ClassName", 40)};
    t.indexes = {primary({"ClassNo"})};
    g.push_back(t);

    t = {};
    t.component = "RmParms";
    t.baseName = "RoomParms";
    t.columns = {small("ParmNo"),          small("PopulateParmNo"), chr("ParmCode", 5),
                 flag("ParmEnabled"),      chr("ParmName", 30),     flag("VeltoOption"),
                 flag("DefaultSelection"), flag("DuoTone"),         flag("DODFSpecie"),
                 flag("ExteriorFin"),      flag("Brenmoor"),        flag("CustomStyleParms"),
                 chr("ParmTableName", 40), small("VPSortOrder")};
    t.indexes = {primary({"ParmNo"}), byName("ParmCodeIndex", {"ParmCode"}),
                 byName("VPSORT", {"VPSortOrder", "ParmNo"})};
    g.push_back(t);

    t = {};
    t.component = "ParmChoices";
    t.baseName = "RmParmChoices";
    t.columns = {small("ParmNo"),           small("ChoiceNo"),
                 chr("ChoiceCode", 5),      chr("ChoiceName", 40),
                 chr("ChoiceAbbrev", 10),   chr("ChoiceLookup", 10),
                 num("FinLineType"),        num("PlantSort"),
                 flag("ChoiceEnabled"),     flag("ChoiceEnabledVM"),
                 flag("ChoiceEnabledFA"),   flag("ChoiceEnabledVT"),
                 flag("ChoiceEnabledVTFA"), flag("ChoiceEnabledClient"),
                 flag("AutoFinished"),      flag("NineWidthRule"),
                 mask("StyleMask"),         mask("SpecieMask"),
                 mask("CatalogMask"),       mask("BoxConstMask"),
                 mask("UpperDoorMask"),     mask("DrawerFrontMask"),
                 mask("CustUpDoorMask"),    mask("CustLoDoorMask"),
                 mask("CustShallowDFMask"), mask("CustDeepDFMask")};
    t.indexes = {primary({"ParmNo", "ChoiceNo"}), byName("CHOICEABBREVINDEX", {"ChoiceAbbrev"}),
                 byName("CHOICENAME", {"ChoiceName"})};
    g.push_back(t);

    t = {};
    t.component = "TParmOptions";
    t.baseName = "RmParmChoiceOptions";
    t.columns = {small("ParmNo"),       small("ChoiceNo"),    chr("ChoiceCode", 5),
                 chr("ChoiceName", 40), small("AssocParmNo"), chr("STY-*", 120),
                 chr("SPC-*", 120)};
    t.indexes = {primary({"ParmNo", "ChoiceNo"})};
    g.push_back(t);

    t = {};
    t.component = "CabMods";
    t.baseName = "CabMods";
    t.columns = {num("GroupNo"),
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
                 dbl("CubicFtCtn")};
    t.indexes = {primary({"GroupNo", "ModNo"}), byName("ModCodeIndex", {"ModCode"})};
    g.push_back(t);

    t = {};
    t.component = "TSpecRpt";
    t.baseName = "SpecialReports";
    t.columns = {chr("ItemCode", 10), chr("RptType", 10), chr("RptDesc", 40)};
    t.indexes = {primary({"ItemCode", "RptType"})};
    g.push_back(t);

    return g;
}

std::vector<TableDesc> secondGroup()
{
    std::vector<TableDesc> g;
    TableDesc t;

    t = {};
    t.component = "tCustDoorLimits";
    t.baseName = "CustomDoorLimits";
    t.group = OpenGroup::Second;
    t.columns = {num("PartType"),    num("MinWidth"),  num("MaxWidth"),
                 num("MinHeight"),   num("MaxHeight"), money("MinPrice"),
                 num("PriceFactor"), num("Increment"), chr("DimensionMask", 20)};
    g.push_back(t);

    t = {};
    t.component = "TParmTranslate";
    t.baseName = "RmParmTranslate";
    t.group = OpenGroup::Second;
    t.closedByCloseAll = false;
    t.columns = {chr("ParmType", 5), chr("STY", 10), chr("GoodVal", 10)};
    t.indexes = {primary({"ParmType", "STY"})};
    g.push_back(t);

    t = {};
    t.component = "TCabBoxConst";
    t.baseName = "CabBoxConstruction";
    t.group = OpenGroup::Second;
    t.columns = {num("CBXNo"),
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
                 chr("ShelfType", 20)};
    t.indexes = {primary({"CBXNo"}), byName("CBXABBREV", {"CBXAbbrev"})};
    g.push_back(t);

    t = {};
    t.component = "tCustMtlLegend";
    t.baseName = "CustomMetalLegend";
    t.group = OpenGroup::Second;
    t.closedByCloseAll = false;
    t.columns = {chr("InsertName", 30), num("PriceType")};
    t.indexes = {primary({"InsertName"})};
    g.push_back(t);

    t = {};
    t.component = "tCustMtlPricing";
    t.baseName = "CustomMetalPricing";
    t.group = OpenGroup::Second;
    t.closedByCloseAll = false;
    t.columns = join({{chr("CabStyle", 10), num("PriceType")}, custDoorColumns()});
    t.indexes = {primary({"CabStyle", "PriceType"})};
    g.push_back(t);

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

    t = {};
    t.component = "TStyleDetail";
    t.baseName = "CabStyleDetail";
    t.group = OpenGroup::Second;
    t.columns = {chr("ImageAbbrev", 10), db::blobCol("StyleImage"), chr("ImageComment", 60)};
    t.indexes = {primary({"ImageAbbrev"})};
    g.push_back(t);

    t = {};
    t.component = "TDoorDFPrice";
    t.baseName = "DoorDFPricing";
    t.group = OpenGroup::Second;
    t.closedByCloseAll = false;
    t.columns = {chr("RowName", 10), money("*")};
    t.indexes = {primary({"RowName"})};
    g.push_back(t);

    t = {};
    t.component = "TPanelPricing";
    t.baseName = "PanelPricing";
    t.group = OpenGroup::Second;
    t.closedByCloseAll = false;
    t.columns = {chr("PartName", 25), num("MaxWidth"), num("MaxHeight"), num("*")};
    g.push_back(t);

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
    const Columns dfEnable = {flag("DRFEnabled"), flag("DRFEnabledVM"), flag("DRFEnabledFA"),
                              flag("DRFEnabledVT"), flag("DRFEnabledVTFA")};
    const Columns dfPart = {mask("StyleMask"), mask("SpecieMask"), chr("VendorDesc", 40)};
    g.push_back(choiceTable("TCustShallowDFChoice", "CustomShallowDFChoices", "DRFNo", "DRFName",
                            "DRFAbbrev", "DRFABBREV", dfEnable, dfPart));
    g.push_back(choiceTable("TCustDeepDFChoice", "CustomDeepDFChoices", "DRFNo", "DRFName",
                            "DRFAbbrev", "DRFABBREV", dfEnable, dfPart));
    const Columns partMasks = {mask("DoorStyleMask"), mask("DFStyleMask")};
    g.push_back(choiceTable("TCustOutsideEdgeChoice", "CustomOutsideEdgeChoices", "COENo",
                            "COEName", "COEAbbrev", "COEABBREV",
                            {flag("COEEnabled"), flag("COEEnabledVM"), flag("COEEnabledFA"),
                             flag("COEEnabledVT"), flag("COEEnabledVTFA")},
                            partMasks));
    g.push_back(choiceTable("TCustInsideEdgeChoice", "CustomInsideEdgeChoices", "CIENo", "CIEName",
                            "CIEAbbrev", "CIEABBREV",
                            {flag("CIEEnabled"), flag("CIEEnabledVM"), flag("CIEEnabledFA"),
                             flag("CIEEnabledVT"), flag("CIEEnabledVTFA")},
                            join({partMasks, {mask("DFStyleMaskFA"), mask("DFStyleMaskU")}})));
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

    t = {};
    t.component = "TCustDoorOptions";
    t.baseName = "CustomDoorChoiceOptions";
    t.group = OpenGroup::Second;
    t.columns = {small("ParmNo"),       small("ChoiceNo"),    chr("ChoiceCode", 5),
                 chr("ChoiceName", 40), small("AssocParmNo"), chr("RelatedCode", 10),
                 mask("DO-*")};
    t.indexes = {primary({"ParmNo", "ChoiceNo"})};
    g.push_back(t);

    t = {};
    t.component = "TModInsideEdgeChoice";
    t.baseName = "ModInsideEdgeChoices";
    t.group = OpenGroup::Second;
    t.columns = {num("CIENo"), chr("CIEName", 40), mask("ModDoorStyleMask")};
    t.indexes = {primary({"CIENo"})};
    g.push_back(t);

    t = {};
    t.component = "TModMullionDoorChoice";
    t.baseName = "ModMullionDoorChoices";
    t.group = OpenGroup::Second;
    t.columns = {num("UPDNo"), chr("UPDName", 40), mask("DoorStyleMask")};
    t.indexes = {primary({"UPDNo"}), byName("SPCName", {"UPDName"})};
    g.push_back(t);

    return g;
}

std::vector<TableDesc> fixedNames()
{
    std::vector<TableDesc> g;
    TableDesc t;

    // The import conversion tables are read without the table password.
    t = {};
    t.component = "T2020Conv";
    t.baseName = "2020Conversion";
    t.fixedFileName = "2020Conversion.adt";
    t.encrypted = false;
    t.group = OpenGroup::OnDemand;
    t.closedByCloseAll = false;
    t.columns = {chr("2020UserCode", 25), chr("QDCPartName", 25), chr("HingeSide", 10),
                 chr("BlindSide", 10)};
    t.indexes = {primary({"2020UserCode"})};
    g.push_back(t);

    t = {};
    t.component = "TCabVisConv";
    t.baseName = "CabVisConversion";
    t.fixedFileName = "CabVisConversion.adt";
    t.encrypted = false;
    t.group = OpenGroup::OnDemand;
    t.closedByCloseAll = false;
    t.columns = {chr("SolidUserCode", 25), chr("QDCPartName", 25)};
    t.indexes = {primary({"SolidUserCode"})};
    g.push_back(t);

    const Columns selection = {chr("StyleName", 40), chr("StyleSpecie", 10), chr("ChoiceCode", 5),
                               chr("ChoiceName", 40), chr("MaskComment", 250)};
    t = {};
    t.component = "TSelByStyle";
    t.baseName = "SelectionsByCabStyles";
    t.fixedFileName = "SelectionsByCabStyles.ADT";
    t.group = OpenGroup::Maintenance;
    t.closedByCloseAll = false;
    t.columns = selection;
    g.push_back(t);

    t.component = "TGroupSelByStyle";
    t.baseName = "GroupSelectionsByCabStyles";
    t.fixedFileName = "GroupSelectionsByCabStyles.ADT";
    g.push_back(t);

    return g;
}

} // namespace

bool isFamily(const db::Column &c)
{
    return !c.name.empty() && c.name.back() == '*';
}

bool covers(const db::Column &c, std::string_view column)
{
    if (!isFamily(c))
        return column == c.name;
    const std::string_view prefix = std::string_view(c.name).substr(0, c.name.size() - 1);
    return column.size() > prefix.size() && column.substr(0, prefix.size()) == prefix;
}

std::string TableDesc::fileName(std::string_view version) const
{
    if (!versioned())
        return std::string(fixedFileName);
    return std::string(baseName) + std::string(version) + ".ADT";
}

const db::Column *TableDesc::column(std::string_view name) const
{
    for (const auto &c : columns)
        if (!isFamily(c) && c.name == name)
            return &c;
    for (const auto &c : columns)
        if (isFamily(c) && covers(c, name))
            return &c;
    return nullptr;
}

db::TableDef TableDesc::definition(std::string_view version,
                                   const std::vector<std::string> &present) const
{
    const auto fail = [&](const std::string &what, const std::string &name) {
        return std::invalid_argument(std::string(baseName) + ": column \"" + name + "\" " + what);
    };
    std::set<std::string> seen;
    for (const auto &name : present) {
        if (!column(name))
            throw fail("is not described", name);
        if (!seen.insert(name).second)
            throw fail("is given twice", name);
    }
    db::TableDef def;
    const std::string file = fileName(version);
    def.name = file.substr(0, file.size() - 4);
    for (const auto &c : columns)
        for (const auto &name : present)
            if (column(name) == &c)
                def.columns.push_back({name, c.type, c.width});
    for (const auto &index : indexes) {
        bool complete = true;
        for (const auto &key : index.columns)
            complete = complete && seen.count(key);
        if (complete)
            def.indexes.push_back(index);
        else if (index.name == "PRIMARY")
            throw fail("is missing, and the index PRIMARY needs it", index.columns.front());
    }
    return def;
}

db::TableDef TableDesc::fullDefinition(std::string_view version) const
{
    std::vector<std::string> names;
    for (const auto &c : columns)
        if (!isFamily(c))
            names.push_back(c.name);
    return definition(version, names);
}

const std::vector<TableDesc> &catalogTables()
{
    static const std::vector<TableDesc> all = [] {
        std::vector<TableDesc> t = firstGroup();
        for (auto &part : {secondGroup(), fixedNames()})
            t.insert(t.end(), part.begin(), part.end());
        return t;
    }();
    return all;
}

const TableDesc *findTable(std::string_view name)
{
    for (const auto &t : catalogTables())
        if (t.component == name || t.baseName == name)
            return &t;
    return nullptr;
}

std::optional<std::string> checkPriceVersion(std::string_view version)
{
    if (version.size() > 4)
        return std::nullopt;
    std::string out;
    for (char ch : version) {
        const auto u = static_cast<unsigned char>(ch);
        if (!std::isalnum(u) || u > 127)
            return std::nullopt;
        out += static_cast<char>(std::toupper(u));
    }
    return out;
}

} // namespace catalog
