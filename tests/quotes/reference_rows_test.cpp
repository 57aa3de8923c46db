// The demo store's reference rows that only SQL reads: the replacement-order reason codes;
// and its set-up samples as the quote store reads them.

#include "tests/fixtures/quote_fixture.h"

#include "demo/quote_reference.h"
#include "demo/setup_sample.h"
#include "platform/db/table.h"
#include "quotes/quoteschema.h"

#include <algorithm>

namespace {

// Adds nothing to QuoteStoreTest. The tests use its scratch directory, quote object and
// openLinked.
class ReferenceRowsTest : public fixtures::QuoteStoreTest
{
};

TEST_F(ReferenceRowsTest, ReasonCodesLoadWithTheirGroupsAndProgramColumn)
{
    demo::writeQuoteReferenceRows(m_dir.path(), 46000);
    db::Table codes;
    codes.setDirectory(m_dir.path());
    codes.setTableName("PONCCodes");
    // The table is opened through its description instead of a separate setKey call.
    quotes::openQuoteTable(codes, quotes::quoteTable("PONCCodes"));
    std::vector<std::string> rows;
    // Each row is flattened as "Class Code PONC / Headings", with a marker when VP is false, so a
    // single comparison covers every column.
    for (codes.first(); !codes.eof(); codes.next())
        rows.push_back(std::to_string(codes.field("Class").asInt()) + " " +
                       codes.field("Code").asString() + " " + codes.field("PONC").asString() +
                       " / " + codes.field("Headings").asString() +
                       (codes.field("VP").asBool() ? "" : " (not offered)"));
    // Sorting is by string, so "1000 …" comes before "200 …" and the table's own order does not
    // matter.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "100 101 Damaged in shipping / Shipping",
                        "100 102 Short shipped / Shipping",
                        "100 103 Wrong carrier / Shipping (not offered)",
                        "1000 1001 Crushed in transit / Damage UPS etc",
                        "1000 1002 Lost in transit / Damage UPS etc (not offered)",
                        "1100 1101 Cabinet damaged while being installed / Installation",
                        "1200 1201 Dealer ordered wrong size / Dealer",
                        "200 201 Wrong finish / Finish",
                        "300 301 Door warped / Doors",
                        "400 401 Drawer box came apart / Drawers",
                        "500 501 Hinge missing / Hardware",
                        "500 502 Slide bent / Hardware",
                        "600 601 Wrong species / Order Entry",
                        "800 801 Face frame split / Construction",
                        "900 901 Panel cracked / Panels",
                    }));
}

TEST_F(ReferenceRowsTest, SetupSamplesReadAsTheSetupDialogReadsThem)
{
    demo::writeSetupSamples(m_dir.path());
    // The samples are written before openLinked, so the quote object reads them as stored.
    openLinked();
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 3);
    // A new user's password is its id.
    EXPECT_TRUE(m_quote.fGetAGoodUser("TOVE AAMODT", "LPT5R3"));
    // Flags are looked up by user id and column name.
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("OFC2M9", "SeeAllQuotes"));
    EXPECT_FALSE(m_quote.fGetUserInfoBoolean("OFC2M9", "AllowTransmit"));
    // Nothing is switched off by default; the third user has two species off.
    EXPECT_FALSE(m_quote.fGetClientData("Cherry", "SHW4K7"));
    // A true answer marks a setting switched off for that user. LPT5R3 has Cherry and Hickory off,
    // but not Oak.
    EXPECT_TRUE(m_quote.fGetClientData("Cherry", "LPT5R3"));
    EXPECT_TRUE(m_quote.fGetClientData("Hickory", "LPT5R3"));
    EXPECT_FALSE(m_quote.fGetClientData("Oak", "LPT5R3"));
    EXPECT_FALSE(m_quote.fGetClientData("SoftCloseHinges", "OFC2M9"));
    EXPECT_FALSE(m_quote.fIsTableEmpty());
    EXPECT_EQ(m_quote.Dealer.field("ShipName").asString(), "Demo Kitchens Warehouse");
    // The room names come back in alphabetical order.
    EXPECT_EQ(m_quote.fLoadRoomNames(),
              (std::vector<std::string>{"Bath", "Kitchen", "Laundry", "Mud Room", "Pantry"}));
}

} // namespace
