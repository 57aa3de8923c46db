// The "Quotes" and "Customer" pages in the whole program on a demo installation: new quotes
// accepted and cancelled, the page-leave rules, the list following the customer page, search,
// and the record locks of a second workstation (a real second process).

#include "catalog/catalog.h"
#include "other_workstation.h"
#include "pricing/base/access_code.h"
#include "quotes/activitylog.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using fixtures::QuoteManagerTest;

namespace {

// Clicks "New Quote" on a store with no quotes yet, so the accepted quote takes number 1 and the
// list then holds only it. Checks the pending state (buttons, hidden fields, menus off, status
// blink), that leaving is refused, what Accept writes, and that the page can be left only once the
// three choices are made.
TEST_F(QuoteManagerTest, NewQuoteIsEnteredAcceptedAndMustBeCompletedBeforeLeaving)
{
    startWorking();
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    EXPECT_EQ(currentPage(), "Customer");
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "AcceptBtn")->isEnabled());
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "CancelBtn")->isEnabled());
    EXPECT_FALSE(fixtures::child<QLineEdit>(*MainForm->customer(), "txtQuoteNo")->isHidden());
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "txtQuoteNo")->text(), "New?");
    EXPECT_TRUE(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->isHidden());
    EXPECT_TRUE(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType")->isHidden());
    EXPECT_FALSE(menusEnabled());
    // Timer2 runs only while a new quote is pending. Each timeout flips the status panel, so two
    // calls show "New" and then "" again, as a blink.
    EXPECT_TRUE(fixtures::child<QTimer>(*MainForm, "Timer2")->isActive());
    QMetaObject::invokeMethod(fixtures::child<QTimer>(*MainForm, "Timer2"), "timeout");
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "StatusPanel")->text(), "New");
    QMetaObject::invokeMethod(fixtures::child<QTimer>(*MainForm, "Timer2"), "timeout");
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "StatusPanel")->text(), "");

    // A pending new quote keeps the dealer on its page, the first of the store too: a beep,
    // and the customer rules name what the header lacks.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please choose a Marketing Info selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose a Ship Method selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose an Order Type!");
    // While the new quote is pending, turning to the list is refused with one beep and then the
    // three customer rules, in this order. The page stays on "Customer".
    tab(pricing::PageIndex::Quotes);
    m_prompts.verify();
    EXPECT_EQ(m_prompts.beeps(), 1);
    EXPECT_EQ(currentPage(), "Customer");

    type(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"), "Lindqvist");
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteTitle"), "Lake house");
    // Accept numbers the header and fills its defaults: price version "AC", the effective date,
    // the current user as salesman, and one "Kitchen" room with catalog "STD". It also ends the
    // pending state: the buttons switch back, the menus come on and the blink timer stops.
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "AcceptBtn"), Qt::LeftButton);
    EXPECT_EQ(Quote->fGetQuoteNo(), 1);
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), "1");
    EXPECT_EQ(header("LastName"), "Lindqvist");
    EXPECT_EQ(header("PriceVers"), "AC");
    EXPECT_EQ(header("EffectiveDate"), "2026-12-01");
    EXPECT_EQ(header("SalesManId"), state().CurrentUserId);
    EXPECT_EQ(Quote->fGetHeadersRoomCount(), 1);
    EXPECT_EQ(Quote->RoomName(), "Kitchen");
    EXPECT_EQ(Quote->Rooms.field("CAT").asString(), "STD");
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "AcceptBtn")->isEnabled());
    EXPECT_TRUE(menusEnabled());
    EXPECT_FALSE(fixtures::child<QTimer>(*MainForm, "Timer2")->isActive());
    EXPECT_FALSE(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType")->isHidden());
    EXPECT_EQ(currentPage(), "Customer");
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "ActiveQuotePanel")->text(),
              " Active Quote:  1(AC) - Lindqvist - Lake house");
    EXPECT_EQ(column(2), QStringList{"Lindqvist"});
    // The activity log of the current user records the new number; find() returning npos would
    // mean no such entry.
    EXPECT_NE(log(state().CurrentUserId).find("Quote # 1 added."), std::string::npos);

    // Every missing choice is named, and the page stays until all three are made.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please choose a Marketing Info selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose a Ship Method selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose an Order Type!");
    // Accepting does not fill Marketing, Ship Method or Order Type, so leaving is still refused
    // with all three messages.
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(currentPage(), "Customer");
    m_prompts.verify();

    // Choosing all three groups is what lets the next tab turn succeed. Ship method index 3 is
    // picked because it shows no notice box, which would otherwise need an expected message.
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo"), 1);
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"),
           3); // UPS shows no notice
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"), 0);
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "CustFirstName"), "Ebba");
    // Ten typed digits are stored in the formatted form "(555) 123-4567". An empty business phone
    // stays empty rather than becoming a bare mask.
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "HomePhone"), "5551234567");
    EXPECT_EQ(header("HomePhone"), "(555) 123-4567");
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "BusPhone"), "");
    EXPECT_EQ(header("BusPhone"), "");
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(header("Marketing"), "New Construction");
    EXPECT_EQ(header("ShipMethod"), "UPS");
    EXPECT_EQ(header("OrderType"), "Regular");
    // The edit typed on the page was posted on the way out.
    EXPECT_EQ(Quote->Headers.state(), db::Table::State::Browse);
    EXPECT_EQ(header("FirstName"), "Ebba");
}

// Cancel on a pending new quote drops its header, so only the earlier quote remains. The customer
// page shows that quote again, and the dealer counter is left where the earlier quote put it.
TEST_F(QuoteManagerTest, CancelDropsThePendingHeaderAndReturnsToTheList)
{
    startWorking();
    const int kept = addQuote("Olsen");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"), "Never");
    // Cancel leaves without the page rules.
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(currentPage(), "Quotes");
    // One record: the "Never" header typed after New was never stored.
    EXPECT_EQ(Quote->Headers.recordCount(), 1);
    EXPECT_EQ(Quote->fGetQuoteNo(), kept);
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->text(), "Olsen");
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "CancelBtn")->isEnabled());
    EXPECT_TRUE(menusEnabled());
    // LastQuoteNo still equals the kept quote's number, so cancelling consumes no quote number.
    EXPECT_EQ(Quote->Dealer.field("LastQuoteNo").asInt(), kept);
}

// With the control table emptied there is no counter row to draw a number from. Accept must then
// report the failure and end the program without storing a header.
TEST_F(QuoteManagerTest, AQuoteThatCannotBeNumberedTwiceEndsTheProgramWithoutLeavingAHeader)
{
    startWorking();
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    Quote->tControl.emptyTable(); // no counter row: no number can be taken
    // The same message is expected twice before the program ends.
    m_prompts.expectMessage(ui::MessageKind::Plain, "There was a problem creating a new Quote.")
        .expectMessage(ui::MessageKind::Plain, "There was a problem creating a new Quote.");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "AcceptBtn"), Qt::LeftButton);
    // m_terminated counts the fixture's termination requests. StartUpFailed set and zero headers
    // show the failure left nothing behind.
    EXPECT_EQ(m_terminated, 1);
    EXPECT_TRUE(state().StartUpFailed);
    EXPECT_EQ(Quote->Headers.recordCount(), 0);
}

// In network mode an accepted quote is marked Editing with this workstation's LockIdentity. It
// stays held until the dealer returns to the list with the page complete.
TEST_F(QuoteManagerTest, AnAcceptedQuoteIsClaimedByThisWorkstationUntilTheListLetsItGo)
{
    // The dealer goes on entering the new quote on its page: no other workstation may take it,
    // nor replace it by a restore, meanwhile.
    setVersionRow("NetWork", "True");
    startWorking();
    addQuote("Olsen");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    QTest::keyClicks(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"),
                     "Lindqvist");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "AcceptBtn"), Qt::LeftButton);
    const int made = Quote->fGetQuoteNo();
    EXPECT_EQ(currentPage(), "Customer");
    EXPECT_TRUE(Quote->Headers.field("Editing").asBool());
    EXPECT_EQ(header("CurrentEditor"), state().LockIdentity);
    {
        // The second process tries to hold the new quote and answers "busy". The block ends it
        // before the dealer goes on.
        pricing_test::OtherWorkstation other;
        EXPECT_EQ(other.tryHold(m_install.layout().quotes(), made), "busy");
    }

    // All three choices are made so the turn to "Quotes" at the next step is allowed, and reaching
    // the list releases the hold.
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"), 0);
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"), 2);
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo"), 0);
    tab(pricing::PageIndex::Quotes);
    ASSERT_EQ(currentPage(), "Quotes");
    // FindQuote re-reads the header so the Editing flag and CurrentEditor are checked as stored,
    // not as cached.
    ASSERT_TRUE(Quote->FindQuote(made));
    EXPECT_FALSE(Quote->Headers.field("Editing").asBool());
    EXPECT_EQ(header("CurrentEditor"), "");
}

// Posts on the "Customer" page are checked in the list row of the second quote: an order-type
// click, a calendar date, and the spinner steps.
TEST_F(QuoteManagerTest, TheListShowsEachPostOnTheCustomerPageAndTheCalendarNamesItsMonth)
{
    startWorking();
    addQuote("Olsen");
    const int second = addQuote("Berg");
    tab(pricing::PageIndex::Customer);
    // Finds the row whose column 0 holds the second quote's number and returns column c of that
    // row. "<not listed>" makes a missing row show up in the failed expectation.
    auto listed = [this, second](int c) {
        const QStringList numbers = column(0);
        for (int r = 0; r < numbers.size(); ++r)
            if (numbers[r].toInt() == second)
                return column(c)[r];
        return QString("<not listed>");
    };
    // Grid column indexes for the install date and the order type in the quote list.
    constexpr int kInstallDate = 5, kOrderType = 7;

    // A click on an order type is stored and listed at once.
    m_prompts.expectMessage(ui::MessageKind::Plain, "This Order will receive a Rush Multiplier");
    QAbstractButton *rush = fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType")
                                ->findChild<QButtonGroup *>()
                                ->button(1);
    // On the button's circle: a radio button takes clicks on its circle and caption only.
    QTest::mouseClick(rush, Qt::LeftButton, {}, QPoint(6, rush->height() / 2));
    m_prompts.verify();
    EXPECT_EQ(listed(kOrderType), "Rush");

    // The calendar names the month and year it shows as the spinners move it.
    QTest::keyClick(fixtures::child<QLineEdit>(*MainForm->customer(), "InstallDate"), Qt::Key_Home);
    QTest::keyClicks(fixtures::child<QLineEdit>(*MainForm->customer(), "InstallDate"), "03142027");
    auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); };
    // Traced: one month forward gives April 2027, two years back give April 2025, and four months
    // back give December 2024. Accepting keeps day 14, which is why the list shows 12/14/2024.
    m_prompts.expectDialog("CalForm", [&](QDialog &d) {
        auto *caption = d.findChild<QLabel *>("CalendarCaption");
        EXPECT_EQ(caption->text(), "March 2027");
        click(d.findChild<QWidget *>("MonthSpinnerForward"));
        EXPECT_EQ(caption->text(), "April 2027");
        click(d.findChild<QWidget *>("YearSpinnerBack"));
        click(d.findChild<QWidget *>("YearSpinnerBack"));
        EXPECT_EQ(caption->text(), "April 2025");
        click(d.findChild<QWidget *>("MonthSpinnerBack"));
        click(d.findChild<QWidget *>("MonthSpinnerBack"));
        click(d.findChild<QWidget *>("MonthSpinnerBack"));
        click(d.findChild<QWidget *>("MonthSpinnerBack"));
        EXPECT_EQ(caption->text(), "December 2024");
        return int(QDialog::Accepted);
    });
    click(fixtures::child<QPushButton>(*MainForm->customer(), "InstallDateBtn"));
    m_prompts.verify();
    // The chosen date is posted when the page is left, and listed.
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(listed(kInstallDate), "12/14/2024");

    // Each spinner click posts a day more, listed without a search.
    tab(pricing::PageIndex::Customer);
    // Up posts 12/15/2024 at once; two Down clicks then post 12/13/2024. The order type is still
    // "Rush", so each spinner post keeps the earlier choice.
    click(MainForm->findChild<QWidget *>("InstallDateUp"));
    EXPECT_EQ(listed(kInstallDate), "12/15/2024");
    click(MainForm->findChild<QWidget *>("InstallDateDown"));
    click(MainForm->findChild<QWidget *>("InstallDateDown"));
    EXPECT_EQ(listed(kInstallDate), "12/13/2024");
    EXPECT_EQ(listed(kOrderType), "Rush");
}

// Each search moves to the nearest header by last name or title. The typed text is bound as a
// value, so quote marks and SQL words only change where the search lands.
TEST_F(QuoteManagerTest, SearchMovesToTheNearestQuoteWithTheTextBoundAsAValue)
{
    startWorking();
    addQuote("ANDERSSON", "AC", "", "Attic");
    const int obrien = addQuote("O'BRIEN", "AC", "", "Basement");
    addQuote("ZETTERLUND", "AC", "", "Cellar");

    // One search run: the menu action, its prompt, what is typed, and the last name expected to be
    // current afterwards.
    struct Case
    {
        const char *menu; // the Search menu's item
        const char *prompt;
        // std::nullopt answers the prompt as cancelled. The current quote then stays where the
        // case before left it, ZETTERLUND.
        std::optional<std::string> typed;
        std::string lastName; // current afterwards
    };
    const Case cases[] = {
        {"mnSearchByCustName", "Enter Last Name:", "o'b", "O'BRIEN"},
        {"mnSearchByCustName", "Enter Last Name:", "x' OR 1=1 --", "ZETTERLUND"},
        {"mnSearchByQuoteTitle", "Enter Quote Title:", std::nullopt, "ZETTERLUND"},
        {"mnSearchByQuoteTitle", "Enter Quote Title:", "A", "ANDERSSON"},
    };
    // The cases run in order on the same window, so each starts on the quote the one before left
    // current.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prompt);
        m_prompts.expectInput(c.prompt, c.typed);
        fixtures::child<QAction>(*MainForm, c.menu)->trigger();
        EXPECT_EQ(currentPage(), "Quotes");
        EXPECT_EQ(header("LastName"), c.lastName);
        // After any search the header table is back on its "PRIMARY" index, whatever index the
        // search used.
        EXPECT_EQ(Quote->Headers.indexName(), "PRIMARY");
        EXPECT_EQ(
            fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->text().toStdString(),
            c.lastName);
    }
    (void)obrien;
}

// The code is 9 characters drawn only from the listed alphabet, which has no I, O, 0 or 1. The
// same key, purpose and day give the same code, and changing any one of them gives another. A
// length of 41 is refused with std::invalid_argument.
TEST(AccessCode, DependsOnKeyPurposeAndDay)
{
    const text::Date day{2026, 12, 15};
    const std::string code = pricing::accessCode("key", "RestoreRecordLock", day, 9);
    EXPECT_EQ(code.size(), 9u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"), std::string::npos);
    EXPECT_EQ(code, pricing::accessCode("key", "RestoreRecordLock", day, 9));
    EXPECT_NE(code, pricing::accessCode("other", "RestoreRecordLock", day, 9));
    EXPECT_NE(code, pricing::accessCode("key", "Setup", day, 9));
    EXPECT_NE(code, pricing::accessCode("key", "RestoreRecordLock", {2026, 12, 16}, 9));
    EXPECT_THROW(pricing::accessCode("key", "x", day, 41), std::invalid_argument);
}

// --- a second workstation --------------------------------------------------------------------

class SecondWorkstationTest : public QuoteManagerTest
{
protected:
    // Network mode with quotes "Olsen", "Berg" and "Dahl"; m_held is Berg's number. The
    // lock-holder process gets the store path, the identity it writes as editor, and that number.
    // Its "held" line shows the hold is in place before any test step.
    void SetUp() override
    {
        setVersionRow("NetWork", "True");
        startWorking();
        ASSERT_TRUE(state().NetworkMode);
        addQuote("Olsen");
        m_held = addQuote("Berg");
        addQuote("Dahl");
        m_other.start(PRICING_LOCK_HOLDER,
                      {QString::fromStdString(m_install.layout().quotes().string()),
                       "00-16-3E-00-00-99", QString::number(m_held)});
        ASSERT_TRUE(m_other.waitForStarted(10000));
        ASSERT_TRUE(m_other.waitForReadyRead(10000));
        ASSERT_EQ(m_other.readLine().trimmed(), "held");
    }

    // Closing the write channel is the signal for the holder to let go and exit. It is only sent
    // if the process still runs, since a test may have ended it already.
    void TearDown() override
    {
        if (m_other.state() != QProcess::NotRunning) {
            m_other.closeWriteChannel();
            m_other.waitForFinished(10000);
        }
    }

    // The lock-holder process; it holds m_held until its input is closed.
    QProcess m_other;
    // The quote held by the other process; m_held + 1 is the free "Dahl" quote.
    int m_held = 0;
};

// The held quote can be viewed read-only but not entered, deleted or edited through the menus. The
// free quote next to it is claimed and released as usual, and once the holder exits the held quote
// can be claimed too.
TEST_F(SecondWorkstationTest, AQuoteHeldElsewhereCannotBeEnteredDeletedOrUsedByMenus)
{
    select(m_held);
    // Opening a quote held elsewhere shows this message and leaves the customer fields disabled.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please click the \"New Quote\" button.");
    tab(pricing::PageIndex::Customer);
    EXPECT_FALSE(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->isEnabled());
    m_prompts.verify();

    // Going on to "Rooms" is refused and sends the dealer back to "Quotes".
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please select another Quote.");
    tab(pricing::PageIndex::Rooms);
    EXPECT_EQ(currentPage(), "Quotes");
    m_prompts.verify();

    // A refused delete leaves the quote in the store and logs the attempt. "Quote # 2" is Berg,
    // the second quote added.
    m_prompts.expectMessage(ui::MessageKind::Plain, "This Record Cannot Be Deleted");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->quotes(), "QuoteDeleteBtn"),
                      Qt::LeftButton);
    EXPECT_TRUE(Quote->FindQuote(m_held));
    EXPECT_NE(log(state().CurrentUserId).find("Locked Quote Delete Attempt. Quote # 2"),
              std::string::npos);

    // fCheckForRecordBeingEdited returns true for the held quote and shows this message.
    m_prompts.expectMessage(ui::MessageKind::Plain, "This operation can not be performed!!!");
    EXPECT_TRUE(fixtures::windowChecks().fCheckForRecordBeingEdited());
    m_prompts.verify();

    // Another quote is free: entering it claims it, returning to the list releases it.
    select(m_held + 1);
    // m_held + 1 is free, so the check passes without a message.
    EXPECT_FALSE(fixtures::windowChecks().fCheckForRecordBeingEdited());
    tab(pricing::PageIndex::Customer);
    EXPECT_TRUE(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->isEnabled());
    EXPECT_EQ(header("CurrentEditor"), state().LockIdentity);
    tab(pricing::PageIndex::Quotes);
    EXPECT_FALSE(Quote->Headers.field("Editing").asBool());
    // Starting a new quote lets go of the quote that was entered.
    tab(pricing::PageIndex::Customer);
    EXPECT_TRUE(Quote->Headers.field("Editing").asBool());
    // New followed by Cancel releases the quote entered before, so its Editing flag is cleared
    // after it is found again.
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
    ASSERT_TRUE(Quote->FindQuote(m_held + 1));
    EXPECT_FALSE(Quote->Headers.field("Editing").asBool());
    EXPECT_FALSE(Quote->fIsRecordLockedMenu("ANOTHER"));

    // Once the other workstation lets go, the quote can be entered and is ours.
    m_other.closeWriteChannel();
    ASSERT_TRUE(m_other.waitForFinished(10000));
    EXPECT_EQ(m_other.exitCode(), 0);
    select(m_held);
    tab(pricing::PageIndex::Customer);
    EXPECT_TRUE(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->isEnabled());
    EXPECT_EQ(header("CurrentEditor"), state().LockIdentity);
}

} // namespace

namespace {

// The ways a dealer turns to the next page; the focus is on the page shown when the key goes.
struct PageWay
{
    // Name shown by SCOPED_TRACE when one way fails.
    const char *name;
    // Only the tab click uses the target page. The key and wheel ways move one page from the
    // current one, so callers set the page and focus first.
    std::function<void(pricing::PageIndex nextPage)> turn;
};

// Each way must reach the next page through the same lock and read-only checks, whichever input
// starts the turn.
const PageWay kPageWays[] = {
    {"click on the tab", [](pricing::PageIndex next) { fixtures::clickTab(next); }},
    {"Ctrl+Tab", [](pricing::PageIndex) { fixtures::pressKey(Qt::Key_Tab, Qt::ControlModifier); }},
    {"Ctrl+PgDn",
     [](pricing::PageIndex) { fixtures::pressKey(Qt::Key_PageDown, Qt::ControlModifier); }},
    {"the wheel over the tab bar", [](pricing::PageIndex) { fixtures::turnWheel(true); }},
    {"Right on the tab bar",
     [](pricing::PageIndex) {
         QTest::keyClick(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")->tabBar(),
                         Qt::Key_Right);
     }},
};

// For each way of turning pages: a held quote opens read-only with the other workstation as
// editor. A transmitted quote is turned back to the list with "Rooms" disabled and no hold left by
// this workstation.
TEST_F(SecondWorkstationTest, EveryWayToAnotherPageChecksTheLockAndTheReadOnlyState)
{
    // The third addQuote argument is stored as the transmission status; its text marks the quote
    // as already sent.
    const int sent = addQuote("Ek", "AC", "Successfully Transmitted 11/30/2026 at 09:00 AM");
    const int free = m_held + 1;
    for (const PageWay &way : kPageWays) {
        SCOPED_TRACE(way.name);
        // Held by the other workstation: the customer page shows it read-only.
        select(free);
        tab(pricing::PageIndex::Customer);
        tab(pricing::PageIndex::Quotes);
        select(m_held);
        m_prompts.expectMessage(ui::MessageKind::Plain, "Please click the \"New Quote\" button.");
        // Focus on the list page's delete button makes the key ways start from "Quotes".
        fixtures::child<QPushButton>(*MainForm->quotes(), "QuoteDeleteBtn")->setFocus();
        way.turn(pricing::PageIndex::Customer);
        m_prompts.verify();
        EXPECT_EQ(currentPage(), "Customer");
        const QWidget *const readOnly[] = {
            fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"),
            fixtures::child<QLineEdit>(*MainForm->customer(), "CellPhone"),
            fixtures::child<QLineEdit>(*MainForm->customer(), "InstallDate"),
            fixtures::child<QPlainTextEdit>(*MainForm->customer(), "QuoteNotes"),
            fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"),
            fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"),
            fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo")};
        for (const QWidget *w : readOnly)
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The editor field shows the identity handed to the lock-holder process, not LockIdentity.
        EXPECT_EQ(header("CurrentEditor"), "00-16-3E-00-00-99");

        // Transmitted: turned back to the list, and not left locked by this workstation.
        tab(pricing::PageIndex::Quotes);
        select(sent);
        tab(pricing::PageIndex::Customer);
        // A transmitted quote allows no changes, so the turn to "Rooms" ends on "Quotes" with
        // "Rooms" disabled.
        m_prompts.expectMessage(ui::MessageKind::Plain, "No changes allowed for the following");
        fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->setFocus();
        way.turn(pricing::PageIndex::Rooms);
        m_prompts.verify();
        EXPECT_EQ(currentPage(), "Quotes");
        EXPECT_FALSE(pageEnabled("Rooms"));
        EXPECT_FALSE(Quote->Headers.field("Editing").asBool());
    }
}

} // namespace

namespace {

// Every way back to the list releases this workstation's hold: a search, a delete answered No, and
// a refused delete. Enter in the list refuses the held quote and claims a free one, turning to
// "Rooms".
TEST_F(SecondWorkstationTest, EveryWayBackToTheListLetsGoAndEnterInTheListChecksTheLock)
{
    const int free = m_held + 1;
    // Whether the quote is locked, and by whom; the list is back on the current header after.
    auto editor = [&](int quoteNo) {
        EXPECT_TRUE(Quote->FindQuote(quoteNo));
        const std::string who =
            Quote->Headers.field("Editing").asBool() ? header("CurrentEditor") : "";
        fixtures::windowNotices().quoteChanged();
        return who;
    };

    // A search from the "Customer" page.
    select(free);
    tab(pricing::PageIndex::Customer);
    ASSERT_EQ(editor(free), state().LockIdentity);
    // A cancelled search still returns to the list, and that alone releases the free quote.
    m_prompts.expectInput("Find Quote by Customer Last Name", std::nullopt);
    fixtures::child<QAction>(*MainForm, "mnSearchByCustName")->trigger();
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(editor(free), "");

    // A delete answered No, and one refused.
    m_prompts.expectConfirm("Delete Quote 3 ?", ui::Answer::No);
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->quotes(), "QuoteDeleteBtn"),
                      Qt::LeftButton);
    EXPECT_EQ(editor(free), "");
    select(1);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Unable to Delete the Selected Quote.");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->quotes(), "QuoteDeleteBtn"),
                      Qt::LeftButton);
    EXPECT_EQ(editor(1), "");
    m_prompts.verify();

    // Enter in the list: the other workstation's quote is refused, a free one is claimed.
    select(m_held);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please select another Quote.");
    QTest::keyClick(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid"),
                    Qt::Key_Return);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(editor(m_held), "00-16-3E-00-00-99");
    select(free);
    QTest::keyClick(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid"),
                    Qt::Key_Return);
    EXPECT_EQ(currentPage(), "Rooms");
    EXPECT_EQ(editor(free), state().LockIdentity);
}

// A quote with no rooms must not block page turns: "Rooms" opens, the list can be reached again,
// and Ctrl+Tab goes on to "Cabinets".
TEST_F(QuoteManagerTest, AQuoteWithoutRoomsCanAlwaysBeLeft)
{
    startWorking();
    addQuote("Olsen");
    db::Table &h = Quote->Headers;
    // The header is appended and numbered by fAppendNewQuote, then filled and posted; addQuote is
    // not used here because it gives the quote a room.
    h.append();
    ASSERT_TRUE(Quote->fAppendNewQuote(""));
    h.edit();
    h.field("LastName").set("Empty");
    h.field("PriceVers").set("AC");
    h.post();
    const int empty = Quote->fGetQuoteNo();
    // The list is told of the new header, then the test selects another row and this one, so the
    // quote is made current through the list.
    fixtures::windowNotices().quoteChanged();
    select(1);
    select(empty);
    ASSERT_EQ(Quote->NoRooms(), 0);
    tab(pricing::PageIndex::Rooms);
    ASSERT_EQ(currentPage(), "Rooms");
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(currentPage(), "Quotes");
    tab(pricing::PageIndex::Rooms);
    // From "Rooms" with zero rooms, Ctrl+Tab still reaches "Cabinets".
    fixtures::pressKey(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(currentPage(), "Cabinets");
}

} // namespace

namespace {

// Every page the notebook shows while `act` runs.
std::vector<int> pagesShownDuring(const std::function<void()> &act)
{
    std::vector<int> shown;
    const QMetaObject::Connection c =
        QObject::connect(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook"),
                         &QTabWidget::currentChanged, [&](int page) { shown.push_back(page); });
    act();
    // Disconnecting keeps later page changes from writing into the local vector after it is gone.
    QObject::disconnect(c);
    return shown;
}

// A pending new quote refuses a tab click and Ctrl+Tab alike, one beep each, and the list is never
// shown. After Cancel, the "Customer" page opens with no further beep.
TEST_F(QuoteManagerTest, APendingNewQuoteHoldsThePageWithABeepAndTheCustomerRulesUntilCancel)
{
    startWorking();
    addQuote("Olsen");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    ASSERT_EQ(currentPage(), "Customer");
    QTest::keyClicks(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"),
                     "Lindqvist");

    // The pending quote refuses with a beep; the rules after it still name what the new
    // header lacks, and the list is never drawn.
    const auto expectCustomerRules = [this] {
        m_prompts.expectMessage(ui::MessageKind::Plain, "Please choose a Marketing Info selection!")
            .expectMessage(ui::MessageKind::Plain, "Please choose a Ship Method selection!")
            .expectMessage(ui::MessageKind::Plain, "Please choose an Order Type!");
    };
    expectCustomerRules();
    // The tab click shows no page, gives one beep and then the three rules.
    EXPECT_EQ(pagesShownDuring([] { fixtures::clickTab(pricing::PageIndex::Quotes); }),
              std::vector<int>{});
    m_prompts.verify();
    EXPECT_EQ(m_prompts.beeps(), 1);
    expectCustomerRules();
    fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->setFocus();
    EXPECT_EQ(pagesShownDuring([] { fixtures::pressKey(Qt::Key_Tab, Qt::ControlModifier); }),
              std::vector<int>{});
    m_prompts.verify();
    EXPECT_EQ(m_prompts.beeps(), 2);
    EXPECT_EQ(currentPage(), "Customer");
    // The pending header still holds the typed name, so the refusals did not drop it.
    EXPECT_EQ(header("LastName"), "Lindqvist"); // still the pending header

    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
    EXPECT_EQ(currentPage(), "Quotes");
    fixtures::clickTab(pricing::PageIndex::Customer);
    EXPECT_EQ(currentPage(), "Customer");
    EXPECT_EQ(m_prompts.beeps(), 2);
}

// Two refusals that must not flash the target page: an incomplete "Customer" page left with
// Ctrl+Tab, and a room with an incomplete parameter choice left by a click on "Quotes".
TEST_F(QuoteManagerTest, ARefusedPageChangeNeverShowsTheTargetPage)
{
    startWorking();
    addQuote("Olsen");

    // An incomplete "Customer" page left with Ctrl+Tab: the three boxes, and no page turned.
    db::Table &h = Quote->Headers;
    // Clearing the three choices on a stored quote makes its "Customer" page incomplete without a
    // pending new quote.
    h.edit();
    for (const char *field : {"Marketing", "ShipMethod", "OrderType"})
        h.field(field).set(std::string());
    h.post();
    fixtures::clickTab(pricing::PageIndex::Customer);
    m_prompts.expectMessage(ui::MessageKind::Plain, "Please choose a Marketing Info selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose a Ship Method selection!")
        .expectMessage(ui::MessageKind::Plain, "Please choose an Order Type!");
    fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->setFocus();
    EXPECT_EQ(pagesShownDuring([] { fixtures::pressKey(Qt::Key_Tab, Qt::ControlModifier); }),
              std::vector<int>{});
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Customer");

    // A room without its catalog choice, left with a click on "Quotes".
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo"), 1);
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"), 3);
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"), 0);
    fixtures::clickTab(pricing::PageIndex::Rooms);
    ASSERT_EQ(currentPage(), "Rooms");
    // Storing 0 for the first parameter is the step this test expects to make the room's parameter
    // selection incomplete.
    pricing::storeChoice(Catalog->ParmNo(1), 0);
    const int beeps = m_prompts.beeps();
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameter Selection is not complete.");
    EXPECT_EQ(pagesShownDuring([] { fixtures::clickTab(pricing::PageIndex::Quotes); }),
              std::vector<int>{});
    m_prompts.verify();
    // Counted from before the click: exactly one beep, given before the information box.
    EXPECT_EQ(m_prompts.beeps(), beeps + 1); // the beep before the message
    EXPECT_EQ(currentPage(), "Rooms");
}

} // namespace

namespace {

// The titles of a grid's columns, as its header shows them.
QStringList titles(const QTableView *grid)
{
    // The header titles of every model column, including columns the fraction checks do not cover.
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        texts << grid->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// At two screen sizes each grid's sized columns take fixed fractions of the grid width, and every
// header title fits whole in bold.
TEST_F(QuoteManagerTest, TheListAndTheCabinetGridKeepTheirFractionsAndWholeTitlesOnEachScreen)
{
    startWorking();
    addQuote("Olsen");
    auto *cabinets = MainForm->findChild<QTableView *>("CabinetGrid");
    ASSERT_NE(cabinets, nullptr);
    struct Grid
    {
        QTableView *grid;
        pricing::PageIndex page;
        std::vector<double> fractions;
    };
    const std::vector<Grid> grids{
        {fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid"),
         pricing::PageIndex::Quotes,
         {0.09, 0.13, 0.20, 0.20, 0.54}},
        {cabinets,
         pricing::PageIndex::Cabinets,
         {0.063, 0.063, 0.319, 0.118, 0.127, 0.118, 0.085}}};
    // Column 0 is titled "QuoteNo" and column 10 "OriginalOrderNo", so the list has at least
    // eleven columns; only the first five are sized by fraction.
    ASSERT_EQ(titles(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")).at(0),
              "QuoteNo");
    ASSERT_EQ(titles(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")).at(10),
              "OriginalOrderNo");
    // pScaleForm rescales the window for each screen size before the grids are measured.
    for (const pricing::ScreenSize screen : {pricing::ScreenSize{1024, 768}, {1600, 1000}}) {
        MainForm->pScaleForm(screen);
        for (const Grid &g : grids) {
            SCOPED_TRACE(std::to_string(screen.width) + " " + g.grid->objectName().toStdString());
            tab(g.page);
            // Posted layout requests and pending events are flushed so the widths read are the
            // final ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            ASSERT_GT(g.grid->width(), screen.width / 2);
            // Each width is the grid width times its fraction, rounded; a 1000-pixel grid would
            // give column 0 round(1000 × 0.09) = 90.
            for (std::size_t c = 0; c < g.fractions.size(); ++c)
                EXPECT_EQ(g.grid->columnWidth(int(c)),
                          std::lround(g.grid->width() * g.fractions[c]))
                    << "column " << c;
            // The header draws the titles of the selected row bold: each fits whole.
            QFont bold = g.grid->horizontalHeader()->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const QStringList texts = titles(g.grid);
            for (int c = 0; c < texts.size(); ++c)
                EXPECT_GT(g.grid->columnWidth(c), metrics.horizontalAdvance(texts[c]))
                    << texts[c].toStdString();
        }
    }
}

} // namespace

namespace {

// The window's services, handed to it by the test: the quote store beeps through them.
TEST_F(QuoteManagerTest, TheQuoteStoreBeepsThroughTheWindowsServices)
{
    // The store's refusal beep goes through the services the test hands the window. Replacing
    // m_services.beep sends the next beep to the test's counter instead of the prompt service.
    startWorking();
    const int n = addQuote("Olsen");
    // One part "B12" with quantity 1 is added to the current room of quote n.
    Quote->pAppendNewParts(n, Quote->fGetRoomIdInteger(), 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, "B12");
    ASSERT_EQ(Quote->PartQty(), 1);
    // A change of -1 would bring the quantity below one, so it is refused with a beep and stays 1.
    Quote->pChangeCabinetQty(-1); // below one: refused with the prompt service's beep
    EXPECT_EQ(m_prompts.beeps(), 1);
    EXPECT_EQ(Quote->PartQty(), 1);
    int ours = 0;
    // Later beeps reach this lambda, so the second refusal raises ours to 1 while the prompt
    // service's count stays 1.
    m_services.beep = [&] { ++ours; };
    Quote->pChangeCabinetQty(-1);
    EXPECT_EQ(ours, 1);
    EXPECT_EQ(m_prompts.beeps(), 1);
}

} // namespace
