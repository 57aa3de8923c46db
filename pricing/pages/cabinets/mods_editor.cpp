// The modifications dialog's unit: opening on a cabinet, the validity chain of a clicked
// modification, the entries, adding, changing and removing rows, closing, and the entering of
// 20-20 modifications in import mode.

#include "pricing/pages/cabinets/mods_editor.h"

#include "catalog/catalog.h"
#include "catalog/masks.h"
#include "platform/db/error.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "quotes/quote.h"

#include <algorithm>
#include <cmath>

namespace pricing {

using quotes::ModMasks;
using quotes::QuoteModRow;

namespace {

// Comparisons of entered dimensions with their limits, which are sums of quarter inches.
constexpr double kTolerance = 1e-9;
// Entered comments are cut to this many characters before they go into a row (see EntryIsValid).
constexpr int kCommentWidth = 60;

// Every helper below reads a column of whatever CabMods record the catalog is positioned at, so
// its result depends on the last FindCabMod call. This is why the code moves the catalog back to
// the clicked modification after looking up another one.
db::Table &cabMods()
{
    return Catalog->dataset(CatalogDs::CabMods);
}

std::string modText(const char *column)
{
    return cabMods().field(column).asString();
}

// Catalog integers are narrowed to int here; the mod types, prompt types and quantities all pass
// through this helper.
int modInt(const char *column)
{
    return static_cast<int>(cabMods().field(column).asInt());
}

double modDouble(const char *column)
{
    return cabMods().field(column).asDouble();
}

} // namespace

// The room's choice numbers the masks are read at; a room without a species takes its style's.
ModsEditor::RoomNumbers ModsEditor::roomNumbers()
{
    // Value-initialised, so every number starts at 0 until the room's parameter is read.
    RoomNumbers r{};
    r.style = Quote->StyleNo();
    r.box = Quote->fGetCurrRoomParmNo("CBX");
    r.upperDoor = Quote->fGetCurrRoomParmNo("UPD");
    r.drawerFront = Quote->fGetCurrRoomParmNo("DRF");
    r.species = Quote->fGetCurrRoomParmNo("SPC");
    // A species of 0 means the room has none. The style's species is looked up only when the style
    // itself is found, so an unknown style leaves it at 0.
    if (r.species == 0 && Catalog->FindStyle(r.style))
        Catalog->pGetNewSPCInfo(Catalog->fGetCurrStyleSpecieAbbrev(), r.species);
    r.catalog = Quote->fGetCurrRoomParmNo("CAT");
    r.custUpDoor = Quote->fGetCurrRoomParmNo("CUPD");
    r.custLoDoor = Quote->fGetCurrRoomParmNo("CLOD");
    r.custShallowDF = Quote->fGetCurrRoomParmNo("CDFS");
    r.custDeepDF = Quote->fGetCurrRoomParmNo("CDFD");
    return r;
}

// --- the cabinets ------------------------------------------------------------------------------

std::string StoreCabinet::partName()
{
    // StoreCabinet forwards each call to Quote, so every member acts on whichever part is current
    // in the quote at the time of the call.
    return Quote->PartName();
}

int StoreCabinet::groupNo()
{
    return static_cast<int>(Quote->Parts.field("GroupNo").asInt());
}

int StoreCabinet::partId()
{
    return Quote->fGetPartIdInteger();
}

ModMasks StoreCabinet::masks()
{
    return Quote->fGetPartModMasks();
}

std::vector<QuoteModRow> StoreCabinet::mods()
{
    return Quote->fGetPartModRows();
}

// The store gets the masks together with the row, so the part's masks and its modification rows
// change in one call.
void StoreCabinet::append(const QuoteModRow &row, const ModMasks &masks)
{
    Quote->pAppendPartMod(row, masks);
}

void StoreCabinet::change(const QuoteModRow &row)
{
    Quote->pChangePartMod(row);
}

void StoreCabinet::remove(int modNo, const ModMasks &masks)
{
    Quote->pDeletePartMod(modNo, masks);
}

void StoreCabinet::storeMasks(const ModMasks &masks)
{
    Quote->pStorePartModMasks(masks);
}

// MemoryCabinet keeps rows and masks in m_part; each call replaces the masks as a whole with the
// ones passed in.
void MemoryCabinet::append(const QuoteModRow &row, const ModMasks &masks)
{
    m_part.mods.push_back(row);
    m_part.masks = masks;
}

void MemoryCabinet::change(const QuoteModRow &row)
{
    // Every row with a matching ModId is replaced, not only the first; no match leaves the rows
    // unchanged.
    for (QuoteModRow &m : m_part.mods)
        if (m.ModId == row.ModId)
            m = row;
}

void MemoryCabinet::remove(int modNo, const ModMasks &masks)
{
    // Only the first row with this modification number is erased. The masks are stored even when
    // no row matched.
    const auto it = std::find_if(m_part.mods.begin(), m_part.mods.end(),
                                 [&](const QuoteModRow &m) { return m.ModNo == modNo; });
    if (it != m_part.mods.end())
        m_part.mods.erase(it);
    m_part.masks = masks;
}

// --- opening and closing ---------------------------------------------------------------------

void ModsEditor::pSetImport2020(bool InVal)
{
    // In import mode the room numbers are taken once, here. pFormActivate then keeps them for
    // every cabinet of the import.
    Import2020 = InVal;
    if (InVal)
        m_room = roomNumbers();
}

void ModsEditor::pSetGroupAndMod(int GroupNo, int ModNum)
{
    PartGroupNo = GroupNo;
    ModNo = ModNum;
    // ModNo2020 keeps the number for fDo2020Mods, because ModNo is overwritten by every list
    // click.
    ModNo2020 = ModNum;
}

void ModsEditor::pFormActivate()
{
    // m_cabinet is dereferenced without a check, so it has to be set before activation.
    const std::string name = m_cabinet->partName();
    const bool found = Catalog->FindPart(name);
    // A part missing from the catalog gets 0 stiles and no double drawers, so stile modifications
    // (type 8) are refused later.
    MaxStiles = found ? Catalog->CabStiles() : 0;
    HasDoubleDrawers = found && Catalog->DoubleDrawers();
    EnabledMask = m_cabinet->masks();
    // The group chosen here drives the available list and every FindCabMod lookup for the rest of
    // the session.
    PartGroupNo = m_cabinet->groupNo();
    // The room stays the same through an import: its numbers are taken when it starts.
    if (!Import2020)
        m_room = roomNumbers();
    // Inset doors on a part with drawers step by their own column.
    m_insetDrawers = Catalog->FindStyle(m_room.style) && Catalog->fCabStyleInset() && found &&
                     Catalog->NoDrawers() > 0;
    // The view is rebuilt from empty so nothing from the previous cabinet carries over.
    view = ModsView{};
    view.CabinetName = name;
    // The Modify button has said so already when the group is missing.
    view.caption = "Modify " + (Catalog->dataset(CatalogDs::CabGroups).findKey({PartGroupNo})
                                    ? Catalog->GroupName()
                                    : std::string());
    // A negative or too-large group number leaves the available list empty instead of indexing
    // ModsList out of range.
    if (PartGroupNo >= 0 && std::size_t(PartGroupNo) < Catalog->ModsList.size())
        for (const catalog::ListItem &item : Catalog->ModsList[std::size_t(PartGroupNo)])
            view.avail.push_back({item.name, item.number});
    hideInputs();
    loadSelectedList();
    // gIncrement 4 means quarter inches: one fraction step is 32 / 4 = 8 thirty-seconds, and
    // fractMax 3 gives the positions 0, 1/4, 1/2 and 3/4.
    gIncrement = 4;
    view.fractMax = 3;
}

void ModsEditor::pFormDeactivate()
{
    // Masks are written back only for a stored part (id above 0). A failed write is shown by write
    // and otherwise ignored.
    if (m_cabinet && m_cabinet->partId() > 0)
        write([&] { m_cabinet->storeMasks(EnabledMask); });
}

void ModsEditor::loadSelectedList()
{
    // m_rows keeps every row of the cabinet. Rows whose modification is missing from the group or
    // disabled are not listed, so m_rows and view.selected can differ in length.
    m_rows = m_cabinet->mods();
    view.selected.clear();
    for (const QuoteModRow &row : m_rows) {
        if (!Catalog->FindCabMod(PartGroupNo, row.ModNo))
            continue;
        if (Catalog->fGetCurrModEnabled())
            view.selected.push_back(
                {TQuote::fExtModName(Catalog->ModName(), " = ", row), row.ModNo});
        else
            ui::prompts().warning("Modification No " + std::to_string(row.ModNo) +
                                  " no longer available");
    }
}

bool ModsEditor::DoneBtnClick()
{
    // The question is asked only while an entry is open, i.e. one of the three buttons is enabled.
    // Any answer other than No lets the dialog close.
    if (view.selectEnabled || view.upEnabled || view.unselectEnabled)
        return ui::prompts().confirm("The current Modification is incomplete.\rAre you sure you "
                                     "want to exit the Modification Screen?") != ui::Answer::No;
    return true;
}

void ModsEditor::HelpBtnClick()
{
    // Nothing happens when no help callback is set.
    if (showHelp)
        showHelp(306);
}

// --- the validity chain ----------------------------------------------------------------------

void ModsEditor::refuse(const std::string &text)
{
    // Refusals set the error field of the view rather than opening a message box, and mark the
    // clicked modification as not addable.
    ModAllOk = false;
    ui::prompts().beep();
    view.error = text;
    view.errorShown = true;
}

void ModsEditor::entryError(const std::string &text)
{
    // During an import a message box would stop the run, so the text goes into view.error, where
    // fDo2020Mods reads it back.
    ui::prompts().beep();
    if (Import2020) {
        view.error = text;
        view.errorShown = true;
    } else {
        ui::prompts().information(text);
    }
}

double ModsEditor::cabinetDimension()
{
    // Types 2–4 enlarge and 5–7 reduce the same three dimensions (see the limit check in
    // pCheckModValidity). Any other type has no dimension and gets 0.
    switch (ModType) {
    case 2:
    case 5:
        return Catalog->fGetCabinetWidth();
    case 3:
    case 6:
        return Catalog->fGetCabinetHeight();
    case 4:
    case 7:
        return Catalog->fGetCabinetDepth();
    default:
        return 0;
    }
}

bool ModsEditor::ModInfo()
{
    // Fails quietly when the modification is not in the group; callers report the failure
    // themselves.
    if (!Catalog->FindCabModNoErrorMsg(PartGroupNo, ModNo))
        return false;
    ModType = modInt("ModType");
    ModCode = modText("ModCode");
    ModDimensLimit = modDouble("DimensMaxMin");
    ModDimensCutOff = modDouble("DimensCutoff");
    ModMaxQty = modInt("MaxQty");
    ModDoorType = modText("DoorType");
    const int catalogPrompt = modInt("PromptType");
    // The quantity limit comes from the catalog, except for dividers, whose limit is the part's
    // number of 4-inch drawers.
    int maxQty = ModMaxQty;
    std::string label;
    // The modification type picks the entry. For example, type 5 takes a width, type 8 takes sides
    // with "Both" only when the part allows 2 stiles, and type 10 takes sides only with double
    // drawers, else prompt 11.
    switch (ModType) {
    case 0:
        PromptType = catalogPrompt;
        break;
    case 2:
    case 5:
    case 15:
        PromptType = 2;
        break;
    case 3:
    case 6:
        PromptType = 3;
        break;
    case 4:
    case 7:
        PromptType = 4;
        break;
    case 8:
        PromptType = MaxStiles == 2 ? 6 : 5;
        break;
    case 9:
        PromptType = 1;
        label = "Enter No. of Dividers";
        maxQty = Catalog->No4inchDrawers();
        break;
    case 10:
        PromptType = HasDoubleDrawers ? 6 : 11;
        if (HasDoubleDrawers)
            label = "Select Blanked Drawers";
        break;
    case 11:
        PromptType = 7;
        break;
    case 12:
        PromptType = 12;
        break;
    case 13:
        PromptType = 13;
        break;
    default:
        PromptType = 0;
    }
    // A label set for the type wins; otherwise the prompt type gives it. Prompts 0 and 11 leave it
    // empty.
    if (label.empty()) {
        switch (PromptType) {
        case 1:
            label = "Enter Quantity";
            break;
        case 2:
            label = "Width";
            break;
        case 3:
            label = "Height";
            break;
        case 4:
            label = "Depth";
            break;
        case 5:
        case 6:
            label = "Select Sides";
            break;
        case 7:
            label = "Enter Comment";
            break;
        case 12:
            label = "Enter Door Style and Insert Selection";
            break;
        case 13:
            label = "Enter Door Style and Inside Edge";
            break;
        default:
            break;
        }
    }
    view.EntryLbl = label;
    view.maxValue = maxQty;
    // An inset-drawer part uses the inset step column when it has a value, falling back to the
    // normal step.
    view.step = m_insetDrawers ? cabMods().valueOr("DimensStep_Inset", modDouble("DimensStep"))
                               : modDouble("DimensStep");
    return true;
}

std::string ModsEditor::modName(int modNo)
{
    // Looking up another modification moves the catalog's current record, which callers must
    // restore afterwards.
    return Catalog->FindCabModNoErrorMsg(PartGroupNo, modNo) ? Catalog->ModName() : std::string();
}

void ModsEditor::ModsAvailListClick(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || std::size_t(index) >= view.avail.size())
        return;
    ModAllOk = true;
    view.selectedIndex = -1;
    hideInputs();
    view.availIndex = index;
    // ModId holds the list index here; for the selected list it is the index Up and UnSelect use.
    ModId = index;
    ModNo = view.avail[std::size_t(index)].modNo;
    pCheckModValidity();
}

void ModsEditor::pCheckModValidity()
{
    // Selecting a modification clears its bit in EnabledMask, so an already selected one fails
    // here as well.
    if (!EnabledMask.allows(ModNo)) {
        refuse("Mod not allowed, or already selected");
        view.availIndex = -1;
        return;
    }
    if (!ModInfo()) {
        ModAllOk = false;
        entryError("Error getting modification info");
        view.availIndex = -1;
        return;
    }
    const RoomNumbers &room = m_room;
    // The style is checked with maskAllows, while the box and the other choices use
    // optionalMaskAllows.
    if (!Catalog->FindStyle(room.style) || !catalog::maskAllows(modText("StyleMask"), room.style))
        return refuse("Mod not available with " + Catalog->StyleName());
    if (!catalog::optionalMaskAllows(modText("BoxConstMask"), room.box)) {
        // The find positions the catalog so that the name getter returns this box construction's
        // name.
        Catalog->fFindCabBoxConst(room.box);
        return refuse("Mod not available with " + Catalog->fGetCabBoxConstName());
    }
    struct Choice
    {
        const char *code;
        const char *mask;
        int number;
        bool (TCatalog::*find)(int);
        std::string (TCatalog::*name)();
    };
    // Each entry pairs a room parameter code, the mask column of the modification, the room's
    // number and the catalog members that position on the choice and name it.
    const Choice choices[] = {
        {"UPD", "UpperDoorMask", room.upperDoor, &TCatalog::fFindUpperDoorChoice,
         &TCatalog::fGetUpperDoorChoiceName},
        {"DRF", "DrawerFrontMask", room.drawerFront, &TCatalog::fFindDrawerFrontChoice,
         &TCatalog::fGetDrawerFrontChoiceName},
        {"SPC", "SpecieMask", room.species, &TCatalog::fFindSpecieChoice,
         &TCatalog::fGetSpecieChoiceName},
        {"CAT", "CatalogMask", room.catalog, &TCatalog::fFindCatalogChoice,
         &TCatalog::fGetCatalogChoiceName},
        {"CUPD", "CustUpDoorMask", room.custUpDoor, &TCatalog::fFindCustUpDoorChoice,
         &TCatalog::fGetCustUpDoorChoiceName},
        {"CLOD", "CustLoDoorMask", room.custLoDoor, &TCatalog::fFindCustLoDoorChoice,
         &TCatalog::fGetCustLoDoorChoiceName},
        {"CDFS", "CustShallowDFMask", room.custShallowDF, &TCatalog::fFindCustShallowDFChoice,
         &TCatalog::fGetCustShallowDFChoiceName},
        {"CDFD", "CustDeepDFMask", room.custDeepDF, &TCatalog::fFindCustDeepDFChoice,
         &TCatalog::fGetCustDeepDFChoiceName},
    };
    for (const Choice &c : choices) {
        const std::string mask = modText(c.mask);
        // A choice is skipped when the mask allows it or its parameter code is disabled in the
        // catalog. The first choice that fails ends the chain with its name.
        if (catalog::optionalMaskAllows(mask, c.number) || !Catalog->fFindParmCodeEnabled(c.code))
            continue;
        (Catalog->*c.find)(c.number);
        return refuse("Mod not available with " + (Catalog->*c.name)());
    }
    if (ModType == 8 && MaxStiles == 0)
        return refuse("No stiles allowed for this cabinet");
    if (ModType == 9 && Catalog->No4inchDrawers() == 0)
        return refuse("No divider allowed for this cabinet");
    const double dimension = cabinetDimension();
    // For example, a reducing-width modification with limit 12 on a cabinet 12 wide is refused, as
    // is an enlarging one with limit 36 on a cabinet 36 wide.
    if ((ModType >= 5 && ModType <= 7 && dimension <= ModDimensLimit) ||
        (ModType >= 2 && ModType <= 4 && dimension >= ModDimensLimit))
        return refuse("Cabinet dimension already at limit");
    // Conflicts, by number and by code; the catalog mod is positioned back afterwards.
    int conflict = 0;
    // Up to three number columns are checked first, each skipped when the catalog lacks it. The
    // first modification already on the cabinet wins.
    for (int i = 1; i <= 3 && !conflict; ++i) {
        const std::string column = "ConflictModNo" + std::to_string(i);
        if (!cabMods().fieldExists(column))
            continue;
        const int no = static_cast<int>(cabMods().field(column).asInt());
        if (no > 0 && std::any_of(m_rows.begin(), m_rows.end(),
                                  [&](const QuoteModRow &m) { return m.ModNo == no; }))
            conflict = no;
    }
    // The up to 15 code columns are checked only when no number conflicted. An empty code matches
    // nothing.
    for (int i = 1; i <= 15 && !conflict; ++i) {
        const std::string column = "ConflictModCode" + std::to_string(i);
        if (!cabMods().fieldExists(column))
            continue;
        const std::string code = cabMods().field(column).asString();
        if (code.empty())
            continue;
        for (const QuoteModRow &m : m_rows)
            if (m.ModCode == code) {
                conflict = m.ModNo;
                break;
            }
    }
    if (conflict) {
        // modName moves the catalog to the conflicting modification; the next line moves it back
        // to the clicked one.
        const std::string name = modName(conflict);
        Catalog->FindCabModNoErrorMsg(PartGroupNo, ModNo);
        return refuse("Mod in conflict with:  " + name);
    }
    openEntry(nullptr);
    view.selectEnabled = true;
    // Modifications that need an entry leave ModAllOk false, so a double-click cannot add them.
    // Types with prompt 0, 10 or 11 stay addable by double-click.
    if ((PromptType >= 1 && PromptType <= 7) || PromptType == 12 || PromptType == 13)
        ModAllOk = false;
}

// --- entries -----------------------------------------------------------------------------------

void ModsEditor::hideInputs()
{
    // An entry of -1 shows no input. With the three buttons disabled, DoneBtnClick closes without
    // asking.
    view.entry = -1;
    view.errorShown = false;
    view.minMaxShown = false;
    view.stepShown = false;
    view.selectEnabled = false;
    view.unselectEnabled = false;
    view.upEnabled = false;
}

// recalled is the stored row when an existing modification is edited, or null for a new one.
void ModsEditor::openEntry(const QuoteModRow *recalled)
{
    const RoomNumbers &room = m_room;
    // The choice lists and picks are cleared first so nothing from the previous modification's
    // entry remains.
    view.sides.clear();
    view.side = -1;
    view.doors.clear();
    view.inserts.clear();
    view.door.clear();
    view.insert.clear();
    switch (PromptType) {
    case 1:
        view.entry = 1;
        view.numberMask = "##########";
        view.numberEnabled = true;
        view.minMaxShown = true;
        view.minValue = 1;
        view.number = recalled ? recalled->ModQty : 1;
        break;
    case 2:
    case 3:
    case 4: {
        view.entry = PromptType;
        view.numberMask = "########.##";
        view.numberEnabled = false;
        view.minMaxShown = true;
        view.stepShown = true;
        const double dimension = cabinetDimension();
        if (ModType >= 2 && ModType <= 4) {
            // Examples with step 0.25: enlarging a 30-wide cabinet with limit 36 allows 30.25 to
            // 36; reducing it with limit 12 allows 12 to 29.75; type 15 runs from the cutoff to
            // the limit minus one step.
            view.minValue = dimension + view.step;
            view.maxValue = ModDimensLimit;
        } else if (ModType >= 5 && ModType <= 7) {
            view.minValue = ModDimensLimit;
            view.maxValue = dimension - view.step;
        } else if (ModType == 15) {
            view.minValue = ModDimensCutOff;
            view.maxValue = ModDimensLimit - view.step;
        } else {
            view.minValue = 0;
            view.maxValue = ModDimensLimit;
        }
        // The scroll bars cover whole inches: 29.75 gives 29.
        view.inchMin = static_cast<int>(std::trunc(view.minValue));
        view.inchMax = static_cast<int>(std::trunc(view.maxValue));
        // On a Brenmoor box construction the fraction bar and the step are hidden, leaving whole
        // inches only.
        view.fractionsShown =
            !(Catalog->fFindCabBoxConst(room.box) && Catalog->fCabBoxConstBrenmoor());
        if (!view.fractionsShown)
            view.stepShown = false;
        // A recalled dimension is shown again; a new entry starts at the minimum.
        pSetExistingValues(recalled ? recalled->ModDimens : view.minValue);
        break;
    }
    case 5:
    case 6:
        view.entry = PromptType;
        view.sides = {"Left", "Right"};
        if (PromptType == 6)
            view.sides.push_back("Both");
        // The first letter of the stored side picks the button. 'B' counts only when "Both" is
        // offered; anything else selects none.
        if (recalled && !recalled->ModSide.empty()) {
            const char first = recalled->ModSide[0];
            view.side = first == 'L'                      ? 0
                        : first == 'R'                    ? 1
                        : first == 'B' && PromptType == 6 ? 2
                                                          : -1;
        }
        break;
    case 7:
        view.entry = 7;
        view.comment = recalled ? recalled->ModComment : "";
        view.listPrice = recalled ? recalled->SingleLP : 0;
        break;
    case 12:
        view.entry = 12;
        // Door inserts are filtered by the part type of the catalog's current cabinet record.
        view.doors = Catalog->fLoadMtlDoorDrawerList();
        view.inserts = Catalog->fLoadMtlDoorDrawerInsertList(
            static_cast<int>(Catalog->dataset(CatalogDs::Cabinets).field("PartType").asInt()));
        if (recalled) {
            view.door = recalled->ModStyle;
            view.insert = recalled->ModFinish;
        }
        break;
    case 13:
        view.entry = 13;
        // A door type of "LO" lists doors for the room's custom lower door; any other value uses
        // the upper one.
        view.doors = Catalog->fLoadCorrandMullDoorList(ModDoorType == "LO" ? room.custLoDoor
                                                                           : room.custUpDoor);
        if (recalled) {
            view.door = recalled->ModStyle;
            view.insert = recalled->ModFinish;
            // For a new entry the inside edges stay empty until a door is chosen
            // (cbMtlDoorChange).
            view.inserts =
                Catalog->fLoadCorrandMullInsideList(Catalog->fGetModMullionDoorChoiceNo(view.door));
        }
        break;
    default:
        break; // 0, 10 and 11 take no entry
    }
    // Update is offered only when editing a stored row.
    if (recalled)
        view.upEnabled = true;
}

void ModsEditor::cbMtlDoorChange()
{
    // Only prompt 13 has inserts that depend on the door, so the list and the pick are reset and
    // reloaded from the chosen door.
    if (PromptType != 13)
        return;
    view.insert.clear();
    view.inserts =
        Catalog->fLoadCorrandMullInsideList(Catalog->fGetModMullionDoorChoiceNo(view.door));
}

void ModsEditor::pSetExistingValues(double value)
{
    // Splits the value into inches, fraction text and a position, with unparsable parts taken as
    // 0.
    std::string inch, frac, pos;
    Quote->pGetGeneric_I_F_P(inch, frac, pos, text::formatGeneral(value), false);
    const int position = text::parseInt32(pos).value_or(0);
    view.inchPos = text::parseInt32(inch).value_or(0);
    // The position is in the units applyDimension produces as 32 / gIncrement * fractPos. With
    // gIncrement 4 a position of 24 gives step 3, and integer division drops finer parts (28 also
    // gives 3).
    view.fractPos = position / (32 / gIncrement);
    view.txtModInches = inch;
    view.txtModFraction = frac;
    view.number = value;
}

void ModsEditor::applyDimension()
{
    // At the inch maximum only the fractions up to the maximum remain: none when it is whole.
    if (view.inchPos >= view.inchMax) {
        view.inchPos = view.inchMax;
        // With maxValue 29.75 and inchMax 29 this gives 3, so all quarters stay. With 36 and 36 it
        // gives 0, leaving no fraction. The tolerance keeps a product like 2.9999999 from flooring
        // to 2.
        const int reachable =
            static_cast<int>(std::floor((view.maxValue - view.inchMax) * gIncrement + kTolerance));
        view.fractPos = std::clamp(view.fractPos, 0, std::min(reachable, view.fractMax));
    }
    view.txtModInches = std::to_string(view.inchPos);
    // Position 0 shows no fraction, and the number is the inches plus the fraction's decimal.
    view.txtModFraction =
        view.fractPos > 0 ? Quote->fGetFractionFromPosition(false, 32 / gIncrement * view.fractPos)
                          : std::string();
    view.number = view.inchPos + Quote->fGetDecimalFromFraction(false, view.txtModFraction);
}

void ModsEditor::sbModInchesChange(int position)
{
    // The inch bar is held to the whole-inch range of the entry.
    view.inchPos = std::clamp(position, view.inchMin, view.inchMax);
    applyDimension();
}

void ModsEditor::sbModFractionsChange(int position)
{
    view.fractPos = std::clamp(position, 0, view.fractMax);
    applyDimension();
}

void ModsEditor::NumberEditKeyPress(int key)
{
    // Enter (13) adds the modification only while Select is enabled.
    if (key == 13 && view.selectEnabled)
        SelectBtnClick();
}

bool ModsEditor::EntryIsValid()
{
    // A fault the widgets found in the typed text is reported before any range check.
    if (!view.typedFault.empty()) {
        entryError(view.typedFault);
        return false;
    }
    NumberEntered = view.number;
    // A side index outside the offered sides reads as none, which prompts 5 and 6 then refuse.
    SideEntered = view.side >= 0 && std::size_t(view.side) < view.sides.size()
                      ? view.sides[std::size_t(view.side)]
                      : std::string();
    CommentEntered = view.comment.substr(0, kCommentWidth);
    ListPriceEntered = view.listPrice;
    MtlDoorEntered = view.door;
    MtlInsertEntered = view.insert;
    std::string fault;
    switch (PromptType) {
    case 1:
        if (NumberEntered < 1)
            fault = "Quantity must be at least 1";
        else if (NumberEntered > view.maxValue)
            fault = "Quantiy entered is too large";
        break;
    case 2:
    case 3:
    case 4:
        // The tolerance accepts values equal to a limit despite floating-point error, e.g. 36
        // against 36.
        if (NumberEntered > view.maxValue + kTolerance)
            fault = "Value entered is too large";
        else if (NumberEntered < view.minValue - kTolerance)
            fault = "Value entered is too small";
        break;
    case 5:
    case 6:
        if (SideEntered.empty())
            fault = "Sides not selected";
        break;
    case 12:
        if (MtlDoorEntered.empty())
            fault = "Metal Door not selected";
        else if (MtlInsertEntered.empty())
            fault = "Metal Door Insert is not selected";
        break;
    case 13:
        if (MtlDoorEntered.empty())
            fault = "Door Style is not selected";
        else if (MtlInsertEntered.empty())
            fault = "Inside Edge is not selected";
        break;
    default:
        break;
    }
    if (fault.empty())
        return true;
    entryError(fault);
    return false;
}

// Fields that do not belong to the prompt type are zeroed or emptied. For example, prompt 6 with
// "Both" gives NoStiles 2 and side "Both", and prompt 11 always stores side "Single".
QuoteModRow ModsEditor::rowFromEntry(QuoteModRow row) const
{
    row.ModPrompt = PromptType;
    // Quantities are truncated toward zero.
    row.ModQty = PromptType == 1 ? static_cast<int>(std::trunc(NumberEntered)) : 0;
    row.ModDimens = PromptType >= 2 && PromptType <= 4 ? NumberEntered : 0;
    const bool sided = PromptType == 5 || PromptType == 6;
    row.NoStiles = sided ? (SideEntered == "Both" ? 2 : 1) : 0;
    row.ModSide = sided ? SideEntered : PromptType == 11 ? "Single" : "";
    row.ModComment = PromptType == 7 ? CommentEntered : "";
    row.SingleLP = PromptType == 7 ? ListPriceEntered : 0;
    const bool door = PromptType == 12 || PromptType == 13;
    row.ModStyle = door ? MtlDoorEntered : "";
    row.ModFinish = door ? MtlInsertEntered : "";
    return row;
}

// Only db::Error is caught and shown; it returns false so callers leave their state unchanged, and
// other exceptions pass through.
bool ModsEditor::write(const std::function<void()> &change)
{
    try {
        change();
        return true;
    } catch (const db::Error &e) {
        ui::prompts().error(e.what());
        return false;
    }
}

// --- adding, changing, removing ----------------------------------------------------------------

void ModsEditor::SelectBtnClick()
{
    if (!EntryIsValid())
        return;
    QuoteModRow row;
    // The id is one past the last row's, or 1 on an empty cabinet; rows with ids 1, 2 and 5 give
    // 6.
    row.ModId = m_rows.empty() ? 1 : m_rows.back().ModId + 1;
    row.ModCode = ModCode;
    row.ModNo = ModNo;
    row = rowFromEntry(row);
    // The mask is changed on a copy and committed only after the write succeeds, so a failed write
    // leaves the lists and EnabledMask as they were.
    ModMasks masks = EnabledMask;
    masks.set(ModNo, false);
    if (!write([&] { m_cabinet->append(row, masks); }))
        return;
    EnabledMask = masks;
    m_rows.push_back(row);
    view.selected.push_back({TQuote::fExtModName(modName(ModNo), " = ", row), ModNo});
    // modName moved the catalog; this puts it back on the added modification.
    Catalog->FindCabModNoErrorMsg(PartGroupNo, ModNo);
    view.availIndex = -1;
    hideInputs();
}

void ModsEditor::ModsAvailListDblClick(int index)
{
    // A double-click adds only the modification just clicked, and only when it passed the chain
    // and needs no entry.
    if (index == view.availIndex && ModAllOk && view.selectEnabled)
        SelectBtnClick();
}

void ModsEditor::ModsSelectedListClick(int index)
{
    if (index < 0 || std::size_t(index) >= view.selected.size())
        return;
    view.availIndex = -1;
    hideInputs();
    view.selectedIndex = index;
    ModId = index;
    ModNo = view.selected[std::size_t(index)].modNo;
    if (!ModInfo()) {
        entryError("Error getting modification info");
        view.selectedIndex = -1;
        return;
    }
    // The first stored row with this modification number is the one edited.
    const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                  [&](const QuoteModRow &m) { return m.ModNo == ModNo; });
    if (row == m_rows.end()) {
        ui::prompts().error("Modification No " + std::to_string(ModNo) + " not found");
        view.selectedIndex = -1;
        return;
    }
    view.unselectEnabled = true;
    const QuoteModRow recalled = *row;
    openEntry(&recalled);
}

void ModsEditor::UpBtnClick()
{
    // Updating needs a selected row and a valid entry.
    if (view.selectedIndex < 0 || !EntryIsValid())
        return;
    const auto at = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const QuoteModRow &m) { return m.ModNo == ModNo; });
    if (at == m_rows.end())
        return;
    // The stored row is the base, so its id, code and number are kept.
    const QuoteModRow row = rowFromEntry(*at);
    if (!write([&] { m_cabinet->change(row); }))
        return;
    *at = row;
    // ModId is the selected-list index set by ModsSelectedListClick.
    view.selected[std::size_t(ModId)].text = TQuote::fExtModName(modName(ModNo), " = ", row);
    Catalog->FindCabModNoErrorMsg(PartGroupNo, ModNo);
    view.selectedIndex = -1;
    hideInputs();
}

void ModsEditor::UnSelectBtnClick()
{
    if (view.selectedIndex < 0)
        return;
    // The modification's bit is set again so it can be selected anew after removal.
    ModMasks masks = EnabledMask;
    masks.set(ModNo, true);
    if (!write([&] { m_cabinet->remove(ModNo, masks); }))
        return;
    EnabledMask = masks;
    view.selected.erase(view.selected.begin() + ModId);
    const auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                  [&](const QuoteModRow &m) { return m.ModNo == ModNo; });
    if (row != m_rows.end())
        m_rows.erase(row);
    // The available list scrolls to the removed modification, to its last match, or nowhere when
    // it is not listed.
    view.availScrollTo = -1;
    for (std::size_t i = 0; i < view.avail.size(); ++i)
        if (view.avail[i].modNo == ModNo)
            view.availScrollTo = static_cast<int>(i);
    view.selectedIndex = -1;
    hideInputs();
}

// --- 20-20 modifications -----------------------------------------------------------------------

void ModsEditor::pProcessCabModNo(const std::string &InCabMod, std::string InMod,
                                  std::string &InSides, std::string &InNote, double &InNum,
                                  std::string &CabNum, bool &ItIsAMod, bool &ExcludeRec,
                                  std::string &OutModCode)
{
    // For example, cabinet "12.1" gives CabNum "12" and marks a modification, and mod "AB-C_3.5"
    // becomes code "AB*C" with number 3.5. A single character after '_' is a side, longer text a
    // note, and only the first '-' and '_' are handled.
    InSides.clear();
    InNote.clear();
    InNum = 0;
    ItIsAMod = false;
    GlobalModName = InMod;
    CabNum = InCabMod;
    if (const auto dot = InCabMod.find('.'); dot != std::string::npos) {
        CabNum = InCabMod.substr(0, dot);
        ItIsAMod = true;
    }
    if (const auto dash = InMod.find('-'); dash != std::string::npos)
        InMod[dash] = '*';
    if (const auto under = InMod.find('_'); under != std::string::npos) {
        const std::string after = InMod.substr(under + 1);
        InMod = InMod.substr(0, under);
        if (const std::optional<double> n = text::parseDouble(after))
            InNum = *n;
        else if (after.size() == 1)
            InSides = after;
        else
            InNote = after;
    }
    // A leading '*' on the cabinet text marks the record as excluded.
    ExcludeRec = !InCabMod.empty() && InCabMod[0] == '*';
    OutModCode = InMod;
}

std::string ModsEditor::fDo2020Mods(double InNum, const std::string &InSide,
                                    const std::string &InNote, const std::string &InStyle,
                                    const std::string &InColor)
{
    // This is returned when the modification number is 0 or the number is not in this cabinet's
    // available list.
    const std::string notFound = "Mod Not Found  **  (" + GlobalModName + ") **  ";
    if (ModNo2020 == 0)
        return notFound;
    int index = -1;
    for (std::size_t i = 0; i < view.avail.size() && index < 0; ++i)
        if (view.avail[i].modNo == ModNo2020)
            index = static_cast<int>(i);
    if (index < 0)
        return notFound;
    const std::string failed =
        "  ** " + view.avail[std::size_t(index)].text + " (" + GlobalModName + ") **  ";
    // The import replays a click. The click clears errorShown first, so an error seen here comes
    // from this modification's chain alone.
    ModsAvailListClick(index);
    if (view.errorShown)
        return view.error + failed;
    // The imported values are put into the view as if typed. Side letters map as in openEntry, and
    // "B" counts only when "Both" is offered.
    view.number = InNum;
    view.comment = InNote;
    if (InSide == "B" && PromptType == 6)
        view.side = 2;
    else if (InSide == "R")
        view.side = 1;
    else if (InSide == "L")
        view.side = 0;
    // Door and insert are taken only when both are given.
    if (!InStyle.empty() && !InColor.empty()) {
        view.door = InStyle;
        view.insert = InColor;
    }
    // The entry is validated and added as if Select were clicked. An empty string means the
    // modification was added.
    SelectBtnClick();
    if (view.errorShown)
        return view.error + failed;
    return {};
}

} // namespace pricing
