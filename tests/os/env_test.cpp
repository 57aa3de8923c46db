/*
 * Tests the services of the process-wide os::Env that code reaches through os::env(): file copy,
 * rename and removal, case-blind listing, atomic and staged writes, fresh sibling files and
 * folders, file locks, the clock, standard folders and machine identity. Tests that need a scratch
 * folder use the TempFolderTest fixture and its m_dir; others build their own os::Env. Faults and
 * a fixed clock are injected by subclassing Env, overriding one virtual method and installing the
 * subclass with os::ScopedEnv for one block, after which os::env() is the default again. Tests
 * that change environment variables put back the earlier value before they return, because later
 * tests read the same variables.
 */
#include "platform/os/env.h"

#include "platform/text/dates.h"
#include "temp_folder.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using EnvFiles = TempFolderTest;

// Writes content in binary mode, creating or truncating the file; the temporary stream is closed
// at the end of the statement, so the file is complete before the next line runs.
void put(const fs::path &p, const std::string &content)
{
    std::ofstream(p, std::ios::binary) << content;
}

TEST_F(EnvFiles, CopyRenameRemoveAndSizes)
{
    os::Env &e = os::env();
    put(m_dir / "a.ADT", "12345");
    EXPECT_TRUE(e.fileExists(m_dir / "a.ADT"));
    EXPECT_FALSE(e.fileExists(m_dir));
    EXPECT_TRUE(e.folderExists(m_dir));
    EXPECT_EQ(e.fileSize(m_dir / "a.ADT"), 5u);
    // A missing path yields a result that tests false, which is how callers tell "no file" from a
    // size.
    EXPECT_FALSE(e.fileSize(m_dir / "none"));

    e.copyFile(m_dir / "a.ADT", m_dir / "b.ADT");
    put(m_dir / "a.ADT", "new");
    // b.ADT already holds "12345" from the first copy, so reading "new" afterwards proves that a
    // copy onto an existing file overwrites it.
    e.copyFile(m_dir / "a.ADT", m_dir / "b.ADT"); // replaces
    EXPECT_EQ(e.readFile(m_dir / "b.ADT"), "new");
    // A missing source raises os::OsError instead of returning a flag.
    EXPECT_THROW(e.copyFile(m_dir / "missing", m_dir / "c"), os::OsError);

    put(m_dir / "c.ADT", "c");
    e.renameFile(m_dir / "c.ADT", m_dir / "b.ADT"); // replaces atomically
    EXPECT_EQ(e.readFile(m_dir / "b.ADT"), "c");
    EXPECT_FALSE(e.fileExists(m_dir / "c.ADT"));
    try {
        e.renameFile(m_dir / "missing", m_dir / "x");
        FAIL() << "rename of a missing file succeeded";
    } catch (const os::OsError &error) {
        // The error carries the path that failed, here the source, not the destination.
        EXPECT_EQ(error.path(), m_dir / "missing");
    }

    EXPECT_TRUE(e.removeFile(m_dir / "b.ADT"));
    // Removal counts as success when nothing is there, so a second call also returns true.
    EXPECT_TRUE(e.removeFile(m_dir / "b.ADT")); // already gone
    EXPECT_FALSE(e.readFile(m_dir / "b.ADT"));

    EXPECT_TRUE(e.createFolder(m_dir / "Backup"));
    // An existing folder is success, but missing parents are not made: the next call returns
    // false.
    EXPECT_TRUE(e.createFolder(m_dir / "Backup"));
    EXPECT_FALSE(e.createFolder(m_dir / "no" / "parent"));

    // diskSpace reports the filesystem holding the folder; free space can never exceed the total,
    // and a missing path gives a result that tests false.
    const auto space = e.diskSpace(m_dir);
    ASSERT_TRUE(space);
    EXPECT_GT(space->totalBytes, 0u);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_FALSE(e.diskSpace(m_dir / "missing"));
}

TEST_F(EnvFiles, ListAndFindWithoutRegardToCase)
{
    os::Env &e = os::env();
    for (const char *name : {"Quote.adt", "QUOTE.ADM", "parts.ADT", "notes.txt", "Ads.Ini"})
        put(m_dir / name, "x");
    fs::create_directory(m_dir / "Sub.ADT");
    // Patterns match without regard to case, and folders are left out unless the third argument is
    // true. The list is also sorted without regard to case: "QUOTE.ADM" follows "parts.ADT"
    // although 'Q' sorts before 'p' by byte value.
    EXPECT_EQ(e.listFolder(m_dir, "*.AD?"),
              (std::vector<std::string>{"parts.ADT", "QUOTE.ADM", "Quote.adt"}));
    EXPECT_EQ(e.listFolder(m_dir, "*.adt", true),
              (std::vector<std::string>{"parts.ADT", "Quote.adt", "Sub.ADT"}));
    EXPECT_EQ(e.listFolder(m_dir, "q*"), (std::vector<std::string>{"QUOTE.ADM", "Quote.adt"}));
    // "?" stands for exactly one character, so "notes.txt" matches while "Quote.adt" does not.
    EXPECT_EQ(e.listFolder(m_dir, "?otes.*"), (std::vector<std::string>{"notes.txt"}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(e.listFolder(m_dir / "missing").empty());

    // findNoCase returns the name as it is spelled on disk; a longer name that only begins with a
    // match, or a missing folder, gives a result that tests false.
    EXPECT_EQ(e.findNoCase(m_dir, "ADS.ini"), m_dir / "Ads.Ini");
    EXPECT_EQ(e.findNoCase(m_dir, "Ads.Ini"), m_dir / "Ads.Ini");
    EXPECT_FALSE(e.findNoCase(m_dir, "Ads.ini.bak"));
    EXPECT_FALSE(e.findNoCase(m_dir / "missing", "x"));
}

// A rename that fails (the fault a test injects through the seam) leaves the old content and
// no temporary file.
class FailingRename : public os::Env
{
public:
    // Throws with the source path, as the real rename does for a missing source.
    void renameFile(const fs::path &from, const fs::path &) override
    {
        throw os::OsError("injected rename failure", from);
    }
};

TEST_F(EnvFiles, AtomicWriteKeepsTheOldFileWhenTheRenameFails)
{
    const fs::path file = m_dir / "registry.ini";
    os::env().writeFileAtomic(file, "old");
    EXPECT_EQ(os::env().readFile(file), "old");
    // Once installed, os::env() is this object, so writeFileAtomic runs on it and its rename step
    // throws after the new content is staged.
    FailingRename failing;
    {
        os::ScopedEnv scoped(failing);
        EXPECT_THROW(os::env().writeFileAtomic(file, "new"), os::OsError);
    }
    EXPECT_EQ(os::env().readFile(file), "old");
    // Only the original name is left, so the staged temporary file was removed on the failure
    // path.
    EXPECT_EQ(os::env().listFolder(m_dir), (std::vector<std::string>{"registry.ini"}));
    // writeFileAtomic does not make missing parent folders.
    EXPECT_THROW(os::env().writeFileAtomic(m_dir / "missing" / "f", "x"), os::OsError);
}

// A staged file takes its chunks in order and is flushed and closed whole; once a link or
// another file has taken its name, the close refuses, and what it points to stays untouched.
TEST_F(EnvFiles, AStagedFileIsWrittenInChunksAndNeverThroughItsName)
{
    const fs::path target = m_dir / "CabModsAB.ADT";
    // The writer picks a fresh name in the target's folder that begins with the target name and a
    // dot; the target itself is never created (checked below).
    std::unique_ptr<os::FileWriter> file = os::env().createStagedFile(target);
    EXPECT_EQ(file->path().parent_path(), m_dir);
    EXPECT_EQ(file->path().filename().string().rfind("CabModsAB.ADT.", 0), 0u);
    file->write("ab");
    // An empty chunk is allowed and adds nothing, so the three writes join to "abcde".
    file->write("");
    file->write("cde");
    file->close();
    EXPECT_EQ(os::env().readFile(file->path()), "abcde");
    // Writing after close is an error, not a silent no-op.
    EXPECT_THROW(file->write("f"), os::OsError);
    EXPECT_FALSE(fs::exists(target));

    const fs::path victim = m_dir / "victim";
    put(victim, "keep");
    struct Case
    {
        const char *name;
        // True plants a symbolic link to the victim; false plants a plain file.
        bool link; // a link to the victim, else another file
    };
    for (const Case c : {Case{"a planted link", true}, Case{"another file", false}}) {
        std::unique_ptr<os::FileWriter> swapped = os::env().createStagedFile(target);
        // The staged name is emptied and refilled behind the writer's back, so close must find
        // that the name no longer refers to the file it wrote.
        fs::remove(swapped->path());
        if (c.link)
            fs::create_symlink(victim, swapped->path());
        else
            put(swapped->path(), "other");
        swapped->write("new");
        EXPECT_THROW(swapped->close(), os::OsError) << c.name;
        EXPECT_EQ(os::env().readFile(victim), "keep") << c.name;
        // Through the link, "keep" is the victim's content; the bytes written never reach the
        // link's target or the replacing file.
        EXPECT_EQ(os::env().readFile(swapped->path()), c.link ? "keep" : "other") << c.name;
        fs::remove(swapped->path());
    }
}

TEST_F(EnvFiles, UniqueSiblingsNeverFollowAPlantedLink)
{
    const fs::path file = m_dir / "registry.ini";
    const fs::path victim = m_dir / "victim";
    put(victim, "keep");
    // Links planted where a writer naming its temporary file by process id would write.
    fs::create_symlink(victim, m_dir / ("registry.ini.tmp" + std::to_string(::getpid())));
    fs::create_symlink(victim, m_dir / "registry.ini.tmp");
    os::env().writeFileAtomic(file, "new");
    EXPECT_EQ(os::env().readFile(file), "new");
    EXPECT_EQ(os::env().readFile(victim), "keep");
    // The target must end as a regular file, not as one of the planted links renamed into place.
    EXPECT_FALSE(fs::is_symlink(file));

    // Each call creates an empty regular file named "<name>.<something>.tmp" beside the given
    // path, distinct from earlier calls.
    const fs::path a = os::env().createUniqueSibling(file);
    const fs::path b = os::env().createUniqueSibling(file);
    EXPECT_NE(a, b);
    for (const fs::path &p : {a, b}) {
        EXPECT_EQ(p.parent_path(), m_dir);
        EXPECT_EQ(p.filename().string().rfind("registry.ini.", 0), 0u) << p;
        EXPECT_EQ(p.extension(), ".tmp");
        // symlink_status checks the name itself, so a link to a regular file would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p))) << p;
        EXPECT_EQ(fs::file_size(p), 0u);
    }
    EXPECT_THROW(os::env().createUniqueSibling(m_dir / "missing" / "f"), os::OsError);
}

TEST_F(EnvFiles, AUniqueFolderIsFreshPrivateAndRemovedOnlyWhenEmpty)
{
    // Same naming as sibling files, but a folder, created with mode 0700 (owner_all) whatever the
    // process umask.
    const fs::path a = os::env().createUniqueSiblingFolder(m_dir / ".set");
    const fs::path b = os::env().createUniqueSiblingFolder(m_dir / ".set");
    EXPECT_NE(a, b);
    for (const fs::path &p : {a, b}) {
        EXPECT_EQ(p.parent_path(), m_dir);
        EXPECT_EQ(p.filename().string().rfind(".set.", 0), 0u) << p;
        EXPECT_EQ(p.extension(), ".tmp");
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(p))) << p;
        EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_THROW(os::env().createUniqueSiblingFolder(m_dir / "missing" / "f"), os::OsError);

    put(a / "file", "x");
    // removeFolder returns false and leaves content alone while the folder is not empty; once
    // empty it removes it, and a folder already gone also counts as success.
    EXPECT_FALSE(os::env().removeFolder(a));
    EXPECT_TRUE(fs::exists(a / "file"));
    fs::remove(a / "file");
    EXPECT_TRUE(os::env().removeFolder(a));
    EXPECT_FALSE(fs::exists(a));
    EXPECT_TRUE(os::env().removeFolder(a)); // gone already
}

TEST_F(EnvFiles, LinkingNeverReplacesAFile)
{
    put(m_dir / "a", "a");
    put(m_dir / "b", "b");
    // The new name shows the source's content; linkFile returns false rather than replace an
    // existing name, and throws when the source is missing.
    EXPECT_TRUE(os::env().linkFile(m_dir / "a", m_dir / "c"));
    EXPECT_EQ(os::env().readFile(m_dir / "c"), "a");
    EXPECT_FALSE(os::env().linkFile(m_dir / "a", m_dir / "b"));
    EXPECT_EQ(os::env().readFile(m_dir / "b"), "b");
    EXPECT_THROW(os::env().linkFile(m_dir / "missing", m_dir / "d"), os::OsError);
}

TEST_F(EnvFiles, AFileLockHasOneHolderAtATime)
{
    const fs::path file = m_dir / "C_ABC123_Log.lck";
    os::Env &e = os::env();
    // A zero timeout makes a single attempt.
    auto first = e.lockFile(file, std::chrono::milliseconds(0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(e.fileExists(file));
    // Each call is its own holder, also within one process.
    EXPECT_FALSE(e.lockFile(file, std::chrono::milliseconds(0)));
    EXPECT_FALSE(e.lockFile(file, std::chrono::milliseconds(30)));
    // A waiting caller takes it once the holder lets go.
    std::unique_ptr<os::FileLock> second;
    std::thread waiter(
        [&] { second = os::Env().lockFile(file, std::chrono::milliseconds(10000)); });
    first.reset();
    waiter.join();
    EXPECT_TRUE(second);
    second.reset();
    // Releasing leaves the lock file in place; only the lock is dropped.
    EXPECT_TRUE(e.fileExists(file)); // the file stays for the next holder
    EXPECT_TRUE(e.lockFile(file, std::chrono::milliseconds(0)));
    EXPECT_THROW(e.lockFile(m_dir / "missing" / "f", std::chrono::milliseconds(0)), os::OsError);
}

TEST_F(EnvFiles, SharedLocksKeepOnlyTheExclusiveHolderOut)
{
    const fs::path file = m_dir / "QuoteStore.lck";
    os::Env &e = os::env();
    const auto none = std::chrono::milliseconds(0);
    auto reader1 = e.lockFile(file, none, os::LockMode::Shared);
    auto reader2 = e.lockFile(file, none, os::LockMode::Shared);
    ASSERT_TRUE(reader1);
    ASSERT_TRUE(reader2);
    // Without a mode the lock is exclusive, refused while either reader holds.
    EXPECT_FALSE(e.lockFile(file, none));
    reader1.reset();
    EXPECT_FALSE(e.lockFile(file, none)); // one reader is enough to keep it out
    reader2.reset();
    auto writer = e.lockFile(file, none);
    ASSERT_TRUE(writer);
    // An exclusive holder also keeps every shared request out.
    EXPECT_FALSE(e.lockFile(file, none, os::LockMode::Shared));
    writer.reset();
    EXPECT_TRUE(e.lockFile(file, none, os::LockMode::Shared));
}

class FixedClock : public os::Env
{
public:
    // nowLocal and other clock readers call this virtual, so a test fixes the time by setting
    // m_now.
    std::chrono::system_clock::time_point now() override { return m_now; }
    // A default time_point is the clock's epoch until a test sets it.
    std::chrono::system_clock::time_point m_now;
};

TEST(EnvClock, ATestFixesTheClockThroughTheSeam)
{
    FixedClock fixed;
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // tm_mon counts from zero, so 2 decodes as month 3; tm_year counts from 1900.
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 14;
    local.tm_min = 5;
    // A tm_isdst of -1 lets mktime decide whether summer time applies, so the hour stays 14 in
    // local time.
    local.tm_isdst = -1;
    fixed.m_now = std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                  std::chrono::milliseconds(250);
    os::ScopedEnv scoped(fixed);
    // nowLocal returns the local date and time as one double that text::decodeDate and decodeTime
    // split; the extra 250 ms comes back as the milliseconds field.
    const double v = os::env().nowLocal();
    EXPECT_EQ(text::decodeDate(v), (text::Date{2024, 3, 7}));
    EXPECT_EQ(text::decodeTime(v), (text::Time{14, 5, 0, 250}));
}

TEST(EnvFolders, OverridesAndTheUsersConfigurationFolder)
{
    os::Env e;
    // The program folder is the one that holds the running executable, whatever its name.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // Without an override the program folder is the parent of the executable named by
    // /proc/self/exe.
    EXPECT_EQ(e.folder(os::Folder::Program), self.parent_path());
    EXPECT_TRUE(e.fileExists(e.folder(os::Folder::Program) / self.filename()));
    e.setFolder(os::Folder::Program, "/opt/x");
    EXPECT_EQ(e.folder(os::Folder::Program), fs::path("/opt/x"));
    // An empty path removes the override and restores the default.
    e.setFolder(os::Folder::Program, "");
    EXPECT_NE(e.folder(os::Folder::Program), fs::path("/opt/x"));

    const char *old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg/home", 1);
    EXPECT_EQ(e.folder(os::Folder::UserConfig), fs::path("/cfg/home"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored, as the standard says
    // A relative XDG_CONFIG_HOME is ignored and the fallback folder, named ".config", is used.
    EXPECT_EQ(e.folder(os::Folder::UserConfig).filename(), ".config");
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(e.folder(os::Folder::Temp).is_absolute());
    // folder(Runtime) must return a folder that exists, making it when needed.
    EXPECT_TRUE(e.folderExists(e.folder(os::Folder::Runtime)));
}

TEST(EnvFolders, DocumentsFolderFollowsTheUsersSetting)
{
    os::Env e;
    const char *oldXdg = std::getenv("XDG_DOCUMENTS_DIR");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char *oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("XDG_DOCUMENTS_DIR", "/srv/dealer/docs", 1);
    // An absolute XDG_DOCUMENTS_DIR is taken as it stands; a relative or missing one falls back to
    // "$HOME/Documents".
    EXPECT_EQ(e.folder(os::Folder::Documents), fs::path("/srv/dealer/docs"));
    ::setenv("XDG_DOCUMENTS_DIR", "docs", 1); // not absolute: ignored
    ::setenv("HOME", "/home/dealer", 1);
    EXPECT_EQ(e.folder(os::Folder::Documents), fs::path("/home/dealer/Documents"));
    ::unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(e.folder(os::Folder::Documents), fs::path("/home/dealer/Documents"));
    if (oldXdg)
        ::setenv("XDG_DOCUMENTS_DIR", savedXdg.c_str(), 1);
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

// Without $XDG_RUNTIME_DIR the locks and sockets go to a folder of this user alone in the
// temporary folder, which any user can write to first.
TEST_F(EnvFiles, WithoutARuntimeFolderEachUserHasAPrivateOne)
{
    const char *old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    os::Env e;
    // With the temporary folder pointed at m_dir, the fallback runtime folder is made inside it
    // where the test can inspect it.
    e.setFolder(os::Folder::Temp, m_dir);
    const auto mode = [](const fs::path &p) {
        return fs::status(p).permissions() & fs::perms::all;
    };

    const fs::path run = e.folder(os::Folder::Runtime);
    EXPECT_EQ(run.parent_path(), m_dir);
    EXPECT_TRUE(run.filename().string().starts_with("VeltoPricing-")) << run;
    // The folder is made with mode 0700, for this user alone.
    EXPECT_EQ(mode(run), fs::perms::owner_all);
    fs::permissions(run, fs::perms::all); // this user's own, opened up: made private again
    // A folder of this user whose mode was widened is narrowed to 0700 again and returned under
    // the same name.
    EXPECT_EQ(e.folder(os::Folder::Runtime), run);
    EXPECT_EQ(mode(run), fs::perms::owner_all);

    // Whatever else holds the name is refused: a link to a folder, a file, another user's
    // folder (that one can be made only by root, as the test runs in CI).
    fs::remove(run);
    fs::create_directory(m_dir / "elsewhere");
    fs::create_directory_symlink(m_dir / "elsewhere", run);
    // A link to a folder at that name is refused, not followed.
    EXPECT_THROW(e.folder(os::Folder::Runtime), os::OsError);
    fs::remove(run);
    put(run, "x");
    EXPECT_THROW(e.folder(os::Folder::Runtime), os::OsError);
    fs::remove(run);
    fs::create_directory(run);
    // chown to another account's id succeeds only with enough privilege; if it fails, the run must
    // not be root, since root would be expected to succeed.
    if (QProcess::execute("chown", {"65534", QString::fromStdString(run.string())}) == 0)
        EXPECT_THROW(e.folder(os::Folder::Runtime), os::OsError);
    else
        EXPECT_NE(e.userName(), "root") << "chown failed";
    if (old)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(EnvIdentity, AdapterAddressPicksTheFirstRealInterfaceByName)
{
    using I = os::NetworkInterface;
    const struct
    {
        // Interfaces in the order the system would list them.
        std::vector<I> interfaces;
        std::string expected;
    } rows[] = {
        {{I{"lo", true, {0, 0, 0, 0, 0, 0}}, I{"eth1", false, {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0x0f}},
          I{"eth0", false, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}}},
         "00-1A-2B-3C-4D-5E"},
        {{I{"a0", false, {0, 0, 0, 0, 0, 0}}, I{"b0", false, {1, 2, 3, 4, 5, 6}}},
         "01-02-03-04-05-06"},
        {{I{"tun0", false, {}}, I{"ib0", false, std::vector<unsigned char>(8, 1)}}, ""},
        {{I{"lo", true, {1, 2, 3, 4, 5, 6}}}, ""},
        {{}, ""},
    };
    // Interfaces are tried in name order, so eth0 wins over eth1 listed first; flagged ones such
    // as lo and all-zero addresses are skipped (a0 loses to b0); only 6-byte addresses count, so
    // the empty and the 8-byte ones give "". The result is upper-case hex pairs joined by '-'.
    for (const auto &row : rows)
        EXPECT_EQ(os::firstAdapterAddress(row.interfaces), row.expected);

    os::Env e;
    const std::string address = e.adapterAddress();
    if (!address.empty()) {
        // Six pairs and five dashes make 17 characters.
        EXPECT_EQ(address.size(), 17u);
    }
    EXPECT_FALSE(e.computerName().empty());
    EXPECT_FALSE(e.userName().empty());
    const os::OsVersion v = e.osVersion();
    EXPECT_EQ(v.system, "Linux");
    EXPECT_GT(v.major, 0);
    // text() joins the system name and the release with one space.
    EXPECT_EQ(v.text(), "Linux " + v.release);
}

TEST_F(EnvFiles, OpenWithDefaultProgramPassesThePathAsOneArgument)
{
    // A stand-in "xdg-open" first on PATH records the arguments it was given.
    const fs::path bin = m_dir / "bin";
    fs::create_directory(bin);
    const fs::path record = m_dir / "args.txt";
    // The script records the argument count and each argument, each followed by '|', into a
    // ".part" file and then moves it into place, so the test never reads a half-written record.
    put(bin / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record.string() +
                              ".part'\nmv '" + record.string() + ".part' '" + record.string() +
                              "'\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // Spaces, ';' and "$(...)" in the name would split it or run commands if it passed through a
    // shell; the record must show exactly one argument equal to it.
    const std::string file = (m_dir / "Setup v2; rm -rf x $(id).exe").string();
    const bool started = os::env().openWithDefaultProgram(file);
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The program is started without waiting, so the test polls up to 10 s for the record.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(os::env().readFile(record), "1|" + file + "|");
}

} // namespace
