/*
 * Builds the shared in-memory quote report and reads texts, band rectangles and trace entries back
 * from what it generates. The constructor fills the room, part and add-on pipelines, then lays out
 * nested sub-reports whose events pass data between them: the room heading filters add-ons to its
 * room, hidden sums collect part and add-on prices, and the room totals band adds those sums. Part
 * prices are 100 times the part's running id and each add-on costs 10 times its room id, so with
 * {2, 1} room 1 totals 100 + 200 + 10 = 310.00 and room 2 totals 300 + 20 = 320.00.
 */
#include "tests/report/sample_report.h"

#include "platform/report/pageset.h"
#include "platform/report/units.h"

namespace rpt::test {

SampleQuote::SampleQuote(const std::vector<int> &partsPerRoom)
{
    // Numbered across all rooms rather than per room, so part ids and names are unique in the
    // whole quote.
    int partId = 0;
    for (int r = 0; r < int(partsPerRoom.size()); ++r) {
        const int roomId = r + 1;
        rooms.appendRow({roomId, QStringLiteral("Room %1").arg(roomId)});
        for (int p = 0; p < partsPerRoom[r]; ++p) {
            ++partId;
            parts.appendRow(
                {roomId, partId, QStringLiteral("Part %1").arg(partId), 1, 100.0 * partId});
        }
        // One add-on per room, even for a room with no parts.
        addOns.appendRow({roomId, QStringLiteral("AddOn %1").arg(roomId), 10.0 * roomId});
    }
    parts.setMasterLink(&rooms, "RoomId", "RoomId");
    // The report runs over the header's current row only, so the quote detail, and the rooms
    // inside it, print once.
    header.setRange(Range::CurrentRecord);

    report.setPaperSize(Paper::letter());
    report.setMargins(QMarginsF(inch(0.25), inch(0.25), inch(0.25), inch(0.25)));
    // A fixed print time keeps the printed date and time identical from run to run.
    report.setPrintDateTime(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 0)));
    report.setPipeline(&header);
    const double width = report.printableWidth();

    title = report.addBand(BandKind::Title, "Title", 40);
    lblTitle = title->add<Label>("lblTitle", QRectF(0, 0, 300, 16));
    lblTitle->setFontSize(12);
    lblTitle->setBold(true);
    title
        ->add<SystemVariable>("sysTitlePage", QRectF(width - 120, 0, 120, 12),
                              SystemField::PageNofM)
        ->setAlignment(Qt::AlignRight);
    title
        ->add<SystemVariable>("sysPrinted", QRectF(width - 120, 14, 120, 12),
                              SystemField::PrintDateTime)
        ->setAlignment(Qt::AlignRight);
    // With the header's single row this sets "QUOTE # 1001" just before the title prints.
    title->onBeforePrint([this] {
        lblTitle->setText(QStringLiteral("QUOTE # ") + header.value("QuoteNo").toString());
    });

    Band *pageHeader = report.addBand(BandKind::PageHeader, "Header", 20);
    pageHeader->setPrintOnFirstPage(false);
    pageHeader->add<Label>("lblHeader", QRectF(0, 0, 300, 12), "QUOTE continued");

    Band *quoteDetail = report.addBand(BandKind::Detail, "QuoteDetail", 0);
    quoteDetail->setPrintHeight(PrintHeight::Dynamic);
    // Zero height: the room sub-report and its dynamic band take their height from what they
    // print.
    room = quoteDetail->add<SubReport>("Room", QRectF(0, 0, width, 0));
    room->section().setPipeline(&rooms);
    roomDetail = room->section().addBand(BandKind::Detail, "RoomDetail", 0);
    roomDetail->setPrintHeight(PrintHeight::Dynamic);

    roomHeader = roomDetail->add<SubReport>("RoomHeader", QRectF(0, 0, width, kHeadingHeight));
    Band *heading =
        roomHeader->section().addBand(BandKind::Detail, "RoomHeaderBand", kHeadingHeight);
    heading->add<Label>("lblRoom", QRectF(0, 0, 60, 12), "R O O M");
    heading->add<DBText>("RoomName", QRectF(70, 0, 200, 12), &rooms, "RoomName");
    // The add-ons pipeline has no master link, so this filter, set as each room's heading prints,
    // is the only thing that restricts add-ons to the current room.
    heading->onBeforePrint([this] { addOns.setFilter("RoomId", rooms.value("RoomId")); });

    // Starts at 20 + 4 = 24, below the heading and a gap; shifting relative to the heading keeps
    // that gap if the heading grows.
    partsSub =
        roomDetail->add<SubReport>("Parts", QRectF(0, kHeadingHeight + kGap, width, kLineHeight));
    partsSub->setShiftRelativeTo(roomHeader);
    partsSub->section().setPipeline(&parts);
    partsDetail = partsSub->section().addBand(BandKind::Detail, "PartsDetail", kLineHeight);
    partsDetail->add<DBText>("PartName", QRectF(0, 0, 200, 12), &parts, "PartName");
    partsDetail->add<DBText>("Qty", QRectF(210, 0, 30, 12), &parts, "Qty");
    auto *price =
        partsDetail->add<DBText>("TotalPrice", QRectF(250, 0, 80, 12), &parts, "TotalPrice");
    price->setDisplayFormat("#,0.00");
    price->setAlignment(Qt::AlignRight);
    Band *partsSummary = partsSub->section().addBand(BandKind::Summary, "PartsSummary", 0);
    // A hidden summary calc with an empty box: it only totals TotalPrice for the room's parts so
    // the totals band can read it.
    dbcPartsTotal = partsSummary->add<DBCalc>("dbcCAPT", QRectF(0, 0, 0, 0), &parts, "TotalPrice");
    dbcPartsTotal->setVisible(false);

    // 20 + 4 + 14 + 4 = 42, and the totals then start at 42 + 14 + 4 = 60; these are the positions
    // when each sub-report above holds one line, and the shift links move them down when those
    // sub-reports print more.
    const double addOnsTop = kHeadingHeight + kGap + kLineHeight + kGap;
    addOnsSub = roomDetail->add<SubReport>("AddOns", QRectF(0, addOnsTop, width, kLineHeight));
    addOnsSub->setShiftRelativeTo(partsSub);
    addOnsSub->section().setPipeline(&addOns);
    Band *addOnLine = addOnsSub->section().addBand(BandKind::Detail, "AddOnsDetail", kLineHeight);
    addOnLine->add<DBText>("AddOnName", QRectF(0, 0, 200, 12), &addOns, "AddOnName");
    addOnLine->add<DBText>("AddOnPrice", QRectF(250, 0, 80, 12), &addOns, "AddOnPrice")
        ->setDisplayFormat("#,0.00");
    Band *addOnsSummary = addOnsSub->section().addBand(BandKind::Summary, "AddOnsSummary", 0);
    dbcAddOnsTotal =
        addOnsSummary->add<DBCalc>("dbcAOP", QRectF(0, 0, 0, 0), &addOns, "AddOnPrice");
    dbcAddOnsTotal->setVisible(false);

    roomTotals = roomDetail->add<SubReport>(
        "RoomTotals", QRectF(0, addOnsTop + kLineHeight + kGap, width, kTotalsHeight));
    roomTotals->setShiftRelativeTo(addOnsSub);
    Band *totals = roomTotals->section().addBand(BandKind::Detail, "RmTotalsDetail", kTotalsHeight);
    totals->add<Label>("lblRmTotal", QRectF(0, 0, 100, 12), "ROOM TOTAL");
    varRmTotal = totals->add<Variable>("varRmTotal", QRectF(250, 0, 80, 12), "#,0.00");
    varRmTotal->setAlignment(Qt::AlignRight);
    // Reads both hidden sums, so this band must print after the parts and add-ons sub-reports of
    // the same room. With {3}: 100 + 200 + 300 + 10 = 610.00.
    totals->onBeforePrint(
        [this] { varRmTotal->setValue(dbcPartsTotal->value() + dbcAddOnsTotal->value()); });

    Band *summary = report.addBand(BandKind::Summary, "QuoteSummary", 0);
    summary->setPrintHeight(PrintHeight::Dynamic);
    memNotes = summary->add<Memo>("memNotes", QRectF(0, 0, 300, 12));
    // The memo is left empty here; it stretches to whatever text a test gives it.
    memNotes->setStretch(true);

    Band *footer = report.addBand(BandKind::PageFooter, "Footer", 20);
    footer->add<SystemVariable>("sysFooterPage", QRectF(0, 4, 120, 12), SystemField::PageNofM);
}

// at() throws std::out_of_range for a page index outside the set; pages count from 0.
QStringList pageTexts(const PageSet &pages, int page)
{
    QStringList texts;
    for (const PlacedItem &item : pages.pages.at(page).items)
        if (item.kind == PlacedItem::Kind::Text)
            texts << item.text;
    return texts;
}

QStringList allTexts(const PageSet &pages)
{
    QStringList texts;
    for (int p = 0; p < pages.pageCount(); ++p)
        texts << pageTexts(pages, p);
    return texts;
}

// Page indexes in the result count from 0.
std::vector<std::pair<int, QRectF>> bandsNamed(const PageSet &pages, const QString &name)
{
    std::vector<std::pair<int, QRectF>> found;
    for (int p = 0; p < pages.pageCount(); ++p)
        for (const PlacedItem &item : pages.pages[p].items)
            if (item.kind == PlacedItem::Kind::Band && item.name == name)
                found.emplace_back(p, item.rect);
    return found;
}

// The prefix must be followed by a space: "BeforePrint Title" gives "Title", while an entry that
// is the prefix alone is skipped.
QStringList traceOf(const Report &report, const QString &prefix)
{
    QStringList out;
    for (const QString &entry : report.trace())
        if (entry.startsWith(prefix + u' '))
            out << entry.mid(prefix.size() + 1);
    return out;
}

} // namespace rpt::test
