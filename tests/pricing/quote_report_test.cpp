// The quote report as the running program prints it: the demo installation's three-room quote
// (demo/demo_quote.h) through the main window's repricing, the Setup dialog's report
// preferences as the dealer ticks them, and the totals of a real PDF worked out by hand.

#include "demo/demo_quote.h"
#include "platform/report/pageset.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/setup/setup_dialog.h"
#include "quotes/quote.h"
#include "reports/qr.h"
#include "review_dialogs.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"
#include "tests/report/report_test_support.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

class QuoteReportTest : public fixtures::QuoteManagerTest
{
protected:
    void SetUp() override
    {
        m_install.build();
        demo::writeRoomsDemoQuote(m_install.layout().quotes());
        start();
        doubleClickDisclaimer();
        select(2);
        ASSERT_EQ(Quote->fGetQuoteNo(), 2);
        fixtures::setRow(Quote->Dealer, {{"SalesTax", 8.0},
                                         {"ShowFreightPrice", false},
                                         {"ShowInstallPrice", false},
                                         {"TaxOnFreight", false},
                                         {"DFreightFactor", 0.0},
                                         {"DFreightMin", 0.0},
                                         {"DFreightMax", 0.0},
                                         {"ShowDealerCost", false}});
        m_pdf = rpt::test::outputPath(
            QStringLiteral("quote_report_%1.pdf")
                .arg(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QFile::remove(m_pdf);
    }

    // The report run as the print menu starts it, to the PDF file.
    void print(int style)
    {
        QR->rbQuote.printer().setOutputFileName(m_pdf);
        QR->rbQuote.printer().setDialogRunner([](QPrinter &) { return true; });
        QR->pInitializeJobGlobalVaribles();
        QR->pInitializeRoomHold();
        ASSERT_TRUE(QR->pPrintRBQuote(style, 0, true)) << QR->lastError();
    }

    // The placed items of the last run whose dump lines start with `item` ("rect GreenBar"),
    // in print order; a memo places one item per line.
    static QStringList placedAll(const QString &item)
    {
        QStringList found;
        for (const QString &line : QR->lastPages()->dump().split('\n'))
            if (line.trimmed().startsWith(item + ' '))
                found << line;
        return found;
    }
    // The first of them; empty when nothing of that name printed.
    static QString placed(const QString &item) { return placedAll(item).value(0); }

    // "&Options" / "&Setup": the dealer does `drive` and clicks "Ok".
    void inSetup(const std::function<void(TSetupDialog &)> &drive)
    {
        m_prompts.expectDialog("SetupDialog", [drive](QDialog &d) {
            d.show();
            auto &setup = static_cast<TSetupDialog &>(d);
            drive(setup);
            QTest::mouseClick(setup.btnOk, Qt::LeftButton);
            const int result = d.result();
            d.hide();
            return result;
        });
        clickMenuItem(fixtures::child<QAction>(*MainForm, "Setup1"));
        m_prompts.verify();
    }

    static void clickBox(TSetupDialog &d, const QString &caption)
    {
        for (QCheckBox *b : d.xbPreferences)
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
                return;
            }
        ADD_FAILURE() << caption.toStdString();
    }

    QString m_pdf;
};

// pdftotext lays the page out with runs of blanks; compare with single blanks.
QString pdfLines(const QString &pdf)
{
    return rpt::test::pdfText(pdf).replace(QRegularExpression("[ \\t]+"), " ");
}

void expectPdfHolds(const QString &pdf, std::initializer_list<const char *> texts)
{
    const QString text = pdfLines(pdf);
    for (const char *expected : texts)
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " missing from\n"
                                                            << text.toStdString();
}

// The three rooms repriced at AC in Shaker (box column "CBX-M*F", doors and fronts of
// "SHKF5M"; hinges, drawer boxes and handles of the first choices cost nothing):
//   B15    box 214 + lower door 55.12 + front 25.44 + finished end 48 = 342.56
//   W3030  box 254 + 2 upper doors at 50.88                         = 355.76
//   V24    box 259 + lower door 55.12 + front 25.44                 = 339.56
//   F330   2 at the fixed 40                                        =  80.00
// With the customer multiplier 1.5 and 8 % sales tax:
//   Kitchen  list 698.32, finish 5 % 34.916, sub total 733.236, customer price 1,099.854;
//            tax 87.98832 + the add-on's 9.60; total 1,099.854 + 120 + 97.58832 = 1,317.44232
//   Bath     list 339.56, duo-tone finish 10 % 33.956, sub total 373.516, customer price
//            560.274; tax 44.82192; total 560.274 + 45 + 44.82192 = 650.09592
//   Laundry  list 80, glaze 2 % 1.60, sub total 81.60, customer price 122.40; tax 9.792;
//            total 132.192
//   Job      list 1,117.88, finish 70.472, sub total 1,188.352, customer price 1,782.528
//            rounded 1,782.53; sales tax 152.20224 + the delivery's 6 = 158.20224; taxed
//            add-ons 120 + 75; untaxed 45; total 1,782.53 + 158.20224 + 45 + 195 = 2,180.73224
TEST_F(QuoteReportTest, ThreeRoomQuoteToAPdfWithItsTotals)
{
    print(2);
    expectPdfHolds(m_pdf,
                   {"DETAILED QUOTE # 2", "342.56", "355.76", "339.56", "80.00", "ROOM 1 - Kitchen",
                    "ROOM 2 - Bath", "ROOM 3 - Laundry", "Cabinets & Parts, List Price 698.32",
                    "Finish Upcharge ( 05.000% ) 34.92", "Sub Total 733.24",
                    "MODS: Finished End(48.00)"});
    print(1);
    expectPdfHolds(m_pdf,
                   {"CUSTOMER QUOTE # 2", "Dana Okafor", "ROOM TOTAL 1,317.44", "ROOM TOTAL 650.10",
                    "ROOM TOTAL 132.19", "1,117.88", "Finish Upcharge 70.47", "Sub Total 1,188.35",
                    "Customer Price ( 1.500 ) 1,782.53", "Freight and Taxable AddOns 195.00",
                    "Sales Tax ( 8.000 % ) 158.20", "Installation and Nontaxable AddOns 45.00",
                    "JOB TOTAL 2,180.73", "Job Add On: Delivery"});
    EXPECT_EQ(rpt::test::pdfPageCount(m_pdf), QR->lastPages()->pageCount());
}

// Quote 2 as the demo installation holds it: its dealer charges no sales tax, freight or
// installation, and Shaker announces 3.5 %, so Print > Customer Quote asks once per room
// whether to use it. A room's total is the customer price of its unrounded sub total plus its
// add-ons; only the job's customer price is rounded, to cents.
//   Refused: Kitchen list 698.32, finish 5 % 34.916, sub total 733.236 (printed 733.24); total
//            1.5 x 733.236 + 120 = 1,219.854, which prints 1,219.85 where 1.5 x the printed
//            733.24 + 120 would make 1,219.86. Bath 1.5 x 373.516 + 45 = 605.274; Laundry
//            122.40. Job sub total 1,188.352, customer price 1,782.528 rounded 1,782.53; total
//            1,782.53 + 45 + 195 = 2,022.53.
//   Accepted: each cabinet's list amount is rounded after the factor, its doors, fronts and mods
//            keep their prices: B15 round(214 x 1.035) = 221 + 55.12 + 25.44 + 48 = 349.56,
//            W3030 round(262.89) = 263 + 101.76 = 364.76, V24 round(268.065) = 268 + 80.56 =
//            348.56, F330 round(80 x 1.035) = 83. Kitchen list 714.32, finish 35.716, sub total
//            750.036, total 1,125.054 + 120 = 1,245.054; Bath 383.416, 575.124 + 45 = 620.124;
//            Laundry 84.66, 126.99. Job sub total 1,218.112, customer price 1,827.168 rounded
//            1,827.17; total 1,827.17 + 45 + 195 = 2,067.17.
TEST_F(QuoteReportTest, TheDemoDealersCustomerQuoteWithShakersAnnouncedIncrease)
{
    fixtures::setRow(Quote->Dealer, {{"SalesTax", 0.0}});
    fixtures::addRow(
        Quote->tForeCast,
        {{"StyleAbbrev", "SHK"}, {"ForecastDate", "2099-01-01"}, {"Surcharge", 1.035}});
    const struct
    {
        ui::Answer answer;
        std::initializer_list<const char *> texts;
    } cases[] = {
        {ui::Answer::No,
         {"ROOM TOTAL 1,219.85", "Finish Upcharge ( 05.000% ) 34.92", "Sub Total 733.24",
          "ROOM TOTAL 605.27", "ROOM TOTAL 122.40", "Sub Total 1,188.35",
          "Customer Price ( 1.500 ) 1,782.53", "JOB TOTAL 2,022.53"}},
        {ui::Answer::Yes,
         {"ROOM TOTAL 1,245.05", "Finish Upcharge ( 05.000% ) 35.72", "Sub Total 750.04",
          "ROOM TOTAL 620.12", "ROOM TOTAL 126.99", "1,145.88", "Sub Total 1,218.11",
          "Customer Price ( 1.500 ) 1,827.17", "JOB TOTAL 2,067.17"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer == ui::Answer::Yes ? "accepted" : "refused");
        QFile::remove(m_pdf);
        QR->rbQuote.printer().setOutputFileName(m_pdf);
        pricing_test::expectQuoteReview(m_prompts, pricing_test::Review::Ok);
        // The rooms are priced as the pages are made, before the print dialog.
        for (int room = 1; room <= 3; ++room)
            m_prompts.expectConfirm("Shaker has a forecast price increase", c.answer);
        pricing_test::expectPrintDialog(m_prompts, "Print", pricing_test::Review::Ok);
        clickMenuItem(fixtures::child<QAction>(*MainForm, "PrnCustQuote"));
        QCoreApplication::processEvents();
        m_prompts.verify();
        expectPdfHolds(m_pdf, c.texts);
    }
}

// The demo quote is one a dealer made: its kitchen's cabinets show the sides chosen and the mod
// count, and its replacement data passes the purchase order's checks.
TEST_F(QuoteReportTest, TheDemoKitchenShowsItsSidesModsAndAValidOriginalOrder)
{
    fixtures::clickTab(pricing::PageIndex::Cabinets);
    const QTableWidget *grid = MainForm->findChild<QTableWidget *>("CabinetGrid");
    ASSERT_EQ(grid->rowCount(), 2);
    const std::vector<std::vector<QString>> expected = {{"B15", "None", "Left", "- NA -", "1"},
                                                        {"W3030", "None", "Both", "- NA -", "0"}};
    for (int row = 0; row < 2; ++row)
        for (int c = 2; c < 7; ++c)
            EXPECT_EQ(grid->item(row, c)->text(), expected[row][c - 2]) << row << " " << c;
    EXPECT_TRUE(Quote->fIsOriginalOrderNoAndPONoGood());
    EXPECT_TRUE(Quote->fRoomSidesAllComplete());
}

// Per room the customer quote prints "ROOM TOTAL" at the top of its block, the add-on summary
// beside it and the up-charges and "Sub Total" below; the invoice prints only "ROOM TOTAL" and
// the non-zero up-charges, no add-on line, yet its job totals count every add-on (the rooms'
// taxed 120, the job's taxed 75; the Bath's untaxed 45). Figures as worked out above.
TEST_F(QuoteReportTest, RoomBlocksOfTheCustomerQuoteAndTheInvoice)
{
    print(1);
    const QString quote = pdfLines(m_pdf);
    const qsizetype roomTotal = quote.indexOf(QLatin1String("ROOM TOTAL 1,317.44"));
    const qsizetype finish = quote.indexOf(QLatin1String("Finish Upcharge ( 05.000% ) 34.92"));
    const qsizetype subTotal = quote.indexOf(QLatin1String("Sub Total 733.24"));
    ASSERT_GE(roomTotal, 0) << quote.toStdString();
    EXPECT_LT(roomTotal, finish);
    EXPECT_LT(finish, subTotal);
    EXPECT_TRUE(quote.contains(QLatin1String("Room Add On: Crown installation")));

    print(4);
    expectPdfHolds(m_pdf,
                   {"INVOICE # 2", "ROOM TOTAL 1,317.44", "Finish Upcharge ( 05.000% ) 34.92",
                    "ROOM TOTAL 650.10", "Finish Upcharge ( 10.000% ) 33.96", "ROOM TOTAL 132.19",
                    "Finish Upcharge ( 02.000% ) 1.60", "Taxable Addons 195.00",
                    "NonTaxable Addons 45.00", "JOB TOTAL 2,180.73"});
    const QString invoice = pdfLines(m_pdf);
    for (const char *absent : {"Room Add On:", "Job Add On:", "Customer List Price", "733.24"})
        EXPECT_FALSE(invoice.contains(QLatin1String(absent))) << absent;
    // Only the job's "Sub Total 1,188.35" prints.
    EXPECT_EQ(invoice.count(QLatin1String("Sub Total")), 1) << invoice.toStdString();
}

// The dealer reads every text of the printed quote: in no style do two texts of a page run
// into each other or come closer than a blank (the room and job totals' columns, the job
// add-on lines above the job totals, the part lines' counts, the room heading's captions).
// Only the PONC note of a replacement order form is laid over its part line's list price.
TEST_F(QuoteReportTest, NoTwoTextsOfAPageRunIntoEachOther)
{
    for (int style : {1, 2, 3, 4}) {
        print(style);
        const QStringList crowded =
            rpt::test::crowdedTexts(*QR->lastPages(), {QStringLiteral("lblPONC")});
        EXPECT_TRUE(crowded.isEmpty()) << "style " << style << ":\n"
                                       << crowded.join('\n').toStdString();
    }
}

// Every page's bar reads page number, print date and time, then "PO No" and the number, at
// the same places on the first page (title band) as on the later ones (page header).
TEST_F(QuoteReportTest, EveryPageBarReadsPageDateAndPoNumberInOneOrder)
{
    print(1);
    const rpt::PageSet &pages = *QR->lastPages();
    ASSERT_GE(pages.pageCount(), 2);
    const QRegularExpression date(QStringLiteral("^\\d\\d?/\\d\\d?/\\d{4} "));
    std::vector<std::vector<double>> bars; // per page: lefts of page, date, "PO No", number
    for (const rpt::Page &page : pages.pages) {
        std::vector<double> lefts(4, -1);
        for (const rpt::PlacedItem &item : page.items) {
            if (item.kind != rpt::PlacedItem::Kind::Text)
                continue;
            if (item.text.startsWith("Page "))
                lefts[0] = item.rect.left();
            else if (date.match(item.text).hasMatch())
                lefts[1] = item.rect.left();
            else if (item.text == "PO No")
                lefts[2] = item.rect.left();
            else if (item.text == "PO-2201")
                lefts[3] = item.rect.left();
        }
        EXPECT_TRUE(std::ranges::is_sorted(lefts) && lefts[0] >= 0)
            << "page " << bars.size() + 1 << ": " << lefts[0] << ' ' << lefts[1] << ' ' << lefts[2]
            << ' ' << lefts[3];
        bars.push_back(lefts);
    }
    for (size_t p = 1; p < bars.size(); ++p)
        EXPECT_EQ(bars[p], bars[0]) << "page " << p + 1;
}

// One case per preference of the detailed quote: the dealer ticks its box in Setup, and the
// item of the printed page changes; unticked again, the page is as before.
TEST_F(QuoteReportTest, EachSetupPreferenceChangesTheDetailedQuote)
{
    struct Case
    {
        const char *caption; // the box of the "Preferences" page
        const char *item;    // the placed item of the page
        const char *before;  // a fragment of its line as the sample prints it ("" absent)
        const char *after;   // ... and with the box ticked ("" absent)
    };
    const Case cases[] = {
        {"Invert Title and Header Bars", "rect shpTitle", "brush #000000", "brush #ffffff"},
        {"Hide Grey Bar", "rect GreenBar", "brush #c0c0c0", "brush #ffffff"},
        {"Note Pad Visible", "text rmMemo", "", "\"*"},
        {"Hide Finish Upcharge", "text dbFEAmt", "#000000", ""},
        {"Hide 4\" Drawer Info", "text dbDrwCt4", "#000000", ""},
        {"Hide 7\" Drawer Info", "text dbDrwCt7", "#000000", ""},
        {"Hide Hinge Info", "text dbHingeCt", "#000000", ""},
        // The pull counts never print on a part line: the wall door count stays.
        {"Hide Pulls Info", "text dbUpperDoorCt", "#000000", "#000000"},
        {"Hide Grips Info", "text dbGripAmt", "#000000", ""},
        {"Hide Mods Upcharge", "text dbModsAmt", "#000000", ""},
        {"Hide Horizontal Grid Lines", "rect GreenBar", "pen solid", "pen clear"},
        {"Hide Vertical Grid Lines", "line pline1", "pen", ""},
    };
    auto expectLine = [](const Case &c, const char *fragment) {
        const QString line = placed(QString::fromLatin1(c.item));
        if (*fragment)
            EXPECT_TRUE(line.contains(QLatin1String(fragment)))
                << c.caption << ": " << c.item << " is \"" << line.toStdString() << "\", not "
                << fragment;
        else
            EXPECT_TRUE(line.isEmpty()) << c.caption << ": " << line.toStdString();
    };
    for (const Case &c : cases) {
        print(2);
        expectLine(c, c.before);
        inSetup([&](TSetupDialog &d) { clickBox(d, QString::fromUtf8(c.caption)); });
        print(2);
        expectLine(c, c.after);
        inSetup([&](TSetupDialog &d) { clickBox(d, QString::fromUtf8(c.caption)); });
    }
}

// The note pad of each room prints one "*" line and as many more as "# of Lines", which "Up"
// raises from its default 1.
TEST_F(QuoteReportTest, NotePadLineCountFromSetup)
{
    inSetup([&](TSetupDialog &d) {
        clickBox(d, QStringLiteral("Note Pad Visible"));
        QTest::mouseClick(d.btnUp, Qt::LeftButton);
        QTest::mouseClick(d.btnUp, Qt::LeftButton);
    });
    print(2);
    const QStringList memo = placedAll("text rmMemo");
    ASSERT_EQ(memo.size(), 3 * 4) << memo.join('\n').toStdString(); // each room's four lines
    for (const QString &line : memo)
        EXPECT_TRUE(line.endsWith("\"*\"")) << line.toStdString();
}

// The freight maximum is in force only while Setup shows its field; then a job freight above
// it is lowered to it. Setup hides the field again when it opens, as the window never offers
// the maximum.
TEST_F(QuoteReportTest, FreightMaximumOnlyWhileSetupShowsItsField)
{
    fixtures::setRow(
        Quote->Dealer,
        {{"ShowFreightPrice", true}, {"DFreightFactor", 100.0}, {"DFreightMax", 250.0}});
    // Five ship units at 100: 500 of freight.
    print(1);
    EXPECT_TRUE(placed("text lblJobFreight").endsWith("\"Freight\""));
    EXPECT_TRUE(placed("text varJobFreight").endsWith("\"500.00\""));
    SetupDialog->pSetMaxFreightVisible(true);
    print(1);
    EXPECT_TRUE(placed("text lblJobFreight").endsWith("\"Freight (Max)\""));
    EXPECT_TRUE(placed("text varJobFreight").endsWith("\"250.00\""));
    inSetup([](TSetupDialog &d) { EXPECT_FALSE(d.dbtxtFreightMax->isVisible()); });
    print(1);
    EXPECT_TRUE(placed("text varJobFreight").endsWith("\"500.00\""));
}

// The dealer's way: Options > Setup, four boxes ticked and "Ok", then Print > Detailed Quote
// through the print options and the print dialog to a PDF. Quote 2's Kitchen B15 has one 4"
// drawer and the finished-end mod of 48.00 (its mods amount); the hidden columns print nothing
// the reader of the PDF can see or copy, and the shading keeps no outline. The room's "Finish
// Upcharge" total line and the mods text under the part name are no part-line columns: they
// stay.
TEST_F(QuoteReportTest, SetupBoxesTickedByMenuHideTheirColumnsOfThePrintedQuote)
{
    inSetup([&](TSetupDialog &d) {
        for (const char *caption : {"Hide Finish Upcharge", "Hide 4\" Drawer Info",
                                    "Hide Mods Upcharge", "Hide Horizontal Grid Lines"})
            clickBox(d, QString::fromUtf8(caption));
    });
    QR->rbQuote.printer().setOutputFileName(m_pdf);
    pricing_test::expectQuoteReview(m_prompts, pricing_test::Review::Ok);
    pricing_test::expectPrintDialog(m_prompts, "Print", pricing_test::Review::Ok);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "PrnDetailQuote"));
    QCoreApplication::processEvents();
    m_prompts.verify();
    ASSERT_EQ(QR->reportStyle(), 2);
    for (const QString &line : placedAll("rect GreenBar"))
        EXPECT_TRUE(line.contains("pen clear")) << line.toStdString();
    for (const char *item : {"text dbFEAmt", "text dbDrwCt4", "text dbModsAmt"})
        EXPECT_TRUE(placedAll(QString::fromLatin1(item)).isEmpty())
            << item << ":\n"
            << placedAll(QString::fromLatin1(item)).join('\n').toStdString();
    // Hinges and pulls were not ticked: their columns still print.
    EXPECT_FALSE(placedAll("text dbUpperDoorCt").isEmpty());
    expectPdfHolds(m_pdf, {"DETAILED QUOTE # 2", "342.56", "Finish Upcharge ( 05.000% ) 34.92",
                           "MODS: Finished End(48.00)"});
    const QString text = pdfLines(m_pdf);
    EXPECT_FALSE(text.contains(QRegularExpression("\\b48\\.00 342\\.56"))) << text.toStdString();
}

} // namespace
