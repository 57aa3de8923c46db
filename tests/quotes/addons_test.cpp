// Add-ons of a room and of the job, the ship-to book and a quote's ship-to address, the room
// names offered for new rooms, and texts cut to their columns.

#include "tests/fixtures/quote_faults.h"

namespace {

using fixtures::addRow;
using fixtures::addSampleQuote;

class AddOnsTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openLinked();
        addSampleQuote(m_quote, 1); // add-ons 1 (job), 2 (room 1), 3 (room 2)
        ASSERT_TRUE(m_quote.FindQuote(1));
    }

    std::vector<std::string> visibleAddOns()
    {
        std::vector<std::string> names;
        for (m_quote.AddOns.first(); !m_quote.AddOns.eof(); m_quote.AddOns.next())
            names.push_back(m_quote.AddOns.field("AddOnName").asString());
        return names;
    }

    void fillAddOn(fixtures::Row values)
    {
        for (const auto &[column, value] : values)
            m_quote.AddOns.field(column).set(value);
    }
};

TEST_F(AddOnsTest, ANewAddOnIdIsTheQuotesHighestPlusOneWhateverTheFilter)
{
    addRow(m_quote.AddOns, {{"QuoteNo", 1}, {"AddOnId", 7}, {"RoomId", 2}, {"AddOnName", "X"}});
    addRow(m_quote.AddOns, {{"QuoteNo", 2}, {"AddOnId", 9}, {"RoomId", 0}, {"AddOnName", "Y"}});
    m_quote.pFilterAddonsTable(true); // only the job's add-on (id 1) is visible
    m_quote.pAppendNewAddOnRecord();
    EXPECT_EQ(m_quote.AddOns.state(), db::Table::State::Insert);
    EXPECT_EQ(m_quote.fGetAddOnsRoomId(), 0);
    EXPECT_EQ(m_quote.AddOns.field("QuoteNo").asInt(), 1);
    EXPECT_TRUE(m_quote.AddOns.field("WithTax").asBool());
    EXPECT_EQ(m_quote.AddOns.field("AddOnPrice").asDouble(), 0.0);
    // Another workstation adds id 8 to quote 1 while the dialog is open: the id is taken when
    // the add-on is saved, so this one becomes 9.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec(
            "INSERT INTO QuoteAddOns (QuoteNo, AddOnId, RoomId, AddOnName) VALUES (1, 8, 1, 'Z')");
    fillAddOn({{"AddOnName", "Crown"}, {"AddOnPrice", 40.0}});
    ASSERT_TRUE(m_quote.fSaveAddOn());
    EXPECT_EQ(m_quote.AddOns.state(), db::Table::State::Browse);
    EXPECT_EQ(m_quote.AddOns.field("AddOnId").asInt(), 9);
    EXPECT_EQ(m_quote.AddOns.field("AddOnName").asString(), "Crown");
}

// Saving refuses an add-on without a price or a name, or with a negative room; it then stays
// being edited. A job add-on keeps room 0.
TEST_F(AddOnsTest, OnlyACompleteAddOnIsSaved)
{
    const struct
    {
        const char *name;
        double price;
        int room;
        bool saved;
    } cases[] = {{"", 25.0, 0, false},
                 {"Crown moulding", 0.0, 0, false},
                 {"Crown moulding", 25.0, -1, false},
                 {"Crown moulding", 25.0, 0, true}};
    m_quote.pAppendNewAddOnRecord();
    for (const auto &c : cases) {
        fillAddOn({{"AddOnName", c.name}, {"AddOnPrice", c.price}});
        m_quote.pSetAddOnsRoomId(c.room);
        EXPECT_EQ(m_quote.fSaveAddOn(), c.saved) << c.name << " " << c.price << " " << c.room;
        EXPECT_EQ(m_quote.AddOns.state() == db::Table::State::Browse, c.saved);
    }
    EXPECT_EQ(m_quote.fGetAddOnsRoomId(), 0);
    EXPECT_EQ(m_quote.AddOns.field("AddOnId").asInt(), 4);
    // Edit, then save again.
    m_quote.pEditAddOnRecord();
    m_quote.pSetAddOnsRoomId(2);
    EXPECT_TRUE(m_quote.fSaveAddOn());
    EXPECT_EQ(m_quote.fGetAddOnsRoomId(), 2);
}

TEST_F(AddOnsTest, CompletenessCoversEveryAddOnOfTheQuote)
{
    // The sample's add-ons have names but no price.
    EXPECT_FALSE(m_quote.fAddOnsComplete());
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteAddOns SET AddOnPrice = 12.5");
    EXPECT_TRUE(m_quote.fAddOnsComplete());
    // An incomplete add-on of another room counts although the filter hides it.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteAddOns SET AddOnName = NULL WHERE RoomId = 2");
    m_quote.pFilterAddonsTable(true);
    EXPECT_FALSE(m_quote.fAddOnsComplete());
    EXPECT_EQ(m_quote.AddOns.recNo(), 1);
    // One being entered is not complete yet.
    m_quote.pClearAddOnsFilter();
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteAddOns SET AddOnName = 'Z'");
    m_quote.pAppendNewAddOnRecord();
    EXPECT_FALSE(m_quote.fAddOnsComplete());
}

TEST_F(AddOnsTest, FiltersShowTheJobsOrTheRoomsAddOns)
{
    EXPECT_EQ(visibleAddOns(), (std::vector<std::string>{"Extra 0", "Extra 1", "Extra 2"}));
    m_quote.pFilterAddonsTable(true);
    EXPECT_EQ(visibleAddOns(), (std::vector<std::string>{"Extra 0"}));
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 2}));
    m_quote.pFilterAddonsTable(false);
    EXPECT_EQ(visibleAddOns(), (std::vector<std::string>{"Extra 2"}));
    m_quote.pClearAddOnsFilter();
    EXPECT_FALSE(m_quote.AddOns.filtered());
    EXPECT_TRUE(m_quote.AddOns.filter().empty());
    EXPECT_EQ(visibleAddOns().size(), 3u);
    m_quote.AddOns.first();
    m_quote.pQuoteDeleteCurrAddOn();
    EXPECT_EQ(visibleAddOns(), (std::vector<std::string>{"Extra 1", "Extra 2"}));
}

TEST_F(AddOnsTest, AddOnsOfRoomsBeyondTheLastTakeTheLastRoom)
{
    addRow(m_quote.AddOns, {{"QuoteNo", 1}, {"AddOnId", 4}, {"RoomId", 5}});
    addRow(m_quote.AddOns, {{"QuoteNo", 2}, {"AddOnId", 1}, {"RoomId", 5}});
    m_quote.pSetAddOnRoomNoMaxValue();
    db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
    EXPECT_EQ(sql.query("SELECT RoomId FROM QuoteAddOns WHERE QuoteNo = 1 AND AddOnId = 4")
                  .field(0)
                  .asInt(),
              2);
    EXPECT_EQ(sql.query("SELECT RoomId FROM QuoteAddOns WHERE QuoteNo = 2").field(0).asInt(), 5);
    EXPECT_EQ(sql.query("SELECT count(*) FROM QuoteAddOns WHERE QuoteNo = 1 AND RoomId = 1")
                  .field(0)
                  .asInt(),
              1);
}

// --- ship-to addresses ---------------------------------------------------------------------

class ShipToTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openLinked();
        // Two defaults, as a store written by an interrupted change may hold them.
        addRow(m_quote.tShipTo,
               {{"ShipName", "Alpha"}, {"ShipCity", "Aston"}, {"RecNo", 1}, {"Default", true}});
        addRow(m_quote.tShipTo,
               {{"ShipName", "Bravo"}, {"ShipCity", "Bury"}, {"RecNo", 4}, {"Default", true}});
        addRow(m_quote.tShipTo, {{"ShipName", "Charlie"},
                                 {"ShipCity", "Crewe"},
                                 {"ShipBeeper", "555-0100"},
                                 {"RecNo", 2},
                                 {"Default", false}});
    }

    std::vector<std::string> defaults(const std::filesystem::path &dir)
    {
        db::Query q = db::Database(dir, fixtures::quoteStoreKey())
                          .query("SELECT ShipName FROM QuoteShipTo WHERE \"Default\" <> 0");
        std::vector<std::string> names;
        for (q.first(); !q.eof(); q.next())
            names.push_back(q.field(0).asString());
        return names;
    }
};

TEST_F(ShipToTest, TheDefaultIsExactlyOneEntryAndGoesToTheDealerRow)
{
    m_quote.pSetPointerToThisRecord("Charlie");
    ASSERT_EQ(m_quote.tShipTo.field("ShipName").asString(), "Charlie");
    EXPECT_FALSE(m_quote.fIfAddressIsDefault());
    m_quote.pSetCurrentAddressAsDefault();
    EXPECT_EQ(defaults(m_dir.path()), (std::vector<std::string>{"Charlie"}));
    EXPECT_EQ(m_quote.tShipTo.field("ShipName").asString(), "Charlie");
    EXPECT_TRUE(m_quote.fIfAddressIsDefault());
    EXPECT_EQ(m_quote.ShipToName(), "Charlie");
    EXPECT_EQ(m_quote.ShipToCity(), "Crewe,  ");
    EXPECT_EQ(m_quote.Dealer.field("ShipBeeper").asString(), "555-0100");
    // The book's order follows the index Default: the default entry last.
    EXPECT_EQ(m_quote.fLoadShipNames().back(), "Charlie");
}

TEST_F(ShipToTest, MakingADefaultHappensWholeOrNotAtAll)
{
    m_quote.CloseAllTables();
    m_quote.tUserInfo.close();
    fixtures::runFaulted(
        m_dir.path(), [](TQuote &q) { q.pSetPointerToThisRecord("Charlie"); },
        [](TQuote &q) { q.pSetCurrentAddressAsDefault(); },
        [&](const std::filesystem::path &dir) {
            const auto now = defaults(dir);
            EXPECT_TRUE(now == std::vector<std::string>({"Alpha", "Bravo"}) ||
                        now == std::vector<std::string>({"Charlie"}));
        });
}

TEST_F(ShipToTest, ANewEntryIsNumberedAfterTheHighestAndIsNoDefault)
{
    m_quote.pAddNewAddressToShipToTable();
    EXPECT_EQ(m_quote.tShipTo.state(), db::Table::State::Insert);
    EXPECT_FALSE(m_quote.tShipTo.field("Default").asBool());
    m_quote.tShipTo.field("ShipName").set("Delta");
    // Another workstation stores entry 5 while this one is being entered: the number is taken
    // when the entry is posted, so this one becomes 6.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("INSERT INTO QuoteShipTo (RecNo, ShipName, \"Default\") VALUES (5, 'Echo', 0)");
    // Made the default while still being entered: posted first.
    m_quote.pSetCurrentAddressAsDefault();
    EXPECT_EQ(defaults(m_dir.path()), (std::vector<std::string>{"Delta"}));
    EXPECT_EQ(m_quote.ShipToName(), "Delta");
    EXPECT_EQ(m_quote.tShipTo.field("RecNo").asInt(), 6);

    m_quote.pAddNewAddressToShipToTable();
    m_quote.tShipTo.field("ShipName").set("Foxtrot");
    m_quote.pInvokeMethod("tShipTo", "post");
    EXPECT_EQ(m_quote.tShipTo.field("RecNo").asInt(), 7);
    EXPECT_FALSE(m_quote.fIfAddressIsDefault());
}

TEST_F(ShipToTest, AQuoteTakesAnEntryOrItsCustomerAsShipTo)
{
    addRow(m_quote.Headers, {{"QuoteNo", 1},
                             {"LastName", "Featherstonehaugh-Worthington"}, // 29 characters
                             {"FirstName", "Jos\xc3\xa9"},
                             {"Address1", "1234 Longest Avenue Apartment"}, // 29 characters
                             {"City", "Llanfairpwllgwyngyll Town"},         // 25 characters
                             {"State", "WA"},
                             {"Zip", "98101"},
                             {"SalesPersn", "Sam"},
                             {"HomePhone", "555-0101"},
                             {"CellPhone", "555-0102"},
                             {"BusPhone", "555-0103"}});
    m_quote.pCustAddressToShipTo();
    const auto ship = [&](const char *column) { return m_quote.Headers.field(column).asString(); };
    // Each text cut to its column by the table layer's Char rule: "Featherstonehaugh-
    // Worthington, José" is 35 characters for 30.
    EXPECT_EQ(ship("ShipName"), db::fitChar("Featherstonehaugh-Worthington, Jos\xc3\xa9", 30));
    EXPECT_EQ(ship("ShipName"), "Featherstonehaugh-Worthington,");
    EXPECT_EQ(ship("ShipAddress1"), "1234 Longest Avenue Apart");
    EXPECT_EQ(ship("ShipAddress1"), db::fitChar("1234 Longest Avenue Apartment", 25));
    EXPECT_EQ(ship("ShipCity"), "Llanfairpwllgwyngyll");
    EXPECT_EQ(ship("ShipState"), "WA");
    EXPECT_EQ(ship("ShipZip"), "98101");
    EXPECT_EQ(ship("ShipContact"), "Sam");
    EXPECT_EQ(ship("ShipPhone"), "555-0101");
    EXPECT_EQ(ship("ShipCellular"), "555-0102");
    EXPECT_EQ(ship("ShipBeeper"), "555-0103");

    m_quote.pSetPointerToThisRecord("Bravo");
    m_quote.ShipInfoToQuote();
    EXPECT_EQ(ship("ShipName"), "Bravo");
    EXPECT_EQ(ship("ShipCity"), "Bury");
    EXPECT_EQ(ship("ShipBeeper"), ""); // every column copied, the empty ones too
    m_quote.pCopyDefaultAddressToDealer();
    EXPECT_EQ(m_quote.ShipToName(), "Bravo");
    m_quote.pClearShipToFromHeaders();
    for (const char *column : {"ShipName", "ShipAddress1", "ShipCity", "ShipPhone"})
        EXPECT_EQ(ship(column), "") << column;
}

// --- room names and room texts ---------------------------------------------------------------

TEST_F(AddOnsTest, RoomNamesAreKeptOnceAsTheColumnKeepsThem)
{
    const std::string longName = "Kitchen and Family Room"; // 23 characters for 20
    for (const std::string &name : {std::string("Pantry"), longName, longName + " West",
                                    std::string("Pantry   "), std::string("Bath"), std::string()})
        m_quote.AppendRoomName(name);
    EXPECT_EQ(m_quote.fLoadRoomNames(),
              (std::vector<std::string>{"Bath", db::fitChar(longName, 20), "Pantry"}));
    // A room's name is cut the same way.
    m_quote.AppendRoom(longName);
    EXPECT_EQ(m_quote.RoomName(), "Kitchen and Family R");
    m_quote.pChangeRoomName("Sal\xc3\xb3n de la Familia Grande");
    EXPECT_EQ(m_quote.RoomName(), db::fitChar("Sal\xc3\xb3n de la Familia Grande", 20));
}

} // namespace
