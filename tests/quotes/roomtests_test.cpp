// Tests on the current room's choices: by the catalog's name of a choice (parameters found by
// code), by the room's own codes, and by a code column the caller names.

#include "catalog_parms.h"

#include "tests/fixtures/catalog_quote_fixture.h"

#include "catalog/datasets.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using fixtures::AddedChoices;

// Six sets of choices are added to the catalog. FIN is added twice, with choice codes TPNT and
// TSTN, which the paint test then looks for.
class RoomTestsTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        openCatalog({}, [this](const std::filesystem::path &dir) {
            m_pak = fixtures::addParmChoices(dir, "PAK", {"Cartoned", "Cartoned Pallet"});
            m_ext = fixtures::addParmChoices(dir, "EXT", {"Finish Exterior", "Standard"});
            m_fcb = fixtures::addParmChoices(dir, "FCB", {"Non-Standard", "standard"});
            m_fpr = fixtures::addParmChoices(dir, "FPR", {"beading", "Beading Plus"});
            m_paint = fixtures::addParmChoices(dir, "FIN", {"Test Paint"}, {"TPNT"}, 99);
            m_stain = fixtures::addParmChoices(dir, "FIN", {"Test Stain"}, {"TSTN"}, 0);
        });
        openSampleQuote();
    }

    // Writes the choice number into the room's "Parm" column for that parameter's number.
    void setChoice(const AddedChoices &parm, int choiceNo)
    {
        fixtures::setRow(m_quote.Rooms,
                         {{("Parm" + std::to_string(parm.parmNo)).c_str(), choiceNo}});
    }
    // Writes a code straight into a named column of the current room.
    void setCode(const char *column, const char *value)
    {
        fixtures::setRow(m_quote.Rooms, {{column, value}});
    }

    // A test of a code column: the room's column is set to the value, then the test runs
    // with the column's name (tests of the room's own codes take no name).
    struct CodeCase
    {
        std::function<bool(TQuote &, const std::string &)> test;
        const char *column;
        const char *value;
        bool expected;
    };
    // Wraps a test that takes no column name so it fits CodeCase. The name passed in is ignored.
    static std::function<bool(TQuote &, const std::string &)> ownCode(bool (TQuote::*test)())
    {
        return [test](TQuote &quote, const std::string &) { return (quote.*test)(); };
    }
    void expectCodeCases(const std::vector<CodeCase> &cases)
    {
        for (const CodeCase &c : cases) {
            SCOPED_TRACE(std::string(c.column) + " = \"" + c.value + "\"");
            setCode(c.column, c.value);
            EXPECT_EQ(c.test(m_quote, c.column), c.expected);
        }
    }

    AddedChoices m_pak, m_ext, m_fcb, m_fpr, m_paint, m_stain;
};

TEST_F(RoomTestsTest, ByTheCatalogsNameOfTheRoomsChoice)
{
    using Test = bool (TQuote::*)();
    const struct
    {
        const char *name;
        Test test;
        const AddedChoices *parm;
        int choice; // 0: none, 1: the first added choice, 2: the second
        bool expected;
    } cases[] = {
        {"cartoned", &TQuote::fIsCartonJob, &m_pak, 1, true},
        {"cartoned pallet", &TQuote::fIsCartonJob, &m_pak, 2, false},
        {"no package choice", &TQuote::fIsCartonJob, &m_pak, 0, false},
        {"finish exterior", &TQuote::fIsFinishedExterior, &m_ext, 1, true},
        {"standard exterior", &TQuote::fIsFinishedExterior, &m_ext, 2, false},
        {"non-standard combination", &TQuote::fIsNonStandardFinishes, &m_fcb, 1, true},
        {"standard combination", &TQuote::fIsNonStandardFinishes, &m_fcb, 2, false},
        {"beading in lower case", &TQuote::fIsFrameProfileBeading, &m_fpr, 1, true},
        {"beading plus", &TQuote::fIsFrameProfileBeading, &m_fpr, 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AddedChoices &parm = *c.parm;
        // Choice 1 writes firstChoice and choice 2 writes firstChoice + 1. If firstChoice were 5,
        // choice 2 would write 6, and choice 0 writes 0.
        setChoice(parm, c.choice == 0 ? 0 : parm.firstChoice + c.choice - 1);
        // A whole name is matched regardless of case: "beading" counts, while "Beading Plus" and
        // "Cartoned Pallet" do not.
        EXPECT_EQ((m_quote.*c.test)(), c.expected);
    }
}

TEST_F(RoomTestsTest, ByTheRoomsOwnCodes)
{
    // The drawer code is checked by its start and case: "D" and "DOV" are dovetail, "TN" and "TNB"
    // are tandem but "T" is not, and lower-case "ss" is not stainless. The box code must be
    // exactly "B".
    expectCodeCases({
        {ownCode(&TQuote::fRoomIsDovetail), "DRA", "DOV", true},
        {ownCode(&TQuote::fRoomIsDovetail), "DRA", "D", true},
        {ownCode(&TQuote::fRoomIsDovetail), "DRA", "STD", false},
        {ownCode(&TQuote::fRoomIsDovetail), "DRA", "", false},
        {ownCode(&TQuote::fRoomIsTandem), "DRA", "TNB", true},
        {ownCode(&TQuote::fRoomIsTandem), "DRA", "TN", true},
        {ownCode(&TQuote::fRoomIsTandem), "DRA", "T", false},
        {ownCode(&TQuote::fRoomIsTandem), "DRA", "STN", false},
        {ownCode(&TQuote::fRoomIsStainless), "DRA", "SS2", true},
        {ownCode(&TQuote::fRoomIsStainless), "DRA", "S", false},
        {ownCode(&TQuote::fRoomIsStainless), "DRA", "ss", false},
        {ownCode(&TQuote::fBasicsBox), "CBX", "B", true},
        {ownCode(&TQuote::fBasicsBox), "CBX", "BB", false},
        {ownCode(&TQuote::fBasicsBox), "CBX", "", false},
    });
}

TEST_F(RoomTestsTest, KnoblessUpToHandleChoiceThree)
{
    const struct
    {
        int choice;
        bool knobless;
    } cases[] = {{0, true}, {1, true}, {3, true}, {4, false}, {12, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        // Parm11 is written directly. Choices 0 to 3 count as knobless and 4 and above do not.
        fixtures::setRow(m_quote.Rooms, {{"Parm11", c.choice}});
        EXPECT_EQ(m_quote.fIsRoomKnobless(), c.knobless);
    }
}

TEST_F(RoomTestsTest, ByACodeColumnTheCallerNames)
{
    // The same code passes in FIN or in FN1 and similar columns, so the column name decides where
    // to look. The codes are case-sensitive: "n" is not natural. "CC" is a custom colour sample
    // but not a custom colour, while "CCA" is the reverse.
    expectCodeCases({
        {&TQuote::fIsNaturalFinish, "FIN", "N", true},
        {&TQuote::fIsNaturalFinish, "FN1", "N", true},
        {&TQuote::fIsNaturalFinish, "FIN", "n", false},
        {&TQuote::fIsNaturalFinish, "FIN", "NAT", false},
        {&TQuote::fIsCustomColor, "FIN", "CCA", true},
        {&TQuote::fIsCustomColor, "FN2", "CSA", true},
        {&TQuote::fIsCustomColor, "FIN", "CC", false},
        {&TQuote::fIsCustomColorSample, "FIN", "CC", true},
        {&TQuote::fIsCustomColorSample, "FIN", "CCA", false},
        {&TQuote::fIsNonStandardColor, "FIN", "NS_PA", true},
        {&TQuote::fIsNonStandardColor, "FN1", "NS_SA", true},
        {&TQuote::fIsNonStandardColor, "FIN", "NS_P", false},
        {&TQuote::fIsCustomMelColor, "FIN", "M_CA", true},
        {&TQuote::fIsCustomMelColor, "FIN", "M_CGA", true},
        {&TQuote::fIsCustomMelColor, "FIN", "M_C", false},
        {&TQuote::fIsColorMatch, "FIN", "X", true},
        {&TQuote::fIsColorMatch, "FIN", "XX", false},
        {&TQuote::fFinishSheenIsHigh, "FSN", "HI", true},
        {&TQuote::fFinishSheenIsHigh, "FSN", "LO", false},
        {&TQuote::fFinishSheenIsLow, "FS1", "LO", true},
        {&TQuote::fFinishSheenIsLow, "FS1", "HI", false},
        {&TQuote::fSpecieIsCaswyns, "SPC", "Y", true},
        {&TQuote::fSpecieIsCaswyns, "SPC", "E", true},
        {&TQuote::fSpecieIsCaswyns, "SPC", "K", true},
        {&TQuote::fSpecieIsCaswyns, "SPC", "I", true},
        {&TQuote::fSpecieIsCaswyns, "SPC", "R", false},
        {&TQuote::fSpecieIsTarvel, "SPC", "R", true},
        {&TQuote::fSpecieIsTarvel, "SPC", "Y", false},
        {&TQuote::fIsNonStandardCombo, "FCB", "NSTD", true},
        {&TQuote::fIsNonStandardCombo, "FCB", "STD", false},
        {&TQuote::fIsCabBoxWoodGrain, "CBX", "FM", true},
        {&TQuote::fIsCabBoxWoodGrain, "CBX", "F", false},
        {&TQuote::fGetFinishIsPaint, "FIN", "TPNT", true},
        {&TQuote::fGetFinishIsPaint, "FN1", "TPNT", true},
        {&TQuote::fGetFinishIsPaint, "FIN", "TSTN", false},
        {&TQuote::fGetFinishIsPaint, "FIN", "", false},
    });
    // A column the room table does not have holds no code.
    EXPECT_FALSE(m_quote.fIsNaturalFinish("NOSUCH"));
}

// A catalog without a package parameter: the carton test answers false, whatever row of the
// room-parameter tables another look-up left current, and shows nothing.
class CartonWithoutPackageTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        // Adds HAN with a choice named "Cartoned", then deletes every PAK row from RoomParmsAB.
        openCatalog({}, [this](const std::filesystem::path &dir) {
            m_handles = fixtures::addParmChoices(dir, "HAN", {"Cartoned"});
            db::Table parms;
            parms.setDirectory(dir);
            parms.setTableName("RoomParmsAB");
            parms.setKey(fixtures::catalogKey());
            parms.open();
            // deleteRecord moves to the following row itself, so next() is called only when a row
            // is kept; otherwise the row after a deleted one would be skipped.
            for (parms.first(); !parms.eof();)
                if (parms.field("ParmCode").asString() == "PAK")
                    parms.deleteRecord();
                else
                    parms.next();
        });
        openSampleQuote();
    }
    AddedChoices m_handles;
};

TEST_F(CartonWithoutPackageTest, IsNoCartonJob)
{
    // Confirms the package parameter really is gone from the catalog.
    ASSERT_FALSE(m_catalog.fFindParmCode("PAK"));
    // The room chose the handle named "Cartoned", under the number a package parameter would
    // have had, and the catalog's rows are left on that parameter and choice.
    const std::string handles = "Parm" + std::to_string(m_handles.parmNo);
    fixtures::setRow(m_quote.Rooms, {{handles.c_str(), m_handles.firstChoice}});
    ASSERT_EQ(m_catalog.GetParmNo("HAN"), m_handles.parmNo);
    ASSERT_EQ(m_catalog.ChoiceName(m_handles.parmNo, m_handles.firstChoice), "Cartoned");
    EXPECT_FALSE(m_quote.fIsCartonJob());
    // The failed look-up shows no prompt.
    EXPECT_TRUE(m_prompts.shown().empty());
}

} // namespace
