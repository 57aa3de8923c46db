// The main window's life cycle: first activation, version information and dealer id, the
// disclaimer's acceptance and working mode, the workstation record, and shut-down.

#include "pricing/main_form.h"

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/keystore.h"
#include "platform/ui/prompts.h"
#include "pricing/dealer_id.h"
#include "pricing/dialogs.h"
#include "pricing/disclaimer.h"
#include "pricing/handler_guard.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/userid.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cctype>

using namespace MainState;

namespace {

// Each byte goes through unsigned char so that toupper never gets a negative value. Only the
// letters toupper knows in the current locale change.
std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Finds a page by its exact tab caption, any '&' included, and answers -1 when no tab matches.
int pageIndex(QTabWidget *book, const char *caption)
{
    for (int i = 0; i < book->count(); ++i)
        if (book->tabText(i) == caption)
            return i;
    return -1;
}

// Ends the run after a failed start: the message loop stops, and the destroy handler leaves
// the tables alone.
void failStart()
{
    // The flag is set before exiting so that FormDestroy leaves the tables alone. exit(1) makes
    // exec return 1 once control is back in the event loop, and main returns that code.
    StartUpFailed = true;
    QApplication::exit(1);
}

} // namespace

// Answers the first argument after the program name, empty when there is none: "Pricing AB" gives
// "AB".
std::function<std::string()> TMainForm::commandLine = [] {
    const QStringList args = QApplication::arguments();
    return args.size() > 1 ? args.at(1).toStdString() : std::string();
};

void TMainForm::FormActivate()
{
    // Activation events can arrive while the first one is still at work (message boxes).
    if (!FirstActivation || m_activating)
        return;
    // The flag is never cleared. After failStart, FirstActivation stays true, but this flag still
    // stops a second run.
    m_activating = true;

    DMQDCRoutines->pSetACEBugFix();
    DMQDCRoutines->pSetAdsSettingsToL();
    setWindowState(windowState() | Qt::WindowMaximized);
    xbDuoTone->hide();
    lblExtLeadTime->setText(
        "(Items highlighted in GREEN are stock SKU`s in the Premier Orvalin Styles, but still "
        "custom in others. Items highlighted in YELLOW may require additional custom lead-time "
        "in ALL door-styles. Please use the catalog reference section to determine Premier "
        "Door-Styles)");

    DMConnections->pSetConnectionsForLocal("Qd");
    try {
        Catalog->pSetCatalogTablesDBName("QdPricing");
    } catch (const std::runtime_error &e) {
        // Without "Ads.ini" the lookup has said so already.
        if (DMQDCRoutines->fAdsIniExists())
            ui::prompts().error(e.what());
        failStart();
        return;
    }
    ProgramName = "Velto Pricing";
    CompanyName = "Quendar Cabinets, Inc.";
    Quote->pSetAllTableAlias("QdQuotes");
    EMailAlias = "QdEMail";
    // Without its folder every quote table would be reported missing one by one.
    if (const std::filesystem::path dir = Quote->Headers.directory();
        dir.empty() || !os::env().folderExists(dir))
        throw std::runtime_error("The alias QdQuotes of \"Ads.ini\" names no folder" +
                                 (dir.empty() ? std::string(".") : ": " + dir.string()));

    setWindowTitle(QString::fromStdString(CompanyName + "  -  " + ProgramName + " Program"));
    mnHowToUseVP->setText(QString::fromStdString("How to Use &" + ProgramName));
    About1->setText(QString::fromStdString("&About " + ProgramName));

    pSetQotFormDisclaimer();
    pGetVersionNo();

    // The version level must be set before the catalog opens on the current price version.
    Catalog->pSetVersionLevel(CurrentVersionNo);
    if (!Catalog->OpenAllTables(CurrentPriceVersion, true)) {
        failStart();
        return;
    }
    Catalog->pSetRmParmsIndex("VPSort");
    Catalog->pResetVeltoStylesRmParms();

    if (!Quote->OpenAllTables()) {
        failStart();
        return;
    }
    Quote->pSetAllTableLinks();
    Catalog->CreateLists();
    // The grid has one row more than there are parameters: 12 parameters give 13 rows.
    RoomParmGrid->setRowCount(Catalog->NoParms() + 1);
    pLoadCatalogOutline();
    AutoCustomShown = Catalog->fCatalogAllowAutoCustom();
    lblExtLeadTime->setVisible(AutoCustomShown);
    btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
    Catalog->dataset(CatalogDs::Cabinets).setIndexName("PartNameIndex");
    ParmGridInit();
    ParmCheck = false;
    Quote->pHeadersLast();

    // The pages of the last quote are prepared on that quote's own price version.
    const std::string lastVersion = Quote->fGetQuotePriceVers();
    // The reopen happens only when the last quote names a version other than the current one. For
    // example, a quote on AB under current AC: the catalog reopens on AB, the pages are visited,
    // then it reopens on AC.
    const bool otherVersion = !lastVersion.empty() && lastVersion != CurrentPriceVersion;
    auto reopen = [](const std::string &version) {
        Catalog->pSetRmParmsIndex("PRIMARY");
        // The catalog opens under the PRIMARY index. VPSort is set again only when the open
        // succeeds; after a failed open, PRIMARY stays.
        if (Catalog->OpenAllTables(version, true))
            Catalog->pSetRmParmsIndex("VPSort");
    };
    if (otherVersion)
        reopen(lastVersion);
    // Visiting Cabinets, then Rooms, then Forms (indexes 3, 2, 4) makes each page run its
    // page-change handling. The visit ends on Forms, where the disclaimer shows.
    QuoteBook->setCurrentIndex(3);
    QuoteBook->setCurrentIndex(2);
    QuoteBook->setCurrentIndex(4);
    if (otherVersion)
        reopen(CurrentPriceVersion);

    pEnableMainMenuItems(false);
    pSetFirst4PagesEnabled(false);
    // No quote can be started before the disclaimer is accepted and the logon succeeded.
    NewQuoteBtn->setEnabled(false);
    ParmCheck = true;

    // The dealer's row height of the room-parameter grid.
    const int height = Quote->fGetDealerRoomParmHeight();
    // A stored height of zero or less falls back to 30.
    RoomParmGrid->verticalHeader()->setDefaultSectionSize(height > 0 ? height : 30);

    if (SplashForm) {
        SplashForm->hide();
        SplashForm->deleteLater();
        SplashForm = nullptr;
    }
    // Reached only when every step above succeeded, so an earlier return leaves the
    // first-activation state in place.
    FirstActivation = false;
    DisclaimerAccepted = false;
    if (NetworkMode)
        LockIdentity = fGetCurrentUserIdentity();
    Quote->pSetUserInfoDisplayValues();
}

void TMainForm::pGetVersionNo()
{
    // The flags are reset because QotFormDblClick calls this again after a logon.
    NetworkMode = false;
    ClientSettingsOn = false;
    CurrentUserId = os::UserKeyStore().readString("DealerID").value_or("");
    // A stored id that is not a user id would name a column and files: make a new one.
    if (!quotes::isUserId(CurrentUserId))
        CurrentUserId.clear();
    Quote->pSetGlobalDealerID(CurrentUserId);
    if (!CurrentUserId.empty()) {
        Quote->pSetDealerID(CurrentUserId, upper(os::env().userName()), os::env().computerName());
        Quote->pCreateClientField(CurrentUserId);
    } else {
        pCreateDealerID(true);
    }
    CurrentProgramVersion = Quote->fGetVersionInfo("ProgramVersion");
    CurrentPriceVersion = Quote->fGetVersionInfo("VersionData");
    CurrentVersionDate = Quote->fGetVersionInfo("VersionDate");
    CurrentVersionNo = Quote->fGetVersionInfo("VersionNo");
    MakerFaxNo = Quote->fGetVersionInfo("QDCFaxNo");
    CYArgument.clear();
    // Only the exact text "True" counts. With a logon required, the id is cleared, so
    // UseClientSettings is read for the empty id until the logon supplies one.
    LogonIsRequired = Quote->fGetVersionInfo("LogonRequired") == "True";
    if (LogonIsRequired)
        CurrentUserId.clear();
    ClientSettingsOn = Quote->fGetUserInfoBoolean(CurrentUserId, "UseClientSettings");
    NetworkMode = Quote->fGetVersionInfo("NetWork") == "True";
    CommandLineArg = commandLine();
    // A command-line version replaces the stored price version, and "CY" also sets CYArgument.
    // VersionCaption then joins both, for example program 5.2 and price AB give "5.2:AB".
    if (!CommandLineArg.empty()) {
        CurrentPriceVersion = CommandLineArg;
        if (CommandLineArg == "CY")
            CYArgument = "CY";
    }
    VersionCaption = CurrentProgramVersion + ":" + CurrentPriceVersion;
}

void TMainForm::pCreateDealerID(bool OverwriteRegistry)
{
    // The callback tells makeDealerId whether a candidate id already exists. With
    // OverwriteRegistry false, only the quote store receives the id; the key store and
    // CurrentUserId stay as they were.
    const std::string id = pricing::makeDealerId(
        [](const std::string &candidate) { return Quote->fUserExists(candidate); });
    if (OverwriteRegistry) {
        pSetDealerID(id);
        CurrentUserId = id;
    }
    Quote->pSetDealerID(id, upper(os::env().userName()), os::env().computerName());
    Quote->pCreateClientField(id);
}

void TMainForm::pSetDealerID(const std::string &S)
{
    os::UserKeyStore store;
    // The key is created before writing, so the first run has somewhere to store the id.
    store.createKey();
    store.writeString("DealerID", S);
}

std::string TMainForm::fGetCurrentUserIdentity()
{
    const std::string mac = os::env().adapterAddress();
    // Uses the adapter address when there is one, otherwise the computer name followed by the user
    // name. fFitLockIdentity then fits the result to the lock.
    std::string identity = mac.empty() ? os::env().computerName() + os::env().userName() : mac;
    return Quote->fFitLockIdentity(identity);
}

void TMainForm::QotFormDblClick()
{
    // Does nothing once the disclaimer is gone or the logon was given up, so double clicks in
    // working mode are ignored.
    if (!disclaimerShown() || dlgLogon->gaveUp())
        return;
    if (LogonIsRequired) {
        // A cancelled logon leaves the disclaimer in place for another try. pGetVersionNo clears
        // CurrentUserId again, so the id is taken from the logon afterward.
        if (ui::prompts().runModal(*dlgLogon) != QDialog::Accepted)
            return;
        pGetVersionNo();
        CurrentUserId = dlgLogon->fGetDealerId();
        // The quote store keeps the salesman's id, not the installation's.
        Quote->pSetGlobalDealerID(CurrentUserId);
        SeeAllQuotesOn = Quote->fGetUserInfoBoolean(CurrentUserId, "SeeAllQuotes");
        // Unless the user may see all quotes, the list is filtered to that user's own quotes.
        if (!SeeAllQuotesOn)
            Quote->pFilterQuotes(CurrentUserId);
        pSetQotFormDefault();
        QuoteBook->setCurrentIndex(pageIndex(QuoteBook, "Quotes"));
        QuoteBookTabClick();
        Quote->pSetLastQuote();
        pShowCurrentQuote();
        return;
    }
    pSetQotFormDefault();
    QuoteBook->setCurrentIndex(pageIndex(QuoteBook, "Quotes"));
    QuoteBookTabClick();
    Quote->pSetLastQuote();
    // Steps to the prior header and back, running the column-enter handling on both rows, so the
    // window ends on the last quote.
    QuoteManagerGridColEnter();
    Quote->pHeadersPrior();
    QuoteManagerGridColEnter();
    Quote->pHeadersLast();
    pShowCurrentQuote();
}

void TMainForm::pSetQotFormDefault()
{
    // The wait cursor is set before the try. workingMode restores it on both paths, so a throw
    // from the drive prompt still leaves working mode entered before the exception is rethrown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto workingMode = [this] {
        pEnableMainMenuItems(true);
        pSetFirst4PagesEnabled(true);
        NewQuoteBtn->setEnabled(true);
        QotForm->clear();
        for (const std::string &line : pricing::formsPageNote())
            QotForm->addItem(QString::fromStdString(line));
        Quote->pHeadersLast();
        Quote->pRefreshHeader();
        CL->pWriteLog(CurrentUserId, "program started", 13);
        DisclaimerAccepted = true;
        QApplication::restoreOverrideCursor();
    };
    try {
        if (Quote->fGetDealerBoolean("AskDisk")) {
            const int choice = ui::prompts().runModal(*dlgDrivePrompt);
            // Any other answer keeps the current drive.
            if (choice == TdlgDrivePrompt::DriveA)
                Quote->fChangeDrives("A:\\", "QdQuotes");
            else if (choice == TdlgDrivePrompt::DriveB)
                Quote->fChangeDrives("B:\\", "QdQuotes");
        }
    } catch (...) {
        workingMode();
        throw;
    }
    workingMode();
}

void TMainForm::pGatherComputerInformation()
{
    const std::string os = DMQDCRoutines->GetWinVersion();
    const pricing::ScreenSize s = screenSize();
    const QScreen *screen = QApplication::primaryScreen();
    // Without a primary screen, 96 dpi is assumed. A 1024 by 768 screen at 96 gives "1024 X 768 -
    // 96".
    const int dpi = screen ? int(screen->logicalDotsPerInch()) : 96;
    pStoreOSandSR(os, std::to_string(s.width) + " X " + std::to_string(s.height) + " - " +
                          std::to_string(dpi));
}

void TMainForm::pStoreOSandSR(const std::string &OS, const std::string &SR)
{
    std::string currentOS, currentSR;
    Quote->pGet_OS_SR(currentOS, currentSR);
    // Writes only when either value changed.
    if (currentOS != OS || currentSR != SR)
        Quote->pUpDate_OS_SR(OS, SR);
}

bool TMainForm::FormCloseQuery()
{
    // An enabled AcceptBtn marks an unsaved header edit, which is cancelled. The answer is always
    // true, so closing is never refused.
    if (AcceptBtn->isEnabled())
        Quote->Headers.cancel();
    return true;
}

void TMainForm::FormClose()
{
    // The lock is let go also when the exit lines cannot be written.
    struct Release
    {
        TMainForm *form;
        // The destructor runs when the function ends, even if writing the log throws, so the lock
        // is released in every case.
        ~Release() { pricing::runGuarded([this] { form->releaseWorkstation(); }); }
    } release{this};
    // While a logon is pending there is no user id, and no log a file name could be made for.
    if (quotes::isUserId(CurrentUserId)) {
        // Code 13 marks an opening and 14 a closing. Without acceptance, both lines are written at
        // close.
        if (DisclaimerAccepted) {
            CL->pWriteLog(CurrentUserId, "program closed", 14);
        } else {
            CL->pWriteLog(CurrentUserId, "program opened, no double click", 13);
            CL->pWriteLog(CurrentUserId, "program closed, no double click", 14);
        }
    }
}

void TMainForm::releaseWorkstation()
{
    // Closed headers, for example after a failed start, leave nothing to release.
    if (!Quote->Headers.isOpen())
        return;
    Quote->pClearRecordLock(LockIdentity);
    // Only the current header record is checked and deleted.
    if (!Quote->Headers.isEmpty() && Quote->Headers.field("QuoteNo").isNull())
        Quote->Headers.deleteRecord();
}

void TMainForm::FormDestroy()
{
    // A pending edit or insert is posted before SetExitQuoteNo, so that the record is saved before
    // the exit quote number is set.
    if (StartUpFailed || !Quote->Headers.isOpen())
        return;
    if (Quote->Headers.state() == db::Table::State::Edit ||
        Quote->Headers.state() == db::Table::State::Insert)
        Quote->Headers.post();
    Quote->SetExitQuoteNo();
    Catalog->DestroyLists();
}
