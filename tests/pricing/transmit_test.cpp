// "Send Current Quote as PO" end to end: the logins, the passes, the transmit folder, the checks
// before anything is written, a kill in the confirm pause, and every file counting.

#include "transmit_fixture.h"

#include "tests/fixtures/quote_faults.h"

#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

namespace {

using namespace pricing_test;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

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
    EXPECT_FALSE(MainForm->transmission()->connected());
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
    EXPECT_FALSE(dlgEmailStatus->btnCancel->isEnabled());
    const std::string m = memo();
    EXPECT_THAT(m, StartsWith("Files Being Prepared. . .\nPurchase Order Prepared for Delivery\n"
                              "Forecast: 3\nAttempting Connect to FTP Server.\n"));
    EXPECT_EQ(count(m, "Unable to Connect to FTP Server: "), 2);
    EXPECT_EQ(count(m, "Logged IN!!"), 1);
    EXPECT_EQ(count(m, "Sending Order!  Please Wait . . ."), 1);
    EXPECT_THAT(m, HasSubstr("Pass 1 of 10\nSending Order!  Please Wait . . .\n"));
    EXPECT_THAT(m, HasSubstr("100% of Files Sent. . .\nPurchase Order successfully Sent!!!"));
    EXPECT_THAT(m, Not(HasSubstr("Pass 2 of 10")));
    EXPECT_THAT(m, HasSubstr("Status: 230"));
    EXPECT_TRUE(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->isEnabled());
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
    // While the upload runs, the status window shows all the same, for its Cancel button.
    bool shownDuringUpload = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (events(1, "CMD STOR") > 0)
            shownDuringUpload = shownDuringUpload || dlgEmailStatus->btnCancel->isVisible();
    });
    watch.start();
    send("Purchase Order successfully Sent!!!");
    EXPECT_TRUE(shownDuringUpload);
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

// A server whose login replies name the password it was given: those status lines stay out of
// the memo, the others are shown, and no password reaches the memo or the log.
TEST_F(TransmitTest, AStatusLineNamingThePasswordIsNotShown)
{
    prepare({{"127.0.0.1", "dealer1", kPassword3, {"--echo-password"}}});
    send("Purchase Order successfully Sent!!!");
    EXPECT_EQ(events(0, "LOGINFAILED dealer1"), 2u);
    const std::string m = memo();
    for (const char *password : {kPassword1, kPassword2, kPassword3}) {
        EXPECT_THAT(m, Not(HasSubstr(password)));
        EXPECT_THAT(log("KX73PA"), Not(HasSubstr(password)));
    }
    EXPECT_EQ(count(m, "Status: 331"), 3);
    EXPECT_THAT(m, Not(HasSubstr("Status: 530")));
    EXPECT_THAT(m, Not(HasSubstr("Status: 230")));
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
    prepare({{"127.0.0.1", "dealer1", "x1"},
             {"127.0.0.2", "dealer2", "x2"},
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

// Only a refused login is tried with the next password: an empty host fails once.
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
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: "), 6);
    EXPECT_EQ(count(memo(), "Unable to Connect to FTP Server: no host name is set"), 2);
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

// Settings that cannot work fail every attempt with their reason before anyone is contacted,
// one attempt per host: no password would change them.
TEST_P(TransmitBadLoginTest, FailsEveryAttemptWithItsReason)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}}, GetParam().portId);
    std::ofstream(m_install.layout().root / "Proxy.ini") << GetParam().proxyIni;
    send("Unable to connect to a FTP Server");
    EXPECT_EQ(events(0, "CONNECT"), 0u);
    EXPECT_EQ(count(memo(), std::string("Unable to Connect to FTP Server: ")), 3);
    EXPECT_EQ(count(memo(), GetParam().reason), 3);
    EXPECT_EQ(status(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TransmitBadLoginTest,
    ::testing::Values(BadLoginCase{"PortBeyondRange", "70000", "",
                                   "the FTP port 70000 is not a port from 1 to 65535"},
                      BadLoginCase{"PortNotANumber", "2l", "",
                                   "the FTP port 2l is not a port from 1 to 65535"},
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

// The first file is never confirmed: every pass ends with it, on the same connection, so the
// list is never stored; after ten passes the send gives up and the quote stays untransmitted.
TEST_P(TransmitUnconfirmedTest, TenPassesThenTheQuoteStaysUntransmitted)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1, GetParam().faults}});
    send("Unable to Transmit All Quote Files!");
    EXPECT_EQ(stors(0), std::vector<std::string>(10, expectedSet().front()));
    EXPECT_FALSE(m_roots[0]->exists(expectedSet().back()));
    EXPECT_EQ(events(0, "LOGIN dealer1"), 1u);
    EXPECT_EQ(count(memo(), "Sending Order!  Please Wait . . ."), 10);
    for (int pass = 1; pass <= 10; ++pass)
        EXPECT_THAT(memo(), HasSubstr("Pass " + std::to_string(pass) + " of 10\n"));
    EXPECT_EQ(count(memo(), "Not confirmed: "), 10);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(checksAfterSend(), 0);
    EXPECT_THAT(log("KX73PA"),
                Not(HasSubstr("X-mit Successful for Quote # " + std::to_string(m_quoteNo))));
}

INSTANTIATE_TEST_SUITE_P(Faults, TransmitUnconfirmedTest,
                         ::testing::Values(UnconfirmedCase{"WrongSize", {"--size-delta", "1"}},
                                           UnconfirmedCase{"Reply250",
                                                           {"--stor-reply", "250 Stored"}}),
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
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    EXPECT_EQ(m_reportStyles, std::vector<int>{6});
    EXPECT_EQ(transmitFolder(), std::vector<std::string>{"left.ADT"});
    EXPECT_EQ(events(0, "CONNECT"), 0u);
    EXPECT_EQ(status(), "");
}

// The prints list a modification nobody priced; the order refuses it, naming part and mod.
TEST_F(TransmitTest, AModificationNobodyPricedSendsNothing)
{
    prepare({{"127.0.0.1", "dealer1", kPassword1}});
    fixtures::addRow(Quote->Mods, {{"QuoteNo", m_quoteNo},
                                   {"RoomId", Quote->fGetRoomIdInteger()},
                                   {"PartId", Quote->fGetPartIdInteger()},
                                   {"ModId", 1},
                                   {"ModNo", 99}});
    m_prompts.expectMessage(ui::MessageKind::Error, "Modification No 99 Not Found");
    m_prompts.expectMessage(kPlain, "Purchase Order was NOT transmitted!\r"
                                    "These modifications cannot be priced for their room:\r"
                                    "Room 1, Part #1 W3030: Mod No 99\r"
                                    "Remove them or change the room's choices, then send again.");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();
    EXPECT_EQ(m_reportStyles, std::vector<int>{6});
    EXPECT_EQ(transmitFolder(), std::vector<std::string>{});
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
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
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
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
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
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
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
        clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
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
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();
    EXPECT_THAT(m_prompts.shown().back().text, Not(HasSubstr("Ctrl and Alt")));
    EXPECT_EQ(m_reviews, 0);
}

struct KillCase
{
    const char *name;
    QStringList faults;
    const char *settings;
    const char *memoLine; // the copy kills itself once the memo holds it, or, when empty,
                          // once the intake has received the list
    bool marked;          // the quote's stored sent flag afterwards
};

class TransmitKillTest : public TransmitTest, public ::testing::WithParamInterface<KillCase>
{
};

// A kill once the list has gone leaves a complete order at the intake and either a quote marked
// before the confirm pause, which no second send can follow, or, while the list's reply is
// awaited, the record of the attempt, which makes the next send of the quote ask first. The send
// runs in a second copy of this program, which kills itself (SIGKILL); this copy then reads what
// it left.
TEST_P(TransmitKillTest, AKillAfterTheListWentLeavesTheOrderCompleteAndAResendGuarded)
{
    const KillCase &c = GetParam();
    if (const char *report = std::getenv("QDC_KILLED_SEND_REPORT")) {
        prepare({{"127.0.0.1", "dealer1", kPassword1, c.faults}}, "passive", c.settings);
        useRealPass();
        std::ofstream(report) << m_install.root().string() << "\n"
                              << m_install.layout().quotes().string() << "\n"
                              << m_roots[0]->path() << "\n"
                              << m_quoteNo << "\n";
        const std::string line = c.memoLine;
        const std::string listReceived = "RECEIVED " + expectedSet().back();
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [this, line, listReceived] {
            if (line.empty() ? !m_servers[0]->events(listReceived).empty()
                             : dlgEmailStatus->text().find(line) != std::string::npos)
                std::raise(SIGKILL);
        });
        timer->start();
        expectReviewAndDisclaimer();
        clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
        ADD_FAILURE() << "the send ended before the kill";
        return;
    }
    nettest::Scratch scratch;
    const std::string report = scratch.path("report.txt");
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QDC_KILLED_SEND_REPORT", QString::fromStdString(report));
    // The copy's scratch folders go in this test's own: they are removed with it, where the
    // killed copy cannot remove them itself.
    const std::string temp = scratch.path("tmp");
    fs::create_directory(temp);
    environment.insert("TMPDIR", QString::fromStdString(temp));
    copy.setProcessEnvironment(environment);
    copy.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=Kills/TransmitKillTest."
                "AKillAfterTheListWentLeavesTheOrderCompleteAndAResendGuarded/" +
                QString(c.name)});
    ASSERT_TRUE(copy.waitForFinished(120000));
    EXPECT_EQ(copy.exitStatus(), QProcess::CrashExit) << copy.readAllStandardOutput().toStdString();
    std::ifstream in(report);
    std::string install, quotes, server, n;
    std::getline(in, install);
    std::getline(in, quotes);
    std::getline(in, server);
    std::getline(in, n);
    ASSERT_FALSE(n.empty());
    const std::string status =
        fixtures::storeRows(quotes, "SELECT EmailStatus FROM QuoteHeaders WHERE QuoteNo = " + n);
    EXPECT_EQ(status.rfind("Successfully Transmitted ", 0) == 0, c.marked) << status;
    // The record of the attempt: a day count while the quote is not marked, none once it is.
    const std::string attempt = fixtures::storeRows(
        quotes,
        "SELECT VersionInfo FROM VersionInfo WHERE VersionCategory = 'XmitAttempt" + n + "'");
    EXPECT_EQ(attempt.empty(), c.marked) << attempt;
    std::vector<std::string> set;
    for (const auto &entry : fs::directory_iterator(server))
        set.push_back(letters({entry.path().filename().string()}));
    EXPECT_EQ(sorted(set), (std::vector<std::string>{"H", "L", "P", "R"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, TransmitKillTest,
    ::testing::Values(
        KillCase{"InTheConfirmPause", {}, "UploadConfirmPause=60000\n", "100% of Files Sent", true},
        KillCase{"WhileTheListsReplyIsAwaited",
                 {"--stor-silent", "--fault-file", "FTPList.ADT"},
                 "",
                 "",
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

struct EveryFileCase
{
    const char *file;
    int passes;          // the passes the send goes through
    const char *outcome; // the message the dealer reads
};

class TransmitEveryFileTest : public TransmitTest,
                              public ::testing::WithParamInterface<EveryFileCase>
{
};

// Every file counts, the list included: while one of them is never confirmed, the quote is
// not marked, however many passes the others go through. A list that went unconfirmed may
// have placed the order: it ends the send after its one pass.
TEST_P(TransmitEveryFileTest, AQuoteIsNeverMarkedWhileOneFileOfItsSetIsUnconfirmed)
{
    prepare({{"127.0.0.1",
              "dealer1",
              kPassword1,
              {"--size-delta", "1", "--fault-file", GetParam().file}}});
    send(GetParam().outcome);
    EXPECT_EQ(status(), "");
    const std::string last = "Pass " + std::to_string(GetParam().passes) + " of 10\n";
    EXPECT_EQ(count(memo(), last), 1);
    EXPECT_EQ(count(memo(), "Pass "), GetParam().passes);
    EXPECT_THAT(log("KX73PA"), Not(HasSubstr("X-mit Successful")));
}

INSTANTIATE_TEST_SUITE_P(
    Files, TransmitEveryFileTest,
    ::testing::Values(EveryFileCase{"QuoteHeaders.ADT", 10, "Unable to Transmit All Quote Files!"},
                      EveryFileCase{"QuoteRooms.ADT", 10, "Unable to Transmit All Quote Files!"},
                      EveryFileCase{"QuoteParts.ADT", 10, "Unable to Transmit All Quote Files!"},
                      EveryFileCase{"FTPList.ADT", 1, "The Purchase Order may have reached "}),
    [](const auto &info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

} // namespace
