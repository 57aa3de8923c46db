#pragma once

// The "Cabinets" page: on the left the catalog tree and "Find Cabinet" with its list, on the
// right the current room's part grid with the room header, the buttons beside it and the
// selected part's description line. Parts are added to the current room of the quote store
// and every command writes through it at once.
//
// Map of the sources:
//   cabinets_page.cpp       the page's left: the catalog tree, "Find Cabinet" and its list,
//                           their colours, the description line, the text size
//   add_cabinet.cpp         adding a part from the tree or the list: the checks, the price
//                           check, the new row, custom dimensions and cabinets, "&Modify"
//   cabinet_grid.cpp        the part grid: sides, quantities, delete, order, moves, add-ons,
//                           replacement reasons, the room navigator, the custom-part buttons
//   parts_import_menu.cpp   the parts import's items on the grid's popup
//   custom_dims_dialog.cpp  the custom-dimension dialog and pDoCustomDimensions

#include "pricing/base/notebook.h"
#include "pricing/base/page.h"
#include "pricing/base/workstation.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QVBoxLayout;
class TdlgAdjCabTextSize;
class TModsDialog;
class TdlgAddOns;
class TdlgDimensions;
class TdlgMtlDoorInsert;
class TdlgReplace;
class TSelectARoom;

namespace pricing {

class CabinetsPage : public Page
{
public:
    // What the page asks of the window besides its roles.
    struct Links
    {
        // The custom cabinet designer for the current part (NewCabinet: a cabinet just added).
        std::function<void(bool NewCabinet)> showCustomCabinetDesigner;
        // Receives the customer number, company name and PO number of a new custom cabinet;
        // empty: no designer, the part stays in the room as added.
        std::function<void(int CustomerNo, const std::string &CompanyName, const std::string &PONo)>
            customCabinetDesigner;
    };
    CabinetsPage(Workstation &workstation, Notebook &notebook, Links links,
                 QWidget *parent = nullptr);

    // Shown, the page follows the current room (pCabinetsRoomShown).
    void aboutToShow() override;
    // Its tab clicked: the replacement controls follow the quote (pShowReplacementControls).
    void tabClicked() override;

    // --- the page's left (cabinets_page.cpp, add_cabinet.cpp) ------------------------------

    // Fills the catalog tree from the catalog (its first node expanded) and gives the search
    // list the dealer's text size (start-up).
    void pLoadCatalogOutline();
    void CatalogOutlineChange();
    void CatalogOutlineDblClick();
    // Enter on a part node adds it at the end of the room without the notices; on a group or
    // class node it expands the node one level.
    void CatalogOutlineKeyPress(int Key);
    void CabinetsPopupMenuPopup();
    void pmnAppendCabClick();
    void pmnInsertCabClick();
    void chkSearchClick();
    void txtSearchKeyUp();
    void lstSearchClick();
    void lstSearchDblClick();
    void SearchAppendClick();
    void SearchInsertClick();
    void SearchAdjustClick();
    void CabModifyBtnClick();
    void pShowCabinetDesc();
    void pShowCabinetDescSearch();
    // The description line of the tree's or the list's selection, whichever is shown.
    void showShownCabinetDesc();
    void pLoadSearchListBox();
    void pClearSearchListBox();
    void pUpdatelstSearch();
    // The part selected in the tree (CatalogTree) or the list, the notices it calls for, then
    // the add (AppendIt: at the end, else before the current part).
    void pPreAppendOrInsertCabinet(bool CatalogTree, bool AppendIt);
    // Adds the part: looked up, priced, written, then its custom dimensions and, unless
    // FromEnter, its custom cabinet designer.
    void pAppendOrInsertCabinet(const std::string &CabinetName, bool AppendIt,
                                bool FromEnter = false);
    bool fSS1BlockMessage();
    bool fCustCabinetMessage();
    // The finish side the catalog's rules force on a new part of finish side FinishSType (0:
    // none).
    int pCheckFinishAllSides(int FinishSType);
    // The custom-dimension dialog for the current part (Modify: an existing part's sizes).
    void pDoCustomDimensions(bool Modify);
    void pCreateCustomCabinet();

    // --- the parts import (parts_import_menu.cpp; pricing::PartsImport does the work) -------
    void pmnImportCSVClick();
    void pmnImport2020TabDelimClick();
    // Imports the file into the current room; raises what the import raises.
    void pImportCSVParts(const std::string &InFileName, const std::string &InType, char InChar);

    // --- the part grid (cabinet_grid.cpp) ----------------------------------------------------

    // Shows the current room's parts again, the current part kept current, with the page
    // header and the custom-part buttons.
    void pRefreshCabinetGrid();
    void CabinetGridDblClick();
    void CabinetGridKeyPress(int Key);
    void CabinetGridCellClick();
    void dbPartTypeChange();
    void CabQtyBtnUpClick();
    void CabQtyBtnDownClick();
    // A quantity typed into the Qty cell of part `PartId`.
    void CabQtyTyped(int PartId, const std::string &Typed);
    void FinSideBtnClick();
    void HingeSideBtnClick();
    void BlindSideBtnClick();
    void CabDelBtnClick();
    void btnMovePartUpClick();
    void btnMovePartDownClick();
    void pmnuMoveCabinettoaDifferentRoomClick();
    void btnERDClick();
    void btnAddOnsClick();
    void btnModifyCustomOrderedDoorsClick();
    void btnModifyCustomCabinetClick();
    // After the navigator has moved to the prior (false) or next room.
    void RoomNavigatorClick(bool next);
    void pCabinetSelectionRequest();
    void pQuoteToggleSide(const std::string &TypeName);
    void pMoveCabinetToADifferentRoom();
    void pSwapCabinetPositions(int Inval);
    void pUpdatetxtStyleName();
    // The "Q" key: the quantity typed in the override box.
    void pQuantityOverride();
    // "E.R.D.", "Replacement Reason" and the part's reason are shown for replacement orders.
    void pShowReplacementControls();
    // The page follows the current room: the style name, the auto-custom parts of tree and
    // list, the grid and its buttons (a room change or the page shown).
    void pCabinetsRoomShown();
    // The size text of the current custom-size part with its unit.
    static std::string dimensionsText();

    // The note on the parts coloured for their extended lead time is shown when `shown`.
    void showExtLeadTimeNote(bool shown);
    // A narrow screen: the tree's font `pixelSize` pixels high, and the tree, the part grid and
    // the description line as wide as `widen` makes their widths.
    void adjustForNarrowScreen(int pixelSize, const std::function<int(int)> &widen);

private:
    Workstation &m_workstation;
    Notebook &m_notebook;
    Links m_links;

    QLabel *lblExtLeadTime = nullptr;
    QTreeWidget *CatalogOutline = nullptr; // root 0, groups 1, classes 2, parts 3
    QMenu *CabinetsPopupMenu = nullptr;
    QAction *pmnAppendCab = nullptr; // "&Append Part"
    QAction *pmnInsertCab = nullptr; // "&Insert Part"
    QCheckBox *chkSearch = nullptr;  // "Find Cabinet"
    QLabel *lblSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QListWidget *lstSearch = nullptr; // the part names, item height 23
    QMenu *ListSearchPopupMenu = nullptr;
    QAction *SearchAppend = nullptr;
    QAction *SearchInsert = nullptr;
    QAction *SearchAdjust = nullptr;     // "Adjust Text Size"
    QLineEdit *txtDesc = nullptr;        // the selected part's description and price
    QPushButton *CabModifyBtn = nullptr; // "&Modify"
    TdlgAdjCabTextSize *dlgAdjCabTextSize = nullptr;
    TModsDialog *ModsDialog = nullptr;        // the modifications of the current part
    TdlgDimensions *dlgDimensions = nullptr;  // the custom dimensions of the current part
    QAction *pmnImportCSV = nullptr;          // "Import Cabinets/Parts from CSV..."
    QAction *pmnImport2020TabDelim = nullptr; // "Import Cabinets/Parts from 20-20 Tab Delimited..."
    QAction *pmnImport2020CSV = nullptr;      // "Import Cabinets/Parts from 20-20 CSV...", hidden
    QTableWidget *CabinetGrid = nullptr;      // the current room's parts
    QMenu *CabSelectedPopupMenu = nullptr;
    QAction *pmnuMoveCabinettoaDifferentRoom = nullptr;
    QLineEdit *DBEdit1 = nullptr;      // the room's RoomNo
    QLineEdit *DBEdit2 = nullptr;      // the room's RoomName
    QWidget *RoomNavigator = nullptr;  // its buttons "RoomNavigatorPrior", "RoomNavigatorNext"
    QLineEdit *txtStyleName = nullptr; // the room's style name
    QLabel *lblPONC = nullptr;         // "Replacement Reason"
    QLineEdit *dbcPONC = nullptr;      // the part's PONC
    QLabel *lblDimensions = nullptr;   // the size of a custom-size part
    QLineEdit *dbPartType = nullptr;   // hidden; follows the current part
    QLabel *lblQty = nullptr;          // "&Qty", over the quantity spin button
    QWidget *CabQtyBtn = nullptr;      // its buttons "CabQtyBtnUp", "CabQtyBtnDown"
    QPushButton *FinSideBtn = nullptr, *HingeSideBtn = nullptr, *BlindSideBtn = nullptr;
    QPushButton *CabDelBtn = nullptr, *btnERD = nullptr, *btnAddOns = nullptr;
    QPushButton *btnModifyCustomCabinet = nullptr; // "M.C.C."
    QPushButton *btnMovePartUp = nullptr, *btnMovePartDown = nullptr;
    QPushButton *btnModifyCustomOrderedDoors = nullptr; // "M.C.D.D."
    TdlgAddOns *dlgAddOns = nullptr;
    TdlgReplace *dlgReplace = nullptr;
    TSelectARoom *SelectARoom = nullptr;
    TdlgMtlDoorInsert *dlgMtlDoorInsert = nullptr;

    // The parts import's items on the grid's popup.
    void buildPartsImportMenu();
    // Asks for the file in "DesExport" and imports it, with the hourglass cursor; any error
    // is shown with "Import was NOT successful!".
    void importChosenFile(const char *title, const char *filter, const std::string &InType,
                          char InChar);
    // The part grid with its header and buttons, added to `right`.
    void buildCabinetGrid(QVBoxLayout *right);
    // The grid's row of the current part kept in step with the store.
    void selectCurrentPartRow();
    // The selected tree node's part name; "" unless a part node (level 3) is selected.
    std::string selectedOutlinePart() const;
    // The search list shows these names.
    void showSearchNames(const std::vector<std::string> &names);

    int m_gridColumn = 0; // the part grid's column before it is read again
};

} // namespace pricing
