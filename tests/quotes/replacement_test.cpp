// Replacement orders: the reason code (PONC) per part and for a whole room, whether every
// part of the quote has one, and the reason codes offered per class.

#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/quote_fixture.h"

#include "platform/db/database.h"
#include "quotes/quoteschema.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Quote 1 is the sample quote and quote 2 is a copy whose parts have no reason. The header cursor
// is left on quote 1 for every test.
class ReplacementTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openSampleQuote();
        // Another quote whose parts have no reason: it never counts for quote 1.
        fixtures::addSampleQuote(m_quote, 2);
        ASSERT_TRUE(m_quote.Headers.findKey({1}));
    }

    // Reads through a separate SQL connection, so only what has reached the store's file is seen,
    // not the dataset's buffer. field(0) is the PONC of the first matching row.
    std::string storedPONC(int quoteNo, int roomId, int partId)
    {
        db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
        return sql
            .query("SELECT PONC FROM QuoteParts WHERE QuoteNo = ? AND RoomId = ? AND PartId = ?",
                   {quoteNo, roomId, partId})
            .field(0)
            .asString();
    }
};

TEST_F(ReplacementTest, ReasonOfOnePart)
{
    ASSERT_TRUE(m_quote.Parts.findKey({1, 1, 2}));
    m_quote.pSetPONC("Damaged in transit");
    EXPECT_EQ(m_quote.fGetPONC(), "Damaged in transit");
    EXPECT_EQ(storedPONC(1, 1, 2), "Damaged in transit");
    // The neighbouring part of the same room is untouched.
    EXPECT_EQ(storedPONC(1, 1, 1), "");
    // The column keeps 40 characters.
    m_quote.pSetPONC(std::string(45, 'x'));
    // A 45-character reason is stored as its first 40 characters.
    EXPECT_EQ(storedPONC(1, 1, 2), std::string(40, 'x'));
}

TEST_F(ReplacementTest, ReasonForAWholeRoomLeavesTheCurrentRowsAsFound)
{
    const struct
    {
        int room;
        int part; // current before and after
    } cases[] = {{1, 1}, {1, 2}, {2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.room) + "/" + std::to_string(c.part));
        ASSERT_TRUE(m_quote.Rooms.findKey({1, c.room}));
        ASSERT_TRUE(m_quote.Parts.findKey({1, c.room, c.part}));
        const std::string reason = "Reason of room " + std::to_string(c.room);
        // Writes the reason to every part of the current room and then returns the Rooms and Parts
        // cursors to the rows they started on.
        m_quote.pSetPONCforWholeRoom(reason);
        EXPECT_EQ(m_quote.fGetRoomIdInteger(), c.room);
        EXPECT_EQ(m_quote.fGetPartIdInteger(), c.part);
        EXPECT_FALSE(m_quote.Parts.eof());
        EXPECT_EQ(m_quote.fGetPONC(), reason);
    }
    EXPECT_EQ(storedPONC(1, 1, 1), "Reason of room 1");
    EXPECT_EQ(storedPONC(1, 1, 2), "Reason of room 1");
    EXPECT_EQ(storedPONC(1, 2, 1), "Reason of room 2");
    // Quote 2's room 1 is not touched, so the room's parts are chosen by quote number as well as
    // room id.
    EXPECT_EQ(storedPONC(2, 1, 1), ""); // the same room of another quote
}

TEST_F(ReplacementTest, ReasonForAWholeRoomIsOneChange)
{
    // The fixture's own tables, including tUserInfo, are closed before runFaulted works on the
    // same directory.
    m_quote.CloseAllTables();
    m_quote.tUserInfo.close();
    // The first lambda positions a fresh quote on room 1 and its first part. The second performs
    // the change under faults. The third checks the store afterwards.
    fixtures::runFaulted(
        m_dir.path(),
        [](TQuote &quote) {
            ASSERT_TRUE(quote.FindQuote(1));
            quote.Rooms.first();
            quote.Parts.first();
        },
        [](TQuote &quote) { quote.pSetPONCforWholeRoom("Wrong finish"); },
        [](const std::filesystem::path &dir) {
            // Both parts of room 1 have the reason, or neither has.
            db::Database sql(dir, fixtures::quoteStoreKey());
            // COALESCE makes NULL count the same as an empty reason, so a count of 1 means every
            // part of room 1 ended with the same value.
            const db::Query q = sql.query("SELECT COUNT(DISTINCT COALESCE(PONC, '')) FROM "
                                          "QuoteParts WHERE QuoteNo = 1 AND RoomId = 1");
            EXPECT_EQ(q.field(0).asInt(), 1);
        });
}

TEST_F(ReplacementTest, EveryPartOfTheQuoteNeedsAReason)
{
    EXPECT_FALSE(m_quote.fAllReplacementDataEntered());
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    m_quote.pSetPONCforWholeRoom("Damaged");
    // Only room 1 has reasons so far, and room 2's part still lacks one.
    EXPECT_FALSE(m_quote.fAllReplacementDataEntered()); // room 2 has none
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 2}));
    m_quote.pSetPONCforWholeRoom("Short shipped");
    // Quote 2's parts still have none: only quote 1 counts. The rows stay where they were.
    EXPECT_TRUE(m_quote.fAllReplacementDataEntered());
    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 2);
    EXPECT_FALSE(m_quote.Rooms.eof());
    EXPECT_EQ(m_quote.fGetPartIdInteger(), 1);
    // A stray part whose room is gone is not on the order and needs none.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId) VALUES (1, 9, 1)");
    // The inserted part belongs to room 9, which has no row in the rooms table, and it does not
    // make the answer false.
    EXPECT_TRUE(m_quote.fAllReplacementDataEntered());
    // A blank reason is none.
    ASSERT_TRUE(m_quote.Parts.findKey({1, 2, 1}));
    // A reason of only spaces counts as none.
    m_quote.pSetPONC("  ");
    EXPECT_FALSE(m_quote.fAllReplacementDataEntered());
    // A quote without parts needs none.
    m_quote.pQuoteDeleteUnitCabinet();
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    m_quote.Parts.first();
    m_quote.pQuoteDeleteUnitCabinet();
    m_quote.pQuoteDeleteUnitCabinet();
    EXPECT_TRUE(m_quote.fAllReplacementDataEntered());
}

class ReasonCodesTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openLinked();
        // The rows are inserted over SQL with the PONCCodes table's own key.
        db::Database sql(m_dir.path(), quotes::tableKey(quotes::quoteTable("PONCCodes")));
        const struct
        {
            int cls;
            const char *code, *ponc, *headings;
            bool vp;
        } rows[] = {
            {100, "B2", "Damaged", "Freight", true},
            {100, "A1", "Lost", "Freight", true},
            {100, "C3", "Other program only", "Freight", false},
            {200, "D4", "Wrong size", "Factory", true},
            {1200, "Z9", "Missing hardware", "Hardware", true},
        };
        for (const auto &r : rows)
            sql.exec(
                "INSERT INTO PONCCodes (Class, Code, PONC, Headings, VP) VALUES (?, ?, ?, ?, ?)",
                {r.cls, r.code, r.ponc, r.headings, r.vp});
    }
};

// Only rows of the class whose named column is true are listed, as "code * PONC" in code order, so
// A1 comes before B2 although B2 was inserted first. The headings become "Headings  -  class", and
// class 300, with no rows, gives "  -  ". Earlier contents of both outputs are replaced.
TEST_F(ReasonCodesTest, CodesOfAClassOfferedByTheProgram)
{
    const struct
    {
        int cls;
        std::vector<std::string> codes;
        std::string headings;
    } cases[] = {
        {100, {"A1 * Lost", "B2 * Damaged"}, "Freight  -  100"},
        {200, {"D4 * Wrong size"}, "Factory  -  200"},
        {1200, {"Z9 * Missing hardware"}, "Hardware  -  1200"},
        {300, {}, "  -  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        std::vector<std::string> codes{"left from before"};
        std::string headings = "left from before";
        m_quote.pGetPONCCodes(codes, headings, "VP", c.cls);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(headings, c.headings);
    }
}

TEST_F(ReasonCodesTest, TheProgramColumnMustBeALogicalColumnOfTheTable)
{
    std::vector<std::string> codes;
    std::string headings;
    // The column name is matched without regard to case.
    m_quote.pGetPONCCodes(codes, headings, "vp", 200); // names without regard to case
    EXPECT_EQ(codes, std::vector<std::string>{"D4 * Wrong size"});
    // Refused are non-Logical columns, OE (which this table lacks), expressions, quoted names and
    // the empty name. Each refusal throws before the output vector is changed.
    for (const char *column : {"PONC", "Class", "OE", "VP = 1 OR 1", "\"VP\"", ""}) {
        SCOPED_TRACE(column);
        codes = {"kept"};
        EXPECT_THROW(m_quote.pGetPONCCodes(codes, headings, column, 100), std::invalid_argument);
        EXPECT_EQ(codes, std::vector<std::string>{"kept"});
    }
}

} // namespace
