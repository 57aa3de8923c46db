#include "quotes/activitylog.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/strings.h"
#include "tests/fixtures/other_account.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace {

std::string slurp(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::filesystem::path &file)
{
    std::vector<std::string> result = text::split(slurp(file), '\n');
    if (!result.empty() && result.back().empty())
        result.pop_back();
    return result;
}

// A seam with a fixed clock that can crash the log's write at its n-th file step: the step
// does not happen, and for the new file written beside the log, what it holds so far is left
// unflushed; a read of the old log that fails finds it unreadable, as one without read
// permission or on a failing disk.
class CrashingEnv : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override { return clock; }

    std::unique_ptr<os::FileWriter> createStagedFile(const os::fs::path &target) override
    {
        return std::make_unique<Writer>(*this, os::Env::createStagedFile(target));
    }
    void renameFile(const os::fs::path &from, const os::fs::path &to) override
    {
        if (step() == crashAt)
            throw os::OsError("simulated crash before renaming", from);
        os::Env::renameFile(from, to);
    }
    int step() { return ++steps; }

    class Writer : public os::FileWriter
    {
    public:
        Writer(CrashingEnv &env, std::unique_ptr<os::FileWriter> file)
            : m_env(env), m_file(std::move(file))
        {
        }
        const os::fs::path &path() const override { return m_file->path(); }
        void write(std::string_view chunk) override { m_file->write(chunk); }
        bool append(const os::fs::path &from) override
        {
            if (m_env.step() == m_env.crashAt)
                throw os::OsError("simulated unreadable log", from);
            return m_file->append(from);
        }
        void close() override
        {
            if (m_env.step() == m_env.crashAt)
                throw os::OsError("simulated crash while writing", m_file->path());
            m_file->close();
        }

    private:
        CrashingEnv &m_env;
        std::unique_ptr<os::FileWriter> m_file;
    };

    std::chrono::system_clock::time_point clock =
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} + std::chrono::hours(14) +
        std::chrono::minutes(5);
    int crashAt = 0;
    int steps = 0;
};

class ActivityLogTest : public ::testing::Test
{
protected:
    ActivityLogTest() : m_scoped(m_env)
    {
        m_env.setWorkingDirectory(m_dir.path());
        m_log = std::make_unique<TCL>();
        m_env.setWorkingDirectory(std::filesystem::temp_directory_path());
    }

    std::filesystem::path logFile() const { return m_dir / "LogFiles" / "C_KX73PA_Log.qdc"; }

    fixtures::ScratchDir m_dir;
    CrashingEnv m_env;
    os::ScopedEnv m_scoped;
    std::unique_ptr<TCL> m_log;
};

TEST_F(ActivityLogTest, NewestEntryFirstWithItsHeadingBetweenTabs)
{
    const std::string when = text::formatDateTime("mm/dd/yyyy", m_env.nowLocal()) + "\t" +
                             text::formatDateTime("hh:nn:ss", m_env.nowLocal()) + "\t";
    m_log->pWriteLog("KX73PA", "Quote 1001 added", 1);
    EXPECT_EQ(lines(logFile()),
              std::vector<std::string>{when + "           ADD     \tQuote 1001 added"});
    EXPECT_FALSE(std::filesystem::exists(m_dir / "LogFiles" / "C_KX73PA_Temp_Log.qdc"));
    // The lock file stays for the next writer; its lock went with the write.
    EXPECT_TRUE(
        os::env().lockFile(m_dir / "LogFiles" / "C_KX73PA_Log.lck", std::chrono::milliseconds(0)));

    m_log->pWriteLog("KX73PA", "Pricing opened", 13);
    m_log->pWriteLog("KX73PA", "odd", 8);
    const std::vector<std::string> expected{
        when + "\todd",
        when + "open               \tPricing opened",
        "",
        when + "           ADD     \tQuote 1001 added",
    };
    EXPECT_EQ(lines(logFile()), expected);
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(TCL::fGetHeadingType(type).size(), 19u) << type;
    EXPECT_EQ(TCL::fGetHeadingType(16), "");
}

// Years of entries: the old log follows the new entry byte for byte, past every block the copy
// takes at a time.
TEST_F(ActivityLogTest, ALongLogKeepsEveryByteBehindTheNewEntry)
{
    m_log->pWriteLog("KX73PA", "first", 1);
    std::string old;
    for (int i = 0; old.size() < (std::size_t(5) << 20) + 777; ++i)
        old +=
            "03/07/2026\t14:05:00\t           COPY    \tQuote # " + std::to_string(i) + " copied\n";
    std::ofstream(logFile(), std::ios::binary | std::ios::trunc) << old;
    m_log->pWriteLog("KX73PA", "Quote # 7 added.", 1);
    const std::string now = slurp(logFile());
    ASSERT_EQ(now.size(), old.size() + lines(logFile()).front().size() + 1);
    EXPECT_TRUE(now.ends_with(old));
    EXPECT_TRUE(now.starts_with(text::formatDateTime("mm/dd/yyyy", m_env.nowLocal())));
}

TEST_F(ActivityLogTest, UserIdIsCheckedBeforeAnyPathIsBuilt)
{
    for (const char *id : {"../../etc", " ", "KX73P", "KX73PAB", "kx73pa", "KX73P0", "KX/3PA"}) {
        EXPECT_THROW(m_log->pWriteLog(id, "x", 1), std::invalid_argument) << id;
        EXPECT_THROW(m_log->logFileName(id), std::invalid_argument) << id;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir / "LogFiles"));
}

// No user logged on yet: the empty id has a log of its own.
TEST_F(ActivityLogTest, TheEmptyIdWritesItsOwnLog)
{
    m_log->pWriteLog("", "program closed, no double click", 14);
    EXPECT_EQ(m_log->logFileName(""), m_dir / "LogFiles" / "C__Log.qdc");
    const std::vector<std::string> written = lines(m_dir / "LogFiles" / "C__Log.qdc");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NE(written[0].find("\tprogram closed, no double click"), std::string::npos);
}

// Crash the write at every step in turn: the log always holds its whole history, and the
// next write after the crash succeeds with everything in place.
TEST_F(ActivityLogTest, HistorySurvivesACrashAtEveryStep)
{
    m_log->pWriteLog("KX73PA", "first", 1);
    m_log->pWriteLog("KX73PA", "second", 2);
    const std::string before = slurp(logFile());
    for (int crashAt = 1;; ++crashAt) {
        SCOPED_TRACE(crashAt);
        m_env.steps = 0;
        m_env.crashAt = crashAt;
        bool crashed = false;
        try {
            m_log->pWriteLog("KX73PA", "third", 3);
        } catch (const os::OsError &) {
            crashed = true;
        }
        m_env.crashAt = 0;
        const std::string after = slurp(logFile());
        if (!crashed) {
            EXPECT_EQ(lines(logFile()).size(), 3u);
            EXPECT_TRUE(after.ends_with(before));
            break;
        }
        EXPECT_EQ(after, before);
        m_log->pWriteLog("KX73PA", "after crash", 4);
        EXPECT_TRUE(slurp(logFile()).ends_with(before));
        // Back to the state before the crash for the next round.
        std::ofstream(logFile(), std::ios::binary | std::ios::trunc) << before;
    }
}

// The first file step is reading the old log: an existing log that cannot be read is not
// replaced by the new entry alone, and nothing else is written.
TEST_F(ActivityLogTest, AnExistingLogThatCannotBeReadIsKept)
{
    m_log->pWriteLog("KX73PA", "first", 1);
    const std::string before = slurp(logFile());
    m_env.steps = 0;
    m_env.crashAt = 1;
    EXPECT_THROW(m_log->pWriteLog("KX73PA", "second", 1), os::OsError);
    EXPECT_EQ(m_env.steps, 1);
    EXPECT_EQ(slurp(logFile()), before);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "LogFiles" / "C_KX73PA_Temp_Log.qdc"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir / "LogFiles"),
                            std::filesystem::directory_iterator()),
              2)
        << "only the log and its lock file";

    // A user without a log yet: the append finds nothing to copy, then the write and the renames.
    m_env.steps = 0;
    m_env.crashAt = 0;
    m_log->pWriteLog("BQ42ZD", "first", 1);
    EXPECT_EQ(lines(m_dir / "LogFiles" / "C_BQ42ZD_Log.qdc").size(), 1u);
    EXPECT_EQ(m_env.steps, 4) << "the append, the write and the two renames";
}

TEST_F(ActivityLogTest, ALockHeldElsewhereIsRespectedAndALeftoverFileIsNot)
{
    m_log->pWriteLog("KX73PA", "first", 1);
    const std::string before = slurp(logFile());
    const auto lockFile = m_dir / "LogFiles" / "C_KX73PA_Log.lck";
    auto other = os::env().lockFile(lockFile, std::chrono::milliseconds(0));
    ASSERT_TRUE(other);
    m_log->setLockWait(std::chrono::milliseconds(0));
    EXPECT_THROW(m_log->pWriteLog("KX73PA", "blocked", 1), os::OsError);
    EXPECT_EQ(slurp(logFile()), before);
    m_log->setLockWait(std::chrono::milliseconds(20));
    EXPECT_THROW(m_log->pWriteLog("KX73PA", "blocked", 1), os::OsError);
    other.reset();
    m_log->pWriteLog("KX73PA", "second", 1);
    EXPECT_EQ(lines(logFile()).size(), 2u);

    // A lock file with an owner line, as a writer of an older version left it, takes no turn.
    std::ofstream(lockFile, std::ios::trunc) << "other-pc\t" << 4102444800 << "\n";
    m_log->setLockWait(std::chrono::milliseconds(0));
    m_log->pWriteLog("KX73PA", "third", 1);
    EXPECT_EQ(lines(logFile()).size(), 3u);
}

// The log holds what was done with every quote: no other account reads it, and a link that
// another account planted in a folder it may write redirects nothing.
TEST_F(ActivityLogTest, TheLogIsClosedToOthersAndFollowsNoPlantedLink)
{
    std::filesystem::permissions(m_dir.path(), std::filesystem::perms(0755));
    m_log->pWriteLog("KX73PA", "Quote 1001 added", 1);
    fixtures::expectClosedToOthers(m_dir / "LogFiles");
    fixtures::expectClosedToOthers(logFile());
    fixtures::expectClosedToOthers(m_dir / "LogFiles" / "C_KX73PA_Log.lck");

    // The log's folder opened to a planter, who links the log, the lock and the temporary
    // file of another user id to files only the dealer may read.
    std::filesystem::permissions(m_dir / "LogFiles", std::filesystem::perms(0777));
    const auto secret = m_dir / "secret";
    std::ofstream(secret) << "MailServer.Password=hunter2\n";
    std::filesystem::permissions(secret, std::filesystem::perms(0600));
    const auto dir = m_dir / "LogFiles";
    struct Planted
    {
        const char *name; // a link at this name
        const char *id;   // the user id whose entry meets it
    } planted[] = {{"C_BQ42ZD_Log.qdc", "BQ42ZD"},
                   {"C_MN81RT_Log.lck", "MN81RT"},
                   {"C_WW17HC_Temp_Log.qdc", "WW17HC"}};
    for (const Planted &p : planted) {
        SCOPED_TRACE(p.name);
        std::filesystem::create_symlink(secret, dir / p.name);
        if (std::string(p.name).find("Temp") != std::string::npos) {
            // The temporary name is only ever replaced, never opened: the entry goes in.
            m_log->pWriteLog(p.id, "entry", 1);
            EXPECT_EQ(lines(dir / ("C_" + std::string(p.id) + "_Log.qdc")).size(), 1u);
        } else {
            try {
                m_log->pWriteLog(p.id, "entry", 1);
                ADD_FAILURE() << "wrote through a link";
            } catch (const os::OsError &e) {
                EXPECT_NE(std::string(e.what()).find(p.name), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(slurp(secret), "MailServer.Password=hunter2\n");
        EXPECT_EQ(fixtures::modeOf(secret), 0600u);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "C_BQ42ZD_Log.qdc"));

    // The log folder itself replaced by a link: refused before anything is opened in it.
    const auto other = m_dir / "elsewhere";
    std::filesystem::create_directory(other);
    std::filesystem::rename(dir, m_dir / "LogFiles.old");
    std::filesystem::create_directory_symlink(other, dir);
    EXPECT_THROW(m_log->pWriteLog("KX73PA", "entry", 1), os::OsError);
    EXPECT_TRUE(std::filesystem::is_empty(other));
}

// A second workstation, a real process writing the same user's log in the same folder.
class LogWriterProcesses : public ActivityLogTest
{
protected:
    ~LogWriterProcesses() override
    {
        for (auto &p : m_processes) {
            p->kill();
            p->waitForFinished(10000);
        }
    }

    QProcess &start(const QStringList &arguments)
    {
        auto p = std::make_unique<QProcess>();
        p->start(QUOTE_LOG_WRITER,
                 QStringList{QString::fromStdString(m_dir.path().string())} + arguments);
        EXPECT_TRUE(p->waitForStarted(10000));
        m_processes.push_back(std::move(p));
        return *m_processes.back();
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(LogWriterProcesses, EntriesOfTwoWritersAllSurvive)
{
    constexpr int kEach = 60;
    QProcess &a = start({"write", "a", QString::number(kEach)});
    QProcess &b = start({"write", "b", QString::number(kEach)});
    for (QProcess *p : {&a, &b}) {
        p->write("go\n");
        ASSERT_TRUE(p->waitForBytesWritten(10000));
        p->closeWriteChannel();
    }
    for (QProcess *p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
    }
    std::map<std::string, int> seen;
    for (const std::string &line : lines(logFile()))
        ++seen[text::split(line, '\t').back()];
    EXPECT_EQ(seen.size(), 2u * kEach);
    for (const char *who : {"a", "b"})
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(seen[who + std::to_string(i)], 1) << who << i;
}

TEST_F(LogWriterProcesses, AKilledHolderDoesNotBlockTheNextWriter)
{
    QProcess &holder = start({"hold"});
    QByteArray out;
    while (!out.contains("held\n") && holder.waitForReadyRead(10000))
        out += holder.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held\n")) << out.constData();
    m_log->setLockWait(std::chrono::milliseconds(0));
    EXPECT_THROW(m_log->pWriteLog("KX73PA", "blocked", 1), os::OsError);

    holder.kill(); // SIGKILL: nothing of the holder's own runs, the lock file stays
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "LogFiles" / "C_KX73PA_Log.lck"));
    m_log->pWriteLog("KX73PA", "after the crash", 1);
    EXPECT_EQ(lines(logFile()).size(), 1u);
}

TEST(ActivityLogShared, TwoWritersOnOneLogDoNotLoseEntries)
{
    fixtures::ScratchDir dir;
    os::Env &env = os::env();
    const auto previous = env.workingDirectory();
    env.setWorkingDirectory(dir.path());
    TCL first;
    TCL second;
    env.setWorkingDirectory(previous);
    constexpr int kEach = 40;
    std::atomic<int> failures{0};
    auto writer = [&failures](TCL &log, const std::string &who) {
        for (int i = 0; i < kEach; ++i) {
            try {
                log.pWriteLog("KX73PA", who + std::to_string(i), 1);
            } catch (const std::exception &) {
                ++failures;
            }
        }
    };
    std::thread a(writer, std::ref(first), "a");
    std::thread b(writer, std::ref(second), "b");
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(lines(dir / "LogFiles" / "C_KX73PA_Log.qdc").size(), 2u * kEach);
}

} // namespace
