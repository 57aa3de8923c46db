// The "Rooms" page alone on the sample catalog: the room-parameter grid in display order, the
// choices offered after each step, the room row written on every choice, the re-derivation of
// the room when the style or the catalog is chosen, the notices and colour codes, the finish
// sides of the room's parts, and the complete room that may leave the page.

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "pricecalc/part_inputs.h"
#include "rooms_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

class RoomsPageTest : public rooms_test::RoomsPageAloneTest
{
protected:
    RoomsPageTest() { rooms_test::offerHardware(m_catalogVariant); }
};

// Price version AB has no display index: the grid follows the parameter numbers, which the
// sample gives as the room table pairs them, and its enabled flags.
TEST_F(RoomsPageTest, AtAVersionWithoutADisplayIndexTheGridFollowsTheParameterNumbers)
{
    newQuoteOnRoomsPage("AB");
    EXPECT_EQ(names(), QStringList({"Door Style",
                                    "Finish",
                                    "Finish Option",
                                    "Hinge",
                                    "Drawer Box",
                                    "Handles",
                                    "Packaging Method",
                                    "Finish Sheen",
                                    "Frame Profile",
                                    "Box Construction",
                                    "Door Type",
                                    "Drawer Front",
                                    "Species",
                                    "Catalog",
                                    "Custom Upper Door",
                                    "Custom Lower Door",
                                    "Custom Shallow Drawer Front",
                                    "Custom Deep Drawer Front",
                                    "Upper Door Outside Edge",
                                    "Upper Door Inside Edge",
                                    "Upper Door Stile Width",
                                    "Upper Door Panel",
                                    "Lower Door Outside Edge",
                                    "Lower Door Inside Edge",
                                    "Lower Door Stile Width",
                                    "Lower Door Panel",
                                    "Shallow DF Outside Edge",
                                    "Shallow DF Inside Edge",
                                    "Shallow DF Stile Width",
                                    "Shallow DF Panel",
                                    "Deep DF Outside Edge",
                                    "Deep DF Inside Edge",
                                    "Deep DF Stile Width",
                                    "Deep DF Panel",
                                    "Finish Combination"}));
}

TEST_F(RoomsPageTest, ACodeWithoutARoomColumnKeepsOnlyTheNumberAndIsNoted)
{
    // The catalog names a parameter code the room table has no column for.
    m_catalogVariant.withCell("AC", "RoomParms", "ParmCode", "HIN", "ParmCode", "HN\"G");
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Shaker");
    const std::size_t before = page().parmProblems().size();
    open("HN\"G");
    pick("Soft-Close Hinge");
    EXPECT_EQ(stored("HN\"G").first, 3);
    EXPECT_EQ(Quote->fGetRoomsHingeType(), "");
    ASSERT_EQ(page().parmProblems().size(), before + 1);
    EXPECT_EQ(page().parmProblems()[before],
              "room parameter HN\"G (8): the room table has no column HN\"G, so the choice is "
              "kept only as its number");
    EXPECT_EQ(shown("HN\"G"), "Soft-Close Hinge");
}

// The custom-door option rule of the edge list: on the mitered upper door the bead inside edge
// goes only with the square outside edge (the sample's options row), chosen by clicks in the
// custom shop catalog.
TEST_F(RoomsPageTest, TheInsideEdgeListFollowsTheCustomDoorOptionRule)
{
    // The custom shop catalog brings the custom door parameters.
    newQuoteOnRoomsPage();
    EXPECT_EQ(row("CUPD"), -1);
    chooseCatalog("Custom Shop");
    EXPECT_EQ(stored("CAT"), std::make_pair(3, std::string("CUS")));
    EXPECT_GT(row("CUPD"), 0);
    open("STY");
    expectDefaults();
    pick("Shaker");
    open("CUPD");
    pick("Custom Mitered Upper Door");
    EXPECT_EQ(stored("CUPD"), std::make_pair(1, std::string("CUP1")));
    open("COE-U");
    pick("Square Edge");
    open("CIE-U");
    EXPECT_EQ(offered(), QStringList({"Square Inside Edge", "Bead Inside Edge"}));
    open("COE-U");
    pick("Ogee Edge");
    EXPECT_EQ(stored("COE-U"), std::make_pair(2, std::string("OG")));
    // With the ogee edge only the square inside edge is left, and it is taken without a list.
    open("CIE-U");
    EXPECT_EQ(offered(), QStringList());
    EXPECT_EQ(stored("CIE-U"), std::make_pair(1, std::string("SQ")));
    m_prompts.verify();
}

// A choice with both a parameter-option rule and a custom-door option rule is decided by the
// custom-door rule alone. Both inside edges of the upper door (parameter 29) get an option rule
// that refuses the natural finish (number 1) with the Shaker; the bead edge keeps its
// custom-door rule (only with the square outside edge on the mitered door).
TEST_F(RoomsPageTest, TheCustomDoorRuleDecidesOverTheOptionRuleOfTheSameChoice)
{
    for (const auto &[row, edge] : {std::pair{"Distressed", 1}, std::pair{"Edge Wear", 2}})
        m_catalogVariant.withCell("AC", "RmParmChoiceOptions", "ChoiceName", row, "ParmNo", 29)
            .withCell("AC", "RmParmChoiceOptions", "ChoiceName", row, "ChoiceNo", edge)
            .withCell("AC", "RmParmChoiceOptions", "ChoiceName", row, "STY-SHK", "NYYYYYY");
    newQuoteOnRoomsPage();
    chooseCatalog("Custom Shop");
    open("STY");
    expectDefaults();
    pick("Shaker");
    open("CUPD");
    pick("Custom Mitered Upper Door");
    m_prompts.verify();

    struct Case
    {
        const char *finish;
        const char *edge;
        QStringList offered;               // the inside edges listed
        std::pair<int, std::string> taken; // the one taken without a list
    };
    const Case cases[] = {
        // Both rules admit the bead edge.
        {"Honey Stain", "Square Edge", {"Square Inside Edge", "Bead Inside Edge"}, {0, ""}},
        // Its option rule refuses it, its custom-door rule admits it: it stays, alone, as
        // the square edge has only the option rule, which refuses it.
        {"Natural", "Square Edge", {}, {2, "BD"}},
        // Its option rule admits it, its custom-door rule refuses it: it goes.
        {"Honey Stain", "Ogee Edge", {}, {1, "SQ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.finish) + ", " + c.edge);
        open("FIN");
        pick(c.finish);
        open("COE-U");
        pick(c.edge);
        m_prompts.verify();
        open("CIE-U");
        EXPECT_EQ(offered(), c.offered);
        EXPECT_EQ(stored("CIE-U"), c.taken);
    }
}

TEST_F(RoomsPageTest, ACatalogChoiceSwitchesItsGroupsClearsTheDoorsAndReDerivesTheStyle)
{
    // The full-access catalog brings the custom door parameters with it.
    m_catalogVariant.withCell("AC", "CatalogChoices", "CATAbbrev", "ECS", "CustomStyleParms", true);
    newQuoteOnRoomsPage();
    const QStringList standard = names();
    EXPECT_EQ(row("CUPD"), -1);
    chooseShakerRoom();

    chooseCatalog("Corrand Full Access");
    EXPECT_EQ(stored("CAT"), std::make_pair(2, std::string("ECS")));
    EXPECT_GT(row("CUPD"), 0);
    EXPECT_TRUE(names().contains("Custom Upper Door"));
    // Twenty custom door parameters come; the exterior finish of the standard line goes.
    EXPECT_EQ(names().size(), standard.size() + 20 - 1);
    EXPECT_FALSE(names().contains("Exterior Finish"));
    // The style is re-derived too: two styles fit this catalog, so none is chosen, and with
    // it the door type, drawer front and species are open.
    EXPECT_EQ(stored("STY"), std::make_pair(0, std::string()));
    for (const char *code : {"UPD", "DRF", "SPC", "CBX", "FIN"})
        EXPECT_EQ(stored(code), std::make_pair(0, std::string())) << code;
    open("STY");
    EXPECT_EQ(offered(), QStringList({"Jasmine White Thermofoil", "Wenzel White Slab"}));
    expectDefaults();
    pick("Wenzel White Slab");
    m_prompts.verify();
    // The slab style has one door, one drawer front, one species and one box in this catalog.
    EXPECT_EQ(stored("UPD"), std::make_pair(3, std::string("S")));
    EXPECT_EQ(stored("DRF"), std::make_pair(2, std::string("S")));
    EXPECT_EQ(stored("SPC"), std::make_pair(6, std::string("WHT")));
    EXPECT_EQ(stored("CBX"), std::make_pair(4, std::string("EU")));

    // The lower door may copy the upper door's choices; the deep drawer front is asked too.
    pricing::storeChoice(Catalog->GetParmNo("CUPD"), 2);
    pricing::storeChoice(Catalog->GetParmNo("COE-U"), 2);
    pricing::storeChoice(Catalog->GetParmNo("CDFS"), 1);
    m_prompts.expectConfirm("Would you like to copy Room Parameter choices from Upper Door?",
                            ui::Answer::Yes);
    open("CLOD");
    m_prompts.verify();
    EXPECT_TRUE(widget<QListWidget>("ParmChoiceList")->isHidden());
    EXPECT_EQ(stored("CLOD"), std::make_pair(2, std::string("CLO2")));
    EXPECT_EQ(stored("COE-L"), std::make_pair(2, std::string("OG")));
    EXPECT_EQ(shown("CLOD"), "Custom Slab Lower Door");
    m_prompts.expectConfirm("Would you like to copy Room Parameter choices from Shallow DF?",
                            ui::Answer::No);
    open("CDFD");
    m_prompts.verify();
    EXPECT_EQ(stored("CDFD"), std::make_pair(0, std::string()));

    // Back to the standard catalog: the custom door rows go again.
    chooseCatalog("Standard Line");
    EXPECT_EQ(names(), standard);
    EXPECT_EQ(stored("CAT"), std::make_pair(1, std::string("STD")));
}

TEST_F(RoomsPageTest, ANonStandardFinishCombinationLeavesTheFinishListsUnfiltered)
{
    // The sample's finish combination: its second choice is "Non-Standard".
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Shaker");
    open("SPC");
    m_prompts.expectMessage(ui::MessageKind::Information, "Rift Cut White Oak");
    pick("Oak - White Rift");
    open("FIN");
    EXPECT_EQ(offered(), QStringList({"Natural", "Honey Stain"}));
    // The standard line offers only the standard combination, which the room has been given.
    EXPECT_EQ(stored("FCB"), std::make_pair(1, std::string("STD")));
    EXPECT_FALSE(Quote->fIsNonStandardFinishes());

    pricing::storeChoice(Catalog->GetParmNo("FCB"), 2);
    EXPECT_TRUE(Quote->fIsNonStandardFinishes());
    open("FIN");
    EXPECT_EQ(offered(), QStringList({"Natural", "Honey Stain", "Espresso Stain", "White Paint",
                                      "Dove Grey Paint", "Factory Foil", "Anodised"}));
    open("FOP");
    EXPECT_EQ(offered(), QStringList({"No Option", "Glaze", "Edge Wear", "Distressed"}));
}

TEST_F(RoomsPageTest, ReDerivingARoomFiltersTheFinishAndItsOptionEvenUnderANonStandardCombination)
{
    // The stains and paints only with the second style: for Shaker (the first) the finish
    // rules leave Natural alone.
    for (const char *finish : {"HON", "ESP", "WHP", "GRP"})
        m_catalogVariant.withCell("AC", "RmParmChoices", "ChoiceAbbrev", finish, "StyleMask",
                                  "NYNNN");
    // Glaze only with the second style too. Shaker then allows two options, No Option and
    // Edge Wear, and of those only No Option fits Natural on a Shaker (the option masks at
    // finish 1: No Option Y, Glaze Y, Edge Wear N, Distressed Y). Unfiltered, Glaze and
    // Distressed would count as fitting too, and no option would be chosen.
    m_catalogVariant.withCell("AC", "RmParmChoices", "ChoiceAbbrev", "GLZ", "StyleMask", "NYNNN");
    newQuoteOnRoomsPage();
    pricing::storeChoice(Catalog->GetParmNo("FCB"), 2);
    ASSERT_TRUE(Quote->fIsNonStandardFinishes());
    // The style chosen with the mouse re-derives the room.
    open("STY");
    expectDefaults();
    pick("Shaker");
    m_prompts.verify();
    EXPECT_EQ(stored("STY"), std::make_pair(1, std::string("SHK")));
    EXPECT_EQ(stored("FIN"), std::make_pair(1, std::string("NAT")));
    EXPECT_EQ(stored("FOP"), std::make_pair(1, std::string("NP")));
}

TEST_F(RoomsPageTest, CustomColourCodesAreAskedUntilValidAndShownWithTheChoice)
{
    m_catalogVariant
        .withCell("AC", "RmParmChoices", "ChoiceAbbrev", "NAT", "ChoiceName", "CCApproved")
        .withCell("AC", "RmParmChoices", "ChoiceAbbrev", "NAT", "ChoiceAbbrev", "CCA")
        .withCell("AC", "RmParmChoices", "ChoiceAbbrev", "HON", "ChoiceName", "CustMelApprove")
        .withCell("AC", "RmParmChoices", "ChoiceAbbrev", "HON", "ChoiceAbbrev", "M_CA");
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Shaker");

    // A finish code carries its year: last year's to next year's are accepted.
    const int yy = text::decodeDate(os::env().nowLocal()).year % 100;
    const std::string lower = std::to_string((yy - 1) * 10000);
    const std::string upper = std::to_string((yy + 1) * 10000);
    const std::string range = "InValid Value: value must be between " + lower + " and " + upper;
    open("FIN");
    m_prompts
        .expectMessage(ui::MessageKind::Information,
                       "The Custom Color option has an extended lead-time.")
        .expectInput("Enter a Color Code", "12a")
        .expectMessage(ui::MessageKind::Plain, "\"12a\"  Is Not A Valid Number")
        .expectInput("Enter a Color Code", std::to_string((yy - 1) * 10000 - 1))
        .expectMessage(ui::MessageKind::Plain, range)
        .expectInput("Enter a Color Code", upper)
        .expectMessage(ui::MessageKind::Plain, range)
        .expectInput("Enter a Color Code", std::to_string((yy + 1) * 10000 - 1));
    pick("CCApproved");
    m_prompts.verify();
    EXPECT_EQ(stored("FIN"), std::make_pair(1, std::string("CCA")));
    EXPECT_EQ(Quote->fGetCurrRoomCustomFin("FIN"), std::to_string((yy + 1) * 10000 - 1));
    EXPECT_EQ(shown("FIN").toStdString(), "CCA: " + std::to_string((yy + 1) * 10000 - 1));

    open("FIN");
    m_prompts
        .expectMessage(ui::MessageKind::Information,
                       "customer service department at 1-800-555-0142 for assistance.")
        .expectInput("Enter a Color Code", lower);
    pick("CCApproved");
    m_prompts.verify();
    EXPECT_EQ(Quote->fGetCurrRoomCustomFin("FIN"), lower);

    // Cancel leaves no code.
    open("FIN");
    m_prompts.expectMessage(ui::MessageKind::Information, "The Custom Color option")
        .expectInput("Enter a Color Code", std::nullopt);
    pick("CCApproved");
    m_prompts.verify();
    EXPECT_EQ(Quote->fGetCurrRoomCustomFin("FIN"), "");
    EXPECT_EQ(shown("FIN"), "CCA: ");

    // Melamine codes run below 9999.
    open("FIN");
    m_prompts.expectMessage(ui::MessageKind::Information, "The Custom Color option")
        .expectInput("Enter a Color Code", "9999")
        .expectMessage(ui::MessageKind::Plain, "InValid Value: value must be between 0 and 9999")
        .expectInput("Enter a Color Code", "9998");
    pick("CustMelApprove");
    m_prompts.verify();
    EXPECT_EQ(stored("FIN"), std::make_pair(2, std::string("M_CA")));
    EXPECT_EQ(shown("FIN"), "M_CA: 9998");
}

TEST_F(RoomsPageTest, TheOptionAfterAFinishIsRecomputedOnlyWhenTheSetHasIt)
{
    // Without the option parameter in the set, the parameter after the finish is left alone.
    m_catalogVariant.withCell("AC", "RoomParms", "ParmCode", "FOP", "DefaultSelection", false);
    newQuoteOnRoomsPage();
    EXPECT_EQ(row("FOP"), -1);
    open("STY");
    expectDefaults();
    pick("Shaker");
    pricing::storeChoice(Catalog->GetParmNo("FOP"), 2);
    const std::size_t before = page().parmProblems().size();
    open("FIN");
    pick("Honey Stain");
    EXPECT_EQ(stored("FOP"), std::make_pair(2, std::string("GLZ")));
    EXPECT_EQ(page().parmProblems().size(), before);
}

TEST_F(RoomsPageTest, AParameterAfterAFinishThatIsNotItsOptionIsRecomputedAndNoted)
{
    m_catalogVariant.withCell("AC", "RoomParms", "ParmNo", "3", "ParmCode", "FSN")
        .withCell("AC", "RoomParms", "ParmNo", "14", "ParmCode", "FOP");
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Shaker");
    pricing::storeChoice(3, 2);
    const std::size_t before = page().parmProblems().size();
    open("FIN");
    pick("Honey Stain");
    ASSERT_GT(page().parmProblems().size(), before);
    EXPECT_EQ(page().parmProblems()[before], "parameter 3 after FIN is FSN, not FOP");
    // Recomputed: the three options that fit leave it open.
    EXPECT_EQ(pricing::roomChoiceNo(3), 0);
}

TEST_F(RoomsPageTest, AStyleWithoutVeltoStylesCannotChooseVeltoOptionsAndPopulatesTheirTarget)
{
    // A catalog whose matte sheen also fits the thermofoil.
    m_catalogVariant.withCell("AC", "RmParmChoices", "ChoiceName", "Matte", "StyleMask", "YYYYN");
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Jasmine White Thermofoil");
    m_prompts.verify();
    // The thermofoil has one species, door type and drawer front.
    EXPECT_EQ(stored("SPC"), std::make_pair(6, std::string("WHT")));
    EXPECT_EQ(stored("UPD"), std::make_pair(3, std::string("S")));
    EXPECT_EQ(stored("DRF"), std::make_pair(2, std::string("S")));
    EXPECT_EQ(shown("STY"), "Jasmine White Thermofoil - Thermofoil");

    // The sheen is a Velto option with two choices: its list does not stay open.
    open("FSN");
    EXPECT_TRUE(widget<QListWidget>("ParmChoiceList")->isHidden());
    EXPECT_EQ(stored("FSN"), std::make_pair(0, std::string()));

    open("FIN");
    EXPECT_EQ(offered(), QStringList({"Natural", "Factory Foil"}));
    pick("Factory Foil");
    EXPECT_EQ(stored("FIN"), std::make_pair(6, std::string("FOIL")));
    // The finish's option has one choice for this style, taken for the dealer.
    EXPECT_EQ(stored("FOP"), std::make_pair(1, std::string("NP")));
    // Opening the option populates the finish with the same number, as the style has no
    // Velto styles to keep it.
    open("FOP");
    EXPECT_TRUE(widget<QListWidget>("ParmChoiceList")->isHidden());
    EXPECT_EQ(stored("FIN"), std::make_pair(1, std::string("NAT")));
}

TEST_F(RoomsPageTest, EachChoiceShowsItsNoticesAsTheRoomRowReadsIt)
{
    // Sample codes renamed to the codes the notices look for.
    const std::pair<const char *, const char *> renamed[] = {
        {"NAT", "N"},  {"HON", "X"},   {"SAT", "LO"}, {"MAT", "HI"},
        {"STD", "TN"}, {"DOV", "TNX"}, {"RF", "R2"}};
    for (const auto &[from, to] : renamed)
        m_catalogVariant.withCell("AC", "RmParmChoices", "ChoiceAbbrev", from, "ChoiceAbbrev", to);
    m_catalogVariant.withCell("AC", "CabBoxConstruction", "CBXAbbrev", "F", "CBXAbbrev", "B")
        .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "V1", "CBXAbbrev", "FM")
        .withCell("AC", "SpecieChoices", "SPCAbbrev", "MAP", "SPCAbbrev", "Y")
        .withCell("AC", "SpecieChoices", "SPCAbbrev", "CHR", "SPCAbbrev", "R");
    // The firm the workstation runs for.
    m_window.services().state.CompanyName = "Quendar Cabinets, Inc.";
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Shaker");
    m_prompts.verify();

    struct Case
    {
        const char *code;
        const char *choice;
        const char *notice; // a part of the one notice expected, "" for none
    };
    const Case cases[] = {
        {"SPC", "Maple", "Doors in this series feature more knots"},
        {"SPC", "Cherry", "not only are the doors knotty and rugged looking"},
        {"SPC", "Oak - White Rift", "You have selected Rift Cut White Oak"},
        {"CBX", "Framed - Value Box", "You have chosen the woodgrain laminate box"},
        {"CBX", "Framed - Standard Box", ""},
        {"FIN", "Natural", "Caution:  You have chosen a natural finish."},
        {"FIN", "Honey Stain", "This option is for replacement issues"},
        {"FOP", "Glaze", "When finish options are chosen for cabinets with our Basics"},
        {"FSN", "Satin", "LOW Sheen topcoat"},
        {"FSN", "Matte", "Standard Sheen topcoat on this order"},
        {"DRA", "Standard Drawer Box", "Tandem Drawer Parts have an extended lead-time"},
        {"DRA", "Dovetail Drawer Box", "Tandem Drawer Parts"},
        {"DRA", "Roll-Out Full Extension", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.choice);
        open(c.code);
        if (*c.notice)
            m_prompts.expectMessage(ui::MessageKind::Information, c.notice);
        pick(c.choice);
        m_prompts.verify();
    }
    // The natural-finish notice names the firm.
    const auto &all = m_prompts.shown();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const auto &p) {
        return p.text.find("Quendar Cabinets, Inc. cannot be held responsible") !=
               std::string::npos;
    }));
}

TEST_F(RoomsPageTest, AFramelessBoxFromTheCatalogChoiceResetsTheFinishSidesOfTheParts)
{
    // Only the slab style fits the full-access catalog, and it sets no sides of its own.
    m_catalogVariant.withCell("AC", "CabStyles", "StyleAbbrev", "JX*S", "CatalogMask", "YNNN")
        .withCell("AC", "CabStyles", "StyleAbbrev", "WZ*S", "AutoFinished", false);
    newQuoteOnRoomsPage();
    Quote->pAppendNewParts(Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), 1, 1, 1, 1, 0, 0, 1, 1,
                           1, 0, "B12");
    open("CAT");
    expectDefaults();
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "The Finish Side selections have been reset based on your Cabinet "
                            "Box selection.");
    pick("Corrand Full Access");
    m_prompts.verify();
    EXPECT_EQ(stored("STY"), std::make_pair(4, std::string("WZ*S")));
    EXPECT_EQ(stored("CBX"), std::make_pair(4, std::string("EU")));
    Quote->Parts.first();
    ASSERT_TRUE(Catalog->FindPart("B12"));
    EXPECT_EQ(Quote->Parts.field("FinishSType").asInt(), Catalog->fGetFinishType("EU"));
}

// A room with a plain part and a filler part (group 8) whose plain and frameless finish types
// differ: B12 2 and 3, F330 4 and 5. A frameless box with plywood ends gives the plain part
// its plain type and the filler part its frameless one.
class FramelessResetTest : public RoomsPageTest
{
protected:
    void SetUp() override
    {
        RoomsPageTest::SetUp();
        m_catalogVariant.withCell("AC", "Cabinets", "PartName", "B12", "FinishType", 2)
            .withCell("AC", "Cabinets", "PartName", "B12", "EUFinishType", 3)
            .withCell("AC", "Cabinets", "PartName", "F330", "FinishType", 4)
            .withCell("AC", "Cabinets", "PartName", "F330", "EUFinishType", 5);
    }

    // A new quote on the Rooms page whose room holds the two parts, each with finish type 1.
    void newRoomWithTwoParts()
    {
        newQuoteOnRoomsPage();
        const int room = Quote->fGetRoomIdInteger();
        Quote->pAppendNewParts(Quote->fGetQuoteNo(), room, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, "B12");
        Quote->pAppendNewParts(Quote->fGetQuoteNo(), room, 2, 8, 1, 1, 0, 0, 1, 1, 1, 0, "F330");
    }

    // Each part's finish side type by part name.
    static std::map<std::string, int> finishes()
    {
        std::map<std::string, int> types;
        for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next())
            types[Quote->Parts.field("PartName").asString()] =
                Quote->Parts.field("FinishSType").asInt();
        return types;
    }

    // The dealer picks a box construction on the grid; `reset` says whether the finish-side
    // notice follows.
    void chooseBox(const QString &box, bool reset)
    {
        open("CBX");
        if (reset)
            m_prompts.expectMessage(ui::MessageKind::Information, kResetNotice);
        pick(box);
        m_prompts.verify();
    }

    // The catalog choice that brings the frameless box with plywood ends: the slab style is
    // the only one of the full-access catalog, and it sets no sides of its own; `notice` says
    // whether the reset is announced. Returns the finish side types afterwards.
    std::map<std::string, int> chooseFramelessCatalog(bool notice)
    {
        m_catalogVariant.withCell("AC", "CabStyles", "StyleAbbrev", "JX*S", "CatalogMask", "YNNN")
            .withCell("AC", "CabStyles", "StyleAbbrev", "WZ*S", "AutoFinished", false)
            .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "EU", "EndType", "PLY");
        newRoomWithTwoParts();
        open("CAT");
        expectDefaults();
        if (notice)
            m_prompts.expectMessage(ui::MessageKind::Information, kResetNotice);
        pick("Corrand Full Access");
        m_prompts.verify();
        EXPECT_EQ(stored("CBX"), std::make_pair(4, std::string("EU")));
        return finishes();
    }

    static constexpr const char *kResetNotice =
        "Attention: The Finish Side selections have been reset based on your Cabinet Box "
        "selection.\r\rPlease make sure that your Finish Side selections are complete.";
    const std::map<std::string, int> m_reset{{"B12", 2}, {"F330", 5}};
};

TEST_F(FramelessResetTest, FillerPartsTakeTheFramelessLinesFinishWhateverTheBoxEnds)
{
    EXPECT_EQ(chooseFramelessCatalog(true), m_reset);
}

// An automatically unfinished style or box resets the sides all the same, without the notice.
TEST_F(FramelessResetTest, AnAutoUnfinishedStyleResetsWithoutTheNotice)
{
    m_catalogVariant.withCell("AC", "CabStyles", "StyleAbbrev", "WZ*S", "AutoUNFinished", true);
    EXPECT_EQ(chooseFramelessCatalog(false), m_reset);
}

TEST_F(FramelessResetTest, AnAutoUnfinishedBoxResetsWithoutTheNotice)
{
    m_catalogVariant.withCell("AC", "CabBoxConstruction", "CBXAbbrev", "EU", "AutoUNFinished",
                              true);
    EXPECT_EQ(chooseFramelessCatalog(false), m_reset);
}

// The dealer picks the frameless box on the grid himself, in the standard line where it fits
// the Shaker: the box's ends and the style's species decide the finish key of the plain part.
struct DirectBoxCase
{
    const char *name;
    const char *endType;      // of the frameless box
    const char *specieColumn; // of the Shaker style
    std::map<std::string, int> reset;
    friend void PrintTo(const DirectBoxCase &c, std::ostream *os) { *os << c.name; }
};

class FramelessBoxOnTheGridTest : public FramelessResetTest,
                                  public ::testing::WithParamInterface<DirectBoxCase>
{
};

// A framed box leaves the sides as they are, before the frameless one and after it.
TEST_P(FramelessBoxOnTheGridTest, ResetsTheFinishSidesByItsEndsAndTheStylesSpecies)
{
    const DirectBoxCase &c = GetParam();
    m_catalogVariant
        .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "EU", "StyleMask", "YNNYNNNNNNNNN")
        .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "EU", "CatalogMask", "YYN")
        .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "EU", "EndType", c.endType)
        .withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "SpecieColumn", c.specieColumn);
    newRoomWithTwoParts();
    open("STY");
    expectDefaults();
    pick("Shaker");
    m_prompts.verify();
    const std::map<std::string, int> untouched{{"B12", 1}, {"F330", 1}};
    chooseBox("Framed - Standard Box", false);
    EXPECT_EQ(finishes(), untouched);
    chooseBox("Frameless - Full Access Box", true);
    EXPECT_EQ(stored("CBX"), std::make_pair(4, std::string("EU")));
    EXPECT_EQ(finishes(), c.reset);
    chooseBox("Framed - Standard Box", false);
    EXPECT_EQ(finishes(), c.reset);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FramelessBoxOnTheGridTest,
    ::testing::Values(DirectBoxCase{"FlushEnds", "Flush", "", {{"B12", 3}, {"F330", 5}}},
                      DirectBoxCase{"PlywoodEnds", "PLY", "", {{"B12", 2}, {"F330", 5}}},
                      DirectBoxCase{
                          "PlywoodEndsOnAMelamineStyle", "PLY", "MEL", {{"B12", 3}, {"F330", 5}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RoomsPageTest, TheSlabStyleOfTheFullAccessCatalogLeavesNoParameterThatCannotBeChosen)
{
    newQuoteOnRoomsPage();
    chooseCatalog("Corrand Full Access");
    open("STY");
    expectDefaults();
    pick("Wenzel White Slab");
    m_prompts.verify();
    // The slab has no Velto styles: its finish option and sheen are Velto options, so each
    // has one choice for it, taken for the dealer.
    EXPECT_EQ(shown("FOP"), "No Option");
    EXPECT_EQ(stored("FSN"), std::make_pair(1, std::string("SAT")));
    EXPECT_EQ(shown("FSN"), "Satin");
    open("FSN");
    EXPECT_TRUE(widget<QListWidget>("ParmChoiceList")->isHidden());
    EXPECT_EQ(stored("FSN"), std::make_pair(1, std::string("SAT")));

    // Every other open parameter offers its list (the combination before the finish it
    // re-derives), and the complete room leaves the page.
    for (const auto &[code, choice] :
         std::vector<std::pair<std::string, QString>>{{"FCB", "Standard"},
                                                      {"FIN", "Factory Foil"},
                                                      {"FPR", "Standard Frame"},
                                                      {"DRA", "Standard Drawer Box"},
                                                      {"HIN", "Concealed Hinge"},
                                                      {"HAN", "No Pulls"},
                                                      {"HDO", "Knob"},
                                                      {"HDR", "Knob"},
                                                      {"PAK", "Assembled"}}) {
        open(code);
        pick(choice);
        EXPECT_EQ(shown(code), choice) << code;
    }
    EXPECT_TRUE(page().mayLeave(true));
}

// The newer framed cherry style: its one door type, its own species and the single choices
// (the Velto options among them) are taken for the dealer; every other parameter offers a list, and
// the complete room leaves the page.
TEST_F(RoomsPageTest, ACambriaCherryRoomTakesItsOwnDoorAndSpeciesAndCanBeCompleted)
{
    newQuoteOnRoomsPage();
    open("STY");
    expectDefaults();
    pick("Cambria Cherry");
    m_prompts.verify();
    EXPECT_EQ(stored("STY"), std::make_pair(6, std::string("CB*C")));
    for (const auto &[code, choice] :
         std::vector<std::pair<std::string, QString>>{{"UPD", "Raised Panel"},
                                                      {"SPC", "Cherry"},
                                                      {"FPR", "Standard Frame"},
                                                      {"PAK", "Assembled"},
                                                      {"FCB", "Standard"}})
        EXPECT_EQ(shown(code), choice) << code;
    for (const char *code : {"CBX", "DRF", "FIN", "DRA", "HIN", "HAN", "HDO", "HDR"}) {
        SCOPED_TRACE(code);
        if (!shown(code).isEmpty())
            continue;
        open(code);
        const QStringList items = offered();
        ASSERT_FALSE(items.isEmpty()) << "nothing to choose";
        pick(items.front());
        EXPECT_EQ(shown(code), items.front());
    }
    EXPECT_EQ(shown("CBX"), "Framed - Regular Box");
    // The style has no Velto styles: its finish option and sheen have one choice each for it,
    // taken for the dealer (Low Sheen, the free sheen of this style).
    EXPECT_EQ(shown("FOP"), "No Option");
    EXPECT_EQ(shown("FSN"), "Low Sheen");
    EXPECT_TRUE(page().mayLeave(true));
}

// Every enabled style of the standard line and every species it offers, chosen as the dealer
// does: the door and drawer front the grid shows are the ones the heading prints and the order
// prices, because the standard line hides the custom door group and no custom door or front
// is taken for the room behind it; and the box price column a Shaker cabinet reads follows the
// species' first letter, "OWR" included (rift cut are only the doors and fronts).
TEST_F(RoomsPageTest, EveryStyleAndSpeciesOfTheStandardLineKeepsTheGridsDoorsAndItsBoxColumn)
{
    newQuoteOnRoomsPage();
    // Notices a species choice brings.
    const std::map<QString, std::string> notices = {
        {"Oak - White Rift", "You have selected Rift Cut"},
        {"Caswyn Yellow Birch", "Doors in this series"},
        {"Caswyn Elm", "Doors in this series"},
        {"Caswyn Ironwood", "Doors in this series"}};
    QStringList seen;
    open("STY");
    const QStringList styles = offered();
    for (const QString &style : styles) {
        open("STY");
        expectDefaults();
        pick(style);
        m_prompts.verify();
        open("SPC");
        QStringList species = offered();
        if (species.isEmpty())
            species << shown("SPC");
        for (const QString &specie : species) {
            SCOPED_TRACE((style + " / " + specie).toStdString());
            if (!widget<QListWidget>("ParmChoiceList")->isHidden() || shown("SPC") != specie) {
                if (widget<QListWidget>("ParmChoiceList")->isHidden())
                    open("SPC");
                if (const auto n = notices.find(specie); n != notices.end())
                    m_prompts.expectMessage(ui::MessageKind::Information, n->second);
                pick(specie);
                m_prompts.verify();
            }
            QStringList custom;
            for (const char *code : {"CUPD", "CLOD", "CDFS", "CDFD"})
                custom << QString::number(stored(code).first);
            // The box column a base cabinet of the standard box reads where the style prices
            // by the box (Shaker); the other styles price by their own columns.
            QString box = "-";
            ASSERT_TRUE(Catalog->FindPart("B12"));
            if (pricecalc::gatherPartInputs(*Catalog, pricecalc::gatherRoomInputs(*Catalog, *Quote))
                    .InPriceType == "CBX") {
                open("CBX");
                pick("Framed - Standard Box");
                ASSERT_TRUE(Catalog->FindPart("B12"));
                const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(*Catalog, *Quote);
                box = QString::fromStdString(
                    "CBX-" + pricecalc::gatherPartInputs(*Catalog, room).InCBXPriceCol);
                EXPECT_TRUE(Catalog->fGetCabinetsFieldFound(box.toStdString()));
            }
            seen << style + " / " + specie + ": " + shown("UPD") + " | " + shown("DRF") + " | " +
                        custom.join(' ') + " | " + box;
        }
    }
    // Custom upper and lower door, shallow and deep front: none taken.
    EXPECT_EQ(
        seen,
        QStringList({
            "Shaker / Maple: Flat Recessed Panel |  | 0 0 0 0 | CBX-M*F",
            "Shaker / Cherry: Flat Recessed Panel |  | 0 0 0 0 | CBX-C*F",
            "Shaker / Oak - White Rift: Flat Recessed Panel |  | 0 0 0 0 | CBX-O*F",
            "Raised Panel / Cherry: Raised Panel | Five-Piece Drawer Front | 0 0 0 0 | -",
            "Raised Panel / Oak - Red Plain: Raised Panel | Five-Piece Drawer Front | 0 0 0 0 | -",
            "Raised Panel / Hickory: Raised Panel | Five-Piece Drawer Front | 0 0 0 0 | -",
            "Jasmine White Thermofoil / Thermofoil: Slab | Slab Drawer Front | 0 0 0 0 | -",
            "Aluminium Frame Glass / Aluminium: Glass Insert | Slab Drawer Front | 0 0 0 0 | -",
            "Cambria Cherry / Cherry: Raised Panel |  | 0 0 0 0 | -",
            "Merrow Maple / Maple: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Merrow Maple / Caswyn Yellow Birch: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Merrow Maple / Caswyn Elm: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Merrow Maple / Caswyn Ironwood: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Oakhurst Oak / Oak - Red Plain: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Oakhurst Oak / Oak - Select: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Paxton Poplar / Poplar: Flat Recessed Panel |  | 0 0 0 0 | -",
            "Wenzel Woodgrain Slab Full Access / Thermofoil: Slab | Slab Drawer Front | 0 0 0 0 | "
            "-",
        }));
}

TEST_F(RoomsPageTest, OpeningAChoiceListMovesNeitherTheGridNorTheRoomNames)
{
    newQuoteOnRoomsPage();
    page().resize(1024, 700);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    const auto place = [this](const QWidget *w) {
        return QRect(w->mapTo(&page(), QPoint(0, 0)), w->size());
    };
    const QRect grid = place(widget<QTableWidget>("RoomParmGrid"));
    const QRect names = place(widget<QTableWidget>("RoomNameGrid"));
    open("STY");
    ASSERT_FALSE(widget<QListWidget>("ParmChoiceList")->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_EQ(place(widget<QTableWidget>("RoomParmGrid")), grid);
    EXPECT_EQ(place(widget<QTableWidget>("RoomNameGrid")), names);
}

} // namespace
