/*
 * Checks rpt::formatFloat against display-format strings with digit grouping, fixed and optional
 * decimals, percent signs, literal text around the number, quoted literals and ';' sections for
 * negative and zero values. Each parameterised case pairs a format, a value and the exact text
 * expected. A second suite requires that the report format and text::formatMaskTrimmed round
 * amounts to the same cents, with halves going to even on the decimal value.
 */
#include "platform/report/format.h"
#include "platform/text/numbers.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase
{
    const char *format;
    double value;
    const char *expected;
};

class FormatFloatTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatFloatTest, PrintsThroughDisplayFormat)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(rpt::formatFloat(c.value, QString::fromUtf8(c.format)).toStdString(), c.expected)
        << "format \"" << c.format << "\" value " << c.value;
}

// The cases show the rules: 5 with "#,00.000%" gives "05.000%", so '%' adds a sign without
// multiplying by 100; "#.##" drops the leading zero of 0.5; the second ';' section prints -3 as
// "(3.00)" with no minus sign; and a third section replaces a zero.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatFloatTest,
    testing::Values(FormatCase{"#,0.00", 1234.5, "1,234.50"},
                    FormatCase{"#,0.00", 1234567.891, "1,234,567.89"},
                    FormatCase{"#,0.00", 0, "0.00"}, FormatCase{"#,0.00", -1234.5, "-1,234.50"},
                    FormatCase{"#,0.00", -0.001, "0.00"}, // no "-0.00"
                    FormatCase{"#,0", 999.5, "1,000"}, FormatCase{"#,0", 12, "12"},
                    FormatCase{"#,00.000%", 5, "05.000%"},
                    FormatCase{"Finish Upcharge  ( #,00.000% )", 12.5,
                               "Finish Upcharge  ( 12.500% )"},
                    FormatCase{"Dealer Cost  ( 0.000 )", 0.55, "Dealer Cost  ( 0.550 )"},
                    FormatCase{"Sales Tax  (  #.000  % )", 7.25, "Sales Tax  (  7.250  % )"},
                    FormatCase{"Materials Surcharge ", 3.0, "Materials Surcharge "},
                    FormatCase{" ( #,00.000% )", 0, " ( 00.000% )"}, FormatCase{"#.##", 0.5, ".5"},
                    FormatCase{"0.00;(0.00)", -3, "(3.00)"}, FormatCase{"0.00;;'none'", 0, "none"},
                    FormatCase{"0.00;;'none'", 2, "2.00"},
                    FormatCase{"'Total: '#,0.00", 1500, "Total: 1,500.00"}));

// Amounts round once, halves to even on the decimal value, and a report prints the same text as
// a mask: the binary value of 2.675 lies below it and of 0.125 exactly on the half.
struct RoundingCase
{
    double value;
    const char *expected;
};

class OneRoundingTest : public testing::TestWithParam<RoundingCase>
{
};

// Each amount goes through the report format and two mask widths, and all three must agree. For
// example, 2.675 gives 2.68 even though its double lies just below it, 0.125 and 0.005 round down
// to an even digit, and 1234.565 gives 1,234.56.
TEST_P(OneRoundingTest, ReportFormatAndMaskPrintTheSameCents)
{
    const RoundingCase &c = GetParam();
    EXPECT_EQ(rpt::formatFloat(c.value, "#,0.00").toStdString(), c.expected);
    EXPECT_EQ(text::formatMaskTrimmed(c.value, "##,###.##"), c.expected);
    EXPECT_EQ(text::formatMaskTrimmed(c.value, "###,###.##"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, OneRoundingTest,
                         testing::Values(RoundingCase{2.675, "2.68"}, RoundingCase{0.125, "0.12"},
                                         RoundingCase{1234.565, "1,234.56"},
                                         RoundingCase{-2.675, "-2.68"}, RoundingCase{0.005, "0.00"},
                                         RoundingCase{4000, "4,000.00"}));

} // namespace
