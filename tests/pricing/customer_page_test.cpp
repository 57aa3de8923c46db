// The "Customer" page on its own: whether the header it shows may be left, and what a click on
// its tab opens.

#include "pricing/pages/customer/customer_page.h"

#include "platform/db/value.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Columns = std::vector<std::pair<const char *, db::Value>>;

class CustomerPageTest : public fixtures::PageTest
{
protected:
    // Quote `no` current, its header being edited with `columns` set.
    void editedHeader(int no, const Columns &columns)
    {
        fixtures::addRow(Quote->Headers, {{"QuoteNo", no}});
        ASSERT_TRUE(Quote->Headers.findKey({no}));
        Quote->Headers.edit();
        for (const auto &[column, value] : columns)
            Quote->Headers.field(column).set(value);
    }
};

const Columns kChosen = {
    {"Marketing", "Re-Modeling"}, {"ShipMethod", "UPS"}, {"OrderType", "Regular"}};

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
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>();
    int no = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editedHeader(++no, with(c.header, {{"Notes", c.name}}));
        m_window.notices.clear();
        for (const char *m : c.messages)
            m_prompts.expectMessage(ui::MessageKind::Plain, m);
        EXPECT_EQ(page.mayLeave(c.windowAllows), c.answer);
        m_prompts.verify();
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
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>();
    for (bool allows : {true, false})
        EXPECT_EQ(page.mayLeave(allows), allows);

    auto expectChoicesNamed = [this] {
        m_prompts.expectMessage(ui::MessageKind::Plain, kNoMarketing)
            .expectMessage(ui::MessageKind::Plain, kNoShipMethod)
            .expectMessage(ui::MessageKind::Plain, kNoOrderType);
    };
    Quote->Headers.append();
    expectChoicesNamed();
    EXPECT_FALSE(page.mayLeave(true));
    m_prompts.verify();
    EXPECT_EQ(Quote->Headers.state(), db::Table::State::Insert);
    Quote->Headers.cancel();

    fixtures::addRow(Quote->Headers, {{"QuoteNo", 1}});
    ASSERT_TRUE(Quote->Headers.findKey({1}));
    expectChoicesNamed();
    EXPECT_FALSE(page.mayLeave(true));
    m_prompts.verify();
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
    pricing::CustomerPage &page = makePage<pricing::CustomerPage>();
    pricing::MainState &state = m_window.services().state;
    state.LockIdentity = "HERE";
    int no = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editedHeader(++no, c.header);
        Quote->Headers.post();
        state.NetworkMode = c.network;
        page.pSetCustomerControls(!c.open);
        if (!c.open)
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "This Record Is Being Edited By Another User!\r\r"
                                    "Please click the \"New Quote\" button.");
        page.tabClicked();
        m_prompts.verify();
        for (QLineEdit *field : {page.CustLastName, page.QuoteTitle, page.dbOrigON})
            EXPECT_EQ(field->isEnabled(), c.open) << field->objectName().toStdString();
        EXPECT_EQ(page.dbOrigON->isHidden(), !c.originalsShown);
        EXPECT_EQ(page.lblOrigPON->isHidden(), !c.originalsShown);
        ASSERT_TRUE(Quote->Headers.findKey({no}));
        EXPECT_EQ(Quote->Headers.field("CurrentEditor").asString(), c.editorAfter);
    }
}

} // namespace
