/*
 * Tests of the main window's start, disclaimer, logon and exit, each run through the MainFormTest
 * fixture. A test builds an installation with m_install.build(), may adjust it first, then calls
 * start(). Before the step that shows them, it queues the dialogs, messages and inputs it expects
 * in m_prompts, and it checks state(), the Quote and Catalog stores, the per-user log and the
 * window's widgets afterwards. A test that starts more than once calls pricing::destroyModules()
 * between starts, and some also reset state and remove the installation root so the next build
 * begins empty. LogonTest starts with a logon required and a salesman SALES1 already stored.
 */
#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/keystore.h"
#include "platform/os/settings.h"
#include "platform/ui/scripted_prompts.h"
#include "pricing/app.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/window/main_form.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "quotes/userid.h"
#include "tests/fixtures/main_form_fixture.h"
#include "tests/fixtures/page_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using fixtures::MainFormTest;

TEST_F(MainFormTest, ShowsTheDisclaimerWithEverythingElseDisabledUntilDoubleClicked)
{
    // With no adjustment to the installation, the price version comes out as "AC" (checked below),
    // and the version caption joins "1.0" and that version with a colon.
    m_install.build();
    start();
    EXPECT_FALSE(state().StartUpFailed);
    EXPECT_EQ(currentPage(), "Forms");
    ASSERT_TRUE(MainForm->forms()->disclaimerShown());
    // Index 15 of the disclaimer list holds the get-started line; after acceptance the same list
    // holds 4 items.
    EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->item(15)->text(),
              "  Double click here with your mouse to Get Started...");
    EXPECT_EQ(MainForm->windowTitle(), "Quendar Cabinets, Inc.  -  Velto Pricing Program");
    // Before the double-click the menus and the four working pages stay disabled, so the Forms
    // page is the only one usable.
    EXPECT_FALSE(menusEnabled());
    for (const char *page : {"Quotes", "Customer", "Rooms", "Cabinets"})
        EXPECT_FALSE(pageEnabled(page)) << page;
    EXPECT_EQ(state().CurrentPriceVersion, "AC");
    EXPECT_EQ(Catalog->priceVersion(), "AC");
    EXPECT_EQ(state().VersionCaption, "1.0:AC");

    doubleClickDisclaimer();
    expectOpenForWork();
    EXPECT_FALSE(MainForm->forms()->disclaimerShown());
    // The "program started" line is written only when the disclaimer is accepted, not by start()
    // alone.
    EXPECT_NE(log(state().CurrentUserId).find("program started"), std::string::npos);

    // A second double-click on the note does nothing.
    doubleClickDisclaimer();
    EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->count(), 4);

    MainForm->close();
    EXPECT_NE(log(state().CurrentUserId).find("program closed"), std::string::npos);
}

TEST_F(MainFormTest, PageKeysBeforeTheDisclaimerAreRefusedAndTheDoubleClickStillStarts)
{
    // A fresh installation: no quote in the store.
    struct Way
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Each shortcut that would change pages is tried once, on its own fresh installation.
    const Way ways[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier}};
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        m_install.build();
        start();
        // A zero header count confirms the store is empty, so the keys are refused on a store with
        // no quote to show.
        ASSERT_EQ(Quote->NoHeaders(), 0);
        // The key is sent to the disclaimer list after it takes focus, where a user's key press
        // would land.
        fixtures::child<QListWidget>(*MainForm, "QotForm")->setFocus();
        QTest::keyClick(fixtures::child<QListWidget>(*MainForm, "QotForm"), Qt::Key(way.key),
                        way.modifiers);
        EXPECT_EQ(currentPage(), "Forms");
        ASSERT_TRUE(MainForm->forms()->disclaimerShown());

        doubleClickDisclaimer();
        expectOpenForWork();
        EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "QotForm")->count(), 4);
        EXPECT_NE(log(state().CurrentUserId).find("program started"), std::string::npos);
        // Modules are torn down and the whole installation removed so the next iteration's build()
        // and start() begin as a first run.
        pricing::destroyModules();
        std::filesystem::remove_all(m_install.layout().root);
    }
}

TEST_F(MainFormTest, FirstStartMakesAndStoresADealerIdWithItsUserRow)
{
    m_install.build();
    // The id must be absent before start(), so the one read afterwards can only have been made and
    // stored by the start.
    ASSERT_FALSE(os::UserKeyStore().readString("DealerID"));
    start();
    const auto stored = os::UserKeyStore().readString("DealerID");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, state().CurrentUserId);
    // The made id is six characters long and has a users row of its own.
    EXPECT_EQ(stored->size(), 6u);
    EXPECT_TRUE(Quote->fUserExists(*stored));
    // The dealer's own user may transmit and print.
    EXPECT_TRUE(Quote->fGetUserInfoBoolean(*stored, "AllowTransmit"));
    EXPECT_TRUE(Quote->fGetUserInfoBoolean(*stored, "ShowReports"));

    // The next start reads it back.
    pricing::destroyModules();
    start();
    EXPECT_EQ(state().CurrentUserId, *stored);
}

TEST_F(MainFormTest, AStoredDealerIdWithoutAUserRowGetsTheDealersOwnUser)
{
    m_install.build();
    os::UserKeyStore().writeString("DealerID", "Q7W3E5");
    start();
    EXPECT_EQ(state().CurrentUserId, "Q7W3E5");
    ASSERT_TRUE(Quote->fUserExists("Q7W3E5"));
    EXPECT_TRUE(Quote->fGetUserInfoBoolean("Q7W3E5", "AllowTransmit"));
    EXPECT_TRUE(Quote->fGetUserInfoBoolean("Q7W3E5", "ShowReports"));
}

TEST_F(MainFormTest, AStoredDealerIdThatIsNoUserIdIsReplaced)
{
    m_install.build();
    // This value fails quotes::isUserId, so the start makes a new id and writes it back over the
    // stored one.
    os::UserKeyStore().writeString("DealerID", "../x'");
    start();
    EXPECT_TRUE(quotes::isUserId(state().CurrentUserId));
    EXPECT_EQ(os::UserKeyStore().readString("DealerID"), state().CurrentUserId);
}

TEST_F(MainFormTest, ClosingBeforeTheDisclaimerLogsBothLines)
{
    m_install.build();
    start();
    MainForm->close();
    const std::string text = log(state().CurrentUserId);
    // Closing before acceptance writes both the open line and the close line, each marked "no
    // double click".
    EXPECT_NE(text.find("program opened, no double click"), std::string::npos);
    EXPECT_NE(text.find("program closed, no double click"), std::string::npos);
}

namespace {

// The log's lines without their date and time: heading, tab, message (empty lines kept).
std::vector<std::string> headedLines(const std::string &text)
{
    // Empty lines are kept, so the blank line that follows an unaccepted open stays in the result.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto time = line.find('\t');
        // The second search runs only when a first tab exists; otherwise time + 1 would wrap past
        // npos to 0 and search from the start of the line. Example: "d\tt\tclosed\tmsg" keeps
        // "closed\tmsg", while a line with one tab or none is kept whole.
        const auto heading = time == std::string::npos ? time : line.find('\t', time + 1);
        lines.push_back(heading == std::string::npos ? line : line.substr(heading + 1));
    }
    return lines;
}

// The newest entries come first: the close line, the open line, then the empty line logged with
// the open.
const std::vector<std::string> kClosedUnaccepted = {
    "closed             \tprogram closed, no double click",
    "open               \tprogram opened, no double click",
    "",
};

} // namespace

// The exit lines carry their codes: 14 ("closed") after the disclaimer was accepted; before
// it, 13 ("open", then an empty line) and 14, the newest on top.
TEST_F(MainFormTest, TheExitLinesCarryTheirCodes)
{
    m_install.build();
    start();
    MainForm->close();
    std::vector<std::string> lines = headedLines(log(state().CurrentUserId));
    // Only the three newest lines are compared; a shorter log stays short and fails the comparison
    // rather than being read past its end.
    lines.resize(std::min<std::size_t>(lines.size(), 3));
    EXPECT_EQ(lines, kClosedUnaccepted);

    pricing::destroyModules();
    start();
    doubleClickDisclaimer();
    MainForm->close();
    lines = headedLines(log(state().CurrentUserId));
    ASSERT_FALSE(lines.empty());
    // After acceptance the newest line is the plain close line, and a "program started" line lies
    // somewhere below it.
    EXPECT_EQ(lines[0], "closed             \tprogram closed");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "open               \tprogram started"),
              lines.end());
}

TEST_F(MainFormTest, CommandLineVersionReplacesThePriceVersion)
{
    m_install.build();
    // The command line "AB" takes the place of "AC", the version the start picks without one.
    m_commandLine = "AB";
    // AB's catalog choices have no client column: the new user's client settings restrict
    // nothing there, and the start says nothing of it.
    start();
    EXPECT_FALSE(state().StartUpFailed);
    EXPECT_EQ(state().CurrentPriceVersion, "AB");
    EXPECT_EQ(Catalog->priceVersion(), "AB");
    // With the client settings restricting nothing for AB, the catalog's enabled type is still
    // "Client", and no CY argument is recorded.
    EXPECT_EQ(Catalog->GlobalEnabledType, "Client");
    EXPECT_EQ(state().CYArgument, "");
}

TEST_F(MainFormTest, MissingAdsIniEndsTheStartWithItsTwoMessages)
{
    // No file, or a folder of that name; the system folder there or not.
    for (const bool folderOfThatName : {false, true})
        for (const bool systemFolder : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "folder " << folderOfThatName << ", system " << systemFolder);
            m_install.build();
            std::filesystem::remove(m_install.layout().adsIni());
            if (folderOfThatName)
                std::filesystem::create_directory(m_install.layout().adsIni());
            if (!systemFolder)
                std::filesystem::remove_all(os::env().folder(os::Folder::System));
            // Both messages are queued in order, and verify() fails if either one was not shown.
            m_prompts.expectMessage(ui::MessageKind::Plain, "Your Configuration Files are Corrupt!")
                .expectMessage(ui::MessageKind::Plain, "Reload Client Setup!");
            start();
            EXPECT_TRUE(state().StartUpFailed);
            m_prompts.verify();
            pricing::destroyModules();
            // State is cleared because StartUpFailed set by one run would otherwise still be true
            // in the next.
            m_services.state = {}; // each start from a fresh state
            std::filesystem::remove_all(m_install.layout().root);
        }
}

TEST_F(MainFormTest, LeavingReleasesOurLockAndDropsAHeaderWithoutNumber)
{
    // The version row switches the program into network mode, which gives the workstation a
    // non-empty lock identity.
    setVersionRow("NetWork", "True");
    m_install.build();
    start();
    ASSERT_TRUE(state().NetworkMode);
    ASSERT_FALSE(state().LockIdentity.empty());
    doubleClickDisclaimer();

    // A numbered quote this workstation holds, and a header never given a number.
    Quote->Headers.append();
    // fAppendNewQuote numbers the appended header and marks it Editing.
    ASSERT_TRUE(Quote->fAppendNewQuote("Qd"));
    // The quote reads as unlocked for this workstation's own identity, even though it is this
    // workstation's Editing quote.
    EXPECT_FALSE(Quote->fIsRecordLocked(state().LockIdentity));
    EXPECT_TRUE(Quote->Headers.field("Editing").asBool());
    const int held = int(Quote->Headers.field("QuoteNo").asInt());

    // Closing the window clears the Editing mark on the quote this workstation held.
    MainForm->close();
    ASSERT_TRUE(Quote->FindQuote(held));
    EXPECT_FALSE(Quote->Headers.field("Editing").asBool());

    // The header is appended and posted without fAppendNewQuote, so it never receives a quote
    // number.
    Quote->Headers.append();
    Quote->Headers.field("ShipName").set("never numbered");
    Quote->Headers.post();
    const int before = Quote->Headers.recordCount();
    // releaseWorkstation deletes that unnumbered header, bringing the count down by exactly one.
    MainForm->releaseWorkstation();
    EXPECT_EQ(Quote->Headers.recordCount(), before - 1);
}

TEST_F(MainFormTest, DrivePromptUsesTheFolderSetForADriveAndRefusesOneWithout)
{
    m_install.build();
    const auto driveA = m_install.root() / "floppyA";
    std::filesystem::create_directories(driveA);
    {
        // The settings file maps drive A to a real folder; os::Settings::reload() follows so the
        // file written after the fixture's setup is read.
        std::ofstream settings(m_install.layout().root / "Pricing.settings.ini");
        settings << "[Settings]\nDriveAFolder=" << driveA.string() << "\n";
    }
    os::Settings::reload();
    start();
    Quote->Dealer.edit();
    // With AskDisk on, accepting the disclaimer asks which drive holds the quotes.
    Quote->Dealer.field("AskDisk").set(true);
    Quote->Dealer.post();

    m_prompts.expectDialog("dlgDrivePrompt", [](QDialog &d) {
        auto &prompt = static_cast<TdlgDrivePrompt &>(d);
        // Cancel with drive B selected finds no folder for B, shows the invalid-drive message and
        // asks again; OK then takes drive A.
        clickButton(prompt, "CancelBtn"); // drive B: has no folder: asked again
        clickButton(prompt, "OKBtn");
        return prompt.result();
    });
    m_prompts.expectMessage(ui::MessageKind::Plain, "The Drive you selected is invalid.")
        .expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes);
    doubleClickDisclaimer();
    EXPECT_TRUE(state().DisclaimerAccepted);
    EXPECT_TRUE(std::filesystem::exists(driveA / "QuoteHeaders.ADT"));
    // Both paths are made canonical so that differing spellings of the same folder still compare
    // equal.
    EXPECT_EQ(std::filesystem::canonical(Quote->Headers.directory()),
              std::filesystem::canonical(driveA));
}

TEST_F(MainFormTest, AboutBoxAndHelpViewer)
{
    m_install.build();
    start();
    doubleClickDisclaimer(); // the menus work once the disclaimer is accepted
    m_prompts.expectDialog("Aboutbox", [](QDialog &d) {
        auto &box = static_cast<TAboutbox &>(d);
        EXPECT_EQ(box.Version->text(), "1.0:AC");
        EXPECT_EQ(box.ProductName->text(), "Velto Pricing for Windows");
        EXPECT_EQ(box.Developer->text(), "Developed by Quendar Cabinets, Inc.");
        return int(QDialog::Accepted);
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "About1"));

    m_prompts.expectDialog("dlgHelp", [](QDialog &d) {
        auto &help = static_cast<TdlgHelp &>(d);
        EXPECT_EQ(help.windowTitle(), "Help Topics: Velto Pricing Help");
        help.resize(600, 400);
        help.show();
        // The help text is long: more than 400 blocks once the window is shown.
        EXPECT_GT(help.Viewer->document()->blockCount(), 400);
        clickButton(help, "btnTopics");
        EXPECT_EQ(help.Viewer->textCursor().block().text(), "TOPICS");
        return int(QDialog::Accepted);
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnHowToUseVP"));
    // topicTarget maps a topic number to its target, and returns -1 for a number that has none,
    // such as 38.
    EXPECT_EQ(TdlgHelp::topicTarget(60), 306);
    EXPECT_EQ(TdlgHelp::topicTarget(74), 445);
    EXPECT_EQ(TdlgHelp::topicTarget(38), -1);
}

class LogonTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        // The version row demands a logon, so start() leaves the current user id empty until
        // someone logs on.
        setVersionRow("LogonRequired", "True");
        m_install.build();
        start();
        ASSERT_TRUE(state().LogonIsRequired);
        EXPECT_EQ(state().CurrentUserId, "");
        // SALES1 is stored with the user name "ANNA"; its password is the id itself.
        Quote->pSetDealerID("SALES1", "ANNA", "WS1"); // password: the id
    }

    void expectLogon(const char *user, const char *password)
    {
        // Capture is by value because the lambda runs only when the dialog opens, after
        // expectLogon has returned.
        m_prompts.expectDialog("dlgLogon", [=](QDialog &d) {
            auto &logon = static_cast<TdlgLogon &>(d);
            logon.show();
            type(logon.UserName, user);
            type(logon.Password, password);
            clickButton(logon, "OKBtn");
            return logon.result();
        });
    }
};

// Closed while the logon is still to come: no user id is known, and the two exit lines go to
// the empty id's log.
TEST_F(LogonTest, ClosingBeforeTheLogonLogsTheExitLinesForTheEmptyId)
{
    MainForm->close();
    // With no user known, the same two exit lines land in the log of the empty id.
    EXPECT_EQ(headedLines(log("")), kClosedUnaccepted);
}

TEST_F(LogonTest, SalesmanLogsOnInAnyLetterCaseAndKeepsHisId)
{
    // Lower-case name and password still match the upper-case stored ones, and the stored id is
    // kept in upper case.
    expectLogon("anna", "sales1");
    doubleClickDisclaimer();
    EXPECT_EQ(state().CurrentUserId, "SALES1");
    EXPECT_EQ(GlobalDealerID, "SALES1");
    EXPECT_TRUE(state().DisclaimerAccepted);
    EXPECT_EQ(currentPage(), "Quotes");
}

// Before the logon no user is known and no client settings apply; the salesman who logs on
// uses client settings (his users row says so), so the catalog switches to the client flags.
TEST_F(LogonTest, TheClientSettingsAreThoseOfTheSalesmanWhoLoggedOn)
{
    // Before the logon no client settings are on, so the catalog's enabled type is empty.
    EXPECT_FALSE(state().ClientSettingsOn);
    EXPECT_EQ(Catalog->GlobalEnabledType, "");
    expectLogon("anna", "sales1");
    doubleClickDisclaimer();
    EXPECT_TRUE(state().ClientSettingsOn);
    EXPECT_TRUE(MainForm->fGetCustomerSpecific());
    EXPECT_EQ(Catalog->GlobalEnabledType, "Client");
}

TEST_F(LogonTest, ThirdFailureEndsTheProgram)
{
    const int users = Quote->fUserInfoTableRecordCount();
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        logon.show();
        // All three failures happen inside a single showing of the dialog; each one produces its
        // own mismatch message.
        for (int i = 0; i < 3; ++i) {
            type(logon.UserName, "anna");
            type(logon.Password, "wrong");
            clickButton(logon, "OKBtn");
        }
        return logon.result();
    });
    for (int i = 0; i < 3; ++i)
        m_prompts.expectMessage(ui::MessageKind::Plain, "Password does not match User Name");
    m_prompts.expectMessage(ui::MessageKind::Plain, "The logon has failed 3 times.");
    doubleClickDisclaimer();
    EXPECT_EQ(m_terminated, 1);
    EXPECT_FALSE(state().DisclaimerAccepted);
    // Before it ends, the window records the workstation's user as a new user, without
    // making it the user working.
    EXPECT_EQ(Quote->fUserInfoTableRecordCount(), users + 1);
    EXPECT_EQ(Quote->tUserInfo.field("UserName").asString(),
              QString::fromStdString(os::env().userName()).toUpper().toStdString().substr(0, 20));
    EXPECT_FALSE(Quote->tUserInfo.field("AllowTransmit").asBool());
    EXPECT_EQ(state().CurrentUserId, "");
}

TEST_F(LogonTest, CancelClosesTheProgram)
{
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        clickButton(d, "CancelBtn");
        return d.result();
    });
    m_prompts.expectMessage(ui::MessageKind::Plain, "Program will Close");
    doubleClickDisclaimer();
    EXPECT_EQ(m_terminated, 1);
}

TEST_F(LogonTest, ASalesmanWhoMayNotSeeAllQuotesSeesHisOwnForTheWholeSession)
{
    // Quotes 1 and 3 are another salesman's, 2 is SALES1's, 4 has no salesman.
    for (const char *salesman : {"OTHER1", "SALES1", "OTHER1", ""}) {
        Quote->Headers.append();
        ASSERT_TRUE(Quote->fAppendNewQuote(""));
        Quote->Headers.edit();
        Quote->Headers.field("SalesManId").set(std::string(salesman));
        Quote->Headers.field("LastName").set(std::string(salesman) + "customer");
        Quote->Headers.post();
    }
    ASSERT_TRUE(Quote->fUserExists("SALES1"));
    Quote->tUserInfo.edit();
    // With SeeAllQuotes off, SALES1 is shown only his own quotes and the one with no salesman.
    Quote->tUserInfo.field("SeeAllQuotes").set(false);
    Quote->tUserInfo.post();

    auto listed = [] {
        QStringList numbers;
        QAbstractItemModel *model =
            fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->model();
        // Column 0 of the quote grid holds the quote number.
        for (int r = 0; r < model->rowCount(); ++r)
            numbers << model->index(r, 0).data().toString();
        return numbers;
    };
    const QStringList own{"2", "4"};
    expectTypedLogon("anna", "sales1");
    doubleClickDisclaimer();
    ASSERT_TRUE(state().DisclaimerAccepted);
    EXPECT_EQ(listed(), own);
    // The current quote is 4, the newest of the quotes SALES1 may see.
    EXPECT_EQ(Quote->fGetQuoteNo(), 4);

    // A new quote cancelled, and a search for another salesman's customer.
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(listed(), own);
    // Searching for another salesman's customer must neither widen the list nor move to quote 1 or
    // 3.
    m_prompts.expectInput("Find Quote by Customer Last Name", "OTHER1");
    fixtures::child<QAction>(*MainForm, "mnSearchByCustName")->trigger();
    EXPECT_EQ(listed(), own);
    EXPECT_NE(Quote->fGetQuoteNo(), 1);
    EXPECT_NE(Quote->fGetQuoteNo(), 3);
}

// The ways a dealer gives up the logon dialog; each ends the program.
struct GiveUp
{
    const char *name;
    std::function<void(TdlgLogon &)> act;
};

TEST_F(LogonTest, EscapeTheCloseButtonAndCancelEndTheProgramAndTheLogonIsNotOfferedAgain)
{
    const GiveUp ways[] = {
        {"Escape", [](TdlgLogon &d) { QTest::keyClick(d.UserName, Qt::Key_Escape); }},
        {"the close button",
         [](TdlgLogon &d) {
             d.show();
             d.close();
         }},
        {"Cancel",
         [](TdlgLogon &d) {
             d.show();
             QTest::mouseClick(d.findChild<QPushButton *>("CancelBtn"), Qt::LeftButton);
         }},
    };
    for (const GiveUp &way : ways) {
        SCOPED_TRACE(way.name);
        m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
            way.act(static_cast<TdlgLogon &>(d));
            return d.result();
        });
        m_prompts.expectMessage(ui::MessageKind::Plain, "Program will Close");
        doubleClickDisclaimer();
        m_prompts.verify();
        EXPECT_EQ(m_terminated, 1);
        // The event loop ends after this; a double-click meanwhile does not offer it again.
        doubleClickDisclaimer();
        EXPECT_EQ(m_terminated, 1);
        EXPECT_FALSE(state().DisclaimerAccepted);
        EXPECT_EQ(state().CurrentUserId, "");

        pricing::destroyModules();
        // The counter is reset and the program restarted, with SALES1 stored again, so the next
        // gesture starts from a fresh logon.
        m_terminated = 0;
        start();
        Quote->pSetDealerID("SALES1", "ANNA", "WS1");
    }
}

TEST_F(LogonTest, EnterCountsLikeOk)
{
    // Three wrong tries with Enter end the program; the right one with Enter logs on.
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        for (int i = 0; i < 3; ++i) {
            // The name field is cleared before each try because keyClicks adds to the text already
            // typed.
            logon.UserName->clear();
            QTest::keyClicks(logon.UserName, "anna");
            QTest::keyClicks(logon.Password, "wrong");
            QTest::keyClick(logon.Password, Qt::Key_Return);
        }
        return logon.result();
    });
    for (int i = 0; i < 3; ++i)
        m_prompts.expectMessage(ui::MessageKind::Plain, "Password does not match User Name");
    m_prompts.expectMessage(ui::MessageKind::Plain, "The logon has failed 3 times.");
    doubleClickDisclaimer();
    m_prompts.verify();
    EXPECT_EQ(m_terminated, 1);

    pricing::destroyModules();
    start();
    Quote->pSetDealerID("SALES1", "ANNA", "WS1");
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        QTest::keyClicks(logon.UserName, "anna");
        QTest::keyClicks(logon.Password, "sales1");
        // Enter pressed in the name field, not the password field, also counts as OK.
        QTest::keyClick(logon.UserName, Qt::Key_Enter);
        return logon.result();
    });
    doubleClickDisclaimer();
    EXPECT_EQ(state().CurrentUserId, "SALES1");
    EXPECT_TRUE(state().DisclaimerAccepted);
}

TEST_F(LogonTest, NoQuoteCanBeStartedBeforeTheDisclaimerAndTheLogon)
{
    // Checks the buttons are disabled, then clicks them anyway and confirms no header was made.
    auto nothingStarts = [&] {
        EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
        EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "AcceptBtn")->isEnabled());
        EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "CancelBtn")->isEnabled());
        EXPECT_FALSE(menusEnabled());
        QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
        QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "AcceptBtn"), Qt::LeftButton);
        EXPECT_EQ(Quote->Headers.recordCount(), 0);
    };
    nothingStarts();
    // The disclaimer double-clicked, the logon not yet done.
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        // Still refused while the logon dialog is open, that is, after the double-click but before
        // the logon.
        nothingStarts();
        QTest::keyClicks(logon.UserName, "anna");
        QTest::keyClicks(logon.Password, "sales1");
        QTest::keyClick(logon.Password, Qt::Key_Return);
        return logon.result();
    });
    doubleClickDisclaimer();
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    // After the logon a new quote can be started, but Accept stays disabled while no quote is
    // being edited.
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "AcceptBtn")->isEnabled());
}

} // namespace
