// Part types, sizes and inch fractions, run under a locale that writes decimals with a comma:
// the size texts and the fraction look-ups must not follow it.

#include "tests/fixtures/quote_fixture.h"

#include "demo/quote_reference.h"

#include <clocale>
#include <locale>

namespace {

class PartTypesTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        // The returned pointer names the current C locale and may be overwritten by the next
        // setlocale call, so it is copied into a std::string before the locale is switched.
        m_previousLocale = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "run scripts/setup";
        // std::locale::global hands back the previous global C++ locale, which is kept so TearDown
        // can put it back.
        m_previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
        // The reference rows are written into the fixture's directory before openSampleQuote runs.
        demo::writeQuoteReferenceRows(m_dir.path(), 46000);
        openSampleQuote();
    }
    // Undoes SetUp in reverse order: the C++ global locale first, then the C locale by its saved
    // name, so the C locale ends as it was before the test.
    void TearDown() override
    {
        std::locale::global(m_previousGlobal);
        std::setlocale(LC_ALL, m_previousLocale.c_str());
    }
    // The three texts pGet_I_F_P fills for one dimension: whole inches, fraction text and
    // position; the defaulted == lets EXPECT_EQ compare all three at once.
    struct Split
    {
        std::string inch, frac, pos;
        bool operator==(const Split &) const = default;
    };
    // Reads the current part's dimension named by dim ("W" or "H" here) and gathers the three
    // out-parameters into one value.
    Split split(const std::string &dim, bool metric)
    {
        Split s;
        m_quote.pGet_I_F_P(s.inch, s.frac, s.pos, dim, metric);
        return s;
    }

    std::string m_previousLocale;
    std::locale m_previousGlobal;
};

// Each row sets the current part's type and checks five class predicates on it; the rows come in
// boundary pairs, e.g. 79 is not square-inch but 80 is, and 250 is square-feet but 251 is not.
TEST_F(PartTypesTest, ClassesOfTheCurrentPartsType)
{
    const struct
    {
        int type;
        bool sqInch, sqFeet, metric, custom, drawerBox;
    } cases[] = {
        {0, false, false, false, false, false},    {55, false, false, false, false, true},
        {79, false, false, false, false, false},   {80, true, false, false, false, false},
        {100, true, false, false, true, false},    {101, false, false, false, false, false},
        {119, false, false, false, false, false},  {120, false, true, false, false, false},
        {250, false, true, false, false, false},   {251, false, false, false, false, false},
        {650, false, true, false, false, false},   {999, false, false, false, false, false},
        {1000, false, false, true, false, false},  {1999, false, false, true, false, false},
        {2000, false, true, false, false, false},  {2999, false, true, false, false, false},
        {3000, false, false, false, false, false},
    };
    // SCOPED_TRACE adds the type to any failure, so a failing row can be told apart from the
    // others.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        m_quote.pSetPartType(c.type);
        EXPECT_EQ(m_quote.fCustomPartTypeSqInch(), c.sqInch);
        EXPECT_EQ(m_quote.fCustomPartTypeSqFeet(), c.sqFeet);
        EXPECT_EQ(m_quote.fCustomPartTypeMetric(), c.metric);
        EXPECT_EQ(m_quote.fCustomCabinet(), c.custom);
        EXPECT_EQ(m_quote.fPartTypeDrawerBoxPricing(), c.drawerBox);
    }
}

// These predicates are static and take the type number as their argument, so one table checks
// ranges such as 1300 to 1311 for foil and 1400 to 1410 for metal.
TEST_F(PartTypesTest, ClassesOfAGivenNumber)
{
    const struct
    {
        int type;
        bool metal, ply, endPanel, foil, fixed, wainscot;
    } cases[] = {
        {85, false, false, false, false, false, false},
        {86, false, false, true, false, false, false},
        {94, false, false, true, false, false, false},
        {95, false, false, false, false, false, false},
        {200, false, false, false, false, false, true},
        {249, false, false, false, false, false, true},
        {250, false, false, false, false, false, false},
        {600, false, false, false, false, true, false},
        {699, false, false, false, false, true, false},
        {1300, false, false, false, true, false, false},
        {1311, false, false, false, true, false, false},
        {1312, false, false, false, false, false, false},
        {1400, true, false, false, false, false, false},
        {1410, true, false, false, false, false, false},
        {1411, false, false, false, false, false, false},
        {2314, false, false, true, false, false, false},
        {2318, false, false, false, false, false, false},
        {2323, false, false, true, false, false, false},
        {2330, false, true, false, false, false, false},
        {2332, false, true, false, false, false, false},
        {2333, false, false, false, false, false, false},
        {2405, true, false, false, false, false, false},
    };
    m_quote.pSetPartType(0); // the current part plays no part
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(TQuote::fCustomMetalInserts(c.type), c.metal);
        EXPECT_EQ(TQuote::fCustomPlyPan(c.type), c.ply);
        EXPECT_EQ(TQuote::fCustomEndFillerWainscot(c.type), c.endPanel);
        EXPECT_EQ(TQuote::fCustomFoilDoorDF(c.type), c.foil);
        EXPECT_EQ(TQuote::fCustomFixedPrice(c.type), c.fixed);
        EXPECT_EQ(TQuote::fCustomWainsPanel(c.type), c.wainscot);
    }
}

// The row is re-read with refresh, so the getters show the stored values rather than an edit still
// pending.
TEST_F(PartTypesTest, SizeTypeStyleAndFinishAreStoredOnThePart)
{
    m_quote.pAppendDimensions(24.5, 30.75, 85);
    m_quote.pSetPartStyle("ALU");
    m_quote.pSetPartFinish("Bronze");
    m_quote.Parts.refresh();
    EXPECT_DOUBLE_EQ(m_quote.fGetWidth(), 24.5);
    EXPECT_DOUBLE_EQ(m_quote.fGetHeight(), 30.75);
    EXPECT_EQ(m_quote.fGetPartType(), 85);
    EXPECT_EQ(m_quote.fGetPartStyle(), "ALU");
    EXPECT_EQ(m_quote.fGetPartFinish(), "Bronze");
}

// The style and finish set first are replaced by the ones passed with the metal dimensions, which
// shows that this call writes all five values itself.
TEST_F(PartTypesTest, MetalDoorIsStoredWithItsSizeInOnePost)
{
    m_quote.pSetPartStyle("BRZ");
    m_quote.pSetPartFinish("Clear Glass");
    m_quote.pAppendMetalDimensions(600, 720.5, 1400, "ALU", "Seeded Glass");
    // Browse state means the append has already posted the row without a separate post.
    EXPECT_EQ(m_quote.Parts.state(), db::Table::State::Browse);
    m_quote.Parts.refresh();
    EXPECT_DOUBLE_EQ(m_quote.fGetWidth(), 600);
    EXPECT_DOUBLE_EQ(m_quote.fGetHeight(), 720.5);
    EXPECT_EQ(m_quote.fGetPartType(), 1400);
    EXPECT_EQ(m_quote.fGetPartStyle() + "/" + m_quote.fGetPartFinish(), "ALU/Seeded Glass");
}

// Non-metric positions count 32nds (16 gives "1/2", 6 gives "3/16"), metric ones count tenths (5
// gives "5/10"); position 0 gives empty text, the unreduced "2/4" reads as 0.0, 0.875 is 28/32,
// and 0.1 matches no 32nd, so it gives 0.
TEST_F(PartTypesTest, FractionLookUps)
{
    EXPECT_EQ(m_quote.fGetFractionFromPosition(false, 16), "1/2");
    EXPECT_EQ(m_quote.fGetFractionFromPosition(false, 6), "3/16");
    EXPECT_EQ(m_quote.fGetFractionFromPosition(false, 31), "31/32");
    EXPECT_EQ(m_quote.fGetFractionFromPosition(false, 0), "");
    EXPECT_EQ(m_quote.fGetFractionFromPosition(true, 5), "5/10");
    EXPECT_DOUBLE_EQ(m_quote.fGetDecimalFromFraction(false, "3/4"), 0.75);
    EXPECT_DOUBLE_EQ(m_quote.fGetDecimalFromFraction(false, "2/4"), 0.0);
    EXPECT_EQ(m_quote.fGetFractionFromDecimal(false, 0.03125), "1/32");
    EXPECT_EQ(m_quote.fGetFractionFromDecimal(true, 0.3), "3/10");
    EXPECT_EQ(m_quote.fGetPositionFromDecimal(false, 0.875), 28);
    EXPECT_EQ(m_quote.fGetPositionFromDecimal(false, 0.1), 0);
}

// Example: 24.5 gives "24", "1/2", "16" because 0.5 × 32 = 16; 12.1 gives no fraction and position
// 0, since 0.1 is no whole number of 32nds.
TEST_F(PartTypesTest, SizeSplitsIntoInchFractionAndPosition)
{
    const struct
    {
        double width, height;
        bool metric;
        Split w, h;
    } cases[] = {
        {24.5, 30.75, false, {"24", "1/2", "16"}, {"30", "3/4", "24"}},
        {24, 36.03125, false, {"24", "", "0"}, {"36", "1/32", "1"}},
        {600.5, 720, true, {"600", "5/10", "5"}, {"720", "", "0"}},
        {12.1, 7, false, {"12", "", "0"}, {"7", "", "0"}}, // no 32nd is 0.1
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        // Every case appends a new part of type 0, and split then reads that part.
        m_quote.pAppendDimensions(c.width, c.height, 0);
        EXPECT_EQ(split("W", c.metric), c.w);
        EXPECT_EQ(split("H", c.metric), c.h);
    }
    Split s;
    // The text form is parsed with a dot even under the comma locale: 0.25 × 32 = 8, so "1/4" and
    // position 8, while "18,25" is refused with std::invalid_argument.
    m_quote.pGetGeneric_I_F_P(s.inch, s.frac, s.pos, "18.250", false);
    EXPECT_EQ(s, (Split{"18", "1/4", "8"}));
    EXPECT_THROW(m_quote.pGetGeneric_I_F_P(s.inch, s.frac, s.pos, "18,25", false),
                 std::invalid_argument);
}

// Whole inches and fraction are joined by a space and width and height by "  x  ", and the space
// stays when a fraction is empty; type 1200 (in the metric range 1000 to 1999) prints plain
// decimals joined by " x ".
TEST_F(PartTypesTest, SizeDescription)
{
    m_quote.pAppendDimensions(24.5, 30.75, 85);
    EXPECT_EQ(m_quote.fBuildDeminsionDescription(), "24 1/2  x  30 3/4");
    m_quote.pAppendDimensions(24, 96, 100);
    EXPECT_EQ(m_quote.fBuildDeminsionDescription(), "24   x  96 ");
    m_quote.pAppendDimensions(600, 720.5, 1200);
    EXPECT_EQ(m_quote.fBuildDeminsionDescription(), "600 x 720.5");
}

} // namespace
