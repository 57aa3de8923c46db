#pragma once

// The room and job totals of a quote report, as plain arithmetic over the sums the report's
// bands collect, so each rule can be checked without a layout. All money and counts are
// doubles kept at full precision; only the job's customer price is rounded (to cents, halves
// to even). The report adds a room to the job once per run (TQR keeps the room guard).

#include <string>

namespace reports {

// Sums over a room's part rows (QuoteParts columns of the same names).
struct PartSums
{
    double TotalPrice = 0, ShipUnit = 0, Cubes = 0, HingeCt = 0, DrwCt4 = 0, DrwCt7 = 0,
           DoorPullCt = 0, DrwPullCt = 0, Qty = 0, FinEndsCt = 0, FEAmt = 0, HingeAmt = 0,
           DrwAmt4 = 0, DrwAmt7 = 0, UpperDoorAmt = 0, LowerDoorAmt = 0, TallDoorAmt = 0, DFAmt = 0,
           DeepDFAmt = 0, UpperDoorCt = 0, LowerDoorCt = 0, TallDoorCt = 0, DFCt = 0, DeepDFCt = 0;
};

// Sums over add-on rows (a room's, or the job's own).
struct AddOnSums
{
    double AddOnPrice = 0, AddOnTax = 0, TPrice = 0, NTPrice = 0;
};

// The room's up-charges as fractions (0.05 for 5 %).
struct UpCharges
{
    double finish = 0, catalog = 0, frameProfile = 0, corrandSPC = 0, corrandCBX = 0, exterior = 0;
};

// What a run reads from the dealer record, the quote header and the print options.
struct Terms
{
    double salesTax = 0; // percent: 7.25 for 7.25 %
    double customerMult = 0;
    double dealerMult = 0;
    bool showFreight = false;
    bool showInstall = false;
    double freightFactor = 0;
    double freightMin = 0;
    double freightMax = 0;
    bool freightMaxInForce = false;
    std::string installType; // "Percent Actual", "Cabinet Count", anything else: per part
    double installFactor = 0;
    bool taxOnFreight = false;
    bool showDealerCost = false;
    bool showCustMult = true; // the print options' "Show Customer Mult." box
};

struct RoomFigures
{
    double list = 0;
    UpCharges percent; // the up-charge fractions x 100
    double finishUp = 0, catalogUp = 0, frameProfileUp = 0, corrandSPCUp = 0, corrandCBXUp = 0,
           exteriorUp = 0;
    double subTotal = 0;
    double customerMultShown = 1, customerPrice = 0;
    double dealerMultShown = 1, dealerCost = 0;
    double freight = 0, freightTax = 0, freightAndTAO = 0;
    double salesTax = 0;
    double installation = 0, installAndNTAO = 0;
    double total = 0;
};

RoomFigures computeRoom(const PartSums &parts, const AddOnSums &addOns, const UpCharges &up,
                        const Terms &terms);

// What the job band adds up over the rooms.
struct JobAccumulators
{
    PartSums parts; // TotalPrice, Qty and the other sums of every room added
    AddOnSums addOns;
    double freight = 0, installation = 0, finishUp = 0, catalogUp = 0, frameProfileUp = 0,
           corrandSPCUp = 0, corrandCBXUp = 0, exteriorUp = 0, subTotal = 0, customerPrice = 0,
           dealerCost = 0, salesTax = 0;

    void add(const PartSums &roomParts, const AddOnSums &roomAddOns, const RoomFigures &room);
};

struct JobFigures
{
    double freight = 0;
    std::string freightCaption; // "Freight", "Freight (Min)" or "Freight (Max)"
    double freightTax = 0;
    double taxableAddOns = 0, addOnTax = 0, nonTaxableAddOns = 0;
    // The job's own (room id 0) taxable add-ons and their tax, which no discount touches.
    double ownTaxableAddOns = 0, ownAddOnTax = 0;
    double installation = 0, installAndAddOns = 0;
    double customerMultShown = 1, customerPrice = 0; // the price rounded to cents
    double dealerMultShown = 1;
    double freightAndAddOns = 0;
    double salesTax = 0;
    double total = 0;
};

// jobAddOns are the job's own add-on rows (room id 0), which only the job figures see.
JobFigures computeJob(const JobAccumulators &acc, const AddOnSums &jobAddOns, const Terms &terms);

// The job total of a discounted quote: G := (customer price + taxable room add-ons) x
// (1 - discountPercent / 100), then G + its sales tax + the job freight tax + the job freight
// + the job's installation and non-taxable add-ons + the job's own taxable add-ons and their
// tax, added in that order. The job's own taxable add-ons are part of the total but get no
// discount. discountPercent: 10 for 10 %.
double computeDiscountedTotal(const JobAccumulators &acc, const JobFigures &job,
                              double discountPercent, double salesTax);

// The freight minimum (and the maximum while it is in force) on the job freight; with tax on
// freight the job sales tax follows the change.
void pCheckFreightMinAndMax(const Terms &terms, double &jobFreight, double &jobSalesTax);

} // namespace reports
