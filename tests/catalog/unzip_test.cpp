// Extraction of a price archive: a good archive lands whole; a hostile or broken one writes
// nothing into the pricing folder.

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "tests/fixtures/catalog_fixture.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/resource.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Entry
{
    std::string name;
    std::string content;
    enum Kind { File, Folder, Link } kind = File;
};

void writeZip(const fs::path &path, const std::vector<Entry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto &e : entries) {
        zip_int64_t index;
        if (e.kind == Entry::Folder) {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            zip_source_t *src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
            index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_RAW);
            if (index >= 0) // stored, so that a test can corrupt the data in place
                zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        ASSERT_GE(index, 0) << e.name;
        if (e.kind == Entry::Link)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(0120777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// The folder's files and folders, except the install's lock file, which stays once made.
std::vector<std::string> listing(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir))
        if (e.path().filename() != catalog::kArchiveLock)
            names.push_back(fs::relative(e.path(), dir).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readAll(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class UnzipTest : public ::testing::Test
{
protected:
    UnzipTest()
    {
        fs::create_directories(target);
        std::ofstream(target / "CabStylesAB.ADT") << "old";
    }
    fixtures::ScratchDir dir;
    fs::path archive = dir.path() / "AB.zip";
    fs::path target = dir.path() / "Pricing";
    TCatalog catalog;
};

TEST_F(UnzipTest, AGoodArchiveIsExtractedWhole)
{
    writeZip(archive, {{"CabModsAB.ADT", "mods"},
                       {"CabStylesAB.ADT", "new"},
                       {"Photos/", "", Entry::Folder},
                       {"Photos/SHK.jpg", "jpeg"},
                       {"Notes\\Readme.txt", "readme"}});
    ASSERT_TRUE(catalog.fUnZipFile(archive.string(), target.string() + "/", "AB"));
    EXPECT_EQ(listing(target),
              (std::vector<std::string>{"CabModsAB.ADT", "CabStylesAB.ADT", "Notes",
                                        "Notes/Readme.txt", "Photos", "Photos/SHK.jpg"}));
    EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "new");
    EXPECT_EQ(readAll(target / "Photos/SHK.jpg"), "jpeg");
}

// Names that could reach outside the pricing folder, and links, refuse the whole archive.
TEST_F(UnzipTest, AHostileEntryRefusesTheWholeArchive)
{
    const std::vector<Entry> hostile = {
        {"../escape.ADT", "x"},  {"/etc/escape.ADT", "x"},
        {"C:/escape.ADT", "x"},  {"C:escape.ADT", "x"},
        {"a/../../escape", "x"}, {"a\\..\\..\\escape", "x"},
        {"\\escape.ADT", "x"},   {"./a/./b", "x"},
        {"a//b", "x"},           {"link.ADT", "/etc/passwd", Entry::Link},
    };
    for (const auto &bad : hostile) {
        SCOPED_TRACE(bad.name);
        writeZip(archive, {{"First.ADT", "first"}, bad, {"Last.ADT", "last"}});
        EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
        EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));
        EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "old");
        EXPECT_FALSE(fs::exists(dir.path() / "escape.ADT"));
    }
}

TEST_F(UnzipTest, AMissingOrBrokenArchiveGivesFalse)
{
    EXPECT_FALSE(catalog.fUnZipFile((dir.path() / "none.zip").string(), target.string(), "AB"));
    std::ofstream(archive) << "this is not a zip archive";
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    writeZip(archive, {{"A.ADT", std::string(4096, 'a')}});
    EXPECT_FALSE(
        catalog.fUnZipFile(archive.string(), (dir.path() / "no-such-folder").string(), "AB"));

    // Corrupt the stored data of the one entry: the checksum no longer matches.
    std::string bytes = readAll(archive);
    const auto at = bytes.find("aaaa");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 100] = 'b';
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));

    // A file that cannot be created (a name longer than the file system allows), empty or not.
    for (const std::string &content : {std::string(), std::string("x")}) {
        writeZip(archive, {{"First.ADT", "first"}, {std::string(300, 'n') + ".ADT", content}});
        EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
        EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));
    }
}

// A file replaces the one its name already has in any letter case, as the tables are found
// without regard to case: old prices never stay beside the new ones.
TEST_F(UnzipTest, AFileReplacesItsNameInAnyLetterCase)
{
    fs::create_directories(target / "photos");
    std::ofstream(target / "photos" / "shk.jpg") << "old jpeg";
    writeZip(archive, {{"cabstylesab.adt", "new"}, {"Photos/SHK.JPG", "jpeg"}});
    ASSERT_TRUE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(listing(target),
              (std::vector<std::string>{"CabStylesAB.ADT", "photos", "photos/shk.jpg"}));
    EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "new");
    EXPECT_EQ(readAll(target / "photos/shk.jpg"), "jpeg");
}

// Whichever folder, file or move fails, the pricing folder is left exactly as it was, without
// a staged file, and false is reported.
TEST_F(UnzipTest, AFailedStepLeavesTheFolderAsItWas)
{
    struct FailingStep : os::Env
    {
        int calls = 0;
        int failAt = 0;
        bool fails() { return ++calls == failAt; }
        void renameFile(const fs::path &from, const fs::path &to) override
        {
            if (fails())
                throw os::OsError("injected", to);
            os::Env::renameFile(from, to);
        }
        fs::path createUniqueSibling(const fs::path &target) override
        {
            if (fails())
                throw os::OsError("injected", target);
            return os::Env::createUniqueSibling(target);
        }
        // The staged file's writes and its flush are steps too.
        struct Writer : os::FileWriter
        {
            FailingStep &env;
            std::unique_ptr<os::FileWriter> file;
            Writer(FailingStep &e, std::unique_ptr<os::FileWriter> f) : env(e), file(std::move(f))
            {
            }
            const fs::path &path() const override { return file->path(); }
            void write(std::string_view chunk) override
            {
                if (env.fails())
                    throw os::OsError("injected write failure", path());
                file->write(chunk);
            }
            void close() override
            {
                if (env.fails())
                    throw os::OsError("injected flush failure", path());
                file->close();
            }
        };
        std::unique_ptr<os::FileWriter> createStagedFile(const fs::path &target) override
        {
            if (fails())
                throw os::OsError("injected", target);
            return std::make_unique<Writer>(*this, os::Env::createStagedFile(target));
        }
        bool createFolder(const fs::path &path) override
        {
            return !fails() && os::Env::createFolder(path);
        }
    } env;
    os::ScopedEnv scoped(env);
    fs::create_directories(target / "photos");
    std::ofstream(target / "photos" / "shk.jpg") << "old jpeg";
    const auto snapshot = [this] {
        std::vector<std::string> files;
        for (const std::string &name : listing(target))
            files.push_back(name + "=" +
                            (fs::is_directory(target / name) ? "" : readAll(target / name)));
        return files;
    };
    const std::vector<std::string> before = snapshot();
    writeZip(archive, {{"cabstylesab.adt", "new"},
                       {"CabModsAB.ADT", "mods"},
                       {"Photos/SHK.JPG", "jpeg"},
                       {"Notes/Readme.txt", "readme"}});
    for (env.failAt = 1;; ++env.failAt) {
        SCOPED_TRACE(env.failAt);
        env.calls = 0;
        if (catalog.fUnZipFile(archive.string(), target.string(), "AB"))
            break;
        EXPECT_EQ(snapshot(), before);
    }
    // The staging folder; four staged files each made, written in one chunk and closed; the
    // journal made, written, flushed and renamed into place; the folder "Notes"; two moves
    // aside and four moves into place; the journal marked done: the twenty-sixth step is never
    // asked for.
    EXPECT_EQ(env.failAt, 26);
    EXPECT_EQ(snapshot(), (std::vector<std::string>{"CabModsAB.ADT=mods", "CabStylesAB.ADT=new",
                                                    "Notes=", "Notes/Readme.txt=readme",
                                                    "photos=", "photos/shk.jpg=jpeg"}));
}

// A link put in place of a staged file while it is written is never written through, and
// never moved into the pricing folder: the archive is refused and the folder left as it was.
TEST_F(UnzipTest, ALinkPlantedAtAStagedFileIsNeverFollowed)
{
    const fs::path victim = dir.path() / "victim";
    std::ofstream(victim) << "keep";
    struct Planting : os::Env
    {
        fs::path victim;
        std::unique_ptr<os::FileWriter> createStagedFile(const fs::path &target) override
        {
            std::unique_ptr<os::FileWriter> file = os::Env::createStagedFile(target);
            fs::remove(file->path());
            fs::create_symlink(victim, file->path());
            return file;
        }
    } env;
    env.victim = victim;
    os::ScopedEnv scoped(env);
    writeZip(archive, {{"CabModsAB.ADT", "mods"}});
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(readAll(victim), "keep");
    EXPECT_EQ(listing(target), std::vector<std::string>{"CabStylesAB.ADT"});
    EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "old");
}

// The size limits of the settings file, beside the program.
class UnzipLimitsTest : public UnzipTest
{
protected:
    void setLimits(const std::string &lines)
    {
        std::ofstream(program.path() / "Pricing.settings.ini") << "[Settings]\n" << lines;
        os::env().setFolder(os::Folder::Program, program.path());
        os::Settings::reload();
    }
    ~UnzipLimitsTest() override
    {
        os::env().setFolder(os::Folder::Program, {});
        os::Settings::reload();
    }
    fixtures::ScratchDir program;
};

// An entry or archive beyond the limits, or expanding far beyond its compressed size, refuses
// the whole archive before anything is written; at the limits it is extracted.
TEST_F(UnzipLimitsTest, AnArchiveBeyondTheLimitsIsRefusedWhole)
{
    setLimits("PriceArchiveMaxEntryBytes=1000\nPriceArchiveMaxBytes=1500\n");
    struct Case
    {
        const char *what;
        std::vector<Entry> entries;
        bool compressed;
        bool extracted;
    };
    const Case cases[] = {
        {"an entry at the entry limit", {{"A.ADT", std::string(1000, 'a')}}, false, true},
        {"an entry one byte above it", {{"A.ADT", std::string(1001, 'a')}}, false, false},
        {"entries at the archive limit",
         {{"A.ADT", std::string(750, 'a')}, {"B.ADT", std::string(750, 'b')}},
         false,
         true},
        {"entries one byte above it",
         {{"A.ADT", std::string(750, 'a')}, {"B.ADT", std::string(751, 'b')}},
         false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        fs::create_directories(target);
        std::ofstream(target / "CabStylesAB.ADT") << "old";
        writeZip(archive, c.entries);
        EXPECT_EQ(catalog.fUnZipFile(archive.string(), target.string(), "AB"), c.extracted);
        EXPECT_EQ(listing(target).size(), c.extracted ? 1 + c.entries.size() : 1);
        EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "old");
    }
}

// A small archive that would expand a thousandfold (4 MiB of zeros in a few kilobytes) is
// refused by the default ratio limit; a small entry of zeros, like a table of empty pages, is
// not judged by its ratio.
TEST_F(UnzipLimitsTest, AnArchiveThatExpandsFarIsRefused)
{
    setLimits("");
    std::string zeros(4u << 20, '\0');
    int error = 0;
    zip_t *z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    ASSERT_GE(zip_file_add(z, "Bomb.ADT", zip_source_buffer(z, zeros.data(), zeros.size(), 0),
                           ZIP_FL_ENC_RAW),
              0);
    ASSERT_GE(zip_file_add(z, "Empty.ADT", zip_source_buffer(z, zeros.data(), 512u << 10, 0),
                           ZIP_FL_ENC_RAW),
              0);
    ASSERT_EQ(zip_close(z), 0);
    ASSERT_LT(fs::file_size(archive), 16u << 10);
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));

    z = zip_open(archive.c_str(), 0, &error);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(zip_delete(z, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_TRUE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_EQ(fs::file_size(target / "Empty.ADT"), 512u << 10);
}

// The ratio also holds over the archive as a whole once its expanded total passes 1 MiB: many
// entries of zeros, each below the floor where one entry's ratio is judged, cannot add up to a
// bomb. Stored (ratio 1), the same entries are a good archive; deflated entries whose total
// stays below 1 MiB are not judged by their ratio either.
TEST_F(UnzipLimitsTest, ManySmallEntriesCannotExpandFarTogether)
{
    const std::string zeros((1u << 20) + 1, '\0');
    const struct
    {
        const char *what;
        int entries;
        std::size_t bytes;
        bool deflated, extracted;
        const char *limits = "";
    } cases[] = {
        {"eight deflated entries of 768 KiB", 8, 768u << 10, true, false},
        {"the same entries stored", 8, 768u << 10, false, true},
        {"two deflated entries of 384 KiB", 2, 384u << 10, true, true},
        // The floor itself is not judged; a byte above it is.
        {"one deflated entry of 1 MiB", 1, 1u << 20, true, true},
        {"one deflated entry of 1 MiB and a byte", 1, (1u << 20) + 1, true, false},
        // Stored entries expand exactly once their size: at a limit of 1 they pass.
        {"stored entries at a ratio limit of 1", 2, 768u << 10, false, true,
         "PriceArchiveMaxRatio=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setLimits(c.limits);
        fs::remove_all(target);
        fs::create_directories(target);
        std::ofstream(target / "CabStylesAB.ADT") << "old";
        int error = 0;
        zip_t *z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        for (int i = 0; i < c.entries; ++i) {
            const std::string name = "Part" + std::to_string(i) + ".ADT";
            const zip_int64_t index = zip_file_add(
                z, name.c_str(), zip_source_buffer(z, zeros.data(), c.bytes, 0), ZIP_FL_ENC_RAW);
            ASSERT_GE(index, 0);
            if (!c.deflated)
                zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(z), 0);
        EXPECT_EQ(catalog.fUnZipFile(archive.string(), target.string(), "AB"), c.extracted);
        EXPECT_EQ(listing(target).size(), c.extracted ? 1u + c.entries : 1u);
        EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "old");
    }
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// An entry is streamed to its file, never held whole: 48 MiB extract within a few MiB more
// peak memory. The archive is made from a file, so making it does not raise the peak either.
TEST_F(UnzipTest, AnEntryIsStreamedNotHeldWhole)
{
    constexpr std::size_t kEntryBytes = 48u << 20;
    const fs::path source = dir.path() / "big.bin";
    {
        std::ofstream out(source, std::ios::binary);
        std::string block(1u << 16, '\0');
        for (std::size_t i = 0; i < kEntryBytes / block.size(); ++i) {
            block[0] = char(i); // the blocks differ, so the checksum covers every one
            out.write(block.data(), std::streamsize(block.size()));
        }
    }
    int error = 0;
    zip_t *z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    const zip_int64_t index =
        zip_file_add(z, "Big.ADT", zip_source_file(z, source.c_str(), 0, 0), ZIP_FL_ENC_RAW);
    ASSERT_GE(index, 0);
    zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0); // ratio 1
    ASSERT_EQ(zip_close(z), 0);

    const long before = peakResidentKiB();
    ASSERT_TRUE(catalog.fUnZipFile(archive.string(), target.string(), "AB"));
    EXPECT_LT(peakResidentKiB() - before, 8 * 1024) << "KiB of peak memory for one entry";
    EXPECT_EQ(fs::file_size(target / "Big.ADT"), kEntryBytes);
}

} // namespace
