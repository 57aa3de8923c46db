// A price archive installs whole or not at all, also when the program is killed half-way; it
// never brings another version's tables nor the pricing folder's own; and its time follows its
// number of entries.

#include "catalog_test_support.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"

#include <zip.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The folder's files and folders with their contents, except the install's lock file, which
// stays once made.
std::map<std::string, std::string> snapshot(const fs::path &dir)
{
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (e.path().filename() != catalog::kArchiveLock)
            files[fs::relative(e.path(), dir).generic_string()] =
                e.is_directory() ? "<folder>" : readAll(e.path());
    return files;
}

// An archive of the given files (name, content), stored.
void writeZip(const fs::path &path, const std::vector<std::pair<std::string, std::string>> &files)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &[name, content] : files) {
        zip_source_t *src = zip_source_buffer(z, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << name;
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    ASSERT_EQ(zip_close(z), 0); // the buffers are read here
}

class ArchiveInstallTest : public CatalogTest
{
protected:
    ~ArchiveInstallTest() override
    {
        os::env().setFolder(os::Folder::Program, {});
        os::Settings::reload();
    }
    void setSettings(const std::string &lines)
    {
        std::ofstream(program.path() / "Pricing.settings.ini") << "[Settings]\n" << lines;
        os::env().setFolder(os::Folder::Program, program.path());
        os::Settings::reload();
    }
    fixtures::ScratchDir program;
    fixtures::ScratchDir scratch;
    fs::path archive = scratch.path() / "AB.zip";
};

// An entry that names another version's table, a table without version, or one of the
// pricing folder's own tables refuses the whole archive, with the entry named; the same names
// below a subfolder, and new files of any kind, are the maker's to ship.
TEST_F(ArchiveInstallTest, AnEntryOfAnotherVersionOrOfTheFolderRefusesTheArchive)
{
    const fs::path target = scratch.path() / "Pricing";
    fs::create_directories(target);
    for (const char *name : {"CabinetsAB.ADT", "CabinetsAC.ADT", "MailServer.ADT", "Dealers.ADT"})
        std::ofstream(target / name) << "old " << name;
    const auto before = snapshot(target);
    const struct
    {
        const char *entry;
        const char *version;
        const char *why; // or, when empty, where the entry lands
    } cases[] = {
        {"CabinetsAC.ADT", "AB", "CabinetsAC.ADT, a table of price version AC"},
        {"cabinetsac.adt", "AB", "cabinetsac.adt, a table of price version AC"},
        {"CabinetsAD.ADT", "AB", "CabinetsAD.ADT, a table of price version AD"},
        {"Cabinets.ADT", "AB", "Cabinets.ADT, a table without a price version"},
        {"RoomParmsDuoAC.ADT", "AB", "RoomParmsDuoAC.ADT, a table of price version AC"},
        {"MailServer.ADT", "AB", "MailServer.ADT, the pricing folder's own table MailServer"},
        // A version that a folder table's name happens to end in does not make it a table
        // of that version.
        {"MailServer.ADT", "ER", "MailServer.ADT, the pricing folder's own table MailServer"},
        {"FTPServer.adt", "AB", "FTPServer.adt, the pricing folder's own table FTPServer"},
        {"2020Conversion.adt", "AB", "the pricing folder's own table 2020Conversion"},
        {"dealers.adt", "AB", "which would replace the table Dealers.ADT of the pricing folder"},
        {"PriceArchive.staging/n0", "AB", "a name the install keeps for itself"},
        // The journal SQLite plays back into a table the next time it is opened changes
        // that table as much as the table's own file does.
        {"CabinetsAC.ADT-journal", "AB", "CabinetsAC.ADT-journal, a table of price version AC"},
        {"MailServer.ADT-JOURNAL", "AB", "the pricing folder's own table MailServer"},
        {"cabinets.adt-wal", "AB", "cabinets.adt-wal, a table without a price version"},
        {"Dealers.ADT-journal", "AB", "which would replace the table Dealers.ADT of the pricing"},
        {"CabinetsAB.ADT-journal", "AB", ""},
        // A folder in a journal's place stops SQLite from reading the table at all.
        {"MailServer.ADT-journal/", "AB", "the pricing folder's own table MailServer"},
        {"CabinetsAC.ADT-journal/x", "AB", "CabinetsAC.ADT-journal, a table of price version AC"},
        {"Dealers.ADT-journal/x", "AB", "which would replace the table Dealers.ADT of the pricing"},
        {"CabinetsAB.ADT", "AB", ""},
        {"cabinetsab.adt", "ab", ""},
        {"NewTableAB.ADT", "AB", ""},
        {"Photos/CabinetsAC.ADT", "AB", ""},
        {"Readme.txt", "AB", ""},
    };
    const std::map<std::string, std::string> landsAt = {{"cabinetsab.adt", "CabinetsAB.ADT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        fs::remove_all(target);
        fs::create_directories(target);
        for (const auto &[name, content] : before)
            std::ofstream(target / name) << content;
        const std::string mods = "CabMods" + text::toUpper(c.version) + ".ADT";
        writeZip(archive, {{mods, "mods"}, {c.entry, "forged"}});
        catalog::UnZipFailure failure;
        const bool installed =
            TCatalog().fUnZipFile(archive.string(), target.string(), c.version, &failure);
        EXPECT_EQ(installed, std::string(c.why).empty());
        if (installed) {
            auto expected = before;
            expected[mods] = "mods";
            const auto renamed = landsAt.find(c.entry);
            expected[renamed == landsAt.end() ? c.entry : renamed->second] = "forged";
            if (fs::path(c.entry).has_parent_path())
                expected["Photos"] = "<folder>";
            EXPECT_EQ(snapshot(target), expected);
        } else {
            EXPECT_NE(failure.message.find(c.why), std::string::npos) << failure.message;
            EXPECT_EQ(snapshot(target), before);
        }
    }
}

// More entries than "PriceArchiveMaxEntries" refuse the archive before anything is written;
// at the cap it installs.
TEST_F(ArchiveInstallTest, MoreEntriesThanTheCapAreRefused)
{
    setSettings("PriceArchiveMaxEntries=3\n");
    const fs::path target = scratch.path() / "Pricing";
    fs::create_directories(target);
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 4; ++i)
        files.emplace_back("File" + std::to_string(i) + "AB.ADT", "x");
    writeZip(archive, files);
    catalog::UnZipFailure failure;
    EXPECT_FALSE(TCatalog().fUnZipFile(archive.string(), target.string(), "AB", &failure));
    EXPECT_EQ(failure.message, "the price archive holds 4 files, more than the 3 a price version "
                               "may have");
    EXPECT_TRUE(snapshot(target).empty());
    files.pop_back();
    writeZip(archive, files);
    EXPECT_TRUE(TCatalog().fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(snapshot(target).size(), 3u);
}

// Each folder is read once for the whole install, and the files are flushed together, so the
// time follows the number of entries: eight times the entries take far less than the 64 times
// the time a listing per entry would.
TEST_F(ArchiveInstallTest, ManyTinyEntriesInstallInTimeLinearInTheirNumber)
{
    setSettings("PriceArchiveMaxEntries=100000\n");
    struct Counting : os::Env
    {
        int listings = 0, lookups = 0, flushes = 0;
        std::vector<std::string> listFolder(const fs::path &dir, std::string_view pattern,
                                            bool includeFolders) override
        {
            ++listings;
            return os::Env::listFolder(dir, pattern, includeFolders);
        }
        std::optional<fs::path> findNoCase(const fs::path &dir, std::string_view name) override
        {
            ++lookups;
            return os::Env::findNoCase(dir, name);
        }
        // The one flush of a batch costs the same for any count; left out so that another
        // program's writes on the machine's disk do not time this test.
        void flushFileSystem(const fs::path &) override { ++flushes; }
    } env;
    os::ScopedEnv scoped(env);
    const auto install = [&](int count) {
        const fs::path target = scratch.path() / ("Pricing" + std::to_string(count));
        fs::create_directories(target / "Photos");
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < count; ++i) {
            // Half of them replace a file already there, in another letter case.
            const std::string name = "Entry" + std::to_string(i) + "AB.ADT";
            if (i % 2 && i % 3)
                std::ofstream(target / text::toLower(name)) << "old";
            files.emplace_back(i % 3 ? name : "Photos/" + name, "new");
        }
        writeZip(archive, files);
        env.listings = env.lookups = env.flushes = 0;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(TCatalog().fUnZipFile(archive.string(), target.string(), "AB"));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(snapshot(target).size(), std::size_t(count) + 1);
        EXPECT_EQ(env.listings, 2); // the folder and "Photos"
        EXPECT_EQ(env.lookups, 0);
        EXPECT_LE(env.flushes, 2);
        return took;
    };
    const auto small = install(500);
    const auto large = install(4000);
    EXPECT_LT(large, small * 24 + std::chrono::milliseconds(200))
        << std::chrono::duration<double>(small).count() << " s for 500 entries, "
        << std::chrono::duration<double>(large).count() << " s for 4000";
}

// Killed at any step of the install, the next opening of the catalog finds the old tables or
// the new ones, never a mix, every table of the version present and nothing of the install
// left beside them.
TEST_F(ArchiveInstallTest, AnInstallKilledAtAnyStepIsSettledByTheNextOpen)
{
    const fs::path oldCatalog = scratch.path() / "old";
    const fs::path newCatalog = scratch.path() / "new";
    fixtures::CatalogBuilder().build(oldCatalog);
    fixtures::CatalogBuilder()
        .withoutRows("AB", "CabStyles")
        .withoutRows("AB", "CabGroups")
        .withoutRows("AB", "ModMullionDoorChoices")
        .build(newCatalog);
    std::vector<std::pair<std::string, std::string>> files;
    for (const char *table : {"CabStylesAB.ADT", "CabGroupsAB.ADT", "ModMullionDoorChoicesAB.ADT"})
        files.emplace_back(table, readAll(newCatalog / table));
    files.emplace_back("Photos/SHK.jpg", "jpeg");
    files.emplace_back("NotesAB.txt", "notes");
    writeZip(archive, files);
    const auto before = snapshot(oldCatalog);
    auto after = before;
    for (const auto &[name, content] : files)
        after[name] = content;
    after["Photos"] = "<folder>";

    // Kills the process at its n-th step that makes, moves or removes a file or folder.
    struct Killing : os::Env
    {
        int steps = 0, killAt = 0;
        void step()
        {
            if (++steps == killAt)
                ::kill(::getpid(), SIGKILL);
        }
        void renameFile(const fs::path &from, const fs::path &to) override
        {
            step();
            os::Env::renameFile(from, to);
        }
        bool createFolder(const fs::path &path) override
        {
            step();
            return os::Env::createFolder(path);
        }
        std::unique_ptr<os::FileWriter> createStagedFile(const fs::path &target) override
        {
            step();
            return os::Env::createStagedFile(target);
        }
        bool removeFile(const fs::path &path) override
        {
            step();
            return os::Env::removeFile(path);
        }
    } env;
    const fs::path target = scratch.path() / "Pricing";
    for (env.killAt = 1;; ++env.killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(env.killAt));
        fs::remove_all(target);
        fs::copy(oldCatalog, target, fs::copy_options::recursive);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            os::ScopedEnv scoped(env);
            TCatalog().fUnZipFile(archive.string(), target.string(), "AB");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        TCatalog next;
        next.pSetCatalogDirectory(target);
        EXPECT_TRUE(next.OpenAllTables("AB", true));
        const auto now = snapshot(target);
        EXPECT_TRUE(now == before || now == after) << "a mix of the old and new tables";
        if (!killed) {
            EXPECT_EQ(now, after);
            break;
        }
    }
    // Three staged files, one made for the journal; its rename; the folder; three files aside
    // and five in; the journal marked done; the staging folder's removal: about sixteen steps.
    EXPECT_GE(env.killAt, 15);
}

// A link planted in place of the staging folder is removed, and the journal it leads to is
// never followed: no file of the folder is replaced from it.
TEST_F(ArchiveInstallTest, ALinkAtTheStagingFolderIsNeverFollowed)
{
    const fs::path target = scratch.path() / "Pricing";
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(target);
    fs::create_directories(elsewhere);
    std::ofstream(target / "CabStylesAB.ADT") << "old";
    std::ofstream(elsewhere / "journal") << "file CabStylesAB.ADT n0 1\n";
    std::ofstream(elsewhere / "on0") << "forged";
    fs::create_directory_symlink(elsewhere, target / catalog::kArchiveStaging);
    EXPECT_TRUE(catalog::settlePriceArchive(target));
    EXPECT_EQ(snapshot(target), (std::map<std::string, std::string>{{"CabStylesAB.ADT", "old"}}));
    EXPECT_EQ(readAll(elsewhere / "on0"), "forged");
}

// A journal edited to lead through a link in the pricing folder (by an account that can write
// it, for a program run as root to settle) moves and removes nothing outside the folder.
TEST_F(ArchiveInstallTest, AJournalNeverLeadsThroughALinkInTheFolder)
{
    const fs::path target = scratch.path() / "Pricing";
    const fs::path elsewhere = scratch.path() / "elsewhere";
    fs::create_directories(target / catalog::kArchiveStaging);
    fs::create_directories(elsewhere / "empty");
    std::ofstream(elsewhere / "victim") << "old";
    std::ofstream(elsewhere / "other") << "kept";
    fs::create_directory_symlink(elsewhere, target / "Photos");
    std::ofstream(target / catalog::kArchiveStaging / "journal")
        << "folder Photos/empty\nfile Photos/victim n0 1\nfile Photos/other n1 0\n";
    std::ofstream(target / catalog::kArchiveStaging / "on0") << "forged";
    EXPECT_TRUE(catalog::settlePriceArchive(target));
    EXPECT_EQ(snapshot(elsewhere),
              (std::map<std::string, std::string>{
                  {"empty", "<folder>"}, {"victim", "old"}, {"other", "kept"}}));
    EXPECT_FALSE(fs::exists(target / catalog::kArchiveStaging));
}

} // namespace
