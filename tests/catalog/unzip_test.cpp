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
    fixtures::TempDir dir;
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

// A move that fails leaves no staging folder behind and reports false.
TEST_F(UnzipTest, AFailedMoveIsReported)
{
    struct FailingRename : os::Env
    {
        int calls = 0;
        void renameFile(const fs::path &from, const fs::path &to) override
        {
            if (++calls == 2)
                throw os::OsError("injected", to);
            os::Env::renameFile(from, to);
        }
    } env;
    os::ScopedEnv scoped(env);
    writeZip(archive, {{"A.ADT", "a"}, {"B.ADT", "b"}});
    EXPECT_FALSE(catalog.fUnZipFile(archive.string(), target.string()));
    for (const auto &name : listing(target))
        EXPECT_EQ(name.find(".unzip-"), std::string::npos) << name;
}

} // namespace
