/*
 * Computes and stores the counts and amounts of the current quote part. pCalculatePartsValues
 * finds the part and gathers its price inputs, taking the room inputs from the pass cache m_pass
 * when there is one. It prices the base through fGetPartPrice and listAmount, adds the
 * modifications through loadModsAndAmounts, then the drawers, hinges, grips, finished ends, and
 * ship and cube counts, and hands them all to the quote through store. Parameter prices go through
 * parmPrice, which caches them per pass. Any failed price marks m_run.QuoteReady false; a part
 * that cannot be priced is still stored, with zero values and CNA set.
 */
#include "pricecalc/part_pricer.h"

#include "catalog/catalog.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricecalc/list_amount.h"
#include "pricecalc/part_inputs.h"
#include "quotes/quote.h"

namespace pricecalc {

namespace {

// The door and drawer-front counts the part stores (per cabinet, then times the quantity).
struct DoorCounts
{
    // fronts is the catalog's drawer-front count; it is used only as the shallow count when the
    // part lists neither shallow nor deep fronts.
    int upper = 0, lower = 0, upTall = 0, loTall = 0, fronts = 0, shallow = 0, deep = 0;
    int tall() const { return upTall + loTall; }
};

// The unit price of each door and drawer-front kind, read only for the kinds counted.
struct DoorUnitPrices
{
    double upper = 0, lower = 0, upTall = 0, loTall = 0, shallow = 0, deep = 0;
};

// The values stored on a part.
struct PartValues
{
    int No4Ct = 0, No7Ct = 0, HingeCt = 0, DoorPullCt = 0, DrawerPullCt = 0, GripCt = 0;
    int FinEndsCt = 0;
    DoorCounts doors;
    double No4Amt = 0, No7Amt = 0, HingeAmt = 0, ShipCt = 0, CubeCt = 0, FinEndAmt = 0;
    double PartAmt = 0, ModAmt = 0, GripAmt = 0;
    double UpperDoorAmt = 0, LowerDoorAmt = 0, TallDoorAmt = 0, DFAmt = 0, DeepDFAmt = 0;
    bool CNA = false;
};

void store(TQuote &quote, const PartValues &v)
{
    // The ship and cube counts stay out of the total, and the upper and lower tall doors are
    // stored as one tall count.
    const double total = v.PartAmt + v.ModAmt + v.No4Amt + v.No7Amt + v.HingeAmt + v.GripAmt +
                         v.FinEndAmt + v.UpperDoorAmt + v.LowerDoorAmt + v.TallDoorAmt + v.DFAmt +
                         v.DeepDFAmt;
    quote.pUpdateOrderParts(v.No4Ct, v.No7Ct, v.HingeCt, v.DoorPullCt, v.DrawerPullCt, v.GripCt,
                            v.FinEndsCt, v.doors.upper, v.doors.lower, v.doors.tall(),
                            v.doors.shallow, v.doors.deep, v.No4Amt, v.No7Amt, v.HingeAmt, v.ShipCt,
                            v.CubeCt, v.FinEndAmt, v.PartAmt, v.ModAmt, v.GripAmt, v.UpperDoorAmt,
                            v.LowerDoorAmt, v.TallDoorAmt, v.DFAmt, v.DeepDFAmt, total, v.CNA);
}

// The part's door and drawer-front counts as its price inputs read them.
DoorCounts doorCounts(TCatalog &catalog, const PartInputs &in)
{
    DoorCounts d;
    d.upper = in.InUpperDoor;
    d.lower = in.InLowerDoor;
    d.upTall = in.InUpTallDoor;
    d.loTall = in.InLoTallDoor;
    d.fronts = catalog.fGetNoDrawerFronts();
    d.shallow = in.InShallowDF;
    d.deep = in.InDeepDF;
    return d;
}

// The unit prices of the kinds the part counts; false when one of them has no price.
bool readUnitPrices(TCatalog &catalog, const PartInputs &in, const DoorCounts &d, DoorUnitPrices &p)
{
    using Kind = TCatalog::DoorKind;
    // Tall doors use the upper and lower door columns. The counts here are per cabinet, before the
    // quantity. The first negative unit price stops the walk and fails the whole part; kinds after
    // it keep 0.
    const struct
    {
        int count;
        Kind kind;
        const std::string &column;
        double &price;
    } kinds[] = {{d.upper, Kind::Upper, in.InUpDoorPriceCol, p.upper},
                 {d.lower, Kind::Lower, in.InLoDoorPriceCol, p.lower},
                 {d.upTall, Kind::UpperTall, in.InUpDoorPriceCol, p.upTall},
                 {d.loTall, Kind::LowerTall, in.InLoDoorPriceCol, p.loTall},
                 {d.shallow, Kind::Shallow, in.InShallowDFPriceCol, p.shallow},
                 {d.deep, Kind::Deep, in.InDeepDFPriceCol, p.deep}};
    for (const auto &k : kinds) {
        if (k.count <= 0)
            continue;
        k.price = catalog.fGetDoorDFUnitPrice(k.kind, k.column);
        if (k.price < 0)
            return false;
    }
    return true;
}

double rateOf(TCatalog &catalog, const PartInputs &in, const char *kind)
{
    // The catalog's door-and-front part price for `kind` with every count zero;
    // pCalculatePartsValues stores it as the list inputs' doorRate and frontRate.
    return catalog.fGetDoorDFPartPrice(in.InUpDoorPriceCol, in.InLoDoorPriceCol,
                                       in.InShallowDFPriceCol, in.InDeepDFPriceCol, 0, 0, 0, 0, 0,
                                       0, 0, kind);
}

std::string quoted(const std::string &name)
{
    return "Part:  \"" + name + "\"";
}

} // namespace

double PartPricer::parmPrice(const std::string &code, int val)
{
    // Only found prices are cached, so a missing one marks the quote not ready again on every
    // call.
    if (m_pass)
        if (const auto known = m_pass->parmPrices.find({code, val});
            known != m_pass->parmPrices.end())
            return known->second;
    bool found = true;
    const double price = m_quote.ParmPrice(code, val, &found);
    if (!found)
        m_run.QuoteReady = false;
    else if (m_pass)
        m_pass->parmPrices.emplace(std::make_pair(code, val), price);
    return price;
}

void PartPricer::pCalculatePartsValues()
{
    // A factor of 0 counts as unset; 1.0 leaves the amounts unchanged.
    if (m_run.PriceFactor == 0)
        m_run.PriceFactor = 1.0;
    PartValues v;
    const std::string name = m_quote.PartName();
    if (!m_catalog.FindPart(name)) {
        m_run.QuoteReady = false;
        ui::prompts().error(quoted(name) + " Not Found in Price List");
        // The catalog moves back to its first class group, and the part is stored with zero counts
        // and amounts and CNA set.
        m_catalog.pSetFirstClassGroup();
        v.CNA = true;
        store(m_quote, v);
        return;
    }

    const int type = m_catalog.fGetPartType();
    // Positions the group and class tables on the part's own for the catalog reads that follow.
    m_catalog.FindGroup(m_catalog.fGetCabGroupNo());
    m_catalog.FindClass(m_catalog.CabClassNo());
    const int qty = m_quote.PartQty();

    std::optional<RoomInputs> gathered;
    // With a pass, the room inputs are shared across parts; without one, gathered owns fresh
    // inputs so the reference stays valid.
    const RoomInputs &room =
        m_pass ? m_pass->inputs : gathered.emplace(gatherRoomInputs(m_catalog, m_quote));
    const PartInputs in = gatherPartInputs(m_catalog, room);
    const std::string formula = in.InPriceType;

    v.doors = doorCounts(m_catalog, in);
    // Example: 3 fronts and no shallow or deep count give 3 shallow fronts, which also makes
    // hasFronts true below.
    if (v.doors.shallow == 0 && v.doors.deep == 0)
        v.doors.shallow = v.doors.fronts;

    ListInputs list;
    list.minimum = m_catalog.fGetCabStyleCustDoorMin();
    list.extra = m_catalog.fGetCabStyleCustDoorExtra();
    list.doorRate = rateOf(m_catalog, in, "DOSq");
    list.frontRate = rateOf(m_catalog, in, "DFSq");
    list.hasFronts = v.doors.shallow > 0 || v.doors.deep > 0;
    list.catalogType = type;
    list.qty = qty;

    // A box-priced cabinet prices its doors and fronts apart.
    const bool boxPriced = formula == "CBX";
    PartInputs baseInputs = in;
    // The base of a box-priced part leaves out the doors and fronts, which are priced further down
    // from their unit prices.
    if (boxPriced)
        baseInputs.InUpperDoor = baseInputs.InLowerDoor = baseInputs.InUpTallDoor =
            baseInputs.InLoTallDoor = baseInputs.InShallowDF = baseInputs.InDeepDF = 0;
    // A part priced by area gets its item upcharge on its amount instead.
    list.base = fGetPartPrice(m_catalog, baseInputs, !pricedByArea(m_quote, type));

    DoorUnitPrices units;
    std::optional<double> amount;
    // listAmount runs only when the base has a price and, for a box-priced part, every counted
    // door and front has one; it can still return no amount.
    if (list.base != kNoPrice && (!boxPriced || readUnitPrices(m_catalog, in, v.doors, units)))
        amount = listAmount(m_catalog, m_quote, list);
    if (!amount) {
        ui::prompts().showMessage(quoted(name) + " Not Available For " + m_catalog.StyleName());
        m_run.QuoteReady = false;
        v.CNA = true;
        store(m_quote, v);
        return;
    }

    // Example: an amount of 200 with a factor of 1.1 gives 220 before roundWhole.
    v.PartAmt = text::roundWhole(*amount * m_run.PriceFactor);
    v.HingeCt = qty * m_catalog.NoHinges();
    m_catalog.pCalcTotalPulls(v.DoorPullCt, v.DrawerPullCt);
    v.DoorPullCt *= qty;
    v.DrawerPullCt *= qty;
    // The room totals in m_run collect the pulls of every part priced.
    m_run.RoomDoorPulls += v.DoorPullCt;
    m_run.RoomDrawerPulls += v.DrawerPullCt;

    int rollOuts = 0;
    // Runs before the drawer amounts so that removing modifications lower No4Ct and No7Ct first.
    loadModsAndAmounts(in, room.styleCustomOrdered, v.No4Ct, v.No7Ct, rollOuts, v.ModAmt);
    v.No4Amt = parmPrice("DRA", 1) * v.No4Ct;
    v.No7Amt = parmPrice("DRA", 2) * v.No7Ct;

    const int doors = qty * m_catalog.fGetNoDoors();
    v.doors.upper *= qty;
    v.doors.lower *= qty;
    v.doors.upTall *= qty;
    v.doors.loTall *= qty;
    v.doors.shallow *= qty;
    v.doors.deep *= qty;
    // A cabinet priced with its doors orders them with the box: no doors of their own.
    if (in.listedPriceType == "CBXD")
        v.doors = DoorCounts{};
    // These use the counts already scaled by qty: 2 upper doors per cabinet, qty 3 and a unit
    // price of 40 give 6 × 40 = 240. CBXD is tested on listedPriceType, so its counts are cleared
    // even where gatherPartInputs emptied InPriceType.
    if (boxPriced) {
        v.UpperDoorAmt = units.upper * v.doors.upper;
        v.LowerDoorAmt = units.lower * v.doors.lower;
        v.TallDoorAmt = units.upTall * v.doors.upTall + units.loTall * v.doors.loTall;
        v.DFAmt = units.shallow * v.doors.shallow;
        v.DeepDFAmt = units.deep * v.doors.deep;
    }

    // Counted before the roll-outs join No4Ct, so roll-outs take no grip: qty 2 with 2 doors each,
    // 3 drawers in No4Ct and none in No7Ct give 4 + 3 = 7.
    v.GripCt = doors + v.No4Ct + v.No7Ct;
    // Without a positive roll-out price, the roll-outs are neither counted nor charged.
    if (const double rollOut = parmPrice("DRA", 3); rollOut > 0) {
        v.No4Amt += rollOut * rollOuts;
        v.No4Ct += rollOuts;
    }
    v.HingeAmt = parmPrice("HIN", 1) * v.HingeCt;

    // The grip rules replace each other: knobs, then handles, then the handle's own price.
    if (m_catalog.fFindParmCodeEnabled("HDO"))
        v.GripAmt = parmPrice("HDO", 3) * v.GripCt;
    if (m_catalog.fFindParmCodeEnabled("HAN")) {
        // HAN replaces any HDO amount, and a positive HAN 1 price then replaces the HAN 3 amount.
        v.GripAmt = parmPrice("HAN", 3) * v.GripCt;
        if (const double handle = parmPrice("HAN", 1); v.GripCt > 0 && handle > 0)
            v.GripAmt = handle * v.GripCt;
    }

    // Finished ends: none where the catalog finishes the sides or the whole exterior is
    // finished; "BOTH" and "2BOTH" are their own family of sides and carry none either.
    const std::string sideText = m_quote.fGetFinishSideValue();
    if (!m_catalog.AutoFinishedSides() && !m_quote.fIsFinishedExterior() && sideText != "BOTH" &&
        sideText != "2BOTH") {
        const char side = m_quote.FinishSide();
        // Example: 'B' with qty 2 and a factor of 2 gives 4 ends at the box construction's price
        // per end; 'L' or 'R' gives one end per cabinet; any other side gives none.
        if (side == 'B') {
            const int factor = m_catalog.fGetFinEndsFactor();
            v.FinEndsCt = qty * factor;
            v.FinEndAmt =
                m_catalog.fGetFinEndsPricePerCab(m_catalog.fGetCabBoxConstAbbrev()) * qty * factor;
        } else if (side == 'L' || side == 'R') {
            v.FinEndsCt = qty;
            v.FinEndAmt = m_catalog.fGetFinEndsPricePerCab(m_catalog.fGetCabBoxConstAbbrev()) * qty;
        }
    }

    v.ShipCt = qty * m_catalog.ShipCnt();
    // Carton jobs read the carton cube column.
    v.CubeCt = qty * m_catalog.CubeCnt(m_quote.fIsCartonJob() ? "CubicFtCtn" : "CubicFt");

    // The message and the not-ready flag do not stop the values from being stored.
    if (!m_run.SideMessageOff && !m_quote.AllSidesSelected()) {
        ui::prompts().showMessage("Side Selection Incomplete For:  " + name);
        m_run.QuoteReady = false;
    }
    store(m_quote, v);
}

} // namespace pricecalc
