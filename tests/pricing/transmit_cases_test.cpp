// The cases a purchase-order send meets, through the real menu item, the real review and the
// real purchase-order pass, against loopback intakes with faults: for each, what reached each
// intake, how many orders they hold, the quote's stored sent flag, the log, the messages and
// how long the send held the dealer.

#include "transmit_fixture.h"

#include "platform/os/env.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_faults.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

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
    std::function<void(TransmitCaseTest &)> whileShown = {};
};

// What an intake saw: its connections, refused logins, logins, then the files it was sent,
// in order, as the letters of the set (see letters()).
const char *const kNothing = "0 connect, 0 refused, 0 login: ";

struct SendCase
{
    const char *name;
    QStringList faults = {};   // of the intake `faulty`
    int faulty = 0;            // 0, 1 or 2: 127.0.0.1, .2 or .3
    int accepting = 0;         // the intake that takes the first password; -1: none
    std::string settings = ""; // more lines of Pricing.settings.ini
    // Set up just before the click (a fault, a timer, the prompts before the review).
    std::function<void(TransmitCaseTest &)> before = {};
    bool reviewed = true; // the review and the disclaimer come, answered OK and Yes
    std::array<std::string, 3> seen = {kNothing, kNothing, kNothing}; // by each intake
    int orders = 0;    // complete orders the intakes hold together
    bool sent = false; // the quote's stored sent flag
    // Seconds the send may take, from the click: generous, yet short of the waits a send that
    // tried a silent host once per password, or a silent intake once per pass, would sit out.
    int within = 20;
    std::vector<Prompt> prompts = {}; // after the disclaimer, in order
    std::vector<std::string> logged = {};
    std::vector<std::string> notLogged = {};
    std::function<void(TransmitCaseTest &)> check = {};
};

// Log writes fail from the "X-mit Successful" line on, as on a disk that just filled up.
class LogFailsAfterConfirmation : public os::Env
{
public:
    std::unique_ptr<os::FileWriter> createStagedFile(const fs::path &target) override
    {
        std::unique_ptr<os::FileWriter> file = os::Env::createStagedFile(target);
        if (target.filename().string().find("_Temp_Log") == std::string::npos)
            return file;
        return std::make_unique<Writer>(*this, std::move(file));
    }
    bool failing = false;

private:
    // The log's new file: its first chunk is the entry.
    class Writer : public os::FileWriter
    {
    public:
        Writer(LogFailsAfterConfirmation &env, std::unique_ptr<os::FileWriter> file)
            : m_env(env), m_file(std::move(file))
        {
        }
        const fs::path &path() const override { return m_file->path(); }
        void write(std::string_view chunk) override
        {
            m_env.failing =
                m_env.failing || chunk.find("X-mit Successful") != std::string_view::npos;
            if (m_env.failing)
                throw os::OsError("No space left on the device", m_file->path());
            m_file->write(chunk);
        }
        bool append(const fs::path &from) override { return m_file->append(from); }
        void close() override { m_file->close(); }

    private:
        LogFailsAfterConfirmation &m_env;
        std::unique_ptr<os::FileWriter> m_file;
    };
};

// The quote store's next write fails from the moment the set is confirmed: the mark.
class StoreFailsAtTheMark : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override
    {
        if (!armed && dlgEmailStatus &&
            dlgEmailStatus->text().find("100% of Files Sent") != std::string::npos) {
            armed = true;
            dbtest::FaultVfs::arm(1);
        }
        return os::Env::now();
    }
    bool armed = false;
};

// The store refuses the next write from the moment the status window shows the list going
// (the record of the attempt is written just before the list's first byte).
class StoreFailsAtTheAttempt : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override
    {
        if (!armed && dlgEmailStatus &&
            dlgEmailStatus->text().find("Sending Order!") != std::string::npos) {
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
    // (which the send keeps from the window) and then its Cancel.
    void cancelOnce(const std::string &event)
    {
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, event, timer] {
            if (m_servers[0]->events(event).empty() || !dlgEmailStatus->btnCancel->isEnabled())
                return;
            timer->stop();
            timer->deleteLater();
            m_stepAtCancel = dlgEmailStatus->lblStep->text().toStdString();
            QTest::mouseClick(dlgEmailStatus->btnClose, Qt::LeftButton);
            m_closeKeptOut = dlgEmailStatus->isVisible();
            m_cancelledAt = std::chrono::steady_clock::now();
            QTest::mouseClick(dlgEmailStatus->btnCancel, Qt::LeftButton);
        });
        timer->start();
    }

    // What intake `server` saw (see kNothing).
    std::string seen(int server)
    {
        return std::to_string(events(server, "CONNECT")) + " connect, " +
               std::to_string(events(server, "LOGINFAILED ")) + " refused, " +
               std::to_string(events(server, "LOGIN ")) + " login: " + letters(stors(server));
    }

    // The quote list's cell of the sent quote in the column titled `title`.
    std::string listCell(const char *title) const
    {
        const QAbstractItemModel *model =
            fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->model();
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                column = c;
        for (int row = 0; row < model->rowCount() && column >= 0; ++row)
            if (model->index(row, 0).data().toString() == QString::number(m_quoteNo))
                return model->index(row, column).data().toString().toStdString();
        return "<no cell>";
    }

    // Every column of the quote's parts, among them the amounts the purchase-order pass stores.
    std::string partRows() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT * FROM QuoteParts WHERE QuoteNo = " +
                                       std::to_string(m_quoteNo) + " ORDER BY rowid");
    }
    std::string storedPriceVersion() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT PriceVers FROM QuoteHeaders WHERE QuoteNo = " +
                                       std::to_string(m_quoteNo));
    }
    std::string storedStatus() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT EmailStatus FROM QuoteHeaders WHERE QuoteNo = " +
                                       std::to_string(m_quoteNo));
    }

    fs::path transmitted(const std::string &name) const
    {
        return m_install.layout().email() / name;
    }

    using TransmitTest::clickMenuItem;
    using TransmitTest::count;
    using TransmitTest::events;
    using TransmitTest::logCount;
    using TransmitTest::m_prompts;
    using TransmitTest::m_quoteNo;
    using TransmitTest::m_servers;
    using TransmitTest::memo;
    bool m_closeKeptOut = false;
    std::string m_stepAtCancel;
    std::chrono::steady_clock::time_point m_cancelledAt{};
    std::string m_partsBefore;

private:
    std::unique_ptr<os::Env> m_env;
    std::unique_ptr<os::ScopedEnv> m_scopedEnv;
};

// The clock stands at 11:05 PM, local time, on December 17, 2026.
class ClockAtNight : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override
    {
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 17;
        local.tm_hour = 23;
        local.tm_min = 5;
        local.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&local));
    }
};

const char *const kAdvice = "Check the FTP host settings on the Email page of Options/Setup, try "
                            "again later, or call 1-800-555-0142.";
const char *const kSent = "Purchase Order successfully Sent!!!";
const char *const kWhole = "1 connect, 0 refused, 1 login: HRPL";
const char *const kRefusedFour = "4 connect, 4 refused, 0 login: ";
const char *const kNoLogin = "1 connect, 0 refused, 0 login: ";
const char *const kMayHaveIt = "The Purchase Order may have reached Quendar Cabinets, Inc.: every "
                               "file of it was sent, but ";
const char *const kCancelledBeforeSending = "Purchase Order was NOT transmitted!\r\rYou cancelled "
                                            "the send before anything of the order was sent.";
const std::string kTwoRefusedHosts = "Unable to connect to a FTP Server\r\r"
                                     "No order-intake server accepted the login:\r"
                                     "First host: the server 127.0.0.1 refused the user id and "
                                     "password\r"
                                     "Second host: the server 127.0.0.2 refused the user id and "
                                     "password\r";
constexpr auto kError = ui::MessageKind::Error;

// How long after the click on Cancel the send ended, in seconds.
double secondsAfterCancel(const TransmitCaseTest &t, std::chrono::steady_clock::time_point end)
{
    return std::chrono::duration<double>(end - t.m_cancelledAt).count();
}

const SendCase kSendCases[] = {
    {.name = "LoginRefusedOnEveryHost",
     .accepting = -1,
     .seen = {kRefusedFour, kRefusedFour, kRefusedFour},
     .prompts = {{kPlain, kTwoRefusedHosts +
                              "Third host: the server 127.0.0.3 refused the user id and "
                              "password\r\r" +
                              kAdvice}},
     .logged = {"TRANSMIT\tX-mit login failed for Quote # {n} * 127.0.0.1 as dealer1 * ",
                "TRANSMIT\tX-mit login failed for Quote # {n} * 127.0.0.3 as dealer3 * "},
     .notLogged = {"X-mit Started"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.logCount("KX73PA", "X-mit login failed for Quote # "), 12);
     }},
    {.name = "OneFileStoredShortOnce",
     .faults = {"--short-by", "10", "--fault-file", "QuoteRooms.ADT", "--fault-times", "1"},
     .seen = {"1 connect, 0 refused, 1 login: HRHRPL", kNothing, kNothing},
     .orders = 1,
     .sent = true,
     .prompts = {{kPlain, kSent}},
     .logged = {"X-mit failed for Quote # {n} * the server 127.0.0.1 holds ",
                " bytes of {set}QuoteRooms.ADT, which has ",
                "X-mit Successful for Quote # {n}", "Xmit - Sending Quote {n}"}},
    {.name = "OneFileAlwaysShort",
     .faults = {"--short-by", "10", "--fault-file", "QuoteRooms.ADT"},
     .seen = {"1 connect, 0 refused, 1 login: HRHRHRHRHRHRHRHRHRHR", kNothing, kNothing},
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
     .seen = {"2 connect, 0 refused, 2 login: HRPHRPL", kNothing, kNothing},
     .orders = 1,
     .sent = true,
     .prompts = {{kPlain, kSent}},
     .logged = {"X-mit failed for Quote # {n} * ", "X-mit Successful for Quote # {n}"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_THAT(t.memo(), HasSubstr("Error: the connection to the server 127.0.0.1 broke "
                                         "during the transfer\n"));
     }},
    {.name = "LyingSizeOnOneFile",
     .faults = {"--size-delta", "1", "--fault-file", "QuoteParts.ADT"},
     .seen = {"1 connect, 0 refused, 1 login: HRPHRPHRPHRPHRPHRPHRPHRPHRPHRP", kNothing, kNothing},
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rThe order did not reach "
                          "Quendar Cabinets, Inc. complete: the server 127.0.0.1 holds "}},
     .notLogged = {"X-mit Successful"}},
    // The list is stored whole, but the intake's SIZE is a byte short: it may hold the order,
    // so nothing is sent again, and the next send of the quote asks first.
    {.name = "ListShortInSize",
     .faults = {"--size-delta", "-1", "--fault-file", "FTPList.ADT"},
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<ClockAtNight>()); },
     .seen = {kWhole, kNothing, kNothing},
     .orders = 1,
     .prompts = {{kPlain, std::string(kMayHaveIt) + "the server 127.0.0.1 holds "}},
     .logged = {"X-mit unconfirmed for Quote # {n} * the server 127.0.0.1 holds ",
                " * the maker may have the order; it was not sent again"},
     .notLogged = {"X-mit Successful", "X-mit failed"},
     .check = [](TransmitCaseTest &t) {
         const std::string list = t.fill("{set}FTPList.ADT");
         const auto size = fs::file_size(t.transmitted(list));
         EXPECT_EQ(t.m_prompts.shown().back().text,
                   std::string(kMayHaveIt) + "the server 127.0.0.1 holds " +
                       std::to_string(size - 1) + " bytes of " + list + ", which has " +
                       std::to_string(size) +
                       ", so its arrival is not confirmed.\r\rThe quote is not marked as "
                       "transmitted. Call 1-800-555-0142 before you send it again.");
         EXPECT_THAT(t.memo(), Not(HasSubstr("Pass 2 of 10")));
         // The next send names the attempt and, answered No, sends nothing.
         t.m_prompts
             .expectConfirm(t.fill("Quote # {n} was sent on 12/17/2026 at 11:05 PM, but the "
                                   "arrival of its last file was not confirmed: Quendar "
                                   "Cabinets, Inc. may have the order already.\r\rCall "
                                   "1-800-555-0142 before you send it again.\r\rSend it again "
                                   "now?"),
                            ui::Answer::No)
             .expectMessage(kPlain, "Purchase Order was NOT transmitted!");
         t.clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
         t.m_prompts.verify();
         EXPECT_EQ(t.seen(0), kWhole);
     }},
    // The intake takes the set away as its list arrives, so SIZE finds no list (550).
    {.name = "ListTakenAwayAsItArrives",
     .faults = {"--take-set-on", "FTPList.ADT"},
     .seen = {kWhole, kNothing, kNothing},
     .orders = 1,
     .prompts = {{kPlain, std::string(kMayHaveIt) +
                              "the server 127.0.0.1 gave no size for {set}FTPList.ADT (reply "
                              "550), so its arrival is not confirmed.\r\rThe quote is not marked "
                              "as transmitted. Call 1-800-555-0142 before you send it again."}},
     .logged = {"X-mit unconfirmed for Quote # {n} * the server 127.0.0.1 gave no size for "
                "{set}FTPList.ADT (reply 550) * the maker may have the order"},
     .notLogged = {"X-mit Successful", "X-mit failed"}},
    // A host that accepts and never greets, or greets and never answers USER, is waited for
    // once, not once per password; the send goes on to the next host.
    {.name = "NoGreetingOnTheFirstHost",
     .faults = {"--no-greeting"},
     .accepting = 1,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kNoLogin, kWhole, kNothing},
     .orders = 1,
     .sent = true,
     .within = 12,
     .prompts = {{kPlain, kSent}},
     .logged = {"X-mit login failed for Quote # {n} * 127.0.0.1 as dealer1 * "}},
    {.name = "NoGreetingOnTheSecondHost",
     .faults = {"--no-greeting"},
     .faulty = 1,
     .accepting = 2,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kRefusedFour, kNoLogin, kWhole},
     .orders = 1,
     .sent = true,
     .within = 12,
     .prompts = {{kPlain, kSent}}},
    {.name = "NoGreetingOnTheThirdHost",
     .faults = {"--no-greeting"},
     .faulty = 2,
     .accepting = -1,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kRefusedFour, kRefusedFour, kNoLogin},
     .within = 12,
     .prompts = {{kPlain, kTwoRefusedHosts +
                              "Third host: the server 127.0.0.3 did not answer in time\r\r" +
                              kAdvice}},
     .notLogged = {"X-mit Started"}},
    {.name = "NoAnswerToUserOnTheFirstHost",
     .faults = {"--no-reply-to", "USER"},
     .accepting = 1,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kNoLogin, kWhole, kNothing},
     .orders = 1,
     .sent = true,
     .within = 12,
     .prompts = {{kPlain, kSent}},
     .check = [](TransmitCaseTest &t) { EXPECT_EQ(t.events(0, "CMD USER"), 1u); }},
    {.name = "NoAnswerToUserOnTheSecondHost",
     .faults = {"--no-reply-to", "USER"},
     .faulty = 1,
     .accepting = 2,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kRefusedFour, kNoLogin, kWhole},
     .orders = 1,
     .sent = true,
     .within = 12,
     .prompts = {{kPlain, kSent}}},
    {.name = "NoAnswerToUserOnTheThirdHost",
     .faults = {"--no-reply-to", "USER"},
     .faulty = 2,
     .accepting = -1,
     .settings = "UploadConnectTimeout=1\n",
     .seen = {kRefusedFour, kRefusedFour, kNoLogin},
     .within = 12,
     .prompts = {{kPlain, kTwoRefusedHosts +
                              "Third host: the server 127.0.0.3 did not answer in time\r\r" +
                              kAdvice}}},
    // An intake silent after a STOR ends the send after one reply wait.
    {.name = "SilenceAfterStor",
     .faults = {"--stor-silent", "--fault-file", "QuoteRooms.ADT"},
     .settings = "UploadReplyTimeout=3\n",
     .seen = {"1 connect, 0 refused, 1 login: HR", kNothing, kNothing},
     .within = 15,
     .prompts = {{kPlain, std::string("Unable to Transmit All Quote Files!\r\rThe order did not "
                                      "reach Quendar Cabinets, Inc. complete: the server "
                                      "127.0.0.1 did not answer in time.\r\r") +
                              kAdvice}},
     .logged = {"X-mit failed for Quote # {n} * "},
     .notLogged = {"X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_THAT(t.memo(), Not(HasSubstr("Pass 2 of 10")));
     }},
    // Cancel, clicked while the status window names the step, ends the wait under way at once.
    {.name = "CancelWhileConnecting",
     .faults = {"--no-greeting"},
     .accepting = 1,
     .before = [](TransmitCaseTest &t) { t.cancelOnce("CONNECT"); },
     .seen = {kNoLogin, kNothing, kNothing},
     .within = 8,
     .prompts = {{kPlain, kCancelledBeforeSending}},
     .logged = {"TRANSMIT\tX-mit cancelled for Quote # {n}"},
     .notLogged = {"X-mit Started", "X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.m_stepAtCancel, "Connecting to 127.0.0.1 . . .");
         EXPECT_TRUE(t.m_closeKeptOut);
     }},
    {.name = "CancelWhileLoggingIn",
     .faults = {"--no-reply-to", "USER"},
     .accepting = 1,
     .before = [](TransmitCaseTest &t) { t.cancelOnce("CMD USER"); },
     .seen = {kNoLogin, kNothing, kNothing},
     .within = 8,
     .prompts = {{kPlain, kCancelledBeforeSending}},
     .logged = {"TRANSMIT\tX-mit cancelled for Quote # {n}"},
     .notLogged = {"X-mit Started", "X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.m_stepAtCancel, "Logging in to 127.0.0.1 as dealer1 . . .");
     }},
    {.name = "NoReplyToStorCancelled",
     .faults = {"--stor-silent", "--fault-file", "QuoteRooms.ADT"},
     .before = [](TransmitCaseTest &t) { t.cancelOnce("RECEIVED " + t.fill("{set}QuoteRooms.ADT")); },
     .seen = {"1 connect, 0 refused, 1 login: HR", kNothing, kNothing},
     .within = 8,
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rYou cancelled the send: the order "
                          "did not reach Quendar Cabinets, Inc. complete, and the quote is not "
                          "sent."}},
     .logged = {"TRANSMIT\tX-mit cancelled for Quote # {n}"},
     .notLogged = {"X-mit Successful"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_TRUE(t.m_closeKeptOut);
         EXPECT_EQ(t.m_stepAtCancel, "Sending to 127.0.0.1: pass 1 of 10 . . .");
         EXPECT_THAT(t.memo(), HasSubstr("Pass 1 of 10\n"));
         EXPECT_THAT(t.memo(), Not(HasSubstr("Pass 2 of 10")));
         EXPECT_THAT(t.memo(), HasSubstr("Error: the send was cancelled\n"));
     }},
    {.name = "FailureAfterConfirmation",
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<LogFailsAfterConfirmation>()); },
     .seen = {kWhole, kNothing, kNothing},
     .orders = 1,
     .sent = true,
     .prompts = {{kError, "The Purchase Order was sent, but writing the activity log failed"},
                 {kPlain, kSent},
                 {kError, "The Purchase Order was sent, but the update check failed"},
                 {kError, "The Purchase Order was sent, but writing the activity log failed"}},
     .logged = {"X-mit Started Quote # {n}"},
     .notLogged = {"X-mit Successful", "Xmit - Sending Quote"}},
    {.name = "MarkingFails",
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<StoreFailsAtTheMark>()); },
     .seen = {kWhole, kNothing, kNothing},
     .orders = 1,
     .prompts = {{kError, "The Purchase Order reached Quendar Cabinets, Inc., but the quote could "
                          "not be marked as transmitted"}},
     .logged = {"X-mit Successful for Quote # {n} * not marked * "},
     .check = [](TransmitCaseTest &t) {
         EXPECT_TRUE(dbtest::FaultVfs::fired());
         EXPECT_THAT(t.memo(), Not(HasSubstr(kSent)));
     }},
    // Without the record of the attempt the list does not go: a send cut off after it could
    // otherwise be repeated without the question.
    {.name = "AttemptCannotBeRecorded",
     .before = [](TransmitCaseTest &t) { t.useEnv(std::make_unique<StoreFailsAtTheAttempt>()); },
     .seen = {"1 connect, 0 refused, 1 login: HRP", kNothing, kNothing},
     .prompts = {{kPlain, "Unable to Transmit All Quote Files!\r\rThe order did not reach "
                          "Quendar Cabinets, Inc. complete: "}},
     .logged = {"X-mit attempt of Quote # {n} not recorded * "},
     .notLogged = {"X-mit Successful", "X-mit unconfirmed"},
     .check = [](TransmitCaseTest &) { EXPECT_TRUE(dbtest::FaultVfs::fired()); }},
    // The list shows the PO number typed in the review and the sent status as soon as they
    // are stored, while the dealer reads that the order was sent.
    {.name = "TheListShowsTheSendAtOnce",
     .seen = {kWhole, kNothing, kNothing},
     .orders = 1,
     .sent = true,
     .prompts = {{kPlain, kSent,
                  [](TransmitCaseTest &t) {
                      EXPECT_EQ(t.listCell("PONo"), "PO-4471");
                      EXPECT_THAT(t.listCell("EmailStatus"), StartsWith("Successfully Transmitted "));
                      EXPECT_TRUE(fixtures::child<QLabel>(*MainForm->quotes(), "lblXMit")->isVisible());
                  }}},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.listCell("PONo"), "PO-4471");
         EXPECT_EQ(t.listCell("EmailStatus"), Quote->fGetEMailStatus());
     }},
    {.name = "OlderVersionWhoseCatalogIsMissing",
     .settings = "DownloadHost=\n",
     .before =
         [](TransmitCaseTest &t) {
             Quote->Headers.edit();
             Quote->Headers.field("PriceVers").set("AA");
             Quote->Headers.post();
             t.m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
                 .expectMessage(ui::MessageKind::Plain, "The price version AA of this quote is not installed")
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
    // Closing "Download Version Files" without a choice is No: no download, no conversion.
    {.name = "OlderVersionDownloadDialogClosed",
     .before =
         [](TransmitCaseTest &t) {
             Quote->Headers.edit();
             Quote->Headers.field("PriceVers").set("AA");
             Quote->Headers.post();
             t.m_prompts.expectConfirm("Would you like to Update", ui::Answer::No)
                 .expectMessage(kPlain, "The price version AA of this quote is not installed")
                 .expectDialog("dlgDownloadVerFiles", [](QDialog &d) {
                     d.show();
                     QTest::keyClick(&d, Qt::Key_Escape);
                     return d.result();
                 });
         },
     .reviewed = false,
     .prompts = {{kPlain, "Purchase Order was NOT transmitted!\rThis quote is priced on price "
                          "version AA, whose catalog is not installed: download that version or "
                          "update the quote to current prices."}},
     .notLogged = {"X-mit", "updated to version"},
     .check = [](TransmitCaseTest &t) {
         EXPECT_EQ(t.partRows(), t.m_partsBefore);
         EXPECT_EQ(t.storedPriceVersion(), "AA|\n");
     }},
};

// What reached each intake, how many orders they hold, the quote's stored sent flag, the log
// lines, the messages and the send's time. In no case does an intake hold two orders, or a
// list before the whole set, or the quote count as sent without an order.
TEST_P(TransmitCaseTest, NoCaseDuplicatesAnOrderOrMarksAnIncompleteOne)
{
    const SendCase &c = GetParam();
    dbtest::FaultVfs::install();
    std::vector<Intake> intakes;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        intakes.push_back({"127.0.0." + n, "dealer" + n, i == c.accepting ? kPassword1 : "x" + n,
                           i == c.faulty ? c.faults : QStringList()});
    }
    prepare(intakes, "passive", c.settings);
    useRealPass();
    m_partsBefore = partRows();
    if (c.before)
        c.before(*this);
    if (c.reviewed)
        expectReviewAndDisclaimer();
    for (const Prompt &prompt : c.prompts) {
        if (prompt.whileShown)
            m_prompts.expectMessage(prompt.kind, fill(prompt.text),
                                    [this, &prompt] { prompt.whileShown(*this); });
        else
            m_prompts.expectMessage(prompt.kind, fill(prompt.text));
    }
    const auto start = std::chrono::steady_clock::now();
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    const auto end = std::chrono::steady_clock::now();
    m_prompts.verify();
    EXPECT_LT(std::chrono::duration<double>(end - start).count(), c.within);
    if (m_cancelledAt != std::chrono::steady_clock::time_point{}) {
        EXPECT_LT(secondsAfterCancel(*this, end), 3.0);
    }

    int orders = 0;
    const std::string list = expectedSet().back();
    for (int server = 0; server < 3; ++server) {
        SCOPED_TRACE("intake " + std::to_string(server + 1));
        EXPECT_EQ(seen(server), c.seen[server]);
        orders += int(events(server, "RECEIVED " + list));
        // What an intake holds is what was written, the list only after the whole set.
        if (m_roots[server]->exists(list)) {
            const std::string received = letters(stors(server));
            EXPECT_EQ(received.substr(received.size() - 4), "HRPL");
            for (const std::string &name : expectedSet()) {
                std::stringstream bytes;
                bytes << std::ifstream(m_install.layout().email() / name, std::ios::binary).rdbuf();
                EXPECT_EQ(m_roots[server]->read(name), bytes.str()) << name;
            }
        }
    }
    EXPECT_EQ(orders, c.orders);
    EXPECT_LE(orders, 1);
    EXPECT_EQ(storedStatus().rfind("Successfully Transmitted ", 0) == 0, c.sent) << storedStatus();
    if (c.sent) {
        EXPECT_EQ(orders, 1);
    }

    const std::string log = this->log("KX73PA");
    for (const std::string &line : c.logged)
        EXPECT_THAT(log, HasSubstr(fill(line)));
    for (const std::string &line : c.notLogged)
        EXPECT_THAT(log, Not(HasSubstr(fill(line))));
    // The send's messages and its memo are in plain words: neither the table layer's nor the
    // transfer library's text.
    const auto &shown = m_prompts.shown();
    for (const char *raw :
         {"no such table", "not a host name", "FTP put", "FTP size", "curl", "FTP login as"}) {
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

} // namespace
