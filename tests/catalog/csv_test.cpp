// The sample catalog's CSV reader: the corpus of good and bad inputs, and what it reads.

#include "demo/csv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

fs::path corpus()
{
    return fs::path(std::getenv("QDC_SOURCE_DIR")) / "tests/fixtures/csv_corpus";
}

// Files whose names start with "ok_" must read without error, and every other file must be refused
// with CsvError; no third outcome passes.
TEST(CsvCorpus, EveryFileParsesOrIsRefusedByName)
{
    // Counted so that an empty or unreadable corpus directory fails the test rather than passing
    // with nothing checked.
    int files = 0;
    for (const auto &entry : fs::directory_iterator(corpus())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        // rfind with a start position of 0 only compares at the front, so this is a prefix test on
        // the file name.
        if (name.rfind("ok_", 0) == 0)
            EXPECT_NO_THROW(demo::readCsvFile(entry.path()));
        else
            EXPECT_THROW(demo::readCsvFile(entry.path()), demo::CsvError);
    }
    EXPECT_GT(files, 0);
}

// What each good file of the corpus reads: header, fields and the line each row starts on.
TEST(CsvCorpus, GoodFilesReadTheirValues)
{
    using Rows = std::vector<std::vector<std::string>>;
    // Each case lists the expected header, the rows, and the line on which each row starts, kept
    // parallel to the rows.
    const struct
    {
        const char *file;
        std::vector<std::string> header;
        Rows rows;
        std::vector<int> lines;
    } cases[] = {
        {"ok_plain.csv", {"a", "b"}, {{"1", "2"}}, {2}},
        {"ok_crlf.csv", {"a", "b"}, {{"1", "2"}}, {2}},
        {"ok_empty_fields.csv", {"a", "b"}, {{"", ""}}, {2}},
        {"ok_header_only.csv", {"a"}, {}, {}},
        {"ok_multiline_no_final_newline.csv", {"a", "b"}, {{"multi\nline", "2"}}, {2}},
        {"ok_quoted.csv", {"a", "b"}, {{"x, y", "say \"hi\""}}, {4}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.file);
        const auto t = demo::readCsvFile(corpus() / k.file);
        EXPECT_EQ(t.header, k.header);
        EXPECT_EQ(t.rows, k.rows);
        // rowLines runs parallel to rows, so a file with no rows must also give an empty line
        // list.
        EXPECT_EQ(t.rowLines, k.lines);
    }
}

// Mutations of a real source (fixed seed): each one parses or is refused, never anything else.
TEST(CsvCorpus, MutatedSourcesParseOrAreRefused)
{
    // The real CabGroups.csv of the demo catalog is the seed text, so the mutations start from
    // input the reader accepts.
    std::ifstream in(fs::path(std::getenv("QDC_SOURCE_DIR")) / "demo/catalog/AC/CabGroups.csv");
    const std::string original{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(original.empty());
    // A fixed seed makes the 3000 rounds the same on every run, so a failing mutation can be
    // reproduced.
    std::mt19937 random(20);
    // The explicit length of 12 keeps the embedded NUL and the characters after it, which a plain
    // C-string constructor would drop.
    const std::string alphabet(",\"\n\r#\0aZ9 \x7f\xff", 12);
    for (int round = 0; round < 3000; ++round) {
        std::string text = original;
        // Each round applies 1 to 4 random edits to a fresh copy of the original text.
        for (int edits = 1 + int(random() % 4); edits > 0; --edits) {
            // at ranges over 0..size inclusive, so an insert may append at the end; erase needs
            // its own bound check below.
            const size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            default:
                // Truncating at a random point tests input that stops inside a quoted field or a
                // row.
                text.resize(at);
            }
        }
        // Any exception other than CsvError escapes and fails the test; a text that does parse
        // must still give every row the header's width.
        try {
            const auto t = demo::parseCsv(text, "mutated");
            for (const auto &row : t.rows)
                ASSERT_EQ(row.size(), t.header.size());
        } catch (const demo::CsvError &) {
        }
    }
}

TEST(Csv, ReadsQuotedFieldsCommentsAndLineNumbers)
{
    const auto t = demo::parseCsv("# header follows\r\nName,Desc\r\n\r\nB12,\"Base, 12\"\"\"\r\n"
                                  "W30,\"two\nlines\"\nX,\n",
                                  "test");
    ASSERT_EQ(t.header, (std::vector<std::string>{"Name", "Desc"}));
    ASSERT_EQ(t.rows.size(), 3u);
    // A doubled quote inside a quoted field reads as a single quote, and the comma inside quotes
    // stays part of the field.
    EXPECT_EQ(t.rows[0][1], "Base, 12\"");
    EXPECT_EQ(t.rows[1][1], "two\nlines");
    // The trailing comma in "X," gives an empty second field, not a short row.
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
