/*
 * Checks text::formatDisplay against tables of format strings, values and expected text, run as
 * one parameterized test over two instantiations. One covers digit places, grouping and rounding;
 * the other covers literal text, quoting and semicolon sections. Separate tests show that a format
 * built around text::quoteLiteral prints arbitrary data text unchanged, and check
 * text::formatUnformatted.
 */
#include "platform/text/display_format.h"

#include <gtest/gtest.h>

namespace {

// One row: the format, the value fed through it and the exact text expected.
struct DisplayCase
{
    const char *format;
    double value;
    const char *expected;
};

class DisplayFormatTest : public testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayFormatTest, PrintsTheValueThroughTheFormat)
{
    const DisplayCase &c = GetParam();
    // The streamed message names the format and value, since a failing row otherwise shows only
    // the two strings.
    EXPECT_EQ(text::formatDisplay(c.value, c.format), c.expected)
        << "format \"" << c.format << "\" value " << c.value;
}

// A "#" place prints nothing for a leading zero ("#.000" of 0 gives ".000"), while a "0" place
// always prints (5 through "#,00.000" gives "05.000"). Halves go to the even digit, so 0.125 gives
// "0.12" and 0.375 gives "0.38", and 2.675 and 1.005 round as their decimal text reads, the same
// as roundHalfEven in the numbers tests.
INSTANTIATE_TEST_SUITE_P(
    Places, DisplayFormatTest,
    testing::Values(DisplayCase{"#.000", 0, ".000"}, DisplayCase{"#,00.000", 5, "05.000"},
                    DisplayCase{"#,0.00", 1234567.5, "1,234,567.50"},
                    DisplayCase{"#,0.00", 0.125, "0.12"}, DisplayCase{"#,0.00", 0.375, "0.38"},
                    DisplayCase{"#,0.00", 2.675, "2.68"}, DisplayCase{"#,0.00", 1.005, "1.00"},
                    DisplayCase{"#,0.00", -12.5, "-12.50"}, DisplayCase{"#.##", 3, "3"},
                    DisplayCase{"0.0#", 3.1, "3.1"}, DisplayCase{"0.0#", 3.125, "3.12"}));

// Digits fill places from the right, with literal characters kept where the format puts them: 123
// through "##-##" gives "1-23". More digits than places widen the leading group, so 123456 through
// "000-00" gives "1234-56". After ";", a second section prints negatives without their minus
// ((4.00) for -4), and a third prints zero.
INSTANTIATE_TEST_SUITE_P(
    LiteralText, DisplayFormatTest,
    testing::Values(DisplayCase{"00-00", 1234, "12-34"}, DisplayCase{"00-00", 5, "00-05"},
                    DisplayCase{"##-##", 5, "5"}, DisplayCase{"##-##", 123, "1-23"},
                    DisplayCase{"000-00", 123456, "1234-56"}, DisplayCase{"0.0 0", 1.25, "1.2 5"},
                    DisplayCase{"Wall caps ( 0.000 )", 1.5, "Wall caps ( 1.500 )"},
                    // A percent sign is text like any other, never a scaling.
                    DisplayCase{"#,00.000%", 5, "05.000%"},
                    DisplayCase{"Sales Tax  (  #.000  % )", 0, "Sales Tax  (  .000  % )"},
                    DisplayCase{"Materials Surcharge ", 12, "Materials Surcharge "},
                    // Characters a format treats as places lose that meaning inside quotes.
                    DisplayCase{"'Cab #0' 0.00", 3, "Cab #0 3.00"},
                    DisplayCase{"#,0.00;;'-'", 0, "-"},
                    DisplayCase{"#,0.00;(#,0.00)", -4, "(4.00)"}));

// Text from data printed through a format stays as it stands, whatever it holds.
TEST(QuoteLiteralTest, DataTextPrintsAsItStands)
{
    // The data texts hold place characters, both kinds of quote, an empty string and a bare pair
    // of quotes, and each must come out of the format exactly as given.
    for (const char *data : {"Premium Maple #0", "Cab's 3/4\" 0.5", "", "''", "Plain"}) {
        const std::string format = text::quoteLiteral(data) + " ( #,00.000% )";
        EXPECT_EQ(text::formatDisplay(5, format), std::string(data) + " ( 05.000% )") << data;
    }
}

TEST(UnformattedTest, CountsPrintInTheGeneralFormat)
{
    // Whole numbers print with no decimals and no grouping, so 1234567 stays "1234567".
    EXPECT_EQ(text::formatUnformatted(4.5), "4.5");
    EXPECT_EQ(text::formatUnformatted(12), "12");
    EXPECT_EQ(text::formatUnformatted(1234567), "1234567");
    EXPECT_EQ(text::formatUnformatted(0), "0");
}

} // namespace
