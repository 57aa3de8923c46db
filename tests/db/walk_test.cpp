// Long walks: a dataset reads the rows ahead of its moves in batches of 64 and serves the moves
// that follow from them. These walks cross the batch boundaries forwards and backwards, over
// an index with NULL and duplicate keys, with a filter, and with writes of another connection
// landing right at a boundary; each over a plain and an encrypted table.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/table.h"

using namespace db;
using dbtest::TableFiles;

namespace {

// Row i (1 to 140, PartId i, inserted in that order) is named NULL when i is a multiple of 4,
// "A" when it is even otherwise, "B" when it is odd. On PartNameIndex, NULL sorts first and
// equal names follow insertion order: 4, 8, .., 140 (35 rows), then 2, 6, .., 138 (35), then
// 1, 3, .., 139 (70). Positions 63 and 64, the first batch boundary, hold rows 114 and 118.
constexpr int kRows = 140;

std::vector<int> run(int from, int to, int step)
{
    std::vector<int> r;
    for (int i = from; i <= to; i += step)
        r.push_back(i);
    return r;
}

std::vector<int> nameOrder()
{
    std::vector<int> r = run(4, 140, 4);
    for (const std::vector<int> &part : {run(2, 138, 4), run(1, 139, 2)})
        r.insert(r.end(), part.begin(), part.end());
    return r;
}

class WalkTest : public TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir, dbtest::partsDef(), key);
        Transaction fill(dir, key, {"QuoteParts"});
        Table t;
        t.setDatabase(&fill.database());
        t.setTableName("QuoteParts");
        t.open();
        for (int i = 1; i <= kRows; ++i) {
            t.append();
            t.field("QuoteNo").set(1);
            t.field("RoomId").set(1);
            t.field("PartId").set(i);
            if (i % 4 != 0)
                t.field("PartName").set(i % 2 ? "B" : "A");
            t.field("Width").set(0.5);
            t.post();
        }
        t.close();
        fill.commit();
        parts.setDirectory(dir);
        parts.setTableName("QuoteParts");
        parts.setKey(key);
        parts.setIndexName("PartNameIndex");
        parts.open();
    }

    int id() { return int(parts.field("PartId").asInt()); }

    std::vector<int> forwards()
    {
        std::vector<int> r;
        for (parts.first(); !parts.eof(); parts.next())
            r.push_back(id());
        return r;
    }
    std::vector<int> backwards()
    {
        std::vector<int> r;
        for (parts.last(); !parts.bof(); parts.prior())
            r.push_back(id());
        return r;
    }

    Table parts;
};

TEST_P(WalkTest, WalksBothWaysOverNullAndDuplicateKeys)
{
    const std::vector<int> order = nameOrder();
    ASSERT_EQ(order.size(), std::size_t(kRows));
    EXPECT_EQ(forwards(), order);
    EXPECT_EQ(backwards(), std::vector<int>(order.rbegin(), order.rend()));
    // Turning round in the middle of a batch and again past its start.
    parts.first();
    for (int i = 0; i < 70; ++i)
        parts.next();
    EXPECT_EQ(id(), 1);
    parts.prior();
    EXPECT_EQ(id(), 138);
    for (int i = 0; i < 10; ++i)
        parts.prior();
    EXPECT_EQ(id(), 98);
    EXPECT_EQ(parts.recNo(), 60);
}

TEST_P(WalkTest, AFilteredWalkCrossesItsBatches)
{
    parts.setFilter(Filter().equal("PartName", "B"));
    parts.setFiltered(true);
    EXPECT_EQ(forwards(), run(1, 139, 2));
    const std::vector<int> odd = run(1, 139, 2);
    EXPECT_EQ(backwards(), std::vector<int>(odd.rbegin(), odd.rend()));
    parts.setFilter(Filter().isNull("PartName"));
    EXPECT_EQ(forwards(), run(4, 140, 4));
}

// Written by another connection while the walk stands on a row: the rows it read ahead, and
// those behind it, show the change at the next move.
TEST_P(WalkTest, WritesElsewhereShowOnRowsReadAhead)
{
    Database elsewhere(dir, key);
    // Both columns are read on every row, so the rows ahead are read with both.
    double widths = 0;
    parts.first();
    for (int i = 0; i < 63; ++i, parts.next())
        widths += parts.field("Width").asDouble() + id();
    ASSERT_EQ(id(), 114);
    EXPECT_DOUBLE_EQ(widths, 63 * 0.5 + (35 * 72) + (2 + 110) * 28 / 2);
    elsewhere.exec("UPDATE QuoteParts SET Width = 2.5 WHERE PartId IN (110, 118)");
    parts.next();
    EXPECT_EQ(id(), 118);
    EXPECT_DOUBLE_EQ(parts.field("Width").asDouble(), 2.5);
    parts.prior();
    parts.prior();
    EXPECT_EQ(id(), 110);
    EXPECT_DOUBLE_EQ(parts.field("Width").asDouble(), 2.5);
    // A row deleted elsewhere just past the boundary is stepped over.
    parts.next();
    elsewhere.exec("DELETE FROM QuoteParts WHERE PartId = 118");
    parts.next();
    EXPECT_EQ(id(), 122);
    EXPECT_EQ(parts.recNo(), 65);
    EXPECT_EQ(parts.recordCount(), kRows - 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, WalkTest, ::testing::Bool(), dbtest::configName);

} // namespace
