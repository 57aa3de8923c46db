/*
 * Builds rbQuote's component tree once, top to bottom. Every component is registered by name
 * through add and every band through keep, so the band events can find and fill them. Each
 * sub-report runs over its own pipeline: H for the quote header, D for the dealer record, R for
 * rooms, P for part lines, X for pulls and A for add-ons. Blocks are chained with
 * setShiftRelativeTo so that a block that grows pushes the ones after it down. DBText and DBCalc
 * read fields, while Variables and the unfilled Labels wait for the events; the two totals bands
 * share the table-driven placeTotalsLines.
 */
#include "reports/qr.h"

// The layout of rbQuote, top to bottom: the title band (first page) and the page header
// (later pages); the quote's detail band with the Room sub-report (per room: heading, part
// lines, pulls, add-ons, room totals); the main summary band with the Job sub-report (job
// add-ons, job totals, exceptions, notes). Geometry in points on landscape Letter with
// 6.35 mm margins (756 points between them).

#include "platform/report/units.h"
#include "quotes/quote.h"

#include <utility>

using namespace rpt;

namespace {

constexpr double kWidth = 756; // 792 - 2 x 18
constexpr double kLine = 12;   // one line of the totals bands

// A box defaults to one 12-point line. Sub-reports pass height 0 and take their height from their
// bands.
QRectF box(double x, double y, double w, double h = kLine)
{
    return QRectF(x, y, w, h);
}

} // namespace

// Registers the band under its own name so band() finds it. QHash::insert replaces an earlier band
// of the same name in the lookup.
Band *TQR::keep(Band *band)
{
    m_bands.insert(band->name(), band);
    return band;
}

void TQR::buildLayout()
{
    // The run's paper setup: landscape Letter with the same 6.35 mm margin on each side.
    rbQuote.setPaperSize(Paper::letter());
    rbQuote.setOrientation(Orientation::Landscape);
    rbQuote.setMargins(QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35)));
    // The main pipeline stays on the current header record, so the detail and summary bands print
    // for that one quote.
    H.setRange(Range::CurrentRecord);
    rbQuote.setPipeline(&H);
    buildTitleAndHeader();

    // Height 0 with a dynamic print height: the band takes the height of the Room sub-report it
    // holds.
    Band *detail = keep(rbQuote.addBand(BandKind::Detail, "QRDetail", 0));
    detail->setPrintHeight(PrintHeight::Dynamic);
    auto *room = add<SubReport>(detail, "Room", box(0, 0, kWidth, 0));
    room->section().setPipeline(&R);
    // Rooms come from R grouped by RoomNo; roomGroup() hands this group out.
    m_roomGroup = room->section().addGroup("RoomNo", "RoomGroup");
    Band *roomDetail = keep(room->section().addBand(BandKind::Detail, "RoomDetailBand", 0));
    roomDetail->setPrintHeight(PrintHeight::Dynamic);
    buildRoom(roomDetail);
    // A rule two points under the rooms. Shifting relative to Room puts it below however many
    // rooms printed.
    auto *rule = add<Line>(detail, "lnRoomsEnd", box(0, 2, kWidth, 1));
    rule->setShiftRelativeTo(room);

    // Printed after all rooms, holding the Job sub-report with the add-ons, totals and memos.
    Band *summary = keep(rbQuote.addBand(BandKind::Summary, "MainSummaryBand", 0));
    summary->setPrintHeight(PrintHeight::Dynamic);
    buildJob(summary);
}

void TQR::buildTitleAndHeader()
{
    // First-page band: 24 points cover the bar and the tops of the QDI and PO sub-reports, and the
    // dynamic height lets it grow with them.
    Band *title = keep(rbQuote.addBand(BandKind::Title, "Title", 24));
    title->setPrintHeight(PrintHeight::Dynamic);
    auto *shpTitle = add<Shape>(title, "shpTitle", box(0, 0, kWidth, 16));
    shpTitle->setBrushColor(Qt::black);
    auto *lblTitle = add<Label>(title, "lblTitle", box(6, 2, 420, 12));
    lblTitle->setFontSize(11);
    lblTitle->setBold(true);
    // Page "n of m" and the print time on the bar.
    add<SystemVariable>(title, "sysTitlePage", box(440, 3, 80), SystemField::PageNofM);
    add<SystemVariable>(title, "sysTitleDate", box(520, 3, 110), SystemField::PrintDateTime);
    add<Label>(title, "lblTitlePONo", box(632, 3, 30), "PO No");
    add<DBText>(title, "dbTitlePONo", box(664, 3, 90), &H, "PONo");
    // QDI is the customer block, a 62-point band over D: five centered quote lines in the middle,
    // prepared-for on the right, prepared-by on the left.
    auto *qdi = add<SubReport>(title, "QDI", box(0, 20, kWidth, 0));
    qdi->section().setPipeline(&D);
    Band *qdiDetail = keep(qdi->section().addBand(BandKind::Detail, "ppDetailBand1", 62));
    add<DBText>(qdiDetail, "dbQuoteline1", box(250, 0, 256), &D, "Quoteline1")
        ->setAlignment(Qt::AlignHCenter);
    for (int i = 2; i <= 5; ++i)
        add<DBText>(qdiDetail, QStringLiteral("dbQuoteLine%1").arg(i), box(250, (i - 1) * 10, 256),
                    &D, QStringLiteral("QuoteLine%1").arg(i))
            ->setAlignment(Qt::AlignHCenter);
    // The prepared-for block starts at 520: name at 0, the address lines at 10 and 20, the city
    // line at 30, phones at 42.
    add<Label>(qdiDetail, "lblPreparedFor", box(520, 0, 60), "Prepared For:");
    add<Label>(qdiDetail, "lblName", box(580, 0, 170));
    add<DBText>(qdiDetail, "dbAddress1", box(580, 10, 170), &H, "Address1");
    add<DBText>(qdiDetail, "dbAddress2", box(580, 20, 170), &H, "Address2");
    add<Label>(qdiDetail, "lblCityStateZip", box(580, 30, 170));
    add<Label>(qdiDetail, "lblHomePhone", box(520, 42, 50), "Home Phone:");
    add<DBText>(qdiDetail, "dbHomePhone", box(570, 42, 70), &H, "HomePhone");
    add<Label>(qdiDetail, "lblBusPhone", box(640, 42, 44), "Bus. Phone");
    add<DBText>(qdiDetail, "dbBusPhone", box(684, 42, 70), &H, "BusPhone");
    add<Label>(qdiDetail, "lblPreparedBy", box(0, 0, 50), "Prepared by:");
    add<DBText>(qdiDetail, "dbSalesPersn", box(50, 0, 150), &H, "SalesPersn");
    // The email status line sits under the prepared-by line.
    add<DBText>(qdiDetail, "dbEmailStatus", box(0, 12, 240), &H, "EmailStatus");

    // PO, the purchase-order heading, starts below QDI whatever height QDI printed at.
    auto *po = add<SubReport>(title, "PO", box(0, 24, kWidth, 0));
    po->setShiftRelativeTo(qdi);
    po->section().setPipeline(&D);
    Band *poTitle = keep(po->section().addBand(BandKind::Title, "POTitleBand", 30));
    // Rush and replacement banners share one box; POTitleBandBeforePrint moves the replacement
    // banner down when both show.
    add<Label>(poTitle, "lblRush", box(200, 0, 356))->setAlignment(Qt::AlignHCenter);
    add<Label>(poTitle, "lblReplacementTitle", box(200, 0, 356))->setAlignment(Qt::AlignHCenter);
    add<DBText>(poTitle, "dbPOEmailStatus", box(0, 0, 200), &H, "EmailStatus");
    Band *poDetail = keep(po->section().addBand(BandKind::Detail, "PODetailBand", 86));
    // Left column: customer, quote and preparer at 0, 10 and 20, then the customer's name line at
    // 30.
    const std::pair<const char *, const char *> left[] = {
        {"Customer No:", "CustomerNo"}, {"Quote No:", "QuoteNo"}, {"Prep by:", "SalesPersn"}};
    double y = 0;
    for (const auto &[caption, field] : left) {
        // The customer number is the dealer's; the rest belong to the quote.
        const Pipeline *source = y == 0 ? static_cast<const Pipeline *>(&D) : &H;
        add<Label>(poDetail, QStringLiteral("lblPO") + field, box(0, y, 60), caption);
        add<DBText>(poDetail, QStringLiteral("dbPO") + field, box(60, y, 120), source, field);
        y += 10;
    }
    add<Label>(poDetail, "lblPOFor", box(0, y, 60), "For: ");
    add<Label>(poDetail, "lblPOForName", box(60, y, 120));
    // Bill-to block from D: company and two address lines at 0 to 20, the city line at 30, then
    // phone, fax and contact at 40, 50 and 60.
    add<Label>(poDetail, "lblBillTo", box(200, 0, 50), "Bill To:");
    y = 0;
    for (const char *field : {"CompanyName", "BusAddress1", "BusAddress2"}) {
        add<DBText>(poDetail, QStringLiteral("dbBill") + field, box(250, y, 200), &D, field);
        y += 10;
    }
    add<Label>(poDetail, "lblPOBillCityStateZip", box(250, y, 200));
    const std::pair<const char *, const char *> bill[] = {
        {"Phone:", "BusPhone"}, {"Fax:", "BusFax"}, {"Contact:", "BusContact"}};
    for (const auto &[caption, field] : bill) {
        y += 10;
        add<Label>(poDetail, QStringLiteral("lblBill") + field, box(200, y, 50), caption);
        add<DBText>(poDetail, QStringLiteral("dbBill") + field, box(250, y, 200), &D, field);
    }
    // Ship-to block from H: name and address lines at 0 to 20, the city line at 30, then phone,
    // cell, beeper and contact at 40 to 70. The last line ends at 82 inside the 86-point band.
    add<Label>(poDetail, "lblShipTo", box(470, 0, 50), "Ship To:");
    y = 0;
    for (const char *field : {"ShipName", "ShipAddress1", "ShipAddress2"}) {
        add<DBText>(poDetail, QStringLiteral("dbPO") + field, box(520, y, 230), &H, field);
        y += 10;
    }
    add<Label>(poDetail, "lblPOShipCityStateZip", box(520, y, 230));
    const std::pair<const char *, const char *> ship[] = {{"Phone:", "ShipPhone"},
                                                          {"Cell:", "ShipCellular"},
                                                          {"Beeper:", "ShipBeeper"},
                                                          {"Contact:", "ShipContact"}};
    for (const auto &[caption, field] : ship) {
        y += 10;
        add<Label>(poDetail, QStringLiteral("lblPO") + field, box(470, y, 50), caption);
        add<DBText>(poDetail, QStringLiteral("dbPO") + field, box(520, y, 230), &H, field);
    }
    // The replacement note and the three comments stack, each shifted below the one before it, in
    // a band that grows with them.
    Band *poSummary = keep(po->section().addBand(BandKind::Summary, "POSummaryBand", 0));
    poSummary->setPrintHeight(PrintHeight::Dynamic);
    Component *previous = nullptr;
    for (const char *name : {"memReplacement", "memComment1", "memComment2", "memComment3"}) {
        // Each memo starts with no height and stretches to its lines.
        auto *memo = add<Memo>(poSummary, name, box(0, 2, kWidth, 0));
        memo->setStretch(true);
        if (previous)
            memo->setShiftRelativeTo(previous);
        previous = memo;
    }

    // Page header for the pages after the first, repeating the bar that the Title band prints on
    // page one.
    Band *header = rbQuote.addBand(BandKind::PageHeader, "Header", 20);
    keep(header)->setPrintOnFirstPage(false);
    auto *shpHeader = add<Shape>(header, "shpHeader", box(0, 0, kWidth, 16));
    shpHeader->setBrushColor(Qt::black);
    auto *lblHeader = add<Label>(header, "lblHeader", box(6, 2, 420, 12));
    lblHeader->setFontSize(11);
    lblHeader->setBold(true);
    add<SystemVariable>(header, "sysHeaderPage", box(440, 3, 80), SystemField::PageNofM);
    add<SystemVariable>(header, "sysHeaderDate", box(520, 3, 110), SystemField::PrintDateTime);
    add<Label>(header, "lblHeaderPONo", box(632, 3, 30), "PO No");
    add<DBText>(header, "dbHeaderPONo", box(664, 3, 90), &H, "PONo");
}

// Each room's detail band holds five sub-reports in this order: heading, parts, pulls, add-ons,
// totals.
void TQR::buildRoom(Band *roomDetail)
{
    Component *previous = nullptr;
    // Places each sub-report below the one before it. previous is captured by reference and
    // advances with every call, so the order of the calls sets the order on the page.
    auto chain = [&](SubReport *sub) {
        if (previous)
            sub->setShiftRelativeTo(previous);
        previous = sub;
        return sub;
    };
    buildRoomHeader(
        chain(add<SubReport>(roomDetail, "RoomHeader", box(0, 0, kWidth, 0)))->section());
    // The parts start two points below the heading.
    buildParts(chain(add<SubReport>(roomDetail, "Parts", box(0, 2, kWidth, 0)))->section());

    auto *pulls = chain(add<SubReport>(roomDetail, "Pulls", box(0, 0, kWidth, 0)));
    // Pulls read X. A pulls line stretches its info memo and carries door and drawer handle counts
    // beside it.
    pulls->section().setPipeline(&X);
    Band *pullsDetail = keep(pulls->section().addBand(BandKind::Detail, "PullsDetailBand", 0));
    pullsDetail->setPrintHeight(PrintHeight::Dynamic);
    auto *pullsMemo = add<Memo>(pullsDetail, "memPullsInfo", box(0, 0, 400, 0));
    pullsMemo->setStretch(true);
    add<Variable>(pullsDetail, "varDoorHandles", box(420, 0, 60));
    add<Variable>(pullsDetail, "varDrawerHandles", box(490, 0, 60));
    // A rule of 120 hyphens across the band.
    add<Label>(pullsDetail, "lblDashLine", box(0, 0, kWidth), QString(120, u'-'));

    auto *addOns = chain(add<SubReport>(roomDetail, "AddOns", box(0, 0, kWidth, 0)));
    addOns->section().setPipeline(&A);
    // A 6-point title band carrying only the dashed separator above the room's add-on lines.
    Band *aoTitle = keep(addOns->section().addBand(BandKind::Title, "AddOnsTitleBand", 6));
    add<Line>(aoTitle, "lnAddOnsDash", box(0, 3, kWidth, 1))->setPenStyle(PenStyle::Dash);
    Band *aoDetail = keep(addOns->section().addBand(BandKind::Detail, "AddOnsDetailBand", kLine));
    add<Label>(aoDetail, "lblRmAddOn", box(82, 0, 60), "Room Add On:  ");
    add<DBText>(aoDetail, "dbRmAddOnName", box(142, 0, 300), &A, "AddOnName");
    add<Label>(aoDetail, "lblRmTaxable", box(450, 0, 40), "Taxable?");
    // Empty at build time; the taxable mark is written per line.
    add<Label>(aoDetail, "lblRmTaxAO", box(490, 0, 12));
    add<Label>(aoDetail, "lblRmTax", box(560, 0, 24), "Tax$");
    auto *tax = add<DBText>(aoDetail, "dbRmAddOnTax", box(584, 0, 60), &A, "AddOnTax");
    auto *price = add<DBText>(aoDetail, "dbRmAddOnPrice", box(696, 0, 60), &A, "AddOnPrice");
    // Tax and price print as "#,0.00" amounts, right-aligned, and print nothing when zero.
    for (DBText *t : {tax, price}) {
        t->setDisplayFormat("#,0.00");
        t->setBlankWhenZero(true);
        t->setAlignment(Qt::AlignRight);
    }
    Band *aoSummary = keep(addOns->section().addBand(BandKind::Summary, "AddOnsSummaryBand", 0));
    aoSummary->setPrintHeight(PrintHeight::Dynamic);
    // Hidden DBCalc sums over the room's add-on rows: price, tax, taxable price and non-taxable
    // price. They only collect figures.
    const std::pair<const char *, const char *> calcs[] = {{"dbcAOP", "AddOnPrice"},
                                                           {"dbcAOT", "AddOnTax"},
                                                           {"dbcTPrice", "TPrice"},
                                                           {"dbcNTPrice", "NTPrice"}};
    for (const auto &[name, field] : calcs)
        add<DBCalc>(aoSummary, name, box(0, 0, 60), &A, field)->setVisible(false);

    // No pipeline is set for the totals: one 162-point detail band, two points below the add-ons.
    auto *totals = chain(add<SubReport>(roomDetail, "RoomTotals", box(0, 2, kWidth, 0)));
    Band *rmTotals = keep(totals->section().addBand(BandKind::Detail, "RmTotalsDetail", 162));
    buildRoomTotals(rmTotals);
}

void TQR::buildRoomHeader(Section &section)
{
    // 64-point band: the star rule at 0, the room line at 10 and the four-row grid from 22 to 62.
    Band *b = keep(section.addBand(BandKind::Detail, "RoomHeaderBand", 64));
    add<Label>(b, "lblStars", box(0, 0, kWidth), QString(150, u'*'));
    auto *lblRoom = add<Label>(b, "lblRoom", box(0, 10, kWidth));
    lblRoom->setFontSize(9);
    lblRoom->setBold(true);
    // Four columns of caption and value, four lines each.
    const char *grid[4][4][2] = {{{"lblStyle", "Style:"},
                                  {"lblBoxConst", "Cabinet Box:"},
                                  {"lblHingeType", "Hinge Type:"},
                                  {"lblBoxType", "Drawer Box:"}},
                                 {{"lblUpperDoor", "Upper Door Type:"},
                                  {"lblLowerDoor", "Lower Door Type:"},
                                  {"lblBoxColor", "Finish Color:"},
                                  {"lblBoxOption", "Finish Option:"}},
                                 {{"lblDrawerFront", "Drawer Front Type:"},
                                  {"lblDeepDrawerFront", "Deep Drawer Front:"},
                                  {"lblDrawerColor", "Door/Drawer Color:"},
                                  {"lblDrawerOption", "Door/Drawer Option:"}},
                                 {{"lblFrameProfile", "Frame Profile:"},
                                  {"lblExteriorOption", "Exterior Opt:"},
                                  {"lblDoorPrep", "Handles:"},
                                  {"lblPackagingMeth", "Packaging:"}}};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            const QString name = QString::fromLatin1(grid[col][row][0]);
            // Columns are 189 points apart (0, 189, 378, 567). A caption is 72 wide and its value
            // 115, ending two points short of the next column.
            const double x = col * 189.0;
            // Rows at 22, 32, 42 and 52.
            const double y = 22 + row * 10.0;
            add<Label>(b, name, box(x, y, 72, 10), QString::fromLatin1(grid[col][row][1]));
            // Each value label is named after its caption plus "Val", the pairing that
            // fillRoomHeading and RoomHeaderBandBeforePrint rely on.
            add<Label>(b, name + "Val", box(x + 72, y, 115, 10));
        }
}

void TQR::buildParts(Section &section)
{
    section.setPipeline(&P);
    // One part-line column: component name, P field (nullptr for a label the band event writes),
    // left edge, width, two caption lines, display format and blank-when-zero.
    struct Column
    {
        const char *name;
        const char *field;
        double x, w;
        const char *caption1, *caption2, *format;
        bool blankZero;
        bool right; // amounts and counts: right-aligned, clear of the next column
    };
    // Each box keeps two points from the rules and the shading's sides around it.
    static const Column columns[] = {
        {"dbPartId", "PartId", 2, 16, "", "No", "", false, false},
        {"dbQty", "Qty", 20, 18, "", "Qty", "", false, false},
        {"lblFE", nullptr, 40, 10, "F", "S", "", false, false},
        {"HS", nullptr, 52, 10, "H", "S", "", false, false},
        {"BS", nullptr, 64, 10, "B", "S", "", false, false},
        {"dbPartName", "PartName", 78, 110, "", "Part Name", "", false, false},
        {"lblType", nullptr, 190, 140, "", "Type - Description", "", false, false},
        {"dbPartList", "ListPrice", 332, 50, "", "List  $", "#,0.00", false, true},
        {"dbFEAmt", "FEAmt", 384, 34, "upchg", " Ends", "#,0", true, true},
        {"dbDrwCt4", "DrwCt4", 420, 20, "4\"", "Drw", "", true, true},
        {"dbDrwCt7", "DrwCt7", 442, 20, "7\"", "Drw", "", true, true},
        {"dbHingeCt", "HingeCt", 464, 26, "Hinges", "#", "", true, true},
        {"dbUpperDoorCt", "UpperDoorCt", 492, 24, "Wall", "Doors", "", false, true},
        {"dbLowerDoorCt", "LowerDoorCt", 518, 24, "Base", "Doors", "", false, true},
        {"dbTallDoorCt", "TallDoorCt", 544, 24, "Tall", "Doors", "", false, true},
        {"pplblDFCt", nullptr, 570, 22, "#", "DFs", "", false, true},
        {"dbGripCT", "GripCT", 596, 20, "Grips/Pulls", "#", "", false, true},
        {"dbGripAmt", "GripAmt", 618, 30, "", "upchg", "#,0", true, true},
        {"dbModsAmt", "ModsAmt", 650, 44, "Mods", "upchg", "#,0.00", true, true},
        {"dbTotalPartList", "TotalPrice", 698, 56, "", "PRICE", "#,0.00", false, true},
    };
    // The title band holds each column's two caption lines at 0 and 9; the detail band prints one
    // 12-point line per part and grows with memMods.
    Band *title = keep(section.addBand(BandKind::Title, "PartsTitleBand", 20));
    Band *d = keep(section.addBand(BandKind::Detail, "PartsDetailBand", kLine));
    d->setPrintHeight(PrintHeight::Dynamic);
    // A full-width shaded bar behind the part line; RoomHeaderBandBeforePrint hides it at each
    // room.
    auto *bar = add<Shape>(d, "GreenBar", box(0, 0, kWidth, kLine));
    bar->setBrushColor(Qt::lightGray);
    for (const Column &c : columns) {
        const QString name = QString::fromLatin1(c.name);
        add<Label>(title, name + "Cap1", box(c.x, 0, c.w, 9), QString::fromLatin1(c.caption1));
        add<Label>(title, name + "Cap2", box(c.x, 9, c.w, 9), QString::fromLatin1(c.caption2));
        TextComponent *t = nullptr;
        // Columns with a field read P. The rest (FS, HS, BS, the type and the DF count) are empty
        // labels.
        if (c.field) {
            auto *db = add<DBText>(d, name, box(c.x, 1, c.w, 10), &P, c.field);
            db->setDisplayFormat(QString::fromLatin1(c.format));
            db->setBlankWhenZero(c.blankZero);
            t = db;
        } else {
            t = add<Label>(d, name, box(c.x, 1, c.w, 10));
        }
        if (c.right)
            t->setAlignment(Qt::AlignRight);
    }
    // The name's column carries the stretching mods memo beneath it.
    auto *mods = add<Memo>(d, "memMods", box(78, kLine, 420, 0));
    mods->setStretch(true);
    // A red notice starting at 4.4583 inch (about 321 points), hidden when built.
    auto *na = add<Label>(d, "lblNotAvailable", box(rpt::inch(4.4583), rpt::inch(0.0104), 420, 10),
                          "THIS   P A R T   I S   N O T  A V A I L A B L E   F O R   T H E  "
                          "C U R R E N T  S T Y L E     SEE ERROR LIST");
    na->setVisible(false);
    na->setFontColor(Qt::red);
    // The PONC label lies over the list-price columns and is hidden when built.
    auto *ponc = add<Label>(d, "lblPONC", box(332, 1, 250, 10), "PONC ");
    ponc->setVisible(false);
    // Vertical rules at 76, 188, 330, 418, 594 and 696. For example, BS ends at 74 and the part
    // name starts at 78, two points either side of the rule at 76.
    for (int i = 1; i <= 6; ++i) {
        static const double xs[] = {76, 188, 330, 418, 594, 696};
        add<Line>(d, QStringLiteral("pline%1").arg(i), box(xs[i - 1], 0, 1, kLine), Qt::Vertical);
    }

    Band *sum = keep(section.addBand(BandKind::Summary, "PartsSummaryBand", 0));
    sum->setPrintHeight(PrintHeight::Dynamic);
    // Hidden sums over the room's part lines: price, shipping units, cubes, counts and upcharge
    // amounts.
    const std::pair<const char *, const char *> calcs[] = {{"dbcCAPT", "TotalPrice"},
                                                           {"dbcSU", "ShipUnit"},
                                                           {"dbcC", "Cubes"},
                                                           {"dbcHC", "HingeCt"},
                                                           {"dbcDC4", "DrwCt4"},
                                                           {"dbcDC7", "DrwCt7"},
                                                           {"dbcDrPC", "DoorPullCt"},
                                                           {"dbcDwPC", "DrwPullCt"},
                                                           {"dbcQty", "Qty"},
                                                           {"dbcFinEndCt", "FinEndsCt"},
                                                           {"dbcFEA", "FEAmt"},
                                                           {"dbcHA", "HingeAmt"},
                                                           {"dbc4A", "DrwAmt4"},
                                                           {"dbc7A", "DrwAmt7"},
                                                           {"dbcSumUDoorAmt", "UpperDoorAmt"},
                                                           {"dbcSumLDoorAmt", "LowerDoorAmt"},
                                                           {"dbcSumTDoorAmt", "TallDoorAmt"},
                                                           {"dbcSumDFAmt", "DFAmt"},
                                                           {"dbcSumDeepDFAmt", "DeepDFAmt"},
                                                           {"dbcSumUDoorCnt", "UpperDoorCt"},
                                                           {"dbcSumLDoorCnt", "LowerDoorCt"},
                                                           {"dbcSumTDoorCnt", "TallDoorCt"},
                                                           {"dbcSumDFCnt", "DFCt"},
                                                           {"dbcSumDeepDFCnt", "DeepDFCt"}};
    for (const auto &[name, field] : calcs)
        add<DBCalc>(sum, name, box(0, 0, 60), &P, field)->setVisible(false);
}

// One line of a totals band: caption (a label, or a variable whose format is its caption),
// value variable and tag.
struct TQR::TotalsLine
{
    const char *caption; // label name, or the caption variable's name
    const char *text;    // label text, or the caption variable's display format
    bool captionIsVariable;
    const char *count; // count variable (no format), or nullptr
    const char *value; // value variable ("#,0.00"), or nullptr
    // Set on each of the line's components, so that a whole line can be shown or hidden by its
    // tag.
    int tag;
};

namespace {

// Left edges of the four columns of the totals bands.
constexpr double kTotalsColumns[] = {0, 192, 384, 560};
// Width of every totals value box.
constexpr double kTotalsValueWidth = 54;

// The value box of a totals column ends a little before the next column's rule, so the
// widest amount never runs into the next column's caption; the last column's values keep a
// band's width of room on the right.
QRectF totalsValueBox(int column, double y)
{
    // Column 0's values end at 186 and span 132 to 186; column 1 spans 324 to 378. The last column
    // ends at 748, eight points inside the 756-point band.
    const double right = column < 3 ? kTotalsColumns[column + 1] - 6 : kTotalsColumns[3] + 188;
    return box(right - kTotalsValueWidth, y, kTotalsValueWidth);
}

} // namespace

// Line (col, row) is lines[col * rows + row]; with 13 rows, column 1 row 2 is entry 15. A shorter
// column's unused entries are zero-filled, so its first null caption ends it.
void TQR::placeTotalsLines(Band *b, const TotalsLine *lines, int rows)
{
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < rows && lines[col * rows + row].caption; ++row) {
            const TotalsLine &l = lines[col * rows + row];
            const double x = kTotalsColumns[col];
            const double y = row * kLine;
            // A variable caption is 130 wide so that its formatted percent or multiplier fits; a
            // label caption is 110.
            TextComponent *caption =
                l.captionIsVariable
                    ? static_cast<TextComponent *>(
                          add<Variable>(b, l.caption, box(x, y, 130), QString::fromLatin1(l.text)))
                    : add<Label>(b, l.caption, box(x, y, 110), QString::fromLatin1(l.text));
            caption->setTag(l.tag);
            if (l.count) {
                // The count sits at 110 to 134, right after a label caption.
                auto *count = add<Variable>(b, l.count, box(x + 110, y, 24));
                count->setAlignment(Qt::AlignRight);
                count->setTag(l.tag);
            }
            if (l.value) {
                auto *value =
                    add<Variable>(b, l.value, totalsValueBox(col, y), QStringLiteral("#,0.00"));
                value->setAlignment(Qt::AlignRight);
                value->setTag(l.tag);
            }
        }
    }
}

void TQR::buildRoomTotals(Band *b)
{
    // Room totals have columns of 7, 6, 6 and 13 lines. The last column's 13 lines take 156 points
    // (13 x 12) in a 162-point band. Variable captions such as "Materials Surcharge ( #,00.000% )"
    // are display formats for a number set later.
    static const TotalsLine columns[4][13] = {
        {{"lblRmUDoor", "Wall Doors", false, "varRmUDoorCnt", "varRmUDoorAmt", 3},
         {"lblRmTDoor", "Tall Doors", false, "varRmTDoorCnt", "varRmTDoorAmt", 3},
         {"lblRmLDoor", "Base Doors", false, "varRmLDoorCnt", "varRmLDoorAmt", 3},
         {"lblRmDF", "DrawerFronts", false, "varRmDFCnt", "varRmDFAmt", 3},
         {"lblRmDeepDF", "Deep DF", false, "varRmDeepDFCnt", "varRmDeepDFAmt", 3},
         {"lblRmSU", "Shipping Units", false, "varRmShipUnit", nullptr, 3},
         {"lblRmCF", "Cubic Feet", false, "varRmCubeCt", nullptr, 3}},
        {{"lblRmFE", "Finished Ends ", false, "varRmFinishedEndsCt", "varRmFEA", 3},
         {"lblRmHinges", "Hinges ", false, "varRmHingeCt", "varRmHA", 3},
         {"lblRmDoorPulls", "Door Pulls Calculated", false, "varRmDoorPullCt", nullptr, 3},
         {"lblRmDrawerPulls", "Drawer Pulls Calculated", false, "varRmDrawerPullCt", nullptr, 3},
         {"lblRm4", "4\" High Drawers ", false, "varRmDrawerCount4", "varRm4A", 3},
         {"lblRm7", "7\" High Drawers ", false, "varRmDrawerCount7", "varRm7A", 3}},
        {{"lblRmTAddOn", "Taxable Addons", false, nullptr, "varRmTAddOn", 0},
         {"lblRmAOTax", "Addon Tax", false, nullptr, "varRmAOTax", 0},
         {"lblRmFreight", "Freight:", false, nullptr, "varRmFreight", 0},
         {"lblRmFreightTax", "Freight: Tax", false, nullptr, "varRmFreightTax", 0},
         {"lblRmNTAddOn", "NonTaxable Addons", false, nullptr, "varRmNTAddOn", 0},
         {"lblRmInstallation", "Installation", false, nullptr, "varRmInstallation", 0}},
        {{"lblRmCabsAndParts", "Cabinets & Parts, List Price", false, nullptr,
          "varRmCabsAndPartsListPrice", 3},
         {"varRmCatUpChgPercent", "Materials Surcharge ( #,00.000% )", true, nullptr,
          "varRmCatalogUpCharge", 3},
         {"varRmFinUpChgPercent", "Finish Upcharge  ( #,00.000% )", true, nullptr,
          "varRmFinishUpCharge", 3},
         {"varRmFFUpChgPercent", "Frame Upcharge  ( #,00.000% )", true, nullptr,
          "varRmFFProfileUpCharge", 3},
         {"varRmExteriorUpChgPercent", "Exterior Upcharge  ( #,00.000% )", true, nullptr,
          "varRmExteriorUC", 3},
         {"varRmCorrandSPCUpChgPercent", "CorrandSPC Upcharge  ( #,00.000% )", true, nullptr,
          "varRmCorrandSPCUpcharge", 3},
         {"varRmCorrandCBXUpChgPercent", "CorrandCBX Upcharge  ( #,00.000% )", true, nullptr,
          "varRmCorrandCBXUpcharge", 3},
         {"lblRmSub", "Sub Total", false, nullptr, "varRmSubTotal", 3},
         {"varCustomerMultiplier", "Customer List Price  ( 0.000 )", true, nullptr,
          "varRmCustomerPrice", 0},
         {"lblRmFreightAndTAO", "Freight and Taxable AddOns", false, nullptr, "varRmFreightAndTAO",
          0},
         {"varRmTaxRate", "Sales Tax  (  #.000  % )", true, nullptr, "varRmSalesTax", 0},
         {"lblRmInstallAndNTAO", "Installation and Nontaxable AddOns", false, nullptr,
          "varRmInstallAndNTAO", 0},
         {"lblRmTotal", "ROOM TOTAL", false, nullptr, "varRmTotal", 1}}};
    placeTotalsLines(b, &columns[0][0], 13);
    // The dealer cost line and the notepad at the bottom of column 1.
    add<Variable>(b, "varDealerMultiplier", box(0, 10 * kLine, 130), "Dealer Cost  ( 0.000 )");
    // Row 10 of column 1 (y 120), below its seven lines, in the same value box as that column's
    // amounts.
    add<Variable>(b, "varRmDealerCost", totalsValueBox(0, 10 * kLine), "#,0.00")
        ->setAlignment(Qt::AlignRight);
    // A notepad at row 11 (y 132), hidden when built, that stretches when shown.
    auto *memo = add<Memo>(b, "rmMemo", box(0, 11 * kLine, 180, 0));
    memo->setStretch(true);
    memo->setVisible(false);
    // Rules four points left of columns 2 to 4, at 188, 380 and 556, and 156 points tall to match
    // the longest column.
    for (int i = 1; i <= 3; ++i)
        add<Line>(b, QStringLiteral("Rmvlline%1").arg(i), box(kTotalsColumns[i] - 4, 0, 1, 156),
                  Qt::Vertical);
}

void TQR::buildJob(Band *summary)
{
    // The job block reads D inside the main summary, after the rooms.
    auto *job = add<SubReport>(summary, "Job", box(0, 0, kWidth, 0));
    job->section().setPipeline(&D);
    Band *jobDetail = keep(job->section().addBand(BandKind::Detail, "JobDetailBand", 0));
    jobDetail->setPrintHeight(PrintHeight::Dynamic);
    add<Label>(jobDetail, "lblAllRooms", box(0, 0, 200), "All Rooms Combined")->setBold(true);

    // Job add-ons start one line below the "All Rooms Combined" caption and are laid out like the
    // room add-ons, under dbcJ and dbJob names.
    auto *addOns = add<SubReport>(jobDetail, "JobAddons", box(0, kLine, kWidth, 0));
    addOns->section().setPipeline(&A);
    Band *aoTitle = keep(addOns->section().addBand(BandKind::Title, "JobAddOnsTitleBand", 6));
    add<Line>(aoTitle, "lnJobAddOnsDash", box(0, 3, kWidth, 1))->setPenStyle(PenStyle::Dash);
    Band *aoDetail =
        keep(addOns->section().addBand(BandKind::Detail, "JobAddOnsDetailBand", kLine));
    add<Label>(aoDetail, "lblJobAddOn", box(82, 0, 60), "Job Add On:");
    add<DBText>(aoDetail, "dbJobAddOnName", box(142, 0, 300), &A, "AddOnName");
    add<Label>(aoDetail, "lblJobTaxable", box(450, 0, 40), "Taxable?");
    add<Label>(aoDetail, "lblJobTaxAO", box(490, 0, 12));
    add<Label>(aoDetail, "lblJobTax", box(560, 0, 24), "Tax$");
    auto *tax = add<DBText>(aoDetail, "dbJobAddOnTax", box(584, 0, 60), &A, "AddOnTax");
    auto *price = add<DBText>(aoDetail, "dbJobAddOnPrice", box(696, 0, 60), &A, "AddOnPrice");
    for (DBText *t : {tax, price}) {
        t->setDisplayFormat("#,0.00");
        t->setBlankWhenZero(true);
        t->setAlignment(Qt::AlignRight);
    }
    Band *aoSummary = keep(addOns->section().addBand(BandKind::Summary, "JobAddOnsSummary", 0));
    aoSummary->setPrintHeight(PrintHeight::Dynamic);
    const std::pair<const char *, const char *> calcs[] = {{"dbcJAOP", "AddOnPrice"},
                                                           {"dbcJAOT", "AddOnTax"},
                                                           {"dbcJTPrice", "TPrice"},
                                                           {"dbcJNTPrice", "NTPrice"}};
    for (const auto &[name, field] : calcs)
        add<DBCalc>(aoSummary, name, box(0, 0, 60), &A, field)->setVisible(false);

    // Two points below the last job add-on line.
    auto *totals = add<SubReport>(jobDetail, "JobSummary", box(0, kLine + 2, kWidth, 0));
    // Shifting relative to the add-ons keeps the totals below however many add-on lines printed.
    totals->setShiftRelativeTo(addOns);
    // 222 points leave room for 18 rows of 12 (216), though the longest column has 13 lines.
    Band *jobTotals = keep(totals->section().addBand(BandKind::Detail, "JobTotalDetail", 222));
    buildJobTotals(jobTotals);

    // The discount line sits below the job totals and is hidden when built.
    auto *discount = add<SubReport>(jobDetail, "Discount", box(0, 2, kWidth, 0));
    discount->setShiftRelativeTo(totals);
    discount->setVisible(false);
    Band *discounted =
        keep(discount->section().addBand(BandKind::Detail, "DiscontDetailBand", kLine));
    add<Label>(discounted, "lblDiscountedJobTotal", box(384, 0, 170), "DISCOUNTED JOB TOTAL");
    // A Variable whose display format carries the caption: a value of 5 prints "Your Discount
    // 5.00 %".
    add<Variable>(discounted, "lblDiscount", box(170, 0, 200), "Your Discount   #,0.00 %");
    add<Variable>(discounted, "varDiscount", box(696, 0, 60), "#,0.00")
        ->setAlignment(Qt::AlignRight);
    // The exceptions, the header's Notes and the PONC memo follow in that order. Each stretches
    // and is shifted below the one before, so their heights add up below the discount line.
    auto *exceptions = add<Memo>(jobDetail, "memException", box(0, 4, kWidth, 0));
    exceptions->setStretch(true);
    exceptions->setShiftRelativeTo(discount);
    auto *notes = add<DBMemo>(jobDetail, "dbmNotes", box(0, 4, kWidth, 0), &H, "Notes");
    notes->setStretch(true);
    notes->setShiftRelativeTo(exceptions);
    auto *ponc = add<Memo>(jobDetail, "memPONC", box(0, 4, kWidth, 0));
    ponc->setStretch(true);
    ponc->setShiftRelativeTo(notes);
}

void TQR::buildJobTotals(Band *b)
{
    // Job totals: columns of 7, 6, 6 and 13 lines in 18-row slots. The tags differ from the room
    // band's: 3, 0 and 1 for the first three columns, 2 and 1 in the last.
    static const TotalsLine columns[4][18] = {
        {{"lblJobUDoor", "Wall Doors", false, "varJobUDoorCnt", "varJobUDoorAmt", 3},
         {"lblJobTDoor", "Tall Doors", false, "varJobTDoorCnt", "varJobTDoorAmt", 3},
         {"lblJobLDoor", "Base Doors", false, "varJobLDoorCnt", "varJobLDoorAmt", 3},
         {"lblJobDF", "DrawerFronts", false, "varJobDFCnt", "varJobDFAmt", 3},
         {"lblJobDeepDF", "Deep DF", false, "varJobDeepDFCnt", "varJobDeepDFAmt", 3},
         {"lblSU", "Shipping Units", false, "varJobShipUnit", nullptr, 3},
         {"lblCF", "Cubic Feet", false, "varJobCubeCt", nullptr, 3}},
        {{"lblJobFE", "Finished Ends ", false, "varJobFinishedEndsCt", "varJobFEA", 0},
         {"lblJobHinges", "Hinges ", false, "varJobHingeCt", "varJobHA", 0},
         {"lblJobDoorPulls", "Door Pulls Calculated", false, "varJobDoorPullCt", nullptr, 0},
         {"lblJobDrawerPulls", "Drawer Pulls Calculated", false, "varJobDrawerPullCt", nullptr, 0},
         {"lblJob4", "4\" High Drawers ", false, "varJobDrawerCount4", "varJob4A", 0},
         {"lblJob7", "7\" High Drawers ", false, "varJobDrawerCount7", "varJob7A", 0}},
        {{"lblJobTaxableAddOns", "Taxable Addons", false, nullptr, "varJobTaxableAddOns", 1},
         {"lblJobAddOnTax", "Addon Tax", false, nullptr, "varJobAddOnTax", 1},
         {"lblJobFreight", "Freight", false, nullptr, "varJobFreight", 1},
         {"lblJobFreightTax", "Freight: Tax", false, nullptr, "varJobFreightTax", 1},
         {"lblJobNonTaxableAddOns", "NonTaxable Addons", false, nullptr, "varJobNonTaxableAddOns",
          1},
         {"lblJobInstallation", "Installation", false, nullptr, "varJobInstallation", 1}},
        {{"lblJobCabsAndParts", "Cabinets & Parts, List Price", false, nullptr,
          "varJobCabsAndPartsListPrice", 2},
         {"varJobCatUpCharge", "Materials Surcharge ", true, nullptr, "varJobCatalogUpCharge", 2},
         {"varJobFinUpCharge", "Finish Upcharge ", true, nullptr, "varJobFinishUpCharge", 2},
         {"varJobFFProUpCharge", "Frame Upcharge", true, nullptr, "varJobFFProUpChargeValue", 2},
         {"varJobExteriorUpChgPercent", "Exterior Upcharge ", true, nullptr,
          "varJobExteriorUCValue", 2},
         {"varJobCorrandSPCUpCharge", "CorrandSPC Upcharge", true, nullptr,
          "varJobCorrandSPCUpChargeValue", 2},
         {"varJobCorrandCBXUpCharge", "CorrandCBX Upcharge", true, nullptr,
          "varJobCorrandCBXUpChargeValue", 2},
         {"lblJobSubTotal", "Sub Total", false, nullptr, "varJobSubTotal", 2},
         {"varCustMultiplier", "Customer Price  ( 0.000 )", true, nullptr, "varJobCustomerPrice",
          1},
         {"lblJobFreightAndAddOns", "Freight and Taxable AddOns", false, nullptr,
          "varJobFreightAndAddOns", 1},
         {"varJobTaxRate", "Sales Tax  (  #.000  % )", true, nullptr, "varJobSalesTax", 1},
         {"lblJobInstallAndAddOns", "Installation and Nontaxable AddOns", false, nullptr,
          "varJobInstallAndAddOns", 1},
         {"lblJobTotal", "JOB TOTAL", false, nullptr, "varJobTotal", 1}}};
    placeTotalsLines(b, &columns[0][0], 18);
    // Dealer cost at row 10 of column 1, as in the room totals.
    add<Variable>(b, "varDealMultiplier", box(0, 10 * kLine, 130), "Dealer Cost  ( 0.000 )");
    add<Variable>(b, "varJobDealerCost", totalsValueBox(0, 10 * kLine), "#,0.00")
        ->setAlignment(Qt::AlignRight);
    // The rules are 156 points tall, as in the room band, and cover the 13 rows of the longest
    // column.
    for (int i = 1; i <= 3; ++i)
        add<Line>(b, QStringLiteral("Jobvlline%1").arg(i), box(kTotalsColumns[i] - 4, 0, 1, 156),
                  Qt::Vertical);
}
