// The purchase-order send over a fake window: the refusals before anything is claimed, and the
// record lock the send holds from the turn to the quote list until it ends.

#include "pricing/transmit/transmission.h"
#include "tests/fixtures/page_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pricing::PageIndex;

const char *const kOwnIdentity = "WS-OWN";
const char *const kOtherIdentity = "WS-OTHER";

class TransmissionTest : public fixtures::PageTest
{
protected:
    TransmissionTest()
    {
        fixtures::addSampleQuote(m_quote, 1);
        m_quote.Headers.findKey({1});
        pricing::MainState &state = m_window.services().state;
        state.NetworkMode = true;
        state.LockIdentity = kOwnIdentity;
    }

    std::string editor() { return m_quote.Headers.field("CurrentEditor").asString(); }
    // Another workstation opens the quote for editing.
    void lockElsewhere() { m_quote.fIsRecordLocked(kOtherIdentity); }

    pricing::Transmission m_transmission{m_window,
                                         m_window,
                                         m_window,
                                         m_window,
                                         {[this] { m_window.pGetCurrentDateFromWeb(); },
                                          [this] { m_window.pCheckForUpdatesOnXmit(); }}};
};

struct Refusal
{
    const char *name;
    bool noRight, editedElsewhere, pageRefuses, lockedElsewhere;
    std::vector<PageIndex> shown;     // the pages the send turned to
    std::vector<std::string> notices; // what the window was told
};

class RefusedSendTest : public TransmissionTest, public ::testing::WithParamInterface<Refusal>
{
};

// Each refusal comes before the quote list is disabled, the lock claimed or anything asked of
// the dealer (the scripted prompts expect nothing); only the lock check follows the turn.
TEST_P(RefusedSendTest, StopsBeforeTheListIsHeldOrTheLockClaimed)
{
    const Refusal &c = GetParam();
    m_window.page = PageIndex::Customer;
    m_window.hasRights = !c.noRight;
    m_window.editedElsewhere = c.editedElsewhere;
    m_window.quotesPageRefused = c.pageRefuses;
    if (c.lockedElsewhere)
        lockElsewhere();

    m_transmission.mnSendCurrentClick();

    EXPECT_EQ(m_window.shownPages, c.shown);
    EXPECT_EQ(m_window.notices, c.notices);
    EXPECT_TRUE(m_window.quoteListEnabled);
    EXPECT_FALSE(m_transmission.sendHoldsLock());
    EXPECT_EQ(m_window.quotesLetGo, 0);
    EXPECT_EQ(editor(), c.lockedElsewhere ? kOtherIdentity : "");
}

const Refusal kRefusals[] = {
    {"NoTransmitRight", true, false, false, false, {}, {}},
    {"EditedElsewhere", false, true, false, false, {}, {}},
    {"PageLeftRefuses", false, false, true, false, {}, {"showQuotesPage"}},
    {"LockedAfterTheTurn",
     false,
     false,
     false,
     true,
     {PageIndex::Quotes},
     {"showQuotesPage", "showEditedElsewhere"}},
};

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSendTest, ::testing::ValuesIn(kRefusals),
                         [](const auto &info) { return std::string(info.param.name); });

struct SendEnd
{
    const char *name;
    PageIndex endsOn;
    int letGo; // pLetGoOfQuote calls at the end
};

class SendHoldTest : public TransmissionTest, public ::testing::WithParamInterface<SendEnd>
{
};

// The store names no order-intake server, so the send stops at its first message. While the
// message shows, the quote is this workstation's and the list holds still; at the end the lock
// is let go only when the send ends on the list.
TEST_P(SendHoldTest, TheLockIsHeldWhileTheSendRunsAndLetGoOnlyOnTheList)
{
    const SendEnd &c = GetParam();
    bool held = false, listEnabled = true;
    std::string editorDuring;
    const auto whileShown = [&] {
        held = m_transmission.sendHoldsLock();
        listEnabled = m_window.quoteListEnabled;
        editorDuring = editor();
        m_window.page = c.endsOn;
    };
    m_prompts.expectMessage(ui::MessageKind::Plain,
                            "The following information is required before you can Transmit",
                            whileShown);

    m_transmission.mnSendCurrentClick();

    EXPECT_TRUE(held);
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(editorDuring, kOwnIdentity);
    EXPECT_FALSE(m_transmission.sendHoldsLock());
    EXPECT_TRUE(m_window.quoteListEnabled);
    EXPECT_EQ(m_window.quotesLetGo, c.letGo);
    EXPECT_EQ(m_window.shownPages, std::vector<PageIndex>{PageIndex::Quotes});
}

INSTANTIATE_TEST_SUITE_P(Ends, SendHoldTest,
                         ::testing::Values(SendEnd{"OnTheList", PageIndex::Quotes, 1},
                                           SendEnd{"OnTheRoomsPage", PageIndex::Rooms, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
