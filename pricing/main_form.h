#pragma once

// TMainForm: the main window of Pricing. A tabbed notebook `QuoteBook` with the pages
// "Quotes", "Customer", "Rooms", "Cabinets", "Forms" and a sixth page that is never shown; the
// main menu with its seven top-level items; the "Forms" page's list `QotForm`, which shows the
// disclaimer until the dealer double-clicks it.
//
// Map of the sources:
//   main_form.cpp        construction, scaling, menus and pages, disclaimer, help and about
//   main_form_start.cpp  first activation, version information, dealer id, working mode,
//                        shut-down

#include "pricing/scaling.h"

#include <QMainWindow>

#include <functional>

#include <string>

class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // --- the window's parts (named as designed; tests find them by object name too) ------
    QTabWidget *QuoteBook = nullptr;
    QListWidget *QotForm = nullptr;
    QPushButton *btnNewQuote = nullptr;    // "New Quote" on the "Quotes" page
    QPushButton *btnDeleteQuote = nullptr; // "Delete" on the "Quotes" page
    QPushButton *btnDeleteRoom = nullptr;  // "&Delete Room" on the "Rooms" page
    QMenu *HelpMenu = nullptr;
    QAction *mnHowToUseVP = nullptr;
    QAction *About1 = nullptr;
    QAction *Exit1 = nullptr;

    // --- fields of the form ---------------------------------------------------------------
    bool ConnectStat = false;         // a login to the upload server has succeeded
    bool DownloadConnectStat = false; // a login to the download server has succeeded
    bool ParmCheck = false;           // the "Rooms" page checks its parameters before leaving
    pricing::ScaleRatio Scale;        // ScaleNo1 / ScaleNo2
    bool TimedOut = false;            // the start pause has ended

    // --- creation and scaling -------------------------------------------------------------
    void pScaleForm();
    void pScaleForm(pricing::ScreenSize screen);
    // Adjusts any form to the screen (other forms call it for themselves).
    void FormAdjust(QWidget *form);
    void MoreFormAdjust(QWidget *form);
    void pAdjustFor640480();
    void pSetGridColumns();

    // --- menus, pages, disclaimer -----------------------------------------------------------
    void pEnableMainMenuItems(bool Value);
    void pSetFirst4PagesEnabled(bool Value);
    void pSetQotFormDisclaimer();
    // Whether the "Forms" page still shows the disclaimer (its second line is the marker).
    bool disclaimerShown() const;

    // --- life cycle (main_form_start.cpp) ---------------------------------------------------
    void FormActivate();
    void QotFormDblClick();
    void pSetQotFormDefault();
    void pGetVersionNo();
    void pCreateDealerID(bool OverwriteRegistry);
    void pSetDealerID(const std::string &S);
    std::string fGetCurrentUserIdentity();
    void pGatherComputerInformation();
    void pStoreOSandSR(const std::string &OS, const std::string &SR);
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // Releases this workstation's own record lock and deletes a header left without a quote
    // number. Every way out of the program runs it, also those that skip the close handlers.
    void releaseWorkstation();

    // The first command-line argument (a price version, or "CY"); tests replace it.
    static std::function<std::string()> commandLine;
    // The start pause in milliseconds (1000); tests shorten it.
    static int startPauseMs;

    // --- menu handlers ------------------------------------------------------------------------
    void Exit1Click();
    void About1Click();
    void mnHowToUseVPClick();

    // --- getters for other parts --------------------------------------------------------------
    std::string fGetDealerId() const;
    std::string fGetFaxNo() const;
    std::string fGetgCompanyName() const;
    std::string fGetgProgramName() const;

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
    void startPause();

    QTimer *Timer1 = nullptr;
    bool m_activating = false;
    pricing::ScreenSize m_testScreen{0, 0};
};

// Main-window state read by the other main-window parts: unit variables of the main window.
namespace MainState {
extern bool FirstActivation;
extern bool StartUpFailed;
extern bool DisclaimerAccepted;
extern bool LogonIsRequired;
extern std::string CurrentUserId;
extern std::string LockIdentity;
extern bool NetworkMode;
extern bool ClientSettingsOn;
extern bool SeeAllQuotesOn;
extern std::string CurrentProgramVersion;
extern std::string CurrentPriceVersion;
extern std::string CurrentVersionDate;
extern std::string CurrentVersionNo;
extern std::string MakerFaxNo;
extern std::string CommandLineArg;
extern std::string CYArgument;
extern std::string VersionCaption;
extern std::string ProgramName;
extern std::string CompanyName;
extern std::string EMailAlias;
extern bool AutoCustomShown;
} // namespace MainState

extern TMainForm *MainForm;
