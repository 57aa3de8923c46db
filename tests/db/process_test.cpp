// Two processes on one directory (network mode): a committed write of one is seen by the other,
// also by a walk in the middle of the rows it read ahead, posts racing on one row leave the
// file whole, and a read scope keeps other writers out only while it lives. The second process is
// db_process_worker.

#include "db_fixture.h"
#include "workstation.h"

#include "platform/db/database.h"
#include "platform/db/readscope.h"
#include "platform/db/table.h"

#include <QProcess>

#include <functional>
#include <optional>

using namespace db;
using dbtest::TableFiles;

namespace {

class ProcessTest : public TableFiles
{
protected:
    void SetUp() override
    {
        TableFiles::SetUp();
        createTable(dir,
                    TableDef{"QuoteHeaders",
                             {intCol("QuoteNo"), charCol("CurrentEditor", 50), intCol("Counter")},
                             {IndexDef{"PRIMARY", {"QuoteNo"}, true}}},
                    key);
        Table t;
        dbtest::openHeaders(t, dir, key);
        t.append();
        t.field("QuoteNo").set(1);
        t.field("Counter").set(0);
        t.post();
    }
    void TearDown() override
    {
        if (m_worker.state() != QProcess::NotRunning) {
            m_worker.kill();
            m_worker.waitForFinished(5000);
        }
        TableFiles::TearDown();
    }

    // Starts the second workstation on this directory.
    void startWorker(QStringList arguments)
    {
        arguments.prepend(GetParam() ? "encrypted" : "plain");
        arguments.prepend(QString::fromStdString(dir.string()));
        m_worker.start(QStringLiteral(DB_PROCESS_WORKER), arguments);
        ASSERT_TRUE(m_worker.waitForStarted(10000));
    }
    // Waits for the worker to end; returns what it printed, failing the test unless it
    // succeeded.
    std::string finishWorker()
    {
        EXPECT_TRUE(m_worker.waitForFinished(60000));
        const std::string output = m_worker.readAllStandardOutput().toStdString();
        EXPECT_EQ(m_worker.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(m_worker.exitCode(), 0) << output;
        return output;
    }

    QProcess m_worker;
};

TEST_P(ProcessTest, ACommittedWriteOfAnotherProcessIsSeen)
{
    Table mine;
    dbtest::openHeaders(mine, dir, key);
    ASSERT_EQ(mine.recordCount(), 1);
    startWorker({"claim"});
    finishWorker();
    mine.refresh();
    EXPECT_EQ(mine.field("CurrentEditor").asString(), "00-11-22-33-44-55");
    EXPECT_EQ(mine.recordCount(), 2);
    EXPECT_TRUE(mine.findKey({2}));
}

// A walk serves the rows it read ahead from memory; what another process committed between two
// moves must still show at the next move, with no refresh.
TEST_P(ProcessTest, AWalkSeesAnotherProcesssWriteAtItsNextMove)
{
    Table mine;
    dbtest::openHeaders(mine, dir, key);
    mine.append();
    mine.field("QuoteNo").set(3);
    mine.post();
    mine.first();
    EXPECT_EQ(mine.field("QuoteNo").asInt(), 1);
    EXPECT_EQ(mine.field("CurrentEditor").asString(), "");
    mine.last(); // reads quotes 1 and 3 in one go
    ASSERT_EQ(mine.field("QuoteNo").asInt(), 3);
    startWorker({"claim"}); // claims quote 1 and appends quote 2
    finishWorker();
    mine.prior();
    EXPECT_EQ(mine.field("QuoteNo").asInt(), 2) << "the row appended elsewhere";
    mine.prior();
    EXPECT_EQ(mine.field("QuoteNo").asInt(), 1);
    EXPECT_EQ(mine.field("CurrentEditor").asString(), "00-11-22-33-44-55");
    EXPECT_EQ(mine.recNo(), 1);
    EXPECT_EQ(mine.recordCount(), 3);
}

TEST_P(ProcessTest, RacingPostsOnOneRowDoNotCorruptTheFile)
{
    constexpr int kPosts = 40;
    startWorker({"count", QString::number(kPosts)});
    QByteArray seen;
    while (!seen.contains("ready\n")) {
        ASSERT_TRUE(m_worker.waitForReadyRead(10000)) << seen.toStdString();
        seen += m_worker.readAllStandardOutput();
    }
    m_worker.write("go\n");
    ASSERT_TRUE(m_worker.waitForBytesWritten(10000));
    dbtest::claimAndCount(dir, key, "parent", kPosts);
    finishWorker(); // the worker's posts waited instead of failing

    Database sql(dir, key);
    Query q = sql.query("SELECT CurrentEditor, Counter FROM QuoteHeaders WHERE QuoteNo = 1");
    ASSERT_EQ(q.recordCount(), 1);
    const std::string editor = q.field("CurrentEditor").asString();
    EXPECT_TRUE(editor == "child" || editor == "parent") << editor;
    // Without record locks increments can be lost, never invented: a post writes the row it
    // read, so one side's read from before the other's run of posts can undo all of that run.
    EXPECT_GE(q.field("Counter").asInt(), 1);
    EXPECT_LE(q.field("Counter").asInt(), 2 * kPosts);
    Table t;
    dbtest::openHeaders(t, dir, key);
    EXPECT_EQ(t.recordCount(), 1);
    Transaction check(dir, key, {"QuoteHeaders"}); // its main database is the file itself
    EXPECT_EQ(check.database().query("PRAGMA integrity_check").field(0).asString(), "ok");
}

// While a scope reads the file no other workstation can commit to it (a writer waits, here it
// fails at once); as soon as the scope ends one can, and its rows show at the next move.
TEST_P(ProcessTest, AReadScopeKeepsOtherWritersOutUntilItEnds)
{
    Table mine;
    dbtest::openHeaders(mine, dir, key);
    {
        ReadScope reads(dir);
        ASSERT_TRUE(mine.findKey({1}));
        startWorker({"claim-at-once"});
        ASSERT_TRUE(m_worker.waitForFinished(60000));
        EXPECT_EQ(m_worker.exitCode(), 1) << "committed while the scope read the file";
        EXPECT_EQ(mine.recordCount(), 1);
    }
    startWorker({"claim-at-once"});
    finishWorker();
    EXPECT_EQ(mine.recordCount(), 2);
    ASSERT_TRUE(mine.findKey({1}));
    EXPECT_EQ(mine.field("CurrentEditor").asString(), "00-11-22-33-44-55");
}

// What a scope holds and for how long, seen from another workstation that commits only if no
// read holds the file: a scope over the table's folder holds it from its first read on, through
// any number of reads, a write of its own and a nested scope's end, until the scope itself
// ends or its kept reads are ended (until its next read); a scope over another folder holds
// nothing of this one, also when it was begun first.
TEST_P(ProcessTest, AReadScopeHoldsItsFolderFromItsFirstReadUntilItEnds)
{
    const std::filesystem::path elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    Table mine;
    dbtest::openHeaders(mine, dir, key);
    const struct
    {
        const char *name;
        std::function<void()> reads; // run inside a scope over `dir` unless it makes its own
        bool ownScopes;
        bool othersCommit; // the other workstation commits while the scopes live
    } cases[] = {
        {"one read", [&] { mine.findKey({1}); }, false, false},
        {"several reads",
         [&] {
             mine.findKey({1});
             mine.recordCount();
             mine.first();
         },
         false, false},
        {"a read after a write of its own",
         [&] {
             ASSERT_TRUE(mine.findKey({1}));
             mine.edit();
             mine.field("Counter").set(mine.field("Counter").asInt() + 1);
             mine.post();
             mine.findKey({1});
         },
         false, false},
        {"after a nested scope over the folder ended",
         [&] {
             mine.findKey({1});
             ReadScope inner(dir);
             mine.findKey({1});
         },
         false, false},
        {"after a nested scope in which it first read ended",
         [&] {
             ReadScope inner(dir);
             mine.findKey({1});
         },
         false, false},
        {"after a nested scope over another folder ended",
         [&] {
             mine.findKey({1});
             ReadScope inner(elsewhere);
             mine.findKey({1});
         },
         false, false},
        {"after its kept reads were ended (the dealer is asked something)",
         [&] {
             mine.findKey({1});
             ReadScope::endKeptReads();
         },
         false, true},
        {"a read after its kept reads were ended",
         [&] {
             mine.findKey({1});
             ReadScope::endKeptReads();
             mine.findKey({1});
         },
         false, false},
        {"a scope over another folder", [&] { mine.findKey({1}); }, true, true},
        {"a scope over the folder named from the working folder",
         [&] {
             ReadScope reads(std::filesystem::relative(dir));
             mine.findKey({1});
             startWorker({"claim-at-once"});
             ASSERT_TRUE(m_worker.waitForFinished(60000));
             EXPECT_EQ(m_worker.exitCode(), 1) << "committed while the scope read the file";
         },
         true, true},
        {"a scope over the folder begun after one over another",
         [&] {
             mine.findKey({1}); // read outside every scope over its folder
             ReadScope reads(dir);
             mine.findKey({1});
             startWorker({"claim-at-once"});
             ASSERT_TRUE(m_worker.waitForFinished(60000));
             EXPECT_EQ(m_worker.exitCode(), 1) << "committed while the scope read the file";
         },
         true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::optional<ReadScope> reads;
            std::optional<ReadScope> other;
            if (c.ownScopes)
                other.emplace(elsewhere);
            else
                reads.emplace(dir);
            c.reads();
            startWorker({"claim-at-once"});
            ASSERT_TRUE(m_worker.waitForFinished(60000));
            EXPECT_EQ(m_worker.exitCode(), c.othersCommit ? 0 : 1)
                << m_worker.readAllStandardOutput().toStdString();
        }
        Database(dir, key).exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 2");
    }
    startWorker({"claim-at-once"}); // every scope ended: nothing holds the file
    finishWorker();
}

INSTANTIATE_TEST_SUITE_P(Keys, ProcessTest, ::testing::Bool(), dbtest::configName);

} // namespace
