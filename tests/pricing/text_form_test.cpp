/*
 * Checks the text form's calculations and layout as plain functions, with no printer involved:
 * rounding, fixed-width number and text columns, pull packs, room and job prices, page breaking
 * with continuation captions and keep-together blocks, room headings and the discount check. Every
 * case compares exact strings or exact amounts, so any change in widths, rounding or the order of
 * pricing steps shows up as a mismatch. The pricing cases work their amounts through in comments,
 * so a new case can be added with the same arithmetic.
 */
#include "pricing/menus/discount.h"
#include "pricing/pages/forms/text_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pricing::textform;

namespace {

// cents rounds any fraction of a cent upward: 12.301 becomes 12.31 and 0.125 becomes 0.13. Whole
// cents and 0 stay as they are.
TEST(TextFormText, CentsRoundEveryFractionUp)
{
    struct Case
    {
        double in, out;
    } cases[] = {
        {12.301, 12.31}, {12.30, 12.30}, {0.125, 0.13}, {37.983, 37.99}, {0, 0}, {5, 5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(cents(c.in), c.out) << c.in;
}

// Money is printed right aligned, ten characters wide, with two decimals and thousands commas.
// Percents are printed six wide with three decimals.
TEST(TextFormText, MoneyAndPercentMasks)
{
    struct Case
    {
        double value;
        const char *text;
    } money[] = {
        {12.5, "     12.50"},
        {0, "      0.00"},
        {999999.99, "999,999.99"},
        // Too wide for the mask: every digit still prints.
        {1234567.891, "1,234,567.89"},
        {1000000, "1,000,000.00"},
    };
    for (const auto &c : money)
        EXPECT_EQ(moneyText(c.value), c.text) << c.value;
    EXPECT_EQ(percentText(7.5), " 7.500");
    EXPECT_EQ(percentText(12.125), "12.125");
}

TEST(TextFormText, ColumnsAndDashes)
{
    // countText right-aligns the number in its width and then adds the trailing spaces: 42 in a
    // width of 5 plus 2 gives three spaces, 42, then two spaces. A number wider than its width
    // keeps every digit.
    EXPECT_EQ(countText(42, 5, 2), "   42  ");
    EXPECT_EQ(countText(123456, 3, 0), "123456");
    // fixedText cuts or pads the text to its width and then adds the spaces: Base Cabinet in a
    // width of 4 plus 1 gives Base and one space.
    EXPECT_EQ(fixedText("Base Cabinet", 4, 1), "Base ");
    EXPECT_EQ(fixedText("ab", 5, 2), "ab     ");
    // Widths count characters: the name keeps its letters and the next column its place,
    // and a cut never splits one.
    EXPECT_EQ(fixedText("Müller & Søn Küchenstudio GmbH", 30, 1),
              "Müller & Søn Küchenstudio GmbH ");
    EXPECT_EQ(fixedText("Müller & Søn Küchenstudio GmbH", 32, 0),
              "Müller & Søn Küchenstudio GmbH  ");
    EXPECT_EQ(fixedText("Søn", 2, 0), "Sø");
    EXPECT_EQ(fixedText("Müller", 2, 0), "Mü");
    EXPECT_EQ(centredChar('B', 2, 1), "  B ");
    EXPECT_EQ(notAvailableText(), "    - NA -");
    // Both dash lines end at 82 characters. The plain line has 8 margin spaces and 74 dashes.
    // Indenting by 29 turns 29 dashes into spaces, giving 37 spaces and 45 dashes.
    EXPECT_EQ(dashLine(), std::string(8, ' ') + std::string(74, '-'));
    EXPECT_EQ(indentedDashLine(29), std::string(37, ' ') + std::string(45, '-'));
}

TEST(TextFormPulls, PacksOfTheChoice)
{
    struct Case
    {
        const char *name;
        int doors, drawers;
        PullChoice hdo, hdr;
        int doorPacks, drawerPacks;
        double doorAmount, drawerAmount;
    } cases[] = {
        {"seven in packs of five", 7, 0, {"KN", 3.0, 5, 0}, {"BP", 1.25, 4, 0}, 2, 0, 6.0, 0},
        {"pack size 0 sells singles", 0, 4, {"KN", 3.0, 5, 0}, {"BP", 1.25, 0, 0}, 0, 4, 0, 5.0},
        {"negative pack size sells singles",
         3,
         0,
         {"KN", 2.0, -2, 0},
         {"BP", 1, 4, 0},
         3,
         0,
         6.0,
         0},
        {"same part counts both in the door packs",
         7,
         4,
         {"KN", 3.0, 5, 0},
         {"KN", 3.0, 2, 0},
         3,
         0,
         9.0,
         0},
        {"exact packs", 8, 8, {"KN", 4.0, 4, 0}, {"BP", 2.5, 8, 0}, 2, 1, 8.0, 2.5},
    };
    for (const auto &c : cases) {
        // Packs are the count divided by the pack size, rounded up, and priced per pack: 7 doors
        // in packs of 5 make 2 packs at 3.0, so 6.0. A pack size of 0 or below sells singles. When
        // both choices are the same part, the drawers join the door count: 7 + 4 = 11 in packs of
        // 5 makes 3 packs.
        const PullTotals t = pCalculatePullTotals(c.doors, c.drawers, c.hdo, c.hdr);
        EXPECT_EQ(t.doorPacks, c.doorPacks) << c.name;
        EXPECT_EQ(t.drawerPacks, c.drawerPacks) << c.name;
        EXPECT_DOUBLE_EQ(t.doorAmount, c.doorAmount) << c.name;
        EXPECT_DOUBLE_EQ(t.drawerAmount, c.drawerAmount) << c.name;
    }
}

// A room with every kind of amount: hinges, pulls, drawers with a roll-out price, a finished
// end, a finish up-charge, add-ons, taxed freight and installation by percent.
RoomInputs fullRoom()
{
    RoomInputs in;
    in.partsAndMods = 1000;
    in.hinges = 4;
    in.hingePrice = 2.5;
    in.drawers4 = 2;
    in.dra1 = 15;
    in.drawers7 = 1;
    in.dra2 = 20;
    in.rollOuts = 1;
    in.dra3 = 25;
    in.doors = 4;
    in.hdoPerOpening = 1;
    in.pulls.doorAmount = 12;
    in.pulls.drawerAmount = 6;
    in.finishedBoth = 1;
    in.finishedEndPrice = 40;
    in.finishFraction = 0.10;
    in.customerMult = 0.5;
    in.dealerMult = 0.4;
    in.salesTaxRate = 6;
    in.taxableAddOns = 100;
    in.nonTaxableAddOns = 50;
    in.showFreight = true;
    in.taxOnFreight = true;
    in.freightFactor = 10;
    in.shipUnits = 3;
    in.showInstall = true;
    in.installType = "Percent Actual";
    in.installFactor = 5;
    return in;
}

TEST(TextFormValues, RoomWithUpChargeFreightAndPercentInstallation)
{
    const RoomInputs in = fullRoom();

    // Worked through: drawers 2 x 15 + roll-out 25 = 55. List is 1000 + hinges 10 + 55 + 20 +
    // pulls 18 + openings 8 + finished end 40 = 1151. The 10 % up-charge is 115.10. Half of
    // 1266.10 is 633.05, and a multiplier of 0.4 gives 506.44. Freight is 10 x 3 = 30.
    const Values v = pCalculateRoomValues(in);
    EXPECT_EQ(v.drawers4, 3); // the roll-out joins the 4-inch drawers
    EXPECT_DOUBLE_EQ(v.drawer4Amount, 55);
    EXPECT_DOUBLE_EQ(v.perOpeningAmount, 8); // 4 doors + 3 + 1 drawers
    EXPECT_DOUBLE_EQ(v.listPrice, 1151);
    EXPECT_DOUBLE_EQ(v.finishUpCharge, 115.10);
    EXPECT_DOUBLE_EQ(v.subTotal, 1266.10);
    EXPECT_DOUBLE_EQ(v.customerPrice, 633.05);
    EXPECT_DOUBLE_EQ(v.dealerCost, 506.44);
    EXPECT_DOUBLE_EQ(v.freight, 30);
    // Tax is 6 % of the customer price, the taxable add-ons and the freight, each part rounded up
    // to the cent: 37.983 becomes 37.99.
    EXPECT_DOUBLE_EQ(v.salesTax, 45.79); // 37.99 + 6.00 + 1.80
    // 5 % of 633.05 is 31.6525, rounded up to 31.66. The total is 633.05 + 30 + 100 + 50 + 45.79 +
    // 31.66.
    EXPECT_DOUBLE_EQ(v.installation, 31.66);
    EXPECT_DOUBLE_EQ(v.total, 890.50);
}

// A style of the across-all-styles form: the same room priced with its drawers alone, no
// up-charge, the customer price on the list price; a deluxe style adds no drawer amounts.
TEST(TextFormValues, AcrossAllStylesRoomKeepsOnlyItsDrawers)
{
    const RoomInputs in = fullRoom();

    const struct
    {
        bool deluxe;
        int drawers4;
        double listPrice, customerPrice, dealerCost, salesTax, installation, total;
    } cases[] = {
        // 1000 + 2 x 15 + 1 x 20 + the roll-out 25 = 1075; x 0.5 = 537.50; tax 32.25 + 6.00 +
        // freight 30's 1.80 = 40.05; installation 5 % = 26.875 -> 26.88;
        // 30 + 537.50 + 100 + 50 + 40.05 + 26.88 = 784.43.
        {false, 3, 1075, 537.50, 430, 40.05, 26.88, 784.43},
        // 1000; x 0.5 = 500; tax 30 + 6 + 1.80 = 37.80; installation 25;
        // 30 + 500 + 150 + 37.80 + 25 = 742.80.
        {true, 2, 1000, 500, 400, 37.80, 25, 742.80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deluxe ? "deluxe" : "not deluxe");
        const Values v = pCalculateRoomValuesAcross(in, c.deluxe);
        EXPECT_EQ(v.drawers4, c.drawers4);
        EXPECT_EQ(v.hinges, 0);
        EXPECT_DOUBLE_EQ(v.hingeAmount + v.pullAmount + v.perOpeningAmount + v.finishedEndAmount,
                         0);
        EXPECT_DOUBLE_EQ(v.finishUpCharge, 0);
        EXPECT_DOUBLE_EQ(v.listPrice, c.listPrice);
        EXPECT_DOUBLE_EQ(v.customerPrice, c.customerPrice);
        // Dealer cost is the list price times 0.4: 430 and 400.
        EXPECT_DOUBLE_EQ(v.dealerCost, c.dealerCost);
        EXPECT_DOUBLE_EQ(v.freight, 30);
        EXPECT_DOUBLE_EQ(v.salesTax, c.salesTax);
        EXPECT_DOUBLE_EQ(v.installation, c.installation);
        EXPECT_DOUBLE_EQ(v.total, c.total);
    }
}

TEST(TextFormValues, RoomWithoutUpChargePricesOnTheListPrice)
{
    RoomInputs in;
    in.partsAndMods = 200;
    in.drawers4 = 2;
    in.dra1 = 10;
    in.rollOuts = 3; // no roll-out price: neither priced nor counted
    in.customerMult = 1.2;
    in.dealerMult = 0.9;
    in.showInstall = true;
    in.installType = "Cabinet Count";
    in.installFactor = 15;
    in.shipUnits = 2;
    in.freightFactor = 10; // freight not shown

    // List is 200 + 2 x 10 = 220, with no up-charge. A multiplier of 1.2 gives 264 and 0.9 gives
    // 198. Installation 30 is 15 times 2. With no tax rate and no freight shown, the total is 264
    // + 30 = 294.
    const Values v = pCalculateRoomValues(in);
    EXPECT_EQ(v.drawers4, 2);
    EXPECT_DOUBLE_EQ(v.listPrice, 220);
    EXPECT_DOUBLE_EQ(v.finishUpCharge, 0);
    EXPECT_DOUBLE_EQ(v.customerPrice, 264);
    EXPECT_DOUBLE_EQ(v.dealerCost, 198);
    EXPECT_DOUBLE_EQ(v.freight, 0);
    EXPECT_DOUBLE_EQ(v.installation, 30);
    EXPECT_DOUBLE_EQ(v.total, 294);
}

TEST(TextFormValues, JobAddOnsAndFreightMinimum)
{
    Values job;
    job.total = 500;
    job.freight = 20;
    job.salesTax = 25;
    struct Case
    {
        const char *name;
        double freightMin;
        bool taxOnFreight;
        bool applied;
        double freight, salesTax, total;
    } cases[] = {
        {"minimum with tax on freight", 50, true, true, 50, 31.5, 646.5},
        {"minimum untaxed", 50, false, true, 50, 30, 645},
        {"freight above the minimum", 10, true, false, 20, 30, 615},
    };
    // Starting from a job of 500 with freight 20 and tax 25, the add-ons add 110 plus 5 % of 100
    // in tax. A minimum of 50 raises freight by 30, which is taxed at 5 % only when tax on freight
    // is set: 646.5 = 500 + 110 + 5 + 30 + 1.5.
    for (const auto &c : cases) {
        JobRates rates;
        rates.salesTaxRate = 5;
        rates.taxableAddOns = 100;
        rates.nonTaxableAddOns = 10;
        rates.showFreight = true;
        rates.taxOnFreight = c.taxOnFreight;
        rates.freightMin = c.freightMin;
        // applied starts at the opposite of the expected value, so the check proves that finishJob
        // writes it.
        bool applied = !c.applied;
        const Values v = finishJob(job, rates, &applied);
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_DOUBLE_EQ(v.freight, c.freight) << c.name;
        EXPECT_DOUBLE_EQ(v.salesTax, c.salesTax) << c.name;
        EXPECT_DOUBLE_EQ(v.total, c.total) << c.name;
    }
}

// Numbered lines sharing one tag, used to count how many land on each page.
std::vector<FormLine> plainLines(int n, int tag = TagRoomAndPart)
{
    std::vector<FormLine> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back({"line " + std::to_string(i + 1), tag});
    return lines;
}

std::vector<int> pageSizes(const std::vector<Page> &pages)
{
    std::vector<int> sizes;
    for (const Page &p : pages)
        sizes.push_back(static_cast<int>(p.size()));
    return sizes;
}

TEST(TextFormPages, PageLengthAndKeepTogether)
{
    const auto caption = [](int page) { return "caption " + std::to_string(page); };
    struct Case
    {
        const char *name;
        std::vector<FormLine> lines;
        int pageLength, fit;
        std::vector<int> sizes;
    } cases[] = {
        {"five a page, captions counted", plainLines(12), 5, 60, {5, 5, 4}},
        {"no page length prints what fits", plainLines(6), 0, 4, {4, 3}},
        {"negative page length prints what fits", plainLines(6), -3, 4, {4, 3}},
        {"page length beyond the paper prints what fits", plainLines(6), 100, 4, {4, 3}},
    };
    // With a fit of 60 and a length of 5, 12 lines give 5, then a caption plus 4, then a caption
    // plus 3. When the length is 0, negative or beyond what fits, the fit of 4 applies: 4, then a
    // caption plus 2.
    for (const auto &c : cases)
        EXPECT_EQ(pageSizes(paginate(c.lines, c.pageLength, c.fit, caption)), c.sizes) << c.name;

    struct Keep
    {
        int tag, needs;
    } keeps[] = {{TagKeep8, 8}, {TagKeep12a, 12}, {TagKeep12b, 12}, {TagKeep9, 9}, {TagKeep10, 10}};
    for (const auto &k : keeps) {
        // With exactly `needs` lines left the block stays; with one fewer it moves on.
        auto stays = plainLines(20 - k.needs);
        stays.push_back({"", k.tag});
        EXPECT_EQ(pageSizes(paginate(stays, 20, 60, caption)).size(), 1u) << k.tag;
        auto moves = plainLines(21 - k.needs);
        moves.push_back({"", k.tag});
        const auto pages = paginate(moves, 20, 60, caption);
        ASSERT_EQ(pages.size(), 2u) << k.tag;
        // The moved block starts page 2 right after its caption; the empty text is the tagged line
        // itself.
        EXPECT_EQ(pages[1], (Page{"caption 2", ""})) << k.tag;
    }
}

TEST(TextFormPages, ContinuationCaptions)
{
    const std::string m(8, ' ');
    // Both captions are padded to 82 characters. The quote text ends at 54 and the order text at
    // 56, and the rest is spaces.
    const std::string quote = PrintFormCaption(false, "1234", "PO9", 2);
    EXPECT_EQ(quote.size(), 82u);
    EXPECT_EQ(quote.substr(0, 54), m + "  Quote#: 1234  /  PO#: PO9 - continued Page 2");
    EXPECT_EQ(quote.find_first_not_of(' ', 54), std::string::npos);
    EXPECT_EQ(PrintFormCaption(true, "1234", "PO9", 3),
              m + "     Purchase Order:  PO9 - continued     Page 3" + std::string(26, ' '));
}

TEST(Discount, RefusedValues)
{
    struct Case
    {
        std::optional<double> value;
        bool refused;
    } cases[] = {
        {std::nullopt, true}, {-0.01, true}, {100.5, true}, {0, false}, {100, false}, {12.5, false},
    };
    // A missing value, anything below 0 and anything above 100 are refused with one fixed text;
    // the bounds 0 and 100 are accepted. The value -999 only labels the missing case in a failure
    // message.
    for (const auto &c : cases) {
        const auto refusal = pricing::discountRefusal(c.value);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.value.value_or(-999);
        if (refusal) {
            EXPECT_EQ(*refusal, "Please input a discount value!!!");
        }
    }
}

} // namespace

namespace {

TEST(TextFormRoomHeading, KindsAndTheFirstUnchosenParameter)
{
    const std::string m(8, ' ');
    const std::vector<ParmLine> parms = {{"Door Style", "Oak Shaker"}, {"Finish", "Natural"}};
    // The caption comes first. Parameter names are padded to a 30-character column after the
    // margin, followed by a dash line and the column headings.
    const auto detailed = WriteRoomHeader(DetailedQuote, 2, "Kitchen", "1.0", "AC", 1, parms);
    EXPECT_FALSE(detailed.incomplete);
    ASSERT_EQ(detailed.lines.size(), 6u);
    EXPECT_EQ(detailed.lines[0].text, m + "R O O M   2  -  Kitchen : (1.0:AC)");
    EXPECT_EQ(detailed.lines[1].text, m + "Door Style" + std::string(20, ' ') + "Oak Shaker");
    EXPECT_EQ(detailed.lines[1].tag, TagRoomParm);
    EXPECT_EQ(detailed.lines[3].text, dashLine());
    EXPECT_EQ(detailed.lines[4].text.substr(8, 12), " NO QTY  TYP");

    // The purchase order has one more line, and its headings are in bar-separated columns.
    const auto order = WriteRoomHeader(PurchaseOrder, 1, "Bath", "1.0", "AC", 1, parms);
    ASSERT_EQ(order.lines.size(), 7u);
    EXPECT_EQ(order.lines[5].text.substr(8, 16), "ITM|QTY|SIDE|SID");

    const auto customer = WriteRoomHeader(CustomerQuote, 1, "Bath", "1.0", "AC", 1, parms);
    EXPECT_EQ(customer.lines.size(), 3u); // caption and parameters, no column headings

    const auto across = WriteRoomHeader(AcrossAllStyles, 1, "Bath", "1.0", "AC", 0.45, parms);
    ASSERT_EQ(across.lines.size(), 2u);
    EXPECT_EQ(across.lines[1].text, m + "( Price Multiplier = 0.45)");

    // The form stops at the first parameter without a choice; later ones are not written.
    const auto stopped =
        WriteRoomHeader(DetailedQuote, 1, "Bath", "1.0", "AC", 1,
                        {{"Door Style", "Oak Shaker"}, {"Finish", ""}, {"Hinges", "Concealed"}});
    // The stop line takes the unchosen parameter's place as the third line, after the caption and
    // the one chosen parameter.
    EXPECT_TRUE(stopped.incomplete);
    ASSERT_EQ(stopped.lines.size(), 3u);
    EXPECT_EQ(stopped.lines[2].text, m + "Room Parameters Incomplete, will stop");
}

} // namespace
