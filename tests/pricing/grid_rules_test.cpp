// The part grid's rules without a window: the side cycle and the typed quantity.

#include "pricing/pages/cabinets/grid_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SideCycle, EveryNumberGoesToItsNextAndOthersStay)
{
    // Each pair is a side value and the value fGetNextSideValue must return; the numbers move only
    // within their own group (1–8, 13–18, 22–31), e.g. 5 goes to 3 and 8 back to 7.
    const std::vector<std::pair<int, int>> cycle = {
        {1, 4},   {2, 7},   {3, 4},   {4, 5},   {5, 3},   {6, 3},   {7, 8},   {8, 7},
        {13, 14}, {14, 15}, {15, 14}, {16, 17}, {17, 18}, {18, 17}, {22, 23}, {23, 24},
        {24, 25}, {25, 26}, {26, 23}, {27, 28}, {28, 29}, {29, 30}, {30, 31}, {31, 28}};
    for (const auto &[from, to] : cycle)
        EXPECT_EQ(pricing::fGetNextSideValue(from), to) << from;
    // Values outside those groups, including negatives, the gaps and anything past 31, come back
    // unchanged.
    for (int same : {-1, 0, 9, 10, 11, 12, 19, 20, 21, 32, 33, 34, 35})
        EXPECT_EQ(pricing::fGetNextSideValue(same), same) << same;
}

TEST(QuantityOverride, WholeNumbersFromOneTo999)
{
    const char *range = "InValid Value: value must be between 1 and 999";
    // Text that parses as an int but lies outside 1..999 gets the range message, even at the int
    // limits; text that overflows int, like 2147483648, or has a space, point or symbol, is not an
    // integer at all; a leading plus is accepted.
    const struct
    {
        const char *typed;
        int qty; // 0: refused
        const char *message;
    } cases[] = {
        {"1", 1, ""},
        {"999", 999, ""},
        {"+7", 7, ""},
        {"0", 0, range},
        {"1000", 0, range},
        {"-3", 0, range},
        {"2147483647", 0, range},
        {"-2147483648", 0, range},
        {"2147483648", 0, "'2147483648' is not a valid integer value"},
        {"", 0, "'' is not a valid integer value"},
        {"-", 0, "'-' is not a valid integer value"},
        {"12 ", 0, "'12 ' is not a valid integer value"},
        {"1.5", 0, "'1.5' is not a valid integer value"},
        {"$10", 0, "'$10' is not a valid integer value"},
        {"99999999999999999999", 0, "'99999999999999999999' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        const pricing::QuantityOverride answer = pricing::quantityOverride(c.typed);
        // value_or(0) lets a refused answer, which holds no quantity, compare against the 0 in the
        // table.
        EXPECT_EQ(answer.qty.value_or(0), c.qty) << c.typed;
        // An accepted quantity comes with an empty message.
        EXPECT_EQ(answer.message, c.message) << c.typed;
    }
}

} // namespace
