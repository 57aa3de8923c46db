// The "Rooms" page alone over the sample catalog and a quote store: while it checks its
// parameters, a quote with rooms leaves it only when the current room has a choice for every
// parameter, and that answer stands over the window's own; otherwise the window's answer stands.

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "tests/fixtures/page_fixture.h"

#include <ostream>

namespace {

enum class Rooms { None, MissingOne, Complete };

struct LeaveCase
{
    const char *what;
    bool parmCheck;
    Rooms rooms;
    bool allowed; // the window's own answer
    bool left;    // the page's answer
    friend std::ostream &operator<<(std::ostream &os, const LeaveCase &c) { return os << c.what; }
};

class RoomsLeaveTest : public fixtures::PageTest, public ::testing::WithParamInterface<LeaveCase>
{
protected:
    // The current quote as the case says: sample quote 1 on its first room, with every
    // parameter of the set chosen, or all but the last; or quote 2, which has no rooms.
    void prepare(Rooms rooms)
    {
        // The parameter set as the start builds it.
        Catalog->CreateLists();
        ASSERT_GT(Catalog->NoParms(), 1);
        fixtures::addSampleQuote(m_quote, 1);
        fixtures::addRow(m_quote.Headers, {{"QuoteNo", 2}, {"InvoiceNo", 2}});
        if (rooms == Rooms::None) {
            m_quote.Headers.findKey({2});
            ASSERT_EQ(m_quote.NoRooms(), 0);
            return;
        }
        m_quote.Headers.findKey({1});
        m_quote.Rooms.first();
        const int chosen = rooms == Rooms::Complete ? Catalog->NoParms() : Catalog->NoParms() - 1;
        for (int i = 1; i <= chosen; ++i)
            ASSERT_TRUE(pricing::storeChoice(Catalog->ParmNo(i), 1).empty());
    }
};

TEST_P(RoomsLeaveTest, TheCurrentRoomDecidesWhileTheParametersAreChecked)
{
    const LeaveCase &c = GetParam();
    pricing::RoomsPage &page = makePage<pricing::RoomsPage>(m_window, m_window, m_window, m_window);
    ASSERT_NO_FATAL_FAILURE(prepare(c.rooms));
    page.setParmCheck(c.parmCheck);
    const bool refused = c.parmCheck && c.rooms == Rooms::MissingOne;
    if (refused)
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Room Parameter Selection is not complete. Please complete all "
                                "selections before continuing.");
    EXPECT_EQ(page.mayLeave(c.allowed), c.left);
    m_prompts.verify();
    EXPECT_EQ(m_prompts.beeps(), refused ? 1 : 0);
    EXPECT_EQ(m_prompts.shown().size(), refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomsLeaveTest,
    ::testing::Values(
        LeaveCase{"a room missing a choice", true, Rooms::MissingOne, true, false},
        // The message shows also when the window has refused already.
        LeaveCase{"a room missing a choice, the window refusing", true, Rooms::MissingOne, false,
                  false},
        LeaveCase{"a complete room", true, Rooms::Complete, true, true},
        LeaveCase{"a complete room overrules the window", true, Rooms::Complete, false, true},
        LeaveCase{"a quote without rooms", true, Rooms::None, true, true},
        LeaveCase{"a quote without rooms, the window refusing", true, Rooms::None, false, false},
        LeaveCase{"the check off", false, Rooms::MissingOne, true, true},
        LeaveCase{"the check off, the window refusing", false, Rooms::MissingOne, false, false}));

} // namespace
