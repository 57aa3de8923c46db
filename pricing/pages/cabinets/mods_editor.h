#pragma once

// The modifications dialog without its widgets: which of the catalog's modifications of a
// cabinet's group may be added under the room's choices and the mods already on the cabinet,
// what entry each one takes, and the adding, changing and removing of the cabinet's
// modification rows. TModsDialog shows `view` and hands the dealer's entries and clicks to
// it; the parts import drives it unseen in import mode, where every refusal goes to the error
// text instead of a box.
//
// The catalog and quote store are the globals Catalog and Quote; the room is the store's
// current room. The cabinet is a ModsCabinet: the store's current part (StoreCabinet) or a
// part the import is building in memory.

#include "quotes/quotemods.h"

#include <functional>
#include <string>
#include <vector>

namespace pricing {

// The cabinet whose modifications are edited, and where its rows go.
class ModsCabinet
{
public:
    virtual ~ModsCabinet() = default;
    virtual std::string partName() = 0;
    virtual int groupNo() = 0;
    virtual int partId() = 0; // 0 or less: no stored part
    virtual quotes::ModMasks masks() = 0;
    virtual std::vector<quotes::QuoteModRow> mods() = 0;
    // Each writes the row and the masks together, or raises and changes nothing.
    virtual void append(const quotes::QuoteModRow &row, const quotes::ModMasks &masks) = 0;
    virtual void change(const quotes::QuoteModRow &row) = 0;
    virtual void remove(int modNo, const quotes::ModMasks &masks) = 0;
    virtual void storeMasks(const quotes::ModMasks &masks) = 0;
};

// The current part of the quote store.
class StoreCabinet : public ModsCabinet
{
public:
    std::string partName() override;
    int groupNo() override;
    int partId() override;
    quotes::ModMasks masks() override;
    std::vector<quotes::QuoteModRow> mods() override;
    void append(const quotes::QuoteModRow &row, const quotes::ModMasks &masks) override;
    void change(const quotes::QuoteModRow &row) override;
    void remove(int modNo, const quotes::ModMasks &masks) override;
    void storeMasks(const quotes::ModMasks &masks) override;
};

// A part held in memory (the parts import writes it later).
class MemoryCabinet : public ModsCabinet
{
public:
    explicit MemoryCabinet(quotes::ImportedPart &part) : m_part(part) {}
    std::string partName() override { return m_part.PartName; }
    int groupNo() override { return m_part.GroupNo; }
    int partId() override { return 0; }
    quotes::ModMasks masks() override { return m_part.masks; }
    std::vector<quotes::QuoteModRow> mods() override { return m_part.mods; }
    void append(const quotes::QuoteModRow &row, const quotes::ModMasks &masks) override;
    void change(const quotes::QuoteModRow &row) override;
    void remove(int modNo, const quotes::ModMasks &masks) override;
    void storeMasks(const quotes::ModMasks &masks) override { m_part.masks = masks; }

private:
    quotes::ImportedPart &m_part;
};

// What the dialog shows.
struct ModsView
{
    struct Item
    {
        std::string text;
        int modNo = 0;
    };
    std::string caption = "Modify Cabinet";
    std::string CabinetName;
    std::vector<Item> avail;    // ModsAvailList; grey where EnabledMask has no bit
    std::vector<Item> selected; // ModsSelectedList
    int availIndex = -1;        // the selections, -1 for none
    int selectedIndex = -1;
    int availScrollTo = -1; // an item to bring into view without selecting it

    // The entry of the prompt type `entry` (-1: the input controls are hidden).
    int entry = -1;
    std::string EntryLbl;
    bool numberEnabled = false;
    std::string numberMask; // "##########" quantity, "########.##" dimension
    double number = 0;      // NumberEdit
    bool minMaxShown = false;
    double minValue = 0, maxValue = 0; // MinEdit, MaxEdit
    bool stepShown = false;
    double step = 0; // StepEdit
    // pnlModDimensions: the inch and fraction bars with their texts.
    bool fractionsShown = true;
    int inchMin = 0, inchMax = 0, inchPos = 0;
    int fractMax = 3, fractPos = 0;
    std::string txtModInches, txtModFraction;
    std::vector<std::string> sides; // SideRadioGrp
    int side = -1;
    std::string comment;  // txtComment (at most 60 characters)
    double listPrice = 0; // txtListPrice, picture "$##,###.##"
    // Why the number or list price typed does not fit its picture; empty when both fit. An
    // entry is never taken while it is set.
    std::string typedFault;
    std::vector<std::string> doors, inserts; // cbMtlDoor, cbMtlDoorInsert
    std::string door, insert;

    bool errorShown = false; // ErrorEdit
    std::string error;
    bool selectEnabled = false, unselectEnabled = false, upEnabled = false;
};

class ModsEditor
{
public:
    // The cabinet of the next activation (not owned; it must outlive the activation).
    void setCabinet(ModsCabinet *cabinet) { m_cabinet = cabinet; }
    // The help viewer at a start line (the dialog sets it; empty: nothing happens).
    std::function<void(int line)> showHelp;

    ModsView view;

    // --- the operations of the form ----------------------------------------------------
    void pFormActivate();
    void pFormDeactivate();
    // Import mode on or off; the room's choices are taken as it goes on.
    void pSetImport2020(bool InVal);
    void pSetGroupAndMod(int GroupNo, int ModNum);
    void ModsAvailListClick(int index);
    void ModsAvailListDblClick(int index);
    void ModsSelectedListClick(int index);
    void SelectBtnClick();
    void UpBtnClick();
    void UnSelectBtnClick();
    // Whether the dialog may close: asks when a modification is half entered.
    bool DoneBtnClick();
    void HelpBtnClick();
    void cbMtlDoorChange();
    void sbModInchesChange(int position);
    void sbModFractionsChange(int position);
    // Enter (13) in NumberEdit adds while SelectBtn is enabled.
    void NumberEditKeyPress(int key);

    // Splits a 20-20 item number and modification name (see the .cpp).
    void pProcessCabModNo(const std::string &InCabMod, std::string InMod, std::string &InSides,
                          std::string &InNote, double &InNum, std::string &CabNum, bool &ItIsAMod,
                          bool &ExcludeRec, std::string &ModCode);
    // Enters mod ModNo2020 with these values in import mode; "" when it was added, else the
    // error text with the mod's names.
    std::string fDo2020Mods(double InNum, const std::string &InSide, const std::string &InNote,
                            const std::string &InStyle, const std::string &InColor);

    // --- fields --------------------------------------------------------------------------
    int PartGroupNo = 0;
    int ModNo = 0;
    int ModId = 0;
    std::string ModCode;
    int ModType = 0;
    int PromptType = 0;
    double ModDimensLimit = 0;
    double ModDimensCutOff = 0;
    int ModMaxQty = 0;
    std::string ModDoorType;
    quotes::ModMasks EnabledMask;
    int MaxStiles = 0;
    bool HasDoubleDrawers = false;
    double NumberEntered = 0;
    std::string SideEntered;
    std::string CommentEntered;
    double ListPriceEntered = 0;
    std::string MtlDoorEntered;
    std::string MtlInsertEntered;
    bool ModAllOk = false;
    bool Import2020 = false;
    int ModNo2020 = 0;
    std::string GlobalModName;
    int gIncrement = 4;

private:
    // The room's choice numbers the masks are read at, taken at activation.
    struct RoomNumbers
    {
        int style, box, upperDoor, drawerFront, species, catalog, custUpDoor, custLoDoor,
            custShallowDF, custDeepDF;
    };
    static RoomNumbers roomNumbers();
    void pCheckModValidity();
    bool ModInfo();
    void refuse(const std::string &text);
    void entryError(const std::string &text);
    void hideInputs();
    void openEntry(const quotes::QuoteModRow *recalled);
    void pSetExistingValues(double value);
    void applyDimension();
    bool EntryIsValid();
    quotes::QuoteModRow rowFromEntry(quotes::QuoteModRow row) const;
    void loadSelectedList();
    std::string modName(int modNo);
    double cabinetDimension();
    // Runs a write; a database error shows its box and leaves the dialog as it was.
    bool write(const std::function<void()> &change);

    ModsCabinet *m_cabinet = nullptr;
    RoomNumbers m_room{};
    bool m_insetDrawers = false;
    std::vector<quotes::QuoteModRow> m_rows; // the cabinet's rows as the lists show them
};

} // namespace pricing
