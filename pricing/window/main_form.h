#pragma once

// TMainForm: the main window of Pricing. A tabbed notebook `QuoteBook` with the pages
// "Quotes", "Customer", "Rooms", "Cabinets", "Forms" and a sixth page that is never shown; the
// main menu with its seven top-level items.
//
// Map of the sources:
//   main_form.cpp        construction, the menus and pages built, scaling, help and about
//   main_form_start.cpp  first activation, version information, dealer id, shut-down
//   quote_book.cpp       the notebook widget; notebook.cpp its page-change and tab rules, locks
//   quote_bar.cpp        the quote bar: new, accept, cancel, the blinking "New"
//   price_versions.cpp   read-only quotes and quotes on older price versions
//   part_prices.cpp      the part price calculation, the forecast factor, the quote check
//   report_links.cpp     the quote report's questions; setup_link.cpp the Setup dialog's
//   page_links.cpp       the change notices and the members handed to a page or a menu family

#include "pricecalc/part_pricer.h"
#include "pricing/base/main_services.h"
#include "pricing/base/room_rules.h"
#include "pricing/base/window.h"
#include "pricing/pages/forms/text_form.h"
#include "pricing/window/quote_book.h"
#include "pricing/window/scaling.h"
#include "reports/report_host.h"

#include <QMainWindow>
#include <QPixmap>

#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QPrinter;

namespace pricing {
class QuotesPage;
class CustomerPage;
class RoomsPage;
class CabinetsPage;
class FormsPage;
class FileMenu;
class ReportMenus;
class HiddenFeatures;
class Transmission;
class Downloads;
} // namespace pricing

class TMainForm : public QMainWindow, public TQRHost, public pricing::Window
{
    Q_OBJECT

public:
    // The window keeps `services` (its state and hooks), which must outlive it.
    explicit TMainForm(pricing::MainServices &services, QWidget *parent = nullptr);

    pricing::MainServices &services() const override { return m_services; }
    // The notebook's page; the program's turn to one (main_form.cpp).
    pricing::PageIndex currentPage() const override;
    void showPage(pricing::PageIndex page) override;
    bool pageEnabled(pricing::PageIndex page) const override;
    void focusQuoteTitle() override; // page_links.cpp
    // The refreshes after a change, in their order (page_links.cpp, notebook.cpp).
    void quoteChanged() override;
    void quoteChosen() override;
    void roomsFollowQuote() override;
    void roomChanged() override;
    // The quote list read again and its selection on the header; the header's status and
    // room count shown under it (page_links.cpp).
    void refreshQuoteList() override;
    void showHeaderStatus(const std::string &emailStatus, const std::string &roomCount) override;

    // --- the pages and the menu families, each holding its widgets and handlers -----------
    pricing::QuotesPage *quotes() const { return m_quotes; }
    pricing::CustomerPage *customer() const { return m_customer; }
    pricing::RoomsPage *rooms() const { return m_rooms; }
    pricing::CabinetsPage *cabinets() const { return m_cabinets; }
    pricing::FormsPage *forms() const { return m_forms; }
    pricing::FileMenu *fileMenu() const { return m_fileMenu; }
    pricing::ReportMenus *reportMenus() const { return m_reportMenus; }
    pricing::HiddenFeatures *hiddenFeatures() const { return m_hiddenFeatures; }
    pricing::Transmission *transmission() const { return m_transmission; }
    pricing::Downloads *downloads() const { return m_downloads; }

    // --- the window's parts (their established names; tests find them by object name too) -
    TQuoteBook *QuoteBook = nullptr;
    QMenu *HelpMenu = nullptr;
    QAction *mnHowToUseVP = nullptr;
    QAction *About1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *mnNewQuote = nullptr; // File menu "&New Quote"
    QAction *mnSearchByCustName = nullptr;
    QAction *mnSearchByQuoteTitle = nullptr;
    QAction *mnSearchByPONo = nullptr;
    QAction *RestoreRecordLock1 = nullptr;
    QAction *Setup1 = nullptr; // "&Options" / "&Setup"

    // Above the notebook: the active quote, the blinking "New", the new-quote buttons.
    QLabel *ActiveQuotePanel = nullptr;
    QLabel *StatusPanel = nullptr;
    QPushButton *NewQuoteBtn = nullptr;
    QPushButton *AcceptBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QTimer *Timer2 = nullptr;

    // --- fields of the form ---------------------------------------------------------------
    pricing::ScaleRatio Scale; // ScaleNo1 / ScaleNo2
    bool TimedOut = false;     // the start pause has ended

    // --- creation and scaling -------------------------------------------------------------
    void pScaleForm();
    void pScaleForm(pricing::ScreenSize screen);
    // Adjusts any form to the screen (other forms call it for themselves).
    void FormAdjust(QWidget *form) override;
    void MoreFormAdjust(QWidget *form);
    void pAdjustFor640480();
    // The quote list, the cabinet grid and the room-name grid keep their column fractions as
    // they are shown and resized.
    void pSetGridColumns();

    // --- menus and pages ---------------------------------------------------------------------
    void pEnableMainMenuItems(bool Value) override;
    void pSetFirst4PagesEnabled(bool Value) override;

    // --- the notebook and the quote bar (notebook.cpp, quote_bar.cpp) ------------------------
    // Before a page change: whether the page being left may be left (the rules in order, each
    // later one overruling the earlier ones).
    bool QuoteBookPageChange(int leaving);
    void QuoteBookPageChanged();
    // After a tab click (or called with the page already set).
    void QuoteBookTabClick() override;
    void NewQuoteBtnClick();
    void pStartNewQuote();
    void AcceptBtnClick();
    void CancelBtnClick();
    void ToggleButtonEnables();
    void Timer2Timer();
    bool fCheckForRecordBeingEdited() override;
    // "This operation can not be performed!!!": another workstation edits the quote.
    void showEditedElsewhere() override;
    // Releases the current quote's record lock in network mode, unless a send holds it.
    void pLetGoOfQuote() override;
    // Whether the current user's row grants `right` ("AllowTransmit", "ShowReports"); when not,
    // the message `refused` is shown.
    bool fUserHasRight(const char *right, const std::string &refused) override;

    // --- the "Rooms" page's members other parts call (pricing/pages/rooms/rooms_page.h) ----
    void pUpdateRoomScreen(bool InValue) override;
    void SetRoomNumbers();
    void pShowStyleImage();
    // The quote list's room count (the "Rooms" page shows it too).
    void showRoomCount(const std::string &count) override;

    // --- part prices (part_prices.cpp; pricecalc::PartPricer does the work) --------------------
    // The current part of the current room priced and stored; the catalog stands on the
    // room's style and choices.
    void pCalculatePartsValues();
    void pLoadModsAndAmounts(int &No4Ct, int &No7Ct, int &NoRodCt, double &ModAmt);
    void pCycleThruPartsTable() override;
    void pResetGlobalVaribles() override;
    // The forecast factor of the current room, asking about an announced increase once per
    // quote, room and style.
    void pCheckForPriceForecast() override;
    // Every room repriced at its own factor; false when the quote cannot be transmitted.
    bool fIsQuoteTransmittable() override;
    void pCycleThruRoomsAndPartsTable();
    // What the calculation keeps between calls (factor, answers, ready flag, pulls).
    pricecalc::PriceRun &priceRun() override { return m_priceRun; }

    // --- the "Cabinets" page (page_links.cpp) ----------------------------------------------
    void pDoCustomDimensions(bool Modify);
    // What the page asks of the window.
    void showRoomChoices() override;
    void showCustomCabinetDesigner(bool NewCabinet) override;

    // --- read-only quotes and price versions (price_versions.cpp) --------------------------
    void pCanChangesBeMade() override;
    void pNoChangesAllowed() override;
    void pSetRmCabPagesEnabled(bool Value) override;
    // Before printing, a purchase order and on the "Rooms" page: a quote on another version is
    // offered the update. Whether the caller may go on: false while the quote is still on
    // another version than the one the catalog is open at (a printout or purchase order would
    // price it with the wrong catalog), except under "CY".
    bool pCheckQuoteMenuItem() override;
    void pAskUserToUpdateQuote();
    void pConvertQuoteToCurrentPrices();
    void pShowActiveQuote() override;

    // --- life cycle (main_form_start.cpp) ---------------------------------------------------
    void FormActivate();
    void QotFormDblClick() override;
    void pGetVersionNo();
    void pCreateDealerID(bool OverwriteRegistry);
    void pSetDealerID(const std::string &S);
    std::string fGetCurrentUserIdentity();
    void pGatherComputerInformation() override;
    void pStoreOSandSR(const std::string &OS, const std::string &SR);
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // Releases this workstation's own record lock and deletes a header left without a quote
    // number. Every way out of the program runs it, also those that skip the close handlers.
    void releaseWorkstation();

    // --- menu handlers ------------------------------------------------------------------------
    void Setup1Click(); // "&Options" / "&Setup" (setup_link.cpp)
    void Exit1Click();
    void About1Click();
    void mnHowToUseVPClick();

    // --- dealer-specific set-up (setup_link.cpp; the work in pricing/setup/dealer_setup.h) ---
    // Resets the catalog's client flags from the edition's, turns off what the current user's
    // client options exclude and switches the catalog to the client flags, in one change; a
    // catalog without a column it needs is reported and left as it was.
    void pGoSetUpCustomerSpecifics();
    bool fGetCustomerSpecific() const;
    // What the report may hide per dealer; no dealer setting changes them.
    bool fGetHideListPrice() const { return false; }
    bool fGetHideFinishUpCharge() const { return false; }
    bool fGetHideFFProfileUpCharge() const { return false; }
    bool fGetHideAddonsDetails() const { return false; }
    bool fGetHideAddonsRoomSummary() const { return false; }
    bool fGetHideAddonsJobSummary() const { return false; }
    bool fGetHidePullParts() const { return false; }
    bool fHideRoomTotals() const { return false; }
    bool fGetShowMaxFreight() const { return m_state.ShowMaxFreight; }
    bool fHideCustomerPrice() const { return false; }
    bool fHideSubTotal() const { return false; }
    // Job figures the window never computes (the report keeps its own).
    double fGetJobTotal() const { return 0; }
    double fGetFreightMinCk() const { return 0; }
    double fGetFreightMaxCk() const { return 0; }
    double fGetJobShipUnits() const { return 0; }
    double fGetJobCubicFeet() const { return 0; }

    // --- getters for other parts --------------------------------------------------------------
    std::string fGetDealerId() const;
    std::string fGetFaxNo() const;
    std::string fGetgCompanyName() const;
    std::string fGetgProgramName() const override;
    // The quote report's questions (reports/report_host.h): the print options' multiplier box.
    bool fShowCustMult() const override;
    // The Setup dialog's report preferences, read at every run.
    const TQRPreferences &fGetSetupPreferences() const override;
    bool fHideDealerFinishUpCharge() const override { return fGetHideFinishUpCharge(); }
    bool fDiscountButtonVisible() const override;

    // --- the transmission and the downloads (pricing/transmit, pricing/updates) --------------
    QAction *mnSendCurrent = nullptr; // Transmit menu "Send Current Quote as PO"
    // The quote list takes the dealer's clicks when `enabled` (a send holds it while it runs).
    void setQuoteListEnabled(bool enabled) override;
    // The update checks the transmission asks for, handed to `downloads` (page_links.cpp).
    void pCheckForUpdatesOnXmit() override;
    void pGetCurrentDateFromWeb() override;

    // --- what the menu families ask of the window (main_form.cpp, price_versions.cpp) ------
    // True, after saying why when there is a reason to show, when the current quote may not be
    // changed: none, a status, an older price version, another workstation's lock.
    bool fQuoteMayNotChange() override;
    // Turns to the "Quotes" page by program and, landed there, does what a click on its tab
    // does (the quote is let go).
    void showQuotesPage() override;
    void writeLog(const std::string &line, int code) override;
    // After a restore or an import, also a failed one: the quote list read again and the
    // room-number edit bound to the current room.
    void afterTransferIn() override;

    // --- the hidden features' members other parts call (page_links.cpp) -------------------
    void ViewAcrossAllStylesClick();
    void PrnAcrossAllStylesClick();
    void AboutAcrossStyles1Click();
    void StylesBySpecies1Click();
    void IntroductionClick();
    void test1Click();
    QPixmap fGetCherryDisclaimerImage() const;
    void btnApplySpecialDiscountClick();
    void btnMarkAsFaxedClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void pPrintAcrossAllStyles(bool InPrint);
    void pPrintAcrossAllStylesQR();
    void CheckParmsAcross();

    // --- the text quote form, the "Forms" page's (pricing/pages/forms/forms_page.h) ---------
    bool fWriteForm(pricing::textform::QFType QForm, QPrinter *printer = nullptr);
    int pPrintForm(QPrinter &printer, bool OrderForm);
    void pInitRoomValues();
    void pCalculateRoomValues(const pricing::textform::RoomInputs &In);
    void pPrintCustQuote(bool InPrint);
    void pPrintDetailQuote(bool InPrint);
    void pPrintInvoice(bool InPrint);
    bool fPrintPurchOrder(bool InPrint);
    void pPrintAcrossAllStylesOld(bool InPrint);
    void pPrintAcrossAllStylesNew(bool InPrint);
    // What the "Forms" page asks of the window.
    void setNewQuoteEnabled(bool Value) override;
    bool runFormPrintDialog(QPrinter &printer) override;
    std::vector<std::string> pickAcrossStyles() override;

    // The screen the scaling assumes; the real screen unless a test sets one.
    pricing::ScreenSize screenSize() const;
    void setScreenSizeForTest(pricing::ScreenSize s) { m_testScreen = s; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPages();
    void buildQuoteButtons(QWidget *bar);
    void startPause();
    void onCurrentPageChanged(int index);
    // Leaves a header being edited on the "Customer" page by posting it (page_links.cpp).
    void postHeaderEdit() override;
    // The directory of the quote's price archive and extraction, with a trailing separator.
    std::filesystem::path pricingDirectory() const;
    void downloadVersionFiles(const std::string &version);
    void openOwnVersionReadOnly(const std::string &version);
    void disconnectFtpClients() override;

    pricing::MainServices &m_services;
    pricing::QuotesPage *m_quotes = nullptr;
    pricing::CustomerPage *m_customer = nullptr;
    pricing::RoomsPage *m_rooms = nullptr;
    pricing::CabinetsPage *m_cabinets = nullptr;
    pricing::FormsPage *m_forms = nullptr;
    pricing::FileMenu *m_fileMenu = nullptr;
    pricing::ReportMenus *m_reportMenus = nullptr;
    pricing::HiddenFeatures *m_hiddenFeatures = nullptr;
    pricing::Transmission *m_transmission = nullptr;
    pricing::Downloads *m_downloads = nullptr;
    pricing::MainState &m_state; // m_services.state
    pricecalc::PriceRun m_priceRun;
    // The calculation over the global catalog and quote store and m_priceRun.
    pricecalc::PartPricer pricer() override;
    QTimer *Timer1 = nullptr;
    bool m_activating = false;
    int m_shownPage = -1;          // the page shown before the current change
    bool m_pageGuard = false;      // a refused change is being undone
    bool m_leaveUnchecked = false; // the program turns the page without the leave rules
    pricing::ScreenSize m_testScreen{0, 0};
};

extern TMainForm *MainForm;
