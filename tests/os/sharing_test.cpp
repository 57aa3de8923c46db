/*
 * Tests the modes, group and owner that os::env() gives to what it makes. By default every file
 * and folder made through the Env is closed to other accounts; when the settings file names a
 * SharedGroup, files get 0660 and folders 02770 with that group, and a group that cannot be used
 * stops every write. Other tests cover the process umask, closeTree narrowing an existing tree
 * without following links, refusal of planted links, and keeping the data folder's owner when run
 * as root. The Sharing fixture rewrites the settings file and reloads Settings for each group
 * change; checks that need root fork a child that drops to another account.
 */
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "temp_folder.h"
#include "tests/fixtures/other_account.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace fixtures;

namespace {

// Writes content in binary mode, creating or truncating the file; the stream closes at the end of
// the statement.
void put(const fs::path &p, const std::string &content)
{
    std::ofstream(p, std::ios::binary) << content;
}

// A test in its own folder with its own settings file; `group` names the shop's group.
class Sharing : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directory(m_dir / "program");
        os::env().setFolder(os::Folder::Program, m_dir / "program");
        // Each test starts with an empty SharedGroup, so files are closed to others unless a test
        // names a group.
        nameGroup("");
        fs::create_directory(m_dir / "data");
        // The data folder starts at 0755, readable by any account, so each check shows what the
        // Env sets rather than what the folder had.
        fs::permissions(m_dir / "data", fs::perms(0755)); // as an installation before the mend
    }
    void TearDown() override
    {
        // An empty path restores the default program folder.
        os::env().setFolder(os::Folder::Program, {});
        os::Settings::reload();
        TempFolderTest::TearDown();
    }
    void nameGroup(const std::string &group)
    {
        put(m_dir / "program" / std::string(os::Settings::kFileName),
            "[Settings]\nSharedGroup=" + group + "\n");
        // Reload so the next sharing() call reads the new group.
        os::Settings::reload();
    }
    fs::path data() const { return m_dir / "data"; }
};

// Each way the seam makes a file or folder, by name; it returns what it made.
const std::vector<std::pair<std::string, std::function<fs::path(const fs::path &)>>> &makers()
{
    // Built once on first call; each entry pairs a name for SCOPED_TRACE with a lambda that makes
    // one thing in the given folder and returns its path.
    static const std::vector<std::pair<std::string, std::function<fs::path(const fs::path &)>>>
        list = {
            {"createFolder",
             [](const fs::path &dir) {
                 EXPECT_TRUE(os::env().createFolder(dir / "LogFiles"));
                 return dir / "LogFiles";
             }},
            {"createUniqueSiblingFolder",
             [](const fs::path &dir) { return os::env().createUniqueSiblingFolder(dir / "Set"); }},
            {"createUniqueSibling",
             [](const fs::path &dir) { return os::env().createUniqueSibling(dir / "T.ADT"); }},
            {"createStagedFile",
             [](const fs::path &dir) {
                 auto w = os::env().createStagedFile(dir / "T.ADT");
                 w->write("rows");
                 // Closed before returning so the returned staged name holds a complete file.
                 w->close();
                 return w->path();
             }},
            {"writeFileAtomic",
             [](const fs::path &dir) {
                 os::env().writeFileAtomic(dir / "Journal.txt", "pending");
                 return dir / "Journal.txt";
             }},
            {"copyFile",
             [](const fs::path &dir) {
                 put(dir / "template", "empty table");
                 // The template is left at 0644, so the copy has to get its mode from the Env, not
                 // from the source.
                 fs::permissions(dir / "template", fs::perms(0644));
                 os::env().copyFile(dir / "template", dir / "Dealer.ADT");
                 return dir / "Dealer.ADT";
             }},
            {"lockFile",
             [](const fs::path &dir) {
                 // The FileLock is dropped at the end of the statement, releasing the lock; the
                 // lock file stays and is what gets checked.
                 os::env().lockFile(dir / "QuoteStore.lck", std::chrono::milliseconds(0));
                 return dir / "QuoteStore.lck";
             }},
        };
    return list;
}

TEST_F(Sharing, WhatTheSeamMakesIsClosedToOtherAccounts)
{
    for (const auto &[name, make] : makers()) {
        SCOPED_TRACE(name);
        expectClosedToOthers(make(data()));
    }
}

TEST_F(Sharing, WithTheShopsGroupItsMembersReadAndWriteAndNoOneElse)
{
    nameGroup(shopGroupName());
    const os::Sharing s = os::env().sharing();
    EXPECT_EQ(s.fileMode, 0660u);
    // The leading 2 is the set-group-id bit, so entries made later in the folder take its group.
    EXPECT_EQ(s.folderMode, 02770u);
    ASSERT_TRUE(s.group);
    EXPECT_EQ(*s.group, shopGroupId());
    for (const auto &[name, make] : makers()) {
        SCOPED_TRACE(name);
        expectSharedWith(make(data()), shopGroupId());
    }
    // A new file in a folder of the group keeps the group, whoever makes it.
    ASSERT_TRUE(os::env().createFolder(data() / "Backup"));
    put(data() / "Backup" / "made-by-a-library", "x");
    // The file is made by a plain ofstream, not the Env, and still gets the group.
    EXPECT_EQ(groupOf(data() / "Backup" / "made-by-a-library"), shopGroupId());
}

TEST_F(Sharing, AGroupThatIsUnknownStopsEveryWrite)
{
    nameGroup("no-such-group-here");
    // The group is resolved before anything is made, so each write throws and the data folder
    // stays empty.
    EXPECT_THROW(os::env().sharing(), os::OsError);
    EXPECT_THROW(os::env().createUniqueSibling(data() / "T.ADT"), os::OsError);
    EXPECT_FALSE(fs::exists(data() / "LogFiles"));
    EXPECT_THROW(os::env().createFolder(data() / "LogFiles"), os::OsError);
    EXPECT_FALSE(fs::exists(data() / "LogFiles"));
    EXPECT_TRUE(fs::is_empty(data()));

    // A group this account is not in: its files could not be given the group.
    if (!runningAsRoot())
        return;
    nameGroup(shopGroupName());
    const pid_t child = ::fork();
    if (child == 0) {
        // Only root can switch to kStrangerId; exit code 3 means the switch failed, 0 an error
        // naming non-membership, 2 any other error, 1 no error at all.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kStrangerId) != 0 ||
            ::setuid(kStrangerId) != 0)
            ::_exit(3);
        try {
            os::env().sharing();
        } catch (const os::OsError &e) {
            ::_exit(std::string(e.what()).find("not a member") != std::string::npos ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Sharing, TheProcessMaskClosesWhatOtherLibrariesMake)
{
    const mode_t before = ::umask(022);
    os::env().closeNewFiles();
    put(data() / "report.pdf", "%PDF");
    fs::create_directory(data() / "made");
    // Restoring the old mask returns the mask closeNewFiles set.
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, 077u);
    expectClosedToOthers(data() / "report.pdf");
    expectClosedToOthers(data() / "made");
}

TEST_F(Sharing, ClosingATreeKeepsOwnersAndLeavesLinksAlone)
{
    fs::create_directories(data() / "Backup" / "Set-1");
    put(data() / "QuoteHeaders.ADT", "h");
    put(data() / "Backup" / "Set-1" / "RestoreAll.ADT", "l");
    put(m_dir / "elsewhere", "not the dealer's");
    fs::permissions(m_dir / "elsewhere", fs::perms(0644));
    fs::create_symlink(m_dir / "elsewhere", data() / "Backup" / "link");
    for (const char *p : {"", "Backup", "Backup/Set-1"})
        fs::permissions(data() / p, fs::perms(0755));
    if (runningAsRoot()) {
        ASSERT_EQ(::chown((data() / "QuoteHeaders.ADT").c_str(), kStrangerId, kStrangerId), 0);
    }

    if (runningAsRoot()) { // as the installation was: open to anyone
        EXPECT_TRUE(
            opensAs(data() / "Backup" / "Set-1" / "RestoreAll.ADT", kStrangerId, {}, O_RDONLY));
    }
    // Modes are narrowed across the tree while the owner of a file of another account stays, and
    // the link is neither followed nor changed.
    os::env().closeTree(data());
    for (const char *p :
         {"", "Backup", "Backup/Set-1", "QuoteHeaders.ADT", "Backup/Set-1/RestoreAll.ADT"})
        expectClosedToOthers(data() / p);
    EXPECT_EQ(modeOf(m_dir / "elsewhere"), 0644u);
    EXPECT_TRUE(fs::is_symlink(data() / "Backup" / "link"));
    if (runningAsRoot()) {
        EXPECT_EQ(ownerOf(data() / "QuoteHeaders.ADT"), kStrangerId);
    }

    nameGroup(shopGroupName());
    // With a group named, a second pass gives the tree the shared modes and that group.
    os::env().closeTree(data());
    for (const char *p : {"", "Backup", "QuoteHeaders.ADT", "Backup/Set-1/RestoreAll.ADT"})
        expectSharedWith(data() / p, shopGroupId());
}

TEST_F(Sharing, RunAsRootWhatIsWrittenKeepsTheDealersOwner)
{
    if (!runningAsRoot()) {
        // Only root can make a file of another account; anyone else owns what it writes.
        EXPECT_EQ(os::env().foreignOwnerIn(data()), std::nullopt);
        put(data() / "theirs", "x");
        return;
    }
    // The dealer's folder and one of its files; the run is root's.
    ASSERT_EQ(::chown(data().c_str(), kStrangerId, kStrangerId), 0);
    put(data() / "QuoteHeaders.ADT", "old");
    ASSERT_EQ(::chown((data() / "QuoteHeaders.ADT").c_str(), kStrangerId + 7, kStrangerId + 7), 0);
    // The data folder's owner differs from root's, yet no foreign owner is reported for root's
    // run.
    EXPECT_EQ(os::env().foreignOwnerIn(data()), std::nullopt);

    for (const auto &[name, make] : makers()) {
        SCOPED_TRACE(name);
        const fs::path made = make(data());
        // Each maker's result takes the owner and group of the data folder, not root's.
        EXPECT_EQ(ownerOf(made), kStrangerId);
        EXPECT_EQ(groupOf(made), kStrangerId);
    }
    // A file put in place of another takes the replaced one's owner.
    const fs::path staged = os::env().createUniqueSibling(data() / "QuoteHeaders.ADT");
    // A sibling made for an existing file takes that file's owner.
    EXPECT_EQ(ownerOf(staged), kStrangerId + 7);
    ASSERT_EQ(::chown(staged.c_str(), 0, 0), 0);
    os::env().renameFile(staged, data() / "QuoteHeaders.ADT");
    // The rename gives the replaced file's owner and group back to the file put in its place,
    // though the staged file was set to root.
    EXPECT_EQ(ownerOf(data() / "QuoteHeaders.ADT"), kStrangerId + 7);
    EXPECT_EQ(groupOf(data() / "QuoteHeaders.ADT"), kStrangerId + 7);
    // A copy over a file keeps the file and so its owner.
    put(m_dir / "template", "new");
    os::env().copyFile(m_dir / "template", data() / "QuoteHeaders.ADT");
    EXPECT_EQ(ownerOf(data() / "QuoteHeaders.ADT"), kStrangerId + 7);
    // Copying over an existing file writes into it, keeping its owner, with mode 0600.
    EXPECT_EQ(modeOf(data() / "QuoteHeaders.ADT"), 0600u);
}

TEST_F(Sharing, AnotherAccountsDataIsNamedByItsOwner)
{
    if (!runningAsRoot()) {
        // This account cannot make another's file; the system's own are root's.
        EXPECT_EQ(os::env().foreignOwnerIn("/etc/hostname"), "root");
        return;
    }
    // Seen from an account that owns none of it, by a child that drops to it.
    ASSERT_EQ(::chown(data().c_str(), kStrangerId, kStrangerId), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kMemberId) != 0 || ::setuid(kMemberId) != 0)
            ::_exit(3);
        // The child, as kMemberId, owns nothing in data; the owner comes back as a number, which
        // it compares with kStrangerId.
        const auto owner = os::env().foreignOwnerIn(data());
        ::_exit(owner == std::to_string(kStrangerId) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Sharing, LinksPlantedAtALockOrACopyAreRefusedAndTheirTargetsKept)
{
    put(m_dir / "victim", "secret");
    fs::permissions(m_dir / "victim", fs::perms(0600));
    fs::create_symlink(m_dir / "victim", data() / "C_ABC123_Log.lck");
    fs::create_symlink(m_dir / "victim", data() / "Dealer.ADT");
    fs::create_symlink(m_dir / "victim", data() / "C_ABC123_Log.qdc");
    fs::create_symlink(m_dir / "missing", data() / "dangling.lck");
    put(m_dir / "template", "template");

    EXPECT_THROW(os::env().lockFile(data() / "C_ABC123_Log.lck", std::chrono::milliseconds(0)),
                 os::OsError);
    // A dangling link is refused too, and its missing target is not created.
    EXPECT_THROW(os::env().lockFile(data() / "dangling.lck", std::chrono::milliseconds(0)),
                 os::OsError);
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_THROW(os::env().copyFile(m_dir / "template", data() / "Dealer.ADT"), os::OsError);
    try {
        os::env().readRegularFile(data() / "C_ABC123_Log.qdc");
        ADD_FAILURE() << "read through a link";
    } catch (const os::OsError &e) {
        // The error message names the path that was refused.
        EXPECT_NE(std::string(e.what()).find("C_ABC123_Log.qdc"), std::string::npos) << e.what();
    }
    // readRegularFile refuses a folder and returns nullopt for a missing file.
    EXPECT_THROW(os::env().readRegularFile(data()), os::OsError); // a folder
    EXPECT_EQ(os::env().readRegularFile(data() / "free"), std::nullopt);
    // requireRealFolder refuses a link, here one leading to a file.
    EXPECT_THROW(os::env().requireRealFolder(data() / "Dealer.ADT"), os::OsError);
    EXPECT_EQ(os::env().readFile(m_dir / "victim"), "secret");
    // The victim keeps both its content and its mode.
    EXPECT_EQ(modeOf(m_dir / "victim"), 0600u);
}

// A folder of the tree swapped for a link while the tree is closed (another account that can
// write the installation, racing an upgrade run as root) never leads the run outside the
// tree: no file the link leads to changes its mode.
TEST_F(Sharing, ClosingATreeNeverFollowsAFolderSwappedForALink)
{
    constexpr int kFiles = 400;
    fs::create_directories(data() / "Sub");
    fs::create_directories(m_dir / "outside");
    // 400 files on each side give the swapper many chances to land between closeTree's steps.
    for (int i = 0; i < kFiles; ++i) {
        put(data() / "Sub" / ("f" + std::to_string(i)), "x");
        put(m_dir / "outside" / ("f" + std::to_string(i)), "x");
        fs::permissions(m_dir / "outside" / ("f" + std::to_string(i)), fs::perms(0644));
    }
    fs::create_directory_symlink(m_dir / "outside", data() / "Swap");
    const pid_t swapper = ::fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) // swaps the folder and the link until it is stopped
        for (;;)
            ::renameat2(AT_FDCWD, (data() / "Sub").c_str(), AT_FDCWD, (data() / "Swap").c_str(),
                        RENAME_EXCHANGE);
    // Forty passes over the tree; an OsError only means a name vanished, while a changed mode
    // outside the tree would be the failure.
    for (int round = 0; round < 40; ++round) {
        try {
            os::env().closeTree(data());
        } catch (const os::OsError &) { // a name gone between its listing and its visit
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    int changed = 0;
    for (int i = 0; i < kFiles; ++i)
        changed += modeOf(m_dir / "outside" / ("f" + std::to_string(i))) != 0644u;
    EXPECT_EQ(changed, 0);
}

} // namespace
