// Rooms and parts of a quote: sequences of edits with the numbering and the carried ids
// checked after each step, the same edits under injected faults, and the side types a part
// takes from the catalog.

#include "tests/fixtures/catalog_quote_fixture.h"
#include "tests/fixtures/quote_faults.h"

#include "catalog/catalog.h"
#include "platform/db/files.h"

#include <functional>

namespace {

using fixtures::addRow;

using fixtures::CatalogQuoteTest;

// Quote 1: Kitchen (B09 with two modifications, B12, B15 with one), Laundry (V24 with one),
// Mudroom (W1230); add-ons for the job and each room, named after it. Every modification's
// ModCode is its part's name, so a modification left behind by its part shows.
void addEditingQuote(TQuote &quote)
{
    addRow(quote.Headers, {{"QuoteNo", 1}, {"InvoiceNo", 1}, {"RoomCount", 3}});
    const char *rooms[] = {"Kitchen", "Laundry", "Mudroom"};
    // Each room's RoomId and RoomNo start equal, so the layout reads "1/1", "2/2" and "3/3". Parm1
    // and Parm18 give every room a door style and box construction for the catalog to resolve when
    // parts are added.
    for (int r = 1; r <= 3; ++r)
        addRow(quote.Rooms, {{"QuoteNo", 1},
                             {"RoomId", r},
                             {"RoomNo", r},
                             {"RoomName", rooms[r - 1]},
                             {"Parm1", 1},    // door style
                             {"Parm18", 1}}); // box construction
    // Part ids restart at 1 in each room. `mods` is how many modification rows the part gets,
    // numbered 1 to mods, so B09 gets ModId 1 and 2.
    const struct
    {
        int room, part;
        const char *name;
        int mods;
    } parts[] = {
        {1, 1, "B09", 2}, {1, 2, "B12", 0}, {1, 3, "B15", 1}, {2, 1, "V24", 1}, {3, 1, "W1230", 0}};
    for (const auto &p : parts) {
        addRow(quote.Parts, {{"QuoteNo", 1},
                             {"RoomId", p.room},
                             {"PartId", p.part},
                             {"PartName", p.name},
                             {"Qty", 1}});
        // ModCode is the part's own name, so layout() counts these rows as the part's own and
        // shows any row that ends up under another part as "!code".
        for (int m = 1; m <= p.mods; ++m)
            addRow(quote.Mods, {{"QuoteNo", 1},
                                {"RoomId", p.room},
                                {"PartId", p.part},
                                {"ModId", m},
                                {"ModCode", p.name}});
    }
    const char *addOns[] = {"Job", "Kitchen", "Laundry", "Mudroom"};
    // Add-on 0 carries RoomId 0 for the whole job. The others carry RoomId a, which is also the
    // RoomId of the room with that name, so a room's add-on can be seen following or leaving with
    // its room.
    for (int a = 0; a < 4; ++a)
        addRow(quote.AddOns, {{"QuoteNo", 1},
                              {"AddOnId", a + 1},
                              {"RoomId", a},
                              {"AddOnName", addOns[a]},
                              {"AddOnPrice", 10.0}});
}

// Quote 1 as stored: "[RoomCount] RoomId/RoomNo Name: PartId+PartName(its modifications) |
// ... || RoomId:add-on ...". A modification whose code is not its part's name shows as
// "!code", one without a part as "?room/part".
std::string layout(const std::filesystem::path &dir)
{
    // Opens a separate connection to the store, so the string shows what was written, not what the
    // quote's datasets hold in memory.
    db::Database sql(dir, fixtures::quoteStoreKey());
    std::string out =
        "[" +
        sql.query("SELECT RoomCount FROM QuoteHeaders WHERE QuoteNo = 1").field(0).asString() + "]";
    db::Query rooms =
        sql.query("SELECT RoomId, RoomNo, RoomName FROM QuoteRooms WHERE QuoteNo = 1 ORDER BY "
                  "RoomId");
    for (rooms.first(); !rooms.eof(); rooms.next()) {
        const db::Value room = rooms.field(0);
        // The " | " separator depends on the RoomId, not on the row's position. After every
        // renumbering the first room is room 1 again, so the string still opens with a single
        // space.
        out += (rooms.field(0).asInt() > 1 ? " | " : " ") + room.asString() + "/" +
               rooms.field(1).asString() + " " + rooms.field(2).asString() + ":";
        db::Query parts = sql.query("SELECT PartId, PartName FROM QuoteParts WHERE QuoteNo = 1 "
                                    "AND RoomId = ? ORDER BY PartId",
                                    {room});
        for (parts.first(); !parts.eof(); parts.next()) {
            out += " " + parts.field(0).asString() + parts.field(1).asString();
            // Reads the part's modifications ordered by ModId; own codes are only counted, while
            // foreign codes are listed in that order.
            db::Query mods = sql.query("SELECT ModCode FROM QuoteMods WHERE QuoteNo = 1 AND "
                                       "RoomId = ? AND PartId = ? ORDER BY ModId",
                                       {room, parts.field(0)});
            int own = 0;
            std::string strangers;
            for (mods.first(); !mods.eof(); mods.next()) {
                if (mods.field(0).asString() == parts.field(1).asString())
                    ++own;
                else
                    strangers += " !" + mods.field(0).asString();
            }
            // A part with no modification rows prints no brackets, e.g. "2B12". One with two own
            // rows prints "1B09(2)".
            if (own || !strangers.empty())
                out += "(" + std::to_string(own) + strangers + ")";
        }
    }
    // Modification rows whose room and part have no row in QuoteParts are listed after all rooms
    // as "?room/part". A delete or move that leaves modifications behind therefore changes the
    // string.
    db::Query orphans = sql.query(
        "SELECT RoomId, PartId FROM QuoteMods m WHERE QuoteNo = 1 AND NOT EXISTS (SELECT 1 FROM "
        "QuoteParts p WHERE p.QuoteNo = 1 AND p.RoomId = m.RoomId AND p.PartId = m.PartId)");
    for (orphans.first(); !orphans.eof(); orphans.next())
        out += " ?" + orphans.field(0).asString() + "/" + orphans.field(1).asString();
    out += " ||";
    // Sorting by RoomId puts the job's add-on (RoomId 0) first. A deleted room's add-on
    // disappears, and a renumbered room's add-on shows its new id.
    db::Query addOns = sql.query(
        "SELECT RoomId, AddOnName FROM QuoteAddOns WHERE QuoteNo = 1 ORDER BY RoomId, AddOnId");
    for (addOns.first(); !addOns.eof(); addOns.next())
        out += " " + addOns.field(0).asString() + ":" + addOns.field(1).asString();
    return out;
}

void onRoom(TQuote &quote, int room)
{
    // findKey also makes the room the current row. As with any gtest ASSERT in a void helper, a
    // failure ends only this helper and the calling step carries on.
    ASSERT_TRUE(quote.Rooms.findKey({1, room})) << "room " << room;
}

void onPart(TQuote &quote, int room, int part)
{
    onRoom(quote, room);
    ASSERT_TRUE(quote.Parts.findKey({1, room, part})) << "part " << room << "/" << part;
}

// The catalog on part `name`, which is then added to the current room at `partId`.
void addCabinet(TQuote &quote, const char *name, int partId)
{
    // pQuoteAppendCabinet takes the catalog's current part, so FindPart must succeed first. partId
    // 0, or an id past the room's end (9 in the sequence), appends; an existing id inserts there
    // and pushes the later parts up.
    ASSERT_TRUE(Catalog->FindPart(name)) << name;
    quote.pQuoteAppendCabinet(name, partId);
}

// "room/part" of the current rows; "-" for none.
std::string current(TQuote &quote)
{
    // When a dataset has no current row, "-" is printed instead of asking for its id. For example,
    // an empty new room reads "3/-".
    const std::string room = quote.Rooms.isEmpty() ? "-" : quote.fGetRoomIdString();
    return room + "/" + (quote.Parts.isEmpty() ? "-" : quote.fGetPartId());
}

// One step of kSequence. It is run on the state that the previous steps left behind, and then it
// is checked against both strings.
struct EditStep
{
    const char *name;
    std::function<void(TQuote &)> edit;
    const char *layout;  // quote 1 after the step
    const char *current; // current room/part after the step
};

// Exactly what addEditingQuote stores. The renumbering and failed-move tests compare against it to
// show that nothing else changed.
const char *const kStart = "[3] 1/1 Kitchen: 1B09(2) 2B12 3B15(1) | 2/2 Laundry: 1V24(1) | 3/3 "
                           "Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom";

// The steps run in order on the same quote, so each expected layout starts from the one above it.
// Deletes and moves are checked to close gaps, to carry modification rows and add-ons along, and
// to leave a defined current room and part.
const EditStep kSequence[] = {
    {"append", [](TQuote &q) { onRoom(q, 1), addCabinet(q, "DB15", 0); },
     "[3] 1/1 Kitchen: 1B09(2) 2B12 3B15(1) 4DB15 | 2/2 Laundry: 1V24(1) | 3/3 Mudroom: 1W1230 "
     "|| 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/4"},
    {"insert before the first part", [](TQuote &q) { onPart(q, 1, 1), addCabinet(q, "SB36", 1); },
     "[3] 1/1 Kitchen: 1SB36 2B09(2) 3B12 4B15(1) 5DB15 | 2/2 Laundry: 1V24(1) | 3/3 Mudroom: "
     "1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/1"},
    {"open a gap, then fill it",
     [](TQuote &q) {
         onPart(q, 1, 3);
         // Opens a gap at part 3 of Kitchen: parts 3 to 5 become 4 to 6, with their modifications,
         // before anything takes id 3.
         q.pAdjustForInsertQuote(3);
         EXPECT_EQ(q.fGetPartIdInteger(), 4); // B12 moved up and stays current
         // Fills the gap, so the Kitchen reads 1 to 6 again without a renumbering pass. The new
         // part becomes current as 1/3.
         addCabinet(q, "W1530", 3);
     },
     "[3] 1/1 Kitchen: 1SB36 2B09(2) 3W1530 4B12 5B15(1) 6DB15 | 2/2 Laundry: 1V24(1) | 3/3 "
     "Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/3"},
    {"an id past the end appends", [](TQuote &q) { onRoom(q, 2), addCabinet(q, "V30", 9); },
     "[3] 1/1 Kitchen: 1SB36 2B09(2) 3W1530 4B12 5B15(1) 6DB15 | 2/2 Laundry: 1V24(1) 2V30 | "
     "3/3 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "2/2"},
    {"move down", [](TQuote &q) { onPart(q, 1, 2), q.pSwapPartPositions(1, 1, 2, 3); },
     "[3] 1/1 Kitchen: 1SB36 2W1530 3B09(2) 4B12 5B15(1) 6DB15 | 2/2 Laundry: 1V24(1) 2V30 | "
     "3/3 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/3"},
    {"move up", [](TQuote &q) { onPart(q, 1, 5), q.pSwapPartPositions(1, 1, 5, 4); },
     "[3] 1/1 Kitchen: 1SB36 2W1530 3B09(2) 4B15(1) 5B12 6DB15 | 2/2 Laundry: 1V24(1) 2V30 | "
     "3/3 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/4"},
    {"swap with a part that is not there",
     [](TQuote &q) { onPart(q, 1, 6), q.pSwapPartPositions(1, 1, 6, 7); },
     "[3] 1/1 Kitchen: 1SB36 2W1530 3B09(2) 4B15(1) 5B12 6DB15 | 2/2 Laundry: 1V24(1) 2V30 | "
     "3/3 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/6"},
    {"move to another room",
     [](TQuote &q) {
         onPart(q, 1, 3);
         // fGetNextPartId(1, 2) is 3 here, because Laundry holds V24 and V30. B09 lands as 2/3
         // with both its modifications, Kitchen closes up behind it, and the current row stays at
         // 1/3, which is now B15.
         q.pMovePart(1, 1, 2, 3, q.fGetNextPartId(1, 2));
     },
     "[3] 1/1 Kitchen: 1SB36 2W1530 3B15(1) 4B12 5DB15 | 2/2 Laundry: 1V24(1) 2V30 3B09(2) | "
     "3/3 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/3"},
    {"delete the first part", [](TQuote &q) { onPart(q, 1, 1), q.pQuoteDeleteUnitCabinet(); },
     "[3] 1/1 Kitchen: 1W1530 2B15(1) 3B12 4DB15 | 2/2 Laundry: 1V24(1) 2V30 3B09(2) | 3/3 "
     "Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/1"},
    {"delete a middle part", [](TQuote &q) { onPart(q, 1, 2), q.pQuoteDeleteUnitCabinet(); },
     "[3] 1/1 Kitchen: 1W1530 2B12 3DB15 | 2/2 Laundry: 1V24(1) 2V30 3B09(2) | 3/3 Mudroom: "
     "1W1230 || 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/2"},
    {"delete the last part", [](TQuote &q) { onPart(q, 1, 3), q.pQuoteDeleteUnitCabinet(); },
     "[3] 1/1 Kitchen: 1W1530 2B12 | 2/2 Laundry: 1V24(1) 2V30 3B09(2) | 3/3 Mudroom: 1W1230 "
     "|| 0:Job 1:Kitchen 2:Laundry 3:Mudroom",
     "1/2"},
    {"delete a middle room", [](TQuote &q) { onRoom(q, 2), q.pQuoteDeleteRoom(); },
     "[2] 1/1 Kitchen: 1W1530 2B12 | 2/2 Mudroom: 1W1230 || 0:Job 1:Kitchen 2:Mudroom", "2/1"},
    {"append a room",
     [](TQuote &q) {
         q.AppendRoom("Pantry");
         // AppendRoom alone does not change the header. Without this call the stored RoomCount
         // would stay 2, and the header-count check at the end of the loop would fail for this
         // step.
         q.pUpdateRoomCount();
     },
     "[3] 1/1 Kitchen: 1W1530 2B12 | 2/2 Mudroom: 1W1230 | 3/3 Pantry: || 0:Job 1:Kitchen "
     "2:Mudroom",
     "3/-"},
    {"delete the only part of a room",
     [](TQuote &q) { onPart(q, 2, 1), q.pQuoteDeleteUnitCabinet(); },
     "[3] 1/1 Kitchen: 1W1530 2B12 | 2/2 Mudroom: | 3/3 Pantry: || 0:Job 1:Kitchen 2:Mudroom",
     "2/-"},
    {"delete the last room", [](TQuote &q) { onRoom(q, 3), q.pQuoteDeleteRoom(); },
     "[2] 1/1 Kitchen: 1W1530 2B12 | 2/2 Mudroom: || 0:Job 1:Kitchen 2:Mudroom", "2/-"},
    {"delete the first room", [](TQuote &q) { onRoom(q, 1), q.pQuoteDeleteRoom(); },
     "[1] 1/1 Mudroom: || 0:Job 1:Mudroom", "1/-"},
};

class EditingTest : public CatalogQuoteTest
{
protected:
    // The quote rows are written after the catalog and linked tables are open, and FindQuote comes
    // last so the quote's datasets are positioned on quote 1 as written.
    void SetUp() override
    {
        openCatalog();
        openLinked();
        addEditingQuote(m_quote);
        ASSERT_TRUE(m_quote.FindQuote(1));
    }
};

TEST_F(EditingTest, EverySequenceStepKeepsTheNumberingAndTheCarriedIds)
{
    // addEditingQuote stores each room's box construction in Parm18, and these expectations rely
    // on the catalog agreeing.
    ASSERT_EQ(m_catalog.GetParmNo("CBX"), 18); // the rooms' box construction is in Parm18
    ASSERT_EQ(layout(m_dir.path()), kStart);
    for (const EditStep &step : kSequence) {
        SCOPED_TRACE(step.name);
        step.edit(m_quote);
        EXPECT_EQ(layout(m_dir.path()), step.layout);
        // The fixture's check over the stored numbering; an empty string is what this test expects
        // after every step.
        EXPECT_EQ(fixtures::numberingFaults(m_dir.path()), "");
        EXPECT_EQ(current(m_quote), step.current);
        // The datasets show what is stored.
        EXPECT_EQ(m_quote.NoRooms(), m_quote.fGetHeadersRoomCount());
    }
}

// A part's modification rows are read on a connection kept while the tables are open: they
// follow the writes made meanwhile, and closing the tables lets the file go.
TEST_F(EditingTest, APartsModificationRowsFollowWritesAndClosingLetsTheFileGo)
{
    // Room 1 and its first part, B09, are made current; B09 holds two modification rows.
    m_quote.Rooms.first();
    m_quote.Parts.first();
    ASSERT_EQ(m_quote.PartName(), "B09");
    EXPECT_EQ(m_quote.fGetPartModRows().size(), 2u);
    // A second connection adds ModId 3 under the same part, so the next read can only see it if
    // the rows come from the store and not from a cached copy.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode) VALUES (1, 1, 1, "
              "3, 'RDS')");
    const std::vector<quotes::QuoteModRow> rows = m_quote.fGetPartModRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].ModCode, "RDS");
    m_quote.CloseAllTables();
    // Deleting the table file only succeeds after CloseAllTables has released the connection used
    // above.
    EXPECT_NO_THROW(db::deleteTable(m_dir.path(), "QuoteMods"));
}

TEST_F(EditingTest, RenumberingClosesGapsAndKeepsTheCurrentRows)
{
    db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
    // Gaps as an older store may hold them: rooms 1, 3, 4 and Kitchen's parts 1, 3, 5.
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"}) {
        // Moving 3 to 4 before 2 to 3 avoids two rows with the same id in between, leaving rooms
        // 1, 3 and 4. RoomNo is not touched, so the rooms still read "/1", "/2" and "/3".
        for (const char *move : {"RoomId = 4 WHERE RoomId = 3", "RoomId = 3 WHERE RoomId = 2"})
            sql.exec(std::string("UPDATE ") + table + " SET " + move);
    }
    for (const char *table : {"QuoteParts", "QuoteMods"}) {
        // The same order for Kitchen's parts turns 1, 2, 3 into 1, 3, 5. The trailing "AND RoomId
        // = 1" keeps the other rooms' part 2 and 3 rows where they are.
        for (const char *move : {"PartId = 5 WHERE PartId = 3", "PartId = 3 WHERE PartId = 2"})
            sql.exec(std::string("UPDATE ") + table + " SET " + move + " AND RoomId = 1");
    }
    // The direct SQL writes bypassed the datasets, so they are read again before any key lookup.
    m_quote.Rooms.refresh();
    onPart(m_quote, 1, 5);
    // Kitchen's parts 1, 3, 5 become 1, 2, 3, and the current part B15 follows from 5 to 3.
    m_quote.pSetQuotePartIdNumbers();
    EXPECT_EQ(current(m_quote), "1/3");
    onRoom(m_quote, 4);
    // Rooms 1, 3, 4 become 1, 2, 3, with their parts, modifications and add-ons; the current room
    // Mudroom follows from 4 to 3.
    m_quote.pSetQuoteRoomNumbers();
    EXPECT_EQ(current(m_quote), "3/1");
    EXPECT_EQ(layout(m_dir.path()), kStart);
    // Numbers in order already: nothing changes.
    m_quote.pSetQuoteRoomNumbers();
    EXPECT_EQ(layout(m_dir.path()), kStart);
}

TEST_F(EditingTest, AMoveToATakenIdChangesNothing)
{
    onPart(m_quote, 1, 1);
    // Room 2 already has a part 1 (V24), so the move throws. The layout that follows shows that no
    // row was changed before the throw.
    EXPECT_THROW(m_quote.pMovePart(1, 1, 2, 1, 1), db::UniqueViolation);
    EXPECT_EQ(layout(m_dir.path()), kStart);
}

TEST_F(EditingTest, FirstAndLastPartOfARoom)
{
    const struct
    {
        int room, part;
        bool first, last;
    } cases[] = {
        {1, 1, true, false}, {1, 2, false, false}, {1, 3, false, true}, {2, 1, true, true}};
    for (const auto &c : cases) {
        onPart(m_quote, c.room, c.part);
        EXPECT_EQ(m_quote.fFirstPart(), c.first) << c.room << "/" << c.part;
        EXPECT_EQ(m_quote.fLastPart(), c.last) << c.room << "/" << c.part;
        // Asking about first or last must not move the Parts dataset off the part it was on.
        EXPECT_EQ(m_quote.fGetPartIdInteger(), c.part); // neither test moves
    }
}

TEST_F(EditingTest, RoomListsInKeyOrder)
{
    EXPECT_EQ(m_quote.fGetRoomList(),
              (std::vector<std::string>{"1 - Kitchen", "2 - Laundry", "3 - Mudroom"}));
    // The meaning of the third argument is fixed by these cases: 1 gives room numbers, 2 gives
    // names, and 3 gives nothing. Room 2, the second argument, is left out of both lists.
    EXPECT_EQ(m_quote.fGetAvailRooms(1, 2, 1), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(m_quote.fGetAvailRooms(1, 2, 2), (std::vector<std::string>{"Kitchen", "Mudroom"}));
    EXPECT_TRUE(m_quote.fGetAvailRooms(1, 2, 3).empty());
    onRoom(m_quote, 3);
    m_quote.pQuoteDeleteRoom();
    onRoom(m_quote, 2);
    m_quote.pQuoteDeleteRoom();
    EXPECT_TRUE(m_quote.fGetAvailRooms(1, 1, 1).empty()); // one room: nowhere to move to
    EXPECT_EQ(m_quote.fGetRoomList(), (std::vector<std::string>{"1 - Kitchen"}));
}

TEST_F(EditingTest, ANewRoomTakesTheNextIdAndEmptyChoices)
{
    m_quote.AppendRoom("Den");
    // The next RoomId after 1 to 3 is 4, and RoomNo matches it.
    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 4);
    EXPECT_EQ(m_quote.fGetRoomNo(), 4);
    EXPECT_EQ(m_quote.RoomName(), "Den");
    // The new room's style (Parm1), box construction (Parm18) and Parm44 all start at choice 0.
    for (int parm : {1, 18, 44})
        EXPECT_EQ(m_quote.ChoiceNo(parm), 0) << parm;
    EXPECT_FALSE(m_quote.fGetRoomsDuoTone());
    m_quote.pChangeRoomName("Family Room");
    // The renamed room is last in the name list because rooms are listed in key order.
    EXPECT_EQ(m_quote.fGetAvailRooms(1, 1, 2).back(), "Family Room");
}

// Custom cabinets (part type 100) go with their modifications; the rest close ranks.
TEST_F(EditingTest, CustomCabinetsAreDeletedAndThePartsRenumbered)
{
    // Marks B09 and B12 as part type 100, leaving B15 as Kitchen's only regular part.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteParts SET PartType = 100 WHERE PartName IN ('B09', 'B12')");
    onPart(m_quote, 1, 3);
    // Both custom parts and B09's two modifications are gone; a leftover row would show as "?1/1".
    // B15 becomes part 1 with its modification and is current.
    m_quote.pCycleThruPartsAndDeleteCustomCabinet();
    EXPECT_EQ(layout(m_dir.path()),
              "[3] 1/1 Kitchen: 1B15(1) | 2/2 Laundry: 1V24(1) | 3/3 Mudroom: 1W1230 || 0:Job "
              "1:Kitchen 2:Laundry 3:Mudroom");
    EXPECT_EQ(current(m_quote), "1/1");
}

TEST_F(EditingTest, ForcedFinishSideAndPartTypeArriveWithTheNewRow)
{
    onPart(m_quote, 1, 2);
    // An unforced insert at the end shows which finish side the catalog gives B15 without a rule;
    // a part type that is not passed is stored as null.
    addCabinet(m_quote, "B15", 0); // unforced: the side the catalog derives
    const int derived = m_quote.Parts.field("FinishSType").asInt();
    EXPECT_TRUE(m_quote.Parts.field("PartType").isNull());
    const struct
    {
        const char *name;
        int forced; // what the rule answers
        int partType;
        int finish, storedType;
    } cases[] = {
        {"forced side and a type", 15, 100, 15, 100},
        {"nothing forced", 0, 0, derived, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        onPart(m_quote, 1, 2);
        std::vector<int> asked;
        ASSERT_TRUE(Catalog->FindPart("B15"));
        // Each case inserts B15 at part 1, so the new row becomes current as 1/1, which the field
        // reads below rely on.
        m_quote.pQuoteAppendCabinet(
            "B15", 1,
            [&](int before) {
                asked.push_back(before);
                return c.forced;
            },
            c.partType);
        // The rule is asked exactly once, with the derived side. When it answers 0 the derived
        // side stays; a non-zero answer replaces it.
        EXPECT_EQ(asked, std::vector<int>{derived});
        EXPECT_EQ(current(m_quote), "1/1");
        EXPECT_EQ(m_quote.Parts.field("FinishSType").asInt(), c.finish);
        // A part type of 0 is stored as 0, unlike the null stored when no type is passed.
        EXPECT_EQ(m_quote.Parts.field("PartType").asInt(), c.storedType);
    }
}

TEST_F(EditingTest, AQuantityStaysWithinOneAndTheColumnsUpperBound)
{
    int beeps = 0;
    // Counts the beeps, so a refused change can be told apart from an accepted one that happens to
    // give the same quantity.
    m_quote.Beep = [&] { ++beeps; };
    const struct
    {
        int qty, upDown, after;
        bool beep;
    } cases[] = {{1, -1, 1, true},          {2, -1, 1, false},        {1, +1, 2, false},
                 {32766, +1, 32767, false}, {32767, +1, 32767, true}, {32767, -1, 32766, false}};
    onPart(m_quote, 1, 2);
    for (const auto &c : cases) {
        m_quote.pSetPartQty(c.qty);
        // Reset after pSetPartQty, so only beeps from pChangeCabinetQty are counted.
        beeps = 0;
        m_quote.pChangeCabinetQty(c.upDown);
        EXPECT_EQ(m_quote.PartQty(), c.after) << c.qty << " " << c.upDown;
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.qty << " " << c.upDown;
    }
    onRoom(m_quote, 3);
    // The appended room becomes current and has no parts.
    m_quote.AppendRoom("Empty");
    m_quote.pChangeCabinetQty(-1); // no parts: nothing, not even a beep
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditingTest, SideValuesAndTheFinishSidesOfARoom)
{
    onPart(m_quote, 1, 1);
    m_quote.pSetSideValue("HingeSType", 14);
    EXPECT_EQ(m_quote.Parts.field("HingeSType").asInt(), 14);
    // PartName is not a side column, so the setter refuses it.
    EXPECT_THROW(m_quote.pSetSideValue("PartName", 1), std::invalid_argument);
    // A part the catalog does not know keeps its finish side and is not counted.
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteParts SET PartName = 'NOSUCH', FinishSType = 9 WHERE RoomId = 1 AND "
              "PartId = 2");
    onPart(m_quote, 1, 3);
    // Starting from part 3, the reset returns 2 for the two parts the catalog knows, B09 and B15.
    // It ends on part 1, and NOSUCH keeps its 9.
    EXPECT_EQ(m_quote.fCycleThruPartsAndResetFinishSide(""), 2);
    EXPECT_EQ(current(m_quote), "1/1");
    db::Query finishes = db::Database(m_dir.path(), fixtures::quoteStoreKey())
                             .query("SELECT FinishSType FROM QuoteParts WHERE RoomId = 1 ORDER "
                                    "BY PartId");
    std::vector<int> values;
    for (finishes.first(); !finishes.eof(); finishes.next())
        values.push_back(int(finishes.field(0).asInt()));
    EXPECT_EQ(values, (std::vector<int>{1, 9, 1}));
}

TEST_F(EditingTest, AnInsertedPartTakesItsValuesFromTheCatalogPart)
{
    onPart(m_quote, 1, 3);
    addCabinet(m_quote, "DB15", 3);
    EXPECT_EQ(m_quote.PartName(), "DB15");
    EXPECT_EQ(m_quote.Parts.field("GroupNo").asInt(), 1);
    EXPECT_EQ(m_quote.Parts.field("ClassNo").asInt(), 2);
    EXPECT_EQ(m_quote.Parts.field("ModsMask").asInt(), 61);
    EXPECT_EQ(m_quote.Parts.field("ModsMask2").asInt(), 0);
    EXPECT_EQ(m_quote.PartQty(), 1);
    EXPECT_EQ(m_quote.Parts.field("ModCount").asInt(), 0);
    // The new DB15 took id 3, and B15 moved to 4 together with its one modification, so none is
    // left under part 3.
    EXPECT_EQ(m_quote.NoMods(), 0); // B15's modification moved up with it
}

// The side types of a new part follow the room's own box construction and style, wherever
// other callers left the catalog's current style. The catalog gets frameless-, line- and
// species-specific columns so that each key shows: EUFinishType 21, EUHingeType 23,
// VMBlindType 33 beside FinishType 1, HingeType 2 (one door) and BlindType 3 (BBC42) or 0.
struct SideCase
{
    const char *name;
    int boxConst;
    int style;
    const char *part;
    int finish, hinge, blind;
};

// Box 4 gives the frameless finish and hinge. Box 3 gives the frameless hinge always, but the
// frameless finish only with style 4 or with F330. Box 2 gives BBC42 the blind type 33. The
// unknown box 10 falls back to the framed values 1, 2 and 3 or 0.
const SideCase kSideCases[] = {
    {"Framed", 1, 1, "B15", 1, 2, 0},
    {"FramelessFlushEnds", 4, 1, "B15", 21, 23, 0},
    {"FramelessPlywoodEnds", 3, 1, "B15", 1, 23, 0},
    {"FramelessPlywoodEndsMelamineStyle", 3, 4, "B15", 21, 23, 0},
    {"FramelessPlywoodEndsFillerGroup", 3, 1, "F330", 21, 23, 0},
    {"FramedBlindCorner", 1, 1, "BBC42", 1, 2, 3},
    {"SecondLineBlindCorner", 2, 1, "BBC42", 1, 2, 33},
    {"UnknownBoxConstruction", 10, 4, "B15", 1, 2, 0},
};

class SideTypesTest : public CatalogQuoteTest, public ::testing::WithParamInterface<SideCase>
{
protected:
    void SetUp() override
    {
        const std::string box = "CabBoxConstruction";
        // Box 3 is frameless with plywood ends, box 2 carries the VMStyle flag, and style 4 names
        // MEL as its species column. These are the keys the cases above turn on.
        openCatalog(fixtures::CatalogBuilder()
                        .withCell("AB", box, "CBXNo", "3", "EuroStyle", true)
                        .withCell("AB", box, "CBXNo", "3", "EndType", "PLY")
                        .withCell("AB", box, "CBXNo", "2", "VMStyle", true)
                        .withCell("AB", "CabStyles", "StyleNo", "4", "SpecieColumn", "MEL"),
                    [](const std::filesystem::path &dir) {
                        // Adds the three side columns to CabinetsAB and sets them in every row, so
                        // whichever column is read, its value shows.
                        for (const char *column : {"EUFinishType", "EUHingeType", "VMBlindType"})
                            db::addColumn(dir, "CabinetsAB", fixtures::catalogKey(),
                                          db::shortIntCol(column));
                        db::Database(dir, fixtures::catalogKey())
                            .exec("UPDATE CabinetsAB SET EUFinishType = 21, EUHingeType = 23, "
                                  "VMBlindType = 33");
                    });
        openLinked();
        addEditingQuote(m_quote);
        ASSERT_TRUE(m_quote.FindQuote(1));
    }
};

TEST_P(SideTypesTest, FollowTheRoomsBoxConstructionAndStyle)
{
    const SideCase &c = GetParam();
    onRoom(m_quote, 1);
    // Choice 1 is the door style; the box construction goes into whichever parm the catalog maps
    // to CBX.
    m_quote.SetChoiceNo(1, c.style);
    m_quote.SetChoiceNo(m_catalog.GetParmNo("CBX"), c.boxConst);
    // Another style is current in the catalog: the melamine one unless the room has it.
    ASSERT_TRUE(m_catalog.FindStyle(c.style == 4 ? 1 : 4));
    // And a box construction other than the room's, frameless unless the room's is.
    ASSERT_TRUE(m_catalog.fFindCabBoxConst(c.boxConst == 4 ? 3 : 4));
    // Box 10 does not exist, so exactly this error is expected. pending() being 0 at the end shows
    // it was raised and nothing else was.
    if (c.boxConst == 10)
        m_prompts.expectMessage(ui::MessageKind::Error, "Cabinet Box Const. No:  \"10 Not Found");
    addCabinet(m_quote, c.part, 0);
    EXPECT_EQ(m_quote.Parts.field("FinishSType").asInt(), c.finish);
    EXPECT_EQ(m_quote.Parts.field("HingeSType").asInt(), c.hinge);
    EXPECT_EQ(m_quote.Parts.field("BlindSType").asInt(), c.blind);
    EXPECT_EQ(m_prompts.pending(), 0u);
}

// Each instance is named after its case, e.g. "Cases/SideTypesTest.Framed/...".
INSTANTIATE_TEST_SUITE_P(Cases, SideTypesTest, ::testing::ValuesIn(kSideCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditingTest, APartNameIsCutByTheCharRule)
{
    onRoom(m_quote, 3);
    const std::string name = "WALL-CABINET-\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"; // 17 characters
    // A name longer than 16 characters, added as part 2 of Mudroom after W1230.
    m_quote.pAppendNewParts(1, 3, 2, 2, 10, 1, 0, 0, 1, 13, 0, 0, name);
    EXPECT_EQ(m_quote.PartName(), db::fitChar(name, 16));
    // Exactly one trailing "\xc3\xa9" sequence is dropped, so the cut keeps whole characters
    // instead of splitting one between its bytes.
    EXPECT_EQ(m_quote.PartName(), "WALL-CABINET-\xc3\xa9\xc3\xa9\xc3\xa9");
    // The same leading arguments with another name hit the same key, which is now taken.
    EXPECT_THROW(m_quote.pAppendNewParts(1, 3, 2, 2, 10, 1, 0, 0, 1, 13, 0, 0, "X"),
                 db::UniqueViolation);
}

// --- the same edits under injected faults --------------------------------------------------

struct FaultCase
{
    const char *name;
    std::function<void(TQuote &)> prepare;
    std::function<void(TQuote &)> change;
};

// Each case pairs a positioning step with one edit taken from the sequence, or with the
// forced-side insert of a custom part.
const FaultCase kFaultCases[] = {
    {"DeleteAMiddleRoom", [](TQuote &q) { onRoom(q, 2); }, [](TQuote &q) { q.pQuoteDeleteRoom(); }},
    {"DeleteTheFirstPart", [](TQuote &q) { onPart(q, 1, 1); },
     [](TQuote &q) { q.pQuoteDeleteUnitCabinet(); }},
    {"InsertBeforeTheFirstPart",
     [](TQuote &q) {
         onPart(q, 1, 1);
         ASSERT_TRUE(Catalog->FindPart("SB36"));
     },
     [](TQuote &q) { q.pQuoteAppendCabinet("SB36", 1); }},
    {"InsertWithForcedSideAndType",
     [](TQuote &q) {
         onPart(q, 1, 2);
         ASSERT_TRUE(Catalog->FindPart("CUSTOM"));
     },
     [](TQuote &q) {
         // The rule always answers 15 and the part type is 100, so the faulted insert writes both
         // forced values.
         q.pQuoteAppendCabinet(
             "CUSTOM", 2, [](int) { return 15; }, 100);
     }},
    {"MoveToAnotherRoom", [](TQuote &q) { onPart(q, 1, 1); },
     [](TQuote &q) { q.pMovePart(1, 1, 3, 1, 2); }},
    {"Swap", [](TQuote &q) { onPart(q, 1, 1); },
     [](TQuote &q) { q.pSwapPartPositions(1, 1, 1, 2); }},
};

class EditingFaultTest : public CatalogQuoteTest, public ::testing::WithParamInterface<FaultCase>
{
protected:
    void SetUp() override
    {
        openCatalog();
        openLinked();
        addEditingQuote(m_quote);
        // The fixture's own tables and tUserInfo are closed before the faulted runs; from here on,
        // prepare and change act only on the TQuote that runFaulted hands to them.
        m_quote.CloseAllTables();
        m_quote.tUserInfo.close();
    }
};

TEST_P(EditingFaultTest, HappensWholeOrNotAtAll)
{
    // prepare positions that TQuote and must succeed. The last lambda checks the stored numbering
    // after each run, to back the claim in the test's name that each edit happens whole or not at
    // all.
    fixtures::runFaulted(
        m_dir.path(),
        [&](TQuote &q) {
            ASSERT_TRUE(q.FindQuote(1));
            GetParam().prepare(q);
        },
        GetParam().change,
        [](const std::filesystem::path &dir) { EXPECT_EQ(fixtures::numberingFaults(dir), ""); });
}

INSTANTIATE_TEST_SUITE_P(Edits, EditingFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
