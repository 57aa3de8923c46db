/*
 * Turns an open quote into the tagged lines of the text form. writeForm builds a Writer whose run
 * writes the form heading, then walks the quote's rooms. For each room with parts it writes the
 * heading, part and mod lines, pull lines, add-ons and summaries, and adds the room's values into
 * the job sums. After the last room, the job's own add-ons and freight rules are applied through
 * finishJob. The writer moves the current rows of the quote's and catalog's tables as it goes, so
 * several steps reposition the catalog on the room before reading rates.
 */
#include "pricing/pages/forms/text_form_writer.h"

#include "catalog/catalog.h"
#include "catalog/masks.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricecalc/mod_amount.h"
#include "pricecalc/part_inputs.h"
#include "pricecalc/part_pricer.h"
#include "quotes/quote.h"

#include <algorithm>
#include <cctype>

namespace pricing::textform {

namespace {

// Summary captions start 27 columns in; their amounts end under the part lines' prices.
constexpr int kSummaryIndent = 27;
// Caption field width: 27 indent plus 37 caption puts every summary amount 64 characters after the
// margin. That is the same column where the part lines' prices start.
constexpr int kSummaryCaption = 37;
// Mod lines that do not start with "***" are indented under the part's description.
constexpr int kModIndent = 29;

std::string blanks(int n)
{
    // A negative count gives an empty string rather than throwing.
    return std::string(std::max(n, 0), ' ');
}

// "Quendar" -> "Q U E N D A R".
std::string spacedCapitals(const std::string &s)
{
    std::string out;
    for (char c : s) {
        if (!out.empty())
            out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string sideChar(char c)
{
    // A side character of 0 (none chosen) prints as a blank in the order form's side columns.
    return std::string(1, c == 0 ? ' ' : c);
}

// What a room's part lines counted, beyond what the room values take.
struct RoomCounts
{
    // Shelves are split by whether the part has a center mullion, and each kind has its own
    // summary line.
    int shelves = 0, shelvesWithMullion = 0, doorPulls = 0, drawerPulls = 0;
};

// The room's parts and mods priced in one style of the across-all-styles form.
struct StylePrice
{
    double partsAndMods = 0;
    int drawers4 = 0, drawers7 = 0, rollOuts = 0;
    bool deluxe = false;
    bool notAvailable = false;
};

class Writer
{
public:
    Writer(TCatalog &catalog, TQuote &quote, const FormOptions &options)
        : m_catalog(catalog), m_quote(quote), m_options(options)
    {
        // A transmitted purchase order writes exactly the purchase order's lines. Only the
        // transmit flag differs, and the window uses it to refuse any form with problems.
        m_result.kind = options.kind == XmitPurchaseOrder ? PurchaseOrder : options.kind;
        m_result.transmit = options.kind == XmitPurchaseOrder;
        m_kind = m_result.kind;
    }

    FormResult run()
    {
        WriteFormHeader();
        // complete starts true and turns false only when a room stops the form. Rooms without
        // parts are skipped and do not set hasParts. The job summary is written only when both
        // hold.
        m_result.complete = true;
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next()) {
            if (m_quote.NoParts() == 0)
                continue;
            m_result.hasParts = true;
            if (!writeRoom()) {
                m_result.complete = false;
                break;
            }
        }
        if (m_result.complete && m_result.hasParts)
            WriteJobSummary();
        // The add-ons filter set by WriteRoomAddOns is cleared however the room loop ended.
        m_quote.pClearAddOnsFilter();
        return std::move(m_result);
    }

private:
    void add(const std::string &text, int tag) { m_result.lines.push_back({text, tag}); }
    // line prefixes the margin; add does not, for text such as summary and dash lines that already
    // carries it.
    void line(const std::string &text, int tag = TagRoomAndPart) { add(margin() + text, tag); }
    void blank(int tag = TagRoomAndPart) { add(std::string(), tag); }
    std::string header(const char *column)
    {
        // A missing or null header column reads as an empty string, so the heading prints blank
        // fields instead of failing.
        return m_quote.Headers.valueOr<std::string>(column, "");
    }

    void WriteFormHeader();
    void writeOrderHeading();
    bool writeRoom();
    void WriteCabsAndMods(const pricecalc::RoomInputs &room, RoomInputs &in, RoomCounts &counts);
    void WriteMods(const pricecalc::PartInputs &in, bool customStyle, int qty, RoomInputs &room);
    void WritePulls(const RoomInputs &in);
    double WriteRoomAddOns(bool job, bool taxable);
    void WriteRoomPartSummary(const Values &v, const RoomCounts &counts);
    void WriteRoomSummary(const Values &v, const RoomInputs &in);
    // The across-all-styles room summary: a line for each checked style.
    void writeStyleLines(const RoomInputs &in);
    StylePrice priceInStyle(const CatalogStyle &style);
    void setRoomChoice(const char *code, int choice, const std::string &abbrev);
    void WriteJobSummary();
    void notAvailable() { m_result.problems = true; }
    void partLine(int item, int qty, const std::string &group, const std::string &klass,
                  const std::string &name, const std::string &price);
    void modLine(const std::string &text, const std::string &price);
    // ParmPrice of a room parameter the catalog has and the room has chosen; 0 otherwise.
    double rate(const char *code, int column);
    PullChoice pullChoice(const char *code);
    void summary(const std::string &caption, double amount, int tag = TagRoomSummary)
    {
        add(summaryLine(caption, moneyText(amount)), tag);
    }

    TCatalog &m_catalog;
    TQuote &m_quote;
    const FormOptions &m_options;
    FormResult m_result;
    QFType m_kind;
    PullChoice m_hdo, m_hdr;
    bool m_freightMinimum = false;
    double m_finishFraction = 0; // the current room's
};

void Writer::WriteFormHeader()
{
    if (m_kind == PurchaseOrder) {
        writeOrderHeading();
        return;
    }
    // The detailed quote is the fallback title for any kind not named here.
    const char *title = m_kind == CustomerQuote     ? "C U S T O M E R  Q U O T E  *  No.  "
                        : m_kind == Invoice         ? "I N V O I C E  *  No.  "
                        : m_kind == AcrossAllStyles ? "A C R O S S  A L L  S T Y L E S  *  No.  "
                                                    : "D E T A I L E D  Q U O T E  *  No.  ";
    line(title + std::to_string(m_quote.fGetQuoteNo()), TagHeading1);
    blank(TagHeading1);
    line("Prepared for: " + header("FirstName") + " " + header("LastName"), TagHeading1);
    const std::string indent = blanks(14);
    // Empty address lines are skipped, so the heading of a quote can be shorter than the order
    // form's.
    for (const char *column : {"Address1", "Address2"})
        if (const std::string text = header(column); !text.empty())
            line(indent + text, TagHeading1);
    line(indent + header("City") + ", " + header("State") + "  " + header("Zip"), TagHeading1);
    line("Home: " + header("HomePhone") + "   Bus: " + header("BusPhone"), TagHeading1);
    line("Prepared by:  " + header("SalesPersn"), TagHeading1);
    line("Date: " + m_options.date, TagHeading1);
    if (m_kind == AcrossAllStyles) {
        blank(TagHeading1);
        for (const char *caution :
             {"CAUTION: This pricing option DOES NOT accurately price upgrades or",
              "options that only some door styles offer. Each style is priced with",
              "the room's other choices as they stand, or the nearest allowed ones.",
              "Parts or mods a style does not offer are marked, not priced.",
              "Use these figures to compare styles, never to order.",
              "Price the chosen style as a quote before ordering."})
            line(caution, TagHeading1);
    }
    blank(TagHeading1);
}

void Writer::writeOrderHeading()
{
    // The order heading always writes its third and fourth lines, blank when unused. The printer's
    // banner test depends on those fixed positions.
    line(spacedCapitals(m_options.makerName), TagHeading1);
    line("   O R D E R   F O R M       F A X  T O :  " + m_options.makerFax, TagHeading1);
    // Lines 3 and 4 are the banners (the printer prints them large); blank when not ordered so.
    line(m_quote.Headers.field("RushOrder").asBool()
             ? "* * * * * * * * * RUSH ORDER * * * * * * * * *"
             : "",
         TagHeading1);
    line(m_quote.fIsItAReplacementOrder() ? "* * * REPLACEMENT ORDER - SEE NOTE BELOW * * *" : "",
         TagHeading1);
    line("Customer No: " + std::to_string(m_quote.fGetCustomerNo()) + " Date: " + m_options.date +
             "   Time: " + m_options.time,
         TagHeading1);
    line("Quote No:    " + std::to_string(m_quote.fGetQuoteNo()), TagHeading1);
    line("P.O. No:     " + m_quote.fGetPONo(), TagHeading1);
    blank(TagHeading1);
    const std::string bill[] = {m_quote.CompanyName(), m_quote.BusAddress1(), m_quote.BusAddress2(),
                                m_quote.BusCity()};
    const std::string ship[] = {header("ShipName"), header("ShipAddress1"), header("ShipAddress2"),
                                header("ShipCity") + ", " + header("ShipState") + " " +
                                    header("ShipZip")};
    // Bill and ship columns are printed side by side. The bill text is cut or padded to 31
    // characters, so the ship text always starts 50 characters after the margin (9 + 31 + 10).
    for (int i = 0; i < 4; ++i)
        line((i == 0 ? "Bill To: " : blanks(9)) + fixedText(bill[i], 31, 0) +
                 (i == 0 ? " Ship To: " : blanks(10)) + ship[i],
             TagHeading1);
    blank(TagHeading1);
    line("Job For:  " + fixedText(header("FirstName") + " " + header("LastName"), 30, 0) +
             " Contact:  " + header("ShipContact"),
         TagHeading1);
    line("SalesPsn: " + fixedText(header("SalesPersn"), 30, 0) +
             " Cellular: " + header("ShipCellular"),
         TagHeading1);
    line(blanks(40) + " Beeper:   " + header("ShipBeeper"), TagHeading1);
    if (m_quote.fIsItAReplacementOrder())
        line("REPLACEMENT: " + header("OriginalOrderNo") + " / " + header("OriginalPONo"),
             TagHeading1);
    blank(TagHeading1);
}

double Writer::rate(const char *code, int column)
{
    // Both the catalog must have the parameter and the room must have chosen it. Otherwise the
    // rate is 0, and items priced by it add nothing.
    if (m_catalog.GetParmNo(code) <= 0 || m_quote.fGetCurrRoomParmNo(code) <= 0)
        return 0;
    return m_quote.ParmPrice(code, column);
}

PullChoice Writer::pullChoice(const char *code)
{
    PullChoice choice;
    const int parm = m_catalog.GetParmNo(code);
    const int number = m_quote.fGetCurrRoomParmNo(code);
    // With no choice the result keeps an empty part and zero columns, so the pull totals sell no
    // packs for it.
    if (parm <= 0 || number <= 0)
        return choice;
    choice.part = m_catalog.fGetRmParmChoiceLookup(parm, number);
    choice.packPrice = rate(code, 1);
    choice.packSize = rate(code, 2);
    choice.perOpening = rate(code, 3);
    return choice;
}

bool Writer::writeRoom()
{
    std::vector<ParmLine> parms;
    // One ParmLine is made per catalog parameter. Its choice name comes from the room's choice
    // number and is empty when nothing is chosen.
    for (const catalog::ListItem &parm : m_catalog.ParmNames)
        parms.push_back(
            {parm.name, m_catalog.ChoiceName(parm.number, m_quote.ChoiceNo(parm.number))});
    RoomHeading heading =
        WriteRoomHeader(m_kind, m_quote.fGetRoomNo(), m_quote.RoomName(), m_options.programVersion,
                        m_options.priceVersion, m_quote.Multiplier(), parms);
    m_result.lines.insert(m_result.lines.end(), heading.lines.begin(), heading.lines.end());
    // The heading's lines stay on the form so it shows where it stopped. run then marks the form
    // incomplete and writes no job summary.
    if (heading.incomplete)
        return false;

    // The names above moved the catalog's rows: the room's choices again.
    pricecalc::positionCatalogOnRoom(m_catalog, m_quote);
    m_catalog.fFindCatalogChoice(m_quote.fGetCurrRoomParmNo("CAT"));
    // A style that is missing or disabled stops this room and the whole form, just like an
    // incomplete heading.
    if (!m_catalog.FindStyle(m_quote.StyleNo()) || !m_catalog.fGetStyleEnabled()) {
        ui::prompts().showMessage("Style Selected is No Longer Available.");
        return false;
    }
    const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
    RoomInputs in;
    RoomCounts counts;
    // Part lines move the catalog to each part in turn, which is why the rates below are read only
    // after repositioning.
    WriteCabsAndMods(room, in, counts);

    // The room's own rates, read with the catalog back on the room.
    pricecalc::positionCatalogOnRoom(m_catalog, m_quote);
    m_hdo = pullChoice("HDO");
    m_hdr = pullChoice("HDR");
    // Pull packs can only be worked out after every part has added its door and drawer pulls.
    in.pulls = pCalculatePullTotals(counts.doorPulls, counts.drawerPulls, m_hdo, m_hdr);
    if (m_kind == DetailedQuote || m_kind == PurchaseOrder)
        WritePulls(in);

    in.hingePrice = rate("HIN", 1);
    in.dra1 = rate("DRA", 1);
    in.dra2 = rate("DRA", 2);
    in.dra3 = rate("DRA", 3);
    in.hdoPerOpening = m_hdo.perOpening;
    in.finishedEndPrice = m_catalog.fGetFinEndsPricePerCab(m_catalog.fGetCabBoxConstAbbrev());
    // The fraction is also kept in m_finishFraction for the room summary's up-charge caption.
    in.finishFraction = m_finishFraction = m_quote.fGetFinishUpPercent();
    in.customerMult = m_quote.Multiplier();
    in.dealerMult = m_quote.DealerMultiplier();
    in.salesTaxRate = m_quote.SalesTax();
    in.showFreight = m_quote.ShowFreightPrice();
    in.taxOnFreight = m_quote.fIncludeTaxOnFreight();
    in.freightFactor = m_quote.DFreightFactor();
    in.showInstall = m_quote.ShowInstallPrice();
    in.installType = m_quote.DInstallType();
    in.installFactor = m_quote.DInstallFactor();

    // The across-all-styles form writes no add-on lines. The add-on sums are still read and go
    // into the room values.
    const bool addOnLines = m_kind != AcrossAllStyles;
    if (addOnLines)
        blank();
    // Room add-ons (job false) are read in two passes, taxable first. Each pass refilters the
    // add-on table and counts only rows whose WithTax matches.
    in.taxableAddOns = WriteRoomAddOns(false, true);
    in.nonTaxableAddOns = WriteRoomAddOns(false, false);

    const Values v = m_kind == AcrossAllStyles
                         ? pCalculateRoomValuesAcross(in, m_catalog.fCabStyleDeluxe())
                         : pCalculateRoomValues(in);
    // Room values go into the job sums before they are printed. finishJob adjusts the sums only
    // after the last room.
    m_result.job.add(v);
    if (m_kind == DetailedQuote || m_kind == PurchaseOrder)
        WriteRoomPartSummary(v, counts);
    WriteRoomSummary(v, in);
    return true;
}

void Writer::partLine(int item, int qty, const std::string &group, const std::string &klass,
                      const std::string &name, const std::string &price)
{
    // Price column: every layout starts the price 64 characters after the margin. The order form
    // uses 26 characters of item, quantity and side cells plus 38 of name. The detailed quote uses
    // 9 + 10 + 28 + 17. The quotes and invoice use 9 + 38 + 17.
    if (m_kind == PurchaseOrder) {
        line(countText(item, 3, 0) + "|" + countText(qty, 3, 0) + "|" +
             centredChar(sideChar(m_quote.FinishSide())[0], 1, 2) + "|" +
             centredChar(sideChar(m_quote.HingeSide())[0], 2, 2) + "|" +
             centredChar(sideChar(m_quote.BlindSide())[0], 2, 2) + "| " + fixedText(name, 38, 0) +
             price);
        return;
    }
    if (m_kind == DetailedQuote) {
        line(countText(item, 3, 1) + countText(qty, 3, 2) + fixedText(group, 8, 2) +
             fixedText(klass, 26, 2) + fixedText(name, 16, 1) + price);
        return;
    }
    // The quotes and the invoice list the parts without the catalog's grouping.
    line(countText(item, 3, 1) + countText(qty, 3, 2) + fixedText(klass, 36, 2) +
         fixedText(name, 16, 1) + price);
}

void Writer::modLine(const std::string &text, const std::string &price)
{
    // A mod text starting with "***" starts at the margin and is cut to 64, like the pull lines.
    // Other mods are indented 29. The order form's indent keeps the "|" separators at the part
    // lines' positions (25 characters) and pads to the same 29.
    if (text.rfind("***", 0) == 0) {
        line(fixedText(text, 64, 0) + price);
        return;
    }
    const std::string indent = m_kind == PurchaseOrder
                                   ? "   |   |    |     |     |" + blanks(kModIndent - 25)
                                   : blanks(kModIndent);
    line(indent + fixedText(text, 42, 0) + price);
}

void Writer::WriteCabsAndMods(const pricecalc::RoomInputs &room, RoomInputs &in, RoomCounts &counts)
{
    for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next()) {
        const std::string name = m_quote.PartName();
        const int qty = m_quote.PartQty();
        const int item = m_quote.fGetPartIdInteger();
        // A part the catalog lacks has no price: none is taken from another part's row.
        if (!m_catalog.FindPart(name)) {
            ui::prompts().error("Part:  \"" + name + "  Not Found in Price List");
            notAvailable();
            partLine(item, qty, "", "", name, notAvailableText());
            continue;
        }
        // The part inputs are gathered while the catalog sits on this part, before FindGroup and
        // FindClass move it to the group and class rows.
        const pricecalc::PartInputs inputs = pricecalc::gatherPartInputs(m_catalog, room);
        const double price = pricecalc::fGetPartPrice(m_catalog, inputs);
        m_catalog.FindGroup(m_catalog.fGetCabGroupNo());
        m_catalog.FindClass(m_catalog.CabClassNo());
        const std::string group = m_catalog.GroupAbbrev();
        const std::string klass = m_catalog.ClassName();
        // A negative price means the part is not offered in the room's style. It gets the
        // not-available text, the form is flagged, and nothing from it is counted.
        if (price < 0) {
            ui::prompts().warning("Part:  \"" + name + "\" Not Available For " +
                                  m_catalog.StyleName());
            notAvailable();
            partLine(item, qty, group, klass, name, notAvailableText());
        } else {
            // Example: 12.3333 × 3 = 36.9999, rounded up to 37.00. The running sum is rounded
            // again so fractions cannot build up.
            const double amount = cents(price * qty);
            in.partsAndMods = cents(in.partsAndMods + amount);
            partLine(item, qty, group, klass, name, moneyText(amount));

            (m_catalog.CenterMull() ? counts.shelvesWithMullion : counts.shelves) +=
                qty * m_catalog.NoShelves();
            in.hinges += qty * m_catalog.NoHinges();
            int doorPulls = 0, drawerPulls = 0;
            m_catalog.pCalcTotalPulls(doorPulls, drawerPulls);
            counts.doorPulls += qty * doorPulls;
            counts.drawerPulls += qty * drawerPulls;
            in.doors += qty * m_catalog.fGetNoDoors();
            in.shipUnits += qty * m_catalog.ShipCnt();
            in.cubicFeet +=
                qty * m_catalog.CubeCnt(m_quote.fIsCartonJob() ? "CubicFtCtn" : "CubicFt");
            if (m_quote.FinishSide() == 'B')
                in.finishedBoth += qty;
        }
        // Side selection is checked for every priced part, including not-available ones, and flags
        // the form.
        if (!m_quote.AllSidesSelected()) {
            line("Side Selection Incomplete For:  " + name);
            m_result.problems = true;
        }
        // Mods follow their part's line even when the part was not available. A part missing from
        // the catalog skips its mods entirely.
        WriteMods(inputs, room.styleCustomOrdered, qty, in);
    }
}

void Writer::WriteMods(const pricecalc::PartInputs &in, bool customStyle, int qty, RoomInputs &room)
{
    // The drawers start as the part's drawers for its quantity. Each mod that removes drawers
    // takes them away, and what remains after all mods goes into the room's drawer and roll-out
    // counts.
    pricecalc::PartDrawers drawers = pricecalc::partDrawers(m_catalog, qty);
    const int group = m_catalog.fGetCabGroupNo();
    for (m_quote.Mods.first(); !m_quote.Mods.eof(); m_quote.Mods.next()) {
        const int modNo = m_quote.ModNo();
        // A mod the catalog lacks for this part's group gets a not-available line showing its
        // number, and it is not priced.
        if (!m_catalog.FindCabModNoErrorMsg(group, modNo)) {
            ui::prompts().error("Mod:  #" + std::to_string(modNo) + "  Not Found in Price List");
            notAvailable();
            modLine("Mod #" + std::to_string(modNo), notAvailableText());
            continue;
        }
        const std::string text = m_quote.ExtModName(" - ");
        const std::string styleMask =
            m_catalog.dataset(CatalogDs::CabMods).field("StyleMask").asString();
        // The mod's style mask must allow the room's style, otherwise the mod is not available for
        // it.
        if (!catalog::maskAllows(styleMask, m_quote.StyleNo())) {
            ui::prompts().warning("Mod:  \"" + m_catalog.ModName() + "\" Not Available For " +
                                  m_catalog.StyleName());
            notAvailable();
            modLine(text, notAvailableText());
            continue;
        }
        // Each mod amount is rounded to the cent on its own before it joins the room's running
        // sum.
        const double amount =
            cents(pricecalc::fModAmount(m_catalog, m_quote, in, customStyle, qty));
        room.partsAndMods = cents(room.partsAndMods + amount);
        modLine(text, moneyText(amount));
        if (m_catalog.fRemoveDrawers())
            pricecalc::removeDrawers(drawers);
    }
    room.drawers4 += drawers.no4;
    room.drawers7 += drawers.no7;
    room.rollOuts += drawers.rollOuts;
}

void Writer::WritePulls(const RoomInputs &in)
{
    const struct
    {
        const PullChoice &choice;
        int packs;
        double amount;
    } pulls[] = {{m_hdo, in.pulls.doorPacks, in.pulls.doorAmount},
                 {m_hdr, in.pulls.drawerPacks, in.pulls.drawerAmount}};
    for (const auto &p : pulls) {
        // A choice that sells no packs writes no line. This includes the drawer line when both
        // choices are the same part.
        if (p.packs <= 0)
            continue;
        std::string description = "Pulls Not Found!!!";
        // FindPart moves the catalog to the pull part. With no part chosen, or one the catalog
        // lacks, the line still prints with the not-found text and its amount.
        if (!p.choice.part.empty() && m_catalog.FindPart(p.choice.part))
            description = m_catalog.fGetCabDesc("VP");
        line(fixedText("*** " + std::to_string(p.packs) + "-------->" + description + " " +
                           p.choice.part,
                       64, 0) +
             moneyText(p.amount));
    }
}

double Writer::WriteRoomAddOns(bool job, bool taxable)
{
    // job false filters the current room's add-ons, true the job's own. The sum is rounded to the
    // cent after each price.
    m_quote.pFilterAddonsTable(job);
    double sum = 0;
    for (m_quote.AddOns.first(); !m_quote.AddOns.eof(); m_quote.AddOns.next()) {
        if (m_quote.AddOns.field("WithTax").asBool() != taxable)
            continue;
        const double price = m_quote.AddOns.field("AddOnPrice").asDouble();
        sum = cents(sum + price);
        // The across-all-styles form sums the add-ons without listing them.
        if (m_kind != AcrossAllStyles)
            line(blanks(kModIndent) +
                 fixedText(m_quote.AddOns.field("AddOnName").asString() +
                               (taxable ? " (taxable)" : ""),
                           35, 0) +
                 moneyText(price));
    }
    return sum;
}

void Writer::WriteRoomPartSummary(const Values &v, const RoomCounts &counts)
{
    // A keep-together blank: the printer starts a new page here when the summary block would not
    // fit.
    add(std::string(), TagKeep12a);
    add(indentedDashLine(kSummaryIndent), TagRoomSummary);
    // Counts print right-aligned in a 10-wide field in the amount column. Fractional values are
    // truncated toward zero.
    auto count = [this](const std::string &caption, double n) {
        add(summaryLine(caption, countText(static_cast<long long>(n), 10, 0)), TagRoomSummary);
    };
    count("Shelves", counts.shelves);
    if (counts.shelvesWithMullion > 0)
        count("Shelves (Center Mullion)", counts.shelvesWithMullion);
    count("Doors", v.doors);
    summary("Hinges       (" + std::to_string(v.hinges) + ")", v.hingeAmount);
    summary("4\" Drawers   (" + std::to_string(v.drawers4) + ")", v.drawer4Amount);
    summary("7\" Drawers   (" + std::to_string(v.drawers7) + ")", v.drawer7Amount);
    count("Door Pulls", counts.doorPulls);
    count("Drawer Pulls", counts.drawerPulls);
    // The per-opening line appears only when an amount was charged, and the mullion shelves line
    // only when any exist.
    if (v.perOpeningAmount > 0)
        summary("Pulls per Opening", v.perOpeningAmount);
    summary("Finished Ends (" + std::to_string(v.finishedBoth) + ")", v.finishedEndAmount);
}

void Writer::WriteRoomSummary(const Values &v, const RoomInputs &in)
{
    // The across-all-styles form replaces the room summary with one line per checked style.
    if (m_kind == AcrossAllStyles) {
        writeStyleLines(in);
        return;
    }
    add(std::string(), TagKeep12b);
    add(indentedDashLine(kSummaryIndent), TagRoomSummary);
    // The customer quote and invoice show only the room total. Its amount is the full total with
    // tax, freight and installation.
    if (m_kind == CustomerQuote || m_kind == Invoice) {
        summary("ROOM TOTAL . . . . . . . . . . . .", v.total);
        blank();
        return;
    }
    summary("Cabinets & Parts, List Price", v.listPrice);
    if (v.finishUpCharge > 0) {
        summary("Finish Upcharge ( " + percentText(m_finishFraction * 100) + " %)",
                v.finishUpCharge);
    }
    // Shipping units and cubic feet use the money mask without cent rounding.
    const auto units = [this](const std::string &caption, double n) {
        add(summaryLine(caption, text::formatMask(n, "###,###.##")), TagRoomSummary);
    };
    // The order form ends with the list price, any up-charge and the units. Its ROOM TOTAL is the
    // subtotal, without customer price, tax or freight.
    if (m_kind == PurchaseOrder) {
        units("Shipping Units", v.shipUnits);
        units("Cubic Feet", v.cubicFeet);
        summary("ROOM TOTAL", v.subTotal);
        blank();
        return;
    }
    if (v.finishUpCharge > 0)
        summary("Sub Total", v.subTotal);
    summary(m_options.showCustMult
                ? "Customer Price (" + text::formatGeneral(m_quote.Multiplier()) + ")"
                : std::string("Customer Price"),
            v.customerPrice);
    if (m_quote.fGetDealerBoolean("ShowDealerCost"))
        summary("Dealer Cost (" + text::formatGeneral(m_quote.DealerMultiplier()) + ")",
                v.dealerCost);
    // When freight is taxed, the freight line sits above the sales-tax line. Otherwise it comes
    // after the non-taxable add-ons. It is written only when freight is shown.
    const bool freight = m_quote.ShowFreightPrice();
    const bool taxed = m_quote.fIncludeTaxOnFreight();
    summary("Price of Taxable Room AddOns     ", v.taxableAddOns);
    if (freight && taxed)
        summary("Freight", v.freight);
    summary("Sales Tax (" + percentText(m_quote.SalesTax()) + " %)", v.salesTax);
    summary("Price of Non Taxable Room AddOns ", v.nonTaxableAddOns);
    if (freight && !taxed)
        summary("Freight", v.freight);
    if (m_quote.ShowInstallPrice())
        summary("Installation", v.installation);
    units("Shipping Units", v.shipUnits);
    units("Cubic Feet", v.cubicFeet);
    summary("ROOM TOTAL . . . . . . . . . . . .", v.total);
    blank();
}

void Writer::writeStyleLines(const RoomInputs &in)
{
    add(std::string(), TagKeep8);
    for (const CatalogStyle &style : enabledStyles(m_catalog)) {
        const auto &checked = m_options.acrossStyles;
        // Styles follow catalog order, and a style is kept only when its name exactly matches a
        // checked name.
        if (std::find(checked.begin(), checked.end(), style.name) == checked.end())
            continue;
        const StylePrice price = priceInStyle(style);
        // Any part or mod the style lacks or does not allow marks the whole style, which then gets
        // no price.
        if (price.notAvailable) {
            // Under the other styles' names.
            line(blanks(kSummaryIndent) + style.name + "  ** Not all items are available!",
                 TagRoomSummary);
            continue;
        }
        // The copy keeps the room's tax, freight, installation and add-ons. Only the parts, mods
        // and drawers come from the style.
        RoomInputs styled = in;
        styled.partsAndMods = price.partsAndMods;
        styled.drawers4 = price.drawers4;
        styled.drawers7 = price.drawers7;
        styled.rollOuts = price.rollOuts;
        const Values v = pCalculateRoomValuesAcross(styled, price.deluxe);
        // The style's figure is the customer price plus freight, rounded to the cent.
        summary(style.name, cents(v.customerPrice + v.freight));
    }
}

// Writes the choice number into the room's Parm<n> field and, when the room has a field named by
// the code, the choice's abbreviation. When the catalog lacks the parameter, nothing is written.
void Writer::setRoomChoice(const char *code, int choice, const std::string &abbrev)
{
    const int parm = m_catalog.GetParmNo(code);
    if (parm <= 0)
        return;
    m_quote.Rooms.field("Parm" + std::to_string(parm)).set(choice);
    if (m_quote.Rooms.fieldExists(code))
        m_quote.Rooms.field(code).set(abbrev);
}

StylePrice Writer::priceInStyle(const CatalogStyle &style)
{
    // The room takes the style (and the catalog the style names) in its row buffer only: the
    // prices read the room's choices from there, and the buffer is dropped however the pricing
    // ends, so the quote stays as it is.
    db::Table &rooms = m_quote.Rooms;
    rooms.edit();
    struct DropBuffer
    {
        db::Table &rooms;
        ~DropBuffer() { rooms.cancel(); }
    } drop{rooms};
    m_catalog.FindStyle(style.number);
    // The room's CAT choice changes only when the style has a catalog lookup. Otherwise it keeps
    // the room's own.
    if (!m_catalog.fCatalogLookup().empty())
        setRoomChoice("CAT", m_catalog.fGetCatalogChoiceNo(), m_catalog.fGetCatalogChoiceAbbrev());
    setRoomChoice("STY", style.number,
                  m_catalog.ChoiceAbbrev(m_catalog.GetParmNo("STY"), style.number));

    StylePrice price;
    // The catalog is positioned on the edited room buffer, so the prices read the style just set.
    pricecalc::positionCatalogOnRoom(m_catalog, m_quote);
    m_catalog.fFindCatalogChoice(m_quote.fGetCurrRoomParmNo("CAT"));
    price.deluxe = m_catalog.fCabStyleDeluxe();
    const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
    for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next()) {
        const int qty = m_quote.PartQty();
        if (!m_catalog.FindPart(m_quote.PartName())) {
            price.notAvailable = true;
            continue;
        }
        const pricecalc::PartInputs inputs = pricecalc::gatherPartInputs(m_catalog, room);
        const double partPrice = pricecalc::fGetPartPrice(m_catalog, inputs);
        if (partPrice < 0) {
            price.notAvailable = true;
            continue;
        }
        // Each part's amount is rounded before it is added, the same way as on the room's own part
        // lines.
        price.partsAndMods = cents(price.partsAndMods + cents(partPrice * qty));
        pricecalc::PartDrawers drawers = pricecalc::partDrawers(m_catalog, qty);
        const int group = m_catalog.fGetCabGroupNo();
        for (m_quote.Mods.first(); !m_quote.Mods.eof(); m_quote.Mods.next()) {
            // The mask is tested against the style being priced, not the room's own style.
            if (!m_catalog.FindCabModNoErrorMsg(group, m_quote.ModNo()) ||
                !catalog::maskAllows(
                    m_catalog.dataset(CatalogDs::CabMods).field("StyleMask").asString(),
                    style.number)) {
                price.notAvailable = true;
                continue;
            }
            price.partsAndMods = cents(price.partsAndMods +
                                       cents(pricecalc::fModAmount(m_catalog, m_quote, inputs,
                                                                   room.styleCustomOrdered, qty)));
            if (m_catalog.fRemoveDrawers())
                pricecalc::removeDrawers(drawers);
        }
        price.drawers4 += drawers.no4;
        price.drawers7 += drawers.no7;
        price.rollOuts += drawers.rollOuts;
    }
    // On return, DropBuffer's destructor cancels the room's edit, so the chosen style and catalog
    // are never written to the quote.
    return price;
}

void Writer::WriteJobSummary()
{
    JobRates rates;
    rates.salesTaxRate = m_quote.SalesTax();
    // The job's own add-ons are listed after the last room's lines, before the job summary's
    // keep-together blank.
    rates.taxableAddOns = WriteRoomAddOns(true, true);
    rates.nonTaxableAddOns = WriteRoomAddOns(true, false);
    rates.showFreight = m_quote.ShowFreightPrice();
    rates.taxOnFreight = m_quote.fIncludeTaxOnFreight();
    rates.freightMin = m_quote.DFreightMin();
    // finishJob adds the job's add-ons, sales tax and the freight minimum to the summed room
    // values. m_freightMinimum records whether freight was raised to the minimum.
    const Values job = finishJob(m_result.job, rates, &m_freightMinimum);
    m_result.job = job;

    const int tag = TagJobSummary;
    add(std::string(), TagKeep10);
    add(dashLine(), tag);
    if (m_kind == PurchaseOrder) {
        line("ENTIRE ORDER", tag);
        summary("Cabinets & Parts, List Price", job.listPrice, tag);
        if (job.finishUpCharge > 0)
            summary("Finish Upcharge", job.finishUpCharge, tag);
        // The order total is the list price plus any up-charge, rounded. Customer price, tax and
        // freight are left off the order form.
        summary("ORDER TOTAL", cents(job.listPrice + job.finishUpCharge), tag);
        add(summaryLine("", "=========="), tag);
        return;
    }
    line("All Rooms Combined", tag);
    const bool quoteOnly = m_kind == CustomerQuote || m_kind == Invoice;
    // The customer quote and invoice show only the customer price for the parts, never the list
    // price or dealer cost.
    if (quoteOnly) {
        summary("Cabinets & Parts, Customer Price", job.customerPrice, tag);
    } else {
        summary("Cabinets & Parts, List Price", job.listPrice, tag);
        if (job.finishUpCharge > 0) {
            summary("Finish Upcharge", job.finishUpCharge, tag);
            summary("Sub Total", job.subTotal, tag);
        }
        summary(m_options.showCustMult
                    ? "Customer Price (" + text::formatGeneral(m_quote.Multiplier()) + ")"
                    : std::string("Customer Price"),
                job.customerPrice, tag);
        if (m_quote.fGetDealerBoolean("ShowDealerCost"))
            summary("Dealer Cost (" + text::formatGeneral(m_quote.DealerMultiplier()) + ")",
                    job.dealerCost, tag);
    }
    // The caption notes when the freight shown is the dealer's minimum rather than the computed
    // amount.
    const std::string freightCaption = m_freightMinimum ? "Freight         ( Minimum )" : "Freight";
    const bool freight = rates.showFreight;
    summary("Price of Taxable Room AddOns     ", job.taxableAddOns, tag);
    if (freight && rates.taxOnFreight)
        summary(freightCaption, job.freight, tag);
    summary("Sales Tax (" + percentText(rates.salesTaxRate) + " %)", job.salesTax, tag);
    summary("Price of Non Taxable Room AddOns ", job.nonTaxableAddOns, tag);
    if (freight && !rates.taxOnFreight)
        summary(freightCaption, job.freight, tag);
    if (m_quote.ShowInstallPrice())
        summary("Installation", job.installation, tag);
    summary("JOB TOTAL . . . . . . . . . . . .", job.total, tag);
    add(summaryLine("", "=========="), tag);
}

} // namespace

std::string summaryLine(const std::string &caption, const std::string &value)
{
    // Example: 8 margin blanks, 27 indent blanks and a caption cut or padded to 37 put the value
    // 72 characters from the line's start.
    return margin() + blanks(kSummaryIndent) + fixedText(caption, kSummaryCaption, 0) + value;
}

std::vector<CatalogStyle> enabledStyles(TCatalog &catalog)
{
    // Walks the catalog's style table, which moves its current row, and keeps each style the
    // catalog reports enabled as its number and name, in table order.
    std::vector<CatalogStyle> styles;
    db::Table &table = catalog.dataset(CatalogDs::CabStyles);
    for (table.first(); !table.eof(); table.next())
        if (catalog.fGetStyleEnabled())
            styles.push_back({int(table.field("StyleNo").asInt()), catalog.StyleName()});
    return styles;
}

FormResult writeForm(TCatalog &catalog, TQuote &quote, const FormOptions &options)
{
    // One Writer is made per form. The current rows of the quote and catalog are left wherever the
    // run ended.
    return Writer(catalog, quote, options).run();
}

} // namespace pricing::textform
