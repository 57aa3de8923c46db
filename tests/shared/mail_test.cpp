// The mail routines against real SMTP servers on 127.0.0.1 to 127.0.0.3 (the net tests'
// loopback peer), with their settings in real tables and files.

#include "shared/qdcroutines.h"

#include "platform/db/database.h"
#include "shared_fixture.h"
#include "tests/net/peer.h"

#include <gmock/gmock.h>

namespace {

using namespace sharedtest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Every peer's login and every MailServer row share this password, so expectNoPasswordLogged can
// search each log row for it.
const std::string kPassword = "Mail-pw9!";

class MailTest : public SharedTest
{
protected:
    MailTest()
    {
        // OEMail.ini is read from the BOMILocal alias folder. It supplies the personal sender, the
        // statement sender and the SendToUser copy address that the envelopes below expect.
        aliases = {{"BOMILocal", root() / "bomi"}};
        writeAdsIni(system() / "Ads.ini");
        put(root() / "bomi" / "OEMail.ini",
            "[Email]\r\nPersonalEmail=dealer@dealer.test\r\n"
            "StatementEmail=statements@maker.test\r\nSendToUser=copies@maker.test\r\n");
        writeSettings("MailTestRecipients=probe@maker.test\nMailConnectPause=0\nMailCAFile=" +
                      nettest::testCertificate().certFile.toStdString() +
                      "\nMailStaffSender1=staff1@maker.test\nMailStaffSender2=staff2@maker.test\n"
                      "MailConfirmJobNoSender=jobs@maker.test\n");
    }

    // A server on 127.0.0.<n> with STARTTLS and the login, and the faults asked for.
    nettest::Peer &peer(int n, const QStringList &faults = {})
    {
        const auto &cert = nettest::testCertificate();
        // Each peer is appended as extra arguments after the certificate, login and shared spool.
        // A unique_ptr per peer keeps earlier returned references valid when the vector grows.
        peers.push_back(std::make_unique<nettest::Peer>(
            "smtp", QString("127.0.0.%1").arg(n),
            QStringList{"--cert", cert.certFile, "--key", cert.keyFile, "--user",
                        QString::fromStdString("mailer:" + kPassword), "--spool", spool.qpath()} +
                faults));
        return *peers.back();
    }
    // The MailServer row of a level.
    void level(int level, nettest::Peer &p, const std::string &serverName, bool ssl = false)
    {
        // The row always uses user "mailer" and Authentication 1. The host and port come from the
        // running peer, so the level really reaches it.
        db::Database(pricing(), key())
            .exec("INSERT INTO MailServer (Level, Name, \"User\", Password, Port, "
                  "Authentication, UseSSL, ServerName) VALUES (?, ?, 'mailer', ?, ?, 1, ?, ?)",
                  {level, p.host(), kPassword, p.port(), ssl, serverName});
    }
    bool sendInvoice(bool showMsg = true, const std::string &to = "office@dealer.test")
    {
        // Sends every *.pdf in the outbox as a DupInvoice mail, with no extra subject and no
        // swapped sender.
        return DMQDCRoutines->fSendFilesByEmail(outbox().string(), "*.pdf", to, "", "DupInvoice",
                                                "", "", true, false, showMsg, 0);
    }
    fs::path outbox() const { return root() / "outbox"; }
    // Waits until `peer` has reported `count` events starting with `prefix`.
    static std::vector<std::string> eventsOf(nettest::Peer &peer, const std::string &prefix,
                                             std::size_t count)
    {
        // Sleeps up to 60 times 50 ms (about 3 s) by waiting for an event that never comes. It
        // returns whatever has arrived, even if short of count, so callers still check the size.
        for (int i = 0; i < 60 && peer.events(prefix).size() < count; ++i)
            peer.waitFor("never", std::chrono::milliseconds(50));
        return peer.events(prefix);
    }
    void expectNoPasswordLogged()
    {
        // logRows gives each MailServerLog row as "name|text"; the password must appear in none of
        // them.
        for (const std::string &row : logRows("MailServerLog"))
            EXPECT_THAT(row, Not(HasSubstr(kPassword)));
    }

    // One spool is shared by all peers of a test.
    nettest::Scratch spool;
    std::vector<std::unique_ptr<nettest::Peer>> peers;
};

TEST_F(MailTest, TheServerChoiceFallsOverToTheFirstLevelThatAcceptsTheProbe)
{
    // Only the two regular files match *.pdf, whatever the case of the extension. The .txt file
    // and the directory named folder.pdf are never attached.
    put(outbox() / "Invoice 1.PDF", "%PDF-1");
    put(outbox() / "invoice 2.pdf", "%PDF-2");
    put(outbox() / "notes.txt", "no");
    fs::create_directories(outbox() / "folder.pdf");
    // Level 1 refuses STARTTLS and level 2 rejects the probe recipient, so the choice has to reach
    // level 3.
    nettest::Peer &first = peer(1, {"--refuse-starttls"});
    nettest::Peer &second = peer(2, {"--reject-rcpt", "probe@maker.test"});
    nettest::Peer &third = peer(3);
    level(1, first, "Main");
    level(2, second, "Second");
    level(3, third, "Third");

    EXPECT_TRUE(sendInvoice());
    EXPECT_EQ(DMQDCRoutines->mailServer().serverName, "Third");
    const auto stored = eventsOf(third, "STORED", 2);
    EXPECT_THAT(stored, ElementsAre("STORED 1 dealer@dealer.test probe@maker.test",
                                    "STORED 2 dealer@dealer.test office@dealer.test"));
    // Each attachment event carries the file name as found, its size (6 bytes) and its content.
    EXPECT_THAT(third.events("PART application/octet-stream"),
                ElementsAre(StartsWith("PART application/octet-stream Invoice 1.PDF 6 %PDF-1"),
                            StartsWith("PART application/octet-stream invoice 2.pdf 6 %PDF-2")));
    // The probe is sent with subject QUICKSEND, while the DupInvoice type gets "QDC Invoice".
    EXPECT_THAT(third.events("HEADER Subject"),
                ElementsAre("HEADER Subject QUICKSEND", "HEADER Subject QDC Invoice"));
    EXPECT_EQ(eventsOf(first, "CONNECT", 1).size(), 1u); // one probe per level
    EXPECT_TRUE(first.events("AUTH").empty());           // no login before TLS
    EXPECT_TRUE(second.events("STORED").empty());

    const auto rows = logRows("MailServerLog");
    // Five rows: Main's attempt and connect failure in that order, Second's attempt and send
    // failure, and Third's attempt.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Main|Before Connect");
    EXPECT_THAT(rows[1], StartsWith("Main|Connect fail SMTP connect to 127.0.0.1"));
    EXPECT_THAT(rows, ::testing::IsSupersetOf({"Second|Before Connect", "Second|Send failure",
                                               "Third|Before Connect"}));
    expectNoPasswordLogged();
}

TEST_F(MailTest, WhenEveryLevelFailsTheLogSaysChaosAndTheMailIsNotSent)
{
    // Every level refuses STARTTLS, so no level can ever be chosen.
    nettest::Peer &first = peer(1, {"--refuse-starttls"});
    nettest::Peer &second = peer(2, {"--refuse-starttls"});
    nettest::Peer &third = peer(3, {"--refuse-starttls"});
    level(1, first, "Main");
    level(2, second, "Second");
    level(3, third, "Third");
    put(outbox() / "a.pdf", "x");

    EXPECT_FALSE(DMQDCRoutines->fSetEmailConfiguration());
    // After the last level fails, the search ends with one CHAOS row.
    EXPECT_EQ(logRows("MailServerLog").back(), "CHAOS!|All Email service is lost");

    // The prompt must be expected before the send, because the failing connect raises it.
    prompts.expectMessage(ui::MessageKind::Plain, "Unable to Connect to EMail Host Server!");
    EXPECT_FALSE(sendInvoice());
    EXPECT_EQ(logRows("MailServerLog").back(), "Set-Host|No connection");
    // The second server choice probes once, then 11 attempts on the last level.
    EXPECT_EQ(eventsOf(third, "STARTTLSREFUSED", 13).size(), 13u);
    // Level 1 is refused once per server choice: once by fSetEmailConfiguration and once by the
    // send.
    EXPECT_EQ(eventsOf(first, "STARTTLSREFUSED", 2).size(), 2u);

    EXPECT_FALSE(sendInvoice(false)); // no message without ShowMsg; the row all the same
    EXPECT_EQ(logRows("MailServerLog").back(), "Set-Host|No connection");
    expectNoPasswordLogged();
}

TEST_F(MailTest, AProbeRefusedOnTheLastLevelIsChaosToo)
{
    // One peer stands behind all three levels and rejects only the probe recipient. Each level
    // therefore connects but fails at sending the probe.
    nettest::Peer &only = peer(1, {"--reject-rcpt", "probe@maker.test"});
    for (int n = 1; n <= 3; ++n)
        level(n, only, "Lvl" + std::to_string(n));
    EXPECT_FALSE(DMQDCRoutines->fSetEmailConfiguration());
    const auto rows = logRows("MailServerLog");
    // Only the last three rows are checked: level 3's attempt, its send failure, then CHAOS.
    EXPECT_THAT(std::vector<std::string>(rows.end() - 3, rows.end()),
                ElementsAre("Lvl3|Before Connect", "Lvl3|Send failure",
                            "CHAOS!|All Email service is lost"));
}

TEST_F(MailTest, ARefusedRecipientFailsTheSendWithTwoLogRows)
{
    // The probe is accepted and only the real recipient is refused, so the level is chosen and the
    // failure comes from the send itself.
    nettest::Peer &p = peer(1, {"--reject-rcpt", "office@dealer.test"});
    level(1, p, "Main");
    put(outbox() / "a.pdf", "x");
    EXPECT_FALSE(sendInvoice());
    const auto rows = logRows("MailServerLog");
    ASSERT_GE(rows.size(), 2u);
    // The general failure row comes first, then the detailed SMTP text naming the subject.
    EXPECT_EQ(rows[rows.size() - 2], "Send|Email Transmit FAILED!!!");
    EXPECT_THAT(rows.back(), StartsWith("Send|SMTP send \"QDC Invoice\""));
    EXPECT_THAT(eventsOf(p, "STORED", 1), ElementsAre(HasSubstr("probe@maker.test")));
    prompts.expectMessage(ui::MessageKind::Plain, "Unable to Send Files, Not Connected.");
    // After the refusal the session is closed, so a later fSendFiles finds no connection and
    // prompts.
    EXPECT_FALSE(DMQDCRoutines->fSendFiles()) << "disconnected after the refusal";
}

TEST_F(MailTest, NothingToAttachOrABadAddressStopsTheMail)
{
    nettest::Peer &p = peer(1);
    level(1, p, "Main");
    fs::create_directories(outbox());
    EXPECT_FALSE(sendInvoice()); // no PDF in the folder: nothing is sent, nothing is said
    // A pattern that climbs out of the folder is refused as well.
    EXPECT_FALSE(DMQDCRoutines->fSendFilesByEmail(outbox().string(), "../*.pdf",
                                                  "office@dealer.test", "", "DupInvoice", "", "",
                                                  true, false, true, 0));

    // Each case must be refused before sending, with the same prompt and log row. A line break in
    // a recipient or subject could otherwise start a new command or header.
    const std::vector<std::pair<std::string, std::string>> spoiled = {
        {"office@dealer.test\r\nRCPT TO:<x@y.test>", ""},  // a recipient with a line break
        {"office@dealer.test", "May\nBcc: all@else.test"}, // a subject with one
        {"", ""},                                          // no recipient at all
    };
    for (const auto &[to, addSub] : spoiled) {
        prompts.expectMessage(ui::MessageKind::Plain,
                              "Incomplete Message Header.  Check your EMail Settings. (sfbe)");
        EXPECT_FALSE(DMQDCRoutines->fSendFilesByEmail(
            outbox().string(), "*.pdf", to, "", "Confirmation", addSub, "", false, false, true, 0));
        EXPECT_EQ(logRows("MailServerLog").back(), "Set-User|Incomplete Message Header");
    }
    // With ShowMsg false no prompt is expected, so the scripted prompts would flag any.
    EXPECT_FALSE(DMQDCRoutines->fSendFilesByEmail(outbox().string(), "*.pdf", "", "",
                                                  "Confirmation", "", "", false, false, false,
                                                  0)); // without ShowMsg: no message
    // Only the probes arrived.
    for (const std::string &stored : p.events("STORED"))
        EXPECT_THAT(stored, HasSubstr("probe@maker.test"));
    prompts.expectMessage(ui::MessageKind::Plain, "Unable to Send Files, Not Connected.");
    // None of the refused cases left a session open.
    EXPECT_FALSE(DMQDCRoutines->fSendFiles());
}

TEST_F(MailTest, EachMessageTypeHasItsSubjectSenderAndBody)
{
    nettest::Peer &p = peer(1);
    level(1, p, "Main");
    // The COD text set here is what the "COD Truck 9" body must contain.
    DMQDCRoutines->pSetCustCOD("Collect 120.00 on delivery");
    // swapFrom picks an alternate sender (0 for none); terms is passed only in the Confirmation
    // case.
    struct Case
    {
        std::string type, addSub, terms;
        int swapFrom;
        std::string subject, sender, body; // body: a text the plain part holds, "" for none
    };
    const std::vector<Case> cases = {
        {"Delivery Schedule", "", "", 0, "Delivery Schedule", "dealer@dealer.test",
         "delivery schedule"},
        {"FaxMsg", "", "", 0, "Incoming Fax!!!", "dealer@dealer.test", "A fax has arrived"},
        {"Confirmation", "Job 12", "14", 0, "QDC Conf - Job 12", "dealer@dealer.test",
         "prepayment"},
        {"ConfirmJobNo", "Job 13", "", 1, "QDC Conf - Job 13", "jobs@maker.test", "job number"},
        {"BatchConfirm", "", "", 0, "QDC Confirmation Batch", "dealer@dealer.test",
         "confirmations"},
        {"BatchInvoice", "", "", 0, "QDC Invoice Batch", "dealer@dealer.test", "invoices"},
        {"PastInvoice", "", "", 0, "QDC Invoice - Past Due", "dealer@dealer.test", "past due"},
        {"DELIVERY-CDS", "", "", 0, "QDC Delivery Confirmation", "dealer@dealer.test", "delivery"},
        {"Delivery", "Truck 5", "", 0, "Truck 5", "dealer@dealer.test", "delivery"},
        {"Pick-Up", "", "", 0, "QDC Pick-Up Confirmation", "dealer@dealer.test", "pick-up"},
        {"COD", "", "", 0, "QDC COD Confirmation", "dealer@dealer.test", "COD delivery"},
        {"CreditCard", "", "", 0, "QDC Credit Card Confirmation", "dealer@dealer.test",
         "credit card"},
        {"QDC Statement-May", "", "", 2, "QDC Statement-May", "statements@maker.test", "statement"},
        {"QDC Statement", "", "", 0, "QDC Statement", "statements@maker.test", "statement"},
        // The sender looks at the first 13 characters, the subject at the text before "-".
        {"QDC Statements", "", "", 0, "QDC Statements", "statements@maker.test", ""},
        {"QDC Statement 2024-05", "", "", 0, "QDC Statement 2024-05", "statements@maker.test", ""},
        {"QDC Statemen", "", "", 0, "QDC Statemen", "dealer@dealer.test", ""},
        {"QDC PO 4471", "", "", 1, "QDC PO 4471", "staff1@maker.test", "purchase order"},
        {"COD Truck 9", "", "", 0, "COD Truck 9", "dealer@dealer.test",
         "Collect 120.00 on delivery"},
        {"REG Truck 2", "", "", 2, "REG Truck 2", "staff2@maker.test", "regular truck"},
        {"Something", "", "", 0, "Something", "dealer@dealer.test", ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.type);
        // Each call sends without attachments (empty folder and pattern) and probes again first.
        // That is why every case adds two STORED events.
        ASSERT_TRUE(DMQDCRoutines->fSendFilesByEmail("", "", "office@dealer.test", "", c.type,
                                                     c.addSub, c.terms, false, false, true,
                                                     c.swapFrom));
        EXPECT_EQ(DMQDCRoutines->wsMsg.subject, c.subject);
        EXPECT_EQ(DMQDCRoutines->wsMsg.from, c.sender);
        EXPECT_EQ(DMQDCRoutines->wsMsg.replyTo, c.sender);
        if (c.body.empty())
            EXPECT_EQ(DMQDCRoutines->wsMsg.textBody, "");
        else
            EXPECT_THAT(DMQDCRoutines->wsMsg.textBody, HasSubstr(c.body));
        // For case i the count is 2*(i+1). For example, i = 0 waits for 2 events: the probe and
        // the first mail, and the last of them is this case's mail.
        const auto stored = eventsOf(p, "STORED", 2 * (i + 1));
        ASSERT_EQ(stored.size(), 2 * (i + 1));
        EXPECT_EQ(stored.back(),
                  "STORED " + std::to_string(2 * (i + 1)) + " " + c.sender + " office@dealer.test");
    }
    // Even positions hold the probes' QUICKSEND subjects, so the first two cases sit at 1 and 3.
    const auto subjects = p.events("HEADER Subject");
    EXPECT_EQ(subjects[1], "HEADER Subject Delivery Schedule");
    EXPECT_EQ(subjects[3], "HEADER Subject Incoming Fax!!!");
    // The closing lines follow the common types, not the ones with their own ending.
    EXPECT_THAT(DMQDCRoutines->wsMsg.textBody, Not(HasSubstr("Thank you")));
}

TEST_F(MailTest, BlindCopiesGoToTheEnvelopeOnlyAndAddTheChosenSender)
{
    nettest::Peer &p = peer(1);
    level(1, p, "Main");
    // Two recipients separated by ";", one blind copy and swapFrom 1 on a statement type.
    ASSERT_TRUE(DMQDCRoutines->fSendFilesByEmail("", "", "office@dealer.test; shop@dealer.test",
                                                 "hidden@dealer.test", "QDC Statement-Q1", "", "",
                                                 false, true, true, 1));
    const auto stored = eventsOf(p, "STORED", 2);
    // The envelope lists the recipients joined by commas, then the blind copy, the statement
    // sender itself and the SendToUser copy address.
    EXPECT_EQ(stored.back(), "STORED 2 statements@maker.test office@dealer.test,shop@dealer.test,"
                             "hidden@dealer.test,statements@maker.test,copies@maker.test");
    for (const std::string &header : p.events("HEADER"))
        EXPECT_THAT(header, Not(HasSubstr("hidden@")));
    // The visible To header joins the recipients with ", ". The blind copy shows in no header.
    EXPECT_THAT(p.events("HEADER To"),
                ElementsAre("HEADER To probe@maker.test",
                            "HEADER To office@dealer.test, shop@dealer.test"));
}

TEST_F(MailTest, PlainAndHtmlMailsAndTheWaysToTls)
{
    nettest::Peer &tls = peer(1, {"--implicit-tls"});
    // UseSSL is set on the row, and the peer speaks TLS from the first byte.
    level(1, tls, "Secure", true);
    EXPECT_TRUE(DMQDCRoutines->fSendRegularEmail("Price list", "office@dealer.test", "",
                                                 "Prices attached.", true, true));
    EXPECT_TRUE(DMQDCRoutines->fSendHTMLAndTextEmail("News", "office@dealer.test", "", "Plain news",
                                                     "<p>News</p>", false, true));
    const auto parts = eventsOf(tls, "PART", 8);
    // The sizes are the text lengths: "Prices attached." is 16, "Plain news" 10 and "<p>News</p>"
    // 11. A superset check lets the probes' parts be present too.
    EXPECT_THAT(parts, ::testing::IsSupersetOf(
                           {"PART text/plain - 16 Prices attached.", "PART multipart/alternative",
                            "PART text/plain - 10 Plain news", "PART text/html - 11 <p>News</p>"}));
    EXPECT_TRUE(tls.events("PART application/octet-stream").empty());

    // A server that logs in but offers no TLS at all is never given the password.
    nettest::Peer clear(
        "smtp", "127.0.0.2",
        {"--user", QString::fromStdString("mailer:" + kPassword), "--spool", spool.qpath()});
    // This peer has no certificate and so no TLS at all. All three levels point to it.
    db::Database(pricing(), key()).exec("DELETE FROM MailServer");
    for (int n = 1; n <= 3; ++n)
        level(n, clear, "Clear");
    EXPECT_FALSE(DMQDCRoutines->fSetEmailConfiguration());
    // Each level opened a session and greeted, yet none sent AUTH in any form.
    EXPECT_EQ(eventsOf(clear, "CMD EHLO", 3).size(), 3u); // each level greeted the server
    EXPECT_TRUE(clear.events("AUTH").empty());
    EXPECT_TRUE(clear.events("CMD AUTH").empty());
}

// Each rule that keeps the password off the wire in clear, against a server that would
// expose a change: a row's port 0 or less must reach SMTP's port 25, port 465 must speak TLS
// before its greeting (a STARTTLS client never gets past it), and authentication 0 must not
// log in even when the server asks for it.
TEST_F(MailTest, PortAndLoginRulesKeepThePasswordOffTheWire)
{
    const auto &cert = nettest::testCertificate();
    const QStringList tlsAndLogin = {"--cert",  cert.certFile,
                                     "--key",   cert.keyFile,
                                     "--user",  QString::fromStdString("mailer:" + kPassword),
                                     "--spool", spool.qpath()};
    struct Case
    {
        std::string name;
        QStringList peerArgs;
        int rowPort, authentication; // rowPort -1: the peer's own free port
        bool sent, startTls, login;
    };
    // Ports 0 and -5 must reach the peer listening on 25, and 465 must start with TLS rather than
    // STARTTLS. With authentication 0, nothing is stored, no STARTTLS happens and no login is
    // sent.
    const std::vector<Case> cases = {
        {"port 0 is 25", {"--port", "25"}, 0, 1, true, true, true},
        {"a negative port is 25", {"--port", "25"}, -5, 1, true, true, true},
        {"465 is TLS from the start",
         {"--port", "465", "--implicit-tls"},
         465,
         1,
         true,
         false,
         true},
        {"authentication 0 sends no login", {}, -1, 0, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nettest::Peer p("smtp", "127.0.0.3", tlsAndLogin + c.peerArgs);
        const int port = p.port(); // listening before the first connect
        db::Database store(pricing(), key());
        store.exec("DELETE FROM MailServer");
        store.exec("INSERT INTO MailServer (Level, Name, \"User\", Password, Port, "
                   "Authentication, UseSSL, ServerName) VALUES (1, ?, 'mailer', ?, ?, ?, 0, "
                   "'Rule')",
                   {p.host(), kPassword, c.rowPort == -1 ? port : c.rowPort, c.authentication});
        EXPECT_EQ(DMQDCRoutines->fSendRegularEmail("Rule", "office@dealer.test", "", "Body.", false,
                                                   false),
                  c.sent);
        // A sent case stores the probe and the mail, which makes 2.
        EXPECT_EQ(eventsOf(p, "STORED", c.sent ? 2 : 0).size(), c.sent ? 2u : 0u);
        EXPECT_EQ(!p.events("STARTTLS").empty(), c.startTls);
        EXPECT_EQ(!p.events("CMD AUTH").empty(), c.login);
        // No case may produce a failed login, whether it logs in or not.
        EXPECT_TRUE(p.events("AUTHFAILED").empty());
    }
    expectNoPasswordLogged();
}

TEST_F(MailTest, MailFilesAreFoundAndDeletedInTheirFolderOnly)
{
    const fs::path out = outbox();
    // One file each of the six mail extensions in mixed case, plus a .txt that must survive.
    for (const char *name : {"a.PDF", "b.Xls", "c.html", "d.htm", "e.jpg", "f.CSV", "keep.txt"})
        put(out / name, "x");
    put(out / "sub" / "g.pdf", "x");
    fs::create_directories(out / "folder.pdf");
    // Matching ignores case but stays in the folder: sub/g.pdf and the directory folder.pdf are
    // left alone.
    EXPECT_TRUE(DMQDCRoutines->fDeleteEmailFiles(out.string()));
    EXPECT_THAT(snapshot(out), ElementsAre(::testing::Key("keep.txt")));
    EXPECT_TRUE(fs::exists(out / "sub" / "g.pdf"));
    EXPECT_TRUE(fs::is_directory(out / "folder.pdf"));

    put(out / "stuck.pdf", "x");
    put(out / "free.pdf", "x");
    // Removing stuck.pdf fails. The call reports false yet still removes free.pdf, and the next
    // cleanup fails on the same file.
    env.undeletable = "stuck.pdf";
    EXPECT_FALSE(DMQDCRoutines->fDeleteSendEMailFilesX(out.string(), "*.pdf"));
    EXPECT_FALSE(fs::exists(out / "free.pdf"));
    EXPECT_FALSE(DMQDCRoutines->fDeleteEmailFiles(out.string()));

    // An empty folder, a missing folder, a pattern with a subfolder and an empty pattern must each
    // fail for both delete and setup.
    for (const auto &[dir, pattern] :
         std::vector<std::pair<std::string, std::string>>{{"", "*.pdf"},
                                                          {(root() / "none").string(), "*.pdf"},
                                                          {out.string(), "sub/*.pdf"},
                                                          {out.string(), ""}}) {
        EXPECT_FALSE(DMQDCRoutines->fDeleteSendEMailFilesX(dir, pattern)) << dir << pattern;
        EXPECT_FALSE(DMQDCRoutines->fSetupEMailFiles(dir, pattern)) << dir << pattern;
    }
    EXPECT_TRUE(fs::exists(out / "sub" / "g.pdf"));
    // No refused setup leaves attachments behind.
    EXPECT_TRUE(DMQDCRoutines->wsMsg.attachments.empty());
}

} // namespace

namespace {

TEST_F(MailTest, WithoutTheBomiLocalAliasNoMailSettingsFileIsRead)
{
    nettest::Peer &p = peer(1);
    level(1, p, "Main");
    // With the alias removed and Ads.ini rewritten, the OEMail.ini files in the program and
    // working folders must both be ignored.
    aliases.clear();
    writeAdsIni(system() / "Ads.ini");
    const std::string settings = "[Email]\r\nPersonalEmail=stray@elsewhere.test\r\n";
    put(program() / "OEMail.ini", settings);
    put(root() / "work" / "OEMail.ini", settings);
    env.setWorkingDirectory(root() / "work");
    EXPECT_TRUE(DMQDCRoutines->fSetEmailConfiguration());
    // The sender is the setting's default, the test recipients.
    EXPECT_EQ(DMQDCRoutines->mailSender(), "probe@maker.test");
    // The probe goes from and to the fallback address.
    EXPECT_THAT(eventsOf(p, "STORED", 1),
                ElementsAre("STORED 1 probe@maker.test probe@maker.test"));
}

} // namespace
