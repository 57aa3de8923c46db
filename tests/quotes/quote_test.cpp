/*
 * Runs a TQuote against quote stores made by the fixtures and checks what it reads back. The areas
 * covered are opening, the header-to-room-to-part-to-mod chain and the add-ons, and accessors
 * whose writes a second TQuote on the same directory can see. It also covers room snapshots,
 * header indexes and seeks, older table layouts, errors raised while opening, and aliases resolved
 * through Ads.ini. Most tests use the fixture's m_dir and m_quote, and some make their own
 * ScratchDir store. m_prompts holds the messages a test expects to be shown, and each must be
 * registered before the call that shows it.
 */
#include "quotes/quote.h"
#include "quotes/quoteerrors.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/ui/scripted_prompts.h"
#include "tests/fixtures/quote_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

// The sample quotes below on a fresh store (fixtures::QuoteStoreTest).
class QuoteTest : public fixtures::QuoteStoreTest
{
protected:
    // Quote 1 with rooms 1 and 2 (two parts in room 1, one in room 2, two mods on part 1 of
    // room 1), a job add-on and one add-on per room; quote 2 with one room.
    void addSampleQuotes()
    {
        // Each call names a table and gives column values for one row; the tests below read these
        // exact values back.
        const auto row = fixtures::addRow;
        // PriceVers "AB" and QuoteMult 1.5 belong to quote 1 only; the second test reads the
        // multiplier back as 1.5.
        row(m_quote.Headers, {{"QuoteNo", 1},
                              {"InvoiceNo", 1},
                              {"LastName", "Adams"},
                              {"PriceVers", "AB"},
                              {"QuoteMult", 1.5}});
        row(m_quote.Headers, {{"QuoteNo", 2}, {"InvoiceNo", 2}, {"LastName", "Baker"}});
        // Parm1 4, STY "OAK" and CustomFIN "Sage" are read back later as StyleNo() 4,
        // fGetCurrRoomCabStyle() "OAK" and fGetCurrRoomCustomFin("FIN") "Sage".
        row(m_quote.Rooms, {{"QuoteNo", 1},
                            {"RoomId", 1},
                            {"RoomNo", 1},
                            {"RoomName", "Kitchen"},
                            {"Parm1", 4},
                            {"STY", "OAK"},
                            {"SPC", "RO"},
                            {"CustomFIN", "Sage"}});
        // Room 2 sets none of room 1's choice columns, so its choice accessors read empty.
        row(m_quote.Rooms, {{"QuoteNo", 1}, {"RoomId", 2}, {"RoomNo", 2}, {"RoomName", "Bath"}});
        // Quote 2 reuses RoomId 1: rooms are keyed by (QuoteNo, RoomId), as the two-value findKey
        // calls show.
        row(m_quote.Rooms, {{"QuoteNo", 2}, {"RoomId", 1}, {"RoomNo", 1}, {"RoomName", "Den"}});
        // Parts are keyed by (QuoteNo, RoomId, PartId), so PartId 1 appears in both rooms of quote
        // 1.
        row(m_quote.Parts,
            {{"QuoteNo", 1}, {"RoomId", 1}, {"PartId", 1}, {"PartName", "B15"}, {"Qty", 2}});
        row(m_quote.Parts, {{"QuoteNo", 1}, {"RoomId", 1}, {"PartId", 2}, {"PartName", "W3030"}});
        row(m_quote.Parts, {{"QuoteNo", 1}, {"RoomId", 2}, {"PartId", 1}, {"PartName", "V24"}});
        // Both dimensions end in .5, so ModDimens() must show its rounding: 23.5 gives 24 and 22.5
        // gives 22.
        row(m_quote.Mods, {{"QuoteNo", 1},
                           {"RoomId", 1},
                           {"PartId", 1},
                           {"ModId", 1},
                           {"ModNo", 7},
                           {"ModCode", "RD"},
                           {"ModDimens", 23.5}});
        row(m_quote.Mods, {{"QuoteNo", 1},
                           {"RoomId", 1},
                           {"PartId", 1},
                           {"ModId", 2},
                           {"ModNo", 9},
                           {"ModCode", "FE"},
                           {"ModDimens", 22.5}});
        // RoomId 0 is the job's add-on; with one add-on for each room, quote 1 has three add-ons
        // in all.
        row(m_quote.AddOns, {{"QuoteNo", 1}, {"AddOnId", 1}, {"RoomId", 0}, {"AddOnName", "Job"}});
        row(m_quote.AddOns, {{"QuoteNo", 1}, {"AddOnId", 2}, {"RoomId", 1}, {"AddOnName", "K"}});
        row(m_quote.AddOns, {{"QuoteNo", 1}, {"AddOnId", 3}, {"RoomId", 2}, {"AddOnName", "B"}});
        row(m_quote.AddOns, {{"QuoteNo", 2}, {"AddOnId", 1}, {"RoomId", 1}, {"AddOnName", "D"}});
    }
};

TEST_F(QuoteTest, NewStoreOpensWithItsOneDealerAndCounterRow)
{
    // Opens the fixture store's tables linked together; a test that changes a file does so before
    // this call.
    openLinked();
    EXPECT_EQ(m_quote.Dealer.recordCount(), 1);
    // The customer number and company name come from the single dealer row the store was created
    // with.
    EXPECT_EQ(m_quote.fGetCustomerNo(), 345);
    EXPECT_EQ(m_quote.CompanyName(), "Demo Kitchens");
    EXPECT_EQ(m_quote.tControl.recordCount(), 1);
    // The counter row starts at quote number 1 on a new store.
    EXPECT_EQ(m_quote.tControl.field("QuoteNo").asInt(), 1);
    EXPECT_EQ(m_quote.NoHeaders(), 0);
    EXPECT_EQ(m_quote.NoRooms(), 0);
    EXPECT_TRUE(m_quote.fIsTableEmpty());
    // This is the same 30 that OlderDealerTable expects when the column is missing.
    EXPECT_EQ(m_quote.fGetDealerRoomParmHeight(), 30);
    EXPECT_EQ(m_quote.fGetDealerCabSearchTextSize(), 11); // written with the new store
}

TEST_F(QuoteTest, RowsReadBackThroughTheMasterDetailChain)
{
    openLinked();
    addSampleQuotes();
    // FindQuote moves Headers to quote 1, and Rooms follows to that quote's two rooms.
    ASSERT_TRUE(m_quote.FindQuote(1));
    EXPECT_EQ(m_quote.NoRooms(), 2);
    EXPECT_EQ(m_quote.Multiplier(), 1.5);
    // Positioning Rooms narrows Parts to that room: two parts in room 1.
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    EXPECT_EQ(m_quote.RoomName(), "Kitchen");
    EXPECT_EQ(m_quote.NoParts(), 2);
    // The add-ons follow the quote, not the room: the job's and every room's.
    EXPECT_EQ(m_quote.AddOns.recordCount(), 3);
    // Positioning Parts narrows Mods to part 1 of room 1, which has both mods.
    ASSERT_TRUE(m_quote.Parts.findKey({1, 1, 1}));
    EXPECT_EQ(m_quote.PartName(), "B15");
    EXPECT_EQ(m_quote.NoMods(), 2);
    // SearchForMod looks by ModNo (9), not by ModId (2); SearchforModCode looks by ModCode.
    ASSERT_TRUE(m_quote.SearchForMod(9));
    EXPECT_EQ(m_quote.fGetModsStringValue("ModCode"), "FE");
    EXPECT_EQ(m_quote.ModDimens(), 22); // 22.5 to the even neighbour
    ASSERT_TRUE(m_quote.SearchforModCode("RD"));
    EXPECT_EQ(m_quote.ModDimens(), 24); // 23.5 to the even neighbour
    // The stored value keeps its half; only the ModDimens() accessor rounds.
    EXPECT_EQ(m_quote.Mods.field("ModDimens").asDouble(), 23.5);

    // Part 2 has no mods, so mod number 7, which exists under part 1, is not found here.
    m_quote.Parts.findKey({1, 1, 2});
    EXPECT_EQ(m_quote.NoMods(), 0);
    // The failing lookup shows this error, and the expectation has to be in place before
    // FindQuoteMod runs.
    m_prompts.expectMessage(ui::MessageKind::Error, "Modification No 7 not found");
    EXPECT_FALSE(m_quote.FindQuoteMod(7));

    m_quote.Rooms.findKey({1, 2});
    EXPECT_EQ(m_quote.NoParts(), 1);
    EXPECT_EQ(m_quote.PartName(), "V24");
    // Room 2 reads an empty string here instead of failing.
    EXPECT_EQ(m_quote.fGetCurrRoomCabSpecie(), "");

    // Switching quotes moves Rooms to quote 2's only room without a findKey, and the add-ons
    // shrink to its one.
    ASSERT_TRUE(m_quote.FindQuote(2));
    EXPECT_EQ(m_quote.NoRooms(), 1);
    EXPECT_EQ(m_quote.RoomName(), "Den");
    EXPECT_EQ(m_quote.NoParts(), 0);
    EXPECT_EQ(m_quote.AddOns.recordCount(), 1);
}

TEST_F(QuoteTest, AccessorsWriteThroughToTheFile)
{
    openLinked();
    addSampleQuotes();
    m_quote.FindQuote(1);
    m_quote.Rooms.findKey({1, 1});
    // Each setter below writes to the current row of its table: room 1 of quote 1, then part 1 of
    // that room.
    m_quote.SetChoiceNo(5, 12);
    m_quote.SetChoiceAbbrev("FIN", "NAT");
    m_quote.pSetRoomsCustomFin("FN1", "Blue");
    m_quote.pSetRoomsDuoTone(true);
    m_quote.pUpDate_OS_SR("UNKNOWN_6_1_0", "1920x1080");
    m_quote.pSetQuoteInstallDate(std::chrono::year{2026} / 3 / 7);
    m_quote.Parts.findKey({1, 1, 1});
    m_quote.pSetPartQty(5);
    m_quote.pSetDealerRoomParmHeight(44);
    m_quote.pSetCabSearchTextSize(14);

    // A second TQuote on the same directory sees only what reached the files. The order is alias,
    // OpenAllTables, pSetAllTableLinks, then FindQuote.
    TQuote other;
    other.pSetAllTableAlias(m_dir.path().string());
    ASSERT_TRUE(other.OpenAllTables());
    other.pSetAllTableLinks();
    ASSERT_TRUE(other.FindQuote(1));
    ASSERT_TRUE(other.Rooms.findKey({1, 1}));
    EXPECT_EQ(other.ChoiceNo(5), 12);
    // StyleNo still reads 4 from the sample row, because SetChoiceNo(5, ...) left choice 1 alone.
    EXPECT_EQ(other.StyleNo(), 4);
    // SetChoiceAbbrev("FIN", ...) is read back by the same abbreviation, and an unknown
    // abbreviation reads "".
    EXPECT_EQ(other.fGetCurrRoomParmValue("FIN"), "NAT");
    EXPECT_EQ(other.fGetCurrRoomParmValue("NOPE"), "");
    // "FIN" still gives the CustomFIN value from the sample row, while "FN1" gives the value
    // pSetRoomsCustomFin wrote.
    EXPECT_EQ(other.fGetCurrRoomCustomFin("FIN"), "Sage");
    EXPECT_EQ(other.fGetCurrRoomCustomFin("FN1"), "Blue");
    EXPECT_TRUE(other.fGetRoomsDuoTone());
    std::string os, sr;
    other.pGet_OS_SR(os, sr);
    EXPECT_EQ(os + "|" + sr, "UNKNOWN_6_1_0|1920x1080");
    EXPECT_EQ(other.Headers.field("InstallDate").asDate(), std::chrono::year{2026} / 3 / 7);
    other.Parts.findKey({1, 1, 1});
    EXPECT_EQ(other.PartQty(), 5);
    EXPECT_EQ(other.fGetDealerRoomParmHeight(), 44);
    EXPECT_EQ(other.fGetDealerCabSearchTextSize(), 14);
    // fGetRoomName(quote, room) finds another room of the quote, and an absent room id gives "".
    EXPECT_EQ(other.fGetRoomName(1, 2), "Bath");
    EXPECT_EQ(other.fGetRoomName(1, 9), "");
    EXPECT_EQ(other.RoomName(), "Kitchen"); // the lookup left Rooms where it was
}

TEST_F(QuoteTest, RoomSnapshotRestoresEveryField)
{
    openLinked();
    addSampleQuotes();
    m_quote.FindQuote(1);
    // Quote and room numbers are passed as strings; the snapshot keeps choice 1 as 4 from Parm1.
    m_quote.pGoSaveRoomToQuery("1", "1");
    EXPECT_EQ(m_quote.fGetQueryChoiceNo(1), 4);
    m_quote.Rooms.findKey({1, 1});
    // Choice 1 and the STY abbreviation are both changed, so the restore must bring back each of
    // them, not just one.
    m_quote.SetChoiceNo(1, 9);
    m_quote.SetChoiceAbbrev("STY", "MAPLE");
    m_quote.pRestoreRoomToOriginalConfig("1", "1");
    EXPECT_EQ(m_quote.StyleNo(), 4);
    EXPECT_EQ(m_quote.fGetCurrRoomCabStyle(), "OAK");
    // An argument that is not a plain number throws std::invalid_argument.
    EXPECT_THROW(m_quote.pGoSaveRoomToQuery("1 OR 1=1", "1"), std::invalid_argument);
}

TEST_F(QuoteTest, HeaderIndexesAndSeeks)
{
    openLinked();
    addSampleQuotes();
    // Under LASTNAME the typed text is matched against last names: "B" lands on Baker, quote 2.
    m_quote.pSetHeaderTableIndex("LASTNAME");
    m_quote.pFindNearestQuote("B");
    EXPECT_EQ(m_quote.fGetQuoteNo(), 2);
    // FindQuote finds by quote number under any index and leaves the chosen index in place.
    EXPECT_TRUE(m_quote.FindQuote(1));
    EXPECT_EQ(m_quote.Headers.indexName(), "LASTNAME");
    m_quote.pSetHeaderTableIndex("PRIMARY");
    // Under PRIMARY the typed "2" is taken as a quote number.
    m_quote.pFindNearestQuote("2");
    EXPECT_EQ(m_quote.fGetQuoteNo(), 2);
    // With two quotes, Last then Prior ends on quote 1, which is current for the room checks
    // below.
    m_quote.pHeadersLast();
    m_quote.pHeadersPrior();
    EXPECT_EQ(m_quote.fGetQuoteNo(), 1);
    // An unknown index name throws db::IndexNotFound.
    EXPECT_THROW(m_quote.pSetHeaderTableIndex("NOPE"), db::IndexNotFound);

    // While the header source is detached, the rooms no longer follow the headers.
    m_quote.pClearHeadersDataSet();
    // Detached, Rooms shows the three rooms of both quotes.
    EXPECT_EQ(m_quote.NoRooms(), 3);
    m_quote.pSetHeadersDataSet();
    // Reattached, Rooms is back to the two rooms of quote 1, the current header.
    EXPECT_EQ(m_quote.NoRooms(), 2);
    // The restriction to one quote comes from the link, not from a filter left on Rooms.
    EXPECT_EQ(m_quote.fgetRoomCount(1), 2);
    EXPECT_FALSE(m_quote.Rooms.filtered());
}

// The quote manager's search by name, title or PO number finds the text in any case, in a new
// store and in one whose header file has the older case-sensitive indexes.
TEST_F(QuoteTest, HeaderSearchIgnoresCaseAlsoInAnOlderStore)
{
    // The checks run twice; the older pass rebuilds QuoteHeaders with every index made
    // case-sensitive.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older store" : "new store");
        fixtures::ScratchDir dir;
        quotes::createQuoteStore(dir.path(), {});
        if (older) {
            db::deleteTable(dir.path(), "QuoteHeaders");
            db::TableDef def = quotes::toTableDef(quotes::quoteTable("QuoteHeaders"));
            for (db::IndexDef &index : def.indexes)
                index.caseInsensitive = false;
            // The same key from tableKey is used so the rebuilt file still opens with the store's
            // other tables.
            db::createTable(dir.path(), def, quotes::tableKey(quotes::quoteTable("QuoteHeaders")));
        }
        TQuote quote;
        fixtures::openLinkedQuote(quote, dir.path());
        // The three names differ only after the "S", so each seek below depends on case-blind
        // comparison.
        const char *names[] = {"Sanders", "Smythe", "Smith"};
        for (int n = 1; n <= 3; ++n)
            fixtures::addRow(quote.Headers, {{"QuoteNo", n},
                                             {"LastName", names[n - 1]},
                                             {"QuoteTitle", std::string(names[n - 1]) + " kitchen"},
                                             {"PONo", std::string("po-") + names[n - 1]}});
        // Each case pairs an index with typed text and the quote it must land on, such as "smi"
        // finding Smith, quote 3.
        const struct
        {
            const char *index;
            const char *typed;
            int quoteNo;
        } cases[] = {{"LASTNAME", "smi", 3},
                     {"LASTNAME", "SMY", 2},
                     {"LASTNAME", "sA", 1},
                     {"QUOTETITLE", "SMITH K", 3},
                     {"PONO", "PO-SMY", 2}};
        for (const auto &c : cases) {
            quote.pSetHeaderTableIndex(c.index);
            quote.pFindNearestQuote(c.typed);
            EXPECT_EQ(quote.fGetQuoteNo(), c.quoteNo) << c.index << " " << c.typed;
        }
        // In name order whatever the case: Sanders, Smith, Smythe.
        quote.pSetHeaderTableIndex("LASTNAME");
        std::vector<int> order;
        for (quote.Headers.first(); !quote.Headers.eof(); quote.Headers.next())
            order.push_back(quote.fGetQuoteNo());
        EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    }
}

// The across-all-styles rows sort by style (PRIMARY) and by price (SECONDARY) in a new store and
// in one whose table was made before it had the price index; the older rows stay.
TEST_F(QuoteTest, AcrossAllStylesSortsByPriceAlsoInAnOlderStore)
{
    // The same layout serves the new store and, minus one index, the older one.
    const db::TableDesc &desc = quotes::quoteTable("AcrossAllStyles");
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older store" : "new store");
        fixtures::ScratchDir dir;
        quotes::createQuoteStore(dir.path(), {});
        if (older) {
            db::deleteTable(dir.path(), "AcrossAllStyles");
            db::TableDef def = quotes::toTableDef(desc);
            // The older file lacks the SECONDARY (price) index.
            std::erase_if(def.indexes, [](const db::IndexDef &i) { return i.name == "SECONDARY"; });
            db::createTable(dir.path(), def, quotes::tableKey(desc));
        }
        {
            // A plain db::Table opened with the store key writes the rows; its scope ends before
            // TQuote opens the file.
            db::Table rows;
            rows.setDirectory(dir.path());
            rows.setTableName("AcrossAllStyles");
            rows.setKey(quotes::tableKey(desc));
            rows.open();
            // Room 1's amounts, 990.25 < 1200.5 < 1510, give Maple, Oak, Cherry by price but
            // Cherry, Maple, Oak by name. Room 2's 380 < 400 gives the same order both ways.
            const struct
            {
                int room;
                const char *style;
                double amount;
            } written[] = {{1, "Oak Framed", 1200.5},
                           {1, "Cherry Framed", 1510},
                           {2, "Oak Framed", 400},
                           {1, "Maple Framed", 990.25},
                           {2, "Cherry Framed", 380}};
            for (const auto &w : written)
                fixtures::addRow(
                    rows, {{"RoomID", w.room}, {"StyleName", w.style}, {"Amount", w.amount}});
        }
        TQuote quote;
        fixtures::openLinkedQuote(quote, dir.path());
        const struct
        {
            const char *index;
            std::vector<std::string> order;
        } cases[] = {
            {"PRIMARY",
             {"1 Cherry Framed", "1 Maple Framed", "1 Oak Framed", "2 Cherry Framed",
              "2 Oak Framed"}},
            {"SECONDARY",
             {"1 Maple Framed", "1 Oak Framed", "1 Cherry Framed", "2 Cherry Framed",
              "2 Oak Framed"}},
        };
        for (const auto &c : cases) {
            // The older pass expects the same SECONDARY order although its file was made without
            // that index, and the five rows written before must still be there.
            quote.pSetAAS_Index(c.index);
            std::vector<std::string> order;
            db::Table &t = quote.tAcrossAllStyles;
            for (t.first(); !t.eof(); t.next())
                order.push_back(std::to_string(t.field("RoomID").asInt()) + " " +
                                t.field("StyleName").asString());
            EXPECT_EQ(order, c.order) << c.index;
        }
    }
}

TEST_F(QuoteTest, OlderDealerTableAnswersWithDefaults)
{
    // The Dealer file is rebuilt before openLinked, so the store opens the older layout.
    db::deleteTable(m_dir.path(), "Dealer");
    db::TableDef older = quotes::toTableDef(quotes::quoteTable("Dealer"));
    std::erase_if(older.columns, [](const db::Column &c) {
        return c.name == "RoomParmHeight" || c.name == "TTPartMCLoc" ||
               c.name.starts_with("EMailHostNameSec") || c.name == "EMailUserIdThird" ||
               c.name == "SearchTextSize";
    });
    db::createTable(m_dir.path(), older, quotes::tableKey(quotes::quoteTable("Dealer")));
    openLinked();
    // A row is appended to the rebuilt table so the getters have a dealer row to read.
    m_quote.Dealer.append();
    m_quote.Dealer.field("EMailHostName").set("orders.example");
    m_quote.Dealer.field("EMailUserIdSec").set("second");
    m_quote.Dealer.post();
    // The missing columns answer defaults: 30, 0, "" and 11.
    EXPECT_EQ(m_quote.fGetDealerRoomParmHeight(), 30);
    EXPECT_EQ(m_quote.fGet2020PartMfgCodesLocation(), 0);
    // The FTP getters read the EMail columns. The primary host and the second user id survive,
    // while the second host and third user id read "".
    EXPECT_EQ(m_quote.fGetDealerFTPHostName_Primary(), "orders.example");
    EXPECT_EQ(m_quote.fGetDealerFTPHostName_Sec(), "");
    EXPECT_EQ(m_quote.fGetDealerFTPUserId_Sec(), "second");
    EXPECT_EQ(m_quote.fGetDealerFTPUserId_Third(), "");
    EXPECT_EQ(m_quote.fGetDealerCabSearchTextSize(), 11);
    // The setters do nothing on a missing column, so the size still reads the default 11 after
    // setting 14.
    m_quote.pSetDealerRoomParmHeight(50); // no column: nothing
    m_quote.pSetCabSearchTextSize(14);
    EXPECT_EQ(m_quote.fGetDealerCabSearchTextSize(), 11);
}

// The defaults above answer only for a dealer table without the column; a dealer row whose
// cell is empty reads 0 or "" like every other cell (the grid then keeps its own height).
TEST_F(QuoteTest, EmptyDealerSettingsReadAsZeroNotAsTheDefault)
{
    openLinked();
    const struct
    {
        const char *column;
        db::Value stored;
        // Each getter is wrapped in db::Value so int and string columns fit one case table.
        std::function<db::Value(TQuote &)> read;
        db::Value whenEmpty;
    } cases[] = {
        {"RoomParmHeight", 44, [](TQuote &q) { return db::Value(q.fGetDealerRoomParmHeight()); },
         0},
        {"SearchTextSize", 14, [](TQuote &q) { return db::Value(q.fGetDealerCabSearchTextSize()); },
         0},
        {"TTPartMCLoc", 103, [](TQuote &q) { return db::Value(q.fGet2020PartMfgCodesLocation()); },
         0},
        {"EMailHostNameSec", "ftp2.example",
         [](TQuote &q) { return db::Value(q.fGetDealerFTPHostName_Sec()); }, ""},
    };
    for (const auto &c : cases) {
        // Each column is stored, read back, then cleared and read again; cleared it gives 0 or "",
        // not 30 or 11.
        m_quote.Dealer.edit();
        m_quote.Dealer.field(c.column).set(c.stored);
        m_quote.Dealer.post();
        EXPECT_EQ(c.read(m_quote), c.stored) << c.column;
        m_quote.Dealer.edit();
        m_quote.Dealer.field(c.column).clear();
        m_quote.Dealer.post();
        EXPECT_EQ(c.read(m_quote), c.whenEmpty) << c.column;
    }
}

// UserInfo as it was before passwords were hashed: a 10-character Password column.
void makeOlderUserTable(const std::filesystem::path &dir)
{
    // The table is rebuilt with a 10-wide Password column; the error below reports CHAR(10)
    // against an expected CHAR(100).
    db::deleteTable(dir, "UserInfo");
    db::TableDef older = quotes::toTableDef(quotes::quoteTable("UserInfo"));
    for (db::Column &column : older.columns) {
        if (column.name == "Password")
            column.width = 10;
    }
    db::createTable(dir, older, quotes::tableKey(quotes::quoteTable("UserInfo")));
}

// The start reads the users before the other tables open: a typed error names the table.
TEST_F(QuoteTest, TheUserTableRaisesAnErrorNamingItself)
{
    // A store of its own is used, because this TQuote never opens the other tables.
    fixtures::ScratchDir dir;
    quotes::createQuoteStore(dir.path(), {});
    TQuote quote;
    // Without OpenAllTables, fUserExists reaches UserInfo on its own.
    quote.pSetAllTableAlias(dir.path().string());
    makeOlderUserTable(dir.path());
    // what() carries the message for the user, and reason() carries the layout difference.
    try {
        quote.fUserExists("AAAAAA");
        ADD_FAILURE() << "no error";
    } catch (const quotes::UserTableOutdated &e) {
        EXPECT_EQ(e.table(), "UserInfo");
        EXPECT_STREQ(e.what(), "The user table has an older layout; run Ostrelle to upgrade it");
        EXPECT_NE(e.reason().find("column Password is CHAR(10), expected CHAR(100)"),
                  std::string::npos)
            << e.reason();
    }
    // UserTableOutdated is caught first so that this type fails the test; a missing file must
    // raise QuoteTableError naming the table.
    db::deleteTable(dir.path(), "UserInfo");
    try {
        quote.fUserExists("AAAAAA");
        ADD_FAILURE() << "no error";
    } catch (const quotes::UserTableOutdated &) {
        ADD_FAILURE() << "a missing table is not an older one";
    } catch (const quotes::QuoteTableError &e) {
        EXPECT_EQ(e.table(), "UserInfo");
        // rfind at position 0 checks only that the message starts with this prefix.
        EXPECT_EQ(std::string(e.what()).rfind("The quote table UserInfo could not be opened: ", 0),
                  0u)
            << e.what();
    }
}

// The room names, forecast and across-all-styles tables may be plain in an older installation:
// they open as they are, beside the encrypted quote tables.
TEST_F(QuoteTest, TheOptionallyEncryptedTablesOpenPlain)
{
    fixtures::ScratchDir dir;
    quotes::createQuoteStore(dir.path(), {});
    for (const char *name : {"QuoteRoomNames", "CabStyleForecast", "AcrossAllStyles"}) {
        db::deleteTable(dir.path(), name);
        // Each of the three tables is recreated with db::Key() instead of tableKey, and opening
        // must still succeed.
        db::createTable(dir.path(), quotes::toTableDef(quotes::quoteTable(name)), db::Key());
    }
    TQuote quote;
    fixtures::openLinkedQuote(quote, dir.path());
    quote.AppendRoomName("Pantry");
    EXPECT_EQ(quote.fLoadRoomNames(), (std::vector<std::string>{"Pantry"}));
}

// The store is destroyed while a detail's file is damaged (overwritten under it): the
// destructor reads nothing, so it ends without raising and closes every dataset.
TEST_F(QuoteTest, DestroyingTheStoreNeverRaisesOnADamagedFile)
{
    fixtures::ScratchDir dir;
    quotes::createQuoteStore(dir.path(), {});
    auto quote = std::make_unique<TQuote>();
    fixtures::openLinkedQuote(*quote, dir.path());
    // The sample quote ensures QuoteMods holds rows before its file is overwritten.
    fixtures::addSampleQuote(*quote, 1);
    {
        // The mods file is truncated and filled with 8192 identical bytes while the store still
        // has it open.
        std::ofstream garbage(dir.path() / "QuoteMods.ADT", std::ios::binary | std::ios::trunc);
        garbage << std::string(8192, '\x5a');
    }
    // Reading the damaged table fails, so a destructor that re-read it would end the program.
    EXPECT_THROW(quote->Mods.refresh(), db::Error);
    // reset runs the destructor. An exception escaping a destructor, which is noexcept by default,
    // would call std::terminate.
    quote.reset();
}

// Opening stops at the first failing table, names it, and leaves nothing open.
TEST_F(QuoteTest, OpeningStopsAtTheFirstFailingTable)
{
    // Each case spoils one table in a fresh store and gives the error message expected while
    // opening.
    struct Case
    {
        const char *what;
        std::function<void(const std::filesystem::path &)> spoil;
        const char *message;
    };
    const Case cases[] = {
        {"wrong layout",
         [](const std::filesystem::path &dir) {
             db::deleteTable(dir, "QuoteParts");
             db::TableDef bad = quotes::toTableDef(quotes::quoteTable("QuoteParts"));
             // Column index 6 is PartName in this layout; dropping it yields the "column PartName
             // is missing" message.
             bad.columns.erase(bad.columns.begin() + 6); // PartName
             db::createTable(dir, bad, quotes::tableKey(quotes::quoteTable("QuoteParts")));
         },
         "The quote table QuoteParts could not be opened: The table's columns do not match its "
         "layout (column PartName is missing)"},
        {"missing file",
         [](const std::filesystem::path &dir) { db::deleteTable(dir, "QuoteMods"); },
         "The quote table QuoteMods could not be opened: "},
        {"wrong key",
         [](const std::filesystem::path &dir) {
             db::deleteTable(dir, "QuoteAddOns");
             // The file is recreated under a key derived from a different password.
             db::createTable(dir, quotes::toTableDef(quotes::quoteTable("QuoteAddOns")),
                             db::Key::fromPassword("other"));
         },
         "The quote table QuoteAddOns could not be opened: "},
        {"plain quote table",
         [](const std::filesystem::path &dir) {
             db::deleteTable(dir, "QuoteRooms");
             // A quote table recreated with db::Key() is refused with "not encrypted".
             db::createTable(dir, quotes::toTableDef(quotes::quoteTable("QuoteRooms")), db::Key());
         },
         "The quote table QuoteRooms could not be opened: not encrypted"},
        {"older user table", [](const std::filesystem::path &dir) { makeOlderUserTable(dir); },
         "The user table has an older layout; run Ostrelle to upgrade it"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchDir dir;
        quotes::createQuoteStore(dir.path(), {});
        c.spoil(dir.path());
        // The message is registered before opening, and verify afterwards checks that it was
        // shown.
        m_prompts.expectMessage(ui::MessageKind::Error, c.message);
        TQuote quote;
        quote.pSetAllTableAlias(dir.path().string());
        // Opening returns false and sets OpenFailed.
        EXPECT_FALSE(quote.OpenAllTables());
        EXPECT_TRUE(quote.OpenFailed);
        m_prompts.verify();
        // Every listed table, including any opened before the failing one, must be closed again.
        for (db::Table *t : {&quote.Dealer, &quote.Headers, &quote.Rooms, &quote.Parts, &quote.Mods,
                             &quote.AddOns, &quote.tUserInfo})
            EXPECT_FALSE(t->isOpen());
    }
}

TEST_F(QuoteTest, AliasIsResolvedThroughAdsIni)
{
    fixtures::ScratchDir program;
    // ScopedEnv keeps the folder and working-directory changes within this test.
    os::Env env;
    os::ScopedEnv scoped(env);
    env.setFolder(os::Folder::Program, program.path());
    // The Databases section maps the alias QdQuotes to an absolute directory.
    std::ofstream(program / "Ads.ini")
        << "[Databases]\nQdQuotes=" << m_dir.path().string() << ";N\n";
    // The alias name, not a path, is given and is resolved to m_dir.
    m_quote.pSetAllTableAlias("QdQuotes");
    EXPECT_EQ(m_quote.databaseDirectory(), m_dir.path());
    EXPECT_TRUE(m_quote.OpenAllTables());

    // A relative directory resolves against the folder of "Ads.ini", and stays so.
    std::filesystem::rename(m_dir.path(), program / "Quotes");
    std::ofstream(program / "Ads.ini", std::ios::trunc) << "[Databases]\nQdQuotes=Quotes;N\n";
    // The working directory changes both before and after the alias is set. The result must
    // therefore come from the Ads.ini folder and must not be resolved again later.
    env.setWorkingDirectory(std::filesystem::temp_directory_path());
    m_quote.pSetAllTableAlias("QdQuotes");
    env.setWorkingDirectory(std::filesystem::temp_directory_path());
    EXPECT_EQ(m_quote.databaseDirectory(), program / "Quotes");
    EXPECT_TRUE(m_quote.OpenAllTables());
    // tUserInfo is closed on its own as well before the store moves back to m_dir, where the
    // fixture expects it.
    m_quote.CloseAllTables();
    m_quote.tUserInfo.close();
    std::filesystem::rename(program / "Quotes", m_dir.path());
}

} // namespace
