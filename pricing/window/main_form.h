#pragma once

// TMainForm: the main window of Pricing. A tabbed notebook `QuoteBook` with the pages
// "Quotes", "Customer", "Rooms", "Cabinets", "Forms" and a sixth page that is never shown; the
// main menu with its seven top-level items.
//
// Map of the sources:
//   main_form.cpp        construction, scaling, menus and pages, help and about
//   main_form_start.cpp  first activation, version information, dealer id, working mode,
//                        shut-down
//   quote_bar.cpp        the quote bar: new, accept, cancel, the blinking "New"
//   notebook.cpp         the page-change rules, the tab clicks, record locks, user rights
//   price_versions.cpp   read-only quotes and quotes on older price versions
//   cabinets_page.cpp    the "Cabinets" page's left: the catalog tree, "Find Cabinet" and its
//                        list, their colours, the description line, the text size
//   add_cabinet.cpp      adding a part from the tree or the list: the checks, the price
//                        check, the new row, custom dimensions and cabinets, "&Modify"
//   part_prices.cpp      the part price calculation, the forecast factor, the quote check
//   transmit.cpp         "Send Current Quote as PO": the checks, the transmit set, the upload
//   downloads.cpp        the update check, the version notices, downloads, the waiting install
//   cabinet_grid.cpp     the part grid: sides, quantities, delete, order, moves, add-ons,
//                        replacement reasons, the room navigator, the custom-part buttons
//   custom_dims_dialog.cpp  the custom-dimension dialog and pDoCustomDimensions

#include "platform/net/ftp_client.h"
#include "platform/net/http_client.h"
#include "pricecalc/part_pricer.h"
#include "pricing/base/window.h"
#include "pricing/base/main_services.h"
#include "pricing/window/quote_book.h"
#include "pricing/base/room_rules.h"
#include "reports/report_host.h"
#include "pricing/window/scaling.h"
#include "pricing/updates/update_check.h"
#include "pricing/pages/forms/text_form.h"

#include <QMainWindow>
#include <QPixmap>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TdlgAdjCabTextSize;
class TdlgDownLoad;
class TdlgInstall;
class TdlgUpdateNotice;
class TModsDialog;
class TdlgAddOns;
class TdlgDimensions;
class TdlgMtlDoorInsert;
class TdlgReplace;
class TSelectARoom;
class QPrinter;
class QFileDialog;

namespace pricing {
class DatasetModel;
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
    ~TMainForm() override;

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
    pricing::QuotesPage *quotes = nullptr;
    pricing::CustomerPage *customer = nullptr;
    pricing::RoomsPage *rooms = nullptr;
    pricing::CabinetsPage *cabinets = nullptr;
    pricing::FormsPage *forms = nullptr;
    pricing::FileMenu *fileMenu = nullptr;
    pricing::ReportMenus *reportMenus = nullptr;
    pricing::HiddenFeatures *hiddenFeatures = nullptr;
    pricing::Transmission *transmission = nullptr;
    pricing::Downloads *downloads = nullptr;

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

    // "Cabinets" page.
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
    QAction *SearchAdjust = nullptr;  // "Adjust Text Size"
    QLineEdit *txtDesc = nullptr;     // the selected part's description and price
    QPushButton *CabModifyBtn = nullptr; // "&Modify"
    TdlgAdjCabTextSize *dlgAdjCabTextSize = nullptr;
    TModsDialog *ModsDialog = nullptr;       // the modifications of the current part
    TdlgDimensions *dlgDimensions = nullptr; // the custom dimensions of the current part

    // --- fields of the form ---------------------------------------------------------------
    bool ConnectStat = false;         // a login to the upload server has succeeded
    bool DownloadConnectStat = false; // a login to the download server has succeeded
    pricing::ScaleRatio Scale;        // ScaleNo1 / ScaleNo2
    bool TimedOut = false;            // the start pause has ended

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

    // --- menus, pages, disclaimer -----------------------------------------------------------
    void pEnableMainMenuItems(bool Value) override;
    void pSetFirst4PagesEnabled(bool Value) override;
    // Whether the "Forms" page still shows the disclaimer.
    bool disclaimerShown() const;

    // --- the notebook and the quote bar (notebook.cpp, quote_bar.cpp) ------------------------
    // Before a page change: whether the page being left may be left (the rules in order, each
    // later one overruling the earlier ones).
    bool QuoteBookPageChange(int leaving);
    void QuoteBookPageChanged();
    // After a tab click (or called with the page already set).
    void QuoteBookTabClick() override;
    // The "Quotes" page's handler, forwarded (page_links.cpp).
    void QuoteManagerGridColEnter();
    void NewQuoteBtnClick();
    void pStartNewQuote();
    void AcceptBtnClick();
    void CancelBtnClick();
    void ToggleButtonEnables();
    void Timer2Timer();
    bool fCheckForRecordBeingEdited() override;
    // "This operation can not be performed!!!": another workstation edits the quote.
    void showEditedElsewhere();
    // Releases the current quote's record lock in network mode, unless a send holds it.
    void pLetGoOfQuote() override;
    // Whether the current user's row grants `right` ("AllowTransmit", "ShowReports"); when not,
    // the message `refused` is shown.
    bool fUserHasRight(const char *right, const std::string &refused) override;
    // The "Quotes" page's handlers that the menu table names, forwarded (page_links.cpp).
    void mnSearchByCustNameClick();
    void mnSearchByQuoteTitleClick();
    void mnSearchByPONoClick();
    void RestoreRecordLock1Click();
    // Shows the current quote header everywhere: the list (reloaded, its selection on the
    // header), the "Customer" page, the room count and the labels (page_links.cpp).
    void pShowCurrentQuote();

    // --- the "Customer" page (page_links.cpp) -----------------------------------------------
    // The customer fields and radio groups read the current header (or its row buffer).
    void pRefreshCustomerPage();

    // --- the "Rooms" page's members other parts call (pricing/pages/rooms/rooms_page.h) ----
    void ParmGridInit();
    void ShowRoomChoices();
    void bindRoomNo();
    void pUpdateRoomScreen(bool InValue) override;
    void CheckParms(const std::string &InSelection);
    bool fIfAllRoomParmsAreGood();
    void pSetExpandedRmParms(bool InValue);
    void pSetExtOptionRmParms(bool InValue);
    void pSetBrenmoorRmParms(bool InValue);
    void pSetCustomStyleRmParms(bool InValue);
    void SetRoomNumbers();
    void pLoadRoomNames();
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

    // --- the "Cabinets" page's left (cabinets_page.cpp, add_cabinet.cpp) ----------------------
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
    // Receives the customer number, company name and PO number of a new custom cabinet; empty:
    // no designer, the part stays in the room as added.
    std::function<void(int CustomerNo, const std::string &CompanyName, const std::string &PONo)>
        customCabinetDesigner;

    // --- the parts import (parts_import_menu.cpp; pricing::PartsImport does the work) -------
    QAction *pmnImportCSV = nullptr;          // "Import Cabinets/Parts from CSV..."
    QAction *pmnImport2020TabDelim = nullptr; // "Import Cabinets/Parts from 20-20 Tab Delimited..."
    QAction *pmnImport2020CSV = nullptr;      // "Import Cabinets/Parts from 20-20 CSV...", hidden
    void pmnImportCSVClick();
    void pmnImport2020TabDelimClick();
    // Imports the file into the current room; raises what the import raises.
    void pImportCSVParts(const std::string &InFileName, const std::string &InType, char InChar);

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

    // --- update check and downloads (downloads.cpp) -------------------------------------------
    // After the disclaimer and logon: the maker's version file read and, for a newer version,
    // its notice; then the information notice of the day.
    void pCheckForUpDatesOnStartUp();
    // After a purchase order was sent: only a version already in effect is announced.
    void pCheckForUpdatesOnXmit();
    // The maker's today stored as the version row "CurrentDate".
    void pGetCurrentDateFromWeb();
    // Fetches and reads the version file into `file`; returns the message type (0 when it
    // could not be fetched or decided, else 1 to 3).
    int pDownLoadAndReadVersionFileAndCompare(pricing::updates::VersionFile &file);
    void pShowUpDateCheckMessage(const pricing::updates::VersionFile &file, int MsgType);
    // Downloads one file of the download account into "DownLoads" (with its ".sig" when
    // WithSignature); true when every file arrived whole.
    bool fGetInetFileFTP(const std::string &InFile, bool WithSignature = false);
    // The same from the maker's web server, the size from the reply's content length.
    bool fGetInetFileHTTP(const std::string &InFile);
    bool fFTPConnectForDownload(const std::string &InHost, const std::string &InUser,
                                const std::string &InPass);
    bool fFilesMatch(const std::filesystem::path &InFileName, std::int64_t InSize) const;
    // A downloaded install file waiting: offers it (or asks for the administrator) and returns
    // true; false when none waits.
    bool fVeltoPricingDownloaded();
    void pClearDownLoadVersionInfo();
    // Shows the download window in place of the main window, or the reverse.
    void pToggleDownLoad(bool ShowDownLoad);
    void pSetKillDownLoad(bool InVal);
    // The download folder, "DownLoads" in the program folder.
    std::filesystem::path downloadsFolder() const;
    TdlgUpdateNotice *dlgUpdateNotice = nullptr;
    TdlgDownLoad *dlgDownLoad = nullptr;
    TdlgInstall *dlgInstall = nullptr;
    net::HttpClient MyHttp;
    net::FtpClient IdFTPDownload;
    std::int64_t DownloadSize = 0; // the size the download server gave for the file
    bool KillDownload = false;     // the dealer cancelled the running download
    std::string DownloadFileName;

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
    bool fGetShowMaxFreight() const { return false; }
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

    // --- purchase-order transmission (transmit.cpp) -------------------------------------------
    QAction *mnSendCurrent = nullptr; // Transmit menu "Send Current Quote as PO"
    // The upload component; pDestroyAndCreateFTPitem replaces it.
    std::shared_ptr<net::FtpClient> IdFTPQdc;
    // Opening the Transmit menu: says so when another workstation edits the quote.
    void mnEMailClick();
    // Sends the current quote as a purchase order; a user without Allow Transmit, and a quote
    // another workstation edits, are refused.
    void mnSendCurrentClick();
    // In network mode: claims the current quote's record lock for the whole send; false, with
    // the reason shown, when another workstation holds it.
    bool fHoldQuoteForSend();
    // The send's end: the lock is no longer held for it, and is released when the send ends
    // on the "Quotes" page.
    void pEndSendHold();
    void pSendCurrentQuoteAsPO(const std::string &InQuoteNo);
    // Review, the purchase-order pass of the report and the repricing; false when the quote
    // is not to be sent.
    bool fTransmitPurchOrder(bool InPrint);
    void pDisplayLeadTimeMessages();
    // Empties the transmit folder (its files, not its folders), creating it when missing. False,
    // with the reason shown, when the alias names no folder of its own or a file stays.
    bool fDeleteSendEMailFiles();
    // Logs in to the dealer's first, second and third host, each with the four upload
    // passwords in order; true at the first login that works.
    bool fFTPConnectMultiple();
    // One login attempt; each failure adds its reason to the status memo.
    bool fFTPConnect(const std::string &InHost, const std::string &InUser,
                     const std::string &InPass);
    void pSetFtpProxyConfiguration();
    // Uploads the transmit set (its list last) in up to 10 passes until every file of one pass
    // is confirmed; true then: the order reached the maker (finishSentOrder marks the quote).
    // False when the passes ran out or the dealer cancelled.
    bool fSendFiles(int InNumFiles);
    // A fresh upload component with the handlers below.
    void pDestroyAndCreateFTPitem();
    void IdFTPQdcAfterClientLogin();
    void IdFTPQdcDisconnected();
    void IdFTPQdcStatus(const std::string &AStatusText);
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

    // --- the menu families' members other parts call (forwarders, page_links.cpp) ----------
    bool fEveryThingIsOk(int QRType);
    bool fIfQuoteReviewxbShowCustMultChecked() const;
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
    void pShowCustomCabinetDesigner(bool NewCabinet);
    void pPrintAcrossAllStyles(bool InPrint);
    void pPrintAcrossAllStylesQR();
    void CheckParmsAcross();

    // --- the text quote form, the "Forms" page's (pricing/pages/forms/forms_page.h) ---------
    bool fWriteForm(pricing::textform::QFType QForm, QPrinter *printer = nullptr);
    int pPrintForm(QPrinter &printer, bool OrderForm);
    void pInitRoomValues();
    void pCalculateRoomValues(const pricing::textform::RoomInputs &In);
    void pGetGripsAndPullAmts(double &GripAmt, double &PullAmt) const;
    void pGetDrawerAndHingePrices(double &Drawer4Amt, double &Drawer7Amt, double &HingeAmt) const;
    void pGetFinEndsPrices(double &FinEndsAmt) const;
    void pGetUnitsAndCubics(double &ShipUnits, double &CubicFeet) const;
    const pricing::textform::Values &textFormJob() const;
    void pPrintCustQuote(bool InPrint);
    void pPrintDetailQuote(bool InPrint);
    void pPrintInvoice(bool InPrint);
    bool fPrintPurchOrder(bool InPrint);
    void pPrintAcrossAllStylesOld(bool InPrint);
    void pPrintAcrossAllStylesNew(bool InPrint);
    bool fShowPrintOptions(bool DealerMult, bool InvoiceNo);
    // What the "Forms" page asks of the window.
    void setNewQuoteEnabled(bool Value) override;
    bool runFormPrintDialog(QPrinter &printer) override;
    std::vector<std::string> pickAcrossStyles() override;

    // The screen the scaling assumes; the real screen unless a test sets one.
    pricing::ScreenSize screenSize() const;
    void setScreenSizeForTest(pricing::ScreenSize s) { m_testScreen = s; }

    // --- the "Cabinets" page's part grid (cabinet_grid.cpp, custom_dims_dialog.cpp) -----------
    QTableWidget *CabinetGrid = nullptr; // the current room's parts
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
    // The "Cabinets" page follows the current room: the style name, the auto-custom
    // parts of tree and list, the grid and its buttons (a room change or the page shown).
    void pCabinetsRoomShown();
    // The size text of the current custom-size part with its unit.
    static std::string dimensionsText();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPages();
    void buildCabinetsPage(QWidget *page);
    // The parts import's items on the grid's popup.
    void buildPartsImportMenu();
    // Asks for the file in "DesExport" and imports it, with the hourglass cursor; any error
    // is shown with "Import was NOT successful!".
    void importChosenFile(const char *title, const char *filter, const std::string &InType,
                          char InChar);
    // The part grid with its header and buttons, added to `right`.
    void buildCabinetGrid(QWidget *page, QVBoxLayout *right);
    // The grid's row of the current part kept in step with the store.
    void selectCurrentPartRow();
    // The selected tree node's part name; "" unless a part node (level 3) is selected.
    std::string selectedOutlinePart() const;
    // The search list shows these names.
    void showSearchNames(const std::vector<std::string> &names);
    void buildQuoteButtons(QWidget *bar);
    // The transmit folder of the e-mail alias, created when missing; nothing (the reason shown)
    // when the alias names none or names a folder of the program or its tables.
    std::optional<std::filesystem::path> transmitFolder();
    bool showEMailStatus() const;
    // After every file of the set was confirmed: marks the quote transmitted, pauses, logs and
    // tells the dealer; a step that fails is told as what it is and sends nothing again.
    void finishSentOrder(const std::string &quoteNo);
    void startPause();
    void onCurrentPageChanged(int index);
    // Leaves a header being edited on the "Customer" page by posting it (page_links.cpp).
    void postHeaderEdit() override;
    // Runs a file dialog and answers the path chosen, empty when cancelled (page_links.cpp).
    static std::string chosenPath(QFileDialog &dialog);
    // The directory of the quote's price archive and extraction, with a trailing separator.
    std::filesystem::path pricingDirectory() const;
    void downloadVersionFiles(const std::string &version);
    void openOwnVersionReadOnly(const std::string &version);
    // The update check's windows and its HTTP and FTP clients.
    void createDownloadParts();
    // Both FTP clients, upload and download, let go of their servers.
    void disconnectFtpClients();
    // Refuses a file name a download may not take and makes the download folder.
    void prepareDownload(const std::string &InFile);
    // A download that raised: says why and gives the main window back.
    void downloadFailed(const std::exception &error);

    pricing::MainServices &m_services;
    pricing::MainState &m_state; // m_services.state
    pricecalc::PriceRun m_priceRun;
    // The calculation over the global catalog and quote store and m_priceRun.
    pricecalc::PartPricer pricer() override;
    QTimer *Timer1 = nullptr;
    bool m_activating = false;
    int m_shownPage = -1;                  // the page shown before the current change
    bool m_pageGuard = false;              // a refused change is being undone
    bool m_leaveUnchecked = false;         // the program turns the page without the leave rules
    bool m_sendHoldsLock = false;          // a send keeps the quote's lock until it ends
    int m_gridColumn = 0;                  // the part grid's column before it is read again
    pricing::ScreenSize m_testScreen{0, 0};
    std::string m_loginPassword; // of the last login attempt; never shown or logged
    std::string m_notSentReason; // why the purchase-order send stopped, in the dealer's words
};

extern TMainForm *MainForm;
