// What the quote manager asks of the store: a room appended after the highest id (also after
// a gap), a room without a number renumbered, the room count, the price version with its
// date, and the original order of a replacement order.

#include "platform/db/error.h"
#include "tests/fixtures/quote_faults.h"

namespace {

class QuoteManagerStoreTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openLinked();
        fixtures::addSampleQuote(m_quote, 7);
        ASSERT_TRUE(m_quote.FindQuote(7));
    }
};

TEST_F(QuoteManagerStoreTest, AppendedRoomFollowsTheHighestIdAndIsCounted)
{
    m_quote.AppendRoom("A room name longer than the twenty characters of the column");
    EXPECT_EQ(m_quote.Rooms.field("RoomId").asInt(), 3);
    EXPECT_EQ(m_quote.Rooms.field("RoomNo").asInt(), 3);
    EXPECT_EQ(m_quote.RoomName(), "A room name longer t");
    EXPECT_EQ(m_quote.Rooms.field("Parm44").asInt(), 0);
    EXPECT_FALSE(m_quote.Rooms.field("DuoTone").asBool());
    m_quote.pUpdateRoomCount();
    EXPECT_EQ(m_quote.fGetHeadersRoomCount(), 3);
    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 3); // the new room stays current

    // Without a saved quote there is nothing to add a room to.
    m_quote.Headers.append();
    EXPECT_THROW(m_quote.AppendRoom("Kitchen"), db::StateError);
    m_quote.Headers.cancel();
}

// Rooms 1 and 5 (an older store's gap): the new room takes the highest id + 1 and the number
// of rooms + 1.
TEST_F(QuoteManagerStoreTest, ANewRoomAfterAGapInTheRoomIds)
{
    db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
        sql.exec(std::string("UPDATE ") + table + " SET RoomId = 5 WHERE RoomId = 2");
    m_quote.Rooms.refresh();
    m_quote.AppendRoom("Den");
    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 6);
    EXPECT_EQ(m_quote.fGetRoomNo(), 3);
    EXPECT_EQ(m_quote.RoomName(), "Den");
}

// A room without a number (NULL) gets its id as number when the rooms are renumbered, also
// when the ids already run 1..n.
TEST_F(QuoteManagerStoreTest, RenumberingGivesARoomWithoutANumberItsId)
{
    db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
    sql.exec("UPDATE QuoteRooms SET RoomNo = NULL WHERE QuoteNo = 7 AND RoomId = 2");
    m_quote.Rooms.refresh();
    m_quote.pSetQuoteRoomNumbers();
    db::Query q =
        sql.query("SELECT RoomId, RoomNo FROM QuoteRooms WHERE QuoteNo = 7 ORDER BY RoomId");
    std::vector<std::string> pairs;
    for (q.first(); !q.eof(); q.next())
        pairs.push_back(q.field(0).asString() + "/" + q.field(1).asString());
    EXPECT_EQ(pairs, (std::vector<std::string>{"1/1", "2/2"}));
}

TEST_F(QuoteManagerStoreTest, PriceVersionAndItsDate)
{
    m_quote.pSetQuotePriceVers("AC", "12/01/2026");
    EXPECT_EQ(m_quote.fGetQuotePriceVers(), "AC");
    EXPECT_EQ(m_quote.Headers.field("EffectiveDate").asString(), "2026-12-01");
    EXPECT_THROW(m_quote.pSetQuotePriceVers("AB", "not a date"), db::ValueError);
    EXPECT_EQ(m_quote.fGetQuotePriceVers(), "AC");
}

TEST_F(QuoteManagerStoreTest, OriginalOrderNumbersAreCheckedInTheirOrder)
{
    struct Case
    {
        const char *order;
        const char *po;
        std::vector<const char *> messages;
        bool good;
    };
    const Case cases[] = {
        {"123456-1", "PO-1", {}, true},
        {"123456-12", "PO-1", {}, true},
        {"", "PO-1", {"Please enter an Original QDC Order No."}, false},
        {"123456-1", "", {"Please enter your Original Purchase Order No."}, false},
        {"12+456-1", "PO-1", {"has invalid character!", "not in a valid format"}, false},
        {"12345-1",
         "",
         {"Original Purchase Order No.", "at least 6 characters", "not in a valid format"},
         false},
        {"1234567", "PO-1", {"at least 6 characters", "not in a valid format"}, false},
        {"123456-", "PO-1", {"does not have enough characters!", "not in a valid format"}, false},
        {"12345A-1", "PO-1", {"OrderNo is not Numeric!", "not in a valid format"}, false},
        {"000000-1", "PO-1", {"Order No has invalid character!", "not in a valid format"}, false},
        {"123456-X", "PO-1", {"RoomNo is not Numeric!", "not in a valid format"}, false},
        {"123456-0", "PO-1", {"Room No has invalid character", "not in a valid format"}, false},
        // A whole number is decimal digits only: no leading blank, no hexadecimal, no sign.
        {" 12345-1", "PO-1", {"OrderNo is not Numeric!", "not in a valid format"}, false},
        {"$1E240-1", "PO-1", {"OrderNo is not Numeric!", "not in a valid format"}, false},
        {"0x1E24-1", "PO-1", {"OrderNo is not Numeric!", "not in a valid format"}, false},
        {"123456- 1", "PO-1", {"RoomNo is not Numeric!", "not in a valid format"}, false},
        {"123456-$1", "PO-1", {"RoomNo is not Numeric!", "not in a valid format"}, false},
        {"123456--1", "PO-1", {"RoomNo is not Numeric!", "not in a valid format"}, false},
        {"0123456-01", "PO-1", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.order);
        m_quote.Headers.edit();
        m_quote.Headers.field("OriginalOrderNo").set(c.order);
        m_quote.Headers.field("OriginalPONo").set(c.po);
        m_quote.Headers.post();
        for (const char *m : c.messages)
            m_prompts.expectMessage(ui::MessageKind::Plain, m);
        EXPECT_EQ(m_quote.fIsOriginalOrderNoAndPONoGood(), c.good);
        m_prompts.verify();
    }
    m_quote.pBlankOutOrginals();
    EXPECT_TRUE(m_quote.Headers.field("OriginalOrderNo").isNull());
    EXPECT_TRUE(m_quote.Headers.field("OriginalPONo").isNull());
}

} // namespace
