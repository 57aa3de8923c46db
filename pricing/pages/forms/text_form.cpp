/*
 * Builds the plain-text quote forms. It provides fixed-width text helpers for money, counts and
 * padded columns, the pricing arithmetic for a room and for a whole job, and the page splitting
 * and headings of the printed form. pCalculateRoomValues, or its across-styles variant that drops
 * the per-door extras, yields one room's Values. Values::add sums the rooms into the job, and
 * finishJob then adds the job-level add-ons and the freight minimum. paginate turns the tagged
 * lines into pages, keeping tagged blocks together and putting a caption on each continuation
 * page.
 */
#include "pricing/pages/forms/text_form.h"

#include "platform/db/schema.h"
#include "platform/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace pricing::textform {

std::string notAvailableText()
{
    return "    - NA -";
}

// For example, 0.1234 gives 12.34 + 0.4999999 = 12.8399999, which rounds to 13, so 0.13; an exact
// 0.12 gives 12.4999999, which rounds to 12, so it stays 0.12.
double cents(double x)
{
    // The default rounding mode of nearbyint goes to the nearest, halves to even; the added
    // 0.4999999 makes any fraction of a cent count as a whole one.
    return std::nearbyint(100.0 * x + 0.4999999) / 100.0;
}

std::string moneyText(double value)
{
    return text::formatMask(value, "###,###.##");
}

std::string percentText(double value)
{
    return text::formatMask(value, "##.###");
}

// The number is right-aligned in width columns and then followed by blanks spaces. A longer number
// is kept whole (1234 at width 2 stays "1234"), and a negative blanks adds no spaces.
std::string countText(long long value, int width, int blanks)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), ' ');
    return digits + std::string(std::max(blanks, 0), ' ');
}

std::string fixedText(const std::string &s, int width, int blanks)
{
    // Widths are characters: a name with "ü" or "ø" keeps its letters and its columns, and
    // a cut never splits a character.
    width = std::max(width, 0);
    std::string out = db::leftChars(s, width);
    // Characters are counted by skipping UTF-8 continuation bytes (top bits 10), so "café" counts
    // as 4 characters even though it is 5 bytes; at width 6 it gets 2 spaces of padding.
    const auto chars = std::count_if(out.begin(), out.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    out.append(std::size_t(width - chars), ' ');
    return out + std::string(std::size_t(std::max(blanks, 0)), ' ');
}

// Places c between before and after spaces; a negative count gives no spaces on that side.
std::string centredChar(char c, int before, int after)
{
    return std::string(std::max(before, 0), ' ') + c + std::string(std::max(after, 0), ' ');
}

std::string margin()
{
    return std::string(kLeftMargin, ' ');
}

std::string dashLine()
{
    return margin() + std::string(kDashWidth, '-');
}

std::string indentedDashLine(int n)
{
    n = std::clamp(n, 0, kDashWidth);
    // n is clamped to 0..kDashWidth, so the line always keeps the plain dash line's width: n
    // blanks followed by the remaining dashes.
    return margin() + std::string(n, ' ') + std::string(kDashWidth - n, '-');
}

// Returns whole packs, rounded up: 10 pulls in packs of 4 gives ceil(2.5) = 3. A pack size of zero
// or less counts single pulls, and zero or negative pulls need no packs.
int pullPacks(int count, double packSize)
{
    if (count <= 0)
        return 0;
    if (packSize <= 0)
        return count;
    return static_cast<int>(std::ceil(count / packSize));
}

PullTotals pCalculatePullTotals(int doorPulls, int drawerPulls, const PullChoice &hdo,
                                const PullChoice &hdr)
{
    PullTotals t;
    // When doors and drawers use the same nonempty part, their pulls share packs. For example, 2
    // door and 2 drawer pulls in packs of 4 make 1 pack instead of 1 + 1, priced at the door
    // pull's pack price.
    if (!hdo.part.empty() && hdo.part == hdr.part) {
        t.doorPacks = pullPacks(doorPulls + drawerPulls, hdo.packSize);
    } else {
        t.doorPacks = pullPacks(doorPulls, hdo.packSize);
        t.drawerPacks = pullPacks(drawerPulls, hdr.packSize);
    }
    t.doorAmount = cents(t.doorPacks * hdo.packPrice);
    t.drawerAmount = cents(t.drawerPacks * hdr.packPrice);
    return t;
}

// Sums every field, counts and amounts alike, with no rounding.
void Values::add(const Values &r)
{
    listPrice += r.listPrice;
    drawers4 += r.drawers4;
    drawers7 += r.drawers7;
    hinges += r.hinges;
    doors += r.doors;
    finishedBoth += r.finishedBoth;
    shipUnits += r.shipUnits;
    cubicFeet += r.cubicFeet;
    gripAmount += r.gripAmount;
    hingeAmount += r.hingeAmount;
    pullAmount += r.pullAmount;
    drawer4Amount += r.drawer4Amount;
    drawer7Amount += r.drawer7Amount;
    perOpeningAmount += r.perOpeningAmount;
    finishedEndAmount += r.finishedEndAmount;
    finishUpCharge += r.finishUpCharge;
    subTotal += r.subTotal;
    customerPrice += r.customerPrice;
    dealerCost += r.dealerCost;
    freight += r.freight;
    freightTax += r.freightTax;
    installation += r.installation;
    salesTax += r.salesTax;
    taxableAddOns += r.taxableAddOns;
    nonTaxableAddOns += r.nonTaxableAddOns;
    total += r.total;
}

Values pCalculateRoomValues(const RoomInputs &in)
{
    Values v;
    v.hinges = in.hinges;
    v.drawers4 = in.drawers4;
    v.drawers7 = in.drawers7;
    v.doors = in.doors;
    v.finishedBoth = in.finishedBoth;
    v.shipUnits = in.shipUnits;
    v.cubicFeet = in.cubicFeet;

    v.gripAmount = cents(in.gripAmount);
    v.hingeAmount = cents(in.hingePrice * in.hinges);
    v.pullAmount = cents(in.pulls.doorAmount + in.pulls.drawerAmount);
    v.drawer4Amount = cents(in.dra1 * in.drawers4);
    v.drawer7Amount = cents(in.dra2 * in.drawers7);
    // Roll-out drawers are priced and counted with the 4-inch drawers when the box has a
    // roll-out price.
    if (in.dra3 > 0) {
        v.drawer4Amount = cents(v.drawer4Amount + in.dra3 * in.rollOuts);
        v.drawers4 += in.rollOuts;
    }
    // The per-opening charge counts doors plus both drawer kinds, including roll-outs when they
    // were folded into the 4-inch count above.
    v.perOpeningAmount = cents(in.hdoPerOpening * (in.doors + v.drawers4 + v.drawers7));
    v.finishedEndAmount = cents(in.finishedEndPrice * in.finishedBoth);

    // The list price is the parts and mods plus every extra amount computed above.
    v.listPrice = cents(in.partsAndMods + v.drawer4Amount + v.drawer7Amount + v.hingeAmount +
                        v.pullAmount + v.perOpeningAmount + v.finishedEndAmount);
    // For example, a list price of 1000.00 with finishFraction 0.1 gives an up-charge of 100.00
    // and a subtotal of 1100.00.
    v.finishUpCharge = cents(in.finishFraction * v.listPrice);
    v.subTotal = cents(v.listPrice + v.finishUpCharge);
    // When the up-charge is zero or negative, the multipliers apply to the list price alone.
    const double base = v.finishUpCharge > 0 ? v.subTotal : v.listPrice;
    v.customerPrice = cents(in.customerMult * base);
    v.dealerCost = cents(in.dealerMult * base);

    // The tax rate is given in percent, so 7.5 becomes 0.075.
    const double rate = in.salesTaxRate * 0.01;
    v.taxableAddOns = in.taxableAddOns;
    v.nonTaxableAddOns = in.nonTaxableAddOns;
    // The customer price and the taxable add-ons are each taxed and rounded separately before
    // being added.
    v.salesTax = cents(rate * v.customerPrice) + cents(rate * in.taxableAddOns);
    if (in.showFreight) {
        v.freight = cents(in.freightFactor * in.shipUnits);
        // Freight is taxed only when it is positive and taxOnFreight is set, and that tax is also
        // folded into salesTax.
        if (v.freight > 0 && in.taxOnFreight) {
            v.freightTax = cents(rate * v.freight);
            v.salesTax = cents(v.salesTax + v.freightTax);
        }
    }
    if (in.showInstall) {
        // The "Percent Actual" type charges a percentage of the customer price; any other type
        // charges installFactor per ship unit.
        v.installation = in.installType == "Percent Actual"
                             ? cents(in.installFactor * 0.01 * v.customerPrice)
                             : cents(in.installFactor * in.shipUnits);
    }
    // The total adds freight, the customer price, both kinds of add-ons, sales tax (including
    // freight tax) and installation; dealer cost is left out.
    v.total = cents(v.freight + v.customerPrice + in.taxableAddOns + in.nonTaxableAddOns +
                    v.salesTax + v.installation);
    return v;
}

// Zeroes grips, hinges, pulls, the per-opening charge, finished ends and the finish up-charge
// before pricing the room. With deluxe, the drawer box prices are zeroed too, so roll-outs are not
// folded in.
Values pCalculateRoomValuesAcross(const RoomInputs &in, bool deluxe)
{
    RoomInputs drawersOnly = in;
    drawersOnly.gripAmount = 0;
    drawersOnly.hinges = 0;
    drawersOnly.pulls = {};
    drawersOnly.hdoPerOpening = 0;
    drawersOnly.finishedBoth = 0;
    drawersOnly.finishFraction = 0;
    if (deluxe)
        drawersOnly.dra1 = drawersOnly.dra2 = drawersOnly.dra3 = 0;
    return pCalculateRoomValues(drawersOnly);
}

// Each call adds the job rates' add-ons again, so it must run once, on the summed room values.
Values finishJob(Values job, const JobRates &rates, bool *minimumApplied)
{
    const double rate = rates.salesTaxRate * 0.01;
    const double addOnTax = cents(rate * rates.taxableAddOns);
    job.salesTax = cents(job.salesTax + addOnTax);
    job.taxableAddOns = cents(job.taxableAddOns + rates.taxableAddOns);
    job.nonTaxableAddOns = cents(job.nonTaxableAddOns + rates.nonTaxableAddOns);
    job.total = cents(job.total + addOnTax + rates.taxableAddOns + rates.nonTaxableAddOns);
    bool applied = false;
    // Freight below the minimum is raised to it and the shortfall goes into the total. For
    // example, freight of 80.00 with a minimum of 100.00 adds 20.00, plus tax on that 20.00 when
    // freight is taxed.
    if (rates.showFreight && rates.freightMin > job.freight) {
        const double difference = cents(rates.freightMin - job.freight);
        job.total = cents(job.total + difference);
        job.freight = rates.freightMin;
        if (rates.taxOnFreight) {
            const double tax = cents(rate * difference);
            job.freightTax = cents(job.freightTax + tax);
            job.salesTax = cents(job.salesTax + tax);
            job.total = cents(job.total + tax);
        }
        applied = true;
    }
    // minimumApplied is optional; passing null skips the report.
    if (minimumApplied)
        *minimumApplied = applied;
    return job;
}

namespace {

// The lines a keep-together blank needs on the page, 0 for any other line.
int linesToKeep(int tag)
{
    switch (tag) {
    case TagKeep8:
        return 8;
    case TagKeep12a:
    case TagKeep12b:
        return 12;
    case TagKeep9:
        return 9;
    case TagKeep10:
        return 10;
    default:
        return 0;
    }
}

} // namespace

std::vector<Page> paginate(const std::vector<FormLine> &lines, int pageLength, int linesThatFit,
                           const std::function<std::string(int)> &caption)
{
    // A page length the paper cannot hold (or none) would run lines off the page.
    const int length =
        std::max(pageLength <= 0 || pageLength > linesThatFit ? linesThatFit : pageLength, 1);
    // Starting with one page means empty input still yields one empty page; the first page never
    // gets a caption.
    std::vector<Page> pages(1);
    for (const FormLine &line : lines) {
        const int used = static_cast<int>(pages.back().size());
        const int left = length - used;
        const bool full = used >= length;
        // A page breaks when it is full, or when a keep-together line needs more lines than remain
        // on a non-empty page. For example, with a length of 60 and 55 lines used, a TagKeep8 line
        // needs 8 but only 5 are left, so it moves to a new page.
        if (full || (used > 0 && left < linesToKeep(line.tag))) {
            pages.emplace_back();
            // The caption receives the new page's number, starting at 2, and its line counts
            // toward that page's length.
            if (caption)
                pages.back().push_back(caption(static_cast<int>(pages.size())));
        }
        pages.back().push_back(line.text);
    }
    return pages;
}

RoomHeading WriteRoomHeader(QFType kind, int roomNo, const std::string &roomName,
                            const std::string &programVersion, const std::string &priceVersion,
                            double multiplier, const std::vector<ParmLine> &parms)
{
    RoomHeading h;
    auto add = [&h](const std::string &text, int tag) { h.lines.push_back({text, tag}); };
    add(margin() + "R O O M   " + std::to_string(roomNo) + "  -  " + roomName + " : (" +
            programVersion + ":" + priceVersion + ")",
        TagRoomAndPart);
    // The across-all-styles form shows the price multiplier in place of the room parameters.
    if (kind == AcrossAllStyles) {
        add(margin() + "( Price Multiplier = " + text::formatGeneral(multiplier) + ")",
            TagRoomAndPart);
    } else {
        for (const ParmLine &parm : parms) {
            // The first parameter without a choice ends the heading there: the heading is marked
            // incomplete and gets no column headings.
            if (parm.choice.empty()) {
                add(margin() + "Room Parameters Incomplete, will stop", TagRoomParm);
                h.incomplete = true;
                return h;
            }
            add(margin() + fixedText(parm.name, 30, 0) + parm.choice, TagRoomParm);
        }
    }
    // Only detailed quotes and purchase orders get column headings.
    if (kind == DetailedQuote) {
        add(dashLine(), TagHeading1);
        add(margin() + " NO QTY  TYPE      DESCRIPTION                 PART NAME             PRICE",
            TagHeading1);
        add(dashLine(), TagHeading1);
    } else if (kind == PurchaseOrder) {
        add(dashLine(), TagHeading1);
        add(margin() + "   |   |FIN |HINGE|BLIND|                                            LIST",
            TagHeading1);
        add(margin() + "ITM|QTY|SIDE|SIDE |SIDE | CABINET/PART                               PRICE",
            TagHeading2);
        add(dashLine(), TagHeading2);
    }
    return h;
}

std::string PrintFormCaption(bool orderForm, const std::string &quoteNo, const std::string &poNo,
                             int page)
{
    // Purchase orders show only the PO number in the caption, while other forms show both the
    // quote and PO numbers. Either text is padded or cut to the dash-line width.
    const std::string text = orderForm ? "     Purchase Order:  " + poNo + " - continued" +
                                             "     Page " + std::to_string(page)
                                       : "  Quote#: " + quoteNo + "  /  PO#: " + poNo +
                                             " - continued" + " Page " + std::to_string(page);
    return margin() + fixedText(text, kDashWidth, 0);
}

} // namespace pricing::textform
