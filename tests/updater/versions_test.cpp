#include "updater/versions.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *a;
    const char *b;
    int order; // -1: a below b, 0: equal, 1: a above b
};

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(ProgramVersionsTest, PartByPartNumbersThenLetters)
{
    const Case cases[] = {
        {"9.5", "10.0", -1},      // numbers as numbers, not as text
        {"3.5", "3.50", -1},      // 5 is below 50
        {"3.50", "3.50.0", 0},    // a missing part counts as 0
        {"3.05", "3.5", 0},       // leading zeros do not count
        {"2.15", "2.15BX", -1},   // letters after the same number
        {"2.15BX", "2.15by", -1}, // letters compared without case
        {"2.15bx", "2.15BX", 0},
        {"2.9Z", "2.10", -1}, // the number first, then the letters
        {"", "1.0", -1},
        {"", "", 0},
        {"12345678901234567890", "12345678901234567891", -1}, // beyond 64 bits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(sign(updater::compareProgramVersions(c.a, c.b)), c.order);
        EXPECT_EQ(sign(updater::compareProgramVersions(c.b, c.a)), -c.order);
    }
}

} // namespace
