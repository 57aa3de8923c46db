/*
 * Fills rbQuote's heading blocks from the quote store as the report prints them. TitleBeforePrint
 * sets the run's tax rate and multipliers, recomputes the add-on taxes and empties the exception
 * memo. The customer block and the purchase-order heading assemble their name and city lines and
 * their rush, replacement and comment texts. For each room, RoomDetailBandBeforePrint positions
 * the catalog on the room's style before the host's forecast question and parts pass.
 * RoomHeaderBandBeforePrint then resets the room heading, warns when a room parameter is unset,
 * and has fillRoomHeading write the catalog's choice names into the caption grid.
 */
#include "reports/qr.h"

// The heading blocks of the first page (customer block, purchase-order heading), the title
// band's rates and the room band and room heading.

#include "catalog/catalog.h"
#include "platform/report/units.h"
#include "platform/ui/prompts.h"
#include "pricecalc/part_pricer.h"
#include "quotes/quote.h"

#include <algorithm>
#include <array>

using namespace rpt;

namespace {

// Turns store text into label text.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// A field of the table's current record, as text.
std::string text(db::Table &table, const char *field)
{
    return table.field(field).asString();
}

} // namespace

void TQR::TitleBeforePrint()
{
    // The dealer's tax rate is read once per run and kept in m_salesTax.
    m_salesTax = m_quote.Dealer.field("SalesTax").asDouble();
    // Every add-on of the quote gets the run's rate, whatever filter an earlier step left.
    m_quote.pClearAddOnsFilter();
    m_quote.pCalculateAddonTaxes();
    // The customer and dealer multipliers come from the quote header.
    m_customerMult = m_quote.Headers.field("QuoteMult").asDouble();
    m_dealerMult = m_quote.Headers.field("DealerMult").asDouble();
    // Exception lines of an earlier run are dropped before this run adds its own.
    find<Memo>("memException")->clear();
}

void TQR::ppDetailBand1BeforePrint()
{
    db::Table &h = m_quote.Headers;
    // First and last name joined by one blank; an empty first name leaves a leading blank.
    find<Label>("lblName")->setText(q(text(h, "FirstName") + " " + text(h, "LastName")));
    // Joined as "City, ST.  Zip": a comma, then a period and two blanks before the zip.
    find<Label>("lblCityStateZip")
        ->setText(q(text(h, "City") + ", " + text(h, "State") + ".  " + text(h, "Zip")));
}

void TQR::POTitleBandBeforePrint()
{
    auto *rush = find<Label>("lblRush");
    auto *replacement = find<Label>("lblReplacementTitle");
    // Both banners start empty on every print, so an order that has lost its rush or replacement
    // flag shows none.
    rush->setText({});
    replacement->setText({});
    if (m_quote.Headers.field("RushOrder").asBool())
        rush->setText("* * * * * * * * * RUSH ORDER * * * * * * * * *");
    if (m_quote.fIsItAReplacementOrder())
        replacement->setText("* * * REPLACEMENT ORDER - SEE NOTE BELOW * * *");
    // Both labels share one box. When the rush banner shows, the replacement banner moves 0.2333
    // inch (about 17 points) down beneath it; otherwise it takes the top.
    replacement->setTop(rush->text().isEmpty() ? 0 : inch(0.2333));
}

void TQR::PODetailBandBeforePrint()
{
    db::Table &h = m_quote.Headers;
    db::Table &d = m_quote.Dealer;
    find<Label>("lblPOForName")->setText(q(text(h, "FirstName") + " " + text(h, "LastName")));
    find<Label>("lblPOBillCityStateZip")
        ->setText(q(text(d, "BusCity") + ", " + text(d, "BusState") + ".  " + text(d, "BusZip")));
    find<Label>("lblPOShipCityStateZip")
        ->setText(
            q(text(h, "ShipCity") + ", " + text(h, "ShipState") + ".  " + text(h, "ShipZip")));
    auto *replacement = find<Memo>("memReplacement");
    // Cleared first and filled only for a replacement order, then hidden whenever it is left
    // without lines.
    replacement->clear();
    if (m_quote.fIsItAReplacementOrder())
        replacement->addLine(
            q("REPLACEMENT: " + text(h, "OriginalOrderNo") + " / " + text(h, "OriginalPONo")));
    replacement->setVisible(!replacement->lines().isEmpty());
    // Comment1 to Comment3 each fill one memo. An empty comment both empties and hides its memo.
    for (int i = 1; i <= 3; ++i) {
        auto *memo = find<Memo>(QStringLiteral("memComment%1").arg(i));
        const std::string comment = h.field("Comment" + std::to_string(i)).asString();
        memo->setLines(comment.empty() ? QStringList() : QStringList{q(comment)});
        memo->setVisible(!comment.empty());
    }
}

void TQR::RoomDetailBandBeforePrint()
{
    // The catalog stands on the room's style before the forecast is asked, so that the
    // question names this room's style, not the previous room's. The across-all-styles pass
    // runs at the forecast factor it set itself.
    pricecalc::positionCatalogOnRoom(m_catalog, m_quote);
    m_catalog.fFindCatalogChoice(m_quote.fGetCurrRoomParmNo("CAT"));
    if (m_style != 5)
        m_host->pCheckForPriceForecast();
    m_host->pCycleThruPartsTable();
}

// True only when the catalog defines the code, that is, its parameter number is above zero.
bool TQR::hasParm(const std::string &code)
{
    return m_catalog.GetParmNo(code) > 0;
}

std::string TQR::choiceName(const std::string &code)
{
    // An unknown code gives an empty name without asking the catalog for a choice.
    const int parm = m_catalog.GetParmNo(code);
    if (parm <= 0)
        return {};
    // ChoiceName answers "" for an unchosen or unknown choice, never another row's name.
    return m_catalog.ChoiceName(parm, m_quote.fGetCurrRoomParmNo(code));
}

void TQR::RoomHeaderBandBeforePrint()
{
    // The band prints once per room, so everything the previous room may have set is reset first:
    // the box construction value, the green bar and the optional caption rows.
    find<Label>("lblBoxConstVal")->setText({});
    find<Shape>("GreenBar")->setVisible(false);
    m_quote.pFilterAddonsTable(false);
    for (const char *name :
         {"lblDrawerColor", "lblDrawerOption", "lblUpperDoor", "lblDrawerFront",
          "lblExteriorOption", "lblFrameProfile", "lblLowerDoor", "lblDeepDrawerFront"}) {
        setVisible(QString::fromLatin1(name), false);
        setVisible(QString::fromLatin1(name) + "Val", false);
    }
    // fillRoomHeading renames this caption to "Shallow Drw Front:" when the room has CDFS, so each
    // room starts from the default text.
    find<Label>("lblDrawerFront")->setText("Drawer Front Type:");
    m_host->pUpdateRoomScreen(false);

    // Checks the room's "Parm<n>" column for every catalog parameter. The first value that is 0 or
    // absent warns once and ends the check.
    for (int i = 1; i <= m_catalog.NoParms(); ++i) {
        if (m_quote.Rooms.valueOr("Parm" + std::to_string(m_catalog.ParmNo(i)), 0) == 0) {
            ui::prompts().warning("Room Parameters Incomplete");
            // The heading still shows this room, its unchosen names empty.
            break;
        }
    }
    fillRoomHeading();
}

void TQR::fillRoomHeading()
{
    std::string color;
    std::string option;
    std::string doorColor;
    std::string doorOption;
    // Appends " - " and the shade's choice name unless the catalog lacks the shade parameter or
    // the shade reads "N/A". For example, "White" with shade "Glaze" gives "White - Glaze".
    auto withShade = [this](std::string name, const char *shadeCode) {
        if (hasParm(shadeCode))
            if (const std::string shade = choiceName(shadeCode); shade != "N/A")
                name += " - " + shade;
        return name;
    };
    // Two-tone rooms show separate box and door/drawer colors and options, so the two drawer rows
    // are turned back on. Single-tone rooms leave them hidden.
    if (m_quote.fGetRoomsDuoTone()) {
        find<Label>("lblBoxColor")->setText("Cabinet Box Color:");
        find<Label>("lblBoxOption")->setText("Cabinet Box Option:");
        find<Label>("lblDrawerColor")->setText("Door/Drawer Color:");
        find<Label>("lblDrawerOption")->setText("Door/Drawer Option:");
        for (const char *name : {"lblDrawerColor", "lblDrawerOption"}) {
            setVisible(QString::fromLatin1(name), true);
            setVisible(QString::fromLatin1(name) + "Val", true);
        }
        color = withShade(choiceName("FN1"), "FS1");
        option = choiceName("FO1");
        doorColor = withShade(choiceName("FN2"), "FS2");
        doorOption = choiceName("FO2");
    } else {
        find<Label>("lblBoxColor")->setText("Finish Color:");
        find<Label>("lblBoxOption")->setText("Finish Option:");
        color = choiceName("FIN");
        static const std::array<const char *, 12> customNames = {
            "CCSample",           "CCApproved",
            "CStainSample",       "CustStainApproved",
            "NonSTD PaintSample", "NonSTD PaintApprove",
            "NonSTD StainSample", "NonSTD StainApprove",
            "CustMelApprove",     "CustMelGrainApprove",
            "CustMelSample",      "CustMelGrainSample"};
        const int finParm = m_catalog.GetParmNo("FIN");
        // Scans every catalog parameter for a chosen choice whose name is in customNames. Each
        // match replaces the color with the FIN choice's abbreviation, ": " and the room's custom
        // finish text for that parameter, so the last match wins.
        for (int i = 1; i <= m_catalog.NoParms(); ++i) {
            const int parm = m_catalog.ParmNo(i);
            const int chosen = m_quote.Rooms.valueOr("Parm" + std::to_string(parm), 0);
            if (chosen <= 0)
                continue;
            const std::string name = m_catalog.ChoiceName(parm, chosen);
            if (std::find(customNames.begin(), customNames.end(), name) == customNames.end())
                continue;
            // Without a FIN parameter the abbreviation is empty and the color starts with ": ".
            const std::string abbrev =
                finParm > 0 ? m_catalog.ChoiceAbbrev(finParm, m_quote.fGetCurrRoomParmNo("FIN"))
                            : std::string();
            color = abbrev + ": " + m_quote.fGetCurrRoomCustomFin(m_catalog.fGetRoomParmCode(parm));
        }
        // The FSN shade is appended to custom finish text as well.
        color = withShade(color, "FSN");
        option = choiceName("FOP");
    }

    std::string style = choiceName("STY");
    // Style "Shaker" with SPC choice "Oak" gives "Shaker-Oak"; with SPC unset the style name
    // stands alone.
    if (hasParm("SPC") && m_quote.fGetCurrRoomParmNo("SPC") > 0)
        style += "-" + choiceName("SPC");
    find<Label>("lblStyleVal")->setText(q(style));
    // With no CBX in the catalog the value stays empty, as RoomHeaderBandBeforePrint left it.
    if (hasParm("CBX"))
        find<Label>("lblBoxConstVal")->setText(q(choiceName("CBX")));

    struct Optional
    {
        const char *code;
        const char *caption; // caption label
        const char *text;    // its caption text, or nullptr to keep it
    };
    // UPD and CUPD share lblUpperDoor, and DRF and CDFS share lblDrawerFront. When both of a pair
    // are set, the later entry's value wins, and CDFS also renames the caption.
    static const Optional optional[] = {{"UPD", "lblUpperDoor", nullptr},
                                        {"DRF", "lblDrawerFront", nullptr},
                                        {"EXT", "lblExteriorOption", nullptr},
                                        {"FPR", "lblFrameProfile", nullptr},
                                        {"CUPD", "lblUpperDoor", nullptr},
                                        {"CLOD", "lblLowerDoor", nullptr},
                                        {"CDFS", "lblDrawerFront", "Shallow Drw Front:"},
                                        {"CDFD", "lblDeepDrawerFront", nullptr}};
    for (const Optional &o : optional) {
        // A row shows only when the catalog has the parameter and the room chose a value for it.
        if (!hasParm(o.code) || m_quote.fGetCurrRoomParmNo(o.code) <= 0)
            continue;
        const QString caption = QString::fromLatin1(o.caption);
        find<Label>(caption + "Val")->setText(q(choiceName(o.code)));
        if (o.text)
            find<Label>(caption)->setText(QString::fromLatin1(o.text));
        setVisible(caption, true);
        setVisible(caption + "Val", true);
    }

    // In single-tone rooms doorColor and doorOption stay empty, and their rows are hidden.
    find<Label>("lblBoxColorVal")->setText(q(color));
    find<Label>("lblBoxOptionVal")->setText(q(option));
    find<Label>("lblDrawerColorVal")->setText(q(doorColor));
    find<Label>("lblDrawerOptionVal")->setText(q(doorOption));
    find<Label>("lblHingeTypeVal")->setText(q(choiceName("HIN")));
    find<Label>("lblBoxTypeVal")->setText(q(choiceName("DRA")));
    find<Label>("lblDoorPrepVal")->setText(q(choiceName("HAN")));
    // Written again after the loop: the FPR choice, or "N/A" when the catalog has no FPR. In that
    // case the row stays hidden.
    find<Label>("lblFrameProfileVal")->setText(hasParm("FPR") ? q(choiceName("FPR")) : "N/A");
    find<Label>("lblPackagingMethVal")->setText(q(choiceName("PAK")));

    const std::string date = m_quote.fGetVersionDate();
    // An empty version date drops the " - Effective" suffix.
    const std::string effective = date.empty() ? std::string() : " - Effective " + date;
    // Room 2 named Kitchen prints "R O O M    2  -  Kitchen  :  (" followed by the program
    // version, ":", the price version, any effective date and ")".
    find<Label>("lblRoom")->setText(
        q("R O O M    " + m_quote.RoomNo() + "  -  " + text(m_quote.Rooms, "RoomName") + "  :  (" +
          m_programVersion + ":" + m_quote.fGetQuotePriceVers() + effective + ")"));
}
