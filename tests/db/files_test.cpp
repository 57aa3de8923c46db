// Table files: lookup without case, creation, wrong keys, missing files, encrypt/decrypt in
// place, column changes.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"
#include "platform/os/env.h"
#include "tests/fixtures/other_account.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sqlite3.h>

using namespace db;
namespace fs = std::filesystem;
using dbtest::TableFiles;

namespace {

// The helpers open QuoteParts, or a named table, in dir through a new Table on each call, so every
// check reads what is in the file at that moment.
class FilesTest : public TableFiles
{
protected:
    void addRow(int q, const std::string &name)
    {
        Table t;
        t.setDirectory(dir);
        t.setTableName("QuoteParts");
        t.setKey(key);
        t.open();
        t.append();
        t.field("QuoteNo").set(q);
        t.field("PartName").set(name);
        // The seconds digit comes from q, for example q=2 gives "2024-01-01 00:00:02.000", so each
        // row's stamp differs; q above 9 makes a seven-character time part.
        t.field("Stamp").set("2024-01-01 00:00:0" + std::to_string(q) + ".000");
        t.post();
    }

    int rows(const Key &k, const std::string &name = "QuoteParts")
    {
        Table t;
        t.setDirectory(dir);
        t.setTableName(name);
        t.setKey(k);
        t.open();
        return t.recordCount();
    }
};

TEST_P(FilesTest, FindsTablesWithoutRegardToCase)
{
    createTable(dir, dbtest::partsDef("CabModsAB"), key);
    EXPECT_TRUE(tableExists(dir, "CabModsAB"));
    auto f = findTableFile(dir, "cabmodsab");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->filename(), "CabModsAB.ADT");
    // After the rename, the lookup reports the name on disk, not the spelling it was asked for.
    std::filesystem::rename(*f, dir / "cabmodsab.adt");
    EXPECT_EQ(findTableFile(dir, "CABMODSAB")->filename(), "cabmodsab.adt");
    EXPECT_EQ(rows(key, "CabModsab"), 0);
    // A name with path parts is refused before any lookup.
    EXPECT_THROW(findTableFile(dir, "../etc/passwd"), ValueError);
    // Creating a table whose name differs only in case from an existing one is refused.
    EXPECT_THROW(createTable(dir, dbtest::partsDef("CABMODSAB"), key), Error);
}

TEST_P(FilesTest, SchemaRoundTripsThroughTheFile)
{
    TableDef def = dbtest::partsDef();
    def.indexes.push_back(IndexDef{"NameNoCase", {"PartName", "QuoteNo"}, false, true});
    createTable(dir, def, key);
    EXPECT_EQ(readTableDef(dir, "QuoteParts", key), def);
    // Column names "A" and "a" differ only in case and are refused. After the pop, the index on
    // the missing column B is refused instead.
    TableDef bad{"Bad", {intCol("A"), intCol("a")}, {}};
    EXPECT_THROW(createTable(dir, bad, key), ValueError);
    bad.columns.pop_back();
    bad.indexes = {IndexDef{"X", {"B"}, false}};
    EXPECT_THROW(createTable(dir, bad, key), ValueError);
    EXPECT_FALSE(tableExists(dir, "Bad")) << "a refused definition leaves no file";
}

TEST_P(FilesTest, AnOlderFileGetsMissingAndChangedIndexesWhenUpdated)
{
    // The file as an older version wrote it: a case-sensitive name index, no stamp index.
    TableDef old = dbtest::partsDef();
    // Drops the last index, the stamp index, to mimic the older file.
    old.indexes.pop_back();
    createTable(dir, old, key);
    addRow(1, "smith");
    addRow(2, "Smith");

    TableDef now = dbtest::partsDef();
    now.indexes[1].caseInsensitive = true;
    // Returns true when it changed the file; the second call, with a lower-case table name, finds
    // nothing to do.
    EXPECT_TRUE(updateIndexes(dir, "QuoteParts", key, now.indexes));
    EXPECT_EQ(readTableDef(dir, "QuoteParts", key), now);
    EXPECT_FALSE(updateIndexes(dir, "quoteparts", key, now.indexes)) << "nothing left to do";

    // An index the rows break changes nothing, not even the indexes before it.
    std::vector<IndexDef> refused = {IndexDef{"Extra", {"QuoteNo"}, false},
                                     IndexDef{"PartNameIndex", {"PartName"}, true, true}};
    // Extra alone would be accepted, but a unique PartNameIndex without case collides on "smith"
    // and "Smith", so the whole list is refused.
    EXPECT_THROW(updateIndexes(dir, "QuoteParts", key, refused), UniqueViolation);
    EXPECT_THROW(updateIndexes(dir, "QuoteParts", key, {IndexDef{"X", {"Nope"}, false}}),
                 ValueError);
    // Both refusals left the schema as after the update and kept both rows.
    EXPECT_EQ(readTableDef(dir, "QuoteParts", key), now);
    EXPECT_EQ(rows(key), 2);
}

// A plain file put where an encrypted table belongs is refused by a key that requires
// encryption, in every way of opening it; encrypting it is what makes it usable.
TEST(EncryptionRequired, APlainStandInIsRefusedUntilEncrypted)
{
    const auto dir = dbtest::freshDirectory();
    const Key lenient = Key::fromPassword("qimt");
    // Same password, but this key refuses files that are not encrypted.
    const Key strict = lenient.encryptedOnly();
    createTable(dir, dbtest::partsDef("Dealer"), Key());
    auto open = [&](const Key &k) {
        Table t;
        t.setDirectory(dir);
        t.setTableName("Dealer");
        t.setKey(k);
        t.open();
        return t.recordCount();
    };
    // Only NotEncrypted is caught, with a message and context that name the file; any other
    // exception leaves the lambda and fails the test.
    auto expectRefused = [&](const std::function<void()> &use, const char *how) {
        try {
            use();
            ADD_FAILURE() << how << " opened a plain file";
        } catch (const NotEncrypted &e) {
            EXPECT_NE(std::string(e.what()).find("not encrypted"), std::string::npos) << how;
            EXPECT_NE(e.context().find("Dealer.ADT"), std::string::npos) << how;
        }
    };
    expectRefused([&] { open(strict); }, "a dataset");
    expectRefused([&] { Database(dir, strict).query("SELECT * FROM Dealer"); }, "a statement");
    expectRefused([&] { Transaction(dir, strict, {"Dealer"}); }, "a transaction");
    Database sql(dir, strict);
    Table viaSql;
    viaSql.setDatabase(&sql);
    viaSql.setTableName("Dealer");
    // A dataset bound to a connection, not to a directory, is checked the same way.
    expectRefused([&] { viaSql.open(); }, "a dataset on a connection");

    EXPECT_EQ(open(lenient), 0) << "the lenient key opens it plain, to encrypt it";
    // The plain key stays plain even when marked encrypted-only.
    EXPECT_FALSE(Key().encryptedOnly().requiresEncryption());
    // Encrypting with the strict key is what makes the file open under it.
    encryptTable(dir, "Dealer", strict);
    EXPECT_EQ(open(strict), 0);
    EXPECT_EQ(Database(dir, strict).query("SELECT count(*) FROM Dealer").field(0).asInt(), 0);
    std::filesystem::remove_all(dir);
}

// The OS seam with one of the layer's file operations failing.
struct FailingFileOps : os::Env
{
    // Only the chosen operation is injected; every other call goes to the base os::Env.
    enum class Op { Create, Link, Rename, Remove } failing;
    explicit FailingFileOps(Op op) : failing(op) {}
    fs::path createUniqueSibling(const fs::path &target) override
    {
        if (failing == Op::Create)
            throw os::OsError("injected", target);
        return os::Env::createUniqueSibling(target);
    }
    bool linkFile(const fs::path &from, const fs::path &to) override
    {
        if (failing == Op::Link)
            throw os::OsError("injected", to);
        return os::Env::linkFile(from, to);
    }
    void renameFile(const fs::path &from, const fs::path &to) override
    {
        if (failing == Op::Rename)
            throw os::OsError("injected", from);
        os::Env::renameFile(from, to);
    }
    bool removeFile(const fs::path &path) override
    {
        // Only the table file itself: the clean-up of staged files still works.
        if (failing == Op::Remove && path.extension() == ".ADT")
            return false;
        return os::Env::removeFile(path);
    }
};

TEST_P(FilesTest, AFailingFileOperationLeavesTheTablesAsTheyWere)
{
    using Op = FailingFileOps::Op;
    // One table with one row is the state every case must leave behind.
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "kept");
    struct Case
    {
        const char *what;
        Op failing;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"create, no staging file", Op::Create,
         [&] { createTable(dir, dbtest::partsDef("Other"), key); }},
        {"create, not published", Op::Link,
         [&] { createTable(dir, dbtest::partsDef("Other"), key); }},
        {"copy, not published", Op::Link,
         [&] {
             Database(dir, key).copyQueryToTable("SELECT * FROM QuoteParts", {}, dir, "Other", key);
         }},
        {"re-key, not renamed", Op::Rename, [&] { reKey("QuoteParts"); }},
        {"delete", Op::Remove, [&] { deleteTable(dir, "QuoteParts"); }},
    };
    for (const Case &c : cases) {
        // A new env per case; the inner scope ends before the checks, so listFolder and rows run
        // with the normal env.
        FailingFileOps failing(c.failing);
        {
            os::ScopedEnv scoped(failing);
            EXPECT_THROW(c.run(), IoError) << c.what;
        }
        // Only the original file remains: neither Other.ADT nor any staging file.
        EXPECT_EQ(os::env().listFolder(dir), (std::vector<std::string>{"QuoteParts.ADT"}))
            << c.what;
        EXPECT_EQ(rows(key), 1) << c.what << ": the table keeps its key and rows";
    }
}

TEST_P(FilesTest, MissingFileAndWrongKeyGiveTypedErrorsNamingTheFile)
{
    Table t;
    t.setDirectory(dir);
    t.setTableName("Nowhere");
    t.setKey(key);
    try {
        t.open();
        FAIL() << "opened a missing table";
    } catch (const TableNotFound &e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere.ADT"), std::string::npos);
    }
    // A failed open leaves the table closed.
    EXPECT_FALSE(t.isOpen());

    createTable(dir, dbtest::partsDef(), key);
    // A file with the table suffix that is not a database.
    std::ofstream(dir / "Junk.ADT") << "this is not a table at all, just some text of a file";
    // With the parameter true, both keys are tried on both files, so four opens must throw
    // BadPassword. With it false, the plain key and QuoteParts are skipped, which leaves Junk
    // under the password key.
    for (const Key &wrong : {Key::fromPassword("nope"), Key()}) {
        if (!GetParam() && wrong.isPlain())
            continue; // a plain table opens with any key
        for (const char *name : {"QuoteParts", "Junk"}) {
            if (!GetParam() && std::string(name) == "QuoteParts")
                continue;
            Table w;
            w.setDirectory(dir);
            w.setTableName(name);
            w.setKey(wrong);
            try {
                w.open();
                ADD_FAILURE() << name << " opened with a wrong key";
            } catch (const BadPassword &e) {
                // The message must name the file, with .ADT added to the table name.
                EXPECT_NE(std::string(e.what()).find(std::string(name) + ".ADT"),
                          std::string::npos);
            }
        }
    }
}

TEST_P(FilesTest, EncryptAndDecryptInPlaceKeepTheRows)
{
    // Created plain so that encryptTable works on a file with rows.
    createTable(dir, dbtest::partsDef(), Key());
    addRow(1, "one");
    addRow(2, "two");
    const Key k = Key::fromPassword("qimt");
    encryptTable(dir, "QuoteParts", k);
    EXPECT_THROW(rows(Key()), BadPassword);
    EXPECT_EQ(rows(k), 2);
    encryptTable(dir, "QuoteParts", k); // already encrypted: unchanged
    // A different key is refused both for encrypting and for decrypting an encrypted table, and
    // the rows stay readable with the right key.
    EXPECT_THROW(encryptTable(dir, "QuoteParts", Key::fromPassword("other")), BadPassword);
    EXPECT_THROW(decryptTable(dir, "QuoteParts", Key::fromPassword("other")), BadPassword);
    EXPECT_EQ(rows(k), 2);
    decryptTable(dir, "QuoteParts", k);
    EXPECT_EQ(rows(Key()), 2);
    // Re-writing may list the indexes in another order; the set is what must survive.
    auto byName = [](TableDef d) {
        std::sort(d.indexes.begin(), d.indexes.end(),
                  [](const IndexDef &a, const IndexDef &b) { return a.name < b.name; });
        return d;
    };
    EXPECT_EQ(byName(readTableDef(dir, "QuoteParts", Key())), byName(dbtest::partsDef()));
    // Exactly one directory entry, QuoteParts.ADT itself.
    std::size_t files = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1u) << "no staging file is left behind";
    EXPECT_THROW(encryptTable(dir, "Nowhere", k), TableNotFound);
}

// Re-keying renames a new file over the old one; whoever has the old one open would go on
// writing to a file that is gone.
TEST_P(FilesTest, ReKeyingATableThisProcessHasOpenIsRefused)
{
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "one");
    // otherKey() may be plain, so BadPassword under Key() is expected only when it is not.
    const Key other = otherKey();
    auto rekey = [&] { reKey("QuoteParts"); };
    {
        Table open;
        open.setDirectory(dir);
        open.setTableName("QuoteParts");
        open.setKey(key);
        open.open();
        // An open dataset, a live connection and a live transaction each block the re-key while
        // they exist.
        EXPECT_THROW(rekey(), StateError);
    }
    {
        Database sql(dir, key);
        sql.query("SELECT * FROM quoteparts"); // stays attached while sql lives
        EXPECT_THROW(rekey(), StateError);
    }
    {
        Transaction tx(dir, key, {"QuoteParts"});
        EXPECT_THROW(rekey(), StateError);
    }
    // The refused re-keys left the rows under the original key.
    EXPECT_EQ(rows(key), 1);
    rekey(); // everything closed
    EXPECT_EQ(rows(other), 1);
    if (!other.isPlain()) {
        EXPECT_THROW(rows(Key()), BadPassword);
    }
}

TEST_P(FilesTest, DeletingATableThisProcessHasOpenIsRefused)
{
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "one");
    {
        Table open;
        open.setDirectory(dir);
        open.setTableName("QuoteParts");
        open.setKey(key);
        open.open();
        EXPECT_THROW(deleteTable(dir, "QuoteParts"), StateError);
    }
    EXPECT_EQ(rows(key), 1);
    deleteTable(dir, "QuoteParts");
    EXPECT_FALSE(tableExists(dir, "QuoteParts"));
}

TEST_P(FilesTest, AddAndDropColumnsKeepRowsAndOtherIndexes)
{
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "one");
    addColumn(dir, "QuoteParts", key, logicalCol("C2020User"));
    // A column name that differs only in case from an existing one is refused.
    EXPECT_THROW(addColumn(dir, "QuoteParts", key, logicalCol("c2020user")), Error);
    {
        Table t;
        t.setDirectory(dir);
        t.setTableName("QuoteParts");
        t.setKey(key);
        t.open();
        EXPECT_TRUE(t.fieldExists("C2020User"));
        // The existing row reads false in the new logical column.
        EXPECT_FALSE(t.field("C2020User").asBool());
        t.edit();
        t.field("C2020User").set(true);
        t.post();
    }
    // Dropping PartName also drops PartNameIndex, which is built on it, but keeps PRIMARY; a
    // second drop finds no field.
    dropColumn(dir, "QuoteParts", key, "PartName");
    EXPECT_THROW(dropColumn(dir, "QuoteParts", key, "PartName"), FieldNotFound);
    TableDef def = readTableDef(dir, "QuoteParts", key);
    EXPECT_EQ(def.columnIndex("PartName"), -1);
    EXPECT_NE(def.index("PRIMARY"), nullptr);
    EXPECT_EQ(def.index("PartNameIndex"), nullptr);
    EXPECT_EQ(def.columns.back().name, "C2020User");
    Table t;
    t.setDirectory(dir);
    t.setTableName("QuoteParts");
    t.setKey(key);
    // PRIMARY is the index findKey({1}) searches.
    t.setIndexName("PRIMARY");
    t.open();
    ASSERT_TRUE(t.findKey({1}));
    EXPECT_TRUE(t.field("C2020User").asBool());

    // A dataset opened again after a column before the ones it read was dropped reads each
    // column where it is now, not where it was.
    t.edit();
    t.field("Notes").set("memo");
    t.post();
    EXPECT_EQ(t.field("Notes").asString(), "memo");
    t.close();
    dropColumn(dir, "QuoteParts", key, "Price");
    t.open();
    ASSERT_TRUE(t.findKey({1}));
    EXPECT_TRUE(t.field("Photo").value().isNull());
    EXPECT_EQ(t.field("Notes").asString(), "memo");
}

TEST_P(FilesTest, EmptyAndDeleteTables)
{
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "one");
    // Emptying keeps the file and removes the rows; deleting accepts any case of the name, and a
    // second delete finds nothing.
    emptyTable(dir, "QuoteParts", key);
    EXPECT_EQ(rows(key), 0);
    deleteTable(dir, "quoteparts");
    EXPECT_FALSE(tableExists(dir, "QuoteParts"));
    EXPECT_THROW(deleteTable(dir, "QuoteParts"), TableNotFound);
}

TEST_P(FilesTest, ExclusiveOpenKeepsOthersOut)
{
    createTable(dir, dbtest::partsDef(), key);
    // A short busy wait makes the refused open throw Busy after 50 ms instead of waiting for the
    // full timeout.
    const dbtest::BusyTimeout shortWait(std::chrono::milliseconds(50));
    {
        Table sole;
        sole.setDirectory(dir);
        sole.setTableName("QuoteParts");
        sole.setKey(key);
        sole.setExclusive(true);
        sole.open();
        EXPECT_THROW(rows(key), Busy);
    }
    EXPECT_EQ(rows(key), 0) << "closing lets go";
}

// Another program may switch a table file to WAL, which would break the atomic commit over
// several files; every way the layer opens a file puts it back in rollback-journal mode.
TEST_P(FilesTest, FilesOpenedByTheLayerAreBackInRollbackJournalMode)
{
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "one");
    const std::filesystem::path file = dir / "QuoteParts.ADT";
    // The journal mode a raw connection sees, after setting `set` when given.
    auto rawMode = [&](const std::string &set) {
        sqlite3 *h = nullptr;
        sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        if (!key.isPlain())
            sqlite3_exec(h, ("PRAGMA key = \"" + key.pragmaLiteral() + "\"").c_str(), nullptr,
                         nullptr, nullptr);
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(h, ("PRAGMA journal_mode" + set).c_str(), -1, &s, nullptr);
        std::string mode;
        if (sqlite3_step(s) == SQLITE_ROW)
            mode = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(h);
        return mode;
    };
    const std::vector<std::pair<const char *, std::function<void()>>> openers = {
        {"dataset", [&] { EXPECT_EQ(rows(key), 1); }},
        {"SQL",
         [&] { EXPECT_EQ(Database(dir, key).query("SELECT * FROM QuoteParts").recordCount(), 1); }},
        {"transaction", [&] { Transaction(dir, key, {"QuoteParts"}).commit(); }},
        {"schema", [&] { readTableDef(dir, "QuoteParts", key); }},
    };
    for (const auto &[how, open] : openers) {
        SCOPED_TRACE(how);
        // Each opener starts from WAL set by another program, so "delete" afterwards shows that
        // this opener switched the mode back.
        ASSERT_EQ(rawMode(" = WAL"), "wal");
        open();
        EXPECT_EQ(rawMode(""), "delete");
        // No write-ahead log file is left beside the table.
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    }
    Database sql(dir, key);
    EXPECT_THROW(sql.exec("PRAGMA journal_mode = WAL"), Error);
    EXPECT_THROW(sql.query("pragma \"QuoteParts\".Journal_Mode"), Error);
    EXPECT_EQ(rawMode(""), "delete");
}

// A table, the copies a query writes, a re-keyed table and the rollback journal of a change
// in progress are all closed to other accounts: the journal takes its table's mode.
TEST_P(FilesTest, TableFilesAndTheirJournalsAreClosedToOtherAccounts)
{
    // The folder is open to others, so the checks below test the files' own modes.
    fs::permissions(dir, fs::perms(0755));
    createTable(dir, dbtest::partsDef(), key);
    addRow(1, "base");
    Database(dir, key).copyQueryToTable("SELECT * FROM QuoteParts", {}, dir, "Copy", key);
    reKey("Copy");
    for (const char *file : {"QuoteParts.ADT", "Copy.ADT"})
        fixtures::expectClosedToOthers(dir / file);
    {
        // The insert is not committed while tx lives, so the journal exists and can be checked.
        Transaction tx(dir, key, {"QuoteParts"});
        tx.database().exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Stamp) VALUES "
                           "(2, 1, 1, '2024-01-01 00:00:02.000')");
        ASSERT_TRUE(fs::exists(dir / "QuoteParts.ADT-journal"));
        fixtures::expectClosedToOthers(dir / "QuoteParts.ADT-journal");
    }
    const std::vector<std::string> left = os::env().listFolder(dir);
    // After tx ends without a commit, no journal or other file is left.
    EXPECT_EQ(left, (std::vector<std::string>{"Copy.ADT", "QuoteParts.ADT"}));
}

// Each test runs once per bool value, named by configName.
INSTANTIATE_TEST_SUITE_P(Keys, FilesTest, ::testing::Bool(), dbtest::configName);

} // namespace
