// The update check's decisions on their own: which notice a version file leads to, its lines,
// the information notice's days, the names a download may take, the port rule and the
// download window's labels.

#include "pricing/base/ftp_port.h"
#include "pricing/updates/update_check.h"

#include <gtest/gtest.h>

namespace u = pricing::updates;

namespace {

// Builds a version file with only the four fields that decide() reads set, so that each table row
// below fits on one line; all other fields keep their defaults.
u::VersionFile published(std::string price, std::string program, std::string effective,
                         std::string current)
{
    u::VersionFile f;
    f.priceVersion = std::move(price);
    f.programVersion = std::move(program);
    f.effectiveDate = std::move(effective);
    f.currentDate = std::move(current);
    return f;
}

// The expected message types follow the case names: 1 when up to date, 2 for a newer price before
// its effective date, 3 once it is in effect or for a newer program, and 0 with an unreadable
// date.
TEST(UpdateDecision, VersionsCompareAsTextsAndDatesAsDates)
{
    // One row of the decision table: the local price and program versions, the published file, and
    // the expected message type and unreadable prefix.
    struct Case
    {
        const char *name;
        const char *localPrice, *localProgram;
        u::VersionFile file;
        int msgType;
        const char *unreadable; // prefix of what could not be read
    };
    const Case cases[] = {
        {"a file without keys is up to date", "AB", "3.04", u::VersionFile{}, 1, ""},
        {"same versions", "AC", "1.0", published("AC", "1.0", "", ""), 1, ""},
        {"newer price, not yet in effect", "AB", "3.04",
         published("AC", "3.04", "01/15/2027", "12/16/2026"), 2, ""},
        {"newer price, in effect that day", "AB", "3.04",
         published("AC", "3.04", "12/16/2026", "12/16/2026"), 3, ""},
        {"newer program", "AC", "3.04", published("AC", "3.10", "1/5/2027", "2/1/2027"), 3, ""},
        // As texts "3.1" sorts after "3.04": the maker writes fixed-width versions.
        {"program as text", "AC", "3.1", published("AC", "3.04", "", ""), 1, ""},
        // Across a year the dates decide, not their texts ("12/..." > "01/...").
        {"dates across the new year", "AB", "3.04",
         published("AC", "3.04", "12/20/2026", "01/03/2027"), 3, ""},
        {"newer price without dates", "AB", "3.04",
         published("AC", "3.04", "12/31/1899", "12/31/1899"), 3, ""},
        {"effective date unreadable", "AB", "3.04",
         published("AC", "3.04", "2027-01-15", "12/16/2026"), 0, "EffectiveDate"},
        {"current date unreadable", "AB", "3.04", published("AC", "3.04", "01/15/2027", "soon"), 0,
         "CurrentDate"},
        {"dates not needed when up to date", "AC", "1.0", published("AB", "1.0", "x", "y"), 1, ""},
    };
    // SCOPED_TRACE puts each case's name on any failure inside this loop, so one broken row is
    // named rather than only counted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const u::Decision d = u::decide(c.localPrice, c.localProgram, c.file);
        EXPECT_EQ(d.msgType, c.msgType);
        // rfind(prefix, 0) == 0 means the text starts with the prefix; an empty prefix matches
        // anything, so the next line also checks that nothing is reported unreadable when none is
        // expected.
        EXPECT_EQ(d.unreadable.rfind(c.unreadable, 0), 0u) << d.unreadable;
        EXPECT_EQ(d.unreadable.empty(), std::string(c.unreadable).empty());
    }
}

TEST(UpdateNotice, LinesOfBothTypesAndTheVersionKinds)
{
    // The 15 days past the effective date in the second notice are 12/01/2026 to 12/16/2026, the
    // file's current date.
    u::VersionFile f = published("AD", "3.05", "12/01/2026", "12/16/2026");
    f.versionType = "1";
    EXPECT_EQ(u::noticeLines(2, "Velto Pricing", f),
              (std::vector<std::string>{"There is new version of Velto Pricing ( 3.05AD ) ",
                                        "This new version is a/an Price Change",
                                        "Effective 12/01/2026 and is available for download"}));
    // Version type "4" turns the kind line into the urgent patch text. The type-2 notice's first
    // line ends in a space, which the expected text keeps.
    f.versionType = "4";
    EXPECT_EQ(u::noticeLines(3, "Velto Pricing", f),
              (std::vector<std::string>{"Your version of Velto Pricing is out of Date. ",
                                        "There is a new version available for download.",
                                        "It is (3.05AD) and went into effect on 12/01/2026.",
                                        "This new version is a PATCH => URGENT",
                                        "You are currently 15 days past effective date."}));
    // Types outside the listed ones, including negative and non-numeric ones, give an empty kind.
    const std::pair<const char *, const char *> kinds[] = {
        {"0", "Unknown"}, {"2", "Product Change"}, {"3", "Program Change"}, {"5", ""}, {"-1", ""},
        {"x", ""}};
    for (const auto &[type, kind] : kinds)
        EXPECT_EQ(u::versionKind(type), kind) << type;
    EXPECT_EQ(u::daysBetween("12/31/1899", "12/31/1899"), 0);
    // 11 days to the end of December plus 3 in January make 14. An unreadable date on the next
    // line gives 0 rather than failing.
    EXPECT_EQ(u::daysBetween("12/20/2026", "1/3/2027"), 14);
    EXPECT_EQ(u::daysBetween("12/20/2026", "never"), 0);
}

TEST(UpdateNotice, InformationShowsWithinItsDaysBothEndsIncluded)
{
    struct Case
    {
        const char *start, *end, *today;
        bool shows;
        const char *unreadable;
    };
    // The window is inclusive at both ends. It is compared as dates, so it can cross a year, and a
    // past year's window does not match again.
    const Case cases[] = {
        {"12/01/2026", "12/31/2026", "12/16/2026", true, ""},
        {"12/16/2026", "12/16/2026", "12/16/2026", true, ""},
        {"12/01/2026", "12/15/2026", "12/16/2026", false, ""},
        // A window across the new year: compared as texts it would never show.
        {"12/20/2026", "01/10/2027", "01/03/2027", true, ""},
        // Compared as texts a January notice would show again the next January.
        {"01/01/2026", "01/31/2026", "01/15/2027", false, ""},
        {"12/01/2026", "someday", "12/16/2026", false, "InfoEndDate"},
        {"12/01/2026", "12/31/2026", "", false, "CurrentDate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.today);
        u::VersionFile f;
        f.infoText = "Closed on the 24th";
        f.infoStartDate = c.start;
        f.infoEndDate = c.end;
        f.currentDate = c.today;
        std::string unreadable;
        // The optional second argument receives the name of the first unreadable date field. It
        // stays empty when every date parses.
        EXPECT_EQ(u::informationShows(f, &unreadable), c.shows);
        EXPECT_EQ(unreadable.rfind(c.unreadable, 0), 0u) << unreadable;
    }
    // A file with no information text and no window never shows the notice.
    u::VersionFile empty;
    empty.currentDate = "12/31/1899";
    EXPECT_FALSE(u::informationShows(empty));
}

TEST(UpdateDownload, OnlyPlainShortNamesAreFetched)
{
    // Fifteen characters is the longest name accepted, and an inner space is allowed.
    for (const char *good : {"VPSetup.exe", "AB.zip", "123456789012345", "setup v2"})
        EXPECT_FALSE(u::refusedFileName(good)) << good;
    // The list refuses an empty name, sixteen characters, either slash, a leading dot and control
    // characters.
    for (const char *bad : {"", "1234567890123456", "../setup.exe", "a/b", "a\\b", ".profile",
                            "set\rup", "tab\there"})
        EXPECT_TRUE(u::refusedFileName(bad)) << bad;
}

TEST(UpdateDownload, PortRuleOfTheDealerRecord)
{
    struct Case
    {
        const char *portId, *defaultPort;
        int port;
        bool passive;
        bool fails;
    };
    // An id of "999" keeps the default port and turns on passive mode, with trailing spaces
    // ignored. A numeric id replaces the port. Out-of-range, non-numeric or zero ids fail, and so
    // does a non-numeric default even with an empty id.
    const Case cases[] = {
        {"", "21", 21, false, false},       {"999", "21", 21, true, false},
        {"2121", "21", 2121, false, false}, {"999  ", "2100", 2100, true, false},
        {"70000", "21", 21, false, true},   {"0", "21", 21, false, true},
        {"ftp", "21", 21, false, true},     {"", "x", 21, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("'") + c.portId + "' default " + c.defaultPort);
        const pricing::FtpPort rule = pricing::ftpPortRule(c.portId, c.defaultPort);
        // Port and passive are only checked when the rule succeeded, because a failed rule's
        // values are not meaningful.
        EXPECT_EQ(rule.failure.empty(), !c.fails) << rule.failure;
        if (!c.fails) {
            EXPECT_EQ(rule.port, c.port);
            EXPECT_EQ(rule.passive, c.passive);
        }
    }
}

TEST(UpdateDownload, ProgressLabelsInMegabytesHalvesToEven)
{
    // A megabyte here is 2^20 bytes.
    constexpr std::int64_t MB = 1048576;
    struct Case
    {
        std::int64_t done, total;
        const char *status, *percent;
    };
    // The percent label is empty when nothing is done yet or the total is zero. The total drops
    // trailing zeros while the done amount keeps two decimals with thousands separators.
    const Case cases[] = {
        {0, MB, "0.00 MB of 1 MB downloaded", ""},
        {MB / 2, MB, "0.50 MB of 1 MB downloaded", "50 %"},
        // 2.62 MB: 2,747,269 bytes is 2.619999... -> 2.62.
        {MB, 2747269, "1.00 MB of 2.62 MB downloaded", "38 %"},
        {MB * 5 / 2, MB * 5, "2.50 MB of 5 MB downloaded", "50 %"},
        // 0.125 MB rounds to the even hundredth 0.12; 0.375 MB to 0.38.
        {MB / 8, MB * 3 / 8, "0.12 MB of 0.38 MB downloaded", "32 %"},
        // 1 of 8 hundredths is 12.5 %: halves go to the even whole number.
        {MB / 100 + 1, MB * 8 / 100, "0.01 MB of 0.08 MB downloaded", "12 %"},
        {1536 * MB, 2048 * MB, "1,536.00 MB of 2048 MB downloaded", "75 %"},
        {5, 0, "0.00 MB of 0 MB downloaded", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        const u::ProgressLabels l = u::progressLabels(c.done, c.total);
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.percent, c.percent);
    }
    // totalMegabytes() trims zeros: 2.5 MB prints as "2.5". In the next line, MB*101/100 truncates
    // to 1059061 bytes and the added byte makes 1059062, just above 1.01 MB, which prints as
    // "1.01".
    EXPECT_EQ(u::totalMegabytes(MB * 5 / 2), "2.5");
    EXPECT_EQ(u::totalMegabytes(MB * 101 / 100 + 1), "1.01");
}

} // namespace
