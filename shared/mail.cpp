// The mail routines of TDMQDCRoutines: server choice, connection, addressing and sending.

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "shared/mailsettings.h"
#include "shared/proglog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

// Upper bound on the passes of fSetupEmailHostInfo; each pass that tries to connect first waits
// kMailConnectPause, so with the default 3000 ms a server that never answers costs 11 × 3 s = 33 s
// of waiting.
constexpr int kConnectAttempts = 11;

// A list of addresses separated by "," or ";", each trimmed; empty entries dropped.
std::vector<std::string> addressList(const std::string &list)
{
    // The appended "," flushes the last entry, so no step after the loop is needed: "a@x; b@y,,"
    // yields "a@x" and "b@y", and an empty list yields an empty vector.
    std::vector<std::string> out;
    std::string current;
    for (const char c : list + ",") {
        if (c == ',' || c == ';') {
            if (std::string a = text::trim(current); !a.empty())
                out.push_back(std::move(a));
            current.clear();
        } else {
            current += c;
        }
    }
    return out;
}

// A CR or LF in a header value would end that header line and start another, so addressed refuses
// any such value.
bool hasLineBreak(const std::string &s)
{
    return s.find_first_of("\r\n") != std::string::npos;
}

// A statement is sent from the statement address when its type starts with "QDC Statement":
// the prefix alone decides, so a dated type such as "QDC Statement 2024-05" counts too.
bool isStatementType(const std::string &type)
{
    return type.starts_with("QDC Statement");
}

// The session settings of a server level. A password never travels in clear: TLS from the
// start with UseSSL or on port 465, else STARTTLS whenever there is a login (a server
// without it fails the connection); port 0 or less is SMTP's 25.
net::SmtpServer smtpServer(const TDMQDCRoutines::MailServerInUse &s)
{
    net::SmtpServer server;
    server.host = s.host;
    server.port = s.port <= 0 ? 25 : s.port;
    // Authentication 1 turns login on; any other stored value leaves it off.
    server.login = s.authentication == 1;
    server.user = s.user;
    server.password = s.password;
    server.security = s.useSSL || server.port == 465 ? net::MailSecurity::Tls
                      : server.login                 ? net::MailSecurity::StartTls
                                                     : net::MailSecurity::None;
    server.caFile = os::Settings::get(shared::kMailCAFile);
    return server;
}

// Waits while the windows keep being painted.
void pause(int milliseconds)
{
    // Zero or negative durations, such as a MailConnectPause of 0, return at once.
    if (milliseconds <= 0)
        return;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    // The local loop keeps handling events, painting included, until the single-shot timer bound
    // to it quits it.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TDMQDCRoutines::TDMQDCRoutines() = default;
TDMQDCRoutines::~TDMQDCRoutines() = default;

// Created on first use; every routine reaches the client only through here, so the probe, the host
// set-up and the sending share one session.
net::SmtpClient &TDMQDCRoutines::smtp()
{
    if (!m_smtp)
        m_smtp = std::make_unique<net::SmtpClient>();
    return *m_smtp;
}

// Every mail routine that logs throws std::logic_error while the global DMProgLog is null;
// pWriteMailLog closes the mail-server log again after each row.
void TDMQDCRoutines::mailLog(const std::string &IType, const std::string &IDesc)
{
    if (!DMProgLog)
        throw std::logic_error("the mail routines need the program log");
    DMProgLog->pWriteMailLog(IType, IDesc);
}

// Both senders start as the test-recipient setting and the extra Bcc as empty; these stay when the
// BOMILocal alias names no folder or it holds no OEMail.ini in any case. StatementEmail falls back
// to PersonalEmail, so a file with only PersonalEmail=a@x sets both senders to a@x.
void TDMQDCRoutines::readMailSettings()
{
    const std::string testRecipients = os::Settings::get(shared::kMailTestRecipients);
    m_mailSender = testRecipients;
    m_statementSender = testRecipients;
    m_extraBcc.clear();
    const std::string dir = fGetAliasDirectory("BOMILocal");
    if (dir.empty())
        return;
    const auto file = os::env().findNoCase(dir, "OEMail.ini");
    if (!file)
        return;
    const text::IniFile ini(*file);
    m_mailSender = ini.readString("Email", "PersonalEmail", testRecipients);
    m_statementSender = ini.readString("Email", "StatementEmail", m_mailSender);
    m_extraBcc = ini.readString("Email", "SendToUser", "");
}

// Levels 1 to 3 are tried in turn; pGetServerInfo writes each level straight into m_mailServer,
// and the first level whose probe goes out returns with its session left open for
// fSetupEmailHostInfo to reuse. When all fail, m_mailServer keeps level 3's settings.
bool TDMQDCRoutines::fSetEmailConfiguration()
{
    readMailSettings();
    net::MailMessage probe;
    probe.from = m_mailSender;
    probe.to = addressList(os::Settings::get(shared::kMailTestRecipients));
    probe.subject = "QUICKSEND";
    probe.textBody = "QUICKSEND";
    for (int level = 1; level <= 3; ++level) {
        MailServerInUse &s = m_mailServer;
        DMProgLog->pGetServerInfo(level, s.host, s.user, s.password, s.serverName, s.port,
                                  s.authentication, s.useSSL);
        // Drops any session left from an earlier level or call before connecting with the new
        // settings.
        smtp().disconnect();
        mailLog(s.serverName, "Before Connect");
        // Only a failure at the last level leaves no server, so only then is the loss logged.
        const auto lost = [&] {
            if (level == 3)
                mailLog("CHAOS!", "All Email service is lost");
        };
        try {
            smtp().connect(smtpServer(s));
        } catch (const net::NetError &e) {
            mailLog(s.serverName, std::string("Connect fail ") + e.what());
            lost();
            continue;
        }
        try {
            smtp().send(probe);
            return true;
        } catch (const net::NetError &) {
            mailLog(s.serverName, "Send failure");
            lost();
        }
    }
    return false;
}

// Returns true at once while the probe's session is open; otherwise retries m_mailServer's
// settings. A MailConnectPause that does not parse counts as 3000 ms.
bool TDMQDCRoutines::fSetupEmailHostInfo()
{
    const MailServerInUse &s = m_mailServer;
    const int wait =
        int(text::parseInt32(os::Settings::get(shared::kMailConnectPause)).value_or(3000));
    for (int attempt = 0; attempt < kConnectAttempts && !smtp().isConnected(); ++attempt) {
        smtp().disconnect();
        // An empty host or user ends the pass without pausing or connecting, so such settings
        // return false after 11 quick passes.
        if (s.host.empty() || s.user.empty())
            continue;
        pause(wait);
        try {
            smtp().connect(smtpServer(s));
        } catch (const net::NetError &) {
        }
    }
    return smtp().isConnected();
}

// The type is checked before SwapFrom: "ConfirmJobNo" with SwapFrom 2 still gets the ConfirmJobNo
// sender, and statement types ignore SwapFrom. SwapFrom values other than 1 and 2 give the
// personal sender.
std::string TDMQDCRoutines::chooseSender(const std::string &InType, int SwapFrom) const
{
    if (InType == "ConfirmJobNo")
        return os::Settings::get(shared::kMailConfirmJobNoSender);
    if (isStatementType(InType))
        return m_statementSender;
    if (SwapFrom == 1)
        return os::Settings::get(shared::kMailStaffSender1);
    if (SwapFrom == 2)
        return os::Settings::get(shared::kMailStaffSender2);
    return m_mailSender;
}

// A From, a Reply-To and at least one To are required; Bcc may be empty and the bodies are not
// checked.
bool TDMQDCRoutines::addressed(const net::MailMessage &m) const
{
    if (m.from.empty() || m.replyTo.empty() || m.to.empty())
        return false;
    if (hasLineBreak(m.from) || hasLineBreak(m.replyTo) || hasLineBreak(m.subject))
        return false;
    for (const auto *list : {&m.to, &m.bcc})
        for (const std::string &a : *list)
            if (hasLineBreak(a))
                return false;
    return true;
}

bool TDMQDCRoutines::fSetupEmailUserInfo(const std::string &InEmailAddress,
                                         const std::string &InBccEmailAddress,
                                         const std::string &InType, const std::string &InAddSub,
                                         const std::string &InTermsCode, bool SendToSender,
                                         int SwapFrom)
{
    // Without an open session wsMsg is left untouched.
    if (!smtp().isConnected())
        return false;
    const std::string sender = chooseSender(InType, SwapFrom);
    wsMsg.from = sender;
    wsMsg.replyTo = sender;
    wsMsg.to = addressList(InEmailAddress);
    wsMsg.bcc = addressList(InBccEmailAddress);
    // The sender gets a Bcc copy, plus the SendToUser address from OEMail.ini when one was read.
    if (SendToSender) {
        wsMsg.bcc.push_back(sender);
        if (!m_extraBcc.empty())
            wsMsg.bcc.push_back(m_extraBcc);
    }
    // This clears wsMsg's attachments, so files must be attached after this call, as sendWhole
    // does.
    pSetupEmailSubjectBody(InType, InAddSub, InTermsCode);
    return addressed(wsMsg);
}

bool TDMQDCRoutines::fSetupRegularEmailInfo(const std::string &InEmailAddress,
                                            const std::string &InBccEmailAddress,
                                            const std::string &InSubject, const std::string &InBody)
{
    return fSetupHTMLAndTextEmailInfo(InEmailAddress, InBccEmailAddress, InSubject, InBody, "");
}

bool TDMQDCRoutines::fSetupHTMLAndTextEmailInfo(const std::string &InEmailAddress,
                                                const std::string &InBccEmailAddress,
                                                const std::string &InSubject,
                                                const std::string &InBody,
                                                const std::string &InHTMLBody)
{
    if (!smtp().isConnected())
        return false;
    // Resetting the whole message keeps Bcc, attachments and headers of an earlier text mail from
    // carrying over; the sender is always the personal address.
    wsMsgText = {};
    wsMsgText.from = m_mailSender;
    wsMsgText.replyTo = m_mailSender;
    wsMsgText.to = addressList(InEmailAddress);
    wsMsgText.bcc = addressList(InBccEmailAddress);
    wsMsgText.subject = InSubject;
    wsMsgText.textBody = InBody;
    wsMsgText.htmlBody = InHTMLBody;
    return addressed(wsMsgText);
}

// The session is closed after every send, successful or not, so each message needs sendWhole's
// set-up again. A failure writes two mail-log rows: the marker, then the error text.
bool TDMQDCRoutines::sendMessage(net::MailMessage &message)
{
    if (!smtp().isConnected()) {
        ui::prompts().showMessage("Unable to Send Files, Not Connected.");
        return false;
    }
    try {
        smtp().send(message);
    } catch (const net::NetError &e) {
        smtp().disconnect();
        mailLog("Send", "Email Transmit FAILED!!!");
        mailLog("Send", e.what());
        return false;
    }
    smtp().disconnect();
    return true;
}

bool TDMQDCRoutines::fSendFiles()
{
    return sendMessage(wsMsg);
}

bool TDMQDCRoutines::fSendFilesMsgText()
{
    return sendMessage(wsMsgText);
}

// Fixed order: server choice, connection, addressing, attaching, sending. fSetEmailConfiguration's
// result is not checked; fSetupEmailHostInfo decides. ShowMsg controls only prompts; log rows are
// written either way.
bool TDMQDCRoutines::sendWhole(net::MailMessage &message, bool ShowMsg,
                               const std::function<bool()> &address,
                               const std::function<bool()> &attach)
{
    fSetEmailConfiguration();
    if (!fSetupEmailHostInfo()) {
        if (ShowMsg)
            ui::prompts().showMessage("Unable to Connect to EMail Host Server!");
        mailLog("Set-Host", "No connection");
        return false;
    }
    if (!address()) {
        smtp().disconnect();
        if (ShowMsg)
            ui::prompts().showMessage(
                "Incomplete Message Header.  Check your EMail Settings. (sfbe)");
        mailLog("Set-User", "Incomplete Message Header ");
        return false;
    }
    // An empty attach step means no files; a failed one closes the session without a prompt or log
    // row.
    if (attach && !attach()) {
        smtp().disconnect();
        return false;
    }
    return sendMessage(message);
}

bool TDMQDCRoutines::fSendFilesByEmail(const std::string &InDirectory,
                                       const std::string &InFileSpec,
                                       const std::string &InEmailAddress,
                                       const std::string &InBccEmailAddress,
                                       const std::string &InType, const std::string &InAddSub,
                                       const std::string &InTermsCode, bool InSendFiles,
                                       bool SendToSender, bool ShowMsg, int SwapFrom)
{
    pInitializeWSMsg();
    // Attaching fails for a missing folder, a separator in the pattern or no matching file, so
    // with InSendFiles such a mail is not sent.
    const auto attach = [&] { return fSetupEMailFiles(InDirectory, InFileSpec); };
    return sendWhole(
        wsMsg, ShowMsg,
        [&] {
            return fSetupEmailUserInfo(InEmailAddress, InBccEmailAddress, InType, InAddSub,
                                       InTermsCode, SendToSender, SwapFrom);
        },
        InSendFiles ? std::function<bool()>(attach) : std::function<bool()>());
}

bool TDMQDCRoutines::fSendRegularEmail(const std::string &InSubject,
                                       const std::string &InEmailAddress,
                                       const std::string &InBccEmailAddress,
                                       const std::string &InBody, bool /*InAttach*/, bool ShowMsg)
{
    // InAttach is ignored here and in fSendHTMLAndTextEmail, which attaches nothing.
    return fSendHTMLAndTextEmail(InSubject, InEmailAddress, InBccEmailAddress, InBody, "", false,
                                 ShowMsg);
}

bool TDMQDCRoutines::fSendHTMLAndTextEmail(const std::string &InSubject,
                                           const std::string &InEmailAddress,
                                           const std::string &InBccEmailAddress,
                                           const std::string &InBody, const std::string &InHTMLBody,
                                           bool /*InAttach*/, bool ShowMsg)
{
    pInitializeWSMsgText();
    return sendWhole(wsMsgText, ShowMsg,
                     [&] {
                         return fSetupHTMLAndTextEmailInfo(InEmailAddress, InBccEmailAddress,
                                                           InSubject, InBody, InHTMLBody);
                     },
                     {});
}
