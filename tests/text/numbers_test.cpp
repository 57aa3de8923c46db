/*
 * Tests the numeric helpers of numbers.h, which take values to text and back. Covered are
 * half-even rounding on the decimal value, mask pictures that merge digits into a fixed layout,
 * and the fixed, shortest and general text forms. The same tests cover thousands grouping, integer
 * and double parsing, and reading typed text against a picture. A random test ties
 * formatMaskTrimmed to roundCents, and the picture test reruns its rows under three locales to
 * show that parsing ignores the global locale.
 */
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <random>

namespace {

struct RoundCase
{
    double value;
    int decimals;
    double expected;
};

class RoundHalfEvenTest : public testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundHalfEvenTest, RoundsTheDecimalValueHalvesToEven)
{
    const RoundCase c = GetParam();
    // EXPECT_EQ compares doubles exactly, so each expected value must be the very double the
    // rounding yields, such as the literal 2.34.
    EXPECT_EQ(text::roundHalfEven(c.value, c.decimals), c.expected)
        << c.value << " to " << c.decimals << " decimals";
}

// Exact halves go to the even neighbour (52.5 gives 52, 53.5 gives 54, -2.5 gives -2), and
// anything past a half rounds away. Doubles sitting just under their decimal text, such as 2.675,
// round as the text reads, giving 2.68, while 0.115 * 3 lies above 0.345 and gives 0.35. A carry
// can add a digit: 99.995 to cents gives 100.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundHalfEvenTest,
    testing::Values(RoundCase{52.5, 0, 52}, RoundCase{53.5, 0, 54}, RoundCase{102.5, 0, 102},
                    RoundCase{0.5, 0, 0}, RoundCase{1.5, 0, 2}, RoundCase{-2.5, 0, -2},
                    RoundCase{-3.5, 0, -4}, RoundCase{52.500001, 0, 53}, RoundCase{0.6, 0, 1},
                    RoundCase{0.04, 0, 0},
                    // Binary doubles below their decimal text: decided on the decimal value.
                    RoundCase{2.345, 2, 2.34}, RoundCase{2.675, 2, 2.68}, RoundCase{1.005, 2, 1.0},
                    RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38},
                    RoundCase{0.115 * 3, 2, 0.35}, // the product is 0.34500000000000003
                    RoundCase{1.1 * 1.1, 2, 1.21}, RoundCase{-0.004, 2, 0.0},
                    RoundCase{99.995, 2, 100.0}, RoundCase{12.34565, 4, 12.3456},
                    RoundCase{1e20, 2, 1e20}, RoundCase{0.0, 2, 0.0}));

TEST(RoundHalfEven, WholeAndCentHelpersAgreeAndKeepSpecialValues)
{
    EXPECT_EQ(text::roundWhole(102.5), 102);
    EXPECT_EQ(text::roundCents(2.345), 2.34);
    // Equality cannot tell -0.0 from 0.0, so signbit checks that a tiny negative rounds to a
    // positive zero.
    EXPECT_FALSE(std::signbit(text::roundCents(-0.001))); // no "-0.00" downstream
    // NaN never equals itself, so it is checked with isnan; infinity passes through unchanged.
    EXPECT_TRUE(std::isnan(text::roundCents(std::nan(""))));
    EXPECT_EQ(text::roundWhole(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

struct MaskCase
{
    const char *mask;
    double value;
    const char *expected;
};

class FormatMaskTest : public testing::TestWithParam<MaskCase>
{
};

TEST_P(FormatMaskTest, MergesDigitsIntoThePicture)
{
    const MaskCase c = GetParam();
    EXPECT_EQ(text::formatMask(c.value, c.mask), c.expected) << c.mask << " " << c.value;
}

// A "#" place is a blank when empty and a "0" place a zero, and "," shows only between printed
// digits. One digit is kept before the point, so 0 through "##,###.##" gives five blanks then
// "0.00". Rounding can carry, as 999.995 gives " 1,000.00", and a value too large widens the text
// instead of losing digits; a literal "$" keeps its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatMaskTest,
    testing::Values(
        MaskCase{"##,###.##", 1234.5, " 1,234.50"}, MaskCase{"##,###.##", 0, "     0.00"},
        MaskCase{"##,###.##", 0.5, "     0.50"}, MaskCase{"##,###.##", 12.345, "    12.34"},
        MaskCase{"##,###.##", 999.995, " 1,000.00"}, MaskCase{"##,###.##", 12345.67, "12,345.67"},
        MaskCase{"##,###.##", -5, "    -5.00"}, MaskCase{"##,###.##", -1234.5, "-1,234.50"},
        // Too large: widened, never cut.
        MaskCase{"##,###.##", 99999.995, "100,000.00"},
        MaskCase{"##,###.##", -123456, "-123,456.00"},
        MaskCase{"###,###.##", 1234567.891, "1,234,567.89"},
        MaskCase{"###,###.##", 4000, "  4,000.00"}, MaskCase{"##.###", 7.5, " 7.500"},
        MaskCase{"#.###", 1.25, "1.250"}, MaskCase{"#####.##", 12345.6, "12345.60"},
        MaskCase{"$##,###.##", 42, "$    42.00"}, MaskCase{"000.00", 5, "005.00"},
        MaskCase{"##,##0", 7, "     7"}));

// The money text, with its separators removed, reads back as the amount rounded to cents.
TEST(FormatMask, MoneyTextAgreesWithCentRounding)
{
    // The fixed seed keeps runs repeatable. The first 10000 values are any amount within two
    // million either side of zero. The rest are whole thousandths from 0 to 1999.999, which hit
    // exact half cents such as 2.345.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> amounts(-2'000'000.0, 2'000'000.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = i < 10000 ? amounts(random) : double(random() % 2000000) / 1000.0;
        for (const char *mask : {"##,###.##", "###,###.##"}) {
            std::string shown = text::formatMaskTrimmed(value, mask);
            // With the commas removed, parseDouble must return exactly roundCents(value), so masks
            // and cent rounding agree on every half cent.
            std::erase(shown, ',');
            ASSERT_EQ(text::parseDouble(shown), text::roundCents(value)) << value << " " << mask;
        }
    }
}

TEST(FormatMask, TrimmedDropsTheBlanks)
{
    EXPECT_EQ(text::formatMaskTrimmed(1234.5, "##,###.##"), "1,234.50");
    // -0.001 rounds to zero and prints with no minus sign.
    EXPECT_EQ(text::formatMaskTrimmed(-0.001, "##,###.##"), "0.00");
}

TEST(FormatNumbers, FixedShortestAndIntegerTexts)
{
    EXPECT_EQ(text::formatFixed(12.3, 2), "12.30");
    EXPECT_EQ(text::formatFixed(2.345, 2), "2.34");
    // -0.5 to no decimals goes to the even 0 and prints unsigned; 1234567.5 goes to the even
    // 1234568 and is not grouped.
    EXPECT_EQ(text::formatFixed(-0.5, 0), "0");
    EXPECT_EQ(text::formatFixed(1234567.5, 0), "1234568");
    // formatDouble gives the shortest text that reads back as the same double, so 2.345 keeps its
    // three decimals and 52 has none.
    EXPECT_EQ(text::formatDouble(2.345), "2.345");
    EXPECT_EQ(text::formatDouble(52), "52");
    EXPECT_EQ(text::formatInteger(-42), "-42");
    // Commas go every three digits counted from the right of the digit text; text of three digits
    // or fewer, including the empty string, is unchanged.
    const std::pair<const char *, const char *> grouped[] = {{"", ""},
                                                             {"7", "7"},
                                                             {"123", "123"},
                                                             {"1234", "1,234"},
                                                             {"123456", "123,456"},
                                                             {"1234567", "1,234,567"}};
    for (const auto &[digits, shown] : grouped)
        EXPECT_EQ(text::groupThousands(digits), shown) << digits;
}

TEST(FormatNumbers, GeneralFormatHasFifteenSignificantDigits)
{
    // The general form keeps at most fifteen significant digits, rounding the rest, and uses "E"
    // exponents with no plus sign or padding where the rows show them. The sixteen-digit
    // 1234567890123456 becomes "1.23456789012346E15", and 0.0000015 becomes "1.5E-6" while 0.00001
    // stays plain.
    const struct
    {
        double value;
        const char *expected;
    } rows[] = {
        {0.0, "0"},
        {3.5, "3.5"},
        {-24.0, "-24"},
        {0.1 + 0.2, "0.3"}, // shortest text 0.30000000000000004
        {2.675, "2.675"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.0000015, "1.5E-6"},
        {600.0, "600"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(text::formatGeneral(row.value), row.expected) << row.value;
}

TEST(ParseInteger, AcceptsThePlatformForms)
{
    // Leading blanks, one sign, and hexadecimal after "$" or "0x" are accepted. Trailing blanks,
    // decimals, doubled signs, a lone "$", empty text and values outside long long give no value.
    // The exact minimum of long long still parses.
    const struct
    {
        const char *text;
        std::optional<long long> expected;
    } rows[] = {
        {"12", 12},
        {"  -7", -7},
        {"+5", 5},
        {"$1F", 31},
        {"0x10", 16},
        {"", {}},
        {"1.5", {}},
        {"12 ", {}},
        {"abc", {}},
        {"--1", {}},
        {"$", {}},
        {"+-1", {}},
        {"99999999999999999999", {}},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(text::parseInteger(row.text), row.expected) << '"' << row.text << '"';
    // The 32-bit parse has the same rules within int range: 2147483647 is accepted and one more is
    // refused.
    EXPECT_EQ(text::parseInt32("2147483647"), 2147483647);
    EXPECT_FALSE(text::parseInt32("2147483648"));
}

TEST(ParseDouble, CLocaleOnly)
{
    // Only plain decimal text with "." as the point is read, with blanks allowed around it. A ",",
    // inf, nan, hexadecimal floats and a blank after the sign give no value.
    const struct
    {
        const char *text;
        std::optional<double> expected;
    } rows[] = {
        {"2.345", 2.345}, {" -1.5 ", -1.5}, {"+3", 3.0},   {".5", 0.5},
        {"1e3", 1000.0},  {"1,5", {}},      {"", {}},      {"inf", {}},
        {"nan", {}},      {"0x1p3", {}},    {"1.2.3", {}}, {"- 1", {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(text::parseDouble(row.text), row.expected) << '"' << row.text << '"';
}

// A typed amount, quantity or size is read as its picture has it, whatever the desktop's
// locale writes: "," only between thousands, "." before at most the picture's decimals.
TEST(PictureTest, TypedTextsAreReadAsThePictureHasThemUnderEveryLocale)
{
    // The rows show the picture's rules: an optional leading "$", blanks around the text, "," only
    // before groups of exactly three digits, "." before no more decimals than the picture has, no
    // sign, and no more integer digits than its places. "12,50" and "1,25" don't parse yet are
    // prefixes, since more digits could complete a group.
    const struct
    {
        const char *picture, *typed;
        std::optional<double> value;
        bool start; // the text is one of the picture or the start of one
    } rows[] = {
        {"$##,###.##", "1,250.50", 1250.5, true},
        {"$##,###.##", "$1,250.50", 1250.5, true},
        {"$##,###.##", " $12.5 ", 12.5, true},
        {"$##,###.##", "1250.5", 1250.5, true},
        {"$##,###.##", "", 0, true},
        {"$##,###.##", "12,50", std::nullopt, true},
        {"$##,###.##", "1.250,50", std::nullopt, false},
        {"$##,###.##", "12.505", std::nullopt, false},
        {"$##,###.##", "1,2500.50", std::nullopt, false},
        {"$##,###.##", ",250", std::nullopt, false},
        {"$##,###.##", "1,,250", std::nullopt, false},
        {"$##,###.##", "100,000.00", std::nullopt, false}, // six digits before the point
        {"$##,###.##", "99,999.99", 99999.99, true},
        {"$##,###.##", "1 250", std::nullopt, false},
        {"$##,###.##", "12$", std::nullopt, false},
        {"$##,###.##", "$", std::nullopt, true},
        {"$##,###.##", "1,25", std::nullopt, true}, // on the way to "1,250"
        {"$##,###.##", "1,250.", 1250, true},
        {"$##,###.##", "-5", std::nullopt, false},
        {"$##,###.##", "12,5€", std::nullopt, false},
        {"##########", "12", 12, true},
        {"##########", "12.5", std::nullopt, false},
        {"##########", "1,000", std::nullopt, false},
        {"##########", "$5", std::nullopt, false},
        {"########.##", "30.25", 30.25, true},
        {"########.##", "30,25", std::nullopt, false},
        {"#.###", "1.125", 1.125, true},
        {"#.###", "12.5", std::nullopt, false},
    };
    // Each locale is set for both the C library and the C++ global locale, so a parser relying on
    // either would meet "," as the decimal separator in the second and third passes.
    for (const char *name : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << "run scripts/setup";
        const std::locale previous = std::locale::global(std::locale(name));
        for (const auto &row : rows) {
            EXPECT_EQ(text::parsePicture(row.typed, row.picture), row.value)
                << row.picture << " \"" << row.typed << '"';
            EXPECT_EQ(text::picturePrefix(row.typed, row.picture), row.start)
                << row.picture << " \"" << row.typed << '"';
        }
        // Both locales are put back after each pass so later code runs under "C".
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
}

} // namespace
