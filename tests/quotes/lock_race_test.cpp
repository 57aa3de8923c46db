// Two real processes on one shared store, each taking quote numbers, adding rooms to one quote,
// writing version rows and claiming the lock of one quote as fast as it can: no number or room
// id is handed out twice, no version row is written twice and no lock is held by both.

#include "tests/fixtures/quote_faults.h"

#include <QProcess>

#include <map>
#include <set>
#include <sstream>

namespace {

class LockRaceTest : public fixtures::QuoteStoreTest
{
};

TEST_F(LockRaceTest, TwoWorkstationsNeverShareANumberARoomIdOrALock)
{
    constexpr int kRounds = 100;
    constexpr int kNumbers = 2 * 2 * kRounds; // two workstations, two numbers per round
    openLinked();
    fixtures::addRow(m_quote.Headers, {{"QuoteNo", 1}});
    QProcess workers[2];
    const char *identities[2] = {"00-16-3E-00-00-0A", "WORKSTATION2USER"};
    for (int i = 0; i < 2; ++i) {
        workers[i].start(QUOTE_LOCK_WORKER, {QString::fromStdString(m_dir.path().string()),
                                             identities[i], QString::number(kRounds)});
        ASSERT_TRUE(workers[i].waitForStarted(10000));
    }
    for (QProcess &worker : workers) {
        worker.write("go\n");
        ASSERT_TRUE(worker.waitForBytesWritten(10000));
        worker.closeWriteChannel();
    }

    std::set<int> numbers;
    int taken = 0;
    std::set<int> rooms;
    int added = 0;
    std::map<std::string, int> held;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(workers[i].waitForFinished(120000));
        const std::string output = workers[i].readAllStandardOutput().toStdString();
        EXPECT_EQ(workers[i].exitCode(), 0) << output;
        std::istringstream lines(output);
        std::string word;
        while (lines >> word) {
            if (word == "number") {
                int n = 0;
                lines >> n;
                numbers.insert(n);
                ++taken;
            } else if (word == "room") {
                int id = 0;
                lines >> id;
                rooms.insert(id);
                ++added;
            } else if (word == "held") {
                ++held[identities[i]];
            } else if (word != "busy") {
                std::string rest;
                std::getline(lines, rest);
                ADD_FAILURE() << identities[i] << ": " << word << rest;
            }
        }
    }
    EXPECT_EQ(taken, kNumbers);
    EXPECT_EQ(int(numbers.size()), kNumbers);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kNumbers);
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), kNumbers + 1);
    // Rooms 1..200 of quote 1, each id once, numbered as their ids.
    EXPECT_EQ(added, 2 * kRounds);
    EXPECT_EQ(int(rooms.size()), 2 * kRounds);
    EXPECT_EQ(fixtures::numberingFaults(m_dir.path()), "");
    // One row per round's category.
    const db::Query versions = db::Database(m_dir.path(), fixtures::quoteStoreKey())
                                   .query("SELECT COUNT(*), COUNT(DISTINCT VersionCategory) FROM "
                                          "VersionInfo WHERE VersionCategory LIKE 'Round%'");
    EXPECT_EQ(versions.field(0).asInt(), kRounds);
    EXPECT_EQ(versions.field(1).asInt(), kRounds);
    EXPECT_GT(held[identities[0]] + held[identities[1]], 0);
    // Both released what they held.
    EXPECT_FALSE(m_quote.fIsRecordLockedMenu("WS-C"));
}

} // namespace
