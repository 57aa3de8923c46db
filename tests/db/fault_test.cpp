// Multi-step changes under injected I/O faults: at every step at which a write, sync, truncate,
// open or delete can fail, the change either happens whole or leaves every file as it was.

#include "db_fixture.h"
#include "fault_vfs.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/table.h"

using namespace db;
using dbtest::TableFiles;

namespace {

// Fixture for the fault tests: each test rebuilds its starting files through build() before every
// run, and `pristine` holds the one copy they are restored from.
class FaultTest : public TableFiles
{
protected:
    // `pristine` is a sibling of `dir` rather than inside it, so the base TearDown would leave it
    // behind; it is removed here first.
    void TearDown() override
    {
        std::filesystem::remove_all(pristine);
        TableFiles::TearDown();
    }

    // Restores the starting files: two tables of a quote with 3 rooms and 6 parts, written
    // once into `pristine` and copied from there, which keeps the many runs quick.
    void build()
    {
        // Only the first call writes the tables. With dir /tmp/qdc-db-42, `pristine` becomes
        // /tmp/qdc-db-42-pristine; swapping makes write(), which uses `dir`, fill that path, and
        // the second swap restores both names.
        if (pristine.empty()) {
            pristine = dir.string() + "-pristine";
            std::swap(pristine, dir);
            std::filesystem::create_directories(dir);
            write();
            std::swap(pristine, dir);
        }
        // Clearing `dir` first also drops the subdirectories earlier runs made inside it ("out",
        // "theirs", "medium"), so every run starts from the same files.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(pristine, dir);
    }

    void write()
    {
        // Three rooms with two parts each give six parts, so state() reads
        // "1,2,3,|1:1,1:2,2:1,2:2,3:1,3:2," before any change.
        createTable(dir,
                    TableDef{"QuoteRooms",
                             {intCol("QuoteNo"), intCol("RoomId"), charCol("RoomName", 20)},
                             {IndexDef{"PRIMARY", {"QuoteNo", "RoomId"}, true}}},
                    key);
        createTable(dir,
                    TableDef{"QuoteParts",
                             {intCol("QuoteNo"), intCol("RoomId"), intCol("PartId")},
                             {IndexDef{"PRIMARY", {"QuoteNo", "RoomId", "PartId"}, true}}},
                    key);
        // Both tables are listed, so all nine inserts are committed together by the single
        // commit() below.
        Transaction tx(dir, key, {"QuoteRooms", "QuoteParts"});
        for (int r = 1; r <= 3; ++r) {
            tx.database().exec("INSERT INTO QuoteRooms VALUES (1, ?, ?)",
                               {r, "Room " + std::to_string(r)});
            for (int p = 1; p <= 2; ++p)
                tx.database().exec("INSERT INTO QuoteParts VALUES (1, ?, ?)", {r, p});
        }
        tx.commit();
    }

    // "r:p,..." of all parts and "r,..." of all rooms, read by fresh connections (which roll
    // back what a failed commit left in a hot journal).
    std::string state()
    {
        // A connection of its own on each call, so the state is read from the files and not from
        // the connection the change used.
        Database sql(dir, key);
        std::string s;
        Query rooms = sql.query("SELECT RoomId FROM QuoteRooms ORDER BY RoomId");
        for (rooms.first(); !rooms.eof(); rooms.next())
            s += rooms.field("RoomId").asString() + ",";
        s += "|";
        Query parts = sql.query("SELECT RoomId, PartId FROM QuoteParts ORDER BY RoomId, PartId");
        for (parts.first(); !parts.eof(); parts.next())
            s += parts.field(0).asString() + ":" + parts.field(1).asString() + ",";
        return s;
    }

    std::filesystem::path pristine;
};

// The change must end either as the starting state or as `after`; runWithFaults returns how many
// runs it made, and that count is checked at the end.
TEST_P(FaultTest, DeletingARoomAndRenumberingIsAllOrNothing)
{
    build();
    const std::string before = state();
    // Delete room 2 and renumber room 3 to 2, in both tables.
    auto change = [&] {
        Transaction tx(dir, key, {"QuoteRooms", "QuoteParts"});
        Database &sql = tx.database();
        // Room 2 is deleted before room 3 is renumbered to 2; in the other order the UPDATE would
        // clash with the unique PRIMARY index on (QuoteNo, RoomId).
        sql.exec("DELETE FROM QuoteParts WHERE QuoteNo = 1 AND RoomId = 2");
        sql.exec("DELETE FROM QuoteRooms WHERE QuoteNo = 1 AND RoomId = 2");
        sql.exec("UPDATE QuoteParts SET RoomId = 2 WHERE QuoteNo = 1 AND RoomId = 3");
        sql.exec("UPDATE QuoteRooms SET RoomId = 2 WHERE QuoteNo = 1 AND RoomId = 3");
        tx.commit();
    };
    const std::string after = "1,2,|1:1,1:2,2:1,2:2,";
    int runs = dbtest::runWithFaults([&] { build(); }, change,
                                     [&](bool failed) {
                                         const std::string s = state();
                                         // A failed run may still show `after`, so either state is
                                         // accepted; anything in between is not.
                                         if (failed)
                                             EXPECT_TRUE(s == before || s == after) << s;
                                         else
                                             EXPECT_EQ(s, after);
                                     });
    EXPECT_GT(runs, 3) << "the faults reached the change";
}

// A caller may carry on after a failed statement (as after a duplicate key). When the failure
// made SQLite roll the transaction back, the steps after it must not commit on their own,
// whether they are statements or dataset posts.
TEST_P(FaultTest, StepsAfterATransactionWasRolledBackNeverCommitAlone)
{
    // `after` has room 4, room 3's parts moved to 11 and 12, and part 4:1; `withoutUpdate` is the
    // same with room 3's parts unchanged, for runs in which only the UPDATE failed.
    build();
    const std::string before = state();
    const std::string after = "1,2,3,4,|1:1,1:2,2:1,2:2,3:11,3:12,4:1,";
    const std::string withoutUpdate = "1,2,3,4,|1:1,1:2,2:1,2:2,3:1,3:2,4:1,";
    // The same change is run twice: once adding the last part by statement, once by a dataset
    // post.
    for (bool dataset : {false, true}) {
        SCOPED_TRACE(dataset ? "dataset" : "statement");
        bool updateFailed = false;
        auto change = [&] {
            // change runs once per fault step, so the flag is cleared on each run rather than
            // carried over from the run before.
            updateFailed = false;
            Transaction tx(dir, key, {"QuoteRooms", "QuoteParts"});
            Database &sql = tx.database();
            // The dataset shares the transaction's connection and is opened before the statements,
            // so its post falls inside the same transaction.
            Table parts;
            parts.setDatabase(&sql);
            parts.setTableName("QuoteParts");
            parts.open();
            sql.exec("INSERT INTO QuoteRooms VALUES (1, 4, 'Room 4')");
            // Only an IoError is caught here; the change then goes on and commits, as a caller
            // would after a failed statement.
            try {
                sql.exec("UPDATE QuoteParts SET PartId = PartId + 10 WHERE RoomId = 3");
            } catch (const IoError &) {
                updateFailed = true;
            }
            if (dataset) {
                parts.append();
                parts.field("QuoteNo").set(1);
                parts.field("RoomId").set(4);
                parts.field("PartId").set(1);
                parts.post();
            } else {
                sql.exec("INSERT INTO QuoteParts VALUES (1, 4, 1)");
            }
            tx.commit();
        };
        dbtest::runWithFaults([&] { build(); }, change,
                              [&](bool failed) {
                                  const std::string s = state();
                                  // Unlike the renumbering test, a failed run must leave exactly
                                  // `before`.
                                  if (failed)
                                      EXPECT_EQ(s, before);
                                  else
                                      EXPECT_EQ(s, updateFailed ? withoutUpdate : after);
                              });
    }
}

TEST_P(FaultTest, PostingThroughADatasetIsAllOrNothing)
{
    build();
    const std::string before = state();
    auto change = [&] {
        Table rooms;
        rooms.setDirectory(dir);
        rooms.setTableName("QuoteRooms");
        rooms.setKey(key);
        rooms.setIndexName("PRIMARY");
        rooms.open();
        rooms.append();
        rooms.field("QuoteNo").set(1);
        rooms.field("RoomId").set(4);
        rooms.post();
    };
    const int runs = dbtest::runWithFaults(
        [&] { build(); }, change,
        [&](bool failed) {
            const std::string s = state();
            if (failed)
                EXPECT_TRUE(s == before || s == "1,2,3,4,|" + before.substr(7)) << s;
            else
                EXPECT_EQ(s, "1,2,3,4,|" + before.substr(7));
        });
    EXPECT_GT(runs, 3);
}

TEST_P(FaultTest, ReKeyingACopyAndCreatingLeaveOldFilesOrCompleteNewOnes)
{
    build();
    const std::string before = state();
    const Key other = otherKey();
    auto rekey = [&] { reKey("QuoteParts"); };
    dbtest::runWithFaults(
        [&] { build(); }, rekey,
        [&](bool failed) {
            // After a failed re-key the file must still open under the old key with all six rows;
            // after a completed one, under otherKey().
            const Key &now = failed ? key : other;
            Database sql(dir, now);
            EXPECT_EQ(sql.query("SELECT * FROM QuoteParts").recordCount(), 6);
            // A plain file opens under any key: only a refused plain open
            // shows that the file really is encrypted.
            if (!now.isPlain()) {
                EXPECT_THROW(Database(dir, Key()).query("SELECT * FROM QuoteParts"), BadPassword);
            }
        });

    // `out` lies inside `dir`, so the build() before each run clears it too.
    auto out = dir / "out";
    auto copy = [&] {
        std::filesystem::create_directories(out);
        Database sql(dir, key);
        sql.copyQueryToTable("SELECT * FROM QuoteParts", {}, out, "All%QuoteParts", key);
        createTable(out, TableDef{"ImportList", {charCol("FileName", 60), intCol("FileSize")}, {}},
                    Key());
    };
    dbtest::runWithFaults(
        [&] { build(); }, copy,
        [&](bool failed) {
            // The copy is made before ImportList is created, so it may exist after a failed run;
            // when it does, it must be complete.
            if (tableExists(out, "All%QuoteParts")) {
                Database sql(out, key);
                EXPECT_EQ(sql.query("SELECT * FROM \"All%QuoteParts\"").recordCount(), 6);
            }
            // ImportList is created last, so it exists exactly when the whole change went through.
            EXPECT_EQ(tableExists(out, "ImportList"), !failed);
            std::size_t files = 0;
            for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(out))
                ++files;
            // At most the two tables may be in `out`.
            EXPECT_LE(files, 2u) << "no staging file is left behind";
            EXPECT_EQ(state(), before);
        });
}

TEST_P(FaultTest, ATableAnotherWorkstationCreatedMeanwhileIsNeverReplaced)
{
    namespace fs = std::filesystem;
    build();
    dbtest::FaultVfs::install();
    const TableDef list{"ImportList", {charCol("FileName", 60)}, {}};
    const fs::path theirs = dir / "theirs", out = dir / "out";
    fs::create_directories(theirs);
    createTable(theirs, list, key);
    // The row 'theirs' marks the other workstation's table, so a replaced file shows up when
    // ImportList is read back.
    Database(theirs, key).exec("INSERT INTO ImportList VALUES ('theirs')");
    const std::vector<std::pair<const char *, std::function<void()>>> creators = {
        {"createTable", [&] { createTable(out, list, key); }},
        {"copyQueryToTable",
         [&] {
             Database sql(dir, key);
             sql.copyQueryToTable("SELECT RoomName AS FileName FROM QuoteRooms", {}, out,
                                  "ImportList", key);
         }},
    };
    for (const auto &[what, create] : creators) {
        SCOPED_TRACE(what);
        fs::remove_all(out);
        fs::create_directories(out);
        // The other workstation's file appears once this one has begun writing its own.
        dbtest::FaultVfs::onOpen([&](const std::string &name) {
            // The hook fires on the first open of a name with the table's file name plus a dot,
            // and places the other table's file at the final name before this creator can put its
            // own there.
            if (name.find("ImportList.ADT.") != std::string::npos &&
                !fs::exists(out / "ImportList.ADT"))
                fs::copy_file(theirs / "ImportList.ADT", out / "ImportList.ADT");
        });
        // Both creators must fail rather than overwrite the table that appeared while they were
        // writing.
        EXPECT_THROW(create(), Error);
        // The hook is cleared before reading back, so the opens below are not affected by it.
        dbtest::FaultVfs::onOpen({});
        Query q = Database(out, key).query("SELECT FileName FROM ImportList");
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(0).asString(), "theirs");
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1)
            << "no staging file is left behind";
    }
}

// A file on a read-only medium: a transaction would begin writing on it, so it is not attached
// to be read inside one, and the connection goes on without it.
TEST_P(FaultTest, AFileThatCanBeReadOnlyIsNotTakenIntoATransaction)
{
    namespace fs = std::filesystem;
    build();
    dbtest::FaultVfs::install();
    const fs::path medium = dir / "medium";
    fs::create_directories(medium);
    createTable(medium, TableDef{"Copy", {intCol("QuoteNo")}, {}}, key);
    // Every file opened under a path containing "/medium/" opens read-only until this hook is
    // cleared.
    dbtest::FaultVfs::openReadOnly(
        [&](const std::string &name) { return name.find("/medium/") != std::string::npos; });
    Database sql(dir, key, {"QuoteRooms"});
    // attachFile reports false instead of throwing, and the connection stays usable.
    EXPECT_FALSE(sql.attachFile(medium / "Copy.ADT", key));
    dbtest::FaultVfs::openReadOnly({});
    // Only the main database is listed, so the refused file was not half attached.
    EXPECT_EQ(sql.query("PRAGMA database_list").recordCount(), 1) << "the main file only";
    // The transaction runs on the same connection and commits without the file.
    Transaction tx(sql);
    tx.database().exec("DELETE FROM QuoteRooms");
    tx.commit();
    // Once opens are no longer read-only, the same file can be attached.
    EXPECT_TRUE(sql.attachFile(medium / "Copy.ADT", key));
}

// Each test runs twice, named Plain and Encrypted from the boolean parameter.
INSTANTIATE_TEST_SUITE_P(Keys, FaultTest, ::testing::Bool(), dbtest::configName);

} // namespace
