// The report forms no menu shows: the styles-by-species report of TfrmReports over the
// catalog's styles, its disclaimer report, and the two-page view TQRTwoView.

#include "platform/report/pageset.h"
#include "qr_fixture.h"
#include "reports/frm_reports.h"
#include "reports/qr_two_view.h"
#include "tests/report/report_test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Gathers the text of every Text-kind item, page by page and in placement order, and skips the
// other kinds. An empty string placed as text is still returned, which the disclaimer test needs
// for its blank line.
QStringList texts(const rpt::PageSet &pages)
{
    QStringList all;
    for (const auto &page : pages.pages)
        for (const auto &item : page.items)
            if (item.kind == rpt::PlacedItem::Kind::Text)
                all << item.text;
    return all;
}

// Adds helpers that edit the catalog's style rows in place and count the rows the style table
// currently lets through.
class SpeciesReportTest : public reports_test::QRTest
{
protected:
    // The sample's first five styles given a species each: Shaker cherry, Raised Panel hickory
    // but not enabled, the thermofoil maple, the slab poplar, the glass white. The sample's own
    // styles of those species follow them: cherry, two hickory (off), maple, two oak (one
    // off), poplar and a white slab.
    void setSpecies()
    {
        // Rows are edited in table order, so each array entry pairs with the style at the same
        // position: the first entry goes to the first style, and so on.
        db::Table &styles = m_catalog.dataset(CatalogDs::CabStyles);
        const std::pair<const char *, bool> rows[] = {
            {"CHR", true}, {"HKY", false}, {"MAP", true}, {"POP", true}, {"WHT", true}};
        styles.first();
        for (const auto &[species, enabled] : rows) {
            // The sample must hold at least five styles. A failed ASSERT here returns only from
            // this helper.
            ASSERT_FALSE(styles.eof());
            styles.edit();
            styles.field("SpecieColumn").set(species);
            styles.field("StyleEnabled").set(enabled);
            styles.post();
            styles.next();
        }
    }

    // Counts what the current filter lets through, not the whole table. The cursor is left at eof.
    int visibleStyles()
    {
        db::Table &styles = m_catalog.dataset(CatalogDs::CabStyles);
        int n = 0;
        for (styles.first(); !styles.eof(); styles.next())
            ++n;
        return n;
    }
};

// The species report lists, under each species heading, that species' enabled styles. A disabled
// style never appears, and neither does the poplar one.
TEST_F(SpeciesReportTest, EachSpeciesListsItsEnabledStylesAndPoplarNeverPrints)
{
    setSpecies();
    TfrmReports reports(m_catalog);
    const QString pdf = QString::fromStdString((m_out.path() / "Species.pdf").string());
    reports.rbSpecies.setDevice(rpt::DeviceType::PdfFile);
    reports.rbSpecies.setPdfFileName(pdf);
    reports.pPrintSpecies();
    const auto pages = reports.rbSpecies.generate();
    // The filter is cleared only after generate(), so the page items below come from the filtered
    // styles.
    m_catalog.pClearCabStylesFilter();
    // "Hickory" prints as a heading with no style under it, while Poplar gets neither a heading
    // nor a style.
    EXPECT_EQ(texts(*pages),
              (QStringList{"Quendar Cabinets", "Velto Pricing", "Available Styles by Species",
                           "Cherry", "Shaker", "Cambria Cherry", "Hickory", "Maple",
                           "Jasmine White Thermofoil", "Merrow Maple", "Oak", "Oakhurst Oak",
                           "White", "Aluminium Frame Glass", "Wenzel Woodgrain Slab Full Access",
                           "Note:  For Styles not shown,  Please see our Catalog or call "
                           "Customer Service for specifics ."}));
    // The PDF is checked as well as the page set, so the file written to the device holds the same
    // content.
    const QString printed = rpt::test::pdfText(pdf);
    EXPECT_TRUE(printed.contains("Available Styles by Species"));
    EXPECT_TRUE(printed.contains("Jasmine White Thermofoil"));
    EXPECT_FALSE(printed.contains("Wenzel White Slab"));
    EXPECT_FALSE(printed.contains("Paxton Poplar"));
    EXPECT_FALSE(printed.contains("Hartley Hickory"));
}

// The PDF path lies in a directory that does not exist, so printing throws. The style table must
// still show the same 14 rows afterwards as after a run that succeeds.
TEST_F(SpeciesReportTest, TheStyleFilterIsClearedAlsoWhenPrintingFails)
{
    setSpecies();
    TfrmReports reports(m_catalog);
    reports.rbSpecies.setDevice(rpt::DeviceType::PdfFile);
    reports.rbSpecies.setPdfFileName(
        QString::fromStdString((m_out.path() / "missing" / "dir" / "Species.pdf").string()));
    EXPECT_ANY_THROW(reports.pPrintSpecies());
    EXPECT_EQ(visibleStyles(), 14);
    reports.rbSpecies.setPdfFileName(
        QString::fromStdString((m_out.path() / "Species.pdf").string()));
    reports.pPrintSpecies();
    EXPECT_EQ(visibleStyles(), 14);
}

// Printing with no device still yields pages. The lines come back as given and in order, the empty
// one included.
TEST_F(SpeciesReportTest, TheDisclaimerPrintsTheGivenLines)
{
    TfrmReports reports(m_catalog);
    reports.rbIntroDisclaimer.setDevice(rpt::DeviceType::None);
    reports.pPrintDisClaimer({"DISCLAIMER", "", "Prices change."});
    const QStringList printed = texts(*reports.rbIntroDisclaimer.generate());
    EXPECT_EQ(printed, (QStringList{"DISCLAIMER", "", "Prices change."}));
}

// A page set of `count` empty Letter pages.
std::shared_ptr<const rpt::PageSet> blankPages(int count)
{
    auto pages = std::make_shared<rpt::PageSet>();
    pages->paperSize = rpt::Paper::letter();
    pages->pages.resize(size_t(count));
    return pages;
}

// Each show() builds a new view. The view takes its pages from a lambda that returns m_pages, and
// the fixture records whatever the view hands to openOnePage.
class TwoViewTest : public testing::Test
{
protected:
    void SetUp() override { rpt::test::ensureApplication(); }

    void show(int pageCount)
    {
        // A count of 0 gives no page set at all, not an empty one.
        m_pages = pageCount > 0 ? blankPages(pageCount) : nullptr;
        m_view = std::make_unique<TQRTwoView>([this] { return m_pages; });
        m_view->openOnePage = [this](std::shared_ptr<const rpt::PageSet> p) { m_onePage = p; };
        m_view->show();
        // Lets the new window handle its pending events and lay itself out before the checks read
        // it.
        QCoreApplication::processEvents();
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Returns the upper viewer's page and the lower viewer's page, with 0 when the lower viewer is
    // hidden.
    std::pair<int, int> shown() const
    {
        return {m_view->qrViewer1->currentPage(),
                m_view->qrViewer2->isVisible() ? m_view->qrViewer2->currentPage() : 0};
    }

    std::shared_ptr<const rpt::PageSet> m_pages;
    std::shared_ptr<const rpt::PageSet> m_onePage;
    std::unique_ptr<TQRTwoView> m_view;
};

// Three pages, traced: 1,2 → Next 2,3 → Next 3 alone → Prior 2,3 → First 1,2 → Last 2,3. So Last
// shows the final two pages, while stepping with Next can leave the final page alone on top. With
// two pages, Last keeps 1,2 and Next gives 2 alone.
TEST_F(TwoViewTest, PageButtonsShowTwoConsecutivePages)
{
    struct Step
    {
        const char *press;
        std::pair<int, int> pages; // upper, lower (0: the lower viewer hidden)
    };
    const struct
    {
        int pageCount;
        std::vector<Step> steps;
    } cases[] = {
        {3,
         {{"", {1, 2}},
          {"Next Page", {2, 3}},
          {"Next Page", {3, 0}},
          {"Prior Page", {2, 3}},
          {"Next Page", {3, 0}},
          {"First Page", {1, 2}},
          {"Last Page", {2, 3}}}},
        {2, {{"", {1, 2}}, {"Last Page", {1, 2}}, {"Next Page", {2, 0}}, {"Last Page", {1, 2}}}},
    };
    for (const auto &c : cases) {
        show(c.pageCount);
        for (const Step &step : c.steps) {
            SCOPED_TRACE(std::to_string(c.pageCount) + " pages, " + step.press);
            // An empty press checks the state as opened. Otherwise every push button on the bar
            // whose caption matches is clicked.
            if (*step.press)
                for (QPushButton *b : m_view->pnlPreviewBar->findChildren<QPushButton *>())
                    if (b->text() == step.press)
                        click(b);
            EXPECT_EQ(shown(), step.pages);
        }
    }
}

TEST_F(TwoViewTest, OpensAtPageWidthWithWholePagePressedAndZoomsBothViewers)
{
    show(2);
    EXPECT_EQ(m_view->windowTitle(), "Pricing Report Preview (View Only)");
    EXPECT_TRUE(m_view->spbPreviewWhole->isChecked());
    EXPECT_FALSE(m_view->spbPreview100Percent->isVisible());
    EXPECT_FALSE(m_view->spbPreviewPrint->isVisible());
    EXPECT_EQ(m_view->qrViewer1->zoomMode(), rpt::ZoomMode::PageWidth);
    EXPECT_EQ(m_view->mskPreviewPercentage->text(),
              QStringLiteral("%1 %").arg(std::lround(m_view->qrViewer1->zoomPercent())));
    // The viewers are the window's width less 5 by its height less 27, 10 pixels apart.
    EXPECT_EQ(m_view->qrViewer1->size(), QSize(m_view->width() - 5, m_view->height() - 27));
    // QRect::bottom() is the last row inside the first viewer, so +1 is the row just below it and
    // +10 is the gap.
    EXPECT_EQ(m_view->qrViewer2->y(), m_view->qrViewer1->geometry().bottom() + 1 + 10);

    // Whole is checked on opening, so Width is pressed first to make the click on Whole a real
    // change. That change must reach both viewers and the percentage box.
    click(m_view->spbPreviewWidth);
    click(m_view->spbPreviewWhole);
    for (rpt::PreviewWidget *v : {m_view->qrViewer1, m_view->qrViewer2})
        EXPECT_EQ(v->zoomMode(), rpt::ZoomMode::WholePage);
    EXPECT_EQ(m_view->mskPreviewPercentage->text(),
              QStringLiteral("%1 %").arg(std::lround(m_view->qrViewer1->zoomPercent())));
}

TEST_F(TwoViewTest, AResizeAfterShowingSnapsBack)
{
    show(2);
    const QSize shownSize = m_view->size();
    // The window is shrunk to half its size. Once events run, it must be back at the size it was
    // shown at, with the snap flag set.
    m_view->resize(shownSize.width() / 2, shownSize.height() / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view->size(), shownSize);
    EXPECT_TRUE(m_view->snapFlag());
}

// With no page set, clicking every bar button except Close and One Page, and then Width, must
// leave the viewer at zero pages. One Page then only closes the window and hands nothing on.
TEST_F(TwoViewTest, WithoutPagesItOpensEmptyAndItsButtonsDoNothing)
{
    show(0);
    for (QPushButton *b : m_view->pnlPreviewBar->findChildren<QPushButton *>())
        if (b != m_view->btnClose && b != m_view->btnOnePage)
            click(b);
    click(m_view->spbPreviewWidth);
    EXPECT_EQ(m_view->qrViewer1->pageCount(), 0);
    click(m_view->btnOnePage);
    EXPECT_FALSE(m_view->isVisible());
    EXPECT_EQ(m_onePage, nullptr);
}

// One Page hides the view and passes on the very same page set, as a shared-pointer comparison
// confirms. A rebuilt view closed with Close simply hides.
TEST_F(TwoViewTest, OnePageClosesAndOpensThePreviewOnTheSamePages)
{
    show(3);
    click(m_view->btnOnePage);
    EXPECT_FALSE(m_view->isVisible());
    EXPECT_EQ(m_onePage, m_pages);
    show(3);
    click(m_view->btnClose);
    EXPECT_FALSE(m_view->isVisible());
}

} // namespace

namespace {

class AcrossReportTest : public reports_test::QRTest
{
};

TEST_F(AcrossReportTest, RoomsPrintInGroupsWithPaddingHiddenAndLinesFromTheNinthRow)
{
    // Positions the catalog on style 1 and box construction 1. Their names, joined by a blank, are
    // the style text each total row must print.
    m_catalog.FindStyle(1);
    m_catalog.fFindCabBoxConst(1);
    // The table is emptied first, so only these four amounts, plus the rows that
    // pAdjustAcrossAllStylesTable adds, reach the report.
    m_quote.pEmptyAcrossAllStyles();
    for (double amount : {1234.5, 900.0, 15.25, 100000.0})
        m_quote.pWriteToAcrossAllStyles(amount);
    m_quote.pAdjustAcrossAllStylesTable();
    m_qr->pClearAndSetmemAAS();
    // Adds one exception line, so the exceptions section, with its title, prints on the page set
    // and in the PDF.
    m_qr->AASExceptionLine("Part #1   \"W3030\"   Not Available For   Shaker   For    Room 1");
    const QString pdf = QString::fromStdString((m_out.path() / "AAS.pdf").string());
    m_qr->rbAAS.setDevice(rpt::DeviceType::PdfFile);
    m_qr->rbAAS.setPdfFileName(pdf);
    m_qr->rbAAS.print();
    const auto pages = m_qr->rbAAS.generate();

    QStringList names, amounts;
    int lines = 0;
    // Only the first page is scanned, so every row counted below must fit on page one.
    for (const auto &item : pages->pages[0].items) {
        if (item.name == "dbAASStyleName")
            names << item.text;
        // Rows without an amount print empty text. Skipping those keeps only the four totals,
        // formatted with thousands separators and two decimals.
        if (item.name == "dbAASAmount" && !item.text.isEmpty())
            amounts << item.text;
        if (item.name == "AASline")
            ++lines;
    }
    // 6 leading rows, the 4 totals, 2 "Z" rows whose names do not print.
    const QString style =
        QString::fromStdString(m_catalog.StyleName() + " " + m_catalog.fGetCabBoxConstName());
    EXPECT_EQ(names.count(style), 4);
    EXPECT_FALSE(names.contains("Z"));
    EXPECT_EQ(amounts, (QStringList{"1,234.50", "900.00", "15.25", "100,000.00"}));
    EXPECT_EQ(lines, 4); // rows 9 to 12
    const QStringList all = texts(*pages);
    EXPECT_TRUE(all.contains("R O O M   NO -  1"));
    // The heading joins the quote number with the fixture's version "7.1" and price version "AB".
    EXPECT_TRUE(all.contains("Q U O T E  #  " + QString::number(m_quote.fGetQuoteNo()) +
                             "  -    :  (7.1:AB)"));
    EXPECT_TRUE(all.contains("Ann Lee"));
    // City, state and zip are joined as "City, ST.  Zip", with two blanks before the zip.
    EXPECT_TRUE(all.contains("Springfield, IL.  62701"));
    EXPECT_TRUE(all.contains("Across All Styles Exceptions"));
    EXPECT_TRUE(rpt::test::pdfText(pdf).contains("Across All Styles Exceptions"));
}

} // namespace
