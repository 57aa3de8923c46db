// Ostrelle and the owners and modes of the dealer's files: an installation made before its
// files were closed is closed by the run, a run by root (an installer's step) leaves every
// file the dealer's, and a run by an account that owns none of it stops before a change.

#include "ostrelle_fixture.h"

#include "tests/fixtures/other_account.h"

#include <sys/stat.h>
#include <unistd.h>

namespace updater_test {
namespace {

using namespace fixtures;

const std::vector<std::string> kArgs = {"AC", "3.50", "12/01/2026", "Qd"};

class OwnersTest : public OstrelleTest
{
protected:
    // The dealer's folders the run closes.
    std::vector<fs::path> dealerFolders() const
    {
        const auto &l = m_install.layout();
        return {l.quotes(), l.email(), l.logFiles(), l.downloads()};
    }

    // Every entry under the dealer's folders, the folders too.
    std::vector<fs::path> dealerEntries() const
    {
        std::vector<fs::path> entries;
        for (const fs::path &dir : dealerFolders()) {
            entries.push_back(dir);
            for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir))
                entries.push_back(e.path());
        }
        return entries;
    }

    // The installation as one before the mend left it: open to every account, and (as root)
    // owned by `owner` throughout.
    void openEverything(std::optional<unsigned> owner)
    {
        // The program folder's own files (Ostrelle is a link to the build's) stay as built.
        for (const fs::path &entry : dealerEntries()) {
            const bool folder = fs::is_directory(fs::symlink_status(entry));
            fs::permissions(entry, folder ? fs::perms(0755) : fs::perms(0644));
            if (owner) {
                ASSERT_EQ(::lchown(entry.c_str(), *owner, *owner), 0) << entry;
            }
        }
        fs::permissions(root(), fs::perms(0755));
        // A log and a download, as Pricing left them.
        std::ofstream(m_install.layout().logFiles() / "C_A1B2C3_Log.qdc") << "entry\n";
        std::ofstream(m_install.layout().downloads() / "AC.zip") << "archive";
        for (const char *name : {"C_A1B2C3_Log.qdc"})
            fs::permissions(m_install.layout().logFiles() / name, fs::perms(0644));
        fs::permissions(m_install.layout().downloads() / "AC.zip", fs::perms(0644));
        if (owner) {
            ASSERT_EQ(::chown((m_install.layout().logFiles() / "C_A1B2C3_Log.qdc").c_str(), *owner,
                              *owner),
                      0);
            ASSERT_EQ(::chown((m_install.layout().downloads() / "AC.zip").c_str(), *owner, *owner),
                      0);
        }
    }
};

TEST_F(OwnersTest, AnUpgradeClosesTheInstallationAndKeepsTheDealersOwner)
{
    const std::optional<unsigned> dealer =
        runningAsRoot() ? std::optional<unsigned>(kDealerId) : std::nullopt;
    openEverything(dealer);
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_TRUE(fs::exists(quotes() / "3.50_ACComplete.ADT"));
    ASSERT_TRUE(fs::exists(quotes() / "Backup" / "RestoreAll.ADT"));

    const unsigned owner = dealer.value_or(::geteuid());
    const unsigned group = dealer.value_or(::getegid());
    int checked = 0;
    for (const fs::path &entry : dealerEntries()) {
        SCOPED_TRACE(entry.string());
        expectClosedToOthers(entry);
        EXPECT_EQ(ownerOf(entry), owner);
        EXPECT_EQ(groupOf(entry), group);
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // The dealer's Pricing opens every table for writing.
    if (runningAsRoot())
        for (const fs::directory_entry &e : fs::directory_iterator(quotes()))
            if (e.path().extension() == ".ADT") {
                EXPECT_TRUE(opensAs(e.path(), kDealerId, {}, O_RDWR)) << e.path();
            }
}

TEST_F(OwnersTest, WithTheShopsGroupTheRunSharesTheInstallationWithIt)
{
    openEverything(std::nullopt);
    writeSettings("SharedGroup=" + shopGroupName() + "\n");
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    for (const fs::path &entry : dealerEntries()) {
        SCOPED_TRACE(entry.string());
        expectSharedWith(entry, shopGroupId());
    }
}

TEST_F(OwnersTest, AGroupThatIsUnknownStopsTheRunBeforeAChange)
{
    openEverything(std::nullopt);
    writeSettings("SharedGroup=no-such-group-here\n");
    const auto before = snapshot();
    const RunResult r = run(kArgs);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("no-such-group-here"), std::string::npos) << r.errors;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(modeOf(quotes()), 0755u);
}

TEST_F(OwnersTest, AnAccountThatOwnsNoneOfTheDataStopsBeforeAChange)
{
    if (!runningAsRoot()) {
        // Only root can hand the data to another account; this account owns all of it.
        openEverything(std::nullopt);
        EXPECT_EQ(run(kArgs).exitCode, 0);
        return;
    }
    openEverything(kDealerId);
    const auto before = snapshot();
    std::map<std::string, unsigned> modes;
    for (const fs::path &entry : dealerEntries())
        modes[entry.string()] = modeOf(entry);

    QProcess process;
    process.setChildProcessModifier([] {
        const gid_t none[] = {gid_t(kMemberId)};
        if (::setgroups(1, none) != 0 || ::setgid(kMemberId) != 0 || ::setuid(kMemberId) != 0)
            ::_exit(3);
    });
    start(process, "Ostrelle", kArgs);
    ASSERT_TRUE(process.waitForFinished(120000));
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), 1) << errors;
    EXPECT_NE(errors.find("Run Ostrelle as " + std::to_string(kDealerId)), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("nothing was changed"), std::string::npos) << errors;
    EXPECT_EQ(snapshot(), before);
    for (const fs::path &entry : dealerEntries())
        EXPECT_EQ(modeOf(entry), modes[entry.string()]) << entry;
    EXPECT_FALSE(fs::exists(quotes() / "3.50_ACComplete.ADT"));
}

} // namespace
} // namespace updater_test
