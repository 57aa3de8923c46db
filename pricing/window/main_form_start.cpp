// The main window's life cycle: first activation, version information and dealer id, the
// disclaimer's acceptance and working mode, the workstation record, and shut-down.

#include "pricing/window/main_form.h"

#include "reports/qr.h"

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/keystore.h"
#include "platform/ui/prompts.h"
#include "pricing/base/dealer_id.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/updates/downloads.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/userid.h"
#include "shared/connections.h"
#include "shared/qdcroutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cctype>

namespace {

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

int pageIndex(QTabWidget *book, const char *caption)
{
    for (int i = 0; i < book->count(); ++i)
        if (book->tabText(i) == caption)
            return i;
    return -1;
}

// Ends the run after a failed start: the message loop stops, and the destroy handler leaves
// the tables alone.
void failStart(pricing::MainState &state)
{
    state.StartUpFailed = true;
    QApplication::exit(1);
}

} // namespace

void TMainForm::FormActivate()
{
    // Activation events can arrive while the first one is still at work (message boxes).
    if (!m_state.FirstActivation || m_activating)
        return;
    m_activating = true;

    DMQDCRoutines->pSetACEBugFix();
    DMQDCRoutines->pSetAdsSettingsToL();
    setWindowState(windowState() | Qt::WindowMaximized);
    m_rooms->hideDuoToneBox();

    DMConnections->pSetConnectionsForLocal("Qd");
    try {
        Catalog->pSetCatalogTablesDBName("QdPricing");
    } catch (const std::runtime_error &e) {
        // Without "Ads.ini" the lookup has said so already.
        if (DMQDCRoutines->fAdsIniExists())
            ui::prompts().error(e.what());
        failStart(m_state);
        return;
    }
    m_state.ProgramName = "Velto Pricing";
    m_state.CompanyName = "Quendar Cabinets, Inc.";
    Quote->pSetAllTableAlias("QdQuotes");
    m_state.EMailAlias = "QdEMail";
    // Without its folder every quote table would be reported missing one by one.
    if (const std::filesystem::path dir = Quote->Headers.directory();
        dir.empty() || !os::env().folderExists(dir))
        throw std::runtime_error("The alias QdQuotes of \"Ads.ini\" names no folder" +
                                 (dir.empty() ? std::string(".") : ": " + dir.string()));

    setWindowTitle(
        QString::fromStdString(m_state.CompanyName + "  -  " + m_state.ProgramName + " Program"));
    mnHowToUseVP->setText(QString::fromStdString("How to Use &" + m_state.ProgramName));
    About1->setText(QString::fromStdString("&About " + m_state.ProgramName));

    m_forms->pSetQotFormDisclaimer();
    pGetVersionNo();

    Catalog->pSetVersionLevel(m_state.CurrentVersionNo);
    if (!Catalog->OpenAllTables(m_state.CurrentPriceVersion, true)) {
        failStart(m_state);
        return;
    }
    Catalog->pSetRmParmsIndex("VPSort");
    Catalog->pResetVeltoStylesRmParms();

    if (!Quote->OpenAllTables()) {
        failStart(m_state);
        return;
    }
    Quote->pSetAllTableLinks();
    Catalog->CreateLists();
    m_rooms->sizeParmGrid();
    m_cabinets->pLoadCatalogOutline();
    m_state.AutoCustomShown = Catalog->fCatalogAllowAutoCustom();
    m_cabinets->showExtLeadTimeNote(m_state.AutoCustomShown);
    m_rooms->enableDeleteRoom();
    Catalog->dataset(CatalogDs::Cabinets).setIndexName("PartNameIndex");
    m_rooms->ParmGridInit();
    m_rooms->setParmCheck(false);
    Quote->pHeadersLast();

    // The pages of the last quote are prepared on that quote's own price version.
    const std::string lastVersion = Quote->fGetQuotePriceVers();
    const bool otherVersion = !lastVersion.empty() && lastVersion != m_state.CurrentPriceVersion;
    auto reopen = [](const std::string &version) {
        Catalog->pSetRmParmsIndex("PRIMARY");
        if (Catalog->OpenAllTables(version, true))
            Catalog->pSetRmParmsIndex("VPSort");
    };
    if (otherVersion)
        reopen(lastVersion);
    QuoteBook->setCurrentIndex(3);
    QuoteBook->setCurrentIndex(2);
    QuoteBook->setCurrentIndex(4);
    if (otherVersion)
        reopen(m_state.CurrentPriceVersion);

    pEnableMainMenuItems(false);
    pSetFirst4PagesEnabled(false);
    // No quote can be started before the disclaimer is accepted and the logon succeeded.
    NewQuoteBtn->setEnabled(false);
    m_rooms->setParmCheck(true);

    // The dealer's row height of the room-parameter grid.
    const int height = Quote->fGetDealerRoomParmHeight();
    m_rooms->setParmRowHeight(height > 0 ? height : 30);
    m_rooms->pLoadRoomNames();

    if (SplashForm) {
        SplashForm->hide();
        SplashForm->deleteLater();
        SplashForm = nullptr;
    }
    m_state.FirstActivation = false;
    m_state.DisclaimerAccepted = false;
    if (m_state.NetworkMode)
        m_state.LockIdentity = fGetCurrentUserIdentity();
    if (QR)
        QR->pPassInVersion(m_state.CurrentProgramVersion);
    if (m_state.ClientSettingsOn)
        pGoSetUpCustomerSpecifics();
    Quote->pSetUserInfoDisplayValues();
}

void TMainForm::pGetVersionNo()
{
    m_state.NetworkMode = false;
    m_state.ClientSettingsOn = false;
    m_state.CurrentUserId = os::UserKeyStore().readString("DealerID").value_or("");
    // A stored id that is not a user id would name a column and files: make a new one.
    if (!quotes::isUserId(m_state.CurrentUserId))
        m_state.CurrentUserId.clear();
    Quote->pSetGlobalDealerID(m_state.CurrentUserId);
    if (!m_state.CurrentUserId.empty()) {
        Quote->pSetDealerID(m_state.CurrentUserId, upper(os::env().userName()),
                            os::env().computerName(), TQuote::NewUser::DealersOwn);
        Quote->pCreateClientField(m_state.CurrentUserId);
    } else {
        pCreateDealerID(true);
    }
    m_state.CurrentProgramVersion = Quote->fGetVersionInfo("ProgramVersion");
    m_state.CurrentPriceVersion = Quote->fGetVersionInfo("VersionData");
    m_state.CurrentVersionDate = Quote->fGetVersionInfo("VersionDate");
    m_state.CurrentVersionNo = Quote->fGetVersionInfo("VersionNo");
    m_state.MakerFaxNo = Quote->fGetVersionInfo("QDCFaxNo");
    m_state.CYArgument.clear();
    m_state.LogonIsRequired = Quote->fGetVersionInfo("LogonRequired") == "True";
    if (m_state.LogonIsRequired)
        m_state.CurrentUserId.clear();
    m_state.ClientSettingsOn =
        Quote->fGetUserInfoBoolean(m_state.CurrentUserId, "UseClientSettings");
    m_state.NetworkMode = Quote->fGetVersionInfo("NetWork") == "True";
    m_state.CommandLineArg = m_services.commandLine();
    if (!m_state.CommandLineArg.empty()) {
        m_state.CurrentPriceVersion = m_state.CommandLineArg;
        if (m_state.CommandLineArg == "CY")
            m_state.CYArgument = "CY";
    }
    m_state.VersionCaption = m_state.CurrentProgramVersion + ":" + m_state.CurrentPriceVersion;
}

void TMainForm::pCreateDealerID(bool OverwriteRegistry)
{
    const std::string id = pricing::makeDealerId(
        [](const std::string &candidate) { return Quote->fUserExists(candidate); });
    if (OverwriteRegistry) {
        pSetDealerID(id);
        m_state.CurrentUserId = id;
    }
    // The installation's own id is the dealer's user; any other is a user with the rights a
    // new user starts with.
    Quote->pAddUserWithClientField(id, upper(os::env().userName()), os::env().computerName(),
                                   OverwriteRegistry ? TQuote::NewUser::DealersOwn
                                                     : TQuote::NewUser::Added);
}

void TMainForm::pSetDealerID(const std::string &S)
{
    os::UserKeyStore store;
    store.createKey();
    store.writeString("DealerID", S);
}

std::string TMainForm::fGetCurrentUserIdentity()
{
    const std::string mac = os::env().adapterAddress();
    std::string identity = mac.empty() ? os::env().computerName() + os::env().userName() : mac;
    return Quote->fFitLockIdentity(identity);
}

void TMainForm::QotFormDblClick()
{
    if (!m_forms->disclaimerShown() || dlgLogon->gaveUp())
        return;
    if (m_state.LogonIsRequired) {
        if (ui::prompts().runModal(*dlgLogon) != QDialog::Accepted)
            return;
        pGetVersionNo();
        m_state.CurrentUserId = dlgLogon->fGetDealerId();
        // The quote store keeps the salesman's id, not the installation's.
        Quote->pSetGlobalDealerID(m_state.CurrentUserId);
        m_state.SeeAllQuotesOn = Quote->fGetUserInfoBoolean(m_state.CurrentUserId, "SeeAllQuotes");
        // The client settings are those of the user who logged on.
        m_state.ClientSettingsOn =
            Quote->fGetUserInfoBoolean(m_state.CurrentUserId, "UseClientSettings");
        if (m_state.ClientSettingsOn)
            pGoSetUpCustomerSpecifics();
        if (!m_state.SeeAllQuotesOn)
            Quote->pFilterQuotes(m_state.CurrentUserId);
        m_forms->pSetQotFormDefault();
        QuoteBook->setCurrentIndex(pageIndex(QuoteBook, "Quotes"));
        QuoteBookTabClick();
        Quote->pSetLastQuote();
        quoteChanged();
        m_downloads->pGetCurrentDateFromWeb();
        m_downloads->pCheckForUpDatesOnStartUp();
        return;
    }
    m_forms->pSetQotFormDefault();
    QuoteBook->setCurrentIndex(pageIndex(QuoteBook, "Quotes"));
    QuoteBookTabClick();
    Quote->pSetLastQuote();
    m_quotes->QuoteManagerGridColEnter();
    Quote->pHeadersPrior();
    m_quotes->QuoteManagerGridColEnter();
    Quote->pHeadersLast();
    quoteChanged();
    m_downloads->pGetCurrentDateFromWeb();
    m_downloads->pCheckForUpDatesOnStartUp();
}

void TMainForm::pGatherComputerInformation()
{
    const std::string os = DMQDCRoutines->GetWinVersion();
    const pricing::ScreenSize s = screenSize();
    const QScreen *screen = QApplication::primaryScreen();
    const int dpi = screen ? int(screen->logicalDotsPerInch()) : 96;
    pStoreOSandSR(os, std::to_string(s.width) + " X " + std::to_string(s.height) + " - " +
                          std::to_string(dpi));
}

void TMainForm::pStoreOSandSR(const std::string &OS, const std::string &SR)
{
    // A store without quotes has no header to record the workstation on.
    if (Quote->Headers.isEmpty())
        return;
    std::string currentOS, currentSR;
    Quote->pGet_OS_SR(currentOS, currentSR);
    if (currentOS != OS || currentSR != SR)
        Quote->pUpDate_OS_SR(OS, SR);
}

bool TMainForm::FormCloseQuery()
{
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
        ~Release()
        {
            pricing::runGuarded([this] { form->releaseWorkstation(); });
        }
    } release{this};
    // While a logon is pending the user id is empty; the lines go to that id's log all the
    // same, so a start that never got past the logon is on record.
    if (m_state.DisclaimerAccepted) {
        CL->pWriteLog(m_state.CurrentUserId, "program closed", 14);
    } else {
        CL->pWriteLog(m_state.CurrentUserId, "program opened, no double click", 13);
        CL->pWriteLog(m_state.CurrentUserId, "program closed, no double click", 14);
    }
}

void TMainForm::releaseWorkstation()
{
    if (!Quote->Headers.isOpen())
        return;
    Quote->pClearRecordLock(m_state.LockIdentity);
    if (!Quote->Headers.isEmpty() && Quote->Headers.field("QuoteNo").isNull())
        Quote->Headers.deleteRecord();
}

void TMainForm::FormDestroy()
{
    if (m_state.StartUpFailed || !Quote->Headers.isOpen())
        return;
    if (Quote->Headers.state() == db::Table::State::Edit ||
        Quote->Headers.state() == db::Table::State::Insert)
        Quote->Headers.post();
    Quote->SetExitQuoteNo();
    Catalog->DestroyLists();
}
