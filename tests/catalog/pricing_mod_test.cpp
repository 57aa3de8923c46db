// Modification prices: every price type of GetModPrice, branch by branch, and one outside the
// table, on the sample catalog at AB with the modification row's values set per case. Values
// worked out by hand from PriceVal1..9 = 10, 2, 3, 40, 5, 6, 7, 8, 9 unless a case says.
//
// The rooms: style 1 (Shaker: custom doors and fronts, not deluxe, construction "F" from the
// standard box) or style 2 (Raised Panel: deluxe, no custom doors); species 1 (maple, frame
// wood "M"). The parts: B30 (30 x 34.5 x 24, two 4-inch drawers, two lower doors), DB15 (one
// 4-inch and two 7-inch drawers), W3042 (30 x 42, two upper doors), PB36 (a peninsula).
// P, the part without doors: 604 for the style column, 353 for the box ("CBX", given).

#include "catalog_test_support.h"
#include "pricing_test_support.h"

namespace {

using Ds = CatalogDs;
using fixtures::CatalogBuilder;
using pricing_test::ModCall;
using pricing_test::PartCall;

struct Room
{
    // B30 is 30 wide, 34.5 high and 24 deep, so "by width" expects 30 × V2 + V1 = 70, "by height"
    // 34 × 2 + 10 = 78 with the height read whole, and "by depth" 24 × 2 + 10 = 58.
    const char *part = "B30";
    int style = 1;
    // The box construction row found by fFindCabBoxConst; price type 29 expects V4 = 40 for box 1
    // and V1 = 10 for boxes 2 and 4.
    int box = 1;
    // Price type 20 on style 2 picks a value by species: species 1 and 4 expect V2, species 2 V3,
    // and species 3 and 7 V1.
    int specie = 1;
    // Null keeps whatever StyleAbbrev the style row holds; a string overwrites it. kTypeU and
    // kTypeV use this to end style 1's abbreviation in "*U" or "*V", and price type 14 then
    // expects V2 × PD = 1208 for U but V3 × PD = 1812 for V.
    const char *abbrev = nullptr; // the style's own
    // Written to the room style's FrameWood even when empty. Price type 6 multiplies the stiles by
    // V3 for the empty default (2 × 3 = 6), by V2 for "OWP" and by V5 for "H", and answers 999 for
    // a value outside its table.
    const char *frameWood = "";
    // Goes to DimensCutoff. For DB15, which has one 4-inch and two 7-inch drawers, price type 4
    // with ModDimens 15 above 12 takes 1 × V2 + V1 + 2 × V3 = 18. At 12 it takes 1 × V5 + V4 + 2 ×
    // V6 = 57.
    double cutoff = 0;
    // Goes to DimensMaxMin. Price type 15 expects V1 while the width 30 lies from maxMin up to
    // cutoff, both ends included (24 to 36, 24 to 30), and V2 once a cutoff of 29 falls below it.
    double maxMin = 0;
    // Goes to PeninsulaCharge. On the peninsula PB36, a frame wood outside the table is expected
    // at 999 doubled to 1998, and at a plain 999 when this is false.
    bool peninsulaCharge = true;
    // v[0] is never written; v[i] becomes PriceVal i. A braced list in a case fills from v[0] and
    // value-initialises the rest, so {0, 0.125} leaves PriceVal2 to PriceVal9 at 0. The case 2.675
    // expects 2.68 even though its double lies just under 2.675.
    std::array<double, 10> v = {0, 10, 2, 3, 40, 5, 6, 7, 8, 9};
};

// One row of the table. The name labels the trace, priceType goes into CabMods, room places the
// rows, call is handed to modPrice, and price is the expected result.
struct ModCase
{
    const char *name;
    int priceType;
    Room room;
    ModCall call;
    double price;
};

// A part call with formula "CBX", so P is the box price without doors, 353 for B30. The cases
// named "given" pass it.
const PartCall kGiven = {.type = "CBX"};

// DependModExists set: price types 2 and 20 then expect V6 = 6, and price type 7 expects V5 × PD +
// V4 = 3060.
PricingRec dependent()
{
    PricingRec pr;
    pr.DependModExists = true;
    return pr;
}
// For price type 8 with ModQty 3: choice 1 gives V1 × 3 = 30, choice 2 gives V2 × 3 = 6, choices 3
// and 4 give V3 × 3 = 9, and choice 5 gives 0.
PricingRec drawers(int choice, int qty)
{
    PricingRec pr;
    pr.DrawerChoiceNo = choice;
    pr.ModQty = qty;
    return pr;
}
// ModDimens, which price type 4 measures against the room's cutoff.
PricingRec dimens(double d)
{
    PricingRec pr;
    pr.ModDimens = d;
    return pr;
}
// NoExtStiles. Price type 6 multiplies by it, and price type 28 switches on it: two stiles give V2
// × PD = 1208 (V5 × P when given), one stile gives V4 × P when given, and none gives V1 × PD =
// 6040.
PricingRec stiles(int n)
{
    PricingRec pr;
    pr.NoExtStiles = n;
    return pr;
}
// Takes the call by value, so kGiven itself stays unchanged. Only counts is replaced, and the CBX
// formula stays.
PartCall withCounts(PartCall call, std::array<int, 7> counts)
{
    call.counts = counts;
    return call;
}

// The deluxe style without custom doors. There price types 2, 18 and 19 fall to V2 × amount + V1
// instead of V5 × amount + V4, for example 2 × 604 + 10 against 5 × 604 + 40.
const Room kStyle2 = {.style = 2};
const Room kTypeU = {.abbrev = "SHK*U"};
const Room kTypeV = {.abbrev = "SHK*V"};

const std::vector<ModCase> &cases()
{
    // Built once on first call and run in this order. "Given" cases price against P = 353 and the
    // others against PD = 604. For example, type 21 on style 2 expects V8 × P plus the area part:
    // 2824 + 48.125 = 2872.125, kept at the even cent as 2872.12. Without a given part it expects
    // 10 × 604 + 48.125 = 6088.125, giving 6088.12.
    static const std::vector<ModCase> all = {
        {"no price", 0, {}, {}, 0},
        {"first value", 1, {}, {}, 10},
        {"first value rounded to the even cent", 1, {.v = {0, 0.125}}, {}, 0.12},
        {"first value rounded up to the even cent", 1, {.v = {0, 0.375}}, {}, 0.38},
        {"decimal half above the binary value", 1, {.v = {0, 2.675}}, {}, 2.68},

        {"dependent", 2, {}, {.pr = dependent()}, 6},
        {"custom doors: V5 x PD + V4", 2, {}, {}, 5 * 604 + 40},
        {"V2 x PD + V1", 2, kStyle2, {}, 2 * 604 + 10},
        {"V2 x PD + V1 with a lower door",
         2,
         kStyle2,
         {.part = {.counts = {0, 1}}},
         2 * (604 + 52.36) + 10},
        // A part without a price counts 0: never a credit from its -1.
        {"part without a price", 2, kStyle2, {.part = {.style = "SHKX"}}, 10},
        {"part without a price, with a door",
         2,
         kStyle2,
         {.part = {.style = "SHKX", .counts = {0, 1}}},
         2 * 52.36 + 10},

        {"drawers", 3, {.part = "DB15"}, {}, 1 * 2 + 10 + 2 * 3},
        {"dimension above the cut-off",
         4,
         {.part = "DB15", .cutoff = 12},
         {.pr = dimens(15)},
         1 * 2 + 10 + 2 * 3},
        {"dimension at the cut-off",
         4,
         {.part = "DB15", .cutoff = 12},
         {.pr = dimens(12)},
         1 * 5 + 40 + 2 * 6},
        {"by width", 5, {}, {}, 30 * 2 + 10},

        {"frame wood of the species, two stiles", 6, {}, {.pr = stiles(2)}, 2 * 3},
        {"frame wood OWP", 6, {.frameWood = "OWP"}, {.pr = stiles(2)}, 2 * 2},
        {"frame wood H", 6, {.frameWood = "H"}, {.pr = stiles(1)}, 5},
        {"frame wood outside the table", 6, {.frameWood = "X"}, {.pr = stiles(2)}, 999},
        {"outside the table on a peninsula",
         6,
         {.part = "PB36", .frameWood = "X"},
         {.pr = stiles(2)},
         1998},
        {"peninsula doubles", 6, {.part = "PB36", .frameWood = "OWR"}, {.pr = stiles(2)}, 8},
        {"peninsula without the charge",
         6,
         {.part = "PB36", .frameWood = "X", .peninsulaCharge = false},
         {.pr = stiles(2)},
         999},

        {"given: V6 x P", 7, {}, {.part = kGiven}, 6 * 353},
        {"dependent: V5 x PD + V4", 7, {}, {.pr = dependent()}, 5 * 604 + 40},
        {"V2 x PD + V1", 7, {}, {}, 2 * 604 + 10},

        {"drawer choice 1", 8, {}, {.pr = drawers(1, 3)}, 30},
        {"drawer choice 2", 8, {}, {.pr = drawers(2, 3)}, 6},
        {"drawer choice 3", 8, {}, {.pr = drawers(3, 3)}, 9},
        {"drawer choice 4", 8, {}, {.pr = drawers(4, 3)}, 9},
        {"drawer choice 5", 8, {}, {.pr = drawers(5, 3)}, 0},

        {"given and custom",
         9,
         {},
         {.part = withCounts(kGiven, {1, 1, 1}), .customStyle = true},
         3 * 6},
        {"taller than the cut-off", 9, {.cutoff = 30}, {.part = {.counts = {1, 1, 1}}}, 3 * 2 + 10},
        {"height 34.5 reads 34, not above 34",
         9,
         {.cutoff = 34},
         {.part = {.counts = {1, 1, 1}}},
         3 * 5 + 40},
        {"by height", 10, {}, {}, 34 * 2 + 10},
        {"by depth", 11, {}, {}, 24 * 2 + 10},
        {"wider than the cut-off", 12, {.cutoff = 24}, {}, 10 + 2},
        {"not wider", 12, {.cutoff = 30}, {}, 40 + 5},
        {"no price (13)", 13, {}, {}, 0},

        {"percentage of P", 14, {}, {.part = kGiven}, 10 * 353},
        {"percentage of PD, deluxe", 14, kStyle2, {}, 2 * 604},
        {"percentage, construction U", 14, kTypeU, {}, 2 * 604},
        {"percentage, construction V", 14, kTypeV, {}, 3 * 604},

        {"width within the limits", 15, {.cutoff = 36, .maxMin = 24}, {}, 10},
        {"width at the upper limit", 15, {.cutoff = 30, .maxMin = 24}, {}, 10},
        {"width beyond the limits", 15, {.cutoff = 29, .maxMin = 24}, {}, 2},

        {"given, custom: upper doors",
         16,
         {},
         {.part = withCounts(kGiven, {2, 0, 1, 2}), .customStyle = true},
         2 * 6},
        {"given, custom: tall doors",
         16,
         {},
         {.part = withCounts(kGiven, {0, 0, 1, 2}), .customStyle = true},
         3 * 6},
        {"upper doors of the cabinet, tall", 16, {.part = "W3042", .cutoff = 30}, {}, 2 * 2 + 10},
        {"upper doors of the cabinet", 16, {.part = "W3042", .cutoff = 42}, {}, 2 * 5 + 40},
        {"given, custom: lower doors",
         17,
         {},
         {.part = withCounts(kGiven, {0, 2, 1, 2}), .customStyle = true},
         2 * 6},
        {"given, custom: tall doors (17)",
         17,
         {},
         {.part = withCounts(kGiven, {0, 0, 1, 2}), .customStyle = true},
         3 * 6},
        {"lower doors of the cabinet, tall", 17, {.cutoff = 30}, {}, 2 * 2 + 10},
        {"lower doors of the cabinet", 17, {.cutoff = 34}, {}, 2 * 5 + 40},

        {"given: the doors removed",
         18,
         {},
         {.part = withCounts(kGiven, {1, 1, 1, 1})},
         -(48.34 + 2 * 110.77 + 52.36)},
        // A missing door column makes every door price -1, which counts 0 inside the rule as
        // it does in D (taken as it stands, the rule would credit 3.00).
        {"given: a missing lower door column",
         18,
         {},
         {.part = {.type = "CBX", .lo = "NONE", .counts = {1, 1}}},
         0},
        {"custom doors", 18, {}, {.part = {.counts = {1, 1, 1, 1}}}, 4 * 5 + 40},
        {"doors", 18, kStyle2, {.part = {.counts = {1, 1, 1, 1}}}, 4 * 2 + 10},
        {"given: the fronts removed",
         19,
         {},
         {.part = withCounts(kGiven, {0, 0, 0, 0, 1, 2})},
         -(24.17 + 2 * 34.24)},
        {"custom fronts", 19, {}, {.part = {.counts = {0, 0, 0, 0, 1, 2}}}, 3 * 5 + 40},
        {"fronts", 19, kStyle2, {.part = {.counts = {0, 0, 0, 0, 1, 2}}}, 3 * 2 + 10},

        {"dependent (20)", 20, {}, {.pr = dependent()}, 6},
        {"custom doors (20)", 20, {}, {}, 5},
        {"species MAP", 20, kStyle2, {}, 2},
        {"species CHR", 20, {.style = 2, .specie = 2}, {}, 3},
        {"species OAK", 20, {.style = 2, .specie = 3}, {}, 10},
        {"species HKY", 20, {.style = 2, .specie = 4}, {}, 2},
        {"species of the style, WHT", 20, {.style = 3}, {}, 10},
        {"another species", 20, {.style = 2, .specie = 7}, {}, 10},

        // 34.5 x 30 / 144 = 7.1875 square feet: 7.1875 x 6 + 5 = 48.125.
        {"given: V7 x P", 21, {}, {.part = kGiven}, 2519.12},
        {"given, deluxe: V8 x P", 21, kStyle2, {.part = kGiven}, 2872.12},
        {"given, construction V: V9 x P", 21, kTypeV, {.part = kGiven}, 3225.12},
        {"deluxe: V2 x PD", 21, kStyle2, {}, 1256.12},
        {"construction V: V3 x PD", 21, kTypeV, {}, 1860.12},
        {"V1 x PD", 21, {}, {}, 6088.12},

        // Seeded Glass is metal price type 2: ALU 6 sq ft 145.25, 7 sq ft 159.88, 4 sq ft 115.99.
        {"metal tall doors",
         22,
         {.cutoff = 30},
         {.part = {.counts = {0, 0, 1, 1}}},
         2 * 159.88 - 2 * 110.77},
        {"metal upper doors",
         22,
         {.cutoff = 34},
         {.part = {.counts = {2, 0, 1, 1}}},
         2 * 145.25 - 2 * 48.34},
        {"metal without a price", 22, {}, {.part = {.counts = {2}}, .mtlColor = "Plain Glass"}, 0},
        {"metal style without a price", 22, {}, {.part = {.counts = {2}}, .mtlStyle = "STEEL"}, 0},
        {"metal lower doors",
         23,
         {.cutoff = 34},
         {.part = {.counts = {0, 2}}},
         2 * 115.99 - 2 * 52.36},
        {"metal tall doors (23)",
         23,
         {.cutoff = 30},
         {.part = {.counts = {0, 2, 1, 1}}},
         2 * 159.88 - 2 * 110.77},
        {"metal lower doors without a price",
         23,
         {},
         {.part = {.counts = {0, 2}}, .mtlColor = "Plain Glass"},
         0},

        {"given, custom: V4 x P", 24, {}, {.part = kGiven, .customStyle = true}, 40 * 353},
        {"given, custom, deluxe: V5 x P",
         24,
         kStyle2,
         {.part = kGiven, .customStyle = true},
         5 * 353},
        {"given, custom, construction V: V6 x P",
         24,
         kTypeV,
         {.part = kGiven, .customStyle = true},
         6 * 353},
        {"V1 x P, never the doors", 24, {}, {.part = {.counts = {0, 1}}}, 10 * 604},
        {"deluxe: V2 x P", 24, kStyle2, {}, 2 * 604},
        {"construction V: V3 x P", 24, kTypeV, {}, 3 * 604},
        {"no rule (25)", 25, {}, {}, 0},

        {"given, custom: tall doors (26)",
         26,
         {},
         {.part = withCounts(kGiven, {2, 0, 1, 2}), .customStyle = true},
         3 * 6},
        {"given, custom: upper doors (26)",
         26,
         {},
         {.part = withCounts(kGiven, {2}), .customStyle = true},
         2 * 6},
        {"upper doors of the cabinet, tall (26)",
         26,
         {.part = "W3042", .cutoff = 30},
         {},
         2 * 2 + 10},
        {"upper doors of the cabinet (26)", 26, {.part = "W3042", .cutoff = 42}, {}, 2 * 5 + 40},

        {"given: tall door prices", 27, {}, {.part = withCounts(kGiven, {0, 2, 1})}, 110.77 * 6},
        {"given: lower door prices", 27, {}, {.part = withCounts(kGiven, {0, 2})}, 104.72 * 6},
        {"lower doors of the cabinet, tall (27)", 27, {.cutoff = 30}, {}, 2 * 2 + 10},
        {"lower doors of the cabinet (27)", 27, {.cutoff = 34}, {}, 2 * 5 + 40},

        {"given, two stiles", 28, {}, {.part = kGiven, .pr = stiles(2)}, 5 * 353},
        {"given, one stile", 28, {}, {.part = kGiven, .pr = stiles(1)}, 40 * 353},
        {"two stiles", 28, {}, {.pr = stiles(2)}, 2 * 604},
        {"no stile", 28, {}, {}, 10 * 604},

        {"framed box", 29, {}, {}, 40},
        {"value box", 29, {.box = 2}, {}, 10},
        {"frameless box", 29, {.box = 4}, {}, 10},
        {"outside the table", 30, {}, {}, 0},
        {"negative", -1, {}, {}, 0},
    };
    return all;
}

// set writes one cell into the row a dataset is currently positioned on, so each set has to follow
// the Find that places its table.
class ModPricingTest : public CatalogTest
{
protected:
    void set(Ds id, const char *column, const db::Value &value)
    {
        pricing_test::setCell(ds(id), column, value);
    }
    // Positions the room's rows and writes the modification row of the case.
    void prepare(int priceType, const Room &room)
    {
        // Style 1 is set back to "SHK" with no frame wood first, because the construction and
        // frame-wood cases leave their values in its row and a later case may stand on it again.
        ASSERT_TRUE(catalog->FindStyle(1));
        set(Ds::CabStyles, "StyleAbbrev", "SHK");
        set(Ds::CabStyles, "FrameWood", "");
        // When room.style is 1 this lands on the row just reset, so only what the room gives
        // changes it again.
        ASSERT_TRUE(catalog->FindStyle(room.style));
        if (room.abbrev)
            set(Ds::CabStyles, "StyleAbbrev", room.abbrev);
        set(Ds::CabStyles, "FrameWood", room.frameWood);
        // The box, species and part rows the price reads. A failed find is a fatal failure, but it
        // only returns from prepare.
        ASSERT_TRUE(catalog->fFindCabBoxConst(room.box));
        ASSERT_TRUE(catalog->fFindSpecieChoice(room.specie));
        ASSERT_TRUE(catalog->FindPart(room.part));
        // Row (1, 1) of CabMods is the one modification every case rewrites.
        ASSERT_TRUE(catalog->FindCabMod(1, 1));
        set(Ds::CabMods, "PriceType", priceType);
        // i runs from 1 to 9, so v[0] is skipped.
        for (int i = 1; i <= 9; ++i)
            set(Ds::CabMods, ("PriceVal" + std::to_string(i)).c_str(), room.v[size_t(i)]);
        set(Ds::CabMods, "DimensCutoff", room.cutoff);
        set(Ds::CabMods, "DimensMaxMin", room.maxMin);
        set(Ds::CabMods, "PeninsulaCharge", room.peninsulaCharge);
    }
};

TEST_F(ModPricingTest, EveryPriceTypeBranchByBranch)
{
    // The builder adds PriceVal7 to PriceVal9 and PeninsulaCharge to AB. Price type 21 reads V7 to
    // V9, and one peninsula case needs the column to switch the charge off.
    open("AB", CatalogBuilder()
                   .withColumn("AB", "CabMods", "PriceVal7", 0)
                   .withColumn("AB", "CabMods", "PriceVal8", 0)
                   .withColumn("AB", "CabMods", "PriceVal9", 0)
                   .withColumn("AB", "CabMods", "PeninsulaCharge", true));
    for (const auto &c : cases()) {
        // Each failure carries the price type and the case name.
        SCOPED_TRACE(std::to_string(c.priceType) + ": " + c.name);
        prepare(c.priceType, c.room);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so expectations computed in
        // double, such as 2 × (604 + 52.36) + 10, still match.
        EXPECT_DOUBLE_EQ(pricing_test::modPrice(*catalog, c.call), c.price);
    }
}

// Runs on plain AB, without the columns the other test adds, to pin what their absence reads.
TEST_F(ModPricingTest, OptionalColumnsMissing)
{
    open("AB");
    ASSERT_TRUE(catalog->FindStyle(1));
    ASSERT_TRUE(catalog->fFindCabBoxConst(1));
    ASSERT_TRUE(catalog->fFindSpecieChoice(1));
    ASSERT_TRUE(catalog->FindCabMod(1, 1));
    set(Ds::CabMods, "PriceType", 21);
    set(Ds::CabMods, "PriceVal5", 5);
    set(Ds::CabMods, "PriceVal6", 6);
    ASSERT_TRUE(catalog->FindPart("B30"));
    // PriceVal7 reads 0: only the area part, 48.125, to the even cent.
    EXPECT_EQ(pricing_test::modPrice(*catalog, {.part = kGiven}), 48.12);
    // Without PeninsulaCharge the charge applies: 999.00 doubled.
    ASSERT_TRUE(catalog->FindPart("PB36"));
    set(Ds::CabMods, "PriceType", 6);
    // Positioned on style 1 again so that the frame wood "Z", outside the table like "X", lands on
    // the room's style.
    ASSERT_TRUE(catalog->FindStyle(1));
    set(Ds::CabStyles, "FrameWood", "Z");
    EXPECT_EQ(pricing_test::modPrice(*catalog, {}), 1998);
}

} // namespace
