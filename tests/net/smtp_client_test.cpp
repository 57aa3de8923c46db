// The SMTP client against a small asyncio SMTP server on loopback with STARTTLS, implicit
// TLS and login: what arrives is what was sent, and every refusal is an error with nothing
// stored.

#include "platform/net/smtp_client.h"

#include "peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace nettest;
using net::ErrorKind;
using net::MailSecurity;
using net::SmtpClient;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The account the SMTP peer is started with, as user:password. The client logs in with the same
// values.
const std::string kUser = "mailer";
const std::string kPassword = "Mail-pw9!";

class SmtpTest : public ::testing::Test
{
protected:
    SmtpTest() { client.setTimeouts(quickTimeouts()); }

    // The peer is kept in peers so it lives until the fixture ends. The returned reference stays
    // valid as the vector grows, because unique_ptr keeps each Peer where it is.
    Peer &start(const QStringList &faults = {})
    {
        const Certificate &certificate = testCertificate();
        peers.push_back(std::make_unique<Peer>(
            "smtp", "127.0.0.1",
            QStringList{"--cert", certificate.certFile, "--key", certificate.keyFile, "--user",
                        QString::fromStdString(kUser + ":" + kPassword), "--spool", spool.qpath()} +
                faults));
        return *peers.back();
    }

    // By default this gives STARTTLS, login and the right password. caFile is the self-signed test
    // certificate so the client can verify the peer. peer.port() blocks until the peer is ready.
    net::SmtpServer server(Peer &peer, MailSecurity security = MailSecurity::StartTls,
                           const std::string &password = kPassword)
    {
        net::SmtpServer settings;
        settings.host = peer.host();
        settings.port = peer.port();
        settings.security = security;
        settings.login = true;
        settings.user = kUser;
        settings.password = password;
        settings.caFile = testCertificate().certFile.toStdString();
        return settings;
    }

    // The smallest valid mail. Each test copies it and changes what it needs.
    static net::MailMessage plainMail()
    {
        net::MailMessage mail;
        mail.from = "orders@dealer.test";
        mail.to = {"office@maker.test"};
        mail.subject = "QDC Invoice";
        mail.textBody = "Line one\nLine two";
        return mail;
    }

    Scratch spool;
    Scratch local;
    std::vector<std::unique_ptr<Peer>> peers;
    SmtpClient client;
};

TEST_F(SmtpTest, SendsMailsOverOneTlsConnectionAfterLogin)
{
    Peer &peer = start();
    client.connect(server(peer));
    EXPECT_TRUE(client.isConnected());

    net::MailMessage first = plainMail();
    first.cc = {"copy@maker.test"};
    first.bcc = {"hidden@maker.test"};
    first.replyTo = "replies@dealer.test";
    client.send(first);

    net::MailMessage second = plainMail();
    second.subject = "Angebot f\xC3\xBCr die K\xC3\xBC"
                     "che \xE2\x80\x93 Statement";
    second.textBody = "See the attachment.";
    second.htmlBody = "<p>See the <b>attachment</b>.</p>";
    // Nine bytes, including a NUL, CR LF and a 0xFF byte. The length is given explicitly because
    // the NUL would otherwise end the string.
    second.attachments = {local.write("Statement 12.PDF", std::string("%PDF-\0\r\n\xFF", 9))};
    client.send(second);
    client.disconnect();
    EXPECT_FALSE(client.isConnected());

    // QUIT is the last command, so waiting for it lets the earlier events arrive before they are
    // read.
    ASSERT_NE(peer.waitFor("QUIT"), "");
    // A single CONNECT for two mails shows they shared one connection.
    EXPECT_EQ(peer.events("CONNECT").size(), 1u);
    EXPECT_EQ(peer.events("STARTTLS").size(), 1u);
    EXPECT_THAT(peer.events("AUTH "), ElementsAre("AUTH " + kUser));
    // The envelope of the first mail lists the Cc and Bcc addresses after the To address.
    EXPECT_THAT(peer.events("STORED"),
                ElementsAre("STORED 1 orders@dealer.test "
                            "office@maker.test,copy@maker.test,hidden@maker.test",
                            "STORED 2 orders@dealer.test office@maker.test"));
    const auto headers = peer.events("HEADER");
    EXPECT_THAT(headers, ::testing::IsSupersetOf(std::vector<std::string>{
                             "HEADER From orders@dealer.test", "HEADER To office@maker.test",
                             "HEADER Cc copy@maker.test", "HEADER Reply-To replies@dealer.test",
                             "HEADER Subject QDC Invoice", "HEADER Subject " + second.subject}));
    // The Bcc address may be in the envelope but in no header.
    for (const std::string &header : headers)
        EXPECT_THAT(header, Not(HasSubstr("hidden@maker.test")));
    // The first mail, text only, still comes as multipart/mixed with one text part. The second
    // nests text and HTML in multipart/alternative inside mixed, then the attachment. The numbers
    // are byte lengths: "Line one\nLine two" is 8+1+8 = 17, and "See the attachment." is 19. The
    // dash stands where an attachment part gives its file name.
    EXPECT_THAT(
        peer.events("PART"),
        ElementsAre("PART multipart/mixed", "PART text/plain - 17 Line one\\nLine two",
                    "PART multipart/mixed", "PART multipart/alternative",
                    "PART text/plain - 19 See the attachment.",
                    "PART text/html - 33 <p>See the <b>attachment</b>.</p>",
                    ::testing::StartsWith("PART application/octet-stream Statement 12.PDF 9 ")));
}

TEST_F(SmtpTest, ImplicitTlsAndPlainWithoutLoginWork)
{
    Peer &tls = start({"--implicit-tls"});
    client.connect(server(tls, MailSecurity::Tls));
    client.send(plainMail());
    EXPECT_NE(tls.waitFor("STORED 1"), "");

    // These settings are built here rather than by server(), which would turn login on. No CA file
    // is set for this plain connection.
    Peer plain("smtp", "127.0.0.1", {"--spool", spool.qpath()});
    net::SmtpServer open;
    open.host = plain.host();
    open.port = plain.port();
    open.security = MailSecurity::None;
    client.connect(open);
    client.send(plainMail());
    EXPECT_NE(plain.waitFor("STORED"), "");
}

// A server fault, and what the client must report; nothing may be stored.
struct SmtpFault
{
    const char *name;
    QStringList serverFaults;
    // Changes applied to the client's settings for this case only.
    std::function<void(net::SmtpServer &)> settings;
    // True when connect itself must fail. Otherwise connect succeeds and send must fail.
    bool failsOnConnect;
    ErrorKind kind;
};

TEST_F(SmtpTest, EveryRefusalIsAnErrorAndNothingIsStored)
{
    const auto none = [](net::SmtpServer &) {};
    const std::vector<SmtpFault> cases = {
        {"wrong password",
         {},
         [](net::SmtpServer &s) { s.password = "wrong"; },
         true,
         ErrorKind::Login},
        {"login refused",
         {"--refuse-user", QString::fromStdString(kUser)},
         none,
         true,
         ErrorKind::Login},
        {"no login offered", {"--no-auth"}, none, true, ErrorKind::Login},
        {"no STARTTLS offered", {"--no-starttls"}, none, true, ErrorKind::Connect},
        {"STARTTLS offered, then refused", {"--refuse-starttls"}, none, true, ErrorKind::Connect},
        {"untrusted certificate",
         {},
         [](net::SmtpServer &s) { s.caFile.clear(); },
         true,
         ErrorKind::Connect},
        {"login without TLS",
         {},
         [](net::SmtpServer &s) { s.security = MailSecurity::None; },
         true,
         ErrorKind::Unsupported},
        {"recipient refused",
         {"--reject-rcpt", "office@maker.test"},
         none,
         false,
         ErrorKind::Refused},
        {"message refused", {"--reject-data"}, none, false, ErrorKind::Refused},
    };
    // All peers start before the loop so their start-ups overlap. start() appends in order, so
    // peers[i] belongs to cases[i].
    for (const SmtpFault &fault : cases)
        start(fault.serverFaults);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SmtpFault &fault = cases[i];
        SCOPED_TRACE(fault.name);
        Peer &peer = *peers[i];
        // A fresh client per case, so a connection left open by one case cannot carry into the
        // next.
        SmtpClient client;
        client.setTimeouts(quickTimeouts());
        net::SmtpServer settings = server(peer);
        fault.settings(settings);
        const auto error = errorOf([&] {
            client.connect(settings);
            // A connect that unexpectedly succeeds returns here with no error, and the ASSERT
            // below catches it.
            if (fault.failsOnConnect)
                return;
            client.send(plainMail());
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), fault.kind) << error->what();
        // A fault at connect leaves the client unconnected. A refused recipient or message leaves
        // the connection open.
        EXPECT_EQ(client.isConnected(), !fault.failsOnConnect);
        // The password used, right or wrong, must not appear in the error text.
        EXPECT_THAT(error->what(), Not(HasSubstr(settings.password)));
        client.disconnect();
        // Login without TLS is refused before anything is sent, so only the other cases expect the
        // peer to log a CONNECT.
        if (fault.kind != ErrorKind::Unsupported) {
            EXPECT_NE(peer.waitFor("CONNECT"), "");
        }
        // Nothing may be stored: the peer logs no STORED event and the spool folder holds no file.
        EXPECT_TRUE(peer.events("STORED").empty());
        EXPECT_TRUE(spool.names().empty());
    }
}

TEST_F(SmtpTest, ASilentServerTimesOutAndBadInputIsRefusedBeforeSending)
{
    Peer silent("silent", "127.0.0.1");
    net::SmtpServer settings;
    settings.host = silent.host();
    settings.port = silent.port();
    // With the short time-outs, connecting to the silent peer must end as Timeout, not Connect.
    const auto timeout = errorOf([&] { client.connect(settings); });
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->kind(), ErrorKind::Timeout) << timeout->what();

    Peer &peer = start();
    client.connect(server(peer));
    // Each spoiler breaks one field: a CR LF in the subject followed by a header, a recipient
    // carrying an extra command, a sender that is no address, no recipients at all, and an
    // attachment that does not exist.
    const std::vector<std::function<void(net::MailMessage &)>> spoilers = {
        [](net::MailMessage &m) { m.subject = "Hi\r\nBcc: everyone@else.test"; },
        [](net::MailMessage &m) { m.to = {"office@maker.test>\r\nRCPT TO:<x@y.test"}; },
        [](net::MailMessage &m) { m.from = "not an address"; },
        [](net::MailMessage &m) { m.to.clear(); },
        [](net::MailMessage &m) { m.attachments = {"/nonexistent/file.PDF"}; },
    };
    for (std::size_t i = 0; i < spoilers.size(); ++i) {
        SCOPED_TRACE(i);
        net::MailMessage mail = plainMail();
        spoilers[i](mail);
        const auto error = errorOf([&] { client.send(mail); });
        ASSERT_TRUE(error);
        // Either kind is accepted for every case.
        EXPECT_TRUE(error->kind() == ErrorKind::InvalidName ||
                    error->kind() == ErrorKind::LocalFile);
    }
    // The same connection still works after the refusals: this mail is stored as number 1. Only
    // one MAIL command reached the server, so no bad mail got that far.
    client.send(plainMail()); // the connection is still good
    EXPECT_NE(peer.waitFor("STORED 1"), "");
    EXPECT_EQ(peer.events("CMD MAIL").size(), 1u);
}

} // namespace
