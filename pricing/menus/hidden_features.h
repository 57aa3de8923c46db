#pragma once

// The main window's hidden features: their menu items and buttons are created invisible and
// nothing makes them visible; the handlers do what they do when reached. The sixth page of the
// notebook (tab hidden) holds the debugging controls and the grid on the quote headers.
// Definitions: hidden_features.cpp, across_styles.cpp (the comparison itself), header_grid.cpp.

#include "pricing/base/quote_checks.h"
#include "pricing/menus/menu_family.h"

#include <QPixmap>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableView;
class TfrmAcrossStyles;

namespace pricing {

class DatasetModel;

class HiddenFeatures : public MenuFamily
{
public:
    // What the features ask of the pages.
    struct Links
    {
        // The "Rooms" page: renumbers the quote's rooms; whether the current room has a choice
        // for every parameter of its set; the duotone rule of the room's style; a choice
        // stored for a parameter of the current room.
        std::function<void()> SetRoomNumbers;
        std::function<bool()> parmSetComplete;
        std::function<void()> applyDuoToneRule;
        std::function<void(int ParmNo, int ChoiceNo)> storeChoice;
        // The "Forms" page's print options, the dealer-multiplier controls enabled when
        // DealerMult and the invoice number shown when InvoiceNo; true when closed with OK.
        std::function<bool(bool DealerMult, bool InvoiceNo)> fShowPrintOptions;
    };
    // Adds the hidden items to the bar's " &View   " and "&Print " menus and the hidden
    // buttons to `buttonBar`, and fills the notebook's sixth page.
    HiddenFeatures(Workstation &workstation, QuoteChecks &checks, Links links, QWidget *owner,
                   QMenuBar *bar, QWidget *buttonBar, QTabWidget *notebook);

    // The introduction disclaimer's lines, as the sixth page lists them.
    QStringList introductionLines() const;
    // Whether the "A.S.D." button is shown (it never is): the quote report then names the
    // special discount.
    bool specialDiscountShown() const;
    // Runs the across-all-styles pick list; the catalog's enabled styles checked there, in
    // the catalog's order.
    std::vector<std::string> pickAcrossStyles();
    // The designer's new-cabinet flag, as pShowCustomCabinetDesigner recorded it last.
    bool customCabinetIsNew() const { return CustomCabinetIsNew; }

    void ViewAcrossAllStylesClick();
    void PrnAcrossAllStylesClick();
    void AboutAcrossStyles1Click();
    void StylesBySpecies1Click();
    void IntroductionClick();
    void test1Click();
    QPixmap fGetCherryDisclaimerImage() const;
    void btnApplySpecialDiscountClick();
    // Marks the quote "FAXED" when the dealer says Yes; a quote that already has a status,
    // or may not change, keeps it.
    void btnMarkAsFaxedClick();
    void Button1Click();
    // Deletes the current room unless the dealer says No.
    void Button2Click();
    void Button3Click();
    // Records the new-cabinet flag; there is no designer window to open.
    void pShowCustomCabinetDesigner(bool NewCabinet);
    // Every room of the quote has a choice for every room parameter; otherwise says so and
    // returns false.
    bool fAllRoomParmsChosen();
    // The comparison of both menu items: checks, then the pass (MainServices::acrossAllStyles).
    void pAcrossAllStyles();
    // --- the comparison itself (across_styles.cpp) ---
    // An older-price quote offered the update (stops unless it may go on), the print options,
    // the style pick list, the sort question, the pricing, then rbAAS. InPrint changes nothing.
    void pPrintAcrossAllStyles(bool InPrint);
    // AcrossAllStyles emptied and filled: every room in every checked style and admitted box
    // construction, one report pass each (MainServices::acrossAllStylesPass). Each room's rows
    // are written back when it ends, also when a pass fails (which raises).
    void pPrintAcrossAllStylesQR();
    // The room re-checked for the style and box construction just set: hardware keeps the
    // room's own choice where allowed, finishes and the package take the first allowed.
    void CheckParmsAcross();

    // --- the sixth page's grid on the quote headers (header_grid.cpp) ------------------------
    // HeaderGrid shows every stored column of every header row the quote store lists,
    // read-only; read again each time the page is shown, and empty while the header source is
    // detached.
    void pReloadHeaderGrid();

private:
    void buildHiddenFeatures(QMenuBar *bar, QWidget *buttonBar, QTabWidget *notebook);
    void buildHeaderGrid(QTabWidget *notebook);

    QuoteChecks &m_checks;
    Links m_links;
    QAction *ViewAcrossAllStyles = nullptr; // View "Across All Styles" (disabled)
    QAction *PrnAcrossAllStyles = nullptr;  // Print "Across All Styles" (disabled)
    QAction *test1 = nullptr;               // Print "test" (disabled)
    QAction *StylesBySpecies1 = nullptr;
    QAction *AboutAcrossStyles1 = nullptr;
    QMenu *PrintDisClaimers = nullptr;
    QAction *Introduction = nullptr;
    QPushButton *btnApplySpecialDiscount = nullptr; // "A.S.D."
    QPushButton *btnMarkAsFaxed = nullptr;          // "Faxed"
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr; // on the sixth page
    QPushButton *Button3 = nullptr;
    QListWidget *DisClaimerList = nullptr;
    QLabel *Cherry = nullptr;
    TfrmAcrossStyles *frmAcrossStyles = nullptr;
    QTableView *HeaderGrid = nullptr;
    DatasetModel *HeaderGridModel = nullptr;
    // The designer's new-cabinet flag.
    bool CustomCabinetIsNew = false;
};

} // namespace pricing
