/*
 * Checks the updater's command-line parsing against a table of accepted and refused argument
 * lists, and the quote alias derived from each edition. An accepted list is compared field by
 * field with its expected result. A refused list must produce no value.
 */
#include "updater/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// One row of the table. The name labels failures through SCOPED_TRACE, and an empty expected value
// means the arguments must be refused.
struct Case
{
    const char *name;
    std::vector<std::string> args;
    std::optional<updater::RunArguments> expected;
};

TEST(ArgumentsTest, AcceptedAndRefused)
{
    using updater::RunArguments;
    // The table expects three or four arguments. The price is one to four letters or digits,
    // upper-cased. The program is one to fifteen characters, not starting with a dot and holding
    // no slash or space. The date is MM/DD/YYYY and must exist in the calendar, so 02/29 passes in
    // 2028 but not in 2026 or 1900. The edition is upper-cased when it is VT, VTFA, FA or VM;
    // anything else, including a missing edition, becomes Qd.
    const Case cases[] = {
        {"upper-cased",
         {"ab", "3.50b", "12/01/2026", "vt"},
         RunArguments{"AB", "3.50B", "12/01/2026", "VT"}},
        {"four-letter price, 15-character program",
         {"AB12", "1.2.3.4.5.6.7.8", "02/29/2028", "VTFA"},
         RunArguments{"AB12", "1.2.3.4.5.6.7.8", "02/29/2028", "VTFA"}},
        {"other edition is Qd",
         {"AC", "1.0", "01/31/2026", "XY"},
         RunArguments{"AC", "1.0", "01/31/2026", "Qd"}},
        {"empty edition is Qd",
         {"AC", "1.0", "01/31/2026", ""},
         RunArguments{"AC", "1.0", "01/31/2026", "Qd"}},
        {"edition qd",
         {"AC", "1.0", "01/31/2026", "qd"},
         RunArguments{"AC", "1.0", "01/31/2026", "Qd"}},
        {"edition fa",
         {"AC", "1.0", "01/31/2026", "fa"},
         RunArguments{"AC", "1.0", "01/31/2026", "FA"}},
        {"edition vm",
         {"AC", "1.0", "01/31/2026", "Vm"},
         RunArguments{"AC", "1.0", "01/31/2026", "VM"}},
        {"missing edition is empty, so Qd",
         {"ab", "3.50", "12/01/2026"},
         RunArguments{"AB", "3.50", "12/01/2026", "Qd"}},
        {"no arguments", {}, std::nullopt},
        {"two arguments", {"AB", "3.50"}, std::nullopt},
        {"five arguments", {"AB", "3.50", "12/01/2026", "Qd", "x"}, std::nullopt},
        {"empty price", {"", "3.50", "12/01/2026", "Qd"}, std::nullopt},
        {"five-letter price", {"ABCDE", "3.50", "12/01/2026", "Qd"}, std::nullopt},
        {"price with a dot", {"A.B", "3.50", "12/01/2026", "Qd"}, std::nullopt},
        {"price with a path", {"../x", "3.50", "12/01/2026", "Qd"}, std::nullopt},
        {"empty program", {"AB", "", "12/01/2026", "Qd"}, std::nullopt},
        {"16-character program", {"AB", "1.2.3.4.5.6.7.89", "12/01/2026", "Qd"}, std::nullopt},
        {"program of two dots", {"AB", "..", "12/01/2026", "Qd"}, std::nullopt},
        {"program of one dot", {"AB", ".", "12/01/2026", "Qd"}, std::nullopt},
        {"program beginning with a dot", {"AB", ".50", "12/01/2026", "Qd"}, std::nullopt},
        {"program with a slash", {"AB", "3/50", "12/01/2026", "Qd"}, std::nullopt},
        {"program with a space", {"AB", "3 50", "12/01/2026", "Qd"}, std::nullopt},
        {"month 13", {"AB", "3.50", "13/01/2026", "Qd"}, std::nullopt},
        {"month 0", {"AB", "3.50", "00/01/2026", "Qd"}, std::nullopt},
        {"day 0", {"AB", "3.50", "12/00/2026", "Qd"}, std::nullopt},
        {"April 31", {"AB", "3.50", "04/31/2026", "Qd"}, std::nullopt},
        {"February 29 of a common year", {"AB", "3.50", "02/29/2026", "Qd"}, std::nullopt},
        {"February 29 of 1900", {"AB", "3.50", "02/29/1900", "Qd"}, std::nullopt},
        {"day first", {"AB", "3.50", "31/12/2026", "Qd"}, std::nullopt},
        {"ISO date", {"AB", "3.50", "2026-12-01", "Qd"}, std::nullopt},
        {"one-digit month", {"AB", "3.50", "1/12/2026", "Qd"}, std::nullopt},
        {"empty date", {"AB", "3.50", "", "Qd"}, std::nullopt},
    };
    for (const Case &c : cases) {
        // Tags every failure from the checks below with the case's name, since all cases share one
        // loop.
        SCOPED_TRACE(c.name);
        const auto got = updater::parseArguments(c.args);
        // The ASSERT stops at the first acceptance mismatch, so c.expected is never dereferenced
        // when it is empty; refused cases then skip the field checks.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->priceVersion, c.expected->priceVersion);
        EXPECT_EQ(got->programVersion, c.expected->programVersion);
        EXPECT_EQ(got->versionDate, c.expected->versionDate);
        EXPECT_EQ(got->editionCode, c.expected->editionCode);
    }
}

TEST(ArgumentsTest, QuoteAliasOfEachEdition)
{
    const std::pair<const char *, const char *> cases[] = {{"VM", "VMQuotes"},
                                                           {"FA", "FAQuotes"},
                                                           {"VT", "VTQuotes"},
                                                           {"VTFA", "VTFAQuotes"},
                                                           {"Qd", "QdQuotes"}};
    // Each alias is the edition code followed by "Quotes", and Qd keeps its mixed case.
    for (const auto &[edition, alias] : cases)
        EXPECT_EQ(updater::quoteAlias(edition), alias) << edition;
}

} // namespace
