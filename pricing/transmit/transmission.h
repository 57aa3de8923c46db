#pragma once

// "Send Current Quote as PO": checks the quote, has the dealer review and confirm it, writes its
// transmit set into the transmit folder and uploads the set by FTP to the first order-intake
// server of the dealer record that accepts the login. It sees the main window only through the
// role interfaces and links it is handed; the window makes it and keeps the Transmit menu, whose
// items call in here.

#include "platform/net/ftp_client.h"
#include "pricing/base/change_notices.h"
#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/base/workstation.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pricing {

class Transmission : public QObject
{
public:
    // What a send that reached the maker asks of the update check.
    struct Links
    {
        // The maker's today stored as the version row "CurrentDate".
        std::function<void()> pGetCurrentDateFromWeb;
        // Only a version already in effect is announced.
        std::function<void()> pCheckForUpdatesOnXmit;
    };
    // The roles must outlive the transmission.
    Transmission(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                 ChangeNotices &notices, Links links, QObject *parent = nullptr);

    // The upload component lets go of its server, when it holds one.
    void disconnectUpload();
    // Whether the last login to the upload server holds.
    bool connected() const { return ConnectStat; }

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
    // Whether a send holds the current quote's record lock (the window lets go of it only
    // when none does).
    bool sendHoldsLock() const { return m_sendHoldsLock; }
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
    // One login attempt; each failure adds its reason to the status memo. The status window
    // names the host and the step (connecting, then logging in once the server greets).
    bool fFTPConnect(const std::string &InHost, const std::string &InUser,
                     const std::string &InPass);
    void pSetFtpProxyConfiguration();
    // Uploads the transmit set (its list last) in up to 10 passes until every file of one pass
    // is confirmed; true then: the order reached the maker (finishSentOrder marks the quote).
    // False when the passes ran out, a server stopped answering, the dealer cancelled, or the
    // list went but was not confirmed (listNotConfirmed: nothing of the set is sent again).
    bool fSendFiles(int InNumFiles);
    // A fresh upload component with the handlers below.
    void pDestroyAndCreateFTPitem();
    void IdFTPQdcAfterClientLogin();
    void IdFTPQdcDisconnected();
    void IdFTPQdcStatus(const std::string &AStatusText);

private:
    // The transmit folder of the e-mail alias, created when missing; nothing (the reason shown)
    // when the alias names none or names a folder of the program or its tables.
    std::optional<std::filesystem::path> transmitFolder();
    bool showEMailStatus() const;
    // The send's end: input back, the status window hidden unless the show-status option is
    // on, the server let go.
    void endSendWindow();
    // The list went and was not confirmed: the intake may hold the order. Ends the send with
    // the reason and logs it; the attempt's record stays, and the next send of the quote
    // names it.
    void listNotConfirmed(const std::string &quoteNo, const std::string &reason,
                          const std::string &technical);
    // Records that the quote's list goes now (`listGoes`), or removes the record: the list
    // did not leave, or the quote is marked. A record of the list that cannot be written is
    // logged and raised again, so the list does not go: without the record a send cut off
    // after the list could be repeated without the question. A removal that fails is only
    // logged (the next send then asks once more than it needs to).
    void recordAttempt(const std::string &quoteNo, bool listGoes);
    // After every file of the set was confirmed: marks the quote transmitted, pauses, logs and
    // tells the dealer; a step that fails is told as what it is and sends nothing again.
    void finishSentOrder(const std::string &quoteNo);

    MainServices &services() const { return m_workstation.services(); }
    MainState &state() const { return m_workstation.services().state; }

    Workstation &m_workstation;
    Notebook &m_notebook;
    QuoteChecks &m_checks;
    ChangeNotices &m_notices;
    Links m_links;
    // The upload component; pDestroyAndCreateFTPitem replaces it.
    std::shared_ptr<net::FtpClient> IdFTPQdc;
    bool ConnectStat = false;     // a login to the upload server has succeeded
    bool m_sendHoldsLock = false; // a send keeps the quote's lock until it ends
    std::string m_loginPassword;  // of the last login attempt; never shown or logged
    std::string m_notSentReason;  // why the purchase-order send stopped, in the dealer's words
    std::optional<net::ErrorKind> m_loginFailure; // of the last login attempt; none: logged in
    std::string m_loginStep;         // the step shown once the server greets; empty: shown
    bool m_listNotConfirmed = false; // the last send's list went, unconfirmed
};

} // namespace pricing
