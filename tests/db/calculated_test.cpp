// Calculated fields of a dataset: read by name from the current row or the row buffer, cut to
// their width, refused on write, and kept out of the stored table.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"

#include <stdexcept>

using namespace db;

namespace {

class CalculatedFieldTest : public dbtest::TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir, dbtest::partsDef(), key);
        parts.setDirectory(dir);
        parts.setTableName("QuoteParts");
        parts.setKey(key);
        parts.setIndexName("PRIMARY");
        // Registered before opening: the field outlives close and open.
        parts.addCalculatedField("Label", 10, [this] {
            ++calculations;
            return "<" + parts.field("PartName").asString() + ">";
        });
        parts.open();
        for (const auto &[id, name] : {std::pair{1, "B15"}, {2, "W3030"}, {3, "TALLPANTRY"}}) {
            parts.append();
            parts.field("QuoteNo").set(1);
            parts.field("RoomId").set(1);
            parts.field("PartId").set(id);
            parts.field("PartName").set(name);
            parts.post();
        }
    }

    Table parts;
    int calculations = 0;
};

TEST_P(CalculatedFieldTest, ReadsTheCurrentRowCutToItsWidth)
{
    // "<TALLPANTRY>" is 12 characters; the field keeps the first 10.
    const struct
    {
        int partId;
        const char *label;
    } cases[] = {{1, "<B15>"}, {2, "<W3030>"}, {3, "<TALLPANTR"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.partId);
        ASSERT_TRUE(parts.findKey({1, 1, c.partId}));
        EXPECT_EQ(parts.field("Label").asString(), c.label);
        EXPECT_EQ(parts.field("label").asString(), c.label); // names without regard to case
        EXPECT_EQ(parts.valueOr("LABEL", "none"), c.label);
    }
    EXPECT_TRUE(parts.fieldExists("Label"));
    EXPECT_EQ(parts.field("Label").column(), charCol("Label", 10));
}

TEST_P(CalculatedFieldTest, FollowsTheRowBufferWhileEditing)
{
    ASSERT_TRUE(parts.findKey({1, 1, 1}));
    parts.edit();
    parts.field("PartName").set("SB36");
    EXPECT_EQ(parts.field("Label").asString(), "<SB36>");
    parts.cancel();
    EXPECT_EQ(parts.field("Label").asString(), "<B15>");
}

TEST_P(CalculatedFieldTest, ReadsNullWithoutACurrentRowAndRunsOnlyWhenRead)
{
    calculations = 0;
    for (parts.first(); !parts.eof(); parts.next()) {
    }
    EXPECT_EQ(calculations, 0); // moving alone calculates nothing
    parts.setFilter(Filter().equal("PartName", "NONE"));
    parts.setFiltered(true);
    EXPECT_TRUE(parts.field("Label").isNull());
    // The field exists, so its NULL reads as the empty text, never as the fallback.
    EXPECT_EQ(parts.valueOr("Label", "none"), "");
    EXPECT_EQ(calculations, 0);
}

TEST_P(CalculatedFieldTest, RefusesWritesInEveryState)
{
    parts.first();
    EXPECT_THROW(parts.field("Label").set("x"), StateError);
    parts.edit();
    EXPECT_THROW(parts.field("Label").set("x"), StateError);
    parts.cancel();
    parts.append();
    EXPECT_THROW(parts.field("Label").set("x"), StateError);
    parts.cancel();
}

TEST_P(CalculatedFieldTest, IsNoColumnOfTheStoredTable)
{
    const TableDef stored = dbtest::partsDef();
    EXPECT_EQ(parts.fieldCount(), int(stored.columns.size()));
    EXPECT_EQ(parts.definition().columnIndex("Label"), -1);
    EXPECT_THROW(parts.field(int(stored.columns.size())), FieldNotFound);
    // The file has no such column, so a statement cannot read it.
    Database sql(dir, key);
    EXPECT_THROW(sql.query("SELECT Label FROM QuoteParts"), Error);
    // Posting a row writes only the stored columns.
    parts.first();
    parts.edit();
    parts.field("Price").set(2.5);
    parts.post();
    EXPECT_EQ(sql.query("SELECT Price FROM QuoteParts WHERE PartId = 1").field(0).asDouble(), 2.5);
}

TEST_P(CalculatedFieldTest, StaysThroughCloseAndOpenAndIsRegisteredOnce)
{
    parts.close();
    parts.open();
    EXPECT_EQ(parts.field("Label").asString(), "<B15>");
    EXPECT_THROW(parts.addCalculatedField("LABEL", 5, [] { return std::string(); }),
                 std::invalid_argument);
    EXPECT_THROW(parts.field("Missing"), FieldNotFound);
}

TEST_P(CalculatedFieldTest, AStoredColumnOfTheSameNameHidesIt)
{
    parts.addCalculatedField("PartName", 10, [] { return std::string("calculated"); });
    parts.first();
    EXPECT_EQ(parts.field("PartName").asString(), "B15");
}

INSTANTIATE_TEST_SUITE_P(Keys, CalculatedFieldTest, ::testing::Bool(), dbtest::configName);

} // namespace
