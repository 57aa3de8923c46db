/*
 * Tests text::IniFile, a case-insensitive INI reader and writer that edits the text in place. The
 * read tests parse one fixed text with CRLF endings, comments, padding, quotes, a duplicate key
 * and a second section whose name differs only in case. The write tests check that edits touch
 * only the lines written and that names or values that would alter the file's structure are
 * refused. Disk tests show that a path is read once at construction and never written back, and
 * corpus tests replay real and mutated files through fromText and toText.
 */
#include "platform/text/ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// "QdQuotes" appears twice and "[databases]" repeats "[Databases]" in another case, so a lookup
// must stop at the first match; the padded line tests trimming and "Empty=" gives an empty value.
const char *const kAdsIni = "; installation aliases\r\n"
                            "[Databases]\r\n"
                            "QdQuotes=C:\\Data\\Quotes;N\r\n"
                            "  qdpricing  =  /srv/pricing;L  \r\n"
                            "NoSemicolon=/srv/x\r\n"
                            "Quoted=\" padded \"\r\n"
                            "Empty=\r\n"
                            "QdQuotes=second wins never\r\n"
                            "\r\n"
                            "; next\r\n"
                            "[Other]\r\n"
                            "Count=$10\r\n"
                            "Flag=True\r\n"
                            "On=1\r\n"
                            "[databases]\r\n"
                            "Shadowed=not read\r\n";

TEST(IniRead, WindowsProfileRules)
{
    // Lookups ignore the case of section and key, trim blanks around key and value, keep text
    // after a semicolon inside a value, and strip one pair of double quotes while keeping the
    // blanks inside them.
    const auto ini = text::IniFile::fromText(kAdsIni);
    EXPECT_EQ(ini.readString("databases", "QDQUOTES", "Error"), "C:\\Data\\Quotes;N");
    EXPECT_EQ(ini.readString("Databases", "QdPricing", "Error"), "/srv/pricing;L");
    EXPECT_EQ(ini.readString("Databases", "Quoted", "Error"), " padded ");
    EXPECT_EQ(ini.readString("Databases", "Empty", "Error"), "");
    EXPECT_EQ(ini.readString("Databases", "Missing", "Error"), "Error");
    EXPECT_EQ(ini.readString("Nowhere", "QdQuotes", "Error"), "Error");
    EXPECT_EQ(ini.readString("Databases", "Shadowed", "Error"), "Error"); // first section only
    // "$10" reads as hexadecimal 16; "True" is no number, so readInteger and readBool fall back to
    // their defaults, while "1" reads as true.
    EXPECT_EQ(ini.readInteger("Other", "Count", 0), 16);
    EXPECT_EQ(ini.readInteger("Other", "Flag", -1), -1);
    EXPECT_TRUE(ini.readBool("Other", "Flag", true)); // not a number: the default
    EXPECT_FALSE(ini.readBool("Other", "Flag", false));
    EXPECT_TRUE(ini.readBool("Other", "On", false));
    EXPECT_TRUE(ini.sectionExists("OTHER"));
    EXPECT_TRUE(ini.valueExists("other", "count"));
    // Names are listed in file order with their original case; the keys of "Databases" come from
    // its first section only, and the second "QdQuotes" line is not listed again.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Databases", "Other", "databases"}));
    EXPECT_EQ(ini.keys("Databases"), (std::vector<std::string>{"QdQuotes", "qdpricing",
                                                               "NoSemicolon", "Quoted", "Empty"}));
}

TEST(IniWrite, ChangesOnlyWhatIsWrittenAndKeepsLineEndings)
{
    auto ini = text::IniFile::fromText(kAdsIni);
    // The write addressed in other case replaces the first "QdQuotes" line and keeps its spelling.
    // The new key goes after the section's last key line, before the blank line and comment. The
    // new section is appended at the end, and all of them use the text's CRLF endings.
    ini.writeString("DATABASES", "qdquotes", "/new;N");
    ini.writeString("Databases", "Added", "x");
    ini.writeString("New", "Key", "v");
    EXPECT_TRUE(ini.deleteKey("other", "flag"));
    // The key is already gone, so the second delete finds nothing.
    EXPECT_FALSE(ini.deleteKey("other", "flag"));
    std::string expected = kAdsIni;
    // 25 is the length of QdQuotes=C:\Data\Quotes;N as it stands in the text (one backslash each),
    // 7 that of "never\r\n" and 11 that of "Flag=True\r\n".
    expected.replace(expected.find("QdQuotes=C:\\Data\\Quotes;N"), 25, "QdQuotes=/new;N");
    expected.replace(expected.find("never\r\n"), 7, "never\r\nAdded=x\r\n");
    expected.erase(expected.find("Flag=True\r\n"), 11);
    expected += "[New]\r\nKey=v\r\n";
    EXPECT_EQ(ini.toText(), expected);

    // Erasing removes "[Other]" with its lines while the later "[New]" section survives; no
    // section of that name is left for the second erase.
    EXPECT_TRUE(ini.eraseSection("other"));
    EXPECT_FALSE(ini.sectionExists("Other"));
    EXPECT_EQ(ini.readString("New", "Key", ""), "v");
    EXPECT_FALSE(ini.eraseSection("Other"));
}

TEST(IniWrite, RefusesNamesAndValuesThatWouldChangeTheFile)
{
    text::IniFile ini;
    // Each refused write would let the reader parse a different structure: a line break in a
    // value, "=" in a key, "]" in a section name, a key starting with "[", or an empty key. None
    // of them leaves any text behind.
    EXPECT_THROW(ini.writeString("S", "DealerID", "x\nNetwork=True"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "a=b", "x"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S]", "a", "x"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "[T", "x"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("S", "", "x"), std::invalid_argument);
    EXPECT_EQ(ini.toText(), "");
    ini.writeBool("S", "B", true);
    ini.writeInteger("S", "I", -3);
    // With no text to copy endings from, lines end in "\n"; true is written as "1".
    EXPECT_EQ(ini.toText(), "[S]\nB=1\nI=-3\n");
}

// Gives each test a fresh temporary directory named from the random seed and the test name, so
// runs and tests don't share files.
class IniFileOnDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() /
                ("ini_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run with the same seed and name before creating the
        // directory.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Binary mode keeps CRLF bytes as they are on disk.
    static std::string slurp(const fs::path &p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path m_dir;
};

// A file is read from its path; what is written goes out through toText() (the programs write
// it with os::env().writeFileAtomic) and reads back the same.
TEST_F(IniFileOnDisk, MissingFileReadsEmptyAndWrittenTextReadsBack)
{
    const fs::path file = m_dir / "qdc.ini";
    // A path with no file behind it gives an empty file whose reads return their defaults.
    text::IniFile ini(file);
    EXPECT_EQ(ini.path(), file);
    EXPECT_EQ(ini.readString("NOTEPAD", "LINECOUNT", "1"), "1");
    ini.writeString("NOTEPAD", "LINECOUNT", "3");
    EXPECT_EQ(text::IniFile::fromText(ini.toText()).readString("notepad", "linecount", "1"), "3");
    // The file is created only after the first IniFile was built; onDisk reads it at its own
    // construction.
    std::ofstream(file, std::ios::binary) << "[Ftp_Proxy]\r\nHost=a\r\n";
    text::IniFile onDisk(file);
    EXPECT_EQ(onDisk.readString("ftp_proxy", "host", ""), "a");
    onDisk.writeString("Ftp_Proxy", "Host", "b");
    EXPECT_EQ(onDisk.toText(), "[Ftp_Proxy]\r\nHost=b\r\n");
    EXPECT_EQ(slurp(file), "[Ftp_Proxy]\r\nHost=a\r\n"); // nothing writes the file itself
}

// Every file of the corpus parses, keeps its text through a round trip and answers reads.
TEST(IniCorpus, ReplaysEveryFile)
{
    // The corpus directory comes from the QDC_TEXT_CORPUS definition given to the build.
    const fs::path corpus = fs::path(QDC_TEXT_CORPUS) / "ini";
    int files = 0;
    for (const auto &entry : fs::directory_iterator(corpus)) {
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        const auto ini = text::IniFile::fromText(s.str());
        // Reparsing toText output must give the same text, and every listed key must read the same
        // value from both; the listed keys exist in ini, so "\x01" can only appear if again lost
        // one.
        const auto again = text::IniFile::fromText(ini.toText());
        EXPECT_EQ(again.toText(), ini.toText()) << entry.path();
        for (const auto &section : ini.sections())
            for (const auto &key : ini.keys(section))
                EXPECT_EQ(again.readString(section, key, "\x01"),
                          ini.readString(section, key, "\x01"));
    }
    // Fails if the directory held no files, so an empty corpus doesn't pass unnoticed.
    EXPECT_GT(files, 0);
}

// Mutated corpus files (bytes flipped, inserted, dropped; fixed seed) still parse, round-trip and
// accept a write that reads back.
TEST(IniCorpus, MutationsNeverBreakTheParser)
{
    const fs::path corpus = fs::path(QDC_TEXT_CORPUS) / "ini";
    // A fixed seed makes every run apply the same mutations, so a failure can be reproduced.
    std::mt19937 random(20240307);
    // Mutations draw from characters that shape INI structure: brackets, "=", ";", quotes, line
    // endings and blanks, plus letters.
    const std::string alphabet = "[]=;\"\r\n \tAb\x00\xff";
    for (const auto &entry : fs::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        // Each of 300 rounds starts again from the unmodified file and applies four random
        // inserts, replacements or erasures.
        for (int round = 0; round < 300; ++round) {
            std::string content = s.str();
            for (int edit = 0; edit < 4; ++edit) {
                // On empty content the position is 0 and only an insertion can act; replacement
                // and erasure check for emptiness first.
                const std::size_t at = content.empty() ? 0 : random() % content.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                case 0:
                    content.insert(at, 1, c);
                    break;
                case 1:
                    if (!content.empty())
                        content[at] = c;
                    break;
                default:
                    if (!content.empty())
                        content.erase(at, 1);
                }
            }
            auto ini = text::IniFile::fromText(content);
            // ASSERT stops at the first broken file, with the mutated content streamed so it can
            // be replayed.
            ASSERT_EQ(text::IniFile::fromText(ini.toText()).toText(), ini.toText()) << content;
            // The value holds ";" so the read-back shows a written value is not cut at a comment
            // sign, whatever the mutation left in the text.
            ini.writeString("Fuzz", "Key", "v;1");
            ASSERT_EQ(ini.readString("fuzz", "key", ""), "v;1") << content;
        }
    }
}

} // namespace
