// The cases a purchase-order send meets, through the real menu item, the real review and the
// real purchase-order pass, against loopback intakes with faults: for each, what reached the
// intake, whether the list was stored, the quote's stored sent flag, the log and the messages.

#include "transmit_fixture.h"

#include "platform/os/env.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_faults.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

#include <chrono>
#include <functional>

namespace {

using namespace pricing_test;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class TransmitCaseTest;

struct Prompt
{
    ui::MessageKind kind;
    std::string text; // "{n}" stands for the quote number, "{set}" for the set's name prefix
};

struct SendCase
{
    const char *name;
    QStringList faults = {};      // of the first intake, which takes the first password
    bool everyLoginRefused = false;
    std::string settings = "";    // more lines of Pricing.settings.ini
    // Set up just before the click (a fault, a timer, the prompts before the review).
    std::function<void(TransmitCaseTest &)> before = {};
    bool reviewed = true;         // the review and the disclaimer come, answered OK and Yes
    const char *received = "";    // what the first intake received
    bool sent = false;            // the quote's stored sent flag
    std::vector<Prompt> prompts = {}; // after the disclaimer, in order
    std::vector<std::string> logged = {};
    std::vector<std::string> notLogged = {};
    std::function<void(TransmitCaseTest &)> check = {};
};

// Log writes fail from the "X-mit Successful" line on, as on a disk that just filled up.
class LogFailsAfterConfirmation : public os::Env
{
public:
    void writeFileAtomic(const fs::path &path, std::string_view content) override
    {
        const std::string_view entry = content.substr(0, content.find('\n'));
        failing = failing || entry.find("X-mit Successful") != std::string_view::npos;
        if (failing && path.filename().string().find("_Temp_Log") != std::string::npos)
            throw os::OsError("No space left on the device", path);
        os::Env::writeFileAtomic(path, content);
    }
    bool failing = false;
};

// The quote store's next write fails from the moment the set is confirmed: the mark.
class StoreFailsAtTheMark : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override
    {
        if (!armed && dlgEmailStatus && dlgEmailStatus->text().find("100% of Files Sent") !=
                                            std::string::npos) {
            armed = true;
            dbtest::FaultVfs::arm(1);
        }
        return os::Env::now();
    }
    bool armed = false;
};

class TransmitCaseTest : public TransmitTest, public ::testing::WithParamInterface<SendCase>
{
public:
    std::string fill(std::string text) const
    {
        for (const auto &[mark, value] :
             {std::pair<std::string, std::string>{"{n}", std::to_string(m_quoteNo)},
              {"{set}", "1207$" + std::to_string(m_quoteNo) + "%KX73PA#"}})
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        return text;
    }

    // `env` in force for the rest of the test, with the installation's folders.
    void useEnv(std::unique_ptr<os::Env> env)
    {
        for (os::Folder f : {os::Folder::Program, os::Folder::System, os::Folder::UserConfig})
            env->setFolder(f, os::env().folder(f));
        m_scopedEnv.reset();
        m_env = std::move(env);
        m_scopedEnv = std::make_unique<os::ScopedEnv>(*m_env);
    }

    // Once the first intake received `event`, the dealer clicks the status window's Close
    // (which the upload keeps from the window) and then its Cancel.
    void cancelOnce(const std::string &event)
    {
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, event, timer] {
            if (m_servers[0]->events(event).empty() || !dlgEmailStatus->btnCancel->isEnabled())
                return;
            timer->stop();
            timer->deleteLater();
            QTest::mouseClick(dlgEmailStatus->btnClose, Qt::LeftButton);
            m_closeKeptOut = dlgEmailStatus->isVisible();
            QTest::mouseClick(dlgEmailStatus->btnCancel, Qt::LeftButton);
        });
        timer->start();
    }

    // Every column of the quote's parts, among them the amounts the purchase-order pass stores.
    std::string partRows() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT * FROM QuoteParts WHERE QuoteNo = " +
                                       std::to_string(m_quoteNo) + " ORDER BY rowid");
    }
    std::string storedStatus() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT EmailStatus FROM QuoteHeaders WHERE QuoteNo = " +
                                       std::to_string(m_quoteNo));
    }

    fs::path transmitted(const std::string &name) const { return m_install.layout().email() / name; }

    using TransmitTest::count;
    using TransmitTest::events;
    using TransmitTest::logCount;
    using TransmitTest::m_prompts;
    using TransmitTest::memo;
    bool m_closeKeptOut = false;
    std::string m_partsBefore;

private:
    std::unique_ptr<os::Env> m_env;
    std::unique_ptr<os::ScopedEnv> m_scopedEnv;
};

const char *const kAdvice = "Check the FTP host settings on the Email page of Options/Setup, try "
                            "again later, or call 1-800-555-0142.";
const char *const kSent = "Purchase Order successfully Sent!!!";
constexpr auto kError = ui::MessageKind::Error;

const SendCase kSendCases[] = {
    {.name = "LoginRefusedOnEveryHost",
     .everyLoginRefused = true,
     .prompts = {{kPlain, std::string("Unable to connect to a FTP Server\r\r"
                                      "No order-intake server accepted the login:\r"
                                      "First host: the server 127.0.0.1 refused the user id and "
                                      "password\r"
                                      "Second host: the server 127.0.0.2 refused the user id and "
                                      "password\r"
                                      "Third host: the server 127.0.0.3 refused the user id and "
                                      "password\r\r") +
                              kAdvice}},
     .logged = {"TRANSMIT\tX-mit login failed for Quote # {n} * 127.0.0.1 as dealer1 * ",
                "TRANSMIT\tX-mit login failed for Quote # {n} * 127.0.0.3 as dealer3 * "},
     .notLogged = {"X-mit Started"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.logCount("KX73PA", "X-mit login failed for Quote # "), 12);
     }},
    {.name = "OneFileStoredShortOnce",
     .faults = {"--short-by", "10", "--fault-file", "QuoteRooms.ADT", "--fault-times", "1"},
     .received = "HRHRPL",
     .sent = true,
     .prompts = {{kPlain, kSent}},
     .logged = {"X-mit failed for Quote # {n} * the server 127.0.0.1 holds ",
                " bytes of {set}QuoteRooms.ADT, which has ",
                "X-mit Successful for Quote # {n}", "Xmit - Sending Quote {n}"}},
    {.name = "OneFileAlwaysShort",
     .faults = {"--short-by", "10", "--fault-file", "QuoteRooms.ADT"},
     .received = "HRHRHRHRHRHRHRHRHRHR",
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rThe order did not reach "
                          "Quendar Cabinets, Inc. complete: the server 127.0.0.1 holds "}},
     .logged = {"X-mit failed for Quote # {n} * the server 127.0.0.1 holds "},
     .notLogged = {"X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         const std::string rooms = t.fill("{set}QuoteRooms.ADT");
         const auto size = fs::file_size(t.transmitted(rooms));
         EXPECT_EQ(t.count(t.memo(), "Not confirmed: the server 127.0.0.1 holds " +
                                         std::to_string(size - 10) + " bytes of " + rooms +
                                         ", which has " + std::to_string(size)),
                   10);
     }},
    {.name = "DataConnectionDropped",
     .faults = {"--drop-after", "100", "--fault-file", "QuoteParts.ADT", "--fault-times", "1"},
     .received = "HRPHRPL",
     .sent = true,
     .prompts = {{kPlain, kSent}},
     .logged = {"X-mit failed for Quote # {n} * ", "X-mit Successful for Quote # {n}"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_THAT(t.memo(), HasSubstr("Error: the connection to the server 127.0.0.1 broke "
                                         "during the transfer\n"));
     }},
    {.name = "LyingSizeOnOneFile",
     .faults = {"--size-delta", "1", "--fault-file", "QuoteParts.ADT"},
     .received = "HRPHRPHRPHRPHRPHRPHRPHRPHRPHRP",
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rThe order did not reach "
                          "Quendar Cabinets, Inc. complete: the server 127.0.0.1 holds "}},
     .notLogged = {"X-mit Successful"}},
    {.name = "NoReplyToStorCancelled",
     .faults = {"--stor-silent", "--fault-file", "QuoteRooms.ADT"},
     .settings = "UploadReplyTimeout=1\n",
     .before = [](TransmitCaseTest &t) { t.cancelOnce("RECEIVED " + t.fill("{set}QuoteRooms.ADT")); },
     .received = "HR",
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rYou cancelled the send: the order "
                          "did not reach Quendar Cabinets, Inc. complete, and the quote is not "
                          "sent."}},
     .logged = {"TRANSMIT\tX-mit cancelled for Quote # {n}"},
     .notLogged = {"X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_TRUE(t.m_closeKeptOut);
         EXPECT_THAT(t.memo(), HasSubstr("Pass 1 of 10\n"));
         EXPECT_THAT(t.memo(), Not(HasSubstr("Pass 2 of 10")));
         EXPECT_THAT(t.memo(), HasSubstr("Error: the server 127.0.0.1 did not answer in time\n"));
     }},
    {.name = "FailureAfterConfirmation",
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<LogFailsAfterConfirmation>()); },
     .received = "HRPL",
     .sent = true,
     .prompts = {{kError, "The Purchase Order was sent, but writing the activity log failed"},
                 {kPlain, kSent},
                 {kError, "The Purchase Order was sent, but the update check failed"},
                 {kError, "The Purchase Order was sent, but writing the activity log failed"}},
     .logged = {"X-mit Started Quote # {n}"},
     .notLogged = {"X-mit Successful", "Xmit - Sending Quote"}},
    {.name = "MarkingFails",
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<StoreFailsAtTheMark>()); },
     .received = "HRPL",
     .prompts = {{kError, "The Purchase Order reached Quendar Cabinets, Inc., but the quote could "
                          "not be marked as transmitted"}},
     .logged = {"X-mit Successful for Quote # {n} * not marked * "},
     .check = [](TransmitCaseTest &t) {
         EXPECT_TRUE(dbtest::FaultVfs::fired());
         EXPECT_THAT(t.memo(), Not(HasSubstr(kSent)));
     }},
    {.name = "OlderVersionWhoseCatalogIsMissing",
     .settings = "DownloadHost=\n",
     .before =
         [](TransmitCaseTest &t) {
             Quote->Headers.edit();
             Quote->Headers.field("PriceVers").set("AA");
             Quote->Headers.post();
             t.m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
                 .expectMessage(kError, "AA")
                 .expectDialog("dlgDownloadVerFiles",
                               [](QDialog &d) {
                                   QTest::mouseClick(d.findChild<QAbstractButton *>("btnDownload"),
                                                     Qt::LeftButton);
                                   return d.result();
                               })
                 .expectMessage(kPlain, "Unable to Connect to FTP Server: ")
                 .expectMessage(kPlain, "Download Failed");
         },
     .reviewed = false,
     .prompts = {{kPlain, "Purchase Order was NOT transmitted!\rThis quote is priced on price "
                          "version AA, whose catalog is not installed: download that version or "
                          "update the quote to current prices."}},
     .notLogged = {"X-mit"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.partRows(), t.m_partsBefore);
         EXPECT_EQ(t.events(0, "CONNECT"), 0u);
     }},
};

// What reached the intake, whether the list was stored, the quote's stored sent flag, the log
// lines and the messages. In no case does the list arrive twice or before the whole set, or
// the quote count as sent without it.
TEST_P(TransmitCaseTest, NoCaseDuplicatesAnOrderOrMarksAnIncompleteOne)
{
    const SendCase &c = GetParam();
    dbtest::FaultVfs::install();
    prepare({{"127.0.0.1", "dealer1", c.everyLoginRefused ? "x1" : kPassword1, c.faults},
             {"127.0.0.2", "dealer2", "x2"},
             {"127.0.0.3", "dealer3", "x3"}},
            "passive", c.settings);
    useRealPass();
    m_partsBefore = partRows();
    if (c.before)
        c.before(*this);
    if (c.reviewed)
        expectReviewAndDisclaimer();
    for (const Prompt &prompt : c.prompts)
        m_prompts.expectMessage(prompt.kind, fill(prompt.text));
    clickMenuItem(MainForm->mnSendCurrent);
    m_prompts.verify();

    const std::string received = letters(stors(0));
    EXPECT_EQ(received, c.received);
    const bool listStored = received.find('L') != std::string::npos;
    EXPECT_LE(std::count(received.begin(), received.end(), 'L'), 1);
    EXPECT_EQ(m_roots[0]->exists(expectedSet().back()), listStored);
    if (listStored) {
        EXPECT_EQ(received.substr(received.size() - 4), "HRPL");
        for (const std::string &name : expectedSet()) {
            std::stringstream bytes;
            bytes << std::ifstream(m_install.layout().email() / name, std::ios::binary).rdbuf();
            EXPECT_EQ(m_roots[0]->read(name), bytes.str()) << name;
        }
    }
    EXPECT_EQ(storedStatus().rfind("Successfully Transmitted ", 0) == 0, c.sent)
        << storedStatus();
    if (c.sent) {
        EXPECT_TRUE(listStored);
    }
    for (int server : {1, 2})
        EXPECT_EQ(stors(server), std::vector<std::string>{});

    const std::string log = this->log("KX73PA");
    for (const std::string &line : c.logged)
        EXPECT_THAT(log, HasSubstr(fill(line)));
    for (const std::string &line : c.notLogged)
        EXPECT_THAT(log, Not(HasSubstr(fill(line))));
    // The send's messages and its memo are in plain words: neither the table layer's nor the
    // transfer library's text.
    const auto &shown = m_prompts.shown();
    for (const char *raw : {"no such table", "not a host name", "FTP put", "curl",
                            "FTP login as"}) {
        for (std::size_t i = shown.size() - std::min(shown.size(), c.prompts.size());
             i < shown.size(); ++i)
            EXPECT_THAT(shown[i].text, Not(HasSubstr(raw)));
        EXPECT_THAT(memo(), Not(HasSubstr(raw)));
    }
    if (c.check)
        c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransmitCaseTest, ::testing::ValuesIn(kSendCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A kill in the confirm pause leaves a complete order at the intake and a quote marked before
// the pause, which no second send can follow. The send runs in a second copy of this program,
// which kills itself (SIGKILL) in the pause; this copy then reads what it left.
} // namespace
