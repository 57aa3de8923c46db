/*
 * Fills the totals bands during a print. Each room band gathers its section sums into part and
 * add-on structures and passes them, with the quote's up-charge percentages and the dealer's
 * terms, to reports::computeRoom. It then writes every figure into a named report variable and
 * folds the room into m_acc. The job band later passes m_acc and the job add-on sums to
 * reports::computeJob and keeps the result in m_job. The discount band then combines m_job with
 * the header's discount amount, so it relies on the job band having printed before it.
 */
#include "reports/qr.h"

// The room-totals and job-totals bands: they read the sums of the part and add-on sections,
// compute through reports/totals.h and set the bands' variables. A room is added to the job
// once per run: rooms arrive in increasing RoomId, and a room band generated again (a page
// break, the preview) finds its id not above the last one added.

#include "platform/text/display_format.h"
#include "quotes/quote.h"

using namespace rpt;

// The name must be a Variable in the layout, because the lookup result is used unchecked.
void TQR::setVar(const QString &name, double value)
{
    find<Variable>(name)->setValue(value);
}

// This only hides, and only when the amount is exactly 0; callers show the pair beforehand, so a
// non-zero amount keeps it. A room whose finish up-charge is 0 loses both its percent and its
// amount.
void TQR::showUpCharge(const QString &percent, const QString &amount, double value)
{
    if (value == 0) {
        setVisible(percent, false);
        setVisible(amount, false);
    }
}

// Rebuilt on each call. The dealer fields are read fresh each time, while the tax rate,
// multipliers and the install and freight switches come from members.
reports::Terms TQR::terms() const
{
    db::Table &d = m_quote.Dealer;
    reports::Terms t;
    t.salesTax = m_salesTax;
    t.customerMult = m_customerMult;
    t.dealerMult = m_dealerMult;
    t.showFreight = m_showFreight;
    t.showInstall = m_showInstall;
    t.freightFactor = d.field("DFreightFactor").asDouble();
    t.freightMin = d.field("DFreightMin").asDouble();
    t.freightMax = d.field("DFreightMax").asDouble();
    // Whether the freight maximum applies comes from the preferences, not from the dealer table.
    t.freightMaxInForce = prefs().fGetFreightMaxVisible();
    t.installType = d.field("DInstallType").asString();
    t.installFactor = d.field("DInstallFactor").asDouble();
    t.taxOnFreight = d.field("TaxOnFreight").asBool();
    t.showDealerCost = d.field("ShowDealerCost").asBool();
    t.showCustMult = m_host->fShowCustMult();
    return t;
}

// Each field is the current value of one DBCalc sum in the layout. Called from the room band,
// these are the current room's section sums.
reports::PartSums TQR::partSums() const
{
    auto v = [this](const char *name) { return find<DBCalc>(QString::fromLatin1(name))->value(); };
    reports::PartSums s;
    s.TotalPrice = v("dbcCAPT");
    s.ShipUnit = v("dbcSU");
    s.Cubes = v("dbcC");
    s.HingeCt = v("dbcHC");
    s.DrwCt4 = v("dbcDC4");
    s.DrwCt7 = v("dbcDC7");
    s.DoorPullCt = v("dbcDrPC");
    s.DrwPullCt = v("dbcDwPC");
    s.Qty = v("dbcQty");
    s.FinEndsCt = v("dbcFinEndCt");
    s.FEAmt = v("dbcFEA");
    s.HingeAmt = v("dbcHA");
    s.DrwAmt4 = v("dbc4A");
    s.DrwAmt7 = v("dbc7A");
    s.UpperDoorAmt = v("dbcSumUDoorAmt");
    s.LowerDoorAmt = v("dbcSumLDoorAmt");
    s.TallDoorAmt = v("dbcSumTDoorAmt");
    s.DFAmt = v("dbcSumDFAmt");
    s.DeepDFAmt = v("dbcSumDeepDFAmt");
    s.UpperDoorCt = v("dbcSumUDoorCnt");
    s.LowerDoorCt = v("dbcSumLDoorCnt");
    s.TallDoorCt = v("dbcSumTDoorCnt");
    s.DFCt = v("dbcSumDFCnt");
    s.DeepDFCt = v("dbcSumDeepDFCnt");
    return s;
}

// The prefix picks the sum set: "dbc" for the room and "dbcJ" for the job, so the job's first name
// is dbcJAOP. The four values fill reports::AddOnSums in its declaration order, so reordering
// either side breaks the mapping.
reports::AddOnSums TQR::addOnSums(const char *prefix) const
{
    auto v = [&](const char *name) {
        return find<DBCalc>(QString::fromLatin1(prefix) + QString::fromLatin1(name))->value();
    };
    return {v("AOP"), v("AOT"), v("TPrice"), v("NTPrice")};
}

void TQR::RmTotalsDetailBeforePrint()
{
    // Read from the quote's current room record as the band prints. It drives both the style-5
    // write-back and the add-once check.
    m_currentRoomId = m_quote.fGetRoomIdInteger();
    const reports::PartSums p = partSums();
    const reports::AddOnSums a = addOnSums("dbc");
    setVar("varRmUDoorCnt", p.UpperDoorCt);
    setVar("varRmUDoorAmt", p.UpperDoorAmt);
    setVar("varRmTDoorCnt", p.TallDoorCt);
    setVar("varRmTDoorAmt", p.TallDoorAmt);
    setVar("varRmLDoorCnt", p.LowerDoorCt);
    setVar("varRmLDoorAmt", p.LowerDoorAmt);
    setVar("varRmDFCnt", p.DFCt);
    setVar("varRmDFAmt", p.DFAmt);
    setVar("varRmDeepDFCnt", p.DeepDFCt);
    setVar("varRmDeepDFAmt", p.DeepDFAmt);
    setVar("varRmShipUnit", p.ShipUnit);
    setVar("varRmCubeCt", p.Cubes);
    setVar("varRmFinishedEndsCt", p.FinEndsCt);
    setVar("varRmFEA", p.FEAmt);
    setVar("varRmHingeCt", p.HingeCt);
    setVar("varRmHA", p.HingeAmt);
    setVar("varRmDrawerCount4", p.DrwCt4);
    setVar("varRm4A", p.DrwAmt4);
    setVar("varRmDrawerCount7", p.DrwCt7);
    setVar("varRm7A", p.DrwAmt7);
    // In the detailed and order-form styles, any deep drawer fronts relabel the ordinary ones as
    // shallow and show the deep line; with none, the deep line is hidden. A DeepDFCt of 2 gives
    // the label Shallow DF.
    if (m_style == 2 || m_style == 3) {
        const bool deep = p.DeepDFCt != 0;
        find<Label>("lblRmDF")->setText(deep ? "Shallow DF" : "DrawerFronts");
        for (const char *name : {"lblRmDeepDF", "varRmDeepDFCnt", "varRmDeepDFAmt"})
            setVisible(QString::fromLatin1(name), deep);
    }
    setVar("varRmDoorPullCt", p.DoorPullCt);
    setVar("varRmDrawerPullCt", p.DrwPullCt);

    // The six percentages fill reports::UpCharges by position, so their order matters.
    const reports::UpCharges up{
        m_quote.fGetFinishUpPercent(),       m_quote.fGetCatalogUpPercent(),
        m_quote.fGetFrameProfileUpPercent(), m_quote.fGetCorrandSPCUpPercent(),
        m_quote.fGetCorrandCBXUpPercent(),   m_quote.fGetExteriorFinUpPercent()};
    const reports::Terms t = terms();
    const reports::RoomFigures r = reports::computeRoom(p, a, up, t);
    m_lastRoom = r;

    setVar("varRmCabsAndPartsListPrice", r.list);
    setVar("varRmFinUpChgPercent", r.percent.finish);
    setVar("varRmFinishUpCharge", r.finishUp);
    // The surcharge's own wording is catalog text: it prints as it stands, never as a format.
    auto *catalogPercent = find<Variable>("varRmCatUpChgPercent");
    catalogPercent->setDisplayFormat(QString::fromStdString(
        text::quoteLiteral(m_quote.fGetCatalogSurchargeDesc()) + " ( #,00.000% )"));
    catalogPercent->setValue(r.percent.catalog);
    setVar("varRmCatalogUpCharge", r.catalogUp);
    setVar("varRmFFUpChgPercent", r.percent.frameProfile);
    setVar("varRmFFProfileUpCharge", r.frameProfileUp);
    setVar("varRmCorrandSPCUpChgPercent", r.percent.corrandSPC);
    setVar("varRmCorrandSPCUpcharge", r.corrandSPCUp);
    setVar("varRmCorrandCBXUpChgPercent", r.percent.corrandCBX);
    setVar("varRmCorrandCBXUpcharge", r.corrandCBXUp);
    setVar("varRmExteriorUpChgPercent", r.percent.exterior);
    setVar("varRmExteriorUC", r.exteriorUp);
    setVar("varRmSubTotal", r.subTotal);
    setVar("varCustomerMultiplier", r.customerMultShown);
    setVar("varRmCustomerPrice", r.customerPrice);
    setVar("varDealerMultiplier", r.dealerMultShown);
    setVar("varRmDealerCost", r.dealerCost);
    setVar("varRmFreight", r.freight);
    setVar("varRmFreightTax", r.freightTax);
    setVar("varRmFreightAndTAO", r.freightAndTAO);
    setVar("varRmTAddOn", a.TPrice);
    setVar("varRmAOTax", a.AddOnTax);
    setVar("varRmTaxRate", t.salesTax);
    setVar("varRmSalesTax", r.salesTax);
    setVar("varRmInstallation", r.installation);
    setVar("varRmNTAddOn", a.NTPrice);
    setVar("varRmInstallAndNTAO", r.installAndNTAO);
    setVar("varRmTotal", r.total);

    // Every up-charge is shown first so that showUpCharge, which only hides, decides from this
    // room's own amount. Without this, a zero in one room would hide the column for every later
    // room.
    for (const char *name : {"varRmFinUpChgPercent", "varRmFinishUpCharge", "varRmFFUpChgPercent",
                             "varRmFFProfileUpCharge", "varRmExteriorUpChgPercent",
                             "varRmExteriorUC", "varRmCatUpChgPercent", "varRmCatalogUpCharge",
                             "varRmCorrandSPCUpcharge", "varRmCorrandCBXUpcharge"})
        setVisible(QString::fromLatin1(name), true);
    showUpCharge("varRmFinUpChgPercent", "varRmFinishUpCharge", r.finishUp);
    showUpCharge("varRmFFUpChgPercent", "varRmFFProfileUpCharge", r.frameProfileUp);
    showUpCharge("varRmExteriorUpChgPercent", "varRmExteriorUC", r.exteriorUp);
    showUpCharge("varRmCatUpChgPercent", "varRmCatalogUpCharge", r.catalogUp);
    showUpCharge("varRmCorrandSPCUpChgPercent", "varRmCorrandSPCUpcharge", r.corrandSPCUp);
    showUpCharge("varRmCorrandCBXUpChgPercent", "varRmCorrandCBXUpcharge", r.corrandCBXUp);

    // The caller passes the room's RoomNo, which equals its RoomId.
    if (m_style == 5 && m_currentRoomId == m_aasrn)
        m_quote.pWriteToAcrossAllStyles(r.total);
    // For rooms printed as 1, 2, 2 again after a page break, then 3, the accumulator gets rooms 1,
    // 2 and 3 once each.
    if (m_currentRoomId > m_lastAddedRoomId) {
        m_acc.add(p, a, r);
        m_lastAddedRoomId = m_currentRoomId;
    }
}

void TQR::JobTotalDetailBeforePrint()
{
    // Job counts and amounts come from the accumulated room sums, not from job-level DBCalcs; only
    // the add-ons use the "dbcJ" sums.
    const reports::PartSums &p = m_acc.parts;
    setVar("varJobDoorPullCt", p.DoorPullCt);
    setVar("varJobDrawerPullCt", p.DrwPullCt);
    setVar("varJobShipUnit", p.ShipUnit);
    setVar("varJobCubeCt", p.Cubes);
    setVar("varJobFEA", p.FEAmt);
    setVar("varJobHA", p.HingeAmt);
    setVar("varJob4A", p.DrwAmt4);
    setVar("varJob7A", p.DrwAmt7);
    setVar("varJobUDoorCnt", p.UpperDoorCt);
    setVar("varJobUDoorAmt", p.UpperDoorAmt);
    setVar("varJobTDoorCnt", p.TallDoorCt);
    setVar("varJobTDoorAmt", p.TallDoorAmt);
    setVar("varJobLDoorCnt", p.LowerDoorCt);
    setVar("varJobLDoorAmt", p.LowerDoorAmt);
    setVar("varJobDFCnt", p.DFCt);
    setVar("varJobDFAmt", p.DFAmt);
    setVar("varJobDeepDFCnt", p.DeepDFCt);
    setVar("varJobDeepDFAmt", p.DeepDFAmt);
    // The same shallow and deep drawer-front rule as the room band, applied to the job's totals.
    if (m_style == 2 || m_style == 3) {
        const bool deep = p.DeepDFCt != 0;
        find<Label>("lblJobDF")->setText(deep ? "Shallow DF" : "DrawerFronts");
        for (const char *name : {"lblJobDeepDF", "varJobDeepDFCnt", "varJobDeepDFAmt"})
            setVisible(QString::fromLatin1(name), deep);
    }
    setVar("varJobFinishedEndsCt", p.FinEndsCt);
    setVar("varJobHingeCt", p.HingeCt);

    const reports::Terms t = terms();
    // m_job keeps these figures for DiscontDetailBandBeforePrint.
    const reports::JobFigures j = reports::computeJob(m_acc, addOnSums("dbcJ"), t);
    m_job = j;
    // The dealer's cost prints only on the detailed quote, and only when the dealer shows it.
    const bool dealerCost = t.showDealerCost && m_style == 2;
    setVisible("varDealMultiplier", dealerCost);
    setVisible("varJobDealerCost", dealerCost);
    setVar("varDealMultiplier", j.dealerMultShown);
    // The dealer cost shown comes from the accumulator, not from computeJob.
    setVar("varJobDealerCost", m_acc.dealerCost);
    setVar("varJobDrawerCount4", p.DrwCt4);
    setVar("varJobDrawerCount7", p.DrwCt7);
    setVar("varJobTaxableAddOns", j.taxableAddOns);
    setVar("varJobAddOnTax", j.addOnTax);
    setVar("varJobNonTaxableAddOns", j.nonTaxableAddOns);
    // The freight caption text is chosen by computeJob.
    find<Label>("lblJobFreight")->setText(QString::fromStdString(j.freightCaption));
    setVar("varJobFreight", j.freight);
    setVar("varJobInstallation", j.installation);
    setVar("varJobFreightTax", j.freightTax);
    setVar("varJobCabsAndPartsListPrice", p.TotalPrice);
    setVar("varJobFinishUpCharge", m_acc.finishUp);
    setVar("varJobFFProUpChargeValue", m_acc.frameProfileUp);
    setVar("varJobCorrandSPCUpChargeValue", m_acc.corrandSPCUp);
    setVar("varJobCorrandCBXUpChargeValue", m_acc.corrandCBXUp);
    setVar("varJobExteriorUCValue", m_acc.exteriorUp);
    setVar("varJobCatalogUpCharge", m_acc.catalogUp);
    setVar("varJobSubTotal", m_acc.subTotal);
    setVar("varCustMultiplier", j.customerMultShown);
    setVar("varJobCustomerPrice", j.customerPrice);
    setVar("varJobFreightAndAddOns", j.freightAndAddOns);
    setVar("varJobTaxRate", t.salesTax);
    setVar("varJobInstallAndAddOns", j.installAndAddOns);
    setVar("varJobSalesTax", j.salesTax);
    setVar("varJobTotal", j.total);

    // Entry i of the two tables belongs together: the first name of upCharges[i] is the percent
    // control and the second name of values[i] the amount, tested against the accumulated value.
    // These controls are shown again only by pResetControlVisibility at the start of a run.
    const std::pair<const char *, double> upCharges[] = {
        {"varJobFinUpCharge", m_acc.finishUp},
        {"varJobFFProUpCharge", m_acc.frameProfileUp},
        {"varJobCorrandSPCUpCharge", m_acc.corrandSPCUp},
        {"varJobCorrandCBXUpCharge", m_acc.corrandCBXUp},
        {"varJobExteriorUpChgPercent", m_acc.exteriorUp},
        {"varJobCatUpCharge", m_acc.catalogUp}};
    static const std::pair<const char *, const char *> values[] = {
        {"varJobFinUpCharge", "varJobFinishUpCharge"},
        {"varJobFFProUpCharge", "varJobFFProUpChargeValue"},
        {"varJobCorrandSPCUpCharge", "varJobCorrandSPCUpChargeValue"},
        {"varJobCorrandCBXUpCharge", "varJobCorrandCBXUpChargeValue"},
        {"varJobExteriorUpChgPercent", "varJobExteriorUCValue"},
        {"varJobCatUpCharge", "varJobCatalogUpCharge"}};
    for (int i = 0; i < 6; ++i)
        showUpCharge(QString::fromLatin1(upCharges[i].first), QString::fromLatin1(values[i].second),
                     upCharges[i].second);
}

void TQR::DiscontDetailBandBeforePrint()
{
    // The header's discount amount goes into the variable named lblDiscount. The discounted total
    // is computed from the accumulator, whatever m_job the job band last stored, and the sales tax
    // rate.
    const double discount = m_quote.Headers.field("DiscAmt").asDouble();
    setVar("lblDiscount", discount);
    setVar("varDiscount",
           reports::computeDiscountedTotal(m_acc, m_job, discount, terms().salesTax));
}
