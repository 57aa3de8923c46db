/*
 * These tests start the helper as separate processes to check three things: one copy holds the
 * lock, each later copy raises it and exits, and a killed holder does not block the next start. An
 * in-process test checks that the lock lasts as long as its owner. SetUp points the runtime folder
 * at the test folder, for this process and for the helpers through XDG_RUNTIME_DIR. TearDown kills
 * every helper before that folder is removed.
 */
#include "platform/os/single_instance.h"

#include "platform/os/env.h"
#include "temp_folder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SingleInstanceTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        os::env().setFolder(os::Folder::Runtime, m_dir);
    }
    void TearDown() override
    {
        // A primary helper runs until killed, so helpers must be stopped before the base TearDown
        // removes the folder their lock and socket live in.
        for (auto &p : m_processes) {
            p->kill();
            p->waitForFinished(5000);
        }
        os::env().setFolder(os::Folder::Runtime, "");
        TempFolderTest::TearDown();
    }

    QProcess &start(const char *mode)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Every helper of one test gets the same runtime folder, so they contend for the same lock
        // and socket.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_dir.string()));
        p->setProcessEnvironment(environment);
        p->start(QStringLiteral(QDC_SINGLE_INSTANCE_HELPER), {QString::fromLatin1(mode)});
        EXPECT_TRUE(p->waitForStarted(10000));
        // The returned reference stays valid when the vector grows, because only the unique_ptr
        // moves and the QProcess it owns does not.
        m_processes.push_back(std::move(p));
        return *m_processes.back();
    }

    // Reads from `p` until `line` has arrived (with a deadline, no sleeping).
    static bool waitForLine(QProcess &p, const QByteArray &line, QByteArray &seen)
    {
        // Output arrives in pieces, and `seen` keeps what was already read across calls. A later
        // wait can therefore match text that spans lines read earlier, such as "raised\nraised".
        while (!seen.contains(line + '\n')) {
            // Gives up after 10 seconds with no new output.
            if (!p.waitForReadyRead(10000))
                return false;
            seen += p.readAllStandardOutput();
        }
        return true;
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(SingleInstanceTest, ASecondCopyRaisesTheFirstAndExits)
{
    QProcess &first = start("primary");
    QByteArray firstOut;
    ASSERT_TRUE(waitForLine(first, "primary", firstOut)) << firstOut.constData();

    for (int copy = 0; copy < 2; ++copy) {
        QProcess &second = start("secondary");
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().constData();
        EXPECT_EQ(second.readAllStandardOutput(), "activated\n");
    }
    // One "raised" per secondary, each ending in a newline; the primary must still be running
    // afterwards.
    EXPECT_TRUE(waitForLine(first, "raised\nraised", firstOut)) << firstOut.constData();
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, AKilledFirstCopyNeverBlocksTheNextStart)
{
    QProcess &crashed = start("primary");
    QByteArray out;
    ASSERT_TRUE(waitForLine(crashed, "primary", out));
    crashed.kill(); // SIGKILL: no clean-up runs; the lock file and the socket file stay behind
    ASSERT_TRUE(crashed.waitForFinished(10000));
    // The lock file outlives the killed owner, yet the next primary still acquires the lock, so
    // the file's presence alone does not hold it.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "QdcSingleInstanceTest.lock"));

    QProcess &next = start("primary");
    QByteArray nextOut;
    ASSERT_TRUE(waitForLine(next, "primary", nextOut)) << nextOut.constData();
    QProcess &second = start("secondary");
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitForLine(next, "raised", nextOut));
}

TEST_F(SingleInstanceTest, TheLockIsHeldUntilTheOwnerGoes)
{
    // QCoreApplication keeps the argv it is given, so the strings get static storage.
    static char name[] = "os_single_instance_test";
    static char *argv[] = {name, nullptr};
    int argc = 1;
    QCoreApplication app(argc, argv);
    auto first = std::make_unique<os::SingleInstance>("InProcess");
    EXPECT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->isPrimary());
    os::SingleInstance second("InProcess");
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isPrimary());
    // Nobody answers a copy whose first copy is gone.
    first.reset();
    // With the first owner destroyed, nobody answers, and the call fails once the 100 ms timeout
    // passes; the lock is then free to take.
    EXPECT_FALSE(second.activateRunning(std::chrono::milliseconds(100)));
    EXPECT_TRUE(second.tryAcquire());
}

} // namespace
