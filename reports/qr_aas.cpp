/*
 * Builds and fills rbAAS, the across-all-styles comparison. buildAAS lays out a first-page title
 * block, a page header for later pages, a group per room and the detail rows over the AAS
 * pipeline, and a stretching exceptions memo at the end. As the report prints, the band events
 * fill the customer and quote captions from the quote store, restart and count the rows of each
 * room, and hide the padding rows. Exception lines reach the memo through AASExceptionLine, which
 * buildAAS wires and pClearAndSetmemAAS restarts. pPrint_rbAAS prints or previews and keeps the
 * pages.
 */
#include "reports/qr.h"

// The across-all-styles report rbAAS: the rows the style-5 passes wrote into AcrossAllStyles,
// one group per room (kept together), in three columns on portrait Letter, and the exceptions
// those passes met. Geometry in points (576 between the margins, 192 per column).

#include "platform/report/units.h"
#include "quotes/quote.h"

using namespace rpt;

namespace {

// 18 points a side is the 6.35 mm margin buildAAS sets on the report.
constexpr double kWidth = 576; // 612 - 2 x 18
constexpr double kColumn = kWidth / 3;
constexpr double kLine = 12;

// A box defaults to one 12-point line.
QRectF box(double x, double y, double w, double h = kLine)
{
    return QRectF(x, y, w, h);
}

// The caution text of the title band, one memo line per entry.
const char *const kCaution[] = {
    "CAUTION: This pricing option DOES NOT accurately price upgrades or",
    "options that a style does not offer: a room priced in another style keeps",
    "its own modifications and parts, and those the style cannot supply are",
    "listed below as exceptions. Use these figures to compare styles only;",
    "price the chosen style as a quote of its own before ordering.",
};

} // namespace

void TQR::buildAAS()
{
    rbAAS.setPaperSize(Paper::letter());
    rbAAS.setOrientation(Orientation::Portrait);
    rbAAS.setMargins(QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35)));
    // The group and detail boxes below are sized to one 192-point column (kColumn) so that they
    // fit the three columns.
    rbAAS.setColumns(3);
    rbAAS.setPipeline(&AAS);

    // Printed on the first page only. Its 150 points hold the black bar at 0, the quote line at
    // 20, the prepared-by and address block from 36 to 78, and the caution memo from 92 to 148.
    Band *title = keep(rbAAS.addBand(BandKind::Title, "AASTitleBand", 150));
    auto *bar = add<Shape>(title, "shpAASTitle", box(0, 0, kWidth, 16));
    bar->setBrushColor(Qt::black);
    auto *caption =
        add<Label>(title, "lblAASTitle", box(6, 2, 300, 12), "A C R O S S    A L L   S T Y L E S");
    caption->setFontSize(11);
    caption->setBold(true);
    caption->setFontColor(Qt::white);
    // The page number and print date sit white on the black bar, like the caption.
    for (auto *c :
         {add<SystemVariable>(title, "sysAASTitlePage", box(310, 3, 60), SystemField::PageNumber),
          add<SystemVariable>(title, "sysAASTitleDate", box(370, 3, 110),
                              SystemField::PrintDateTime)})
        c->setFontColor(Qt::white);
    add<Label>(title, "lblAASPONo", box(482, 3, 24), "PO No")->setFontColor(Qt::white);
    // PO No comes from the H pipeline, not from AAS.
    add<DBText>(title, "dbAASPONo", box(506, 3, 70), &H, "PONo")->setFontColor(Qt::white);
    add<Label>(title, "lblAASQuote", box(0, 20, kWidth))->setBold(true);
    add<Label>(title, "lblAASPreparedBy", box(0, 36, 50), "Prepared by:");
    add<DBText>(title, "dbAASSalesPersn", box(50, 36, 150), &H, "SalesPersn");
    add<Label>(title, "lblAASPreparedFor", box(330, 36, 60), "Prepared For:");
    add<Label>(title, "lblAASName", box(390, 36, 186));
    add<DBText>(title, "dbAASAddress1", box(390, 46, 186), &H, "Address1");
    add<DBText>(title, "dbAASAddress2", box(390, 56, 186), &H, "Address2");
    add<Label>(title, "lblAASCityStateZip", box(390, 66, 186));
    add<Label>(title, "lblAASHomePhone", box(330, 78, 50), "Home Phone:");
    add<DBText>(title, "dbAASHomePhone", box(380, 78, 70), &H, "HomePhone");
    add<Label>(title, "lblAASBusPhone", box(452, 78, 44), "Bus. Phone");
    add<DBText>(title, "dbAASBusPhone", box(496, 78, 80), &H, "BusPhone");
    auto *caution = add<Memo>(title, "memAASCaution", box(0, 92, kWidth, 56));
    for (const char *line : kCaution)
        caution->addLine(QString::fromLatin1(line));
    // The name, city line and quote line have no text until this event fills them from the quote
    // header.
    title->onBeforePrint([this] { AASTitleBandBeforePrint(); });

    // Later pages get only the bar and its caption, because the title band already shows them on
    // the first page.
    Band *header = keep(rbAAS.addBand(BandKind::PageHeader, "AASHeaderBand", 20));
    header->setPrintOnFirstPage(false);
    add<Shape>(header, "shpAASHeader", box(0, 0, kWidth, 16))->setBrushColor(Qt::black);
    auto *again = add<Label>(header, "lblAASHeader", box(6, 2, 300, 12),
                             "A C R O S S    A L L   S T Y L E S");
    again->setBold(true);
    again->setFontColor(Qt::white);
    add<SystemVariable>(header, "sysAASHeaderPage", box(310, 3, 60), SystemField::PageNumber)
        ->setFontColor(Qt::white);

    // Rows are grouped on RoomID and each group is kept together. The footer has zero height and
    // prints nothing.
    Group *room = rbAAS.addGroup("RoomID", "AASGroup");
    room->setKeepTogether(true);
    Band *roomHeader = keep(room->header());
    roomHeader->setHeight(18);
    // The room caption ends six points short of the column's width.
    add<Label>(roomHeader, "lblAASRoom", box(0, 4, kColumn - 6))->setBold(true);
    roomHeader->onBeforePrint([this] { AASGroupHeaderBeforePrint(); });
    room->footer()->setHeight(0);

    Band *detail = keep(rbAAS.addBand(BandKind::Detail, "AASDetailBand", kLine));
    add<DBText>(detail, "dbAASStyleName", box(0, 0, kColumn - 60), &AAS, "StyleName");
    // The amount takes the column's last 60 points less six: it spans 132 to 186, right-aligned,
    // leaving the next column six points clear.
    auto *amount = add<DBText>(detail, "dbAASAmount", box(kColumn - 60, 0, 54), &AAS, "Amount");
    amount->setDisplayFormat("#,0.00");
    amount->setAlignment(Qt::AlignRight);
    // A separator across the row. QRDetailBeforePrint decides per row whether it shows.
    add<Line>(detail, "AASline", box(0, 0, kColumn - 6, 1));
    detail->onBeforePrint([this] { QRDetailBeforePrint(); });

    Band *summary = keep(rbAAS.addBand(BandKind::Summary, "AASSummaryBand", 0));
    summary->setPrintHeight(PrintHeight::Dynamic);
    // Starts one line high and stretches with the exception lines; the band's dynamic height
    // follows it.
    auto *memo = add<Memo>(summary, "memAAS", box(0, 6, kWidth, kLine));
    memo->setStretch(true);
    // Captures the memo's pointer. The memo lives in rbAAS's summary band, so the callback is
    // usable only after buildAAS has run and for as long as rbAAS exists.
    AASExceptionLine = [memo](const std::string &line) {
        memo->addLine(QString::fromStdString(line));
    };
    // The memo carries its heading even before any pass adds exceptions.
    pClearAndSetmemAAS();
}

// Needs buildAAS to have created memAAS, since find returns null otherwise. Every earlier line is
// dropped before the heading and blank line are written again.
void TQR::pClearAndSetmemAAS()
{
    auto *memo = find<Memo>("memAAS");
    memo->clear();
    memo->addLine("Across All Styles Exceptions");
    memo->addLine("");
}

void TQR::AASTitleBandBeforePrint()
{
    // Reads the current record of the quote store's Headers table.
    db::Table &h = m_quote.Headers;
    find<Label>("lblAASName")
        ->setText(QString::fromStdString(h.field("FirstName").asString() + " " +
                                         h.field("LastName").asString()));
    find<Label>("lblAASCityStateZip")
        ->setText(QString::fromStdString(h.field("City").asString() + ", " +
                                         h.field("State").asString() + ".  " +
                                         h.field("Zip").asString()));
    find<Label>("lblAASQuote")
        ->setText(QString::fromStdString("Q U O T E  #  " + std::to_string(m_quote.fGetQuoteNo()) +
                                         "  -  " + "  :  (" + m_programVersion + ":" +
                                         m_quote.fGetQuotePriceVers() + ")"));
}

void TQR::AASGroupHeaderBeforePrint()
{
    // Each room restarts the row count that QRDetailBeforePrint uses for the separators.
    m_aasRow = 0;
    find<Label>("lblAASRoom")
        ->setText(QStringLiteral("R O O M   NO -  %1")
                      .arg(m_quote.tAcrossAllStyles.field("RoomID").asInt()));
}

void TQR::QRDetailBeforePrint()
{
    // Counts the current room's rows from 1, because the group header left it at 0.
    ++m_aasRow;
    // Padding rows keep the columns even and show no name; the lines part a room's rows from
    // its ninth on.
    find<DBText>("dbAASStyleName")
        ->setVisible(m_quote.tAcrossAllStyles.field("StyleName").asString() != "Z");
    find<Line>("AASline")->setVisible(m_aasRow >= 9);
}

void TQR::pPrint_rbAAS(bool PrintIt)
{
    // Printer goes through the print dialog; Screen is the preview.
    rbAAS.setDevice(PrintIt ? DeviceType::Printer : DeviceType::Screen);
    // Kept for lastAASPages. If print raises, the earlier pages stay in place.
    m_lastAASPages = rbAAS.print();
}
