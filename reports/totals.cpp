/*
 * Turns a room's part and add-on sums, up-charge fractions and print terms into its report figures
 * (computeRoom), adds each room into JobAccumulators, and turns the accumulated rooms plus the
 * job's own add-ons into the job figures (computeJob), where the freight minimum and maximum
 * apply. computeDiscountedTotal recomputes a job total with a discount on the customer price and
 * the taxable room add-ons.
 */
#include "reports/totals.h"

#include "platform/text/numbers.h"

namespace reports {

RoomFigures computeRoom(const PartSums &parts, const AddOnSums &addOns, const UpCharges &up,
                        const Terms &terms)
{
    RoomFigures r;
    r.list = parts.TotalPrice;
    const double L = r.list;
    // Up-charges arrive as fractions of list: with list 1000 and finish 0.1, percent shows 10 and
    // finishUp is 100.
    r.percent = {up.finish * 100,     up.catalog * 100,    up.frameProfile * 100,
                 up.corrandSPC * 100, up.corrandCBX * 100, up.exterior * 100};
    r.finishUp = L * up.finish;
    r.catalogUp = L * up.catalog;
    r.frameProfileUp = L * up.frameProfile;
    r.corrandSPCUp = L * up.corrandSPC;
    r.corrandCBXUp = L * up.corrandCBX;
    r.exteriorUp = L * up.exterior;
    // Added left to right in this order, so the sums match to the last bit.
    r.subTotal = L + r.finishUp + r.frameProfileUp + r.exteriorUp + r.corrandSPCUp +
                 r.corrandCBXUp + r.catalogUp;
    // The box only decides what the caption shows; the price always carries the multiplier.
    r.customerMultShown = terms.showCustMult ? terms.customerMult : 1;
    r.customerPrice = r.subTotal * terms.customerMult;
    r.dealerMultShown = terms.showDealerCost ? terms.dealerMult : 1;
    r.dealerCost = r.subTotal * terms.dealerMult;
    // Freight is charged per shipping unit: a factor of 12 and 5 units give 60; its tax needs
    // positive freight and taxOnFreight.
    if (terms.showFreight) {
        r.freight = terms.freightFactor * parts.ShipUnit;
        r.freightTax =
            r.freight > 0 && terms.taxOnFreight ? (terms.salesTax * 0.01) * r.freight : 0;
    }
    r.freightAndTAO = r.freight + addOns.TPrice;
    r.salesTax = (r.customerPrice * terms.salesTax / 100) + r.freightTax + addOns.AddOnTax;
    if (terms.showInstall) {
        // Percent Actual takes a percent of the customer price (2000 at factor 5 gives 100),
        // Cabinet Count a rate per shipping unit, and any other type text a rate per part
        // quantity.
        if (terms.installType == "Percent Actual")
            r.installation = r.customerPrice * (terms.installFactor * 0.01);
        else if (terms.installType == "Cabinet Count")
            r.installation = terms.installFactor * parts.ShipUnit;
        else
            r.installation = terms.installFactor * parts.Qty;
    }
    r.installAndNTAO = r.installation + addOns.NTPrice;
    // The total uses AddOnPrice; freightAndTAO and installAndNTAO do not enter it.
    r.total = r.customerPrice + addOns.AddOnPrice + r.salesTax + r.freight + r.installation;
    return r;
}

void JobAccumulators::add(const PartSums &p, const AddOnSums &a, const RoomFigures &room)
{
    parts.DoorPullCt += p.DoorPullCt;
    parts.DrwPullCt += p.DrwPullCt;
    dealerCost += room.dealerCost;
    parts.ShipUnit += p.ShipUnit;
    parts.Cubes += p.Cubes;
    parts.UpperDoorAmt += p.UpperDoorAmt;
    parts.LowerDoorAmt += p.LowerDoorAmt;
    parts.TallDoorAmt += p.TallDoorAmt;
    parts.DFAmt += p.DFAmt;
    parts.DeepDFAmt += p.DeepDFAmt;
    parts.UpperDoorCt += p.UpperDoorCt;
    parts.LowerDoorCt += p.LowerDoorCt;
    parts.TallDoorCt += p.TallDoorCt;
    parts.DFCt += p.DFCt;
    parts.DeepDFCt += p.DeepDFCt;
    parts.FinEndsCt += p.FinEndsCt;
    parts.HingeCt += p.HingeCt;
    parts.DrwCt4 += p.DrwCt4;
    parts.DrwCt7 += p.DrwCt7;
    parts.FEAmt += p.FEAmt;
    parts.DrwAmt4 += p.DrwAmt4;
    parts.DrwAmt7 += p.DrwAmt7;
    parts.HingeAmt += p.HingeAmt;
    addOns.TPrice += a.TPrice;
    addOns.NTPrice += a.NTPrice;
    addOns.AddOnTax += a.AddOnTax;
    freight += room.freight;
    installation += room.installation;
    // parts.TotalPrice gathers each room's list, the same value computeRoom copied from the room's
    // TotalPrice.
    parts.TotalPrice += room.list;
    finishUp += room.finishUp;
    catalogUp += room.catalogUp;
    frameProfileUp += room.frameProfileUp;
    corrandSPCUp += room.corrandSPCUp;
    corrandCBXUp += room.corrandCBXUp;
    exteriorUp += room.exteriorUp;
    subTotal += room.subTotal;
    customerPrice += room.customerPrice;
    salesTax += room.salesTax;
}

void pCheckFreightMinAndMax(const Terms &terms, double &jobFreight, double &jobSalesTax)
{
    // Minimum first, then maximum, so a maximum in force wins when it is below the minimum; with
    // taxOnFreight the tax follows the change: freight 40, minimum 75 and tax 8 give freight 75
    // and 2.80 more tax.
    const double old = jobFreight;
    if (terms.freightMin > jobFreight)
        jobFreight = terms.freightMin;
    if (terms.freightMax < jobFreight && terms.freightMaxInForce)
        jobFreight = terms.freightMax;
    if (terms.taxOnFreight && jobFreight != old)
        jobSalesTax += terms.salesTax * 0.01 * (jobFreight - old);
}

JobFigures computeJob(const JobAccumulators &acc, const AddOnSums &job, const Terms &terms)
{
    JobFigures j;
    j.dealerMultShown = terms.showDealerCost ? terms.dealerMult : 1;
    j.taxableAddOns = acc.addOns.TPrice + job.TPrice;
    j.addOnTax = acc.addOns.AddOnTax + job.AddOnTax;
    j.nonTaxableAddOns = acc.addOns.NTPrice + job.NTPrice;
    j.ownTaxableAddOns = job.TPrice;
    j.ownAddOnTax = job.AddOnTax;
    j.freight = acc.freight;
    double salesTax = acc.salesTax;
    // A job-level rule: the rooms never see the minimum.
    if (terms.showFreight)
        pCheckFreightMinAndMax(terms, j.freight, salesTax);
    // Exact equality picks the caption, with the maximum checked before the minimum.
    if (j.freight == terms.freightMax && terms.freightMaxInForce)
        j.freightCaption = "Freight (Max)";
    else if (j.freight == terms.freightMin)
        j.freightCaption = "Freight (Min)";
    else
        j.freightCaption = "Freight";
    if (terms.showInstall)
        j.installation = acc.installation;
    // Tax on the whole job freight after the minimum and maximum, figured apart from the room
    // freight taxes already in salesTax.
    j.freightTax = terms.taxOnFreight ? terms.salesTax * (j.freight * 0.01) : 0;
    j.customerMultShown = terms.showCustMult ? terms.customerMult : 1;
    // Only the job's customer price is rounded to cents here; the other figures keep their
    // unrounded values.
    j.customerPrice = text::roundCents(acc.customerPrice);
    j.freightAndAddOns = j.freight + j.taxableAddOns;
    j.installAndAddOns = acc.installation + j.nonTaxableAddOns;
    // The job's own add-on tax joins here; the rooms' add-on tax is already in the accumulated
    // sales tax.
    j.salesTax = salesTax + job.AddOnTax;
    j.total = j.customerPrice + j.salesTax + j.installAndAddOns + j.freightAndAddOns;
    return j;
}

double computeDiscountedTotal(const JobAccumulators &acc, const JobFigures &job,
                              double discountPercent, double salesTax)
{
    // Discount and tax touch only the rooms' customer price and taxable add-ons: 1000 at 10% off
    // and 8% tax gives 900 plus 72; freight, installation and the job's own add-ons are added
    // unchanged.
    const double g = (acc.customerPrice + acc.addOns.TPrice) * (1 - discountPercent / 100);
    return g + g * salesTax / 100 + job.freightTax + job.freight + job.installAndAddOns +
           job.ownTaxableAddOns + job.ownAddOnTax;
}

} // namespace reports
