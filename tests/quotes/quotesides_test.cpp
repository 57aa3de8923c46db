// The side types of a quote's parts under the catalog's rules: the Parts dataset's calculated
// side texts, the letters, completeness of a part and of a whole quote, and the forced sides.
// The rules come from the sample catalog with two styles and two box constructions set up for
// them, found by abbreviation, and an exterior parameter found by code.

#include "catalog_parms.h"

#include "tests/fixtures/catalog_quote_fixture.h"

#include <string>

namespace {

// Every case must set the room before the part's sides: the calculated texts, letters and forced
// sides depend on the room's style, box construction and exterior choice and on where the catalog
// is positioned.
class QuoteSidesTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        fixtures::CatalogBuilder builder;
        // SHK: no automatic sides, no folding-blind parts. RPL: automatic finished sides and
        // folding-blind parts. Box "F" plain, box "V1" automatic unfinished sides.
        builder.withCell("AB", "CabStyles", "StyleAbbrev", "SHK", "AutoFinished", false)
            .withCell("AB", "CabStyles", "StyleAbbrev", "SHK", "AutoUNFinished", false)
            .withCell("AB", "CabStyles", "StyleAbbrev", "SHK", "BompConst", "FRM")
            .withCell("AB", "CabStyles", "StyleAbbrev", "RPL", "AutoFinished", true)
            .withCell("AB", "CabStyles", "StyleAbbrev", "RPL", "AutoUNFinished", false)
            .withCell("AB", "CabStyles", "StyleAbbrev", "RPL", "BompConst", "HOW")
            .withCell("AB", "CabBoxConstruction", "CBXAbbrev", "F", "AutoFinished", false)
            .withCell("AB", "CabBoxConstruction", "CBXAbbrev", "F", "AutoUNFinished", false)
            .withCell("AB", "CabBoxConstruction", "CBXAbbrev", "V1", "AutoFinished", false)
            .withCell("AB", "CabBoxConstruction", "CBXAbbrev", "V1", "AutoUNFinished", true);
        // The callback adds an EXT parameter to the catalog directory. m_exterior keeps its
        // parameter number and first choice number, and the two added choices are numbered
        // consecutively from that first one.
        openCatalog(builder, [this](const std::filesystem::path &dir) {
            m_exterior =
                fixtures::addParmChoices(dir, "EXT", {"Finish Exterior", "Standard Exterior"});
        });
        openSampleQuote();
        // Each number must be positive. Otherwise the cases would run against style or box 0.
        m_shaker = m_catalog.fGetStyleNoFromStyleAbbrev("SHK");
        m_raised = m_catalog.fGetStyleNoFromStyleAbbrev("RPL");
        m_plainBox = m_catalog.fGetChoiceNoFromCBXAbrrev("F");
        m_unfinishedBox = m_catalog.fGetChoiceNoFromCBXAbrrev("V1");
        ASSERT_GT(m_shaker, 0);
        ASSERT_GT(m_raised, 0);
        ASSERT_GT(m_plainBox, 0);
        ASSERT_GT(m_unfinishedBox, 0);
    }

    // The current room's style, box construction and exterior choice (0: none); the catalog
    // is positioned on the style and the box construction, as the callers do.
    void setRoom(int style, int box, int exteriorChoice = 0)
    {
        // The style is written to Parm1. The box and exterior columns are named "Parm" plus their
        // parameter number, so if CBX were parameter 7 the box would go into Parm7.
        fixtures::setRow(m_quote.Rooms,
                         {{"Parm1", style},
                          {("Parm" + std::to_string(m_catalog.GetParmNo("CBX"))).c_str(), box},
                          {("Parm" + std::to_string(m_exterior.parmNo)).c_str(), exteriorChoice}});
        // The catalog is positioned on the same style and box as the room, as real callers leave
        // it.
        ASSERT_TRUE(m_catalog.FindStyle(style));
        ASSERT_TRUE(m_catalog.fFindCabBoxConst(box));
    }
    // The rooms the cases run in.
    enum Config { Plain, Exterior, OtherExterior, UnfinishedBox, Raised, RaisedUnfinished };
    // Exterior and OtherExterior differ only in the exterior choice. UnfinishedBox and
    // RaisedUnfinished differ from their plain counterparts only in the box construction.
    void useRoom(Config config)
    {
        switch (config) {
        case Plain:
            setRoom(m_shaker, m_plainBox);
            break;
        case Exterior:
            setRoom(m_shaker, m_plainBox, finishedExterior());
            break;
        case OtherExterior:
            setRoom(m_shaker, m_plainBox, standardExterior());
            break;
        case UnfinishedBox:
            setRoom(m_shaker, m_unfinishedBox);
            break;
        case Raised:
            setRoom(m_raised, m_plainBox);
            break;
        case RaisedUnfinished:
            setRoom(m_raised, m_unfinishedBox);
            break;
        }
    }
    // Writes the three stored side-type numbers of the current Parts row. The text and letter
    // fields are derived from these.
    void setSides(int finish, int hinge, int blind)
    {
        fixtures::setRow(m_quote.Parts,
                         {{"FinishSType", finish}, {"HingeSType", hinge}, {"BlindSType", blind}});
    }
    int finishedExterior() const { return m_exterior.firstChoice; }
    // The second added choice, "Standard Exterior", which does not count as a finished exterior.
    int standardExterior() const { return m_exterior.firstChoice + 1; }

    fixtures::AddedChoices m_exterior;
    // These stay 0 until SetUp finds the styles and boxes by abbreviation.
    int m_shaker = 0, m_raised = 0, m_plainBox = 0, m_unfinishedBox = 0;
};

TEST_F(QuoteSidesTest, CalculatedSideTextsLettersAndCompletenessFollowTheRoomAndTheCatalog)
{
    const struct
    {
        const char *name;
        Config config;
        int finish, hinge, blind;
        const char *finishText, *hingeText, *blindText;
        // One letter per side. "Choose" shows as X, "NONE" or "None" as N, "BOTH" and "2BOTH" as
        // B, Left as L, Right as R, and "- NA -" as a blank.
        const char *letters; // finish, hinge, blind
        bool allSelected;
    } cases[] = {
        {"plain: finish 13 unchosen, hinge 16 none", Plain, 13, 16, 3, "Choose", "NONE", "None",
         "XNN", false},
        {"finished exterior: finish 13 both", Exterior, 13, 16, 3, "BOTH", "NONE", "None", "BNN",
         true},
        {"another exterior choice is no finished exterior", OtherExterior, 13, 16, 3, "Choose",
         "NONE", "None", "XNN", false},
        {"automatic unfinished box: finish 27 none", UnfinishedBox, 27, 4, 3, "NONE", "Left",
         "None", "NLN", true},
        {"automatic finished style with folding blinds", Raised, 28, 16, 5, "2BOTH", "Choose",
         "Right", "BXR", false},
        {"finished wins over unfinished; blind 2 unchosen", RaisedUnfinished, 4, 17, 2, "BOTH",
         "Left", "Choose", "BLX", false},
        {"plain: hinge 17 none without folding blinds", Plain, 7, 17, 4, "Left", "NONE", "Left",
         "LNL", true},
        {"plain: numbers beyond the table", Plain, 35, 33, 0, "- NA -", "2RIGHT", "- NA -", "   ",
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The room is set before the sides because the texts are computed from the room as it
        // stands.
        useRoom(c.config);
        setSides(c.finish, c.hinge, c.blind);
        // The calculated fields of the Parts dataset are read directly here.
        EXPECT_EQ(m_quote.Parts.field("FinishSide").asString(), c.finishText);
        EXPECT_EQ(m_quote.Parts.field("HingeSide").asString(), c.hingeText);
        EXPECT_EQ(m_quote.Parts.field("BlindSide").asString(), c.blindText);
        // The quote's helper methods must give the same text as the dataset's fields.
        EXPECT_EQ(m_quote.fGetFinishSideValue(), c.finishText);
        EXPECT_EQ(m_quote.GetSideString("HingeSType"), c.hingeText);
        EXPECT_EQ(std::string({m_quote.FinishSide(), m_quote.HingeSide(), m_quote.BlindSide()}),
                  c.letters);
        EXPECT_EQ(m_quote.GetSideChar("BlindSType"), c.letters[2]);
        // The stored number comes back unchanged even when its text is "NONE". In the plain case
        // 16 is returned.
        EXPECT_EQ(m_quote.fGetSideValue("HingeSType"), c.hinge);
        // Across these cases this is false exactly when a letter is X. The three blanks of "- NA
        // -" count as selected.
        EXPECT_EQ(m_quote.AllSidesSelected(), c.allSelected);
    }
}

TEST_F(QuoteSidesTest, CalculatedSideTextsFollowAnEditAndAreNotStored)
{
    setRoom(m_shaker, m_plainBox);
    // Blind side 5 reads "Right" in this room, which is what the cancel must restore.
    setSides(3, 4, 5);
    m_quote.Parts.edit();
    m_quote.Parts.field("BlindSType").set(4);
    // The edited but unposted value 4 already shows as "Left", so the text follows the edit
    // buffer.
    EXPECT_EQ(m_quote.Parts.field("BlindSide").asString(), "Left");
    // Calculated fields cannot be written.
    EXPECT_THROW(m_quote.Parts.field("BlindSide").set("Right"), db::StateError);
    m_quote.Parts.cancel();
    EXPECT_EQ(m_quote.Parts.field("BlindSide").asString(), "Right");
    // BlindSide has no column in the table definition, so nothing of it is stored.
    EXPECT_FALSE(m_quote.Parts.definition().columnIndex("BlindSide") >= 0);
}

TEST_F(QuoteSidesTest, AnUnknownSideColumnIsRefused)
{
    // Only side-type columns are accepted, and even the calculated FinishSide text field is
    // refused.
    EXPECT_THROW(m_quote.GetSideString("Qty"), std::invalid_argument);
    EXPECT_THROW(m_quote.GetSideChar("FinishSide"), std::invalid_argument);
    // The forced-side lookup does not throw. With these arguments it answers 0, which means no
    // forced value.
    EXPECT_EQ(m_quote.fForcedSideSelection("BlindSType", 16), 0);
}

// A result of 0 means the side is left as chosen; any other value replaces it. Under a finished
// exterior, finish 5 becomes 15. With both automatic settings, finish 15 becomes 14, the
// unfinished value. Hinge 17 without folding blinds is forced to 17 itself.
TEST_F(QuoteSidesTest, ForcedSidesUnderTheRoomsRules)
{
    const struct
    {
        const char *name;
        Config config;
        const char *column;
        int before;
        int forced;
    } cases[] = {
        {"plain finish 5", Plain, "FinishSType", 5, 0},
        {"finished exterior finish 5", Exterior, "FinishSType", 5, 15},
        {"automatic finished finish 13", Raised, "FinishSType", 13, 15},
        {"automatic unfinished finish 3", UnfinishedBox, "FinishSType", 3, 14},
        {"both automatic: unfinished", RaisedUnfinished, "FinishSType", 15, 14},
        {"finish 7 is never forced", Raised, "FinishSType", 7, 0},
        {"finish 22 is never forced", UnfinishedBox, "FinishSType", 22, 0},
        {"hinge 17 without folding blinds", Plain, "HingeSType", 17, 17},
        {"hinge 16 with folding blinds", Raised, "HingeSType", 16, 0},
        {"hinge 19 without folding blinds", Plain, "HingeSType", 19, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the room is set. The column and the current value are passed in, so the Parts row
        // plays no part.
        useRoom(c.config);
        EXPECT_EQ(m_quote.fForcedSideSelection(c.column, c.before), c.forced);
    }
}

// Builds a two-room quote 1 whose hinge values vary, then leaves the catalog on the other style,
// so a check that used the catalog's position instead of each room's own style would give the
// wrong answer.
class RoomSidesCompleteTest : public QuoteSidesTest
{
protected:
    // Room 1 (SHK) with parts 1 and 2, room 2 with part 1: each part's sides chosen except
    // as the case changes them.
    void setQuote(int room2Style, int room1Part2Hinge, int room2Part1Hinge)
    {
        // Room keys are {quote, room} and part keys are {quote, room, part}.
        m_quote.Rooms.findKey({1, 1});
        setRoom(m_shaker, m_plainBox);
        m_quote.Parts.findKey({1, 1, 1});
        setSides(4, 4, 4);
        m_quote.Parts.findKey({1, 1, 2});
        setSides(4, room1Part2Hinge, 4);
        m_quote.Rooms.findKey({1, 2});
        setRoom(room2Style, m_plainBox);
        m_quote.Parts.findKey({1, 2, 1});
        setSides(4, room2Part1Hinge, 4);
        // The catalog is left on a style the rooms must not be judged by.
        m_catalog.FindStyle(room2Style == m_raised ? m_shaker : m_raised);
    }
};

// The check walks rooms and their parts in key order. On the first incomplete part it stops with
// the Rooms and Parts cursors on that part. When all are complete it ends back on room 1, and the
// part id is not checked.
TEST_F(RoomSidesCompleteTest, StopsAtTheFirstIncompletePartJudgedByItsOwnRoom)
{
    const struct
    {
        const char *name;
        bool raisedRoom2;
        int room1Part2Hinge, room2Part1Hinge;
        bool complete;
        int roomId, partId; // where the cursors stay on failure
    } cases[] = {
        // Hinge 16 is chosen under SHK but not under RPL's folding-blind parts.
        {"hinge 16 in the folding-blind room", true, 4, 16, false, 2, 1},
        {"hinge 16 in a plain second room", false, 4, 16, true, 1, 0},
        {"hinge 1 in room 1", false, 1, 4, false, 1, 2},
        {"every side chosen", true, 16, 4, true, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setQuote(c.raisedRoom2 ? m_raised : m_shaker, c.room1Part2Hinge, c.room2Part1Hinge);
        // Each part is judged under its own room's style. Hinge 16 passes in a SHK room and fails
        // in an RPL room.
        EXPECT_EQ(m_quote.fRoomSidesAllComplete(), c.complete);
        EXPECT_EQ(m_quote.fGetRoomIdInteger(), c.roomId);
        if (!c.complete) {
            EXPECT_EQ(m_quote.fGetPartIdInteger(), c.partId);
        }
        // The catalog ends on the style of the room left current.
        EXPECT_EQ(m_catalog.fGetCurrStyleAbbrev(), c.roomId == 2 ? "RPL" : "SHK");
    }
}

} // namespace
