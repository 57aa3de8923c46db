/*
 * Fills the quote report's part, pulls, room add-on and job add-on detail bands just before each
 * row prints, and collects an error memo of parts and mods that are not available. The part band
 * looks up the current part, its group and its class in the catalog, then builds the type text,
 * side labels, drawer-front count, priced mods line and not-available flags. m_style changes the
 * layout: styles 2 and 3 place the not-available label, style 3 lists mods without prices, and
 * style 5 also passes each exception line to AASExceptionLine when it is set.
 */
#include "reports/qr.h"

// The part lines with their mods and the exceptions they record, the pulls section and the
// room and job add-on lines.

#include "catalog/catalog.h"
#include "platform/report/units.h"
#include "pricecalc/mod_amount.h"
#include "pricecalc/part_inputs.h"
#include "quotes/quote.h"

#include <optional>

using namespace rpt;

namespace {

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

QString sideText(char c)
{
    // A blank or NUL side character gives empty text, so the label prints nothing.
    return c == ' ' || c == 0 ? QString() : QString(QChar::fromLatin1(c));
}

} // namespace

void TQR::addException(const std::string &line)
{
    auto *memo = find<Memo>("memException");
    // The "ERROR LIST" heading is written only once, ahead of the first exception.
    if (memo->lines().isEmpty())
        memo->addLine("ERROR LIST");
    memo->addLine(q(line));
    if (m_style == 5 && AASExceptionLine)
        AASExceptionLine(line);
}

void TQR::PartsDetailBandBeforePrint()
{
    auto *mods = find<Memo>("memMods");
    mods->clear();
    const int qty = m_quote.PartQty();
    const std::string partName = m_quote.PartName();
    // Order matters: the group and class numbers are read from the catalog after the part lookup
    // has positioned it.
    m_catalog.FindPart(partName);
    m_catalog.FindGroup(m_catalog.fGetCabGroupNo());
    m_catalog.FindClass(m_catalog.CabClassNo());

    // Type text.
    std::string type;
    const int partType = m_quote.fGetPartType();
    if (m_quote.fCustomPartTypeSqInch() || m_quote.fCustomPartTypeSqFeet() ||
        m_quote.fCustomPartTypeMetric()) {
        type = m_quote.fBuildDeminsionDescription();
        // Custom parts with types 1400–1599 or 2400–2599 get the part style and finish in front of
        // the dimensions, e.g. type 1450 gives "style finish dimensions".
        if ((partType >= 1400 && partType <= 1599) || (partType >= 2400 && partType <= 2599))
            type = m_quote.fGetPartStyle() + " " + m_quote.fGetPartFinish() + " " + type;
    } else {
        const QString abbrev = q(m_catalog.GroupAbbrev());
        const QString className = q(m_catalog.ClassName());
        const int group = m_catalog.fGetCabGroupNo();
        // An empty abbreviation is in every name, yet still prints its " - ".
        const bool inClass = !abbrev.isEmpty() && className.toUpper().contains(abbrev.toUpper());
        // Groups 4, 8 and 9 always print the class name alone, without the abbreviation.
        if (inClass || group == 4 || group == 8 || group == 9)
            type = className.toStdString();
        else
            type = abbrev.toStdString() + " - " + className.toStdString();
    }
    auto *lblType = find<Label>("lblType");
    lblType->setText(q(type));
    // Text of 30 or more characters drops from font size 8 to size 7 to fit the label.
    lblType->setFontSize(type.size() < 30 ? 8 : 7);

    // Sides.
    const char hinge = m_quote.HingeSide();
    find<Label>("HS")->setText(hinge == 'N' ? QString() : sideText(hinge));
    find<Label>("BS")->setText(sideText(m_quote.BlindSide()));
    const char finish = m_quote.FinishSide();
    // Only B, R or L print as a finished end; any other value leaves the label blank.
    find<Label>("lblFE")->setText(finish == 'B' || finish == 'R' || finish == 'L' ? sideText(finish)
                                                                                  : QString());
    // The grip count prints beside a grip amount, unless the detailed quote hides the grips.
    setVisible("dbGripCT", m_quote.Parts.field("GripAmt").asDouble() != 0 &&
                               !(m_style == 2 && prefs().fGetHideGrips()));

    int fronts = m_catalog.fGetNoShallowDF() + m_catalog.fGetNoDeepDF();
    // Shallow and deep fronts take precedence, and the plain front count is used only when both
    // are zero; e.g. 2 shallow, 1 deep and quantity 3 print 9.
    if (fronts == 0)
        fronts = m_catalog.fGetNoDrawerFronts();
    find<Label>("pplblDFCt")->setText(QString::number(fronts * qty));

    // Mods: numbered over every row, listed only when the catalog knows them for the group.
    const int group = m_catalog.fGetCabGroupNo();
    std::optional<pricecalc::RoomInputs> room;
    std::optional<pricecalc::PartInputs> inputs;
    std::string modsText;
    int n = 0;
    for (m_quote.Mods.first(); !m_quote.Mods.eof(); m_quote.Mods.next()) {
        // n counts every mod row, including skipped ones, so the error list numbers match each
        // mod's position in the quote.
        ++n;
        if (!m_catalog.FindCabModNoErrorMsg(group, m_quote.ModNo()))
            continue;
        // Room and part inputs are gathered only once, on the first mod the catalog knows.
        // Gathering moves the catalog, so the part and the current mod are found again before the
        // amount is priced.
        if (!room) {
            room = pricecalc::gatherRoomInputs(m_catalog, m_quote);
            m_catalog.FindPart(partName);
            inputs = pricecalc::gatherPartInputs(m_catalog, *room);
            m_catalog.FindCabModNoErrorMsg(group, m_quote.ModNo());
        }
        const double amount =
            pricecalc::fModAmount(m_catalog, m_quote, *inputs, room->styleCustomOrdered, qty);
        const std::string modText = m_quote.ExtModName(" - ");
        std::string priceText;
        if (m_quote.Mods.field("MNA").asBool()) {
            addException("Mod #" + std::to_string(n) + "   " + modText + "   Not Available For   " +
                         partName + "   For   " + m_catalog.StyleName() + "   For Room   " +
                         m_quote.RoomNo());
            priceText = "#" + std::to_string(n) + " NA - SEE ERROR LIST";
        } else {
            priceText = PriceS(amount);
        }
        // Style 3 prints names one per line with no prices, while other styles join "name(price)"
        // entries with "     *     " into a single line.
        if (m_style == 3) {
            if (mods->lines().isEmpty())
                mods->addLine("MODS:");
            mods->addLine(q(modText));
        } else {
            if (!modsText.empty())
                modsText += "     *     ";
            modsText += modText + "(" + priceText + ")";
        }
    }
    if (!modsText.empty())
        mods->addLine(q("MODS:      " + modsText));

    auto *na = find<Label>("lblNotAvailable");
    const bool detailOrOrder = m_style == 2 || m_style == 3;
    // An unavailable part always adds an exception, but only styles 2 and 3 place and show the
    // label. For those styles the label is hidden again on available parts so that it does not
    // carry over to later rows.
    if (m_quote.Parts.field("CNA").asBool()) {
        if (detailOrOrder) {
            na->setVisible(true);
            na->setTop(inch(0.0104));
            na->setLeft(inch(4.4583));
        }
        addException("Part #" + m_quote.fGetPartId() + "   \"" + partName +
                     "\"   Not Available For   " + m_catalog.StyleName() + "   For    Room " +
                     m_quote.RoomNo());
    } else if (detailOrOrder) {
        na->setVisible(false);
    }

    auto *ponc = find<Label>("lblPONC");
    if ((m_style == 3 || m_style == 6) && ponc->isVisible())
        ponc->setText(q("  PONC DATA   =>  " + m_quote.Parts.field("PONC").asString()));

    auto *bar = find<Shape>("GreenBar");
    // Flipping the bar on each row gives alternating shaded lines.
    bar->setVisible(!bar->isVisible());
}

void TQR::PullsDetailBandBeforePrint()
{
    auto *memo = find<Memo>("memPullsInfo");
    // Each pulls row starts with the memo, handle counts and dash line hidden and both handle
    // variables reset to zero.
    memo->clear();
    memo->setVisible(false);
    for (const char *name : {"varDoorHandles", "varDrawerHandles", "lblDashLine"})
        setVisible(QString::fromLatin1(name), false);
    find<Variable>("varDoorHandles")->setValue(0);
    find<Variable>("varDrawerHandles")->setValue(0);
}

void TQR::PullsDetailBandAfterPrint()
{
    // The Pulls control is shown again once the row has printed.
    setVisible("Pulls", true);
}

void TQR::AddOnsDetailBandBeforePrint()
{
    // Prints "Y" only for add-ons marked as taxed.
    find<Label>("lblRmTaxAO")->setText(m_quote.AddOns.field("WithTax").asBool() ? "Y" : "");
}

void TQR::JobAddOnsDetailBandBeforePrint()
{
    find<Label>("lblJobTaxAO")->setText(m_quote.AddOns.field("WithTax").asBool() ? "Y" : "");
}

void TQR::MainSummaryBandBeforePrint()
{
    m_quote.pFilterAddonsTable(true);
}
