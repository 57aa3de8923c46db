// Part prices: each pricing formula and part-type override of fGetPartPrice, the door table,
// area prices, finished ends, custom-size limits, the box key and the small helpers. Values
// are the sample catalog's (price version AB unless said), worked out by hand.

#include "catalog_test_support.h"
#include "pricing_test_support.h"

#include "platform/db/error.h"

#include <clocale>

namespace {

using Ds = CatalogDs;
using fixtures::CatalogBuilder;
using pricing_test::PartCall;

// onPart positions Cabinets on a part. It fails fatally, naming the part, when the row is absent.
class PricingTest : public CatalogTest
{
protected:
    void set(Ds id, const char *column, const db::Value &value)
    {
        pricing_test::setCell(ds(id), column, value);
    }
    void onPart(const char *name) { ASSERT_TRUE(catalog->FindPart(name)) << name; }
};

// --- fGetPartPrice ---------------------------------------------------------------------------

struct PartCase
{
    // The part is the Cabinets row and call is the PartCall for partPrice. The expected price uses
    // -1 for no price.
    const char *name;
    const char *part;
    PartCall call;
    double price;
};

TEST_F(PricingTest, EachFormulaReadsItsColumnsAndAddsTheDoors)
{
    // B09's style column reads 293 and its box column 171. A box scaled by 1.15 is expected at
    // 197. A missing door column makes the whole box-and-door price -1 rather than 171 + (-1).
    // "cbx" in lower case is no formula, so 293 stands. DODF with no counts sums nothing and gives
    // 0.
    const PartCase cases[] = {
        {"style column", "B09", {}, 293},
        {"style column missing", "B09", {.style = "SHKX"}, -1},
        {"box without doors", "B09", {.type = "CBX"}, 171},
        {"CBXD as CBX", "B09", {.type = "CBXD", .cbx = "O*F"}, 168},
        {"box and one lower door", "B09", {.type = "CBX", .counts = {0, 1}}, 171 + 52.36},
        {"box and a door column missing",
         "B09",
         {.type = "CBX", .lo = "NONE", .counts = {0, 1}},
         -1},
        {"box column missing", "B09", {.type = "CBX", .cbx = "Z*F"}, -1},
        // Scaled, a -1 box would read -2 and, with a door, price a cabinet not offered.
        {"box missing stays -1 under an upcharge",
         "B09",
         {.type = "CBX", .cbx = "Z*F", .counts = {0, 1}, .upcharge = 1.5},
         -1},
        {"box upcharge rounded whole", "B09", {.type = "CBX", .upcharge = 1.15}, 197}, // 196.65
        {"species", "CM8", {.type = "SPC", .spc = "HKY"}, 63},
        {"species column missing", "CM8", {.type = "SPC", .spc = "PIN"}, -1},
        {"doors and fronts alone",
         "B09",
         {.type = "DODF", .counts = {1, 0, 0, 0, 1}},
         48.34 + 24.17},
        {"doors alone without counts", "B09", {.type = "DODF"}, 0},
        {"doors alone, column missing", "B09", {.type = "DODF", .up = "NONE"}, -1},
        {"drawer box", "DBX1521", {.type = "DBX", .dra = "DOV"}, 107},
        {"one price for all styles", "TK8", {.type = "ALL"}, 36},
        {"one price for all styles by area", "TK8", {.type = "ALLSQFT"}, 36},
        {"formula names are case-sensitive", "B09", {.type = "cbx"}, 293},
    };
    open("AB");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        onPart(c.part);
        EXPECT_DOUBLE_EQ(pricing_test::partPrice(*catalog, c.call), c.price);
    }
}

// Halves go to the even whole number: 451.5 goes up to 452, while 454.5 and 256.5 go down to 454
// and 256.
TEST_F(PricingTest, BoxUpchargeRoundsHalvesToEven)
{
    open("AB");
    onPart("B09");
    const struct
    {
        double box;
        double price;
    } cases[] = {{301, 452}, {303, 454}, {171, 256}}; // 451.5, 454.5, 256.5
    for (const auto &c : cases) {
        set(Ds::Cabinets, "CBX-M*F", c.box);
        EXPECT_EQ(pricing_test::partPrice(*catalog, {.type = "CBX", .upcharge = 1.5}), c.price)
            << c.box;
    }
}

// StyleMask "N" refuses the cabinet only under the CBX formula, giving -1. Without a formula the
// style column's 293 still comes back. With MulDoors set, only a call with mulDoors true gets the
// box price 171.
TEST_F(PricingTest, RefusedCabinetHasNoPriceOnlyWithAFormula)
{
    open("AB");
    onPart("B09");
    set(Ds::Cabinets, "StyleMask", "N");
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.type = "CBX"}), -1);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {}), 293);
    // The room's style has to allow what the cabinet needs.
    set(Ds::Cabinets, "StyleMask", "ALL");
    set(Ds::Cabinets, "MulDoors", true);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.type = "CBX", .mulDoors = false}), -1);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.type = "CBX", .mulDoors = true}), 171);
}

// partType is written into the part's row and overrides the formula. Types 80, 85, 99, 110 and 115
// divide the style column by 100, so a missing column's -1 becomes -0.01. Type 105 reads it
// undivided as 17. Type 100 answers 4000 whatever the column or box. Type 55 prices the drawer
// box.
TEST_F(PricingTest, PartTypesOverrideTheFormula)
{
    struct Case
    {
        const char *name;
        const char *part;
        int partType;
        PartCall call;
        double price;
    };
    const Case cases[] = {
        {"square inch", "CDOOR", 80, {}, 0.17},
        {"square inch upper end", "CDOOR", 99, {.style = "RPLR5C*F"}, 0.21},
        {"square inch without a price", "CDOOR", 85, {.style = "SHKX"}, -0.01},
        {"custom cabinet whatever its column", "CUSTOM", 100, {.style = "SHKX"}, 4000},
        {"custom cabinet even refused", "CUSTOM", 100, {.type = "CBX", .cbx = "Z*F"}, 4000},
        {"hundredths", "CDOOR", 110, {}, 0.17},
        {"hundredths without a price", "CDOOR", 115, {.style = "SHKX"}, -0.01},
        {"between the divided ranges", "CDOOR", 105, {}, 17},
        {"drawer box whatever the formula", "DBX1521", 55, {.type = "ALL", .dra = "DOV"}, 107},
        {"drawer box without a column", "DBX1521", 55, {.style = "SHKX", .dra = "RF"}, -1},
    };
    open("AB");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        onPart(c.part);
        set(Ds::Cabinets, "PartType", c.partType);
        // With PriceCol-ALL at 12, the "ALL" formula alone would answer 12. Expecting 107 shows
        // that part type 55 ignores the formula.
        if (c.partType == 55 && c.call.type == std::string("ALL"))
            set(Ds::Cabinets, "PriceCol-ALL", 12);
        // Cleared before each call so that no part type left by the previous case is in place when
        // the price is read.
        catalog->CurrentPartType = 0;
        EXPECT_DOUBLE_EQ(pricing_test::partPrice(*catalog, c.call), c.price);
        EXPECT_EQ(catalog->fGetPartType(), c.partType);
    }
}

// 293 × 1.5 = 439.5 goes to the even 440, and 293 × 1.01 = 295.93 to 296. A -1 is not scaled, and
// applyItemUpcharge false keeps 293.
TEST_F(PricingTest, ItemUpchargeAppliesToAPriceAboveZeroUnlessLeftOut)
{
    open("AB");
    onPart("B09");
    set(Ds::Cabinets, "ItemUpCharge", 1.5);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {}), 440);               // 439.5 to even
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.style = "SHKX"}), -1); // no price stays
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.applyItemUpcharge = false}), 293);
    set(Ds::Cabinets, "ItemUpCharge", 1.01);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {}), 296); // 295.93
}

TEST_F(PricingTest, MissingRequiredColumnsRaise)
{
    // With PriceCol-ALL removed, the ALL formula throws FieldNotFound. A style call whose own
    // column is missing still answers -1.
    open("AB", CatalogBuilder().withoutColumn("AB", "Cabinets", "PriceCol-ALL"));
    onPart("TK8");
    EXPECT_THROW(pricing_test::partPrice(*catalog, {.type = "ALL"}), db::FieldNotFound);
    EXPECT_EQ(pricing_test::partPrice(*catalog, {.style = "SHKX"}), -1); // not read by a style
}

// "H*V" reads B09's box column for that key, 160. An empty cell answers 0 and an absent column -1,
// and so does a 300-character name.
TEST_F(PricingTest, ColumnReadersCutTheNameAndAnswerMinusOneWhenMissing)
{
    open("AB");
    onPart("B09");
    EXPECT_EQ(catalog->fGetCabinetBoxPartPrice("H*V"), 160);
    EXPECT_EQ(catalog->fGetSpeciePartPrice("MAP"), 0); // the column is there, the cell empty
    EXPECT_EQ(catalog->fGetSpeciePartPrice("PIN"), -1);
    EXPECT_EQ(catalog->fGetDrawerBoxPartPrice(std::string(300, 'S')), -1);
    onPart("DBX1521");
    EXPECT_EQ(catalog->fGetDrawerBoxPartPrice("STD"), 46);
}

// --- doors -----------------------------------------------------------------------------------

TEST_F(PricingTest, DoorComponentsTakeTheirRowAndColumn)
{
    struct Case
    {
        const char *name;
        // Follows the count arguments of fGetDoorDFPartPrice: upper, lower, upper tall, lower
        // tall, shallow front, deep front and overlay filler.
        std::array<int, 7> counts;
        double price;
    };
    // Upper column SHKF5M, lower SHKF5C, shallow SHKFSM, deep SHKFSC.
    const Case cases[] = {
        {"upper doors", {2}, 2 * 48.34},
        {"lower doors", {0, 2}, 2 * 63.89},
        {"upper tall doors", {0, 0, 2}, 2 * 110.77},
        {"lower tall doors", {0, 0, 0, 2}, 2 * 135.14},
        {"shallow fronts", {0, 0, 0, 0, 2}, 2 * 23},
        {"deep fronts", {0, 0, 0, 0, 0, 2}, 2 * 39.41},
        {"overlay fillers", {0, 0, 0, 0, 0, 0, 2}, 2 * 18.13},
        {"all of them once",
         {1, 1, 1, 1, 1, 1, 1},
         48.34 + 63.89 + 110.77 + 135.14 + 23 + 39.41 + 18.13},
        {"negative counts count nothing", {-1, -2, -3, -4, -5, -6, -7}, 0},
    };
    open("AB");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto &n = c.counts;
        // The empty last argument names no area row, so the answer is the sum of each count times
        // its price, and a negative count adds nothing.
        EXPECT_DOUBLE_EQ(catalog->fGetDoorDFPartPrice("SHKF5M", "SHKF5C", "SHKFSM", "SHKFSC", n[0],
                                                      n[1], n[2], n[3], n[4], n[5], n[6], ""),
                         c.price);
    }
}

// JX's upper tall price is stored as -1. A count of 0 never reads it, so 41.95 comes back, while
// one tall door turns the whole call to -1. A stored -0.6 rounds to -1 and refuses; -0.4 rounds to
// 0 and is answered as it stands.
TEST_F(PricingTest, DoorsNotOfferedGiveNoPrice)
{
    open("AB");
    // JX has no tall door (a stored -1): read only when counted.
    EXPECT_EQ(catalog->fGetDoorDFPartPrice("JX", "JX", "JX", "JX", 1, 0, 0, 0, 0, 0, 0, ""), 41.95);
    EXPECT_EQ(catalog->fGetDoorDFPartPrice("JX", "JX", "JX", "JX", 1, 0, 1, 0, 0, 0, 0, ""), -1);
    // A column the table lacks refuses whatever the count.
    EXPECT_EQ(catalog->fGetDoorDFPartPrice("JX", "JX", "NONE", "JX", 1, 0, 0, 0, 0, 0, 0, ""), -1);
    // A stored value reading -1 as a whole number also means "not offered".
    ASSERT_TRUE(ds(Ds::TDoorDFPrice).findKey({"UpperDoor"}));
    set(Ds::TDoorDFPrice, "JX", -0.6);
    EXPECT_EQ(catalog->fGetDoorDFPartPrice("JX", "JX", "JX", "JX", 1, 0, 0, 0, 0, 0, 0, ""), -1);
    set(Ds::TDoorDFPrice, "JX", -0.4);
    EXPECT_EQ(catalog->fGetDoorDFPartPrice("JX", "JX", "JX", "JX", 1, 0, 0, 0, 0, 0, 0, ""), -0.4);
}

// The row argument picks a stored area price: "DOSq" reads the upper column (9.57 for SHKF5M) and
// "DFSq" the shallow one (15.95 for RPLR5C). A stored -1 comes back unchanged, and an unknown row
// gives -1.
TEST_F(PricingTest, AreaRowsAnswerTheirStoredPrice)
{
    open("AB");
    // Lower and deep columns are fixed to SHKF5M and every count is 0, so only the row and the
    // upper or shallow column decide the answer.
    const auto area = [&](const char *up, const char *shallow, const char *row) {
        return catalog->fGetDoorDFPartPrice(up, "SHKF5M", shallow, "SHKF5M", 0, 0, 0, 0, 0, 0, 0,
                                            row);
    };
    EXPECT_EQ(area("SHKF5M", "RPLR5C", "DOSq"), 9.57);
    EXPECT_EQ(area("SHKF5M", "RPLR5C", "DFSq"), 15.95);
    EXPECT_EQ(area("ALU", "ALU", "DFSq"), -1); // stored -1, not tested
    EXPECT_EQ(area("SHKF5M", "RPLR5C", "XXSq"), -1);
    // Without the area column, the sum of the (uncounted) doors stands: -1 for that column.
    EXPECT_EQ(area("NONE", "RPLR5C", "DOSq"), -1);
    EXPECT_EQ(area("SHKF5M", "NONE", "DFSq"), -1);
}

// --- areas and finished ends -------------------------------------------------------------------

TEST_F(PricingTest, CustomDoorAreaPicksTheSmallestColumnThatHoldsIt)
{
    // Shaker: CustDoor1 48, CustDoor4 80, CustDoor5 90, CustDoor16 205.
    const struct
    {
        // The area goes to the first column large enough: up to 1 takes CustDoor1, 4 fits
        // CustDoor4, and 4.01 moves to CustDoor5. Both 16 and 40 take CustDoor16, the largest.
        double sqFoot;
        double price;
    } cases[] = {{0, 48}, {0.5, 48}, {1, 48}, {4, 80}, {4.01, 90}, {16, 205}, {40, 205}};
    open("AB");
    ASSERT_TRUE(catalog->FindStyle(1));
    for (const auto &c : cases)
        EXPECT_EQ(catalog->fGetCabStyleCustDoorPrice(c.sqFoot), c.price) << c.sqFoot;

    // With CustDoor5 removed, 4.01 answers 0 rather than moving on to a larger column.
    open("AB", CatalogBuilder().withoutColumn("AB", "CabStyles", "CustDoor5"));
    ASSERT_TRUE(catalog->FindStyle(1));
    EXPECT_EQ(catalog->fGetCabStyleCustDoorPrice(4.01), 0);
    EXPECT_EQ(catalog->fGetCabStyleCustDoorMin(), 81);
    EXPECT_EQ(catalog->fGetCabStyleCustDoorExtra(), 24);
}

// Arguments are metal style, metal type and square feet. The price comes from the row for that
// style and type.
TEST_F(PricingTest, MetalDoorAreaNeedsItsRow)
{
    open("AB");
    EXPECT_EQ(catalog->fGetMtlDoorPrice("ALU", 2, 6), 145.25);
    EXPECT_EQ(catalog->fGetMtlDoorPrice("BRZ", 3, 0.5), 102.26);
    EXPECT_EQ(catalog->fGetMtlDoorPrice("INSERT", 1, 40), 106.02);
    // The table stands on ALU 2 now; a style or type without a row has no price.
    ASSERT_EQ(catalog->fGetMtlDoorPrice("ALU", 2, 7), 159.88);
    // Neither ALU type 9 nor STEEL type 1 has a row, so both answer 0.
    EXPECT_EQ(catalog->fGetMtlDoorPrice("ALU", 9, 7), 0);
    EXPECT_EQ(catalog->fGetMtlDoorPrice("STEEL", 1, 7), 0);
}

// Style 1 holds FinEndUpChg 43 and box 3 (FBY) holds 52. For "FBY" the style's FinEndUpChg-PLY is
// read first, and its 0 falls back to FinEndUpChg. Lowercase "fby" gets 43 even with 61 stored. A
// style value of 0 falls back to the box's 52.
TEST_F(PricingTest, FinishedEndPriceFallsBackFromStyleToBox)
{
    open("AB", CatalogBuilder().withColumn("AB", "CabStyles", "FinEndUpChg-PLY", 0));
    ASSERT_TRUE(catalog->FindStyle(1));        // FinEndUpChg 43
    ASSERT_TRUE(catalog->fFindCabBoxConst(3)); // FBY, FinEndUpChg 52
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("F"), 43);
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("FBY"), 43); // -PLY 0 falls back
    set(Ds::CabStyles, "FinEndUpChg-PLY", 61);
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("FBY"), 61);
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("fby"), 43);
    set(Ds::CabStyles, "FinEndUpChg", 0);
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("F"), 52);

    // Without the style column the box's value is used, and box 1's 0 is answered as 0.
    open("AB", CatalogBuilder().withoutColumn("AB", "CabStyles", "FinEndUpChg"));
    ASSERT_TRUE(catalog->FindStyle(1));
    ASSERT_TRUE(catalog->fFindCabBoxConst(3));
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("F"), 52);
    ASSERT_TRUE(catalog->fFindCabBoxConst(1)); // FinEndUpChg 0
    EXPECT_EQ(catalog->fGetFinEndsPricePerCab("F"), 0);
}

// The box's FinEndFactor, set to 3, wins over style 2's factor of 2. Without the box column the
// style's factor is used, and without both the factor is 1.
TEST_F(PricingTest, FinishedEndFactorTheBoxWins)
{
    open("AB");
    ASSERT_TRUE(catalog->FindStyle(2)); // factor 2
    ASSERT_TRUE(catalog->fFindCabBoxConst(1));
    set(Ds::TCabBoxConst, "FinEndFactor", 3);
    EXPECT_EQ(catalog->fGetFinEndsFactor(), 3);

    open("AB", CatalogBuilder().withoutColumn("AB", "CabBoxConstruction", "FinEndFactor"));
    ASSERT_TRUE(catalog->FindStyle(2));
    EXPECT_EQ(catalog->fGetFinEndsFactor(), 2);

    open("AB", CatalogBuilder()
                   .withoutColumn("AB", "CabBoxConstruction", "FinEndFactor")
                   .withoutColumn("AB", "CabStyles", "FinEndFactor"));
    EXPECT_EQ(catalog->fGetFinEndsFactor(), 1);
}

// --- statements --------------------------------------------------------------------------------

struct Limits
{
    // The -9 and "?" sentinels make any field the call leaves unwritten fail the comparison. The
    // defaulted == compares every member.
    int minW = -9, maxW = -9, minH = -9, maxH = -9, factor = -9, priceMin = -9, increment = -9;
    std::string dimens = "?";
    bool operator==(const Limits &) const = default;
};

// Passes false as the last argument; the test below expects db::Error when it is true.
Limits limitsOf(TCatalog &catalog, int partType)
{
    Limits l;
    catalog.pGetCustLimits(partType, l.minW, l.maxW, l.minH, l.maxH, l.factor, l.priceMin,
                           l.increment, l.dimens, false);
    return l;
}

TEST_F(PricingTest, CustomLimitsWithAndWithoutTheOptionalColumns)
{
    open("AB");
    // Plain AB lacks MinPrice, Increment and DimensionMask. Row 1400 then gets a minimum of 0,
    // increment 32 and an empty mask, and the unknown part type 777 gets zeros with increment 32.
    EXPECT_EQ(limitsOf(*catalog, 1400), (Limits{150, 600, 200, 1200, 2, 0, 32, ""}));
    EXPECT_EQ(limitsOf(*catalog, 777), (Limits{0, 0, 0, 0, 0, 0, 32, ""}));

    // The builder adds the three columns, so type 88 reads 125, 16 and "WxH", and the unknown 777
    // now gets increment 0 as well.
    open("AB", CatalogBuilder()
                   .withColumn("AB", "CustomDoorLimits", "MinPrice", 125)
                   .withColumn("AB", "CustomDoorLimits", "Increment", 16)
                   .withColumn("AB", "CustomDoorLimits", "DimensionMask", "WxH"));
    EXPECT_EQ(limitsOf(*catalog, 88), (Limits{3, 48, 12, 96, 1, 125, 16, "WxH"}));
    EXPECT_EQ(limitsOf(*catalog, 777), (Limits{0, 0, 0, 0, 0, 0, 0, ""}));

    open("AC"); // the version that carries the optional columns
    EXPECT_EQ(limitsOf(*catalog, 1400), (Limits{150, 600, 200, 1200, 2, 80, 1, "WH"}));

    // A missing PriceFactor column reads as factor 1.
    open("AB", CatalogBuilder().withoutColumn("AB", "CustomDoorLimits", "PriceFactor"));
    EXPECT_EQ(limitsOf(*catalog, 88).factor, 1);
}

TEST_F(PricingTest, CustomLimitsWithoutThePasswordFailLoudly)
{
    open("AB");
    int n = 0;
    std::string s;
    EXPECT_THROW(catalog->pGetCustLimits(88, n, n, n, n, n, n, n, s, true), db::Error);
}

TEST_F(PricingTest, StylesThatAllowCustomCabinets)
{
    open("AB");
    // Takes a style number: 1 allows, 3 refuses, and 99, which has no row, refuses.
    EXPECT_TRUE(catalog->fAllowCustCabinet(1));
    EXPECT_FALSE(catalog->fAllowCustCabinet(3));
    EXPECT_FALSE(catalog->fAllowCustCabinet(99));
    // By name the statement carries no password, so an encrypted catalog shows it and says no.
    prompts.expectMessage(ui::MessageKind::Plain, "\"StyleName\" = ?");
    EXPECT_FALSE(catalog->fCustomCabAllowed("Shaker"));

    // With AllowCustCab removed, the failing statement is shown and the answer is false.
    open("AB", CatalogBuilder().withoutColumn("AB", "CabStyles", "AllowCustCab"));
    prompts.expectMessage(ui::MessageKind::Plain, "SELECT \"AllowCustCab\"");
    EXPECT_FALSE(catalog->fAllowCustCabinet(1));
}

TEST_F(PricingTest, RoutinesWithoutCallersBindTheirValuesAndCheckTheirColumns)
{
    open("AB");
    // B09's style column value of 293 comes back as 2.93 here.
    EXPECT_DOUBLE_EQ(catalog->fGetCabPrice("B09", "SHKF5M*F", true), 2.93);
    // A part name carrying quotes is matched as a plain name, finds no part and answers 0.
    EXPECT_EQ(catalog->fGetCabPrice("B09' OR '1'='1", "SHKF5M*F", true), 0);
    prompts.expectMessage(ui::MessageKind::Plain, "PriceCol-SHK\" FROM");
    // A style text carrying a quote ends up in the column name, so the statement fails, is shown,
    // and 0 is answered.
    EXPECT_EQ(catalog->fGetCabPrice("B09", "SHK\" FROM x --", true), 0);
    prompts.expectMessage(ui::MessageKind::Plain, "\"PartName\" = ?");
    EXPECT_EQ(catalog->fGetCabPrice("B09", "SHKF5M*F", false), 0);

    // Panels: the first row whose size holds the panel.
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 20, 30, "MAP", false), 76);
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 24, 40, "CHR", false), 167);
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 30, 40, "OAK", false), 193);
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 60, 40, "OAK", false), -1);
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 20, 30, "MAP\" FROM x --", false), -1);
    EXPECT_EQ(catalog->fGetPanelPrice("BEP24", 20, 30, "MAP", true), -1); // no password
}

// --- keys and small helpers ------------------------------------------------------------------

TEST_F(PricingTest, BoxPriceColumnKey)
{
    struct Case
    {
        bool euro, metal;
        const char *specie, *cbx, *cat, *key;
    };
    // Euro keys drop the species part ("*V-M", "*EU"), metal appends "-M", and an empty species
    // leaves "*" and the box. With category "CUS", a CRND- species puts its letter before "*CRND"
    // only for the four columns B09 carries, otherwise "CRND". Lowercase "cus" is not that
    // category.
    const Case cases[] = {
        {false, true, "E", "V1", "", "M*V-M"},
        {true, true, "E", "V1", "", "*V-M"},
        {false, false, "MAP", "F", "STD", "M*F"},
        {false, false, "KOA", "FBY", "", "O*FBY"},
        {false, false, "ORV", "F", "", "ORV*F"},
        {true, false, "ORV", "EU", "", "*EU"},
        {false, false, "", "V2", "", "*V2"},
        {false, true, "CRND-C", "F", "CUS", "C*CRND"}, // the sample has four of the columns
        {false, false, "CRND-H", "F", "CUS", "H*CRND"},
        {false, false, "CRND-M", "F", "CUS", "M*CRND"},
        {false, false, "CRND-O", "F", "CUS", "O*CRND"},
        {false, false, "CRND-R", "F", "CUS", "CRND"}, // not the fifth
        {false, false, "MAP", "F", "CUS", "CRND"},
        {false, false, "CRND-C", "F", "cus", "C*F"},
    };
    open("AB");
    onPart("B09");
    for (const auto &c : cases)
        EXPECT_EQ(catalog->fGetCabinetBoxPriceCol(c.euro, c.metal, c.specie, c.cbx, c.cat), c.key)
            << c.specie << " " << c.cbx << " " << c.cat;
}

// Group and height are written into B09's row. Group 1 is tall at 96.6 but not at 96.5, group 99
// at 108 is tall, and groups 100 and 120 are not.
TEST_F(PricingTest, TallCabinetByGroupAndWholeHeight)
{
    const struct
    {
        int group;
        double height;
        bool tall;
    } cases[] = {{1, 34.5, false}, {1, 96.5, false},  {1, 96.6, true}, {1, 97.5, true},
                 {99, 108, true},  {100, 108, false}, {120, 97, false}};
    open("AB");
    onPart("B09");
    for (const auto &c : cases) {
        set(Ds::Cabinets, "GroupNo", c.group);
        set(Ds::Cabinets, "Height", c.height);
        EXPECT_EQ(catalog->fTallCabinet(), c.tall) << c.group << " " << c.height;
    }
}

// B30 expects two door and two drawer pulls, W1230 one door pull, DB15 three drawer pulls, and
// CUSTOM none.
TEST_F(PricingTest, PullsSplitIntoDoorAndDrawerPulls)
{
    const struct
    {
        const char *part;
        int door, drawer;
    } cases[] = {{"B09", 1, 1}, {"B30", 2, 2}, {"W1230", 1, 0}, {"DB15", 0, 3}, {"CUSTOM", 0, 0}};
    open("AB");
    for (const auto &c : cases) {
        onPart(c.part);
        // The -5 sentinels show that both outputs are written, zeros included.
        int door = -5, drawer = -5;
        catalog->pCalcTotalPulls(door, drawer);
        EXPECT_EQ(door, c.door) << c.part;
        EXPECT_EQ(drawer, c.drawer) << c.part;
    }
}

TEST_F(PricingTest, DimensionsOfA2020PartInAnyLocale)
{
    // The string setlocale returns can be overwritten by the next call, so it is copied before
    // switching. If de_DE.UTF-8 is missing, the switch fails and the test runs in the current
    // locale.
    const char *saved = std::setlocale(LC_ALL, nullptr);
    const std::string restore = saved ? saved : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const struct
    {
        const char *text;
        // The text is name|width|height|depth. Height is always the third field, while width is
        // the second except for BEndPan and PANEL-MEL, where the depth 0.75 is taken.
        double height, width;
    } cases[] = {{"B24|24|34.5|23.25", 34.5, 24},
                 {"BEndPan|24|34.5|0.75", 34.5, 0.75},
                 {"PANEL-MEL|48|96|0.75", 96, 0.75},
                 {"Panelmel|48|96|0.75", 96, 48}};
    for (const auto &c : cases) {
        double h = -1, w = -1;
        TCatalog::pGet2020CustomDimens(c.text, h, w);
        EXPECT_EQ(h, c.height) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
    }
    double h = -1, w = -1;
    // A comma decimal fails to parse even in a German locale, and three fields are too few; both
    // throw invalid_argument.
    EXPECT_THROW(TCatalog::pGet2020CustomDimens("B24|24|34,5|24", h, w), std::invalid_argument);
    EXPECT_THROW(TCatalog::pGet2020CustomDimens("B24|24|34.5", h, w), std::invalid_argument);
    std::setlocale(LC_ALL, restore.c_str());
}

TEST_F(PricingTest, SqlTableNameIsTheTextBeforeTheFirstDot)
{
    // Returns the text before the first dot, and an empty string when there is no dot.
    EXPECT_EQ(TCatalog::fGetSQLTableName("CabStylesAB.ADT"), "CabStylesAB");
    EXPECT_EQ(TCatalog::fGetSQLTableName("a.b.c"), "a");
    EXPECT_EQ(TCatalog::fGetSQLTableName("CabStylesAB"), "");
}

TEST_F(PricingTest, SmallColumnTests)
{
    open("AB");
    onPart("B09");
    // The lookup ignores case: "cbx-m*f" finds the column CBX-M*F.
    EXPECT_TRUE(catalog->fGetCabinetsFieldFound("cbx-m*f"));
    EXPECT_FALSE(catalog->fGetCabinetsFieldFound("CBX-Q*F"));
    ASSERT_TRUE(catalog->FindCabMod(1, 6));
    // AB has no PeninsulaCharge column and answers true, while AC's row (1, 1) holds false.
    EXPECT_TRUE(catalog->fGetCabModsPeninsulaCharge()); // AB has no column

    open("AC");
    ASSERT_TRUE(catalog->FindCabMod(1, 1));
    EXPECT_FALSE(catalog->fGetCabModsPeninsulaCharge());
}

} // namespace
