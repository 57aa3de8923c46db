// Room and job totals over hand-worked sums: freight, its minimum and tax, installation types,
// up-charges, the multipliers and the one rounding of the job's customer price.

#include "reports/totals.h"

#include <gtest/gtest.h>

namespace {

using reports::AddOnSums;
using reports::JobAccumulators;
using reports::PartSums;
using reports::Terms;
using reports::UpCharges;

PartSums parts(double list, double shipUnits = 0, double qty = 0)
{
    PartSums p;
    p.TotalPrice = list;
    p.ShipUnit = shipUnits;
    p.Qty = qty;
    return p;
}

struct TotalsCase
{
    const char *name;
    PartSums parts;
    AddOnSums addOns;
    AddOnSums jobAddOns;
    Terms terms;
    // Expected room figures.
    double customerPrice, freight, freightTax, salesTax, installation, roomTotal;
    // Expected job figures.
    double jobFreight;
    const char *freightCaption;
    double jobFreightTax, jobSalesTax, jobCustomerPrice, jobTotal;
};

Terms base()
{
    Terms t;
    t.salesTax = 7;
    t.customerMult = 1;
    t.dealerMult = 0.5;
    return t;
}

Terms with(Terms t, void (*change)(Terms &))
{
    change(t);
    return t;
}

// Installation at factor 10 on a customer price of list x 1.1, untaxed.
Terms installing(const char *type)
{
    Terms t = base();
    t.salesTax = 0;
    t.customerMult = 1.1;
    t.showInstall = true;
    t.installType = type;
    t.installFactor = 10;
    return t;
}

class TotalsTest : public testing::TestWithParam<TotalsCase>
{
};

TEST_P(TotalsTest, RoomAndJobFigures)
{
    const TotalsCase &c = GetParam();
    const reports::RoomFigures room = reports::computeRoom(c.parts, c.addOns, {}, c.terms);
    EXPECT_DOUBLE_EQ(room.customerPrice, c.customerPrice);
    EXPECT_DOUBLE_EQ(room.freight, c.freight);
    EXPECT_DOUBLE_EQ(room.freightTax, c.freightTax);
    EXPECT_DOUBLE_EQ(room.salesTax, c.salesTax);
    EXPECT_DOUBLE_EQ(room.installation, c.installation);
    EXPECT_DOUBLE_EQ(room.total, c.roomTotal);

    JobAccumulators acc;
    acc.add(c.parts, c.addOns, room);
    const reports::JobFigures job = reports::computeJob(acc, c.jobAddOns, c.terms);
    EXPECT_DOUBLE_EQ(job.freight, c.jobFreight);
    EXPECT_EQ(job.freightCaption, c.freightCaption);
    EXPECT_DOUBLE_EQ(job.freightTax, c.jobFreightTax);
    EXPECT_DOUBLE_EQ(job.salesTax, c.jobSalesTax);
    EXPECT_DOUBLE_EQ(job.customerPrice, c.jobCustomerPrice);
    EXPECT_DOUBLE_EQ(job.total, c.jobTotal);
}

// Room: C = list x mult; T = C x rate / 100 + freight tax + add-on tax; R = C + add-ons + T + F
// + I. Job: the room's figures, the freight minimum, the job add-ons.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalsTest,
    testing::Values(
        // 1000 x 1.2 = 1200; tax 84 + 3.50 on the taxable add-on of 50.
        TotalsCase{"FreightOffMinimumNotApplied",
                   parts(1000, 4, 3),
                   {50, 3.5, 50, 0},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.customerMult = 1.2;
                            t.freightFactor = 25;
                            t.freightMin = 100;
                        }),
                   1200,
                   0,
                   0,
                   87.5,
                   0,
                   1337.5,
                   0,
                   "Freight",
                   0,
                   87.5,
                   1200,
                   1337.5},
        // With freight off a minimum of 0 still names the line "Freight (Min)".
        TotalsCase{"FreightOffMinimumZero",
                   parts(200),
                   {},
                   {},
                   base(),
                   200,
                   0,
                   0,
                   14,
                   0,
                   214,
                   0,
                   "Freight (Min)",
                   0,
                   14,
                   200,
                   214},
        // Every room ships at 0: the job freight rises to the minimum, 150 x 8 % = 12 of tax.
        TotalsCase{"MinimumRaisesJobFreightWithTax",
                   parts(500, 2),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 8;
                            t.showFreight = true;
                            t.freightMin = 150;
                            t.taxOnFreight = true;
                        }),
                   500,
                   0,
                   0,
                   40,
                   0,
                   540,
                   150,
                   "Freight (Min)",
                   12,
                   52,
                   500,
                   702},
        // 25 x 4 ship units = 100 of freight, taxed 5 %: 5.
        TotalsCase{"RoomFreightTaxed",
                   parts(200, 4),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 5;
                            t.showFreight = true;
                            t.freightFactor = 25;
                            t.freightMin = 50;
                            t.taxOnFreight = true;
                        }),
                   200,
                   100,
                   5,
                   15,
                   0,
                   315,
                   100,
                   "Freight",
                   5,
                   15,
                   200,
                   315},
        TotalsCase{"RoomFreightUntaxed",
                   parts(200, 4),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 5;
                            t.showFreight = true;
                            t.freightFactor = 25;
                        }),
                   200,
                   100,
                   0,
                   10,
                   0,
                   310,
                   100,
                   "Freight",
                   0,
                   10,
                   200,
                   310},
        // Freight is not taxed: the minimum raises the freight and leaves the sales tax.
        TotalsCase{"MinimumRaisesJobFreightUntaxed",
                   parts(500, 2),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 8;
                            t.showFreight = true;
                            t.freightMin = 150;
                        }),
                   500,
                   0,
                   0,
                   40,
                   0,
                   540,
                   150,
                   "Freight (Min)",
                   0,
                   40,
                   500,
                   690},
        // 30 x 10 = 300 lowered to 200: untaxed the sales tax stays 5 % of 100; taxed at 5 %
        // the room's 15 of freight tax drops by 5 to the job's 10.
        TotalsCase{"MaximumLowersJobFreightUntaxed",
                   parts(100, 10),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 5;
                            t.showFreight = true;
                            t.freightFactor = 30;
                            t.freightMax = 200;
                            t.freightMaxInForce = true;
                        }),
                   100,
                   300,
                   0,
                   5,
                   0,
                   405,
                   200,
                   "Freight (Max)",
                   0,
                   5,
                   100,
                   305},
        TotalsCase{"MaximumLowersJobFreightTaxed",
                   parts(100, 10),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 5;
                            t.showFreight = true;
                            t.freightFactor = 30;
                            t.freightMax = 200;
                            t.freightMaxInForce = true;
                            t.taxOnFreight = true;
                        }),
                   100,
                   300,
                   15,
                   20,
                   0,
                   420,
                   200,
                   "Freight (Max)",
                   10,
                   15,
                   100,
                   315},
        // The maximum is lowered to only while its field is in force.
        TotalsCase{"MaximumNeverInForce",
                   parts(100, 10),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 0;
                            t.showFreight = true;
                            t.freightFactor = 30;
                            t.freightMax = 200;
                        }),
                   100,
                   300,
                   0,
                   0,
                   0,
                   400,
                   300,
                   "Freight",
                   0,
                   0,
                   100,
                   400},
        TotalsCase{"MaximumInForce",
                   parts(100, 10),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 0;
                            t.showFreight = true;
                            t.freightFactor = 30;
                            t.freightMax = 200;
                            t.freightMaxInForce = true;
                        }),
                   100,
                   300,
                   0,
                   0,
                   0,
                   400,
                   200,
                   "Freight (Max)",
                   0,
                   0,
                   100,
                   300},
        // Installation on 1000 x 1.1 = 1100, factor 10: 10 % of it; 10 per ship unit; 10 per
        // part counted.
        TotalsCase{"InstallPercentActual",
                   parts(1000, 6, 9),
                   {},
                   {},
                   installing("Percent Actual"),
                   1100,
                   0,
                   0,
                   0,
                   110,
                   1210,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   1100,
                   1210},
        TotalsCase{"InstallCabinetCount",
                   parts(1000, 6, 9),
                   {},
                   {},
                   installing("Cabinet Count"),
                   1100,
                   0,
                   0,
                   0,
                   60,
                   1160,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   1100,
                   1160},
        TotalsCase{"InstallEmptyTypeCountsParts",
                   parts(1000, 6, 9),
                   {},
                   {},
                   installing(""),
                   1100,
                   0,
                   0,
                   0,
                   90,
                   1190,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   1100,
                   1190},
        TotalsCase{"InstallTypedTextCountsParts",
                   parts(1000, 6, 9),
                   {},
                   {},
                   installing("Per Door"),
                   1100,
                   0,
                   0,
                   0,
                   90,
                   1190,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   1100,
                   1190},
        TotalsCase{"InstallOff",
                   parts(1000, 6, 9),
                   {},
                   {},
                   with(base(),
                        [](Terms &t) {
                            t.salesTax = 0;
                            t.installType = "Cabinet Count";
                            t.installFactor = 10;
                        }),
                   1000,
                   0,
                   0,
                   0,
                   0,
                   1000,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   1000,
                   1000},
        // The job's customer price alone is rounded, halves to even; the room keeps its own.
        TotalsCase{"TieRoundsDown",
                   parts(10.125),
                   {},
                   {},
                   with(base(), [](Terms &t) { t.salesTax = 0; }),
                   10.125,
                   0,
                   0,
                   0,
                   0,
                   10.125,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   10.12,
                   10.12},
        TotalsCase{"TieRoundsUp",
                   parts(10.375),
                   {},
                   {},
                   with(base(), [](Terms &t) { t.salesTax = 0; }),
                   10.375,
                   0,
                   0,
                   0,
                   0,
                   10.375,
                   0,
                   "Freight (Min)",
                   0,
                   0,
                   10.38,
                   10.38},
        // Job add-ons: 100 taxed (tax 7) and 40 untaxed count only in the job.
        TotalsCase{"JobAddOnsOnlyInTheJob",
                   parts(300),
                   {},
                   {140, 7, 100, 40},
                   base(),
                   300,
                   0,
                   0,
                   21,
                   0,
                   321,
                   0,
                   "Freight (Min)",
                   0,
                   28,
                   300,
                   468}),
    [](const testing::TestParamInfo<TotalsCase> &info) { return info.param.name; });

TEST(UpChargesTest, EachIsAShareOfTheListPriceAndTheSubTotalAddsThem)
{
    Terms t = base();
    t.customerMult = 0.9;
    const UpCharges up{0.05, 0.10, 0.02, 0.01, 0.04, 0.03};
    const auto r = reports::computeRoom(parts(1000), {}, up, t);
    EXPECT_DOUBLE_EQ(r.percent.finish, 5);
    EXPECT_DOUBLE_EQ(r.percent.catalog, 10);
    EXPECT_DOUBLE_EQ(r.finishUp, 50);
    EXPECT_DOUBLE_EQ(r.catalogUp, 100);
    EXPECT_DOUBLE_EQ(r.frameProfileUp, 20);
    EXPECT_DOUBLE_EQ(r.corrandSPCUp, 10);
    EXPECT_DOUBLE_EQ(r.corrandCBXUp, 40);
    EXPECT_DOUBLE_EQ(r.exteriorUp, 30);
    EXPECT_DOUBLE_EQ(r.subTotal, 1250);
    EXPECT_DOUBLE_EQ(r.customerPrice, 1125);
}

// The box only changes what the caption shows: the price keeps the quote's multiplier.
TEST(MultipliersTest, ShownMultipliersFollowTheBoxesButPricesKeepTheQuotes)
{
    Terms t = base();
    t.customerMult = 1.2;
    t.dealerMult = 0.6;
    t.showCustMult = false;
    t.showDealerCost = false;
    const auto hidden = reports::computeRoom(parts(500), {}, {}, t);
    EXPECT_DOUBLE_EQ(hidden.customerMultShown, 1);
    EXPECT_DOUBLE_EQ(hidden.customerPrice, 600);
    EXPECT_DOUBLE_EQ(hidden.dealerMultShown, 1);
    t.showCustMult = true;
    t.showDealerCost = true;
    const auto shown = reports::computeRoom(parts(500), {}, {}, t);
    EXPECT_DOUBLE_EQ(shown.customerMultShown, 1.2);
    EXPECT_DOUBLE_EQ(shown.dealerMultShown, 0.6);
    EXPECT_DOUBLE_EQ(shown.dealerCost, 300);
}

// Two rooms: the job adds them, and the freight minimum lifts the job above their sum.
TEST(JobTest, JobTotalExceedsTheRoomsByTheRaisedFreightAndItsTax)
{
    Terms t = base();
    t.salesTax = 10;
    t.showFreight = true;
    t.freightFactor = 5;
    t.freightMin = 100;
    t.taxOnFreight = true;
    JobAccumulators acc;
    const PartSums kitchen = parts(400, 6); // freight 30, tax 3
    const PartSums bath = parts(100, 2);    // freight 10, tax 1
    const auto k = reports::computeRoom(kitchen, {}, {}, t);
    const auto b = reports::computeRoom(bath, {}, {}, t);
    EXPECT_DOUBLE_EQ(k.total, 400 + 43 + 30);
    EXPECT_DOUBLE_EQ(b.total, 100 + 11 + 10);
    acc.add(kitchen, {}, k);
    acc.add(bath, {}, b);
    const auto job = reports::computeJob(acc, {}, t);
    EXPECT_DOUBLE_EQ(job.freight, 100);
    EXPECT_DOUBLE_EQ(job.salesTax, 43 + 11 + 6); // the 60 of freight added is taxed 6
    EXPECT_DOUBLE_EQ(job.freightTax, 10);
    EXPECT_DOUBLE_EQ(job.total, 500 + 60 + 0 + 100);
    EXPECT_DOUBLE_EQ(job.total - (k.total + b.total), 60 + 6);
}

// The discounted job total takes the discount off the customer price and the taxed room
// add-ons, taxes what is left, and adds the freight, its tax, the untaxed lines and the job's
// own taxed add-ons with their tax as they are.
TEST(DiscountTest, DiscountedJobTotal)
{
    const struct
    {
        const char *name;
        double customerPrice, roomTaxedAddOns, discount, rate;
        double freight, freightTax, installAndAddOns, jobTaxedAddOns, jobAddOnTax;
        double total;
    } cases[] = {
        // G = 1,000 x 0.9 = 900; tax 5 % of it 45.
        {"price only", 1000, 0, 10, 5, 0, 0, 0, 0, 0, 945},
        // G = (800 + 200) x 0.9 = 900: the room's taxed add-ons are discounted.
        {"taxed room add-ons discounted", 800, 200, 10, 5, 0, 0, 0, 0, 0, 945},
        // G = (500 + 100) x 0.8 = 480; tax 8 % 38.4; then 50 + 4 + 30.
        {"add-ons, freight and installation", 500, 100, 20, 8, 50, 4, 30, 0, 0,
         480 + 38.4 + 4 + 50 + 30},
        // The job's own taxed add-on of 50 and its 2.50 of tax are added undiscounted.
        {"job taxed add-ons undiscounted", 1000, 0, 10, 5, 0, 0, 0, 50, 2.5, 997.5},
        // 990.00 + 49.50 + 20.00 (untaxed job add-on) + 50.00 + 2.50.
        {"worked example", 1000, 100, 10, 5, 0, 0, 20, 50, 2.5, 1112},
        // No discount: the job's customer price and taxed room add-ons with their tax.
        {"no discount", 200, 50, 0, 10, 0, 0, 0, 0, 0, 275},
    };
    for (const auto &c : cases) {
        JobAccumulators acc;
        acc.customerPrice = c.customerPrice;
        acc.addOns.TPrice = c.roomTaxedAddOns;
        reports::JobFigures job;
        job.freight = c.freight;
        job.freightTax = c.freightTax;
        job.installAndAddOns = c.installAndAddOns;
        job.ownTaxableAddOns = c.jobTaxedAddOns;
        job.ownAddOnTax = c.jobAddOnTax;
        // The job's combined taxed add-ons are not what the total reads.
        job.taxableAddOns = c.roomTaxedAddOns + c.jobTaxedAddOns + 999;
        EXPECT_DOUBLE_EQ(reports::computeDiscountedTotal(acc, job, c.discount, c.rate), c.total)
            << c.name;
    }
}

// computeJob hands the discount the job's own taxed add-ons and their tax, not the rooms'.
TEST(DiscountTest, JobFiguresCarryTheJobsOwnTaxedAddOns)
{
    JobAccumulators acc;
    acc.addOns = {100, 5, 100, 0};
    const auto job = reports::computeJob(acc, {70, 2.5, 50, 20}, base());
    EXPECT_DOUBLE_EQ(job.ownTaxableAddOns, 50);
    EXPECT_DOUBLE_EQ(job.ownAddOnTax, 2.5);
    EXPECT_DOUBLE_EQ(job.taxableAddOns, 150);
}

} // namespace
