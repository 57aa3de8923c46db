// Purchase-order transmission: "Send Current Quote as PO" checks the quote, has the dealer review
// and confirm it, writes its transmit set into the transmit folder and uploads the set by FTP to
// the first order-intake server of the dealer record that accepts the login.
//
//   the menu and the checks        mnSendCurrentClick, pSendCurrentQuoteAsPO, fTransmitPurchOrder
//   the transmit folder            fDeleteSendEMailFiles
//   the login                      fFTPConnectMultiple, fFTPConnect, pSetFtpProxyConfiguration
//   the upload                     fSendFiles, pDestroyAndCreateFTPitem
//   after the set is confirmed     finishSentOrder
//   a list sent but not confirmed  listNotConfirmed, the earlier attempt's record

#include "pricing/transmit/transmission.h"

#include "catalog/catalog.h"
#include "platform/db/table.h"
#include "platform/net/ftp_client.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/text/ini.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/customer_service.h"
#include "pricing/base/ftp_port.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/transmit/email_status_dialog.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/transferset.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <system_error>

namespace {

// The order-intake servers take the same four passwords on every host, tried in this order.
constexpr std::array<os::Setting, 4> kUploadPasswords{{{"UploadPassword1", "wmtra"},
                                                       {"UploadPassword2", "KwrT4Nhe"},
                                                       {"UploadPassword3", "k52m8tup"},
                                                       {"UploadPassword4", "Gy3h7wes"}}};
// How long the send waits after the quote is marked transmitted, in milliseconds.
constexpr os::Setting kUploadConfirmPause{"UploadConfirmPause", "3000"};
// How long the upload waits for each reply of the order-intake server, in seconds.
constexpr os::Setting kUploadReplyTimeout{"UploadReplyTimeout", "30"};
// How long a login waits for the order-intake server to connect, greet and log in, in seconds.
constexpr os::Setting kUploadConnectTimeout{"UploadConnectTimeout", "10"};

constexpr int kPasses = 10;
constexpr int kTransmitLogCode = 6;
const char *const kNotTransmitted = "Purchase Order was NOT transmitted!";

// What the dealer can do about a send that did not get through.
std::string whatToDo()
{
    return "Check the FTP host settings on the Email page of Options/Setup, try again later, "
           "or call " +
           os::Settings::get(pricing::kCustomerServicePhone) + ".";
}

// What went wrong with an order-intake server, in the dealer's words: the server and what it
// did, never the transfer library's text (that goes to the activity log). Every kind has its
// words: the switch has no default, and a kind left out fails the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string plainReason(const std::exception &error, const std::string &host)
{
    const auto *failure = dynamic_cast<const net::NetError *>(&error);
    if (!failure)
        return pricing::dealerMessage(error);
    const std::string server = "the server " + host;
    switch (failure->kind()) {
    case net::ErrorKind::Connect:
        return server + " could not be reached";
    case net::ErrorKind::Login:
        return server + " refused the user id and password";
    case net::ErrorKind::Timeout:
        return server + " did not answer in time";
    case net::ErrorKind::Cancelled:
        return "the send was cancelled";
    case net::ErrorKind::Refused:
        return server + " refused the transfer (reply " + std::to_string(failure->replyCode()) +
               ")";
    case net::ErrorKind::Transfer:
        return "the connection to " + server + " broke during the transfer";
    case net::ErrorKind::Unsupported:
        return failure->what(); // a setting of ours that cannot work, named by the message
    case net::ErrorKind::InvalidName:
        return host.empty() ? "no host name is set"
                            : "the host name \"" + host + "\" or its user id cannot be used";
    case net::ErrorKind::LocalFile:
        return "a file of the order could not be read";
    case net::ErrorKind::TooLarge:
        return server + " sent more than the program takes";
    }
    return failure->what();
}
#pragma GCC diagnostic pop

// Why a file the server took is not confirmed: its reply or the size it holds.
std::string notConfirmedReason(const net::FtpClient::PutCheck &check, const std::string &host,
                               const std::string &file)
{
    if (check.reply != 226)
        return "the server " + host + " answered " + std::to_string(check.reply) +
               " instead of 226 for " + file;
    if (check.remoteSize < 0)
        return "the server " + host + " gave no size for " + file + " (reply " +
               std::to_string(check.sizeReply) + ")";
    return "the server " + host + " holds " + std::to_string(check.remoteSize) + " bytes of " +
           file + ", which has " + std::to_string(check.localSize);
}

// A setting of whole seconds above 0, else its default.
int secondsOf(const os::Setting &setting)
{
    const int seconds = text::parseInt32(os::Settings::get(setting)).value_or(0);
    return seconds > 0 ? seconds : *text::parseInt32(setting.defaultValue);
}

net::Timeouts uploadTimeouts()
{
    net::Timeouts timeouts;
    timeouts.connect = std::chrono::seconds(secondsOf(kUploadConnectTimeout));
    timeouts.reply = std::chrono::seconds(secondsOf(kUploadReplyTimeout));
    return timeouts;
}

// Whether the list may have reached the intake although it failed: anything but a failure
// that comes before a byte of it leaves this workstation.
bool mayHaveArrived(const net::NetError &error)
{
    switch (error.kind()) {
    case net::ErrorKind::Connect:
    case net::ErrorKind::Login:
    case net::ErrorKind::Unsupported:
    case net::ErrorKind::InvalidName:
    case net::ErrorKind::LocalFile:
        return false;
    default:
        return true;
    }
}

// The record of a send whose list went and was not confirmed: a version row per quote, in the
// store every workstation shares, holding the local date and time the list went as a day
// count. It is made as the list goes and removed once the quote is marked.
std::string attemptCategory(const std::string &quoteNo)
{
    return "XmitAttempt" + quoteNo;
}

// The earlier attempt's date and time as the dealer reads it ("12/17/2026 at 11:05 PM"), or
// empty when there was none.
std::string earlierAttempt(const std::string &quoteNo)
{
    const std::optional<double> when =
        text::parseDouble(Quote->fGetVersionInfo(attemptCategory(quoteNo)));
    return when ? text::formatDateTime("mm/dd/yyyy \"at\" hh:mm AM/PM", *when) : std::string();
}

// Waits while the windows keep being painted; the dealer's input waits with the send.
void pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// A step after the order reached the maker: its failure is told as what it is, and nothing is
// sent again.
void afterSent(const std::string &step, const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::exception &e) {
        ui::prompts().error("The Purchase Order was sent, but " + step + " failed:\r\r" +
                            pricing::dealerMessage(e));
    }
}

bool sameFolder(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code error;
    return !b.empty() && std::filesystem::equivalent(a, b, error);
}

} // namespace

namespace pricing {

Transmission::Transmission(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                           ChangeNotices &notices, Links links, QObject *parent)
    : QObject(parent), m_workstation(workstation), m_notebook(notebook), m_checks(checks),
      m_notices(notices), m_links(std::move(links))
{
}

void Transmission::mnEMailClick()
{
    m_checks.fCheckForRecordBeingEdited();
}

void Transmission::mnSendCurrentClick()
{
    if (!m_checks.fUserHasRight("AllowTransmit",
                                std::string(kNotTransmitted) +
                                    "\r\rYour user account may not transmit purchase orders: the "
                                    "administrator must grant it the Allow Transmit right in "
                                    "Options/Setup."))
        return;
    // A quote that another workstation edits is not sent from here.
    if (m_checks.fCheckForRecordBeingEdited())
        return;
    const std::string quoteNo = std::to_string(Quote->fGetQuoteNo());
    m_notebook.showQuotesPage();
    if (m_notebook.currentPage() != PageIndex::Quotes)
        return; // the page being left still asks for the dealer's changes
    if (!fHoldQuoteForSend())
        return;
    ScopeGuard endHold([this] { pEndSendHold(); });
    m_notebook.setQuoteListEnabled(false);
    ScopeGuard enable([this] {
        Quote->pSetHeadersEnableControls();
        m_notebook.setQuoteListEnabled(true);
    });
    pSendCurrentQuoteAsPO(quoteNo);
}

bool Transmission::fHoldQuoteForSend()
{
    // The lock is claimed again after the turn to the list let it go: no other workstation
    // changes the order while it is checked, reviewed, priced, sent and marked.
    if (!state().NetworkMode)
        return true;
    if (Quote->fIsRecordLocked(state().LockIdentity)) {
        m_checks.showEditedElsewhere();
        return false;
    }
    m_sendHoldsLock = true;
    return true;
}

void Transmission::pEndSendHold()
{
    m_sendHoldsLock = false;
    // A send that ends on the list lets go, as the list does; one that turned to the "Rooms"
    // page (the quote converted to current prices) keeps the quote it is now editing.
    if (m_notebook.currentPage() == PageIndex::Quotes)
        m_checks.pLetGoOfQuote();
}

void Transmission::pSendCurrentQuoteAsPO(const std::string &InQuoteNo)
{
    ui::Prompts &prompts = ui::prompts();
    std::string missing = Quote->fSetupInfoEntered();
    // The order-intake host and user id are fields Setup shows only on request: say where.
    if (missing.find("QDC`s FTP") != std::string::npos)
        missing += "\rThe FTP host and user id are on the Email page of Options/Setup: hold "
                   "Ctrl and Alt and click \"Show Status Box?\" to show them.\r";
    if (Quote->fIsItAReplacementOrder()) {
        if (!Quote->fAllReplacementDataEntered())
            missing +=
                "\rAll Replacement Data Not Entered"
                "\rReplacement Data can be entered using the E.R.D. button in the Cabinets Tab";
        else if (!Quote->fIsOriginalOrderNoAndPONoGood())
            missing += "\rPlease make sure both Original Order No"
                       "\r and Original PO No are entered!"
                       "\rOriginal PO and Orginal Order No can be entered from the Customer Tab";
    }
    // The labels of the missing settings are padded with blanks to line up their hints.
    if (!missing.empty()) {
        prompts.messageInColumns(ui::MessageKind::Plain,
                                 "The following information is required before you can "
                                 "Transmit:\r\r" +
                                     missing);
        return;
    }
    const std::string status = Quote->fGetEMailStatus();
    if (!status.empty()) {
        prompts.showMessage("Quote Already Transmitted: \r\r\r" + status);
        return;
    }
    // An earlier send whose list went unconfirmed may have placed the order already.
    const std::string earlier = earlierAttempt(InQuoteNo);
    if (!earlier.empty() &&
        prompts.confirm("Quote # " + InQuoteNo + " was sent on " + earlier +
                            ", but the arrival of its last file was not confirmed: " +
                            state().CompanyName + " may have the order already.\r\rCall " +
                            os::Settings::get(pricing::kCustomerServicePhone) +
                            " before you send it again.\r\rSend it again now?",
                        ui::Answer::No) != ui::Answer::Yes) {
        prompts.showMessage(kNotTransmitted);
        return;
    }
    m_notSentReason.clear();
    if (!fTransmitPurchOrder(false)) {
        prompts.showMessage(std::string(kNotTransmitted) +
                            (m_notSentReason.empty()
                                 ? "\rYou may have a room that does not have any cabinets"
                                   "\ror the Side Selections are incomplete!"
                                 : "\r" + m_notSentReason));
        return;
    }
    pDisplayLeadTimeMessages();
    const std::string company = state().CompanyName;
    const QString upper = QString::fromStdString(company).toUpper();
    const std::string question =
        upper.toStdString() + "  -  Transmitted Purchase Order Disclaimer\r\r\r" +
        "You are about to send an ACTUAL Purchase Order for cabinets to\r" + company +
        "  By choosing to Continue you are\r"
        "agreeing to purchase these cabinets ordered on this Purchase Order.\r\r"
        "Any signed disclaimers, drawings or changes for this Purchase Order\r"
        "will need to be faxed to " +
        company + "\r\r\rPress the YES button below to send!";
    if (prompts.confirm(question) == ui::Answer::No) {
        prompts.showMessage(kNotTransmitted);
        return;
    }
    m_workstation.pGatherComputerInformation();
    state().IsVista = DMQDCRoutines->fIsVista();
    Quote->pRefreshHeader();
    if (!fDeleteSendEMailFiles())
        return;
    const int n =
        Quote->fCreateEMailFiles("OutEmailAddress??", state().EMailAlias, "", std::stoi(InQuoteNo));
    if (n <= 0) {
        prompts.showMessage("Unable to Create Quote Files for Transmit!");
        return;
    }
    dlgEmailStatus->pClearStatus();
    if (showEMailStatus()) {
        dlgEmailStatus->show();
        dlgEmailStatus->pAddMessage("Files Being Prepared. . .");
        dlgEmailStatus->pAddMessage("Purchase Order Prepared for Delivery");
        dlgEmailStatus->pAddMessage("Forecast: " + std::to_string(n));
    }
    // From the first connection attempt to the end the status window shows the host and the
    // step, whatever the show-status option says, and its Cancel stops any wait at once.
    dlgEmailStatus->pBeginSend();
    ScopeGuard endSend([this] { endSendWindow(); });
    if (!fFTPConnectMultiple()) {
        endSendWindow();
        if (dlgEmailStatus->fStopRequested()) {
            m_workstation.writeLog("X-mit cancelled for Quote # " + InQuoteNo, kTransmitLogCode);
            prompts.showMessage(std::string(kNotTransmitted) +
                                "\r\rYou cancelled the send before anything of the order "
                                "was sent.");
        } else {
            prompts.showMessage("Unable to connect to a FTP Server\r\r" + m_notSentReason);
        }
        return;
    }
    const bool sent = fSendFiles(n);
    endSendWindow();
    if (sent)
        afterSent("writing the activity log", [&] {
            m_workstation.writeLog("Xmit - Sending Quote " + InQuoteNo, kTransmitLogCode);
        });
    else if (m_listNotConfirmed)
        prompts.showMessage("The Purchase Order may have reached " + state().CompanyName +
                            ": every file of it was sent, but " + m_notSentReason +
                            ", so its arrival is not confirmed.\r\rThe quote is not marked as "
                            "transmitted. Call " +
                            os::Settings::get(pricing::kCustomerServicePhone) +
                            " before you send it again.");
    else
        prompts.showMessage("Unable to Transmit All Quote Files!\r\r" + m_notSentReason);
}

bool Transmission::fTransmitPurchOrder(bool /*InPrint*/)
{
    // An order is priced on the quote's own price version only: while that version's catalog
    // is not open (and the quote not converted), nothing is priced, sent or marked.
    if (!m_checks.pCheckQuoteMenuItem()) {
        m_notSentReason = "This quote is priced on price version " + Quote->fGetQuotePriceVers() +
                          ", whose catalog is not installed: download that version or update "
                          "the quote to current prices.";
        return false;
    }
    Quote->pSetHeaderToDefaultSixWeekLeadTime();
    if (!Quote->fRoomSidesAllComplete()) {
        ui::prompts().showMessage("Please finish Side Selections for all Rooms!");
        return false;
    }
    if (services().reviewPurchaseOrder && !services().reviewPurchaseOrder())
        return false;
    m_notices.quoteChanged(); // the list shows the PO number the review stored
    Quote->pSetHeadersDisableControls();
    // The pass stores the amounts that are sent; a failed pass sends nothing.
    if (!services().printQuoteReport || !services().printQuoteReport(6, false))
        return false;
    if (!m_checks.fIsQuoteTransmittable())
        return false;
    // The prints list such a modification as an error; an order may not carry it at all.
    const auto &mods = m_workstation.priceRun().ModsNotPriced;
    if (mods.empty())
        return true;
    m_notSentReason = "These modifications cannot be priced for their room:";
    for (const auto &[key, text] : mods)
        m_notSentReason += "\r" + text;
    m_notSentReason += "\rRemove them or change the room's choices, then send again.";
    return false;
}

void Transmission::pDisplayLeadTimeMessages()
{
    m_notebook.setQuoteListEnabled(false);
    const std::string notice = Quote->fGetLeadTimeNotice();
    if (!notice.empty())
        ui::prompts().showMessage(notice);
}

std::optional<std::filesystem::path> Transmission::transmitFolder()
{
    ui::Prompts &prompts = ui::prompts();
    const std::string alias = state().EMailAlias;
    const std::optional<std::string> found = DMQDCRoutines->fFindLocalAliasDirectory(alias);
    if (!found || found->empty()) {
        prompts.showMessage("The transmit folder of alias " + alias + " is not set up.");
        return std::nullopt;
    }
    std::filesystem::path dir = *found;
    if (dir.is_relative())
        dir = os::env().workingDirectory() / dir;
    if (!os::env().folderExists(dir) && !os::env().createFolder(dir)) {
        prompts.showMessage("The transmit folder " + dir.string() + " cannot be created.");
        return std::nullopt;
    }
    // The folder is emptied before every send: never one that holds tables or the program.
    for (const std::filesystem::path &kept :
         {Quote->quoteDirectory(), Quote->databaseDirectory(), Catalog->directory(),
          os::env().folder(os::Folder::Program)})
        if (sameFolder(dir, kept)) {
            prompts.showMessage("The transmit folder " + dir.string() +
                                " is a folder of the program or its tables; alias " + alias +
                                " must name a folder of its own.");
            return std::nullopt;
        }
    return dir;
}

bool Transmission::fDeleteSendEMailFiles()
{
    const std::optional<std::filesystem::path> dir = transmitFolder();
    if (!dir)
        return false;
    for (const std::string &name : os::env().listFolder(*dir))
        if (!os::env().removeFile(*dir / name)) {
            ui::prompts().showMessage("The file " + (*dir / name).string() +
                                      " cannot be removed from the transmit folder.");
            return false;
        }
    return true;
}

// --- the login ---------------------------------------------------------------------------------

bool Transmission::fFTPConnectMultiple()
{
    using Getter = std::string (TQuote::*)();
    const std::array<std::pair<Getter, Getter>, 3> hosts{
        {{&TQuote::fGetDealerFTPHostName_Primary, &TQuote::fGetDealerFTPUserId_Primary},
         {&TQuote::fGetDealerFTPHostName_Sec, &TQuote::fGetDealerFTPUserId_Sec},
         {&TQuote::fGetDealerFTPHostName_Third, &TQuote::fGetDealerFTPUserId_Third}}};
    const char *const ordinals[] = {"First", "Second", "Third"};
    std::string refusals;
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const auto &[host, user] = hosts[i];
        for (const os::Setting &password : kUploadPasswords) {
            if (fFTPConnect((Quote->*host)(), (Quote->*user)(), os::Settings::get(password)))
                return true;
            if (dlgEmailStatus->fStopRequested())
                return false;
            // The next password answers a refused login only: a host that cannot be reached,
            // does not greet or does not answer would only be waited for again.
            if (m_loginFailure != net::ErrorKind::Login)
                break;
        }
        // The reason of the host's last attempt.
        refusals += std::string("\r") + ordinals[i] + " host: " + m_notSentReason;
    }
    m_notSentReason = "No order-intake server accepted the login:" + refusals + "\r\r" + whatToDo();
    return false;
}

bool Transmission::fFTPConnect(const std::string &InHost, const std::string &InUser,
                               const std::string &InPass)
{
    pricing::WaitCursor wait;
    const pricing::FtpPort port =
        pricing::ftpPortRule(Quote->Dealer.field("EMailSMTPPortId").asString());
    state().LastFTPHost = InHost;
    state().LastFTPUser = InUser;
    if (IdFTPQdc->isConnected()) {
        IdFTPQdc->disconnect();
        IdFTPQdcDisconnected();
    }
    pSetFtpProxyConfiguration();
    dlgEmailStatus->pAddMessage("Attempting Connect to FTP Server.");
    dlgEmailStatus->pSetStep("Connecting to " + InHost + " . . .");
    // The server's greeting, its first reply, starts the login.
    m_loginStep = "Logging in to " + InHost + " as " + InUser + " . . .";
    std::string reason = "the server " + InHost + " did not log in";
    std::string technical = reason;
    m_loginFailure.reset();
    try {
        if (!port.failure.empty())
            throw net::NetError(net::ErrorKind::Unsupported, port.failure);
        m_loginPassword = InPass;
        IdFTPQdc->setTimeouts(uploadTimeouts());
        IdFTPQdc->connect({InHost, port.port, InUser, InPass,
                           port.passive ? net::FtpMode::Passive : net::FtpMode::Active});
        IdFTPQdcAfterClientLogin();
    } catch (const net::NetError &e) {
        m_loginFailure = e.kind();
        reason = plainReason(e, InHost);
        technical = e.what();
        if (ConnectStat && !IdFTPQdc->isConnected())
            IdFTPQdcDisconnected();
    }
    m_loginStep.clear();
    if (!ConnectStat) {
        m_notSentReason = reason;
        dlgEmailStatus->pAddMessage("Unable to Connect to FTP Server: " + reason);
        m_workstation.writeLog("X-mit login failed for Quote # " +
                                   std::to_string(Quote->fGetQuoteNo()) + " * " + InHost + " as " +
                                   InUser + " * " + technical,
                               kTransmitLogCode);
    }
    return ConnectStat;
}

void Transmission::pSetFtpProxyConfiguration()
{
    const text::IniFile ini(os::env().folder(os::Folder::Program) / "Proxy.ini");
    const net::ProxySettings proxy =
        net::readProxySettings([&ini](const std::string &key, const std::string &def) {
            return ini.readString("Ftp_Proxy", key, def);
        });
    if (!proxy.serverName.empty())
        IdFTPQdc->setProxy(proxy);
}

void Transmission::IdFTPQdcAfterClientLogin()
{
    dlgEmailStatus->pAddMessage("Logged IN!!");
    ConnectStat = true;
}

void Transmission::IdFTPQdcDisconnected()
{
    ConnectStat = false;
}

void Transmission::disconnectUpload()
{
    if (IdFTPQdc && IdFTPQdc->isConnected()) {
        IdFTPQdc->disconnect();
        IdFTPQdcDisconnected();
    }
}

void Transmission::IdFTPQdcStatus(const std::string &AStatusText)
{
    // A server that echoed the password would not have it shown.
    if (AStatusText.empty() ||
        (!m_loginPassword.empty() && AStatusText.find(m_loginPassword) != std::string::npos))
        return;
    if (showEMailStatus())
        dlgEmailStatus->pAddMessage("Status: " + AStatusText);
}

bool Transmission::showEMailStatus() const
{
    return services().showEMailStatus && services().showEMailStatus();
}

// --- the upload --------------------------------------------------------------------------------

void Transmission::pDestroyAndCreateFTPitem()
{
    IdFTPQdc = std::make_shared<net::FtpClient>();
    IdFTPQdc->setStatus([this](const std::string &line) {
        if (!m_loginStep.empty())
            dlgEmailStatus->pSetStep(std::exchange(m_loginStep, std::string()));
        IdFTPQdcStatus(line);
    });
    // The windows are painted while a transfer blocks, also while the server says nothing.
    // The dealer's input waits for it, but during a send the status window holds the input
    // and lets only its Cancel through, which ends the wait under way: the connect, the
    // login, a transfer or a reply.
    IdFTPQdc->setProgress([](std::int64_t, std::int64_t) {
        const bool sending = dlgEmailStatus && dlgEmailStatus->fSending();
        QCoreApplication::processEvents(sending ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
        return sending && dlgEmailStatus->fStopRequested() ? net::ProgressAction::Cancel
                                                           : net::ProgressAction::Continue;
    });
    ConnectStat = false;
}

void Transmission::endSendWindow()
{
    dlgEmailStatus->pEndSend();
    if (!showEMailStatus())
        dlgEmailStatus->hide();
    if (IdFTPQdc->isConnected()) {
        IdFTPQdc->disconnect();
        IdFTPQdcDisconnected();
    }
}

bool Transmission::fSendFiles(int InNumFiles)
{
    const std::string quoteNo = std::to_string(Quote->fGetQuoteNo());
    m_workstation.writeLog("X-mit Started Quote # " + quoteNo, kTransmitLogCode);
    pricing::WaitCursor wait;
    // Until the set is confirmed the status window shows, whatever the show-status option, so
    // that its Cancel button is within reach of a dealer whose server stopped answering.
    dlgEmailStatus->pBeginSend();
    ScopeGuard closeAtEnd([this] { endSendWindow(); });
    m_listNotConfirmed = false;
    const auto failed = [&](const std::string &reason, const std::string &technical) {
        dlgEmailStatus->pAddMessage("Purchase Order Transmit FAILED!!!");
        dlgEmailStatus->pAddMessage("Error: " + reason);
        m_workstation.writeLog("X-mit failed for Quote # " + quoteNo + " * " + technical,
                               kTransmitLogCode);
        m_notSentReason = reason;
    };
    // Only the set is sent, its list last: the intake takes the list as the set's end.
    std::filesystem::path dir;
    std::vector<std::string> files;
    try {
        const std::optional<std::filesystem::path> folder = transmitFolder();
        if (!folder) {
            m_notSentReason = "The transmit folder cannot be used.";
            return false;
        }
        dir = *folder;
        const std::string list =
            quotes::transferPrefix(Quote->fGetCustomerNo(), quoteNo, Quote->fGetDealerId()) +
            "FTPList.ADT";
        const std::vector<quotes::ListRow> rows = quotes::readList(dir / list);
        for (std::size_t i = 1; i < rows.size(); ++i)
            files.push_back(rows[i].fileName);
        files.push_back(list);
    } catch (const std::exception &e) {
        failed(pricing::dealerMessage(e), e.what());
        return false;
    }
    m_notSentReason = "the connection to the server " + state().LastFTPHost + " was lost";
    const std::string &host = state().LastFTPHost;
    bool confirmed = false;
    bool ended = false; // no pass may follow: nothing of the set is to be sent again
    for (int pass = 1; pass <= kPasses && !confirmed && !ended && !dlgEmailStatus->fStopRequested();
         ++pass) {
        const std::string ofPasses = std::to_string(pass) + " of " + std::to_string(kPasses);
        dlgEmailStatus->pAddMessage("Pass " + ofPasses);
        dlgEmailStatus->pSetStep("Sending to " + host + ": pass " + ofPasses + " . . .");
        if (!IdFTPQdc->isConnected())
            continue;
        try {
            dlgEmailStatus->pAddMessage("Sending Order!  Please Wait . . .");
            // A file that is not confirmed ends the pass, so the list never follows it; the
            // next pass sends the whole set again. Once the list has gone, the intake may hold
            // the order: unless it is confirmed, the send ends there.
            int count = 0;
            for (const std::string &file : files) {
                const bool isList = count + 1 == int(files.size());
                // Recorded before a byte of the list leaves: whatever happens from here on, a
                // kill included, the next send of the quote asks first.
                if (isList)
                    recordAttempt(quoteNo, true);
                net::FtpClient::PutCheck check;
                try {
                    check = IdFTPQdc->putConfirmed(dir / file, file);
                } catch (const net::NetError &e) {
                    if (!isList)
                        throw;
                    if (!mayHaveArrived(e)) {
                        recordAttempt(quoteNo, false);
                        throw;
                    }
                    listNotConfirmed(quoteNo, plainReason(e, host), e.what());
                    break;
                }
                if (!check) {
                    const std::string reason = notConfirmedReason(check, host, file);
                    dlgEmailStatus->pAddMessage("Not confirmed: " + reason);
                    if (isList) {
                        listNotConfirmed(quoteNo, reason, reason);
                        break;
                    }
                    m_workstation.writeLog("X-mit failed for Quote # " + quoteNo + " * " + reason,
                                           kTransmitLogCode);
                    m_notSentReason = reason;
                    break;
                }
                if (++count < int(files.size()) && dlgEmailStatus->fStopRequested())
                    break;
            }
            confirmed = count == InNumFiles + 1 && count == int(files.size());
            ended = m_listNotConfirmed;
        } catch (const net::NetError &e) {
            failed(plainReason(e, host), e.what());
            // A server that stopped answering is not waited for again in every pass.
            ended = e.kind() == net::ErrorKind::Timeout || dlgEmailStatus->fStopRequested();
            if (!ended) {
                // A fresh session, logged in as the last login that worked.
                pDestroyAndCreateFTPitem();
                fFTPConnect(state().LastFTPHost, state().LastFTPUser, m_loginPassword);
            }
        } catch (const std::exception &e) {
            failed(plainReason(e, host), e.what());
            ended = true;
        }
    }
    if (m_listNotConfirmed)
        return false;
    if (!confirmed) {
        if (dlgEmailStatus->fStopRequested()) {
            dlgEmailStatus->pAddMessage("The send was cancelled.");
            m_workstation.writeLog("X-mit cancelled for Quote # " + quoteNo, kTransmitLogCode);
            m_notSentReason = "You cancelled the send: the order did not reach " +
                              state().CompanyName + " complete, and the quote is not sent.";
        } else {
            m_notSentReason = "The order did not reach " + state().CompanyName +
                              " complete: " + m_notSentReason + ".\r\r" + whatToDo();
        }
        return false;
    }
    finishSentOrder(quoteNo);
    return true;
}

void Transmission::finishSentOrder(const std::string &quoteNo)
{
    dlgEmailStatus->pEndSend();
    dlgEmailStatus->pAddMessage("100% of Files Sent. . .");
    // Marked before the pause: a crash in the pause must not leave a complete order at the
    // maker and a quote that invites a second send.
    try {
        Quote->pSetEMailStatus(true);
    } catch (const std::exception &e) {
        // The failed change is dropped, not posted later by another step.
        if (Quote->Headers.state() == db::Table::State::Edit)
            Quote->Headers.cancel();
        dlgEmailStatus->pAddMessage("The quote could not be marked as transmitted.");
        afterSent("writing the activity log", [&] {
            m_workstation.writeLog("X-mit Successful for Quote # " + quoteNo + " * not marked * " +
                                       e.what(),
                                   kTransmitLogCode);
        });
        ui::prompts().error("The Purchase Order reached " + state().CompanyName +
                            ", but the quote could not be marked as transmitted:\r\r" +
                            pricing::dealerMessage(e) + "\r\rDo not send it again. Call " +
                            os::Settings::get(pricing::kCustomerServicePhone) + " when in doubt.");
        return;
    }
    recordAttempt(quoteNo, false); // the quote itself now says it was sent
    afterSent("showing the quote as sent", [this] { m_notices.quoteChanged(); });
    pause(text::parseInt32(os::Settings::get(kUploadConfirmPause)).value_or(3000));
    dlgEmailStatus->pAddMessage("Purchase Order successfully Sent!!!");
    afterSent("writing the activity log", [&] {
        m_workstation.writeLog("X-mit Successful for Quote # " + quoteNo, kTransmitLogCode);
    });
    IdFTPQdc->disconnect();
    IdFTPQdcDisconnected();
    ui::prompts().showMessage("Purchase Order successfully Sent!!!");
    afterSent("the current date's fetch", [this] { m_links.pGetCurrentDateFromWeb(); });
    afterSent("the update check", [this] { m_links.pCheckForUpdatesOnXmit(); });
}

void Transmission::listNotConfirmed(const std::string &quoteNo, const std::string &reason,
                                    const std::string &technical)
{
    m_listNotConfirmed = true;
    m_notSentReason = reason;
    dlgEmailStatus->pAddMessage("The order's last file was sent but not confirmed: " + reason);
    dlgEmailStatus->pAddMessage(state().CompanyName + " may have the order: it is not sent again.");
    m_workstation.writeLog("X-mit unconfirmed for Quote # " + quoteNo + " * " + technical +
                               " * the maker may have the order; it was not sent again",
                           kTransmitLogCode);
}

void Transmission::recordAttempt(const std::string &quoteNo, bool listGoes)
{
    try {
        if (listGoes)
            Quote->pUpdateVersionInfo(attemptCategory(quoteNo),
                                      text::formatFixed(os::env().nowLocal(), 8));
        else
            Quote->pDeleteVersionInfo(attemptCategory(quoteNo));
    } catch (const std::exception &e) {
        m_workstation.writeLog("X-mit attempt of Quote # " + quoteNo + " not recorded * " +
                                   e.what(),
                               kTransmitLogCode);
        if (listGoes)
            throw;
    }
}

} // namespace pricing
