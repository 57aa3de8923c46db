// Worked cases of the part price calculation: every count and amount stored on a part, for the
// sample catalog's parts at version AC in a Shaker room (standard box, maple, flat doors,
// five-piece fronts, assembled). Values worked out by hand from the sample's rows: Shaker's
// CustDoorMin 85, CustDoorExtra 25 and finished end 45 a cabinet (factor 1); its SHKF5M doors
// and fronts: lower door 55.12, tall door 116.60, drawer front 25.44, deep front 36.04, DOSq
// 10.07 and DFSq 11.66 a square foot; box column M*F. The hardware is priced here: a 4-inch
// drawer 30, a 7-inch one 45, a roll-out 12, a hinge 4, a finger grip 1.5 (which replaces the
// knob's 3.5 a grip).

#include "room_fixture.h"

#include "pricecalc/part_pricer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::CatalogBuilder;
using pricecalc_test::Choice;
using ui::MessageKind;

// Finish side types: "None", "Left", "Right", "Both".
constexpr int kNone = 3, kLeft = 4, kRight = 5, kBoth = 6;

// What a part stores; a value left out is 0.
struct Stored
{
    int DrwCt4 = 0, DrwCt7 = 0, HingeCt = 0, DoorPullCt = 0, DrwPullCt = 0, GripCt = 0,
        FinEndsCt = 0, UpperDoorCt = 0, LowerDoorCt = 0, TallDoorCt = 0, DFCt = 0, DeepDFCt = 0;
    double DrwAmt4 = 0, DrwAmt7 = 0, HingeAmt = 0, ShipUnit = 0, Cubes = 0, FEAmt = 0,
           ListPrice = 0, ModsAmt = 0, GripAmt = 0, UpperDoorAmt = 0, LowerDoorAmt = 0,
           TallDoorAmt = 0, DFAmt = 0, DeepDFAmt = 0, TotalPrice = 0;
    bool CNA = false;
};

const std::pair<const char *, int Stored::*> kCounts[] = {
    {"DrwCt4", &Stored::DrwCt4},
    {"DrwCt7", &Stored::DrwCt7},
    {"HingeCt", &Stored::HingeCt},
    {"DoorPullCt", &Stored::DoorPullCt},
    {"DrwPullCt", &Stored::DrwPullCt},
    {"GripCt", &Stored::GripCt},
    {"FinEndsCt", &Stored::FinEndsCt},
    {"UpperDoorCt", &Stored::UpperDoorCt},
    {"LowerDoorCt", &Stored::LowerDoorCt},
    {"TallDoorCt", &Stored::TallDoorCt},
    {"DFCt", &Stored::DFCt},
    {"DeepDFCt", &Stored::DeepDFCt},
};

const std::pair<const char *, double Stored::*> kAmounts[] = {
    {"DrwAmt4", &Stored::DrwAmt4},
    {"DrwAmt7", &Stored::DrwAmt7},
    {"HingeAmt", &Stored::HingeAmt},
    {"ShipUnit", &Stored::ShipUnit},
    {"Cubes", &Stored::Cubes},
    {"FEAmt", &Stored::FEAmt},
    {"ListPrice", &Stored::ListPrice},
    {"ModsAmt", &Stored::ModsAmt},
    {"GripAmt", &Stored::GripAmt},
    {"UpperDoorAmt", &Stored::UpperDoorAmt},
    {"LowerDoorAmt", &Stored::LowerDoorAmt},
    {"TallDoorAmt", &Stored::TallDoorAmt},
    {"DFAmt", &Stored::DFAmt},
    {"DeepDFAmt", &Stored::DeepDFAmt},
    {"TotalPrice", &Stored::TotalPrice},
};

struct WorkedCase
{
    const char *part;
    int qty;
    double width, height;
    int finishSide;
    const char *mod;     // the part's one modification of base group 1 ("": none)
    const char *message; // empty: none
    Stored want;
    MessageKind kind = MessageKind::Plain;
};

class WorkedCasesTest : public pricecalc_test::RoomTest
{
protected:
    void SetUp() override
    {
        CatalogBuilder b;
        b.withCell("AC", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val1", 30.0)
            .withCell("AC", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val2", 45.0)
            .withCell("AC", "RmParmChoices", "ChoiceName", "Standard Drawer Box", "Val3", 12.0)
            .withCell("AC", "RmParmChoices", "ChoiceName", "Concealed Hinge", "Val1", 4.0)
            .withCell("AC", "RmParmChoices", "ChoiceName", "Finger Grip", "Val3", 1.5);
        open(b, "AC");
        std::vector<Choice> room = pricecalc_test::kShakerRoom;
        room.push_back({"HIN", 1, "CON"});
        room.push_back({"HAN", 2, "FG"});
        room.push_back({"PAK", 1, "ASM"});
        room.push_back({"EXT", 1, "STD"});
        setRoom(room);
        m_quote.Parts.first();
        m_run.SideMessageOff = true;
    }

    // The current part becomes `c.part`, with its one modification or none.
    void setPart(const WorkedCase &c)
    {
        while (!m_quote.Mods.isEmpty()) {
            m_quote.Mods.first();
            m_quote.Mods.deleteRecord();
        }
        // The sample's base modifications "Finished End" (48) and "Delete Doors", which
        // takes the doors' price off and, priced front only, the drawers out.
        if (*c.mod) {
            const int no = std::string(c.mod) == "FE" ? 2 : 7;
            fixtures::addRow(m_quote.Mods, {{"QuoteNo", m_quote.Parts.field("QuoteNo").asInt()},
                                            {"RoomId", m_quote.Parts.field("RoomId").asInt()},
                                            {"PartId", m_quote.Parts.field("PartId").asInt()},
                                            {"ModId", 1},
                                            {"ModNo", no},
                                            {"ModCode", c.mod}});
        }
        const int type = m_catalog.FindPart(c.part) ? m_catalog.fGetPartType() : 0;
        fixtures::setRow(m_quote.Parts, {{"PartName", c.part},
                                         {"Qty", c.qty},
                                         {"Width", c.width},
                                         {"Height", c.height},
                                         {"PartType", type},
                                         {"FinishSType", c.finishSide}});
    }

    pricecalc::PriceRun m_run;
};

TEST_F(WorkedCasesTest, CountsAndAmountsOfEachPart)
{
    const WorkedCase cases[] = {
        // Square inch at 50 / 100: 25 x 29 x 0.5 = 362.5, halves to even.
        {"PNL90",
         2,
         25,
         29,
         kNone,
         "",
         "",
         {.ShipUnit = 2, .Cubes = 1, .ListPrice = 2 * 362, .TotalPrice = 724}},
        // At 9 / 100: 10 x 10 x 0.09 = 9, up to the style's minimum 85.
        {"PNL95", 1, 10, 10, kNone, "", "", {.ShipUnit = 1, .ListPrice = 85, .TotalPrice = 85}},
        // 20 x 30 x 0.19 = 114.
        {"DR82", 1, 20, 30, kNone, "", "", {.ShipUnit = 1, .ListPrice = 114, .TotalPrice = 114}},
        // Unpriced by the part, 3 sq ft: a drawer front takes DFSq, 34.98 -> 35 ...
        {"DFP130",
         1,
         24,
         18,
         kNone,
         "",
         "",
         {.DFCt = 1, .ShipUnit = 1, .ListPrice = 35, .TotalPrice = 35}},
        // ... a door DOSq, 30.21 -> 30.
        {"DRP130",
         2,
         24,
         18,
         kNone,
         "",
         "",
         {.ShipUnit = 2, .ListPrice = 2 * 30, .TotalPrice = 60}},
        // 12 a sq ft: 1 sq ft is 12, up to the minimum 85.
        {"PAN150",
         2,
         12,
         12,
         kNone,
         "",
         "",
         {.ShipUnit = 2, .ListPrice = 2 * 85, .TotalPrice = 170}},
        // 600 x 720 mm = 4.65 sq ft x 20 = 93.00, + the foil extra 25.
        {"FDF1305",
         2,
         600,
         720,
         kNone,
         "",
         "",
         {.ShipUnit = 2, .ListPrice = 2 * 118, .TotalPrice = 236}},
        // An end panel at 95 a sq ft: 0.5 sq ft is 47.5 -> 48, the minimum 85, then never
        // below its own price of 95.
        {"EP2314", 1, 6, 12, kNone, "", "", {.ShipUnit = 1, .ListPrice = 95, .TotalPrice = 95}},
        // A plywood panel's minimum is its limits' MinPrice 70, not the style's 85.
        {"PLYPAN", 1, 12, 12, kNone, "", "", {.ShipUnit = 1, .ListPrice = 70, .TotalPrice = 70}},
        // Fixed price: quantity x 420 whatever the size.
        {"AGAR",
         3,
         30,
         30,
         kNone,
         "",
         "",
         {.ShipUnit = 3, .ListPrice = 3 * 420, .TotalPrice = 1260}},
        // Box-priced tall cabinet: the box 400 without its doors; two tall doors and a deep
        // front priced apart; one 7-inch drawer; 3 pulls of which 2 on doors; 6 grips; left
        // finished end.
        {"UT2484",
         2,
         0,
         0,
         kLeft,
         "",
         "",
         {.DrwCt7 = 2,
          .HingeCt = 12,
          .DoorPullCt = 4,
          .DrwPullCt = 2,
          .GripCt = 6,
          .FinEndsCt = 2,
          .TallDoorCt = 4,
          .DeepDFCt = 2,
          .DrwAmt7 = 90,
          .HingeAmt = 48,
          .ShipUnit = 2,
          .Cubes = 60,
          .FEAmt = 90,
          .ListPrice = 800,
          .GripAmt = 9,
          .TallDoorAmt = 4 * 116.6,
          .DeepDFAmt = 2 * 36.04,
          .TotalPrice = 800 + 90 + 48 + 9 + 90 + 466.4 + 72.08}},
        // Box with its door and front: (230 + 55.12 + 25.44) x 2 = 621.12 -> 621; no door or
        // front of its own.
        {"B24D",
         2,
         0,
         0,
         kNone,
         "",
         "",
         {.DrwCt4 = 2,
          .HingeCt = 4,
          .DoorPullCt = 2,
          .DrwPullCt = 2,
          .GripCt = 4,
          .DrwAmt4 = 60,
          .HingeAmt = 16,
          .ShipUnit = 2,
          .Cubes = 23,
          .ListPrice = 621,
          .GripAmt = 6,
          .TotalPrice = 621 + 60 + 16 + 6}},
        // Double drawer base: two 4-inch and one 7-inch drawer give 3 grips, then the roll-out
        // joins the 4-inch drawers; the finished end mod 48; both ends finished.
        {"DB24DD",
         1,
         0,
         0,
         kBoth,
         "FE",
         "",
         {.DrwCt4 = 3,
          .DrwCt7 = 1,
          .DrwPullCt = 3,
          .GripCt = 3,
          .FinEndsCt = 1,
          .DFCt = 2,
          .DeepDFCt = 1,
          .DrwAmt4 = 60 + 12,
          .DrwAmt7 = 45,
          .ShipUnit = 1,
          .Cubes = 8,
          .FEAmt = 45,
          .ListPrice = 250,
          .ModsAmt = 48,
          .GripAmt = 4.5,
          .DFAmt = 2 * 25.44,
          .DeepDFAmt = 36.04,
          .TotalPrice = 250 + 48 + 72 + 45 + 4.5 + 45 + 50.88 + 36.04}},
        // One door, one front, one 4-inch drawer; right finished end.
        {"B21F3",
         1,
         0,
         0,
         kRight,
         "",
         "",
         {.DrwCt4 = 1,
          .HingeCt = 2,
          .DoorPullCt = 1,
          .DrwPullCt = 1,
          .GripCt = 2,
          .FinEndsCt = 1,
          .LowerDoorCt = 1,
          .DFCt = 1,
          .DrwAmt4 = 30,
          .HingeAmt = 8,
          .ShipUnit = 1,
          .Cubes = 10.06,
          .FEAmt = 45,
          .ListPrice = 247,
          .GripAmt = 3,
          .LowerDoorAmt = 55.12,
          .DFAmt = 25.44,
          .TotalPrice = 247 + 30 + 8 + 3 + 45 + 55.12 + 25.44}},
        // A custom cabinet is quantity x 4000, whatever its size.
        // Deleting the door takes its price off (-55.12, the door counted for the
        // modification although the box is priced without it) and the drawer out.
        {"B21F3",
         1,
         0,
         0,
         kRight,
         "DELD",
         "",
         {.HingeCt = 2,
          .DoorPullCt = 1,
          .DrwPullCt = 1,
          .GripCt = 1,
          .FinEndsCt = 1,
          .LowerDoorCt = 1,
          .DFCt = 1,
          .HingeAmt = 8,
          .ShipUnit = 1,
          .Cubes = 10.06,
          .FEAmt = 45,
          .ListPrice = 247,
          .ModsAmt = -55.12,
          .GripAmt = 1.5,
          .LowerDoorAmt = 55.12,
          .DFAmt = 25.44,
          .TotalPrice = 247 - 55.12 + 8 + 1.5 + 45 + 55.12 + 25.44}},
        {"CUSTOM",
         2,
         24,
         30,
         kNone,
         "",
         "",
         {.ShipUnit = 2, .ListPrice = 2 * 4000, .TotalPrice = 8000}},
        // A custom-priced box (-2) lists 0; its door and front are priced all the same.
        {"B15NA2",
         2,
         0,
         0,
         kNone,
         "",
         "",
         {.DrwCt4 = 2,
          .HingeCt = 4,
          .DoorPullCt = 2,
          .DrwPullCt = 2,
          .GripCt = 4,
          .LowerDoorCt = 2,
          .DFCt = 2,
          .DrwAmt4 = 60,
          .HingeAmt = 16,
          .ShipUnit = 2,
          .Cubes = 2 * 7.19,
          .GripAmt = 6,
          .LowerDoorAmt = 2 * 55.12,
          .DFAmt = 2 * 25.44,
          .TotalPrice = 60 + 16 + 6 + 110.24 + 50.88}},
        // A box without a price: not available, nothing stored but its door and front counts
        // of one cabinet.
        {"B15NA1",
         2,
         0,
         0,
         kNone,
         "",
         "Part:  \"B15NA1\" Not Available For Shaker",
         {.LowerDoorCt = 1, .DFCt = 1, .CNA = true}},
        {"NOSUCH",
         1,
         0,
         0,
         kNone,
         "",
         "Part:  \"NOSUCH\" Not Found in Price List",
         {.CNA = true},
         MessageKind::Error},
    };
    for (const WorkedCase &c : cases) {
        SCOPED_TRACE(c.part);
        m_run.QuoteReady = true;
        if (*c.message)
            m_prompts.expectMessage(c.kind, c.message);
        setPart(c);
        pricecalc::PartPricer(m_catalog, m_quote, m_run, "AC", [] {
            return true;
        }).pCalculatePartsValues();
        m_prompts.verify();
        for (const auto &[column, member] : kCounts)
            EXPECT_EQ(m_quote.Parts.field(column).asInt(), c.want.*member) << column;
        for (const auto &[column, member] : kAmounts)
            EXPECT_NEAR(m_quote.Parts.field(column).asDouble(), c.want.*member, 1e-9) << column;
        EXPECT_EQ(m_quote.Parts.field("CNA").asBool(), c.want.CNA);
        EXPECT_EQ(m_run.QuoteReady, !c.want.CNA);
    }
}

} // namespace
