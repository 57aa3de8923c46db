#pragma once

// The "Rooms" page: the quote's rooms with their names, the room-parameter grid and the choice
// list of the parameter opened, the catalog's parameter groups, the duotone box, the photo of
// the room's door style, the height dialogs of the grid and the list, and a style-multiplier
// bar that is never shown. The page may not be left while the current room lacks a choice.
//
// Its sources, one concern each:
//   rooms_page.cpp      building the page, the grid, the parameter groups and the rebuild of
//                       the parameter set, opening a parameter, re-deriving a room, the
//                       completeness tests, the leave and show hooks
//   room_choice.cpp     taking a choice: dependent parameters, the catalog and style choices,
//                       notices, colour codes, finish sides
//   room_list.cpp       the room list: add, rename, delete, the names
//   style_photo.cpp     the door-style photo of the room's style
//   display_adjust.cpp  the row- and item-height dialogs, the unshown multiplier bar and
//                       default routines

#include "catalog/list_item.h"
#include "catalog/room_choices.h"
#include "pricing/base/page.h"

#include <QString>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace pricing {

class ChangeNotices;
class Notebook;
class QuoteChecks;
class Workstation;

class RoomsPage : public Page
{
public:
    RoomsPage(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
              ChangeNotices &notices, QWidget *parent = nullptr);
    ~RoomsPage() override;

    // With ParmCheck, a quote with rooms leaves the page only when the current room has a
    // choice for every parameter (ParmSelectionComplete); otherwise `allowed` stands.
    bool mayLeave(bool allowed) override;
    // Past the first activation: a quote on another price version is offered the update, then
    // the page is refreshed for the current room, the focus on it (pUpdateRoomScreen(true)).
    void aboutToShow() override;

    // --- what the window asks of the page -------------------------------------------------
    // Whether the page checks its parameters before it is left (ParmCheck); the program turns
    // it off while it changes pages itself.
    void setParmCheck(bool Value);
    // Lines about room parameters the program could not store as the catalog names them (a
    // code without a room column, a parameter after a finish that is not its option); each is
    // also written to the Qt warning log.
    const std::vector<std::string> &parmProblems() const { return ParmProblems; }
    // The hidden edit that follows the current room's RoomNo: while its signals are blocked
    // the page follows no room.
    QObject *roomNoEdit() const;
    // The room panel shows the current room: "Room <no>  -  <name>".
    void showRoomPanel();
    // The parameter grid gets a row per parameter of the catalog's set below its title row.
    void sizeParmGrid();
    // Every row of the parameter grid gets `height` pixels (within the adjust dialog's bounds).
    void setParmRowHeight(int height);
    // The room-name grid's columns keep their shares of its width as it is shown and resized.
    void keepRoomNameColumns();
    // The duotone box is not shown.
    void hideDuoToneBox();
    // "&Delete Room" while the quote has more than one room.
    void enableDeleteRoom();

    // --- the grid and the parameter set (rooms_page.cpp) --------------------------------------
    // Titles, the names of the current parameter set, column 1 cleared and widened.
    void ParmGridInit();
    // Column 1 and the room panel for the current room.
    void ShowRoomChoices();
    // Sizes the grid's columns to its texts and its width.
    void fitParmGridColumns();
    // Shows the current room's RoomNo in dbtxtRoomsRoomNo; its change handler runs whenever
    // another room (of this quote or another) has become current.
    void bindRoomNo();
    // The same after the store was replaced under the edit: its change handler runs also for
    // the room it showed.
    void rebindRoomNo();
    // Full refresh of the page for the current room; with InValue and the page enabled the
    // focus goes to the grid, then to the room-name grid.
    void pUpdateRoomScreen(bool InValue);
    // Re-derives every parameter of the room (InSelection: the code that caused it; "STY"
    // keeps the style): a parameter with exactly one possible choice gets it, every other one
    // is left without a choice.
    void CheckParms(const std::string &InSelection);
    // True when every parameter of the current set has a choice; otherwise beeps, says so and
    // returns false (leaving the page is then refused).
    bool ParmSelectionComplete();
    // pUpdateRoomScreen(false), then the same test, with the message for printing.
    bool fIfAllRoomParmsAreGood();
    // Whether every parameter of the current set has a choice, without a message.
    bool parmSetComplete();
    // The catalog's parameter set built again, the grid following it.
    void rebuildParmSet();
    // The group flags of the catalog, each followed by the rebuild of the parameter set.
    void pSetExpandedRmParms(bool InValue);
    void pSetExtOptionRmParms(bool InValue);
    void pSetBrenmoorRmParms(bool InValue);
    void pSetCustomStyleRmParms(bool InValue);
    // The four groups from the room's catalog choice, the catalog positioned on it before each
    // and left on it; the set is built once, with all four.
    void setGroupsFromCatalog();
    // The four groups off, in the order above (a room without a catalog choice has none), then
    // one build of the set.
    void setGroupsOff();
    // The duotone flag from the check box, then the rebuild.
    void pUpdateParmGridParms();
    void xbDuoToneClick();
    // Whether the room's style allows duotone; the box follows it and a room that may not be
    // duotone is not.
    void applyDuoToneRule();
    // Another room has become current: the window's roomChanged().
    void dbtxtRoomsRoomNoChange();
    // Renumbers the quote's rooms; with one room left it can no longer be deleted.
    void SetRoomNumbers();

    // --- single parameters (rooms_page.cpp, room_choice.cpp) ----------------------------------
    // Stores the choice in the current room; what cannot be stored goes to ParmProblems.
    void storeChoice(int ParmNo, int ChoiceNo);
    // Adds `line` to ParmProblems and the Qt warning log.
    void parmProblem(const std::string &line);
    // Opens the parameter of the grid's current row (StyleNo: the room's style).
    void RoomParmGridClick();
    void pRoomParmSelected(int StyleNo);
    // Takes the list's selected item for the grid row's parameter (nothing when none).
    void pRoomParm_PreChoiceSelected();
    void pRoomParmChoiceSelected(int ParmNo, int ChoiceNo);
    // Recomputes one parameter from the current room (a single possible choice, else none).
    void pResetVeltoStyleParm(int ParmNo);
    // The populate rule of the grid row's parameter.
    void pSetDefaultVeltoStyleParms();
    void pCopyChoiceFromTo(const std::string &FromCode, const std::string &ToCode);
    // The colour-code prompts after a custom finish (Code: FIN, FN1 or FN2).
    void pEnterCustomFinColor(const std::string &Code);
    void pEnterCustomMelColor(const std::string &Code);

    // --- the room list (room_list.cpp) ------------------------------------------------------
    void RoomAddBoxChange();
    // The name box lost the focus to `now` (nullptr: the window lost it).
    void RoomAddBoxExit(QWidget *now);
    void AddRoomBtnClick();
    void ChangeRoomBtnClick();
    void DelRoomBtnClick();
    void pClearRoomNames();
    void pLoadRoomNames();
    // The room-name grid and both read-outs of the room count, this page's and the quote
    // list's, follow the current quote, the grid's row on the room.
    void pShowRoomNames();
    void RoomNameGridClick(int row);

    // --- the style photo (style_photo.cpp) ----------------------------------------------------
    void pResetStyleImage();
    void pShowStyleImage();
    void ImageHScrollBarScroll(int position);
    void ImageVScrollBarScroll(int position);

    // --- display adjustments and defaults (display_adjust.cpp) ------------------------------
    void AdjustGridSize1Click();
    void AdjustParameterChoicesSize1Click();
    // The first allowed choice of the box construction, or of the parameter with that code,
    // under an empty room context.
    void pSetDefaultCabBoxConst();
    void pSetDefaultChoice(const std::string &InCode);
    // Button n (1 to 6) of the multiplier bar: the quote takes the dealer's multiplier n.
    void pSetMultiplierBarRadioButtonsAndQuoteMultiplier(int n);
    // A click on any tab of the notebook: the shown multiplier bar offers the dealer's
    // multipliers the quote has.
    void QuoteBookClick();

private:
    // --- widgets ------------------------------------------------------------------------------
    QTableWidget *RoomNameGrid = nullptr;
    QLabel *RoomPanel = nullptr;             // "Room <no>  -  <name>"
    QTableWidget *RoomParmGrid = nullptr;    // row i: the catalog's i-th room parameter
    QListWidget *ParmChoiceList = nullptr;   // the opened parameter's choices (number: UserRole)
    QCheckBox *xbDuoTone = nullptr;          // the room's DuoTone
    QPlainTextEdit *memPremierEss = nullptr; // the note on the Orvalin lines
    QLineEdit *dbtxtRoomsRoomNo = nullptr;   // hidden; follows the current room's RoomNo
    QPushButton *btnDeleteRoom = nullptr;    // "&Delete Room"
    QComboBox *RoomAddBox = nullptr;         // a name typed or picked from the dealer's list
    QPushButton *AddRoomBtn = nullptr;       // "&Add Room"
    QPushButton *ChangeRoomBtn = nullptr;    // "&Change Room Name"
    QLabel *dbtxtRoomCount = nullptr;        // the header's RoomCount
    QWidget *ImagePanel = nullptr;           // holds Image1 at the picture's natural size
    QLabel *Image1 = nullptr;
    QScrollBar *ImageVScrollBar = nullptr;
    QScrollBar *ImageHScrollBar = nullptr;
    QWidget *ScrollBlock = nullptr;
    QPlainTextEdit *memImageDisclaimer = nullptr;
    QLabel *lblImageShown = nullptr;
    QAction *AdjustGridSize1 = nullptr;                // the parameter grid's popup menu
    QAction *AdjustParameterChoicesSize1 = nullptr;    // the choice list's popup menu
    QWidget *btnShowMultiplierBar = nullptr;           // "Style Mult", never shown
    std::array<QRadioButton *, 6> MultiplierButtons{}; // rbE .. rbJ, "A" .. "F"

    // The page checks its parameters before it is left.
    bool ParmCheck = false;
    std::vector<std::string> ParmProblems;

    Workstation &m_workstation;
    Notebook &m_notebook;
    QuoteChecks &m_checks;
    ChangeNotices &m_notices;
    // The room list and the photo (room_list.cpp, style_photo.cpp).
    void buildRoomList(QBoxLayout *left);
    void buildStylePhoto(QBoxLayout *right);
    // What shows and hides with the photo.
    std::array<QWidget *, 6> photoControls() const;
    void buildMultiplierBar(QBoxLayout *left);
    // The popup items of the parameter grid and the choice list that open the adjust dialogs.
    void buildAdjustMenus();
    // The note on the Orvalin lines shows for that catalog only.
    void showPremierNote();
    // The choice list gets the catalog's items of ParmNo, filtered by the compatibility rules.
    // Opening a parameter and recomputing one (not everyRule) leave a finish and its option
    // unfiltered under a non-standard finish combination, so the dealer may pick any of them;
    // re-deriving the whole room (everyRule) filters every list.
    catalog::ItemList fillChoiceList(int ParmNo, const catalog::RoomChoices &room,
                                     bool everyRule = false);
    void recomputeDependents(const std::string &code, int ParmNo);
    // The room's choices shown, then "Defaults have been selected for you. ...".
    void showDefaultsSelected();
    void showChoiceNotices(const std::string &code);
    void resetFinishSides(const std::string &code);
    void enterColorCode(const std::string &Code, int lower, int upper);
    // The duotone box shows the current room's DuoTone (unchecked without a room).
    void syncDuoToneBox();

    std::pair<int, int> m_boundRoom{0, 0}; // quote and room id that dbtxtRoomsRoomNo shows
    // The widths the parameter grid's texts took when last fitted, by what was fitted: a room
    // screen fits the same texts several times over for one quote, and each fit lays out every
    // text of the grid.
    struct Fit
    {
        QString texts; // with the font, scroll position and height they were fitted in
        int names = 0, choices = 0;
    };
    std::vector<Fit> m_fits;
    // Runs `steps` with the builds of the parameter set they ask for held, then builds it once
    // if any was asked: only the last build is ever seen, and each walks the whole catalog.
    void withOneRebuild(const std::function<void()> &steps);
    int m_heldRebuilds = 0;
    bool m_rebuildAsked = false;
    std::string m_lastImageAbbrev; // the photo shown, "" when none
};

} // namespace pricing
