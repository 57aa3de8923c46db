// SQL over a directory: attachments, bound parameters, injection attempts, temporary tables,
// copies of a result into a new table file, transactions over several files, also on a
// database that datasets run on.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"

#include <fstream>

using namespace db;
using dbtest::TableFiles;

namespace {

class SqlTest : public TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir, dbtest::partsDef(), key);
        createTable(dir,
                    TableDef{"2020Conversion",
                             {charCol("Code", 10), charCol("PartName", 10)},
                             {IndexDef{"PRIMARY", {"Code"}, true}}},
                    Key()); // a plain table beside encrypted ones
        Database sql(dir, key);
        for (int q = 1; q <= 3; ++q)
            for (int p = 1; p <= 2; ++p)
                sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Stamp) "
                         "VALUES (?, 1, ?, ?, ?)",
                         {q, p, "W" + std::to_string(q * 10 + p),
                          "2024-01-01 00:00:" + std::to_string(10 + q * 2 + p)});
        sql.exec("INSERT INTO \"2020Conversion\" VALUES ('W11', 'B30')");
    }
};

TEST_P(SqlTest, AttachesTheFilesAStatementNamesAndBindsParameters)
{
    Database sql(dir, key);
    Query q = sql.query("SELECT p.PartName, c.PartName AS Converted FROM quoteparts p "
                        "JOIN \"2020Conversion\" c ON c.Code = p.PartName WHERE p.QuoteNo = :q",
                        {1});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field("converted").asString(), "B30");
    EXPECT_EQ(q.columns()[0].type, ColumnType::Char);
    EXPECT_EQ(sql.exec("DELETE FROM QuoteParts WHERE QuoteNo = ?", {3}), 2);
    q = sql.query("SELECT count(*) AS n FROM QuoteParts");
    EXPECT_EQ(q.field("n").asInt(), 4);
    EXPECT_THROW(sql.query("SELECT * FROM NoSuchTable"), TableNotFound);
    EXPECT_THROW(sql.query("SELECT NoSuchColumn FROM QuoteParts"), FieldNotFound);
    EXPECT_THROW(sql.query("SELECT * FROM QuoteParts WHERE QuoteNo = ?", {}), Error);
}

TEST_P(SqlTest, CraftedValuesAndIdentifiersCannotChangeAStatement)
{
    Database sql(dir, key);
    const std::string evil = "x'; DELETE FROM QuoteParts; --";
    EXPECT_EQ(sql.exec("UPDATE QuoteParts SET PartName = ? WHERE QuoteNo = ?", {evil, 1}), 2);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), 6);
    EXPECT_THROW(sql.exec("SELECT 1; DELETE FROM QuoteParts"), Error);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), 6);

    // Names with quotes, blanks and punctuation are identifiers, never SQL.
    const std::string odd = "We\"ird; DROP TABLE x --";
    createTable(dir,
                TableDef{"Odd$1%Set",
                         {intCol(odd), charCol("Default", 5)},
                         {IndexDef{"PRIMARY", {odd}, true}}},
                key);
    Table t;
    t.setDirectory(dir);
    t.setTableName("Odd$1%Set");
    t.setKey(key);
    t.setIndexName("PRIMARY");
    t.open();
    t.append();
    t.field(odd).set(5);
    t.field("Default").set(evil);
    t.post();
    ASSERT_TRUE(t.findKey({5}));
    EXPECT_EQ(t.field("Default").asString(), "x'; D");
    t.setFilter(Filter().equal(odd, 5).in("Default", {evil.substr(0, 5)}));
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_THROW(t.setFilter(Filter().equal("Default\" = 'x' OR 1=1 --", 1)), FieldNotFound);
}

TEST_P(SqlTest, TemporaryTablesLiveInTheConnection)
{
    Database sql(dir, key);
    sql.exec("CREATE TABLE #Temp1 ( OldQuoteNo integer, NewQuoteNo integer )");
    sql.exec("INSERT INTO #Temp1 SELECT QuoteNo, QuoteNo + 100 FROM QuoteParts WHERE PartId = 1");
    Table map;
    map.setDatabase(&sql);
    map.setTableName("#Temp1");
    map.open();
    EXPECT_EQ(map.recordCount(), 3);
    map.append();
    map.field("OldQuoteNo").set(9);
    map.field("NewQuoteNo").set(109);
    map.post();
    map.setFilter(Filter().equal("OldQuoteNo", 2));
    map.setFiltered(true);
    EXPECT_EQ(map.field("NewQuoteNo").asInt(), 102);
    EXPECT_EQ(sql.query("SELECT * FROM #Temp1").recordCount(), 4);
    map.close();
    sql.exec("DROP TABLE #Temp1");
    EXPECT_THROW(sql.query("SELECT * FROM #Temp1"), TableNotFound);

    sql.createTempTable(
        TableDef{"#Keys", {intCol("No"), charCol("Name", 5)}, {IndexDef{"PRIMARY", {"No"}, true}}});
    Table keys;
    keys.setDatabase(&sql);
    keys.setTableName("#Keys");
    keys.setIndexName("PRIMARY");
    keys.open();
    EXPECT_EQ(keys.indexName(), "PRIMARY");
    Database other(dir, key);
    EXPECT_THROW(other.query("SELECT * FROM #Keys"), TableNotFound) << "per connection";
}

TEST_P(SqlTest, CopiesAResultIntoANewTableFileInColumnOrder)
{
    Database sql(dir, key);
    auto out = dir / "out";
    std::filesystem::create_directories(out);
    const Key target = Key::fromPassword("qimt");
    EXPECT_EQ(sql.copyQueryToTable("SELECT PartName, QuoteNo, Price FROM QuoteParts "
                                   "WHERE QuoteNo = ?",
                                   {2}, out, "C1$2%QuoteParts", target),
              2);
    TableDef def = readTableDef(out, "C1$2%QuoteParts", target);
    ASSERT_EQ(def.columns.size(), 3u);
    EXPECT_EQ(def.columns[0], charCol("PartName", 10));
    EXPECT_EQ(def.columns[1], intCol("QuoteNo"));
    EXPECT_EQ(def.columns[2], moneyCol("Price"));
    EXPECT_THROW(readTableDef(out, "C1$2%QuoteParts", Key()), BadPassword);
    Database copy(out, target);
    EXPECT_EQ(copy.query("SELECT * FROM \"C1$2%QuoteParts\" WHERE QuoteNo = 2").recordCount(), 2);
    EXPECT_THROW(
        sql.copyQueryToTable("SELECT * FROM QuoteParts", {}, out, "c1$2%quoteparts", target),
        Error);
    EXPECT_THROW(sql.copyQueryToTable("SELECT * FROM Missing", {}, out, "New", target),
                 TableNotFound);
    EXPECT_FALSE(tableExists(out, "New"));
}

// Rows of a table in another folder go into one of a transaction's tables: every value as it
// was stored, a stop column ending the copy before its row, a key met twice raising with the
// rows before it counted.
TEST_P(SqlTest, InsertsTheRowsAnotherConnectionReads)
{
    auto other = dir / "other";
    std::filesystem::create_directories(other);
    createTable(other, dbtest::partsDef(), key);
    Database from(dir, key);
    Transaction tx(other, key, {"QuoteParts"});
    const std::string insert =
        "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Price, Stamp, Photo) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)";
    std::int64_t inserted = 0;
    EXPECT_TRUE(tx.database().insertRows(
        from,
        "SELECT QuoteNo + ?, RoomId, PartId, PartName, CASE PartId WHEN 1 THEN 2.5 END, Stamp, "
        "CASE PartId WHEN 1 THEN x'00ff' ELSE zeroblob(0) END FROM QuoteParts ORDER BY rowid",
        {10}, insert, inserted));
    EXPECT_EQ(inserted, 6);
    EXPECT_EQ(tx.database()
                  .query("SELECT group_concat(QuoteNo || ':' || PartName || ':' || quote(Price) || "
                         "':' || quote(Photo) || ':' || Stamp, ',') FROM QuoteParts")
                  .field(0)
                  .asString(),
              "11:W11:2.5:X'00FF':2024-01-01 00:00:13,11:W12:NULL:X'':2024-01-01 00:00:14,"
              "12:W21:2.5:X'00FF':2024-01-01 00:00:15,12:W22:NULL:X'':2024-01-01 00:00:16,"
              "13:W31:2.5:X'00FF':2024-01-01 00:00:17,13:W32:NULL:X'':2024-01-01 00:00:18");
    inserted = 0;
    EXPECT_FALSE(tx.database().insertRows(from,
                                          "SELECT QuoteNo, RoomId, PartId, PartName, NULL, NULL, "
                                          "NULL, PartName = 'W22' FROM QuoteParts ORDER BY rowid",
                                          {}, insert, inserted));
    EXPECT_EQ(inserted, 3);
    inserted = 0;
    EXPECT_THROW(tx.database().insertRows(from,
                                          "SELECT QuoteNo, RoomId, PartId, PartName, NULL, NULL, "
                                          "NULL FROM QuoteParts ORDER BY rowid DESC",
                                          {}, insert, inserted),
                 UniqueViolation);
    EXPECT_EQ(inserted, 3);
    EXPECT_EQ(tx.database().query("SELECT count(*) FROM QuoteParts").field(0).asInt(), 12);
    EXPECT_THROW(tx.database().insertRows(tx.database(), "SELECT 1", {}, insert, inserted),
                 StateError);
}

// A file of another folder attached to a transaction's connection: its rows go into one of the
// transaction's tables by one statement, the file unchanged by the commit; a connection holds
// ten files besides its main one, and attaches none inside a transaction.
TEST_P(SqlTest, AFileOfAnotherFolderIsReadInsideATransaction)
{
    const auto other = dir / "other";
    std::filesystem::create_directories(other);
    createTable(other, dbtest::partsDef("A$All%QuoteParts"), key);
    Database(other, key)
        .exec("INSERT INTO \"A$All%QuoteParts\" (QuoteNo, RoomId, PartId, "
              "PartName) VALUES (7, 1, 1, 'B30'), (7, 1, 2, 'W12')");
    const auto file = other / "A$All%QuoteParts.ADT";
    const auto bytes = [](const std::filesystem::path &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(file);

    Database sql(dir, key, {"QuoteParts"});
    const std::optional<std::string> schema = sql.attachFile(file, key, 16);
    ASSERT_TRUE(schema);
    EXPECT_EQ(sql.attachFile(file, key), schema);
    EXPECT_EQ(sql.query("PRAGMA " + quoteName(*schema) + ".cache_size").field(0).asInt(), -16);
    {
        Transaction tx(sql);
        EXPECT_THROW(sql.attachFile(file, key), StateError);
        EXPECT_EQ(sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName) SELECT "
                           "QuoteNo, RoomId, PartId, PartName FROM " +
                           quoteName(*schema) + ".\"A$All%QuoteParts\""),
                  2);
        tx.commit();
    }
    EXPECT_EQ(Database(dir, key)
                  .query("SELECT group_concat(PartName) FROM QuoteParts WHERE QuoteNo = 7")
                  .field(0)
                  .asString(),
              "B30,W12");
    EXPECT_EQ(bytes(file), before);

    EXPECT_THROW(sql.attachFile(other / "Missing.ADT", key), TableNotFound);
    for (int i = 0; i < 10; ++i) {
        const std::string name = "T" + std::to_string(i);
        createTable(other, TableDef{name, {intCol("n")}, {}}, key);
        EXPECT_EQ(sql.attachFile(other / (name + ".ADT"), key).has_value(), i < 9) << name;
    }
}

// A transaction working on one table after another: the table it works on gets the pages, the
// others their limit again; the pages changed so far are written out, into the file before the
// commit, and a rollback still takes them back.
TEST_P(SqlTest, ATransactionGivesItsPagesToTheTableItWorksOn)
{
    createTable(dir, TableDef{"QuoteRooms", {intCol("QuoteNo"), charCol("RoomName", 200)}, {}},
                key);
    const auto rooms = dir / "QuoteRooms.ADT";
    const auto size = [&] { return std::filesystem::file_size(rooms); };
    const auto before = size();
    Database sql(dir, key, {"QuoteParts", "QuoteRooms"});
    sql.limitCache(16);
    const auto cacheOf = [&](const std::string &table) {
        Query list = sql.query("PRAGMA database_list");
        for (list.first(); !list.eof(); list.next())
            if (std::filesystem::path(list.field("file").asString()).stem() == table)
                return sql
                    .query("PRAGMA " + quoteName(list.field("name").asString()) + ".cache_size")
                    .field(0)
                    .asInt();
        return std::int64_t(0);
    };
    {
        Transaction tx(sql);
        sql.focusCache("QuoteRooms", 512);
        EXPECT_EQ(cacheOf("QuoteRooms"), -512);
        EXPECT_EQ(cacheOf("QuoteParts"), -16);
        for (int i = 0; i < 400; ++i)
            sql.exec("INSERT INTO QuoteRooms VALUES (?, ?)", {i, std::string(150, 'k')});
        EXPECT_EQ(size(), before) << "the pages stay in the cache meanwhile";
        sql.focusCache("QuoteParts", 64);
        EXPECT_GT(size(), before) << "the pages are written out";
        EXPECT_EQ(cacheOf("QuoteRooms"), -16);
        EXPECT_EQ(cacheOf("QuoteParts"), -64);
        EXPECT_THROW(sql.focusCache("Missing", 64), TableNotFound);
    }
    EXPECT_EQ(Database(dir, key).query("SELECT count(*) FROM QuoteRooms").field(0).asInt(), 0);
    EXPECT_EQ(size(), before);
}

// A limited cache holds for every file of the connection: the one attached before the limit,
// the one attached after it, and the connection's own.
TEST_P(SqlTest, ALimitedCacheHoldsForEveryFileReached)
{
    Database sql(dir, key);
    EXPECT_EQ(sql.query("SELECT count(*) FROM QuoteParts").field(0).asInt(), 6);
    EXPECT_THROW(sql.limitCache(0), ValueError);
    sql.limitCache(64);
    EXPECT_EQ(sql.query("SELECT count(*) FROM \"2020Conversion\"").field(0).asInt(), 1);
    std::vector<std::string> sizes;
    Query list = sql.query("PRAGMA database_list");
    for (list.first(); !list.eof(); list.next()) {
        const std::string schema = list.field("name").asString();
        if (schema != "temp")
            sizes.push_back(
                schema + "=" +
                sql.query("PRAGMA " + quoteName(schema) + ".cache_size").field(0).asString());
    }
    ASSERT_EQ(sizes.size(), 3u);
    for (const std::string &size : sizes)
        EXPECT_EQ(size.substr(size.find('=')), "=-64") << size;
}

TEST_P(SqlTest, CopyTypesAnExpressionByItsFirstValueThatIsNotNull)
{
    Database sql(dir, key);
    auto out = dir / "out";
    std::filesystem::create_directories(out);
    // Quote 1 gives NULL for both expressions, so the type comes from quote 2's rows; the
    // parameter after the expressions binds as written.
    EXPECT_EQ(sql.copyQueryToTable(
                  "SELECT QuoteNo, CASE WHEN QuoteNo > 1 THEN PartId * 10 END AS Tens, "
                  "CASE WHEN QuoteNo > 1 THEN PartName || '-' END AS Named FROM QuoteParts "
                  "WHERE QuoteNo <= :last ORDER BY QuoteNo, PartId",
                  {2}, out, "Typed", key),
              4);
    const TableDef def = readTableDef(out, "Typed", key);
    ASSERT_EQ(def.columns.size(), 3u);
    EXPECT_EQ(def.columns[1], intCol("Tens"));
    EXPECT_EQ(def.columns[2], memoCol("Named"));
    const Query copied = Database(out, key).query("SELECT Tens, Named FROM Typed WHERE QuoteNo = 2 "
                                                  "ORDER BY Tens");
    ASSERT_EQ(copied.recordCount(), 2);
    EXPECT_EQ(copied.field(0).asInt(), 10);
    EXPECT_EQ(copied.field(1).asString(), "W21-");
    // An expression with no value at all still makes a column; a temporary table is a source.
    sql.exec("CREATE TABLE #Names (Name TEXT)");
    sql.exec("INSERT INTO #Names VALUES ('a'), ('b')");
    EXPECT_EQ(
        sql.copyQueryToTable("SELECT Name, NULL AS Nothing FROM #Names", {}, out, "Names", key), 2);
    EXPECT_EQ(readTableDef(out, "Names", key).columns.size(), 2u);
}

TEST_P(SqlTest, TransactionsCommitWholeOrRollBackWhole)
{
    createTable(dir,
                TableDef{"QuoteRooms",
                         {intCol("QuoteNo"), intCol("RoomId")},
                         {IndexDef{"PRIMARY", {"QuoteNo", "RoomId"}, true}}},
                key);
    {
        Transaction tx(dir, key, {"QuoteParts", "QuoteRooms"});
        tx.database().exec("INSERT INTO QuoteRooms VALUES (1, 1)");
        tx.database().exec("DELETE FROM QuoteParts WHERE QuoteNo = 1");
        // destroyed without commit
    }
    Database sql(dir, key);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteRooms").recordCount(), 0);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), 6);
    {
        Transaction tx(dir, key, {"QuoteParts", "QuoteRooms"});
        tx.database().exec("INSERT INTO QuoteRooms VALUES (1, 1)");
        tx.database().exec("UPDATE QuoteParts SET RoomId = 2 WHERE QuoteNo = 1");
        EXPECT_THROW(tx.database().exec("INSERT INTO QuoteRooms VALUES (1, 1)"), UniqueViolation);
        tx.commit();
    }
    EXPECT_EQ(sql.query("SELECT * FROM QuoteRooms").recordCount(), 1);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteParts WHERE RoomId = 2").recordCount(), 2);
    EXPECT_THROW(Transaction(dir, key, {"QuoteParts", "Missing"}), TableNotFound);

    // Datasets on the transaction's connection take part in it.
    for (bool commit : {false, true}) {
        Transaction tx(dir, key, {"QuoteParts", "QuoteRooms"});
        Table rooms, parts;
        for (Table *t : {&rooms, &parts}) {
            t->setDatabase(&tx.database());
            t->setIndexName("PRIMARY");
        }
        rooms.setTableName("QuoteRooms");
        parts.setTableName("QuoteParts");
        rooms.open();
        parts.open();
        rooms.append();
        rooms.field("QuoteNo").set(7);
        rooms.field("RoomId").set(1);
        rooms.post();
        ASSERT_TRUE(parts.findKey({1}));
        parts.deleteRecord();
        tx.database().exec("DELETE FROM QuoteParts WHERE QuoteNo = 2");
        EXPECT_EQ(parts.recordCount(), 3) << "the dataset sees the statement's change";
        if (commit)
            tx.commit();
    }
    EXPECT_EQ(sql.query("SELECT * FROM QuoteRooms WHERE QuoteNo = 7").recordCount(), 1);
    EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), 3);
}

// A transaction begun on a database that its datasets run on: they take part without being
// opened again, keep their rows when it commits and show the files' rows after a rollback.
TEST_P(SqlTest, ATransactionOnADatabaseCoversTheDatasetsRunningOnIt)
{
    createTable(dir,
                TableDef{"QuoteRooms",
                         {intCol("QuoteNo"), intCol("RoomId")},
                         {IndexDef{"PRIMARY", {"QuoteNo", "RoomId"}, true}}},
                key);
    Database tables(dir, key, {"QuoteParts", "QuoteRooms"});
    Table rooms, parts;
    for (Table *t : {&rooms, &parts}) {
        t->setDatabase(&tables);
        t->setIndexName("PRIMARY");
    }
    rooms.setTableName("QuoteRooms");
    parts.setTableName("QuoteParts");
    rooms.open();
    parts.open();
    Database other(dir, key);
    for (bool commit : {false, true}) {
        Transaction tx(tables);
        EXPECT_THROW(Transaction{tables}, StateError);
        ASSERT_TRUE(parts.findKey({1, 1, 1}));
        parts.edit();
        parts.field("PartName").set(commit ? "C11" : "R11");
        parts.post();
        rooms.append();
        rooms.field("QuoteNo").set(1);
        rooms.field("RoomId").set(1);
        rooms.post();
        EXPECT_EQ(other.query("SELECT * FROM QuoteRooms").recordCount(), 0) << "not yet committed";
        if (commit)
            tx.commit();
    }
    EXPECT_EQ(rooms.recordCount(), 1);
    EXPECT_EQ(parts.field("PartName").asString(), "C11") << "still on the row it wrote";
    EXPECT_EQ(other.query("SELECT * FROM QuoteRooms").recordCount(), 1);
    EXPECT_EQ(other.query("SELECT PartName FROM QuoteParts WHERE QuoteNo = 1 AND PartId = 1")
                  .field(0)
                  .asString(),
              "C11");
    // After the rollback the datasets read the files again: the room row was not there.
    {
        Transaction tx(tables);
        rooms.append();
        rooms.field("QuoteNo").set(2);
        rooms.field("RoomId").set(1);
        rooms.post();
        EXPECT_EQ(rooms.recordCount(), 2);
    }
    EXPECT_EQ(rooms.recordCount(), 1);
    EXPECT_FALSE(rooms.findKey({2, 1}));
}

// A rollback takes back what the datasets on its database read of its rows: a refresh, with no
// move, shows the row as the file has it again, on the dataset that wrote it and on another that
// read the written row meanwhile.
TEST_P(SqlTest, ARefreshAfterARollbackShowsTheRowAsTheFileHasIt)
{
    Database tables(dir, key, {"QuoteParts"});
    Table writer, reader;
    for (Table *t : {&writer, &reader}) {
        t->setDatabase(&tables);
        t->setTableName("QuoteParts");
        t->setIndexName("PRIMARY");
        t->open();
    }
    ASSERT_TRUE(writer.findKey({1, 1, 1}));
    const std::string stored = writer.field("PartName").asString();
    {
        Transaction tx(tables);
        writer.edit();
        writer.field("PartName").set("R11");
        writer.post();
        ASSERT_TRUE(reader.findKey({1, 1, 1}));
        ASSERT_EQ(reader.field("PartName").asString(), "R11");
    }
    for (Table *t : {&writer, &reader}) {
        t->refresh();
        EXPECT_EQ(t->field("PartName").asString(), stored);
    }
}

// Datasets sharing a connection: what one writes to a table, every other dataset of that table
// sees at its next seek or count, whatever was written to other tables in between.
TEST_P(SqlTest, ADatasetSeesTheWritesOfAnotherOnItsConnection)
{
    Transaction tx(dir, key, {"QuoteParts", "2020Conversion"});
    Table writer, reader, conversions;
    for (Table *t : {&writer, &reader, &conversions}) {
        t->setDatabase(&tx.database());
        t->setIndexName("PRIMARY");
        t->setTableName(t == &conversions ? "2020Conversion" : "QuoteParts");
        t->open();
    }
    const auto convert = [&](const std::string &code) {
        conversions.append();
        conversions.field("Code").set(code);
        conversions.post();
    };
    ASSERT_TRUE(reader.findKey({1, 1, 1}));
    EXPECT_EQ(reader.field("PartName").asString(), "W11");

    ASSERT_TRUE(writer.findKey({1, 1, 1}));
    writer.edit();
    writer.field("PartName").set("X11");
    writer.post();
    convert("A1");
    ASSERT_TRUE(reader.findKey({1, 1, 1}));
    EXPECT_EQ(reader.field("PartName").asString(), "X11");

    writer.append();
    writer.field("QuoteNo").set(4);
    writer.field("RoomId").set(1);
    writer.field("PartId").set(1);
    writer.field("Stamp").set("2024-01-02 00:00:00");
    writer.post();
    convert("A2");
    EXPECT_EQ(reader.recordCount(), 7);
    EXPECT_TRUE(reader.findKey({4, 1, 1}));

    writer.deleteRecord();
    convert("A3");
    EXPECT_FALSE(reader.findKey({4, 1, 1}));
    EXPECT_EQ(reader.recordCount(), 6);
    EXPECT_EQ(conversions.recordCount(), 4);
}

TEST_P(SqlTest, ATableCopyIsRefusedInsideATransactionWhichGoesOn)
{
    auto out = dir / "out";
    std::filesystem::create_directories(out);
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        {
            Transaction tx(dir, key, {"QuoteParts", "2020Conversion"});
            tx.database().exec("DELETE FROM QuoteParts WHERE QuoteNo = 1");
            EXPECT_THROW(
                tx.database().copyQueryToTable("SELECT * FROM QuoteParts", {}, out, "Copy", key),
                StateError);
            tx.database().exec("INSERT INTO \"2020Conversion\" VALUES ('W12', 'B33')");
            if (commit)
                tx.commit();
        }
        EXPECT_FALSE(tableExists(out, "Copy"));
        Database sql(dir, key);
        EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), commit ? 4 : 6);
        EXPECT_EQ(sql.query("SELECT * FROM \"2020Conversion\"").recordCount(), commit ? 2 : 1);
    }
}

// Statements are kept prepared per connection; the same text run again must still find the
// files as they are now: one let go for others, one created after the text failed.
TEST_P(SqlTest, AStatementRunAgainFindsItsFilesAsTheyAreNow)
{
    Database sql(dir, key);
    const std::string count = "SELECT count(*) FROM QuoteParts";
    const std::string insert = "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId) VALUES (?, 1, 9)";
    EXPECT_EQ(sql.query(count).field(0).asInt(), 6);
    // Ten other files take every attachment, so QuoteParts is let go.
    for (int i = 1; i <= 10; ++i) {
        const std::string name = "Other" + std::to_string(i);
        createTable(dir, TableDef{name, {intCol("N")}, {}}, key);
        sql.exec("INSERT INTO " + name + " VALUES (?)", {i});
    }
    EXPECT_EQ(sql.exec(insert, {7}), 1);
    Database(dir, key).exec(insert, {8});
    EXPECT_EQ(sql.query(count).field(0).asInt(), 8);
    // The file let go is the one used least recently: not one the statement names, not one a
    // statement used since it was attached.
    for (int i = 2; i <= 10; ++i) // QuoteParts is now the one used least recently
        sql.query("SELECT count(*) FROM Other" + std::to_string(i));
    EXPECT_EQ(sql.query("SELECT count(*) FROM Other2 JOIN Other1").field(0).asInt(), 1);
    // A file a dataset runs on stays attached however many others the statements bring.
    Database shared(dir, key);
    Table conversions;
    conversions.setDatabase(&shared);
    conversions.setTableName("2020Conversion");
    conversions.setIndexName("PRIMARY");
    conversions.open();
    for (int i = 1; i <= 10; ++i)
        shared.query("SELECT count(*) FROM Other" + std::to_string(i));
    ASSERT_TRUE(conversions.findKey({"W11"}));
    EXPECT_EQ(conversions.field("PartName").asString(), "B30");

    const std::string later = "SELECT count(*) FROM Later";
    EXPECT_THROW(sql.query(later), TableNotFound);
    createTable(dir, TableDef{"Later", {intCol("N")}, {}}, key);
    Database(dir, key).exec("INSERT INTO Later VALUES (1)");
    EXPECT_EQ(sql.query(later).field(0).asInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SqlTest, ::testing::Bool(), dbtest::configName);

} // namespace
