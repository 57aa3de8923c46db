// The "Quotes" page alone over a quote store: what it tells the window when the dealer picks a
// quote, presses Return on the list, copies or deletes a quote, how it colours and labels a
// quote by its transmission status, and the restore of the record locks.

#include "pricing/pages/quotes/quotes_page.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "pricing/base/access_code.h"
#include "pricing/base/dataset_model.h"
#include "tests/fixtures/page_fixture.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

using pricing::PageIndex;
using pricing::QuotesPage;
using Notices = std::vector<std::string>;

// Fixture over fixtures::PageTest. The same m_window object fills all four constructor arguments
// of every page built here, and the tests read back what it recorded: notices, log lines, shown
// pages, counters and the current page.
class QuotesPageTest : public fixtures::PageTest
{
protected:
    // Quotes 1..n, the list read with quote 1 current.
    QuotesPage &pageWithQuotes(int n)
    {
        // Each sample quote is numbered from 1 and gets the LastName "Name" plus its number, so n
        // = 3 stores Name1, Name2 and Name3 under quotes 1, 2 and 3.
        for (int no = 1; no <= n; ++no)
            fixtures::addSampleQuote(m_quote, no, {{"LastName", "Name" + std::to_string(no)}});
        // Puts the header table on quote 1 before the page exists, so the first read of the list
        // selects row 0 and sends no notice.
        m_quote.Headers.findKey({1});
        QuotesPage &page = makePage<QuotesPage>(m_window, m_window, m_window, m_window);
        // The page shows nothing from the store until refreshQuoteList reads it; tests that build
        // their own page call it too.
        page.refreshQuoteList();
        return page;
    }

    // Clicks the centre of column 0 of `row`, as the dealer would. Rows follow the store's order
    // here, so row 2 is quote 3.
    static void clickRow(QuotesPage &page, int row)
    {
        QTableView *list = fixtures::child<QTableView>(page, "QuoteManagerGrid");
        // visualRect is in viewport coordinates, which is why the click goes to the viewport and
        // not to the view itself.
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(QuotesPageTest, APickedQuoteBecomesCurrentAndTheWindowIsToldOnce)
{
    QuotesPage &page = pageWithQuotes(3);
    // ASSERT so that a list without all three quotes stops here, before the row indices below are
    // used.
    ASSERT_EQ(fixtures::child<QTableView>(page, "QuoteManagerGrid")->model()->rowCount(), 3);
    // Reading the list puts its selection on the header without telling anyone.
    EXPECT_TRUE(fixtures::child<QTableView>(page, "QuoteManagerGrid")
                    ->selectionModel()
                    ->isRowSelected(0, {}));
    EXPECT_EQ(m_window.notices, Notices{});

    // One move sends one pair of notices, postHeaderEdit first and then quoteChosen.
    clickRow(page, 2);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 3);
    EXPECT_EQ(m_window.notices, (Notices{"postHeaderEdit", "quoteChosen"}));

    // A key move from row 2 to row 1 behaves like a click: quote 2 becomes current and the same
    // pair is appended.
    QTest::keyClick(fixtures::child<QTableView>(page, "QuoteManagerGrid"), Qt::Key_Up);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 2);
    EXPECT_EQ(m_window.notices,
              (Notices{"postHeaderEdit", "quoteChosen", "postHeaderEdit", "quoteChosen"}));

    // The header moved elsewhere: the list follows it, and tells nobody.
    m_window.notices.clear();
    // The current quote is moved outside the page; the refresh must select it without passing it
    // on as a dealer's choice.
    m_quote.Headers.findKey({1});
    page.refreshQuoteList();
    EXPECT_TRUE(fixtures::child<QTableView>(page, "QuoteManagerGrid")
                    ->selectionModel()
                    ->isRowSelected(0, {}));
    EXPECT_EQ(m_quote.fGetQuoteNo(), 1);
    EXPECT_EQ(m_window.notices, Notices{});
}

TEST_F(QuotesPageTest, ReturnOnTheListClicksTheRoomsTabOrOnlyChecks)
{
    struct Case
    {
        const char *name;
        bool roomsEnabled;
        PageIndex shown;
        Notices notices;
        int changeChecks;
    };
    const Case cases[] = {
        {"rooms enabled", true, PageIndex::Rooms, {"QuoteBookTabClick"}, 0},
        {"rooms disabled", false, PageIndex::Quotes, {}, 1},
    };
    // One quote serves both cases on the same page, so each case first resets the window's page,
    // notices, counter and disabled pages. Without the reset, the first case's Rooms page and
    // notice would carry into the second.
    QuotesPage &page = pageWithQuotes(1);
    for (const Case &c : cases) {
        // Adds the case name to any failure inside the loop.
        SCOPED_TRACE(c.name);
        m_window.page = PageIndex::Quotes;
        m_window.notices.clear();
        m_window.changeChecks = 0;
        m_window.disabledPages.clear();
        if (!c.roomsEnabled)
            m_window.disabledPages.insert(PageIndex::Rooms);
        QTest::keyClick(fixtures::child<QTableView>(page, "QuoteManagerGrid"), Qt::Key_Return);
        EXPECT_EQ(m_window.page, c.shown);
        EXPECT_EQ(m_window.notices, c.notices);
        EXPECT_EQ(m_window.changeChecks, c.changeChecks);
    }
}

// No quote is added, so the list read at the next line is empty.
TEST_F(QuotesPageTest, DeleteAndCopyAreEnabledOnlyWithAQuoteInTheList)
{
    QuotesPage &page = makePage<QuotesPage>(m_window, m_window, m_window, m_window);
    page.refreshQuoteList();
    auto *del = fixtures::child<QPushButton>(page, "QuoteDeleteBtn");
    auto *copy = fixtures::child<QPushButton>(page, "btnCopy");
    EXPECT_FALSE(del->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    // A click on a disabled button does nothing: no box, no copy.
    QTest::mouseClick(copy, Qt::LeftButton);
    QTest::mouseClick(del, Qt::LeftButton);
    // No header record means the copy did nothing; an empty notice list means neither click
    // reached the window.
    EXPECT_EQ(m_quote.NoHeaders(), 0);
    EXPECT_EQ(m_window.notices, Notices{});

    // The buttons are checked again only after refreshQuoteList, which is where the page picks up
    // the new quote.
    fixtures::addSampleQuote(m_quote, 1);
    m_quote.Headers.findKey({1});
    page.refreshQuoteList();
    EXPECT_TRUE(del->isEnabled());
    EXPECT_TRUE(copy->isEnabled());
}

TEST_F(QuotesPageTest, AClickOnTheTabLetsGoOfTheQuote)
{
    QuotesPage &page = pageWithQuotes(1);
    // Called directly, not through a click on the tab: it counts one quotesLetGo and sends no
    // notice.
    page.tabClicked();
    EXPECT_EQ(m_window.quotesLetGo, 1);
    EXPECT_EQ(m_window.notices, Notices{});
}

TEST_F(QuotesPageTest, TheStatusColoursTheRowAndNamesItInTheLabels)
{
    struct Case
    {
        const char *status;
        const char *foreground; // "" for the usual colours
        const char *background;
        bool transmitted; // lblXMit shown
        bool faxed;       // lblFaxed shown
    };
    // Only the exact "FAXED" row is fuchsia, while the labels go by the start of the status.
    const Case cases[] = {
        {"", "", "", false, false},
        {"FAXED", "black", "fuchsia", false, true},
        {"FAXED 11/30/2026", "white", "green", false, true},
        {"faxed", "white", "green", true, false},
        {"Successfully Transmitted 11/30/2026", "white", "green", true, false},
    };
    // Quote numbers follow the table, 1 to 5, and the loop below reads rows in that same order.
    int no = 0;
    for (const Case &c : cases)
        fixtures::addSampleQuote(m_quote, ++no, {{"EmailStatus", c.status}});
    QuotesPage &page = makePage<QuotesPage>(m_window, m_window, m_window, m_window);
    page.refreshQuoteList();
    QAbstractItemModel *model = fixtures::child<QTableView>(page, "QuoteManagerGrid")->model();
    ASSERT_EQ(model->rowCount(), int(std::size(cases)));
    // An invalid variant means the model gives no colour for that role. It maps to a default
    // QColor so that it equals named("") for the empty status.
    auto colour = [](const QVariant &v) { return v.isValid() ? v.value<QColor>() : QColor(); };
    // An empty name gives a default QColor. Any other name is parsed by QColor, for example
    // "fuchsia".
    auto named = [](const char *name) { return *name ? QColor(name) : QColor(); };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Column 4 is the cell whose colours are compared. `row` goes up with each case because
        // the cases were added in list order.
        const QModelIndex cell = model->index(row++, 4);
        EXPECT_EQ(colour(cell.data(Qt::ForegroundRole)), named(c.foreground));
        EXPECT_EQ(colour(cell.data(Qt::BackgroundRole)), named(c.background));
        // The labels are driven by passing the status text straight to showEmailStatus. For
        // example, lower-case "faxed" shows lblXMit and not lblFaxed.
        page.showEmailStatus(c.status);
        // isHidden reads the label's own flag, so the check holds even though the page is never
        // shown on screen.
        EXPECT_EQ(!fixtures::child<QLabel>(page, "lblXMit")->isHidden(), c.transmitted);
        EXPECT_EQ(!fixtures::child<QLabel>(page, "lblFaxed")->isHidden(), c.faxed);
    }
}

// The copy of a transmitted quote with two rooms: a new quote of today, not transmitted, claimed
// by this workstation and current; the window turns to its "Customer" page with the focus in the
// title. The original keeps its status and no lock.
TEST_F(QuotesPageTest, CopyIsANewUntransmittedQuoteOfTodayClaimedByThisWorkstation)
{
    // The copy must write this identity into CurrentEditor.
    m_window.services().state.LockIdentity = "ME";
    const std::string sent = "Successfully Transmitted 11/30/2026 at 09:00 AM";
    fixtures::addSampleQuote(m_quote, 1, {{"LastName", "Olsen"}});
    fixtures::addSampleQuote(m_quote, 2, {{"LastName", "Berg"}, {"EmailStatus", sent}});
    // The first tControl row holds QuoteNo 3, the number the copy is expected to take, since
    // quotes 1 and 2 already exist.
    m_quote.tControl.first();
    fixtures::setRow(m_quote.tControl, {{"QuoteNo", 3}});
    m_quote.Headers.findKey({1});
    QuotesPage &page = makePage<QuotesPage>(m_window, m_window, m_window, m_window);
    page.refreshQuoteList();
    // Row 1 is quote 2, the transmitted "Berg" quote to copy. The click's own notices are cleared
    // so that only the copy's notices are compared.
    clickRow(page, 1);
    m_window.notices.clear();

    QTest::mouseClick(fixtures::child<QPushButton>(page, "btnCopy"), Qt::LeftButton);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 3);
    EXPECT_EQ(m_window.shownPages, std::vector<PageIndex>{PageIndex::Customer});
    EXPECT_EQ(m_window.notices, (Notices{"quoteChanged", "focusQuoteTitle"}));
    EXPECT_EQ(m_window.logLines,
              (std::vector<std::pair<std::string, int>>{{"Quote # 2 copied as Quote # 3", 2}}));
    // h is a reference to the table, so it reads whatever row Headers is on: the new quote 3 here,
    // and quote 2 after FindQuote below.
    db::Table &h = m_quote.Headers;
    EXPECT_EQ(h.field("LastName").asString(), "Berg");
    EXPECT_EQ(h.field("EmailStatus").asString(), "");
    // Today is taken from the same local clock and turned into a year-month-day date for the
    // comparison.
    EXPECT_EQ(h.field("QuoteDate").asDate(), text::yearMonthDayOf(os::env().nowLocal()));
    EXPECT_EQ(m_quote.NoRooms(), 2);
    EXPECT_TRUE(h.field("Editing").asBool());
    EXPECT_EQ(h.field("CurrentEditor").asString(), "ME");

    // ASSERT because the two checks after it rely on Headers sitting on quote 2; if the search
    // failed they would read the copy.
    ASSERT_TRUE(m_quote.FindQuote(2));
    EXPECT_EQ(h.field("EmailStatus").asString(), sent);
    EXPECT_FALSE(h.field("Editing").asBool());
}

// "Restore Record Lock" with today's access code clears the lock of every quote, and says so in
// the log; any other password changes nothing.
TEST_F(QuotesPageTest, TodaysAccessCodeClearsEveryLockAndIsLogged)
{
    // Both quotes are then marked as being edited by "OTHER".
    QuotesPage &page = pageWithQuotes(2);
    for (int no : {1, 2}) {
        m_quote.Headers.findKey({no});
        fixtures::setRow(m_quote.Headers, {{"Editing", true}, {"CurrentEditor", "OTHER"}});
    }
    // Scripts PasswordDlg: types `typed` into Password, clicks OK and returns the dialog's result.
    // verify fails the test if the dialog was not shown as expected.
    auto restore = [&](const std::string &typed) {
        m_prompts.expectDialog("PasswordDlg", [&](QDialog &d) {
            QTest::keyClicks(fixtures::child<QLineEdit>(d, "Password"),
                             QString::fromStdString(typed));
            QTest::mouseClick(fixtures::child<QAbstractButton>(d, "OKBtn"), Qt::LeftButton);
            return d.result();
        });
        page.RestoreRecordLock1Click();
        m_prompts.verify();
    };
    // Moves Headers to the quote before reading Editing. EXPECT is used because an ASSERT cannot
    // return from a lambda that returns bool.
    auto locked = [this](int no) {
        EXPECT_TRUE(m_quote.FindQuote(no));
        return m_quote.Headers.field("Editing").asBool();
    };
    restore("WRONGCODE");
    EXPECT_TRUE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_TRUE(m_window.logLines.empty());

    // The code is computed by pricing::accessCode from today's local date and the restore-lock
    // purpose, so it is the code of the day the test runs.
    const text::Date today = text::decodeDate(os::env().nowLocal());
    restore(pricing::accessCode("VELTOSERV", pricing::kRestoreRecordLockPurpose, today, 9));
    EXPECT_FALSE(locked(1));
    EXPECT_FALSE(locked(2));
    EXPECT_EQ(m_window.logLines,
              (std::vector<std::pair<std::string, int>>{
                  {"Record locks of every quote cleared with the access code.", 0}}));
}

// Delete on one of quotes 1..n.
struct DeleteCase
{
    // Becomes the test-name suffix through the name generator of the instantiation.
    const char *name;
    int quotes;
    int chosen;                       // the quote deleted
    const char *otherEditor;          // holds its lock; null for none
    std::optional<ui::Answer> answer; // to "Delete Quote n ?"; none when not asked
    const char *message;              // shown instead of the question
    // The log lines expected, each as text and number, in order.
    std::vector<std::pair<std::string, int>> logged;
    // Expected count of quotesLetGo calls on the window.
    int lettingGo;
    Notices notices;
    // Header records expected after the click; when it equals `quotes`, nothing was deleted.
    int remaining;
};

// Adds gtest parameters to the QuotesPageTest helpers; GetParam returns the current DeleteCase.
class QuotesPageDelete : public QuotesPageTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(QuotesPageDelete, RefusesAsksAndTellsTheWindow)
{
    const DeleteCase &c = GetParam();
    m_window.services().state.LockIdentity = "ME";
    QuotesPage &page = pageWithQuotes(c.quotes);
    // The row is chosen before the optional lock, so setRow writes on the chosen quote. The
    // refresh then selects that quote in the list.
    m_quote.Headers.findKey({c.chosen});
    if (c.otherEditor)
        fixtures::setRow(m_quote.Headers, {{"Editing", true}, {"CurrentEditor", c.otherEditor}});
    page.refreshQuoteList();
    // Only scripted prompts may appear. A refusal expects its message; the normal path expects the
    // question with the number, for example "Delete Quote 2 ?".
    if (c.message)
        m_prompts.expectMessage(ui::MessageKind::Plain, c.message);
    if (c.answer)
        m_prompts.expectConfirm("Delete Quote " + std::to_string(c.chosen) + " ?", *c.answer);
    QTest::mouseClick(fixtures::child<QPushButton>(page, "QuoteDeleteBtn"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(m_window.logLines, c.logged);
    EXPECT_EQ(m_window.quotesLetGo, c.lettingGo);
    EXPECT_EQ(m_window.notices, c.notices);
    EXPECT_EQ(m_quote.Headers.recordCount(), c.remaining);
    // The chosen quote is still found exactly when nothing was deleted. For example, AnsweredYes
    // goes from 2 quotes to 1, so quote 2 must be gone.
    EXPECT_EQ(m_quote.FindQuote(c.chosen), c.remaining == c.quotes);
}

// Quote 1 is refused even among three quotes, and is let go of once. A lock held by OTHER is
// refused and not let go of. No keeps the quote and lets go once. Yes deletes it, logs the
// deletion and sends quoteChanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotesPageDelete,
    ::testing::Values(DeleteCase{"OnlyQuote",
                                 1,
                                 1,
                                 nullptr,
                                 std::nullopt,
                                 "Unable to Delete the Selected Quote.",
                                 {{"Protected Quote Delete Attempt. Quote # 1", 3}},
                                 1,
                                 {},
                                 1},
                      DeleteCase{"QuoteOneOfThree",
                                 3,
                                 1,
                                 nullptr,
                                 std::nullopt,
                                 "Unable to Delete the Selected Quote.",
                                 {{"Protected Quote Delete Attempt. Quote # 1", 3}},
                                 1,
                                 {},
                                 3},
                      DeleteCase{"EditedElsewhere",
                                 2,
                                 2,
                                 "OTHER",
                                 std::nullopt,
                                 "This Record Cannot Be Deleted",
                                 {{"Locked Quote Delete Attempt. Quote # 2", 3}},
                                 0,
                                 {},
                                 2},
                      DeleteCase{
                          "AnsweredNo", 2, 2, nullptr, ui::Answer::No, nullptr, {}, 1, {}, 2},
                      DeleteCase{"AnsweredYes",
                                 2,
                                 2,
                                 nullptr,
                                 ui::Answer::Yes,
                                 nullptr,
                                 {{"Quote # 2 deleted.", 3}},
                                 0,
                                 {"quoteChanged"},
                                 1},
                      DeleteCase{"AnsweredYesInTheMiddle",
                                 3,
                                 2,
                                 nullptr,
                                 ui::Answer::Yes,
                                 nullptr,
                                 {{"Quote # 2 deleted.", 3}},
                                 0,
                                 {"quoteChanged"},
                                 2}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

} // namespace
