// "Send Current Quote as PO" end to end: the dealer clicks the menu item, answers the prompts,
// and the transmit set goes by FTP to real pyftpdlib servers on 127.0.0.1, .2 and .3 (one
// port for all three), some of them with faults. What the dealer sees, what the servers hold
// and what the quote records are checked.

#include "cabinets_fixture.h"

#include "platform/db/table.h"
#include "platform/os/settings.h"
#include "pricing/email_status_dialog.h"
#include "tests/net/peer.h"

#include <QPlainTextEdit>

#include <gmock/gmock.h>

#include <fstream>
#include <memory>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
namespace fs = std::filesystem;

constexpr auto kPlain = ui::MessageKind::Plain;

// The upload passwords tried in order when the settings file names none.
const char *const kPassword1 = "wmtra";
const char *const kPassword3 = "k52m8tup";
const char *const kPassword4 = "Gy3h7wes";

// One intake server per loopback address, all on the port of the first.
struct Intake
{
    QString host;
    QString user;
    QString password;
    QStringList faults = {};
};

class TransmitTest : public pricing_test::CabinetsPageTest
{
protected:
    // Starts the servers (`intakes[i]` on 127.0.0.(i+1)), then the program on a quote with one
    // wall cabinet whose dealer record names the three hosts. `portId` is its EMailSMTPPortId:
    // "passive" gives 999 (the upload port, set to the servers', in passive mode), "port" the
    // servers' port (active mode), anything else itself.
    void prepare(const std::vector<Intake> &intakes, const std::string &portId = "passive",
                 const std::string &settings = "")
    {
        for (const Intake &intake : intakes) {
            m_roots.push_back(std::make_unique<nettest::Scratch>());
            QStringList arguments{"--root", m_roots.back()->qpath(), "--user",
                                  intake.user + ":" + intake.password};
            if (!m_servers.empty())
                arguments << "--port" << QString::number(m_servers.front()->port());
            m_servers.push_back(
                std::make_unique<nettest::Peer>("ftp", intake.host, arguments + intake.faults));
            m_servers.back()->port();
        }
        onCabinetsPage([&] {
            std::ofstream(m_install.layout().root / "Pricing.settings.ini")
                << "[Settings]\nUploadConfirmPause=0\nUploadPort=" << port() << "\n"
                << settings;
            os::Settings::reload();
        });
        // The user id a logon gives, which names the transmit set.
        state().CurrentUserId = "KX73PA";
        Quote->pSetGlobalDealerID("KX73PA");
        addSendableCabinet();
        db::Table &d = Quote->Dealer;
        d.edit();
        d.field("CustomerNo").set(1207);
        d.field("EMailHostName").set("127.0.0.1");
        d.field("EMailUserId").set("dealer1");
        d.field("EMailHostNameSec").set("127.0.0.2");
        d.field("EMailUserIdSec").set("dealer2");
        d.field("EMailHostNameThird").set("127.0.0.3");
        d.field("EMailUserIdThird").set("dealer3");
        d.field("EMailSMTPPortId")
            .set(portId == "passive" ? "999" : portId == "port" ? std::to_string(port()) : portId);
        d.field("EMailReplyTo").set("orders@dealer.example");
        d.field("PassWord").set("pw$77");
        d.post();
        m_services.printQuoteReport = [this](int style, bool) {
            m_reportStyles.push_back(style);
            return m_reportWorks;
        };
        m_services.reviewPurchaseOrder = [this] {
            ++m_reviews;
            return true;
        };
        m_services.showEMailStatus = [this] { return m_showStatus; };
        m_quoteNo = Quote->fGetQuoteNo();
        m_checksBefore = versionChecks();
    }

    int port() { return m_servers.front()->port(); }

    // The update checks run so far, by their log lines (no web server is set, so each check
    // logs that it reached none).
    int versionChecks() { return logCount(state().CurrentUserId, "HTTP Failed Getting"); }
    // The checks a send ran after it succeeded.
    int checksAfterSend() { return versionChecks() - m_checksBefore; }

    ~TransmitTest() override { os::Settings::reload(); }

    // The dealer opens the Transmit menu and clicks "Send Current Quote as PO", answers the
    // disclaimer (Yes when `confirmed`) and then sees the message `outcome`.
    void send(const char *outcome, bool confirmed = true)
    {
        m_prompts.expectConfirm("Transmitted Purchase Order Disclaimer",
                                confirmed ? ui::Answer::Yes : ui::Answer::No);
        m_prompts.expectMessage(kPlain, outcome);
        clickMenuItem(MainForm->mnSendCurrent);
    }

    // The transmit set as the program wrote it: the quote's tables, then its list.
    std::vector<std::string> expectedSet() const
    {
        const std::string prefix = "1207$" + std::to_string(m_quoteNo) + "%KX73PA#";
        return {prefix + "QuoteHeaders.ADT", prefix + "QuoteRooms.ADT", prefix + "QuoteParts.ADT",
                prefix + "FTPList.ADT"};
    }

    std::vector<std::string> stored(int server) const { return m_roots[server]->names(); }
    std::vector<std::string> transmitFolder() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_install.layout().email()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string memo() const { return dlgEmailStatus->text(); }
    long count(const std::string &text, const std::string &part) const
    {
        long n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
    std::size_t events(int server, const std::string &prefix)
    {
        return m_servers[server]->events(prefix).size();
    }
    // The STOR commands a server received, in order.
    std::vector<std::string> stors(int server)
    {
        std::vector<std::string> names;
        for (const std::string &e : m_servers[server]->events("CMD STOR "))
            names.push_back(e.substr(9));
        return names;
    }
    std::string status() { return header("EmailStatus"); }

    std::vector<std::unique_ptr<nettest::Scratch>> m_roots;
    std::vector<std::unique_ptr<nettest::Peer>> m_servers;
    std::vector<int> m_reportStyles;
    bool m_reportWorks = true;
    int m_reviews = 0;
    bool m_showStatus = true;
    int m_checksBefore = 0;
    int m_quoteNo = 0;
};

std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// --- a complete send ----------------------------------------------------------------------------

struct ModeCase
{
    const char *name;
    const char *portId; // "passive": 999 with the upload port; else the port itself (active)
    const char *dataCommand;
};

class TransmitModeTest : public TransmitTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(TransmitModeTest, TheSetArrivesWholeOnTheFirstHostThatTakesAPassword)
{
    // The first host takes the third password: the fourth is never tried, nor are the others.
    prepare({{"127.0.0.1", "dealer1", kPassword3},
             {"127.0.0.2", "dealer2", kPassword1},
             {"127.0.0.3", "dealer3", kPassword1}},
            GetParam().portId);
    send("Purchase Order successfully Sent!!!");

    EXPECT_EQ(m_reportStyles, std::vector<int>{6});
    EXPECT_EQ(m_reviews, 1);
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 2u);
    EXPECT_EQ(events(0, "LOGIN dealer1"), 1u);
    EXPECT_EQ(events(1, "CONNECT"), 0u);
    EXPECT_EQ(events(2, "CONNECT"), 0u);
    EXPECT_EQ(events(0, std::string("CMD ") + GetParam().dataCommand), 4u);
    // Image type, set once on the one connection.
    EXPECT_EQ(events(0, "CMD TYPE I"), 1u);
    EXPECT_EQ(events(0, "CMD TYPE A"), 0u);

    // The names arrive as written, "$", "%" and "#" included, the list last.
    const std::vector<std::string> set = expectedSet();
    EXPECT_EQ(stors(0), set);
    EXPECT_EQ(stored(0), sorted(set));
    for (const std::string &name : set) {
        std::ifstream local(m_install.layout().email() / name, std::ios::binary);
        std::stringstream bytes;
        bytes << local.rdbuf();
        EXPECT_EQ(m_roots[0]->read(name), bytes.str()) << name;
    }

    EXPECT_THAT(status(), StartsWith("Successfully Transmitted "));
    EXPECT_EQ(checksAfterSend(), 1);
    EXPECT_FALSE(MainForm->ConnectStat);
    const std::string n = std::to_string(m_quoteNo);
    const std::string log = this->log("KX73PA");
    EXPECT_THAT(log, HasSubstr("X-mit Started Quote # " + n));
    EXPECT_THAT(log, HasSubstr("X-mit Successful for Quote # " + n));
    EXPECT_THAT(log, HasSubstr("Xmit - Sending Quote " + n));
    for (const char *password : {kPassword1, kPassword3, "pw$77"}) {
        EXPECT_THAT(log, Not(HasSubstr(password)));
        EXPECT_THAT(memo(), Not(HasSubstr(password)));
    }

    EXPECT_TRUE(dlgEmailStatus->isVisible());
    const std::string m = memo();
    EXPECT_THAT(m, StartsWith("Files Being Prepared. . .\nPurchase Order Prepared for Delivery\n"
                              "Forecast: 3\nAttempting Connect to FTP Server.\n"));
    EXPECT_EQ(count(m, "Unable to Connect to FTP Server: "), 2);
    EXPECT_EQ(count(m, "Logged IN!!"), 1);
    EXPECT_EQ(count(m, "Sending Order!  Please Wait . . ."), 1);
    EXPECT_THAT(m, HasSubstr("100% of Files Sent. . .\nPurchase Order successfully Sent!!!"));
    EXPECT_THAT(m, HasSubstr("Status: 230"));
    EXPECT_TRUE(MainForm->QuoteManagerGrid->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Modes, TransmitModeTest,
                         ::testing::Values(ModeCase{"Passive", "passive", "EPSV"},
                                           ModeCase{"Active", "port", "EPRT"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransmitTest, AfterFourRefusalsTheSecondHostIsTriedAndTheThirdNever)
{
    prepare({{"127.0.0.1", "dealer1", "not-one-of-them"},
             {"127.0.0.2", "dealer2", kPassword4},
             {"127.0.0.3", "dealer3", kPassword1}});
    m_showStatus = false;
    send("Purchase Order successfully Sent!!!");
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 4u);
    EXPECT_EQ(events(1, "LOGINFAILED dealer2"), 3u);
    EXPECT_EQ(events(1, "LOGIN dealer2"), 1u);
    EXPECT_EQ(events(2, "CONNECT"), 0u);
    EXPECT_EQ(stored(0), std::vector<std::string>{});
    EXPECT_EQ(stored(1), sorted(expectedSet()));
    // The option off: the window stays hidden, the memo collects the lines but no replies.
    EXPECT_FALSE(dlgEmailStatus->isVisible());
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: "), 7);
    EXPECT_THAT(memo(), Not(HasSubstr("Status: ")));
    EXPECT_THAT(memo(), Not(HasSubstr("Forecast: ")));
}

TEST_F(TransmitTest, TheSettingsNameThePasswords)
{
    prepare({{"127.0.0.1", "dealer1", "Set-2"}}, "passive", "UploadPassword2=Set-2\n");
    send("Purchase Order successfully Sent!!!");
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 1u);
    EXPECT_EQ(events(0, "LOGIN dealer1"), 1u);
}

// --- no login -----------------------------------------------------------------------------------

TEST_F(TransmitTest, TwelveRefusedLoginsSendNothing)
{
    prepare({{"127.0.0.1", "dealer1", "x1"}, {"127.0.0.2", "dealer2", "x2"},
             {"127.0.0.3", "dealer3", "x3"}});
    send("Unable to connect to a FTP Server");
    for (int server = 0; server < 3; ++server) {
        EXPECT_EQ(events(server, "LOGINFAILED"), 4u) << server;
        EXPECT_EQ(stored(server), std::vector<std::string>{});
    }
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: "), 12);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(checksAfterSend(), 0);
    for (const auto &prompt : m_prompts.shown())
        for (const char *password : {kPassword1, kPassword3, kPassword4, "pw$77"})
            EXPECT_THAT(prompt.text, Not(HasSubstr(password)));
    for (const char *password : {kPassword1, kPassword3, kPassword4})
        EXPECT_THAT(memo(), Not(HasSubstr(password)));
}

TEST_F(TransmitTest, HostsLeftEmptyAreFailedAttemptsThatContactNoOne)
{
    prepare({{"127.0.0.1", "dealer1", "x1"}});
    Quote->Dealer.edit();
    for (const char *column :
         {"EMailHostNameSec", "EMailUserIdSec", "EMailHostNameThird", "EMailUserIdThird"})
        Quote->Dealer.field(column).set("");
    Quote->Dealer.post();
    send("Unable to connect to a FTP Server");
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 4u);
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: "), 12);
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: not a host name: \"\""), 8);
}

struct BadLoginCase
{
    const char *name;
    const char *portId;
    const char *proxyIni;
    const char *reason;
};

class TransmitBadLoginTest : public TransmitTest, public ::testing::WithParamInterface<BadLoginCase>
{
};

// Settings that cannot work fail every attempt with their reason before anyone is contacted.
TEST_P(TransmitBadLoginTest, FailsEveryAttemptWithItsReason)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}}, GetParam().portId);
    std::ofstream(m_install.layout().root / "Proxy.ini") << GetParam().proxyIni;
    send("Unable to connect to a FTP Server");
    EXPECT_EQ(events(0, "CONNECT"), 0u);
    EXPECT_EQ(count(memo(), std::string("Unable to Connect to FTP Server: ")), 12);
    EXPECT_EQ(count(memo(), GetParam().reason), 12);
    EXPECT_EQ(status(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TransmitBadLoginTest,
    ::testing::Values(BadLoginCase{"PortBeyondRange", "70000", "", "the FTP port 70000 is not a port from 1 to 65535"},
                      BadLoginCase{"PortNotANumber", "2l", "", "the FTP port 2l is not a port from 1 to 65535"},
                      BadLoginCase{"ProxyMethodRefused", "passive",
                                   "[Ftp_Proxy]\nServerName=127.0.0.9\nServerPort=8080\n"
                                   "ServerType=3\n",
                                   "ServerType 3"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransmitTest, AProxyIniWithoutServerNameSetsNoProxy)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    std::ofstream(m_install.layout().root / "Proxy.ini")
        << "[Ftp_Proxy]\nServerPort=8080\nServerType=3\nServerUser=u\n";
    send("Purchase Order successfully Sent!!!");
    EXPECT_EQ(stored(0), sorted(expectedSet()));
}

// --- files not confirmed ------------------------------------------------------------------------

struct UnconfirmedCase
{
    const char *name;
    QStringList faults;
};

class TransmitUnconfirmedTest : public TransmitTest,
                                public ::testing::WithParamInterface<UnconfirmedCase>
{
};

// Every pass sends the whole set again on the same connection; after ten the send gives up and
// the quote stays untransmitted.
TEST_P(TransmitUnconfirmedTest, TenPassesThenTheQuoteStaysUntransmitted)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1, GetParam().faults}});
    send("Unable to Transmit All Quote Files!");
    std::vector<std::string> tenTimes;
    for (int pass = 0; pass < 10; ++pass)
        for (const std::string &name : expectedSet())
            tenTimes.push_back(name);
    EXPECT_EQ(stors(0), tenTimes);
    EXPECT_EQ(events(0, "LOGIN dealer1"), 1u);
    EXPECT_EQ(count(memo(), "Sending Order!  Please Wait . . ."), 10);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(checksAfterSend(), 0);
    EXPECT_THAT(log("KX73PA"),
                Not(HasSubstr("X-mit Successful for Quote # " + std::to_string(m_quoteNo))));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TransmitUnconfirmedTest,
    ::testing::Values(UnconfirmedCase{"WrongSize", {"--size-delta", "1"}},
                      UnconfirmedCase{"Reply250", {"--stor-reply", "250 Stored"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransmitTest, ADroppedDataConnectionRebuildsTheSessionWithTheLoginThatWorked)
{
    prepare({{"127.0.0.1", "dealer1", kPassword3, {"--drop-after", "100"}}});
    send("Unable to Transmit All Quote Files!");
    // One login, then one after each of the ten failed passes, always with the third
    // password: the first two are refused only in the first search.
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 2u);
    EXPECT_EQ(events(0, "LOGIN dealer1"), 11u);
    EXPECT_EQ(count(memo(), "Purchase Order Transmit FAILED!!!\nError: "), 10);
    // The rebuilt session keeps its handlers.
    EXPECT_EQ(count(memo(), "Logged IN!!"), 11);
    EXPECT_THAT(log("KX73PA"),
                HasSubstr("X-mit failed for Quote # " + std::to_string(m_quoteNo) + " * "));
    EXPECT_EQ(status(), "");
}

// --- the transmit folder ------------------------------------------------------------------------

TEST_F(TransmitTest, OnlyTheSetLeavesTheFolderWhatWasLeftInItIsRemovedFirst)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    const fs::path folder = m_install.layout().email();
    std::ofstream(folder / "1207$1%OLD#QuoteParts.ADT") << "an older set";
    std::ofstream(folder / "notes.txt") << "a stray file";
    fs::create_directories(folder / "kept");
    send("Purchase Order successfully Sent!!!");
    EXPECT_EQ(stored(0), sorted(expectedSet()));
    std::vector<std::string> local = expectedSet();
    local.push_back("kept");
    EXPECT_EQ(transmitFolder(), sorted(local));
}

TEST_F(TransmitTest, AFolderOfTheTablesIsRefusedAsTheTransmitFolder)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    const fs::path ads = m_install.layout().adsIni();
    std::stringstream text;
    text << std::ifstream(ads).rdbuf();
    std::string ini = text.str();
    ini.replace(ini.find("QdEMail=Data/EMail"), 18, "QdEMail=" + Quote->quoteDirectory().string());
    std::ofstream(ads) << ini;
    const auto before = fs::directory_iterator(Quote->quoteDirectory());
    std::size_t files = std::distance(before, fs::directory_iterator());
    send("is a folder of the program or its tables");
    EXPECT_EQ(std::size_t(std::distance(fs::directory_iterator(Quote->quoteDirectory()),
                                        fs::directory_iterator())),
              files);
    EXPECT_EQ(events(0, "CONNECT"), 0u);
    EXPECT_EQ(status(), "");
}

// --- refused before anything is written ---------------------------------------------------------

TEST_F(TransmitTest, AFailedPurchaseOrderPassSendsNothing)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    m_reportWorks = false;
    std::ofstream(m_install.layout().email() / "left.ADT") << "left from before";
    m_prompts.expectMessage(kPlain, "Purchase Order was NOT transmitted!\r"
                                   "You may have a room that does not have any cabinets\r"
                                   "or the Side Selections are incomplete!");
    clickMenuItem(MainForm->mnSendCurrent);
    EXPECT_EQ(m_reportStyles, std::vector<int>{6});
    EXPECT_EQ(transmitFolder(), std::vector<std::string>{"left.ADT"});
    EXPECT_EQ(events(0, "CONNECT"), 0u);
    EXPECT_EQ(status(), "");
}

TEST_F(TransmitTest, ADeclinedDisclaimerSendsNothing)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    send("Purchase Order was NOT transmitted!", false);
    EXPECT_EQ(transmitFolder(), std::vector<std::string>{});
    EXPECT_EQ(events(0, "CONNECT"), 0u);
}

TEST_F(TransmitTest, AQuoteAlreadyTransmittedIsRefusedBeforeTheReview)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    Quote->Headers.edit();
    Quote->Headers.field("EmailStatus").set("Successfully Transmitted 12/01/2026 at 09:15 AM");
    Quote->Headers.post();
    m_prompts.expectMessage(kPlain, "Quote Already Transmitted: \r\r\r"
                                   "Successfully Transmitted 12/01/2026 at 09:15 AM");
    clickMenuItem(MainForm->mnSendCurrent);
    EXPECT_EQ(m_reviews, 0);
    EXPECT_EQ(m_reportStyles, std::vector<int>{});
}

TEST_F(TransmitTest, AQuoteAnotherWorkstationEditsIsRefused)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    Quote->Headers.edit();
    Quote->Headers.field("CurrentEditor").set("OTHER-WS");
    Quote->Headers.post();
    // Once as the Transmit menu opens, once for the item.
    for (int shown = 0; shown < 2; ++shown)
        m_prompts.expectMessage(kPlain, "Record is currently being edited by another user.");
    clickMenuItem(MainForm->mnSendCurrent);
    EXPECT_EQ(m_reviews, 0);
    EXPECT_EQ(events(0, "CONNECT"), 0u);
}

TEST_F(TransmitTest, MissingSetupDataIsListedInOneMessage)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    Quote->Dealer.edit();
    Quote->Dealer.field("EMailReplyTo").set("");
    Quote->Dealer.field("PassWord").set("");
    Quote->Dealer.post();
    m_prompts.expectMessage(kPlain, "The following information is required before you can "
                                   "Transmit:\r\rReply To E-Mail Address  -  ");
    clickMenuItem(MainForm->mnSendCurrent);
    ASSERT_FALSE(m_prompts.shown().empty());
    EXPECT_THAT(m_prompts.shown().back().text, HasSubstr("\rPassWord  -  "));
    // Its labels are padded with blanks to line up: it shows in a fixed-pitch font.
    EXPECT_TRUE(m_prompts.shown().back().inColumns);
    EXPECT_EQ(m_reviews, 0);
}

TEST_F(TransmitTest, AMissingIntakeHostOrUserIdSaysHowToReachItsField)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    const struct
    {
        const char *column;
        const char *line;
    } cases[] = {
        {"EMailHostName", "QDC`s FTP Host Name      -  See Options/Setup Menu\r"},
        {"EMailUserId", "QDC`s FTP UserId         -  See Options/Setup Menu\r"},
    };
    for (const auto &c : cases) {
        const std::string kept = Quote->Dealer.field(c.column).asString();
        Quote->Dealer.edit();
        Quote->Dealer.field(c.column).set("");
        Quote->Dealer.post();
        m_prompts.expectMessage(kPlain, c.line);
        clickMenuItem(MainForm->mnSendCurrent);
        m_prompts.verify();
        ASSERT_FALSE(m_prompts.shown().empty());
        EXPECT_THAT(m_prompts.shown().back().text,
                    HasSubstr("hold Ctrl and Alt and click \"Show Status Box?\""))
            << c.column;
        Quote->Dealer.edit();
        Quote->Dealer.field(c.column).set(kept);
        Quote->Dealer.post();
    }
    // Nothing of the intake missing: no such line.
    Quote->Dealer.edit();
    Quote->Dealer.field("EMailReplyTo").set("");
    Quote->Dealer.post();
    m_prompts.expectMessage(kPlain, "Reply To E-Mail Address  -  ");
    clickMenuItem(MainForm->mnSendCurrent);
    m_prompts.verify();
    EXPECT_THAT(m_prompts.shown().back().text, Not(HasSubstr("Ctrl and Alt")));
    EXPECT_EQ(m_reviews, 0);
}

} // namespace
