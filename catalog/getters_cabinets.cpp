/*
 * Reads the current row of Cabinets and of CabMods through the TCatalog column readers. Most
 * getters return one column as read. Forms with a default answer only for a table lacking the
 * column. Several build the column name from a type or value prefix and fall back to the
 * unprefixed column when the prefixed one is absent. A few derive values: drawer sums, mod mask
 * words and bits, millimetre rounding, species letter mapping and description prefixes.
 */
#include "catalog/catalog.h"

#include "platform/ui/prompts.h"

#include <cmath>

// Getters of the current cabinet (Cabinets) and the current modification (CabMods).

namespace {

// Short names for the two datasets every getter here reads; each reads whatever row is current in
// that dataset.
constexpr CatalogDs Cab = CatalogDs::Cabinets;
constexpr CatalogDs Mod = CatalogDs::CabMods;

} // namespace

// --- counts --------------------------------------------------------------------------------

int TCatalog::No4inchDrawers()
{
    return integer(Cab, "No4inDrawers");
}
int TCatalog::No7inchDrawers()
{
    return integer(Cab, "No7inDrawers");
}
int TCatalog::NoDrawers()
{
    // Sum of No4inDrawers and No7inDrawers, both required columns; e.g. 2 and 1 give 3.
    return No4inchDrawers() + No7inchDrawers();
}
int TCatalog::fNoRollOutDrawers()
{
    return integer(Cab, "NoRollOutDrawers", 0);
}
int TCatalog::NoShelves()
{
    return integer(Cab, "NoShelves");
}
int TCatalog::NoHinges()
{
    return integer(Cab, "NoHinges");
}
int TCatalog::NoPulls()
{
    return integer(Cab, "NoPulls");
}
int TCatalog::fGetNoDoors()
{
    return integer(Cab, "NoDoors");
}
int TCatalog::fGetNoUpperDoors()
{
    return integer(Cab, "NoUpperDoors", 0);
}
int TCatalog::fGetNoLowerDoors()
{
    return integer(Cab, "NoLowerDoors", 0);
}
int TCatalog::fGetNoUpTallDoors()
{
    return integer(Cab, "NoUpperTallDoors", 0);
}
int TCatalog::fGetNoLoTallDoors()
{
    return integer(Cab, "NoLowerTallDoors", 0);
}
int TCatalog::fGetNoShallowDF()
{
    return integer(Cab, "NoShallowDFs", 0);
}
int TCatalog::fGetNoDeepDF()
{
    return integer(Cab, "NoDeepDFs", 0);
}
int TCatalog::fGetNoDrawerFronts()
{
    return integer(Cab, "NoDFs", 0);
}
int TCatalog::fGetNoOverlayFillers()
{
    return integer(Cab, "NoOF", 0);
}
int TCatalog::CabStiles()
{
    return integer(Cab, "NoStiles");
}
int TCatalog::fGetCabGroupNo()
{
    return integer(Cab, "GroupNo");
}
int TCatalog::CabClassNo()
{
    return integer(Cab, "ClassNo");
}

// --- flags, numbers and texts --------------------------------------------------------------

bool TCatalog::DoubleDrawers()
{
    return flag(Cab, "DblDrawer");
}
bool TCatalog::CenterMull()
{
    return flag(Cab, "CtrMull");
}
bool TCatalog::BlindCornerCab()
{
    return flag(Cab, "BlindCorner");
}
bool TCatalog::Peninsula()
{
    return flag(Cab, "Peninsula");
}
int TCatalog::BlindType(const std::string &InValue)
{
    // Zero for a row without the BlindCorner flag; otherwise InValue plus "BlindType" is read,
    // e.g. "VPBlindType", or "BlindType" when the table lacks that column.
    return BlindCornerCab() ? integer(Cab, preferredName(Cab, InValue + "BlindType", "BlindType"))
                            : 0;
}
int TCatalog::fGetFinishType(const std::string &InValue)
{
    // Same prefixed-then-bare column choice as BlindType, without the blind-corner condition.
    return integer(Cab, preferredName(Cab, InValue + "FinishType", "FinishType"));
}
int TCatalog::fGetDefaultHingeType(const std::string &InType)
{
    return integer(Cab, preferredName(Cab, InType + "HingeType", "HingeType"));
}
bool TCatalog::fGetCabinetAutoCustom(const std::string &InType)
{
    // No fallback column here: a table without InType plus "AutoCustom" reads false.
    return flag(Cab, InType + "AutoCustom", false);
}
bool TCatalog::fGetCabinetAutoCustomGreen(const std::string &InType)
{
    return flag(Cab, InType + "AutoCustomGreen", false);
}
double TCatalog::ShipCnt()
{
    return number(Cab, "ShipUnits");
}
double TCatalog::CubeCnt(const std::string &InField)
{
    return number(Cab, InField);
}
double TCatalog::fGetCabinetItemUpcharge()
{
    return number(Cab, "ItemUpCharge", 0.0);
}
std::string TCatalog::fGetCabDesc(const std::string &InType)
{
    // For types VP, OE and FA a non-empty Desc wins; every other type, and an empty Desc, gives
    // PlantDesc.
    if (InType == "VP" || InType == "OE" || InType == "FA") {
        const std::string desc = text(Cab, "Desc");
        if (!desc.empty())
            return desc;
    }
    return text(Cab, "PlantDesc");
}
std::string TCatalog::fGetCabinetPricingFormula(const std::string &InValue)
{
    // The column named by InValue is optional; when it is absent or empty PricingFormula is read,
    // and "" when that is absent too.
    const std::string own = text(Cab, InValue, "");
    return own.empty() ? text(Cab, "PricingFormula", "") : own;
}
std::string TCatalog::fGetCabinetsDoorGrain()
{
    return text(Cab, "DoorGrain", "");
}
std::string TCatalog::fGetCabinetsBompConst()
{
    return text(Cab, "BompConst", "");
}
std::string TCatalog::fGetCabinetsTableName()
{
    return dataset(Cab).tableName();
}

// --- cabinet rules and availability --------------------------------------------------------

bool TCatalog::fGetCabinetsMulDoors()
{
    return flag(Cab, "MulDoors", false);
}
bool TCatalog::fGetCabinetsCut4GlsDoors()
{
    return flag(Cab, "Cut4GlsDoors", false);
}
bool TCatalog::fGetCabinetsMINT()
{
    return flag(Cab, "MINTCab", false);
}
bool TCatalog::fGetCabinetsHandicap()
{
    // Handicap and the Allow rules below default to true, so a table without the column permits
    // the option; the other rules default to false.
    return flag(Cab, "Handicap", true);
}
bool TCatalog::fGetCabinets5PCWidthRule()
{
    return flag(Cab, "5PCWidthRule", false);
}
bool TCatalog::fGetCabinets5PCHeightRule()
{
    return flag(Cab, "5PCHeightRule", false);
}
bool TCatalog::fGetCabinetsAllowInset()
{
    return flag(Cab, "AllowInset", true);
}
bool TCatalog::fGetCabinetsAllowUpMiter()
{
    return flag(Cab, "AllowUpMiter", true);
}
bool TCatalog::fGetCabinetsAllowLoMiter()
{
    return flag(Cab, "AllowLoMiter", true);
}
bool TCatalog::fGetCabinetsAllowUpSlab()
{
    return flag(Cab, "AllowUpSlab", true);
}
bool TCatalog::fGetCabinetsAllowLoSlab()
{
    return flag(Cab, "AllowLoSlab", true);
}
bool TCatalog::fGetCabinetsVeltoPricing()
{
    return flag(Cab, "VPAvail", false);
}
bool TCatalog::fGetCabinetsMirrovane()
{
    return flag(Cab, "Mirrovane", false);
}
bool TCatalog::fGetCabinetsFullAccess()
{
    return flag(Cab, "FAVPAvail", false);
}
bool TCatalog::fGetCabinetsCustomStyle()
{
    return flag(Cab, "CSAvail", false);
}
bool TCatalog::fGetCabinetsCorrandStyle()
{
    return flag(Cab, "VTAvail", false);
}
bool TCatalog::fGetCabinetsCorrandFAStyle()
{
    return flag(Cab, "VTFAAvail", false);
}

std::string TCatalog::fGetCabinetBoxSpecie(char InSpecie)
{
    switch (InSpecie) {
    case 'E':
    case 'P':
        return "M";
    case 'I':
        return "H";
    case 'K':
        return "O";
    case 'Y':
        return "C";
    default:
        return std::string(1, InSpecie);
    }
}

// --- getters no caller uses ----------------------------------------------------------------

double TCatalog::ProdCnt()
{
    return number(Cab, "ProdCnt");
}
bool TCatalog::fValidProdCnt()
{
    // True only when ProdCnt reads as non-empty text; a NULL cell reads "" and gives false.
    return !text(Cab, "ProdCnt").empty();
}
bool TCatalog::SpecOrd()
{
    return flag(Cab, "SpecOrd");
}
bool TCatalog::fGetCabDoorStack()
{
    return flag(Cab, "DoorStack", false);
}
bool TCatalog::fGetPeninsulaCab()
{
    return flag(Cab, "Peninsula");
}
bool TCatalog::fGetAppendDoorDesc()
{
    return flag(Cab, "NameToDoorDesc");
}
bool TCatalog::fShowOnDoorList()
{
    return flag(Cab, "ShowOnDoorList");
}
std::string TCatalog::fGetCabPrintTicket()
{
    return text(Cab, "PrintTicket");
}
std::string TCatalog::fGetCabTicketSize()
{
    return text(Cab, "TicketSize");
}
std::string TCatalog::fGetCabTicketLoc()
{
    return text(Cab, "PrintLoc", "");
}
bool TCatalog::fExcludeFinEnds()
{
    return flag(Cab, "FinEndsRptExclude");
}
double TCatalog::fGetCabinetWidth()
{
    return number(Cab, "Width");
}
double TCatalog::fGetCabinetHeight()
{
    return number(Cab, "Height");
}
double TCatalog::fGetCabinetDepth()
{
    return number(Cab, "Depth");
}
bool TCatalog::fGetFaceScan()
{
    return flag(Cab, "FaceScan");
}
bool TCatalog::fGetBackScan()
{
    return flag(Cab, "BackScan");
}
std::string TCatalog::fGetBackScanCode()
{
    return text(Cab, "BackCode");
}
std::string TCatalog::fGetEndScanCode()
{
    return text(Cab, "EndCode");
}
std::string TCatalog::fGetCabType(const std::string &InValue)
{
    return text(Cab, InValue + "CabType", "");
}
std::string TCatalog::fGetMachineParam(const std::string &InValue, const std::string &InParam)
{
    const std::string param = text(Cab, InValue + "Param" + InParam, "");
    // A missing or empty parameter yields "0"; e.g. InValue "VP" and InParam "3" read the column
    // "VPParam3".
    return param.empty() ? "0" : param;
}
std::string TCatalog::fGetCabinetHingeCode(const std::string &InValue)
{
    return text(Cab, InValue + "HingeCode", "");
}
bool TCatalog::fPartIsLooseDoorDrawer()
{
    return flag(Cab, "DDLoose");
}
int TCatalog::fGetSortCode1()
{
    return integer(Cab, "Sort1");
}
int TCatalog::fGetCabNumBarCodeLabels()
{
    return integer(Cab, "NoBarLabels", 1);
}
bool TCatalog::fGetCabinetPreBuildBomp()
{
    return flag(Cab, "PreBuildBomp", false);
}
std::string TCatalog::fGetCabinetsOrderExtraCat1()
{
    return text(Cab, "OECat1", "");
}
std::string TCatalog::fGetCabinetsOrderExtraCat2()
{
    return text(Cab, "OECat2", "");
}
std::string TCatalog::fGetCabAccDeluxeValue()
{
    return text(Cab, "DLX");
}
std::string TCatalog::fGetCabAccSpecie(const std::string &InField)
{
    const std::string value = text(Cab, InField, "");
    // A non-empty value gets a trailing space so it can lead a description; a missing or empty one
    // gives "".
    return value.empty() ? "" : value + " ";
}
std::string TCatalog::fGetCabAccPrefix()
{
    // The specie column is the one named by fGetSpecies(); for a deluxe style a non-empty DLX
    // value replaces it, again followed by a space.
    const std::string species = fGetCabAccSpecie(fGetSpecies());
    const std::string deluxe = fCabStyleDeluxe() ? fGetCabAccDeluxeValue() : "";
    return deluxe.empty() ? species : deluxe + " ";
}
int TCatalog::fGetMaskEditModsMask(const std::string &InValue)
{
    return integer(Cab, "ModsMask" + InValue);
}
int TCatalog::fGetCurrModMaskEditModsMask()
{
    // Mod numbers up to 32 read ModsMask1 and higher ones ModsMask2, matching the bit
    // fMaskEditModsTemplate picks within each 32-bit word.
    return integer(Cab, integer(Mod, "ModNo") <= 32 ? "ModsMask1" : "ModsMask2");
}
int TCatalog::fMaskEditModsTemplate()
{
    // The bit within the mask word, also for numbers below 1 (which no row should carry).
    const int bit = ((integer(Mod, "ModNo") - 1) % 32 + 32) % 32;
    // Mod 1 gives bit 0, value 1; mod 5 gives bit 4, value 16; mod 33 wraps to bit 0 again, to be
    // tested against ModsMask2.
    return int(std::uint32_t(1) << bit);
}
double TCatalog::fGetCabDimens(const std::string &InValue)
{
    return number(Cab, InValue);
}
double TCatalog::fGetCabEUDimens(const std::string &InValue)
{
    // Rounds the inch value to whole millimetres, then back to inches at three decimals: 10.01 in
    // is 254.254 mm, rounded to 254, which returns 10.000.
    const double millimetres = std::nearbyint(number(Cab, InValue) * 25.4);
    return std::nearbyint(millimetres / 25.4 * 1000.0) / 1000.0;
}
int TCatalog::fGetAccessoryGroupNo(const std::string &InVersion)
{
    // Compares the texts character by character: "CCA" or "D" give 100, while "CC" or "B" give 7.
    return InVersion > std::string("CC") ? 100 : 7;
}
void TCatalog::pShowMyFlds()
{
    ui::prompts().showMessage("FinsihStr from Catalog tbl = " + text(Cab, "FinishStr"));
}

// --- CabMods -------------------------------------------------------------------------------

std::string TCatalog::ModName()
{
    // Mod names and codes go through shortText, and their columns are required.
    return shortText(Mod, "ModName");
}
std::string TCatalog::PlantCode()
{
    return shortText(Mod, "PlantCode");
}
bool TCatalog::fRemoveDrawers()
{
    const std::string code = PlantCode();
    // True only for the plant codes FRTONL, BXONLY and FFONLY, compared after shortText.
    return code == "FRTONL" || code == "BXONLY" || code == "FFONLY";
}
std::string TCatalog::fGetModCode()
{
    return shortText(Mod, "ModCode");
}
bool TCatalog::fGetModCustomBomp()
{
    return flag(Mod, "CustomBomp");
}
bool TCatalog::fGetModNotifyCustom()
{
    return flag(Mod, "NotifyCustomDept");
}
bool TCatalog::fGetModBuildInSpecBld()
{
    return flag(Mod, "BuildCabInSpecBld");
}
bool TCatalog::fExcludeFinEndsMod()
{
    return flag(Mod, "FinEndsRptExclude");
}
bool TCatalog::fGetModBackScanExclude()
{
    return flag(Mod, "BackScanExclude");
}
bool TCatalog::fCabModNotifyFrameDept()
{
    return flag(Mod, "NotifyFrameDept", false);
}
double TCatalog::ModProdCnt()
{
    return number(Mod, "ProdCnt");
}
double TCatalog::ModShipCnt()
{
    return number(Mod, "ShipUnits");
}
double TCatalog::ModCubeCnt(const std::string &InField)
{
    return number(Mod, InField);
}
std::string TCatalog::fCabModsSpecialReports()
{
    return text(Mod, "SpecialReports", "");
}
