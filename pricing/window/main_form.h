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
#include "pricing/base/change_notices.h"
#include "pricing/base/main_services.h"
#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/base/room_rules.h"
#include "pricing/base/workstation.h"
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

class TMainForm : public QMainWindow,
                  public TQRHost,
                  public pricing::Workstation,
                  public pricing::Notebook,
                  public pricing::QuoteChecks,
                  public pricing::ChangeNotices
{
    Q_OBJECT

public:
    // The window keeps `services` (its state and hooks), which must outlive it. Its parts and
    // the report engine reach it through the role interfaces (pricing/base) and TQRHost.
    explicit TMainForm(pricing::MainServices &services, QWidget *parent = nullptr);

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

    // --- what the program main and the other forms ask of the window (app.cpp, main.cpp) ---
    // Adjusts any form to the screen (other forms call it for themselves).
    void FormAdjust(QWidget *form) override;
    void pCreateDealerID(bool OverwriteRegistry);
    std::string fGetDealerId() const;
    std::string fGetgCompanyName() const;
    bool fGetShowMaxFreight() const { return m_state.ShowMaxFreight; }
    // The report engine's "across all styles" pass and the disclaimer it prints.
    void pPrintAcrossAllStyles(bool InPrint);
    QPixmap fGetCherryDisclaimerImage() const;
    void FormDestroy();
    // Releases this workstation's own record lock and deletes a header left without a quote
    // number. Every way out of the program runs it, also those that skip the close handlers.
    void releaseWorkstation();

    // --- scaling to the screen (main_form.cpp) -----------------------------------------------
    void pScaleForm();
    void pScaleForm(pricing::ScreenSize screen);
    void pAdjustFor640480();
    // The screen the scaling assumes is the real screen unless a test sets one.
    void setScreenSizeForTest(pricing::ScreenSize s) { m_testScreen = s; }

    // --- dealer-specific set-up (setup_link.cpp; the work in pricing/setup/dealer_setup.h) ---
    // Resets the catalog's client flags from the edition's, turns off what the current user's
    // client options exclude and switches the catalog to the client flags, in one change; a
    // catalog without a column it needs is reported and left as it was.
    void pGoSetUpCustomerSpecifics();
    bool fGetCustomerSpecific() const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // --- Workstation -------------------------------------------------------------------------
    pricing::MainServices &services() const override { return m_services; }
    // The calculation over the global catalog and quote store and m_priceRun.
    pricecalc::PartPricer pricer() override;
    // What the calculation keeps between calls (factor, answers, ready flag, pulls).
    pricecalc::PriceRun &priceRun() override { return m_priceRun; }
    void writeLog(const std::string &line, int code) override;
    void pGatherComputerInformation() override;
    // The upload client is the transmission's, the download client the update check's
    // (page_links.cpp).
    void disconnectFtpClients() override;

    // --- Notebook (main_form.cpp, notebook.cpp, price_versions.cpp) ----------------------------
    pricing::PageIndex currentPage() const override;
    void showPage(pricing::PageIndex page) override;
    bool pageEnabled(pricing::PageIndex page) const override;
    // After a tab click (or called with the page already set).
    void QuoteBookTabClick() override;
    // Turns to the "Quotes" page by program and, landed there, does what a click on its tab
    // does (the quote is let go).
    void showQuotesPage() override;
    // The quote list takes the dealer's clicks when `enabled` (a send holds it while it runs).
    void setQuoteListEnabled(bool enabled) override;
    void focusQuoteTitle() override;
    void pEnableMainMenuItems(bool Value) override;
    void pSetFirst4PagesEnabled(bool Value) override;
    void pSetRmCabPagesEnabled(bool Value) override;
    void showRoomChoices() override;
    void pShowActiveQuote() override;

    // --- QuoteChecks (notebook.cpp, price_versions.cpp, part_prices.cpp) --------------------
    bool fCheckForRecordBeingEdited() override;
    // "This operation can not be performed!!!": another workstation edits the quote.
    void showEditedElsewhere() override;
    // Before printing, a purchase order and on the "Rooms" page: a quote on another version is
    // offered the update. Whether the caller may go on: false while the quote is still on
    // another version than the one the catalog is open at (a printout or purchase order would
    // price it with the wrong catalog), except under "CY".
    bool pCheckQuoteMenuItem() override;
    void pCanChangesBeMade() override;
    void pNoChangesAllowed() override;
    // True, after saying why when there is a reason to show, when the current quote may not be
    // changed: none, a status, an older price version, another workstation's lock.
    bool fQuoteMayNotChange() override;
    // Whether the current user's row grants `right` ("AllowTransmit", "ShowReports"); when not,
    // the message `refused` is shown.
    bool fUserHasRight(const char *right, const std::string &refused) override;
    // Releases the current quote's record lock in network mode, unless a send holds it.
    void pLetGoOfQuote() override;
    // Leaves a header being edited on the "Customer" page by posting it (page_links.cpp).
    void postHeaderEdit() override;
    // Every room repriced at its own factor; false when the quote cannot be transmitted.
    bool fIsQuoteTransmittable() override;

    // --- ChangeNotices: the refreshes after a change, in their order (page_links.cpp) -------
    void quoteChanged() override;
    void quoteChosen() override;
    void roomsFollowQuote() override;
    void roomChanged() override;
    // After a restore or an import, also a failed one: the quote list read again and the
    // room-number edit bound to the current room.
    void afterTransferIn() override;
    // The quote list read again and its selection on the header; the header's status and
    // room count shown under it.
    void refreshQuoteList() override;
    void showHeaderStatus(const std::string &emailStatus, const std::string &roomCount) override;
    // The quote list's room count (the "Rooms" page shows it too).
    void showRoomCount(const std::string &count) override;

    // --- what the "Forms" page asks of the window (its links; main_form_start.cpp) -------------
    void QotFormDblClick();

    // --- the quote report's questions (TQRHost; report_links.cpp, setup_link.cpp) ------------
    void pResetGlobalVaribles() override;
    void pCycleThruPartsTable() override;
    // The forecast factor of the current room, asking about an announced increase once per
    // quote, room and style.
    void pCheckForPriceForecast() override;
    void pUpdateRoomScreen(bool InValue) override;
    std::string fGetgProgramName() const override;
    // The print options' multiplier box.
    bool fShowCustMult() const override;
    // The Setup dialog's report preferences, read at every run.
    const TQRPreferences &fGetSetupPreferences() const override;
    bool fDiscountButtonVisible() const override;
    // What the report may hide per dealer; no dealer setting changes them.
    bool fGetHideListPrice() const override { return false; }
    bool fGetHideFFProfileUpCharge() const override { return false; }
    bool fGetHideAddonsDetails() const override { return false; }
    bool fGetHideAddonsRoomSummary() const override { return false; }
    bool fGetHideAddonsJobSummary() const override { return false; }
    bool fGetHidePullParts() const override { return false; }
    bool fHideRoomTotals() const override { return false; }
    bool fHideCustomerPrice() const override { return false; }
    bool fHideSubTotal() const override { return false; }
    bool fHideDealerFinishUpCharge() const override { return fGetHideFinishUpCharge(); }
    bool fGetHideFinishUpCharge() const { return false; }
    // Job figures the window never computes (the report keeps its own).
    double fGetJobTotal() const { return 0; }
    double fGetFreightMinCk() const { return 0; }
    double fGetFreightMaxCk() const { return 0; }
    double fGetJobShipUnits() const { return 0; }
    double fGetJobCubicFeet() const { return 0; }

    // --- creation and scaling (main_form.cpp) -------------------------------------------------
    void buildMenus();
    void buildPages();
    void buildQuoteButtons(QWidget *bar);
    void startPause();
    pricing::ScreenSize screenSize() const;
    void MoreFormAdjust(QWidget *form);
    // The quote list, the cabinet grid and the room-name grid keep their column fractions as
    // they are shown and resized.
    void pSetGridColumns();

    // --- the notebook and the quote bar (notebook.cpp, quote_bar.cpp) ------------------------
    void onCurrentPageChanged(int index);
    // Before a page change: whether the page being left may be left (the rules in order, each
    // later one overruling the earlier ones).
    bool QuoteBookPageChange(int leaving);
    void QuoteBookPageChanged();
    void NewQuoteBtnClick();
    void pStartNewQuote();
    void AcceptBtnClick();
    void CancelBtnClick();
    void ToggleButtonEnables();
    void Timer2Timer();

    // --- part prices (part_prices.cpp; pricecalc::PartPricer does the work) --------------------
    // The current part of the current room priced and stored; the catalog stands on the
    // room's style and choices.
    void pCalculatePartsValues();
    void pLoadModsAndAmounts(int &No4Ct, int &No7Ct, int &NoRodCt, double &ModAmt);
    void pCycleThruRoomsAndPartsTable();

    // --- read-only quotes and price versions (price_versions.cpp) --------------------------
    void pAskUserToUpdateQuote();
    void pConvertQuoteToCurrentPrices();
    // The directory of the quote's price archive and extraction, with a trailing separator.
    std::filesystem::path pricingDirectory() const;
    void downloadVersionFiles(const std::string &version);
    void openOwnVersionReadOnly(const std::string &version);

    // --- life cycle (main_form_start.cpp) ---------------------------------------------------
    void FormActivate();
    void pGetVersionNo();
    void pSetDealerID(const std::string &S);
    std::string fGetCurrentUserIdentity();
    void pStoreOSandSR(const std::string &OS, const std::string &SR);
    bool FormCloseQuery();
    void FormClose();
    std::string fGetFaxNo() const;

    // --- menu handlers ------------------------------------------------------------------------
    void Setup1Click(); // "&Options" / "&Setup" (setup_link.cpp)
    void Exit1Click();
    void About1Click();
    void mnHowToUseVPClick();

    // --- the window's own widgets; tests find them by object name ---------------------------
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
    QAction *Setup1 = nullptr;        // "&Options" / "&Setup"
    QAction *mnSendCurrent = nullptr; // Transmit menu "Send Current Quote as PO"
    // Above the notebook: the active quote, the blinking "New", the new-quote buttons.
    QLabel *ActiveQuotePanel = nullptr;
    QLabel *StatusPanel = nullptr;
    QPushButton *NewQuoteBtn = nullptr;
    QPushButton *AcceptBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QTimer *Timer2 = nullptr; // the blinking "New"
    QTimer *Timer1 = nullptr; // the start pause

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
    pricing::ScaleRatio Scale; // ScaleNo1 / ScaleNo2
    bool TimedOut = false;     // the start pause has ended
    bool m_activating = false;
    int m_shownPage = -1;          // the page shown before the current change
    bool m_pageGuard = false;      // a refused change is being undone
    bool m_leaveUnchecked = false; // the program turns the page without the leave rules
    pricing::ScreenSize m_testScreen{0, 0};
};

extern TMainForm *MainForm;
