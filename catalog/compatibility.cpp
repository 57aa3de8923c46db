/*
 * Decides whether a room-parameter choice, a finish option, a custom-door option, a cabinet or a
 * mullion-door modification fits the room's other choices. It reads mask columns from the current
 * row of a dataset and tests the room's numbers against them. Every text call here reads whichever
 * row the dataset is on, so each check first finds or seeks its row and only then reads a mask.
 * choiceAllowed sends a choice one of three ways by its parameter code: it refuses CAT, checks STY
 * against the style's catalog, and checks other codes through the registry's ChoiceTable or the
 * generic ParmChoices row. The import helpers scan ParmChoices by code and abbreviation and return
 * a choice number or a refusal value.
 */
#include "catalog/catalog.h"

#include "catalog/choice_tables.h"
#include "catalog/index_switch.h"
#include "catalog/masks.h"
#include "catalog/parm_registry.h"

#include <algorithm>

// Map: the mask readers, room-parameter choices (the codes with their own tables, the
// generic RmParmChoices rows, the twin), finish and custom-door options, the cabinet in the
// room, mullion doors, choices from abbreviations judged by the masks.

namespace {

using Ds = CatalogDs;
using catalog::maskAllows;
using catalog::optionalMaskAllows;

} // namespace

// --- mask readers --------------------------------------------------------------------------

std::string TCatalog::fGetSpecieChoiceUpperDoorMask()
{
    // Returns the column of the dataset's current row, with "" as text's fallback argument. Like
    // every reader here it seeks nothing, so its result belongs to whichever row a Find call or a
    // loop last reached.
    return text(Ds::TSpecieChoice, "UpperDoorMask", "");
}
std::string TCatalog::fGetSpecieChoiceDrawerFrontMask()
{
    return text(Ds::TSpecieChoice, "DrawerFrontMask", "");
}
std::string TCatalog::fGetCustUpDoorChoiceSpecieMask()
{
    return text(Ds::TCustUpDoorChoice, "SpecieMask", "");
}
std::string TCatalog::fGetCustLoDoorChoiceSpecieMask()
{
    return text(Ds::TCustLoDoorChoice, "SpecieMask", "");
}
std::string TCatalog::fGetCustShallowDFChoiceSpecieMask()
{
    return text(Ds::TCustShallowDFChoice, "SpecieMask", "");
}
std::string TCatalog::fGetCustDeepDFChoiceSpecieMask()
{
    return text(Ds::TCustDeepDFChoice, "SpecieMask", "");
}
// These ParmChoices readers serve parmChoiceAllowed, which calls them only after FindParmChoice or
// FindParmChoiceNoErrorMsg has found the choice's row.
std::string TCatalog::fGetParmChoicesSpecieMask()
{
    return text(Ds::ParmChoices, "SpecieMask", "");
}
std::string TCatalog::fGetParmChoicesCatalogMask()
{
    return text(Ds::ParmChoices, "CatalogMask", "");
}
std::string TCatalog::fGetParmChoicesBoxConstMask()
{
    return text(Ds::ParmChoices, "BoxConstMask", "");
}
std::string TCatalog::fGetParmChoicesUpperDoorMask()
{
    return text(Ds::ParmChoices, "UpperDoorMask", "");
}
std::string TCatalog::fGetParmChoicesDrawerFrontMask()
{
    return text(Ds::ParmChoices, "DrawerFrontMask", "");
}
std::string TCatalog::fGetParmChoicesCustUpDoorMask()
{
    return text(Ds::ParmChoices, "CustUpDoorMask", "");
}
std::string TCatalog::fGetParmChoicesCustLoDoorMask()
{
    return text(Ds::ParmChoices, "CustLoDoorMask", "");
}
std::string TCatalog::fGetParmChoicesCustShallowDFMask()
{
    return text(Ds::ParmChoices, "CustShallowDFMask", "");
}
std::string TCatalog::fGetParmChoicesCustDeepDFMask()
{
    return text(Ds::ParmChoices, "CustDeepDFMask", "");
}
// These read the current CabMods row. fValidCorrandMullDoorMod compares the door type with the
// caller's.
std::string TCatalog::fGetCabModsBoxConstMask()
{
    return text(Ds::CabMods, "BoxConstMask", "");
}
std::string TCatalog::fGetCabModsUpperDoorMask()
{
    return text(Ds::CabMods, "UpperDoorMask", "");
}
std::string TCatalog::fGetCabModsDrawerFrontMask()
{
    return text(Ds::CabMods, "DrawerFrontMask", "");
}
std::string TCatalog::fGetCabModsSpecieMask()
{
    return text(Ds::CabMods, "SpecieMask", "");
}
std::string TCatalog::fGetCabModsCustUpDoorMask()
{
    return text(Ds::CabMods, "CustUpDoorMask", "");
}
std::string TCatalog::fGetCabModsCustLoDoorMask()
{
    return text(Ds::CabMods, "CustLoDoorMask", "");
}
std::string TCatalog::fGetCabModsCustShallowDFMask()
{
    return text(Ds::CabMods, "CustShallowDFMask", "");
}
std::string TCatalog::fGetCabModsCustDeepDFMask()
{
    return text(Ds::CabMods, "CustDeepDFMask", "");
}
std::string TCatalog::fGetCabModsCatalogMask()
{
    return text(Ds::CabMods, "CatalogMask", "");
}
std::string TCatalog::fGetCabModsDoorType()
{
    return text(Ds::CabMods, "DoorType", "");
}
// The Cabinets readers fall back to "ALL" rather than "", and fCabinetAllowed tests their masks
// with cabinetMaskAllows, not maskAllows.
std::string TCatalog::fGetCabinetsStyleMask()
{
    return text(Ds::Cabinets, "StyleMask", "ALL");
}
std::string TCatalog::fGetCabinetsBoxConstMask()
{
    return text(Ds::Cabinets, "BoxConstMask", "ALL");
}
std::string TCatalog::fGetCabinetsCatalogMask()
{
    return text(Ds::Cabinets, "CatalogMask", "ALL");
}
std::string TCatalog::fGetCabinetsSpecieMask()
{
    return text(Ds::Cabinets, "SpecieMask", "ALL");
}

// --- room-parameter choices ----------------------------------------------------------------

bool TCatalog::parmChoiceAllowed(int ParmNo, int ChoiceNo, const catalog::RoomChoices &room,
                                 bool message)
{
    // Finding the row is what places ParmChoices for every mask read below. message picks the
    // finder that reports a missing choice. choiceAllowed passes !twin, so only the ChoiceAllowed
    // path reports.
    if (!(message ? FindParmChoice(ParmNo, ChoiceNo) : FindParmChoiceNoErrorMsg(ParmNo, ChoiceNo)))
        return false;
    if (!optionalMaskAllows(fGetParmChoicesSpecieMask(), room.species))
        return false;
    // Read without a fallback and tested with maskAllows, so the style mask is not treated as
    // optional, unlike the species and box masks around it.
    if (!maskAllows(text(Ds::ParmChoices, "StyleMask"), room.style))
        return false;
    // A catalog mask restricts whatever the number: a room without a catalog is refused.
    const std::string catalogMask = fGetParmChoicesCatalogMask();
    if (!catalogMask.empty() && !maskAllows(catalogMask, room.catalog))
        return false;
    if (!optionalMaskAllows(fGetParmChoicesBoxConstMask(), room.box))
        return false;
    // The door masks count only while their room parameter is enabled.
    const struct
    {
        // The mask from the current ParmChoices row, the room-parameter code whose enabled state
        // decides whether the mask counts, and the room's number for that parameter.
        std::string mask;
        const char *code;
        int at;
    } doors[] = {{fGetParmChoicesUpperDoorMask(), "UPD", room.upperDoor},
                 {fGetParmChoicesDrawerFrontMask(), "DRF", room.drawerFront},
                 {fGetParmChoicesCustUpDoorMask(), "CUPD", room.custUpDoor},
                 {fGetParmChoicesCustLoDoorMask(), "CLOD", room.custLoDoor},
                 {fGetParmChoicesCustShallowDFMask(), "CDFS", room.custShallowDF},
                 {fGetParmChoicesCustDeepDFMask(), "CDFD", room.custDeepDF}};
    // Refuses only when both hold. The mask is tested first, so fFindParmCodeEnabled runs only for
    // a failing mask. For example, a CUPD mask that excludes room.custUpDoor refuses only while
    // CUPD is enabled.
    for (const auto &door : doors)
        if (!optionalMaskAllows(door.mask, door.at) && fFindParmCodeEnabled(door.code))
            return false;
    return true;
}

// The shared body of ChoiceAllowed (twin false) and ChoiceAllowedNoErrorMsg (twin true). twin
// turns off the not-found message and changes how a style is judged when the room has no catalog.
bool TCatalog::choiceAllowed(int ParmNo, int ChoiceNo, const catalog::RoomChoices &room,
                             const std::string &code, bool twin)
{
    // A catalog choice is refused here whatever the numbers.
    if (code == "CAT")
        return false;
    if (code == "STY") {
        // With no catalog number (0 or less), the plain call accepts any style without looking it
        // up, while the twin judges it as a generic ParmChoices row, silently.
        if (room.catalog <= 0)
            return twin ? parmChoiceAllowed(ParmNo, ChoiceNo, room, false) : true;
        // FindStyle must come first: it places CabStyles on the style's row, which the CatalogMask
        // read then uses. A style not found is refused.
        return FindStyle(ChoiceNo) && maskAllows(text(Ds::CabStyles, "CatalogMask"), room.catalog);
    }
    // A code the registry knows and that has a ChoiceTable goes through that table. An unknown
    // code, or a known one without a table, falls to the generic ParmChoices check, which reports
    // a missing choice unless twin.
    const auto parm = catalog::findParm(code);
    const catalog::ChoiceTable *table = parm ? parm->choices() : nullptr;
    if (!table)
        return parmChoiceAllowed(ParmNo, ChoiceNo, room, !twin);
    // seekNumber places table->ds on the ChoiceNo row, so every text read below reads that row. A
    // missing number refuses.
    if (!seekNumber(*table, ChoiceNo))
        return false;
    // The two inside-edge codes take their mask from fGetCustomInsideEdgeDFMask instead of a
    // column of their table. Only CIE-S in a full-access catalog passes "FA"; CIE-D always passes
    // "".
    if (code == "CIE-S" || code == "CIE-D") {
        // A pointer to member of RoomChoices picks the room's number that the registry names as
        // the required one.
        const int at = room.*parm->required().at;
        const bool fullAccess = code == "CIE-S" && fGetCatalogCorrandFullAccess(room.catalog);
        // The full-access look-up moves only CatalogChoices; the inside edge stays found.
        return maskAllows(fGetCustomInsideEdgeDFMask(fullAccess ? "FA" : ""), at);
    }
    // The required mask is read without a fallback and must allow the room's number.
    const catalog::MaskAt required = parm->required();
    if (!maskAllows(text(table->ds, required.column), room.*required.at))
        return false;
    // Optional masks with a null at pointer are skipped. Each other one is read with an empty
    // fallback and tested with optionalMaskAllows.
    for (const catalog::MaskAt &optional : parm->def->optional)
        if (optional.at &&
            !optionalMaskAllows(text(table->ds, optional.column, ""), room.*optional.at))
            return false;
    return true;
}

bool TCatalog::ChoiceAllowed(int ParmNo, int ChoiceNo, int StyleNo, int InCabBoxConst,
                             int InUpperDoorNo, int InDrawerFrontNo, int InSpecieNo,
                             int InCatalogNo, int InCustUpDoorNo, int InCustLoDoorNo,
                             int InCustShallowDFNo, int InCustDeepDFNo,
                             const std::string &InParmCode)
{
    // Aggregate initialisation is by position, so the arguments must follow the declaration order
    // of RoomChoices: style, box, upper door, drawer front, species, catalog, then the four custom
    // numbers.
    const catalog::RoomChoices room{
        StyleNo,     InCabBoxConst,  InUpperDoorNo,  InDrawerFrontNo,   InSpecieNo,
        InCatalogNo, InCustUpDoorNo, InCustLoDoorNo, InCustShallowDFNo, InCustDeepDFNo};
    return choiceAllowed(ParmNo, ChoiceNo, room, InParmCode, false);
}

// The same packing as ChoiceAllowed, but with twin set: no not-found message, and a style in a
// room without a catalog is checked as a generic choice.
bool TCatalog::ChoiceAllowedNoErrorMsg(int ParmNo, int ChoiceNo, int Styleno, int InCabBoxConst,
                                       int InUpperDoorNo, int InDrawerFrontNo, int InSpecieNo,
                                       int InCatalogNo, int InCustUpDoorNo, int InCustLoDoorNo,
                                       int InCustShallowDFNo, int InCustDeepDFNo,
                                       const std::string &InParmCode)
{
    const catalog::RoomChoices room{
        Styleno,     InCabBoxConst,  InUpperDoorNo,  InDrawerFrontNo,   InSpecieNo,
        InCatalogNo, InCustUpDoorNo, InCustLoDoorNo, InCustShallowDFNo, InCustDeepDFNo};
    return choiceAllowed(ParmNo, ChoiceNo, room, InParmCode, true);
}

// --- options -------------------------------------------------------------------------------

bool TCatalog::OptionAllowed(int ParmNo, int ChoiceNo, int FinishNo, const std::string &StyleAbbrev,
                             const std::string &SpecieAbbrev)
{
    // Without an option row nothing in the catalog restricts the finish.
    if (!FindParmOption(ParmNo, ChoiceNo))
        return true;
    // The option columns are named by prefix and abbreviation; an abbreviation X gives "SPC-X" and
    // "STY-X". A column the table lacks restricts nothing, while one that is present must allow
    // FinishNo.
    for (const std::string &column : {"SPC-" + SpecieAbbrev, "STY-" + StyleAbbrev})
        if (hasColumn(Ds::TParmOptions, column) &&
            !maskAllows(text(Ds::TParmOptions, column), FinishNo))
            return false;
    return true;
}

bool TCatalog::fCustDoorOptionAllowed(int ParmNo, int ChoiceNo, int AssocChoiceNo,
                                      const std::string &CustDoorAbbrev)
{
    // Without a custom-door option row, nothing restricts the associated choice.
    if (!FindCustDoorParmOption(ParmNo, ChoiceNo))
        return true;
    // The same rule with one column, "DO-" plus the door abbreviation: an absent column allows,
    // and a present one must allow AssocChoiceNo.
    const std::string column = "DO-" + CustDoorAbbrev;
    return !hasColumn(Ds::TCustDoorOptions, column) ||
           maskAllows(text(Ds::TCustDoorOptions, column), AssocChoiceNo);
}

// --- the cabinet in the room ---------------------------------------------------------------

bool TCatalog::fCabinetAllowed(int InStyleNo, int InCabBoxConst, int InCatalogNo, int InSpecieNo,
                               bool InCabStyleMulDoors, bool InCabStyleCut4GlsDoors,
                               bool InCabStyleAllowMINT, bool InCabStyleAllowHandicap,
                               bool InCabStyleInset, bool InCabStyle5PCWidthRule,
                               bool InRmParmsNineWidthRule, bool InCustUpDoorMitered,
                               bool InCustLoDoorMitered, bool InCustUpDoorSlab,
                               bool InCustLoDoorSlab, const std::string &InCabStyleDoorGrain,
                               const std::string &InDFChoice, const std::string &InBompConst)
{
    using catalog::cabinetMaskAllows;
    // The cabinet's own masks against the room's catalog, style, box and species numbers; any
    // failing one refuses.
    if (!cabinetMaskAllows(fGetCabinetsCatalogMask(), InCatalogNo) ||
        !cabinetMaskAllows(fGetCabinetsStyleMask(), InStyleNo) ||
        !cabinetMaskAllows(fGetCabinetsBoxConstMask(), InCabBoxConst) ||
        !cabinetMaskAllows(fGetCabinetsSpecieMask(), InSpecieNo))
        return false;
    // What the cabinet needs of the room's style.
    if ((fGetCabinetsMulDoors() && !InCabStyleMulDoors) ||
        (fGetCabinetsCut4GlsDoors() && !InCabStyleCut4GlsDoors) ||
        (fGetCabinetsMINT() && !InCabStyleAllowMINT))
        return false;
    // An empty grain accepts any style grain; otherwise the texts must match exactly.
    const std::string grain = fGetCabinetsDoorGrain();
    if (!grain.empty() && grain != InCabStyleDoorGrain)
        return false;
    if (fGetCabinetsHandicap() && !InCabStyleAllowHandicap)
        return false;
    // What the room's style and custom doors need of the cabinet.
    if ((InCabStyleInset && !fGetCabinetsAllowInset()) ||
        (InCustUpDoorMitered && !fGetCabinetsAllowUpMiter()) ||
        (InCustLoDoorMitered && !fGetCabinetsAllowLoMiter()) ||
        (InCustUpDoorSlab && !fGetCabinetsAllowUpSlab()) ||
        (InCustLoDoorSlab && !fGetCabinetsAllowLoSlab()))
        return false;
    // An empty drawer-front choice counts as five-piece for the width rule, but the height rule
    // below needs exactly "5".
    const bool fivePieceDF = InDFChoice.empty() || InDFChoice == "5";
    if (InCabStyle5PCWidthRule && fivePieceDF && fGetCabinets5PCWidthRule())
        return false;
    // The room's nine-width rule refuses a cabinet flagged for the 5PC width rule whatever the
    // drawer front.
    if (InRmParmsNineWidthRule && fGetCabinets5PCWidthRule())
        return false;
    if (InDFChoice == "5" && fGetCabinets5PCHeightRule())
        return false;
    // A construction code of the cabinet names the first two characters of the style's; a
    // longer code never matches.
    const std::string bomp = fGetCabinetsBompConst();
    // For example, a cabinet code "AB" matches a style code "ABC" (first two characters "AB") but
    // not "A". An empty cabinet code matches any style.
    return bomp.empty() || bomp == InBompConst.substr(0, std::min<size_t>(2, InBompConst.size()));
}

// --- mullion doors -------------------------------------------------------------------------

std::vector<std::string> TCatalog::fLoadCorrandMullDoorList(int InDoorNo)
{
    // Walks the whole TModMullionDoorChoice dataset in its current order and collects the UPDName
    // of each row whose DoorStyleMask allows InDoorNo. The dataset is left at eof.
    std::vector<std::string> names;
    db::Table &t = dataset(Ds::TModMullionDoorChoice);
    for (t.first(); !t.eof(); t.next())
        if (maskAllows(text(Ds::TModMullionDoorChoice, "DoorStyleMask"), InDoorNo))
            names.push_back(text(Ds::TModMullionDoorChoice, "UPDName"));
    return names;
}

// The same walk over TModInsideEdgeChoice, testing ModDoorStyleMask against the modification's
// door number and collecting CIEName.
std::vector<std::string> TCatalog::fLoadCorrandMullInsideList(int InModDoorNo)
{
    std::vector<std::string> names;
    db::Table &t = dataset(Ds::TModInsideEdgeChoice);
    for (t.first(); !t.eof(); t.next())
        if (maskAllows(text(Ds::TModInsideEdgeChoice, "ModDoorStyleMask"), InModDoorNo))
            names.push_back(text(Ds::TModInsideEdgeChoice, "CIEName"));
    return names;
}

bool TCatalog::fCurrModIsCorrandMullDoor()
{
    // Tests the current CabMods row; 13 is the only ModType this file treats as a mullion-door
    // modification.
    return integer(Ds::CabMods, "ModType") == 13;
}

bool TCatalog::fValidCorrandMullDoorMod(int InDoorNo, const std::string &InDoorType,
                                        const std::string &InModValue)
{
    // A modification of another kind, or one for another door type, passes without any look-up.
    if (!fCurrModIsCorrandMullDoor() || fGetCabModsDoorType() != InDoorType)
        return true;
    db::Table &t = dataset(Ds::TModMullionDoorChoice);
    // byName stays in scope until the return, so findKey below runs while the switch it made on
    // "SPCName" is in force.
    catalog::IndexSwitch byName(t, "SPCName");
    // The value must be found, and only then is DoorStyleMask read, from the row findKey found, so
    // the && order matters.
    return t.findKey({InModValue}) &&
           maskAllows(text(Ds::TModMullionDoorChoice, "DoorStyleMask"), InDoorNo);
}

// --- choices from abbreviations ------------------------------------------------------------

void TCatalog::importChoice(const std::string &code, const std::string &abbrev, bool enabledOnly,
                            const catalog::RoomChoices &room, int refused, int &OutParmInt)
{
    // Starts at the refusal value, so no matching row, or a match that choiceAllowed refuses,
    // leaves it there.
    OutParmInt = refused;
    db::Table &t = dataset(Ds::ParmChoices);
    // A linear scan in which the first row with the code and the abbreviation (and enabled, when
    // enabledOnly) decides. The function returns after that row even when it is refused, so later
    // duplicate rows are never tried.
    for (t.first(); !t.eof(); t.next()) {
        if (text(Ds::ParmChoices, "ChoiceCode") != code ||
            text(Ds::ParmChoices, "ChoiceAbbrev") != abbrev ||
            (enabledOnly && !fGetCurrChoiceEnabled()))
            continue;
        const int parmNo = integer(Ds::ParmChoices, "ParmNo");
        const int choiceNo = integer(Ds::ParmChoices, "ChoiceNo");
        // choiceAllowed may itself move ParmChoices, since parmChoiceAllowed finds the choice row
        // there. Returning right after it keeps the scan from going on from a moved row.
        if (choiceAllowed(parmNo, choiceNo, room, code, false))
            OutParmInt = choiceNo;
        return;
    }
}

void TCatalog::pGetNewChoiceInfo(const std::string &InChoiceCode, const std::string &InValue,
                                 int InStyleNo, int InBoxConstNo, int InUpperDoorNo,
                                 int InDrawerFrontNo, int InSpecieNo, int InCatalogNo,
                                 int InCustUpDoorNo, int InCustLoDoorNo, int InCustShallowDFNo,
                                 int InCustDeepDFNo, int &OutParmInt)
{
    const catalog::RoomChoices room{
        InStyleNo,   InBoxConstNo,   InUpperDoorNo,  InDrawerFrontNo,   InSpecieNo,
        InCatalogNo, InCustUpDoorNo, InCustLoDoorNo, InCustShallowDFNo, InCustDeepDFNo};
    // A new choice counts only enabled rows, and 0 means refused.
    importChoice(InChoiceCode, InValue, true, room, 0, OutParmInt);
}

void TCatalog::pGetImportNewChoiceInfo(const std::string &InChoiceCode, const std::string &InValue,
                                       const std::string & /*InStyle*/, int InStyleNo,
                                       int InBoxConstNo, int InUpperDoorNo, int InDrawerFrontNo,
                                       int InSpecieNo, int InCatalogNo, int InCustUpDoorNo,
                                       int InCustLoDoorNo, int InCustShallowDFNo,
                                       int InCustDeepDFNo, int &OutParmInt)
{
    const catalog::RoomChoices room{
        InStyleNo,   InBoxConstNo,   InUpperDoorNo,  InDrawerFrontNo,   InSpecieNo,
        InCatalogNo, InCustUpDoorNo, InCustLoDoorNo, InCustShallowDFNo, InCustDeepDFNo};
    // An import also counts disabled rows, and 999 means refused.
    importChoice(InChoiceCode, InValue, false, room, 999, OutParmInt);
}

void TCatalog::pGetImportNewChoiceOptionInfo(const std::string &InStyle,
                                             const std::string &InSpecie, int /*InStyleNo*/,
                                             int InAssocChoiceNo, int &OutParmInt)
{
    // Reads whichever row ParmChoices is on, so the caller must have placed it there. Both numbers
    // are read before OptionAllowed runs, and InAssocChoiceNo is tested as the finish number.
    const int choiceNo = integer(Ds::ParmChoices, "ChoiceNo");
    const int parmNo = integer(Ds::ParmChoices, "ParmNo");
    OutParmInt =
        OptionAllowed(parmNo, choiceNo, InAssocChoiceNo, InStyle, InSpecie) ? choiceNo : 999;
}
