// A second start of the program finds the first one running, asks it to come forward and ends
// without creating anything; once the first copy is gone (even killed), the next start runs.

#include "tests/fixtures/scratch_dir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SecondCopyTest : public ::testing::Test
{
protected:
    SecondCopyTest()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.path().string()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString((m_runtime / "config").string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_env = env;
    }

    void startCopy(QProcess &p)
    {
        p.setProcessEnvironment(m_env);
        p.start(program(), {});
        ASSERT_TRUE(p.waitForStarted(5000));
    }

    // The first copy listens once it holds the lock.
    bool waitForListener(QProcess &first)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000 && first.state() == QProcess::Running) {
            if (std::filesystem::exists(m_runtime / "VeltoPrice.socket"))
                return true;
            first.waitForFinished(20);
        }
        return false;
    }

    static QString program()
    {
        return QString::fromUtf8(std::getenv("QDC_BINARY_DIR")) + "/pricing/Pricing";
    }

    fixtures::ScratchDir m_runtime;
    QProcessEnvironment m_env;
};

TEST_F(SecondCopyTest, SecondStartRaisesTheFirstAndEnds)
{
    QProcess first;
    startCopy(first);
    ASSERT_TRUE(waitForListener(first));

    QProcess second;
    startCopy(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // A killed first copy does not block the next start.
    first.kill();
    first.waitForFinished(5000);
    QProcess third;
    startCopy(third);
    EXPECT_TRUE(waitForListener(third));
    EXPECT_FALSE(third.waitForFinished(300)); // it runs on instead of ending
    third.kill();
    third.waitForFinished(5000);
}

} // namespace
