// Money and fixed-width texts, and where a scaled form goes on a screen.

#include "shared/plaindecimal.h"
#include "shared/qdcroutines.h"

#include <gtest/gtest.h>

namespace {

using R = TDMQDCRoutines;

TEST(TextFormat, PlainDecimalsHaveNoExponent)
{
    const std::pair<double, const char *> cases[] = {
        {12.5, "12.5"},
        {3, "3"},
        {1e20, "100000000000000000000"},
        {0.0000015, "0.0000015"},
        {-0.1, "-0.1"},
        {0.1 + 0.2, "0.3"},
        {0, "0"},
        {123456789012345678.0, "123456789012346000"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(shared::plainDecimal(value), expected) << value;
}

// Currency text keeps two decimals by cutting, not rounding: 12.345 gives 12.34 and 0.999 gives
// 0.99.
TEST(TextFormat, CurrencyTextsCutToTwoDecimals)
{
    const std::pair<double, const char *> cases[] = {
        {12.345, "12.34"},   {12, "12.00"},   {12.5, "12.50"},
        {0.999, "0.99"},     {-3.1, "-3.10"}, {1e15, "1000000000000000.00"},
        {0.1 + 0.2, "0.30"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(R::fConvertStrToCurrency(value), expected) << value;
}

// The left pad right-aligns the text in spaces to the width and puts the pad text in front; the
// right pad does the reverse. Neither cuts longer text. fPadStringToLeftSpecial adds whole copies
// of the pad text until the width is reached, so "ab" at width 5 overshoots to "abab12".
TEST(TextFormat, Padding)
{
    EXPECT_EQ(R::fPadLeftSideOfString(6, "ab", "*"), "*    ab");
    EXPECT_EQ(R::fPadLeftSideOfString(1, "abc", "#"), "#abc");
    EXPECT_EQ(R::fPadRightSideOfString(5, "ab", "|"), "ab   |");
    EXPECT_EQ(R::fPadRightSideOfString(0, "ab", ""), "ab");
    EXPECT_EQ(R::fPadStringToLeftSpecial(5, "12", "0"), "00012");
    EXPECT_EQ(R::fPadStringToLeftSpecial(4, "12", "ab"), "ab12");
    EXPECT_EQ(R::fPadStringToLeftSpecial(5, "12", "ab"), "abab12");
    EXPECT_EQ(R::fPadStringToLeftSpecial(3, "12", ""), "12");
}

// On 1152x864 a form moves to 0,0 at 800x575. On 1024x768 it scales by 1024/1152, so it becomes
// 711x511. With its place kept on 1280x800, left scales by width (100 becomes 111), while top and
// size use the smaller height ratio 800/864 (400x300 becomes 370x278).
TEST(FormScaling, WhereAFormGoesOnAScreen)
{
    using G = R::FormGeometry;
    struct Case
    {
        const char *name;
        G form;
        R::ScreenSize screen;
        bool fullScreen, ignore;
        G expected;
    };
    const G placed{100, 50, 400, 300};
    const Case cases[] = {
        {"the screen the forms are laid out for",
         placed,
         {1152, 864},
         false,
         false,
         {0, 0, 800, 575}},
        {"by width on 4:3", placed, {1024, 768}, false, false, {0, 0, 711, 511, 1024.0 / 1152}},
        {"full screen", placed, {1024, 768}, true, false, {0, 0, 1024, 738, 1024.0 / 1152}},
        {"kept place, by height on a wide screen",
         placed,
         {1280, 800},
         false,
         true,
         {111, 46, 370, 278, 800.0 / 864}},
        {"kept place on the same width", placed, {1152, 700}, false, true, placed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const G got = R::pScaleForm(c.form, c.screen, c.fullScreen, c.ignore);
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_DOUBLE_EQ(got.contentScale, c.expected.contentScale);
    }
}

} // namespace
