#pragma once

// The plain-text quote form of the "Forms" page, without widgets: its text routines, the cent
// rounding, the pull packs, the room and job values and the pages of the line printer.
// The "Forms" page writes the lines into QotForm and prints them; everything it computes is
// here.

#include <functional>
#include <string>
#include <vector>

namespace pricing::textform {

// The form kinds (not the report styles of the quote report).
enum QFType {
    DetailedQuote = 0,
    PurchaseOrder = 1,
    CustomerQuote = 2,
    Invoice = 3,
    AcrossAllStyles = 4,
    XmitPurchaseOrder = 5
};

// Line tags of QotForm: what the printer keeps together.
enum LineTag {
    TagRoomAndPart = 6,
    TagRoomParm = 7,
    TagHeading1 = 9,
    TagHeading2 = 10,
    TagRoomSummary = 14,
    TagJobSummary = 16,
    // Blank lines that start a new page when fewer lines than their block needs are left.
    TagKeep8 = 101,
    TagKeep12a = 102,
    TagKeep12b = 103,
    TagKeep9 = 104,
    TagKeep10 = 105
};

// The left margin every line starts with.
inline constexpr int kLeftMargin = 8;
// Width of the dash lines after the margin.
inline constexpr int kDashWidth = 74;
// The price text of a part or mod that is not available.
std::string notAvailableText();

// Every amount the form derives: up to the next cent when any fraction of a cent is left
// (12.301 -> 12.31, 12.30 -> 12.30).
double cents(double x);

// "###,###.##": blanks for leading digit positions; amounts of 1,000,000 or more keep every
// digit and widen the text.
std::string moneyText(double value);
// "##.###".
std::string percentText(double value);
// The number right-aligned in `width`, then `blanks` blanks.
std::string countText(long long value, int width, int blanks);
// `s` (UTF-8) cut or padded with blanks to `width` characters, then `blanks` blanks.
std::string fixedText(const std::string &s, int width, int blanks);
// `before` blanks, the character, `after` blanks.
std::string centredChar(char c, int before, int after);
// The margin and 74 "-"; indented: the margin, n blanks and 74 - n "-".
std::string dashLine();
std::string indentedDashLine(int n);
// The margin's blanks.
std::string margin();

// Pulls are sold in packs: a pack size of 0 or less sells them one by one.
int pullPacks(int count, double packSize);

// A pull choice of the room (HDO or HDR): its catalog part and price columns.
struct PullChoice
{
    std::string part;      // the catalog part of the choice; empty for none
    double packPrice = 0;  // price column 1
    double packSize = 0;   // price column 2
    double perOpening = 0; // price column 3 (HDO only: per door and drawer)
};

struct PullTotals
{
    int doorPacks = 0;
    int drawerPacks = 0;
    double doorAmount = 0;
    double drawerAmount = 0;
};

// Door pulls in packs of the HDO choice, drawer pulls in packs of the HDR choice; when both
// choices are the same part, both counts together in packs of the HDO size (the drawer line
// then sells none).
PullTotals pCalculatePullTotals(int doorPulls, int drawerPulls, const PullChoice &hdo,
                                const PullChoice &hdr);

// What a room's lines counted and the rates the room is priced with.
struct RoomInputs
{
    double partsAndMods = 0; // the part prices times quantities plus the mod amounts
    double gripAmount = 0;   // the parts' grip amounts (inside their prices)
    int hinges = 0, drawers4 = 0, drawers7 = 0, rollOuts = 0, doors = 0;
    int finishedBoth = 0; // parts finished on both sides
    double shipUnits = 0, cubicFeet = 0;
    double hingePrice = 0;               // HIN column 1
    double dra1 = 0, dra2 = 0, dra3 = 0; // DRA columns 1 to 3
    PullTotals pulls;
    double hdoPerOpening = 0;    // HDO column 3
    double finishedEndPrice = 0; // per cabinet for the room's box construction
    double finishFraction = 0;
    double customerMult = 0, dealerMult = 0;
    double salesTaxRate = 0; // percent
    double taxableAddOns = 0, nonTaxableAddOns = 0;
    bool showFreight = false, taxOnFreight = false;
    double freightFactor = 0;
    bool showInstall = false;
    std::string installType; // "Percent Actual" or a per-unit type
    double installFactor = 0;
};

// The room values, and the job values as their sums.
struct Values
{
    double listPrice = 0;
    int drawers4 = 0, drawers7 = 0, hinges = 0, doors = 0, finishedBoth = 0;
    double shipUnits = 0, cubicFeet = 0;
    double gripAmount = 0, hingeAmount = 0, pullAmount = 0, drawer4Amount = 0, drawer7Amount = 0;
    double perOpeningAmount = 0, finishedEndAmount = 0;
    double finishUpCharge = 0, subTotal = 0, customerPrice = 0, dealerCost = 0;
    double freight = 0, freightTax = 0, installation = 0, salesTax = 0;
    double taxableAddOns = 0, nonTaxableAddOns = 0;
    double total = 0;

    // Adds a room's values to these job values.
    void add(const Values &room);
};

Values pCalculateRoomValues(const RoomInputs &in);

// The room in one style of the across-all-styles form: the parts and mods with their drawers
// only (no hinges, pulls, per-opening amount or finished ends; a deluxe style's drawers are in
// its cabinet prices, so they add nothing), no finish up-charge, the customer price on the
// list price; tax, freight and installation as for any room.
Values pCalculateRoomValuesAcross(const RoomInputs &in, bool deluxe);

// The job's own add-ons and the dealer's freight rules, applied after the last room.
struct JobRates
{
    double salesTaxRate = 0;
    double taxableAddOns = 0, nonTaxableAddOns = 0;
    bool showFreight = false, taxOnFreight = false;
    double freightMin = 0;
};

// The job values after the last room; `minimumApplied` tells that the freight was raised to
// the dealer's minimum.
Values finishJob(Values job, const JobRates &rates, bool *minimumApplied = nullptr);

// One printed page: its lines (the continuation caption first on every page after the first).
using Page = std::vector<std::string>;

struct FormLine
{
    std::string text;
    int tag = 0;
};

// A room parameter's line: its name and the room's chosen choice (empty: none chosen).
struct ParmLine
{
    std::string name;
    std::string choice;
};

struct RoomHeading
{
    std::vector<FormLine> lines;
    // A parameter without a choice stopped the heading ("Room Parameters Incomplete, will
    // stop"): the form stops there, incomplete.
    bool incomplete = false;
};

// The room's heading: its caption, then for the across-all-styles form the price multiplier,
// for the others one line per parameter; the column headings of the detailed quote and the
// order form between dash lines.
RoomHeading WriteRoomHeader(QFType kind, int roomNo, const std::string &roomName,
                            const std::string &programVersion, const std::string &priceVersion,
                            double multiplier, const std::vector<ParmLine> &parms);

// The form's lines on pages of `pageLength` lines; a page length of 0 or less, or more than
// `linesThatFit` (what the paper holds), prints as many lines as fit. A new page also starts at
// a keep-together blank (tags 101 to 105) when fewer lines are left than its block needs.
// Every further page opens with `caption(pageNumber)`; the pages' line counts include it.
std::vector<Page> paginate(const std::vector<FormLine> &lines, int pageLength, int linesThatFit,
                           const std::function<std::string(int)> &caption);

// The heading of a further page: the order form's or the quote's, after the margin, padded
// to 74 characters; `page` is the page's number.
std::string PrintFormCaption(bool orderForm, const std::string &quoteNo, const std::string &poNo,
                             int page);

} // namespace pricing::textform
