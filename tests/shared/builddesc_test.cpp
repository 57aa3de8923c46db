// Build and attribute descriptions and the inch fractions they write.

#include "shared/qdcroutines.h"

#include <gtest/gtest.h>

namespace {

using R = TDMQDCRoutines;

// Entry k stands for k/32 inch: text in lowest terms, with low and high in ten-thousandths, e.g.
// 1/16 = 625 accepted from 620 to 630.
TEST(Fractions, TheTableHoldsThirtySecondsInLowestTermsWithTheirRanges)
{
    const auto table = R::pLoadFractArray();
    ASSERT_EQ(table.size(), 32u);
    struct Entry
    {
        int k;
        const char *text;
        int low, high;
    };
    for (const Entry &e :
         {Entry{0, "", 0, 0}, Entry{1, "1/32", 312, 313}, Entry{2, "1/16", 620, 630},
          Entry{3, "3/32", 937, 938}, Entry{4, "1/8", 1250, 1250}, Entry{16, "1/2", 5000, 5000},
          Entry{24, "3/4", 7500, 7500}, Entry{30, "15/16", 9370, 9380},
          Entry{31, "31/32", 9687, 9688}}) {
        SCOPED_TRACE(e.k);
        EXPECT_EQ(table[std::size_t(e.k)].text, e.text);
        EXPECT_EQ(table[std::size_t(e.k)].low, e.low);
        EXPECT_EQ(table[std::size_t(e.k)].high, e.high);
    }
}

TEST(Fractions, InchesWithAFraction)
{
    // 1.0628 leaves 628, inside 620..630, giving "1 1/16"; 1.0631 leaves 631, outside every range,
    // giving "?/?"; 2.1251 misses 1/8's exact 1250.
    const std::pair<double, const char *> cases[] = {
        {12.5, "12 1/2"},   {0.03125, "1/32"}, {3, "3"},         {0.33, "?/?"},
        {12.99996, "13"},   {0, ""},           {-2, ""},         {1.0625, "1 1/16"},
        {1.0628, "1 1/16"}, {1.0631, "1 ?/?"}, {2.125, "2 1/8"}, {2.1251, "2 ?/?"},
        {0.96875, "31/32"}, {0.00004, ""},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(R::fGetADimens(value), expected) << value;
    EXPECT_EQ(R::fGetFraction(0), "");
    // 937 lies in 3/32's range of 937..938.
    EXPECT_EQ(R::fGetFraction(0.0937), "3/32");
    EXPECT_EQ(R::fGetFraction(0.2), "?/?");
}

// Fills only the mask and the three dimensions; every other argument keeps its default.
R::BuildDescArgs dims(const char *mask, double t, double w, double h)
{
    R::BuildDescArgs a;
    a.InMask = mask;
    a.InThickness = t;
    a.InWidth = w;
    a.InHeight = h;
    return a;
}

TEST(BuildDesc, DimensionsAndTheirSeparators)
{
    struct Case
    {
        const char *name;
        R::BuildDescArgs args;
        const char *expected;
    };
    // Trailing zeros are dropped: 0.75 and 30 show as written.
    auto decimal = dims("%T X %W X %H", 0.75, 24.12345, 30);
    decimal.InShowDecimal = true;
    auto metric = dims("%T X %W X %H", 0.75, 24, 30);
    // Each inch value is multiplied by 25.4: 24 gives 609.6 and 30 gives 762.
    metric.InMetric = metric.InConvert = true;
    auto metricOnly = metric;
    metricOnly.InConvert = false; // shown in inches
    auto changed = dims("%W X %H", 0, 23, 30);
    // The changes are added first: 23 + 1 gives a width of 24, and 30 - 30 gives a height of 0,
    // which is dropped with its X.
    changed.InWDimensChg = 1;
    changed.InHDimensChg = -30;
    auto negative = dims("%T X %W X %H", -1, 24, 30);
    negative.InShowDecimal = true;
    // A zero or negative dimension removes itself and its X separator; "BOX %W" shows that even an
    // X inside a word goes.
    const Case cases[] = {
        {"no thickness", dims("%T X %W X %H", 0, 24, 30), "24 X 30"},
        {"width only: every X goes", dims("%T X %W X %H", 0, 24, 0), "24"},
        {"all three with fractions", dims("%T X %W X %H", 0.75, 24, 30.5), "3/4 X 24 X 30 1/2"},
        {"decimals to four places", decimal, "0.75 X 24.1234 X 30"},
        {"millimetres", metric, "19 X 609.6 X 762"},
        {"metric without conversion", metricOnly, "3/4 X 24 X 30"},
        {"changes added", changed, "24"},
        {"a negative dimension is empty", negative, "24 X 30"},
        {"no blanks around X", dims("%WX%H", 0, 24, 30), "24X30"},
        {"one dimension, X in a word", dims("BOX %W", 0, 24, 0), "BO 24"},
        {"a doubled placeholder", dims("%TT X %W", 0, 24, 18), "24"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(R::fGetBuildDesc(c.args), c.expected) << c.name;
}

TEST(BuildDesc, NamesCodesAndCategories)
{
    // The empty %EH leaves its "/" behind, followed by a blank.
    R::BuildDescArgs a = dims("%P %A %EW/%EH %1 %10 %2", 0, 0, 0);
    a.InPartName = "Door";
    a.InAttrDesc = "Maple";
    a.InWidthEdgeCode = "E1";
    a.InCat[0] = "Red";
    a.InCat[1] = "Flat";
    // "%10" is empty and goes before "%1" is filled, so "%1" never eats its start.
    EXPECT_EQ(R::fGetBuildDesc(a), "Door Maple E1/ Red Flat");

    a.InCat[9] = "Ten";
    EXPECT_EQ(R::fGetBuildDesc(a), "Door Maple E1/ Red Ten Flat");

    R::BuildDescArgs empty = dims("%P %3 %A", 0, 0, 0);
    empty.InAttrDesc = "  ";
    EXPECT_EQ(R::fGetBuildDesc(empty), ""); // the trimmed attribute stands in, empty too
    // With the mask yielding nothing, the trimmed attribute becomes the result even without %A.
    empty.InMask = "%P %3";
    empty.InAttrDesc = "  Oak  ";
    EXPECT_EQ(R::fGetBuildDesc(empty), "Oak");

    R::BuildDescArgs longOne = dims("%P", 0, 0, 0);
    longOne.InPartName = std::string(300, 'p');
    // The result is cut to 255 characters.
    EXPECT_EQ(R::fGetBuildDesc(longOne), std::string(255, 'p'));
}

TEST(BuildDesc, AttributeDescriptionsFillOnlyTheNameAndTheCategories)
{
    // Categories are counted from zero: cat[16] fills %17 and cat[19] fills %20.
    R::DescCategories cat{};
    cat[16] = "Tall";
    cat[19] = "Twenty";
    EXPECT_EQ(R::fGetAttribDesc("%P - %7 %17", "Base", cat), "Base - Tall");
    // Only %P and the category placeholders are replaced; %A and %W stay as literal text.
    EXPECT_EQ(R::fGetAttribDesc("%A %P %W %20", "Base", cat), "%A Base %W Twenty");
    // The result is trimmed, so blanks around empty placeholders leave nothing.
    EXPECT_EQ(R::fGetAttribDesc(" %P %2 ", "", cat), "");
}

} // namespace
