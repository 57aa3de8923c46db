// Datasets: navigation, seeks, ranges, master links, filters, changes and field values, each
// run over a plain and an encrypted table.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/text/numbers.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace db;
using dbtest::TableFiles;

namespace {

class TableTest : public TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir, dbtest::partsDef(), key);
        openParts(parts);
        // Inserted out of key order, so index order is not insertion order.
        for (int q : {3, 1, 2})
            for (int r : {2, 1})
                for (int p : {3, 1, 2})
                    add(q, r, p, "P" + std::to_string(q) + std::to_string(r) + std::to_string(p));
    }

    void openParts(Table &t, const std::string &index = "PRIMARY")
    {
        t.setDirectory(dir);
        t.setTableName("QuoteParts");
        t.setKey(key);
        t.setIndexName(index);
        t.open();
    }

    void add(int q, int r, int p, const std::string &name)
    {
        parts.append();
        parts.field("QuoteNo").set(q);
        parts.field("RoomId").set(r);
        parts.field("PartId").set(p);
        parts.field("PartName").set(name);
        parts.field("Stamp").set("2024-01-01 00:00:" + std::to_string(10 + q * 9 + r * 3 + p) +
                                 ".000");
        parts.post();
    }

    // rooms follows parts on QuoteNo; mods follows rooms on QuoteNo and RoomId.
    void linkDetails(Table &rooms, Table &mods)
    {
        openParts(rooms);
        openParts(mods);
        rooms.setMasterSource(&parts, {"QuoteNo"});
        mods.setMasterSource(&rooms, {"QuoteNo", "RoomId"});
    }

    std::string key3(Table &t)
    {
        return t.field("QuoteNo").asString() + "/" + t.field("RoomId").asString() + "/" +
               t.field("PartId").asString();
    }

    std::vector<std::string> walk(Table &t)
    {
        std::vector<std::string> r;
        for (t.first(); !t.eof(); t.next())
            r.push_back(key3(t));
        return r;
    }

    Table parts;
};

TEST_P(TableTest, WalksInIndexOrderWithBofAndEof)
{
    EXPECT_EQ(parts.indexName(), "PRIMARY");
    EXPECT_EQ(parts.recordCount(), 18);
    auto rows = walk(parts);
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows.front(), "1/1/1");
    EXPECT_EQ(rows[1], "1/1/2");
    EXPECT_EQ(rows.back(), "3/2/3");

    parts.first();
    EXPECT_TRUE(parts.bof());
    EXPECT_FALSE(parts.eof());
    parts.prior();
    EXPECT_TRUE(parts.bof());
    EXPECT_EQ(key3(parts), "1/1/1");
    parts.last();
    EXPECT_TRUE(parts.eof());
    EXPECT_EQ(key3(parts), "3/2/3");
    parts.next();
    EXPECT_TRUE(parts.eof());
    EXPECT_EQ(key3(parts), "3/2/3");
    parts.prior();
    EXPECT_FALSE(parts.eof());
    EXPECT_EQ(key3(parts), "3/2/2");
    EXPECT_EQ(parts.recNo(), 17);

    // Switching the index keeps the current row; the name reads upper case.
    parts.setIndexName("partnameindex");
    EXPECT_EQ(parts.indexName(), "PARTNAMEINDEX");
    EXPECT_EQ(key3(parts), "3/2/2");
    parts.first();
    EXPECT_EQ(parts.field("PartName").asString(), "P111");
    EXPECT_THROW(parts.setIndexName("NoSuchIndex"), IndexNotFound);
}

TEST_P(TableTest, ExactAndNearestSeeksOnOneToThreeColumns)
{
    EXPECT_TRUE(parts.findKey({2, 1, 3}));
    EXPECT_EQ(key3(parts), "2/1/3");
    EXPECT_TRUE(parts.findKey({3, 2}));
    EXPECT_EQ(key3(parts), "3/2/1");
    EXPECT_TRUE(parts.findKey({"2"})); // text converts to the column's type
    EXPECT_EQ(key3(parts), "2/1/1");

    EXPECT_FALSE(parts.findKey({2, 5}));
    EXPECT_EQ(key3(parts), "2/1/1") << "a failed seek does not move";

    parts.findNearest({2, 1, 4});
    EXPECT_EQ(key3(parts), "2/2/1");
    EXPECT_FALSE(parts.eof());
    parts.findNearest({9});
    EXPECT_TRUE(parts.eof());
    EXPECT_EQ(key3(parts), "3/2/3");

    EXPECT_THROW(parts.findKey({1, 1, 1, 1}), ValueError);
    parts.setIndexName("");
    EXPECT_THROW(parts.findKey({1}), StateError);

    parts.setIndexName("PartNameIndex");
    parts.findNearest({"P2"});
    EXPECT_EQ(parts.field("PartName").asString(), "P211");
}

TEST_P(TableTest, RangesLimitNavigationSeeksAndCounts)
{
    parts.setRange({2}, {2});
    EXPECT_EQ(parts.recordCount(), 6);
    EXPECT_EQ(key3(parts), "2/1/1");
    parts.last();
    EXPECT_EQ(key3(parts), "2/2/3");
    EXPECT_FALSE(parts.findKey({3, 1, 1})) << "seeks stay inside the range";
    parts.setRange({1, 2}, {2, 1});
    EXPECT_EQ(walk(parts),
              (std::vector<std::string>{"1/2/1", "1/2/2", "1/2/3", "2/1/1", "2/1/2", "2/1/3"}));
    parts.cancelRange();
    EXPECT_EQ(parts.recordCount(), 18);
    parts.setRange({7}, {9});
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_TRUE(parts.eof() && parts.bof());
    EXPECT_TRUE(parts.field("PartName").isNull());
}

TEST_P(TableTest, DetailsFollowTheirMasterAndInheritItsKey)
{
    Table rooms, mods;
    linkDetails(rooms, mods);
    ASSERT_TRUE(parts.findKey({2, 2, 1}));
    EXPECT_EQ(rooms.recordCount(), 6);
    EXPECT_EQ(key3(rooms), "2/1/1");
    EXPECT_EQ(mods.recordCount(), 3);
    EXPECT_EQ(key3(mods), "2/1/1");
    rooms.last();
    EXPECT_EQ(key3(mods), "2/2/1") << "the grand-detail follows the detail's move";

    parts.findKey({3});
    EXPECT_EQ(rooms.field("QuoteNo").asInt(), 3);
    EXPECT_EQ(mods.field("QuoteNo").asInt(), 3);

    // A new detail row carries the master's key; posting it shows in the master's table.
    mods.insert();
    EXPECT_EQ(mods.field("QuoteNo").asInt(), 3);
    EXPECT_EQ(mods.field("RoomId").asInt(), 1);
    mods.field("PartId").set(9);
    mods.field("Stamp").set("2024-02-02 00:00:00.000");
    mods.post();
    EXPECT_EQ(mods.recordCount(), 4);
    EXPECT_EQ(key3(mods), "3/1/9");
    EXPECT_TRUE(parts.findKey({3, 1, 9}));

    mods.setMasterSource(nullptr, {});
    EXPECT_EQ(mods.recordCount(), 19);

    {
        Table shortLived;
        openParts(shortLived);
        mods.setMasterSource(&shortLived, {"QuoteNo"});
        EXPECT_EQ(mods.recordCount(), 6);
    }
    EXPECT_EQ(mods.masterSource(), nullptr) << "a destroyed master unlinks its details";
    EXPECT_EQ(mods.recordCount(), 19);
    mods.setIndexName("PartNameIndex");
    EXPECT_THROW(mods.setMasterSource(&parts, {"QuoteNo", "RoomId"}), StateError);
    EXPECT_EQ(mods.masterSource(), nullptr) << "a refused link changes nothing";
}

TEST_P(TableTest, ADetailKeepsItsRowUnlessItsMasterMovesOrChangesTheLink)
{
    Table rooms, mods;
    linkDetails(rooms, mods);
    ASSERT_TRUE(parts.findKey({2, 1, 1}));
    ASSERT_TRUE(rooms.findKey({2, 2, 2}));
    ASSERT_TRUE(mods.findKey({2, 2, 3}));

    // A write to the master that leaves the link key as it was keeps every level in place,
    // and the next move goes on from there.
    parts.edit();
    parts.field("PartName").set("renamed");
    parts.post();
    EXPECT_EQ(key3(rooms), "2/2/2");
    EXPECT_EQ(key3(mods), "2/2/3");
    rooms.edit();
    rooms.field("Notes").set("x");
    rooms.post();
    EXPECT_EQ(key3(mods), "2/2/3");
    parts.edit();
    parts.field("PartName").set("again");
    parts.post();
    rooms.next();
    EXPECT_EQ(key3(rooms), "2/2/3");

    // A move of the master, even to a row with the same link key, starts at the first row.
    parts.next();
    EXPECT_EQ(key3(rooms), "2/1/1");
    EXPECT_EQ(key3(mods), "2/1/1");
    ASSERT_TRUE(rooms.findKey({2, 2, 2}));
    // A write that changes the link key takes the detail to the new key's rows.
    ASSERT_TRUE(parts.findKey({2, 1, 2}));
    ASSERT_TRUE(rooms.findKey({2, 2, 1}));
    parts.edit();
    parts.field("QuoteNo").set(1);
    parts.field("PartId").set(8);
    parts.post();
    EXPECT_EQ(key3(rooms), "1/1/1");
}

TEST_P(TableTest, ADetailPostedBeforeItsMastersFollowedStaysOnTheWrittenRow)
{
    Table rooms, mods;
    linkDetails(rooms, mods);
    ASSERT_TRUE(parts.findKey({1}));
    EXPECT_EQ(key3(mods), "1/1/1");
    // The top master moves; neither detail has followed yet when the grand-detail appends.
    ASSERT_TRUE(parts.findKey({3}));
    mods.append();
    mods.field("PartId").set(9);
    mods.field("Stamp").set("2024-02-02 00:00:00.000");
    mods.post();
    EXPECT_EQ(key3(mods), "3/1/9");
    EXPECT_EQ(key3(rooms), "3/1/1");
    EXPECT_EQ(key3(mods), "3/1/9") << "reading the middle level does not move it";
    mods.prior();
    EXPECT_EQ(key3(mods), "3/1/3");
}

struct FilterCase
{
    const char *name;
    Filter filter;
    int count;
    bool anyCase = false; // setFilterCaseInsensitive
};

TEST_P(TableTest, FiltersCountAndSwitchOff)
{
    // Notes: "x" on the quote-1 rows, "" on quote 2 (reads as NULL), untouched on quote 3.
    for (parts.first(); !parts.eof(); parts.next()) {
        parts.edit();
        int q = int(parts.field("QuoteNo").asInt());
        parts.field("Notes").set(q == 1 ? "x" : "");
        parts.field("Default").set(q == 3);
        parts.post();
    }
    const std::vector<FilterCase> cases = {
        {"equal", Filter().equal("QuoteNo", 2), 6},
        {"equal logical", Filter().equal("Default", true), 6},
        {"equal empty text is null", Filter().equal("Notes", ""), 12},
        {"in", Filter().in("PartId", {1, 3}), 12},
        {"not in", Filter().notIn("QuoteNo", {1, 2}), 6},
        {"not in counts nulls as none", Filter().notIn("Notes", {"x"}), 12},
        {"is null", Filter().isNull("Notes"), 12},
        {"not null", Filter().notNull("Notes"), 6},
        {"starts with, any case", Filter().startsWith("PartName", "p2"), 6},
        {"starts with is literal", Filter().startsWith("PartName", "P%"), 0},
        {"equal or null", Filter().equalOrNull("Notes", "x"), 18},
        {"equal or null, no match", Filter().equalOrNull("Notes", "y"), 12},
        {"and", Filter().equal("QuoteNo", 1).in("RoomId", {2}).notIn("PartId", {2}), 2},
        {"in nothing", Filter().in("QuoteNo", {}), 0},
        // Text matches exactly unless the table's filter ignores case.
        {"equal text, exact case", Filter().equal("PartName", "p111"), 0},
        {"equal text, any case", Filter().equal("PartName", "p111"), 1, true},
        {"in, exact case", Filter().in("PartName", {"p111", "P112"}), 1},
        {"in, any case", Filter().in("PartName", {"p111", "P112"}), 2, true},
        {"not in, any case", Filter().notIn("PartName", {"p111"}), 17, true},
        {"equal or null, any case", Filter().equalOrNull("PartName", "p111"), 1, true},
        {"numbers are numbers in any case", Filter().equal("QuoteNo", 2), 6, true},
    };
    for (const FilterCase &c : cases) {
        parts.setFilterCaseInsensitive(c.anyCase);
        parts.setFilter(c.filter);
        parts.setFiltered(true);
        EXPECT_EQ(parts.recordCount(), c.count) << c.name;
        int walked = 0;
        for (parts.first(); !parts.eof(); parts.next())
            ++walked;
        EXPECT_EQ(walked, c.count) << c.name;
        parts.setFiltered(false);
        EXPECT_EQ(parts.recordCount(), 18) << c.name;
    }
    parts.setFilter(Filter().equal("QuoteNo", 2));
    parts.setFiltered(true);
    EXPECT_FALSE(parts.findKey({1})) << "seeks see only rows that pass the filter";
    parts.setFilter(Filter().equal("QuoteNo", 2)); // the same terms again
    EXPECT_EQ(parts.recordCount(), 6);
    parts.setFilter(Filter().equal("QuoteNo", 9));
    EXPECT_EQ(parts.recordCount(), 0);
    EXPECT_THROW(parts.setFilter(Filter().equal("NoSuchColumn", 1)), FieldNotFound);
    // A filter that could not apply leaves no rows of an earlier one behind.
    parts.setFiltered(false);
    EXPECT_EQ(parts.recordCount(), 18);
}

TEST_P(TableTest, EditInsertPostCancelDelete)
{
    ASSERT_TRUE(parts.findKey({1, 1, 2}));
    parts.edit();
    EXPECT_EQ(parts.state(), Table::State::Edit);
    parts.field("PartId").set(7);
    parts.cancel();
    EXPECT_EQ(key3(parts), "1/1/2");

    parts.edit();
    parts.field("PartId").set(7); // moves in index order
    parts.post();
    EXPECT_EQ(parts.state(), Table::State::Browse);
    EXPECT_EQ(key3(parts), "1/1/7");
    parts.next();
    EXPECT_EQ(key3(parts), "1/2/1");

    ASSERT_TRUE(parts.findKey({2, 1, 2}));
    parts.deleteRecord();
    EXPECT_EQ(key3(parts), "2/1/3") << "the next row becomes current";
    parts.last();
    parts.deleteRecord();
    EXPECT_EQ(key3(parts), "3/2/2") << "at the end the prior row becomes current";
    EXPECT_EQ(parts.recordCount(), 16);

    EXPECT_THROW(parts.field("PartName").set("x"), StateError);
    parts.insert();
    parts.deleteRecord(); // drops the unwritten row
    EXPECT_EQ(parts.recordCount(), 16);

    Table other;
    openParts(other);
    EXPECT_EQ(other.recordCount(), 16);
    EXPECT_TRUE(other.findKey({1, 1, 7}));
}

// A posted key takes its row to where the key belongs: forward past many rows, back past many,
// or nowhere; the walk then reads as that of a dataset opened afresh.
TEST_P(TableTest, APostedKeyTakesItsRowWhereTheKeyBelongs)
{
    struct Move
    {
        std::vector<Value> from;
        int quoteNo, partId;
        std::string to;
    };
    for (const Move &m : {Move{{1, 1, 1}, 3, 9, "3/1/9"}, Move{{3, 2, 2}, 1, 0, "1/2/0"},
                          Move{{2, 1, 2}, 2, 2, "2/1/2"}, Move{{1, 2, 1}, 1, 8, "1/2/8"}}) {
        ASSERT_TRUE(parts.findKey(m.from)) << m.to;
        parts.edit();
        parts.field("QuoteNo").set(m.quoteNo);
        parts.field("PartId").set(m.partId);
        parts.field("PartName").set("moved");
        parts.post();
        EXPECT_EQ(key3(parts), m.to);
        EXPECT_EQ(parts.field("PartName").asString(), "moved");
        Table fresh;
        openParts(fresh);
        EXPECT_EQ(walk(parts), walk(fresh)) << m.to;
    }
}

TEST_P(TableTest, UniqueViolationChangesNothing)
{
    parts.insert();
    parts.field("QuoteNo").set(1);
    parts.field("RoomId").set(1);
    parts.field("PartId").set(1);
    parts.field("PartName").set("dup");
    EXPECT_THROW(parts.post(), UniqueViolation);
    EXPECT_EQ(parts.state(), Table::State::Insert) << "the row can still be fixed";
    parts.field("PartId").set(8);
    parts.field("Stamp").set("2030-01-01 00:00:00.000");
    parts.post();
    EXPECT_EQ(parts.recordCount(), 19);

    ASSERT_TRUE(parts.findKey({2, 2, 2}));
    parts.edit();
    parts.field("PartId").set(1);
    EXPECT_THROW(parts.post(), UniqueViolation);
    parts.cancel();
    Table other;
    openParts(other);
    EXPECT_TRUE(other.findKey({2, 2, 2}));
    EXPECT_EQ(other.recordCount(), 19);
}

TEST_P(TableTest, FieldValuesFollowTheirColumnTypes)
{
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    parts.edit();
    parts.field("PartName").set("ABCDEFGHIJKLMNOP  ");
    parts.field("Price").set(12.345678);
    parts.field("Width").set("30.5");
    parts.field("Default").set(true);
    parts.field("Added").set(Value::date(std::chrono::year_month_day{
        std::chrono::year(2024), std::chrono::month(2), std::chrono::day(29)}));
    parts.field("Notes").set(std::string(5000, 'm'));
    parts.field("Photo").set(Blob{std::string("\0\1\2", 3)});
    parts.field("COE-U").set("ab  ");
    EXPECT_THROW(parts.field("RoomId").set(40000), ValueError);
    EXPECT_THROW(parts.field("Added").set("31/12/2024"), ValueError);
    parts.post();

    Table other;
    openParts(other);
    ASSERT_TRUE(other.findKey({1, 1, 1}));
    EXPECT_EQ(other.field("PartName").asString(), "ABCDEFGHIJ");
    EXPECT_DOUBLE_EQ(other.field("Price").asDouble(), 12.3457);
    EXPECT_DOUBLE_EQ(other.field("Width").asDouble(), 30.5);
    EXPECT_TRUE(other.field("Default").asBool());
    EXPECT_EQ(other.field("Added").asDate(),
              (std::chrono::year_month_day{std::chrono::year(2024), std::chrono::month(2),
                                           std::chrono::day(29)}));
    EXPECT_EQ(other.field("Notes").asString().size(), 5000u);
    EXPECT_EQ(other.field("Photo").value(), Value(Blob{std::string("\0\1\2", 3)}));
    EXPECT_EQ(other.field("coe-u").asString(), "ab");
    EXPECT_EQ(other.field(11).name(), "COE-U");

    // Unset values read as "", 0 and false; "" is stored as NULL.
    ASSERT_TRUE(other.findKey({2, 1, 1}));
    other.edit();
    other.field("PartName").set("");
    other.post();
    EXPECT_TRUE(other.field("PartName").isNull());
    EXPECT_EQ(other.field("Width").asString(), "");
    EXPECT_EQ(other.field("Width").asDouble(), 0);
    EXPECT_FALSE(other.field("Default").asBool());
    EXPECT_FALSE(other.field("Added").asDate().ok());

    EXPECT_TRUE(other.fieldExists("partname"));
    EXPECT_FALSE(other.fieldExists("Part Name"));
    EXPECT_THROW(other.field("Part Name"), FieldNotFound);
    EXPECT_THROW(other.field(12), FieldNotFound);
    EXPECT_EQ(other.fieldCount(), 12);
}

// valueOr answers its fallback only for a column the table lacks; a cell that is there reads
// as Field reads it, whether it holds a value, NULL or an empty text another writer left.
TEST_P(TableTest, ValueOrFallsBackOnlyForAMissingColumn)
{
    using namespace std::chrono;
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    parts.edit();
    parts.field("Notes").set("Kept");
    parts.field("Price").set(4.5);
    parts.field("Width").set(3.0);
    parts.field("Default").set(true);
    parts.field("Added").set("2024-02-29");
    parts.post();
    ASSERT_TRUE(parts.findKey({1, 1, 2}));
    parts.edit();
    parts.field("PartName").clear();
    parts.post();
    Database(dir, key).exec("UPDATE QuoteParts SET PartName = '   ', Notes = '', Price = '', "
                            "Width = '', \"Default\" = '', Added = '' "
                            "WHERE QuoteNo = 1 AND RoomId = 1 AND PartId = 3");
    parts.refresh();

    const year_month_day someDay = 2001y / May / 5d;
    const struct
    {
        const char *cell;
        int partId;
        const char *name, *notes;
        double price;
        int width;
        bool flag;
        year_month_day added;
    } cases[] = {
        {"value", 1, "P111", "Kept", 4.5, 3, true, 2024y / February / 29d},
        {"NULL", 2, "", "", 0.0, 0, false, year_month_day{}},
        {"empty text", 3, "", "", 0.0, 0, false, year_month_day{}},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(parts.findKey({1, 1, c.partId})) << c.cell;
        EXPECT_EQ(parts.valueOr("partname", "none"), c.name) << c.cell;
        EXPECT_EQ(parts.valueOr("Notes", "none"), c.notes) << c.cell;
        EXPECT_EQ(parts.valueOr("Price", 9.5), c.price) << c.cell;
        EXPECT_EQ(parts.valueOr("Width", 7), c.width) << c.cell;
        EXPECT_EQ(parts.valueOr("Default", true), c.flag) << c.cell;
        EXPECT_EQ(parts.valueOr("Added", someDay), c.added) << c.cell;

        EXPECT_EQ(parts.valueOr("NoSuchColumn", "none"), "none") << c.cell;
        EXPECT_EQ(parts.valueOr("NoSuchColumn", 7), 7) << c.cell;
        EXPECT_EQ(parts.valueOr("NoSuchColumn", 9.5), 9.5) << c.cell;
        EXPECT_EQ(parts.valueOr("NoSuchColumn", true), true) << c.cell;
        EXPECT_EQ(parts.valueOr("NoSuchColumn", someDay), someDay) << c.cell;
    }
    // The wide integer and time-stamp readers, on row 1/1/1.
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    EXPECT_EQ(parts.valueOr("QuoteNo", std::int64_t(9)), 1);
    EXPECT_EQ(parts.valueOr("Stamp", sys_time<milliseconds>{}),
              sys_days(2024y / January / 1d) + seconds(23));

    parts.close();
    EXPECT_THROW(parts.valueOr("PartName", ""), StateError);
}

// Names as dealers type them; the case-insensitive index orders them as SQLite's NOCASE does,
// letters folded to lower case ("_" before "a").
TEST_P(TableFiles, CaseInsensitiveIndexesSeekAndOrderWithoutRegardToCase)
{
    createTable(dir,
                TableDef{"Customers",
                         {intCol("No"), charCol("Name", 20)},
                         {IndexDef{"NameIndex", {"Name", "No"}, false, true},
                          IndexDef{"ExactName", {"Name"}, false}}},
                key);
    auto open = [&](Table &t) {
        t.setDirectory(dir);
        t.setTableName("Customers");
        t.setKey(key);
        t.setIndexName("NameIndex");
        t.open();
    };
    auto names = [](Table &t) {
        std::vector<std::string> r;
        for (t.first(); !t.eof(); t.next())
            r.push_back(t.field("Name").asString());
        return r;
    };
    Table t;
    open(t);
    int no = 0;
    for (const char *name : {"Smythe", "SANDERS", "smith", "S_ims", "sanders"}) {
        t.append();
        t.field("No").set(++no);
        t.field("Name").set(name);
        t.post();
    }
    const std::vector<std::string> folded = {"S_ims", "SANDERS", "sanders", "smith", "Smythe"};
    EXPECT_EQ(names(t), folded) << "rows placed by posts";
    Table fresh;
    open(fresh);
    EXPECT_EQ(names(fresh), folded) << "rows ordered by the file";

    struct Seek
    {
        const char *key;
        const char *nearest;
    };
    for (const Seek &s : {Seek{"smi", "smith"}, Seek{"SMI", "smith"}, Seek{"Smy", "Smythe"},
                          Seek{"s_", "S_ims"}, Seek{"Sanders", "SANDERS"}}) {
        fresh.findNearest({s.key});
        EXPECT_EQ(fresh.field("Name").asString(), s.nearest) << s.key;
    }
    EXPECT_TRUE(fresh.findKey({"SMITH"}));
    EXPECT_EQ(fresh.field("No").asInt(), 3);
    EXPECT_TRUE(fresh.findKey({"sanders", 5}));
    EXPECT_EQ(fresh.field("Name").asString(), "sanders");
    fresh.setRange({"SA"}, {"sanders"});
    EXPECT_EQ(fresh.recordCount(), 2);

    // The same column under a case-sensitive index: upper case sorts first.
    fresh.cancelRange();
    fresh.setIndexName("ExactName");
    EXPECT_EQ(names(fresh),
              (std::vector<std::string>{"SANDERS", "S_ims", "Smythe", "sanders", "smith"}));
    fresh.findNearest({"SMI"});
    EXPECT_EQ(fresh.field("Name").asString(), "S_ims") << "'M' sorts before '_' and 'm'";
}

// One rounding for money everywhere: a stored Money column keeps four places, halves to even
// on the decimal value, and what it reads back prints to cents as every report and mask does.
TEST_P(TableTest, MoneyRoundsHalvesToEvenOnTheDecimalValueAndKeepsLargeAmounts)
{
    struct Case
    {
        double written;
        const char *stored; // four places
        const char *cents;
    };
    const Case cases[] = {
        {2.675, "2.6750", "2.68"},
        {0.125, "0.1250", "0.12"},
        {1234.565, "1234.5650", "1234.56"},
        {-2.675, "-2.6750", "-2.68"},
        {0.005, "0.0050", "0.00"},
        {4000, "4000.0000", "4000.00"},
        {0.00005, "0.0000", "0.00"},
        {2.67465, "2.6746", "2.67"},
        {2.67475, "2.6748", "2.67"},
        {-0.00015, "-0.0002", "0.00"},
        // Large amounts read back as written: no binary scaling alters their last places.
        {1e15 + 0.5, "1000000000000000.5000", "1000000000000000.50"},
        {99999999999999.75, "99999999999999.7500", "99999999999999.75"},
        {123456789012.3456, "123456789012.3456", "123456789012.35"},
    };
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    for (const Case &c : cases) {
        parts.edit();
        parts.field("Price").set(c.written);
        parts.post();
        Table other;
        openParts(other);
        ASSERT_TRUE(other.findKey({1, 1, 1}));
        EXPECT_EQ(text::formatFixed(other.field("Price").asDouble(), 4), c.stored) << c.written;
        EXPECT_EQ(text::formatFixed(other.field("Price").asDouble(), 2), c.cents) << c.written;
    }
}

TEST(TextLength, CountsCharactersNeverBytes)
{
    struct Case
    {
        const char *text;
        int count;
        const char *left;
    };
    // "Jos\xc3\xa9" is "José": 4 characters in 5 bytes.
    const Case cases[] = {
        {"Jos\xc3\xa9 Ruiz", 4, "Jos\xc3\xa9"},
        {"Jos\xc3\xa9", 5, "Jos\xc3\xa9"},
        {"Jos\xc3\xa9", 3, "Jos"},
        {"\xe2\x82\xac"
         "12",
         1, "\xe2\x82\xac"},
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(leftChars(c.text, c.count), c.left) << c.text << " " << c.count;
    EXPECT_EQ(fitChar("Jos\xc3\xa9  ", 5), "Jos\xc3\xa9");
    EXPECT_EQ(fitChar("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");

    // Short texts: 255 characters, however many bytes they take.
    const std::string e = "\xc3\xa9";
    auto times = [](const std::string &s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };
    const std::string a254(254, 'a');
    const struct
    {
        std::string text, shortened;
    } shortCases[] = {
        {std::string(255, 'a'), std::string(255, 'a')},
        {std::string(256, 'a'), std::string(255, 'a')},
        {a254 + e + "x", a254 + e}, // 256 bytes kept: a byte cut would split the last letter
        {times(e, 300), times(e, 255)},
        {"", ""},
    };
    for (const auto &c : shortCases)
        EXPECT_EQ(shortText(c.text), c.shortened) << c.text.size() << " bytes";
}

TEST_P(TableTest, SeesWritesOfOtherDatasets)
{
    Table other;
    openParts(other);
    ASSERT_TRUE(other.findKey({3, 2, 3}));
    EXPECT_EQ(other.field("PartName").asString(), "P323");
    ASSERT_TRUE(parts.findKey({3, 2, 3}));
    parts.edit();
    parts.field("PartName").set("changed");
    parts.post();
    parts.insert();
    parts.field("QuoteNo").set(4);
    parts.field("Stamp").set("2031-01-01 00:00:00.000");
    parts.post();

    EXPECT_EQ(other.field("PartName").asString(), "P323") << "a value read holds until a move";
    other.refresh();
    EXPECT_EQ(other.field("PartName").asString(), "changed");
    other.next();
    EXPECT_EQ(other.field("QuoteNo").asInt(), 4) << "a move picks up rows added elsewhere";
    EXPECT_EQ(other.recordCount(), 19);
    parts.emptyTable();
    EXPECT_EQ(other.recordCount(), 0);
    EXPECT_TRUE(other.eof());
}

// A walk reads the rows ahead of it in one go; a write made between two moves, by this dataset,
// another dataset or another connection, must show on the row the walk reaches next.
TEST_P(TableTest, AWalkSeesWritesMadeBetweenItsMoves)
{
    Table same;
    openParts(same);
    Database sql(dir, key);
    Table elsewhere;
    elsewhere.setDatabase(&sql);
    openParts(elsewhere);

    const auto rename = [](Table &t, std::vector<Value> k, const std::string &name) {
        ASSERT_TRUE(t.findKey(k));
        t.edit();
        t.field("PartName").set(name);
        t.post();
    };
    parts.first();
    EXPECT_EQ(parts.field("PartName").asString(), "P111");
    parts.next();
    EXPECT_EQ(parts.field("PartName").asString(), "P112");
    rename(same, {1, 1, 3}, "same");
    parts.next();
    EXPECT_EQ(key3(parts), "1/1/3");
    EXPECT_EQ(parts.field("PartName").asString(), "same");
    rename(elsewhere, {1, 2, 1}, "elsewhere");
    parts.next();
    EXPECT_EQ(key3(parts), "1/2/1");
    EXPECT_EQ(parts.field("PartName").asString(), "elsewhere");
    // Deleted ahead by another connection: the walk steps over the row.
    ASSERT_TRUE(elsewhere.findKey({1, 2, 2}));
    elsewhere.deleteRecord();
    parts.next();
    EXPECT_EQ(key3(parts), "1/2/3");
    // Written by the walking dataset itself, then read back on the way back.
    parts.edit();
    parts.field("PartName").set("own");
    parts.post();
    parts.prior();
    EXPECT_EQ(parts.field("PartName").asString(), "elsewhere");
    parts.next();
    EXPECT_EQ(parts.field("PartName").asString(), "own");
    // A column first read mid-walk is read for the rows ahead too.
    rename(elsewhere, {1, 2, 3}, "last");
    parts.next();
    EXPECT_EQ(key3(parts), "2/1/1");
    EXPECT_EQ(parts.field("Stamp").asString(), "2024-01-01 00:00:32.000");
    parts.prior();
    EXPECT_EQ(parts.field("PartName").asString(), "last");
}

TEST_P(TableTest, BookmarksReturnToARow)
{
    ASSERT_TRUE(parts.findKey({2, 2, 2}));
    auto mark = parts.bookmark();
    parts.first();
    EXPECT_TRUE(parts.gotoBookmark(mark));
    EXPECT_EQ(key3(parts), "2/2/2");
    parts.deleteRecord();
    EXPECT_FALSE(parts.gotoBookmark(mark));
}

// What a grid over the dataset reads: the visible rows' bookmarks, their values without a
// move, and a revision that stays while nothing changed and moves with every change.
TEST_P(TableTest, RowsAreReadByBookmarkAndTheRevisionTellsWhenTheyChanged)
{
    parts.setRange({2}, {2});
    const std::vector<std::int64_t> marks = parts.bookmarks();
    ASSERT_EQ(marks.size(), 6u);
    ASSERT_TRUE(parts.findKey({2, 1, 3}));
    const std::int64_t current = parts.bookmark();
    EXPECT_EQ(marks[2], current) << "the bookmarks come in index order";
    const int name = parts.field("PartName").position();
    const int id = parts.field("PartId").position();
    std::vector<std::vector<Value>> rows = parts.readRows({marks[5], marks[0], 0}, {name, id});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<Value>{Value("P223"), Value(3)}));
    EXPECT_EQ(rows[1], (std::vector<Value>{Value("P211"), Value(1)}));
    EXPECT_TRUE(rows[2].empty()) << "no row has bookmark 0";
    EXPECT_EQ(parts.bookmark(), current) << "reading rows does not move";

    const std::uint64_t quiet = parts.revision();
    parts.first();
    parts.next();
    ASSERT_TRUE(parts.findKey({2, 2, 2}));
    EXPECT_EQ(parts.revision(), quiet) << "moves change nothing";
    parts.refresh();
    EXPECT_EQ(parts.revision(), quiet) << "a refresh with nothing written since reads nothing";
    EXPECT_EQ(parts.field("PartName").asString(), "P222");

    Database sql(dir, key);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"this dataset's edit",
         [&] {
             parts.edit();
             parts.field("PartName").set("own");
             parts.post();
         }},
        {"another connection's commit",
         [&] { sql.exec("UPDATE QuoteParts SET PartName = 'other' WHERE PartId = 1"); }},
        {"another connection's delete",
         [&] { sql.exec("DELETE FROM QuoteParts WHERE QuoteNo = 2 AND PartId = 3"); }},
        {"a new range", [&] { parts.setRange({1}, {3}); }},
    };
    std::uint64_t last = quiet;
    for (const auto &[what, change] : changes) {
        change();
        const std::uint64_t now = parts.revision();
        EXPECT_NE(now, last) << what;
        EXPECT_EQ(parts.revision(), now) << what << ", looked at twice";
        last = now;
    }
    EXPECT_EQ(parts.bookmarks().size(), 16u);
    rows = parts.readRows({marks[0], marks[2]}, {name});
    EXPECT_EQ(rows[0], std::vector<Value>{Value("other")});
    EXPECT_TRUE(rows[1].empty()) << "a row deleted elsewhere reads as gone";
    // The first read's statement, prepared once, serves the same read again.
    rows = parts.readRows({marks[4], marks[3]}, {name, id});
    EXPECT_EQ(rows[0], (std::vector<Value>{Value("own"), Value(2)}));
    EXPECT_EQ(rows[1], (std::vector<Value>{Value("other"), Value(1)}));
}

// Turning to another index and back gives back the revision the rows had, so what a reader read
// of them stands; a change between, or a range that narrowed them, gives a new one. No two
// datasets ever show the same revision, so one names a state of one dataset.
TEST_P(TableTest, AnIndexTurnedToAndBackKeepsTheRevisionWhileNothingChanged)
{
    const std::uint64_t quiet = parts.revision();
    parts.setIndexName("PartNameIndex");
    const std::uint64_t byName = parts.revision();
    EXPECT_NE(byName, quiet) << "another order";
    parts.setIndexName("PRIMARY");
    EXPECT_EQ(parts.revision(), quiet);
    parts.setIndexName("PartNameIndex");
    EXPECT_EQ(parts.revision(), byName);

    Database(dir, key).exec("UPDATE QuoteParts SET PartName = 'other' WHERE PartId = 1");
    parts.setIndexName("PRIMARY");
    const std::uint64_t changed = parts.revision();
    EXPECT_NE(changed, quiet) << "a commit came between";

    parts.setRange({2}, {2});
    const std::uint64_t ranged = parts.revision();
    parts.setIndexName("PartNameIndex");
    parts.setIndexName("PRIMARY"); // the range is gone with the turn
    EXPECT_NE(parts.revision(), ranged);
    EXPECT_EQ(parts.recordCount(), 18);

    Table other;
    openParts(other);
    EXPECT_NE(other.revision(), parts.revision());
    EXPECT_NE(other.revision(), quiet);
}

// An index turned back to keeps the list it had while nothing stale came between: the rows this
// dataset wrote meanwhile are in it where their keys belong, and another connection's commit
// has it read again.
TEST_P(TableTest, AnIndexTurnedBackToShowsEveryWriteMadeUnderAnother)
{
    const auto names = [this] {
        std::vector<std::string> all;
        for (parts.first(); !parts.eof(); parts.next())
            all.push_back(parts.field("PartName").asString());
        return all;
    };
    const auto keys = [this] {
        std::vector<std::string> all;
        for (parts.first(); !parts.eof(); parts.next())
            all.push_back(key3(parts));
        return all;
    };
    const std::vector<std::string> primary = keys();
    parts.setIndexName("PartNameIndex");
    const std::vector<std::string> byName = names();
    ASSERT_EQ(byName.size(), 18u);
    EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end()));

    // Written under PRIMARY: a rename, a new row and a delete.
    parts.setIndexName("PRIMARY");
    EXPECT_EQ(keys(), primary);
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    parts.edit();
    parts.field("PartName").set("Z111");
    parts.post();
    add(4, 1, 1, "A411");
    ASSERT_TRUE(parts.findKey({3, 2, 3}));
    parts.deleteRecord();
    ASSERT_TRUE(parts.findKey({2, 2, 2}));

    parts.setIndexName("PartNameIndex");
    EXPECT_EQ(key3(parts), "2/2/2") << "the current row stays current";
    std::vector<std::string> expected = byName;
    std::erase(expected, "P111");
    std::erase(expected, "P323");
    expected.insert(expected.begin(), "A411");
    expected.push_back("Z111");
    EXPECT_EQ(names(), expected);

    // Written under the name index, then back to PRIMARY.
    ASSERT_TRUE(parts.findKey({"P212"}));
    parts.deleteRecord();
    parts.setIndexName("PRIMARY");
    std::vector<std::string> now = primary;
    std::erase(now, "2/1/2");
    std::erase(now, "3/2/3");
    now.push_back("4/1/1");
    EXPECT_EQ(keys(), now);
    EXPECT_EQ(parts.recordCount(), 17);

    // Another connection's commit: the list kept is read again.
    Database sql(dir, key);
    sql.exec("UPDATE QuoteParts SET PartName = 'B000' WHERE QuoteNo = 3 AND RoomId = 1 AND "
             "PartId = 1");
    parts.setIndexName("PartNameIndex");
    parts.first();
    parts.next();
    EXPECT_EQ(parts.field("PartName").asString(), "B000");
    EXPECT_EQ(key3(parts), "3/1/1");
}

// A detail reads the rows of its master's key only; rows it wrote for another key, and rows
// another connection wrote, are there when its master comes to their key.
TEST_P(TableTest, ADetailFindsTheRowsOfEachKeyItsMasterComesTo)
{
    Table rooms, mods;
    linkDetails(rooms, mods);
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    EXPECT_EQ(rooms.recordCount(), 6);
    rooms.append();
    rooms.field("QuoteNo").set(2);
    rooms.field("RoomId").set(3);
    rooms.field("PartId").set(1);
    rooms.field("Stamp").set("2031-01-01 00:00:00.000");
    rooms.post();
    EXPECT_EQ(rooms.recordCount(), 6) << "still quote 1's rows";
    Database sql(dir, key);
    sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Stamp) VALUES (1, 3, 1, "
             "'2031-01-02 00:00:00.000')");
    EXPECT_EQ(rooms.recordCount(), 7);

    ASSERT_TRUE(parts.findKey({2, 1, 1}));
    EXPECT_EQ(rooms.recordCount(), 7);
    rooms.last();
    EXPECT_EQ(key3(rooms), "2/3/1");
    EXPECT_EQ(mods.recordCount(), 1) << "quote 2, room 3";
    ASSERT_TRUE(parts.findKey({3, 2, 2}));
    EXPECT_EQ(key3(rooms), "3/1/1");
    EXPECT_EQ(mods.recordCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, TableTest, ::testing::Bool(), dbtest::configName);
INSTANTIATE_TEST_SUITE_P(Keys, TableFiles, ::testing::Bool(), dbtest::configName);

} // namespace
