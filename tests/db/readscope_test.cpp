// Read scopes within one process: the connections of this process never wait for a scope's
// reads (a transaction commits, a statement writes, a dataset posts, all at once), and what
// they write shows in the scope at the next read.

#include "db_fixture.h"
#include "fault_vfs.h"

#include "platform/db/database.h"
#include "platform/db/readscope.h"
#include "platform/db/table.h"

#include <functional>
#include <memory>

using namespace db;
using dbtest::TableFiles;

namespace {

class ReadScopeTest : public TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir, dbtest::partsDef(), key);
        Database sql(dir, key);
        for (int p = 1; p <= 3; ++p)
            sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName) VALUES (1, 1, ?, "
                     "?)",
                     {p, "W" + std::to_string(p)});
    }
    void open(Table &t)
    {
        t.setDirectory(dir);
        t.setTableName("QuoteParts");
        t.setKey(key);
        t.setIndexName("PRIMARY");
        t.open();
    }
    int count() { return int(Database(dir, key).query("SELECT * FROM QuoteParts").recordCount()); }
};

// Each writer would wait for the scope's read until the busy timeout and then fail, were the
// read not ended for it.
TEST_P(ReadScopeTest, WritersOfThisProcessDoNotWaitForTheScope)
{
    dbtest::BusyTimeout quick(std::chrono::milliseconds(300));
    Table reader, writer;
    open(reader);
    open(writer);
    ReadScope reads(dir);
    ASSERT_TRUE(reader.findKey({1, 1, 1}));
    {
        Transaction tx(dir, key, {"QuoteParts"});
        tx.database().exec("UPDATE QuoteParts SET PartName = 'T1' WHERE PartId = 1");
        EXPECT_NO_THROW(tx.commit());
    }
    ASSERT_TRUE(reader.findKey({1, 1, 1}));
    EXPECT_EQ(reader.field("PartName").asString(), "T1");

    EXPECT_NO_THROW(Database(dir, key).exec("DELETE FROM QuoteParts WHERE PartId = 3"));
    EXPECT_EQ(reader.recordCount(), 2);

    ASSERT_TRUE(writer.findKey({1, 1, 2}));
    writer.edit();
    writer.field("PartName").set("P2");
    EXPECT_NO_THROW(writer.post());
    ASSERT_TRUE(reader.findKey({1, 1, 2}));
    EXPECT_EQ(reader.field("PartName").asString(), "P2");
}

// A dataset of the scope that writes commits at once, and goes on reading in the scope.
TEST_P(ReadScopeTest, APostInTheScopeIsCommittedAtOnce)
{
    Table parts;
    open(parts);
    ReadScope reads(dir);
    for (int p = 4; p <= 5; ++p) {
        ASSERT_TRUE(parts.findKey({1, 1, 1}));
        parts.append();
        parts.field("QuoteNo").set(1);
        parts.field("RoomId").set(1);
        parts.field("PartId").set(p);
        parts.post();
        EXPECT_EQ(count(), p) << "seen by another connection while the scope lives";
    }
    parts.deleteRecord();
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(parts.recordCount(), 4);
    {
        ReadScope inner(dir); // nested: the outer scope keeps the reads
        ASSERT_TRUE(parts.findKey({1, 1, 4}));
    }
    parts.emptyTable();
    EXPECT_EQ(count(), 0);
}

// A write in the scope by a dataset (or on the connection it runs on) that holds a read there
// ends that read first, so it waits for another connection's write as it would outside the
// scope: a kept read could not wait (SQLite refuses its upgrade at once while another
// connection writes the file). Here the other writer commits the moment the write waits.
TEST_P(ReadScopeTest, AWriteInTheScopeWaitsForAnotherWriter)
{
    dbtest::FaultVfs::install();
    Database sql(dir, key);
    const struct
    {
        const char *name;
        bool onDatabase; // the dataset runs on `sql`
        std::function<void(Table &)> write;
        int rows; // after both writes
    } cases[] = {
        {"a post", false,
         [](Table &t) {
             t.edit();
             t.field("PartName").set("P1");
             t.post();
         },
         4},
        {"a delete", false, [](Table &t) { t.deleteRecord(); }, 3},
        {"emptying the table", false, [](Table &t) { t.emptyTable(); }, 0},
        {"a statement on the dataset's database", true,
         [&](Table &) { sql.exec("DELETE FROM QuoteParts WHERE PartId = 1"); }, 3},
        {"a transaction on the dataset's database", true,
         [&](Table &) {
             Transaction tx(sql);
             tx.database().exec("DELETE FROM QuoteParts WHERE PartId = 1");
             tx.commit();
         },
         3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Database(dir, key).exec("DELETE FROM QuoteParts WHERE PartId > 3");
        Table t;
        if (c.onDatabase)
            t.setDatabase(&sql);
        open(t);
        ReadScope reads(dir);
        ASSERT_TRUE(t.findKey({1, 1, 1})); // the scope keeps this read
        auto other =
            std::make_unique<Transaction>(dir, key, std::vector<std::string>{"QuoteParts"});
        other->database().exec(
            "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName) VALUES (1, 1, 4, 'W4')");
        dbtest::FaultVfs::onSleep([&] {
            if (auto tx = std::move(other))
                tx->commit();
        });
        EXPECT_NO_THROW(c.write(t));
        dbtest::FaultVfs::onSleep({});
        EXPECT_FALSE(other) << "the write did not wait";
        other.reset();
        EXPECT_EQ(count(), c.rows) << "both writes committed";
        t.close();
        Database fill(dir, key);
        for (int p = 1; p <= 3; ++p)
            fill.exec("INSERT OR IGNORE INTO QuoteParts (QuoteNo, RoomId, PartId, PartName) "
                      "VALUES (1, 1, ?, ?)",
                      {p, "W" + std::to_string(p)});
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ReadScopeTest, ::testing::Bool(), dbtest::configName);

} // namespace
