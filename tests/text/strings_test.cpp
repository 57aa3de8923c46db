/*
 * Tests the string helpers of strings.h: word extraction over sets of delimiter characters,
 * 1-based copy and search, padding and fixed width, ASCII-only case and trimming, and replace,
 * split and join. Each check pairs an input with the exact text or number expected.
 */
#include "platform/text/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Words, CountExtractAndPositionWithDelimiterSets)
{
    // Runs of delimiters count as a single break, and delimiters at either end yield no empty
    // word.
    const struct
    {
        const char *s;
        const char *delims;
        std::vector<std::string> words;
    } rows[] = {
        {"  a,,b c ", " ,", {"a", "b", "c"}},
        {"", " ", {}},
        {",,,", ",", {}},
        {"one", " ", {"one"}},
        {"STY-AB=Y", "-=", {"STY", "AB", "Y"}},
    };
    for (const auto &row : rows) {
        ASSERT_EQ(text::wordCount(row.s, row.delims), int(row.words.size())) << row.s;
        for (int n = 1; n <= int(row.words.size()); ++n) {
            EXPECT_EQ(text::extractWord(n, row.s, row.delims), row.words[n - 1]) << row.s << n;
            // wordPosition is 1-based, so p - 1 indexes the std::string, and the word starting
            // there must be the extracted word.
            const int p = text::wordPosition(n, row.s, row.delims);
            EXPECT_EQ(std::string(row.s).substr(p - 1, row.words[n - 1].size()), row.words[n - 1]);
        }
        // Word numbers past the last word, and word 0, give an empty word; wordPosition gives 0
        // for a word that doesn't exist.
        EXPECT_EQ(text::extractWord(int(row.words.size()) + 1, row.s, row.delims), "");
        EXPECT_EQ(text::wordPosition(int(row.words.size()) + 1, row.s, row.delims), 0);
        EXPECT_EQ(text::extractWord(0, row.s, row.delims), "");
    }
}

TEST(FixedLength, PadCutCentreAndCopy)
{
    EXPECT_EQ(text::padRight("ab", 5), "ab   ");
    // padRight never cuts a longer string, while fixedWidth either cuts or pads to the exact
    // width.
    EXPECT_EQ(text::padRight("abcdef", 3), "abcdef");
    EXPECT_EQ(text::padLeft("7", 3, '0'), "007");
    EXPECT_EQ(text::fixedWidth("abcdef", 3), "abc");
    EXPECT_EQ(text::fixedWidth("ab", 4), "ab  ");
    // The odd blank goes to the right: one character in width 4 gets one blank before it and two
    // after.
    EXPECT_EQ(text::center("x", 4), " x  ");
    EXPECT_EQ(text::charStr('-', 3), "---");
    EXPECT_EQ(text::charStr('-', -1), "");
    EXPECT_EQ(text::left("abc", 5), "abc");
    EXPECT_EQ(text::right("abc", 2), "bc");
    EXPECT_EQ(text::right("abc", 0), "");
    // 1-based Copy rules, as the mask edits use them.
    EXPECT_EQ(text::copy("abcdef", 2, 3), "bcd");
    // A start of 0 acts as 1, a start past the end gives empty text, and an overlong count stops
    // at the end.
    EXPECT_EQ(text::copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(text::copy("abcdef", 7, 2), "");
    EXPECT_EQ(text::copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(text::pos("cd", "abcdcd"), 3);
    // The third argument is the 1-based start of the search, so the second "cd" is found at 5.
    EXPECT_EQ(text::pos("cd", "abcdcd", 4), 5);
    EXPECT_EQ(text::pos("x", "abc"), 0);
    EXPECT_EQ(text::replaceCharAt("YYYY", 2, 'N'), "YNYY");
    // A position past the end leaves the string unchanged.
    EXPECT_EQ(text::replaceCharAt("YYYY", 5, 'N'), "YYYY");
}

TEST(CaseAndTrim, AsciiRules)
{
    EXPECT_EQ(text::trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(text::trimLeft("  a "), "a ");
    EXPECT_EQ(text::trimRight("  a "), "  a");
    // Only ASCII letters change case; the accented letter is left as it was.
    EXPECT_EQ(text::toUpper("Ads.ini é"), "ADS.INI é");
    EXPECT_TRUE(text::iequals("QdQuotes", "QDQUOTES"));
    EXPECT_FALSE(text::iequals("QdQuotes", "QdQuote"));
    EXPECT_TRUE(text::istartsWith("STY-AB", "sty-"));
    EXPECT_LT(text::icompare("abc", "ABD"), 0);
    // When one string is a prefix of the other, the longer one sorts after it.
    EXPECT_GT(text::icompare("abcd", "ABC"), 0);
}

TEST(ReplaceAndSplit, KeepsEmptyFields)
{
    EXPECT_EQ(text::replaceAll("a..b..", "..", "."), "a.b.");
    // An empty search text leaves the input as it is.
    EXPECT_EQ(text::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(text::removeChar("\"A\",\"B\"", '"'), "A,B");
    EXPECT_EQ(text::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    // Empty fields are kept, so empty input splits into one empty field.
    EXPECT_EQ(text::split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(text::join({"a", "", "b"}, ", "), "a, , b");
}

} // namespace
