// Extraction of a price archive: a good archive lands whole; a hostile or broken one writes
// nothing into the pricing folder.

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "tests/fixtures/catalog_fixture.h"

#include <gtest/gtest.h>

#include <zip.h>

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

std::vector<std::string> listing(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(dir))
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
    fs::path archive = dir.path() / "AD.zip";
    fs::path target = dir.path() / "Pricing";
    TCatalog catalog;
};

TEST_F(UnzipTest, AGoodArchiveIsExtractedWhole)
{
    writeZip(archive, {{"CabStylesAD.ADT", "styles"},
                       {"CabStylesAB.ADT", "new"},
                       {"Photos/", "", Entry::Folder},
                       {"Photos/SHK.jpg", "jpeg"},
                       {"Notes\\Readme.txt", "readme"}});
    ASSERT_TRUE(catalog.fUnZipFile(archive.string(), target.string() + "/"));
    EXPECT_EQ(listing(target),
              (std::vector<std::string>{"CabStylesAB.ADT", "CabStylesAD.ADT", "Notes",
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
        EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string()));
        EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));
        EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "old");
        EXPECT_FALSE(fs::exists(dir.path() / "escape.ADT"));
    }
}

TEST_F(UnzipTest, AMissingOrBrokenArchiveGivesFalse)
{
    EXPECT_FALSE(catalog.fUnZipFile((dir.path() / "none.zip").string(), target.string()));
    std::ofstream(archive) << "this is not a zip archive";
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string()));
    writeZip(archive, {{"A.ADT", std::string(4096, 'a')}});
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), (dir.path() / "no-such-folder").string()));

    // Corrupt the stored data of the one entry: the checksum no longer matches.
    std::string bytes = readAll(archive);
    const auto at = bytes.find("aaaa");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 100] = 'b';
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string()));
    EXPECT_EQ(listing(target), (std::vector<std::string>{"CabStylesAB.ADT"}));
}

// A file replaces the one its name already has in any letter case, as the tables are found
// without regard to case: old prices never stay beside the new ones.
TEST_F(UnzipTest, AFileReplacesItsNameInAnyLetterCase)
{
    fs::create_directories(target / "photos");
    std::ofstream(target / "photos" / "shk.jpg") << "old jpeg";
    writeZip(archive, {{"cabstylesab.adt", "new"}, {"Photos/SHK.JPG", "jpeg"}});
    ASSERT_TRUE(catalog.fUnZipFile(archive.string(), target.string()));
    EXPECT_EQ(listing(target),
              (std::vector<std::string>{"CabStylesAB.ADT", "photos", "photos/shk.jpg"}));
    EXPECT_EQ(readAll(target / "CabStylesAB.ADT"), "new");
    EXPECT_EQ(readAll(target / "photos/shk.jpg"), "jpeg");
}

// Whichever write or move fails, the pricing folder is left exactly as it was, without a
// staging folder, and false is reported.
TEST_F(UnzipTest, AFailedStepLeavesTheFolderAsItWas)
{
    struct FailingRename : os::Env
    {
        int calls = 0;
        int failAt = 0;
        void renameFile(const fs::path &from, const fs::path &to) override
        {
            if (++calls == failAt)
                throw os::OsError("injected", to);
            os::Env::renameFile(from, to);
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
        if (catalog.fUnZipFile(archive.string(), target.string()))
            break;
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_GE(env.failAt, 10); // four writes, two files put aside, four moves
    EXPECT_EQ(snapshot(), (std::vector<std::string>{"CabModsAB.ADT=mods", "CabStylesAB.ADT=new",
                                                    "Notes=", "Notes/Readme.txt=readme",
                                                    "photos=", "photos/shk.jpg=jpeg"}));
}

} // namespace
