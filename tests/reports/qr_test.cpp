// The quote report on the sample quote: titles and visibility per style, the band events of a
// run, the room and job totals in the variables and in the PDF text, the part lines'
// exceptions, the room heading, the windowless passes and a run that fails halfway.

#include "qr_fixture.h"

#include "platform/report/pageset.h"
#include "platform/report/preview.h"
#include "tests/report/report_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace reports_test {
namespace {

using ui::MessageKind;

// pdftotext lays the page out with runs of blanks; compare with single blanks.
QString squeezed(QString s)
{
    return s.replace(QRegularExpression("[ \\t]+"), " ");
}

void expectPdfHolds(const QString &pdfPath, std::initializer_list<const char *> texts)
{
    const QString pdf = squeezed(rpt::test::pdfText(pdfPath));
    for (const char *expected : texts)
        EXPECT_TRUE(pdf.contains(QLatin1String(expected))) << expected << " missing from\n"
                                                           << pdf.toStdString();
}

struct StyleCase
{
    int style;
    const char *title;
    bool po, qdi, partLines, roomAddOns, jobAddOns, notes, listPrice;
    const char *roomSub;
    const char *jobSub;
    double roomTotalTop; // points
};

class StyleTest : public QRTest, public testing::WithParamInterface<StyleCase>
{
};

TEST_P(StyleTest, TitleAndVisibleParts)
{
    const StyleCase &c = GetParam();
    ASSERT_TRUE(m_qr->pPrintRBQuote(c.style, 0, true));
    EXPECT_EQ(text("lblTitle").toStdString(), c.title);
    EXPECT_EQ(text("lblHeader").toStdString(), c.title);
    EXPECT_EQ(visible("PO"), c.po);
    EXPECT_EQ(visible("QDI"), c.qdi);
    EXPECT_EQ(visible("PartsDetailBand"), c.partLines);
    // The customer quote's per-dealer options show the pulls again (it prints nothing).
    EXPECT_EQ(visible("PullsDetailBand"), c.partLines || c.style == 1);
    EXPECT_EQ(visible("AddOnsDetailBand"), c.roomAddOns);
    EXPECT_EQ(visible("JobAddOnsDetailBand"), c.jobAddOns);
    EXPECT_EQ(visible("dbmNotes"), c.notes);
    EXPECT_EQ(visible("varRmCabsAndPartsListPrice"), c.listPrice);
    EXPECT_EQ(text("lblRmSub").toStdString(), c.roomSub);
    EXPECT_EQ(text("lblJobSubTotal").toStdString(), c.jobSub);
    EXPECT_DOUBLE_EQ(m_qr->component("varRmTotal")->top(), c.roomTotalTop);
    EXPECT_EQ(visible("varRmTotal"), c.style != 3 && c.style != 6);
    EXPECT_EQ(visible("varJobTotal"), c.style != 3 && c.style != 6);
}

constexpr double kRoomTotalTop = 2.0107 * 72;

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleTest,
    testing::Values(StyleCase{1, "C U S T O M E R   Q U O T E    #   1", false, true, false, true,
                              true, false, false, "Sub Total", "Sub Total", 0},
                    StyleCase{2, "D E T A I L E D   Q U O T E    #   1", false, true, true, true,
                              true, true, true, "Sub Total", "Sub Total", kRoomTotalTop},
                    StyleCase{3, "Velto Pricing     O R D E R   F O R M", true, false, true, false,
                              false, true, true, "ROOM TOTAL", "ORDER TOTAL", kRoomTotalTop},
                    StyleCase{4, "I N V O I C E    #   1", false, true, false, false, false, false,
                              false, "Sub Total", "Sub Total", 0}),
    [](const testing::TestParamInfo<StyleCase> &info) {
        return "Style" + std::to_string(info.param.style);
    });

// Kitchen: 650 x 1.5 = 975, tax 78 + 4 on the taxed add-on: 975 + 50 + 82 = 1,107.00.
// Bath: 300 x 1.5 = 450, tax 36: 450 + 20 + 36 = 506.00. Job: 1,425.00, tax 118, add-ons 50
// taxed and 120 untaxed: 1,425 + 118 + 120 + 50 = 1,713.00.
TEST_F(QRTest, CustomerQuoteTotalsInTheVariablesAndThePdf)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(1, 0, true));
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 1425);
    EXPECT_DOUBLE_EQ(var("varJobSalesTax"), 118);
    EXPECT_DOUBLE_EQ(var("varJobTaxableAddOns"), 50);
    EXPECT_DOUBLE_EQ(var("varJobNonTaxableAddOns"), 120);
    EXPECT_DOUBLE_EQ(var("varJobInstallAndAddOns"), 120);
    EXPECT_DOUBLE_EQ(var("varJobFreightAndAddOns"), 50);
    EXPECT_DOUBLE_EQ(var("varJobTotal"), 1713);
    EXPECT_EQ(text("lblJobFreight"), "Freight (Min)");
    EXPECT_DOUBLE_EQ(m_qr->lastRoomFigures().total, 506);

    expectPdfHolds(m_pdf, {"CUSTOMER QUOTE # 1", "Ann Lee", "Springfield, IL. 62701",
                           "ROOM TOTAL 1,107.00", "ROOM TOTAL 506.00", "JOB TOTAL 1,713.00",
                           "Customer Price ( 1.500 ) 1,425.00", "Room Add On: Extra 1",
                           "Job Add On: Extra 0", "All Rooms Combined", "Page 1 of"});
    // No part lines on a customer quote.
    EXPECT_FALSE(rpt::test::pdfText(m_pdf).contains("W3030"));
    EXPECT_EQ(rpt::test::partialFilesOf(m_pdf), QStringList());
}

// A discounted quote prints its discounted job total only while the window's discount button
// is visible: G = (customer price 1,425 + the Kitchen's taxed add-on 50) x 0.9 = 1,327.50, tax
// 8 % of it 106.20, no freight, then the untaxed add-ons 20 + 100: 1,553.70.
TEST_F(QRTest, DiscountedJobTotalWhileTheDiscountButtonShows)
{
    const struct
    {
        const char *name;
        bool button, discounted;
        bool printed;
    } cases[] = {
        {"button and discount", true, true, true},
        {"not discounted", true, false, false},
        {"button hidden", false, true, false},
    };
    fixtures::setRow(m_quote.Headers, {{"DiscAmt", 10.0}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_host.discountButtonVisible = c.button;
        fixtures::setRow(m_quote.Headers, {{"Discounted", c.discounted}});
        m_qr->pInitializeRoomHold();
        ASSERT_TRUE(m_qr->pPrintRBQuote(1, 0, true));
        const QString pdf = squeezed(rpt::test::pdfText(m_pdf));
        EXPECT_EQ(pdf.contains("DISCOUNTED JOB TOTAL"), c.printed) << pdf.toStdString();
        if (c.printed) {
            expectPdfHolds(m_pdf, {"Your Discount 10.00 %", "1,553.70"});
            EXPECT_DOUBLE_EQ(var("varDiscount"), 1553.7);
        }
        EXPECT_TRUE(pdf.contains("JOB TOTAL 1,713.00"));
    }
}

// The worked example: 1,000.00 of cabinets, a taxed room add-on of 100.00, the job's own taxed
// add-on of 50.00 and untaxed one of 20.00, 5 % tax, 10 % off. G = 1,100 x 0.9 = 990.00, its tax
// 49.50, then 20.00 and the job's 50.00 with its 2.50: 1,112.00.
TEST_F(QRTest, DiscountedJobTotalAddsTheJobsOwnTaxedAddOnsUndiscounted)
{
    fixtures::setRow(m_quote.Headers,
                     {{"QuoteMult", 1.0}, {"DiscAmt", 10.0}, {"Discounted", true}});
    fixtures::setRow(m_quote.Dealer, {{"SalesTax", 5.0}});
    storePart(1, 1, 600, 1);
    storePart(1, 2, 400, 1);
    storePart(2, 1, 0, 0);
    storeAddOn(1, 100, true);
    storeAddOn(2, 0, false);
    storeAddOn(0, 50, true);
    fixtures::addRow(m_quote.AddOns, {{"QuoteNo", 1},
                                      {"AddOnId", 4},
                                      {"RoomId", 0},
                                      {"AddOnName", "Delivery"},
                                      {"AddOnPrice", 20.0},
                                      {"WithTax", false}});
    m_quote.Rooms.first();
    m_host.discountButtonVisible = true;
    ASSERT_TRUE(m_qr->pPrintRBQuote(1, 0, true));
    EXPECT_DOUBLE_EQ(var("varDiscount"), 1112);
    expectPdfHolds(m_pdf, {"DISCOUNTED JOB TOTAL", "Your Discount 10.00 %", "1,112.00"});
    // The undiscounted job total: 1,000 + 50 + 5 % of 1,150 + 20 + 100 = 1,227.50.
    EXPECT_DOUBLE_EQ(var("varJobTotal"), 1227.5);
}

TEST_F(QRTest, DetailedQuotePrintsPartLinesAndTheRoomHeading)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    expectPdfHolds(m_pdf,
                   {"DETAILED QUOTE # 1", "B15", "W3030", "V24", "Standard Base", "Standard Wall",
                    "ROOM 1 - Kitchen : (7.1:AB)", "ROOM 2 - Bath : (7.1:AB)",
                    "Cabinets & Parts, List Price 650.00", "Sub Total 650.00", "MODS:"});
}

// Each band event runs once per generation, in print order; the window reprices every room.
TEST_F(QRTest, EventsRunOncePerRoomAndTheWindowRepricesEachRoom)
{
    m_quote.AppendRoom("Laundry");
    completeRoom();
    m_quote.Rooms.first();
    m_qr->rbQuote.setTraceEnabled(true);
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    const QStringList &trace = m_qr->rbQuote.trace();
    auto count = [&](const char *event) { return int(trace.count(QLatin1String(event))); };
    EXPECT_EQ(count("BeforePrint Title"), 1);
    EXPECT_EQ(count("BeforePrint RoomDetailBand"), 3);
    EXPECT_EQ(count("BeforePrint RoomHeaderBand"), 3);
    EXPECT_EQ(count("BeforePrint PartsDetailBand"), 3);
    EXPECT_EQ(count("BeforePrint RmTotalsDetail"), 3);
    EXPECT_EQ(count("BeforePrint MainSummaryBand"), 1);
    EXPECT_EQ(count("BeforePrint JobTotalDetail"), 1);
    EXPECT_LT(trace.indexOf("BeforePrint Title"), trace.indexOf("BeforePrint RoomDetailBand"));
    EXPECT_LT(trace.lastIndexOf("BeforePrint RmTotalsDetail"),
              trace.indexOf("BeforePrint MainSummaryBand"));
    EXPECT_LT(trace.indexOf("BeforePrint MainSummaryBand"),
              trace.indexOf("BeforePrint JobTotalDetail"));
    EXPECT_EQ(m_host.count("pResetGlobalVaribles"), 1);
    EXPECT_EQ(m_host.count("pCheckForPriceForecast"), 3);
    EXPECT_EQ(m_host.count("pCycleThruPartsTable"), 3);
    EXPECT_EQ(m_host.count("pUpdateRoomScreen(false)"), 3);
    EXPECT_EQ(m_qr->rbQuote.generationCount(), 1);
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 1425); // the empty room adds nothing
}

// The purchase-order pass: every room once, nothing shown, printed or written.
TEST_F(QRTest, PurchaseOrderPassRunsEveryRoomWithoutADevice)
{
    m_qr->rbQuote.setTraceEnabled(true);
    ASSERT_TRUE(m_qr->pPrintRBQuote(6, 0, false));
    EXPECT_EQ(m_qr->rbQuote.device(), rpt::DeviceType::None);
    EXPECT_EQ(m_qr->rbQuote.trace().count("BeforePrint RmTotalsDetail"), 2);
    EXPECT_EQ(m_host.count("pCycleThruPartsTable"), 2);
    EXPECT_FALSE(QFile::exists(m_pdf));
    // Order totals: list price plus up-charges, before multipliers.
    EXPECT_DOUBLE_EQ(var("varJobSubTotal"), 950);
}

// Style 5 totals only the current room, records its total and asks no forecast question.
TEST_F(QRTest, AcrossAllStylesPassTotalsTheCurrentRoomOnly)
{
    goToRoom(2);
    m_qr->rbQuote.setTraceEnabled(true);
    ASSERT_TRUE(m_qr->pPrintRBQuote(5, 2, false));
    EXPECT_EQ(m_qr->rbQuote.trace().count("BeforePrint RoomHeaderBand"), 1);
    EXPECT_EQ(m_host.count("pCheckForPriceForecast"), 0);
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 450);
    EXPECT_FALSE(QFile::exists(m_pdf));
    // Six blank rows open the room, then its total in the style and box of the room.
    int rows = 0;
    double amount = 0;
    db::Table &aas = m_quote.tAcrossAllStyles;
    for (aas.first(); !aas.eof(); aas.next()) {
        EXPECT_EQ(aas.field("RoomID").asInt(), 2);
        ++rows;
        amount = aas.field("Amount").asDouble();
    }
    EXPECT_EQ(rows, 7);
    EXPECT_DOUBLE_EQ(amount, 506);
}

// A second run starts from zero, and the room guard is reset by the run itself.
TEST_F(QRTest, EachRunAddsEachRoomOnce)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(6, 0, false));
    ASSERT_TRUE(m_qr->pPrintRBQuote(6, 0, false));
    EXPECT_DOUBLE_EQ(var("varJobSubTotal"), 950);
    EXPECT_DOUBLE_EQ(m_qr->jobAccumulators().customerPrice, 1425);
}

// A room-totals band generated again within a run (a page break, the preview's second pass)
// runs its event again on the same room: the job still adds each room once.
TEST_F(QRTest, RoomBandGeneratedAgainIsAddedToTheJobOnce)
{
    rpt::Band *band = m_qr->band("RmTotalsDetail");
    const rpt::Event once = band->beforePrint();
    band->onBeforePrint([once] {
        once();
        once();
    });
    m_qr->rbQuote.setTraceEnabled(true);
    ASSERT_TRUE(m_qr->pPrintRBQuote(1, 0, true));
    EXPECT_EQ(m_qr->rbQuote.trace().count("BeforePrint RmTotalsDetail"), 2);
    EXPECT_DOUBLE_EQ(m_qr->jobAccumulators().customerPrice, 1425);
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 1425);
    EXPECT_DOUBLE_EQ(var("varJobSalesTax"), 118);
    EXPECT_DOUBLE_EQ(var("varJobTotal"), 1713);
    expectPdfHolds(m_pdf, {"ROOM TOTAL 1,107.00", "ROOM TOTAL 506.00", "JOB TOTAL 1,713.00"});
}

// A repricing that fails in the second room: no PDF, the filter cleared, the taxes recomputed.
TEST_F(QRTest, RunFailingHalfwayLeavesNoPdfAndTheAddOnsWhole)
{
    int rooms = 0;
    m_host.onReprice = [&] {
        if (++rooms == 2)
            throw std::runtime_error("disk full");
    };
    EXPECT_FALSE(m_qr->pPrintRBQuote(1, 0, true));
    EXPECT_EQ(m_qr->lastError(), "disk full");
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_EQ(rpt::test::partialFilesOf(m_pdf), QStringList());
    int addOns = 0;
    for (m_quote.AddOns.first(); !m_quote.AddOns.eof(); m_quote.AddOns.next())
        ++addOns;
    EXPECT_EQ(addOns, 3);
    // The taxed add-on carries the run's rate: 8 % of 50.
    for (m_quote.AddOns.first(); !m_quote.AddOns.eof(); m_quote.AddOns.next()) {
        if (m_quote.AddOns.field("RoomId").asInt() == 1) {
            EXPECT_DOUBLE_EQ(m_quote.AddOns.field("AddOnTax").asDouble(), 4);
        }
    }
}

// A room filter left on the add-ons does not keep the other rooms' add-ons from the run's
// rate: Bath's add-on, taxed now, adds 8 % of 20 = 1.60 to its room: 450 + 20 + 37.60.
TEST_F(QRTest, EveryAddOnGetsTheRunsRate)
{
    storeAddOn(2, 20, true);
    goToRoom(1);
    m_quote.pFilterAddonsTable(false);
    ASSERT_TRUE(m_qr->pPrintRBQuote(6, 0, false));
    EXPECT_DOUBLE_EQ(m_qr->lastRoomFigures().salesTax, 37.6);
    EXPECT_DOUBLE_EQ(m_qr->lastRoomFigures().total, 507.6);
}

// Printing from the preview replays the pages: no event runs again and nothing is asked.
TEST_F(QRTest, PrintingFromThePreviewRunsNoEvent)
{
    m_qr->rbQuote.setTraceEnabled(true);
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = dynamic_cast<rpt::PreviewWindow *>(w)) {
                window->printPages();
                window->close();
            }
    });
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, false));
    EXPECT_EQ(m_qr->rbQuote.generationCount(), 1);
    EXPECT_EQ(m_host.count("pCycleThruPartsTable"), 2);
    EXPECT_TRUE(QFile::exists(m_pdf));
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 1425);
}

TEST_F(QRTest, MultiplierBoxOffPrintsOneButPricesKeepTheMultiplier)
{
    m_host.showCustMult = false;
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    EXPECT_DOUBLE_EQ(var("varCustMultiplier"), 1);
    EXPECT_DOUBLE_EQ(var("varJobCustomerPrice"), 1425);
    EXPECT_TRUE(squeezed(rpt::test::pdfText(m_pdf)).contains("Customer Price ( 1.000 ) 1,425.00"));
}

TEST_F(QRTest, NotepadWithOneLinePrintsTwoStars)
{
    m_host.showNotePad = true;
    m_host.notePadCount = 1;
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    EXPECT_EQ(m_qr->find<rpt::Memo>("rmMemo")->lines(), QStringList({"*", "*"}));
    EXPECT_TRUE(visible("rmMemo"));
}

struct PreferenceCase
{
    int style;
    bool inverted, hideGreenBar, hideHinges, hideVertLines, hidePulls;
    QColor bar, titleInk, greenBar;
    bool hinges, rules;
};

class PreferenceTest : public QRTest, public testing::WithParamInterface<PreferenceCase>
{
};

// The set-up preferences: bar colours for every style, the shading and the hidden columns
// (printing nothing in their place) of the detailed quote; the order form's shading stays white.
TEST_P(PreferenceTest, BarsShadingAndColumns)
{
    const PreferenceCase &c = GetParam();
    m_host.titleBarsInverted = c.inverted;
    m_host.hideGreenBar = c.hideGreenBar;
    m_host.hideHinges = c.hideHinges;
    m_host.hideVertLines = c.hideVertLines;
    m_host.hidePulls = c.hidePulls;
    ASSERT_TRUE(m_qr->pPrintRBQuote(c.style, 0, true));
    EXPECT_EQ(m_qr->find<rpt::Shape>("shpTitle")->brushColor(), c.bar);
    EXPECT_EQ(m_qr->find<rpt::Shape>("shpHeader")->brushColor(), c.bar);
    EXPECT_EQ(m_qr->find<rpt::TextComponent>("lblTitle")->fontColor(), c.titleInk);
    EXPECT_EQ(m_qr->find<rpt::TextComponent>("dbTitlePONo")->fontColor(), c.titleInk);
    EXPECT_EQ(m_qr->find<rpt::Shape>("GreenBar")->brushColor(), c.greenBar);
    EXPECT_EQ(visible("dbHingeCt"), c.hinges);
    EXPECT_EQ(visible("pline1"), c.rules);
    EXPECT_EQ(visible("pline6"), c.rules);
    // Hiding the pulls leaves the door counts: the pull counts never print on a part line.
    for (const char *doors : {"dbUpperDoorCt", "dbLowerDoorCt", "dbTallDoorCt"})
        EXPECT_TRUE(visible(doors)) << doors;
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferenceTest,
    testing::Values(PreferenceCase{2, false, false, false, false, false, Qt::black, Qt::white,
                                   Qt::lightGray, true, true},
                    PreferenceCase{2, true, true, true, true, true, Qt::white, Qt::black, Qt::white,
                                   false, false},
                    // Only the detailed quote hides columns and rules.
                    PreferenceCase{1, true, false, true, true, true, Qt::white, Qt::black,
                                   Qt::lightGray, true, true},
                    PreferenceCase{3, false, false, false, false, false, Qt::black, Qt::white,
                                   Qt::white, true, true}));

// The type text of a part line: the class alone when it holds the group abbreviation (B15,
// "BASE" in "Standard Base") or for the vanity group 4 (V24); the sample's accessories group
// has no abbreviation, so its toe kick prints " - " and the class.
TEST_F(QRTest, TypeTextOfEachGroup)
{
    goToRoom(1);
    m_quote.Parts.first();
    m_quote.Parts.next();
    fixtures::setRow(m_quote.Parts, {{"PartName", "TK8"}});
    m_quote.Rooms.first();
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    QStringList types;
    for (const QString &line : m_qr->lastPages()->dump().split('\n'))
        if (line.trimmed().startsWith("text lblType "))
            types << line.section('"', 1, 1);
    EXPECT_EQ(types, QStringList({"Standard Base", " - Mouldings", "Vanity Sink"}));
}

// The room band stands the catalog on the room's own style before the window asks about a
// forecast, so the second room's question names its style, not the first room's.
TEST_F(QRTest, ForecastIsAskedWithTheCatalogOnTheRoomsOwnStyle)
{
    goToRoom(2);
    const std::string style = "Parm" + std::to_string(m_catalog.GetParmNo("STY"));
    fixtures::setRow(m_quote.Rooms, {{style.c_str(), 2}, {"STY", "RPL"}});
    m_quote.Rooms.first();
    QStringList asked;
    m_host.onForecast = [&] { asked << QString::fromStdString(m_catalog.StyleName()); };
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    EXPECT_EQ(asked, QStringList({"Shaker", "Raised Panel"}));
}

// The dealer's cost and multiplier print on the detailed quote alone, and there only while the
// dealer shows them: never on a customer quote, an order form or an invoice.
TEST_F(QRTest, DealerCostPrintsOnlyOnTheDetailedQuote)
{
    const struct
    {
        int style;
        bool showDealerCost;
        bool shown;
    } cases[] = {
        {1, true, false}, {2, true, true}, {2, false, false}, {3, true, false}, {4, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " show " << c.showDealerCost);
        fixtures::setRow(m_quote.Dealer, {{"ShowDealerCost", c.showDealerCost}});
        m_quote.Rooms.first();
        ASSERT_TRUE(m_qr->pPrintRBQuote(c.style, 0, true));
        for (const char *name :
             {"varDealerMultiplier", "varRmDealerCost", "varDealMultiplier", "varJobDealerCost"})
            EXPECT_EQ(visible(name), c.shown) << name;
        // 0.5 x (650 + 300).
        EXPECT_DOUBLE_EQ(var("varJobDealerCost"), 475);
    }
}

// The dealer's freight and installation settings, each from its own field: freight 10 a ship
// unit, minimum 150 (the maximum 90 is not in force), tax on freight, installation 5 a part.
// Kitchen: C = 650 x 1.5 = 975, freight 20, its tax 1.60, sales tax 78 + 1.60 + 4 = 83.60,
// installation 10. Bath: C = 450, freight 20, tax 1.60, sales tax 36 + 1.60 = 37.60,
// installation 5. Job: freight 40 raised to 150, its tax 8 x 1.50 = 12; sales tax
// 83.60 + 37.60 + 8% of the 110 added = 130.
TEST_F(QRTest, DealerFreightAndInstallationTermsReachTheTotals)
{
    fixtures::setRow(m_quote.Dealer, {{"ShowFreightPrice", true},
                                      {"DFreightFactor", 10.0},
                                      {"DFreightMin", 150.0},
                                      {"DFreightMax", 90.0},
                                      {"TaxOnFreight", true},
                                      {"ShowInstallPrice", true},
                                      {"DInstallType", ""},
                                      {"DInstallFactor", 5.0}});
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    // The last room's band: Bath.
    EXPECT_DOUBLE_EQ(var("varRmFreight"), 20);
    EXPECT_DOUBLE_EQ(var("varRmFreightTax"), 1.6);
    EXPECT_DOUBLE_EQ(var("varRmSalesTax"), 37.6);
    EXPECT_DOUBLE_EQ(var("varRmInstallation"), 5);
    EXPECT_DOUBLE_EQ(var("varRmTotal"), 450 + 20 + 37.6 + 20 + 5);
    EXPECT_DOUBLE_EQ(var("varJobFreight"), 150);
    EXPECT_EQ(text("lblJobFreight"), "Freight (Min)");
    EXPECT_DOUBLE_EQ(var("varJobFreightTax"), 12);
    EXPECT_NEAR(var("varJobSalesTax"), 130, 1e-9);
    EXPECT_DOUBLE_EQ(var("varJobInstallation"), 15);
}

// Zero up-charges print no line; the job shows only up-charges some room carries.
TEST_F(QRTest, ZeroUpChargesAreHidden)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    for (const char *name : {"varRmFinUpChgPercent", "varRmFinishUpCharge", "varRmCatUpChgPercent",
                             "varRmCatalogUpCharge", "varJobFinUpCharge", "varJobFinishUpCharge"})
        EXPECT_FALSE(visible(name)) << name;
}

TEST_F(QRTest, NotAvailablePartsAndModsAreListedOnce)
{
    goToRoom(1);
    m_quote.Parts.first();
    m_quote.Mods.first();
    m_quote.Mods.next();
    fixtures::setRow(m_quote.Mods, {{"MNA", true}});
    m_quote.Parts.next();
    fixtures::setRow(m_quote.Parts, {{"CNA", true}});
    m_quote.Rooms.first();
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    const QStringList lines = m_qr->find<rpt::Memo>("memException")->lines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "ERROR LIST");
    EXPECT_TRUE(lines[1].startsWith("Mod #2   ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("   Not Available For   B15   For   Shaker   For Room   1"))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], "Part #2   \"W3030\"   Not Available For   Shaker   For    Room 1");
    const QString pdf = squeezed(rpt::test::pdfText(m_pdf));
    EXPECT_TRUE(pdf.contains("(#2 NA - SEE ERROR LIST)")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("THIS P A R T I S N O T A V A I L A B L E")) << pdf.toStdString();
}

// An incomplete room is told once per heading and still heads its own lines.
TEST_F(QRTest, IncompleteRoomStillShowsItsOwnHeading)
{
    goToRoom(2);
    const std::string hinge = "Parm" + std::to_string(m_catalog.GetParmNo("HIN"));
    fixtures::setRow(m_quote.Rooms, {{hinge.c_str(), 0}});
    m_quote.Rooms.first();
    m_prompts.expectMessage(MessageKind::Warning, "Room Parameters Incomplete");
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    EXPECT_EQ(text("lblRoom"), "R O O M    2  -  Bath  :  (7.1:AB)");
    EXPECT_EQ(text("lblHingeTypeVal"), "");
}

TEST_F(QRTest, ReplacementRushOrderHeading)
{
    fixtures::setRow(m_quote.Headers, {{"RushOrder", true},
                                       {"Replacement", true},
                                       {"OriginalOrderNo", "Q-5"},
                                       {"OriginalPONo", "PO-1"},
                                       {"Comment1", "Deliver to the back door"}});
    ASSERT_TRUE(m_qr->pPrintRBQuote(3, 0, true));
    // The PONC text lies over the list price, where pdftotext mixes the two: read the pages.
    EXPECT_TRUE(m_qr->lastPages()->dump().contains("PONC DATA   =>  "));
    expectPdfHolds(m_pdf, {"RUSH ORDER", "REPLACEMENT ORDER - SEE NOTE BELOW",
                           "REPLACEMENT: Q-5 / PO-1", "Deliver to the back door"});
}

} // namespace
} // namespace reports_test

namespace reports_test {
namespace {

// The catalog choice's surcharge wording is printed as it stands, "#0" included.
class SurchargeTest : public QRTest
{
protected:
    fixtures::CatalogBuilder catalog() const override
    {
        fixtures::CatalogBuilder b;
        b.withCell("AB", "CatalogChoices", "CATName", "Standard Line", "SurchargeRate", 0.05)
            .withCell("AB", "CatalogChoices", "CATName", "Standard Line", "SurchargeDesc",
                      std::string("Line #0's surcharge"));
        return b;
    }
};

// Kitchen: 650 x 0.05 = 32.50, sub total 682.50; Bath: 300 x 0.05 = 15.00.
TEST_F(SurchargeTest, DescriptionPrintsAsTextBeforeThePercent)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    EXPECT_EQ(text("varRmCatUpChgPercent"), "Line #0's surcharge ( 05.000% )");
    EXPECT_DOUBLE_EQ(var("varRmCatalogUpCharge"), 15);
    EXPECT_DOUBLE_EQ(var("varJobCatalogUpCharge"), 47.5);
    EXPECT_DOUBLE_EQ(var("varJobSubTotal"), 997.5);
    EXPECT_TRUE(visible("varJobCatUpCharge"));
    const QString pdf = squeezed(rpt::test::pdfText(m_pdf));
    EXPECT_TRUE(pdf.contains("Line #0's surcharge ( 05.000% ) 32.50")) << pdf.toStdString();
}

// The detailed quote's pages, placed text by placed text, against the checked-in dump.
// An invoice prints per room only "ROOM TOTAL" (and non-zero up-charges): no sub total, no
// add-on lines; its job totals still count the add-ons (Kitchen's 50 taxed; 20 + 100 untaxed).
TEST_F(QRTest, InvoiceRoomBlocksHoldOnlyTheRoomTotal)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(4, 0, true));
    expectPdfHolds(m_pdf,
                   {"INVOICE # 1", "ROOM TOTAL 1,107.00", "ROOM TOTAL 506.00",
                    "Taxable Addons 50.00", "NonTaxable Addons 120.00", "JOB TOTAL 1,713.00"});
    const QString pdf = rpt::test::pdfText(m_pdf);
    for (const char *absent : {"Room Add On:", "Job Add On:", "Customer List Price"})
        EXPECT_FALSE(pdf.contains(QLatin1String(absent))) << absent;
    // The job's "Sub Total" (tag 2) prints once; no room block carries one.
    EXPECT_EQ(pdf.count(QLatin1String("Sub Total")), 1) << pdf.toStdString();
}

TEST_F(QRTest, DetailedQuoteMatchesTheReferenceDump)
{
    ASSERT_TRUE(m_qr->pPrintRBQuote(2, 0, true));
    rpt::test::expectMatchesGolden("quote_report_detailed.txt", m_qr->lastPages()->dump());
}

} // namespace
} // namespace reports_test
