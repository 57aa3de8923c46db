// Two processes on one directory (network mode): a committed write of one is seen by the other,
// and posts racing on one row leave the file whole. The second process is a fork.

#include "db_fixture.h"

#include "platform/db/database.h"
#include "platform/db/table.h"

#include <sys/wait.h>
#include <unistd.h>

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
        open(t);
        t.append();
        t.field("QuoteNo").set(1);
        t.field("Counter").set(0);
        t.post();
    }

    void open(Table &t)
    {
        t.setDirectory(dir);
        t.setTableName("QuoteHeaders");
        t.setKey(key);
        t.setIndexName("PRIMARY");
        t.open();
    }

    // Runs `body` in a child process; returns its exit status (0: body returned normally).
    int inChild(const std::function<void()> &body)
    {
        pid_t pid = fork();
        if (pid == 0) {
            int code = 0;
            try {
                body();
            } catch (...) {
                code = 3;
            }
            _exit(code);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    }
};

TEST_P(ProcessTest, ACommittedWriteOfAnotherProcessIsSeen)
{
    Table mine;
    open(mine);
    ASSERT_EQ(mine.recordCount(), 1);
    ASSERT_EQ(inChild([&] {
                  Table t;
                  open(t);
                  t.findKey({1});
                  t.edit();
                  t.field("CurrentEditor").set("00-11-22-33-44-55");
                  t.post();
                  t.append();
                  t.field("QuoteNo").set(2);
                  t.post();
              }),
              0);
    mine.refresh();
    EXPECT_EQ(mine.field("CurrentEditor").asString(), "00-11-22-33-44-55");
    EXPECT_EQ(mine.recordCount(), 2);
    EXPECT_TRUE(mine.findKey({2}));
}

TEST_P(ProcessTest, RacingPostsOnOneRowDoNotCorruptTheFile)
{
    constexpr int kPosts = 40;
    auto hammer = [&](const std::string &who) {
        Table t;
        open(t);
        for (int i = 0; i < kPosts; ++i) {
            t.findKey({1});
            t.edit();
            t.field("CurrentEditor").set(who);
            t.field("Counter").set(t.field("Counter").asInt() + 1);
            t.post();
        }
    };
    pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            hammer("child");
        } catch (...) {
            code = 3;
        }
        _exit(code);
    }
    hammer("parent");
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's posts waited instead of failing";

    Database sql(dir, key);
    Query q = sql.query("SELECT CurrentEditor, Counter FROM QuoteHeaders WHERE QuoteNo = 1");
    ASSERT_EQ(q.recordCount(), 1);
    const std::string editor = q.field("CurrentEditor").asString();
    EXPECT_TRUE(editor == "child" || editor == "parent") << editor;
    // Without record locks increments can be lost, never invented.
    EXPECT_GE(q.field("Counter").asInt(), kPosts);
    EXPECT_LE(q.field("Counter").asInt(), 2 * kPosts);
    Table t;
    open(t);
    EXPECT_EQ(t.recordCount(), 1);
    Transaction check(dir, key, {"QuoteHeaders"}); // its main database is the file itself
    EXPECT_EQ(check.database().query("PRAGMA integrity_check").field(0).asString(), "ok");
}

INSTANTIATE_TEST_SUITE_P(Keys, ProcessTest, ::testing::Bool(), dbtest::configName);

} // namespace
