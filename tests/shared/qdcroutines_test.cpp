/*
 * Tests the shared routines module's standalone helpers: number checks, splitting and scanning
 * text, splitting paths, naming the system version, user and computer names, creating directories
 * and reading file sizes. Tests that touch the system install FixedEnv through os::ScopedEnv. The
 * routines then read a fixed version, user, computer and oversized file instead of the real
 * machine's. Each test makes its own TDMQDCRoutines, so no state carries from one test to the
 * next.
 */
#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <locale>

namespace {

// One input text with the expected answers of fIsInteger and fIsShortInteger.
struct IntCase
{
    const char *text;
    bool integer;
    bool shortInteger;
};

// fIsInteger accepts the signed 32-bit range and fIsShortInteger the range -32768 to 32767.
// Leading blanks, a plus sign and hex written with "$" or "0x" pass. Trailing blanks, fractions,
// empty text and trailing letters fail.
TEST(QdcRoutinesNumbers, IntegerChecksReportSuccessByThemselves)
{
    const IntCase cases[] = {
        {"12", true, true},          {"99999999", true, false}, // a genuine 99999999 is an integer
        {"1.5", false, false},       {"", false, false},           {"  42", true, true},
        {"42 ", false, false},       {"+7", true, true},           {"-2147483648", true, false},
        {"2147483647", true, false}, {"2147483648", false, false}, {"$1F", true, true},
        {"0x1F", true, true},        {"12abc", false, false},      {"32767", true, true},
        {"-32768", true, true},      {"32768", true, false},       {"-32769", true, false},
    };
    TDMQDCRoutines r;
    for (const IntCase &c : cases) {
        EXPECT_EQ(r.fIsInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(r.fIsShortInteger(c.text), c.shortInteger) << '"' << c.text << '"';
    }
}

// A locale that writes decimals with a comma, as many dealers' systems do.
struct CommaDecimals : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

// A comma-decimal global locale is installed to show that fIsFloatingPoint ignores it: "1,5" fails
// and "1.5" passes. Positive values from 999999.9 up fail, while -999999.9 passes. Exponents,
// surrounding blanks and a leading point pass; inf, nan, empty and malformed text fail.
TEST(QdcRoutinesNumbers, FloatingPointIsReadInTheCLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    TDMQDCRoutines r;
    const std::pair<const char *, bool> cases[] = {
        {"1.5", true},      {"999999.9", false}, {"999999.90", false}, {"9999999e-1", false},
        {"999999.8", true}, {"-999999.9", true}, {"-2e3", true},       {" 3.25 ", true},
        {".5", true},       {"1,5", false},      {"inf", false},       {"nan", false},
        {"", false},        {"1e", false},       {"1.2.3", false},
    };
    for (const auto &[textValue, expected] : cases)
        EXPECT_EQ(r.fIsFloatingPoint(textValue), expected) << '"' << textValue << '"';
    // Restores the previous global locale for later tests. EXPECT failures above do not return
    // early, so this line is always reached.
    std::locale::global(previous);
}

// pSplitString appends to the list it is given, which the leading "kept" entry checks. Empty
// fields are kept, except one after the last separator. "A,,B," gives A, empty, B; a lone ","
// gives one empty field; empty text gives none.
TEST(QdcRoutinesText, SplitKeepsEmptyFieldsButNoTrailingOne)
{
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {"A,B,C", {"A", "B", "C"}}, {",A", {"", "A"}}, {"A,", {"A"}},
        {"A,,B,", {"A", "", "B"}},  {",", {""}},       {"", {}},
    };
    TDMQDCRoutines r;
    for (const auto &[input, expected] : cases) {
        std::vector<std::string> fields{"kept"};
        r.pSplitString(input, ',', &fields);
        std::vector<std::string> withKept{"kept"};
        withKept.insert(withKept.end(), expected.begin(), expected.end());
        EXPECT_EQ(fields, withKept) << '"' << input << '"';
    }
    r.pSplitString("A,B", ',', nullptr); // no list: nothing happens
}

// fIScan returns the 1-based position of the first separator at or after the start position, or 0
// if there is none. In "a,b,c", starting at 1 finds 2 and starting at 3 finds 4; starting at 5 or
// past the end finds nothing. pRemoveChar drops every occurrence of the character.
TEST(QdcRoutinesText, ScanAndRemove)
{
    TDMQDCRoutines r;
    EXPECT_EQ(r.fIScan(',', "a,b,c", 1), 2);
    EXPECT_EQ(r.fIScan(',', "a,b,c", 3), 4);
    EXPECT_EQ(r.fIScan(',', "a,b,c", 5), 0);
    EXPECT_EQ(r.fIScan(',', "a,b,c", 6), 0);
    EXPECT_EQ(r.fIScan(',', "", 1), 0);
    EXPECT_EQ(r.pRemoveChar("\"12\",\"A\"", '"'), "12,A");
}

// Both "/" and "\" split a path. A path ending in a separator splits at the one before it and
// keeps the trailing one in the file part. A path with no separator gives an empty directory.
TEST(QdcRoutinesPaths, SeparateDirectoryFromFile)
{
    const std::string longName(150, 'x');
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"/data/sets/123$All%Dealer.ADT", "/data/sets/", "123$All%Dealer.ADT"},
        {"C:\\Data\\Sets\\123$All%Dealer.ADT", "C:\\Data\\Sets\\", "123$All%Dealer.ADT"},
        {"/data/sets/", "/data/", "sets/"},
        {"Dealer.ADT", "", "Dealer.ADT"},
        {"", "", ""},
        {"/data/" + longName, "/data/", longName}, // names are never cut
    };
    TDMQDCRoutines r;
    for (const auto &[path, dir, file] : cases) {
        std::string outDir = "junk", outFile = "junk";
        r.pSeperateDirFromFile(path, outDir, outFile);
        EXPECT_EQ(outDir, dir) << path;
        EXPECT_EQ(outFile, file) << path;
    }
    // fNeedBackSlash adds "/" only when the text ends in neither separator, and leaves empty text
    // empty.
    EXPECT_EQ(r.fNeedBackSlash("/data"), "/data/");
    EXPECT_EQ(r.fNeedBackSlash("/data/"), "/data/");
    EXPECT_EQ(r.fNeedBackSlash("C:\\Data\\"), "C:\\Data\\");
    EXPECT_EQ(r.fNeedBackSlash(""), "");
}

TEST(QdcRoutinesVersion, NamingTable)
{
    using P = TDMQDCRoutines::Platform;
    struct Case
    {
        TDMQDCRoutines::VersionReport report;
        const char *name;
        bool vista;
    };
    const Case cases[] = {
        {{P::Win9x, 4, 0, 950, ""}, "95", false},
        {{P::Win9x, 4, 10, 2222, " A "}, "98SE", false},
        {{P::Win9x, 4, 10, 1998, ""}, "98", false},
        {{P::Win9x, 4, 90, 3000, ""}, "ME", false},
        {{P::Win9x, 4, 20, 0, ""}, "Unknown", false},
        {{P::WinNT, 4, 0, 1381, ""}, "NT", false},
        {{P::WinNT, 5, 0, 2195, ""}, "2000", false},
        {{P::WinNT, 5, 1, 2600, ""}, "XP", false},
        {{P::WinNT, 6, 1, 7601, ""}, "VISTA", true},
        {{P::WinNT, 6, 2, 9200, ""}, "VISTA", true},
        {{P::WinNT, 5, 2, 3790, ""}, "Unknown", true},
        {{P::WinNT, 10, 0, 19045, ""}, "Unknown", true},
        {{P::Other, 6, 1, 0, ""}, "UNKNOWN", true},
        {{P::QueryFailed, 0, 0, 0, ""}, "UNKNOWN", false},
    };
    for (const Case &c : cases) {
        bool vista = !c.vista;
        EXPECT_EQ(TDMQDCRoutines::winVersionName(c.report, vista), c.name);
        EXPECT_EQ(vista, c.vista) << c.name;
    }
}

// A seam that reports a fixed system, user and computer, and an oversized file.
class FixedEnv : public os::Env
{
public:
    os::OsVersion osVersion() override { return version; }
    std::string userName() override { return user; }
    std::string computerName() override { return computer; }
    // Only a file named Huge.ADT reports 5000000000 bytes, above the 32-bit range. Any other path
    // falls through to the real size.
    std::optional<std::uint64_t> fileSize(const os::fs::path &path) override
    {
        if (path.filename() == "Huge.ADT")
            return 5'000'000'000ull;
        return os::Env::fileSize(path);
    }

    os::OsVersion version{"Linux", "6.1.0-18-amd64", 6, 1, 0};
    std::string user = "dealer";
    std::string computer = "shop-pc";
};

// fIsVista reads false until GetWinVersion runs and sets it. The name is followed by major, minor
// and build joined with underscores, and GetOSVersion returns that suffix alone. A default version
// yields zeros.
TEST(QdcRoutinesVersion, ReportsThePlatformsNumbersAsNameMajorMinorBuild)
{
    FixedEnv env;
    os::ScopedEnv scoped(env);
    TDMQDCRoutines r;
    EXPECT_FALSE(r.fIsVista());
    EXPECT_EQ(r.GetWinVersion(), "UNKNOWN_6_1_0");
    // This system takes the install files named for Vista and later.
    EXPECT_TRUE(r.fIsVista());
    EXPECT_EQ(r.GetOSVersion(), "_6_1_0");
    env.version = {};
    EXPECT_EQ(r.GetWinVersion(), "UNKNOWN_0_0_0");
}

// The user name comes back upper-cased and the computer name is cut to 256 characters. An empty
// user name raises os::OsError.
TEST(QdcRoutinesIdentity, UserAndComputerNames)
{
    FixedEnv env;
    os::ScopedEnv scoped(env);
    TDMQDCRoutines r;
    EXPECT_EQ(r.fGetUserName(), "DEALER");
    EXPECT_EQ(r.fGetComputerName(), "shop-pc");
    env.computer = std::string(300, 'c');
    EXPECT_EQ(r.fGetComputerName().size(), 256u);
    env.user.clear();
    EXPECT_THROW(r.fGetUserName(), os::OsError);
}

// An existing directory and one new level both succeed. A path whose parent is missing fails and
// creates nothing, not even the parent.
TEST(QdcRoutinesFiles, CreateDirectoryOneLevel)
{
    fixtures::ScratchDir dir;
    TDMQDCRoutines r;
    EXPECT_TRUE(r.fChkCreateDirectory(dir.path().string()));
    EXPECT_TRUE(r.fChkCreateDirectory((dir / "LogFiles").string()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "LogFiles"));
    EXPECT_FALSE(r.fChkCreateDirectory((dir / "a" / "b").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST(QdcRoutinesFiles, FileSizeOfFirstMatchIn64Bits)
{
    fixtures::ScratchDir dir;
    std::ofstream(dir / "345$All%QuoteRooms.ADT") << std::string(1234, 'r');
    std::ofstream(dir / "345$All%QuoteRooms.ADM");
    std::filesystem::create_directory(dir / "Sub.ADT");
    std::ofstream(dir / "Huge.ADT") << "x";
    FixedEnv env;
    os::ScopedEnv scoped(env);
    TDMQDCRoutines r;
    EXPECT_EQ(r.fGetFileSize((dir / "345$All%QuoteRooms.ADT").string()), 1234);
    EXPECT_EQ(r.fGetFileSize((dir / "345$all%quoterooms.adt").string()), 1234);
    EXPECT_EQ(r.fGetFileSize((dir / "345$All%QuoteRooms.ADM").string()), 0);
    EXPECT_EQ(r.fGetFileSize((dir / "*Rooms.AD?").string()), 0); // ".ADM" sorts first
    EXPECT_EQ(r.fGetFileSize((dir / "*Rooms.ADT").string()), 1234);
    EXPECT_EQ(r.fGetFileSize((dir / "Missing.ADT").string()), 0);
    EXPECT_EQ(r.fGetFileSize((dir / "Sub.ADT").string()), 0);
    EXPECT_EQ(r.fGetFileSize((dir / "Huge.ADT").string()), 5'000'000'000ll);
}

} // namespace
