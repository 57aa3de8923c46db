// The "Customer" page on its own: whether the header it shows may be left, and what a click on
// its tab opens.

#include "pricing/pages/customer/customer_page.h"

#include "platform/db/value.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "pricing/pages/customer/calendar_dialog.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using Columns = std::vector<std::pair<const char *, db::Value>>;

// Fixture for a lone CustomerPage built on the fake window. `Quote->Headers` is shared with the
// page, so the helpers set up the row the page reads.
class CustomerPageTest : public fixtures::PageTest
{
protected:
    // Quote `no` current, its header being edited with `columns` set.
    void editedHeader(int no, const Columns &columns)
    {
        // The row is added, made current, and put back into edit, so `mayLeave` sees a header in
        // edit mode.
        fixtures::addRow(Quote->Headers, {{"QuoteNo", no}});
        ASSERT_TRUE(Quote->Headers.findKey({no}));
        Quote->Headers.edit();
        // Columns are set in list order, so a column named twice keeps its last value.
        for (const auto &[column, value] : columns)
            Quote->Headers.field(column).set(value);
    }

    // Quote 1, complete and current, shown on the page as the window shows a chosen quote.
    pricing::CustomerPage &pageWithQuote()
    {
        fixtures::addRow(Quote->Headers, {{"QuoteNo", 1},
                                          {"LastName", "Olsen"},
                                          {"Marketing", "Re-Modeling"},
                                          {"ShipMethod", "Truck"},
                                          {"OrderType", "Regular"}});
        // `EXPECT` rather than `ASSERT`, since gtest's fatal asserts only compile in functions
        // that return void.
        EXPECT_TRUE(Quote->Headers.findKey({1}));
        // A change of the name opens the catalog again on the version at work.
        m_window.services().state.CurrentPriceVersion = "AB";
        pricing::CustomerPage &page = makePage<pricing::CustomerPage>(m_window, m_window, m_window);
        // Loads the current header into the page's fields, as a chosen quote would be shown.
        page.pRefreshCustomerPage();
        return page;
    }

    // The dealer clicks item `item` of the radio group `group`, on the button's circle.
    static void choose(QWidget &page, const char *group, int item)
    {
        // Button names join the group and the item, for example "dbrgOrderType5".
        auto *button = fixtures::child<QRadioButton>(
            page, (std::string(group) + std::to_string(item)).c_str());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    // The dealer replaces the text of a field: selects all of it, deletes it, types the new.
    static void type(QWidget &page, const char *field, const QString &text)
    {
        auto *edit = fixtures::child<QLineEdit>(page, field);
        edit->setFocus();
        // Ctrl+A then Delete empties the field whatever it held. `keyClicks` then types one key at
        // a time, so per-keystroke handlers run.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    static void click(QWidget &page, const char *name)
    {
        QTest::mouseClick(fixtures::child<QAbstractButton>(page, name), Qt::LeftButton);
    }

    static bool shown(QWidget &page, const char *name)
    {
        // `isHidden` reports only an explicit hide, so it works while the page itself is not on
        // screen, where `isVisible` would be false.
        return !fixtures::child<QWidget>(page, name)->isHidden();
    }

    // Reads the current header row, the one the page edits.
    static std::string header(const char *field) { return Quote->Headers.field(field).asString(); }
};

// The three choices that satisfy `mayLeave` on a non-replacement order.
const Columns kChosen = {
    {"Marketing", "Re-Modeling"}, {"ShipMethod", "UPS"}, {"OrderType", "Regular"}};

// Takes `columns` by value, so the caller's list is left as it was.
Columns with(Columns columns, const Columns &more)
{
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

constexpr const char *kNoPONo = "Please enter your Original Purchase Order No. before continuing.";
constexpr const char *kNoOrderNo = "Please enter an Original QDC Order No. before continuing.";
constexpr const char *kNoMarketing = "Please choose a Marketing Info selection!";
constexpr const char *kNoShipMethod = "Please choose a Ship Method selection!";
constexpr const char *kNoOrderType = "Please choose an Order Type!";

// Each missing choice is named, in the order marketing, ship method, order type, after the
// faults of a replacement order's originals; the answer is the last rule's, and the header is
// posted whatever the answer.
TEST_F(CustomerPageTest, AHeaderIsLeftOnlyWithItsChoicesAndAReplacementOrdersOriginals)
{
    const Columns originals = {
        {"Replacement", true}, {"OriginalOrderNo", "123456-1"}, {"OriginalPONo", "PO-77"}};
    const struct
    {
        const char *name;
        Columns header;
        bool windowAllows;
        std::vector<const char *> messages;
        bool answer;
    } cases[] = {
        {"complete", kChosen, true, {}, true},
        {"complete, the window refusing", kChosen, false, {}, false},
        {"no marketing choice",
         {{"ShipMethod", "UPS"}, {"OrderType", "Regular"}},
         true,
         {kNoMarketing},
         false},
        {"no ship method",
         {{"Marketing", "Re-Modeling"}, {"OrderType", "Regular"}},
         true,
         {kNoShipMethod},
         false},
        {"no order type",
         {{"Marketing", "Re-Modeling"}, {"ShipMethod", "UPS"}},
         true,
         {kNoOrderType},
         false},
        {"nothing chosen", {}, true, {kNoMarketing, kNoShipMethod, kNoOrderType}, false},
        {"a replacement order without originals",
         with(kChosen, {{"Replacement", true}}),
         true,
         {kNoPONo, kNoOrderNo},
         false},
        {"a replacement order without originals or choices",
         {{"Replacement", true}},
         true,
         {kNoPONo, kNoOrderNo, kNoMarketing, kNoShipMethod, kNoOrderType},
         false},
        {"a complete replacement order", with(kChosen, originals), true, {}, true},
        {"a replacement order with its originals but no order type",
         with(originals, {{"Marketing", "Re-Modeling"}, {"ShipMethod", "UPS"}}),
         true,
         {kNoOrderType},
         false},
    };
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>(m_window, m_window, m_window);
    // Each case gets a new quote number, so no case sees the last one's row.
    int no = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Notes carries the case name, proving after `findKey` that the edit was posted to that
        // row.
        editedHeader(++no, with(c.header, {{"Notes", c.name}}));
        // Cleared so each case's notices can be compared whole.
        m_window.notices.clear();
        for (const char *m : c.messages)
            m_prompts.expectMessage(ui::MessageKind::Plain, m);
        // `windowAllows` is what the window would answer; the page's own rules can only turn it to
        // false.
        EXPECT_EQ(page.mayLeave(c.windowAllows), c.answer);
        m_prompts.verify();
        // Browse: the header was posted, whether or not leaving was allowed.
        EXPECT_EQ(Quote->Headers.state(), db::Table::State::Browse);
        EXPECT_EQ(m_window.notices, std::vector<std::string>{"refreshQuoteList"});
        ASSERT_TRUE(Quote->Headers.findKey({no}));
        EXPECT_EQ(Quote->Headers.field("Notes").asString(), c.name);
    }
}

// Without a header there is nothing to complete: the window's answer stands. A header being
// entered is held to its choices, also as the store's first, and so is one that is not being
// edited; neither is posted.
TEST_F(CustomerPageTest, WithoutAHeaderTheWindowDecidesAndOnlyAHeaderBeingEditedIsPosted)
{
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>(m_window, m_window, m_window);
    // With no header row the page returns the window's answer unchanged.
    for (bool allows : {true, false})
        EXPECT_EQ(page.mayLeave(allows), allows);

    auto expectChoicesNamed = [this] {
        m_prompts.expectMessage(ui::MessageKind::Plain, kNoMarketing)
            .expectMessage(ui::MessageKind::Plain, kNoShipMethod)
            .expectMessage(ui::MessageKind::Plain, kNoOrderType);
    };
    // A header in insert mode counts as being edited, even as the table's first row.
    Quote->Headers.append();
    expectChoicesNamed();
    EXPECT_FALSE(page.mayLeave(true));
    m_prompts.verify();
    // Refused and still in Insert: a refused new header is not posted.
    EXPECT_EQ(Quote->Headers.state(), db::Table::State::Insert);
    // Discards the empty row so the next check starts from an empty table.
    Quote->Headers.cancel();

    // This header is in browse mode, yet it is still held to its choices.
    fixtures::addRow(Quote->Headers, {{"QuoteNo", 1}});
    ASSERT_TRUE(Quote->Headers.findKey({1}));
    expectChoicesNamed();
    EXPECT_FALSE(page.mayLeave(true));
    m_prompts.verify();
    // Nothing was posted, so the quote list was not asked to refresh.
    EXPECT_TRUE(m_window.notices.empty());
}

// A click on the tab opens the fields unless another workstation edits the quote (then says
// so), claims a free lock in network mode, and shows the originals of a replacement order.
TEST_F(CustomerPageTest, ATabClickOpensTheFieldsOfAQuoteNoOtherWorkstationEdits)
{
    const struct
    {
        const char *name;
        bool network;
        Columns header;
        bool open;
        bool originalsShown;
        const char *editorAfter;
    } cases[] = {
        {"alone", false, {}, true, false, ""},
        {"alone, a replacement order", false, {{"Replacement", true}}, true, true, ""},
        {"networked, free", true, {}, true, false, "HERE"},
        {"networked, edited elsewhere",
         true,
         {{"Editing", true}, {"CurrentEditor", "THERE"}, {"Replacement", true}},
         false,
         true,
         "THERE"},
    };
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>(m_window, m_window, m_window);
    pricing::MainState &state = m_window.services().state;
    // The identity this workstation writes into `CurrentEditor` when it takes a lock.
    state.LockIdentity = "HERE";
    int no = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editedHeader(++no, c.header);
        // Posted so the tab click starts from a stored header, not one in edit.
        Quote->Headers.post();
        state.NetworkMode = c.network;
        // The fields start in the opposite state to the one expected, so the checks below pass
        // only if `tabClicked` sets them.
        page.pSetCustomerControls(!c.open);
        if (!c.open)
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "This Record Is Being Edited By Another User!\r\r"
                                    "Please click the \"New Quote\" button.");
        page.tabClicked();
        m_prompts.verify();
        for (QLineEdit *field : {fixtures::child<QLineEdit>(page, "CustLastName"),
                                 fixtures::child<QLineEdit>(page, "QuoteTitle"),
                                 fixtures::child<QLineEdit>(page, "dbOrigON")})
            EXPECT_EQ(field->isEnabled(), c.open) << field->objectName().toStdString();
        EXPECT_EQ(fixtures::child<QLineEdit>(page, "dbOrigON")->isHidden(), !c.originalsShown);
        EXPECT_EQ(fixtures::child<QLabel>(page, "lblOrigPON")->isHidden(), !c.originalsShown);
        ASSERT_TRUE(Quote->Headers.findKey({no}));
        // Alone nothing is claimed; a free networked quote gets "HERE"; another editor's claim
        // stays.
        EXPECT_EQ(Quote->Headers.field("CurrentEditor").asString(), c.editorAfter);
    }
}

TEST_F(CustomerPageTest, TheSpecialCodeMustHaveTenCharacters)
{
    pricing::CustomerPage &page = pageWithQuote();
    // One short, and one over: the Char 10 column would keep the first ten of eleven.
    for (const char *code : {"ABCDEFGHI", "ABCDEFGHIJK"}) {
        SCOPED_TRACE(code);
        m_prompts.expectMessage(ui::MessageKind::Plain, "Special Quotes require a Special Code.")
            .expectConfirm("Do you have your Special Multiplier Code?", ui::Answer::Yes)
            .expectInput("Special Multiplier Code", code)
            .expectMessage(ui::MessageKind::Plain, "Special Code is a 10 character code.");
        m_window.notices.clear();
        // Item 5 is the Special order type; a refused code puts the header back to Regular.
        choose(page, "dbrgOrderType", 5);
        EXPECT_EQ(header("OrderType"), "Regular");
        EXPECT_EQ(header("SpecialCode"), "");
        // The radio group follows the header back to item 0.
        EXPECT_TRUE(fixtures::child<QRadioButton>(page, "dbrgOrderType0")->isChecked());
        ASSERT_FALSE(m_window.notices.empty());
        ASSERT_FALSE(m_window.notices.empty());
        // The reverted header is posted, so the quote list is asked to refresh.
        EXPECT_EQ(m_window.notices.back(), "refreshQuoteList");
        m_prompts.verify();
    }

    m_prompts.expectMessage(ui::MessageKind::Plain, "Special Quotes require a Special Code.")
        .expectConfirm("Do you have your Special Multiplier Code?", ui::Answer::Yes)
        .expectInput("Special Multiplier Code", "ABCDEFGHIJ");
    // Exactly ten characters: stored and the Special item stays checked.
    choose(page, "dbrgOrderType", 5);
    EXPECT_EQ(header("OrderType"), "Special");
    EXPECT_EQ(header("SpecialCode"), "ABCDEFGHIJ");
    EXPECT_TRUE(fixtures::child<QRadioButton>(page, "dbrgOrderType5")->isChecked());
}

TEST_F(CustomerPageTest, AReplacementOrderShowsItsOriginalsAndNeedsThemBeforeLeaving)
{
    pricing::CustomerPage &page = pageWithQuote();
    // The tab click opens the fields; the originals stay hidden on a regular order.
    page.tabClicked();
    EXPECT_FALSE(shown(page, "dbOrigON"));
    m_prompts.expectMessage(ui::MessageKind::Plain, "Only Orders that need replacing");
    // Item 2 makes the order a rush replacement and shows the original order fields.
    choose(page, "dbrgOrderType", 2);
    EXPECT_TRUE(shown(page, "dbOrigON"));
    EXPECT_TRUE(shown(page, "lblOrigPON"));
    EXPECT_TRUE(Quote->fIsItAReplacementOrder());
    EXPECT_TRUE(Quote->Headers.field("RushOrder").asBool());
    EXPECT_EQ(header("OrderType"), "Replacement Rush");
    m_prompts.verify();

    // Each fault is named; the three messages of an empty PO number and a bad order number.
    type(page, "dbOrigON", "12345-1");
    m_prompts.expectMessage(ui::MessageKind::Plain, "Original Purchase Order No.")
        .expectMessage(ui::MessageKind::Plain, "Order No needs to be at least 6 characters long!")
        .expectMessage(ui::MessageKind::Plain, "Original Order # is not in a valid format!");
    EXPECT_FALSE(page.mayLeave(true));
    m_prompts.verify();

    type(page, "dbOrigON", "123456-1");
    type(page, "dbOrigPON", "PO-77");
    // Both originals are set and the choices are complete, so leaving is allowed and the typed
    // values are in the header.
    EXPECT_TRUE(page.mayLeave(true));
    EXPECT_EQ(header("OriginalOrderNo"), "123456-1");
    EXPECT_EQ(header("OriginalPONo"), "PO-77");

    // Back to a regular order: the originals hide but stay, as the order was a replacement.
    page.tabClicked();
    EXPECT_TRUE(shown(page, "dbOrigON"));
    // Item 0 hides the originals but keeps their values in the header.
    choose(page, "dbrgOrderType", 0);
    EXPECT_FALSE(shown(page, "dbOrigON"));
    EXPECT_FALSE(Quote->fIsItAReplacementOrder());
    EXPECT_EQ(header("OriginalOrderNo"), "123456-1");
}

TEST_F(CustomerPageTest, ShipMethodNoticesAndTheInstallDateSpinnerAndCalendar)
{
    pricing::CustomerPage &page = pageWithQuote();
    // Both notices are expected across the two clicks below, in this order.
    m_prompts.expectMessage(ui::MessageKind::Plain, "Freight Minimums will apply.")
        .expectMessage(ui::MessageKind::Plain, "damage claims with the LTL provider.");
    choose(page, "dbrgShipMethod", 0);
    choose(page, "dbrgShipMethod", 1);
    EXPECT_EQ(header("ShipMethod"), "LTL");
    m_prompts.verify();

    const text::Date today = text::decodeDate(os::env().nowLocal());
    // Today is read from the same `os::env()` the page uses, so the dates can be compared.
    click(page, "InstallDateDown"); // an empty date becomes today, either way
    const auto day = Quote->Headers.field("InstallDate").asDate();
    EXPECT_EQ(int(day.year()), today.year);
    EXPECT_EQ(unsigned(day.month()), unsigned(today.month));
    EXPECT_EQ(unsigned(day.day()), unsigned(today.day));
    click(page, "InstallDateUp");
    click(page, "InstallDateUp");
    // Two up clicks after the first click move the stored date exactly two days on.
    EXPECT_EQ(std::chrono::sys_days(Quote->Headers.field("InstallDate").asDate()) -
                  std::chrono::sys_days(day),
              std::chrono::days(2));
    // Ten characters, the "MM/dd/yyyy" form the calendar check below expects.
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "InstallDate")->text().size(), 10);
    ASSERT_FALSE(m_window.notices.empty());
    EXPECT_EQ(m_window.notices.back(), "refreshQuoteList");

    // The calendar starts at the field's date; its choice goes into the field and the header.
    const auto stored = Quote->Headers.field("InstallDate").asDate();
    const QDate start(int(stored.year()), int(unsigned(stored.month())),
                      int(unsigned(stored.day())));
    // The handler returns Accepted without running the dialog, and the page then reads the
    // calendar's selection.
    m_prompts.expectDialog("CalForm", [&](QDialog &d) {
        EXPECT_EQ(fixtures::child<QCalendarWidget>(d, "Calendar")->selectedDate(), start);
        click(d, "MonthSpinnerForward");
        click(d, "YearSpinnerBack");
        return int(QDialog::Accepted);
    });
    click(page, "InstallDateBtn");
    m_prompts.verify();
    // One month forward, then one year back, from the field's date.
    const QDate expected = start.addMonths(1).addYears(-1);
    const auto chosen = Quote->Headers.field("InstallDate").asDate();
    EXPECT_EQ(QDate(int(chosen.year()), int(unsigned(chosen.month())), int(unsigned(chosen.day()))),
              expected);
    // The chosen date is written back to the field in "MM/dd/yyyy" form.
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "InstallDate")->text(),
              expected.toString("MM/dd/yyyy"));
}

} // namespace
