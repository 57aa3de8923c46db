// The sample catalog's CSV reader: the corpus of good and bad inputs, and what it reads.

#include "demo/csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path corpus()
{
    return fs::path(std::getenv("QDC_SOURCE_DIR")) / "tests/fixtures/csv_corpus";
}

TEST(CsvCorpus, EveryFileParsesOrIsRefusedByName)
{
    int files = 0;
    for (const auto &entry : fs::directory_iterator(corpus())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        if (name.rfind("ok_", 0) == 0)
            EXPECT_NO_THROW(demo::readCsvFile(entry.path()));
        else
            EXPECT_THROW(demo::readCsvFile(entry.path()), demo::CsvError);
    }
    EXPECT_GT(files, 0);
}

TEST(Csv, ReadsQuotedFieldsCommentsAndLineNumbers)
{
    const auto t = demo::parseCsv("# header follows\r\nName,Desc\r\n\r\nB12,\"Base, 12\"\"\"\r\n"
                                  "W30,\"two\nlines\"\nX,\n",
                                  "test");
    ASSERT_EQ(t.header, (std::vector<std::string>{"Name", "Desc"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][1], "Base, 12\"");
    EXPECT_EQ(t.rows[1][1], "two\nlines");
    EXPECT_EQ(t.rows[2][1], "");
    EXPECT_EQ(t.rowLines, (std::vector<int>{4, 5, 7}));
}

TEST(Csv, AnErrorNamesTheSourceAndLine)
{
    try {
        demo::parseCsv("a,b\n1,2\n3\n", "Cabinets.csv");
        FAIL() << "no error";
    } catch (const demo::CsvError &e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(std::string(e.what()).find("Cabinets.csv:3"), std::string::npos);
    }
}

} // namespace
