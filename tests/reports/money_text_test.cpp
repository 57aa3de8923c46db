/*
 * Checks the report's text helpers in isolation. PriceS formats an amount with thousands
 * separators and two decimals, printing no leading zero below one, a leading minus and every digit
 * beyond the mask. fixStr cuts or pads a string to a width, and PadStr does the same before
 * appending spaces.
 */
#include "reports/qr.h"

#include <gtest/gtest.h>

namespace {

struct MoneyCase
{
    double amount;
    const char *text;
};

class PriceSTest : public testing::TestWithParam<MoneyCase>
{
};

TEST_P(PriceSTest, PrintsTheMaskTrimmed)
{
    EXPECT_EQ(TQR::PriceS(GetParam().amount), GetParam().text) << GetParam().amount;
}

// 0.5 prints ".50" and -0.25 prints "-.25": no zero before the point, with the sign first.
INSTANTIATE_TEST_SUITE_P(
    Amounts, PriceSTest,
    testing::Values(MoneyCase{1234.5, "1,234.50"}, MoneyCase{0.5, ".50"}, MoneyCase{0, ".00"},
                    MoneyCase{12, "12.00"}, MoneyCase{99999.99, "99,999.99"},
                    // Beyond the mask every digit still prints, never a fill character.
                    MoneyCase{123456, "123,456.00"}, MoneyCase{1234567.891, "1,234,567.89"},
                    MoneyCase{-5, "-5.00"}, MoneyCase{-1234.567, "-1,234.57"},
                    MoneyCase{-0.25, "-.25"},
                    // Halves to even on the decimal value.
                    MoneyCase{2.675, "2.68"}, MoneyCase{1.005, "1.00"}, MoneyCase{0.125, ".12"},
                    MoneyCase{0.375, ".38"}));

// fixStr pads with trailing spaces. PadStr("Kitchen", 4, 3) cuts to "Kitc" and then adds 3 spaces.
TEST(FixStrTest, CutsOrPads)
{
    EXPECT_EQ(TQR::fixStr("Kitchen", 4), "Kitc");
    EXPECT_EQ(TQR::fixStr("Bath", 6), "Bath  ");
    EXPECT_EQ(TQR::fixStr("Bath", 4), "Bath");
    EXPECT_EQ(TQR::fixStr("", 2), "  ");
    EXPECT_EQ(TQR::PadStr("Kitchen", 4, 3), "Kitc   ");
    EXPECT_EQ(TQR::PadStr("Bath", 6, 0), "Bath  ");
}

} // namespace
